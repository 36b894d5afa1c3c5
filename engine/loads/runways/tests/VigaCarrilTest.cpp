// The runway beam against closed forms of continuous beams and influence
// lines, the runway data and model, the rolled table against the program's
// section tables, and the pieces of the girder checks.
#include "engine/comun/IMTE_Series.h"
#include "engine/loads/runways/TIPVC13W.h"
#include "engine/loads/runways/TIPVC45W.h"
#include "engine/loads/runways/TIPVC6W.h"
#include "engine/loads/runways/VIGCAR.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

using namespace motor;
using namespace motor::VIGCAWIN;
namespace fs = std::filesystem;

namespace {

DatosViga Datos(int vanos, float L, float Pmax, float Pmin, float a, int tipo = 3) {
    DatosViga d;
    d.r.REALES1 = {static_cast<float>(vanos), L, 750, Pmax, Pmin, a, 0.1f};
    d.r.ENTEROS1 = {1, 5};
    d.r.REALES2 = {1.1f, 1.25f, 0.01f, static_cast<float>(tipo), 0};
    return d;
}

// A beam of `vanos` spans of L under the loads given (code, value, distance) and `hipotesis` load cases.
VIGCAR::ModeloViga Viga(int vanos, double L, int hipotesis, std::initializer_list<std::array<double, 3>> cargas) {
    VIGCAR::ModeloViga m = VIGCAR::ConstruyeModelo(Datos(vanos, static_cast<float>(L), 10, 10, 0), 2750);
    m.cargas.assign(kValoresCargas, 0.0);
    int k = 0;
    for (const auto& c : cargas) {
        m.cargas[5 * k] = static_cast<float>(c[0]);
        m.cargas[5 * k + 1] = c[1];
        m.cargas[5 * k + 3] = c[2];
        ++k;
    }
    m.celdas[3] = m.celdas[4] = hipotesis;
    m.celdas[5] = k - 1;
    return m;
}

}  // namespace

// Two equal spans: under g the support moment −gL²/8, reactions 3gL/8 and
// 5gL/4; P at the middle of span 1: −3PL/32 over the support, −3P/32 at the far end.
TEST(VigaCarrilAnalisis, DosVanosFormasCerradas) {
    const double L = 6, g = 1, P = 1;
    // Codes: bar + case/100 (+ 0.001 for a point load).
    const auto m = Viga(2, L, 2, {{0.01, g, 0}, {1.01, g, 0}, {0.021, P, 3}});
    const VIGCAR::Analisis a = VIGCAR::Analiza(m);
    EXPECT_LT(a.errorEquilibrio, 1e-9);
    const VIGCAR::SeccionesVano s0 = VIGCAR::Secciones(m, a, 0), s1 = VIGCAR::Secciones(m, a, 1);
    EXPECT_NEAR(s0.M[0][10], -g * L * L / 8, 1e-6);
    EXPECT_NEAR(s1.M[0][0], -g * L * L / 8, 1e-6);
    EXPECT_NEAR(s0.M[0][5], g * L * L / 16, 1e-6);  // 3gL/8·L/2 − gL²/8
    // Reactions: −VA is the upward force at a span's start, VB at its end.
    EXPECT_NEAR(-a.barras[0].VA[0], 3 * g * L / 8, 1e-6);
    EXPECT_NEAR(a.barras[0].VB[0] - a.barras[1].VA[0], 5 * g * L / 4, 1e-6);
    EXPECT_NEAR(a.barras[1].VB[0], 3 * g * L / 8, 1e-6);
    EXPECT_NEAR(s0.M[1][10], -3 * P * L / 32, 1e-6);
    EXPECT_NEAR(a.barras[1].VB[1], -3 * P / 32, 1e-6);
    EXPECT_NEAR(s0.M[1][5], 13 * P * L / 64, 1e-6);  // (P − 3P/32·… ) closed form 13PL/64
    // Shear just past the load: R0 − P = 13P/32 − P.
    EXPECT_NEAR(s0.V[1][6], -(13 * P / 32 - P), 1e-6);
}

// Three spans under g on span 1 alone: support moments −gL²/15 and gL²/60 (influence coefficients).
TEST(VigaCarrilAnalisis, TresVanosCargaEnElPrimero) {
    const double L = 5, g = 2;
    const auto m = Viga(3, L, 1, {{0.01, g, 0}});
    const VIGCAR::Analisis a = VIGCAR::Analiza(m);
    const auto s0 = VIGCAR::Secciones(m, a, 0), s1 = VIGCAR::Secciones(m, a, 1);
    EXPECT_NEAR(s0.M[0][10], -g * L * L / 15, 1e-6);
    EXPECT_NEAR(s1.M[0][10], g * L * L / 60, 1e-6);
}

