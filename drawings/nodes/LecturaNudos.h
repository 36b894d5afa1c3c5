// Readers of the node drawing data that the main window (or the engine)
// writes into the work folder: DATOSNUD (nodes), DATOS (bars), DATOSPLA (base
// plates), DATOSZAP (footings); one record a line, fields separated by
// commas. Every number is checked where it is read: a field that is not a
// number, a number out of range or not finite is an error naming the file,
// the line and the field.
#pragma once

#include "drawings/nodes/TrabajoNudos.h"

#include <string>

namespace DetallesNudos {

// DATOSNUD: node number, X, Y (a fourth field is not read).
void LECTURA_2(const std::string& texto, DatosNudos& d);
// DATOS, DATOSPLA and DATOSZAP, read in that order: the bars into the bar
// store (BMax the highest number), the plates and the footings in file order.
void LECTURA4(const std::string& datos, const std::string& datospla, const std::string& datoszap, DatosNudos& d);

// Each file on its own (LECTURA4 calls them in order).
void LeeBarrasNudos(const std::string& texto, DatosNudos& d);
void LeePlacasNudos(const std::string& texto, DatosNudos& d);
void LeeZapatasNudos(const std::string& texto, DatosNudos& d);

}  // namespace DetallesNudos
