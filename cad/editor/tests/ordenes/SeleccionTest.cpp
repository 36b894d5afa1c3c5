// Entity selection through the window: picks, windows, adding and removing,
// phases and block members, the count messages and the highlight.
#include "cad/editor/tests/ordenes/Plano.h"

#include "platform/ui/LienzoGrabador.h"

using namespace cad;
using namespace pruebas;

namespace {

int Selecciona(int unica = 0, PUNTO_PLANO* designacion = nullptr, int unaPasada = 0) {
    return SELECCIONA_ENTIDADES(unica, nullptr, designacion, unaPasada);
}

std::vector<int> Marcadas() {
    std::vector<int> l;
    LISTA_SELECCIONADAS(&l);
    return l;
}

}  // namespace

TEST(Seleccion, PicksSolapadosVentanasYMensajes) {
    Plano a;
    const int vieja = a.Linea(10, 10, 30, 10);
    const int nueva = a.Linea(10, 10, 30, 10);
    const int diagonal = a.Linea(5, 5, 20, 20);
    // The newer of two lines first; the second click on the spot takes the older
    // and counts the newer as repeated.
    a.P(20, 10);
    a.P(20, 10);
    a.T({"\r"});
    EXPECT_EQ(Selecciona(), 2);
    EXPECT_EQ((std::vector<int>{nueva, vieja}), Marcadas());
    EXPECT_EQ(a.Etiqueta(1), "Se ha seleccionado 1 entidad (1 Repetidas)");
    // "C" takes what crosses the window; "V" only what lies inside it.
    a.T({"C ", "0,0 ", "8,8 ", "\r"});
    EXPECT_EQ(Selecciona(), 1);
    EXPECT_EQ(Marcadas(), std::vector<int>{diagonal});
    a.T({"V ", "0,0 ", "8,8 ", "\r"});
    EXPECT_EQ(Selecciona(), 0);
    a.T({"V ", "0,0 ", "40,40 ", "\r"});
    EXPECT_EQ(Selecciona(), 3);
    EXPECT_EQ(a.Etiqueta(1), "Se han seleccionado 3 entidades");
    // "Q" then a pick unselects; the count of that pass is the removed one.
    a.T({"V ", "0,0 ", "40,40 ", "Q "}).P(20, 20).T({"\r"});
    EXPECT_EQ(Selecciona(), 2);
    EXPECT_EQ(a.Etiqueta(1), "Se ha seleccionado 1 entidad");
    EXPECT_EQ(ENTIDADES()[diagonal]->Seleccionada, 0);
}

TEST(Seleccion, EnterEscapeYEsquinaCancelada) {
    Plano a;
    for (int i = 0; i < 3; ++i) a.Linea(10, 10 + 5 * i, 30, 10 + 5 * i);
    a.T({"\r"});
    EXPECT_EQ(Selecciona(), 0);
    EXPECT_TRUE(Marcadas().empty());
    // Escape ends with 0 but the three stay marked.
    a.T({"C ", "0,0 ", "40,40 ", "\xFF"});
    EXPECT_EQ(Selecciona(), 0);
    EXPECT_EQ(Marcadas().size(), 3u);
    // A first corner then Escape: nothing in that pass.
    a.T({"C ", "0,0 ", "\xFF", "\r"});
    EXPECT_EQ(Selecciona(), 0);
    EXPECT_TRUE(Marcadas().empty());
}

TEST(Seleccion, FasesOcultasYMiembrosDeBloqueNoSeSeleccionan) {
    Plano a;
    const int fase3 = a.Linea(10, 10, 30, 10);
    ENTIDADES()[fase3]->Fase = 3;
    const int miembro = a.Linea(10, 20, 30, 20);
    ENTIDADES()[miembro]->Bloque = 0;
    const int normal = a.Linea(10, 30, 30, 30);
    DibujoActual().FASE_ACTUAL = 2;
    a.T({"C ", "0,0 ", "50,50 ", "\r"});
    EXPECT_EQ(Selecciona(), 1);
    EXPECT_EQ(Marcadas(), std::vector<int>{normal});
    DibujoActual().FASE_ACTUAL = 3;
    a.T({"C ", "0,0 ", "50,50 ", "\r"});
    EXPECT_EQ(Selecciona(), 2);
}

TEST(Seleccion, PuntoDeDesignacionDeVentanaYUnaPasada) {
    Plano a;
    a.Linea(10, 10, 30, 10);
    a.Linea(10, 10, 30, 10);
    // A window gives the chosen entity's point nearest the window's centre.
    PUNTO_PLANO p;
    a.T({"C ", "18,8 ", "24,20 "});
    EXPECT_EQ(Selecciona(1, &p), 1);
    EXPECT_PUNTO(p, 21, 10);
    // A pick gives the click itself (within a pixel).
    a.P(15, 10);
    EXPECT_EQ(Selecciona(1, &p), 1);
    EXPECT_NEAR(p.X, 15, 0.2);
    // One pass: a click takes everything under the box, then ends.
    a.P(20, 10);
    EXPECT_EQ(Selecciona(0, nullptr, 1), 2);
}

