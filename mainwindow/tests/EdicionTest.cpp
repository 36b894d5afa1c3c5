// Editing in the main window driven as a user does: mouse, wheel and keys on
// the real window (offscreen), the prompt typed into, and each command on a
// small structure whose result is known.
#include "mainwindow/AccionesVista.h"
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FormulariosOpciones.h"
#include "mainwindow/PanelesLaterales.h"
#include "mainwindow/RenumeraF.h"
#include "mainwindow/tests/VentanaPrueba.h"
#include "model/Configuracion.h"
#include "model/Registro.h"
#include "platform/base/tests/Entorno.h"
#include "platform/base/FormatoNumero.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Texto.h"
#include "viewer/FiltroDinamico.h"
#include "viewer/DialogosKSE.h"
#include "viewer/HintFormF.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QDockWidget>

#include <cmath>
#include <deque>
#include <functional>
#include <filesystem>

namespace fs = std::filesystem;
using namespace pruebas_ventana;
using plataforma::DeQString;

namespace {

// A node of the given number at (x, y) in the plane.
TNudo* Nd(TTodaLaEstructura& s, int numero, double x, double y, int coaccion = 0) {
    TNudo* n = Nudo(s, x, y, 0, coaccion);
    n->NUMERO = numero;
    return n;
}

std::string Texto(TTodaLaEstructura& s) {
    TListaTextos l;
    s.GrabaEnLista(l);
    std::string t;
    for (const auto& x : l) t += x + "\n";
    return t;
}

// ---------------------------------------------------------------- parsers

TEST(LineaOrdenes, LeeLosPuntosComoLaPeticion) {
    TTodaLaEstructura s;
    for (int i = 0; i < 4; ++i) Nd(s, i, 2 * i, 0.5 * i);
    const TPunto ultimo = TPunto::Con(9, 9, 7);
    struct Caso {
        const char* texto;
        bool leido;
        double x, y, z;
    };
    const Caso casos[] = {
        {"1,5;2", true, 1.5, 2, 0},     // the comma is a decimal point; ";" separates
        {"1;2;3", true, 1, 2, 3},       //
        {" -2.5 ; 4 ", true, -2.5, 4, 0},
        {"10<90", true, 0, 10, 7},      // polar: z of the point typed before
        {"5<0", true, 5, 0, 7},
        {"nudo:3", true, 6, 1.5, 0},    // read in upper case
        {"Nudo:999", false, 0, 0, 0},   // no such node
        {"y", true, 0, 1, 0},           // unit vectors also in point mode
        {" X ", true, 1, 0, 0},
        {"Z", true, 0, 0, 1},
        {"abc", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        const auto p = LeePuntoPeticion(c.texto, ultimo, s);
        ASSERT_EQ(p.has_value(), c.leido) << c.texto;
        if (!p) continue;
        EXPECT_NEAR(p->X, c.x, 1e-5) << c.texto;
        EXPECT_NEAR(p->Y, c.y, 1e-5) << c.texto;
        EXPECT_NEAR(p->Z, c.z, 1e-5) << c.texto;
    }
}

TEST(LineaOrdenes, RedondeaAlPasoConMitadesAlPar) {
    const struct {
        double v;
        float s, esperado;
    } casos[] = {{1.25, 0.5f, 1.0f}, {1.75, 0.5f, 2.0f}, {-1.25, 0.5f, -1.0f}, {0.26, 0.5f, 0.5f},
                 {7.3, 2.0f, 8.0f},  {0.3, 0.0f, 0.3f}, {3.0, 0.5f, 3.0f}};
    for (const auto& c : casos) EXPECT_FLOAT_EQ(static_cast<float>(RedondeaAPaso(c.v, c.s)), c.esperado) << c.v;
}

// Crane loads worked by hand: L = 6, P = 10, Q = 4, φ = 1.25, ε = 0.1, offsets 50 cm.
// c = 0.4; d = (2·10·1.25·6/7·2)/0.4 + 0.4·100·1.5 = 167.142857; r = 0.8·d·6·0.001 = 0.8022857.
TEST(CargasPuenteGrua, SeCompruebanAMano) {
    TVigaCarril vc;
    vc.LONGITUDVANO = 6, vc.CARGAMAYOR = 10, vc.CARGAMENOR = 4, vc.COEFICIENTEIMPACTO = 1.25f;
    vc.COEFICIENTEEMPUJE = 0.1f, vc.DESCENTRAMIENTOI = 50, vc.DESCENTRAMIENTOJ = 50;
    const double r = 0.8 * ((2 * 10 * 1.25 * 6 / 7.0 * 2) / 0.4 + 60) * 6 * 0.001;
    std::string m;
    struct Caso {
        float ruedas, t;
    };
    // 2.1 / 6 = 0.35: k = 3, t = 1.93; 6.6 / 6 = 1.1 and 15 / 6 = 2.5 lie past the table: t = 0.
    for (const Caso c : {Caso{2.1f, 1.93f}, Caso{6.6f, 0}, Caso{15, 0}, Caso{0, 2.03f}}) {
        vc.DISTANCIARUEDAS = c.ruedas;
        const auto g = CalculaCargasPuenteGrua(vc, m);
        ASSERT_TRUE(g) << c.ruedas;
        const double V = 1.1 * r + c.t * 10 * 1.25, V2 = 1.1 * r + c.t * 4 * 1.25;
        EXPECT_NEAR(g->V, V, 1e-4) << c.ruedas;
        EXPECT_NEAR(g->H, c.t * 10 * 0.1 * 1.25, 1e-5) << c.ruedas;
        EXPECT_NEAR(g->M, -V * 0.5, 1e-4) << c.ruedas;
        EXPECT_NEAR(g->V2, V2, 1e-4) << c.ruedas;
        EXPECT_NEAR(g->H2, c.t * 4 * 0.1 * 1.25, 1e-5) << c.ruedas;
        EXPECT_NEAR(g->M2, -V2 * 0.5, 1e-4) << c.ruedas;
    }
    // No span, a negative spacing, no wheel load: a message, no loads.
    vc.DISTANCIARUEDAS = 2;
    vc.LONGITUDVANO = 0;
    EXPECT_FALSE(CalculaCargasPuenteGrua(vc, m));
    EXPECT_NE(m.find("vano"), std::string::npos);
    vc.LONGITUDVANO = 6;
    vc.DISTANCIARUEDAS = -1;
    EXPECT_FALSE(CalculaCargasPuenteGrua(vc, m));
    EXPECT_NE(m.find("negativa"), std::string::npos);
    vc.DISTANCIARUEDAS = 2;
    vc.CARGAMAYOR = 0;
    EXPECT_FALSE(CalculaCargasPuenteGrua(vc, m));
    EXPECT_EQ(m, "No está definida la carga mayor en ruedas");
}

TEST(CargasPuenteGrua, SeGuardanRedondeadasALaCentesimaPorDebajo) {
    EXPECT_FLOAT_EQ(RedondeaCentesimaAbajo(12.349f), 12.34f);
    EXPECT_FLOAT_EQ(RedondeaCentesimaAbajo(-0.123f), -0.13f);
    EXPECT_FLOAT_EQ(RedondeaCentesimaAbajo(2.0f), 2.0f);
}

// ---------------------------------------------------------------- window

class Edicion : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        carpeta = pruebas::CarpetaTemporal() / ("edicion" + std::to_string(++n));
        fs::create_directories(carpeta);
        DISPBBB d;
        d.SUBTAB = carpeta.string() + "/";
        d.SUBNUM = (carpeta / "PROYEC").string();  // the project title a save writes
        d.Graba();
        w = std::make_unique<TFerriscaPrincipalFormulario>();
        w->resize(1100, 760);
        w->show();
        QApplication::processEvents();
        e = w->Edicion;
    }
    void TearDown() override {
        e->AnulaOrdenEnCurso();
        w.reset();
    }

    TTodaLaEstructura& S() { return w->Estructura(); }
    TRizivOZU& V() { return *w->RizivOZU1; }

