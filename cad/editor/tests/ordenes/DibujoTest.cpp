// The drawing commands from input scripts, checked on the store: lines with
// ortho, arrow heads, polylines, polygons, solids, points, circles, arcs,
// texts, blocks, inserts and presentations.
#include "cad/editor/dialogos/EdPresentacionF.h"
#include "cad/editor/dialogos/ListBloq.h"
#include "cad/editor/tests/ordenes/Plano.h"
#include "platform/ui/Texto.h"

#include <cmath>

using namespace cad;
using namespace pruebas;

TEST(OrdenesDibujo, LineasConYSinOrto) {
    Plano a;
    a.T({"0,0 ", "10,0 ", "10,5 ", "\r"});
    EXPECT_EQ(a.Ejecuta("LINEA"), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), 2);
    EXPECT_PUNTO(Linea(2).Punto1, 10, 0);
    EXPECT_PUNTO(Linea(2).Punto2, 10, 5);
    EXPECT_EQ(Linea(1).Capa, 0);
    a.T({"\r"});
    EXPECT_EQ(a.Ejecuta("L"), 0);
    // Ortho: the larger of the two distances wins; a tie keeps the first point's y.
    QUILLAR().OrtoActivo = 1;
    DibujoActual().FASE_ACTUAL = 3;
    DibujoActual().CAPAS.AnadeCapa("MUROS", 3, 1, 1, 1);
    DibujoActual().CAPA_ACTUAL = 1;
    struct Caso {
        const char* punto;
        double x, y;
    } casos[] = {{"10,3 ", 10, 0}, {"3,10 ", 0, 10}, {"-4,4 ", -4, 0}};
    for (const Caso& c : casos) {
        a.T({"0,0 ", c.punto, "\r"});
        EXPECT_EQ(a.Ejecuta("LINEA"), 1);
        const LINEAD& l = Linea(NUMERO_ENTIDADES());
        EXPECT_PUNTO(l.Punto2, c.x, c.y);
        EXPECT_EQ(l.Fase, 1);  // new entities are in phase 1 whatever the phase shown
        EXPECT_EQ(l.Capa, 1);
    }
}

TEST(OrdenesDibujo, FlechaPolilineaPoligonoYSolido) {
    Plano a;
    // FLECHA: the head only, barbs at ±10° from the tip towards the tail.
    a.T({"0,0 ", "10,0 ", "2 "});
    EXPECT_EQ(a.Ejecuta("FLECHA"), 1);
    const SOLIDOD& f = Entidad<SOLIDOD>(1);
    const double c10 = 2 * std::cos(10 * M_PI / 180), s10 = 2 * std::sin(10 * M_PI / 180);
    EXPECT_PUNTO(f.Esquinas[0], 10 - c10, -s10);
    EXPECT_PUNTO(f.Esquinas[1], 10 - c10, s10);
    EXPECT_PUNTO(f.Esquinas[2], 10, 0);
    EXPECT_PUNTO(f.Esquinas[3], 10, 0);
    // The length given is the next default.
    a.T({"0,0 ", "0,10 ", "\r"});
    EXPECT_EQ(a.Ejecuta("F"), 1);
    EXPECT_PUNTO(Entidad<SOLIDOD>(2).Esquinas[0], s10, 10 - c10);

    // POL: four points leave one polyline of three segments, the temporary lines gone.
    const int antes = NUMERO_ENTIDADES();
    a.T({"20,0 ", "30,0 ", "30,10 ", "20,10 ", "\r"});
    EXPECT_EQ(a.Ejecuta("POL"), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), antes + 1);
    const POLILINEAD& pol = Entidad<POLILINEAD>(antes + 1);
    ASSERT_EQ(pol.NumeroSegmentos(), 3);
    EXPECT_PUNTO(static_cast<LINEAD&>(pol.DaSegmento(2)).Punto2, 20, 10);
    a.T({"20,0 ", "\r"});
    EXPECT_EQ(a.Ejecuta("POL"), 0);
    EXPECT_EQ(NUMERO_ENTIDADES(), antes + 1);

    // POLIGONO: apothem 5 and 4 sides, first vertex at angle 0: a square on its corner.
    a.T({"50,50 ", "50,55 ", "4 "});
    EXPECT_EQ(a.Ejecuta("POLIGONO"), 1);
    const POLILINEAD& sq = Entidad<POLILINEAD>(NUMERO_ENTIDADES());
    ASSERT_EQ(sq.NumeroSegmentos(), 4);
    const double r = 5 * std::sqrt(2.0);
    const double vertices[4][2] = {{r, 0}, {0, r}, {-r, 0}, {0, -r}};
    for (int i = 0; i < 4; ++i) EXPECT_PUNTO(static_cast<LINEAD&>(sq.DaSegmento(i)).Punto1, 50 + vertices[i][0], 50 + vertices[i][1]);
    // 6.9 sides are 6; 2 sides or no answer store nothing.
    a.T({"50,50 ", "50,55 ", "6.9 "});
    EXPECT_EQ(a.Ejecuta("POLIGONO"), 1);
    EXPECT_EQ(Entidad<POLILINEAD>(NUMERO_ENTIDADES()).NumeroSegmentos(), 6);
    const int n = NUMERO_ENTIDADES();
    for (const char* lados : {"2 ", "\r"}) {
        a.T({"50,50 ", "50,55 ", lados});
        EXPECT_EQ(a.Ejecuta("POLIGONO"), 0);
    }
    EXPECT_EQ(NUMERO_ENTIDADES(), n);

    // SOLIDO with three points: corners 3 and 4 coincide.
    a.T({"60,0 ", "70,0 ", "70,10 ", "\r"});
    EXPECT_EQ(a.Ejecuta("SOLIDO"), 1);
    const SOLIDOD& s = Entidad<SOLIDOD>(NUMERO_ENTIDADES());
    EXPECT_PUNTO(s.Esquinas[2], 70, 10);
    EXPECT_PUNTO(s.Esquinas[3], 70, 10);
}

