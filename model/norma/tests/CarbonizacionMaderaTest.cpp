// Charring of timber faces against hand values of EN 1995-1-2 (3.4.2, 3.4.3, 4.2.2).
#include "model/norma/CarbonizacionMadera.h"

#include <gtest/gtest.h>

namespace {

// β 0.7 mm/min (glued laminated, DB SI Annex E). Behind a protection that fails
// at tf the face chars at 2β = 1.4 mm/min until 25 mm (ta = tf + 25/1.4) or
// until 2·tf, whichever first, then at β; k0 grows to 1 over max(20, tf) minutes.
TEST(CarbonizacionMadera, SinProteccionYTrasElFalloDelRecubrimiento) {
    struct Caso {
        double t, tf, beta;
        double dchar, def;
    };
    const Caso casos[] = {
        // Bare: 0.7·30 = 21 + 7; before 20 minutes k0 = t/20: 7 + 7·10/20.
        {30, 0, 0.7, 21, 28},
        {10, 0, 0.7, 7, 10.5},
        {60, 0, 0.7, 42, 49},
        // R60 behind 30 min: ta = 30 + 17.86 = 47.86 < 60; 25 + 0.7·12.14 = 33.5, + 7 = 40.5.
        // A GL24h 200 × 600 on three faces keeps 200 − 2·40.5 = 119 by 600 − 40.5 = 559.5 mm.
        {60, 30, 0.7, 33.5, 40.5},
        // Within the fast charring: 1.4·10 = 14.
        {40, 30, 0.7, 14, 21},
        // A short protection: ta = 2·tf = 20; 1.4·10 + 0.7·40 = 42.
        {60, 10, 0.7, 42, 49},
        // The protection outlasts the fire: no char, the zero-strength layer 7·t/tf.
        {15, 30, 0.7, 0, 3.5},
        {30, 30, 0.7, 0, 7},
        {30, 60, 0.7, 0, 3.5},
        // No fire, or no rate given.
        {0, 0, 0.7, 0, 0},
        {30, 0, 0, 0, 7},
        {60, 30, 0, 0, 7},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.t << " min, tf " << k.tf << ", beta " << k.beta);
        EXPECT_NEAR(norma::ProfundidadCarbonizada(k.t, k.tf, k.beta), k.dchar, 0.005);
        EXPECT_NEAR(norma::ProfundidadEficaz(k.t, k.tf, k.beta), k.def, 0.005);
    }
}

// The charring never goes back as the fire lasts longer, behind any protection.
TEST(CarbonizacionMadera, CreceConElTiempo) {
    for (double tf : {0.0, 5.0, 10.0, 30.0, 60.0}) {
        double antes = 0;
        for (double t = 0; t <= 120; t += 0.5) {
            const double d = norma::ProfundidadEficaz(t, tf, 0.7);
            EXPECT_GE(d, antes - 1e-12) << t << " " << tf;
            antes = d;
        }
    }
}

}  // namespace