    // The structure shown, and a window of 100 pixels per metre from the bottom-left corner.
    void Muestra() {
        // Once through the grids, as the window keeps it (today's date, the grids' own forms).
        w->EstructuraARejillas();
        ASSERT_TRUE(w->RejillasAEstructura());
        Ventana();
    }
    void Ventana() {
        QApplication::processEvents();
        V().Ajustes.Escala = false;
        V().InicializaZooms();
        W = V().width();
        H = V().height();
        V().MinX = -1, V().MinY = -1;
        V().MaxX = W / 100.0f - 1, V().MaxY = H / 100.0f - 1;
    }
    // The pixel of a drawing point in the view as it stands (the prompt panel
    // changes the view's height, and with it the fit).
    // Pending layout and paint first, as the screen would have them before the
    // user aims (a paint is what makes the nodes pickable after a fit).
    QPoint Px(double x, double y) {
        QApplication::processEvents();
        V().repaint();
        TPunto p = TPunto::Con(x, y, 0), s;
        ConviertePuntoAPantalla(V().DaLimitesZoom(), p, s, V().DaRectanguloCliente());
        return QPoint(static_cast<int>(std::lround(p.X)), static_cast<int>(std::lround(p.Y)));
    }
    static Qt::KeyboardModifiers Mods(int t) {
        Qt::KeyboardModifiers m;
        if (t & 1) m |= Qt::ShiftModifier;
        if (t & 2) m |= Qt::ControlModifier;
        if (t & 4) m |= Qt::AltModifier;
        return m;
    }
    void Raton(QEvent::Type tipo, QPoint p, Qt::MouseButtons botones, int teclas = 0) {
        const Qt::MouseButton b = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent ev(tipo, QPointF(p), QPointF(V().mapToGlobal(p)), b, botones, Mods(teclas));
        QCoreApplication::sendEvent(&V(), &ev);
    }
    void Pulsa(QPoint p, int teclas = 0) { Raton(QEvent::MouseButtonPress, p, Qt::LeftButton, teclas); }
    void Suelta(QPoint p, int teclas = 0) { Raton(QEvent::MouseButtonRelease, p, Qt::NoButton, teclas); }
    void Mueve(QPoint p, bool izquierdo, int teclas = 0) {
        Raton(QEvent::MouseMove, p, izquierdo ? Qt::LeftButton : Qt::NoButton, teclas);
    }
    void Clic(double x, double y, int teclas = 0) {
        Pulsa(Px(x, y), teclas);
        Suelta(Px(x, y), teclas);
    }
    // A drag with the left button from a to b, through the window's own move events.
    void Arrastra(QPoint a, QPoint b, int teclas) {
        Pulsa(a, teclas);
        Mueve(a + QPoint(1, 1), true, teclas);
        Mueve(b, true, teclas);
        Suelta(b, teclas);
    }
    // A key as the user presses it: to the control that has the focus (the window filters it first).
    void Tecla(int k, Qt::KeyboardModifiers m = {}) {
        QWidget* f = QApplication::focusWidget();
        QKeyEvent ev(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(f ? f : static_cast<QWidget*>(w.get()), &ev);
    }
    void Enter() { Tecla(Qt::Key_Return); }
    void Punto(const char* t) {
        ASSERT_TRUE(e->PeticionPuntoComboBox->isVisibleTo(w.get())) << Mensaje();
        e->PeticionPuntoComboBox->setEditText(QString::fromLatin1(t));
        Enter();
    }
    void Valor(const char* t) {
        ASSERT_TRUE(e->TextoPeticionEdit->isVisibleTo(w.get())) << Mensaje();
        e->TextoPeticionEdit->setText(QString::fromLatin1(t));
        Enter();
    }
    std::string Mensaje() const { return DeQString(e->MensajePeticionLabel->text()); }
    void Pagina(int p) {
        w->PageControl1->setCurrentIndex(p);
        QApplication::processEvents();
    }

    // A plane frame: four nodes of a square, three bars (0-1 column, 1-2 beam, 2-3 column).
    void Portico() {
        TTodaLaEstructura& s = S();
        Nd(s, 0, 0, 0, 111);
        Nd(s, 1, 0, 3);
        Nd(s, 2, 4, 3);
        Nd(s, 3, 4, 0, 111);
        Barra(s, s.Nudo(0), s.Nudo(1));
        Barra(s, s.Nudo(1), s.Nudo(2));
        Barra(s, s.Nudo(2), s.Nudo(3));
        Muestra();
    }

    Guion guion;
    fs::path carpeta;
    std::unique_ptr<TFerriscaPrincipalFormulario> w;
    TEdicion* e = nullptr;
    int W = 0, H = 0;
};

// What a click does on each page with no command: it selects the element's row.
TEST_F(Edicion, UnClicSinOrdenEligeLaFilaDeLaPagina) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    Clic(4, 3);
    EXPECT_EQ(w->RejillaNudos->Celda(1, w->RejillaNudos->FilaActual()), "2");
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    Clic(2, 3.05);
    EXPECT_EQ(w->RejillaBarras->Celda(1, w->RejillaBarras->FilaActual()), "1");
    // Nothing is added to any selection without a command.
    EXPECT_EQ(V().DaTotalListaSeleccion(), 0);
}

// Alt with a click shows the information window; a node's text never shows Z.
TEST_F(Edicion, AltYClicMuestraLaVentanaDeInformacion) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    Clic(4, 3, 4);
    EXPECT_TRUE(e->VentanaInformacionVisible);
    ASSERT_TRUE(e->VentanaInformacion->isVisible());
    EXPECT_EQ(e->VentanaInformacion->Lineas,
              (std::vector<std::string>{"<b>Nudo :2</b><BR>", "Coacción :0<BR>", "X:4<BR>", "Y:3<BR>", "<BR>"}));
    // A move of more than 3 pixels hides it.
    Mueve(Px(4, 3) + QPoint(4, 0), false);
    EXPECT_FALSE(e->VentanaInformacionVisible);
    EXPECT_FALSE(e->VentanaInformacion->isVisible());
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    const std::string t = e->TextoInformacionEntidad(Px(2, 3).x(), Px(2, 3).y());
    EXPECT_NE(t.find("Nudo menor :1  (0,  3,  0)"), std::string::npos) << t;
    EXPECT_NE(t.find("Longitud :4 m."), std::string::npos) << t;
}

// Enter applies, Escape applies nothing; both end the prompt.
TEST_F(Edicion, EnterAplicaYEscapeAnula) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("DesplazaNudosAction")->trigger();
    EXPECT_TRUE(w->OrdenEnCurso);
    EXPECT_EQ(Mensaje(), "Seleccione nudos (<Escape> = Anula orden)");
    Clic(0, 3);
    Clic(4, 3);
    Enter();
    Punto("1;2");
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(1)->X, 1);
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(1)->Y, 5);
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(2)->X, 5);
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(0)->Y, 0);
    EXPECT_FALSE(w->OrdenEnCurso);
    EXPECT_FALSE(e->PanelPeticion->isVisible());
    EXPECT_EQ(w->RejillaNudos->Celda(3, 2), "5");  // the grid follows

    const std::string antes = Texto(S());
    w->Accion("DesplazaNudosAction")->trigger();
    Clic(0, 0);
    Enter();
    e->PeticionPuntoComboBox->setEditText("3;3");
    Tecla(Qt::Key_Escape);
    EXPECT_TRUE(w->OrdenAnulada);
    EXPECT_FALSE(w->OrdenEnCurso);
    EXPECT_TRUE(Texto(S()) == antes);
    // The next command runs normally: its prompt clears the cancel.
    w->Accion("DesplazaNudosAction")->trigger();
    Clic(0, 0);
    Enter();
    Punto("0;1");
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(0)->Y, 1);
}

// An unreadable point beeps and waits; a node number that no node has too.
TEST_F(Edicion, UnPuntoIlegiblePitaYLaPeticionSigue) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("DesplazaNudosAction")->trigger();
    Clic(0, 0);
    Enter();
    const int pitidos = guion.n.pitidos;
    Punto("hola");
    EXPECT_EQ(guion.n.pitidos, pitidos + 1);
    EXPECT_TRUE(w->PeticionPendiente);
    EXPECT_TRUE(e->PeticionPuntoComboBox->currentText().isEmpty());
    Punto("Nudo:999");
    EXPECT_EQ(guion.n.pitidos, pitidos + 2);
    EXPECT_EQ(e->PeticionPuntoComboBox->currentText(), "Nudo:999");
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->OrdenEnCurso);
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(0)->X, 0);
}

// A second command is refused while one runs; its prompt stays.
TEST_F(Edicion, UnaOrdenSeRechazaMientrasOtraCorre) {
    Portico();
    w->Accion("RotarAction")->trigger();
    w->Accion("BorrarVariosNudosAction")->trigger();
    EXPECT_EQ(Mensaje(), "Seleccione nudos (<Escape> = Anula orden)");
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    Clic(0, 0);
    Enter();
    EXPECT_EQ(Mensaje(), "Punto sobre el que rota (<Escape> = Anula orden)");
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(S().TotalNudos(), 4);
}

// The add/remove button: the next picks take nodes out of the selection.
TEST_F(Edicion, ElBotonAnadeSuprimeQuitaDeLaSeleccion) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("BorrarVariosNudosAction")->trigger();
    Clic(0, 0);
    Clic(0, 3);
    EXPECT_EQ(V().DaTotalListaSeleccion(), 2);
    e->AnadeSuprimeSpeedButton->click();
    EXPECT_EQ(V().ModoSeleccion, -1);
    Clic(0, 0);
    EXPECT_EQ(V().DaTotalListaSeleccion(), 1);
    Enter();
    // Node 1 went with its two bars; the rest renumbered from 0.
    ASSERT_EQ(S().TotalNudos(), 3);
    ASSERT_EQ(S().TotalBarras(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(S().Nudo(i)->NUMERO, i);
    EXPECT_EQ(S().Barra(0)->NUMERO, 0);
    EXPECT_DOUBLE_EQ(S().Barra(0)->NudoI->X, 4);
}

// On the bars page a node command picks bars, and then ignores them.
TEST_F(Edicion, UnaOrdenDeNudosIgnoraLasBarrasElegidas) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    const std::string antes = Texto(S());
    w->Accion("DesplazaNudosAction")->trigger();
    Clic(2, 3.05);
    EXPECT_EQ(V().DaTotalListaSeleccion(), 1);
    EXPECT_NE(dynamic_cast<TBarra*>(V().EntidadSeleccionada(0)), nullptr);
    Enter();
    Punto("1;1");
    EXPECT_TRUE(Texto(S()) == antes);
}

// A grid transfer while the prompt waits rebuilds the structure: the
// selection is taken again by number and the command applies to it.
TEST_F(Edicion, LaSeleccionSobreviveAUnaTransferenciaDeRejillas) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("DesplazaNudosAction")->trigger();
    Clic(4, 3);
    const TNudo* antes = S().NudoPorNumero(2);
    ASSERT_TRUE(w->RejillasAEstructura());
    EXPECT_NE(S().NudoPorNumero(2), antes);  // rebuilt
    ASSERT_EQ(V().DaTotalListaSeleccion(), 1);
    EXPECT_EQ(V().EntidadSeleccionada(0), S().NudoPorNumero(2));
    Enter();
    Punto("0;1");
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(2)->Y, 4);
}

// Closing, opening or calculating with a prompt waiting cancels the command first.
TEST_F(Edicion, CerrarConLaPeticionEsperandoAnulaLaOrden) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("DesplazaNudosAction")->trigger();
    Clic(4, 3);
    Enter();
    guion.n.respuestas.push_back(plataforma::Respuesta::No);
    w->close();
    EXPECT_FALSE(w->OrdenEnCurso);
    EXPECT_FALSE(w->PeticionPendiente);
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(2)->X, 4);
}

