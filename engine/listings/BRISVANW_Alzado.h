// The elevation of a plane frame for the outside frame-drawing programs: the
// data files DATOSNUD, DATOS, DATOSPLA and DATOSZAP of the work folder, and
// the program started with the model file and the folder settings.
#pragma once

#include "engine/shell/CatalogoTrabajo.h"

#include <string>

namespace motor::BRISVANW {

// A DATOS line in its comma form: "-." and " ." get their 0, blanks trimmed,
// "x" separates, blank runs become one ",", and character 255 a blank again.
std::string LimpiaLinea(std::string texto);

// The four files of the current (plane) frame from its work files.
void EscribeDatosDibujo(ContextoTrabajo& c);

// Imports the frame's model, writes the four files and runs BRISVANW (else
// VIZODEDAD) of the program folder, waiting for it; a program that is not
// there is reported ("Fichero … no existente") and the routine ends normally.
// Spatial frames are refused with a notice: their drawing plane is not built.
void BrisvanmAlzado(ContextoTrabajo& c);

}  // namespace motor::BRISVANW
