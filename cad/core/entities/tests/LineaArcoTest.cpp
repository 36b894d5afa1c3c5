/*
 * Checks lines, arcs and circles against values worked out by hand: drawing on the canvas, HPGL
 * output, editing, reference points, and breaking, trimming and extending. Expected canvas text is
 * in pixels with y turned over, 600 − y, while geometry is compared in world units. Operations
 * that create entities are checked through the store, so the expected positions depend on what the
 * same test stored earlier. Commands that ask for points read them from the scripted services,
 * which must be filled before the call. Reference point methods often take the pick from the same
 * point they write the answer to, so p is set again before such calls.
 */
#include "Escena.h"

using namespace cad;
using namespace cad::pruebas;

using Linea = Escena;
using Arco = Escena;
using Circulo = Escena;

TEST_F(Linea, BorraCambiaYRedibujaConSusModos) {
    CAPAS().AnadeCapa("rayas", 255, 2, 3, 1);
    LINEAD plantilla({100, 100}, {300, 100});
    plantilla.Capa = 1;
    // The reference points to the stored copy; the template plays no further part.
    LINEAD& l = Almacenada<LINEAD>(ALMACENA_ENTIDAD(plantilla));
    // An arbitrary colour, set so that the end of the test can tell whether drawing gives the pen
    // back.
    PON_COLOR_PLUMA(77);
    l.REPRESENTA(-1);
    l.REPRESENTA(-2);
    l.REPRESENTA(5);
    LINEAD nueva({100, 100}, {100, 130});
    l.MODIFICA(nueva);
    // 200 pixels at a period of 15 give 13 full dashes and a fourteenth, starting at 295, cut to 5
    // pixels by the end of the line.
    const std::vector<std::string> esperado = {
        // -1: the layer's red, dashed (10 on, 5 off), width 3
        "MoveTo 100,500", "Pluma $000000FF 3 solido copia", "LineTo 110,500", "MoveTo 115,500", "LineTo 125,500",
        "MoveTo 130,500", "LineTo 140,500", "MoveTo 145,500", "LineTo 155,500", "MoveTo 160,500", "LineTo 170,500",
        "MoveTo 175,500", "LineTo 185,500", "MoveTo 190,500", "LineTo 200,500", "MoveTo 205,500", "LineTo 215,500",
        "MoveTo 220,500", "LineTo 230,500", "MoveTo 235,500", "LineTo 245,500", "MoveTo 250,500", "LineTo 260,500",
        "MoveTo 265,500", "LineTo 275,500", "MoveTo 280,500", "LineTo 290,500", "MoveTo 295,500", "LineTo 300,500"};
    const auto& todo = lienzo.Lineas();
    // Must stop the test when there are too few lines, because the next statement builds a range
    // of that length.
    ASSERT_GE(todo.size(), esperado.size());
    EXPECT_EQ(std::vector<std::string>(todo.begin(), todo.begin() + static_cast<long>(esperado.size())), esperado);
    // Highlight in colour value 2, then colour value 5; MODIFICA erases and
    // draws again in not-xor.
    const auto plumas = Llamadas("Pluma");
    // The erasing pen repeats the old look, colour 255 and width 3. The last one has colour 0 and
    // width 1 because nueva is on layer 0: MODIFICA takes over the layer as well as the points.
    EXPECT_EQ(plumas, (std::vector<std::string>{"Pluma $000000FF 3 solido copia", "Pluma $00000002 3 solido copia",
                                                 "Pluma $00000005 3 solido copia", "Pluma $000000FF 3 solido noxor",
                                                 "Pluma $00000000 1 solido noxor"}));
    EXPECT_EQ(lienzo.Lineas().back(), "LineTo 100,470");
    EXPECT_EQ(DA_COLOR_PLUMA(), 77);
    EXPECT_EQ(lienzo.pluma.ancho, 1);
    EXPECT_EQ(EDITOR().ModoDibujo, 4);
}

