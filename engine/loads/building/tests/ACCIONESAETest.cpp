// The code's wind and snow values against the tables of DB SE-AE and hand
// figures worked from them.
#include "engine/loads/building/ACCIONESAE.h"
#include "engine/loads/building/VIENTO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace motor::ACCIONESAE;

TEST(AccionesAE, ZonasEolicas) {
    struct Caso {
        char letra, zona, anterior;
        double qb;
    } casos[] = {{'A', 'A', 0, 0.42}, {'B', 'B', 0, 0.45}, {'C', 'C', 0, 0.52},
                 {'W', 'A', 'W', 0.42}, {'X', 'B', 'X', 0.45}, {'Y', 'C', 'Y', 0.52}, {'Z', 'C', 'Z', 0.52}};
    for (const Caso& k : casos) {
        const auto z = ZonaEolica(k.letra);
        ASSERT_TRUE(z) << k.letra;
        EXPECT_EQ(z->letra, k.zona);
        EXPECT_EQ(z->anterior, k.anterior);
        EXPECT_DOUBLE_EQ(z->qb, k.qb);
    }
    EXPECT_FALSE(ZonaEolica('D'));
    EXPECT_FALSE(ZonaEolica(0));
}

TEST(AccionesAE, GradosDeAspereza) {
    EXPECT_EQ(GradoAspereza("III"), 3);
    EXPECT_EQ(GradoAspereza(" iv "), 4);
    EXPECT_EQ(GradoAspereza("1"), 1);
    EXPECT_EQ(GradoAspereza("V"), 5);
    EXPECT_FALSE(GradoAspereza(""));
    EXPECT_FALSE(GradoAspereza("VI"));
    EXPECT_FALSE(GradoAspereza("6"));
    EXPECT_EQ(NombreGrado(2), "II");
}

// Hand values of F·(F + 7k), F = k·ln(max(z, Z)/L) with Table D.2:
//   IV at 6 m: F = 0.22·ln(20) = 0.659061, ce = 0.659061·2.199061 = 1.449316
//   III at 6 m: F = 0.19·ln(120) = 0.909623, ce = 2.037212; at 8 m: F = 0.19·ln(160) = 0.964283, ce = 2.212342
//   IV at 3 m takes Z = 5 m: F = 0.22·ln(16.67) = 0.618950, ce = 1.336283
//   V at 40 m: F = 0.24·ln(40) = 0.885330, ce = 0.885330·2.565330 = 2.271163
//   I at 6 m: F = 0.156·ln(2000) = 1.185741, ce = 2.700810 (Table 3.4: 2.7); I at 9 m: 2.924 (Table 3.4: 3.0)
TEST(AccionesAE, CoeficienteDeExposicion) {
    struct Caso {
        int grado;
        double z, ce;
    } casos[] = {{4, 6, 1.449316}, {3, 6, 2.037212}, {3, 8, 2.212342}, {4, 3, 1.336283},
                 {5, 40, 2.271163}, {1, 6, 2.700810}, {1, 9, 2.923885}, {5, 6, 1.233792}};
    for (const Caso& k : casos) EXPECT_NEAR(CoeficienteExposicion(k.grado, k.z), k.ce, 1e-5) << k.grado << " " << k.z;
    // Table 3.4 gives the expression's values rounded: rows II to V within 0.05 at every height; row I
    // lies up to 0.084 above it (3.3 against 3.216 at 15 m), an inconsistency of the table itself.
    const double tabla[5][8] = {{2.4, 2.7, 3.0, 3.1, 3.3, 3.4, 3.5, 3.7}, {2.1, 2.5, 2.7, 2.9, 3.0, 3.1, 3.3, 3.5},
                                {1.6, 2.0, 2.3, 2.5, 2.6, 2.7, 2.9, 3.1}, {1.3, 1.4, 1.7, 1.9, 2.1, 2.2, 2.4, 2.6},
                                {1.2, 1.2, 1.2, 1.4, 1.5, 1.6, 1.9, 2.0}};
    const double z[8] = {3, 6, 9, 12, 15, 18, 24, 30};
    for (int g = 1; g <= 5; ++g)
        for (int i = 0; i < 8; ++i) {
            const double ce = CoeficienteExposicion(g, z[i]);
            EXPECT_NEAR(ce, tabla[g - 1][i], g == 1 ? 0.085 : 0.05) << g << " " << z[i];
        }
}

