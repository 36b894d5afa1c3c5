#include "model/norma/PesoCubierta.h"

#include <algorithm>

namespace norma {

double DensidadPesoPropio(double densidad, int tipoMaterial, int tma) {
    if (densidad > 0) return densidad;
    if (tipoMaterial == 1) return 7850;
    if (tipoMaterial == 2) return tma == 1 ? 440 : 500;
    return 0;
}

double PesoPropioCorrea(double densidad, double area) { return kUnionesCorreas * (densidad / 10000) * area; }

int CorreasPorFaldon(double semiluz, double a) { return a > 0 ? 1 + static_cast<int>(semiluz / a) : 0; }

double PermanentePorCorrea(double cubierta, double pesoCorrea, double a) { return (a * cubierta + pesoCorrea) / a; }

double PermanenteCubierta(double cubierta, double pesoCorrea, double a, double semiluz, bool madera) {
    if (madera) return PermanentePorCorrea(cubierta, pesoCorrea, a);
    const double m = CorreasPorFaldon(semiluz, a);
    return (a * cubierta + m * pesoCorrea / (m - 1)) / a;
}

}  // namespace norma