TEST(OrdenesDibujo, PuntosCirculosYArcos) {
    Plano a;
    a.T({"\xFF"});
    EXPECT_EQ(a.Ejecuta("PUNTO"), 0);
    a.T({"3,4 "});
    EXPECT_EQ(a.Ejecuta("PUNTO"), 1);
    EXPECT_PUNTO(Entidad<PUNTOD>(1).Posicion, 3, 4);
    // The radius given is the next circle's default; the arc keeps its own.
    a.T({"0,0 ", "5 "});
    EXPECT_EQ(a.Ejecuta("CIRCULO"), 1);
    EXPECT_DOUBLE_EQ(Entidad<CIRCULOD>(2).Radio, 5);
    a.T({"1,1 ", "\r"});
    EXPECT_EQ(a.Ejecuta("CIRCULO"), 1);
    EXPECT_DOUBLE_EQ(Entidad<CIRCULOD>(3).Radio, 5);
    a.T({"0,0 ", "\r", "\xFF"});
    EXPECT_EQ(a.Ejecuta("ARCO"), 0);  // radius default 0, then cancelled
    // End 450 is stored as 90.
    a.T({"0,0 ", "10 ", "0 ", "450 "});
    EXPECT_EQ(a.Ejecuta("A"), 1);
    EXPECT_DOUBLE_EQ(Entidad<ARCOD>(4).AnguloFinal, 90);
    // Cancelled at the end angle: nothing stored, but radius and start kept.
    a.T({"0,0 ", "7 ", "-90 ", "\xFF"});
    EXPECT_EQ(a.Ejecuta("ARCO"), 0);
    EXPECT_EQ(NUMERO_ENTIDADES(), 4);
    a.T({"0,0 ", "\r", "\r", "\r"});
    EXPECT_EQ(a.Ejecuta("ARCO"), 1);
    const ARCOD& arco = Entidad<ARCOD>(5);
    EXPECT_DOUBLE_EQ(arco.Radio, 7);
    EXPECT_DOUBLE_EQ(arco.AnguloInicial, 270);  // the angle input answers 0 to 360
    EXPECT_DOUBLE_EQ(arco.AnguloFinal, 90);
    // Through (0,0), (2,2), (4,0): centre (2,0), radius 2.
    a.T({"0,0 ", "2,2 ", "4,0 "});
    EXPECT_EQ(a.Ejecuta("C3P"), 1);
    EXPECT_PUNTO(Entidad<CIRCULOD>(6).Centro, 2, 0);
    EXPECT_NEAR(Entidad<CIRCULOD>(6).Radio, 2, 1e-9);
    a.T({"0,0 ", "2,2 ", "4,0 "});
    EXPECT_EQ(a.Ejecuta("A3P"), 1);
    EXPECT_PUNTO(Entidad<ARCOD>(7).Centro, 2, 0);
    // Three points on one line have no circle: nothing is stored.
    for (const char* orden : {"C3P", "A3P"}) {
        a.T({"0,0 ", "1,1 ", "2,2 "});
        EXPECT_EQ(a.Ejecuta(orden), 0) << orden;
    }
    EXPECT_EQ(NUMERO_ENTIDADES(), 7);
}

