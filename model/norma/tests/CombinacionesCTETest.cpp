// The combination rule against lists written by hand from DB SE 4.2.2 and
// Table 4.2 (γG 1.35 / 0.80, γQ 1.5; ψ0 snow 0.7 above 1000 m and 0.5 below,
// wind 0.6, offices 0.7, roof maintenance 0).
#include "model/norma/CombinacionesCTE.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using namespace norma;

// "1.35·G1 + 1.5·Q3 + 0.9·Q4": factor and case number of every term.
std::string Texto(const Combinacion& k) {
    std::string t;
    for (const FactorCaso& f : k) {
        char b[16];
        const std::string factor(b, std::to_chars(b, b + sizeof b, f.factor).ptr);
        t += (t.empty() ? "" : " + ") + factor + "·" + std::to_string(f.numero);
    }
    return t;
}

std::vector<std::string> Textos(const std::vector<CasoCombinable>& casos, bool cte) {
    std::vector<std::string> r;
    for (const Combinacion& k : CombinacionesELU(casos, cte)) r.push_back(Texto(k));
    return r;
}

// The hall's six code cases: 1 permanent, 2 maintenance, 3 snow, 4 and 5 wind across A and B, 6 wind
// along the ridge.
std::vector<CasoCombinable> Nave(int categoriaNieve) {
    return {{1, 1}, {2, 14}, {3, categoriaNieve}, {4, 12}, {5, 12}, {6, 12}};
}

TEST(CombinacionesCTE, NaveA1100m) {
    // Snow above 1000 m: ψ0 0.7, 1.5·0.7 = 1.05 accompanying; wind 1.5·0.6 = 0.9.
    const std::vector<std::string> esperadas = {
        "1.35·1",
        "1.35·1 + 1.5·2", "1.35·1 + 1.5·3", "1.35·1 + 1.5·4", "1.35·1 + 1.5·5", "1.35·1 + 1.5·6",
        // Snow leading with each wind, one at a time; maintenance with nothing.
        "1.35·1 + 1.5·3 + 0.9·4", "1.35·1 + 1.5·3 + 0.9·5", "1.35·1 + 1.5·3 + 0.9·6",
        // Each wind leading with the snow, never with another wind.
        "1.35·1 + 1.05·3 + 1.5·4", "1.35·1 + 1.05·3 + 1.5·5", "1.35·1 + 1.05·3 + 1.5·6",
        "0.8·1 + 1.5·2", "0.8·1 + 1.5·3", "0.8·1 + 1.5·4", "0.8·1 + 1.5·5", "0.8·1 + 1.5·6",
    };
    EXPECT_EQ(Textos(Nave(10), true), esperadas);
}

TEST(CombinacionesCTE, NieveBajoLos1000mYOtrosCasos) {
    struct Caso {
        const char* nombre;
        std::vector<CasoCombinable> casos;
        bool cte;
        std::vector<std::string> esperadas;
        double nave = -1;  // from 0 the hall's combinations at that altitude
    };
    const Caso casos[] = {
        {"nieve a 660 m, un solo viento",
         {{1, 1}, {3, 11}, {4, 12}},
         true,
         {"1.35·1", "1.35·1 + 1.5·3", "1.35·1 + 1.5·4", "1.35·1 + 1.5·3 + 0.9·4", "1.35·1 + 0.75·3 + 1.5·4",
          "0.8·1 + 1.5·3", "0.8·1 + 1.5·4"}},
        // Offices and snow act together; each of the two winds joins them in turn.
        {"oficinas, nieve y dos vientos, números salteados y la permanente en medio",
         {{7, 3}, {2, 1}, {9, 11}, {4, 12}, {5, 12}},
         true,
         {"1.35·2", "1.5·7 + 1.35·2", "1.35·2 + 1.5·9", "1.35·2 + 1.5·4", "1.35·2 + 1.5·5",
          "1.5·7 + 1.35·2 + 0.75·9 + 0.9·4", "1.5·7 + 1.35·2 + 0.75·9 + 0.9·5",
          "1.05·7 + 1.35·2 + 1.5·9 + 0.9·4", "1.05·7 + 1.35·2 + 1.5·9 + 0.9·5",
          "1.05·7 + 1.35·2 + 0.75·9 + 1.5·4", "1.05·7 + 1.35·2 + 0.75·9 + 1.5·5",
          "1.5·7 + 0.8·2", "0.8·2 + 1.5·9", "0.8·2 + 1.5·4", "0.8·2 + 1.5·5"}},
        // The EA-95 mode has no ψ: 1.05 for every accompanying case, the same exclusions.
        {"modo EA-95",
         {{1, 1}, {2, 14}, {3, 11}, {4, 12}, {5, 12}},
         false,
         {"1.35·1", "1.35·1 + 1.5·2", "1.35·1 + 1.5·3", "1.35·1 + 1.5·4", "1.35·1 + 1.5·5",
          "1.35·1 + 1.5·3 + 1.05·4", "1.35·1 + 1.5·3 + 1.05·5", "1.35·1 + 1.05·3 + 1.5·4",
          "1.35·1 + 1.05·3 + 1.5·5", "0.8·1 + 1.5·2", "0.8·1 + 1.5·3", "0.8·1 + 1.5·4", "0.8·1 + 1.5·5"}},
        // No case of category 1: the first is the permanent one; a case with no category has ψ0 0.
        {"sin categorías",
         {{1, 0}, {2, 0}, {3, 0}},
         true,
         {"1.35·1", "1.35·1 + 1.5·2", "1.35·1 + 1.5·3", "0.8·1 + 1.5·2", "0.8·1 + 1.5·3"}},
        {"solo la permanente", {{1, 1}}, true, {"1.35·1"}},
        {"ninguna hipótesis", {}, true, {}},
        // The hall's combinations at 600 m. No maintenance case: its rows go; the snow's stay.
        {"sin mantenimiento",
         {{1, 1}, {3, 11}, {4, 12}},
         true,
         {"1.35·1 + 1.5·3", "1.35·1 + 1.5·3 + 0.9·4", "1.35·1 + 0.75·3 + 1.5·4", "0.8·1 + 1.5·4", "1.35·1",
          "1.35·1 + 1.5·4", "0.8·1 + 1.5·3"},
         600},
        // No snow: maintenance leads alone and with each wind; the wind leads alone.
        {"sin nieve",
         {{1, 1}, {2, 14}, {4, 12}},
         true,
         {"1.35·1 + 1.5·2", "1.35·1 + 1.5·2 + 0.9·4", "1.35·1 + 1.5·4", "0.8·1 + 1.5·4", "1.35·1",
          "0.8·1 + 1.5·2"},
         600},
        // A case of another category joins only the general rule's combinations; the EA-95 mode's
        // 1.05 for every accompanying case comes after the rows.
        {"oficinas y modo EA-95",
         {{1, 1}, {2, 14}, {3, 11}, {4, 12}, {7, 3}},
         false,
         {"1.35·1 + 1.5·2 + 0.75·3", "1.35·1 + 1.5·2 + 0.75·3 + 0.9·4", "1.35·1 + 1.5·3",
          "1.35·1 + 1.5·3 + 0.9·4", "1.35·1 + 0.75·3 + 1.5·4", "0.8·1 + 1.5·4", "1.35·1", "1.35·1 + 1.5·2",
          "1.35·1 + 1.5·4", "1.35·1 + 1.5·7", "1.35·1 + 1.5·3 + 1.05·4 + 1.05·7", "1.35·1 + 1.05·3 + 1.5·4 + 1.05·7",
          "1.35·1 + 1.05·3 + 1.05·4 + 1.5·7", "0.8·1 + 1.5·2", "0.8·1 + 1.5·3", "0.8·1 + 1.5·7"},
         600},
        {"nave sin hipótesis", {}, true, {}, 600},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<std::string> r = Textos(c.casos, c.cte);
        if (c.nave >= 0) {
            r.clear();
            for (const Combinacion& k : CombinacionesNave(c.casos, c.nave, c.cte)) r.push_back(Texto(k));
        }
        EXPECT_EQ(r, c.esperadas);
    }
}

