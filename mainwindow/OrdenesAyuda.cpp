// The main window's help commands: the tip of the day (once at start-up,
// unless switched off, and on demand), the about box and the online version
// check, whose request the library makes.
#include "mainwindow/Consejos.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <array>

void TFerriscaPrincipalFormulario::ConectaOrdenesAyuda() {
    Consejos.SaveKey = "\\Software\\Ferrisca";
    Consejos.Header = "Consejo del día ...";
    Consejos.Title = "Lignova 2008";
    Consejos.TipHelp = "¿Sabía que ...?";
    connect(Accion("TipDelDiaAction"), &QAction::triggered, this, [this] { Consejos.Execute(this); });
    connect(Accion("AcercaAction"), &QAction::triggered, this, &TFerriscaPrincipalFormulario::AcercaActionExecute);
    connect(Accion("ComprobarActualizacionesAction"), &QAction::triggered, this,
            &TFerriscaPrincipalFormulario::ComprobarActualizacionesActionExecute);
    TipTimer = new QTimer(this);
    TipTimer->setInterval(500);
    connect(TipTimer, &QTimer::timeout, this, &TFerriscaPrincipalFormulario::TipTimerTimer);
}

void TFerriscaPrincipalFormulario::TipTimerTimer() {
    // The second tick, about a second after the window first showed.
    if (++ticksConsejo < 2) return;
    TipTimer->stop();
    Consejos.Clear();
    for (const std::string& c : ConsejosLignova()) Consejos.AnadeTip(c);
    if (Consejos.DaShowAtStartRegistro()) Consejos.Execute(this);
}

void TFerriscaPrincipalFormulario::AcercaActionExecute() {
    TAcercaFerriscaFormulario f(this);
    MuestraFormulario(f);
}

void TFerriscaPrincipalFormulario::ComprobarActualizacionesActionExecute() {
    std::array<char, 260> mensaje{};
    int propia = 0, actual = 0;
    try {
        plataforma::Biblioteca biblioteca(BibliotecaFerrisca.empty() ? plataforma::CarpetaPrograma() + "libferriscadll8.so"
                                                                     : BibliotecaFerrisca);
        plataforma::FuncionDiferida<int(char*, int, int*, int*)> comprueba(biblioteca, "CompruebaActualizaciones");
        comprueba(mensaje.data(), static_cast<int>(mensaje.size()), &propia, &actual);
    } catch (const std::exception& x) {
        plataforma::Notificacion().Muestra("", "No se puede usar la librería libferriscadll8.so: " +
                                                   plataforma::DeUtf8(x.what()),
                                           plataforma::TipoMensaje::Error);
        return;
    }
    plataforma::Notificacion().Muestra("", mensaje.data(), plataforma::TipoMensaje::Informacion);
}
