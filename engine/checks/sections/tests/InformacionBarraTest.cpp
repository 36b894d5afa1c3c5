// The texts of a bar's check that name what its governing combination does.
#include "engine/checks/sections/InformacionBarra.h"

#include <gtest/gtest.h>

namespace {

using namespace motor;

// What compresses a rafter's bottom edge between the purlins, by the combination that governs its
// lateral-torsional check: wind suction where the combination is wind on the favourable permanent
// load (0.8 G), the gravity loads' hogging moment at the knee where it takes no wind.
TEST(CausaBordeInferior, LaDeLaCombinacionQueGobierna) {
    std::array<RegistroHipotesis, kRanurasHipotesis> h{};
    h[1] = {1, 1, 1, "Permanente"};
    h[2] = {1, 4, 11, "Nieve"};
    h[3] = {1, 4, 12, "Viento transversal B"};
    TablaCombinaciones t{};
    const struct {
        float g, s, w;
        const char* causa;
    } casos[] = {
        {1.35f, 1.5f, 0, "flector negativo de las cargas gravitatorias junto a los nudos; combinación 1: 1.35 "
                         "Permanente + 1.50 Nieve"},
        {0.8f, 0, 1.5f, "succión de viento, flector negativo; combinación 2: 0.80 Permanente + 1.50 Viento "
                        "transversal B"},
        // Wind on the unfavourable permanent load: the hogging moment of the combination, its terms named.
        {1.35f, 0.75f, 1.5f, "flector negativo; combinación 3: 1.35 Permanente + 0.75 Nieve + 1.50 Viento "
                             "transversal B"},
    };
    for (size_t c = 0; c < std::size(casos); ++c) {
        t.COEFICIENTES[0][c] = casos[c].g;
        t.COEFICIENTES[1][c] = casos[c].s;
        t.COEFICIENTES[2][c] = casos[c].w;
    }
    for (size_t c = 0; c < std::size(casos); ++c)
        EXPECT_EQ(COMPSEC2::CausaBordeInferior(t, h, 3, static_cast<int>(c)), casos[c].causa) << c;

    // The note of a rafter held every 1.5 m over 10.15 m names it; without a cause, the hogging moment alone.
    const auto l = COMPSEC2::LineasLongitudVuelco(1.5, 10.154, true, COMPSEC2::CausaBordeInferior(t, h, 3, 0));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1], "Borde inferior comprimido (flector negativo de las cargas gravitatorias junto a los nudos; "
                    "combinación 1: 1.35 Permanente + 1.50 Nieve): precisa tornapuntas en esos puntos; sin ellos, "
                    "longitud de vuelco 10.15 m (la barra)");
    EXPECT_EQ(COMPSEC2::LineasLongitudVuelco(1.5, 10.154, false)[1],
              "Ala inferior comprimida (flector negativo): precisa tornapuntas en esos puntos; sin ellos, longitud "
              "de vuelco 10.15 m (la barra)");
    // Held over the whole bar: one line, no note.
    EXPECT_EQ(COMPSEC2::LineasLongitudVuelco(10.154, 10.154, true).size(), 1u);
}

}  // namespace
