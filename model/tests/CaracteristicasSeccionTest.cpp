// Section properties against hand values: closed forms of the rectangle,
// circle, T and I, and Saint-Venant's torsion factors of a rectangle.
#include "model/CaracteristicasSeccion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Caso {
    const char* que;
    FormaSeccion forma;
    DimensionesSeccion mm;
    CaracteristicasSeccion esperado;
};

TEST(CaracteristicasSeccion, ValoresAMano) {
    // Rectangle 100 × 200: A = 200, Iz = 10·20³/12, It = 0.229·20·10³ (r = 2).
    // Circle D = 100: A = π·5², I = π·5⁴/4, It = π·5⁴/2.
    // I 200 × 100 × 10 × 6: A = 2·10·1 + 18·0.6, Iz = 10·20³/12 − 9.4·18³/12,
    // Wpz = 10·1·19 + 0.6·18²/4, Wpy = 10²·1/2.
    // T 100 × 100 × 10 × 10: A = 19, ycg = 2.8684 cm, Iz = I(top) − A·ycg² = 336.333 − 156.329.
    const Caso kCasos[] = {
        {"rectángulo 100x200", FormaSeccion::Rectangular, {100, 200, 0, 0},
         {200, 100, 200, 6666.667f, 666.667f, 1666.667f, 333.333f, 2.8868f, 4580, 0, 0}},
        {"círculo 100", FormaSeccion::Circular, {100, 0, 0, 0},
         {100, 100, 78.5398f, 490.874f, 98.1748f, 490.874f, 98.1748f, 2.5f, 981.748f, 0, 0}},
        {"doble T 200x100x10x6", FormaSeccion::DobleT, {100, 200, 10, 6},
         {200, 100, 30.8f, 2098.267f, 209.827f, 166.991f, 33.398f, 2.3285f, 0, 238.6f, 50}},
        {"T 100x100x10x10", FormaSeccion::T, {100, 100, 10, 10},
         {100, 100, 19, 180.004f, 25.240f, 84.083f, 16.817f, 2.1037f, 0, 0, 0}},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.que);
        const auto r = CalculaSeccion(c.forma, c.mm);
        ASSERT_TRUE(r);
        auto cerca = [](float obtenido, float esperado) { EXPECT_NEAR(obtenido, esperado, 5e-4 * std::max(1.f, std::abs(esperado))); };
        cerca(r->h, c.esperado.h);
        cerca(r->b, c.esperado.b);
        cerca(r->A, c.esperado.A);
        cerca(r->Iz, c.esperado.Iz);
        cerca(r->Wz, c.esperado.Wz);
        cerca(r->Iy, c.esperado.Iy);
        cerca(r->Wy, c.esperado.Wy);
        cerca(r->i1, c.esperado.i1);
        if (c.esperado.It > 0) cerca(r->It, c.esperado.It);
        cerca(r->Wpz, c.esperado.Wpz);
        cerca(r->Wpy, c.esperado.Wpy);
    }
}

TEST(CaracteristicasSeccion, TorsionDePerfilesDeChapa) {
    // I: web 18 × 0.6 cm (r = 30, k = 0.33) and two flanges 10 × 1 cm (r = 10, k = 0.313).
    const auto i = CalculaSeccion(FormaSeccion::DobleT, {100, 200, 10, 6});
    ASSERT_TRUE(i);
    EXPECT_NEAR(i->It, 0.33 * 18 * 0.216 + 2 * 0.313 * 10 * 1, 1e-3);
    // T: flange 10 × 1 (k = 0.313) and web 9 × 1 (r = 9: 0.299 + 3/4·0.014 = 0.3095).
    const auto t = CalculaSeccion(FormaSeccion::T, {100, 100, 10, 10});
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->It, 0.313 * 10 + 0.3095 * 9, 1e-3);
}

TEST(CaracteristicasSeccion, FactorDeTorsion) {
    struct {
        float a, b, k;
    } const kCasos[] = {
        {10, 10, 0.141f},   // square
        {20, 10, 0.229f},   // r = 2, a table point
        {10, 20, 0.229f},   // sides in either order
        {25, 10, 0.246f},   // r = 2.5, between 0.229 and 0.263
        {120, 10, 0.33f},   // r = 12, beyond the table
        {10, 10.f * 1.25f, 0.1685f},  // r = 1.25
    };
    for (const auto& c : kCasos) EXPECT_NEAR(1 / FactorTorsion(c.a, c.b), c.k, 1e-5) << c.a << " x " << c.b;
}

TEST(CaracteristicasSeccion, DimensionesQueNoFormanSeccion) {
    const struct {
        const char* que;
        FormaSeccion forma;
        DimensionesSeccion mm;
    } kCasos[] = {
        {"ancho 0", FormaSeccion::Rectangular, {0, 200, 0, 0}},
        {"canto negativo", FormaSeccion::Rectangular, {100, -1, 0, 0}},
        {"diámetro 0", FormaSeccion::Circular, {0, 0, 0, 0}},
        {"alas que llenan el canto", FormaSeccion::DobleT, {100, 200, 100, 6}},
        {"alma más ancha que el ala", FormaSeccion::DobleT, {100, 200, 10, 120}},
        {"alma de espesor 0", FormaSeccion::DobleT, {100, 200, 10, 0}},
        {"ala de T del canto", FormaSeccion::T, {100, 100, 100, 10}},
        {"alma de T más ancha", FormaSeccion::T, {100, 100, 10, 101}},
    };
    for (const auto& c : kCasos) EXPECT_FALSE(CalculaSeccion(c.forma, c.mm)) << c.que;
    EXPECT_TRUE(CalculaSeccion(FormaSeccion::DobleT, {100, 200, 10, 100})) << "alma igual al ala: un rectángulo";
}

}  // namespace