// Window (dragged right) takes bars with both ends inside; crossing (dragged
// left) also those with one end inside or cut by an edge.
TEST_F(Edicion, VentanaYCapturaEnModoBarras) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    w->Accion("DividirBarrasAction")->trigger();
    // The rectangle x −0.5..2, y −0.5..3.5: bar 0 inside, bar 1 with one end, bar 2 outside.
    Arrastra(Px(-0.5, -0.5), Px(2, 3.5), 2);
    ASSERT_EQ(V().DaTotalListaSeleccion(), 1);
    EXPECT_EQ(static_cast<TBarra*>(V().EntidadSeleccionada(0))->NUMERO, 0);
    Tecla(Qt::Key_Escape);
    w->Accion("DividirBarrasAction")->trigger();
    Arrastra(Px(2, 3.5), Px(-0.5, -0.5), 2);
    EXPECT_EQ(V().DaTotalListaSeleccion(), 2);
    Tecla(Qt::Key_Escape);
    // A crossing through the middle of the beam only: no end inside, an edge cut.
    w->Accion("DividirBarrasAction")->trigger();
    Arrastra(Px(2.5, 3.5), Px(1.5, 2.5), 2);
    ASSERT_EQ(V().DaTotalListaSeleccion(), 1);
    EXPECT_EQ(static_cast<TBarra*>(V().EntidadSeleccionada(0))->NUMERO, 1);
    Enter();
    Valor("2");
    EXPECT_EQ(S().TotalBarras(), 4);
}

// Shift with the left button draws a zoom even while a command waits.
TEST_F(Edicion, MayusculasHaceZoomDuranteUnaOrden) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("DesplazaNudosAction")->trigger();
    Arrastra(Px(0, 0), Px(2, 3), 1);
    EXPECT_NEAR(V().MinX, 0, 0.02);
    EXPECT_NEAR(V().MaxX, 2, 0.02);
    EXPECT_NEAR(V().MinY, 0, 0.02);
    EXPECT_NEAR(V().MaxY, 3, 0.02);
    EXPECT_TRUE(w->PeticionPendiente);
    EXPECT_EQ(V().DaTotalListaSeleccion(), 1);  // the press picked, as any press does
}

// Three pixels do not pan; the fourth does. The release pushes the panned view.
TEST_F(Edicion, ElArrastreEmpiezaEnElCuartoPixel) {
    Portico();
    const float x0 = V().MinX;
    const QPoint a = Px(2, 2);
    Pulsa(a);
    Mueve(a + QPoint(3, 0), true);
    EXPECT_FLOAT_EQ(V().MinX, x0);
    Mueve(a + QPoint(4, 0), true);
    EXPECT_NEAR(V().MinX, x0 - 0.04f, 1e-4);
    Mueve(a + QPoint(54, 0), true);
    EXPECT_NEAR(V().MinX, x0 - 0.54f, 1e-4);
    Suelta(a + QPoint(54, 0));
    EXPECT_FALSE(e->ArrastreEnCurso);
    ASSERT_EQ(V().DaNivelZoom(), 1);
    const float panned = V().MinX;
    V().ZoomAnterior();
    EXPECT_FLOAT_EQ(V().MinX, panned);
}

// A thumb drag of the dynamic-zoom bar previews; the release applies and pushes the previous window.
TEST_F(Edicion, ElZoomDinamicoPrevisualizaYAplicaAlSoltar) {
    Portico();
    const float x0 = V().MinX, x1 = V().MaxX;
    QScrollBar* b = e->ZoomDinamicoScrollBar;
    b->setSliderDown(true);
    b->setSliderPosition(62);
    EXPECT_FLOAT_EQ(V().MinX, x0);
    EXPECT_EQ(V().DaNivelZoom(), 0);
    b->setSliderDown(false);
    const float k = 1 + 12 / 60.0f, c = (x0 + x1) / 2;
    EXPECT_NEAR(V().MaxX - V().MinX, (x1 - x0) * k, 1e-4);
    EXPECT_NEAR((V().MaxX + V().MinX) / 2, c, 1e-4);
    EXPECT_EQ(b->value(), 50);
    ASSERT_EQ(V().DaNivelZoom(), 1);
    V().ZoomAnterior();
    EXPECT_FLOAT_EQ(V().MinX, x0);
    // A wheel notch is five steps of the bar.
    QWheelEvent rueda(QPointF(10, 10), QPointF(V().mapToGlobal(QPoint(10, 10))), {}, QPoint(0, 120), Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&V(), &rueda);
    EXPECT_NEAR(V().MaxX - V().MinX, (x1 - x0) * (1 + 5 / 60.0f), 1e-4);
}

// Snap 0.5: the readout and a node placed by a click land on the half-metre grid
// (the halves going to the even step is in the rounding table above).
TEST_F(Edicion, ElSaltoRedondeaLaLecturaYLosNudosNuevos) {
    Nd(S(), 0, 0, 0);
    Muestra();
    e->SnapwwDBEdit->setText("0.5");
    emit e->SnapwwDBEdit->editingFinished();
    EXPECT_FLOAT_EQ(e->PasoSnap(), 0.5f);
    Mueve(Px(1.2, 0.74), false);
    EXPECT_EQ(DeQString(e->CoordenadasLabel->text()), "1    0.5");
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->AnadirNudoAction();
    Clic(1.2, 0.74);
    ASSERT_EQ(S().TotalNudos(), 2);
    EXPECT_DOUBLE_EQ(S().Nudo(1)->X, 1);
    EXPECT_DOUBLE_EQ(S().Nudo(1)->Y, 0.5);
    // The readout is empty for a spatial structure.
    S().ESTRUCTURAESPACIAL = true;
    Mueve(Px(1, 1), false);
    EXPECT_TRUE(e->CoordenadasLabel->text().isEmpty());
}

// Ctrl+A on a grid page adds a row, whichever control has the focus.
TEST_F(Edicion, ControlAEnUnaPaginaAnadeUnaFila) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->RejillaNudos->setFocus();
    const int filas = w->RejillaNudos->Filas();
    Tecla(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->RejillaNudos->Filas(), filas + 1);
    EXPECT_TRUE(w->NudoPendiente);
}

// In a text editor, a grid's cell editor or a spin box, Ctrl+A selects the
// text: no row is added and what is typed next replaces the text, as typed.
TEST_F(Edicion, ControlAEnUnEditorDeTextoSeleccionaElTexto) {
    Portico();
    const auto editorDeCelda = [this](plataforma::Rejilla* r, int fila, int columna) -> QWidget* {
        const QModelIndex celda = r->model()->index(fila - 1, columna - 1);
        r->setCurrentIndex(celda);
        r->setFocus();
        r->edit(celda);
        return QApplication::focusWidget();
    };
    struct Caso {
        const char* nombre;
        int pagina;
        std::function<QWidget*()> abre;
        const char* tecleado;
    };
    const Caso casos[] = {
        {"Alto (mm.) de Barras", TFerriscaPrincipalFormulario::pBarras,
         [&] { return editorDeCelda(w->RejillaBarras, 1, 11); }, "300"},
        {"Coord. Y de Nudos", TFerriscaPrincipalFormulario::pNudos,
         [&] { return editorDeCelda(w->RejillaNudos, 2, 3); }, "300"},
        {"Hip\xF3tesis de la vista", TFerriscaPrincipalFormulario::pNudos, [&]() -> QWidget* {
             w->HipotesiswwDBSpinEdit1->setFocus();
             return w->HipotesiswwDBSpinEdit1;
         }, "7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Pagina(c.pagina);
        const int nudos = w->RejillaNudos->Filas(), barras = w->RejillaBarras->Filas();
        QWidget* editor = c.abre();
        ASSERT_NE(editor, nullptr);
        QLineEdit* linea = qobject_cast<QLineEdit*>(editor);
        if (!linea) linea = editor->findChild<QLineEdit*>();
        ASSERT_NE(linea, nullptr) << editor->metaObject()->className();
        linea->setText("12");
        // As the keyboard delivers it to the control with the focus: the shortcut's turn, then the key.
        for (const QEvent::Type tipo : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
            QKeyEvent e(tipo, Qt::Key_A, Qt::ControlModifier);
            QCoreApplication::sendEvent(editor, &e);
        }
        EXPECT_EQ(w->RejillaNudos->Filas(), nudos);
        EXPECT_EQ(w->RejillaBarras->Filas(), barras);
        EXPECT_FALSE(w->NudoPendiente || w->BarraPendiente);
        EXPECT_EQ(linea->selectedText(), "12");
        for (const char* k = c.tecleado; *k; ++k) {
            QKeyEvent e(QEvent::KeyPress, *k, Qt::NoModifier, QString(QChar(*k)));
            QCoreApplication::sendEvent(editor, &e);
        }
        EXPECT_EQ(linea->text(), c.tecleado);
        w->RejillaNudos->setFocus();
    }
}

// A row added and then undone leaves nothing for the next click to fill:
// the last node keeps its place and its support. While a prompt waits,
// Ctrl+A adds no row.
TEST_F(Edicion, UnaFilaDeshechaNoEsperaAlClic) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    struct Lugar {
        double x, y;
        int coaccion;
    };
    const auto lugares = [this] {
        std::vector<Lugar> l;
        for (const auto& n : S().Nudos) l.push_back({n->X, n->Y, n->TIPOCOACCION});
        return l;
    };
    for (const bool conTecla : {true, false}) {
        // A change first, so that there is something to undo.
        w->Accion("DesplazaNudosAction")->trigger();
        Clic(0, 3);
        Enter();
        Punto("0;0.5");
        w->RejillaNudos->setFocus();
        if (conTecla) Tecla(Qt::Key_A, Qt::ControlModifier);
        else w->Accion("AnadirAction")->trigger();
        ASSERT_TRUE(w->NudoPendiente) << (conTecla ? "Ctrl+A" : "A\xF1" "adir");
        w->Accion("DeshacerAction")->trigger();
        ASSERT_EQ(w->RejillaNudos->Filas(), S().TotalNudos());  // the new row went with the undo
        EXPECT_FALSE(w->NudoPendiente);
        const std::vector<Lugar> antes = lugares();
        Clic(2, 1.5);
        ASSERT_TRUE(w->RejillasAEstructura());
        // Every node where it was, the supports above all.
        const std::vector<Lugar> despues = lugares();
        ASSERT_EQ(despues.size(), antes.size()) << (conTecla ? "Ctrl+A" : "A\xF1" "adir");
        for (size_t i = 0; i < antes.size(); ++i) {
            EXPECT_DOUBLE_EQ(despues[i].x, antes[i].x) << i;
            EXPECT_DOUBLE_EQ(despues[i].y, antes[i].y) << i;
            EXPECT_EQ(despues[i].coaccion, antes[i].coaccion) << i;
        }
        EXPECT_EQ(S().NudoPorNumero(3)->TIPOCOACCION, 111);
    }

    const int filas = w->RejillaNudos->Filas();
    w->Accion("DesplazaNudosAction")->trigger();
    ASSERT_TRUE(w->PeticionPendiente);
    Clic(0, 3);
    Enter();
    ASSERT_TRUE(e->PeticionPuntoComboBox->isVisibleTo(w.get()));
    e->PeticionPuntoComboBox->setFocus();
    Tecla(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->RejillaNudos->Filas(), filas);
    EXPECT_FALSE(w->NudoPendiente);
    EXPECT_TRUE(w->PeticionPendiente);
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(w->RejillaNudos->Filas(), filas);
}