TEST_F(Linea, SoloSeDibujaLaQueTocaLaVentana) {
    // The cases cover a line wholly to the right, one wholly to the left, one with an end inside,
    // and two with both ends outside that still cross the window.
    struct Caso {
        PUNTO_PLANO a, b;
        bool dibujada;
    } casos[] = {{{900, 100}, {1000, 100}, false},
                 {{-10, -10}, {-20, 700}, false},
                 {{400, 300}, {2000, 300}, true},
                 {{-100, 300}, {900, 300}, true},
                 {{-1e12, 300}, {1e12, 300}, true}};
    for (const auto& c : casos) {
        // Emptied for each case, or strokes from an earlier one would count as drawn.
        lienzo.Vacia();
        LINEAD l(c.a, c.b);
        l.REPRESENTA(-1);
        EXPECT_EQ(!Llamadas("LineTo").empty(), c.dibujada) << c.a.X << "," << c.a.Y;
    }
    // Far-off ends reach the canvas as bounded integers.
    EXPECT_EQ(lienzo.Lineas().back(), "LineTo 1000000000,300");
}

TEST_F(Linea, HpglOrdenPorOrden) {
    CAPAS().AnadeCapa("verde", 3, 1, 1, 1);
    LINEAD l({100, 100}, {250.5, 100});
    l.Capa = 1;
    SALIDA_HPGL f;
    l.REPRESENTA(-2, &f);
    l.REPRESENTA(-1, &f);
    // Both modes plot alike, with the layer's colour 3 as pen. SP3 appears once because the second
    // pass needs no pen change. Coordinates are canvas pixels but keep their fraction, as in
    // 250.5.
    EXPECT_EQ(f.texto, "PU;SP3;PU;PA100,500;PD250.5,500;PU;PU;PA100,500;PD250.5,500;PU;");
    // Given an output to plot to, drawing must leave the screen alone.
    EXPECT_TRUE(lienzo.Lineas().empty());
}

TEST_F(Linea, TransformacionesConValoresAMano) {
    // The axis is y = 0 and (0, 1) goes to (1, 2), so a point (x, y) goes to (x + y, 2y): (20, 10)
    // becomes (30, 20) and (10, 0), on the axis, stays.
    const PUNTO_PLANO eje[2] = {{0, 0}, {1, 0}}, par[2] = {{0, 1}, {1, 2}};
    struct Caso {
        const char* nombre;
        std::function<void(LINEAD&)> opera;
        PUNTO_PLANO p1, p2;
    } casos[] = {
        {"gira", [](LINEAD& l) { l.GIRA({0, 0}, 90.0f); }, {0, 10}, {-10, 20}},
        {"escala", [](LINEAD& l) { l.ESCALA({10, 0}, 2.0f); }, {10, 0}, {30, 20}},
        {"desplaza", [](LINEAD& l) { l.DESPLAZA({1, 1}, {4, -3}); }, {13, -4}, {23, 6}},
        {"simetria", [](LINEAD& l) { l.SIMETRIA({0, 0}, {0, 1}); }, {-10, 0}, {-20, 10}},
        {"estira", [](LINEAD& l) { l.ESTIRA({15, 5}, {25, 15}, {0, 0}, {5, 0}); }, {10, 0}, {25, 10}},
        {"afin", [&](LINEAD& l) { l.AFIN(eje, par); }, {10, 0}, {30, 20}},
        {"transforma", [](LINEAD& l) { l.TRANSFORMA({{10, 0}, {0, 5}, 180.0f, 1.0f, 1.0f}); }, {10, 5}, {0, -5}},
        // no axis: nothing changes
        {"simetria sin eje", [](LINEAD& l) { l.SIMETRIA({3, 3}, {3, 3}); }, {10, 0}, {20, 10}},
    };
    // In the "transforma" case the line turns about (10, 0) and then shifts by (0, 5): (20, 10) is
    // (10, 10) from the centre, turned (−10, −10), which gives (0, −10) and then (0, −5). In
    // "estira" the window holds only the second point, so only that one moves.
    for (const auto& c : casos) {
        LINEAD l({10, 0}, {20, 10});
        c.opera(l);
        SCOPED_TRACE(c.nombre);
        EsperaPunto(l.Punto1, c.p1.X, c.p1.Y, 1e-5);
        EsperaPunto(l.Punto2, c.p2.X, c.p2.Y, 1e-5);
    }
}

