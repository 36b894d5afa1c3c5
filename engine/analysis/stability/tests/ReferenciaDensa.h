// The dense reference of the stability stages, for the tests only: full
// matrices with rows and columns from 1 (row and column 0 unused), the bar
// stiffness written out term by term, supports by penalty, Gauss–Jordan
// inverse, product, and vector iteration on K⁻¹·B.
#pragma once

#include "engine/analysis/stability/Estabilidad.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace referencia {

using namespace motor;
using Matriz = std::vector<std::vector<double>>;

inline Matriz Ceros(int filas, int columnas) {
    return Matriz(static_cast<size_t>(filas) + 1, std::vector<double>(static_cast<size_t>(columnas) + 1, 0.0));
}
inline int Filas(const Matriz& A) { return static_cast<int>(A.size()) - 1; }
inline int Columnas(const Matriz& A) { return A.empty() ? 0 : static_cast<int>(A[0].size()) - 1; }

struct GeometriaBarra {
    int a = 0, b = 0;  // node index + 1
    double A = 0, I = 0, L = 0, L2 = 0, L3 = 0, s = 0, c = 0, EA = 0, EI = 0;
};

// Geometry from the node coordinates, cosines from the end node towards the start node.
inline GeometriaBarra CaracbarraPandeo(const RegistroBarra& r, const std::vector<double>& xy) {
    GeometriaBarra g;
    g.a = r.MENOR + 1, g.b = r.MAYOR + 1;
    g.A = r.AREA / 1e4, g.I = r.INERCIA / 1e8;
    const double dx = xy[3 * r.MENOR] - xy[3 * r.MAYOR], dy = xy[3 * r.MENOR + 1] - xy[3 * r.MAYOR + 1];
    g.L = std::sqrt(dx * dx + dy * dy), g.L2 = g.L * g.L, g.L3 = g.L2 * g.L;
    g.s = dy / g.L, g.c = dx / g.L;
    g.EA = 10.0 * r.MATERIAL.MODULOELASTICIDAD * g.A, g.EI = 10.0 * r.MATERIAL.MODULOELASTICIDAD * g.I;
    return g;
}

inline void SimetrizaMatriz(Matriz& A) {
    for (int i = 1; i <= Filas(A); ++i)
        for (int j = 1; j < i; ++j) A[i][j] = A[j][i];
}

inline void TrasponeMatriz(const Matriz& A, Matriz& B) {
    B = Ceros(Columnas(A), Filas(A));
    for (int i = 1; i <= Columnas(A); ++i)
        for (int j = 1; j <= Filas(A); ++j) B[i][j] = A[j][i];
}

// Supports: rigid directions 1e20 on the diagonal (flag 1), springs added (flag 0).
inline void PenalizacionPandeo(const TablasNudos& t, Matriz& K, std::vector<int16_t>& coaccion) {
    const int n1 = static_cast<int>(t.muelles.size());
    for (int i = 1; i <= n1; ++i) {
        const int codigo = static_cast<int>(std::lround(t.coordenadas[3 * (i - 1) + 2]));
        const float valor[3] = {t.muelles[i - 1][0], t.muelles[i - 1][1], t.muelles[i - 1][5]};
        const int digito[3] = {codigo / 100 % 10, codigo / 10 % 10, codigo % 10};
        for (int d = 0; d < 3; ++d) {
            const int g = 3 * i - 2 + d;
            if (digito[d] == 0 && valor[d] == 0) continue;
            if (valor[d] != 0) {
                K[g][g] += valor[d];
            } else {
                K[g][g] = 1e20;
                coaccion[g] = 1;
            }
        }
    }
}

// The elastic stiffness of every bar by hinge code, then supports and mirror.
inline void EnsamblaRigidezPandeo(const std::vector<RegistroBarra>& barras, Matriz& K, const TablasNudos& t,
                                  std::vector<int16_t>& coaccion) {
    // hB hC hD hE hF hG by ARTICULACION.
    constexpr double h[4][6] = {{1, 1, 1, 1, 1, 1}, {0.75, 0.5, 0.25, 0, 0, 0}, {0, 0, 0.25, 0, 0.5, 0.75}, {0, 0, 0, 0, 0, 0}};
    for (const RegistroBarra& r : barras) {
        if (r.ANULA != 0) continue;
        const GeometriaBarra g = CaracbarraPandeo(r, t.coordenadas);
        const double* f = h[static_cast<int>(r.ARTICULACION)];
        const double hB = f[0], hC = f[1], hD = f[2], hE = f[3], hF = f[4], hG = f[5];
        const int xa = 3 * g.a - 2, ya = xa + 1, ra = xa + 2, xb = 3 * g.b - 2, yb = xb + 1, rb = xb + 2;
        const double EA = g.EA, EI = g.EI, L = g.L, L2 = g.L2, L3 = g.L3, s = g.s, c = g.c;
        auto suma = [&](int i, int j, double v) { K[std::min(i, j)][std::max(i, j)] += v; };
        suma(xa, xa, EA * c * c / L + 12 * hD * EI * s * s / L3);
        suma(xb, xb, EA * c * c / L + 12 * hD * EI * s * s / L3);
        suma(xa, ya, (EA / L - 12 * hD * EI / L3) * s * c);
        suma(xb, yb, (EA / L - 12 * hD * EI / L3) * s * c);
        suma(ya, ya, EA * s * s / L + 12 * hD * EI * c * c / L3);
        suma(yb, yb, EA * s * s / L + 12 * hD * EI * c * c / L3);
        suma(xa, ra, 6 * hF * EI * s / L2);
        suma(ya, ra, -6 * hF * EI * c / L2);
        suma(ra, ra, 4 * hG * EI / L);
        suma(xa, xb, -EA * c * c / L - 12 * hD * EI * s * s / L3);
        suma(xa, yb, (12 * hD * EI / L3 - EA / L) * s * c);
        suma(ya, xb, (12 * hD * EI / L3 - EA / L) * s * c);
        suma(ya, yb, -EA * s * s / L - 12 * hD * EI * c * c / L3);
        suma(xa, rb, 6 * hC * EI * s / L2);
        suma(ya, rb, -6 * hC * EI * c / L2);
        suma(ra, xb, -6 * hF * EI * s / L2);
        suma(ra, yb, 6 * hF * EI * c / L2);
        suma(ra, rb, 2 * hE * EI / L);
        suma(xb, rb, -6 * hC * EI * s / L2);
        suma(yb, rb, 6 * hC * EI * c / L2);
        suma(rb, rb, 4 * hB * EI / L);
    }
    PenalizacionPandeo(t, K, coaccion);
    SimetrizaMatriz(K);
}

