/*
 * Turns minutes of fire into millimetres lost from one timber face; the effective depth adds a
 * growing layer to the charred one.
 */
#include "model/norma/CarbonizacionMadera.h"

#include <algorithm>

namespace norma {

namespace {
constexpr double kCapaNula = 7;         // d0, mm
constexpr double kCarbonRapido = 25;    // mm charred at 2β behind a failed protection
}  // namespace

double ProfundidadCarbonizada(double t, double tf, double beta) {
    if (!(t > 0) || !(beta > 0)) return 0;
    if (!(tf > 0)) return beta * t;
    if (t <= tf) return 0;
    const double ta = std::min(2 * tf, tf + kCarbonRapido / (2 * beta));
    // With β 0.8, tf 20, t 60: ta is 35.625, giving 25 + 19.5 = 44.5 mm.
    return 2 * beta * (std::min(t, ta) - tf) + beta * std::max(0.0, t - ta);
}

double ProfundidadEficaz(double t, double tf, double beta) {
    if (!(t > 0)) return 0;
    // The floor of 20 also keeps the divisor positive when tf is 0.
    const double k0 = std::min(1.0, t / std::max(20.0, tf));
    return ProfundidadCarbonizada(t, tf, beta) + k0 * kCapaNula;
}

}  // namespace norma
