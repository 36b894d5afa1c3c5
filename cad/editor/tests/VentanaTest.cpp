// The main window's handlers: menu and tool-button commands with their guard,
// the drawing-aid switches, the pointer and keys, the close while a command
// waits, and a fatal error raised inside an event.
#include "cad/editor/ordenes/Ordenes.h"
#include "cad/editor/tests/ArnesQuillar.h"
#include "cad/fonts/TipoLetra.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

using namespace cad;
using namespace pruebas;

namespace {

int OrdenPrueba() {
    LINEAD l({0.0, double(NUMERO_ENTIDADES())}, {10.0, double(NUMERO_ENTIDADES())});
    ALMACENA_ENTIDAD(l);
    return 1;
}

int OrdenFatal() { ERROR_FATAL(9, "Indice fuera de rango", "ALMACENA_ENTIDAD"); }

class Ventana : public ::testing::Test {
protected:
    void SetUp() override {
        RegistraOrden("PRUEBA", "", OrdenPrueba, true);
        RegistraOrden("FATAL", "", OrdenFatal, false);
    }
};

void Tecla(QWidget* w, int tecla, const QString& texto, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, tecla, m, texto);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(Ventana, UnaOrdenDeMenuNoEmpiezaDentroDeOtra) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    QUILLAR().ColaTeclas.Mete("ABC");  // typed before the click: dropped
    bool vistaVacia = false;
    a.Hace([&] { vistaVacia = !QUILLAR().ColaTeclas.HayTecla(); })
        .Hace([&] { a.ventana->Acciones["Zl"]->trigger(); })
        .Hace([&] { a.ventana->ImagenDibujo1MouseDown(1, 10, 10), a.ventana->ImagenDibujo1MouseUp(1, 10, 10); });
    const VENTANA_MUNDO antes = DibujoActual().VentanaMundo;
    a.ventana->Acciones["Zoom"]->trigger();
    EXPECT_TRUE(vistaVacia);
    EXPECT_TRUE(a.guion.empty());
    EXPECT_EQ(QUILLAR().HistorialVentanas.Numero, 0);  // ZL did not run
    EXPECT_EQ(DibujoActual().VentanaMundo.XMIN, antes.XMIN);
    EXPECT_EQ(a.Etiqueta(1), "Orden :");
    EXPECT_EQ(a.Etiqueta(2), "Punto no v\xE1lido");
    EXPECT_EQ(a.ventana->OrdenEnCurso, 0);
    // The menu item and the tool button are one command.
    a.Teclas("Planta\r");
    a.ventana->Acciones["AlmacenaVista1"]->trigger();
    EXPECT_EQ(VISTAS().NumeroVistas(), 1);
    a.Teclas("Alzado\r");
    a.ventana->Acciones["AlmacenaVistaBoton"]->trigger();
    EXPECT_EQ(VISTAS().NumeroVistas(), 2);
    EXPECT_TRUE(a.guion.empty());
    // Undo and redo from the menu.
    a.Escribe("prueba\r");
    a.Escribe("prueba\r");
    a.ventana->Acciones["Deshacer1"]->trigger();
    EXPECT_EQ(NUMERO_ENTIDADES(), 7);
    a.ventana->Acciones["Rehacer1"]->trigger();
    EXPECT_EQ(NUMERO_ENTIDADES(), 8);
}

TEST_F(Ventana, UnaOrdenDeMenuCorreDentroDeUnaTecleada) {
    ArnesQuillar a({DatosPrueba("plano.dxf").string()});
    a.Hace([&] { a.ventana->Acciones["ZoomLimites1"]->trigger(); }).Teclas("0,0 ").Teclas("3,4 ");
    a.Escribe("dist\r");
    EXPECT_EQ(QUILLAR().HistorialVentanas.Numero, 1);
    EXPECT_EQ(a.Etiqueta(2), "La distancia es 5");
}

TEST_F(Ventana, ConmutadoresDeAyudas) {
    ArnesQuillar a;
    a.ventana->Orto1->trigger();
    EXPECT_EQ(QUILLAR().OrtoActivo, 1);
    EXPECT_TRUE(a.ventana->OrtoBoton->isChecked());
    EXPECT_EQ(a.Etiqueta(2), "Orto activo");
    a.ventana->OrtoBoton->click();
    EXPECT_EQ(QUILLAR().OrtoActivo, 0);
    EXPECT_FALSE(a.ventana->Orto1->isChecked());
    EXPECT_FALSE(a.ventana->RejillaBoton->isChecked());
    EXPECT_FALSE(a.ventana->ForzCoorBoton->isChecked());
    // "Definir Salto": 5 switches the step on, 0 off.
    a.Teclas("5 ");
    a.ventana->Acciones["DefinirSalto1"]->trigger();
    EXPECT_EQ(EDITOR().Area.valorSalto, 5.0f);
    EXPECT_TRUE(a.ventana->ForzCoorBoton->isChecked());
    a.Teclas("0 ");
    a.ventana->Acciones["DefinirSalto1"]->trigger();
    EXPECT_EQ(EDITOR().Area.saltoActivo, 0);
    EXPECT_FALSE(a.ventana->ForzCoorBoton->isChecked());
    EXPECT_FALSE(a.ventana->Forzcoor1->isChecked());
    a.ventana->Rejilla1->trigger();
    EXPECT_EQ(QUILLAR().RejillaActiva, 1);
    EXPECT_TRUE(a.ventana->RejillaBoton->isChecked());
    // Typed words act the same.
    a.Escribe("orto\r");
    EXPECT_TRUE(a.ventana->OrtoBoton->isChecked());
    // The tool bars' items hide and show them.
    QAction* zoom = a.ventana->HerramientasZoom->toggleViewAction();
    zoom->trigger();
    EXPECT_FALSE(a.ventana->HerramientasZoom->isVisible());
    zoom->trigger();
    EXPECT_TRUE(a.ventana->HerramientasZoom->isVisible());
}

