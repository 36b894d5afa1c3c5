// Plane and space geometry routines of the viewer, against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/geometria/Geometria.h"
#include "model/geometria/Geomferrisca.h"

namespace {

TPunto P(double x, double y, double z = 0) { return TPunto::Con(x, y, z); }

void EsperaPunto(const TPunto& p, double x, double y, double z, double tol)
{
    EXPECT_NEAR(p.X, x, tol);
    EXPECT_NEAR(p.Y, y, tol);
    EXPECT_NEAR(p.Z, z, tol);
}

TEST(InterseccionRectas, EnElPlano)
{
    TPunto s = P(0, 0, 9);
    ASSERT_EQ(CalculaInterseccionRectas(s, P(0, 0), P(1, 0), P(0.5, -1), P(0.5, 1), 0), 1);
    EsperaPunto(s, 0.5, 0, 9, 1e-15);  // Z untouched
    EXPECT_EQ(CalculaInterseccionRectas(s, P(0, 0), P(1, 0), P(2, -1), P(2, 1), 0), 1);
    EXPECT_NEAR(s.X, 2, 1e-15);
    EXPECT_EQ(CalculaInterseccionRectas(s, P(0, 0), P(1, 0), P(2, -1), P(2, 1), 1), 0);  // beyond the first segment
    EXPECT_EQ(CalculaInterseccionRectas(s, P(0, 0), P(1, 0), P(0, 1), P(3, 1), 0), 0);   // parallel
    // The segment test is in the plane: the Z left in the caller's point does not count.
    EXPECT_EQ(CalculaInterseccionRectas(s, P(0, 0), P(1, 1), P(1, 0), P(0, 1), 1), 1);
    EsperaPunto(s, 0.5, 0.5, 9, 1e-15);

    // Any two crossing lines: the point lies on both.
    std::mt19937 g(5);
    std::uniform_real_distribution<double> u(-10, 10);
    for (int i = 0; i < 100; ++i) {
        const TPunto a = P(u(g), u(g)), b = P(u(g), u(g)), c = P(u(g), u(g)), d = P(u(g), u(g));
        if (CalculaInterseccionRectas(s, a, b, c, d, 0) == 0) continue;
        const auto lado = [&](const TPunto& p, const TPunto& q) {
            return ((q.X - p.X) * (s.Y - p.Y) - (q.Y - p.Y) * (s.X - p.X)) / DistanciaEntrePuntos(p, q);
        };
        EXPECT_NEAR(lado(a, b), 0, 1e-8);
        EXPECT_NEAR(lado(c, d), 0, 1e-8);
    }
}

TEST(PuntoEnSegmento, EnElEspacioYEnElPlano)
{
    EXPECT_TRUE(CompruebaPuntoEnSegmento(P(0.5, 0, 0), P(0, 0, 0), P(1, 0, 0)));
    EXPECT_FALSE(CompruebaPuntoEnSegmento(P(1.5, 0, 0), P(0, 0, 0), P(1, 0, 0)));
    EXPECT_FALSE(CompruebaPuntoEnSegmento(P(0, 0, 0), P(0, 0, 0), P(1, 0, 0)));
    EXPECT_TRUE(CompruebaPuntoEnSegmento(P(1, 0, 0), P(0, 0, 0), P(1, 0, 0)));
    EXPECT_FALSE(CompruebaPuntoEnSegmento(P(-0.5, 0, 0), P(0, 0, 0), P(1, 0, 0)));
    EXPECT_TRUE(CompruebaPuntoEnSegmento(P(1, 1, 1), P(0, 0, 0), P(2, 2, 2)));
    EXPECT_FALSE(CompruebaPuntoEnSegmento(P(1, 1.2, 1), P(0, 0, 0), P(2, 2, 2)));

    EXPECT_FALSE(CompruebaPuntoEnSegmentoPlano(P(0.5, 0.0005), P(0, 0), P(1, 0)));  // about 0.057° off
    EXPECT_TRUE(CompruebaPuntoEnSegmentoPlano(P(0.5, 0), P(0, 0), P(1, 0)));
    EXPECT_TRUE(CompruebaPuntoEnSegmentoPlano(P(1.0005, 0), P(0, 0), P(1, 0)));      // within 0.001 beyond
    EXPECT_FALSE(CompruebaPuntoEnSegmentoPlano(P(1.01, 0), P(0, 0), P(1, 0)));
    EXPECT_FALSE(CompruebaPuntoEnSegmentoPlano(P(-0.01, 0), P(0, 0), P(1, 0)));
    EXPECT_TRUE(CompruebaPuntoEnSegmentoPlano(P(2, 3), P(0, 0), P(4, 6)));
}

TEST(PuntoEnArco, AngulosQuePasanPorCero)
{
    const TPunto C = P(1, 1);
    const auto enAngulo = [&](double grados) {
        const double t = grados * std::acos(-1.0) / 180;
        return P(1 + 2 * std::cos(t), 1 + 2 * std::sin(t));
    };
    EXPECT_TRUE(CompruebaPuntoEnArco(enAngulo(5), C, 2, 350, 10));
    EXPECT_FALSE(CompruebaPuntoEnArco(enAngulo(20), C, 2, 350, 10));
    EXPECT_TRUE(CompruebaPuntoEnArco(enAngulo(355), C, 2, 350, 10));
    EXPECT_TRUE(CompruebaPuntoEnArco(enAngulo(45), C, 2, -90, 90));
    EXPECT_FALSE(CompruebaPuntoEnArco(enAngulo(180), C, 2, -90, 90));
    EXPECT_FALSE(CompruebaPuntoEnArco(P(1, 3.01), C, 2, 0, 180));  // off the radius
    // Angles far outside one turn are brought in without looping on them.
    EXPECT_TRUE(CompruebaPuntoEnArco(enAngulo(90), C, 2, -3600, -3500));
    EXPECT_FALSE(CompruebaPuntoEnArco(enAngulo(90), C, 2, -1e30f, 10));
}

TEST(InterseccionSegmentoArco, CirculoArcoYTangente)
{
    TPunto a, b;
    EXPECT_EQ(CalculaInterseccionSegmentoArco(a, b, P(-2, 0), P(2, 0), P(0, 0), 1, 0, 0, 0), 3);
    EsperaPunto(a, 1, 0, 0, 1e-12);
    EsperaPunto(b, -1, 0, 0, 1e-12);
    EXPECT_EQ(CalculaInterseccionSegmentoArco(a, b, P(-2, 0), P(2, 0), P(0, 0), 1, 0, 90, 0), 1);
    EsperaPunto(a, 1, 0, 0, 1e-12);
    // Steep segment: the roots in y.
    EXPECT_EQ(CalculaInterseccionSegmentoArco(a, b, P(0, -2), P(0, 2), P(0, 0), 1, 0, 0, 0), 3);
    EsperaPunto(a, 0, 1, 0, 1e-12);
    EsperaPunto(b, 0, -1, 0, 1e-12);
    // Tangent: both points coincide.
    EXPECT_EQ(CalculaInterseccionSegmentoArco(a, b, P(-2, 1), P(2, 1), P(0, 0), 1, 0, 0, 0), 3);
    EsperaPunto(a, 0, 1, 0, 1e-12);
    EsperaPunto(b, 0, 1, 0, 1e-12);
    // Missing, a point segment, a short segment on its line.
    EXPECT_EQ(CalculaInterseccionSegmentoArco(a, b, P(-2, 1.5), P(2, 1.5), P(0, 0), 1, 0, 0, 0), 0);
    EXPECT_EQ(CalculaInterseccionSegmentoArco(a, b, P(1, 0), P(1, 0), P(0, 0), 1, 0, 0, 0), 0);
    EXPECT_EQ(CalculaInterseccionSegmentoArco(a, b, P(2, 0), P(3, 0), P(0, 0), 1, 0, 0, 0), 0);
    EXPECT_EQ(CalculaInterseccionSegmentoArco(a, b, P(2, 0), P(3, 0), P(0, 0), 1, 0, 0, 1), 3);
    EXPECT_EQ(CalculaInterseccionSegmentoArco(a, b, P(0.5, 0), P(3, 0), P(0, 0), 1, 0, 0, 0), 1);

    // Any secant: both points on the line and on the circle.
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(-3, 3);
    for (int i = 0; i < 100; ++i) {
        const TPunto A = P(u(g), u(g)), B = P(u(g), u(g)), C = P(u(g) / 3, u(g) / 3);
        const float r = 2.5f;
        if (CalculaInterseccionSegmentoArco(a, b, A, B, C, r, 0, 0, 1) != 3) continue;
        for (const TPunto& s : {a, b}) {
            EXPECT_NEAR(std::hypot(s.X - C.X, s.Y - C.Y), r, 1e-9);
            EXPECT_NEAR((B.X - A.X) * (s.Y - A.Y) - (B.Y - A.Y) * (s.X - A.X), 0, 1e-9);
        }
    }
}

TEST(RectaPlano, CorteYParalelas)
{
    TPunto s = P(7, 7, 7);
    ASSERT_EQ(CalculaInterseccionRectaPlano(P(0, 0, -1), P(0, 0, 1), P(0, 0, 0.5), s, P(0, 1, 0.5), P(1, 0, 0.5)), 1);
    EsperaPunto(s, 0, 0, 0.5, 1e-7);
    s = P(7, 7, 7);
    EXPECT_EQ(CalculaInterseccionRectaPlano(P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), s, P(0, 1, 1), P(1, 0, 1)), 0);
    EXPECT_EQ(CalculaInterseccionRectaPlano(P(0, 0, -1), P(0, 0, 1), P(0, 0, 0), s, P(2, 0, 0), P(1, 0, 0)), 0);
    EsperaPunto(s, 7, 7, 7, 0);
}