TEST_F(Linea, ParalelaDivisionYReferencias) {
    LINEAD l({0, 0}, {10, 0});
    l.PARALELA({5, 0}, 2.0f);  // on the line: to the right of its direction
    EsperaPunto(l.Punto1, 0, -2);
    // The pick only chooses the side: from y = −2 the line rises by the distance 1, however far
    // away the pick is.
    l.PARALELA({5, 7}, 1.0f);
    EsperaPunto(l.Punto2, 10, -1);

    LINEAD d({0, 0}, {8, 4});
    // One part or none needs no division point, so nothing is stored.
    d.DIVIDE(1);
    d.DIVIDE(0);
    EXPECT_EQ(NUMERO_ENTIDADES(), 0);
    // Four parts have three inner points, each a step of (2, 1) further on. The line itself is not
    // in the store, so the count is just the points.
    d.DIVIDE(4);
    ASSERT_EQ(NUMERO_ENTIDADES(), 3);
    EsperaPunto(Almacenada<PUNTOD>(1).Posicion, 2, 1);
    EsperaPunto(Almacenada<PUNTOD>(2).Posicion, 4, 2);
    EsperaPunto(Almacenada<PUNTOD>(3).Posicion, 6, 3);
    EXPECT_EQ(Almacenada<PUNTOD>(3).Capa, 0);

    LINEAD r({0, 0}, {10, 0});
    PUNTO_PLANO p{5, 3};
    EXPECT_EQ(r.PUNTO_FINAL(p), 1);
    EsperaPunto(p, 10, 0);  // equally far: the second point
    p = {15, 3};
    r.PUNTO_CERCANO(p);
    EsperaPunto(p, 15, 0);  // the foot on the whole line
    r.PUNTO_MEDIO(p);
    EsperaPunto(p, 5, 0);
    EXPECT_EQ(r.PUNTO_PERPENDICULAR({3, -4}, p), 1);
    EsperaPunto(p, 3, 0);
    // A line has no centre, tangent or insertion point; the three zero answers are added up in one
    // check.
    EXPECT_EQ(r.PUNTO_CENTRO(p) + r.PUNTO_TANGENTE({0, 0}, p) + r.PUNTO_INSERCION(p), 0);
    PUNTO_PLANO mn, mx;
    LINEAD(PUNTO_PLANO{3, 9}, PUNTO_PLANO{-1, 2}).LIMITES(mn, mx);
    EsperaPunto(mn, -1, 2);
    EsperaPunto(mx, 3, 9);
}

TEST_F(Linea, PartirEntreDosPuntos) {
    LINEAD& l = Almacenada<LINEAD>(ALMACENA_ENTIDAD(*std::make_unique<LINEAD>(PUNTO_PLANO{0, 0}, PUNTO_PLANO{10, 0})));
    // Both picks project onto (4, 0), so the line is split there without losing any length. The
    // original keeps the first part and a new entity with its own handle takes the rest.
    servicios.AnadePunto(4, 1);
    servicios.AnadePunto(4, -1);
    EXPECT_EQ(l.PARTE(), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), 2);
    EsperaPunto(l.Punto2, 4, 0);
    EsperaPunto(Almacenada<LINEAD>(2).Punto1, 4, 0);
    EsperaPunto(Almacenada<LINEAD>(2).Punto2, 10, 0);
    EXPECT_NE(Almacenada<LINEAD>(2).Handle, l.Handle);

    // The line now runs from 0 to 4. Breaking from its very start to 3 leaves only one piece, so
    // it is shortened in place and nothing is stored.
    servicios.AnadePunto(0, 0);
    servicios.AnadePunto(3, 0);
    EXPECT_EQ(l.PARTE(), 1);
    EsperaPunto(l.Punto1, 3, 0);
    EsperaPunto(l.Punto2, 4, 0);
    EXPECT_EQ(NUMERO_ENTIDADES(), 2);

    servicios.AnadePunto(20, 0);  // beyond the segment
    servicios.AnadePunto(3.5, 0);
    EXPECT_EQ(l.PARTE(), 0);
    EXPECT_EQ(l.PARTE(), 0);  // no answer to the request
}