// Walls, Annex D.3 (10 m²): D 0.7/0.8/0.8 and E −0.3/−0.5/−0.7 at h/d 0.25/1/5.
TEST(AccionesAE, CoeficientesDeParedes) {
    struct Caso {
        double hd, D, E;
    } casos[] = {{0.1, 0.7, -0.3}, {0.25, 0.7, -0.3}, {0.4, 0.72, -0.34}, {0.625, 0.75, -0.4},
                 {1, 0.8, -0.5},   {3, 0.8, -0.6},    {5, 0.8, -0.7},     {8, 0.8, -0.7}};
    for (const Caso& k : casos) {
        const Paredes p = CoeficientesParedes(k.hd);
        EXPECT_NEAR(p.barlovento, k.D, 1e-12) << k.hd;
        EXPECT_NEAR(p.sotavento, k.E, 1e-12) << k.hd;
    }
}

// Roofs, wind across the ridge (10 m²): D.6 zones H and I, D.5 θ = 180° zone H, D.4 below 5°.
TEST(AccionesAE, CoeficientesDeCubierta) {
    struct Caso {
        double alfa, Hmax, Hmin, Imax, Imin, opuesto;
    } casos[] = {
        {0, -0.7, -0.7, 0.2, -0.2, -0.7},     {4.9, -0.7, -0.7, 0.2, -0.2, -0.7},
        {5, 0.0, -0.6, 0.2, -0.6, -0.8},      {10, 0.1, -0.45, 0.1, -0.5, -0.85},
        {15, 0.2, -0.3, 0.0, -0.4, -0.9},     {20, 0.2 + 0.2 / 3, -0.3 + 0.1 / 3, 0.0, -0.4, -0.9 + 0.1 / 3},
        {30, 0.4, -0.2, 0.0, -0.4, -0.8},     {45, 0.6, 0.0, 0.0, -0.2, -0.7},
        {60, 0.7, 0.7, -0.2, -0.2, -0.5},     {80, 0.8, 0.8, -0.2, -0.2, -0.5},
    };
    for (const Caso& k : casos) {
        const ParCoeficientes H = FaldonBarlovento(k.alfa), I = FaldonSotavento(k.alfa), O = FaldonOpuesto(k.alfa);
        EXPECT_NEAR(H.maximo, k.Hmax, 1e-12) << k.alfa;
        EXPECT_NEAR(H.minimo, k.Hmin, 1e-12) << k.alfa;
        EXPECT_NEAR(I.maximo, k.Imax, 1e-12) << k.alfa;
        EXPECT_NEAR(I.minimo, k.Imin, 1e-12) << k.alfa;
        EXPECT_NEAR(O.maximo, k.opuesto, 1e-12) << k.alfa;
        EXPECT_NEAR(O.minimo, k.opuesto, 1e-12) << k.alfa;
    }
    EXPECT_NEAR(PresionInterior('P')->maximo, 0.2, 1e-12);
    EXPECT_NEAR(PresionInterior('P')->minimo, -0.3, 1e-12);
    EXPECT_NEAR(PresionInterior('S')->maximo, 0, 1e-12);
    EXPECT_FALSE(PresionInterior('Q'));
}

