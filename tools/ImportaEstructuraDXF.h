// A structure from a DXF line drawing: every LINE entity becomes a bar and
// line ends that meet become shared nodes. The model's Y axis is vertical,
// so the drawing's Z goes to Y unless the drawing is flat.
#pragma once

#include <string>
#include <vector>

#include "cad/core/dxf/EntradaDXF.h"
#include "model/geometria/Punto.h"

class TTodaLaEstructura;

// One LINE as read, in model axes: (DXF X, DXF Z, DXF Y).
struct TLineaDXF {
    TPunto P1, P2;
};

// Ends closer than this (model units, single precision) are one node.
inline constexpr float ToleranciaNudosDXF = 0.001f;

// Ends of different lines closer than this (metres) without being one node
// are told to the user: they may be meant as one node.
inline constexpr double DistanciaExtremosCercanosDXF = 0.1;

// What a read found besides the lines: the kind of file, whether it lacks its
// end marker, and the entities passed over by type.
struct TLecturaDXF {
    cad::ClaseDXF clase = cad::ClaseDXF::Texto;
    bool cortado = false;
    cad::RecuentoTipos omitidos;
};

// The LINE entities of the ENTITIES section, in file order; false when the
// file cannot be read or is no text DXF (empty or binary: see lectura).
// Other entities are skipped and counted. Paths in code page 1252.
bool LeeLineasDXF(const std::string& fichero, std::vector<TLineaDXF>& lineas, TLecturaDXF* lectura = nullptr);

// True when Q comes before P in the order (Y, Z, X).
bool PuntoPrecede(const TPunto& P, const TPunto& Q);

// Replaces the structure by the drawing's bars and nodes. Returns 1 when the
// model is plane, 0 when it is spatial, and -1 when the file cannot be read
// (the structure is then left as it was; 'motivo', when given, says why for
// an empty or binary file). A name whose last component has no extension gets
// ".dxf". One message says what the import passed over, a file cut short and
// the pairs of ends closer than DistanciaExtremosCercanosDXF left apart.
int ImportaEstructuraDXF(const std::string& nombre, TTodaLaEstructura& estructura, std::string* motivo = nullptr);