// One span of 6 m, wheels of 10 t 3 m apart, φ 1.25: ten crane steps; the
// absolute maximum 2P(L − a/2)²/(4L) = 1.6875·P is met on the tenth grid as
// 1.68·P (wheels at 2.4 and 5.4 m); factored with the own weight 32.14 t·m.
TEST(VigaCarrilAnalisis, UnVanoRuedasMoviles) {
    const DatosViga d = Datos(1, 6, 10, 10, 3);
    const VIGCAR::ModeloViga m = VIGCAR::ConstruyeModelo(d, 2750);
    EXPECT_EQ(V(m.celdas, 6), 13);  // S = 10: eleven positions, thirteen combinations
    const VIGCAR::Analisis a = VIGCAR::Analiza(m);
    const VIGCAR::SeccionesVano s = VIGCAR::Secciones(m, a, 0);
    const double P = 12.5, g = 1.1 * 6 * 10 * 15 / 1e4;
    double envolvente = 0;
    for (int c = 0; c < 13; ++c)
        for (int j = 0; j <= 10; ++j) {
            double M = 0;
            for (size_t h = 0; h < s.M.size(); ++h) M += VIGCAR::Coeficiente(c, static_cast<int>(h)) * s.M[h][j];
            envolvente = std::max(envolvente, M);
        }
    EXPECT_NEAR(envolvente, 1.5 * (1.68 * P + g * 2.4 * 3.6 / 2), 1e-5);  // loads held as singles
    EXPECT_NEAR(envolvente, 32.14, 0.005);
    EXPECT_LT(1.68 * P, 2 * P * std::pow(6 - 1.5, 2) / 24);  // the grid misses the absolute maximum by 0.44 %
    // Support reaction: 18.75 (wheels at 0 and 3 m) + gL/2.
    EXPECT_NEAR(-a.barras[0].VA[1] - a.barras[0].VA[0], 18.75 + g * 3, 1e-6);
    // Deflection over every place of the pair: the worst with the wheels at 1.5 and 4.5 m,
    // EI·δ = P·a·(3L² − 4a²)/24 = 6.1875·P with a = 1.5, own weight 5gL⁴/384: 79.01 t·m³,
    // required I 47,032 cm⁴; the eleven-section sum is a little above it.
    const double exacto = (P * 1.5 * (3 * 36 - 4 * 1.5 * 1.5) / 24 + 5 * g * std::pow(6, 4) / 384) * 750 / 6 * 1e8 / 21e6;
    const double Ireq = VIGCAR::Extremos(m, 0).flecha * 21000 * 750 / 6 * 1e8 / 21e6;
    EXPECT_NEAR(exacto, 47032, 1);
    EXPECT_GT(Ireq, exacto);
    EXPECT_LT(Ireq, 1.02 * exacto);
}

