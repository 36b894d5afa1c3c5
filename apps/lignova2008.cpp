// Lignova2008, the main program: the main window on the structure file named
// on the command line (none: a new structure).
//   lignova2008 [estructura.kse]
#include "mainwindow/ArranquePrincipal.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/InstalacionTablas.h"
#include "model/Configuracion.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/OpcionesPrograma.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/NotificadorQt.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (const auto estado = plataforma::OpcionInformativa(
            argc, argv, "lignova2008",
            "Uso: lignova2008 [ruta/estructura.kse]\n"
            "Abre la estructura en la ventana principal de Lignova (sin fichero, una estructura nueva).\n"))
        return *estado;
    try {
        plataforma::Aplicacion aplicacion(argc, argv, "Lignova 2007");
        // One title for every message box of the program.
        aplicacion.NotificadorPantalla().TituloFijo = "Lignova 2008";
        // The settings first: where they cannot be used, said once and a store of the run's own.
        const AlmacenSesion almacen;
        // The layout first: the start-up log goes into its program folder.
        {
            std::string programa;
            try {
                programa = plataforma::CarpetaPrograma();
            } catch (const std::exception&) {
            }
            // The installation's tables and the cabinet that delivers its section tables.
            PreparaDisposicionArranque(programa.empty() ? "" : programa + "TABLAS/",
                                       programa.empty() ? "" : programa + kCabinetTablas);
        }
        // Shift held while the program starts: the window layout starts again from its defaults.
        const bool conShift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
        const QScreen* pantalla = QGuiApplication::primaryScreen();
        const QRect libre = pantalla ? pantalla->availableGeometry() : QRect();
        const auto ventana = ArrancaVentanaPrincipal(argc > 1 ? argv[1] : nullptr, conShift, libre);
        return aplicacion.Ejecuta();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lignova2008: %s\n", e.what());
        return 1;
    }
}
