// Plane geometry of the DXF entity writer.
#include <gtest/gtest.h>

#include <cmath>

#include "model/geometria/EscritorDXF.h"

namespace {

TPunto P(double x, double y, double z = 0) { return TPunto::Con(x, y, z); }

TEST(EscritorDXF, GeometriaPlana)
{
    EXPECT_EQ(AnguloDireccion(P(1, 1), P(1, 1)), 0.0f);
    EXPECT_EQ(AnguloDireccion(P(1, 1), P(1, -3)), 270.0f);
    EXPECT_EQ(AnguloDireccion(P(1, 1), P(-3, 1)), 180.0f);
    EXPECT_NEAR(AnguloDireccion(P(0, 0), P(1, 1)), 45.0f, 1e-5);
    EXPECT_NEAR(AnguloDireccion(P(0, 0), P(1, -1)), 315.0f, 1e-4);
    const float casiCero = AnguloDireccion(P(0, 0), P(1, -1e-9));
    EXPECT_GE(casiCero, 0.0f);
    EXPECT_LT(casiCero, 360.0f);

    const TPunto q = PuntoPolarEsquema(P(1, 1, 5), 90, 2);
    EXPECT_NEAR(q.X, 1, 1e-7);
    EXPECT_NEAR(q.Y, 3, 1e-7);
    EXPECT_EQ(q.Z, 0);

    EXPECT_EQ(DistanciaPuntos(P(0, 0, 0), P(3, 4, 100)), 5.0);  // Z plays no part
}

}  // namespace

namespace {

TEST(EscritorDXF, AnguloSegmentoYGiro)
{
    struct Caso { TPunto a, b; float angulo; };
    const Caso casos[] = {
        {P(0, 0), P(0, 2), 90},           // vertical upward
        {P(0, 0), P(0, -2), -90},         // vertical downward
        {P(0, 0), P(-3, 0), 180},         // along −X gets 180 added
        {P(0, 0), P(1, 1), 45},
        {P(0, 0), P(-1, -1), 225},
        {P(0, 0), P(1, -1), -45},
    };
    for (const Caso& c : casos) EXPECT_NEAR(AnguloSegmento(c.a, c.b), c.angulo, 1e-4) << c.b.X << "," << c.b.Y;
    // dx between −1e-5 and −1e-6: no 180 added, a near-vertical line leaning
    // left reads close to −90 although it points up.
    EXPECT_NEAR(AnguloSegmento(P(0, 0), P(-5e-6, 1)), -90.0f, 1e-3);

    const TPunto m = PuntoMedioEsquema(P(1, 2, 7), P(3, 6, 9));
    EXPECT_EQ(m.X, 2);
    EXPECT_EQ(m.Y, 4);
    EXPECT_EQ(m.Z, 0);
    EXPECT_NEAR(SenoGradosEsquema(30), 0.5f, 1e-6);
    EXPECT_NEAR(CosenoGradosEsquema(60), 0.5f, 1e-6);

    // (2, 1) about (1, 1) by 90 → (1, 2); by 180 → (0, 1).
    const TPunto g = GiraPuntoEsquema(P(2, 1), P(1, 1), 90);
    EXPECT_NEAR(g.X, 1, 1e-6);
    EXPECT_NEAR(g.Y, 2, 1e-6);
    const TPunto h = GiraPuntoEsquema(P(2, 1), P(1, 1), 180);
    EXPECT_NEAR(h.X, 0, 1e-6);
    EXPECT_NEAR(h.Y, 1, 1e-6);
}

}  // namespace