// Edge strips: G of D.6 (θ = 0°), J of D.6, G of D.5 (θ = 180°); D.4's G −1.2 on flat roofs.
TEST(AccionesAE, FranjasDeBorde) {
    struct Caso {
        double alfa, Gmax, Gmin, Jmax, Jmin, opuesto;
    } casos[] = {{0, -1.2, -1.2, 0.2, -0.2, -1.2}, {5, 0.0, -1.2, 0.2, -0.6, -1.3}, {15, 0.2, -0.8, 0.0, -1.0, -1.3},
                 {30, 0.7, -0.5, 0.0, -0.5, -0.8}, {45, 0.7, 0.0, 0.0, -0.3, -0.5}, {60, 0.7, 0.7, -0.3, -0.3, -0.5},
                 {22.5, 0.45, -0.65, 0.0, -0.75, -1.05}};
    for (const Caso& k : casos) {
        EXPECT_NEAR(BordeBarlovento(k.alfa).maximo, k.Gmax, 1e-12) << k.alfa;
        EXPECT_NEAR(BordeBarlovento(k.alfa).minimo, k.Gmin, 1e-12) << k.alfa;
        EXPECT_NEAR(BordeSotavento(k.alfa).maximo, k.Jmax, 1e-12) << k.alfa;
        EXPECT_NEAR(BordeSotavento(k.alfa).minimo, k.Jmin, 1e-12) << k.alfa;
        EXPECT_NEAR(BordeOpuesto(k.alfa).minimo, k.opuesto, 1e-12) << k.alfa;
    }
    // A rafter a quarter in the windward strip, 15°, no openings: (0.25·(−0.8) + 0.75·(−0.3))·qe.
    motor::VIENTO::Base b;
    b.zona = *ZonaEolica('A');
    b.grado = 4;
    b.huecos = 'S';
    b.cpi = *PresionInterior('S');
    const auto f = motor::VIENTO::ValoresFaldon(b, 100, 15, motor::VIENTO::Forma::DosAguas, {0.25, 0.5});
    EXPECT_NEAR(f.barloventoB, -42.5, 1e-9);
    EXPECT_NEAR(f.sotaventoB, -70, 1e-9);  // 0.5·(−1.0) + 0.5·(−0.4)
    EXPECT_NEAR(f.barloventoA, 20, 1e-9);
}

// The comparison with the older tables: zone A, roughness IV, 6 m, h/d ≤ 0.25:
// 0.42·1.4493·(0.7 + 0.3) = 0.6087 kN/m² = 62.07 kp/m²; roughness III (ce 2.037) 43 % more.
TEST(AccionesAE, ParedDeNaveZonaA) {
    motor::VIENTO::Base b;
    b.zona = *ZonaEolica('A');
    b.grado = 4;
    b.huecos = 'S';
    b.cpi = *PresionInterior('S');
    const double qe = motor::VIENTO::PresionEstatica(b, 6);
    EXPECT_NEAR(qe, 0.42 * 1.449316 * 101.971621, 1e-3);
    EXPECT_NEAR(motor::VIENTO::ValoresPared(b, qe, 0.25).total, 62.07, 0.01);
    b.grado = 3;
    EXPECT_NEAR(motor::VIENTO::ValoresPared(b, motor::VIENTO::PresionEstatica(b, 6), 0.25).total / 62.07, 1.406, 1e-3);
}

// A 20 m × 40 m hall, eaves 6 m, 15° duopitch (ridge 6 + 10·tan 15° = 8.68 m), zone B, roughness III,
// few openings. By hand: ce(8.679) = F(F + 1.33), F = 0.19·ln(173.59) = 0.979769, ce = 2.263050;
// qe/cp = 0.45·2.263050 = 1.018373 kN/m² = 103.8451 kp/m²; h/d = 0.434: D 0.7245, E −0.3491.
// Windward slope H at 15°: +0.2 / −0.3, leeward I: 0.0 / −0.4; cpi +0.2 / −0.3.
//   A: windward (0.2 + 0.3)·103.8451 = 51.92, leeward (0.0 + 0.3)·103.8451 = 31.15
//   B: windward (−0.3 − 0.2)·103.8451 = −51.92, leeward (−0.4 − 0.2)·103.8451 = −62.31
//   walls: total (0.7245 + 0.3491)·103.8451 = 111.49; A windward (0.7245 + 0.3) = 1.0245 → 106.39,
//   A leeward (−0.3 + 0.3491) → 5.09, B windward 0.5245 → 54.47, B leeward 0.5491 → 57.02
TEST(AccionesAE, NaveDosAguasZonaBAsperezaIII) {
    motor::VIENTO::Base b;
    b.zona = *ZonaEolica('B');
    b.grado = 3;
    b.huecos = 'P';
    b.cpi = *PresionInterior('P');
    const double h = 6 + 10 * std::tan(15 * std::numbers::pi / 180);
    const double qe = motor::VIENTO::PresionEstatica(b, h);
    EXPECT_NEAR(qe, 103.8451, 1e-3);
    const auto f = motor::VIENTO::ValoresFaldon(b, qe, 15, motor::VIENTO::Forma::DosAguas);
    EXPECT_NEAR(f.barloventoA, 51.92, 0.01);
    EXPECT_NEAR(f.sotaventoA, 31.15, 0.01);
    EXPECT_NEAR(f.barloventoB, -51.92, 0.01);
    EXPECT_NEAR(f.sotaventoB, -62.31, 0.01);
    const auto p = motor::VIENTO::ValoresPared(b, qe, h / 20);
    EXPECT_NEAR(p.total, 111.49, 0.01);
    EXPECT_NEAR(p.barloventoA, 106.39, 0.01);
    EXPECT_NEAR(p.sotaventoA, 5.09, 0.01);
    EXPECT_NEAR(p.barloventoB, 54.47, 0.01);
    EXPECT_NEAR(p.sotaventoB, 57.02, 0.01);
    // A monopitch roof: the slope facing the wind also gets the suction of the wind on its high side (−0.9).
    const auto m = motor::VIENTO::ValoresFaldon(b, qe, 15, motor::VIENTO::Forma::UnAgua);
    EXPECT_NEAR(m.barloventoB, (-0.9 - 0.2) * qe, 1e-9);
    EXPECT_NEAR(m.sotaventoA, (-0.9 + 0.3) * qe, 1e-9);
}

