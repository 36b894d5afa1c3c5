// The data files of the node detail drawings, written from the structure
// into the work folder: DATOSNUD (nodes), DATOS (bars), DATOSPLA (base
// plates) and DATOSZAP (footings), one record a line, fields separated by
// commas, CR LF, rewritten whole each time; and the two option texts the
// drawing is given.
#pragma once

#include <string>
#include <vector>

class TTodaLaEstructura;
class TTodasLasTablas;
class TTodosLosMateriales;

// The four files' texts, in their writing order.
struct DatosDibujoNudos {
    std::string DATOSNUD, DATOS, DATOSPLA, DATOSZAP;
};
DatosDibujoNudos TextosDatosDibujoNudos(const TTodaLaEstructura& e, TTodasLasTablas& tablas);

// What the drawing of this structure must say of itself, one line each: its
// bars that fail their checks, its supports without a sized footing.
// `materiales` tells timber bars, whose slenderness alone is no failure.
std::vector<std::string> NotasDibujoNudos(const TTodaLaEstructura& e, TTodosLosMateriales* materiales = nullptr);

// "DISPBBB=" and the running program's folder between double quotes, then "DISP.BBB".
std::string TextoFicheroDispbbb();
// The option texts of the drawing: " NP" + the drawing name, and TextoFicheroDispbbb.
std::vector<std::string> OpcionesDibujoNudos(const std::string& dibujo);

// Writes the four files into `carpetaTrabajo` (ending with "/"), gives the
// drawing's name (the structure file's with ".dxf") and draws the node
// details into it. The drawing states the notes; a structure whose bars fail
// is drawn only when the user, asked with the notes, says yes. False, with a message naming the file or the data at
// fault, when a file could not be written or the drawing could not be made.
bool GeneraDatosDibujoNudos(const std::string& fichero, const TTodaLaEstructura& e, TTodasLasTablas& tablas,
                            const std::string& carpetaTrabajo, std::string& dibujo,
                            TTodosLosMateriales* materiales = nullptr);
