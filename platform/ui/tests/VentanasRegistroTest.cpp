// Window placements kept in the registry store.
#include "platform/ui/VentanasRegistro.h"

#include <gtest/gtest.h>

#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "platform/base/AlmacenRegistro.h"

namespace {

// Each window is saved in a subkey of this key named after its object name, and its controls go
// one level further down, under SubVentanas.
const std::string Ventanas = "\\Software\\Ferrisca\\Configuraciones\\Ventanas";

// The form holds one control that should be saved next to three that should not, so one save shows
// both what is written and what is left out.
class PosicionVentana : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store outlives a test, so the key is cleared here as well as in TearDown: values
        // left by an interrupted run would otherwise be taken for this test's own.
        almacen.BorraClave("\\Software\\Ferrisca");
        formulario = std::make_unique<QWidget>();
        formulario->setObjectName("EditorTextoForm");
        formulario->setGeometry(120, 80, 640, 480);
        // Owned by the form through Qt's parent link; the raw pointer stays valid as long as
        // formulario does.
        edit = new QLineEdit(formulario.get());
        edit->setObjectName("TextoEdit");
        edit->setGeometry(10, 20, 200, 24);
        // The tool bar and the button do have names, so only their type can keep them out of the
        // saved subkeys.
        auto* barra = new QToolBar(formulario.get());
        barra->setObjectName("HerramientasToolBar");
        auto* boton = new QToolButton(formulario.get());
        boton->setObjectName("NegritaToolButton");
        new QLineEdit(formulario.get());  // unnamed: not one of the form's controls
    }
    void TearDown() override { almacen.BorraClave("\\Software\\Ferrisca"); }
    std::optional<std::string> Valor(const std::string& clave, const char* nombre)
    {
        return almacen.LeeTexto(Ventanas + "\\" + clave, nombre);
    }

    plataforma::AlmacenRegistro almacen;
    std::unique_ptr<QWidget> formulario;
    QLineEdit* edit = nullptr;
};

TEST_F(PosicionVentana, GrabaYRestauraLaVentanaYSusControles)
{
    // With false as second argument the child controls are saved too; with true the SubVentanas
    // key is not created.
    GrabaPosicionVentana(formulario.get(), false);
    EXPECT_EQ(Valor("EditorTextoForm", "Izquierda"), "120");
    EXPECT_EQ(Valor("EditorTextoForm", "Arriba"), "80");
    EXPECT_EQ(Valor("EditorTextoForm", "Ancho"), "640");
    EXPECT_EQ(Valor("EditorTextoForm", "Alto"), "480");
    EXPECT_EQ(Valor("EditorTextoForm\\SubVentanas\\TextoEdit", "Ancho"), "200");
    // Tool bars, tool buttons and Qt's inner widgets get no values.
    const auto sub = almacen.SubClaves(Ventanas + "\\EditorTextoForm\\SubVentanas");
    EXPECT_EQ(sub, (std::vector<std::string>{"TextoEdit"}));
    EXPECT_FALSE(almacen.ExisteValor(Ventanas + "\\EditorTextoForm", "Flotando"));

    // Moving both widgets away first means that the geometry checked below can only have come from
    // the store.
    formulario->setGeometry(0, 0, 300, 200);
    edit->setGeometry(1, 2, 3, 4);
    RestauraPosicionVentana(formulario.get());
    EXPECT_EQ(formulario->pos(), QPoint(120, 80));
    EXPECT_EQ(formulario->size(), QSize(640, 480));
    EXPECT_EQ(edit->geometry(), QRect(10, 20, 200, 24));
}

TEST_F(PosicionVentana, SinIzquierdaNoSeRestauraNada)
{
    GrabaPosicionVentana(formulario.get(), false);
    // Izquierda decides whether there is a placement at all: the other values and those of the
    // control are still stored, yet neither the form nor the control may move.
    almacen.BorraValor(Ventanas + "\\EditorTextoForm", "Izquierda");
    formulario->setGeometry(5, 6, 300, 200);
    edit->setGeometry(1, 2, 3, 4);
    RestauraPosicionVentana(formulario.get());
    EXPECT_EQ(formulario->geometry(), QRect(5, 6, 300, 200));
    EXPECT_EQ(edit->geometry(), QRect(1, 2, 3, 4));
}

TEST_F(PosicionVentana, SinSubventanasYValoresQueFaltan)
{
    GrabaPosicionVentana(formulario.get(), true);
    EXPECT_FALSE(almacen.ExisteClave(Ventanas + "\\EditorTextoForm\\SubVentanas"));
    // Values other than Izquierda are optional one by one. Without Alto the form keeps its present
    // height of 200, while "700px" is read as 700, which gives 120, 80, 700, 200.
    almacen.BorraValor(Ventanas + "\\EditorTextoForm", "Alto");
    almacen.EscribeTexto(Ventanas + "\\EditorTextoForm", "Ancho", "700px");  // leading digits
    formulario->setGeometry(0, 0, 300, 200);
    RestauraPosicionVentana(formulario.get());
    EXPECT_EQ(formulario->geometry(), QRect(120, 80, 700, 200));
}