// The wheel positions and the counts of the control cells.
// Wheels of 8 t × 1.25 4.5 m apart, own weight g = 1.1·6·8·15/10⁴ t/m, all × 1.5. The pair
// runs along the whole runway: a wheel past the girder's end is on the next girder.
// One span of 6 m: with the wheels farther apart than 0.586 L one wheel alone at mid-span
// governs, the other on the next girder: 1.5·(10·6/4 + g·6²/8) = 23.035 t·m (with both on the
// girder at most 17.276, under the first wheel at 1.5 m with the second over the far support);
// the end shears 1.5·(10 + 10·1.5/6 + 3g) = 19.106 t. Three spans: by the three-moment equation
// (support moments of a load P at a in a span: −P·a·b·(L + a)/L on the equation of the support
// at its end, −P·a·b·(L + b)/L on that of the support at its start), searched over every place of
// the pair, one wheel on the girder and the other off it included.
// Reactions, unfactored: one span, a wheel over the support and the other 4.5 m off,
// 10 + 10·1.5/6 + 3g = 12.738 t (the steps, at support 1, 11.74). Three spans: R0 = ΣP·b/L + M1/L and
// R1 = (ΣP·a/L over span 1 + ΣP·b/L over span 2 − 2M1 + M2)/L by the same equation, the own
// weight's 0.4gL and 1.1gL; R0 with a wheel over it 11.625 + 0.4gL = 11.815 t; R1's influence
// line rises above 1 beside the support (1.0045 at 5.5 m), so its largest, 15.854 + 1.1gL =
// 16.377 t, stands with the wheels at 3.37 and 7.87 m, neither over a support.
TEST(VigaCarrilAnalisis, ExtremosConUnaRuedaEnLaSeccion) {
    const double L = 6, P = 10, a = 4.5, g = 1.1 * 6 * 8 * 15 / 1e4;
    // The support moments M1, M2 of three spans under the wheels at w (those on the girder).
    auto apoyos = [&](std::initializer_list<double> ruedas) {
        double r1 = 0, r2 = 0;
        for (double w : ruedas) {
            if (w < 0 || w > 3 * L) continue;
            const int vano = std::min(2, static_cast<int>(w / L));
            const double aa = w - vano * L, b = L - aa, ab = P * aa * b / L;
            if (vano == 0) r1 -= ab * (L + aa);
            if (vano == 1) r1 -= ab * (L + b), r2 -= ab * (L + aa);
            if (vano == 2) r2 -= ab * (L + b);
        }
        // 4 M1 L + M2 L = r1, M1 L + 4 M2 L = r2.
        return std::pair{(4 * r1 - r2) / (15 * L), (4 * r2 - r1) / (15 * L)};
    };
    // Span 1 of three: moment at x under the pair at ξ, ξ + a, plus the own weight (M1 = M2 = −gL²/10).
    auto tresVanos = [&](double xi, double x) {
        double M0 = 0;
        for (double w : {xi, xi + a})
            if (w >= 0 && w < L) M0 += P * (x <= w ? x * (L - w) / L : w * (L - x) / L);
        const double M1 = apoyos({xi, xi + a}).first;
        return M0 + M1 * x / L + g * x * (L - x) / 2 - g * L * x / 10;
    };
    // The wheels' reactions of supports 0 and 1 of three spans under the pair at ξ.
    auto reaccionesTres = [&](double xi) {
        double s0 = 0, s1 = 0;
        for (double w : {xi, xi + a}) {
            if (w >= 0 && w <= L) s0 += P * (L - w), s1 += P * w;
            else if (w > L && w < 2 * L) s1 += P * (2 * L - w);
        }
        const auto [M1, M2] = apoyos({xi, xi + a});
        return std::pair{(s0 + M1) / L, (s1 - 2 * M1 + M2) / L};
    };
    double tres = 0, R0tres = 0, R1tres = 0;
    for (int i = 0; i <= 120000; ++i) {
        const double xi = -a + (3 * L + a) * i / 120000;
        for (double x : {xi, xi + a})
            if (x >= 0 && x <= L) tres = std::max(tres, 1.5 * tresVanos(xi, x));
        const auto [r0, r1] = reaccionesTres(xi);
        R0tres = std::max(R0tres, r0);
        R1tres = std::max(R1tres, r1);
    }
    EXPECT_NEAR(R0tres, 11.625, 1e-6);
    EXPECT_NEAR(R1tres, 15.8545, 1e-4);
    EXPECT_GT(reaccionesTres(5.5 - a).second, P);  // one wheel beside support 1, the other past span 2
    struct Caso {
        int vanos;
        double Mmax, x, Vinicio, Vfin, R0, R1, ruedas1;
    };
    const double V1 = 1.5 * (10 + 10 * 1.5 / 6 + 3 * g), R1 = 10 + 10 * 1.5 / 6 + 3 * g;
    for (const Caso& k : {Caso{1, 1.5 * (10 * 6 / 4 + g * 6 * 6 / 8), 3, -V1, V1, R1, R1, 12.5},
                          Caso{3, tres, -1, 0, 0, R0tres + 0.4 * g * L, R1tres + 1.1 * g * L, R1tres}}) {
        SCOPED_TRACE(k.vanos);
        const VIGCAR::ModeloViga m = VIGCAR::ConstruyeModelo(Datos(k.vanos, 6, 8, 8, 4.5f), 2750);
        const VIGCAR::ExtremosVano e = VIGCAR::Extremos(m, 0);
        EXPECT_NEAR(e.Mmax, k.Mmax, 2e-4 * k.Mmax);  // wheel loads held as singles
        if (k.x >= 0) { EXPECT_NEAR(std::min(e.x, L - e.x), k.x, 1e-3); }  // equal wheels: either end
        if (k.Vinicio != 0) { EXPECT_NEAR(e.Vinicio, k.Vinicio, 1e-3); }
        if (k.Vfin != 0) { EXPECT_NEAR(e.Vfin, k.Vfin, 1e-3); }
        // Reactions over every place of the pair: a wheel over the support or beside it.
        const VIGCAR::ReaccionApoyo r0 = VIGCAR::Reacciones(m, 0), r1 = VIGCAR::Reacciones(m, 1);
        EXPECT_NEAR(r0.V, k.R0, 2e-4 * k.R0);
        EXPECT_NEAR(r1.V, k.R1, 2e-4 * k.R1);
        EXPECT_NEAR(r1.ruedas, k.ruedas1, 2e-4 * k.ruedas1);
        // The crane steps at the eleven sections see less.
        const VIGCAR::Analisis an = VIGCAR::Analiza(m);
        const VIGCAR::SeccionesVano s = VIGCAR::Secciones(m, an, 0);
        double pasos = 0;
        for (int c = 0; c < static_cast<int>(V(m.celdas, 6)); ++c)
            for (int j = 0; j <= 10; ++j) {
                double M = 0;
                for (size_t h = 0; h < s.M.size(); ++h) M += VIGCAR::Coeficiente(c, static_cast<int>(h)) * s.M[h][j];
                pasos = std::max(pasos, M);
            }
        EXPECT_LE(pasos, e.Mmax + 1e-9);
        double pasosR1 = 0;
        for (int h = 1; h < static_cast<int>(V(m.celdas, 4)); ++h)
            pasosR1 = std::max(pasosR1, VIGCAR::Reaccion(m, an, 1, 0) + VIGCAR::Reaccion(m, an, 1, h));
        if (k.vanos == 1) { EXPECT_NEAR(pasosR1, 11.5 + 3 * g, 1e-3); }  // the wheels at 1.2 and 5.7 m
        EXPECT_LE(pasosR1, r1.V + 1e-9);
    }
    EXPECT_NEAR(1.5 * (10 * 6 / 4 + g * 6 * 6 / 8), 23.035, 0.001);
    EXPECT_NEAR(1.5 * (10 * 1.5 * 4.5 / 6 + g * 1.5 * 4.5 / 2), 17.276, 0.001);
    EXPECT_NEAR(R1, 12.738, 0.001);
}

