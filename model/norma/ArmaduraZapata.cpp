#include "model/norma/ArmaduraZapata.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norma {

// n · π d² / 4, d in metres.
double BarrasZapata::Area() const {
    const double d = diametro * 0.001;
    return numero * std::numbers::pi * d * d / 4;
}

BarrasZapata EligeBarrasZapata(double area, double ancho) {
    BarrasZapata b;
    if (!(area > 0)) return b;
    const double util = std::max(0.0, ancho - 2 * kRetranqueoBarrasZapata);
    // Enough bars that no spacing passes the maximum.
    const int porSeparacion = static_cast<int>(std::ceil(util / kSeparacionMaximaZapata - 1e-9)) + 1;
    for (int d : kDiametrosZapata) {
        const double a = std::numbers::pi * (d * 0.001) * (d * 0.001) / 4;
        // A small tolerance so that an area exactly n bars' takes n bars.
        const int porArea = static_cast<int>(std::ceil(area / a - 1e-9));
        b.diametro = d;
        b.numero = std::max({porArea, porSeparacion, 1});
        b.separacion = b.numero > 1 ? util / (b.numero - 1) : 0;
        if (b.numero == 1 || b.separacion >= kSeparacionMinimaZapata - 1e-9) break;
    }
    return b;
}

std::string TextoBarrasZapata(const BarrasZapata& b, const char* signoDiametro) {
    return std::to_string(b.numero) + signoDiametro + std::to_string(b.diametro);
}

}  // namespace norma
