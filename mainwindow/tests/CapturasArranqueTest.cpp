// Pictures under a real X server (xvfb-run, see CMakeLists.txt) of what a new
// user and an engineer on a job meet: the tables' progress window at the
// first start, the fire fields of the General page on a 1,280 px screen, the
// rafters' section texts over their loads, the display settings' previews and
// a manual whose desktop gives up only after seconds. The pictures go to the
// build's capture folder, to be looked at; the checks are the behaviour's own.
#include "mainwindow/ArranquePrincipal.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/InstalacionTablas.h"
#include "mainwindow/tests/CapturasPantalla.h"
#include "mainwindow/tests/CarpetaPrueba.h"

#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/ProgresoF.h"
#include "viewer/RizivOZU.h"
#include "viewer/TrazelCFGF.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The share of pure black pixels of a picture.
double Negro(const QImage& i) {
    long negros = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) negros += (i.pixel(x, y) & 0xFFFFFF) == 0;
    return i.isNull() ? 1.0 : static_cast<double>(negros) / (static_cast<double>(i.width()) * i.height());
}

// A new user's first start: the section tables come out of the cabinet under
// the progress window, which the screen shows painted ("Generando :" and the
// bar), not as a black frame.
TEST(CapturasArranque, DISABLED_ElProgresoDeLasTablasSePintaEnLaPrimeraArrancada) {
    const auto [instalada, usuario] = pruebas_ventana::PreparaPrimeraArrancada("primera_arrancada_x");

    int pintados = 0;
    double negro = 1;
    QTimer vigia;
    vigia.setInterval(15);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* p = qobject_cast<TProgreso_F*>(w);
            if (!p || !p->isVisible() || !p->windowHandle() || !p->windowHandle()->isExposed()) continue;
            if (!p->ElMensaje->text().startsWith("Generando :")) continue;
            const QImage i = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(p->geometry());
            negro = std::min(negro, Negro(i));
            if (Negro(i) < 0.1 && ++pintados == 3) {
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QString::fromStdString(pruebas::RutaCaptura("progreso_tablas.png").string()), "PNG");
            }
        }
    });
    vigia.start();
    ASSERT_TRUE(PreparaDisposicionArranque(instalada.string() + "/", CABINET_TABLAS));
    vigia.stop();
    EXPECT_GE(pintados, 3) << "la parte más negra del progreso: " << negro;
    EXPECT_TRUE(fs::exists(usuario / "TABLAS" / "TABLAE10"));
}

// The hall on a 1,280 × 1,024 screen as an engineer works on it.
TEST(CapturasArranque, DISABLED_LaNaveEnUnaPantallaDe1280) {
    const fs::path obra = pruebas::CarpetaTemporal() / "capturas_nave";
    fs::remove_all(obra);
    fs::create_directories(obra);
    fs::copy(TABLAS_PROGRAMA, obra / "tablas", fs::copy_options::recursive);
    DISPBBB d;
    d.SUBTAB = (obra / "tablas").string() + "/";
    d.SUBNUM = (obra / "PROYEC").string();
    d.Graba();
    const fs::path nave = obra / "nave.kse";
    fs::copy_file(fs::path(EJEMPLOS) / "nave_acero.kse", nave);
    plataforma::NotificadorQt cajas;  // real boxes, answered below as a user would
    plataforma::Notificador* previo = plataforma::InstalaNotificador(&cajas);
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(pantalla.width(), 1280);
    const auto v = ArrancaVentanaPrincipal(nave.c_str(), false, pantalla);
    v->TipTimer->stop();
    v->move(0, 0);
    v->activateWindow();
    Espera(40);

    // "Situación de incendio": "Duración" and "Velocidad" whole on the page, no scrolling.
    v->PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pGeneral);
    v->NormalFuegoRadioGroup->button(1)->click();
    Espera();
    auto* area = qobject_cast<QScrollArea*>(v->PageControl1->currentWidget());
    ASSERT_NE(area, nullptr);
    for (QWidget* campo : {static_cast<QWidget*>(v->TiempoFuegowwDBComboBox), static_cast<QWidget*>(v->Beta0wwDBComboBox)}) {
        const QRect r(campo->mapTo(area->viewport(), QPoint(0, 0)), campo->size());
        EXPECT_TRUE(area->viewport()->rect().contains(r))
            << "campo en " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ", página de "
            << area->viewport()->width() << "x" << area->viewport()->height();
    }
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    Captura("ventana_fuego_1280.png");
    v->NormalFuegoRadioGroup->button(0)->click();

    // Section texts over the loads of case 1.
    v->RizivOZU1->PonMostrarTextoSeccionesBarras(true);
    v->RizivOZU1->PonCargasBarras(true);
    v->RizivOZU1->Hipotesis = 1;
    v->RizivOZU1->Invalida();
    Captura("textos_secciones_cargas.png");

    // The display settings, "Tamaño Beta" moved: both previews whole, the indicator shown.
    ConVentanaModal([&] { v->RizivOZU1->Configura(); }, [](QWidget& dialogo) {
        auto& f = dynamic_cast<TTrazelCFGFormulario&>(dialogo);
        f.TamBetaScrollBar->setValue(40);
        Captura("configuracion_pantalla.png");
        f.Cancelar->click();
    });

    // A manual on a desktop whose xdg-open gives up after seconds: said, with the path.
    const fs::path ayuda = obra / "ayuda", bin = obra / "bin";
    fs::create_directories(ayuda);
    fs::create_directories(bin);
    pruebas::EscribeBytes(ayuda / "Manual_ Lignova 2D _1_2008.pdf", "x");
    v->CarpetaAyuda = ayuda.string();
    pruebas::EscribeBytes(bin / "xdg-open",
                          "#!/bin/sh\nsleep 3\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string camino = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + camino).c_str(), 1);
    ConVentanaModal(
        [&] {
            v->Accion("Manual2DAction")->trigger();
            for (int i = 0; i < 200 && !QApplication::activeModalWidget(); ++i) Espera(1);
        },
        [](QWidget& caja) {
            Captura("manual_sin_visor_tarde.png");
            Pulsa(caja, "Aceptar");
        });
    setenv("PATH", camino.c_str(), 1);
    v->hide();
    plataforma::InstalaNotificador(previo);
}

}  // namespace