TEST_F(Linea, RecortarYAlargar) {
    CIRCULOD circulo;
    circulo.Centro = {5, 0}, circulo.Radio = 2;
    LINEAD l({0, 0}, {10, 0});
    // The circle crosses the line at x = 3 and x = 7. The pick at 1 removes the stretch up to the
    // nearer crossing; the part beyond 7 stays.
    EXPECT_EQ(l.RECORTA({1, 0}, circulo), 1);
    EsperaPunto(l.Punto1, 3, 0);
    EsperaPunto(l.Punto2, 10, 0);

    LINEAD borde({10, -5}, {10, 5}), cruzada({3, -5}, {3, 5}), paralela({0, 1}, {10, 1});
    LINEAD a({0, 0}, {5, 0});
    // This edge crosses at x = 3, already within the line, and the next one is parallel, so
    // neither gives the end anywhere to grow to.
    EXPECT_EQ(a.ALARGA({4, 0}, cruzada), 0);
    EXPECT_EQ(a.ALARGA({4, 0}, paralela), 0);
    // The pick at x = 4 is nearer the second point, so that end is the one that moves.
    EXPECT_EQ(a.ALARGA({4, 0}, borde), 1);
    EsperaPunto(a.Punto2, 10, 0);

    CIRCULOD lejos;
    lejos.Centro = {20, 0}, lejos.Radio = 5;
    LINEAD b({0, 0}, {5, 0});
    // The circle offers crossings at 15 and 25; the line stops at the first one it reaches.
    EXPECT_EQ(b.ALARGA({4, 0}, lejos), 1);
    EsperaPunto(b.Punto2, 15, 0);

    // Only the right half of the circle is there: (25, 0) is the one crossing,
    // and it already lies on the line; the other point is no crossing at all,
    // so nothing is extended (not to 1e20).
    ARCOD mitad;
    mitad.Centro = {20, 0}, mitad.Radio = 5, mitad.AnguloInicial = -90, mitad.AnguloFinal = 90;
    LINEAD c({22, 0}, {40, 0});
    EXPECT_EQ(c.ALARGA({23, 0}, mitad), 0);
    EsperaPunto(c.Punto1, 22, 0);
    PUNTOD punto;
    EXPECT_EQ(c.RECORTA({23, 0}, punto) + c.ALARGA({23, 0}, punto), 0);

    PUNTO_PLANO x1, x2;
    ARCOD arriba;
    arriba.Centro = {0, 0}, arriba.Radio = 1, arriba.AnguloInicial = 100, arriba.AnguloFinal = 170;
    // The line touches the full circle at 90°, outside the arc's 100°–170°. Without a crossing
    // both points come back as 1e20, so callers must look at the returned count before using them.
    EXPECT_EQ(INTERSECCION_LINEA_ARCO(x1, x2, LINEAD({-5, 1}, {5, 1}), arriba, 1), 0);
    EsperaPunto(x1, 1e20, 1e20);
    EsperaPunto(x2, 1e20, 1e20);
}

TEST_F(Arco, DibujoPasoAPasoEnCincoTrazosCrecientes) {
    ARCOD a;
    a.Centro = {400, 300}, a.Radio = 100, a.AnguloInicial = 0, a.AnguloFinal = 360;
    EDITOR().DibujoPasoAPaso = true;
    a.REPRESENTA(-1);
    // n = trunc(200 · 25 / 800) = 6; the sixth chord is 0 and is skipped.
    const auto arcos = Llamadas("Arc");
    ASSERT_EQ(arcos.size(), 6u);
    // The first sector ends at 60°: x = 400 + 50 and y = 300 − 86.6, cut to 213.
    EXPECT_EQ(arcos[0], "Arc 300,400,500,200,500,300,450,213");
    EXPECT_EQ(arcos[2], "Arc 300,400,500,200,500,300,300,299");
    EXPECT_EQ(arcos[5], "Arc 300,400,500,200,500,300,500,300");
    // Five pauses for six arcs; the last arc ends where it starts and is the whole circle.
    EXPECT_EQ(esperas, (std::vector<float>{10, 10, 10, 10, 10}));
}