TEST_F(PosicionVentana, HerramientasFiltradasYVentanasPorNombre)
{
    QToolBar barra;
    QToolButton boton;
    QLineEdit edicion;
    EXPECT_EQ(FiltraBarrasHerramientas(&barra), nullptr);
    EXPECT_EQ(FiltraBarrasHerramientas(&boton), nullptr);
    EXPECT_EQ(FiltraBarrasHerramientas(&edicion), &edicion);

    // The search goes by object name and finds formulario because it has no parent; the edit
    // inside it is not found.
    EXPECT_EQ(BuscaControlAplicacion("EditorTextoForm"), formulario.get());
    EXPECT_EQ(BuscaControlAplicacion("editortextoform"), nullptr);  // exact case
    EXPECT_EQ(BuscaControlAplicacion("TextoEdit"), nullptr);        // not a window of the application
}

// A dock widget saved while docked in a window's dock site goes back into it.
class Anclaje : public ::testing::Test {
protected:
    void SetUp() override
    {
        almacen.BorraClave("\\Software\\Ferrisca");
        principal = std::make_unique<QWidget>();
        principal->setObjectName("FerriscaPrincipalForm");
        auto* capa = new QVBoxLayout(principal.get());
        // Created without a parent; adding it to the layout makes it a child of principal, which
        // then deletes it.
        sitio = new QMainWindow;
        sitio->setObjectName("PanelAnclajeIzquierdo");
        capa->addWidget(sitio);
    }
    void TearDown() override { almacen.BorraClave("\\Software\\Ferrisca"); }
    std::unique_ptr<QDockWidget> NuevoPanel()
    {
        auto d = std::make_unique<QDockWidget>();
        d->setObjectName("ModeladorSolidosForm");
        return d;
    }

    plataforma::AlmacenRegistro almacen;
    std::unique_ptr<QWidget> principal;
    QMainWindow* sitio = nullptr;
};

TEST_F(Anclaje, AncladoVuelveASuSitio)
{
    auto panel = NuevoPanel();
    // Docking makes the panel a child of sitio although the unique_ptr still owns it. The panel is
    // destroyed when the test body ends, before the fixture's principal, and leaves its parent
    // then, so it is deleted once.
    sitio->addDockWidget(Qt::LeftDockWidgetArea, panel.get());
    GrabaPosicionVentana(panel.get(), true);
    const std::string k = Ventanas + "\\ModeladorSolidosForm";
    // A docked panel is described by three values: not floating, the name of the window and the
    // name of the dock site inside it.
    EXPECT_EQ(almacen.LeeTexto(k, "Flotando"), "NO");
    EXPECT_EQ(almacen.LeeTexto(k, "VentanaAncla"), "FerriscaPrincipalForm");
    EXPECT_EQ(almacen.LeeTexto(k, "ControlAncla"), "PanelAnclajeIzquierdo");

    // A second panel with the same object name reads the same key. It starts without a parent, so
    // sitio can only become its parent through the restore.
    auto otro = NuevoPanel();
    otro->setFloating(true);
    RestauraPosicionVentana(otro.get());
    EXPECT_EQ(otro->parentWidget(), sitio);
    EXPECT_FALSE(otro->isFloating());
    sitio->removeDockWidget(otro.get());
    sitio->removeDockWidget(panel.get());
}

TEST_F(Anclaje, FlotanteOEscritoEnMinusculasNoSeAncla)
{
    auto panel = NuevoPanel();
    // A panel without a parent is a window of its own and counts as floating, so no dock site is
    // written for it.
    GrabaPosicionVentana(panel.get(), true);
    const std::string k = Ventanas + "\\ModeladorSolidosForm";
    EXPECT_EQ(almacen.LeeTexto(k, "Flotando"), "SI");
    EXPECT_FALSE(almacen.ExisteValor(k, "VentanaAncla"));

    // Both names point to an existing site in each round, so the Flotando text alone keeps the
    // panel undocked: only "NO" in capitals docks it.
    for (const char* flotando : {"no", "SI"}) {
        almacen.EscribeTexto(k, "Flotando", flotando);
        almacen.EscribeTexto(k, "VentanaAncla", "FerriscaPrincipalForm");
        almacen.EscribeTexto(k, "ControlAncla", "PanelAnclajeIzquierdo");
        auto otro = NuevoPanel();
        RestauraPosicionVentana(otro.get());
        EXPECT_EQ(otro->parentWidget(), nullptr) << flotando;
    }

    // A dock site that no longer exists leaves the window undocked.
    almacen.EscribeTexto(k, "Flotando", "NO");
    // The window is still found here, but no control in it has this name.
    almacen.EscribeTexto(k, "ControlAncla", "NoExiste");
    auto otro = NuevoPanel();
    RestauraPosicionVentana(otro.get());
    EXPECT_EQ(otro->parentWidget(), nullptr);
}

}  // namespace
