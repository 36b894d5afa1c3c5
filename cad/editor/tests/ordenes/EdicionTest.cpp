// The editing commands from input scripts on small fixtures, checked on the
// store against hand-worked geometry: fillets and tangents, trim, extend,
// divide and offset, transforms and arrays, property changes, erase, explode,
// listing and phases.
#include "cad/editor/dialogos/List.h"
#include "cad/editor/tests/ordenes/Plano.h"

#include "platform/ui/LienzoGrabador.h"

#include <cmath>

using namespace cad;
using namespace pruebas;

namespace {

// Whether the whole drawing was drawn again (the area cleared) while 'accion' ran.
template <typename F>
bool Redibuja(const F& accion) {
    plataforma::LienzoGrabador g;
    plataforma::Lienzo* lienzo = EDITOR().Lienzo;
    EDITOR().Lienzo = &g;
    accion();
    EDITOR().Lienzo = lienzo;
    for (const std::string& l : g.Lineas())
        if (l.rfind("FillRect", 0) == 0) return true;
    return false;
}

}  // namespace

TEST(Empalme, DosLineasRadioCeroYExcesivo) {
    struct Caso {
        const char* nombre;
        double l1[4], l2[4], p1[2], p2[2];
        const char* radio;
        int informa;
        double r1[4], r2[4];
        int arcos;
    } casos[] = {
        // Corner at (20,20), R 2: tangent points 2 from the corner, centre (22,22).
        {"esquina", {30, 20, 20, 20}, {20, 20, 20, 30}, {25, 20}, {20, 25}, "2 ", 1, {22, 20, 30, 20}, {20, 22, 20, 30}, 1},
        // Crossing lines, R 0: each keeps the picked side.
        {"cruce", {10, 20, 30, 20}, {20, 10, 20, 30}, {25, 20}, {20, 25}, "0 ", 1, {20, 20, 30, 20}, {20, 20, 20, 30}, 0},
        // Lines short of the corner, R 0: each extended at its nearer end.
        {"separadas", {10, 20, 18, 20}, {20, 22, 20, 30}, {15, 20}, {20, 26}, "0 ", 1, {10, 20, 20, 20}, {20, 20, 20, 30}, 0},
        // R 15 needs 15 along lines of 10: nothing changes.
        {"excesivo", {30, 20, 20, 20}, {20, 20, 20, 30}, {25, 20}, {20, 25}, "15 ", 0, {30, 20, 20, 20}, {20, 20, 20, 30}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Plano a;
        const int i1 = a.Linea(c.l1[0], c.l1[1], c.l1[2], c.l1[3]);
        const int i2 = a.Linea(c.l2[0], c.l2[1], c.l2[2], c.l2[3]);
        a.P(c.p1[0], c.p1[1]).P(c.p2[0], c.p2[1]).T({c.radio});
        EXPECT_EQ(a.Ejecuta("EMPALME"), c.informa);
        EXPECT_PUNTO(Linea(i1).Punto1, c.r1[0], c.r1[1]);
        EXPECT_PUNTO(Linea(i1).Punto2, c.r1[2], c.r1[3]);
        EXPECT_PUNTO(Linea(i2).Punto1, c.r2[0], c.r2[1]);
        EXPECT_PUNTO(Linea(i2).Punto2, c.r2[2], c.r2[3]);
        ASSERT_EQ(NUMERO_ENTIDADES(), 2 + c.arcos);
        if (c.arcos) {
            const ARCOD& arco = Entidad<ARCOD>(3);
            EXPECT_PUNTO(arco.Centro, 22, 22);
            EXPECT_DOUBLE_EQ(arco.Radio, 2);
            EXPECT_NEAR(arco.AnguloInicial, 180, 1e-6);
            EXPECT_NEAR(arco.AnguloFinal, 270, 1e-6);
        }
        if (!c.informa) EXPECT_EQ(a.Etiqueta(2), "El radio es excesivo");
        // The radius given is the next default.
        EXPECT_FLOAT_EQ(ValoresOrdenes().RadioEmpalme, std::stof(c.radio));
    }
}

TEST(Empalme, MismaLineaLineaYCirculoYVentana) {
    Plano a;
    const int l = a.Linea(10, 20, 30, 20);
    a.Circulo(50, 20, 5);
    a.P(15, 20).P(25, 20);
    EXPECT_EQ(a.Ejecuta("EMPALME"), 0);  // the same line twice
    a.P(15, 20).P(55, 20);
    EXPECT_EQ(a.Ejecuta("EMPALME"), 0);  // a line and a circle
    EXPECT_EQ(NUMERO_ENTIDADES(), 2);
    EXPECT_PUNTO(Linea(l).Punto1, 10, 20);
    // Entities chosen by windows: the point nearest each window's centre stands in for the pick.
    a.Limpia();
    const int h = a.Linea(30, 20, 20, 20);
    const int v = a.Linea(20, 20, 20, 30);
    a.T({"C ", "24,18 ", "32,22 ", "C ", "18,24 ", "22,32 ", "2 "});
    EXPECT_EQ(a.Ejecuta("EMPALME"), 1);
    EXPECT_PUNTO(Linea(h).Punto1, 22, 20);
    EXPECT_PUNTO(Linea(v).Punto1, 20, 22);
}

TEST(Empalme, LineaYArco) {
    // Line y = 20 up to x = 40, arc of centre (50,20) and radius 10 from 90 to 270.
    // The fillet circle of radius 2 touches y = 20 and, outside, the arc's
    // circle: centre (50 - sqrt(140), 22), tangent points (50 - sqrt(140), 20)
    // and (50 - 10 sqrt(140)/12, 20 + 2·10/12).
    Plano a;
    const int l = a.Linea(0, 20, 40, 20);
    CAPAS().AnadeCapa("ARCOS", 4, 1, 1, 1);
    const int ia = a.Arco(50, 20, 10, 90, 270);
    ENTIDADES()[ia]->Capa = 1;
    const double s = std::sqrt(140.0);
    a.P(20, 20).P(50 - 10 * std::cos(M_PI / 4), 20 + 10 * std::sin(M_PI / 4)).T({"2 "});
    EXPECT_EQ(a.Ejecuta("EMPALME"), 1);
    EXPECT_PUNTO(Linea(l).Punto1, 0, 20);
    EXPECT_PUNTO(Linea(l).Punto2, 50 - s, 20);
    const ARCOD& recortado = Entidad<ARCOD>(ia);
    EXPECT_NEAR(recortado.AnguloInicial, 90, 1e-6);
    EXPECT_NEAR(recortado.AnguloFinal, 180 - std::atan2(2.0, s) * 180 / M_PI, 1e-4);
    ASSERT_EQ(NUMERO_ENTIDADES(), 3);
    const ARCOD& f = Entidad<ARCOD>(3);
    EXPECT_PUNTO(f.Centro, 50 - s, 22);
    EXPECT_NEAR(f.AnguloInicial, 270, 1e-4);
    EXPECT_NEAR(f.AnguloFinal, 360 - std::atan2(2.0, s) * 180 / M_PI, 1e-4);
    EXPECT_EQ(f.Capa, 1);  // the picked arc's layer
}

TEST(DobleTangente, CirculosIgualesDistintosYConcentricos) {
    Plano a;
    a.Circulo(30, 30, 5);
    a.Circulo(60, 30, 5);
    a.P(30, 35).P(60, 35);
    EXPECT_EQ(a.Ejecuta("DT"), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), 4);
    EXPECT_PUNTO(Linea(3).Punto1, 30, 35);
    EXPECT_PUNTO(Linea(3).Punto2, 60, 35);
    EXPECT_PUNTO(Linea(4).Punto1, 30, 25);
    EXPECT_PUNTO(Linea(4).Punto2, 60, 25);
    // Radii 4 and 2, centres 20 apart: the tangents meet 40 from the larger
    // centre; the tangent point is where the radius is normal to the tangent,
    // sin a = 4/40 from the axis.
    a.Limpia();
    a.Circulo(20, 30, 4);
    a.Circulo(40, 30, 2);
    a.P(20, 34).P(40, 32);
    EXPECT_EQ(a.Ejecuta("DOBLETANGENTE"), 1);
    const double sa = 0.1, ca = std::sqrt(1 - sa * sa);
    EXPECT_PUNTO(Linea(3).Punto1, 20 + 4 * sa, 30 - 4 * ca);
    EXPECT_PUNTO(Linea(3).Punto2, 40 + 2 * sa, 30 - 2 * ca);
    EXPECT_PUNTO(Linea(4).Punto1, 20 + 4 * sa, 30 + 4 * ca);
    a.Limpia();
    a.Circulo(30, 30, 5);
    a.Circulo(30, 30, 2);
    a.P(35, 30).P(32, 30);
    EXPECT_EQ(a.Ejecuta("DT"), 0);
    EXPECT_EQ(NUMERO_ENTIDADES(), 2);
}

