// Screenshots of the viewer's windows on a real X display (xvfb-run), for a
// person to look at: the open right-click menu, the open dialog with its
// preview, the views manager and the modeller in "Realista". Written to the
// test's own folder (pruebas::RutaCaptura).
#include <gtest/gtest.h>

#include <QtGui/QContextMenuEvent>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>
#include <QtWidgets/QRadioButton>

#include "platform/base/tests/Entorno.h"
#include "platform/ui/Rejilla.h"
#include "viewer/DialogosKSE.h"
#include "viewer/ModeladorEstructurasPrincipal.h"
#include "viewer/RestauraVistasF.h"
#include "viewer/RizivOZU.h"

namespace {

// The ASSERT macros return only from this function, so a failed grab or save does not stop the
// calling test by itself; each call is wrapped in ASSERT_NO_FATAL_FAILURE for that.
void Captura(const std::string& nombre)
{
    SCOPED_TRACE(nombre);
    // Ten rounds of 30 ms give the window at least 300 ms to paint and reach the X display; a grab
    // taken at once could catch it half drawn.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
    // Window 0 means the whole screen, so a popup menu, which is a window of its own, comes out
    // together with the viewer behind it.
    const QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0);
    ASSERT_FALSE(p.isNull());
    ASSERT_TRUE(p.save(QString::fromStdString(pruebas::RutaCaptura(nombre).string()), "PNG"));
}

}  // namespace

TEST(Capturas, VentanasDelVisor)
{
    // Declared outside the blocks so that it outlives every window given its address. Each block
    // destroys its window at the end, which keeps it out of the next screenshot.
    TTodaLaEstructura e;
    e.LeeFichero(EJEMPLOS "/edificio_3d.kse");
    ASSERT_GT(e.TotalNudos(), 0);

    {
        TRizivOZU v;
        v.AsignaEstructura(&e);
        v.resize(900, 650);
        v.move(20, 20);
        v.setWindowTitle("Lignova 2008 - edificio_3d.kse");
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        const QPoint donde(300, 200);
        // Carries the same point twice, in widget and in screen coordinates. sendEvent delivers it
        // synchronously, so the handler has run before the capture.
        QContextMenuEvent clic(QContextMenuEvent::Mouse, donde, v.mapToGlobal(donde));
        QApplication::sendEvent(&v, &clic);
        ASSERT_NO_FATAL_FAILURE(Captura("menu_visor.png"));
        v.MenuEmergente->hide();
    }
    {
        TOpenKSEDialog d;
        d.FijaCarpeta(EJEMPLOS);
        d.resize(900, 480);
        d.move(20, 20);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.selectFile("edificio_3d.kse");
        // Polls for the preview's caption for up to 100 x 50 ms, about 5 s. The loop also ends on
        // a timeout, so the assertion after it tells the two cases apart.
        for (int i = 0; i < 100 && d.PictureLabel->text() != "edificio_3d.kse"; ++i) QTest::qWait(50);
        ASSERT_EQ(d.PictureLabel->text(), QString("edificio_3d.kse"));
        ASSERT_NO_FATAL_FAILURE(Captura("dialogo_abrir.png"));
        d.reject();
    }
    {
        for (auto [nombre, x, y] : {std::tuple{"Alzado", 0.f, 0.f}, std::tuple{"Planta", 90.f, 0.f}, std::tuple{"Isométrica", 315.f, 315.f}}) {
            TPUNTODEVISTA p;
            p.DESCRIPCION = nombre;
            p.ROTX = x;
            p.ROTY = y;
            e.AnadePuntoDeVista(&p);
        }
        TRestauraVistasFormulario f(&e);
        f.RizivOZU1->ZoomLimites(false);
        f.move(20, 20);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.RestauraVistaListView->SeleccionaFila(3);
        f.EligeVista(3);
        f.RizivOZU1->ZoomLimites(false);
        ASSERT_NO_FATAL_FAILURE(Captura("gestor_vistas.png"));
        f.FijaResultadoModal(plataforma::mrCancel);
    }
    {
        TModeladorEstructurasFormulario m(nullptr, nullptr, &e);
        // The mode and camera values are set before show(), so they are already in place when the
        // window is first exposed.
        m.RealistaRadio->setChecked(true);
        m.Distancia = 40;
        m.DesplazamientoX = 6;
        m.DesplazamientoY = 3;
        m.TrackBar1->setValue(20);
        m.TrackBar2->setValue(330);
        m.resize(900, 650);
        m.move(20, 20);
        m.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
        m.MuestraDistancias();
        ASSERT_NO_FATAL_FAILURE(Captura("modelador_realista.png"));
        m.close();
    }
}
