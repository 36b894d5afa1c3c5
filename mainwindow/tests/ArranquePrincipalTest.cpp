// The main window as the program starts it: on a 1280 px screen it opens
// within the screen's width, at the size it asks, with a structure or none.
#include "mainwindow/ArranquePrincipal.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/RegistroTamberlin.h"

#include "model/Configuracion.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/abi/ComponentesABI.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"
#include "platform/ui/Texto.h"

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
    // No box but the engine's verdict on the opened file.
    for (const auto& c : cajas.mostradas)
        EXPECT_TRUE(c.texto.startsWith(plataforma::AQString("El motor de c\xE1lculo no calcular\xE1 la estructura de ")))
            << c.texto.toStdString();
}

// The program's start makes the viewer control beside it known to the hosts
// of this user: a host then creates it by its ProgID. A registration of
// another library (an older installation) gives way to this one; the control
// removed by hand is registered again at the next start.
TEST(ArranquePrincipal, RegistraElControlTamberlinParaLosAnfitriones)
{
    const std::string carpeta = plataforma::CarpetaPrograma();
    const std::string control = fs::canonical(carpeta + kBibliotecaTamberlin).string();
    const std::string clave = std::string(componentes::ClaveClases) + "\\" + kProgIDTamberlin;
    auto Registrado = [] {
        const auto clase = componentes::ClaseDeProgID(kProgIDTamberlin);
        return clase ? componentes::ServidorRegistrado(*clase).value_or("") : std::string();
    };
    {
        plataforma::AlmacenRegistro a;
        a.BorraClave(clave);
        a.BorraClave(std::string(componentes::ClaveClases) + "\\CLSID");
    }
    ASSERT_EQ(Registrado(), "");

    const auto v = ArrancaVentanaPrincipal(nullptr, false, QRect(0, 0, 1280, 1024));
    v->TipTimer->stop();
    v->hide();
    EXPECT_EQ(Registrado(), control);
    componentes::Identificador clase{};
    ASSERT_EQ(componentes::ClaseDeNombre(kProgIDTamberlin, &clase), componentes::S_OK);
    void* objeto = nullptr;
    ASSERT_EQ(componentes::CreaInstancia(clase, nullptr, componentes::IID_IDesconocido, &objeto), componentes::S_OK);
    ASSERT_NE(objeto, nullptr);
    static_cast<componentes::IDesconocido*>(objeto)->Release();

    // Another library named for the class: this start's control takes its place.
    const std::string inproc = std::string(componentes::ClaveClases) + "\\CLSID\\" +
                               componentes::TextoIdentificador(clase) + "\\InprocServer32";
    plataforma::AlmacenRegistro().EscribeTexto(inproc, "", "/opt/antigua/lib/lignova/libtamberlin.so");
    EXPECT_EQ(RegistraTamberlin(carpeta), "");
    EXPECT_EQ(Registrado(), control);
    // A folder without the control registers nothing and says nothing.
    const fs::path vacia = pruebas::CarpetaTemporal() / "sin_control";
    fs::remove_all(vacia);
    fs::create_directories(vacia);
    EXPECT_EQ(RegistraTamberlin(vacia.string() + "/"), "");
    EXPECT_EQ(Registrado(), control);
    // A copy outside the program's folders is refused by the loader: said, and
    // the registration stays as it was.
    fs::copy_file(control, vacia / kBibliotecaTamberlin, fs::copy_options::overwrite_existing);
    const std::string fallo = RegistraTamberlin(vacia.string() + "/");
    EXPECT_TRUE(fallo.starts_with("No se ha podido registrar el control Tamberlin " + (vacia / kBibliotecaTamberlin).string()))
        << fallo;
    EXPECT_EQ(Registrado(), control);
}

// The start-up log holds one line per step, in the order the start runs them,
// the first one starting the file anew: a start that stopped shows where.
TEST(ArranquePrincipal, ElLogDeArranqueNombraCadaPaso)
{
    const fs::path programa = pruebas::CarpetaTemporal() / "programa_log";
    fs::create_directories(programa / "tablas");
    DISPBBB d;
    d.SUBPRO = programa.string() + "/";
    d.SUBTAB = (programa / "tablas").string() + "/";
    d.Graba();
    pruebas::EscribeBytes(programa / "a2008.log", "de un arranque anterior\r\n");
    {
        const auto v = ArrancaVentanaPrincipal(nullptr, false, QRect(0, 0, 1280, 1024));
        v->TipTimer->stop();
        v->hide();
    }
    EXPECT_EQ(pruebas::LeeBytes(programa / "a2008.log"),
              "Creando\r\nComprobando instalaci\xF3n\r\nCreando Toda la Estructura\r\nCreando Todos los materiales\r\n"
              "Creando Todos los Materiales\r\nCreando Todas las Tablas\r\nCreando MRU\r\nAjustando p\xE1ginas\r\n"
              "Ajustando Lignova\r\nLeyendo Ventanas\r\nLeyendo MRU\r\nLeyendo TRAZELCFG\r\n"
              "Leyendo Ajustando Controles\r\nFinalizando Create\r\nShow\r\nFinalizando Show\r\n");
}

}  // namespace
