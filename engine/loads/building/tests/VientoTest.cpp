// The hall wind table: wall pressures, height cases and roof values, against
// the table's own rows and hand-worked halls.
#include "engine/loads/building/VIENTO.h"

#include <gtest/gtest.h>

namespace {

using namespace motor::VIENTO;

TEST(Viento, PresionParedLinealEntrePuntosDeTresMetros) {
    struct Caso {
        char zona, situacion;
        float h, esperada;
    };
    const Caso casos[] = {
        {'W', 'N', 7.5f, 62.5f},   // 60 + (65 − 60)·1.5/3
        {'W', 'N', 0, 0},          // 0 at the ground, not the 3 m value
        {'W', 'N', 1.5f, 26.5f},   // half the 3 m value
        {'W', 'N', 24, 86},
        {'X', 'N', 10.5f, 76.0f},  // 73 + 6·1.5/3
        {'X', 'N', 6, 67},
        {'Z', 'E', 13.5f, 110},    // 106 + 8·1.5/3
        // Exposed zone X keeps rising above 18 m (the Y normal row there).
        {'X', 'E', 21, 104},
        {'X', 'E', 24, 107},
        {'X', 'E', 19.5f, 101.5f},
    };
    for (const Caso& c : casos) {
        const auto fila = FilaPared(c.zona, c.situacion);
        ASSERT_TRUE(fila);
        EXPECT_NEAR(InterpolaPresionPared(*fila, c.h), c.esperada, 1e-4) << c.zona << c.situacion << " " << c.h;
    }
    // Every wall row rises with height.
    for (char z : {'W', 'X', 'Y', 'Z'})
        for (char s : {'N', 'E'})
            for (size_t j = 1; j < 8; ++j) EXPECT_GT((*FilaPared(z, s))[j], (*FilaPared(z, s))[j - 1]) << z << s << j;
    EXPECT_FALSE(FilaPared('V', 'N'));
    EXPECT_FALSE(FilaPared('W', ' '));
}

TEST(Viento, CasosDeAlturaConCotasIncluidas) {
    struct Caso {
        char zona, situacion;
        float H;
        int inferior, superior;
    };
    const Caso casos[] = {
        {'W', 'N', 3, 1, 1},   {'W', 'N', 3.01f, 1, 2}, {'W', 'N', 9, 1, 2}, {'W', 'E', 0, 1, 2},
        {'X', 'N', 8, 2, 3},   {'X', 'E', 60, 6, 7},    {'Y', 'E', 5, 2, 3}, {'Z', 'E', 20, 6, 7},
        {'Y', 'N', 60, 6, 7},
    };
    for (const Caso& c : casos) {
        const auto k = CasosAltura(c.zona, c.situacion, c.H);
        ASSERT_TRUE(k) << c.zona << c.situacion << c.H;
        EXPECT_EQ(k->inferior, c.inferior) << c.zona << c.situacion << c.H;
        EXPECT_EQ(k->superior, c.superior) << c.zona << c.situacion << c.H;
    }
    // Above the last case there is none.
    EXPECT_FALSE(CasosAltura('Z', 'E', 20.01f));
    EXPECT_FALSE(CasosAltura('Y', 'E', 40.5f));
    EXPECT_FALSE(CasosAltura('W', 'N', 61));
    EXPECT_FLOAT_EQ(AlturaMaximaFaldon('Z', 'N'), 40);
    EXPECT_FLOAT_EQ(AlturaMaximaFaldon('X', 'E'), 60);
}

TEST(Viento, FaldonEnPendienteYAltura) {
    // Many openings, W normal, 6 m, 25°: levels 1 and 2, top 9, width 6 → 32 − 6·3/6.
    auto v = InterpolaFaldon(GrupoFaldon::MuchosA, 'W', 'N', 6, 25);
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->pendiente, 29, 1e-4);
    EXPECT_NEAR(v->cero, 0, 1e-4);
    // The hall of 20 m, ridge 8 m, slope cut to 11.30°, X normal, few openings:
    // levels 2 and 3, top 14, width 8.
    v = InterpolaFaldon(GrupoFaldon::PocosA, 'X', 'N', 8, 11.30f);
    EXPECT_NEAR(v->pendiente, 1.7875, 1e-4);
    EXPECT_NEAR(v->cero, -13.75, 1e-4);
    v = InterpolaFaldon(GrupoFaldon::PocosB, 'X', 'N', 8, 11.30f);
    EXPECT_NEAR(v->pendiente, -38.56, 1e-3);
    EXPECT_NEAR(v->cero, -54.00, 1e-4);
    // 60° and more take the 60° column; a multiple of 10° its column; equal levels their row.
    EXPECT_FLOAT_EQ(InterpolaFaldon(GrupoFaldon::SinHuecos, 'W', 'N', 2, 75)->pendiente, 41);
    EXPECT_FLOAT_EQ(InterpolaFaldon(GrupoFaldon::SinHuecos, 'W', 'N', 2, 30)->pendiente, 10);
    EXPECT_FLOAT_EQ(InterpolaFaldon(GrupoFaldon::MuchosB, 'Z', 'N', 5, 0)->cero, -94);
    // Flat roof, many openings: A gives 0 and 0, B the 0° value of both slopes.
    const auto b = InterpolaFaldon(GrupoFaldon::MuchosB, 'X', 'N', 10, 0);
    EXPECT_FLOAT_EQ(b->pendiente, b->cero);
    EXPECT_FALSE(InterpolaFaldon(GrupoFaldon::SinHuecos, 'Z', 'E', 25, 10));
    EXPECT_FALSE(InterpolaFaldon(GrupoFaldon::SinHuecos, 'W', 'Q', 5, 10));
}

TEST(Viento, GruposPorHuecos) {
    EXPECT_EQ(GruposDeHuecos('S')->a, GrupoFaldon::SinHuecos);
    EXPECT_FALSE(GruposDeHuecos('S')->b);
    EXPECT_EQ(*GruposDeHuecos('P')->b, GrupoFaldon::PocosB);
    EXPECT_EQ(GruposDeHuecos('M')->a, GrupoFaldon::MuchosA);
    EXPECT_FALSE(GruposDeHuecos('X'));
}

}  // namespace