// Unequal wheels run along the runway both ways and past each girder's end: every extreme is taken
// over both orders, each wheel over each support. Wheels of 10 and 6 t × φ 1.2 = 12 and 7.2 t, 3 m
// apart; the references by influence lines in closed form, apart from the stiffness method:
// - one span of 7 m with the HEB 400's own weight g = 0.15543 t/m: R = 1 − x/L at either end, so each
//   support is largest with the heavier wheel over it and the lighter one 3 m inside:
//   12 + 7.2·4/7 + gL/2 = 16.658 t at BOTH supports (support 1 with the heavier wheel always first
//   would see only 7.2 + 12·4/7 + gL/2 = 14.601 t); the largest moment under the heavier wheel at
//   2.953 m (the lighter one 3 m on), 1.5·24.596 = 36.894 t·m.
// - two spans of 6 m with the estimate g = 1.1·6·10·15/10⁴ = 0.099 t/m: a unit load at ξ = x/L of a
//   span gives over the middle support M1 = −L·ξ(1 − ξ²)/4 (ξ from the far end in span 2), hence
//   R0 = 1 − ξ + M1/L in span 1 and M1/L in span 2, R1 = ξ − 2·M1/L; own weight 3gL/8, 1.25gL and
//   −gL²/8. R0: the heavier wheel over it, the lighter at ξ = 0.5: 12 + 7.2·0.40625 = 14.925 t;
//   R1's line (3ξ − ξ³)/2 is flat over the support, so the wheels stand astride it (the heavier
//   1.068 m before, the lighter 1.932 m past): 17.664 t; M1 least with the heavier wheel at 4.269 m
//   and the lighter at 7.269 m: −9.545 t·m. Searched below over both orders, one wheel off the
//   girder included.
TEST(VigaCarrilAnalisis, AmbosSentidosYCadaRuedaSobreCadaApoyo) {
    const double P[2] = {12, 7.2}, a = 3;
    struct Caso {
        int vanos;
        double L, g;
        int ordenR0, ordenR1;  // the order that gives each support its largest: 0 the heavier wheel toward the start
    };
    for (const Caso& k : {Caso{1, 7, 0.15543, 0, 1}, Caso{2, 6, 1.1 * 6 * 10 * 15 / 1e4, 0, 0}}) {
        SCOPED_TRACE(k.vanos);
        const double L = k.L, g = k.g;
        // Influence values (R0, R1, moment over support 1 or 0 for one span) of a unit load at x.
        auto linea = [&](double x) -> std::array<double, 3> {
            if (x < 0 || x > k.vanos * L) return {0, 0, 0};
            if (k.vanos == 1) return {1 - x / L, x / L, 0};
            const bool primero = x <= L;
            const double xi = primero ? x / L : (2 * L - x) / L, m = -xi * (1 - xi * xi) / 4;
            return {primero ? 1 - xi + m : m, xi - 2 * m, m * L};
        };
        // One span: the moment at s under the wheels (on the girder) and the own weight.
        auto momento = [&](const std::array<std::pair<double, double>, 2>& ruedas, double s) {
            double M = g * s * (L - s) / 2;
            for (const auto& [w, p] : ruedas)
                if (w >= 0 && w <= L) M += p * (w <= s ? w * (L - s) / L : s * (L - w) / L);
            return M;
        };
        double R0 = 0, R1 = 0, M1 = 0, Mmax = 0;
        const int n = 150000;
        for (int orden = 0; orden < 2; ++orden)
            for (int i = 0; i <= n; ++i) {
                const double x1 = -a + (k.vanos * L + a) * i / n;
                const std::array<std::pair<double, double>, 2> ruedas{std::pair{x1, P[orden]}, std::pair{x1 + a, P[1 - orden]}};
                std::array<double, 3> r{};
                for (const auto& [w, p] : ruedas)
                    for (int j = 0; j < 3; ++j) r[j] += p * linea(w)[j];
                R0 = std::max(R0, r[0]);
                R1 = std::max(R1, r[1]);
                M1 = std::min(M1, r[2]);
                if (k.vanos == 1)
                    for (const auto& [w, p] : ruedas)
                        if (w >= 0 && w <= L) Mmax = std::max(Mmax, 1.5 * momento(ruedas, w));
            }
        DatosViga d = Datos(k.vanos, static_cast<float>(L), 10, 6, static_cast<float>(a));
        d.r.REALES2[1] = 1.2f;
        VIGCAR::ModeloViga m = VIGCAR::ConstruyeModelo(d, 2750);
        for (int b = 0; b < k.vanos; ++b) m.cargas[5 * b + 1] = static_cast<float>(g);
        const VIGCAR::ReaccionApoyo r0 = VIGCAR::Reacciones(m, 0), r1 = VIGCAR::Reacciones(m, 1);
        const double g32 = static_cast<float>(g);
        if (k.vanos == 1) {
            EXPECT_NEAR(R0, 12 + 7.2 * 4 / 7, 1e-4);
            EXPECT_NEAR(r0.V, 16.658, 1e-3);
            EXPECT_NEAR(r1.V, 16.658, 1e-3);  // not 14.60: the heavier wheel reaches the far support too
            EXPECT_NEAR(Mmax, 36.894, 1e-3);
        } else {
            EXPECT_NEAR(R0, 14.925, 1e-4);
            EXPECT_NEAR(R1, 17.664, 1e-3);
            EXPECT_NEAR(M1, -9.545, 1e-3);
        }
        const double propio0 = k.vanos == 1 ? g32 * L / 2 : 3 * g32 * L / 8, propio1 = k.vanos == 1 ? g32 * L / 2 : 1.25 * g32 * L;
        EXPECT_NEAR(r0.V, R0 + propio0, 2e-4 * R0);
        EXPECT_NEAR(r1.V, R1 + propio1, 2e-4 * R1);
        EXPECT_NEAR(r1.ruedas, R1, 2e-4 * R1);
        EXPECT_EQ(r0.ordenes, 2);
        EXPECT_EQ(r0.orden, k.ordenR0);
        EXPECT_EQ(r1.orden, k.ordenR1);
        const VIGCAR::ExtremosVano e = VIGCAR::Extremos(m, 0);
        if (k.vanos == 1) {
            EXPECT_NEAR(e.Mmax, Mmax, 2e-4 * Mmax);
            // The envelope's rows are symmetric over the span: the pair runs both ways.
            for (int j = 0; j <= 10; ++j) {
                EXPECT_NEAR(e.filas[0].M[j], e.filas[0].M[10 - j], 1e-5 * Mmax) << j;
                EXPECT_NEAR(e.filas[2].V[j], -e.filas[3].V[10 - j], 1e-5 * Mmax) << j;  // a wheel 1e-5·L past the section
            }
            // The largest shear at the start: the heavier wheel just past it, the lighter 3 m on.
            EXPECT_NEAR(e.Vinicio, -1.5 * (R0 + propio0), 2e-4 * R0);
            EXPECT_NEAR(e.Vfin, 1.5 * (R1 + propio1), 2e-4 * R1);
        } else {
            EXPECT_NEAR(e.Mfin, 1.5 * (M1 - g32 * L * L / 8), 2e-4 * std::fabs(M1));
        }
        // Every row goes with one place of the pair: the thrust's moment is the wheels' own there.
        for (int j = 1; j < 10; ++j) EXPECT_GT(e.filas[0].Mq[j], 0) << j;
    }
}

