// The main window as the program starts it: on a 1280 px screen it opens
// within the screen's width, at the size it asks, with a structure or none.
#include "mainwindow/ArranquePrincipal.h"
#include "mainwindow/FerriscaPrincipal.h"

#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QApplication>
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
    // With no tables the engine would not calculate the hall, and the window says so when it opens it.
    cajas.ActivaGuion();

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
        v->hide();
    }
    // No box but the engine's verdict on the opened file.
    for (const auto& c : cajas.mostradas)
        EXPECT_TRUE(c.texto.startsWith(plataforma::AQString("El motor de c\xE1lculo no calcular\xE1 la estructura de ")))
            << c.texto.toStdString();
}

}  // namespace
