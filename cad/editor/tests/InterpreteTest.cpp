// The command line and the interpreter: typed words, repeats, undo and redo
// snapshots, and the commands the interpreter runs itself.
#include "cad/editor/tests/ArnesQuillar.h"

#include <gtest/gtest.h>

using namespace cad;
using namespace pruebas;

namespace {

// A changing command of the test: one more line each time (until the drawing
// commands exist it stands for them).
int OrdenPrueba() {
    LINEAD l({0.0, double(NUMERO_ENTIDADES())}, {10.0, double(NUMERO_ENTIDADES())});
    ALMACENA_ENTIDAD(l);
    return 1;
}

int Vivas() {
    int n = 0;
    for (int i = 1; i <= NUMERO_ENTIDADES(); ++i) n += ENTIDADES()[i]->Viva == 1;
    return n;
}

class Interprete : public ::testing::Test {
protected:
    void SetUp() override {
        RegistraOrden("PRUEBA", "", OrdenPrueba, true);
        RegistraOrden("NOHECHA", "", nullptr, true);  // a word without its routine
    }
};

}  // namespace

TEST_F(Interprete, PalabrasTecleadasAliasYRepeticion) {
    ArnesQuillar a;
    a.Escribe("lin");
    EXPECT_EQ(a.Etiqueta(1), "Orden :lin");
    a.Escribe("\r");
    EXPECT_EQ(a.Etiqueta(2), "");  // LIN is no command: nothing runs
    EXPECT_EQ(QUILLAR().UltimaOrden, "");
    a.Escribe("nohecha ");
    EXPECT_EQ(a.Etiqueta(2), "Orden no disponible: NOHECHA");
    EXPECT_EQ(QUILLAR().UltimaOrden, "NOHECHA");
    EXPECT_EQ(a.Etiqueta(1), "Orden :");
    a.Escribe("prueba\r");
    EXPECT_EQ(NUMERO_ENTIDADES(), 1);
    // Enter on the empty line repeats; after REVOCA it repeats the word before it.
    a.Escribe("\r");
    EXPECT_EQ(NUMERO_ENTIDADES(), 2);
    a.Escribe("revoca\r");
    a.Escribe(" ");
    EXPECT_EQ(Vivas(), 2);
    EXPECT_EQ(QUILLAR().NivelRevoca, 2);
    // The alias runs the command: one line from typed points.
    a.Teclas("0,0 ").Teclas("5,5 ").Teclas("\r");
    a.Escribe("L\r");
    EXPECT_EQ(Vivas(), 3);
    EXPECT_EQ(QUILLAR().UltimaOrden, "L");
    // Backspace on an empty line changes nothing.
    a.Escribe("\b");
    EXPECT_EQ(a.Etiqueta(1), "Orden :");
}

TEST_F(Interprete, EscapeEnReposoYLimitesDeLaLineaYLaCola) {
    ArnesQuillar a;
    char esc = 27;
    FormKeyPress(esc);
    EXPECT_EQ(esc, 0);
    EXPECT_EQ(a.Etiqueta(1), "Orden :Cancelar...");
    a.Escribe("x");
    EXPECT_EQ(a.Etiqueta(1), "Orden :Cancelar...x");
    a.Escribe("\r");
    EXPECT_EQ(a.Etiqueta(1), "Orden :");
    // The line keeps 149 characters; the rest is dropped.
    a.Escribe(std::string(200, 'q'));
    EXPECT_EQ(QUILLAR().LineaOrden.size(), 149u);
    a.Escribe("\r");
    // The queue takes a text whole or not at all.
    QUILLAR().EntradaActiva = true;
    INTRODUCE_TECLAS(std::string(995, 'a'));
    EXPECT_EQ(QUILLAR().ColaTeclas.Numero, 995);
    INTRODUCE_TECLAS("CENTRO ");
    EXPECT_EQ(QUILLAR().ColaTeclas.Numero, 995);
    QUILLAR().ColaTeclas.Vacia();
    INTRODUCE_TECLAS(PalabraDesignacion("Centro") + " ");
    std::string salida;
    while (QUILLAR().ColaTeclas.HayTecla()) salida += static_cast<char>(QUILLAR().ColaTeclas.Saca());
    EXPECT_EQ(salida, "CENTRO ");
    QUILLAR().EntradaActiva = false;
}

TEST_F(Interprete, OnceCambiosNueveRevocasYLaDecimaNoHaceNada) {
    ArnesQuillar a;
    for (int i = 0; i < 11; ++i) a.Orden("PRUEBA");
    EXPECT_EQ(QUILLAR().NivelRevoca, 10);
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(fs::exists(NOMBRE_COPIA_REVOCA(n))) << n;
    EXPECT_FALSE(fs::exists(NOMBRE_COPIA_REVOCA(11)));
    for (int i = 0; i < 9; ++i) a.Orden("REVOCA");
    EXPECT_EQ(Vivas(), 2);  // the state after command 2
    a.Orden("REVOCA");
    EXPECT_EQ(Vivas(), 2);
    EXPECT_EQ(QUILLAR().NivelRevoca, 1);
    // Redo all the way back; past the newest state nothing more happens.
    for (int i = 0; i < 9; ++i) a.Orden("INVOCA");
    EXPECT_EQ(Vivas(), 11);
    a.Orden("INVOCA");
    EXPECT_EQ(Vivas(), 11);
    EXPECT_EQ(QUILLAR().NivelRevoca, 10);
}

