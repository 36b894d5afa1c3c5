// An independent generator of the footing soil-pressure tables: the pressure
// plane of a rigid rectangle on soil that takes no tension, solved by Newton's
// method on the exact integrals over the clipped contact polygon. The tables
// of the module are checked against it cell by cell.
#pragma once

#include <array>
#include <cmath>
#include <vector>

namespace generador_zapata {

struct Punto {
    double x, y;
};

// Integrals of 1, x, y, x², xy, y² and p² over the part of the unit square
// (−½..½ in both) where p = c0 + c1·x + c2·y is positive.
struct Momentos {
    double I1 = 0, Ix = 0, Iy = 0, Ixx = 0, Ixy = 0, Iyy = 0, Ipp = 0;
};

inline double Plano(const std::array<double, 3>& c, Punto q) { return c[0] + c[1] * q.x + c[2] * q.y; }

// The contact polygon: the square clipped by p ≥ 0 (one Sutherland–Hodgman pass).
inline std::vector<Punto> Contacto(const std::array<double, 3>& c) {
    const Punto cuadrado[4] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    std::vector<Punto> r;
    for (int k = 0; k < 4; ++k) {
        const Punto a = cuadrado[k], b = cuadrado[(k + 1) % 4];
        const double pa = Plano(c, a), pb = Plano(c, b);
        if (pa >= 0) r.push_back(a);
        if ((pa >= 0) != (pb >= 0)) {
            const double t = pa / (pa - pb);
            r.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return r;
}

// Exact for polynomials of degree 2: a fan of triangles, each integrated by its edge midpoints.
inline Momentos Integra(const std::array<double, 3>& c) {
    const std::vector<Punto> poli = Contacto(c);
    Momentos m;
    for (size_t k = 1; k + 1 < poli.size(); ++k) {
        const Punto a = poli[0], b = poli[k], d = poli[k + 1];
        const double area = 0.5 * std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
        const Punto medios[3] = {{(a.x + b.x) / 2, (a.y + b.y) / 2}, {(b.x + d.x) / 2, (b.y + d.y) / 2},
                                 {(d.x + a.x) / 2, (d.y + a.y) / 2}};
        for (const Punto& q : medios) {
            const double w = area / 3, p = Plano(c, q);
            m.I1 += w;
            m.Ix += w * q.x;
            m.Iy += w * q.y;
            m.Ixx += w * q.x * q.x;
            m.Ixy += w * q.x * q.y;
            m.Iyy += w * q.y * q.y;
            m.Ipp += w * p * p;
        }
    }
    return m;
}

// F(c) = ½∫p₊² − (c0 + c1·e1 + c2·e2): convex, its gradient is the equilibrium residual.
inline double Funcional(const std::array<double, 3>& c, double e1, double e2) {
    return 0.5 * Integra(c).Ipp - (c[0] + c[1] * e1 + c[2] * e2);
}

// The plane that carries a unit load at (e1, e2) on the unit square.
inline std::array<double, 3> Resuelve(double e1, double e2) {
    std::array<double, 3> c{1, 12 * e1, 12 * e2};  // full contact
    for (int it = 0; it < 200; ++it) {
        const Momentos m = Integra(c);
        const double R[3] = {c[0] * m.I1 + c[1] * m.Ix + c[2] * m.Iy - 1,
                             c[0] * m.Ix + c[1] * m.Ixx + c[2] * m.Ixy - e1,
                             c[0] * m.Iy + c[1] * m.Ixy + c[2] * m.Iyy - e2};
        if (std::fabs(R[0]) + std::fabs(R[1]) + std::fabs(R[2]) < 1e-15) break;
        const double J[3][3] = {{m.I1, m.Ix, m.Iy}, {m.Ix, m.Ixx, m.Ixy}, {m.Iy, m.Ixy, m.Iyy}};
        // Cramer's rule for J·d = R.
        auto det = [](const double a[3][3]) {
            return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                   a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        };
        const double D = det(J);
        std::array<double, 3> d{};
        for (int k = 0; k < 3; ++k) {
            double A[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) A[i][j] = j == k ? R[i] : J[i][j];
            d[k] = det(A) / D;
        }
        // Backtracking on the convex functional keeps the step inside the basin.
        const double f0 = Funcional(c, e1, e2);
        double t = 1;
        std::array<double, 3> n{};
        for (int k = 0; k < 60; ++k, t /= 2) {
            n = {c[0] - t * d[0], c[1] - t * d[1], c[2] - t * d[2]};
            if (Funcional(n, e1, e2) <= f0) break;
        }
        c = n;
    }
    return c;
}

struct Celda {
    double T1, T2, T3;  // unrounded
};

// Table values at e1 = j/100, e2 = (i − 1)/100.
inline Celda Valores(int i, int j) {
    const double e1 = j / 100.0, e2 = (i - 1) / 100.0;
    const std::array<double, 3> c = Resuelve(e1, e2);
    const double smax = Plano(c, {0.5, 0.5});
    return {1000 / smax, 100 * Plano(c, {0.5, -0.5}) / smax, 100 * Plano(c, {-0.5, 0.5}) / smax};
}

// A cell is filled when e2 ≤ e1 and σmax ≤ 10·σmean, within rounding of the exact bound.
inline bool Llena(int i, int j, const Celda& v) { return i >= 1 && i <= j + 1 && v.T1 >= 100 - 1e-9; }

}  // namespace generador_zapata
