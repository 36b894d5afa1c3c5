#include "engine/comun/PLACMET2.h"

#include <gtest/gtest.h>

namespace {

// Halves go upward on both sides of zero; the rest goes to the nearest.
TEST(Redondea, MitadesHaciaArribaYElResto) {
    struct Caso { float x, esperado; };
    const Caso casos[] = {
        {0.5f, 1}, {1.49f, 1}, {-0.5f, 0}, {-1.5f, -1}, {2.5f, 3}, {-2.5f, -2}, {-2.7f, -3},
        {0.0f, 0}, {-0.0001f, 0}, {200.6f, 201}, {-200.4f, -200}, {1e7f, 1e7f},
    };
    for (const auto& c : casos) EXPECT_EQ(motor::PLACMET2::Redondea(c.x), c.esperado) << c.x;
}

}  // namespace