// Snow, Table E.2 and Table 3.8:
//   León (capital) 1.2 kN/m²; Madrid 0.6; zone 1 at 820 m: 1.2 + 0.2·20/100 = 1.24;
//   zone 4 at 660 m: 0.5 + 0.1·0.6 = 0.56; zone 3 at 1000 m 0.7 (a row); zone 7 everywhere up to 1800 m 0.2;
//   zone 1 at 1700 m has no value (E.2 stops at 1600 m there); no zone at 700 m: the largest, zone 1 or 2, 1.0.
TEST(AccionesAE, NieveEnElTerreno) {
    struct Caso {
        const char* zona;
        double h, sk;
        int numero;
    } casos[] = {{"León", 0, 1.2, 0},  {"LEON", 0, 1.2, 0}, {"madrid", 0, 0.6, 0}, {"1", 820, 1.24, 1},
                 {"4", 660, 0.56, 4}, {"3", 1000, 0.7, 3}, {"7", 1750, 0.2, 7},  {"2", 2000, 6.3, 2},
                 {"1", -10, 0.3, 1}};
    for (const Caso& k : casos) {
        const auto n = NieveTerreno(k.zona, k.h);
        ASSERT_TRUE(n) << k.zona << " " << k.h;
        EXPECT_NEAR(n->sk, k.sk, 1e-9) << k.zona << " " << k.h;
        EXPECT_EQ(n->zona, k.numero) << k.zona;
        EXPECT_FALSE(n->supuesta);
    }
    EXPECT_EQ(NieveTerreno("León", 0)->capital, "León");
    EXPECT_EQ(NieveTerreno("León", 0)->altitud, 820);
    EXPECT_FALSE(NieveTerreno("1", 1700));
    EXPECT_FALSE(NieveTerreno("8", 100));
    EXPECT_FALSE(NieveTerreno("Atlántida", 100));
    const auto s = NieveTerreno("", 700);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->supuesta);
    EXPECT_NEAR(s->sk, 1.0, 1e-9);
    EXPECT_NEAR(NieveTerreno("", 1500)->sk, 4.4, 1e-9);  // zone 6: (3.3 + 5.5)/2
}

// μ by pitch and the load per m² of slope: μ·sk·cos α.
TEST(AccionesAE, CoeficienteDeFormaYNieveEnFaldon) {
    EXPECT_EQ(CoeficienteForma(0), 1);
    EXPECT_EQ(CoeficienteForma(30), 1);
    EXPECT_NEAR(CoeficienteForma(45), 0.5, 1e-12);
    EXPECT_EQ(CoeficienteForma(60), 0);
    EXPECT_EQ(CoeficienteForma(75), 0);
    // León on an 11.31° slope: 1.2 kN/m² = 122.366 kp/m² of plan, 122.366·cos 11.31° = 119.99 per m² of slope.
    EXPECT_NEAR(NieveFaldon(1.2, 11.31), 119.99, 0.01);
    EXPECT_NEAR(NieveFaldon(1.0, 45), 0.5 * 101.9716 * std::cos(std::numbers::pi / 4), 1e-3);
}

}  // namespace
