// DXF files of other programs (data/ajenos, written by genera.py beside them):
// what the reader draws, where, and the one message that says what it passed
// over, projected, or found wrong with the file.
#include "cad/core/files/Ficheros.h"
#include "cad/core/files/tests/DibujoPrueba.h"
#include "platform/base/Notificacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace cad::pruebas {
namespace {

namespace fs = std::filesystem;

const fs::path AJENOS = fs::path(CAD_FICHEROS_DATOS) / "ajenos";

struct DXFAjenos : DibujoEnPrueba {};

template <typename T>
std::vector<T*> DeClase() {
    std::vector<T*> r;
    for (int i = 1; i <= NUMERO_ENTIDADES(); ++i)
        if (auto* e = dynamic_cast<T*>(ENTIDADES()[i]); e && e->Bloque == ESPACIO_MODELO) r.push_back(e);
    return r;
}

void Cerca(const PUNTO_PLANO& p, double x, double y, const std::string& que) {
    EXPECT_NEAR(p.X, x, 1e-9) << que;
    EXPECT_NEAR(p.Y, y, 1e-9) << que;
}

struct Cuentas {
    size_t lineas, arcos, circulos, textos, polilineas, inserciones;
};

Cuentas Cuenta() {
    return {DeClase<LINEAD>().size(),  DeClase<ARCOD>().size(),      DeClase<CIRCULOD>().size(),
            DeClase<TEXTOD>().size(), DeClase<POLILINEAD>().size(), DeClase<INSERTD>().size()};
}

// One file per row: the result, the model-space entities by class, the
// message ("@" stands for the file's path; empty: no message) and the hand
// values of its coordinates.
struct Caso {
    const char* fichero;
    int resultado;
    Cuentas cuentas;
    std::string mensaje;
    std::function<void()> comprueba;
};

TEST_F(DXFAjenos, CadaFicheroSeLeeYDiceLoQueOmite) {
    const std::vector<Caso> casos = {
        {"omitidos.dxf", 1, {1, 0, 0, 0, 0, 0}, "En el fichero @:\nSe han omitido: 3 MTEXT, 2 HATCH, 1 ELLIPSE, 1 SPLINE",
         [] {
             const LINEAD& l = *DeClase<LINEAD>()[0];
             Cerca(l.Punto1, 0, 0, "línea"), Cerca(l.Punto2, 10, 0, "línea");
         }},
        // The block at the origin, unit scale, no rotation: its line stays
        // where it was drawn, although 42 holds 5 and 50 holds 30.
        {"cota.dxf", 1, {0, 0, 0, 0, 0, 1}, "",
         [] {
             const INSERTD& c = *DeClase<INSERTD>()[0];
             EXPECT_EQ(BLOQUES().DaNombre(c.BloqueInsertado), "*D1");
             EXPECT_EQ(c.TipoOrigen, 10);
             Cerca(c.PuntoInsercion, 0, 0, "cota");
             EXPECT_EQ(c.EscalaX, 1.0f);
             EXPECT_EQ(c.EscalaY, 1.0f);
             EXPECT_EQ(c.Rotacion, 0.0f);
             for (int i : DibujoActual().MiembrosBloque(c.BloqueInsertado))
                 if (const auto* l = dynamic_cast<const LINEAD*>(ENTIDADES()[i])) {
                     LINEAD w(*l);
                     w.TRANSFORMA(c.Transformacion());
                     Cerca(w.Punto1, 2, 1, "línea de cota"), Cerca(w.Punto2, 7, 1, "línea de cota");
                 }
         }},
        // (0, 0, −1): x → −x, counter-clockwise becomes clockwise. Normal along
        // world X: object x is world Y, object y world Z, the elevation world X.
        {"extrusion.dxf", 1, {0, 1, 1, 2, 2, 0},
         "En el fichero @:\nSe han dibujado en planta, sin su cota Z o inclinación: 1 CIRCLE, 1 TEXT",
         [] {
             const ARCOD& a = *DeClase<ARCOD>()[0];
             Cerca(a.Centro, -2, 1, "arco");
             EXPECT_NEAR(a.Radio, 1, 1e-12);
             EXPECT_NEAR(a.AnguloInicial, 90, 1e-6);
             EXPECT_NEAR(a.AnguloFinal, 180, 1e-6);
             const CIRCULOD& c = *DeClase<CIRCULOD>()[0];
             Cerca(c.Centro, -4, 0, "círculo");
             EXPECT_NEAR(c.Radio, 0.5, 1e-12);
             const auto t = DeClase<TEXTOD>();
             Cerca(t[0]->Insercion, -1, 2, "texto de abajo");
             EXPECT_NEAR(t[0]->Angulo, 180, 1e-5);
             Cerca(t[1]->Insercion, 3, 1, "texto de lado");
             EXPECT_NEAR(t[1]->Angulo, 90, 1e-5);
             // The half circle of bulge 1 from (0, 0) to (2, 0) below its chord,
             // mirrored: about (−1, 0) from (0, 0) to (−2, 0) through (−1, −1).
             const auto pl = DeClase<POLILINEAD>();
             ASSERT_EQ(pl[0]->NumeroSegmentos(), 1);
             const auto* s = dynamic_cast<const ARCOD*>(&pl[0]->DaSegmento(0));
             ASSERT_NE(s, nullptr);
             Cerca(s->Centro, -1, 0, "tramo");
             EXPECT_NEAR(s->AnguloInicial, 180, 1e-6);
             EXPECT_NEAR(s->AnguloFinal, 360, 1e-6);
             // The upright circle of radius 2 at world x = 5 is seen edge on.
             PUNTO_PLANO mn, mx;
             pl[1]->LIMITES(mn, mx);
             Cerca(mn, 5, -2, "círculo de lado"), Cerca(mx, 5, 2, "círculo de lado");
             EXPECT_EQ(pl[1]->Cerrada, 1);
         }},
        // Polyface: edges 1-2, 2-3, 3-1 and 4-1 (3-4 invisible, 1-3 once);
        // mesh 2 x 3: 4 edges along its rows, 3 across. Heights kept.
        {"caras.dxf", 1, {11, 0, 0, 0, 0, 0}, "",
         [] {
             const auto l = DeClase<LINEAD>();
             for (const LINEAD* x : l) EXPECT_GE(std::min(x->Punto1.X, x->Punto2.X), 10.0) << "a line to the origin";
             Cerca(l[3]->Punto1, 10, 11, "arista 4-1"), Cerca(l[3]->Punto2, 10, 10, "arista 4-1");
             EXPECT_EQ(l[3]->Z1, 1.0);
             EXPECT_EQ(l[3]->Z2, 0.0);
             Cerca(l[5]->Punto1, 20, 20, "malla"), Cerca(l[5]->Punto2, 20, 21, "malla");
             EXPECT_EQ(l[5]->Z2, 1.0);
         }},
        // A floor plan with five dimensions: "Zoom Límites" takes in the walls,
        // the dimension lines at x = −1.5 and 13.5 and y = −1.5, and the title
        // above y = 9; nothing stretched by a measured value.
        {"planta.dxf", 1, {2, 1, 0, 1, 2, 5}, "En el fichero @:\nSe han omitido: 7 MTEXT, 1 HATCH",
         [] {
             PUNTO_PLANO mn{1e9, 1e9}, mx{-1e9, -1e9};
             for (int i = 1; i <= NUMERO_ENTIDADES(); ++i) {
                 BASE_ENTIDAD* e = ENTIDADES()[i];
                 if (e->Bloque != ESPACIO_MODELO || e->Viva != 1) continue;
                 PUNTO_PLANO a, b;
                 e->LIMITES(a, b);
                 mn = {std::min(mn.X, a.X), std::min(mn.Y, a.Y)}, mx = {std::max(mx.X, b.X), std::max(mx.Y, b.Y)};
             }
             EXPECT_LE(mn.X, -1.5);
             EXPECT_GE(mn.X, -2.5);
             EXPECT_LE(mn.Y, -1.5);
             EXPECT_GE(mn.Y, -2.5);
             EXPECT_GE(mx.X, 13.5);
             EXPECT_LE(mx.X, 14.5);
             EXPECT_GE(mx.Y, 9.0);
             EXPECT_LE(mx.Y, 10.0);
         }},
        {"minsert.dxf", 1, {0, 0, 0, 0, 0, 8}, "",
         [] {
             const auto ins = DeClase<INSERTD>();
             const double esperado[8][3] = {{1, 1, 0},  {11, 1, 0}, {21, 1, 0},  {1, 6, 0},
                                            {11, 6, 0}, {21, 6, 0}, {0, 50, 90}, {0, 60, 90}};
             for (size_t i = 0; i < 8; ++i) {
                 Cerca(ins[i]->PuntoInsercion, esperado[i][0], esperado[i][1], "copia " + std::to_string(i));
                 EXPECT_NEAR(ins[i]->Rotacion, esperado[i][2], 1e-5);
                 EXPECT_EQ(BLOQUES().DaNombre(ins[i]->BloqueInsertado), "PILAR");
             }
             EXPECT_NE(ins[0]->Handle, ins[1]->Handle);
         }},
        {"atributos.dxf", 1, {0, 0, 0, 0, 0, 1}, "En el fichero @:\nSe han omitido: 1 ATTRIB",
         [] { Cerca(DeClase<INSERTD>()[0]->PuntoInsercion, 3, 4, "nudo"); }},
        {"r2007.dxf", 1, {0, 0, 0, 1, 0, 0}, "",
         [] {
             const TEXTOD& t = *DeClase<TEXTOD>()[0];
             EXPECT_EQ(t.DaMensaje(), "Pilar añadido €");
             EXPECT_EQ(CAPAS().DaNombre(t.Capa), "Planta ñ");
         }},
        // Characters code page 1252 lacks show as "?", and one message names them.
        {"r2007_fuera.dxf", 1, {0, 0, 0, 2, 0, 0},
         "En el fichero @:\nCaracteres que el dibujo no puede mostrar (se ven como \"?\"): U+2248, U+03C6, U+4E2D (4 veces)",
         [] {
             EXPECT_EQ(DeClase<TEXTOD>()[0]->DaMensaje(), "Área ? 12 m² ?");
             EXPECT_EQ(DeClase<TEXTOD>()[1]->DaMensaje(), "? ?");
         }},
        // ±1e20: no extents, no message; the window stays the new drawing's.
        {"sin_limites.dxf", 1, {1, 0, 0, 0, 0, 0}, "",
         [] {
             const VENTANA_MUNDO v = DIBUJO().VentanaMundo, w = DibujoActual().VentanaMundo;
             EXPECT_EQ(w.XMIN, v.XMIN);
             EXPECT_EQ(w.YMIN, v.YMIN);
             EXPECT_EQ(w.XMAX, v.XMAX);
             EXPECT_EQ(w.YMAX, v.YMAX);
         }},
        {"marco3d.dxf", 1, {8, 0, 0, 0, 0, 0}, "",
         [] {
             const LINEAD& poste = *DeClase<LINEAD>()[1];
             Cerca(poste.Punto1, 4, 0, "poste"), Cerca(poste.Punto2, 4, 0, "poste");
             EXPECT_EQ(poste.Z1, 0.0);
             EXPECT_EQ(poste.Z2, 3.0);
         }},
        // What was read is shown, with the word that the file is cut.
        {"cortado.dxf", 1, {1, 0, 0, 0, 0, 0},
         "En el fichero @:\nel fichero está cortado (le falta el final EOF): se muestra lo leído",
         [] { Cerca(DeClase<LINEAD>()[0]->Punto2, 1, 1, "línea leída"); }},
        {"vacio.dxf", 1, {0, 0, 0, 0, 0, 0}, "El fichero @ está vacío.", [] {}},
        // Refused: the drawing before it stays (one line of the test's own).
        {"binario.dxf", 0, {1, 0, 0, 0, 0, 0},
         "El fichero @ es un DXF binario; guárdelo como DXF de texto (ASCII) para abrirlo.", [] {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        CambiaDibujo(std::make_unique<DIBUJO>());
        LINEAD previa({0, 0}, {1, 1});
        ALMACENA_ENTIDAD(previa);
        avisos.mostrados.clear();
        std::string nombre = (AJENOS / c.fichero).string();
        ASSERT_EQ(LEE_DIBUJO(nombre), c.resultado);
        const Cuentas n = Cuenta();
        EXPECT_EQ(n.lineas, c.cuentas.lineas);
        EXPECT_EQ(n.arcos, c.cuentas.arcos);
        EXPECT_EQ(n.circulos, c.cuentas.circulos);
        EXPECT_EQ(n.textos, c.cuentas.textos);
        EXPECT_EQ(n.polilineas, c.cuentas.polilineas);
        EXPECT_EQ(n.inserciones, c.cuentas.inserciones);
        std::string esperado = c.mensaje;
        if (const size_t p = esperado.find('@'); p != std::string::npos) esperado.replace(p, 1, nombre);
        if (esperado.empty()) {
            EXPECT_TRUE(avisos.mostrados.empty()) << avisos.mostrados.front().texto;
        } else {
            ASSERT_EQ(avisos.mostrados.size(), 1u);
            EXPECT_EQ(avisos.mostrados[0].texto, esperado);
        }
        if (!HasFatalFailure()) c.comprueba();
    }
}

// The suite's own drawings (the schematic with its invisible attributes, the
// node details, the CAD core's references) open as before: without a word.
TEST_F(DXFAjenos, LosDibujosDelProgramaSeAbrenSinAviso) {
    const fs::path fuentes(FUENTES_LIGNOVA);
    for (const char* f : {"drawings/schematic/tests/data/portico_esquema.dxf", "drawings/nodes/tests/data/portico/portico.dxf",
                          "cad/core/files/tests/data/completo.dxf", "cad/core/files/tests/data/completo.qxf",
                          "cad/core/files/tests/data/vacio.qxf", "cad/editor/tests/data/plano.dxf"}) {
        SCOPED_TRACE(f);
        std::string nombre = (fuentes / f).string();
        ASSERT_EQ(LEE_DIBUJO(nombre), 1);
        EXPECT_TRUE(avisos.mostrados.empty()) << avisos.mostrados.front().texto;
        avisos.mostrados.clear();
    }
}

// A 3-D frame of 8 lines comes back from a save as the same 8 lines with
// their heights, in DXF and in QXF.
TEST_F(DXFAjenos, UnDibujo3DSeGuardaConSuZ) {
    std::string nombre = (AJENOS / "marco3d.dxf").string();
    ASSERT_EQ(LEE_DIBUJO(nombre), 1);
    // Heights that round to nothing in six decimals are none: this vertical
    // line of ±4e-7 is no line, and the save after a read is the same again.
    LINEAD casiNada({1, 1}, {1, 1});
    casiNada.Z1 = 4e-7, casiNada.Z2 = -4e-7;
    ALMACENA_ENTIDAD(casiNada);
    for (const char* destino : {"marco.dxf", "marco.qxf"}) {
        SCOPED_TRACE(destino);
        ASSERT_EQ(SALVA_DIBUJO((carpeta / destino).string()), 1);
        std::ifstream f(carpeta / destino, std::ios::binary);
        const std::string texto{std::istreambuf_iterator<char>(f), {}};
        size_t lineas = 0;
        for (size_t p = 0; (p = texto.find("\r\nLINE\r\n", p)) != std::string::npos; ++p) ++lineas;
        EXPECT_EQ(lineas, 8u);
        std::string otro = (carpeta / destino).string();
        ASSERT_EQ(LEE_DIBUJO(otro), 1);
        const auto l = DeClase<LINEAD>();
        ASSERT_EQ(l.size(), 8u);
        ASSERT_EQ(SALVA_DIBUJO((carpeta / ("otra_" + std::string(destino))).string()), 1);
        std::ifstream g(carpeta / ("otra_" + std::string(destino)), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(g), {}), texto);
        double alto = 0.0;
        for (const LINEAD* x : l) alto += x->Z1 + x->Z2;
        EXPECT_EQ(alto, 4 * 3.0 + 4 * 6.0);  // posts 0 + 3, beams 3 + 3
    }
    EXPECT_TRUE(avisos.mostrados.empty());
}

}  // namespace
}  // namespace cad::pruebas