TEST_F(Arco, TresPuntosBarridoYReferencias) {
    ARCOD a;
    ASSERT_EQ(ARCO_TRES_PUNTOS({1, 0}, {0, 1}, {-1, 0}, a), 1);
    EsperaPunto(a.Centro, 0, 0, 1e-8);
    EXPECT_NEAR(a.Radio, 1, 1e-8);
    EXPECT_NEAR(a.AnguloInicial, 0, 1e-8);
    EXPECT_NEAR(a.AnguloFinal, 180, 1e-8);
    EXPECT_TRUE(a.Antihorario);
    // Going through the bottom instead of the top gives the same end angles; only the direction
    // flag tells the two half circles apart.
    ASSERT_EQ(ARCO_TRES_PUNTOS({1, 0}, {0, -1}, {-1, 0}, a), 1);
    EXPECT_FALSE(a.Antihorario);
    EXPECT_NEAR(a.AnguloFinal, 180, 1e-8);
    // A marker value: three points in a line define no circle, and the arc passed in must come
    // back untouched.
    a.Radio = 7;
    EXPECT_EQ(ARCO_TRES_PUNTOS({0, 0}, {1, 1}, {2, 2}, a), 0);
    EXPECT_EQ(a.Radio, 7);

    ARCOD b;
    b.Centro = {0, 0}, b.Radio = 10, b.AnguloInicial = 300, b.AnguloFinal = 30;
    PUNTO_PLANO p;
    // The sweep from 300° to 30° passes through 0° and measures 90°, so its middle is 345° and not
    // the plain average, 165°.
    b.PUNTO_MEDIO(p);
    EsperaPunto(p, 10 * std::cos(345 * M_PI / 180), 10 * std::sin(345 * M_PI / 180), 1e-6);
    // Three parts of 30° put the inner points at 330° and 0°.
    b.DIVIDE(3);
    ASSERT_EQ(NUMERO_ENTIDADES(), 2);
    EsperaPunto(Almacenada<PUNTOD>(1).Posicion, 10 * std::cos(330 * M_PI / 180), -5, 1e-6);
    EsperaPunto(Almacenada<PUNTOD>(2).Posicion, 10, 0, 1e-6);
    PUNTO_PLANO mn, mx;
    // The right edge is 10 because the sweep includes 0°; the left edge, 5, and the bottom come
    // from the start at 300°, and the top, 5, from the end at 30°.
    b.LIMITES(mn, mx);
    EsperaPunto(mn, 5, -10 * std::sin(60 * M_PI / 180), 1e-5);
    EsperaPunto(mx, 10, 5, 1e-5);

    p = {0, -30};
    EXPECT_EQ(b.PUNTO_TANGENTE({10, 0}, p), 1);  // on the circle: l = 0
    EsperaPunto(p, 10, 0, 1e-9);
    // No tangent can be drawn from a point inside the circle.
    EXPECT_EQ(b.PUNTO_TANGENTE({1, 1}, p), 0);
    // From (20, 0): tangent points at (5, ±√75).
    p = {5, 9};
    // The tangent points lie at x = 100 / 20 = 5. The value already in p selects the upper one.
    EXPECT_EQ(b.PUNTO_TANGENTE({20, 0}, p), 1);
    EsperaPunto(p, 5, std::sqrt(75.0), 1e-6);
    // The foot at 90° lies outside the arc's sweep: perpendiculars are taken on the whole circle.
    EXPECT_EQ(b.PUNTO_PERPENDICULAR({0, 30}, p), 1);
    EsperaPunto(p, 0, 10, 1e-9);
    EXPECT_EQ(b.PUNTO_PERPENDICULAR({1, 1}, p), 0);

    ARCOD c;
    c.Centro = {0, 0}, c.Radio = 10, c.AnguloInicial = 0, c.AnguloFinal = 90;
    p = {5, 5};  // the middle of the chord S–E: E
    c.PUNTO_FINAL(p);
    EsperaPunto(p, 0, 10, 1e-6);
    p = {-3, -1};  // projection (−9.49, −3.16) outside the sweep: E is 16.2 from it, S 19.7
    c.PUNTO_CERCANO(p);
    EsperaPunto(p, 0, 10, 1e-6);
    p = {3, 4};
    // Within the sweep the pick is projected from the centre: (3, 4), at distance 5, is doubled to
    // reach radius 10.
    c.PUNTO_CERCANO(p);
    EsperaPunto(p, 6, 8, 1e-6);
}

