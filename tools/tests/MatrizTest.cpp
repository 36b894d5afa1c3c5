/*
 * Checks that TMatriz counts rows and columns from one, throws outside them, and reads zero after
 * being cleared or resized.
 */
#include "tools/Matriz.h"

#include <gtest/gtest.h>

#include <string>

TEST(Matriz, IndicesDesdeUnoYFueraDeRango) {
    TMatriz m(3, 4);
    EXPECT_EQ(m.Indice(1, 1), 1);
    // Elements are numbered row by row: one full row of 4 plus column 3 gives 7, and the last
    // index equals the element count, 12.
    EXPECT_EQ(m.Indice(2, 3), 7);
    EXPECT_EQ(m.Indice(3, 4), 12);
    for (auto [f, c] : {std::pair{0, 1}, {1, 0}, {4, 1}, {1, 5}, {-1, -1}}) {
        SCOPED_TRACE(std::to_string(f) + "," + std::to_string(c));
        EXPECT_THROW(m.Indice(f, c), EIndiceFueraDeRango);
        EXPECT_THROW(m(f, c) = 1, EIndiceFueraDeRango);
    }
    try {
        m.Indice(0, 1);
    } catch (const EIndiceFueraDeRango& e) {
        EXPECT_STREQ(e.what(), "Indice fuera de rango");
    }
}

TEST(Matriz, RedimensionaAnulaYLibera) {
    TMatriz m(2, 2);
    m(2, 2) = 5;
    m(1, 2) = 3;
    EXPECT_EQ(m(2, 2), 5);
    m.Anula();
    EXPECT_EQ(m(2, 2), 0);
    m(1, 1) = 7;
    m.Redimensiona(3, 5);  // larger: every element zero and reachable
    EXPECT_EQ(m(1, 1), 0);
    m(3, 5) = 1;
    EXPECT_EQ(m(3, 5), 1);
    m.Libera();
    EXPECT_EQ(m.Filas(), 0);
    EXPECT_EQ(m.Columnas(), 0);
    // With no rows left, not even the first element can be reached.
    EXPECT_THROW(m(1, 1), EIndiceFueraDeRango);
}
