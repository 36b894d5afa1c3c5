// The continuous-beam coefficients against an independent solution: the
// three-moment equation for the support moments, then reactions, span
// moments and the deflection line of every span.
#include "model/norma/VigaContinua.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Exacto {
    double Mmax = 0, Rmax = 0, fmax = 0;
};

// q = l = E·I = 1. Support moments m[0..n] (hogging positive), m[0] = m[n] = 0:
// m[i−1] + 4·m[i] + m[i+1] = 1/2 for the inner supports (equal spans).
Exacto Resuelve(int n) {
    std::vector<double> m(n + 1, 0.0);
    if (n > 1) {
        // Thomas algorithm on the inner supports 1..n−1.
        const int k = n - 1;
        std::vector<double> c(k), d(k);
        for (int i = 0; i < k; ++i) {
            const double b = 4 - (i > 0 ? c[i - 1] : 0);
            c[i] = 1 / b;
            d[i] = (0.5 - (i > 0 ? d[i - 1] : 0)) / b;
        }
        for (int i = k - 1; i >= 0; --i) m[i + 1] = d[i] - (i + 1 < k ? c[i] * m[i + 2] : 0);
    }
    Exacto e;
    for (int j = 0; j <= n; ++j) {
        double R = 0;
        if (j > 0) R += 0.5 + (m[j] - m[j - 1]);  // right end of span j−1... j
        if (j < n) R += 0.5 + (m[j] - m[j + 1]);
        e.Rmax = std::max(e.Rmax, R);
        e.Mmax = std::max(e.Mmax, m[j]);
    }
    for (int s = 0; s < n; ++s) {
        const double a = m[s], b = m[s + 1];
        for (int i = 1; i < 1000; ++i) {
            const double x = i / 1000.0;
            const double viga = x * (1 - 2 * x * x + x * x * x) / 24;
            const double extremos = x * (1 - x) * (a * (2 - x) + b * (1 + x)) / 6;
            e.fmax = std::max(e.fmax, viga - extremos);
            e.Mmax = std::max(e.Mmax, x * (1 - x) / 2 - a * (1 - x) - b * x);
        }
    }
    return e;
}

TEST(VigaContinua, CoeficientesFrenteAEcuacionDeLosTresMomentos) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const Exacto e = Resuelve(n);
        const norma::VigaContinua v = norma::CoeficientesVigaContinua(n);
        EXPECT_GE(v.M, e.Mmax - 1e-9);            // never below the exact moment
        EXPECT_NEAR(v.M, e.Mmax, 0.003);           // 3/28 from 5 spans on, a little above
        EXPECT_GE(v.R, e.Rmax - 1e-9);            // nor below the exact reaction
        EXPECT_NEAR(v.R, e.Rmax, 5e-4);
        EXPECT_NEAR(v.f, e.fmax, 2e-5);
    }
    // Longer beams stay within the six-span values.
    const norma::VigaContinua seis = norma::CoeficientesVigaContinua(9);
    const Exacto nueve = Resuelve(9);
    EXPECT_GE(seis.M, nueve.Mmax);
    EXPECT_NEAR(seis.R, nueve.Rmax, 0.005);
    EXPECT_NEAR(seis.f, nueve.fmax, 1e-4);
    EXPECT_EQ(norma::CoeficientesVigaContinua(0).M, 0);
}

}  // namespace