// ---------------------------------------------------------------- node commands

TEST_F(Edicion, RotarUnaEstructuraPlanaNoPideEje) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("RotarAction")->trigger();
    Clic(4, 0);
    Enter();
    Punto("0;0");
    EXPECT_EQ(Mensaje(), "Angulo (<Escape> = Anula orden)");
    Valor("90");
    EXPECT_NEAR(S().NudoPorNumero(3)->X, 0, 1e-5);
    EXPECT_NEAR(S().NudoPorNumero(3)->Y, 4, 1e-5);
}

TEST_F(Edicion, EscalarProponeElFactorXParaY) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("EscalarNudosAction")->trigger();
    Clic(4, 3);
    Enter();
    Punto("0;0");
    EXPECT_EQ(e->TextoPeticionEdit->text(), "1");
    Valor("2");
    EXPECT_EQ(e->TextoPeticionEdit->text(), "2");
    Enter();  // keeps the proposal
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(2)->X, 8);
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(2)->Y, 6);
}

TEST_F(Edicion, DesplazarDesdeHastaYPolar) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("DesplazarNudosDesdeHastaAction")->trigger();
    Clic(0, 0);
    Enter();
    Punto("1;1;0");
    Punto("3;2;0");
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(0)->X, 2);
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(0)->Y, 1);
    // A polar vector takes the z of the point typed before (here 0) and moves by 5 in Y.
    w->Accion("DesplazaNudosAction")->trigger();
    Clic(4, 0);
    Enter();
    Punto("5<90");
    EXPECT_NEAR(S().NudoPorNumero(3)->X, 4, 1e-6);
    EXPECT_NEAR(S().NudoPorNumero(3)->Y, 5, 1e-6);
}

// Stretch with the reference at the largest X: the far node stays, the
// reference moves by the whole vector, the middle one in proportion.
TEST_F(Edicion, EstirarMueveEnProporcionALaX) {
    TTodaLaEstructura& s = S();
    Nd(s, 0, 0, 0);
    Nd(s, 1, 2, 0);
    Nd(s, 2, 4, 0);
    Muestra();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("EstirarNudosAction")->trigger();
    Clic(4, 0);  // the reference ends the first prompt
    EXPECT_EQ(Mensaje(), "Seleccione nudos (<Escape> = Anula orden)");
    Clic(0, 0);
    Clic(2, 0);
    Enter();
    Punto("0;1");
    EXPECT_DOUBLE_EQ(s.NudoPorNumero(0)->Y, 0);
    EXPECT_DOUBLE_EQ(s.NudoPorNumero(1)->Y, 0.5);
    EXPECT_DOUBLE_EQ(s.NudoPorNumero(2)->Y, 1);
}

TEST_F(Edicion, IgualarNudosCopiaLoElegidoDelNudoDeReferencia) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("IgualarNudosAction")->trigger();
    Clic(0, 0);
    Clic(0, 3);
    Clic(4, 3);
    Enter();
    auto* d = dynamic_cast<TIgualarNudosFormulario*>(e->DialogoAbierto);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->IgualarComponenteZCheckBox->isEnabled());  // plane structure
    d->IgualarComponenteYCheckBox->setChecked(true);
    d->AceptarButton->click();
    QApplication::processEvents();
    for (int n : {1, 2}) {
        EXPECT_EQ(S().NudoPorNumero(n)->TIPOCOACCION, 111) << n;
        EXPECT_DOUBLE_EQ(S().NudoPorNumero(n)->Y, 0) << n;
    }
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(2)->X, 4);
    EXPECT_FALSE(w->OrdenEnCurso);
}

// The viewer's node operations are another unit's: until they are there the
// command says what is missing and changes nothing.
// Aligning through the viewer: the later nodes go to the foot of their
// perpendicular on the line of the first two, and undo brings them back.
TEST_F(Edicion, AlinearLlevaLosNudosALaRectaDeLosDosPrimeros) {
    Portico();
    const std::string antes = Texto(S());
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("AlinearNudosAction")->trigger();
    Clic(0, 0);
    Clic(4, 3);
    Clic(0, 3);
    Enter();
    // (0, 3) on the line (0, 0)-(4, 3): t = 0.6 * 3 = 1.8 along (0.8, 0.6).
    EXPECT_NEAR(S().Nudo(1)->X, 1.44, 1e-4);
    EXPECT_NEAR(S().Nudo(1)->Y, 1.08, 1e-4);
    EXPECT_FALSE(w->OrdenEnCurso);
    w->DeshacerActionExecute();
    EXPECT_TRUE(Texto(S()) == antes);
}

// Undo after each command brings the structure back exactly.
TEST_F(Edicion, DeshacerDevuelveLaEstructuraExacta) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    const std::string antes = Texto(S());
    w->Accion("BorrarVariosNudosAction")->trigger();
    Clic(0, 3);
    Enter();
    ASSERT_EQ(S().TotalNudos(), 3);
    w->DeshacerActionExecute();
    EXPECT_TRUE(Texto(S()) == antes);
    w->Accion("RotarAction")->trigger();
    Clic(4, 3);
    Enter();
    Punto("0;0");
    Valor("30");
    ASSERT_NE(Texto(S()), antes);
    w->DeshacerActionExecute();
    EXPECT_TRUE(Texto(S()) == antes);
}

// Undo takes each command back and redo gives its result again, through the
// menu's actions; a second undo after the redo lands on the same state.
TEST_F(Edicion, RehacerDevuelveElResultadoDeCadaOrden) {
    struct Caso {
        const char* nombre;
        int pagina;
        std::function<void()> orden;
    };
    const Caso casos[] = {
        {"mover nudo", TFerriscaPrincipalFormulario::pNudos,
         [&] {
             w->Accion("DesplazaNudosAction")->trigger();
             Clic(0, 3);
             Enter();
             Punto("1;2");
         }},
        {"borrar nudo", TFerriscaPrincipalFormulario::pNudos,
         [&] {
             w->Accion("BorrarVariosNudosAction")->trigger();
             Clic(0, 3);
             Enter();
         }},
        {"rotar", TFerriscaPrincipalFormulario::pNudos,
         [&] {
             w->Accion("RotarAction")->trigger();
             Clic(4, 3);
             Enter();
             Punto("0;0");
             Valor("30");
         }},
        {"dividir barra", TFerriscaPrincipalFormulario::pBarras,
         [&] {
             w->Accion("DividirBarrasAction")->trigger();
             Clic(2, 3.05);
             Enter();
             Valor("2");
         }},
    };
    Portico();
    for (const Caso& c : casos) {
        Pagina(c.pagina);
        const std::string antes = Texto(S());
        c.orden();
        const std::string despues = Texto(S());
        ASSERT_NE(despues, antes) << c.nombre;
        w->Accion("DeshacerAction")->trigger();
        EXPECT_TRUE(Texto(S()) == antes) << c.nombre;
        w->ActualizaAcciones();
        ASSERT_TRUE(w->Accion("RehacerAction")->isEnabled()) << c.nombre;
        w->Accion("RehacerAction")->trigger();
        EXPECT_TRUE(Texto(S()) == despues) << c.nombre;
        EXPECT_EQ(w->RejillaNudos->Filas(), S().TotalNudos()) << c.nombre << ": the grids follow";
        w->Accion("DeshacerAction")->trigger();
        EXPECT_TRUE(Texto(S()) == antes) << c.nombre;
    }
    // A node moved by the user's own road: the moved node comes back with redo.
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("DesplazaNudosAction")->trigger();
    Clic(4, 3);
    Enter();
    Punto("0;1");
    ASSERT_DOUBLE_EQ(S().NudoPorNumero(2)->Y, 4);
    w->Accion("DeshacerAction")->trigger();
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(2)->Y, 3);
    w->Accion("RehacerAction")->trigger();
    EXPECT_DOUBLE_EQ(S().NudoPorNumero(2)->Y, 4);
    EXPECT_EQ(w->RejillaNudos->Celda(3, 3), "4");
}

// ---------------------------------------------------------------- bar commands

TEST_F(Edicion, DividirTomaLaParteEntera) {
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    for (const char* n : {"1", "1.9"}) {
        w->Accion("DividirBarrasAction")->trigger();
        Clic(2, 3.05);
        Enter();
        Valor(n);
        EXPECT_EQ(S().TotalBarras(), 3) << n;
    }
    w->Accion("DividirBarrasAction")->trigger();
    Clic(2, 3.05);
    Enter();
    Valor("3,7");
    EXPECT_EQ(S().TotalBarras(), 5);
    EXPECT_EQ(S().TotalNudos(), 6);
}

TEST_F(Edicion, IgualarSoloGrupoCambiaSoloElGrupoYRecuerdaLaEleccion) {
    Portico();
    S().Barra(0)->GRUPO = 7;
    S().Barra(0)->BETA = 90;
    Muestra();
    GrabaCadenaRegistro("IgualaBarra", "0");
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    w->Accion("IGualaBarraAction")->trigger();
    Clic(0.05, 1.5);
    EXPECT_EQ(Mensaje(), "Seleccione las barras a igualar (<Escape> = Anula orden)");
    Clic(4.05, 1.5);
    Enter();
    auto* d = dynamic_cast<TIgualaBarraLignovaFormulario*>(e->DialogoAbierto);
    ASSERT_NE(d, nullptr);
    d->Casillas[11]->setChecked(true);
    d->AceptarButton->click();
    QApplication::processEvents();
    EXPECT_EQ(S().BarraPorNumero(2)->GRUPO, 7);
    EXPECT_EQ(S().BarraPorNumero(2)->BETA, 0);
    // Mask 5 checks hinges and sections; the choice comes back next time.
    TIgualaBarraLignovaFormulario otra;
    EXPECT_EQ(otra.Mascara(), 1 << 11);
    otra.PonMascara(5);
    EXPECT_TRUE(otra.Casillas[0]->isChecked() && otra.Casillas[2]->isChecked() && !otra.Casillas[1]->isChecked());
    otra.CancelarButton->click();
    EXPECT_EQ(TIgualaBarraLignovaFormulario().Mascara(), 5);  // kept also on "Cancelar"
}

