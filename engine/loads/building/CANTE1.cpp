#include "engine/loads/building/CANTE1.h"

#include "engine/loads/building/CeldasNave.h"
#include "engine/shell/CALCULO.h"
#include "engine/shell/COMMESUP.h"
#include "engine/shell/EstadoCalculo.h"
#include "engine/shell/TextoTrabajo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace motor::CANTE1 {

using namespace CeldasNave;

bool FijaDireccion(RegistroBarra& b, const std::vector<double>& xy) {
    const double dx = xy[3 * static_cast<size_t>(b.MENOR)] - xy[3 * static_cast<size_t>(b.MAYOR)];
    const double dy = xy[3 * static_cast<size_t>(b.MENOR) + 1] - xy[3 * static_cast<size_t>(b.MAYOR) + 1];
    const double L = std::hypot(dx, dy);
    if (!(L > 0)) return false;
    b.COSENO = dx / L;
    b.SENO = dy / L;
    return true;
}

float PendienteBarra(double seno, double coseno) {
    if (coseno == 0) coseno = 1e-18;
    const double grados = std::atan(std::fabs(seno / coseno)) * 180 / std::numbers::pi;
    // Cut, with a guard so that a slope stored as 29.9999999 counts as 30.
    return static_cast<float>(std::trunc(100 * grados + 1e-6) / 100);
}

namespace {

// A sloping bar's rising direction: 1 rising to the right, -1 to the left, 0 level (below 1°) or vertical.
int Subida(const RegistroBarra& b, const std::vector<double>& xy) {
    const double dx = xy[3 * static_cast<size_t>(b.MAYOR)] - xy[3 * static_cast<size_t>(b.MENOR)];
    const double dy = xy[3 * static_cast<size_t>(b.MAYOR) + 1] - xy[3 * static_cast<size_t>(b.MENOR) + 1];
    if (dx == 0 || std::fabs(dy / dx) < std::tan(std::numbers::pi / 180)) return 0;
    return dy / dx > 0 ? 1 : -1;
}

}  // namespace

VIENTO::Forma FormaCubierta(ContextoTrabajo& c, const std::vector<double>& xy) {
    const int n1 = c.generales.Nudos();
    bool derecha = false, izquierda = false;
    for (int i = 0; i < c.generales.Barras(); ++i) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
        if (b.ANULA != 0 || (b.CLASE != 2 && b.CLASE != 4)) continue;
        if (b.MENOR < 0 || b.MAYOR < 0 || b.MENOR >= n1 || b.MAYOR >= n1)
            throw ErrorMotor("Cante1", CodigoError::FueraDeRango, 0, i);
        const int s = Subida(b, xy);
        derecha = derecha || s == 1;
        izquierda = izquierda || s == -1;
    }
    return derecha != izquierda ? VIENTO::Forma::UnAgua : VIENTO::Forma::DosAguas;
}

Dimensiones DimensionesPortico(ContextoTrabajo& c, const std::vector<double>& xy) {
    const int n1 = c.generales.Nudos();
    double yMin = 1e20, yMax = -1e20, xMin = 1e20, xMax = -1e20, xCumbrera = 0;
    for (int n = 0; n < n1; ++n) {
        const double x = xy[3 * static_cast<size_t>(n)], y = xy[3 * static_cast<size_t>(n) + 1];
        yMin = std::min(yMin, y);
        if (y > yMax) xCumbrera = x;
        yMax = std::max(yMax, y);
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
    }
    if (n1 <= 0) return {};
    return {yMax - yMin, xMax - xMin, xMin, xCumbrera};
}

