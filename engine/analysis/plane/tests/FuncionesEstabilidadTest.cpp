// The stability functions of a compressed prismatic bar (FactoresCompresion)
// against the beam-column itself: EI·w'''' + N·w'' = 0, w = A + B·x +
// C·cos kx + D·sin kx with k = u/L, its end conditions solved here as a 4 × 4
// system, the end moments read from w''. At u = π the closed forms: the
// fixed bar's stiffness s = π²/4 and carry-over c·s = π²/4, the propped
// bar's stiffness 0; at tan u = u (u = 4.4934) the fixed bar's s = 0.
#include "engine/analysis/plane/AnalisisPlano.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

using motor::MATPORW::FactoresCompresion;
constexpr double pi = std::numbers::pi;

// Gauss elimination with row pivoting of a 4 × 4 system.
std::array<double, 4> Resuelve(std::array<std::array<double, 5>, 4> m)
{
    for (int j = 0; j < 4; ++j) {
        int p = j;
        for (int i = j + 1; i < 4; ++i)
            if (std::fabs(m[i][j]) > std::fabs(m[p][j])) p = i;
        std::swap(m[j], m[p]);
        for (int i = j + 1; i < 4; ++i) {
            const double f = m[i][j] / m[j][j];
            for (int k = j; k < 5; ++k) m[i][k] -= f * m[j][k];
        }
    }
    std::array<double, 4> x{};
    for (int i = 3; i >= 0; --i) {
        double s = m[i][4];
        for (int k = i + 1; k < 4; ++k) s -= m[i][k] * x[k];
        x[i] = s / m[i][i];
    }
    return x;
}

// The bar of length 1 and EI = 1 under u² of compression. The rows of the
// conditions on (A, B, C, D): w, w', w'' at x.
struct VigaColumna {
    double k;
    std::array<double, 5> w(double x, double v) const { return {1, x, std::cos(k * x), std::sin(k * x), v}; }
    std::array<double, 5> dw(double x, double v) const
    {
        return {0, 1, -k * std::sin(k * x), k * std::cos(k * x), v};
    }
    std::array<double, 5> d2w(double x, double v) const
    {
        return {0, 0, -k * k * std::cos(k * x), -k * k * std::sin(k * x), v};
    }
    double Curvatura(const std::array<double, 4>& a, double x) const
    {
        return -k * k * (a[2] * std::cos(k * x) + a[3] * std::sin(k * x));
    }
};

// Both ends fixed, a unit rotation at x = 0: M(0) = 4EI/L·φ3, M(L) = 2EI/L·φ4.
std::pair<double, double> EmpotradaAMano(double u)
{
    const VigaColumna v{u};
    const auto a = Resuelve({v.w(0, 0), v.dw(0, 1), v.w(1, 0), v.dw(1, 0)});
    return {-v.Curvatura(a, 0) / 4, v.Curvatura(a, 1) / 2};
}

// Hinged at x = 0, a unit rotation at x = L: M(L) = 4EI/L·φ (the propped
// beam-column's stiffness, 3EI/L at no compression).
double ApoyadaAMano(double u)
{
    const VigaColumna v{u};
    const auto a = Resuelve({v.w(0, 0), v.d2w(0, 0), v.w(1, 0), v.dw(1, 1)});
    return v.Curvatura(a, 1) / 4;
}

TEST(FuncionesEstabilidad, EnPuntosDeFormaCerrada)
{
    const auto empotrada = FactoresCompresion(0, pi);
    EXPECT_NEAR(empotrada[4], pi * pi / 16, 1e-12);  // 4φ3 = s = π²/4
    EXPECT_NEAR(empotrada[6], pi * pi / 8, 1e-12);   // 2φ4 = c·s = π²/4
    EXPECT_NEAR(empotrada[0], pi * pi / 12, 1e-12);  // φ2 = (2φ3 + φ4)/3
    // The propped bar buckles at u = π: its end stiffness vanishes.
    EXPECT_NEAR(FactoresCompresion(1, pi)[9], 0, 1e-12);
    EXPECT_NEAR(FactoresCompresion(2, pi)[4], 0, 1e-12);
    // tan u = u: the fixed bar's stiffness s vanishes, its carry-over does not.
    const double u0 = 4.493409457909064;
    EXPECT_NEAR(FactoresCompresion(0, u0)[4], 0, 1e-12);
    EXPECT_NEAR(FactoresCompresion(0, u0)[6], EmpotradaAMano(u0).second, 1e-9);
}

// Over the whole range: the series near 0, both sides of the closed form's
// switch, up to and near the fixed bar's pole at u = 2π (its buckling), and
// past it; the propped bar's pole at tan u = u included.
TEST(FuncionesEstabilidad, ComoLaVigaColumnaResuelta)
{
    for (const double u : {0.03, 0.049, 0.051, 0.5, 1.0, 2.0, 3.0, pi, 4.0, 4.4, 4.6, 5.5, 6.0, 6.2, 2 * pi - 1e-3,
                           2 * pi + 1e-3, 6.5, 7.0, 8.0}) {
        SCOPED_TRACE(testing::Message() << "u = " << u);
        const auto [p3, p4] = EmpotradaAMano(u);
        const auto f = FactoresCompresion(0, u);
        const double tolerancia = 1e-7 * (1 + std::fabs(p3) + std::fabs(p4));
        EXPECT_NEAR(f[4], p3, tolerancia);
        EXPECT_NEAR(f[9], p3, tolerancia);
        EXPECT_NEAR(f[6], p4, tolerancia);
        EXPECT_NEAR(f[0], (2 * p3 + p4) / 3, tolerancia);
        if (std::fabs(u - 4.493409457909064) > 1e-3) {
            const double c = ApoyadaAMano(u);
            EXPECT_NEAR(FactoresCompresion(1, u)[9], c, 1e-7 * (1 + std::fabs(c)));
            EXPECT_NEAR(FactoresCompresion(2, u)[4], c, 1e-7 * (1 + std::fabs(c)));
        }
    }
    // Near the pole the stiffness grows without bound, of opposite signs on its two sides.
    EXPECT_GT(std::fabs(FactoresCompresion(0, 2 * pi - 1e-3)[4]), 1e3);
    EXPECT_LT(FactoresCompresion(0, 2 * pi - 1e-3)[4] * FactoresCompresion(0, 2 * pi + 1e-3)[4], 0);
    // Past the propped bar's critical load its stiffness is negative.
    EXPECT_LT(FactoresCompresion(1, 4.0)[9], 0);
}

}  // namespace