TEST(OrdenesDibujo, TextoConservaBlancosYMayusculas) {
    Plano a;
    DibujoActual().ESTILO_ACTUAL = 0;
    a.T({"10,10 ", "3 ", "30 ", "Hola mundo\r"});
    EXPECT_EQ(a.Ejecuta("TEXTO"), 1);
    const TEXTOD& t = Entidad<TEXTOD>(1);
    EXPECT_EQ(t.DaMensaje(), "Hola mundo");
    EXPECT_FLOAT_EQ(t.Altura, 3);
    EXPECT_FLOAT_EQ(t.Angulo, 30);
    EXPECT_PUNTO(t.Insercion, 10, 10);
    // The height and the angle are the next defaults.
    a.T({"20,20 ", "\r", "\r", "\r"});
    EXPECT_EQ(a.Ejecuta("TEXTO"), 1);
    EXPECT_FLOAT_EQ(Entidad<TEXTOD>(2).Altura, 3);
    EXPECT_FLOAT_EQ(Entidad<TEXTOD>(2).Angulo, 30);
    EXPECT_EQ(Entidad<TEXTOD>(2).LongitudMensaje(), 0);
}

TEST(OrdenesDibujo, BloqueEInsertMuestranLosMiembrosEnSuSitio) {
    Plano a;
    RestauraDialogos restaura;
    for (int i = 0; i < 3; ++i) a.Linea(10, 10 + 5 * i, 30, 10 + 5 * i);
    a.T({"10,10 ", "marco ", "C ", "0,0 ", "40,40 ", "\r"});
    EXPECT_EQ(a.Ejecuta("BLOQUE"), 1);
    ASSERT_EQ(BLOQUES().NumeroBloques(), 1);
    EXPECT_EQ(BLOQUES().DaNombre(0), "MARCO");
    EXPECT_PUNTO(BLOQUES().DaPuntoBase(0), 10, 10);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ENTIDADES()[i]->Bloque, 0);
    // INSERT at the base point with scale 1 shows the members in place.
    EligeBloque("MARCO");
    a.T({"10,10 ", "0 ", "1 "});  // a scale 0 is asked again
    EXPECT_EQ(a.Ejecuta("INSERT"), 1);
    const INSERTD& ins = Entidad<INSERTD>(4);
    EXPECT_EQ(ins.BloqueInsertado, 0);
    EXPECT_FLOAT_EQ(ins.EscalaX, 1);
    ListaEntidades piezas;
    ENTIDADES()[4]->DESCOMPONE(piezas);
    ASSERT_EQ(piezas.size(), 3u);
    EXPECT_PUNTO(static_cast<LINEAD&>(*piezas[2]).Punto2, 30, 20);
    // A cancelled chooser stores nothing.
    EligeBloque("");
    EXPECT_EQ(a.Ejecuta("INSERT"), 0);
    // The name of an inserted block cannot be used again: no recursion.
    a.T({"0,0 ", "MARCO ", "C ", "0,0 ", "40,40 ", "\r"});
    a.notificador.respuestas = {plataforma::Respuesta::Si};
    EXPECT_EQ(a.Ejecuta("BLOQUE"), 0);
    EXPECT_EQ(a.notificador.mostrados.back().texto, "El bloque no puede hacer referencias recursivas");
    // "No" to redefining ends the command at once.
    BLOQUES().AnadeBloque({0, 0}, "LIBRE", 0);
    a.notificador.respuestas = {plataforma::Respuesta::No};
    a.T({"0,0 ", "LIBRE "});
    EXPECT_EQ(a.Ejecuta("BLOQUE"), 0);
    EXPECT_EQ(a.notificador.mostrados.back().texto, "El bloque existe. \xBFRedefinir?");
}

TEST(OrdenesDibujo, RedefinirBloqueBorraLosMiembrosViejos) {
    Plano a;
    const int viejo = a.Linea(0, 0, 5, 0);
    ENTIDADES()[viejo]->Bloque = BLOQUES().AnadeBloque({0, 0}, "PIEZA", 0);
    const int nuevo = a.Linea(50, 50, 60, 50);
    a.notificador.respuestas = {plataforma::Respuesta::Si};
    a.T({"50,50 ", "pieza "}).P(55, 50).T({"\r"});
    EXPECT_EQ(a.Ejecuta("BLOQUE"), 1);
    EXPECT_EQ(ENTIDADES()[viejo]->Bloque, ESPACIO_MODELO);
    EXPECT_EQ(ENTIDADES()[viejo]->Viva, 0);
    EXPECT_EQ(ENTIDADES()[nuevo]->Bloque, 0);
    EXPECT_PUNTO(BLOQUES().DaPuntoBase(0), 50, 50);
}

