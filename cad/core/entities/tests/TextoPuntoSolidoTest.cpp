/*
 * Checks text, point, solid, image and presentation entities, along with their listings and the
 * erase-and-redraw cycle. The aliases give one fixture several suite names, so the tests share its
 * recording canvas, services and helpers. A test typically sets an entity's fields, calls an
 * operation, then compares the geometry, the recorded canvas calls or the HPGL string. Settings
 * reached through DibujoActual and EDITOR persist between the steps of a test. Expected pixels
 * keep world X and take 600 minus world Y.
 */
#include "Escena.h"
#include "platform/base/tests/Entorno.h"

#include <cmath>
#include <fstream>
#include <sstream>

using namespace cad;
using namespace cad::pruebas;

using Texto = Escena;
using Punto = Escena;
using Solido = Escena;
using Medios = Escena;
using Listados = Escena;

namespace {

std::string Fichero(const std::string& nombre) {
    return ::pruebas::DatosPrueba(nombre).string();
}

// Golden text files, regenerated with LIGNOVA_REGENERA=1 and read by a person.
void ComparaConReferencia(const std::string& obtenido, const std::string& nombre) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is reopened below. With the variable set, the comparison reads back what was
    // just written and cannot catch a changed drawing.
    if (std::getenv("LIGNOVA_REGENERA")) std::ofstream(Fichero(nombre), std::ios::binary) << obtenido;
    std::ifstream f(Fichero(nombre), std::ios::binary);
    ASSERT_TRUE(f) << "falta " << Fichero(nombre);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(obtenido, s.str()) << nombre;
}