TEST(RectasEnElEspacio, PuntosMasCercanosComoLaFormaCerrada)
{
    TPunto enQ, enP;
    EXPECT_NEAR(CalculaDistanciaEntreRectas(P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), P(0, 1, 1), enQ, enP), 1.0f, 1e-7);
    EsperaPunto(enP, 0, 0, 0, 1e-7);
    EsperaPunto(enQ, 0, 0, 1, 1e-7);

    // Lines that meet: their common point, distance 0.
    EXPECT_NEAR(CalculaDistanciaEntreRectas(P(0, 0, 0), P(4, 0, 0), P(2, -1, 3), P(2, 1, -3), enQ, enP), 0.0f, 1e-6);
    EsperaPunto(enP, 2, 0, 0, 1e-9);

    // Parallel lines have no single nearest point.
    TPunto s;
    EXPECT_EQ(CalculaPuntoMasCercanoRecta(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), s, P(1, 1, 0)), 0);
    EXPECT_EQ(CalculaDistanciaEntreRectas(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1, 0), enQ, enP), 1e20f);

    // Skew lines: s = (b·e − c·d)/(a·c − b²), t = (a·e − b·d)/(a·c − b²) with
    // u = P2 − P1, v = Q2 − Q1, w = P1 − Q1, a = u·u, b = u·v, c = v·v, d = u·w, e = v·w.
    std::mt19937 g(21);
    std::uniform_real_distribution<double> x(-5, 5);
    int comprobadas = 0;
    for (int i = 0; i < 200; ++i) {
        const TPunto P1 = P(x(g), x(g), x(g)), P2 = P(x(g), x(g), x(g));
        const TPunto Q1 = P(x(g), x(g), x(g)), Q2 = P(x(g), x(g), x(g));
        const TPunto u = P2 - P1, v = Q2 - Q1, w = P1 - Q1;
        const double a = ProductoEscalar(u, u), b = ProductoEscalar(u, v), c = ProductoEscalar(v, v);
        const double d = ProductoEscalar(u, w), e = ProductoEscalar(v, w);
        const double den = a * c - b * b;
        if (den < 0.05 * a * c || a < 1 || c < 1) continue;  // well-conditioned cases only
        const double sc = (b * e - c * d) / den, tc = (a * e - b * d) / den;
        const TPunto Pc = P(P1.X + sc * u.X, P1.Y + sc * u.Y, P1.Z + sc * u.Z);
        const TPunto Qc = P(Q1.X + tc * v.X, Q1.Y + tc * v.Y, Q1.Z + tc * v.Z);
        const float dist = CalculaDistanciaEntreRectas(P1, P2, Q1, Q2, enQ, enP);
        const double tol = 1e-4 * (1 + std::fabs(sc) + std::fabs(tc));
        EsperaPunto(enP, Pc.X, Pc.Y, Pc.Z, tol);
        EsperaPunto(enQ, Qc.X, Qc.Y, Qc.Z, tol);
        EXPECT_NEAR(dist, DistanciaEntrePuntos(Pc, Qc), tol);
        ++comprobadas;
    }
    EXPECT_GT(comprobadas, 50);
}

