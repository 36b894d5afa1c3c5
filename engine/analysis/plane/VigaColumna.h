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

// Gauss-Legendre, four points on [-1, 1].
inline constexpr std::array<double, 4> kGaussX{-0.8611363115940526, -0.3399810435848563, 0.3399810435848563,
                                               0.8611363115940526};
inline constexpr std::array<double, 4> kGaussW{0.3478548451374538, 0.6521451548625461, 0.6521451548625461,
                                               0.3478548451374538};

// The moment law of a bar compressed by N at its 21 sections x_s = s·L/20:
// M = M1 + N·y, M1 the first-order law of the end forces and the loads, y the
// deflection from the chord. With D = N·y: D'' + k²·D = −k²·g, D(0) = D(L) = 0,
// g = M1 − EI·κ (κ the free thermal curvature), so that
// D(x) = k/sin kL · [sin k(L−x) ∫₀ˣ sin kξ g dξ + sin kx ∫ₓᴸ sin k(L−ξ) g dξ].
// `g(ξ)` gives g anywhere; `cortes`: the abscissas where g or its slope jumps
// (load ends, point loads, couples), so that each piece integrated is smooth.
// A bar at its own pinned buckling load (sin kL = 0) keeps its first-order law.
template <class FuncionG>
void SumaSegundoOrden(double k, double L, std::vector<double> cortes, FuncionG&& g, double* M) {
    constexpr int S = 21;
    const double kL = k * L, sen = std::sin(kL);
    if (!(k > 0) || !(L > 0) || !std::isfinite(kL) || std::fabs(sen) < 1e-9) return;
    std::sort(cortes.begin(), cortes.end());
    std::array<double, S> A{}, B{};
    std::array<double, S - 1> tramoB{};
    size_t siguiente = 0;
    for (int j = 0; j + 1 < S; ++j) {
        const double x0 = j * L / 20, x1 = (j + 1) * L / 20;
        double sumaA = 0, sumaB = 0, desde = x0;
        auto integra = [&](double hasta) {
            const double h = hasta - desde;
            if (!(h > 1e-9 * L)) return;
            for (int p = 0; p < 4; ++p) {
                const double xi = desde + 0.5 * h * (1 + kGaussX[p]), w = 0.5 * h * kGaussW[p], v = g(xi);
                sumaA += w * std::sin(k * xi) * v;
                sumaB += w * std::sin(k * (L - xi)) * v;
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
    }
    for (int j = S - 2; j >= 0; --j) B[j] = B[j + 1] + tramoB[j];
    for (int j = 1; j + 1 < S; ++j) {
        const double x = j * L / 20;
        M[j] += k / sen * (std::sin(k * (L - x)) * A[j] + std::sin(k * x) * B[j]);
    }
}

}  // namespace motor::viga_columna