// Gauss–Jordan on [A | I]; a zero pivot takes the row below with the largest entry. 55: singular.
inline int MatInversa(Matriz& A) {
    const int n = Filas(A);
    Matriz W = Ceros(n, 2 * n);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) W[i][j] = A[i][j];
        W[i][n + i] = 1;
    }
    for (int i = 1; i <= n; ++i) {
        if (std::fabs(W[i][i]) <= 1e-20) {
            int mejor = 0;
            for (int r = i + 1; r <= n; ++r)
                if (std::fabs(W[r][i]) > 1e-20 && (mejor == 0 || std::fabs(W[r][i]) > std::fabs(W[mejor][i]))) mejor = r;
            if (mejor == 0) return 55;
            for (int j = i; j <= 2 * n; ++j) W[i][j] += W[mejor][j];
        }
        for (int r = 1; r <= n; ++r) {
            if (r == i) continue;
            if (std::fabs(W[r][i]) <= 1e-20) {
                W[r][i] = 0;
                continue;
            }
            const double f = W[r][i] / W[i][i];
            for (int j = i; j <= 2 * n; ++j) {
                W[r][j] -= f * W[i][j];
                if (std::fabs(W[r][j]) <= 1e-20) W[r][j] = 0;
            }
        }
    }
    for (int r = 1; r <= n; ++r)
        for (int j = 1; j <= n; ++j) A[r][j] = W[r][n + j] / W[r][r];
    return 0;
}

// C = A·B; 1 when the column count of A differs from the row count of B (C untouched).
inline int MultiplicaMatrices(const Matriz& A, const Matriz& B, Matriz& C) {
    if (Columnas(A) != Filas(B)) return 1;
    C = Ceros(Filas(A), Columnas(B));
    for (int i = 1; i <= Filas(A); ++i)
        for (int j = 1; j <= Columnas(B); ++j) {
            double s = 0;
            for (int k = 1; k <= Columnas(A); ++k) s += A[i][k] * B[k][j];
            C[i][j] = s;
        }
    return 0;
}

// A bar block added densely (full block, both triangles).
inline void SumaDensa(Matriz& B, int menor, int mayor, const ModosBanda::Bloque6& b) {
    const int g[6] = {3 * menor + 1, 3 * menor + 2, 3 * menor + 3, 3 * mayor + 1, 3 * mayor + 2, 3 * mayor + 3};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) B[g[i]][g[j]] += b[i][j];
}

struct Dominante {
    double mu = 0;
    std::vector<double> v;  // 0-based, Euclidean norm 1, largest component positive
};

// The largest eigenvalue of K⁻¹B by vector iteration, restrained rows and columns cleared.
inline Dominante IteracionVectorial(Matriz K, const Matriz& B, const std::vector<int16_t>& coaccion) {
    const int n = Filas(K);
    Dominante r;
    if (MatInversa(K) != 0) return r;
    Matriz P;
    MultiplicaMatrices(K, B, P);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (coaccion[i] || coaccion[j]) P[i][j] = 0;
    std::vector<double> v(n + 1), w(n + 1);
    for (int i = 1; i <= n; ++i) v[i] = std::sin(1.7 * i + 0.3);
    double anterior = 0;
    for (int k = 0; k < 400000; ++k) {
        double norma = 0;
        for (int i = 1; i <= n; ++i) {
            double s = 0;
            for (int j = 1; j <= n; ++j) s += P[i][j] * v[j];
            w[i] = s;
            norma += s * s;
        }
        norma = std::sqrt(norma);
        for (int i = 1; i <= n; ++i) v[i] = w[i] / norma;
        r.mu = norma;
        if (std::fabs(norma - anterior) <= 1e-15 * norma && k > 10) break;
        anterior = norma;
    }
    double mayor = 0;
    for (int i = 1; i <= n; ++i)
        if (std::fabs(v[i]) > std::fabs(mayor)) mayor = v[i];
    r.v.assign(v.begin() + 1, v.end());
    if (mayor < 0)
        for (double& x : r.v) x = -x;
    return r;
}

}  // namespace referencia