// Extend: the free end nearer to the base moves onto it, keeps its number and
// the old node goes; a shared end keeps its node. The base is split.
TEST_F(Edicion, UnirBarrasAUnaDada) {
    TTodaLaEstructura& s = S();
    Nd(s, 0, 0, 4);
    Nd(s, 1, 6, 4);  // base 0-1
    Nd(s, 2, 2, 0);
    Nd(s, 3, 2, 3);  // free end 3 nearer the base
    Nd(s, 4, 4, 0);
    Nd(s, 5, 4, 3.5);
    Nd(s, 6, 5, 3.5);
    Barra(s, s.Nudo(0), s.Nudo(1));
    Barra(s, s.Nudo(2), s.Nudo(3));
    Barra(s, s.Nudo(4), s.Nudo(5));
    Barra(s, s.Nudo(5), s.Nudo(6));  // node 5 shared
    Muestra();
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    w->Accion("UneBarrasAction")->trigger();
    Clic(3, 4.02);
    Clic(2.02, 1.5);
    Clic(4.02, 1.5);
    Enter();
    // Node 3 went to (2, 4) with its number; node 5 stayed and a new node sits at (4, 4).
    const TNudo* n3 = s.NudoPorNumero(3);
    ASSERT_NE(n3, nullptr);
    EXPECT_DOUBLE_EQ(n3->X, 2);
    EXPECT_DOUBLE_EQ(n3->Y, 4);
    ASSERT_NE(s.NudoPorNumero(5), nullptr);
    EXPECT_DOUBLE_EQ(s.NudoPorNumero(5)->Y, 3.5);
    EXPECT_DOUBLE_EQ(s.BarraPorNumero(2)->NudoJ->Y, 4);
    EXPECT_EQ(s.TotalNudos(), 8);
    // The base is now three bars along y = 4.
    EXPECT_EQ(s.TotalBarras(), 6);
    int sobreBase = 0;
    for (const auto& b : s.Barras) sobreBase += b->NudoI->Y == 4 && b->NudoJ->Y == 4;
    EXPECT_EQ(sobreBase, 3);
}

// A bar of no length cannot meet the base: it is left alone (no node at a garbage place).
TEST_F(Edicion, UnirIgnoraUnaBarraSinLongitud) {
    TTodaLaEstructura& s = S();
    Nd(s, 0, 0, 4);
    Nd(s, 1, 6, 4);
    Nd(s, 2, 2, 1);
    Nd(s, 3, 2, 1);
    Barra(s, s.Nudo(0), s.Nudo(1));
    Barra(s, s.Nudo(2), s.Nudo(3));
    Muestra();
    V().AsignaEstructura(&s);
    V().BorraListaSeleccion();
    V().ModoSeleccion = 2;
    V().AnadeSeleccion(s.Barra(1));
    UneBarrasABarra(s.Barra(0), V());
    EXPECT_EQ(s.TotalNudos(), 4);
    EXPECT_EQ(s.TotalBarras(), 2);
    V().BorraListaSeleccion();
}

// Crossing nodes: a crossing within 0.1 of a node reuses it and does not
// split the crossing bar; the base is still split there; groups never 0.
TEST_F(Edicion, NudosEnLosCruces) {
    TTodaLaEstructura& s = S();
    Nd(s, 0, 0, 2);
    Nd(s, 1, 6, 2);  // base
    Nd(s, 2, 2, 0);
    Nd(s, 3, 2, 4);  // crosses at (2, 2): a new node
    Nd(s, 4, 4, 0);
    Nd(s, 5, 4, 2.05);  // ends 0.05 from the base: reused
    Barra(s, s.Nudo(0), s.Nudo(1));
    Barra(s, s.Nudo(2), s.Nudo(3));
    Barra(s, s.Nudo(4), s.Nudo(5));
    Muestra();
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    w->Accion("PonerNudosCruceBarrasAction")->trigger();
    Clic(1, 2.02);
    Clic(2.02, 1);
    Clic(4.02, 1);
    Enter();
    EXPECT_EQ(s.TotalNudos(), 7);
    EXPECT_EQ(s.TotalBarras(), 6);  // base in three, crossing bar in two, the other whole
    for (const auto& b : s.Barras) EXPECT_NE(b->GRUPO, 0) << b->NUMERO;
    int partesCruce = 0;
    for (const auto& b : s.Barras) partesCruce += b->NudoI->X == 2 && b->NudoJ->X == 2;
    EXPECT_EQ(partesCruce, 2);
}

// ---------------------------------------------------------------- load commands

TEST_F(Edicion, IgualarCargaDeNudoSobreescribeEnLaMismaHipotesis) {
    Portico();
    TTodaLaEstructura& s = S();
    Hipotesis(s, 1, 1);
    TCargaNudo c;
    c.Nudo = s.NudoPorNumero(1), c.HIPOTESIS = 1, c.CX = 2, c.MOMENTOZ = 3;
    s.AnadeCargaNudo(&c);
    c.Nudo = s.NudoPorNumero(2), c.CX = 9, c.MOMENTOZ = 0;
    s.AnadeCargaNudo(&c);
    Muestra();
    w->FijaHipotesisVista(1);
    Pagina(TFerriscaPrincipalFormulario::pCargasNudos);
    w->Accion("IgualarCargasAction1")->trigger();
    Clic(0, 3);
    EXPECT_EQ(Mensaje(), "Seleccione nudos a igualar la carga (<Escape> = Anula orden)");
    Clic(4, 3);
    Clic(4, 0);
    Enter();
    EXPECT_EQ(e->TextoPeticionEdit->text(), "1");
    Enter();
    ASSERT_EQ(s.TotalCargasNudos(), 3);
    const TCargaNudo* en2 = s.CargaNudoPorNudoEHipotesis(2, 1);
    EXPECT_DOUBLE_EQ(en2->CX, 2);
    EXPECT_DOUBLE_EQ(en2->MOMENTOZ, 3);
    EXPECT_DOUBLE_EQ(s.CargaNudoPorNudoEHipotesis(3, 1)->CX, 2);
}

TEST_F(Edicion, EscalarTodasYOrdenarBorraLasNulas) {
    Portico();
    TTodaLaEstructura& s = S();
    Hipotesis(s, 1, 1);
    TCargaNudo c;
    c.Nudo = s.NudoPorNumero(2), c.HIPOTESIS = 1, c.CY = -2;
    s.AnadeCargaNudo(&c);
    Muestra();
    w->Accion("EscalarTodasLasCargasEnNudosAction")->trigger();
    Valor("1,5");
    EXPECT_DOUBLE_EQ(s.CargaNudo(0)->CY, -3);
    w->Accion("EscalarTodasLasCargasEnNudosAction")->trigger();
    Valor("");  // reads 0
    w->Accion("OrdenarCargasAction")->trigger();
    EXPECT_EQ(s.TotalCargasNudos(), 0);
}

// Copying all loads of a bar replaces the target's user loads; its crane loads stay.
TEST_F(Edicion, IgualarTodasLasCargasDeUnaBarra) {
    Portico();
    TTodaLaEstructura& s = S();
    Hipotesis(s, 1, 1);
    auto carga = [&](int barra, int procedencia, float q) {
        TCargaBarra c;
        c.Barra = s.BarraPorNumero(barra), c.HIPOTESIS = 1, c.TIPO = 1, c.PROCEDENCIA = procedencia, c.INTENSIDAD = q;
        c.AsignaAngulo(270);
        s.AnadeCargaBarra(&c);
    };
    carga(0, 1, 1);
    carga(0, 1, 2);
    carga(2, 1, 5);
    carga(2, 4, 7);
    Muestra();
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    w->Accion("IgualarTodasCargasEnBarraAction")->trigger();
    Clic(0.05, 1.5);
    Clic(4.05, 1.5);
    Enter();
    std::vector<float> en2;
    for (const auto& c : s.CargasBarras)
        if (c->Barra->NUMERO == 2) en2.push_back(c->INTENSIDAD);
    std::sort(en2.begin(), en2.end());
    EXPECT_EQ(en2, (std::vector<float>{1, 2, 7}));
}

// The crane command twice leaves one set of six loads.
TEST_F(Edicion, AplicarCargasDelPuenteGruaDosVecesDejaUnJuego) {
    Portico();
    TTodaLaEstructura& s = S();
    TVigaCarril& vc = s.VigaCarril;
    vc.EXISTE = true;
    vc.LONGITUDVANO = 6, vc.CARGAMAYOR = 10, vc.CARGAMENOR = 4, vc.DISTANCIARUEDAS = 2.1f;
    vc.PilarI = s.BarraPorNumero(0), vc.PilarJ = s.BarraPorNumero(2);
    vc.DISTANCIAI = vc.DISTANCIAJ = 2.5f, vc.DESCENTRAMIENTOI = vc.DESCENTRAMIENTOJ = 50;
    // As a structure read from its file: the runway on its page.
    w->EstructuraARejillas();
    w->Accion("AplicarCargasAction")->trigger();
    w->Accion("AplicarCargasAction")->trigger();
    ASSERT_EQ(s.TotalCargasBarras(), 6);
    const TCargaBarra* v = s.CargaBarra(0);
    EXPECT_EQ(v->PROCEDENCIA, 4);
    EXPECT_EQ(v->TIPO, 1);
    EXPECT_FLOAT_EQ(v->ANGULO, 90);
    EXPECT_FLOAT_EQ(v->INTENSIDAD, 25.00f);  // 1.1·0.80229 + 1.93·10·1.25 = 25.0075
    EXPECT_FLOAT_EQ(s.CargaBarra(1)->INTENSIDAD, 2.41f);   // 2.4125
    EXPECT_FLOAT_EQ(s.CargaBarra(2)->INTENSIDAD, -12.51f);  // −12.5038
    EXPECT_EQ(s.CargaBarra(2)->TIPO, 5);
    EXPECT_FLOAT_EQ(s.CargaBarra(3)->INTENSIDAD, 10.53f);   // 10.5325
    EXPECT_EQ(s.CargaBarra(5)->Barra->NUMERO, 2);
}