TEST(Recortes, RecortaAlargaDivideYParalela) {
    Plano a;
    const int l = a.Linea(10, 30, 50, 30);
    a.Linea(20, 20, 20, 40);
    a.Linea(40, 20, 40, 40);
    // The cutting line with the higher index (x = 40) is tried first and alone.
    a.T({"C ", "15,15 ", "45,25 ", "\r"}).P(45, 30).T({"\r"});
    EXPECT_EQ(a.Ejecuta("RECORTA"), 1);
    EXPECT_PUNTO(Linea(l).Punto1, 10, 30);
    EXPECT_PUNTO(Linea(l).Punto2, 40, 30);
    // ALARGA to a boundary: the picked end goes to it.
    const int corta = a.Linea(50, 50, 60, 50);
    a.Linea(70, 45, 70, 55);
    a.P(70, 52).T({"\r"}).P(58, 50).T({"\r"});
    EXPECT_EQ(a.Ejecuta("ALARGA"), 1);
    EXPECT_PUNTO(Linea(corta).Punto2, 70, 50);
    // DIVIDE: 3.9 parts are 3 (two points); 1, 0 or nothing change nothing.
    const int d = a.Linea(10, 60, 40, 60);
    int n = NUMERO_ENTIDADES();
    for (const char* partes : {"1 ", "0 ", "\r"}) {
        a.P(25, 60).T({partes});
        EXPECT_EQ(a.Ejecuta("DIVIDE"), 0);
    }
    a.P(25, 60).T({"3.9 "});
    EXPECT_EQ(a.Ejecuta("DIVIDE"), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), n + 2);
    EXPECT_PUNTO(Entidad<PUNTOD>(n + 1).Posicion, 20, 60);
    EXPECT_PUNTO(Entidad<PUNTOD>(n + 2).Posicion, 30, 60);
    // PARALELA: copies at the distance towards the side; a cancelled side ends
    // the command, keeping the copy made before it.
    n = NUMERO_ENTIDADES();
    a.T({"2 "}).P(25, 60).T({"25,65 "}).P(25, 60).T({"\xFF"});
    EXPECT_EQ(a.Ejecuta("PARALELA"), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), n + 1);
    EXPECT_PUNTO(Linea(n + 1).Punto1, 10, 62);
    EXPECT_PUNTO(Linea(d).Punto1, 10, 60);
    EXPECT_FLOAT_EQ(ValoresOrdenes().DistanciaParalela, 2);
}

