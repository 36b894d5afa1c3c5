// The line that ends a calculation, read from the bars' verdicts and their
// stations' check ratios.
#include "mainwindow/CalculoEstructura.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

namespace {

using namespace pruebas_ventana;

// A bar whose check ratio runs linearly from `a` at node I to `b` at node J
// over its 21 sections, in result table `tipo` (8 the member check, 9 the singular one).
void Ratios(TBarra* barra, double a, double b, int tipo = 8) {
    std::array<TPunto, EstacionesBarra> e{};
    for (int i = 0; i <= 20; ++i) e[static_cast<size_t>(i)].Y = a + (b - a) * i / 20;
    barra->AsignaResultados(tipo, 1, e);
}

struct Caso {
    double ratios[3][2];
    int codigos[3];  // the verdict each bar came back with: 1 stress, 2 slenderness, 4 deflection
    const char* texto;
};

void Comprueba(const Caso& c, int material, TTodosLosMateriales* materiales) {
    TTodaLaEstructura s;
    s.NUMERODETABLADEMATERIALGENERAL = material;
    TNudo* a = Nudo(s, 0, 0);
    TNudo* b = Nudo(s, 0, 3);
    TNudo* d = Nudo(s, 4, 3);
    TNudo* e = Nudo(s, 4, 0);
    TBarra* barras[] = {Barra(s, a, b), Barra(s, b, d), Barra(s, d, e)};
    for (int i = 0; i < 3; ++i) {
        Ratios(barras[i], c.ratios[i][0], c.ratios[i][1]);
        barras[i]->CODIGOFUERANORMA = c.codigos[i];
        barras[i]->VUELCO = 1;  // checked for lateral-torsional buckling
    }
    EXPECT_EQ(ResumenCalculo(s, materiales).Texto(), c.texto);
}

}  // namespace

// The count is the verdicts' (a bar failing by its deflection at 72 % fails);
// the largest is in whole per cent as the listing prints it, cut up to 1 and
// raised above it (1.004 is 101 %, never 100 %), named by its bar and, above 1, "NO CUMPLE".
TEST(ResumenCalculo, CuentaLasBarrasQueElListadoDaFueraDeNorma) {
    const Caso casos[] = {
        {{{0.2, 0.72}, {0.1, 0.3}, {0.72, 0.1}}, {0, 0, 0}, "C\xE1lculo terminado. Mayor aprovechamiento: 72 % en la barra 0"},
        {{{0.2, 1.004}, {0.1, 0.3}, {0.5, 0.1}}, {0, 0, 0}, "C\xE1lculo terminado. Mayor aprovechamiento: 101 % en la barra 0 (NO CUMPLE)"},
        {{{0.2, 0.5}, {1.189, 0.3}, {0.5, 0.1}}, {0, 1, 0},
         "C\xE1lculo terminado. 1 barra no cumple. Mayor aprovechamiento: 119 % en la barra 1 (NO CUMPLE)"},
        {{{0.2, 0.72}, {0.1, 0.3}, {0.5, 0.1}}, {4, 0, 0},
         "C\xE1lculo terminado. 1 barra no cumple. Mayor aprovechamiento: 72 % en la barra 0"},
        // Two steel bars that the listing gives as 119 %: the first is named.
        {{{0.2, 1.187}, {1.189, 0.3}, {0.5, 1.01}}, {3, 3, 1},
         "C\xE1lculo terminado. 3 barras no cumplen. Mayor aprovechamiento: 119 % en la barra 0 (NO CUMPLE)"},
        {{{0.2, 0.3}, {1.19, 0.3}, {0.5, 0.1}}, {0, 1, 0},
         "C\xE1lculo terminado. 1 barra no cumple. Mayor aprovechamiento: 119 % en la barra 1 (NO CUMPLE)"},
        // A far failing bar as the results file gives it back (2303.29 in single
        // precision is 2303.2900390625): the listing's 230329 %, not one more.
        {{{0.2, 0.3}, {static_cast<float>(2303.29), 0.3}, {0.5, 0.1}}, {0, 1, 0},
         "C\xE1lculo terminado. 1 barra no cumple. Mayor aprovechamiento: 230329 % en la barra 1 (NO CUMPLE)"},
    };
    for (const Caso& c : casos) Comprueba(c, 6, nullptr);

    TTodaLaEstructura sin;
    Barra(sin, Nudo(sin, 0, 0), Nudo(sin, 0, 3));
    EXPECT_EQ(ResumenCalculo(sin).Texto(), "C\xE1lculo terminado.");
}

// A timber bar whose only finding is its slenderness is the listing's "con
// esbeltez superior a 170", not out of code; a steel bar over its limit is
// out of code by it.
TEST(ResumenCalculo, LasBarrasDeMaderaMuyEsbeltasSeNombranAparte) {
    const std::filesystem::path carpeta = pruebas::CarpetaTemporal() / "resumen_esbeltas";
    std::filesystem::create_directories(carpeta);
    TTodosLosMateriales materiales(1, carpeta.string() + "/");
    ASSERT_NE(materiales.MaterialPorCodigo(24), nullptr);
    const Caso madera{{{0.2, 0.5}, {0.9, 0.3}, {0.5, 1.3}}, {2, 2, 3},
                      "C\xE1lculo terminado. 1 barra no cumple. 2 barras con esbeltez superior a 170. "
                      "Mayor aprovechamiento: 130 % en la barra 2 (NO CUMPLE)"};
    Comprueba(madera, 24, &materiales);
    // Timber lists its indices to the thousandth: 1.189 is above 1.187.
    const Caso indices{{{0.2, 1.187}, {1.189, 0.3}, {0.5, 1.01}}, {3, 3, 1},
                       "C\xE1lculo terminado. 3 barras no cumplen. Mayor aprovechamiento: 119 % en la barra 1 (NO CUMPLE)"};
    Comprueba(indices, 24, &materiales);
    const Caso acero{{{0.2, 0.5}, {0.9, 0.3}, {0.5, 0.6}}, {2, 0, 0},
                     "C\xE1lculo terminado. 1 barra no cumple. Mayor aprovechamiento: 90 % en la barra 1"};
    Comprueba(acero, 6, &materiales);
}

