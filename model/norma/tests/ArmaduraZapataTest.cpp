// The bars of a footing's steel against hand counts: n = ⌈A / (π d²/4)⌉, at
// least ⌈(b − 0.2) / 0.30⌉ + 1 bars, and a diameter up when they would stand
// closer than 0.10 m.
#include "model/norma/ArmaduraZapata.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    double areaCm2, ancho;
    int numero, diametro;
    double separacion, dispuestaCm2;
};

TEST(ArmaduraZapata, BarrasDeCasosContadosAMano) {
    const Caso casos[] = {
        // The hall's 2.5 m footing with its 5 cm²/m minimum: 11.05 → 12 Ø12, 2.30 / 11.
        {12.5, 2.5, 12, 12, 0.2091, 13.57},
        // The spacing rules: 1.13 cm² alone would be one bar; 0.8 m needs 4 at 0.30 at most.
        {1.0, 1.0, 4, 12, 0.2667, 4.52},
        // 30 cm² on 1 m: Ø12, Ø16, Ø20 would stand 0.031, 0.057, 0.089 apart; 7 Ø25 at 0.133.
        {30.0, 1.0, 7, 25, 0.1333, 34.36},
        // An area exactly 4 Ø12 takes 4, not 5.
        {4.5238, 0.5, 4, 12, 0.1, 4.52},
        // No room for two bars: one, the diameter its area asks.
        {2.0, 0.2, 1, 16, 0.0, 2.01},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.areaCm2);
        const norma::BarrasZapata b = norma::EligeBarrasZapata(c.areaCm2 * 1e-4, c.ancho);
        EXPECT_EQ(b.numero, c.numero);
        EXPECT_EQ(b.diametro, c.diametro);
        EXPECT_NEAR(b.separacion, c.separacion, 1e-4);
        EXPECT_NEAR(b.Area() * 1e4, c.dispuestaCm2, 0.005);
        EXPECT_GE(b.Area() * 1e4, c.areaCm2 - 1e-9);
    }
    EXPECT_EQ(norma::EligeBarrasZapata(0, 2.5).numero, 0);
    EXPECT_EQ(norma::TextoBarrasZapata(norma::EligeBarrasZapata(12.5e-4, 2.5), "%%c"), "12%%c12");
}

}  // namespace
