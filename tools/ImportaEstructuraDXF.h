// A structure from a DXF line drawing: every LINE entity becomes a bar and
// line ends that meet become shared nodes. The model's Y axis is vertical,
// so the drawing's Z goes to Y unless the drawing is flat.
#pragma once

#include <string>
#include <vector>

#include "model/geometria/Punto.h"

class TTodaLaEstructura;

// One LINE as read, in model axes: (DXF X, DXF Z, DXF Y).
struct TLineaDXF {
    TPunto P1, P2;
};

// Ends closer than this (model units, single precision) are one node.
inline constexpr float ToleranciaNudosDXF = 0.001f;

// The LINE entities of the ENTITIES section, in file order; false when the
// file cannot be read. Other entities are skipped. Paths in code page 1252.
bool LeeLineasDXF(const std::string& fichero, std::vector<TLineaDXF>& lineas);

// True when Q comes before P in the order (Y, Z, X).
bool PuntoPrecede(const TPunto& P, const TPunto& Q);

// Replaces the structure by the drawing's bars and nodes. Returns 1 when the
// model is plane, 0 when it is spatial, and -1 when the file cannot be read
// (the structure is then left as it was). A name whose last component has no
// extension gets ".dxf".
int ImportaEstructuraDXF(const std::string& nombre, TTodaLaEstructura& estructura);
