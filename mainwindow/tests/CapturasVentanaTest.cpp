// Pictures of the main window driven as a user drives it, under a real X
// server (xvfb-run, see CMakeLists.txt): six starts on one stored layout, the
// fire situation on the General page, a value typed into a cell and the
// closing question, Ctrl+A in a cell editor, a manual with no viewer on the
// desktop, the DXF import dialog and the listing window's exit. The pictures go to the build's capture folder, to be
// looked at by a person; the checks are the behaviour's own.
#include "mainwindow/ArranquePrincipal.h"
#include "mainwindow/tests/CapturasPantalla.h"
#include "mainwindow/FerriscaPrincipal.h"

#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"
#include "tools/informes/VisorFastReport.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

void Teclas(QWidget* destino, std::initializer_list<std::pair<int, Qt::KeyboardModifiers>> teclas, const QString& texto = {}) {
    for (const auto& [k, m] : teclas) {
        for (const QEvent::Type t : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
            QKeyEvent e(t, k, m);
            QCoreApplication::sendEvent(destino, &e);
        }
    }
    for (const QChar c : texto) {
        QKeyEvent e(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(destino, &e);
    }
}

TEST(CapturasVentana, DISABLED_LaVentanaConducidaComoUnUsuario) {
    const fs::path obra = pruebas::CarpetaTemporal() / "capturas";
    fs::create_directories(obra / "tablas");
    DISPBBB d;
    d.SUBTAB = (obra / "tablas").string() + "/";
    d.SUBNUM = (obra / "PROYEC").string();
    d.Graba();
    const fs::path nave = obra / "nave.kse";
    fs::copy_file(fs::path(EJEMPLOS) / "nave_acero.kse", nave, fs::copy_options::overwrite_existing);
    pruebas::EscribeBytes(obra / "nave.sim", "<ESTILO:1>Listado de la nave<LINEA>\r\n");
    plataforma::NotificadorQt cajas;  // real boxes, answered below as a user would
    plataforma::Notificador* previo = plataforma::InstalaNotificador(&cajas);

    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    // Six starts, each closed as the user closes it: the drawing area comes back as it was left.
    int altoVista = -1;
    for (int arranque = 1; arranque <= 6; ++arranque) {
        const auto w = ArrancaVentanaPrincipal(nave.c_str(), false, pantalla);
        w->TipTimer->stop();
        Espera();
        if (altoVista < 0) altoVista = w->RizivOZU1->height();
        EXPECT_EQ(w->RizivOZU1->height(), altoVista) << "arranque " << arranque;
        if (arranque == 6) Captura("ventana_sexto_arranque.png");
        w->close();
    }

    const auto v = ArrancaVentanaPrincipal(nave.c_str(), false, pantalla);
    v->TipTimer->stop();
    v->move(0, 0);
    v->activateWindow();
    Espera(40);

    // "Situación de incendio": its fields on the page, the window as wide as before.
    const int ancho = v->width();
    v->NormalFuegoRadioGroup->button(1)->click();
    Captura("ventana_fuego.png");
    EXPECT_EQ(v->width(), ancho);

    // Ctrl+A in the cell editor of "Alto (mm.)": the text selected, then replaced by what is typed.
    v->PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pBarras);
    Espera();
    const int barras = v->RejillaBarras->Filas();
    const QModelIndex alto = v->RejillaBarras->model()->index(0, 10);
    v->RejillaBarras->setCurrentIndex(alto);
    v->RejillaBarras->setFocus();
    v->RejillaBarras->edit(alto);
    Espera();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    Teclas(editor, {{Qt::Key_A, Qt::ControlModifier}}, "300");
    Captura("ventana_control_a.png");
    EXPECT_EQ(v->RejillaBarras->Filas(), barras);
    Teclas(editor, {{Qt::Key_Escape, Qt::NoModifier}});

    // A manual with no program for PDF on the desktop: said, with the path.
    const fs::path bin = obra / "bin";
    fs::create_directories(bin);
    pruebas::EscribeBytes(bin / "xdg-open", "#!/bin/sh\nexit 3\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string camino = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + camino).c_str(), 1);
    ConVentanaModal([&] { v->Accion("Manual2DAction")->trigger(); }, [](QWidget& caja) {
        Captura("ventana_sin_visor.png");
        Pulsa(caja, "Aceptar");
    });
    setenv("PATH", camino.c_str(), 1);

    // The DXF import dialog with its kind of file in "Tipo".
    ConVentanaModal([&] { v->DXFActionExecute(); }, [](QWidget& dialogo) {
        Captura("ventana_importar_dxf.png");
        EXPECT_EQ(static_cast<QFileDialog&>(dialogo).nameFilters().size(), 2);
        static_cast<QDialog&>(dialogo).reject();
    });

    // The listing window's "Salir" closes it alone.
    v->ActualizaAcciones();
    ConVentanaModal([&] { v->Accion("VisualizaResultadosSinFormatoAction")->trigger(); }, [](QWidget& l) {
        Captura("ventana_listado.png");
        dynamic_cast<TPrincipalEditorTextos&>(l).SalirAction->trigger();
    });
    Espera();
    EXPECT_TRUE(v->isVisible());

    // Node 2's "Coord. Y" typed, Return, Archivo › Salir: the question comes.
    v->PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pNudos);
    v->activateWindow();
    Espera(40);
    const QModelIndex y = v->RejillaNudos->model()->index(2, 2);
    v->RejillaNudos->setCurrentIndex(y);
    v->RejillaNudos->setFocus();
    v->RejillaNudos->edit(y);
    Espera();
    editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    Teclas(editor, {{Qt::Key_A, Qt::ControlModifier}}, "8");
    Teclas(editor, {{Qt::Key_Return, Qt::NoModifier}});
    ConVentanaModal([&] { v->Accion("CerrarAction")->trigger(); }, [](QWidget& caja) {
        Captura("ventana_pregunta_guardar.png");
        EXPECT_NE(dynamic_cast<QMessageBox&>(caja).text().indexOf("Guardar"), -1);
        Pulsa(caja, "Cancelar");
    });
    EXPECT_TRUE(v->isVisible());
    v->hide();
    plataforma::InstalaNotificador(previo);
}

}  // namespace