// Bars oblique in space that meet, their nodes rounded to single precision
// as the engine's records keep them: the lines meet only within that rounding. Lines through C = (1.1, 2.3,
// 0.7) along u = (1, 0.3, 0.2) and v = (-0.4, 1, 0.9): both nearest points
// are C, the distance 0. Likewise for skew lines 0.5 apart along the common
// normal n = u × v / |u × v|, with the nearest points C and C + 0.5·n.
TEST(RectasEnElEspacio, BarrasOblicuasQueSeCruzanConNudosDeSimplePrecision)
{
    const auto nudo = [](double x, double y, double z) {
        return P(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    };
    const double C[3] = {1.1, 2.3, 0.7}, u[3] = {1, 0.3, 0.2}, v[3] = {-0.4, 1, 0.9};
    const double n0[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double ln = std::sqrt(n0[0] * n0[0] + n0[1] * n0[1] + n0[2] * n0[2]);
    for (const double separacion : {0.0, 0.5}) {
        SCOPED_TRACE(separacion);
        double D[3];
        for (int k = 0; k < 3; ++k) D[k] = C[k] + separacion * n0[k] / ln;
        const TPunto A1 = nudo(C[0] - 1.3 * u[0], C[1] - 1.3 * u[1], C[2] - 1.3 * u[2]);
        const TPunto A2 = nudo(C[0] + 2.1 * u[0], C[1] + 2.1 * u[1], C[2] + 2.1 * u[2]);
        const TPunto B1 = nudo(D[0] - 0.7 * v[0], D[1] - 0.7 * v[1], D[2] - 0.7 * v[2]);
        const TPunto B2 = nudo(D[0] + 1.9 * v[0], D[1] + 1.9 * v[1], D[2] + 1.9 * v[2]);
        TPunto enQ, enP;
        EXPECT_NEAR(CalculaDistanciaEntreRectas(A1, A2, B1, B2, enQ, enP), separacion, 1e-5);
        EsperaPunto(enP, C[0], C[1], C[2], 1e-5);
        EsperaPunto(enQ, D[0], D[1], D[2], 1e-5);
    }
}

TEST(Direcciones, ParalelasYPerpendicularEnPlanoY)
{
    EXPECT_TRUE(CompruebaRectasParalelas(P(0, 0, 0), P(1, 1, 0), P(5, 5, 5), P(7, 7, 5)));
    EXPECT_TRUE(CompruebaRectasParalelas(P(0, 0, 0), P(1, 1, 0), P(7, 7, 5), P(5, 5, 5)));  // opposite senses
    EXPECT_FALSE(CompruebaRectasParalelas(P(0, 0, 0), P(1, 0, 0), P(0, 0, 0), P(0, 1, 0)));
    EXPECT_FALSE(CompruebaRectasParalelas(P(0, 0, 0), P(0, 0, 0), P(0, 0, 0), P(0, 1, 0)));
    EXPECT_TRUE(CompruebaRectasParalelas(P(0, 0, 0), P(1, 0, 0), P(0, 0, 0), P(1, 0.04, 0)));   // cos 0.9992
    EXPECT_FALSE(CompruebaRectasParalelas(P(0, 0, 0), P(1, 0, 0), P(0, 0, 0), P(1, 0.05, 0)));  // cos 0.9988

    TPunto s = P(7, 7, 7);
    ASSERT_TRUE(CalculaPerpendicularEnPlanoY(s, P(1, 0, 0)));
    EsperaPunto(s, 0, 1, 0, 1e-12);
    // Turned the other way round when the normal of that plane points to −Z.
    ASSERT_TRUE(CalculaPerpendicularEnPlanoY(s, P(-1, 0, 0)));
    EsperaPunto(s, 0, -1, 0, 1e-12);
    ASSERT_TRUE(CalculaPerpendicularEnPlanoY(s, P(0, 0, 2)));
    EsperaPunto(s, 0, 1, 0, 1e-12);
    s = P(7, 7, 7);
    EXPECT_FALSE(CalculaPerpendicularEnPlanoY(s, P(0, 1, 0)));
    EXPECT_FALSE(CalculaPerpendicularEnPlanoY(s, P(0, 0, 0)));
    EsperaPunto(s, 7, 7, 7, 0);

    // Any direction: a unit vector, perpendicular to it, in its plane with Y.
    std::mt19937 g(8);
    std::uniform_real_distribution<double> x(-1, 1);
    for (int i = 0; i < 100; ++i) {
        const TPunto U = P(x(g), x(g), x(g));
        if (!CalculaPerpendicularEnPlanoY(s, U)) continue;
        EXPECT_NEAR(s.Modulo(), 1, 1e-12);
        EXPECT_NEAR(ProductoEscalar(s, U), 0, 1e-12);
        const double mixto = U.X * (s.Y * 0 - s.Z * 1) - U.Y * (s.X * 0 - s.Z * 0) + U.Z * (s.X * 1 - s.Y * 0);
        EXPECT_NEAR(mixto, 0, 1e-12);
    }
}

}  // namespace
