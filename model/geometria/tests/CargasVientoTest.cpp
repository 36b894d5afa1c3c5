// Small numeric routines of the code-load unit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "model/geometria/CargasViento.h"

namespace {

TEST(CargasViento, MinimoMaximoEIntercambio)
{
    EXPECT_EQ(DaMinimo(1, 2), 1);
    EXPECT_EQ(DaMinimo(2, 1), 1);
    // On ties the second value is given: visible with the two zeros.
    EXPECT_TRUE(std::signbit(DaMinimo(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(DaMinimo(-0.0, 0.0)));

    EXPECT_EQ(DaMaximoSimple(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(DaMaximoSimple(2.0f, 1.0f), 2.0f);
    EXPECT_TRUE(std::signbit(DaMaximoSimple(0.0f, -0.0f)));
    EXPECT_EQ(DaMaximoSimple(0.5f, 1.0f), 1.0f);  // C1 below 1 is written as 1

    float a = 1.5f, b = -2.0f;
    IntercambiaValores(&a, &b);
    EXPECT_EQ(a, -2.0f);
    EXPECT_EQ(b, 1.5f);
    std::int32_t i = 3, j = 4;
    IntercambiaValores(&i, &j);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(j, 3);
}

}  // namespace
