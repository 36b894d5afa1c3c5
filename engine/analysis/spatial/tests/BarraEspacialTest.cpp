// The spatial bar element and its fixed-end values against closed forms.
#include "engine/analysis/spatial/tests/EstructuraPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace motor {
namespace {

using namespace analisis_espacial;

void EsperaVector(const Vector3& v, const Vector3& e, const char* que) {
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(v[i], e[i], 1e-12) << que << " " << i;
}

Vector3 Cruz(const Vector3& a, const Vector3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

TEST(EjesLocales, ConvenioDeReferenciaZ) {
    struct Caso {
        Vector3 x;
        double beta;
        Vector3 y, z;
    };
    const double s = std::sqrt(0.5);
    const Caso casos[] = {
        {{1, 0, 0}, 0, {0, 1, 0}, {0, 0, 1}},     // along +X: y′ vertical
        {{0, 1, 0}, 0, {-1, 0, 0}, {0, 0, 1}},    // along +Y (a column)
        {{0, 0, 1}, 0, {0, 1, 0}, {-1, 0, 0}},    // along +Z: the Z-parallel rule
        {{0, 0, -1}, 0, {0, -1, 0}, {-1, 0, 0}},  // along -Z
        {{1, 0, 0}, M_PI / 2, {0, 0, 1}, {0, -1, 0}},
        {{s, s, 0}, 0, {-s, s, 0}, {0, 0, 1}},
    };
    for (const Caso& c : casos) {
        const EjesLocales e = EjesLocalesBarraEspacial(c.x[0], c.x[1], c.x[2], c.beta);
        EsperaVector(e.y, c.y, "y");
        EsperaVector(e.z, c.z, "z");
    }
}

TEST(EjesLocales, UnaPruebaTolerantePorTodasLasEtapasAlrededorDeZ) {
    // Rounding noise below the tolerance takes the Z rule, up or down by the sign of cz.
    EXPECT_TRUE(ParaleloZ(1e-7, -1e-7));
    EXPECT_FALSE(ParaleloZ(2e-6, 0));
    const EjesLocales abajo = EjesLocalesBarraEspacial(1e-7, 0, -0.9999999, 0);
    EsperaVector(abajo.y, {0, -1, 0}, "abajo");
    const EjesLocales arriba = EjesLocalesBarraEspacial(0, 1e-7, 0.9999999, 0);
    EsperaVector(arriba.y, {0, 1, 0}, "arriba");
    // Right-handed and orthonormal in every direction, near the singular one too.
    std::mt19937 g(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 200; ++i) {
        Vector3 x{u(g), u(g), u(g)};
        if (i % 4 == 0) x[0] *= 1e-5, x[1] *= 1e-5;
        const double n = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        for (double& v : x) v /= n;
        const EjesLocales e = EjesLocalesBarraEspacial(x[0], x[1], x[2], u(g) * M_PI);
        const Vector3 z = Cruz(e.x, e.y);
        for (size_t k = 0; k < 3; ++k) ASSERT_NEAR(z[k], e.z[k], 1e-9) << i;
        ASSERT_NEAR(e.y[0] * e.x[0] + e.y[1] * e.x[1] + e.y[2] * e.x[2], 0, 1e-9);
        ASSERT_NEAR(e.y[0] * e.y[0] + e.y[1] * e.y[1] + e.y[2] * e.y[2], 1, 1e-9);
    }
}

TEST(Liberaciones, CadaExtremoYCadaEjePorSeparado) {
    struct Caso {
        float articulacion;
        bool zi, zj, yi, yj, t;
    };
    const Caso casos[] = {
        {10010, false, false, true, true, false},
        {111, false, true, false, true, true},  // 0 and 111: torsion released, so no torsion at all
        {111111, true, true, true, true, true},
        {999.6f, true, false, false, false, false},  // rounds to 1000
        {1010, true, false, false, true, false},     // 1 with 10: both read
        {11001, true, true, true, false, false},     // 11 with 1
        {100000, false, false, false, false, true},
    };
    for (const Caso& c : casos) {
        const Liberaciones l = DaLiberaciones(c.articulacion);
        EXPECT_EQ(l.zPrimero, c.zi) << c.articulacion;
        EXPECT_EQ(l.zSegundo, c.zj) << c.articulacion;
        EXPECT_EQ(l.yPrimero, c.yi) << c.articulacion;
        EXPECT_EQ(l.ySegundo, c.yj) << c.articulacion;
        EXPECT_EQ(l.torsion, c.t) << c.articulacion;
    }
}

TEST(Rigidez, MatrizSimetricaYSinFuerzasEnMovimientoDeSolidoRigido) {
    pruebas_espacial::EstructuraPrueba p;
    p.Nudo(1, 2, 3);
    p.Nudo(4, -1, 5);
    p.Barra(0, 1, 2e5, 3e3, 1e3, 700);
    for (float art : {0.0f, 111000.0f, 1010.0f, 11011.0f}) {
        p.barras[0].articulacion = art;
        p.barras[0].beta = 30;
        const RegistroBarra b = p.Registro(0);
        const EjesLocales e = EjesLocalesBarra(b);
        const CoeficientesBarra k = DaCoeficientes(b, DaLiberaciones(b.ARTICULACION));
        const Matriz12 K = RigidezBarraEspacial(k, e);
        for (size_t i = 0; i < 12; ++i)
            for (size_t j = 0; j < 12; ++j) ASSERT_NEAR(K[i][j], K[j][i], 1e-9 * (1 + std::fabs(K[i][j])));
        // A rigid rotation ω about the origin: u = ω × r at each node, θ = ω.
        const Vector3 w{0.01, -0.02, 0.03}, ri{1, 2, 3}, rj{4, -1, 5};
        std::array<double, 12> d{};
        const Vector3 ui = Cruz(w, ri), uj = Cruz(w, rj);
        for (size_t c = 0; c < 3; ++c) d[c] = ui[c], d[3 + c] = w[c], d[6 + c] = uj[c], d[9 + c] = w[c];
        for (size_t i = 0; i < 12; ++i) {
            double f = 0;
            for (size_t j = 0; j < 12; ++j) f += K[i][j] * d[j];
            EXPECT_NEAR(f, 0, 1e-7) << art << " " << i;
        }
    }
}

// ---------------------------------------------------------------- fixed-end values

struct Barra1 {
    RegistroBarra b;
    EjesLocales e;
};
// A bar of length L along +X (MENOR at x = L, so x′ runs along +X as well).
Barra1 BarraX(double L, float articulacion = 0) {
    pruebas_espacial::EstructuraPrueba p;
    p.Nudo(L, 0, 0);
    p.Nudo(0, 0, 0);
    p.Barra(0, 1);
    p.barras[0].articulacion = articulacion;
    Barra1 r{p.Registro(0), {}};
    r.e = EjesLocalesBarra(r.b);
    return r;
}

RegistroCargaBarra Carga(int16_t tipo, float cx, float cy, float cz, float a = 0, float c = 0, int16_t eje = 1) {
    RegistroCargaBarra q;
    q.TIPO = tipo, q.CX = cx, q.CY = cy, q.CZ = cz, q.DISTANCIA = a, q.LAP = c, q.EJE = eje, q.HIPOTESIS = 1;
    return q;
}

TEST(Empotramiento, FormasCerradas) {
    const double L = 4, p = 3;
    const Barra1 x = BarraX(L);
    const Liberaciones nada;
    auto V = [&](const RegistroCargaBarra& q) { return ValoresEmpotramientoCarga(q, x.b, x.e, nada); };
    // Uniform load across y′: pL/2 and pL²/12; across z′ the same with the z′ signs.
    const ValoresExtremoBarra u = V(Carga(0, 0, p, p));
    EXPECT_NEAR(u[1], p * L / 2, 1e-5);
    EXPECT_NEAR(u[5], -p * L * L / 12, 1e-5);
    EXPECT_NEAR(u[7], -p * L / 2, 1e-5);
    EXPECT_NEAR(u[11], p * L * L / 12, 1e-5);
    EXPECT_NEAR(u[2], p * L / 2, 1e-5);
    EXPECT_NEAR(u[4], p * L * L / 12, 1e-5);
    EXPECT_NEAR(u[8], p * L / 2, 1e-5);
    EXPECT_NEAR(u[10], p * L * L / 12, 1e-5);
    // The same load as kind 2 over the whole bar; kind 0 ignores a left-over distance.
    const ValoresExtremoBarra parcial = V(Carga(2, 0, p, p, 0, L)), sobrante = V(Carga(0, 0, p, p, 1.5f));
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_NEAR(parcial[i], u[i], 1e-5) << i;
        EXPECT_NEAR(sobrante[i], u[i], 1e-6) << i;
    }
    // A triangle rising from MENOR: 3pL/20 and pL²/30 there, 7pL/20 and pL²/20 at the peak.
    const ValoresExtremoBarra t = V(Carga(3, 0, p, 0, 0, 0));
    EXPECT_NEAR(t[1], 0.3 * p * L / 2, 1e-5);
    EXPECT_NEAR(t[5], -p * L * L / 30, 1e-5);
    EXPECT_NEAR(t[11], p * L * L / 20, 1e-5);
    EXPECT_NEAR(t[7], -0.7 * p * L / 2, 1e-5);
    // A point load at a from MENOR: Pb²(L + 2a)/L³ and Pab²/L².
    const double a = 1, bb = L - a;
    const ValoresExtremoBarra c = V(Carga(1, 2, p, 0, a));
    EXPECT_NEAR(c[1], p * bb * bb * (L + 2 * a) / (L * L * L), 1e-5);
    EXPECT_NEAR(c[5], -p * a * bb * bb / (L * L), 1e-5);
    EXPECT_NEAR(c[0], 2 * bb / L, 1e-6);
    EXPECT_NEAR(c[6], -2 * a / L, 1e-6);
    // A couple (mx, my, mz) at a: torsion split by the lever arms, bending by 6ab/L³.
    const ValoresExtremoBarra m = V(Carga(5, 2, 3, 4, a));
    EXPECT_NEAR(m[3], 2 * bb / L, 1e-6);
    EXPECT_NEAR(m[9], -2 * a / L, 1e-6);
    EXPECT_NEAR(m[1], 4 * 6 * a * bb / (L * L * L), 1e-6);
    EXPECT_NEAR(m[2], -3 * 6 * a * bb / (L * L * L), 1e-6);
    EXPECT_NEAR(m[4], -3 * bb * (2 - 3 * bb / L) / L, 1e-6);
    EXPECT_NEAR(m[10], 3 * a * (2 - 3 * a / L) / L, 1e-6);
    // Global components are projected on the local axes.
    const ValoresExtremoBarra g = V(Carga(0, 0, p, 0, 0, 0, 0));
    EXPECT_NEAR(g[1], p * L / 2, 1e-5);
}

TEST(Empotramiento, LiberacionEnUnExtremo) {
    const double L = 4, p = 3;
    // Released about z′ at MENOR: propped cantilever, 3pL/8 and pL²/8 at the other end.
    const Barra1 z = BarraX(L, 1000);
    const ValoresExtremoBarra v = ValoresEmpotramientoCarga(Carga(0, 0, p, 0), z.b, z.e, DaLiberaciones(1000));
    EXPECT_NEAR(v[5], 0, 1e-6);
    EXPECT_NEAR(v[1], 3 * p * L / 8, 1e-5);
    EXPECT_NEAR(v[11], p * L * L / 8, 1e-5);
    // About y′ at MAYOR with the load along z′.
    const Barra1 y = BarraX(L, 10);
    const ValoresExtremoBarra w = ValoresEmpotramientoCarga(Carga(0, 0, 0, p), y.b, y.e, DaLiberaciones(10));
    EXPECT_NEAR(w[10], 0, 1e-6);
    EXPECT_NEAR(w[2], 5 * p * L / 8, 1e-5);
    EXPECT_NEAR(std::fabs(w[4]), p * L * L / 8, 1e-5);
}

}  // namespace
}  // namespace motor