TEST_F(Arco, ElHorarioSeDibujaDesdeSuFinal) {
    ARCOD a;
    a.Centro = {400, 300}, a.Radio = 100, a.AnguloInicial = 300, a.AnguloFinal = 30, a.Antihorario = false;
    a.REPRESENTA(-1);
    // From the ray at 30° to the ray at 300°: (486.6, 250) then (449.99…, 386.6), truncated.
    EXPECT_EQ(Llamadas("Arc"), (std::vector<std::string>{"Arc 300,400,500,200,486,250,449,386"}));
    SALIDA_HPGL f;
    a.REPRESENTA(-1, &f);
    // 270 chords of one degree from 30° on.
    size_t pd = 0;
    // Each search resumes one character after the last match, so every PD is counted once.
    for (size_t i = f.texto.find("PD"); i != std::string::npos; i = f.texto.find("PD", i + 1)) ++pd;
    EXPECT_EQ(pd, 270u);
    // A match at index 0 means the text starts with this prefix. The start point keeps its
    // decimals here, whereas the canvas call cut it to 486.
    EXPECT_EQ(f.texto.rfind("PU;SP0;PU;PA486.603,250;", 0), 0u);
}

TEST_F(Arco, EdicionConValoresAMano) {
    ARCOD a;
    a.Centro = {0, 0}, a.Radio = 5, a.AnguloInicial = 0, a.AnguloFinal = 90;
    ARCOD b(a);
    // A pick outside the circle enlarges the radius, 5 + 2; one exactly on the curve, as below,
    // reduces it to 3.
    b.PARALELA({7, 0}, 2.0f);
    EXPECT_EQ(b.Radio, 7);
    // Each block of checks starts again from the untouched arc a.
    b.ASIGNA(a);
    b.PARALELA({5, 0}, 2.0f);
    EXPECT_EQ(b.Radio, 3);

    b.ASIGNA(a);
    // Mirroring on the y axis sends 0° to 180° and leaves 90° alone; the ends change places so
    // that the arc still runs counter-clockwise.
    b.SIMETRIA({0, 0}, {0, 1});
    EXPECT_NEAR(b.AnguloInicial, 90, 1e-6);
    EXPECT_NEAR(b.AnguloFinal, 180, 1e-6);
    b.SIMETRIA({2, 2}, {2, 2});
    EXPECT_NEAR(b.AnguloInicial, 90, 1e-6);

    b.ASIGNA(a);
    b.ESTIRA({-1, -1}, {1, 1}, {0, 0}, {3, 4});  // holds the centre only
    EsperaPunto(b.Centro, 3, 4);
    b.ESTIRA({4, -1}, {6, 1}, {0, 0}, {3, 4});  // holds part of the arc
    EsperaPunto(b.Centro, 3, 4);

    b.ASIGNA(a);
    // The radius takes the size of the X scale, 5 × 2 = 10, and the angles only turn by 30°: the
    // negative sign does not mirror them.
    b.TRANSFORMA({{0, 0}, {0, 0}, 30.0f, -2.0f, 1.0f});
    EXPECT_EQ(b.Radio, 10);
    EXPECT_EQ(b.AnguloInicial, 30);
    EXPECT_EQ(b.AnguloFinal, 120);

    b.ASIGNA(a);
    // The end angle passes a full turn and is folded: 90 + 350 − 360 = 80.
    b.GIRA({0, 0}, 350.0f);
    EXPECT_NEAR(b.AnguloInicial, 350, 1e-9);
    EXPECT_NEAR(b.AnguloFinal, 80, 1e-9);
}

