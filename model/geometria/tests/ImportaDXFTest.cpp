// Intersection of two lines in space.
#include <gtest/gtest.h>

#include "model/geometria/ImportaDXF.h"

namespace {

TPunto P(double x, double y, double z) { return TPunto::Con(x, y, z); }

void EsperaPunto(const TPunto& p, double x, double y, double z)
{
    EXPECT_NEAR(p.X, x, 1e-12);
    EXPECT_NEAR(p.Y, y, 1e-12);
    EXPECT_NEAR(p.Z, z, 1e-12);
}

TEST(InterseccionSegmentos3D, EnCadaProyeccion)
{
    TPunto s;
    // Seen in X-Y.
    ASSERT_EQ(InterseccionSegmentos3D(P(0, 0, 1), P(2, 2, 1), P(0, 2, 1), P(2, 0, 1), s, 0), 1);
    EsperaPunto(s, 1, 1, 1);
    // Lines in the plane x = 0: only the Y-Z projection sees them cross.
    ASSERT_EQ(InterseccionSegmentos3D(P(0, 0, 0), P(0, 1, 1), P(0, 1, 0), P(0, 0, 1), s, 0), 1);
    EsperaPunto(s, 0, 0.5, 0.5);
    // Lines in the plane y = 0: only X-Z.
    ASSERT_EQ(InterseccionSegmentos3D(P(0, 0, 0), P(1, 0, 1), P(1, 0, 0), P(0, 0, 1), s, 0), 1);
    EsperaPunto(s, 0.5, 0, 0.5);
}

TEST(InterseccionSegmentos3D, SinCorte)
{
    TPunto s = P(7, 7, 7);
    EXPECT_EQ(InterseccionSegmentos3D(P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), P(0, 1, 1), s, 1), 0);  // skew
    EXPECT_EQ(InterseccionSegmentos3D(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1, 0), s, 1), 0);  // parallel
    EXPECT_EQ(InterseccionSegmentos3D(P(0, 0, 0), P(1, 0, 0), P(3, -1, 0), P(3, 1, 0), s, 0), 0);  // beyond A
    EsperaPunto(s, 7, 7, 7);
    // As lines they meet.
    ASSERT_EQ(InterseccionSegmentos3D(P(0, 0, 0), P(1, 0, 0), P(3, -1, 0), P(3, 1, 0), s, 1), 1);
    EsperaPunto(s, 3, 0, 0);
    // Touching at an end counts.
    ASSERT_EQ(InterseccionSegmentos3D(P(0, 0, 0), P(1, 0, 0), P(1, 0, 0), P(1, 1, 0), s, 0), 1);
    EsperaPunto(s, 1, 0, 0);
}

}  // namespace
