// Small extremes of the force laws that the checks ask for.
#pragma once

#include "engine/checks/sections/ENVOLPAN.h"

namespace motor {
namespace ELSEPORW {

// The least axial force over the stations of combination c (all combinations
// when c is −1); 10^20 when there is nothing to scan.
float MenorAxil(const LeyesEsfuerzos& leyes, int combinacion);

// The station at 30 per cent of n intervals: 0.3·n rounded half up (6 for 20).
int TreintaPorCiento(int n);

}  // namespace ELSEPORW
}  // namespace motor
