// The viewer in the real main window: its right-click menu opens there and
// its commands act on the window's structure; the saved views manager and
// the solid modeller open from the window's own commands.
#include "mainwindow/FerriscaPrincipal.h"

#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/PanelOpenGL.h"
#include "platform/ui/Rejilla.h"
#include "viewer/ModeladorEstructurasPrincipal.h"
#include "viewer/RestauraVistasF.h"
#include "viewer/RizivOZU.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtGui/QScreen>
#include <QtCore/QThread>

#include <filesystem>
#include <functional>

namespace {

void Portico(TTodaLaEstructura& s)
{
    for (auto [n, x, y] : {std::tuple{1, 0.0, 0.0}, std::tuple{2, 0.0, 5.0}, std::tuple{3, 8.0, 5.0}}) {
        TNudo nudo;
        nudo.NUMERO = n;
        nudo.X = x;
        nudo.Y = y;
        s.AnadeNudo(&nudo);
    }
    for (auto [b, i, j] : {std::tuple{1, 1, 2}, std::tuple{2, 2, 3}}) {
        TBarra barra;
        barra.NUMERO = b;
        barra.NudoI = s.NudoPorNumero(i);
        barra.NudoJ = s.NudoPorNumero(j);
        s.AnadeBarra(&barra);
    }
    TPUNTODEVISTA v;
    v.DESCRIPCION = "Girada";
    v.ROTY = 30;
    v.Ventana = {-2, -2, 12, 8, false};
    s.AnadePuntoDeVista(&v);
}

// Triggers the window's action as its menu does and answers the modal window
// it opens from inside that window's loop. An action that opens none fails
// here and leaves no answer behind for a later test.
void ActivaYResponde(QAction* accion, const std::function<void(QWidget&)>& respuesta)
{
    bool respondida = false;
    QTimer::singleShot(0, [&respuesta, &respondida] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        respondida = true;
        respuesta(*w);
    });
    ASSERT_TRUE(accion->isEnabled()) << accion->objectName().toStdString();
    accion->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(respondida) << accion->objectName().toStdString();
}

class VisorEnVentana : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path tablas = pruebas::CarpetaTemporal() / "tablas";
        std::filesystem::create_directories(tablas);
        DISPBBB d;
        d.SUBTAB = tablas.string() + "/";
        d.Graba();
    }
};

}  // namespace

TEST_F(VisorEnVentana, ElMenuDelVisorSeAbreYActuaEnLaVentanaPrincipal)
{
    TFerriscaPrincipalFormulario v;
    TTodaLaEstructura s;
    Portico(s);
    v.Estructura().Copia(s);
    v.RizivOZU1->AsignaEstructura(&v.Estructura());
    v.show();
    TRizivOZU& visor = *v.RizivOZU1;
    const QPoint donde(20, 20);
    QContextMenuEvent clic(QContextMenuEvent::Mouse, donde, visor.mapToGlobal(donde));
    QApplication::sendEvent(&visor, &clic);
    ASSERT_TRUE(visor.MenuEmergente->isVisible());
    visor.MenuEmergente->hide();

    const bool antes = visor.LeeNumeraNudos();
    visor.ElementoMenu(2)->trigger();  // "Mostrar numeración de nudos"
    EXPECT_NE(visor.LeeNumeraNudos(), antes);

    // The KSE copy carries the window's structure.
    visor.ElementoMenu(20, "Copiar KSE a portapapeles")->trigger();
    TTodaLaEstructura otra;
    TRizivOZU lector;
    lector.AsignaEstructura(&otra);
    ASSERT_TRUE(lector.PegarKSEPortapapeles());
    EXPECT_EQ(otra.TotalBarras(), 2);
}