TEST(VigaCarrilModelo, PasosYCeldas) {
    struct Caso {
        int vanos;
        double L, a;
        int pasos;
    } casos[] = {{3, 6, 3, 20}, {2, 6, 3, 20}, {1, 6, 3, 10}, {1, 6, 6, 10}, {1, 6, 6.5, -1}, {9, 6, 3, 20}};
    for (const Caso& k : casos) EXPECT_EQ(VIGCAR::PasosGrua(k.vanos, k.L, k.a), k.pasos) << k.vanos << " " << k.a;

    VIGCAR::ModeloViga m = VIGCAR::ConstruyeModelo(Datos(3, 6, 10, 5, 3), 2750);
    EXPECT_EQ(V(m.celdas, 3), 22);
    EXPECT_EQ(V(m.celdas, 4), 22);
    EXPECT_EQ(V(m.celdas, 5), 44);
    EXPECT_EQ(V(m.celdas, 6), 23);
    EXPECT_EQ(V(m.nudos, 2), 110);
    EXPECT_EQ(V(m.nudos, 8), 10);
    EXPECT_NEAR(V(m.barras, 5), -1, 0);
    // Position 10 (h 12): the first wheel at 6 m is on bar 0 at its end, not on bar 1 at 0.
    const int k = 3 + 2 * 10;
    EXPECT_NEAR(V(m.cargas, 5 * k), 0.121, 1e-6);
    EXPECT_NEAR(V(m.cargas, 5 * k + 3), 6, 1e-6);
    EXPECT_NEAR(V(m.cargas, 5 * k + 1), 12.5, 1e-6);
    EXPECT_NEAR(V(m.cargas, 5 * k + 6), 6.25, 1e-6);  // the smaller wheel × φ

    // Two spans: the steps go on until the first wheel reaches the beam's end (bar 1, 6 m); the
    // second wheel has left the girder from the first wheel at 9 m on (steps 16 to 20 carry one wheel).
    m = VIGCAR::ConstruyeModelo(Datos(2, 6, 10, 5, 3), 2750);
    const int ultima = static_cast<int>(V(m.celdas, 5));
    EXPECT_EQ(ultima, 2 + 2 * 16 + 5 - 1);
    EXPECT_EQ(V(m.celdas, 4), 22);
    EXPECT_NEAR(V(m.cargas, 5 * ultima), 1.221, 1e-6);
    EXPECT_NEAR(V(m.cargas, 5 * ultima + 3), 6, 1e-6);
    EXPECT_NEAR(V(m.cargas, 5 * ultima + 1), 12.5, 1e-6);
    // Nine spans count as eight.
    EXPECT_EQ(V(VIGCAR::ConstruyeModelo(Datos(9, 6, 10, 5, 3), 2750).celdas, 1), 8);
}

TEST(VigaCarrilModelo, TiposYRangosDeLaVigaArmada) {
    auto m = VIGCAR::ConstruyeModelo(Datos(1, 6, 10, 10, 3, 0), 2750);
    for (int t = 71; t <= 76; ++t) EXPECT_EQ(V(m.celdas, t), 1) << t;
    m = VIGCAR::ConstruyeModelo(Datos(1, 6, 10, 10, 3, 3), 2750);
    EXPECT_EQ(V(m.celdas, 73), 1);
    EXPECT_TRUE(std::isnan(m.celdas[71]) && std::isnan(m.celdas[76]) && std::isnan(m.celdas[131]));
    // L 10 m, 10 t: web up to 125 cm (index 17), 15 mm (4), flange 78 cm² (18.4, index 14), angles to 140.13 (10).
    m = VIGCAR::ConstruyeModelo(Datos(2, 10, 10, 10, 3, 6), 2750);
    EXPECT_EQ(V(m.celdas, 131), 17);
    EXPECT_EQ(V(m.celdas, 133), 4);
    EXPECT_EQ(V(m.celdas, 135), 14);
    EXPECT_EQ(V(m.celdas, 137), 10);
    EXPECT_EQ(V(VIGCAR::ConstruyeModelo(Datos(2, 16, 10, 10, 3, 6), 2750).celdas, 131), 32);
    EXPECT_EQ(V(VIGCAR::ConstruyeModelo(Datos(3, 3, 10, 10, 1, 6), 2750).celdas, 131), -1);
}

