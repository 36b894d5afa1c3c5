// The main window as the program starts it: on a 1280 px screen it opens
// within the screen's width, at the size it asks, with a structure or none.
#include "mainwindow/ArranquePrincipal.h"
#include "mainwindow/FerriscaPrincipal.h"

#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(ArranquePrincipal, LaVentanaCabeEnUnaPantallaDe1280)
{
    const fs::path obra = pruebas::CarpetaTemporal() / "arranque";
    fs::create_directories(obra / "tablas");
    DISPBBB d;
    d.SUBTAB = (obra / "tablas").string() + "/";
    d.SUBPRO = obra.string() + "/";
    d.Graba();
    const fs::path kse = obra / "nave.kse";
    fs::copy_file(fs::path(EJEMPLOS) / "nave_acero.kse", kse, fs::copy_options::overwrite_existing);
    auto& cajas = static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion());
    cajas.mostradas.clear();

    const QRect libre(0, 0, 1280, 1024);
    for (const char* fichero : {static_cast<const char*>(nullptr), kse.c_str()}) {
        SCOPED_TRACE(fichero ? fichero : "sin fichero");
        const auto v = ArrancaVentanaPrincipal(fichero, false, libre);
        v->TipTimer->stop();
        EXPECT_TRUE(v->isVisible());
        EXPECT_FALSE(v->isMaximized());  // it fits as asked
        EXPECT_EQ(v->width(), 1280);
        EXPECT_EQ(v->height(), 720);
        // Nothing widens it once the events of the start ran either.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_LE(v->width(), libre.width());
        EXPECT_LE(v->minimumSizeHint().width(), libre.width());
        // Every page of the grids fits: none holds the window wider.
        for (int p = 0; p < v->PageControl1->count(); ++p) {
            v->PageControl1->setCurrentIndex(p);
            QApplication::processEvents();
            EXPECT_LE(v->width(), libre.width()) << p;
        }
        v->PageControl1->setCurrentIndex(0);
        // "Situación de incendio" shows its fields on the page without widening the window.
        for (const int fuego : {1, 0, 1}) {
            v->NormalFuegoRadioGroup->button(fuego)->click();
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            EXPECT_EQ(v->PanelFuego->isVisible(), fuego == 1);
            EXPECT_LE(v->width(), libre.width()) << fuego;
            EXPECT_LE(v->minimumSizeHint().width(), libre.width()) << fuego;
        }
        v->hide();
    }
    EXPECT_TRUE(cajas.mostradas.empty());
}

}  // namespace