TEST_F(VisorEnVentana, GestorDeVistasYModeladorDesdeSusOrdenes)
{
    TFerriscaPrincipalFormulario v;
    TTodaLaEstructura s;
    Portico(s);
    v.Estructura().Copia(s);
    v.RizivOZU1->AsignaEstructura(&v.Estructura());
    // What the window's timer does: the commands follow the structure now held.
    v.ActualizaAcciones();
    const int nivel = v.RizivOZU1->DaNivelZoom();

    // Choosing the saved view and accepting: the window takes it, the old view goes on the stack.
    ActivaYResponde(v.Accion("RestauraVistaAction"), [](QWidget& w) {
        auto& f = dynamic_cast<TRestauraVistasFormulario&>(w);
        ASSERT_EQ(f.RestauraVistaListView->Filas(), 1);
        f.RestauraVistaListViewDblClickCell(1);
    });
    EXPECT_EQ(v.RizivOZU1->DaRotY(), 30);
    EXPECT_EQ(v.RizivOZU1->MaxX, 12);
    EXPECT_EQ(v.RizivOZU1->DaNivelZoom(), nivel + 1);

    // Accepting without a choice keeps the view.
    ActivaYResponde(v.Accion("RestauraVistaAction"),
                    [](QWidget& w) { dynamic_cast<TRestauraVistasFormulario&>(w).AceptarButtonClick(); });
    EXPECT_EQ(v.RizivOZU1->DaRotY(), 30);
    EXPECT_EQ(v.RizivOZU1->DaNivelZoom(), nivel + 1);

    // The modeller opens on a copy of the window's structure (where the
    // display gives OpenGL; without it, the test below).
    if (!plataforma::TOpenGLPanel::HayContexto()) return;
    ActivaYResponde(v.Accion("VisualizacionSolidaEstructuraAction"), [&v](QWidget& w) {
        auto& m = dynamic_cast<TModeladorEstructurasFormulario&>(w);
        EXPECT_EQ(m.Estructura->TotalBarras(), 2);
        EXPECT_NE(m.Estructura.get(), &v.Estructura());
        m.FileExit1Execute();
    });
    EXPECT_EQ(v.Estructura().NudoPorNumero(3)->X, 8);  // the modeller moved only its copy
}

// Where the display gives no OpenGL context, "Visualización Sólida" says so
// and the main window goes on with its structure and its commands.
TEST_F(VisorEnVentana, SinOpenGLLaVisualizacionSolidaAvisaYLaVentanaSigue)
{
    if (plataforma::TOpenGLPanel::HayContexto()) GTEST_SKIP() << "esta pantalla ofrece OpenGL";
    plataforma::NotificadorGuion guion;
    plataforma::Notificador* anterior = plataforma::InstalaNotificador(&guion);
    TFerriscaPrincipalFormulario v;
    TTodaLaEstructura s;
    Portico(s);
    v.Estructura().Copia(s);
    v.RizivOZU1->AsignaEstructura(&v.Estructura());
    v.show();
    v.ActualizaAcciones();
    ASSERT_TRUE(v.Accion("VisualizacionSolidaEstructuraAction")->isEnabled());
    v.Accion("VisualizacionSolidaEstructuraAction")->trigger();
    plataforma::InstalaNotificador(anterior);
    ASSERT_EQ(guion.mostrados.size(), 1u);
    EXPECT_NE(guion.mostrados[0].texto.find("OpenGL"), std::string::npos) << guion.mostrados[0].texto;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.Estructura().TotalBarras(), 2);
    // The window's other commands still answer.
    v.Accion("ZoomLimitesAction")->trigger();
    EXPECT_EQ(v.Estructura().NudoPorNumero(3)->X, 8);
}

// The open menu in the real main window, on a real X display, into the
// test's own folder for a person to look at. Disabled on the offscreen platform
// of the other tests; its own entry runs it under xvfb-run.
TEST_F(VisorEnVentana, DISABLED_CapturaDelMenuEnLaVentanaPrincipal)
{
    TFerriscaPrincipalFormulario v;
    ASSERT_TRUE(v.AbreFichero(EJEMPLOS "/edificio_3d.kse"));
    v.resize(1200, 800);
    v.move(0, 0);
    v.show();
    const auto espera = [] {
        for (int i = 0; i < 40; ++i) {
            QApplication::processEvents();
            QThread::msleep(25);
        }
    };
    espera();
    ASSERT_TRUE(v.isVisible());
    TRizivOZU& visor = *v.RizivOZU1;
    const QPoint donde(visor.width() / 3, visor.height() / 4);
    QContextMenuEvent clic(QContextMenuEvent::Mouse, donde, visor.mapToGlobal(donde));
    QApplication::sendEvent(&visor, &clic);
    espera();
    ASSERT_TRUE(visor.MenuEmergente->isVisible());
    const QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0);
    ASSERT_TRUE(p.save(QString::fromStdString(pruebas::RutaCaptura("menu_ventana_principal.png").string()), "PNG"));
    visor.MenuEmergente->hide();
}
