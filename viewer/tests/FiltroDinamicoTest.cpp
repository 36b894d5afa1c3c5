// Screen mapping and the stress colour scale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "viewer/FiltroDinamico.h"

namespace {

TPunto P(double x, double y, double z = 0) { return TPunto::Con(x, y, z); }

TLIMITESZOOM Ventana(float x1, float y1, float x2, float y2, bool igual)
{
    TLIMITESZOOM v;
    v.MINX = x1;
    v.MINY = y1;
    v.MAXX = x2;
    v.MAXY = y2;
    v.EscalaIgual = igual;
    return v;
}

TEST(Pantalla, DeDibujoAPixeles)
{
    const TRectanguloPantalla r{0, 0, 100, 50};
    TPunto p = P(5, 2.5, 3), s;
    const TPunto d = ConviertePuntoAPantalla(Ventana(0, 0, 10, 5, false), p, s, r);
    EXPECT_DOUBLE_EQ(d.X, 50);
    EXPECT_DOUBLE_EQ(d.Y, 25);
    EXPECT_EQ(d.Z, 3);  // Z unchanged
    EXPECT_DOUBLE_EQ(p.X, 50);  // converted in place
    EXPECT_DOUBLE_EQ(s.Y, 25);

    // y grows downwards: the window's lower-left corner is the rectangle's bottom-left.
    p = P(0, 0);
    ConviertePuntoAPantalla(Ventana(0, 0, 10, 5, false), p, s, r);
    EXPECT_DOUBLE_EQ(p.X, 0);
    EXPECT_DOUBLE_EQ(p.Y, 50);

    // A flat window counts as −5..5 in y.
    p = P(0, 0);
    ConviertePuntoAPantalla(Ventana(0, 3, 10, 3, false), p, s, TRectanguloPantalla{0, 0, 100, 100});
    EXPECT_DOUBLE_EQ(p.Y, 50);

    // Equal scale: the y range is widened to the x scale (0.1 per pixel).
    p = P(10, 5);
    ConviertePuntoAPantalla(Ventana(0, 0, 10, 5, true), p, s, TRectanguloPantalla{0, 0, 100, 100});
    EXPECT_DOUBLE_EQ(p.X, 100);
    EXPECT_DOUBLE_EQ(p.Y, 50);

    // A rectangle that does not start at the origin: pixels relative to it.
    p = P(10, 5);
    ConviertePuntoAPantalla(Ventana(0, 0, 10, 5, false), p, s, TRectanguloPantalla{20, 30, 120, 80});
    EXPECT_DOUBLE_EQ(p.X, 100);
    EXPECT_DOUBLE_EQ(p.Y, 0);
}

TEST(Pantalla, IdaYVuelta)
{
    std::mt19937 g(4);
    std::uniform_real_distribution<double> u(-50, 50);
    for (bool igual : {false, true}) {
        for (const TLIMITESZOOM v : {Ventana(-10, -3, 25, 4, igual), Ventana(2, 2, 2, 9, igual), Ventana(0, 7, 30, 7, igual)}) {
            for (int i = 0; i < 50; ++i) {
                const TRectanguloPantalla r{0, 0, 640, 480};
                const TPunto original = P(u(g), u(g), 4);
                TPunto p = original, s;
                ConviertePuntoAPantalla(v, p, s, r);
                ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
                ConviertePantallaAPunto(v, p, nullptr, s, r);
                EXPECT_NEAR(p.X, original.X, 1e-9);
                EXPECT_NEAR(p.Y, original.Y, 1e-9);
                EXPECT_EQ(p.Z, 0);
                EXPECT_EQ(s.X, p.X);
            }
        }
    }
}

TEST(EscalaTensiones, Colores)
{
    EXPECT_EQ(ColorEscalaTensiones(0), 0xFFFFFFu);
    EXPECT_EQ(ColorEscalaTensiones(0.5f), 0x008000u);  // dark green
    EXPECT_EQ(ColorEscalaTensiones(1.0f), 0x0000FFu);  // red
    EXPECT_EQ(ColorEscalaTensiones(1.5f), 0x0000FFu);
    EXPECT_EQ(ColorEscalaTensiones(1e30f), 0x0000FFu);
    // Halfway between yellow (255, 255, 0) and yellow-green (128, 255, 0): red 191.5 truncated.
    EXPECT_EQ(ColorEscalaTensiones(0.25f), 0x00FFBFu);
    // Below the scale and not a number: white.
    EXPECT_EQ(ColorEscalaTensiones(-0.3f), 0xFFFFFFu);
    EXPECT_EQ(ColorEscalaTensiones(std::numeric_limits<float>::quiet_NaN()), 0xFFFFFFu);
}

}  // namespace