// A timber bar of variable depth or with an apex: its ratio at a station is the
// larger of its member check's and its singular check's (the tapered edge, the apex).
TEST(ResumenCalculo, LaBarraDeCantoVariableTomaLaMayorDeSusDosComprobaciones) {
    TTodaLaEstructura s;
    TBarra* b = Barra(s, Nudo(s, 0, 0), Nudo(s, 10, 1));
    b->TIPOCANTOMADERA = 1;
    Ratios(b, 0.5, 0.8, 8);
    Ratios(b, 0.9, 0.2, 9);
    const auto v = b->IndicesAprovechamiento();
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ((*v)[0], 0.9);
    EXPECT_DOUBLE_EQ((*v)[20], 0.8);
    EXPECT_EQ(ResumenCalculo(s).Texto(), "C\xE1lculo terminado. Mayor aprovechamiento: 90 % en la barra 0");
}

// In the first-order code mode a combination whose critical load factor is below
// 10 is named with its factor and what to do; none in the second-order mode, for a
// factor of 10 or more, or for one that did not converge (0).
TEST(ResumenCalculo, AvisaDelCoeficienteCriticoMenorQueDiezEnPrimerOrden) {
    const std::string aviso = ": el c\xE1lculo en primer orden no basta (DB SE-A 5.3.1): calcule en segundo orden "
                              "(modo 2) o con las longitudes de pandeo de estructura traslacional.";
    const struct {
        int modo;
        std::vector<std::pair<int, float>> factores;
        std::string texto;
    } casos[] = {
        {1, {{1, 6.999f}, {2, 12}}, " Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n 1 (6.999)" + aviso},
        {1, {{1, 6.999f}, {2, 12}, {3, 9.9996f}, {4, 0}},
         " Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n 1 (6.999) y en la 3 (9.999)" + aviso},
        {1, {{1, 10}, {2, 0}}, ""},
        {2, {{1, 6.999f}}, ""},
    };
    for (const auto& c : casos) {
        TTodaLaEstructura s;
        s.MODOCALCULO = c.modo;
        for (const auto& [p, alfa] : c.factores) s.AnadeCoeficienteCriticoPandeo(p, alfa);
        const Resumen r = ResumenCalculo(s);
        EXPECT_EQ(r.Texto(), "C\xE1lculo terminado." + c.texto);
        EXPECT_EQ(r.Frases().size(), c.texto.empty() ? 1u : 2u);
    }
}

// The checked bars left without a lateral-torsional length, which the check
// takes as braced, are named: timber always, steel when its series is of an I
// or H section (IPE, series 12; a tube, series 21, needs none), and steel only
// with the tables at hand. Bars without results or with a length are not.
TEST(ResumenCalculo, NombraLasBarrasSinComprobarAPandeoLateral) {
    const std::filesystem::path carpeta = pruebas::CarpetaTemporal() / "resumen_vuelco";
    std::filesystem::create_directories(carpeta);
    TTodosLosMateriales materiales(1, carpeta.string() + "/");
    TTodasLasTablas tablas(TABLAS_PROGRAMA "/");
    tablas.BuscaTablas();
    const struct {
        const char* que;
        int material;
        int tipos[3];
        float vuelcos[3];
        bool conTablas;
        const char* frase;  // after the largest ratio; empty: none
    } casos[] = {
        {"IPE sin longitud", 6, {12, 12, 12}, {0, 3, 0}, true, " Barras 0 y 2 sin comprobar a pandeo lateral (sin longitud de vuelco, tomadas como arriostradas)."},
        {"una", 6, {12, 21, 21}, {0, 0, 0}, true, " Barra 0 sin comprobar a pandeo lateral (sin longitud de vuelco, tomada como arriostrada)."},
        {"tubos", 6, {21, 21, 21}, {0, 0, 0}, true, ""},
        {"sin tablas", 6, {12, 12, 12}, {0, 0, 0}, false, ""},
        {"madera", 24, {0, 0, 0}, {0, 2, 0}, false, " Barras 0 y 2 sin comprobar a pandeo lateral (sin longitud de vuelco, tomadas como arriostradas)."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        TTodaLaEstructura s;
        s.NUMERODETABLADEMATERIALGENERAL = c.material;
        TNudo* n[4] = {Nudo(s, 0, 0), Nudo(s, 0, 3), Nudo(s, 4, 3), Nudo(s, 4, 0)};
        for (int i = 0; i < 3; ++i) {
            TBarra* b = Barra(s, n[i], n[i + 1]);
            b->TIPO = c.tipos[i];
            b->VUELCO = c.vuelcos[i];
            Ratios(b, 0.2, 0.5);
        }
        // A fourth bar without results is never named.
        Barra(s, n[0], n[2])->TIPO = 12;
        EXPECT_EQ(ResumenCalculo(s, &materiales, c.conTablas ? &tablas : nullptr).Texto(),
                  std::string("C\xE1lculo terminado. Mayor aprovechamiento: 50 % en la barra 0") + c.frase);
    }
}