TEST(OrdenesDibujo, PresentacionEImagen) {
    Plano a;
    RestauraDialogos restaura;
    // Cancelled in the editor: the marker point stays.
    MuestraDialogoOrden() = [](plataforma::Formulario&) { return static_cast<int>(plataforma::mrCancel); };
    a.T({"5,5 "});
    EXPECT_EQ(a.Ejecuta("PRESENTACION"), 1);
    EXPECT_EQ(NUMERO_ENTIDADES(), 1);
    EXPECT_EQ(ENTIDADES()[1]->TIPO(), 3);
    // Accepted: the editor's fields make the entity (a picture for IMAGEN).
    MuestraDialogoOrden() = [](plataforma::Formulario& f) {
        auto& e = dynamic_cast<TEditaPresentacionF&>(f);
        e.FormShow();
        EXPECT_EQ(plataforma::DeQString(e.Indice->text()), "1");
        e.Edit1->setText("plano.bmp");
        e.Indice->setText("x");
        EXPECT_FALSE(e.FormClose());  // not a number: the form stays open
        e.Indice->setText("3");
        e.FaseEdit->setText("-4");
        EXPECT_TRUE(e.FormClose());
        return static_cast<int>(plataforma::mrOk);
    };
    a.T({"7,8 "});
    EXPECT_EQ(a.Ejecuta("IMAGEN"), 1);
    ASSERT_EQ(NUMERO_ENTIDADES(), 3);
    const IMAGEND& im = Entidad<IMAGEND>(3);
    EXPECT_EQ(im.Fichero, "plano.bmp");
    EXPECT_EQ(im.Indice, 3);
    EXPECT_EQ(im.Fase, 1);
    EXPECT_PUNTO(im.Punto, 7, 8);
}

TEST(OrdenesDibujo, ArcoTresPuntosSeDesignaPorSuVertice) {
    Plano a;
    a.T({"66,50 ", "68,52 ", "70,50 "});
    EXPECT_EQ(a.Ejecuta("A3P"), 1);
    const ARCOD& arco = Entidad<ARCOD>(1);
    EXPECT_PUNTO(arco.Centro, 68, 50);
    // The arc runs through its second point: a pick there takes it.
    a.P(68, 52);
    EXPECT_EQ(SELECCIONA_ENTIDADES(1, nullptr, nullptr, 0), 1) << arco.AnguloInicial << " " << arco.AnguloFinal << " " << arco.Antihorario;
}

TEST(OrdenesDibujo, DesdeMenusYBotones) {
    Plano a;
    // The tool button and the menu item give the same command word.
    a.T({"10,10 ", "30,10 ", "\r"});
    a.ventana->Acciones["Linea"]->trigger();
    ASSERT_EQ(NUMERO_ENTIDADES(), 1);
    EXPECT_EQ(QUILLAR().NivelRevoca, 1);
    a.P(20, 10).T({"\r", "0,0 ", "0,10 "});
    a.ventana->Acciones["Copia1"]->trigger();
    EXPECT_EQ(NUMERO_ENTIDADES(), 2);
    EXPECT_PUNTO(Linea(1).Punto1, 10, 20);
    a.P(20, 20).T({"\r"});
    a.ventana->Acciones["Borra"]->trigger();
    EXPECT_EQ(ENTIDADES()[1]->Viva, 0);
    EXPECT_EQ(QUILLAR().NivelRevoca, 3);
    EXPECT_TRUE(a.guion.empty());
}

// A command's own prompt ends in " :" and the distance input adds its default:
// the user reads "Radio : <5> :" while the radius is asked.
TEST(OrdenesDibujo, LaPreguntaDeLaOrdenLlevaSuValorPorDefecto) {
    Plano a;
    a.T({"0,0 ", "5 "});
    ASSERT_EQ(a.Ejecuta("CIRCULO"), 1);
    std::string vista;
    a.T({"1,1 "});
    a.Hace([&] { vista = a.Etiqueta(1); }).Teclas("\r");
    ASSERT_EQ(a.Ejecuta("CIRCULO"), 1);
    EXPECT_EQ(vista, "Radio : <5> :");
}
