// The integer array addressed from 1 and the integer's text.
#include "tools/Asignacionesespeciales.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Asignacionesespeciales, MatrizEnterosDesdeUnoConsultaFueraDeRangoLanza) {
    MATRIZI vacia(0);
    EXPECT_EQ(vacia[0], 0);
    EXPECT_THROW(vacia[1], EIndiceFueraDeRango);
    MATRIZI m(3);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(m[i], 0);
    m[3] = -7;
    EXPECT_EQ(m[3], -7);
    // Out of range never ends the program nor writes past the block.
    EXPECT_THROW(m[4], EIndiceFueraDeRango);
    EXPECT_THROW(m[-1], EIndiceFueraDeRango);
    EXPECT_EQ(MATRIZI(-5).Tamano(), 0);
}

TEST(Asignacionesespeciales, TextoDeEntero) {
    struct Caso {
        long long v;
        const char* t;
    };
    for (const Caso& c : {Caso{0, "0"}, Caso{-42, "-42"}, Caso{1000, "1000"}, Caso{INT_MIN, "-2147483648"}}) {
        std::string t = "viejo";
        EXPECT_EQ(TextoDeEntero(c.v, t), c.t);
        EXPECT_EQ(t, c.t);
    }
}

}  // namespace
