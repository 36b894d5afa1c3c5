// The soil-pressure tables against an independent solution of the no-tension
// pressure plane (exact integrals over the clipped contact, Newton's method),
// each value rounded with halves upward, and against closed forms.
#include "engine/comun/PLACMET2.h"
#include "engine/foundations/TABLASZAP.h"
#include "engine/foundations/tests/GeneradorTablasZapata.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using motor::TABLASZAP::TablaZapata;

struct Tres {
    std::unique_ptr<TablaZapata> T1 = std::make_unique<TablaZapata>(), T2 = std::make_unique<TablaZapata>(),
                                 T3 = std::make_unique<TablaZapata>();
    Tres() {
        motor::TABLASZAP::LlenaTablaTensionMaxima(*T1);
        motor::TABLASZAP::LlenaTablaTensionEsquina2(*T2);
        motor::TABLASZAP::LlenaTablaTensionEsquina3(*T3);
    }
};

float Redondeado(double x) { return motor::PLACMET2::Redondea(static_cast<float>(x)); }

TEST(TablasZapata, CadaCeldaIgualAlGenerador) {
    const Tres t;
    int llenas = 0;
    for (int j = 0; j < motor::TABLASZAP::kCeldas; ++j)
        for (int i = 0; i < motor::TABLASZAP::kCeldas; ++i) {
            SCOPED_TRACE(testing::Message() << "i " << i << " j " << j);
            // Beyond e1 = 0.45 or e2 > e1 no load is admissible.
            const bool posible = j <= 45 && i >= 1 && i <= j + 1;
            const generador_zapata::Celda v = posible ? generador_zapata::Valores(i, j) : generador_zapata::Celda{0, 0, 0};
            if (!posible || !generador_zapata::Llena(i, j, v)) {
                ASSERT_EQ((*t.T1)[i][j], 0);
                ASSERT_EQ((*t.T2)[i][j], 0);
                ASSERT_EQ((*t.T3)[i][j], 0);
                continue;
            }
            ++llenas;
            ASSERT_EQ((*t.T1)[i][j], Redondeado(v.T1));
            ASSERT_EQ((*t.T2)[i][j], Redondeado(v.T2));
            ASSERT_EQ((*t.T3)[i][j], Redondeado(v.T3));
        }
    // Rows 0..30 fill i = 1..j+1 (527 cells); rows 31..43 hold 31+30+28+27+26+24+22+19+17+14+11+7+2.
    EXPECT_EQ(llenas, 496 + 258);
}

// The last filled i of rows 30 to 43, where σmax reaches 10·σmean.
TEST(TablasZapata, BordeDeLasFilas) {
    const Tres t;
    const int ultima[] = {31, 31, 30, 28, 27, 26, 24, 22, 19, 17, 14, 11, 7, 2};
    for (int j = 30; j <= 43; ++j) {
        EXPECT_NE((*t.T1)[ultima[j - 30]][j], 0) << j;
        EXPECT_EQ((*t.T1)[ultima[j - 30] + 1][j], 0) << j;
    }
    for (int i = 1; i <= 32; ++i) EXPECT_EQ((*t.T1)[i][44], 0);
    // On the bound: σmax = 10·σmean exactly.
    EXPECT_EQ((*t.T1)[26][35], 100);
    EXPECT_NEAR(generador_zapata::Valores(26, 35).T1, 100, 1e-9);
}