TEST_F(Ventana, TeclasDelFormularioYBotonDerecho) {
    ArnesQuillar a;
    QWidget* area = a.ventana->AreaDibujo;
    Tecla(area, Qt::Key_P, "p");
    Tecla(area, Qt::Key_R, "r");
    EXPECT_EQ(a.Etiqueta(1), "Orden :pr");
    Tecla(area, Qt::Key_Backspace, "\b");
    Tecla(area, Qt::Key_Backspace, "\b");
    Tecla(area, Qt::Key_Escape, "\x1b");
    EXPECT_EQ(a.Etiqueta(1), "Orden :Cancelar...");
    Tecla(area, Qt::Key_Return, "\r");
    a.Escribe("prueba\r");
    EXPECT_EQ(NUMERO_ENTIDADES(), 1);
    // The right button at the idle line is the space bar: the last command again.
    a.Raton(QEvent::MouseButtonPress, {20, 20}, Qt::RightButton);
    a.Raton(QEvent::MouseButtonRelease, {20, 20}, Qt::RightButton);
    EXPECT_EQ(NUMERO_ENTIDADES(), 2);
    EXPECT_EQ(QUILLAR().EstadoRaton.Derecho, 0);
    // Ctrl+C while a point is asked cancels the command.
    a.Hace([&] { Tecla(area, Qt::Key_C, "\x03", Qt::ControlModifier); });
    a.Escribe("dist\r");
    EXPECT_EQ(a.Etiqueta(1), "Orden :");
    EXPECT_EQ(a.Etiqueta(2), "Desde :");
    EXPECT_EQ(QUILLAR().LineaOrden, "");
    // An object-snap button with no command running leaves the line alone.
    a.ventana->Acciones["Centro"]->trigger();
    EXPECT_EQ(a.Etiqueta(1), "Orden :");
}

TEST_F(Ventana, CerrarMientrasUnaOrdenEsperaLaCancelaYCierraDespues) {
    struct Caso {
        const char* orden;
    } casos[] = {{"dist\r"}, {"zx\r"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.orden);
        ArnesQuillar a;
        bool visibleDentro = false;
        a.Hace([&] {
            a.ventana->close();
            visibleDentro = a.ventana->isVisible();
        });
        a.Escribe(c.orden);
        EXPECT_TRUE(visibleDentro);
        EXPECT_EQ(QUILLAR().OrdenesActivas, 0);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_FALSE(a.ventana->isVisible());
        EXPECT_TRUE(a.guion.empty());
    }
}

TEST_F(Ventana, FinCierraLaVentana) {
    ArnesQuillar a;
    a.ventana->Fin1->trigger();
    EXPECT_FALSE(a.ventana->isVisible());
    EXPECT_TRUE(QUILLAR().CarpetaCopias.empty());
}

TEST_F(Ventana, UnErrorFatalEnUnEventoNoLlegaAQtYTerminaLasEsperas) {
    {
        ArnesQuillar a;
        RegistraOrden("LINEA", "L", OrdenFatal, true);
        a.ventana->Acciones["Linea"]->trigger();
        ASSERT_TRUE(QUILLAR().Pendiente);
        try {
            std::rethrow_exception(QUILLAR().Pendiente);
        } catch (const fuentes::ErrorFatal& e) {
            EXPECT_STREQ(e.what(), "ALMACENA_ENTIDAD  Error : 9\nCausa : Indice fuera de rango");
            EXPECT_EQ(e.codigo, 9);
        }
        RegistraOrden("LINEA", "L", ORDEN_LINEA, true);
        // Raised with no message loop running, it ends no loop that starts
        // later: a modal form still waits for its answer.
        QDialog forma(a.ventana.get());
        bool esperaba = false;
        QTimer::singleShot(0, &forma, [&] {
            esperaba = QApplication::activeModalWidget() == &forma;
            forma.reject();
        });
        forma.exec();
        EXPECT_TRUE(esperaba);
    }
    // Raised by a menu command inside a typed command's wait: the wait throws
    // it again, the typed command ends and this run's snapshots stay.
    ArnesQuillar a;
    a.Escribe("prueba\r");
    const fs::path copias = QUILLAR().CarpetaCopias;
    a.Hace([&] { a.ventana->OrdenesClick("FATAL"); });
    EXPECT_THROW(a.Escribe("dist\r"), fuentes::ErrorFatal);
    EXPECT_TRUE(fs::exists(copias / "$TEMP1.QXF"));
}
