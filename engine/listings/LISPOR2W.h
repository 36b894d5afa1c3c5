// The node-load corrections of a plane frame (active hypotheses, node-load
// flags, forced displacements on fixed supports) and chapter V, the node
// loads and the transverse forces on bars.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <string>

namespace motor::LISPOR2W {

// The stage "LISPORM2"; next "LISPORM3".
std::string LISPORM2(ContextoTrabajo& c);

// Restraint digits of a plane support code: X, Y, rotation (0 free, 1 fixed, 2 spring).
std::array<int, 3> DigitosCoaccion(double codigo);

}  // namespace motor::LISPOR2W