// Closed forms: the linear pressure, the triangle along one side, the triangle in one corner.
TEST(TablasZapata, FormasCerradas) {
    const Tres t;
    for (int j = 17; j <= 43; ++j) {  // e2 = 0, e1 > 1/6
        const double e1 = j / 100.0;
        EXPECT_EQ((*t.T1)[1][j], Redondeado(1500 * (0.5 - e1))) << j;
        EXPECT_EQ((*t.T2)[1][j], 100) << j;
        EXPECT_EQ((*t.T3)[1][j], Redondeado(100 * (1 - 1 / (3 * (0.5 - e1))))) << j;
    }
    for (int j = 0; j <= 16; ++j)  // full contact
        for (int i = 1; i <= j + 1 && (j + i - 1) / 100.0 <= 1.0 / 6; ++i) {
            const double e1 = j / 100.0, e2 = (i - 1) / 100.0, n = 1 + 6 * e1 + 6 * e2;
            EXPECT_EQ((*t.T1)[i][j], Redondeado(1000 / n));
            EXPECT_EQ((*t.T2)[i][j], Redondeado(100 * (1 + 6 * e1 - 6 * e2) / n));
            EXPECT_EQ((*t.T3)[i][j], Redondeado(100 * (1 - 6 * e1 + 6 * e2) / n));
        }
    // Contact a corner triangle (both eccentricities from 0.25): T1 = (8000/3)(½ − e1)(½ − e2).
    for (int j = 25; j <= 35; ++j)
        for (int i = 26; i <= j + 1; ++i) {
            if ((*t.T1)[i][j] == 0) continue;
            const double e1 = j / 100.0, e2 = (i - 1) / 100.0;
            EXPECT_EQ((*t.T1)[i][j], Redondeado(8000.0 / 3 * (0.5 - e1) * (0.5 - e2))) << i << " " << j;
            EXPECT_EQ((*t.T2)[i][j], Redondeado(100 * (1 - 1 / (4 * (0.5 - e2))))) << i << " " << j;
            EXPECT_EQ((*t.T3)[i][j], Redondeado(100 * (1 - 1 / (4 * (0.5 - e1))))) << i << " " << j;
        }
}

// The rows the tables are known by.
TEST(TablasZapata, FilasConocidas) {
    const Tres t;
    struct Fila {
        int j;
        std::vector<float> T1, T2, T3;
    };
    const Fila filas[] = {
        {0, {1000}, {100}, {100}},
        {5, {769, 735, 704, 676, 649, 625}, {100, 91, 83, 76, 69, 63}, {54, 56, 58, 59, 61, 63}},
        {20,
         {450, 437, 424, 412, 400, 388, 377, 366, 355, 344, 334, 324, 314, 305, 295, 286, 277, 268, 259, 250, 242},
         {100, 94, 89, 83, 78, 74, 69, 65, 61, 57, 53, 49, 45, 41, 38, 34, 31, 27, 24, 21, 17},
         {-11, -8, -5, -2, 0, 2, 4, 6, 7, 9, 10, 11, 13, 14, 14, 15, 16, 16, 17, 17, 17}},
        {43, {105, 102}, {100, 94}, {-376, -363}},
    };
    for (const Fila& f : filas)
        for (size_t k = 0; k < f.T1.size(); ++k) {
            const int i = static_cast<int>(k) + 1;
            EXPECT_EQ((*t.T1)[i][f.j], f.T1[k]) << f.j << " " << i;
            EXPECT_EQ((*t.T2)[i][f.j], f.T2[k]) << f.j << " " << i;
            EXPECT_EQ((*t.T3)[i][f.j], f.T3[k]) << f.j << " " << i;
        }
    const float j30[3][3] = {{117, 112, 107}, {-14, -19, -25}, {-25, -25, -25}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ((*t.T1)[29 + k][30], j30[0][k]);
        EXPECT_EQ((*t.T2)[29 + k][30], j30[1][k]);
        EXPECT_EQ((*t.T3)[29 + k][30], j30[2][k]);
    }
    // Equal eccentricities give equal second and third corners; the kern edge turns T3 negative.
    for (int j = 0; j <= 30; ++j) EXPECT_EQ((*t.T2)[j + 1][j], (*t.T3)[j + 1][j]) << j;
    EXPECT_EQ((*t.T3)[1][16], 2);
    EXPECT_EQ((*t.T3)[1][17], -1);
    EXPECT_EQ(motor::TABLASZAP::Celda(*t.T1, 6, 30), 259);  // e1 = 0.30, e2 = 0.05
    EXPECT_EQ(motor::TABLASZAP::Celda(*t.T1, 1, 201), 0);
}

}  // namespace
