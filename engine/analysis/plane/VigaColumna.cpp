// The compressed prismatic bar: fixed-end values of its span loads from the
// deflections of a unit end rotation, and the carry-over to a released end.
#include "engine/analysis/plane/VigaColumna.h"

#include "engine/analysis/plane/AnalisisPlano.h"

namespace motor::viga_columna {

namespace {

// (1 − cos z)/z², (z − sin z)/z³ and sin z / z; their series near 0, where the
// closed forms cancel.
double Cz(double z) {
    const double z2 = z * z;
    if (std::fabs(z) < 0.1) return 0.5 - z2 / 24 + z2 * z2 / 720 - z2 * z2 * z2 / 40320;
    return (1 - std::cos(z)) / z2;
}
double Sz(double z) {
    const double z2 = z * z;
    if (std::fabs(z) < 0.1) return 1.0 / 6 - z2 / 120 + z2 * z2 / 5040 - z2 * z2 * z2 / 362880;
    return (z - std::sin(z)) / (z2 * z);
}
double Snz(double z) { return std::fabs(z) < 1e-4 ? 1 - z * z / 6 : std::sin(z) / z; }

// The deflections of the bar held at both ends when one end turns by a unit,
// the other end clamped: η = λ·x + α·c(x) + β·s(x) on the solutions 1, x,
// c = (1 − cos kx)/k², s = (kx − sin kx)/k³ of w'''' + k²·w'' = 0 (c' = sin kx / k, s' = c).
struct Formas {
    double k = 0;
    struct Forma {
        double lambda = 0, alfa = 0, beta = 0;
    } A, B;  // MENOR end turned, MAYOR end turned
    bool valida = false;

    Formas(double k_, double L) : k(k_) {
        const double cL = L * L * Cz(k * L), sL = L * L * L * Sz(k * L), dcL = L * Snz(k * L);
        // η(L) = 0 and η'(L) = the far end's turn: [cL sL; dcL cL]·(α, β) = right-hand side.
        const double det = cL * cL - sL * dcL;
        if (!(std::fabs(det) > 1e-12 * L * L * L * L) || !std::isfinite(det)) return;
        auto resuelve = [&](double r1, double r2, Forma& f) {
            f.alfa = (r1 * cL - sL * r2) / det;
            f.beta = (cL * r2 - dcL * r1) / det;
        };
        A.lambda = 1;
        resuelve(-L, -1, A);
        resuelve(0, 1, B);
        valida = true;
    }
    double Eta(const Forma& f, double x) const {
        const double z = k * x;
        return f.lambda * x + f.alfa * x * x * Cz(z) + f.beta * x * x * x * Sz(z);
    }
    double Giro(const Forma& f, double x) const {
        const double z = k * x;
        return f.lambda + f.alfa * x * Snz(z) + f.beta * x * x * Cz(z);
    }
};

// Gauss-Legendre, eight points on [-1, 1]: η is smooth, and at kL ≤ 2π the
// rule's error stays below 1e-8 of the moment.
constexpr std::array<double, 8> kX8{-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                                    0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
constexpr std::array<double, 8> kW8{0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                    0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

}  // namespace

std::array<double, 6> Empotramiento(int tipo, double L, double a, double c, double px, double py, double u) {
    std::array<double, 6> v = VECPORW::EmpotramientoPrismatico(tipo, L, a, c, px, py);
    if (!(u > 0) || !(L > 0) || tipo < 0 || tipo > 5) return v;
    const Formas f(u / L, L);
    if (!f.valida) return v;
    double M1 = 0, M2 = 0;
    switch (tipo) {
        case 1: M1 = -py * f.Eta(f.A, a), M2 = -py * f.Eta(f.B, a); break;
        case 5: M1 = py * f.Giro(f.A, a), M2 = py * f.Giro(f.B, a); break;
        default: {
            const double desde = tipo == 0 ? 0.0 : a, hasta = tipo == 0 ? L : a + c;
            if (!(hasta > desde)) return v;
            const double h = hasta - desde;
            for (int p = 0; p < 8; ++p) {
                const double x = desde + 0.5 * h * (1 + kX8[p]), w = 0.5 * h * kW8[p];
                const double q = tipo == 3 ? py * (x - a) / c : tipo == 4 ? py * (a + c - x) / c : py;
                M1 -= w * q * f.Eta(f.A, x);
                M2 -= w * q * f.Eta(f.B, x);
            }
        }
    }
    if (!std::isfinite(M1) || !std::isfinite(M2)) return v;
    // Both ends stay on the chord: the shears follow the end moments about it.
    const double dM = (M1 - v[2]) + (M2 - v[5]);
    v[1] -= dM / L, v[4] -= dM / L;
    v[2] = M1, v[5] = M2;
    return v;
}

double Transmision(double u) {
    const std::array<double, 10> f = MATPORW::FactoresCompresion(0, u);
    const double t = f[6] / (2 * f[4]);
    return std::isfinite(t) ? t : 0.5;
}

void CorrigeArticulacion(int articulacion, double L, double u, std::array<double, 6>& v) {
    if (!(u > 0) || articulacion < 1 || articulacion > 2) {
        VECPORW::CorrigeArticulacion(articulacion, L, v);
        return;
    }
    const double t = Transmision(u);
    double &V1 = v[1], &M1 = v[2], &V2 = v[4], &M2 = v[5];
    double& liberado = articulacion == 1 ? M1 : M2;
    double& otro = articulacion == 1 ? M2 : M1;
    const double dV = (1 + t) * liberado / L;
    V1 += dV, V2 += dV;
    otro -= t * liberado;
    liberado = 0;
}

}  // namespace motor::viga_columna
