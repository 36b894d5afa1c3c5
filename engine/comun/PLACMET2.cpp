/*
 * Rounds by the part above the floor: −2.5 leaves 0.5 over −3 and goes up to −2.
 */
#include "engine/comun/PLACMET2.h"

#include <cmath>

namespace motor::PLACMET2 {

float Redondea(float x) {
    const float i = std::floor(x);
    return x - i >= 0.5f ? i + 1.0f : i;
}

}  // namespace motor::PLACMET2
