// Batten sizing of built-up bars: the shear the battens carry, the force and
// moment in one batten, and the lightest plate of the thickness list that
// carries them, or the check of the battens the user gave.
#include "engine/comun/PROVIS.h"

#include "engine/trabajo/ErrorMotor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace motor::PROVIS {

namespace {

constexpr float kEspesoresMm[] = {7, 8, 10, 12, 15, 20, 25, 30};
constexpr double kE = 2.1e6;  // kg/cm²

// A result as a single, the largest finite one for an unbounded value.
float Acota(double x) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::isnan(x) ? kMax : std::clamp(x, -kMax, kMax));
}

// Halves to the even neighbour.
double RedondeaPar(double x) { return std::nearbyint(x); }

[[noreturn]] void Falla(int16_t barra, CodigoError codigo = CodigoError::Desbordamiento) {
    throw ErrorMotor("CalculaPresillas", codigo, 0, barra);
}

// Shear of a battened compression member by EN 1993-1-1 6.4.1 and 6.4.3 (kg):
// V = π·M/L, M = N·e0 / (1 − N/Ncr − N/Sv), e0 = L/500, Ncr = π²·E·Ieff/L²,
// Ieff = 0.5·h0²·Ach + 2μ·Ich, Sv = 24·E·Ich / (a²·(1 + 2·Ich·h0/(n·Ib·a)))
// ≤ 2π²·E·Ich/a² with n = 2 planes of battens of inertia Ib each (cm⁴; 0 takes
// the rigid-batten bound). N kg, chord area Ach cm², least radius i cm, h0, a,
// L cm. Infinite when the member cannot carry N at all.
double CortanteEurocodigo(double N, double Ach, double i, double h0, double a, double L, double Ib) {
    if (N <= 0 || Ach <= 0 || i <= 0 || h0 <= 0 || a <= 0 || L <= 0) return 0;
    const double Ich = Ach * i * i;
    const double I1 = 0.5 * h0 * h0 * Ach + 2 * Ich;
    const double lambda = L / std::sqrt(I1 / (2 * Ach));
    const double mu = lambda <= 75 ? 1.0 : lambda >= 150 ? 0.0 : 2 - lambda / 75;
    const double Ieff = 0.5 * h0 * h0 * Ach + 2 * mu * Ich;
    const double pi2 = std::numbers::pi * std::numbers::pi;
    const double Ncr = pi2 * kE * Ieff / (L * L);
    constexpr int n = 2;
    double Sv = 2 * pi2 * kE * Ich / (a * a);
    if (Ib > 0) Sv = std::min(Sv, 24 * kE * Ich / (a * a * (1 + 2 * Ich * h0 / (n * Ib * a))));
    const double resto = 1 - N / Ncr - N / Sv;
    if (resto <= 0) return HUGE_VAL;
    return std::numbers::pi * (N * L / 500 / resto) / L;
}

// In-plane inertia of one batten plate e × k (cm⁴).
double InerciaPresilla(double e, double k) { return e * k * k * k / 12; }

}  // namespace

bool EsTipoEntre50y56(int valor) { return valor >= 50 && valor <= 56; }