// Data that would give no beam or a division by zero stop the run with a Spanish message.
TEST(VigaCarrilModelo, DatosErroneos) {
    struct Caso {
        DatosViga d;
        const char* texto;
    } casos[] = {
        {Datos(1, 6, 10, 10, 6.5), "mayor que la longitud de la viga carril"},
        {Datos(0, 6, 10, 10, 3), "no es al menos 1"},
        {Datos(1, 0, 10, 10, 3), "no es positiva"},
        {Datos(1, 6, 10, 10, 3, 7), "tipo de viga carril"},
        {Datos(1, 6, 0, 0, 3), "cargas de las ruedas"},
    };
    casos[2].d.r.REALES1[1] = 0;
    for (auto& k : casos) {
        try {
            VIGCAR::ConstruyeModelo(k.d, 2750);
            ADD_FAILURE() << k.texto;
        } catch (const ErrorArranque& x) {
            EXPECT_NE(std::string(x.what()).find(k.texto), std::string::npos) << x.what();
        }
    }
    DatosViga sinFlecha = Datos(1, 6, 10, 10, 3);
    sinFlecha.r.REALES1[2] = 0;
    EXPECT_THROW(VIGCAR::ConstruyeModelo(sinFlecha, 2750), ErrorArranque);
    // A support code with a spring digit is refused.
    VIGCAR::ModeloViga m = VIGCAR::ConstruyeModelo(Datos(1, 6, 10, 10, 3), 2750);
    m.nudos[8] = 12;
    EXPECT_THROW(VIGCAR::Analiza(m), ErrorArranque);
}

// Every row of the rolled table against the program's section tables (EN 10365).
TEST(VigaCarrilLaminados, FilasComoLasTablasDelPrograma) {
    struct Serie {
        int tabla, primera, ultima;
    } series[] = {{9, 0, 14}, {12, 15, 26}, {13, 27, 49}, {10, 50, 60}};
    for (const Serie& s : series) {
        CaracteristicasPerfil cp;
        DatosSeriePerfil ds;
        IMTE::LEE_TABLAF(CARPETA_TABLAS_PROGRAMA, s.tabla, cp, ds);
        for (int i = s.primera; i <= s.ultima; ++i) {
            const bool canal = i >= 50;
            const double h = canal ? TIPVC13W::Upn(i).hc : TIPVC13W::Perfil(i).h;
            int t = -1;
            for (int k = 0; k < cp.NumeroTamanos; ++k)
                if (std::abs(cp.Canto[k] - 10 * h) < 0.5) t = k;
            ASSERT_GE(t, 0) << "fila " << i;
            const double A = canal ? TIPVC13W::Upn(i).Ac : TIPVC13W::Perfil(i).A;
            const double I = canal ? TIPVC13W::Upn(i).Ixc : TIPVC13W::Perfil(i).Ix;
            const double Itabla = std::max(cp.InerciaY[t], cp.InerciaZ[t]);
            EXPECT_NEAR(A, cp.Area[t], 0.006 * cp.Area[t] + 0.05) << "fila " << i << " área";
            EXPECT_NEAR(I, Itabla, 0.012 * Itabla + 1) << "fila " << i << " inercia";
            if (canal) {
                const double Imin = std::min(cp.InerciaY[t], cp.InerciaZ[t]);
                EXPECT_NEAR(TIPVC13W::Upn(i).Iyc, Imin, 0.02 * Imin + 0.5) << "fila " << i;
            }
        }
    }
}

// An HEB alone: I = Ix, the top chord one flange; the girder of the one-span case is HEB 400.
TEST(VigaCarrilLaminados, PropiedadesHEB) {
    const TIPVC13W::PerfilI p = TIPVC13W::Perfil(41);
    EXPECT_DOUBLE_EQ(p.Ix, 57680);
    EXPECT_DOUBLE_EQ(p.A, 198.1);
    const TIPVC13W::PropiedadesU q = TIPVC13W::Propiedades(p, {0, 0, 0, 0, 0, 0});
    EXPECT_NEAR(q.s.Wi, 57680 / 20.0, 1e-9);
    EXPECT_NEAR(q.s.Ic, 2.4 * 30 * 30 * 30 / 12, 1e-9);
    EXPECT_NEAR(q.s.Ac, 72, 1e-9);
    // T1 under 32.14 t·m: 1114 kp/cm².
    EXPECT_EQ(std::floor(100000 * 32.1415 / q.s.Wi), 1114);
    EXPECT_NEAR(std::floor(q.At) * 0.785, 155.43, 1e-9);
}

// A UPN on an IPN: the neutral axis rises by Ac·d/At; parallel axes.
TEST(VigaCarrilLaminados, PropiedadesConUPN) {
    const TIPVC13W::PerfilI p = TIPVC13W::Perfil(5);  // IPN 300
    const TIPVC13W::PerfilU u = TIPVC13W::Upn(58);     // UPN 260
    const TIPVC13W::PropiedadesU q = TIPVC13W::Propiedades(p, u);
    const double d = 15 + 1.0 - 2.36, z = 48.3 * d / (69.0 + 48.3);
    EXPECT_NEAR(q.z, z, 1e-9);
    EXPECT_NEAR(q.s.I, 9800 + 317 + 69.0 * z * z + 48.3 * (d - z) * (d - z), 1e-6);
    EXPECT_NEAR(q.B, 26, 1e-9);
}

