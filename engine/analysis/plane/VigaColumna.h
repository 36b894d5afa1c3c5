// The prismatic bar compressed by N between its ends, u = L·√(N/EI), k = u/L:
// exact solutions of EI·w'''' + N·w'' = q for the fixed-end values of its span
// loads and for the moment law between its ends. Both the plane and the
// spatial frame use them, one bending plane at a time.
// Units: t, m, t·m.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace motor::viga_columna {

// Fixed-end values N1, V1, M1, N2, V2, M2 of load kind 0 (uniform), 1 (point
// at a), 2 (uniform over a..a+c), 3 (rising triangle), 4 (falling triangle) or
// 5 (couple py at a), as VECPORW::EmpotramientoPrismatico gives them at u = 0:
// the end moments by reciprocity, M = −∫ p·η, η the bar's deflection when that
// end turns by a unit with the other ends held; the shears from the moments
// about the chord (both ends stay on it). Unknown kinds give zeros.
std::array<double, 6> Empotramiento(int tipo, double L, double a, double c, double px, double py, double u);
// The carry-over factor of the beam-column, φ4 / (2 φ3): ½ at u = 0.
double Transmision(double u);
// A released end's moment carried to the shears and to the other end with
// the beam-column's carry-over factor (VECPORW::CorrigeArticulacion at u = 0).
void CorrigeArticulacion(int articulacion, double L, double u, std::array<double, 6>& v);

// Gauss-Legendre, two points on [-1, 1]: g is a cubic at most within a piece and
// a gap of L/20 turns kξ by π/10 at most below the bar's own buckling, so
// that the rule leaves some 1e-6 of the second-order part.
inline constexpr std::array<double, 2> kGaussX{-0.5773502691896258, 0.5773502691896258};
inline constexpr std::array<double, 2> kGaussW{1.0, 1.0};

// The moment law of a bar compressed by N at its 21 sections x_s = s·L/20:
// M = M1 + N·y, M1 the first-order law of the end forces and the loads, y the
// deflection from the chord. With D = N·y: D'' + k²·D = −k²·g, D(0) = D(L) = 0,
// g = M1 − EI·κ (κ the free thermal curvature), so that
// D(x) = k/sin kL · [sin k(L−x) ∫₀ˣ sin kξ g dξ + sin kx ∫ₓᴸ sin k(L−ξ) g dξ].
// `g(ξ)` gives g anywhere; `cortes`: the abscissas where g or its slope jumps
// (load ends, point loads, couples), so that each piece integrated is smooth
// (sorted here).
// A bar at its own pinned buckling load (sin kL = 0) keeps its first-order law.
template <class FuncionG>
void SumaSegundoOrden(double k, double L, std::vector<double>& cortes, FuncionG&& g, double* M) {
    constexpr int S = 21;
    const double kL = k * L, sen = std::sin(kL);
    if (!(k > 0) || !(L > 0) || !std::isfinite(kL) || std::fabs(sen) < 1e-9) return;
    std::sort(cortes.begin(), cortes.end());
    std::array<double, S> A{}, B{}, senos{}, cosenos{};
    std::array<double, S - 1> tramoB{};
    // sin kξ and cos kξ by angle sums: the sections' from the first one turned by
    // k·L/20 a gap, each Gauss point's from its piece's start with the points' own
    // terms kept for the last piece length (the gaps that no load cuts share
    // one). A handful of trigonometric calls a bar instead of two a point (the
    // second-order bench's laws: 1.0 G instructions less of 6.9 G).
    const double cL = std::cos(kL), paso = k * L / 20, sPaso = std::sin(paso), cPaso = std::cos(paso);
    double hAnterior = -1;
    std::array<double, kGaussX.size()> sd{}, cd{};
    size_t siguiente = 0;
    double sx = 0, cx = 1;  // sin and cos of k·x at the gap's start
    for (int j = 0; j + 1 < S; ++j) {
        const double x0 = j * L / 20, x1 = (j + 1) * L / 20;
        senos[j] = sx, cosenos[j] = cx;
        double sumaA = 0, sumaB = 0, desde = x0;
        auto integra = [&](double hasta) {
            const double h = hasta - desde;
            if (!(h > 1e-9 * L)) return;
            if (std::fabs(h - hAnterior) > 1e-12 * L) {
                hAnterior = h;
                for (size_t p = 0; p < kGaussX.size(); ++p) {
                    const double t = k * 0.5 * h * (1 + kGaussX[p]);
                    sd[p] = std::sin(t), cd[p] = std::cos(t);
                }
            }
            const double s0 = desde == x0 ? sx : std::sin(k * desde), c0 = desde == x0 ? cx : std::cos(k * desde);
            for (size_t p = 0; p < kGaussX.size(); ++p) {
                const double xi = desde + 0.5 * h * (1 + kGaussX[p]), w = 0.5 * h * kGaussW[p], v = g(xi);
                const double sn = s0 * cd[p] + c0 * sd[p], cs = c0 * cd[p] - s0 * sd[p];
                sumaA += w * sn * v;
                sumaB += w * (sen * cs - cL * sn) * v;  // sin k(L − ξ)
            }
        };
        while (siguiente < cortes.size() && cortes[siguiente] <= x0) ++siguiente;
        for (; siguiente < cortes.size() && cortes[siguiente] < x1; ++siguiente) {
            integra(cortes[siguiente]);
            desde = cortes[siguiente];
        }
        integra(x1);
        A[j + 1] = A[j] + sumaA;
        tramoB[j] = sumaB;
        const double s1 = sx * cPaso + cx * sPaso;
        cx = cx * cPaso - sx * sPaso, sx = s1;
    }
    for (int j = S - 2; j >= 0; --j) B[j] = B[j + 1] + tramoB[j];
    for (int j = 1; j + 1 < S; ++j)
        M[j] += k / sen * ((sen * cosenos[j] - cL * senos[j]) * A[j] + senos[j] * B[j]);
}

}  // namespace motor::viga_columna
