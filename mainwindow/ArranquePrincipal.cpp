#include "mainwindow/ArranquePrincipal.h"

#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/InstalacionTablas.h"
#include "mainwindow/RegistroTamberlin.h"
#include "platform/base/Biblioteca.h"

#include <QtCore/QTimer>

std::unique_ptr<TFerriscaPrincipalFormulario> ArrancaVentanaPrincipal(const char* fichero, bool conShift,
                                                                      const QRect& libre) {
    // A new log at every start.
    GrabaLogArranque("Creando", true);
    GrabaLogArranque("Comprobando instalación");
    // The viewer control beside the program, for the hosts of this user; a
    // failure is noted in the log and the program goes on without it.
    try {
        if (const std::string fallo = RegistraTamberlin(plataforma::CarpetaPrograma()); !fallo.empty())
            GrabaLogArranque(fallo);
    } catch (const std::exception&) {
        // Without /proc the program's folder is unknown: nothing to register from.
    }
    auto ventana = std::make_unique<TFerriscaPrincipalFormulario>(conShift);
    GrabaLogArranque("Finalizando Create");
    GrabaLogArranque("Show");
    if (fichero) ventana->AbreFichero(fichero);
    // Never larger than the screen it opens on.
    if (!libre.isEmpty() && (ventana->width() > libre.width() || ventana->height() > libre.height()))
        ventana->showMaximized();
    else
        ventana->show();
    GrabaLogArranque("Finalizando Show");
    // The tip of the day, about a second after the window showed.
    ventana->TipTimer->start();
    return ventana;
}