TEST_F(Arco, PartirRecortarYAlargar) {
    ARCOD plantilla;
    plantilla.Centro = {0, 0}, plantilla.Radio = 10, plantilla.AnguloInicial = 0, plantilla.AnguloFinal = 90;
    ARCOD& a = Almacenada<ARCOD>(ALMACENA_ENTIDAD(plantilla));
    // The picks fall on the arc's own ends, 0° and 90°; the second counts by its direction
    // although it lies at distance 20. Nothing remains beyond 90°, so no second arc is stored.
    servicios.AnadePunto(10, 0);
    servicios.AnadePunto(0, 20);
    EXPECT_EQ(a.PARTE(), 1);
    EXPECT_EQ(NUMERO_ENTIDADES(), 1);
    EXPECT_NEAR(a.AnguloInicial, 90, 1e-9);

    ARCOD& b = Almacenada<ARCOD>(ALMACENA_ENTIDAD(plantilla));
    // Picks at 30° and 60° leave 0°–30° in the original and 60°–90° in a new arc at position 3.
    servicios.AnadePunto(10 * std::cos(M_PI / 6), 10 * std::sin(M_PI / 6));
    servicios.AnadePunto(10 * std::cos(M_PI / 3), 10 * std::sin(M_PI / 3));
    EXPECT_EQ(b.PARTE(), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), 3);
    EXPECT_NEAR(b.AnguloFinal, 30, 1e-6);
    EXPECT_NEAR(Almacenada<ARCOD>(3).AnguloInicial, 60, 1e-6);
    EXPECT_NEAR(Almacenada<ARCOD>(3).AnguloFinal, 90, 1e-6);

    // y = 5 crosses the half circle 0–180 at 30° and 150°; a pick at 170° cuts
    // at 150° and removes 150°–180°.
    ARCOD c(plantilla);
    c.AnguloFinal = 180;
    LINEAD recta({-20, 5}, {20, 5});
    EXPECT_EQ(c.RECORTA(EnAngulo({0, 0}, 10, 170), recta), 1);
    EXPECT_NEAR(c.AnguloInicial, 0, 1e-9);
    EXPECT_NEAR(c.AnguloFinal, 150, 1e-4);

    // x = −5 meets the whole circle at 120° and 240°: the end at 90° grows to 120°.
    ARCOD d(plantilla);
    LINEAD borde({-5, -20}, {-5, 20});
    EXPECT_EQ(d.ALARGA({-1, 9.9}, borde), 1);
    EXPECT_NEAR(d.AnguloFinal, 120, 1e-6);
    CIRCULOD circulo;
    circulo.Centro = {30, 0}, circulo.Radio = 1;
    // This circle ends 19 units short of the arc's own circle, so there is nothing to extend to.
    EXPECT_EQ(d.ALARGA({-1, 9.9}, circulo), 0);
}

TEST_F(Arco, ImagenAfinEnCuerdasDeUnGrado) {
    // The pair maps a point to itself, which makes the affinity the identity. The axis runs at y =
    // −100, clear of that point, because a pair lying on the axis would determine nothing.
    const PUNTO_PLANO eje[2] = {{0, -100}, {1, -100}}, par[2] = {{0, 0}, {0, 0}};
    struct Caso {
        double inicio, fin;
        bool antihorario;
        size_t tramos;
        double primero, ultimo;
    } casos[] = {{10.5, 12, true, 2, 10.5, 12}, {0, 360, true, 360, 0, 360}, {90, 0, false, 90, 0, 90}};
    // 10.5° to 12° takes two chords, since the leftover half degree needs one of its own. The
    // clockwise arc from 90° to 0° is traced from its end, so its polyline starts at 0°.
    for (const auto& c : casos) {
        ARCOD a;
        a.Centro = {0, 0}, a.Radio = 10, a.AnguloInicial = c.inicio, a.AnguloFinal = c.fin, a.Antihorario = c.antihorario;
        a.Capa = 0;
        // The store grows with each case, so the count is taken again every time.
        const int antes = NUMERO_ENTIDADES();
        a.AFIN(eje, par);  // the identity: the points stay on the circle
        ASSERT_EQ(NUMERO_ENTIDADES(), antes + 1);
        auto& p = Almacenada<POLILINEAD>(NUMERO_ENTIDADES());
        EXPECT_EQ(p.Segmentos.size(), c.tramos);
        EsperaPunto(dynamic_cast<LINEAD&>(p.DaSegmento(0)).Punto1, 10 * std::cos(c.primero * M_PI / 180),
                    10 * std::sin(c.primero * M_PI / 180), 1e-6);
        EsperaPunto(dynamic_cast<LINEAD&>(p.DaSegmento(p.NumeroSegmentos() - 1)).Punto2,
                    10 * std::cos(c.ultimo * M_PI / 180), 10 * std::sin(c.ultimo * M_PI / 180), 1e-6);
        // The polyline replaces the arc, which is marked dead.
        EXPECT_EQ(a.Viva, 0);
    }
    // Axis y = 0, (0, 1) ↦ (0, 2): the circle becomes the ellipse x² + y²/4 = 100.
    const PUNTO_PLANO eje2[2] = {{0, 0}, {1, 0}}, par2[2] = {{0, 1}, {0, 2}};
    CIRCULOD c;
    c.Centro = {0, 0}, c.Radio = 10;
    c.AFIN(eje2, par2);
    auto& e = Almacenada<POLILINEAD>(NUMERO_ENTIDADES());
    ASSERT_EQ(e.NumeroSegmentos(), 360);
    // Segments count from 0, so number 89 is the ninetieth chord and ends at 90°, where (0, 10)
    // has been stretched to (0, 20).
    const auto& s90 = dynamic_cast<LINEAD&>(e.DaSegmento(89));
    EsperaPunto(s90.Punto2, 0, 20, 1e-6);
    EsperaPunto(dynamic_cast<LINEAD&>(e.DaSegmento(359)).Punto2, 10, 0, 1e-6);
    EXPECT_EQ(c.Viva, 0);
    // A degenerate affinity changes nothing.
    CIRCULOD d;
    d.Radio = 1;
    const PUNTO_PLANO ejeNulo[2] = {{1, 1}, {1, 1}};
    const int antes = NUMERO_ENTIDADES();
    // Two equal points give no axis direction: no polyline is stored and the circle stays alive.
    d.AFIN(ejeNulo, par2);
    EXPECT_EQ(NUMERO_ENTIDADES(), antes);
    EXPECT_EQ(d.Viva, 1);
}