// The crane runway page: what the user types there is the runway the crane
// loads use (forces in the user's unit, the drop-downs by code, columns by
// number); the command waits for "Hay viga carril".
TEST_F(Edicion, LaPaginaVigaCarrilDaLaVigaDeLasCargas) {
    Portico();
    plataforma::Rejilla* r = w->RejillaVigaCarril;
    QAction* aplicar = w->Accion("AplicarCargasAction");
    ASSERT_FALSE(w->VigaCarrilwwCheckBox->isChecked());
    EXPECT_FALSE(aplicar->isEnabled());
    EXPECT_FALSE(w->VigaCarrilPanel->isEnabled());
    EXPECT_EQ(plataforma::DeQString(w->PageControl1->tabText(TFerriscaPrincipalFormulario::pVigaCarril)),
              "Viga Carril");
    EXPECT_EQ(r->Celda(3, 1), "Potencia (" + w->Unidades().UnidadFuerza + ")");
    w->VigaCarrilwwCheckBox->click();
    EXPECT_TRUE(aplicar->isEnabled());
    EXPECT_TRUE(w->VigaCarrilPanel->isEnabled());

    // The hand-checked runway of the crane-load test, typed.
    const std::string ff = w->Unidades().Factor(1) == 1 ? "" : "0";  // kN: ten times the t figures
    const struct {
        int c, f;
        std::string texto;
    } celdas[] = {{6, 1, "6"},         {2, 2, "0"},        {4, 2, "2,5"}, {6, 2, "50"},         {2, 3, "2"},
                  {4, 3, "2.5"},       {6, 3, "50"},       {2, 6, "10" + ff}, {4, 6, "4" + ff}, {6, 6, "2.1"},
                  {2, 5, "1.25"},      {4, 5, "0.1"},      {2, 7, "5"}};
    for (const auto& c : celdas) r->EditaCelda(c.c, c.f, c.texto);
    r->EditaCelda(2, 4, "Birrail");
    r->SincronizaCodigoCelda(2, 4);
    ASSERT_TRUE(w->RejillasAEstructura());
    const TVigaCarril& vc = S().VigaCarril;
    EXPECT_EQ(vc.PilarI, S().BarraPorNumero(0));
    EXPECT_EQ(vc.PilarJ, S().BarraPorNumero(2));
    EXPECT_FLOAT_EQ(vc.CARGAMAYOR, 10);
    EXPECT_FLOAT_EQ(vc.DISTANCIAI, 2.5f);
    EXPECT_EQ(vc.CLASE, 2);
    EXPECT_EQ(vc.HIPOTESISCARGAVIGACARRIL, 5);

    aplicar->trigger();
    ASSERT_EQ(S().TotalCargasBarras(), 6);
    EXPECT_FLOAT_EQ(S().CargaBarra(0)->INTENSIDAD, 25.00f);
    EXPECT_EQ(S().CargaBarra(0)->HIPOTESIS, 5);

    // Read back from the structure, the page shows the same runway.
    w->EstructuraARejillas();
    EXPECT_EQ(r->Celda(2, 2), "0");
    EXPECT_EQ(r->Celda(2, 4), "Birrail");
    EXPECT_TRUE(w->VigaCarrilwwCheckBox->isChecked());
}

// ---------------------------------------------------------------- renumbering

TEST_F(Edicion, RenumerarArrastrandoLaUltimaFilaArriba) {
    Portico();
    w->Accion("RenumeraAction")->trigger();
    auto* d = dynamic_cast<TRenumeraFormulario*>(e->DialogoAbierto);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Titulo(), "Renumeración de nudos");
    d->tsGrid1->verticalHeader()->moveSection(3, 0);
    EXPECT_EQ(d->tsGrid1->Celda(2, 4), "0");
    EXPECT_EQ(d->tsGrid1->Celda(2, 1), "1");
    d->Button1->click();
    QApplication::processEvents();
    TTodaLaEstructura& s = S();
    EXPECT_DOUBLE_EQ(s.Nudo(0)->X, 4);
    EXPECT_DOUBLE_EQ(s.Nudo(0)->Y, 0);
    EXPECT_EQ(s.Nudo(0)->NUMERO, 0);
    EXPECT_EQ(s.Nudo(1)->NUMERO, 1);
    EXPECT_DOUBLE_EQ(s.Nudo(1)->Y, 0);
    EXPECT_EQ(w->RejillaNudos->Celda(2, 1), "4");  // first in the nodes grid
    // The bars still join the same points.
    EXPECT_DOUBLE_EQ(s.BarraPorNumero(2)->NudoJ->X, 4);
    EXPECT_DOUBLE_EQ(s.BarraPorNumero(2)->NudoJ->Y, 0);
    // Cancel changes nothing.
    ASSERT_TRUE(w->RejillasAEstructura());
    const std::string antes = Texto(s);
    w->Accion("RenumeraBarrasAction")->trigger();
    d = dynamic_cast<TRenumeraFormulario*>(e->DialogoAbierto);
    ASSERT_NE(d, nullptr);
    d->Button4->click();
    QApplication::processEvents();
    EXPECT_TRUE(Texto(s) == antes);
}

// A dragged row stays highlighted in the view: the highlight follows its
// element under the new number, not the element that took its old one.
TEST_F(Edicion, RenumerarResaltaLaFilaArrastrada) {
    Portico();
    w->Accion("RenumeraAction")->trigger();
    auto* d = dynamic_cast<TRenumeraFormulario*>(e->DialogoAbierto);
    ASSERT_NE(d, nullptr);
    d->tsGrid1->SeleccionaFila(2);
    ASSERT_EQ(d->RizivOZU1->EntidadMarcada, d->ElementoFila(2));
    for (const auto& [desde, hasta] : {std::pair{3, 0}, std::pair{0, 2}}) {
        const int fila = d->tsGrid1->FilaAlmacenada(desde + 1);
        d->tsGrid1->verticalHeader()->moveSection(desde, hasta);
        QApplication::processEvents();
        EXPECT_EQ(d->RizivOZU1->UltimaMarca.Numero, hasta) << desde;
        EXPECT_EQ(d->RizivOZU1->EntidadMarcada, d->ElementoFila(fila)) << desde;
    }
    d->Button4->click();
    QApplication::processEvents();
}

}  // namespace

// ---------------------------------------------------------------- pictures
//
// The states a user sees, saved to the test's own folder (pruebas::RutaCaptura). Run under a
// virtual X server (xvfb-run -a with QT_QPA_PLATFORM=xcb) the pictures are
// the screen as drawn; on the offscreen platform they are the widgets' own.
namespace capturas {

void Guarda(QWidget* w, const char* nombre) {
    QApplication::processEvents();
    const QString ruta = QString::fromStdString(pruebas::RutaCaptura(nombre).string());
    QPixmap imagen;
    if (QGuiApplication::platformName() == "xcb") {
        const QRect r = w->frameGeometry();
        imagen = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    } else {
        imagen = w->grab();
    }
    ASSERT_TRUE(imagen.save(ruta)) << ruta.toStdString();
}

}  // namespace capturas

TEST_F(Edicion, CapturasDeLaPeticionLaSeleccionLaInformacionYLaRenumeracion) {
    Portico();
    w->move(0, 0);
    Ventana();
    V().Invalida();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("DesplazaNudosAction")->trigger();
    Clic(0, 3);
    Clic(4, 3);
    Enter();
    e->PeticionPuntoComboBox->setEditText("1;0");
    EXPECT_EQ(Mensaje(), "Traslación : (<Escape> = Anula orden)");
    capturas::Guarda(w.get(), "edicion_peticion.png");
    Tecla(Qt::Key_Escape);

    // A crossing being dragged: the band stays on the picture until the release.
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    w->Accion("DividirBarrasAction")->trigger();
    const QPoint a = Px(4.5, 3.5), b = Px(4.4, 3.4), c = Px(2, 1);
    Pulsa(a, 2);
    Mueve(b, true, 2);
    Mueve(c, true, 2);
    EXPECT_EQ(V().SeleccionCaptura, 1);
    capturas::Guarda(w.get(), "edicion_seleccion_captura.png");
    Suelta(c, 2);
    EXPECT_EQ(V().DaTotalListaSeleccion(), 2);
    capturas::Guarda(w.get(), "edicion_seleccionadas.png");
    Tecla(Qt::Key_Escape);

    Clic(2, 3.05, 4);
    ASSERT_TRUE(e->VentanaInformacion->isVisible());
    if (QGuiApplication::platformName() == "xcb") capturas::Guarda(w.get(), "edicion_informacion.png");
    else capturas::Guarda(e->VentanaInformacion, "edicion_informacion.png");
    e->VentanaInformacion->Oculta();

    w->Accion("RenumeraAction")->trigger();
    auto* d = dynamic_cast<TRenumeraFormulario*>(e->DialogoAbierto);
    ASSERT_NE(d, nullptr);
    d->tsGrid1->verticalHeader()->moveSection(3, 0);
    d->RizivOZU1->Invalida();
    capturas::Guarda(d, "edicion_renumeracion.png");
    d->Button4->click();
}

