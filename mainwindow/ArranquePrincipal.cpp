#include "mainwindow/ArranquePrincipal.h"

#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/InstalacionTablas.h"

#include <QtCore/QTimer>

std::unique_ptr<TFerriscaPrincipalFormulario> ArrancaVentanaPrincipal(const char* fichero, bool conShift,
                                                                      const QRect& libre) {
    GrabaLogArranque("Comprobando instalación");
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