// Angles: area 2t(2a − t), centroid from the back of a leg, beside the top flange.
TEST(VigaCarrilLaminados, PropiedadesConAngulos) {
    const TIPVC45W::PropiedadesL q = TIPVC45W::Propiedades(TIPVC13W::Perfil(19), 6);  // IPE 300 + L 80.8
    const double e = 0.5 * (64 + 8 * 0.8 - 0.64) / (16 - 0.8);  // sharp corners: 2.29 (EN 10056 with radii 2.26)
    // By hand, IPE 300 (h 30, b 15, tw 0.71, tf 1.07 cm) and two L 80.8 with
    // sharp corners: AI = 2·1.07·15 + 0.71·27.86 = 51.88 cm², AL = 2·0.8·15.2 =
    // 24.32 cm², At = 76.20 cm²; each angle's centroid (8² + 8·0.8 − 0.8²) /
    // (2·15.2) = 2.295 cm below the top, 15 − 2.295 = 12.705 cm over the I's:
    // z = 24.32·12.705 / 76.20 = 4.055 cm.
    EXPECT_NEAR(q.z, 4.055, 1e-3);
    EXPECT_NEAR(q.z, (15 - e) * 2 * 0.8 * 15.2 / q.At, 1e-9);
    const double AI = 2 * 1.07 * 15 + 0.71 * (30 - 2 * 1.07);
    EXPECT_NEAR(q.At, AI + 2 * 0.8 * 15.2, 1e-9);
    EXPECT_NEAR(q.B, 15 + 16, 1e-9);
}

// The top chord with the transverse thrust takes the crane actions at γQ 1.35
// (EN 1991-3, annex A); the combinations carry 1.5. By hand, unfactored
// M = 6.667 t·m and thrust moment 0.667 t·m on Ws 1000 cm³, Wc 200 cm³:
// 666.7 + 333.3 = 1000 kp/cm², so TENS. 4 = 1350 (not 1330); with ω = 1
// (λ 1) and Ss/I·Ac = 1/Ws the chord stress of TENS. 5 is the same 1350.
TEST(VigaCarrilLaminados, CabezaConEmpujeConCoeficienteDeGrua) {
    TIPVC13W::Esfuerzos E;
    E.NC = 1;
    E.M = {{}};
    E.V = E.Mt = E.M;
    E.M[0].fill(10);   // 1.5 × 6.667
    E.Mt[0].fill(1);   // 1.5 × 0.667
    E.L = 0.001;       // a chord buckling length of nothing: ω = 1
    TIPVC13W::Seccion s;
    s.I = 100000;
    s.Ws = 1000;
    s.Wc = 200;
    s.Wi = 1000;
    s.Ic = 1000;
    s.Ac = 10;
    s.Ss = 1000;  // Nc/Ac = M·Ss/(I·Ac) = M/Ws
    s.tw = 1;
    TIPVC13W::Maximos m;
    TIPVC13W::CompruebaTensiones(E, s, 2750, &m);
    EXPECT_NEAR(m.T4[5], 1350, 0.01);
    EXPECT_NEAR(m.T5[5], 1350, 0.01);
    EXPECT_NEAR(m.T1[5], 1000, 0.01);  // TENS. 1 keeps the combinations' 1.5: 1.5 × 666.7
    EXPECT_FALSE(TIPVC13W::CompruebaTensiones(E, s, 1340));
    EXPECT_TRUE(TIPVC13W::CompruebaTensiones(E, s, 1360));
}

// Buckling coefficients of simply supported panels (EN 1993-1-5) and the web slenderness limit.
TEST(VigaCarrilArmada, CoeficientesDeAbolladura) {
    EXPECT_NEAR(TIPVC6W::KTau(1), 9.34, 1e-9);
    EXPECT_NEAR(TIPVC6W::KTau(2), 6.34, 1e-9);
    EXPECT_NEAR(TIPVC6W::KTau(0.5), 4 + 5.34 * 4, 1e-9);
    EXPECT_NEAR(TIPVC6W::KSigmaFlexion(1), 23.9, 1e-9);
    EXPECT_NEAR(TIPVC6W::KSigmaFlexion(0.5), 15.87 + 1.87 * 4 + 8.6 * 0.25, 1e-9);
    EXPECT_NEAR(TIPVC6W::KSigmaRelacion(1), 23.88, 1e-9);
    EXPECT_NEAR(TIPVC6W::KSigmaRelacion(0), 7.81, 1e-9);
    EXPECT_NEAR(TIPVC6W::DaK7(2400), 0.013, 1e-7);
    EXPECT_NEAR(TIPVC6W::DaK7(3600), 0.016, 1e-7);
}

// Stiffeners: L 6 m and a 100 cm web give 7 panels of 85.71 cm (α 0.857);
// σE = π²E/[12(1 − ν²)]·(t/h)² with E 2.1·10⁶ kp/cm², ν 0.3.
TEST(VigaCarrilArmada, PanelesYTensionDeEuler) {
    const TablasArmada t = TablasVigaArmada();
    const TIPVC6W::Armada g = TIPVC6W::Construye(t, {12, 2, 14, 4}, 6);  // web 100 × 10 mm, plate 18.4, L 80.8
    EXPECT_EQ(g.paneles, 7);
    EXPECT_NEAR(g.d, 85.714, 0.001);
    EXPECT_NEAR(g.alfa, 0.857, 0.001);
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(g.sigmaE, pi * pi * 2.1e6 / (12 * (1 - 0.09)) * std::pow(1.0 / 100, 2), 0.5);
    EXPECT_NEAR(g.tauCi, g.sigmaE * (4 + 5.34 / (g.alfa * g.alfa)), 1e-9);
    // Both flanges 40 × 1.8, the angles on the top one: the neutral axis rises.
    EXPECT_GT(g.z, 0);
    EXPECT_NEAR(g.At, 100 * 1.0 + 2 * 40 * 1.8 + 2 * (16 - 0.8) * 0.8, 1e-9);
}

