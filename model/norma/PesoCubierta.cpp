/*
 * Works out the weight of a roof's purlins and spreads it with the cladding over the slope, and
 * builds the Spanish refusal texts, where an empty string means nothing to refuse.
 */
#include "model/norma/PesoCubierta.h"

#include <algorithm>
#include <charconv>

namespace norma {

double DensidadPesoPropio(double densidad, int tipoMaterial, int tma) {
    if (densidad > 0) return densidad;
    if (tipoMaterial == 1) return 7850;
    if (tipoMaterial == 2) return tma == 1 ? 440 : 500;
    return 0;
}

// Dividing by 10000 turns cm² into m²: 7850 kg/m³ and 10 cm² give 7.85, and 8.24 kp/m with the
// joints.
double PesoPropioCorrea(double densidad, double area) { return kUnionesCorreas * (densidad / 10000) * area; }

// The cast drops the part spacing: 8 m at 1.5 m is 5.33, so 6 purlins. A spacing of zero or less
// counts none, which RechazoCorreasFaldon then refuses for steel.
int CorreasPorFaldon(double semiluz, double a) { return a > 0 ? 1 + static_cast<int>(semiluz / a) : 0; }

std::string RechazoCorreasFaldon(double semiluz, double a, bool madera) {
    if (madera || CorreasPorFaldon(semiluz, a) >= 2) return {};
    const auto metros = [](double v) {
        char b[32];
        // Narrowing to float gives the shortest digits, so a float 1.2 widened to double still
        // prints as 1.2. to_chars writes no terminator, hence the string built up to r.ptr.
        const auto r = std::to_chars(b, b + sizeof b, static_cast<float>(v));
        return std::string(b, r.ptr) + " m";
    };
    return "la separación entre correas (" + metros(a) + ") es mayor que la media luz de la nave (" + metros(semiluz) +
           "): cada faldón necesita al menos dos correas.";
}

std::string RechazoSerieCorreas(int serie, std::optional<std::size_t> tamanos, const std::string& campo) {
    constexpr char kPeso[] = "las cargas de la norma llevan el peso de las correas";
    if (serie < 1)
        return "la nave no tiene elegida la serie de perfiles de sus correas (" + campo + "), y " + kPeso +
               ". Elija la serie de las correas";
    if (tamanos && *tamanos == 0)
        return "la serie de perfiles " + std::to_string(serie) + " de las correas (" + campo +
               ") no tiene secciones (falta su tabla o está vacía), y " + kPeso + ". Elija una serie con secciones";
    return {};
}

double PermanentePorCorrea(double cubierta, double pesoCorrea, double a) { return (a * cubierta + pesoCorrea) / a; }

double PermanenteCubierta(double cubierta, double pesoCorrea, double a, double semiluz, bool madera) {
    if (madera) return PermanentePorCorrea(cubierta, pesoCorrea, a);
    const double m = CorreasPorFaldon(semiluz, a);
    // Six purlins over five spacings put 6/5 of a purlin's weight on each; m must be at least 2,
    // since 1 divides by zero.
    return (a * cubierta + m * pesoCorrea / (m - 1)) / a;
}

}  // namespace norma
