// A beam continuous over n equal spans l of equal stiffness, with the same
// uniform load q on every span (elastic, by the three-moment equation): the
// one table of coefficients that the engine's purlin check and the main
// program's purlin design share. No Qt.
#pragma once

#include <algorithm>

namespace norma {

struct VigaContinua {
    double M = 0;  // largest moment        M·q·l²
    double V = 0;  // largest shear         V·q·l
    double R = 0;  // largest support reaction R·q·l
    double f = 0;  // largest deflection    f·q·l⁴/(E·I)
};

// n ≤ 0 gives zeros; 6 or more spans take the six-span values (longer beams
// differ by under 1 %). From 4 spans the moment and shear are those of the
// first interior support of a 4-span beam, 3/28 and 17/28, which bound every
// longer beam.
constexpr VigaContinua CoeficientesVigaContinua(int n) {
    constexpr VigaContinua kTabla[] = {
        {0.125, 0.5, 0.5, 5.0 / 384},            // simply supported
        {0.125, 0.625, 1.25, 0.005417},          // 2 spans
        {0.100, 0.600, 1.10, 0.006885},          // 3
        {3.0 / 28, 17.0 / 28, 32.0 / 28, 0.006461},  // 4
        {3.0 / 28, 17.0 / 28, 1.132, 0.006572},  // 5
        {3.0 / 28, 17.0 / 28, 1.135, 0.006550},  // 6 or more
    };
    if (n <= 0) return {};
    return kTabla[std::min(n, 6) - 1];
}

}  // namespace norma