TEST_F(Circulo, VentanaDivisionYPartir) {
    // Three layers are added so that index 3, used below to see whether copies keep the layer,
    // exists.
    CAPAS().AnadeCapa("a", 1, 1, 1, 1), CAPAS().AnadeCapa("b", 1, 1, 1, 1), CAPAS().AnadeCapa("c", 1, 1, 1, 1);
    CIRCULOD c;
    c.Centro = {400, 300}, c.Radio = 10, c.Capa = 3;
    ARCOD a;
    c.ComoArco(a);
    EXPECT_EQ(a.AnguloInicial, 0);
    EXPECT_EQ(a.AnguloFinal, 360);
    EXPECT_TRUE(a.Antihorario);
    EXPECT_EQ(a.Capa, 3);

    CIRCULOD grande;
    grande.Centro = {400, 300}, grande.Radio = 5000;
    // The window lies wholly inside this circle, far from its curve, so even the crossing test
    // answers 0 and nothing is drawn.
    EXPECT_EQ(grande.EN_VENTANA({0, 0}, {800, 600}, 1), 0);
    grande.REPRESENTA(-1);
    EXPECT_TRUE(Llamadas("Arc").empty());
    // A corner of its square in the window draws it, though the curve misses it.
    CIRCULOD esquina;
    esquina.Centro = {-100, -100}, esquina.Radio = 110;
    esquina.REPRESENTA(-1);
    EXPECT_EQ(Llamadas("Arc").size(), 1u);

    c.DIVIDE(1);
    EXPECT_EQ(NUMERO_ENTIDADES(), 0);
    // Four parts of a closed circle would have four division points, but only those at 90°, 180°
    // and 270° are stored; the one at 0° is left out.
    c.DIVIDE(4);
    ASSERT_EQ(NUMERO_ENTIDADES(), 3);
    EsperaPunto(Almacenada<PUNTOD>(1).Posicion, 400, 310, 1e-6);
    EsperaPunto(Almacenada<PUNTOD>(2).Posicion, 390, 300, 1e-6);
    EsperaPunto(Almacenada<PUNTOD>(3).Posicion, 400, 290, 1e-6);

    PUNTO_PLANO p{1, 2};
    // A circle has neither ends nor a middle; both calls return 0 and must leave p as it was.
    EXPECT_EQ(c.PUNTO_FINAL(p) + c.PUNTO_MEDIO(p), 0);
    EsperaPunto(p, 1, 2);

    servicios.AnadePunto(420, 300);
    servicios.AnadePunto(400, 320);
    // The stretch from the first pick to the second, 0° to 90° counter-clockwise, is removed. A
    // circle cannot hold a gap, so it is marked dead and an arc from 90° round to 0° is stored at
    // position 4, after the three points, on the same layer.
    EXPECT_EQ(c.PARTE(), 1);
    EXPECT_EQ(c.Viva, 0);
    auto& resto = Almacenada<ARCOD>(4);
    EXPECT_NEAR(resto.AnguloInicial, 90, 1e-9);
    EXPECT_NEAR(resto.AnguloFinal, 0, 1e-9);
    EXPECT_EQ(resto.Capa, 3);
}
