// The wind values of a hall frame by DB SE-AE, against hand figures.
#include "engine/loads/building/VIENTO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace norma;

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
// 0.42·1.4493·(0.7 + 0.3) = 0.6087 kN/m² = 62.07 kp/m²; roughness III (ce 2.037) 43 % more.
TEST(VientoNave, ParedDeNaveZonaA) {
    motor::VIENTO::Base b;
    b.zona = *ZonaEolica('A');
    b.grado = 4;
    b.huecos = 'S';
    b.cpi = *PresionInterior('S', 1);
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
TEST(VientoNave, NaveDosAguasZonaBAsperezaIII) {
    motor::VIENTO::Base b;
    b.zona = *ZonaEolica('B');
    b.grado = 3;
    b.huecos = 'P';
    b.cpi = *PresionInterior('P', 1);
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

// The same hall with the wind along the ridge: 40 m long (8 bays of 5 m), b = 20 m, h = 8.679 m,
// e = min(20, 17.359) = 17.359 m: roof F and G to e/10 = 1.736 m, H to e/2 = 8.679 m; walls A to
// e/5 = 3.472 m, B to e. At 15° (D.6): F −1.3, G −1.3, H −0.6, I −0.5, against H −0.3 and I −0.4 across it.
//   Interior frame, strip 2.5 … 7.5 m, wholly in H: roof A (−0.6 + 0.3)·103.8451 = −31.15,
//     B (−0.6 − 0.2)·103.8451 = −83.08 (across the ridge: −51.92 and −62.31, so about 30 % less uplift);
//     walls 0.972 m of A and 4.028 m of B: cpe −0.87774; A −59.996, B −111.92.
//   End frame, strip 0 … 2.5 m: 1.736 m of F/G (−1.3) and 0.764 m of H: cpe −1.08605;
//     roof B (−1.08605 − 0.2)·103.8451 = −133.55; walls all A: B (−1.2 − 0.2)·103.8451 = −145.38.
//   Loads on the interior frame, 5 m: roof B −0.4154 t/m, walls B 0.5596 t/m outwards.
TEST(VientoNave, NaveDosAguasVientoLongitudinal) {
    motor::VIENTO::Base b;
    b.zona = *ZonaEolica('B');
    b.grado = 3;
    b.huecos = 'P';
    b.cpi = *PresionInterior('P', 1);
    const double h = 6 + 10 * std::tan(15 * std::numbers::pi / 180), e = std::min(20.0, 2 * h);
    const double qe = motor::VIENTO::PresionEstatica(b, h);
    const Cubierta90 z = CubiertaLongitudinal(15, false);
    EXPECT_NEAR(z.Falto, -1.3, 1e-12);
    EXPECT_NEAR(z.G, -1.3, 1e-12);
    EXPECT_NEAR(z.H, -0.6, 1e-12);
    EXPECT_NEAR(z.I.minimo, -0.5, 1e-12);
    const motor::VIENTO::Tramo interior{2.5, 7.5, e}, extremo{0, 2.5, e};
    const auto fi = motor::VIENTO::FaldonLongitudinal(b, qe, 15, motor::VIENTO::Forma::DosAguas, interior, {0.2, 0.2});
    EXPECT_NEAR(fi.A, -31.15, 0.01);
    EXPECT_NEAR(fi.B, -83.08, 0.01);
    const auto pi = motor::VIENTO::ParedLongitudinal(b, qe, interior);
    EXPECT_NEAR(pi.A, -60.00, 0.01);
    EXPECT_NEAR(pi.B, -111.92, 0.01);
    const auto fe = motor::VIENTO::FaldonLongitudinal(b, qe, 15, motor::VIENTO::Forma::DosAguas, extremo, {0.43, 0});
    EXPECT_NEAR(fe.B, -133.55, 0.01);
    EXPECT_NEAR(motor::VIENTO::ParedLongitudinal(b, qe, extremo).B, -145.38, 0.01);
    // The frame's loads, 5 m of roof and wall: the uplift a third above the wind across the ridge.
    EXPECT_NEAR(fi.B * 5 / 1000, -0.4154, 1e-4);
    EXPECT_NEAR(pi.B * 5 / 1000, -0.5596, 1e-4);
    EXPECT_GT(fi.B / ((-51.92 - 62.31) / 2), 1.45);
}

}  // namespace
