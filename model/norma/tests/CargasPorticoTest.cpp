// The frame generator against values worked by hand from DB SE-AE's tables:
// a hall 20 × 40 m, eaves 7 m, pitch 10°, frames every 5 m (8 bays), zone A,
// roughness IV, snow zone 4 at 650 m, closed.
#include "model/norma/CargasPortico.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace norma;

// Columns (0,0)-(0,7) and (20,0)-(20,7), rafters to the ridge at 7 + 10·tan 10° = 8.7633 m,
// walked as an outline walks: left column up, the two rafters, right column down.
std::vector<BarraPortico> Nave20x40() {
    const double cumbrera = 7 + 10 * std::tan(10 * std::numbers::pi / 180);
    return {{0, 0, 0, 7, 1}, {0, 7, 10, cumbrera, 2}, {10, cumbrera, 20, 7, 2}, {20, 7, 20, 0, 1}};
}

DatosNavePortico Datos(bool extremo = false) {
    DatosNavePortico n;
    n.zona = *ZonaEolica('A');
    n.grado = 4;
    n.cpi = {0, 0};
    n.longitud = 40;
    n.vanos = 8;
    n.extremo = extremo;
    n.peso = 0.015;
    n.sk = NieveTerreno("4", 650)->sk;
    return n;
}

// The loads of one case on one bar: whole and partial apart.
std::vector<CargaPortico> De(const ResultadoPortico& r, CasoNave caso, size_t barra, bool parcial) {
    std::vector<CargaPortico> v;
    for (const CargaPortico& c : r.cargas)
        if (c.caso == caso && c.barra == barra && c.parcial == parcial) v.push_back(c);
    return v;
}

// By hand: ridge h = 8.7633 m; F = 0.22·ln(8.7633/0.3) = 0.74240, ce = F·(F + 7·0.22) = 1.69445,
// qe = 0.42·ce = 0.71167 kN/m² = 0.071167 t/m²; an inner frame of 8 continuous bays carries
// R·s = 1.135·5 = 5.675 m; e = min(2h, 40) = 17.527 m.
TEST(CargasPortico, PorticoInteriorAMano) {
    const ResultadoPortico r = CargasPortico(Nave20x40(), Datos());
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_FALSE(r.unAgua);
    EXPECT_NEAR(r.qe, 0.71167, 5e-5);
    EXPECT_NEAR(r.factor, 1.135, 1e-12);
    EXPECT_NEAR(r.e0, 17.5265, 1e-4);

    struct Caso {
        const char* que;
        CasoNave caso;
        size_t barra;
        bool parcial;
        double valor, angulo, lap;
    };
    const Caso casos[] = {
        // Zone D at h/d = 0.4382 (Table D.3, 35 m²): 0.7 + 0.1·(0.4382 − 0.25)/0.75 = 0.72509; ·qe·5.675.
        {"pilar de barlovento, viento A", CasoNave::VientoA, 0, false, 0.29284, 0, 0},
        // Zone E at h/d = 0.4382: −0.3 − 0.2·0.2509 = −0.35018, pushing the right wall inwards (180°).
        {"pilar de sotavento, viento A", CasoNave::VientoA, 3, false, -0.35018 * 0.071167 * 5.675, 180, 0},
        // Zone I at 10°, −0.5 (D.6), normal to the leeward rafter: 90 + 10 = 100°.
        {"faldón de sotavento, viento B", CasoNave::VientoB, 2, false, -0.20194, 100, 0},
        // Zone H at 10°, −0.45 (50.8 m² of stretch, beyond 10 m²).
        {"faldón de barlovento, viento B", CasoNave::VientoB, 1, false, -0.18174, 80, 0},
        // The eave strip e/10 = 1.7527 m: G −1.0, F at its own 0.025·e² = 7.68 m²:
        // −2.25 + 0.95·log10 7.68 = −1.40893; the frame's strip 2.5–7.5 m has (4.3816 − 2.5)/5 = 0.37633
        // of it in F: −1.0 − 0.37633·0.40893 = −1.15389, less the field's −0.45.
        {"franja del alero, viento B", CasoNave::VientoB, 1, true, -0.28428, 80, 1.75265},
        // Snow zone 4 at 650 m: 0.55 kN/m² (Table E.2), μ = 1: 0.055·cos 10°·5.675.
        {"nieve", CasoNave::Nieve, 1, false, 0.30738, 90, 0},
        {"permanente", CasoNave::Permanente, 2, false, 0.015 * 5.675, 90, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::vector<CargaPortico> q = De(r, c.caso, c.barra, c.parcial);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(q[0].valor, c.valor, 1e-4 * std::fabs(c.valor) + 1e-6);
        EXPECT_NEAR(q[0].angulo, c.angulo, 1e-6);
        if (c.parcial) {
            EXPECT_NEAR(q[0].lap, c.lap, 1e-4);
            EXPECT_EQ(q[0].distancia, 0);  // from the eave, the rafter's first end
        }
    }
    // Columns carry no gravity loads; the leeward slope has no corner zone.
    EXPECT_TRUE(De(r, CasoNave::Nieve, 0, false).empty());
    EXPECT_TRUE(De(r, CasoNave::Permanente, 3, false).empty());
}

// The frame's loaded width: half a bay at the gable; the plain bay for purlins of one span; the first
// inner support of a continuous purlin otherwise (5/4 for two spans, 11/10 for three, 1.135 from six).
TEST(CargasPortico, AnchoCargadoPorLasCorreas) {
    struct Caso {
        int vanos;
        bool continuas, extremo;
        double factor;
    };
    for (const Caso& c : {Caso{8, true, true, 0.5}, Caso{1, true, false, 1.0}, Caso{8, false, false, 1.0},
                          Caso{2, true, false, 1.25}, Caso{3, true, false, 1.1}, Caso{8, true, false, 1.135}})
        EXPECT_NEAR(FactorCorreas(c.vanos, c.continuas, c.extremo), c.factor, 1e-12) << c.vanos;

    // An end frame carries half a bay of everything: the snow of the rafter 0.055·cos 10°·2.5.
    const ResultadoPortico r = CargasPortico(Nave20x40(), Datos(true));
    const std::vector<CargaPortico> q = De(r, CasoNave::Nieve, 1, false);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].valor, 0.055 * std::cos(10 * std::numbers::pi / 180) * 2.5, 1e-9);
    EXPECT_NE(TextoFactor(r, Datos(true)).find("extremo"), std::string::npos);
    EXPECT_NE(TextoFactor(CargasPortico(Nave20x40(), Datos()), Datos()).find("8 vanos: reacción 1.135"),
              std::string::npos);
}