size_t Cuenta(const std::string& texto, const std::string& que) {
    size_t n = 0;
    for (size_t i = texto.find(que); i != std::string::npos; i = texto.find(que, i + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(Texto, MensajeEnCodigosYValoresPorDefecto) {
    TEXTOD t;
    EXPECT_EQ(t.DaMensaje(), "QUILLAR");
    EXPECT_EQ(t.Altura, 1.0f);
    EXPECT_EQ(t.Angulo, 0.0f);
    EXPECT_EQ(t.FactorAncho, 1.0f);
    EXPECT_EQ(t.Estilo, 1);
    EXPECT_EQ(t.EstiloEfectivo(), 0);  // only "STANDARD" exists
    // The result counts characters, not UTF-8 bytes: ó takes two bytes but becomes the single code
    // 243.
    EXPECT_EQ(t.AsignaMensaje("Sección"), 7);
    EXPECT_EQ(t.Codigos(), (std::vector<int>{83, 101, 99, 99, 105, 243, 110}));
    EXPECT_EQ(t.DaMensaje(), "Sección");
    // Code 258 reads back as ?, 49 and 48 are the digits 1 and 0, and the zero code ends the
    // message, so 55 is dropped.
    t.AsignaMensaje(std::vector<int>{258, 49, 48, 0, 55});
    EXPECT_EQ(t.DaMensaje(), "?10");
    const std::string largo(150, 'x');
    t.AsignaMensaje(largo);
    EXPECT_EQ(t.DaMensaje(), largo);

    TEXTOD fuente;
    fuente.Estilo = 3, fuente.Altura = 2.5f;
    fuente.AsignaMensaje("abc");
    TEXTOD copia;
    copia.ASIGNA(fuente);
    EXPECT_EQ(copia.Estilo, 3);
    EXPECT_EQ(copia.Altura, 2.5f);
    EXPECT_EQ(copia.DaMensaje(), "abc");
    fuente.AsignaMensaje("z");
    EXPECT_EQ(copia.DaMensaje(), "abc");
    ListaEntidades lista;
    copia.DESCOMPONE(lista);
    EXPECT_EQ(lista[0]->Handle, copia.Handle);
}

TEST_F(Texto, AlturaCeroMensajeVacioYVentana) {
    TEXTOD t;
    t.Insercion = {100, 100};
    t.Altura = 0;
    t.REPRESENTA(-1);
    EXPECT_TRUE(lienzo.Lineas().empty());
    PUNTO_PLANO mn, mx;
    t.LIMITES(mn, mx);
    EsperaPunto(mn, 100, 100);
    EsperaPunto(mx, 100, 100);
    // Without strokes the two modes give opposite answers: mode 0 asks that nothing falls outside
    // the window, which holds even away from (100, 100), while mode 1 asks that something meets
    // it, which fails even around the insertion point.
    EXPECT_EQ(t.EN_VENTANA({0, 0}, {1, 1}, 0), 1);
    EXPECT_EQ(t.EN_VENTANA({0, 0}, {800, 600}, 1), 0);

    TEXTOD v;
    v.Insercion = {100, 100}, v.Altura = 5;
    v.AsignaMensaje("");
    v.LIMITES(mn, mx);
    EsperaPunto(mn, 100, 100);
    EsperaPunto(mx, 100, 105);

    TEXTOD h;
    h.Insercion = {100, 100}, h.Altura = 10;
    h.AsignaMensaje("HH");
    EXPECT_EQ(h.EN_VENTANA({95, 95}, {130, 115}, 0), 1);
    EXPECT_EQ(h.EN_VENTANA({95, 95}, {105, 115}, 0), 0);
    EXPECT_EQ(h.EN_VENTANA({95, 95}, {105, 115}, 1), 1);
    // Holds the insertion point but no stroke, and meets none.
    EXPECT_EQ(h.EN_VENTANA({99.5, 99.5}, {100.5, 100.1}, 1), 1);
    EXPECT_EQ(h.EN_VENTANA({90, 90}, {99, 99}, 1), 0);
    // Covers the characters but not the insertion point: nothing moves.
    h.ESTIRA({100.5, 99}, {200, 120}, {0, 0}, {5, 5});
    EsperaPunto(h.Insercion, 100, 100);
    // The angle adds up to 540 and is not reduced below 360. The position goes from (100, 100) to
    // (100, −100) and then to (−100, −100).
    h.GIRA({0, 0}, 270.0f);
    h.GIRA({0, 0}, 270.0f);
    EXPECT_EQ(h.Angulo, 540.0f);
    EsperaPunto(h.Insercion, -100, -100, 1e-5);
}

// The extents take each character as a cell as high as the text and as wide as
// the height times the width factor, the row turned with the text. "ABCD" of
// height 2 at (10, 20): a row 8 × width factor long and 2 high. At 30° the
// corners of the row L long are (0, 0), (L·cos 30, L·sin 30),
// (L·cos 30 − 2·sin 30, L·sin 30 + 2·cos 30) and (−2·sin 30, 2·cos 30).
TEST_F(Texto, LimitesGiradosYConFactorDeAncho) {
    // At 30° and factor 0.5 the row is 4 long, so the box starts at X 10 − 2·0.5 = 9 and ends at Y
    // 20 + 4·0.5 + 2·c30.
    const double c30 = std::sqrt(3.0) / 2.0;
    struct Caso {
        float angulo, factor;
        double xmin, ymin, xmax, ymax;
    } casos[] = {
        {0, 1, 10, 20, 18, 22},
        {90, 1, 8, 20, 10, 28},
        {90, 0.5f, 8, 20, 10, 24},
        {90, 2, 8, 20, 10, 36},
        {270, 1, 10, 12, 12, 20},
        {-90, 1, 10, 12, 12, 20},
        {180, 1, 2, 18, 10, 20},
        {30, 0.5f, 9, 20, 10 + 4 * c30, 20 + 2 + 2 * c30},
        {30, 2, 9, 20, 10 + 16 * c30, 20 + 8 + 2 * c30},
    };
    for (const Caso& c : casos) {
        TEXTOD t;
        t.Insercion = {10, 20}, t.Altura = 2, t.Angulo = c.angulo, t.FactorAncho = c.factor;
        t.AsignaMensaje("ABCD");
        PUNTO_PLANO mn, mx;
        t.LIMITES(mn, mx);
        SCOPED_TRACE(testing::Message() << "angulo " << c.angulo << ", factor " << c.factor);
        EsperaPunto(mn, c.xmin, c.ymin, 1e-4);
        EsperaPunto(mx, c.xmax, c.ymax, 1e-4);
    }
}

// Every stroke lies within the reach from the insertion point, whatever the
// angle; the reach grows with the height and the width factor.
TEST_F(Texto, AlcanceDeLosTrazos) {
    TEXTOD t;
    t.Insercion = {200, 300}, t.Altura = 10;
    t.AsignaMensaje("Hgy_W");
    // Taken at width factor 1 and height 10, this is the yardstick for the reaches below, so it
    // must be read before the loop changes the fields.
    const double alcance = t.AlcanceTrazos();
    ASSERT_GT(alcance, 10.0);
    for (float factor : {1.0f, 0.5f, 2.0f})
        for (float angulo : {0.0f, 30.0f, 90.0f, 200.0f}) {
            t.FactorAncho = factor, t.Angulo = angulo;
            const double r = t.AlcanceTrazos();
            if (factor == 1.0f) {
                EXPECT_NEAR(r, alcance, 1e-9 * alcance) << angulo;
            } else if (factor == 2.0f) {
                EXPECT_GT(r, alcance * 1.2) << angulo;
            } else {
                EXPECT_LT(r, alcance) << angulo;
            }
            // The small margin keeps rounding from pushing a stroke at full reach outside the
            // window; mode 0 then requires the whole text to fit.
            const double a = r * 1.0001;
            EXPECT_EQ(t.EN_VENTANA({200 - a, 300 - a}, {200 + a, 300 + a}, 0), 1) << angulo << " " << factor;
        }
    t.FactorAncho = 1, t.Angulo = 0, t.Altura = 20;
    EXPECT_NEAR(t.AlcanceTrazos(), 2 * alcance, 1e-9 * alcance);
    t.Altura = 0;
    EXPECT_EQ(t.AlcanceTrazos(), 0.0);
}

TEST_F(Texto, TrazosEnElLienzoYEnHpgl) {
    TEXTOD t;
    t.Insercion = {100, 100}, t.Altura = 60;
    t.AsignaMensaje("A1");
    t.REPRESENTA(-1);
    SALIDA_HPGL f;
    t.REPRESENTA(-1, &f);
    // Counted after both drawings: had the HPGL pass also drawn on the canvas, LineTo calls would
    // outnumber the PD commands.
    const size_t trazos = Llamadas("LineTo").size();
    ASSERT_GT(trazos, 4u);
    EXPECT_EQ(Cuenta(f.texto, "PD"), trazos);
    // Every stroke lies on the text's base line or above it, within its height
    // (the TXT "A" leaves the pen 0.038 units up, so the "1" rises that much).
    for (const auto& l : Llamadas("LineTo")) {
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(l.c_str(), "LineTo %d,%d", &x, &y), 2);
        // The base line at Y 100 is pixel row 500 and the top at Y 160 is row 440, so the limit of
        // 439 leaves one pixel to spare.
        EXPECT_GE(x, 100);
        EXPECT_LE(y, 500);
        EXPECT_GE(y, 439);
    }
    ComparaConReferencia(lienzo.Texto(), "texto_A1.lienzo");
    ComparaConReferencia(f.texto, "texto_A1.hpgl");
    // Step-by-step drawing is off for texts and comes back afterwards.
    EDITOR().DibujoPasoAPaso = true;
    t.REPRESENTA(-1);
    EXPECT_TRUE(esperas.empty());
    EXPECT_TRUE(EDITOR().DibujoPasoAPaso);
}

TEST_F(Punto, MarcadoresYPuntoHpgl) {
    // The pixel centre is (100, 500). At size 10 the circle reaches 5 and the cross arms 9 to each
    // side; at size 1 the circle collapses to its centre and the arms run only from 99 to 100.
    // Styles 1 and 35 draw nothing, not even setting a pen, yet still plot a point in HPGL.
    struct Caso {
        int estilo, medida;
        std::vector<std::string> llamadas;
    } casos[] = {
        {0, 10, {"Pluma $00000000 1 solido copia", "Brocha $00FFFFFF solido", "Ellipse 99,499,101,501"}},
        {34,
         10,
         {"Pluma $00000000 1 solido copia", "Brocha $00FFFFFF solido", "Ellipse 99,499,101,501",
          "Ellipse 95,495,105,505", "MoveTo 91,500", "LineTo 109,500", "MoveTo 100,491",
          "LineTo 100,509"}},
        {34, 1, {"Pluma $00000000 1 solido copia", "Brocha $00FFFFFF solido", "Ellipse 99,499,101,501", "Ellipse 100,500,100,500", "MoveTo 99,500", "LineTo 100,500",
                 "MoveTo 100,499", "LineTo 100,500"}},
        {1, 10, {}},
        {35, 10, {}},
    };
    for (const auto& c : casos) {
        lienzo.Vacia();
        DibujoActual().EstiloPunto = c.estilo, DibujoActual().MedidaPunto = c.medida;
        PUNTOD p({100, 100});
        p.REPRESENTA(-1);
        EXPECT_EQ(lienzo.Lineas(), c.llamadas) << c.estilo << " " << c.medida;
        SALIDA_HPGL f;
        p.REPRESENTA(-1, &f);
        EXPECT_EQ(f.texto, "PU;SP0;PU100,500;PD100,500;PU;");
    }
    lienzo.Vacia();
    DibujoActual().EstiloPunto = 0;
    CAPAS().AnadeCapa("roja", 255, 1, 1, 1);
    PUNTOD p({10.7, 603.2});  // pixel (10.7, −3.2)
    p.Capa = 1;
    p.REPRESENTA(-2);
    p.REPRESENTA(9);
    EXPECT_EQ(Llamadas("Pluma"), (std::vector<std::string>{"Pluma $00000002 1 solido copia",
                                                            "Pluma $000000FF 1 solido copia"}));
    SALIDA_HPGL f;
    p.REPRESENTA(-1, &f);
    // Pixel coordinates are cut toward zero, neither rounded nor floored: 10.7 gives 10 and −3.2
    // gives −3. The pen number is the layer's colour value.
    EXPECT_EQ(f.texto, "PU;SP255;PU10,-3;PD10,-3;PU;");
    EXPECT_EQ(p.EN_VENTANA({10.7, 0}, {20, 603.2}, 0), 1);
    EXPECT_EQ(p.EN_VENTANA({10.7, 0}, {20, 603.2}, 1), 1);
    EXPECT_EQ(p.EN_VENTANA({11, 0}, {20, 700}, 1), 0);
}

TEST_F(Solido, OrdenDelContornoYVentana) {
    struct Caso {
        PUNTO_PLANO e[4], tercera, cuarta;
    } casos[] = {
        {{{0, 0}, {4, 0}, {0, 2}, {4, 2}}, {4, 2}, {0, 2}},   // file order: exchanged
        {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {4, 2}, {0, 2}},   // outline order kept
        {{{0, 0}, {4, 0}, {5, 2}, {1, 2}}, {5, 2}, {1, 2}},   // 1–4 ∥ 2–3: kept
        {{{0, 0}, {4, 0}, {2, 3}, {2, 3}}, {2, 3}, {2, 3}},   // triangle
        {{{0, 0}, {2, 0}, {1, 1}, {2, 2}}, {2, 2}, {1, 1}},   // 2–3 ends on 1–4: exchanged
        {{{0, 0}, {4, 4}, {4, 0}, {0, 4}}, {4, 0}, {0, 4}},   // 1–2 crosses 3–4: kept
    };
    // What decides is whether side 1–4 meets side 2–3 in the given order. In the first case
    // (0,0)–(4,2) and (4,0)–(0,2) meet at (2, 1), so corners 3 and 4 change places. In the last
    // case those sides are parallel, so the order stays although the outline crosses itself.
    for (const auto& c : casos) {
        SOLIDOD plantilla(c.e[0], c.e[1], c.e[2], c.e[3]);
        const SOLIDOD& s = Almacenada<SOLIDOD>(ALMACENA_ENTIDAD(plantilla));
        EXPECT_EQ(s.Esquinas[2], c.tercera) << c.e[2].X << "," << c.e[2].Y;
        EXPECT_EQ(s.Esquinas[3], c.cuarta);
    }
    SOLIDOD s({100, 100}, {300, 100}, {300, 200}, {100, 200});
    EXPECT_EQ(s.EN_VENTANA({250, 150}, {400, 160}, 1), 1);  // crosses one side, holds no corner
    EXPECT_EQ(s.EN_VENTANA({150, 120}, {200, 180}, 1), 0);  // wholly inside the solid
    EXPECT_EQ(s.EN_VENTANA({0, 0}, {400, 300}, 0), 1);
    PUNTO_PLANO p{320, 150};
    s.PUNTO_CERCANO(p);
    EsperaPunto(p, 300, 150, 1e-6);
    p = {500, 90};  // the foot on the extension of a side
    // Sides count as endless lines: Y = 100 is 10 away and X = 300 is 200 away, so the foot lands
    // on the first and is not pulled back to the corner.
    s.PUNTO_CERCANO(p);
    EsperaPunto(p, 500, 100, 1e-6);
    p = {290, 110};
    s.PUNTO_FINAL(p);
    EsperaPunto(p, 300, 100);
    // p still holds the corner (300, 100), which lies on two sides. The expected answer is the
    // middle of side 1–2 although that of side 2–3, (300, 150), is nearer, so this is not a search
    // for the closest midpoint.
    s.PUNTO_MEDIO(p);
    EsperaPunto(p, 200, 100);
    // p goes in as (200, 100) from the step above and comes out as the foot. The foot lies on the
    // side holding p, not on the one at Y = 200 nearer to (120, 400), so the order of these calls
    // matters.
    EXPECT_EQ(s.PUNTO_PERPENDICULAR({120, 400}, p), 1);
    EsperaPunto(p, 120, 100, 1e-6);

    CAPAS().AnadeCapa("azul", 0xFF0000, 1, 1, 1);
    s.Capa = 1;
    s.REPRESENTA(-1);
    EXPECT_EQ(lienzo.Lineas(), (std::vector<std::string>{"Pluma $00FF0000 1 solido copia",
                                                          "Brocha $00FF0000 solido",
                                                          "Polygon 100,500 300,500 300,400 100,400"}));
    SALIDA_HPGL f;
    s.REPRESENTA(-1, &f);
    // The plotter path returns to the first corner to close the outline, which the canvas polygon
    // leaves out. Pen 16711680 is 0xFF0000 in decimal.
    EXPECT_EQ(f.texto, "PU;SP16711680;PU;PA100,500;PD300,500;PD300,400;PD100,400;PD100,500;PU;");
    DibujoActual().VentanaMundo = {150, 120, 200, 180};  // inside the solid: not drawn
    lienzo.Vacia();
    s.REPRESENTA(-1);
    EXPECT_TRUE(lienzo.Lineas().empty());
}

TEST_F(Medios, PasoAPasoReproduceEnLugarDelMarcador) {
    PRESENTACIOND p;
    p.Punto = {5000, 5000}, p.Fichero = "obra.ppt", p.Indice = 3;
    IMAGEND i;
    i.Punto = {12.7, 565.8}, i.Fichero = "planta.bmp", i.Indice = 9;
    EDITOR().DibujoPasoAPaso = true;
    p.REPRESENTA(-1);
    i.REPRESENTA(-1);
    // A move draws twice, once to erase and once at the new place, and here each drawing plays the
    // file, hence the last two entries expected below.
    p.DESPLAZA({0, 0}, {1, 0});
    EXPECT_TRUE(lienzo.Lineas().empty());
    EXPECT_EQ(servicios.reproducciones,
              (std::vector<std::string>{"PRESENTACION obra.ppt 3", "IMAGEN planta.bmp 12.7,565.8",
                                        "PRESENTACION obra.ppt 3", "PRESENTACION obra.ppt 3"}));
    SALIDA_HPGL f;
    // Step-by-step mode is still on, yet HPGL output gets the point mark: 600 − 565.8 = 34.2 is
    // cut to 34.
    i.REPRESENTA(-1, &f);
    EXPECT_EQ(f.texto, "PU;SP0;PU12,34;PD12,34;PU;");
    EDITOR().DibujoPasoAPaso = false;
    DibujoActual().EstiloPunto = 0;
    p.REPRESENTA(-2);  // moved to (5001, 5000): outside the window, still drawn
    EXPECT_EQ(Llamadas("Ellipse"), (std::vector<std::string>{"Ellipse 5000,-4401,5002,-4399"}));

    IMAGEND copia;
    // Copying between the two media classes carries file and index across while the target keeps
    // its own type; copying from a line leaves both untouched.
    copia.ASIGNA(p);
    EXPECT_EQ(copia.Fichero, "obra.ppt");
    EXPECT_EQ(copia.Indice, 3);
    copia.ASIGNA(LINEAD());
    EXPECT_EQ(copia.Fichero, "obra.ppt");
    EXPECT_EQ(copia.NOMBRE(), "IMAGEN");
    EXPECT_EQ(copia.TIPO(), 13);
}

TEST_F(Listados, TextosCompletosConNombresLargos) {
    const std::string capa(400, 'c');
    CAPAS().AnadeCapa(capa, 1, 1, 1, 1);
    LINEAD l({1, 2}, {4, 6});
    l.Capa = 1, l.Handle = 0x2A;
    // Offsets 3 and 4 give length 5 and an angle of atan(4/3), printed with six significant
    // digits. Handles appear in lower-case hexadecimal.
    EXPECT_EQ(l.LISTA(), "Linea del punto : (1,2) al Punto (4,6) en la capa " + capa +
                             "\nHandle : 2a\nLongitud : 5      Angulo : 53.1301\n");
    ARCOD a;
    a.Radio = 2.5, a.AnguloFinal = 90, a.Handle = 255;
    EXPECT_EQ(a.LISTA(), "Arco en el punto : (0,0) de radio 2.5 entre 0 y 90 en la capa 0\nHandle : ff\n");
    INSERTD i;
    BLOQUES().AnadeBloque({0, 0}, "PILAR", 0);
    i.BloqueInsertado = 0, i.PuntoInsercion = {3, 4}, i.Rotacion = 90, i.EscalaX = 2, i.Handle = 16;
    // The accented letters are the single bytes A0 and A2; typing them as UTF-8 letters would
    // change the expected bytes.
    EXPECT_EQ(i.LISTA(), "Bloque PILAR en el punto : (3,4) con \xA0" "ngulo de rotaci\xA2" "n 90 y factor de escala 2 en la capa 0\nHandle : 10\n");
    PRESENTACIOND p;
    p.Fichero = std::string(200, 'f'), p.Indice = 4, p.Handle = 1, p.Capa = 1;
    EXPECT_EQ(p.LISTA(), "Presentacion en el punto : (0,0) en la capa " + capa + "\nHandle : 1\nFichero : " +
                             std::string(200, 'f') + "\nIndice : 4\n");
}

// Erasing draws the old image again with the pen in not-xor; the new image
// comes in the normal mode, or still in not-xor where the class draws it inside
// MODIFICA (lines, solids). Arcs are stroked straight on the canvas and follow
// no drawing mode. Highlighting draws in colour value 2.
TEST_F(Listados, BorrarCambiarYRedibujarPorFamilia) {
    DibujoActual().EstiloPunto = 0;
    const int b = BLOQUES().AnadeBloque({0, 0}, "B", 0);
    LINEAD miembro({0, 0}, {20, 0});
    miembro.Bloque = b;
    ALMACENA_ENTIDAD(miembro);
    auto linea = std::make_unique<LINEAD>(PUNTO_PLANO{100, 100}, PUNTO_PLANO{200, 100});
    auto punto = std::make_unique<PUNTOD>(PUNTO_PLANO{100, 100});
    auto solido = std::make_unique<SOLIDOD>(PUNTO_PLANO{100, 100}, PUNTO_PLANO{150, 100}, PUNTO_PLANO{150, 150},
                                            PUNTO_PLANO{100, 150});
    auto texto = std::make_unique<TEXTOD>();
    texto->Insercion = {100, 100}, texto->Altura = 10;
    auto arco = std::make_unique<ARCOD>();
    arco->Centro = {100, 100}, arco->Radio = 20, arco->AnguloFinal = 90;
    auto insert = std::make_unique<INSERTD>();
    insert->PuntoInsercion = {100, 100}, insert->BloqueInsertado = b;
    auto polilinea = std::make_unique<POLILINEAD>();
    polilinea->AnadeSegmento(LINEAD({100, 100}, {150, 120}));
    struct Caso {
        BASE_ENTIDAD* e;
        std::vector<std::string> modos;
    } casos[] = {{linea.get(), {"noxor"}},          {punto.get(), {"noxor", "copia"}},
                 {solido.get(), {"noxor"}},         {texto.get(), {"noxor", "copia"}},
                 {arco.get(), {"copia"}},           {insert.get(), {"noxor", "copia"}},
                 {polilinea.get(), {"noxor", "copia"}}};
    for (const auto& c : casos) {
        lienzo.Vacia();
        c.e->DESPLAZA({0, 0}, {10, 0});
        std::vector<std::string> modos;
        for (const auto& l : Llamadas("Pluma")) {
            const std::string modo = l.substr(l.rfind(' ') + 1);
            // Consecutive equal modes collapse into one entry, so the list shows the order of mode
            // changes, not the number of pens.
            if (modos.empty() || modos.back() != modo) modos.push_back(modo);
        }
        EXPECT_EQ(modos, c.modos) << c.e->NOMBRE();
        // The drawing mode is shared editor state: left in not-xor, it would carry over into
        // whatever is drawn next.
        EXPECT_EQ(EDITOR().ModoDibujo, 4) << c.e->NOMBRE();
        lienzo.Vacia();
        c.e->REPRESENTA(-2);
        const auto plumas = Llamadas("Pluma");
        ASSERT_FALSE(plumas.empty()) << c.e->NOMBRE();
        EXPECT_EQ(plumas.front().substr(0, 15), "Pluma $00000002") << c.e->NOMBRE();
    }
}