// Stored view names match without regard to case, as the views manager
// matches them; answering No asks again with the proposed name.
TEST_F(Edicion, AlmacenarVistaConNombreExistenteSinMayusculas) {
    Portico();
    TPUNTODEVISTA v1;
    v1.DESCRIPCION = "Alzado";
    S().AnadePuntoDeVista(&v1);
    std::vector<std::string> propuestos;
    std::deque<std::optional<std::string>> nombres{"ALZADO", std::nullopt};
    e->PideNombreVista = [&](const std::string& p) {
        propuestos.push_back(p);
        auto n = nombres.front();
        nombres.pop_front();
        return n;
    };
    guion.n.respuestas.push_back(plataforma::Respuesta::No);
    w->Accion("AlmacenaVistaAction")->trigger();
    EXPECT_EQ(propuestos, (std::vector<std::string>{"Vista 2", "Vista 2"}));
    EXPECT_TRUE(guion.Mostrado("Vista existente. ¿Reemplazar?"));
    EXPECT_EQ(S().TotalPuntosDeVista(), 1);
    // Yes replaces that view with the window as it stands.
    nombres = {"alzado"};
    guion.n.respuestas.push_back(plataforma::Respuesta::Si);
    V().MinX = -3;
    w->Accion("AlmacenaVistaAction")->trigger();
    ASSERT_EQ(S().TotalPuntosDeVista(), 1);
    EXPECT_EQ(S().PuntoDeVista(0)->DESCRIPCION, "alzado");
    EXPECT_FLOAT_EQ(S().PuntoDeVista(0)->Ventana.MINX, -3);
}

// ------------------------------------------------- the view's other commands