TEST(Transformaciones, CopiaMatricesSimetriaYEscala) {
    Plano a;
    const int l = a.Linea(10, 10, 20, 10);
    // COPIA: the old index moves, the copy (new index) stays.
    a.P(15, 10).T({"\r", "0,0 ", "5,5 "});
    EXPECT_EQ(a.Ejecuta("C"), 1);
    EXPECT_PUNTO(Linea(l).Punto1, 15, 15);
    EXPECT_PUNTO(Linea(2).Punto1, 10, 10);
    // MATRIZ of 180 degrees in 3: copies at 60 and 120.
    a.Limpia();
    a.Linea(30, 30, 40, 30);
    a.P(35, 30).T({"\r", "30,30 ", "180 ", "3 "});
    EXPECT_EQ(a.Ejecuta("MATRIZ"), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), 3);
    EXPECT_PUNTO(Linea(2).Punto2, 35, 30 + 10 * std::sqrt(3.0) / 2);
    EXPECT_PUNTO(Linea(3).Punto2, 25, 30 + 10 * std::sqrt(3.0) / 2);
    // An angle of 0 is 360; 4 items are 90 apart; 1 item copies nothing.
    a.P(35, 30).T({"\r", "30,30 ", "0 ", "4 "});
    EXPECT_EQ(a.Ejecuta("MATRIZ"), 1);
    EXPECT_PUNTO(Linea(6).Punto2, 30, 20);
    a.P(35, 30).T({"\r", "30,30 ", "\r", "1 "});
    EXPECT_EQ(a.Ejecuta("MATRIZ"), 0);
    // MATRIZR 2 rows × 3 columns with B1 - B0 = (10,5): rows along x, columns along y.
    a.Limpia();
    PUNTOD p({20, 20});
    a.Guarda(p);
    a.P(20, 20).T({"\r", "0,0 ", "10,5 ", "2 ", "3 "});
    EXPECT_EQ(a.Ejecuta("MATRIZR"), 1);
    const double offsets[5][2] = {{0, 5}, {0, 10}, {10, 0}, {10, 5}, {10, 10}};
    ASSERT_EQ(NUMERO_ENTIDADES(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_PUNTO(Entidad<PUNTOD>(i + 2).Posicion, 20 + offsets[i][0], 20 + offsets[i][1]);
    // 0 rows ends without redraw; 0 columns redraws and reports nothing.
    EXPECT_FALSE(Redibuja([&] {
        a.P(20, 20).T({"\r", "0,0 ", "10,5 ", "0 "});
        EXPECT_EQ(a.Ejecuta("MATRIZR"), 0);
    }));
    EXPECT_TRUE(Redibuja([&] {
        a.P(20, 20).T({"\r", "0,0 ", "10,5 ", "2 ", "0 "});
        EXPECT_EQ(a.Ejecuta("MATRIZR"), 0);
    }));
    // SIMETRIA "N" keeps the entity and adds the mirrored one (the entity
    // itself is mirrored, the copy stays); "S" mirrors in place.
    a.Limpia();
    a.Linea(10, 10, 20, 10);
    a.P(15, 10).T({"\r", "30,0 ", "30,10 ", "X ", "N "});
    EXPECT_EQ(a.Ejecuta("SIMETRIA"), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), 2);
    EXPECT_PUNTO(Linea(1).Punto1, 50, 10);
    EXPECT_PUNTO(Linea(2).Punto1, 10, 10);
    a.P(15, 10).T({"\r", "30,0 ", "30,10 ", "S "});
    EXPECT_EQ(a.Ejecuta("SIMETRIA"), 1);
    EXPECT_EQ(NUMERO_ENTIDADES(), 2);
    EXPECT_PUNTO(Linea(2).Punto1, 50, 10);
    // ESCALA: 0 asks again; the factor is the next default.
    a.Limpia();
    a.Linea(10, 10, 20, 10);
    a.P(15, 10).T({"\r", "10,10 ", "0 ", "3 "});
    EXPECT_EQ(a.Ejecuta("ESCALA"), 1);
    EXPECT_PUNTO(Linea(1).Punto2, 40, 10);
    EXPECT_FLOAT_EQ(ValoresOrdenes().FactorEscala, 3);
}

