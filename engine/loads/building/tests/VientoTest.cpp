// The wind values of a hall frame by DB SE-AE, against hand figures.
#include "engine/loads/building/VIENTO.h"
#include "engine/trabajo/EstadoCalculo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace norma;

// A wind zone the code's map does not have finds no row of wind values: the run stops and says so.
TEST(VientoNave, ZonaSinFilaDeValores) {
    motor::CeldasNave::Celdas c{};
    motor::CeldasNave::Celda(c, motor::CeldasNave::kZona) = "Q";
    try {
        motor::VIENTO::LeeBase(c, 0.5);
        ADD_FAILURE() << "aceptada";
    } catch (const motor::ErrorArranque& x) {
        EXPECT_STREQ(x.what(), "LeeDatosN. No encuentro linea= 0: la zona e\xF3lica de la nave (\"Q\") no es A, B ni C "
                               "(figura D.1 del DB SE-AE).");
    }
}

// A rafter a quarter in the windward strip, 15°, no openings: (0.25·(−0.8) + 0.75·(−0.3))·qe.
TEST(VientoNave, FranjasDeBorde) {
    motor::VIENTO::Base b;
    b.zona = *ZonaEolica('A');
    b.grado = 4;
    b.huecos = 'S';
    b.cpi = *PresionInterior('S', 1);
    const auto f = motor::VIENTO::ValoresFaldon(b, 100, 15, motor::VIENTO::Forma::DosAguas, {0.25, 0.5});
    EXPECT_NEAR(f.barloventoB, -42.5, 1e-9);
    EXPECT_NEAR(f.sotaventoB, -70, 1e-9);  // 0.5·(−1.0) + 0.5·(−0.4)
    EXPECT_NEAR(f.barloventoA, 20, 1e-9);
}

// The comparison with the older tables: zone A, roughness IV, 6 m, h/d ≤ 0.25:
// 0.42·1.4493·(0.7 + 0.3) = 0.6087 kN/m² = 60.87 kp/m² (1 t = 10 kN); roughness III (ce 2.037) 41 % more.
TEST(VientoNave, ParedDeNaveZonaA) {
    motor::VIENTO::Base b;
    b.zona = *ZonaEolica('A');
    b.grado = 4;
    b.huecos = 'S';
    b.cpi = *PresionInterior('S', 1);
    const double qe = motor::VIENTO::PresionEstatica(b, 6);
    EXPECT_NEAR(qe, 0.42 * 1.449316 * 100, 1e-3);
    EXPECT_NEAR(motor::VIENTO::ValoresPared(b, qe, 0.25).total, 60.87, 0.01);
    b.grado = 3;
    EXPECT_NEAR(motor::VIENTO::ValoresPared(b, motor::VIENTO::PresionEstatica(b, 6), 0.25).total / 60.87, 1.406, 1e-3);
}

// A 20 m × 40 m hall, eaves 6 m, 15° duopitch (ridge 6 + 10·tan 15° = 8.68 m), zone B, roughness III,
// few openings. By hand: ce(8.679) = F(F + 1.33), F = 0.19·ln(173.59) = 0.979769, ce = 2.263050;
// qe/cp = 0.45·2.263050 = 1.018373 kN/m² = 101.8373 kp/m²; h/d = 0.434: D 0.7245, E −0.3491.
// Windward slope H at 15°: +0.2 / −0.3, leeward I: 0.0 / −0.4; cpi +0.2 / −0.3.
//   A: windward (0.2 + 0.3)·101.8373 = 50.92, leeward (0.0 + 0.3)·101.8373 = 30.55
//   B: windward (−0.3 − 0.2)·101.8373 = −50.92, leeward (−0.4 − 0.2)·101.8373 = −61.10
//   walls: total (0.7245 + 0.3491)·101.8373 = 109.33; A windward (0.7245 + 0.3) = 1.0245 → 104.34,
//   A leeward (−0.3 + 0.3491) → 5.00, B windward 0.5245 → 53.42, B leeward 0.5491 → 55.91
TEST(VientoNave, NaveDosAguasZonaBAsperezaIII) {
    motor::VIENTO::Base b;
    b.zona = *ZonaEolica('B');
    b.grado = 3;
    b.huecos = 'P';
    b.cpi = *PresionInterior('P', 1);
    const double h = 6 + 10 * std::tan(15 * std::numbers::pi / 180);
    const double qe = motor::VIENTO::PresionEstatica(b, h);
    EXPECT_NEAR(qe, 101.8373, 1e-3);
    const auto f = motor::VIENTO::ValoresFaldon(b, qe, 15, motor::VIENTO::Forma::DosAguas);
    EXPECT_NEAR(f.barloventoA, 50.92, 0.01);
    EXPECT_NEAR(f.sotaventoA, 30.55, 0.01);
    EXPECT_NEAR(f.barloventoB, -50.92, 0.01);
    EXPECT_NEAR(f.sotaventoB, -61.10, 0.01);
    const auto p = motor::VIENTO::ValoresPared(b, qe, h / 20);
    EXPECT_NEAR(p.total, 109.33, 0.01);
    EXPECT_NEAR(p.barloventoA, 104.34, 0.01);
    EXPECT_NEAR(p.sotaventoA, 5.00, 0.01);
    EXPECT_NEAR(p.barloventoB, 53.42, 0.01);
    EXPECT_NEAR(p.sotaventoB, 55.91, 0.01);
    // A monopitch roof: the slope facing the wind also gets the suction of the wind on its high side (−0.9).
    const auto m = motor::VIENTO::ValoresFaldon(b, qe, 15, motor::VIENTO::Forma::UnAgua);
    EXPECT_NEAR(m.barloventoB, (-0.9 - 0.2) * qe, 1e-9);
    EXPECT_NEAR(m.sotaventoA, (-0.9 + 0.3) * qe, 1e-9);
}

}  // namespace
