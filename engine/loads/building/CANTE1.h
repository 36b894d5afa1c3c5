// The wind pressures of a hall frame bar by bar: the wall pressure at the top
// of every column, and for every rafter or top chord the windward and leeward
// values of hypotheses A and B at its own slope and height (BARVIE).
#pragma once

#include "engine/shell/CatalogoTrabajo.h"
#include "engine/shell/RegistrosTrabajo.h"

#include <array>
#include <vector>

namespace motor::CANTE1 {

// Entries 4 to 8 multiply fields 1 to 5 of every record.
using Factores = std::array<float, 21>;

// SENO and COSENO of a bar from its end nodes (first end minus second, over
// the length), as the calculation's data check will set them: the file's
// stored values may be missing or stale. False for a bar of no length.
bool FijaDireccion(RegistroBarra& b, const std::vector<double>& coordenadas);

// The slope of a bar in degrees, 0 to 90, cut to hundredths.
float PendienteBarra(double seno, double coseno);

// Writes one BARVIE record per bar (kp/m²): columns field 1, rafters and top
// chords fields 2 to 5, every other or annulled bar zeros. Heights count from
// the lowest node. A column above 24 m or a roof member above the last height
// case of the tables is refused (ErrorArranque naming the bar).
void Cante1(ContextoTrabajo& c, const std::vector<double>& coordenadas, const Factores& factores);

}  // namespace motor::CANTE1