// The reduced critical stress: elastic up to 0.8·fy, the Ostenfeld–Bleich
// transition above it, never above fy; the table the installation ships gives it.
TEST(VigaCarrilArmada, TablaTENSIO0) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "tensio0";
    fs::create_directories(carpeta);
    pruebas::EscribeBytes(carpeta / "TENSIO0", TextoTENSIO0());
    ContextoTrabajo c;
    c.carpetaTablas = carpeta.string() + "/";
    const TablaTensiones t = LeeTENSIO0(c);
    EXPECT_FLOAT_EQ(t.v[0][0], 1800);
    EXPECT_FLOAT_EQ(t.v[31][0], 12500);
    struct Caso {
        float svki, fy, esperado, tolerancia;
    } casos[] = {
        {2100, 2750, 2100, 0},                                    // below 0.8·fy: elastic
        {3000, 2750, 2750 * (1 - 0.16f * 2750 / 3000), 0.6f},     // a row: 2346.7
        {3100, 2750, 2750 * (1 - 0.16f * 2750 / 3100), 8},        // between rows
        {50000, 2750, 2750 * (1 - 0.16f * 2750 / 12500), 0.6f},   // beyond the table: its last row
        {3000, 2800, 2750 * (1 - 0.16f * 2750 / 3000), 0.6f},     // the column of the steel below it
        {4000, 3550, 3550 * (1 - 0.16f * 3550 / 4000), 0.6f},
    };
    for (const Caso& k : casos)
        EXPECT_NEAR(TensionCriticaReducida(t, k.svki, k.fy), k.esperado, k.tolerancia) << k.svki << " " << k.fy;
    EXPECT_FLOAT_EQ(TransicionOstenfeldBleich(2200, 2750), 2200);
    EXPECT_NEAR(TransicionOstenfeldBleich(1e9f, 2750), 2750, 0.01);
}

TEST(VigaCarrilArmada, TablasYAreas) {
    const TablasArmada t = TablasVigaArmada();
    EXPECT_FLOAT_EQ(t.almas[17], 125);
    EXPECT_FLOAT_EQ(AreaPlatabanda(18.4f), 72);
    EXPECT_FLOAT_EQ(AreaPlatabanda(18.45f), 81);
    EXPECT_NEAR(AreaAngulo(140.13f), 36.3, 1e-4);
    EXPECT_NEAR(AreaAngulo(150.14f), 41.9, 1e-4);
}

// The end of the chain removes its own work files and nothing else; a link is
// removed as a link at most, never what it points to.
TEST(VigaCarrilFicheros, BorraSoloLosDeLaCadena) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "borravc";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta / "proyecto");
    ContextoTrabajo c;
    c.carpetaProyecto = (carpeta / "proyecto").string() + "/";
    for (const char* f : {"VCDATOS1.0", "VCBAR1.0", "VCBAR1.11", "VCESFUE1.1", "VCMOMENT.1", "VCCARNU1.0", "VCNOTAS.TXT",
                          "DATOS1.20"})
        pruebas::EscribeBytes(carpeta / "proyecto" / f, "1\r\n");
    pruebas::EscribeBytes(carpeta / "ajeno", "del usuario\r\n");
    fs::create_symlink(carpeta / "ajeno", carpeta / "proyecto" / "VCBAR1.3");
    BorraFicherosVC(c);
    for (const char* f : {"VCDATOS1.0", "VCBAR1.0", "VCBAR1.11", "VCESFUE1.1", "VCMOMENT.1", "VCCARNU1.0"})
        EXPECT_FALSE(fs::exists(carpeta / "proyecto" / f)) << f;
    EXPECT_TRUE(fs::exists(carpeta / "proyecto" / "VCNOTAS.TXT"));
    EXPECT_TRUE(fs::exists(carpeta / "proyecto" / "DATOS1.20"));
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "ajeno"), "del usuario\r\n");
}

// VC files: one value a line, an unset value an empty line that reads as 0; a short file is an error.
TEST(VigaCarrilFicheros, ValoresUnoPorLinea) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "valoresvc";
    fs::create_directories(carpeta);
    ContextoTrabajo c;
    c.carpetaProyecto = carpeta.string() + "/";
    Graba(c, FicheroTrabajo::VCBAR1, 2, {2.001, kSinValor, -1, 0.1}, "prueba");
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "VCBAR1.2"), "2.001\r\n\r\n-1\r\n0.1\r\n");
    const Valores v = Lee(c, FicheroTrabajo::VCBAR1, 2, 4, "prueba");
    EXPECT_EQ(v, (Valores{2.001, 0, -1, 0.1}));
    EXPECT_THROW(Lee(c, FicheroTrabajo::VCBAR1, 2, 5, "prueba"), ErrorMotor);
    EXPECT_THROW(Lee(c, FicheroTrabajo::VCBAR1, 7, 1, "prueba"), ErrorMotor);
}