// The hall's rows, typed from the hall's table of ultimate combinations (cases 1 permanent, 2 roof
// maintenance, 3 snow, 4 to 6 wind), with s = 1.5·ψ0 of the snow: 0.75 up to 1000 m (ψ0 0.5,
// 1000 m included, DB SE Table 4.2), 1.05 above (ψ0 0.7).
TEST(CombinacionesCTE, FilasDeLaNavePorAltitud) {
    struct Caso {
        double altitud;
        int categoriaNieve;  // as the hall's snow case is written: 10 from 1000 m up
        const char* s;
        // The general rule's combinations that no row is, after the rows.
        std::vector<std::string> otras;
    };
    const std::vector<std::string> otras = {
        "1.35·1", "1.35·1 + 1.5·2", "1.35·1 + 1.5·4", "1.35·1 + 1.5·5", "1.35·1 + 1.5·6", "0.8·1 + 1.5·2",
        "0.8·1 + 1.5·3"};
    // At 1000 m the snow's category 10 also makes the general rule's wind rows with the snow at 1.05.
    std::vector<std::string> otras1000 = otras;
    otras1000.insert(otras1000.begin() + 5, {"1.35·1 + 1.05·3 + 1.5·4", "1.35·1 + 1.05·3 + 1.5·5",
                                             "1.35·1 + 1.05·3 + 1.5·6"});
    const Caso casos[] = {{999, 11, "0.75", otras}, {1000, 10, "0.75", otras1000}, {1001, 10, "1.05", otras}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.altitud);
        const std::string s = c.s;
        std::vector<std::string> esperadas = {
            "1.35·1 + 1.5·2 + " + s + "·3",
            "1.35·1 + 1.5·2 + " + s + "·3 + 0.9·4",
            "1.35·1 + 1.5·2 + " + s + "·3 + 0.9·5",
            "1.35·1 + 1.5·2 + " + s + "·3 + 0.9·6",
            "1.35·1 + 1.5·3",
            "1.35·1 + 1.5·3 + 0.9·4",
            "1.35·1 + 1.5·3 + 0.9·5",
            "1.35·1 + 1.5·3 + 0.9·6",
            "1.35·1 + " + s + "·3 + 1.5·4",
            "1.35·1 + " + s + "·3 + 1.5·5",
            "1.35·1 + " + s + "·3 + 1.5·6",
            "0.8·1 + 1.5·4",
            "0.8·1 + 1.5·5",
            "0.8·1 + 1.5·6",
        };
        esperadas.insert(esperadas.end(), c.otras.begin(), c.otras.end());
        std::vector<std::string> r;
        for (const Combinacion& k : CombinacionesNave(Nave(c.categoriaNieve), c.altitud, true)) r.push_back(Texto(k));
        EXPECT_EQ(r, esperadas);
    }
}

}  // namespace