// Ctrl+C over the view takes the element picked last, Ctrl+V drops a copy at
// the cursor: a node at the cursor's point, a bar with a number of its own.
// A grid transfer in between (which rebuilds every element) does not lose
// the copy; each paste is one undo step; a waiting prompt takes no paste.
TEST_F(Edicion, CtrlCYCtrlVCopianEnLaVista) {
    // Keys as the view takes them when it has the focus.
    const auto Tecla = [this](int k, Qt::KeyboardModifiers m = {}) {
        QKeyEvent ev(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(&V(), &ev);
    };
    Portico();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    Clic(4, 3);
    V().setFocus();
    Tecla(Qt::Key_C, Qt::ControlModifier);
    w->RejillaNudos->EditaCelda(3, 1, "0.5");
    w->RejillaNudos->TerminaEdicionFila();
    Mueve(Px(6, 1), false);
    Tecla(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(S().TotalNudos(), 5);
    const TNudo* n = S().Nudo(4);
    EXPECT_NEAR(n->X, 6, 0.02);
    EXPECT_NEAR(n->Y, 1, 0.02);
    EXPECT_EQ(w->RejillaNudos->Filas(), 5);
    EXPECT_FLOAT_EQ(S().NudoPorNumero(0)->Y, 0.5f) << "the typed cell went in first";

    Pagina(TFerriscaPrincipalFormulario::pBarras);
    Clic(2, 3.05);
    Tecla(Qt::Key_C, Qt::ControlModifier);
    Tecla(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(S().TotalBarras(), 4);
    const TBarra* b = S().Barra(3);
    EXPECT_EQ(b->NudoI->NUMERO, 1);
    EXPECT_EQ(b->NudoJ->NUMERO, 2);
    EXPECT_EQ(S().BarraPorNumero(b->NUMERO), b) << "a number no other bar has";
    EXPECT_EQ(w->RejillaBarras->Filas(), 4);

    w->DeshacerActionExecute();
    EXPECT_EQ(S().TotalBarras(), 3);
    EXPECT_EQ(S().TotalNudos(), 5);
    w->DeshacerActionExecute();
    EXPECT_EQ(S().TotalNudos(), 4);
    EXPECT_EQ(w->RejillaNudos->Filas(), 4);

    // While a command waits, Ctrl+V is not a paste.
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    w->Accion("BorrarVariosNudosAction")->trigger();
    ASSERT_TRUE(w->PeticionPendiente);
    V().setFocus();
    Tecla(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(S().TotalNudos(), 4);
    EXPECT_EQ(S().TotalBarras(), 3);
    Tecla(Qt::Key_Escape);
}

// The symbol-size buttons act on what the page in front shows, with the
// page's hints; the hinge symbol keeps 2 pixels at least.
TEST_F(Edicion, TamanoDeSimbolosSegunLaPagina) {
    Portico();
    using P = TFerriscaPrincipalFormulario;
    QAction* mas = w->Accion("AumentarCoaccionAction");
    QAction* menos = w->Accion("DisminuirCoaccionAction");
    struct Caso {
        int pagina;
        const char* pista;
        std::function<double()> lee;
        double masUno, menosUno;  // after one increase, then after two decreases
    };
    V().PonFactorCoacciones(1);
    V().PonTamArticulacionesBarras(3);
    V().PonFactorCargas(1);
    const Caso casos[] = {
        {P::pNudos, "Aumentar coacci\xF3n", [&] { return V().LeeFactorCoacciones(); }, 1.5, 0.5},
        {P::pBarras, "Aumentar articulaci\xF3n en barra", [&] { return V().LeeTamArticulacionesBarras(); }, 4, 2},
        {P::pCargasNudos, "Aumentar representaci\xF3n de la carga", [&] { return V().LeeFactorCargas(); }, 1.2,
         1 / 1.2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagina);
        Pagina(c.pagina);
        ASSERT_TRUE(mas->isEnabled());
        EXPECT_EQ(DeQString(mas->toolTip()), c.pista);
        mas->trigger();
        EXPECT_NEAR(c.lee(), c.masUno, 1e-5);
        EXPECT_EQ(w->BarraEstado->TextoPanel(0).substr(0, 16), "Se aumenta el ta");
        menos->trigger();
        menos->trigger();
        EXPECT_NEAR(c.lee(), c.menosUno, 1e-5);
    }
    // Below 2 pixels the hinge only beeps.
    Pagina(P::pBarras);
    const int pitidos = guion.n.pitidos;
    menos->trigger();
    EXPECT_EQ(V().LeeTamArticulacionesBarras(), 2);
    EXPECT_EQ(guion.n.pitidos, pitidos + 1);
    Pagina(P::pHipotesis);
    EXPECT_FALSE(mas->isEnabled());
}

// A click on "Espacial" converts a plane structure with nodes after a
// question, as one undo step; a spatial one is never made plane there; an
// empty structure takes the kind as it is set.
TEST_F(Edicion, ElInterruptorEspacialConvierteTrasPreguntar) {
    QCheckBox* caja = w->EspacialwwCheckBox;
    caja->click();
    EXPECT_TRUE(S().ESTRUCTURAESPACIAL) << "empty structure";
    caja->click();
    EXPECT_FALSE(S().ESTRUCTURAESPACIAL);

    Portico();
    guion.n.respuestas = {plataforma::Respuesta::No};
    caja->click();
    EXPECT_FALSE(S().ESTRUCTURAESPACIAL);
    EXPECT_FALSE(caja->isChecked());
    EXPECT_TRUE(guion.Mostrado("\xBF" "Convertir la estructura plana en espacial?"));

    guion.n.respuestas = {plataforma::Respuesta::Si};
    caja->click();
    EXPECT_TRUE(S().ESTRUCTURAESPACIAL);
    EXPECT_TRUE(caja->isChecked());
    EXPECT_TRUE(guion.Mostrado("Conversi\xF3n realizada. Verifique los datos"));
    EXPECT_EQ(S().TotalNudos(), 4);

    const size_t mostrados = guion.n.mostrados.size();
    caja->click();
    EXPECT_TRUE(S().ESTRUCTURAESPACIAL) << "never made plane here";
    EXPECT_TRUE(caja->isChecked());
    EXPECT_EQ(guion.n.mostrados.size(), mostrados);

    w->DeshacerActionExecute();
    EXPECT_FALSE(S().ESTRUCTURAESPACIAL);
    EXPECT_FALSE(caja->isChecked());
}

// The side panel's filters reach the view's point of view; three aligned or
// missing nodes make no plane and clear the box.
TEST_F(Edicion, FiltrosDelPanelLateral) {
    Portico();
    TAccionesVista& a = *w->AccionesVista;
    const TFiltroPuntoDeVista& f = V().PuntoDeVista.Filtro;
    a.X1wwDBEdit->setText("4");
    a.DeltaX1wwDBEdit->setText("0,5");
    a.FXCheckBox->click();
    a.CzCheckBox->click();  // loads along Z hidden
    EXPECT_EQ(f.FILTROCOORDENADASXYZ, 1);
    EXPECT_FLOAT_EQ(f.PLANOX, 4);
    EXPECT_FLOAT_EQ(f.DELTAPLANOX, 0.5f);
    EXPECT_EQ(f.ComponentesCargas, 3);

    struct Caso {
        const char* n1;
        const char* n2;
        const char* n3;
        bool plano;
    };
    for (const Caso& c : {Caso{"0", "1", "2", true}, Caso{"0", "1", "9", false}}) {
        SCOPED_TRACE(c.n3);
        guion.n.mostrados.clear();
        a.Filtro3PuntosCheckBox->setChecked(false);
        a.FiltroNudo1wwDBEdit->setText(c.n1);
        a.FiltroNudo2wwDBEdit->setText(c.n2);
        a.FiltroNudo3wwDBEdit->setText(c.n3);
        a.Filtro3PuntosCheckBox->click();
        EXPECT_EQ(a.Filtro3PuntosCheckBox->isChecked(), c.plano);
        EXPECT_EQ(guion.Mostrado("Los puntos est\xE1n alineados. No forman un plano"), !c.plano);
        if (c.plano) {
            EXPECT_TRUE(f.FILTRONUDOS && f.FILTRONUDO3 == 2);
        }
    }
    // Three nodes on one line make no plane either.
    Nd(S(), 7, 0, 6);
    w->EstructuraARejillas();
    a.FiltroNudo3wwDBEdit->setText("7");
    a.Filtro3PuntosCheckBox->click();
    EXPECT_FALSE(a.Filtro3PuntosCheckBox->isChecked());
    // The panel is a window of the view menu.
    QAction* panel = w->findChild<QAction*>("PanelFiltrosAction");
    ASSERT_NE(panel, nullptr);
    panel->trigger();
    EXPECT_TRUE(a.PanelFiltros->isVisible());
}

// "Datos Barra": from another page it goes to the bars page, the picked bar
// sets the coordinate filter around it (a centimetre wider each way), and
// Escape leaves the fields as they were.
TEST_F(Edicion, DatosBarraCentraElFiltroEnLaBarraElegida) {
    Portico();
    TAccionesVista& a = *w->AccionesVista;
    w->AccionesVista->PanelFiltros->show();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    a.Button1->click();
    EXPECT_EQ(w->PageControl1->currentIndex(), TFerriscaPrincipalFormulario::pBarras);
    EXPECT_EQ(Mensaje(), "Seleccione la Barra (<Escape> = Anula orden)");
    Clic(4.05, 1.5);  // the column 2-3, from (4, 3) to (4, 0)
    EXPECT_FALSE(w->OrdenEnCurso);
    const std::pair<QLineEdit*, const char*> campos[] = {
        {a.X1wwDBEdit, "4.00"},      {a.Y1wwDBEdit, "1.50"},      {a.Z1wwDBEdit, "0.00"},
        {a.DeltaX1wwDBEdit, "0.01"}, {a.DeltaY1wwDBEdit, "1.51"}, {a.DeltaZ1wwDBEdit, "0.01"}};
    for (const auto& [campo, texto] : campos)
        EXPECT_EQ(DeQString(campo->text()), plataforma::FormateaNumeroUsuario("0.00", std::stod(texto)))
            << DeQString(campo->objectName());
    const TFiltroPuntoDeVista& f = V().PuntoDeVista.Filtro;
    EXPECT_FLOAT_EQ(f.PLANOY, 1.5f);
    EXPECT_FLOAT_EQ(f.DELTAPLANOY, 1.51f);

    a.Button1->click();
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->OrdenEnCurso);
    EXPECT_FLOAT_EQ(f.PLANOY, 1.5f);
    // Refused while another command waits: the waiting one keeps the prompt.
    w->Accion("DesplazaNudosAction")->trigger();
    a.Button1->click();
    EXPECT_EQ(Mensaje(), "Seleccione nudos (<Escape> = Anula orden)");
}

// Each grid page brings its own side panel and hides the others; pinned
// open, or with "Ventanas Dinámicas" folded until the mouse is over it. The
// switch is kept for the next start, and a panel's button runs its command.
TEST_F(Edicion, CadaPaginaMuestraSuPanelLateral) {
    Portico();
    TPanelesLaterales& p = *w->PanelesLaterales;
    ASSERT_EQ(p.Paneles.size(), 14u);
    const auto visibles = [&] {
        std::vector<int> v;
        for (QWidget* d : p.Paneles)
            if (d->isVisible()) v.push_back(d->property("tag").toInt());
        return v;
    };
    const int anchoVista = V().width();
    for (int pagina : {TFerriscaPrincipalFormulario::pNudos, TFerriscaPrincipalFormulario::pCargasBarras,
                       TFerriscaPrincipalFormulario::pVigaCarril, TFerriscaPrincipalFormulario::pGeneral}) {
        Pagina(pagina);
        EXPECT_EQ(visibles(), std::vector<int>{pagina});
        // Panels of one width: the view under the mouse keeps its size from page to page.
        EXPECT_EQ(V().width(), anchoVista) << pagina;
        EXPECT_TRUE(p.Fijado(pagina));
        EXPECT_TRUE(p.Abierto(pagina));
        EXPECT_EQ(DeQString(p.Paneles[static_cast<size_t>(pagina)]->windowTitle()),
                  DeQString(w->PageControl1->tabText(pagina)));
    }

    w->Accion("VentanasDinamicasAction")->trigger();
    Pagina(TFerriscaPrincipalFormulario::pBarras);
    QDockWidget* barras = p.PageControlesControl;
    EXPECT_EQ(DeQString(barras->windowTitle()), "Barras");
    EXPECT_FALSE(p.Fijado(TFerriscaPrincipalFormulario::pBarras));
    EXPECT_FALSE(p.Abierto(TFerriscaPrincipalFormulario::pBarras));
    QEvent entra(QEvent::Enter), sale(QEvent::Leave);
    QCoreApplication::sendEvent(barras, &entra);
    EXPECT_TRUE(p.Abierto(TFerriscaPrincipalFormulario::pBarras));
    EXPECT_EQ(visibles(), std::vector<int>{TFerriscaPrincipalFormulario::pBarras});
    QCoreApplication::sendEvent(barras, &sale);
    EXPECT_FALSE(p.Abierto(TFerriscaPrincipalFormulario::pBarras));
    {
        TFerriscaPrincipalFormulario otra;
        EXPECT_TRUE(otra.Accion("VentanasDinamicasAction")->isChecked());
    }
    w->Accion("VentanasDinamicasAction")->trigger();
    Pagina(TFerriscaPrincipalFormulario::pNudos);
    EXPECT_TRUE(p.Fijado(TFerriscaPrincipalFormulario::pNudos));

    QToolButton* desplaza = nullptr;
    for (QToolButton* b : p.Paneles[TFerriscaPrincipalFormulario::pNudos]->findChildren<QToolButton*>())
        if (b->defaultAction() == w->Accion("DesplazaNudosAction")) desplaza = b;
    ASSERT_NE(desplaza, nullptr);
    desplaza->click();
    EXPECT_TRUE(w->OrdenEnCurso);
    EXPECT_EQ(Mensaje(), "Seleccione nudos (<Escape> = Anula orden)");
    Tecla(Qt::Key_Escape);
    capturas::Guarda(w.get(), "ventana_panel_nudos.png");
}

// The four boxes of the window that read as links: blue and underlined under the mouse.
TEST_F(Edicion, CasillasResaltadasAlPasarElRaton) {
    for (QCheckBox* c : {w->PesoPropioCheckBox, w->EspacialwwCheckBox, w->VigaCarrilwwCheckBox, w->HayCorreaswwCheckBox}) {
        SCOPED_TRACE(DeQString(c->text()));
        QEvent entra(QEvent::Enter), sale(QEvent::Leave);
        QCoreApplication::sendEvent(c, &entra);
        EXPECT_TRUE(c->font().underline());
        EXPECT_EQ(c->styleSheet(), "color: blue");
        QCoreApplication::sendEvent(c, &sale);
        EXPECT_FALSE(c->font().underline());
        EXPECT_TRUE(c->styleSheet().isEmpty());
    }
}

// "Generar Momentos" of a transverse-efforts row: M = p·b·L²/8 at each end
// of the bar, in the grid's force unit; a row without a bar says so.
TEST_F(Edicion, MomentosTransversalesDeUnPilar) {
    Portico();
    plataforma::Rejilla* r = w->RejillaEsfuerzosTransversales;
    r->AnadeFila();
    r->AnadeFila();
    r->FijaCelda(1, 1, "0");  // the column 0-1, 3 m
    r->FijaCelda(2, 1, "2");
    std::string titulo;
    w->MuestraFormulario = [&](plataforma::Formulario& f) {
        auto& g = dynamic_cast<TGenerarMomentosTransversalesFormulario&>(f);
        titulo = DeQString(g.windowTitle());
        g.Rejilla->item(0, 1)->setText("0,5");
        g.Rejilla->item(1, 1)->setText("5");
        return plataforma::mrOk;
    };
    emit r->BotonPulsado(6, 1);
    EXPECT_EQ(titulo, "Generaci\xF3n de Momentos Transversales");
    // 0.5 · 5 · 3² / 8 = 2.8125
    EXPECT_EQ(r->Celda(4, 1), plataforma::FormateaNumeroUsuario("0.##", 2.8125));
    EXPECT_EQ(r->Celda(5, 1), plataforma::FormateaNumeroUsuario("0.##", 2.8125));
    // The structure takes them in its own unit.
    ASSERT_GE(S().TotalEsfuerzosTransversales(), 1);
    EXPECT_NEAR(S().EsfuerzoTransversal(0)->MENOR * w->Unidades().Factor(1), 2.81, 1e-4);

    titulo.clear();
    emit r->BotonPulsado(6, 2);
    EXPECT_TRUE(titulo.empty());
    EXPECT_TRUE(guion.Mostrado("Debe introducir una barra"));
}

// The picture outputs of the view from the window's menu: a DXF and a
// metafile under the chosen names.
TEST_F(Edicion, SalidasDeLaVistaDesdeElMenu) {
    Portico();
    w->ActualizaAcciones();
    ASSERT_TRUE(w->Accion("CopiarDXFAction")->isEnabled());
    plataforma::DialogoFichero::Responde({(carpeta / "portico").string(), (carpeta / "portico.wmf").string()});
    w->Accion("CopiarDXFAction")->trigger();
    w->Accion("CopiarEMFAction")->trigger();
    const std::string dxf = pruebas::LeeBytes(carpeta / "portico.dxf");
    EXPECT_NE(dxf.find("LINE"), std::string::npos);
    const std::string wmf = pruebas::LeeBytes(carpeta / "portico.wmf");
    ASSERT_GE(wmf.size(), 4u);
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "placeable metafile";
}

// The view's commands as a user reaches them: the view menu, the filter
// panel beside the crane runway page, and the save and Lumbrix dialogs with
// their side panels (the structure's title follows the selected file).
TEST_F(Edicion, CapturasDeLasOrdenesDeLaVistaYLosDialogos) {
    Portico();
    S().VigaCarril.PilarI = S().BarraPorNumero(0);
    S().VigaCarril.PilarJ = S().BarraPorNumero(2);
    w->EstructuraARejillas();
    Pagina(TFerriscaPrincipalFormulario::pVigaCarril);
    w->AccionesVista->PanelFiltros->show();
    capturas::Guarda(w.get(), "ventana_filtros_viga_carril.png");

    QMenu* vista = w->findChild<QMenu*>("VistaMenu");
    vista->popup(w->mapToGlobal(QPoint(300, 30)));
    capturas::Guarda(vista, "menu_vista.png");
    vista->hide();

    TSaveKSEDialog d(w.get());
    d.setDirectory(QString::fromStdString(EJEMPLOS));
    d.resize(820, 460);
    d.show();
    d.selectFile("nave_acero.kse");
    QApplication::processEvents();
    EXPECT_TRUE(DeQString(d.DescripcionLabel->text()).starts_with("Nave de acero")) << DeQString(d.DescripcionLabel->text());
    EXPECT_TRUE(d.PreviewButton->isEnabled());
    capturas::Guarda(&d, "dialogo_guardar_estructura.png");
    d.hide();

    TSaveLumbrixDialog l(w.get());
    l.resize(760, 420);
    l.show();
    capturas::Guarda(&l, "dialogo_exportar_lumbrix.png");
    EXPECT_TRUE(l.DaIgnorarGeometria());
}