TEST_F(Interprete, RehacerTrasDeshacerYNadaTrasUnCambioNuevo) {
    ArnesQuillar a;
    for (int i = 0; i < 3; ++i) a.Orden("PRUEBA");
    a.Orden("REVOCA");
    EXPECT_EQ(Vivas(), 2);
    a.Orden("INVOCA");
    EXPECT_EQ(Vivas(), 3);
    // Redo once more: the newest state is on the screen, a stale file is not read.
    a.Orden("INVOCA");
    EXPECT_EQ(Vivas(), 3);
    a.Orden("REVOCA");
    a.Orden("PRUEBA");
    a.Orden("INVOCA");
    EXPECT_EQ(Vivas(), 3);
    EXPECT_EQ(QUILLAR().NivelRevoca, 3);
    // REVOCA keeps the view where it is.
    const VENTANA_MUNDO v = DibujoActual().VentanaMundo;
    a.Orden("REVOCA");
    EXPECT_EQ(DibujoActual().VentanaMundo.XMIN, v.XMIN);
    EXPECT_EQ(DibujoActual().VentanaMundo.YMAX, v.YMAX);
}

TEST_F(Interprete, LaDistanciaEntreDosPuntos) {
    ArnesQuillar a;
    a.Teclas("0,0 ").Teclas("3,4\r");
    a.Orden("DIST");
    EXPECT_EQ(a.Etiqueta(2), "La distancia es 5");
    EXPECT_EQ(a.Etiqueta(1), "");
    EXPECT_EQ(QUILLAR().UltimaOrden, "DIST");
    EXPECT_TRUE(a.guion.empty());
    // Escape at the second point ends the command without a result.
    a.Teclas("1,1 ").Teclas("\xFF");
    a.Orden("DISTANCIA");
    EXPECT_EQ(a.Etiqueta(1), "Punto no v\xE1lido");
}

TEST_F(Interprete, NuevoVaciaElDibujoYAbreInsisteEnSiONo) {
    const fs::path plano = DatosPrueba("plano.dxf");
    ArnesQuillar a({plano.string()});
    ASSERT_EQ(NUMERO_ENTIDADES(), 6);
    // No change since the start: no question.
    a.Orden("NUEVO");
    EXPECT_EQ(NUMERO_ENTIDADES(), 0);
    EXPECT_EQ(QUILLAR().NombreDibujo, "");
    a.Orden("PRUEBA");
    // With changes the question insists until SI or NO; NO leaves all as it was.
    a.Teclas("\r").Teclas("QUIZA\r").Teclas("NO\r");
    a.Orden("ABRE");
    EXPECT_EQ(NUMERO_ENTIDADES(), 1);
    EXPECT_NE(QUILLAR().UltimaOrden, "ABRE");
    // The typed name comes upper-cased: the file is found ignoring case.
    const fs::path copia = a.carpeta / "Planos" / "Nave.dxf";
    fs::create_directories(copia.parent_path());
    fs::copy_file(plano, copia);
    a.Teclas("SI\r").Teclas(copia.string() + "\r");
    a.Orden("ABRE");
    EXPECT_EQ(NUMERO_ENTIDADES(), 6);
    EXPECT_EQ(QUILLAR().NombreDibujo, copia.string());
    EXPECT_EQ(QUILLAR().UltimaOrden, "ABRE");
    // Opening takes no snapshot.
    EXPECT_EQ(QUILLAR().NivelRevoca, 1);
    // Escape at the question is a "NO".
    a.Teclas("\xFF");
    a.Orden("NUEVO");
    EXPECT_EQ(NUMERO_ENTIDADES(), 6);
}

TEST_F(Interprete, ZoomPorFactorPideHastaUnFactorPositivo) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    AJUSTA_VENTANA(DibujoActual(), 1, 1.0f);
    const VENTANA_MUNDO antes = DibujoActual().VentanaMundo;
    a.Teclas("0\r").Teclas("-2\r").Teclas("\r").Teclas("2\r");
    a.Orden("ZX");
    const VENTANA_MUNDO v = DibujoActual().VentanaMundo;
    // Half the width, and 1 % more on each side.
    EXPECT_NEAR(v.XMAX - v.XMIN, (antes.XMAX - antes.XMIN) / 2 * 1.02, 1e-3);
    EXPECT_NEAR(v.XMIN + v.XMAX, antes.XMIN + antes.XMAX, 1e-3);
    EXPECT_TRUE(a.guion.empty());
    EXPECT_EQ(QUILLAR().HistorialVentanas.Numero, 0);
    // Factor 1 fits the drawing: the square 10..90 plus 1 % each side.
    a.Teclas("1\r");
    a.Orden("ZX");
    const VENTANA_MUNDO l = DibujoActual().VentanaMundo;
    EXPECT_LE(l.XMIN, 10.0f - 0.8f + 1e-3f);
    EXPECT_LE(l.YMIN, 10.0f - 0.8f + 1e-3f);
    EXPECT_GE(l.YMAX, 90.0f + 0.8f - 1e-3f);
}

TEST_F(Interprete, UnaPreguntaSinGuionFallaConSuTexto) {
    ArnesQuillar a;
    try {
        a.Orden("DIST");
        FAIL() << "la pregunta no esperaba";
    } catch (const PreguntaSinGuion& e) {
        EXPECT_NE(std::string(e.what()).find("Desde :"), std::string::npos);
    }
}
