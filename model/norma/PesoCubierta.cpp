#include "model/norma/PesoCubierta.h"

#include <algorithm>

namespace norma {

double PesoPropioCorrea(double densidad, double area, bool madera) {
    const double rho = madera ? std::max(densidad, 500.0) : densidad;
    return 1.05 * (rho / 10000) * area;
}

int CorreasPorFaldon(double semiluz, double a) { return a > 0 ? 1 + static_cast<int>(semiluz / a) : 0; }

double PermanenteCubierta(double cubierta, double pesoCorrea, double a, double semiluz, bool madera) {
    if (madera) return (pesoCorrea + a * cubierta) / a;
    const double m = CorreasPorFaldon(semiluz, a);
    return (a * cubierta + m * pesoCorrea / (m - 1)) / a;
}

}  // namespace norma
