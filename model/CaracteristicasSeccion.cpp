/*
 * Works out the table properties of a simple cross-section made of rectangles or of one circle.
 * CalculaSeccion first has Dimensiones turn away sizes that make no section, which keeps zero and
 * negative sizes out of the later divisions. It then fills one set of double totals in the branch
 * of the chosen shape and narrows them to float in a common block at the end. Rectangular parts
 * take their torsion from FactorTorsion, which returns 1/k and so is used as a divisor.
 */
#include "model/CaracteristicasSeccion.h"

#include <algorithm>
#include <cmath>
#include <iterator>

float FactorTorsion(float a, float b) {
    float r = a / b;
    // The order of the sides does not matter: 10 by 20 gives 0.5, which becomes 2.
    if (r < 1) r = 1 / r;
    struct Punto {
        float r, k;
    };
    static constexpr Punto kTabla[] = {{1, 0.141f}, {1.5f, 0.196f}, {2, 0.229f}, {3, 0.263f}, {6, 0.299f}, {10, 0.313f}};
    float k = 0.33f;
    for (size_t i = 1; i < std::size(kTabla); ++i) {
        // The first row that reaches r closes the interval. For r = 2.5 that is the row of 3, so k
        // = 0.229 + 0.5 · 0.034 = 0.246 and the result is about 4.07.
        if (r <= kTabla[i].r) {
            const Punto p1 = kTabla[i - 1], p2 = kTabla[i];
            k = p1.k + (r - p1.r) * (p2.k - p1.k) / (p2.r - p1.r);
            break;
        }
    }
    return 1 / k;
}

namespace {

// k·L·t³ of one rectangle of sides a and c (cm⁴).
double TorsionRectangulo(double a, double c) {
    const double L = std::max(a, c), t = std::min(a, c);
    return L * t * t * t / FactorTorsion(static_cast<float>(a), static_cast<float>(c));
}

bool Dimensiones(FormaSeccion forma, const DimensionesSeccion& d) {
    // Infinity would pass the comparison with 0, so it needs its own test.
    auto positivo = [](double v) { return std::isfinite(v) && v > 0; };
    switch (forma) {
    case FormaSeccion::Rectangular: return positivo(d.b) && positivo(d.h);
    case FormaSeccion::Circular: return positivo(d.b);
    case FormaSeccion::T:
        return positivo(d.b) && positivo(d.h) && positivo(d.tf) && positivo(d.tw) && d.tf < d.h && d.tw <= d.b;
    case FormaSeccion::DobleT:
        return positivo(d.b) && positivo(d.h) && positivo(d.tf) && positivo(d.tw) && 2 * d.tf < d.h && d.tw <= d.b;
    }
    return false;
}

}  // namespace

std::optional<CaracteristicasSeccion> CalculaSeccion(FormaSeccion forma, const DimensionesSeccion& mm) {
    if (!Dimensiones(forma, mm)) return std::nullopt;
    // Everything below in cm.
    const double b = mm.b * 0.1, h = mm.h * 0.1, tf = mm.tf * 0.1, tw = mm.tw * 0.1;
    double A = 0, Iz = 0, Iy = 0, Wz = 0, Wy = 0, It = 0, Wpz = 0, Wpy = 0, canto = h, ancho = b;
    switch (forma) {
    case FormaSeccion::Rectangular:
        A = b * h;
        Iz = b * h * h * h / 12;
        Iy = h * b * b * b / 12;
        Wz = Iz / (h / 2);
        Wy = Iy / (b / 2);
        It = TorsionRectangulo(b, h);
        break;
    case FormaSeccion::Circular: {
        const double r = b / 2, pi = 3.141592653589793;
        canto = ancho = 2 * r;
        A = pi * r * r;
        Iz = Iy = pi * std::pow(r, 4) / 4;
        Wz = Wy = Iz / r;
        It = pi * std::pow(r, 4) / 2;  // polar moment: exact for a solid circle
        break;
    }
    case FormaSeccion::T: {
        // Depth measured from the top of the flange.
        const double hw = h - tf;
        A = b * tf + hw * tw;
        // Centroid depth from the first moments of flange and web. With b = h = 20 and tf = tw = 2
        // cm it is (40 + 396) / 76 = 5.74 cm.
        const double ycg = (b * tf * tf / 2 + hw * tw * (tf + hw / 2)) / A;
        Iz = b * std::pow(tf, 3) / 12 + b * tf * std::pow(ycg - tf / 2, 2) + tw * std::pow(hw, 3) / 12 +
             hw * tw * std::pow(h / 2 + tf / 2 - ycg, 2);
        // The fibre farther from the centroid has the smaller modulus and governs.
        Wz = std::min(Iz / ycg, Iz / (h - ycg));
        Iy = tf * std::pow(b, 3) / 12 + hw * std::pow(tw, 3) / 12;
        Wy = Iy / (b / 2);
        It = TorsionRectangulo(b, tf) + TorsionRectangulo(hw, tw);
        break;
    }
    case FormaSeccion::DobleT: {
        const double hw = h - 2 * tf;
        A = 2 * b * tf + hw * tw;
        // The enclosing rectangle less the two gaps beside the web; all share the mid-depth axis,
        // so no transfer terms are needed.
        Iz = b * std::pow(h, 3) / 12 - (b - tw) * std::pow(hw, 3) / 12;
        Iy = 2 * tf * std::pow(b, 3) / 12 + hw * std::pow(tw, 3) / 12;
        Wz = Iz / (h / 2);
        Wy = Iy / (b / 2);
        // Two flanges b × tf and the web between them.
        It = TorsionRectangulo(hw, tw) + 2 * b * std::pow(tf, 3) / FactorTorsion(static_cast<float>(b), static_cast<float>(tf));
        Wpz = b * tf * (h - tf) + tw * hw * hw / 4;
        // The flanges alone: the web's share (tw²·hw/4) is left out, on the safe side.
        Wpy = b * b * tf / 2;
        break;
    }
    }
    CaracteristicasSeccion c;
    c.h = static_cast<float>(canto * 10);
    c.b = static_cast<float>(ancho * 10);
    c.A = static_cast<float>(A);
    c.Iz = static_cast<float>(Iz);
    c.Wz = static_cast<float>(Wz);
    c.Iy = static_cast<float>(Iy);
    c.Wy = static_cast<float>(Wy);
    // The smaller inertia gives the least radius of gyration, whichever axis it belongs to.
    c.i1 = static_cast<float>(std::sqrt(std::min(Iz, Iy) / A));
    c.It = static_cast<float>(It);
    c.Wpz = static_cast<float>(Wpz);
    c.Wpy = static_cast<float>(Wpy);
    return c;
}