void Cante1(ContextoTrabajo& c, const std::vector<double>& xy, const Factores& factores) {
    const int n1 = c.generales.Nudos(), n0 = c.generales.Barras();
    float peso = 0;
    Celdas celdas;
    SIMPLIF::LeeNAVTIP(c, peso, celdas);
    const Dimensiones d = DimensionesPortico(c, xy);
    const double hd = d.anchura > 0 ? d.altura / d.anchura : 5.0;
    const VIENTO::Base base = VIENTO::LeeBase(celdas, hd);
    const VIENTO::Forma forma = FormaCubierta(c, xy);
    // One reference height for walls and roof: the hall's own (DB SE-AE D.3, h ≤ b).
    const double qe = VIENTO::PresionEstatica(base, d.altura);
    const VIENTO::Pared pared = VIENTO::ValoresPared(base, qe, hd);
    const double longitud = Numero(celdas, kVanos) * Numero(celdas, kLuzApoyos);
    const double franja = (longitud > 0 ? std::min(longitud, 2 * d.altura) : 2 * d.altura) / 10;
    // The share of a bar's plan length inside [desde, desde + franja].
    auto parte = [&](const RegistroBarra& b, double desde) {
        const double x1 = std::min(xy[3 * static_cast<size_t>(b.MENOR)], xy[3 * static_cast<size_t>(b.MAYOR)]);
        const double x2 = std::max(xy[3 * static_cast<size_t>(b.MENOR)], xy[3 * static_cast<size_t>(b.MAYOR)]);
        if (!(x2 > x1)) return 0.0;
        return std::max(0.0, std::min(x2, desde + franja) - std::max(x1, desde)) / (x2 - x1);
    };

    CALCULO::TablasViento t;
    for (auto& v : t) v.assign(static_cast<size_t>(std::max(n0, 1)), 0.0f);
    for (int i = 0; i < n0; ++i) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
        const size_t k = static_cast<size_t>(i);
        if (b.MENOR < 0 || b.MAYOR < 0 || b.MENOR >= n1 || b.MAYOR >= n1)
            throw ErrorMotor("Cante1", CodigoError::FueraDeRango, 0, i);
        if (!FijaDireccion(b, xy) && b.ANULA == 0)
            throw ErrorArranque("La barra " + std::to_string(i) + " tiene longitud nula.");
        double v[5] = {};
        if (b.ANULA == 0 && b.CLASE == 1) {
            v[0] = pared.total;
            v[1] = pared.barloventoA;
            v[2] = pared.sotaventoA;
            v[3] = pared.barloventoB;
            v[4] = pared.sotaventoB;
        } else if (b.ANULA == 0 && (b.CLASE == 2 || b.CLASE == 4)) {
            const VIENTO::Franjas fr{parte(b, d.xBarlovento), parte(b, d.xCumbrera)};
            const VIENTO::Faldon f = VIENTO::ValoresFaldon(base, qe, PendienteBarra(b.SENO, b.COSENO), forma, fr);
            v[1] = f.barloventoA;
            v[2] = f.sotaventoA;
            v[3] = f.barloventoB;
            v[4] = f.sotaventoB;
        }
        for (size_t f = 0; f < 5; ++f) t[f][k] = static_cast<float>(v[f]) * factores[4 + f];
        CALCULO::GrabaBARVIE(c, static_cast<int16_t>(i), t);
    }
}

std::vector<VIENTO::Longitudinal> Cante90(ContextoTrabajo& c, const std::vector<double>& xy) {
    const int n1 = c.generales.Nudos(), n0 = c.generales.Barras();
    float peso = 0;
    Celdas celdas;
    SIMPLIF::LeeNAVTIP(c, peso, celdas);
    const Dimensiones d = DimensionesPortico(c, xy);
    const double longitud = Numero(celdas, kVanos) * Numero(celdas, kLuzApoyos);
    // The wind blows along the hall: its depth is the hall's length.
    const VIENTO::Base base = VIENTO::LeeBase(celdas, longitud > 0 ? d.altura / longitud : 5.0);
    const VIENTO::Forma forma = FormaCubierta(c, xy);
    const double qe = VIENTO::PresionEstatica(base, d.altura);
    const double L = Numero(celdas, kLuzApoyos);
    const bool extremo = Letra(celdas, kPosicion) == 'I' || Letra(celdas, kPosicion) == 'F';
    const VIENTO::Tramo tramo{extremo ? 0 : L / 2, extremo ? L / 2 : 1.5 * L, std::min(d.anchura, 2 * d.altura)};
    const double esquina = tramo.e / 4, xIzquierda = d.xBarlovento, xDerecha = d.xBarlovento + d.anchura;
    // A monopitch roof's high eave is on the side of its highest node.
    const bool altaDerecha = forma == VIENTO::Forma::UnAgua && d.xCumbrera > xIzquierda + d.anchura / 2;
    auto parte = [](double x1, double x2, double a, double b) {
        return x2 > x1 ? std::max(0.0, std::min(x2, b) - std::max(x1, a)) / (x2 - x1) : 0.0;
    };

    std::vector<VIENTO::Longitudinal> r(static_cast<size_t>(std::max(n0, 0)));
    const VIENTO::Longitudinal pared = VIENTO::ParedLongitudinal(base, qe, tramo);
    for (int i = 0; i < n0; ++i) {
        RegistroBarra b;
        COMMESUP::Leebarra(c, static_cast<int16_t>(i), b);
        if (b.MENOR < 0 || b.MAYOR < 0 || b.MENOR >= n1 || b.MAYOR >= n1)
            throw ErrorMotor("Cante1", CodigoError::FueraDeRango, 0, i);
        if (b.ANULA != 0) continue;
        if (b.CLASE == 1) {
            r[static_cast<size_t>(i)] = pared;
        } else if (b.CLASE == 2 || b.CLASE == 4) {
            if (!FijaDireccion(b, xy)) throw ErrorArranque("La barra " + std::to_string(i) + " tiene longitud nula.");
            const double x1 = std::min(xy[3 * static_cast<size_t>(b.MENOR)], xy[3 * static_cast<size_t>(b.MAYOR)]);
            const double x2 = std::max(xy[3 * static_cast<size_t>(b.MENOR)], xy[3 * static_cast<size_t>(b.MAYOR)]);
            const double izquierda = parte(x1, x2, xIzquierda, xIzquierda + esquina);
            const double derecha = parte(x1, x2, xDerecha - esquina, xDerecha);
            const VIENTO::Esquinas k = altaDerecha ? VIENTO::Esquinas{derecha, izquierda}
                                                   : VIENTO::Esquinas{izquierda, derecha};
            r[static_cast<size_t>(i)] =
                VIENTO::FaldonLongitudinal(base, qe, PendienteBarra(b.SENO, b.COSENO), forma, tramo, k);
        }
    }
    return r;
}

}  // namespace motor::CANTE1