TEST(Transformaciones, PresentacionesNoSeCopianYEstiraSoloEnElModelo) {
    Plano a;
    const int l = a.Linea(10, 10, 20, 10);
    PRESENTACIOND pres;
    pres.Punto = {12, 12};
    const int ip = a.Guarda(pres);
    // COPIA leaves the presentation where it is; MATRIZ copies only the line.
    a.T({"C ", "5,5 ", "25,15 ", "\r", "0,0 ", "5,0 "});
    EXPECT_EQ(a.Ejecuta("COPIA"), 1);
    EXPECT_EQ(NUMERO_ENTIDADES(), 3);
    EXPECT_PUNTO(Entidad<PRESENTACIOND>(ip).Punto, 12, 12);
    EXPECT_PUNTO(Linea(l).Punto1, 15, 10);
    // ESTIRA: the end inside the window moves; a block member does not.
    a.Limpia();
    const int libre = a.Linea(10, 10, 20, 10);
    const int miembro = a.Linea(10, 12, 20, 12);
    ENTIDADES()[miembro]->Bloque = BLOQUES().AnadeBloque({0, 0}, "B", 0);
    a.T({"18,5 ", "25,15 ", "0,0 ", "5,0 "});
    EXPECT_EQ(a.Ejecuta("ESTIRA"), 1);
    EXPECT_PUNTO(Linea(libre).Punto1, 10, 10);
    EXPECT_PUNTO(Linea(libre).Punto2, 25, 10);
    EXPECT_PUNTO(Linea(miembro).Punto2, 20, 12);
}