// A monopitch roof gets the wind on its high eave as a case of its own; the wind along the
// ridge takes F and G at their loaded area; a roof above 75° and a frame without roof are refused.
TEST(CargasPortico, UnAguaVientoLongitudinalYRechazos) {
    const std::vector<BarraPortico> unAgua = {{0, 0, 0, 6, 1}, {0, 6, 12, 8, 2}, {12, 8, 12, 0, 1}};
    const ResultadoPortico r = CargasPortico(unAgua, Datos());
    ASSERT_TRUE(r.error.empty());
    EXPECT_TRUE(r.unAgua);
    EXPECT_FALSE(De(r, CasoNave::VientoOpuesto, 1, false).empty());
    EXPECT_TRUE(De(CargasPortico(Nave20x40(), Datos()), CasoNave::VientoOpuesto, 1, false).empty());

    // Along the ridge on the 20 × 40 hall's inner frame (strip 2.5–7.5 m from the gable, e = 17.527 m):
    // F/G up to 1.7527 m: none of the strip; H to 8.763 m: all of it. H at min(A, d·e/4 = 87.6 m²)
    // = 50.8 m², −0.65 at 10° (D.6); closed hall: −0.65·qe·5.675 on each rafter.
    const ResultadoPortico n = CargasPortico(Nave20x40(), Datos());
    for (size_t barra : {1u, 2u}) {
        const std::vector<CargaPortico> q = De(n, CasoNave::Viento90B, barra, false);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(q[0].valor, -0.65 * 0.071167 * 5.675, 1e-4);
    }
    // The walls along the wind: zone A (−1.2) to e/5 = 3.5053 m, B (−0.8) beyond, over the strip:
    // (1.0053·−1.2 + 3.9947·−0.8)/5 = −0.88043, drawing the left wall outwards (towards −X).
    const std::vector<CargaPortico> pared = De(n, CasoNave::Viento90B, 0, false);
    ASSERT_EQ(pared.size(), 1u);
    EXPECT_NEAR(pared[0].valor, -0.88043 * 0.071167 * 5.675, 1e-4);
    EXPECT_EQ(pared[0].angulo, 0);

    const std::vector<BarraPortico> empinada = {{0, 0, 0, 6, 1}, {0, 6, 1, 10, 2}, {1, 10, 2, 6, 2}, {2, 6, 2, 0, 1}};
    EXPECT_NE(CargasPortico(empinada, Datos()).error.find("75 grados"), std::string::npos);
    EXPECT_NE(CargasPortico({{0, 0, 0, 6, 1}, {10, 0, 10, 6, 1}}, Datos()).error.find("contorno"), std::string::npos);
    DatosNavePortico sinVanos = Datos();
    sinVanos.vanos = 0;
    EXPECT_FALSE(CargasPortico(Nave20x40(), sinVanos).error.empty());
}

// DB SE-M Table 2.2: snow short-term below 1000 m and medium-term from there, wind and roof
// maintenance short-term, the permanent load permanent.
TEST(CargasPortico, ClasesDeDuracion) {
    struct Caso {
        CasoNave caso;
        double altitud;
        int clase;
    };
    for (const Caso& c : {Caso{CasoNave::Nieve, 650, 4}, Caso{CasoNave::Nieve, 1000, 3}, Caso{CasoNave::Nieve, 1200, 3},
                          Caso{CasoNave::VientoA, 650, 4}, Caso{CasoNave::Viento90A, 650, 4},
                          Caso{CasoNave::VientoOpuesto, 650, 4}, Caso{CasoNave::Mantenimiento, 650, 4},
                          Caso{CasoNave::Permanente, 650, 1}})
        EXPECT_EQ(DuracionCaso(c.caso, c.altitud), c.clase) << static_cast<int>(c.caso) << " a " << c.altitud;
}

}  // namespace
