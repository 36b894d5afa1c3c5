// The node detail drawing of a whole structure as a DXF file: reads the four
// data files of the work folder (DATOSNUD, DATOS, DATOSPLA, DATOSZAP), the
// drawing settings (BRISVAN.CFG) and the option words, and writes one DXF
// (header with its code page, the layer table, the entities) under a
// temporary name renamed into place.
#pragma once

#include "drawings/schematic/Cadenas.h"

#include <string>
#include <vector>

class TTodaLaEstructura;

namespace DetallesNudos {

struct ResultadoDibujoNudos {
    std::string fichero;               // the DXF written
    std::vector<std::string> avisos;   // details left out, and why
};

// Folders end with "/". `notas`: lines the drawing states under its title
// (a frame that fails its checks, supports without footing). Bad data, a file that cannot be read and a drawing
// that cannot be written raise EErrorDibujoNudos with a Spanish text naming
// them; nothing is written then.
ResultadoDibujoNudos DibujaDetallesNudos(const std::string& carpetaTrabajo, const std::string& carpetaTablas,
                                         const CADENAS& palabras, int nudos, int barras, const std::string& titulo,
                                         const std::vector<std::string>& notas = {});
// The same with the installation's work and tables folders and the
// structure's node and bar counts and description.
ResultadoDibujoNudos DibujaDetallesNudos(const CADENAS& palabras, const TTodaLaEstructura& e);

}  // namespace DetallesNudos
