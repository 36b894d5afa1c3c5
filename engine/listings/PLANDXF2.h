// The fixed beginning of every plan file: header, line types CONTINUOUS and
// dot, the layer table, the block definitions of a structure scheme and the
// opening of ENTITIES.
#pragma once

#include "engine/listings/DXFWIN.h"

#include <string>
#include <vector>

namespace motor::PLANDXF2 {

// `n` + 1 is the layer table's count; the first `m` names of `capas` are listed.
void GrabaCabeceraBloques(DXFWIN::FicheroDXF& f, int n, int m, const std::vector<std::string>& capas);

}  // namespace motor::PLANDXF2