ResultadoPresillas CalculaPresillas(RegistroBarra& b, const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds,
                                    float a, float f, float s, const DatosGenerales& g) {
    ResultadoPresillas r;
    const int16_t barra = b.NUMERO;
    // 1. Battens chosen anew for every bar (3) or for bars whose size is not fixed (2).
    if (g.CC6 == 3 || (g.CC6 == 2 && b.BARRATAMANOFIJO == 0)) b.LARGOPRESILLA = 0;

    // 2. Only bars of two profiles apart carry battens.
    const std::string& letra = ds.PosicionPresillas;
    const bool conPresillas =
        (letra != "C" && b.SEPPERF != 0 && ds.NumeroPerfiles != 1) || EsTipoEntre50y56(b.TIPO);
    if (!conPresillas) {
        b.SEPPRES = 0;
        return r;
    }
    if (b.TAMANO < 0 || b.TAMANO >= kTamanosSerie) Falla(barra, CodigoError::FueraDeRango);
    const double L = 100.0 * b.LONGITUD;  // cm
    double h = 0, l = 0, t = 0, m = 0, Videal = 0;
    bool comprimida = false;
    // The code's shear of the battened member with battens of inertia Ib (0: rigid).
    std::function<double(double)> cortanteCodigo = [](double) { return 0.0; };

    // 3. Shear of the battens from the chord's area and slenderness.
    if (letra != "C") {
        comprimida = g.T7 >= 1 && a < 0.01f;
        const double i = cp.RadioGiroMinimo[b.TAMANO];
        if (b.LARGOPRESILLA != 0) {
            h = b.LARGOPRESILLA / 10.0;
            l = b.ALTOPRESILLA / 10.0;
            t = b.SEPPRES / 10.0;
        } else {
            h = b.SEPPERF / 10.0 - 2;
            l = std::max(h / 2, 7.0);
            double v = b.SEPPRES / 10.0;
            const bool corta = letra == "Y" || letra == "X" || comprimida;
            const double B = (corta ? 50 : 100) * i;
            if (b.SEPPRES / 10.0 > B) v = B;
            if (v != b.SEPPRES / 10.0 && v > 0 && L / v < 3) v = L / 3;
            if (v == 0) v = B;
            if (v <= 0) Falla(barra);
            const double n = RedondeaPar(L / v);
            if (n == 0) Falla(barra);
            t = RedondeaPar(L / n);
        }
        const double gg = RedondeaPar(t);
        m = 0.9 * h;
        if (comprimida) {
            const double A = cp.Area[b.TAMANO];
            const double u = std::max(m / (20 * i), 1.0);
            Videal = u * A * f / 80;
            // The shear of a battened member by the code in force governs when
            // larger; it grows as the battens get more flexible.
            const double N = -1000.0 * a, h0 = b.SEPPERF / 10.0;
            cortanteCodigo = [=](double Ib) { return CortanteEurocodigo(N, A, i, h0, gg, L, Ib); };
        }
        t = gg;
    }
    // 5. Force and moment in one batten. A member that cannot carry its force
    // at all (infinite shear) passes with no batten: its stresses are the
    // largest single value, never inf.
    if (m <= 0) Falla(barra);
    struct Esfuerzos {
        double V, T, M;
    };
    auto esfuerzos = [&](double Ib) {
        // 4. The additional shear on top.
        const double V = std::max(Videal, cortanteCodigo(Ib)) + 1000.0 * s;
        const double T = V * t / m / 2;
        return Esfuerzos{V, T, T * h / 2};
    };
    auto guarda = [&r](const Esfuerzos& x) {
        r.V = Acota(x.V);
        r.T = Acota(x.T);
        r.M = Acota(x.M);
    };

    if (b.LARGOPRESILLA == 0) {
        // 6. The first thickness and height that carry what they attract.
        double e = 0, k = 0, tau = 0, sigma = 0;
        Esfuerzos x{};
        bool aceptada = false;
        for (float espesor : kEspesoresMm) {
            e = espesor / 10.0;
            for (k = std::floor(l); k <= std::floor(2 * l); k += 1) {
                x = esfuerzos(InerciaPresilla(e, k));
                tau = 1.5 * x.T / (e * k);
                sigma = x.M / (e * k * k / 6);
                if (sigma < f && std::sqrt(3.0) * std::abs(tau) < f) {
                    aceptada = true;
                    break;
                }
            }
            if (aceptada) break;
        }
        guarda(x);
        r.tau = Acota(tau);
        r.sigma = Acota(sigma);
        b.LARGOPRESILLA = static_cast<int16_t>(RedondeaPar(10 * h));
        b.ALTOPRESILLA = static_cast<int16_t>(RedondeaPar(10 * k));
        b.ESPESORPRESILLA = static_cast<int16_t>(std::floor(10 * e + 0.01));
        b.SEPPRES = static_cast<int16_t>(10 * t);
    } else {
        // 7. The given battens are checked only.
        const double alto = b.ALTOPRESILLA / 10.0, espesor = b.ESPESORPRESILLA / 10.0;
        if (alto <= 0 || espesor <= 0) Falla(barra);
        const Esfuerzos x = esfuerzos(InerciaPresilla(espesor, alto));
        guarda(x);
        r.tau = Acota(1.5 * x.T / (alto * espesor));
        r.sigma = Acota(x.M / (alto * alto * espesor / 6));
    }
    return r;
}

}  // namespace motor::PROVIS
