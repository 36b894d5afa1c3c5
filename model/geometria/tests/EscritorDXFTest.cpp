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
