/*
 * Puts small structures built in memory through the model's checks, its load combination generator
 * and its DXF line export. Nodes and bars are numbered from 0 in order of creation, and the
 * expected texts name them by those numbers. What a user would see comes back by two routes: Guion
 * holds message boxes, beeps and queued answers, and Listas holds the list windows. An answer has
 * to be queued before the call that asks for it.
 */
#include "mainwindow/ComprobacionesModelo.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace pruebas_ventana;
using plataforma::Respuesta;

// Stands in for the list window: each call adds a title with its lines, so a test can tell that no
// window, or exactly one, was asked for.
struct Listas {
    std::vector<std::pair<std::string, std::vector<std::string>>> mostradas;
    // The callback keeps a pointer to this object, so the Listas must outlive the check that
    // receives it.
    MuestraListaErrores Muestra() {
        return [this](const std::string& t, const std::vector<std::string>& l) { mostradas.emplace_back(t, l); };
    }
};

// Bar 0 runs from node 0 to node 1 and the case places bar 1. The message must appear exactly when
// the check fails: the same nodes in reverse order pass, and so does a repeated bar that is
// annulled.
TEST(ComprobacionesModelo, BarrasRepetidasSoloConLosMismosNudosEnElMismoSentido) {
    struct Caso {
        const char* nombre;
        int i2, j2, anula2;
        bool correcto;
    };
    const Caso casos[] = {
        {"misma barra", 0, 1, 0, false},
        {"sentido contrario", 1, 0, 0, true},
        {"repetida pero anulada", 0, 1, 1, true},
        {"otros nudos", 1, 2, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guion g;
        TTodaLaEstructura e;
        TNudo* n[3] = {Nudo(e, 0, 0), Nudo(e, 1, 0), Nudo(e, 2, 0)};
        Barra(e, n[0], n[1]);
        Barra(e, n[c.i2], n[c.j2])->ANULA = c.anula2;
        EXPECT_EQ(CompruebaBarrasRepetidas(e), c.correcto);
        EXPECT_EQ(g.Mostrado("Las barras 0 y 1 tienen los mismos nudos iniciales y finales. Corr\xEDjalo"), !c.correcto)
            << g.Todo();
    }
}

// A frame 0-1-2 on a pinned and a fixed support, plus one node placed per case.
TEST(ComprobacionesModelo, NudosSobreBarrasYNudosSinBarras) {
    struct Caso {
        const char* nombre;
        double x, y;
        int coaccion;
        std::vector<std::string> lineas;
    };
    // Bar 0 goes from (0,0) to (4,0). Node 3 at (2,0) lies inside it; at (6,0) and (-2,0) it is on
    // the same straight line but outside the segment, so just the missing bar is reported. Without
    // bars, a fixed node (111) is accepted and a pinned one (110) is not.
    const Caso casos[] = {
        {"en medio de la barra", 2, 0, 0, {"El nudo 3 no tiene ninguna barra", "La barra 0 pasa por encima del nudo :3"}},
        {"en la prolongaci\xF3n m\xE1s all\xE1 del final", 6, 0, 0, {"El nudo 3 no tiene ninguna barra"}},
        {"antes del inicio", -2, 0, 0, {"El nudo 3 no tiene ninguna barra"}},
        {"empotrado sin barras", 9, 9, 111, {}},
        {"articulado sin barras", 9, 9, 110, {"El nudo 3 no tiene ninguna barra"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guion g;
        TTodaLaEstructura e;
        TNudo* a = Nudo(e, 0, 0, 0, 110);
        TNudo* b = Nudo(e, 4, 0);
        TNudo* d = Nudo(e, 4, -3, 0, 111);
        Barra(e, a, b);
        Barra(e, b, d);
        Nudo(e, c.x, c.y, 0, c.coaccion);
        Listas l;
        // With No queued, a true result can only come from a check that did not need to ask.
        g.n.respuestas = {Respuesta::No};
        const bool sigue = CompruebaNudosBarras(e, l.Muestra());
        if (c.lineas.empty()) {
            EXPECT_TRUE(sigue);
            EXPECT_TRUE(l.mostradas.empty());
            continue;
        }
        EXPECT_FALSE(sigue);
        ASSERT_EQ(l.mostradas.size(), 1u);
        EXPECT_EQ(l.mostradas[0].first, "Nudos - Barras err\xF3neos");
        EXPECT_EQ(l.mostradas[0].second, c.lineas);
        EXPECT_TRUE(g.Mostrado("La estructura puede ser un mecanismo, \xBF" "Desea continuar?)")) << g.Todo();
    }
}

// The last node is past the end of bar 0, so the bar does not run over it. Its closeness to node 1
// gives one beep and no line, its missing bar gives the line, and the answer Si lets the
// calculation go on.
TEST(ComprobacionesModelo, SiElUsuarioSigueSeCalculaYLosNudosCercanosSoloPitan) {
    Guion g;
    TTodaLaEstructura e;
    TNudo* a = Nudo(e, 0, 0, 0, 111);
    TNudo* b = Nudo(e, 4, 0);
    Barra(e, a, b);
    Nudo(e, 4.05, 0);  // 0.05 from node 1 and without bars
    g.n.respuestas = {Respuesta::Si};
    Listas l;
    EXPECT_TRUE(CompruebaNudosBarras(e, l.Muestra()));
    EXPECT_EQ(g.n.pitidos, 1);
    ASSERT_EQ(l.mostradas.size(), 1u);
    EXPECT_EQ(l.mostradas[0].second, std::vector<std::string>{"El nudo 2 no tiene ninguna barra"});
}

// A hinge at the free end of a cantilever goes; the fixed end keeps its own.
TEST(ComprobacionesModelo, LaArticulacionDelExtremoLibreDesaparece) {
    struct Caso {
        int articulacion, libreAlFinal, esperada;
    };
    // Free end at the bar's end (node J) or at its start (node I).
    const Caso casos[] = {{2, 1, 0}, {3, 1, 1}, {1, 1, 1}, {1, 0, 0}, {3, 0, 2}, {2, 0, 2}, {0, 1, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.articulacion) + (c.libreAlFinal ? " libre al final" : " libre al inicio"));
        Guion g;
        TTodaLaEstructura e;
        TNudo* apoyo = Nudo(e, 0, 0, 0, 111);
        TNudo* libre = Nudo(e, 3, 0);
        TBarra* b = c.libreAlFinal ? Barra(e, apoyo, libre, c.articulacion) : Barra(e, libre, apoyo, c.articulacion);
        // Each node has its bar, so no list is expected and no callback is given. The hinge goes
        // without a message to the user.
        EXPECT_TRUE(CompruebaNudosBarras(e, nullptr));
        EXPECT_EQ(b->ARTICULACION, c.esperada);
        EXPECT_TRUE(g.n.mostrados.empty()) << g.Todo();
    }
    // A spatial fixed support keeps the hinge of its single bar: it is meant.
    Guion g;
    TTodaLaEstructura e;
    e.ESTRUCTURAESPACIAL = true;
    TNudo* apoyo = Nudo(e, 0, 0, 0, 111111);
    TNudo* otro = Nudo(e, 0, 3, 0, 111111);
    TBarra* b = Barra(e, apoyo, otro, 3);
    EXPECT_TRUE(CompruebaNudosBarras(e, nullptr));
    EXPECT_EQ(b->ARTICULACION, 3);
}

// Nothing reaches node 1, and node 3 has just an annulled bar, which does not count. With Si both
// nodes go, and the annulled bar with them; with No the four nodes stay.
TEST(ComprobacionesModelo, ReparaNudosSinBarrasBorraYRenumeraSoloConSi) {
    for (Respuesta r : {Respuesta::Si, Respuesta::No}) {
        Guion g;
        TTodaLaEstructura e;
        TNudo* a = Nudo(e, 0, 0);
        Nudo(e, 1, 1);  // no bar
        TNudo* c = Nudo(e, 2, 0);
        TNudo* d = Nudo(e, 3, 3);
        Barra(e, a, c);
        Barra(e, c, d)->ANULA = 1;  // only an annulled bar: none active
        g.n.respuestas = {r};
        ReparaNudosSinBarras(e);
        EXPECT_TRUE(g.Mostrado("Se han encontrado 2 nudos sin barras. \xBFReparar?")) << g.Todo();
        if (r == Respuesta::No) {
            EXPECT_EQ(e.TotalNudos(), 4);
            continue;
        }
        ASSERT_EQ(e.TotalNudos(), 2);
        EXPECT_EQ(e.Nudo(0)->NUMERO, 0);
        EXPECT_EQ(e.Nudo(1)->NUMERO, 1);
        // Old node 2, at X = 2, has moved up to number 1, and the surviving bar must still point
        // at it.
        EXPECT_DOUBLE_EQ(e.Nudo(1)->X, 2);
        ASSERT_EQ(e.TotalBarras(), 1);
        EXPECT_EQ(e.Barra(0)->NudoJ, e.Nudo(1));
    }
}

// EN 1995-1-2 3.4.2, 3.4.3 and 4.2.2: dchar = β0·t, def = dchar + k0·7 mm, k0 = t/20 below 20 min.
TEST(ComprobacionesModelo, ReduccionPorFuego) {
    // beta0 is in tenths of mm/min, so 7 means 0.7. canto and ancho are the millimetres lost in
    // depth and in width, summed over the exposed faces.
    struct Caso {
        int duracion, proteccion, beta0, caras;
        float canto, ancho;
    };
    // caras is a mask: faces 1 and 4 take from the depth, 2 and 8 from the width. So 2 | 8 | 1
    // loses 28 in depth and 2 · 28 = 56 in width.
    const Caso casos[] = {
        {30, 0, 7, 1, 28, 0},          // 0.7 mm/min · 30 = 21, + 7
        {30, 0, 7, 1 | 4, 56, 0},      // both depth faces
        {30, 0, 7, 2 | 8 | 1, 28, 56}, // three faces
        {10, 0, 7, 15, 2 * 10.5f, 2 * 10.5f},  // 7 + 7·10/20
        // 10 min left after the protection, charring at 2β (EN 1995-1-2 3.4.3.3): 1.6·10 + 7.
        {30, 20, 8, 4, 23, 0},
        // The protection outlasts the fire: no charring, but the zero-strength layer
        // grows over the protection's 45 min (4.2.2 (3)): 7·30/45 on each face.
        {30, 45, 7, 15, 2 * 7 * 30 / 45.0f, 2 * 7 * 30 / 45.0f},
    };
    for (const Caso& c : casos) {
        TBarra b;
        b.CARASAFECTADASFUEGO = c.caras;
        b.DURACIONRECUBRIMIENTOFUEGO = c.proteccion;
        // Starting from -1 shows that both results are written even when the loss is 0.
        float canto = -1, ancho = -1;
        CalculaReduccionFuego(b, c.duracion, c.beta0, canto, ancho);
        EXPECT_NEAR(canto, c.canto, 1e-4) << c.duracion << " " << c.caras;
        EXPECT_NEAR(ancho, c.ancho, 1e-4) << c.duracion << " " << c.caras;
    }
}

TEST(ComprobacionesModelo, BarrasDeMaderaConsumidasPorElFuego) {
    TTodasLasTablas tablas(TABLAS_PROGRAMA "/");
    tablas.BuscaTablas();
    TTodosLosMateriales materiales(1, TABLAS_PROGRAMA "/");
    // The first timber and the first steel are looked up by kind, so the test does not depend on
    // the library's codes. 0 means not found here and no material on a bar, hence the two asserts.
    int madera = 0, acero = 0;
    for (int i = 0; i < materiales.TotalMateriales(); ++i) {
        const TCARACTERISTICASMATERIAL* m = materiales.Material(i);
        if (m->TIPOMATERIAL == 2 && !madera) madera = m->CODIGO;
        if (m->TIPOMATERIAL == 1 && !acero) acero = m->CODIGO;
    }
    ASSERT_NE(madera, 0);
    ASSERT_NE(acero, 0);

    Guion g;
    TTodaLaEstructura e;
    e.FUEGO = 1;
    e.DURACIONFUEGO = 30;
    e.BETA0FUEGO = 7;  // 28 mm a face
    TNudo* a = Nudo(e, 0, 0, 0, 111);
    TNudo* b = Nudo(e, 0, 3);
    auto barra = [&](int material, double ancho, double canto, int caras) {
        TBarra* x = Barra(e, a, b);
        x->Material.CODIGO = material;
        x->BARRATAMANOFIJO = true;
        x->ANCHO = ancho;
        x->CANTO = canto;
        x->CARASAFECTADASFUEGO = caras;
        return x;
    };
    barra(madera, 100, 200, 15);  // 0: 44 × 144 left
    barra(madera, 56, 200, 10);   // 1: width 56 − 2·28 = 0, burnt through
    barra(acero, 10, 10, 15);     // 2: steel is not checked here
    barra(999, 100, 200, 15);     // 3: a material the library lacks
    TBarra* perfil = barra(madera, 0, 0, 15);  // 4: an IPE of table 12 in timber
    perfil->BARRATAMANOFIJO = false;
    perfil->TIPO = 12;
    perfil->TAMANO = 5;
    // Face 1 takes 28 mm from the depth. The thin end alone decides: 400 − 28 = 372 mm would
    // remain at the other one.
    TBarra* variable = barra(madera, 120, 0, 1);  // 5: tapered, smaller depth 20 < 28
    variable->TIPOCANTOMADERA = 1;
    variable->CANTOMAYORMADERA = 400;
    variable->CANTOMENORMADERA = 20;
    barra(0, 100, 100, 15);  // 6: no material at all, none general

    Listas l;
    EXPECT_FALSE(CompruebaBarrasFuego(e, tablas, materiales, l.Muestra()));
    ASSERT_EQ(l.mostradas.size(), 1u);
    EXPECT_EQ(l.mostradas[0].first, "Barras consumidas por el fuego");
    const std::string consumida = " se consume completamente antes del tiempo requerido de estabilidad al fuego. Rev\xEDsela";
    const std::vector<std::string> esperadas = {
        "La barra 1" + consumida,
        "La barra 3 tiene el material de c\xF3" "digo 999, que no est\xE1 en la biblioteca de materiales. No se puede "
        "comprobar a fuego.",
        "La barra 4 no es de secci\xF3n rectangular. El programa no contempla el c\xE1lculo de su estabilidad a fuego.",
        "La barra 4" + consumida,
        "La barra 5" + consumida,
    };
    // Order counts: the lines follow the bar numbers, and bar 4 has two in a row, since not being
    // rectangular does not spare it the burning check. Bar 6 has no line; its missing material is
    // told once, in a message box.
    EXPECT_EQ(l.mostradas[0].second, esperadas);
    EXPECT_EQ(g.Veces("No ha seleccionado material para la estructura"), 1) << g.Todo();

    // The same bars without the failing ones pass.
    TTodaLaEstructura sana;
    sana.DURACIONFUEGO = 30;
    sana.BETA0FUEGO = 7;
    TNudo* c = Nudo(sana, 0, 0);
    TNudo* d = Nudo(sana, 1, 0);
    TBarra* x = Barra(sana, c, d);
    x->Material.CODIGO = madera;
    x->BARRATAMANOFIJO = true;
    x->ANCHO = 100;
    x->CANTO = 200;
    x->CARASAFECTADASFUEGO = 15;
    Listas vacia;
    EXPECT_TRUE(CompruebaBarrasFuego(sana, tablas, materiales, vacia.Muestra()));
    EXPECT_TRUE(vacia.mostradas.empty());
}

// Combinations checked by hand against DB SE 4.2.2 (EN 1990 6.10): γG 1.35
// unfavourable and 0.8 favourable, γQ 1.5, accompanying actions 1.5·ψ0
// (snow below 1000 m ψ0 0.5, wind 0.6, offices 0.7, maintenance roofs 0).
TEST(ComprobacionesModelo, CombinacionesDeEstadoLimiteUltimo) {
    // Columns follow the order of hipotesis, not the load case numbers: with cases 1, 4 and 9, the
    // third column is compared with position 9 of the table.
    struct Caso {
        const char* nombre;
        int modo;
        std::vector<std::pair<int, int>> hipotesis;  // NUMERO, CATEGORIA
        std::vector<std::vector<float>> esperadas;   // by load case in list order
    };
    // Rows come in this order: the permanent load alone, each variable load alone with it, leading
    // loads with a companion, and each variable load with the favourable 0.8. The hall gives 1 + 4
    // + 4 + 4 = 13: its companions are each wind at 1.5 · 0.6 = 0.9 under the snow and the snow at
    // 0.75 under each wind.
    const Caso casos[] = {
        // The EA-95 mode: 1.05 for the accompanying case, no ψ.
        {"modo 0, tres hip\xF3tesis", 0, {{1, 1}, {2, 12}, {3, 11}},
         {{1.35f, 0, 0}, {1.35f, 1.5f, 0}, {1.35f, 0, 1.5f}, {1.35f, 1.5f, 1.05f}, {1.35f, 1.05f, 1.5f},
          {0.8f, 1.5f, 0}, {0.8f, 0, 1.5f}}},
        {"CTE, oficinas y mantenimiento, n\xFAmeros salteados", 2, {{1, 1}, {4, 3}, {9, 14}},
         {{1.35f, 0, 0}, {1.35f, 1.5f, 0}, {1.35f, 0, 1.5f}, {0.8f, 1.5f, 0}, {0.8f, 0, 1.5f}}},
        // A hall: maintenance never with snow or wind, and never two winds together (the snow with
        // each wind, each wind with the snow at 1.5·0.5).
        {"CTE, nave con dos vientos", 1, {{1, 1}, {2, 14}, {3, 11}, {4, 12}, {5, 12}},
         {{1.35f, 0, 0, 0, 0}, {1.35f, 1.5f, 0, 0, 0}, {1.35f, 0, 1.5f, 0, 0}, {1.35f, 0, 0, 1.5f, 0},
          {1.35f, 0, 0, 0, 1.5f}, {1.35f, 0, 1.5f, 0.9f, 0}, {1.35f, 0, 1.5f, 0, 0.9f}, {1.35f, 0, 0.75f, 1.5f, 0},
          {1.35f, 0, 0.75f, 0, 1.5f}, {0.8f, 1.5f, 0, 0, 0}, {0.8f, 0, 1.5f, 0, 0}, {0.8f, 0, 0, 1.5f, 0},
          {0.8f, 0, 0, 0, 1.5f}}},
        // Only the permanent action: 1.35·G is still an ultimate combination.
        {"una sola hip\xF3tesis", 1, {{1, 1}}, {{1.35f}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Guion g;
        TTodaLaEstructura e;
        e.MODOCALCULO = c.modo;
        // No case below uses load case 7, so this 9 disappears only if the generator clears the
        // old table instead of just overwriting the positions it needs.
        e.Combinaciones.Tabla.Coeficiente(7, 7) = 9;  // an old table goes
        e.Combinaciones.Tabla.AsignaNumeroCombinaciones(7);
        for (const auto& [numero, categoria] : c.hipotesis) Hipotesis(e, numero, categoria);
        ASSERT_TRUE(GeneraCombinacionesELU(e));
        const auto& t = e.Combinaciones.Tabla;
        ASSERT_EQ(t.NumeroCombinaciones, static_cast<int>(c.esperadas.size()));
        EXPECT_EQ(t.Coeficiente(7, 7), 0);
        for (size_t k = 0; k < c.esperadas.size(); ++k)
            for (size_t m = 0; m < c.hipotesis.size(); ++m)
                EXPECT_NEAR(t.Coeficiente(static_cast<int>(k) + 1, c.hipotesis[m].first), c.esperadas[k][m], 1e-6)
                    << "combinaci\xF3n " << k + 1 << ", hip\xF3tesis " << c.hipotesis[m].first;
    }
}

// The count grows as in the mode 0 case above, where two variable loads give 1 + 3 · 2 = 7 rows.
// When the total does not fit, nothing is generated, rather than the part that would fit.
TEST(ComprobacionesModelo, CombinacionesQueNoCabenEnLaTablaNoSeGeneran) {
    Guion g;
    TTodaLaEstructura e;
    e.MODOCALCULO = 1;
    for (int i = 1; i <= 35; ++i) Hipotesis(e, i, i == 1 ? 1 : 3);  // 1 + 3 · 34 = 103 > 100
    // This earlier table must survive the refusal, so the count has to be checked before anything
    // is cleared.
    e.Combinaciones.Tabla.Coeficiente(1, 1) = 2;
    e.Combinaciones.Tabla.AsignaNumeroCombinaciones(1);
    EXPECT_FALSE(GeneraCombinacionesELU(e));
    EXPECT_EQ(e.Combinaciones.Tabla.NumeroCombinaciones, 1);
    EXPECT_EQ(e.Combinaciones.Tabla.Coeficiente(1, 1), 2);
    EXPECT_TRUE(g.Mostrado("Con 35 hip\xF3tesis salen 103 combinaciones y la tabla admite 100. No se han generado."))
        << g.Todo();
}

// The annulled bar gives no LINE. A plane structure writes Y and Z as they are and a spatial one
// swaps them, so the end (1.5, -2.25, 0.125) comes out as 1.5, 0.125, -2.25.
TEST(ComprobacionesModelo, BarrasComoLineasDXF) {
    TTodaLaEstructura e;
    TNudo* a = Nudo(e, 0, 0, 0);
    TNudo* b = Nudo(e, 1.5, -2.25, 0.125);
    Barra(e, a, b);
    Barra(e, b, a)->ANULA = 1;
    // Codes 10, 20 and 30 hold the first end, 11, 21 and 31 the second. X is the same in both
    // modes and stays fixed; Y and Z are three-character marks, replaced below in a copy.
    const std::string linea =
        "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0.000000\r\n 20\r\n%Y1\r\n 30\r\n%Z1\r\n 11\r\n1.500000\r\n 21\r\n%Y2\r\n"
        " 31\r\n%Z2\r\n";
    auto texto = [&](const char* y1, const char* z1, const char* y2, const char* z2) {
        std::string l = linea;
        for (auto [de, a] : {std::pair{"%Y1", y1}, {"%Z1", z1}, {"%Y2", y2}, {"%Z2", z2}})
            l.replace(l.find(de), 3, a);
        return "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + l + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    };
    EXPECT_EQ(TextoBarrasDXF(e), texto("0.000000", "0.000000", "-2.250000", "0.125000"));
    e.ESTRUCTURAESPACIAL = true;
    EXPECT_EQ(TextoBarrasDXF(e), texto("0.000000", "0.000000", "0.125000", "-2.250000"));

    const std::string fichero = (pruebas::CarpetaTemporal() / "barras.dxf").string();
    ASSERT_TRUE(ExportaBarrasDXF(e, fichero));
    EXPECT_EQ(pruebas::LeeBytes(fichero), TextoBarrasDXF(e));
    EXPECT_FALSE(ExportaBarrasDXF(e, "/carpeta/que/no/existe/barras.dxf"));
}

}  // namespace