TEST(Propiedades, CapaAlturaCapaActualYFases) {
    Plano a;
    CAPAS().AnadeCapa("COTAS", 2, 1, 1, 1);
    const int l1 = a.Linea(10, 10, 20, 10);
    const int l2 = a.Linea(10, 20, 20, 20, 1);
    const int t1 = a.Texto(40, 10, "A", 2);
    const int t2 = a.Texto(40, 20, "B", 5);
    // CC with the reference among the selected: all take its layer.
    a.T({"C ", "0,0 ", "25,25 ", "\r"}).P(15, 20);
    EXPECT_EQ(a.Ejecuta("CC"), 1);
    EXPECT_EQ(ENTIDADES()[l1]->Capa, 1);
    // CTEX on lines and texts changes only the texts; a line as reference changes nothing.
    a.T({"C ", "0,0 ", "60,25 ", "\r"}).P(40.5, 20.5);
    EXPECT_EQ(a.Ejecuta("CTEX"), 1);
    EXPECT_FLOAT_EQ(Entidad<TEXTOD>(t1).Altura, 5);
    a.T({"C ", "0,0 ", "60,25 ", "\r"}).P(15, 10);
    EXPECT_EQ(a.Ejecuta("CTEX"), 0);
    // CCE: the picked entity's layer becomes current; the name shows, no snapshot.
    DibujoActual().CAPA_ACTUAL = 1;
    ENTIDADES()[l2]->Capa = 0;
    a.P(15, 20);
    EXPECT_EQ(a.Ejecuta("CCE"), 0);
    EXPECT_EQ(DibujoActual().CAPA_ACTUAL, 0);
    EXPECT_EQ(a.Etiqueta(1), "Capa : 0");
    // IGUALAFASE, then phase stepping.
    ENTIDADES()[t2]->Fase = 3;
    a.T({"C ", "0,0 ", "25,25 ", "\r"}).P(40.5, 20.5);
    EXPECT_EQ(a.Ejecuta("IGUALAFASE"), 1);
    EXPECT_EQ(ENTIDADES()[l1]->Fase, 3);
    REDIBUJA_DIBUJO(0);
    EXPECT_EQ(DibujoActual().FASE_MAXIMA, 3);
    DibujoActual().FASE_ACTUAL = 3;
    EXPECT_EQ(a.Ejecuta("AVANZAFASE"), 0);
    EXPECT_EQ(a.Ejecuta("RETROCEDEFASE"), 0);  // its value never takes a snapshot
    EXPECT_EQ(DibujoActual().FASE_ACTUAL, 2);
    DibujoActual().FASE_ACTUAL = 1;
    EXPECT_EQ(RETROCEDE_FASE(), 0);
    EXPECT_EQ(AVANZA_FASE(), 1);
}

TEST(Propiedades, BorraDescomponeYRedibujo) {
    Plano a;
    const int l = a.Linea(10, 10, 20, 10);
    const int c = a.Circulo(50, 50, 5);
    EXPECT_FALSE(Redibuja([&] {
        a.P(15, 10).T({"\r"});
        EXPECT_EQ(a.Ejecuta("BORRA"), 1);
    }));
    EXPECT_EQ(ENTIDADES()[l]->Viva, 0);
    EXPECT_TRUE(Redibuja([&] {
        a.P(55, 50).T({"\r"});
        EXPECT_EQ(a.Ejecuta("B"), 1);
    }));
    EXPECT_EQ(ENTIDADES()[c]->Viva, 0);
    // DESCOMP of three segments: three new lines, the polyline gone, the screen untouched.
    POLILINEAD pol;
    pol.AnadeSegmento(LINEAD({20, 30}, {30, 30}));
    pol.AnadeSegmento(LINEAD({30, 30}, {30, 40}));
    pol.AnadeSegmento(LINEAD({30, 40}, {20, 40}));
    pol.CalculaExtremos();
    const int ip = a.Guarda(pol);
    EXPECT_FALSE(Redibuja([&] {
        a.P(25, 30).T({"\r"});
        EXPECT_EQ(a.Ejecuta("DESCOMP"), 1);
    }));
    EXPECT_EQ(ENTIDADES()[ip]->Viva, 0);
    ASSERT_EQ(NUMERO_ENTIDADES(), ip + 3);
    EXPECT_PUNTO(Linea(ip + 2).Punto2, 30, 40);
    // With no polyline among the selection nothing changed: no snapshot.
    a.Linea(60, 10, 70, 10);
    a.P(65, 10).T({"\r"});
    EXPECT_EQ(a.Ejecuta("DESCOMP"), 0);
}

TEST(Propiedades, ListadoConLetrasDos) {
    // Code page 850 to 1252: é, ó, ñ, ¿, a box line, a shade.
    EXPECT_EQ(OemA1252("\x82\xA2\xA4\xA8\xB3\xB0x"), "\xE9\xF3\xF1\xBF|#x");
    Plano a;
    a.Linea(10, 10, 20, 10);
    a.Circulo(50, 50, 5);
    std::string listado;
    MuestraDialogoOrden() = [&](plataforma::Formulario& f) {
        listado = dynamic_cast<TListForma&>(f).Texto();
        return static_cast<int>(plataforma::mrOk);
    };
    a.T({"C ", "0,0 ", "60,60 ", "\r"});
    EXPECT_EQ(a.Ejecuta("LIST"), 0);
    MuestraDialogoOrden() = [](plataforma::Formulario& f) { return f.MuestraModal(); };
    // The higher index first; the listing's DOS letter (0xA1) shown as the Windows one.
    const size_t circulo = listado.find("C\xEDrculo en el punto : (50,50) de radio 5");
    const size_t linea = listado.find("Linea del punto : (10,10)");
    ASSERT_NE(circulo, std::string::npos) << listado;
    ASSERT_NE(linea, std::string::npos) << listado;
    EXPECT_LT(circulo, linea);
}