TEST(Seleccion, ResaltadoYColorPropio) {
    Plano a;
    const int l = a.Linea(10, 10, 30, 10);
    plataforma::LienzoGrabador g, resaltado, propio;
    plataforma::Lienzo* lienzo = EDITOR().Lienzo;
    auto Pluma = [](const plataforma::LienzoGrabador& r) {
        for (const std::string& x : r.Lineas())
            if (x.rfind("Pluma", 0) == 0) return x;
        return std::string();
    };
    EDITOR().Lienzo = &resaltado;
    ENTIDADES()[l]->REPRESENTA(-2);
    EDITOR().Lienzo = &propio;
    ENTIDADES()[l]->REPRESENTA(-1);
    ASSERT_NE(Pluma(resaltado), Pluma(propio));
    EDITOR().Lienzo = &g;
    a.P(20, 10).T({"\r"});
    EXPECT_EQ(Selecciona(), 1);
    EDITOR().Lienzo = lienzo;
    std::vector<std::string> plumas;
    // (The pick box and the crosshair draw in XOR: only the pens that copy count.)
    for (const std::string& x : g.Lineas())
        if (x.rfind("Pluma", 0) == 0 && x.find("copia") != std::string::npos) plumas.push_back(x);
    // Drawn in colour value 2 when picked, then again in its own colour at the end.
    ASSERT_GE(plumas.size(), 2u) << g.Texto();
    EXPECT_EQ(plumas.front(), Pluma(resaltado));
    EXPECT_EQ(plumas.back(), Pluma(propio));
}

TEST(Seleccion, ListaYCopias) {
    Plano a;
    for (int i = 1; i <= 10; ++i) a.Linea(i, 0, i, 5);
    for (int i : {2, 5, 9}) ENTIDADES()[i]->Seleccionada = 1;
    EXPECT_EQ(LISTA_SELECCIONADAS(), 3);
    EXPECT_EQ(ListaSeleccion(), (std::vector<int>{9, 5, 2}));
    // Presentations and pictures are not copied: no index, nothing stored.
    PRESENTACIOND pres;
    IMAGEND imagen;
    const int n = NUMERO_ENTIDADES();
    EXPECT_EQ(ALMACENA_COPIA(pres), 0);
    EXPECT_EQ(ALMACENA_COPIA(imagen), 0);
    EXPECT_EQ(NUMERO_ENTIDADES(), n);
    // A copy is a new entity with its own handle.
    const int c = ALMACENA_COPIA(*ENTIDADES()[3]);
    EXPECT_EQ(c, n + 1);
    EXPECT_NE(ENTIDADES()[c]->Handle, ENTIDADES()[3]->Handle);
    EXPECT_PUNTO(Linea(c).Punto1, 3, 0);
}

// A pick on an insert tests its placed members; the block's box, kept between
// picks, follows the drawing back through REVOCA, where block 0 becomes
// another block with another base point.
TEST(Seleccion, DesignacionDeInsercionesTrasRevoca) {
    Plano a;
    RestauraDialogos restaura;
    a.Linea(10, 10, 30, 10);
    a.Linea(10, 30, 30, 30);
    auto Designada = [&](double x, double y) {
        a.P(x, y).T({"\r"});
        Selecciona();
        const std::vector<int> l = Marcadas();
        return l.size() == 1 ? ENTIDADES()[l[0]]->TIPO() : static_cast<int>(l.size()) * 100;
    };
    a.T({"60,5 ", "70,5 ", "\r"});
    EXPECT_EQ(a.Ejecuta("LINEA"), 1);
    a.T({"10,10 ", "uno ", "C ", "0,5 ", "40,15 ", "\r"});
    EXPECT_EQ(a.Ejecuta("BLOQUE"), 1);
    EligeBloque("UNO");
    a.T({"50,50 ", "2 "});
    EXPECT_EQ(a.Ejecuta("INSERT"), 1);
    EXPECT_EQ(Designada(70, 50), 9);  // (10, 10)-(30, 10) placed at (50, 50)-(90, 50)
    EXPECT_EQ(Designada(70, 70), 0);
    EXPECT_EQ(Designada(20, 30), 1);
    a.Orden("REVOCA");
    a.Orden("REVOCA");
    ASSERT_EQ(QUILLAR().NivelRevoca, 1);
    ASSERT_EQ(BLOQUES().NumeroBloques(), 0);
    EXPECT_EQ(Designada(70, 50), 0);
    a.T({"10,20 ", "dos ", "C ", "0,25 ", "40,35 ", "\r"});
    EXPECT_EQ(a.Ejecuta("BLOQUE"), 1);
    EligeBloque("DOS");
    a.T({"50,50 ", "2 "});
    EXPECT_EQ(a.Ejecuta("INSERT"), 1);
    EXPECT_EQ(Designada(70, 70), 9);  // (10, 30)-(30, 30) from the base (10, 20): (50, 70)-(90, 70)
    EXPECT_EQ(Designada(70, 50), 0);
    EXPECT_EQ(Designada(20, 10), 1);
}

TEST(Seleccion, MensajesLargosSinCorte) {
    Plano a;
    const std::string larga(150, 'x');
    a.T({"\r"});
    SELECCIONA_ENTIDADES(0, &larga, nullptr, 0);
    EXPECT_EQ(a.Etiqueta(1), larga);
}
