// The main window's help commands: the help pages and the two manuals of the
// help folder in the desktop's viewer, the tip of the day (once at start-up,
// unless switched off, and on demand), the about box and the online version
// check, whose request the library makes.
#include "mainwindow/Consejos.h"
#include "mainwindow/EjecutaPrograma.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <array>
#include <filesystem>

void TFerriscaPrincipalFormulario::ConectaOrdenesAyuda() {
    Consejos.SaveKey = "\\Software\\Ferrisca";
    Consejos.Header = "Consejo del día ...";
    Consejos.Title = "Lignova 2008";
    Consejos.TipHelp = "¿Sabía que ...?";
    connect(Accion("TipDelDiaAction"), &QAction::triggered, this, [this] { Consejos.Execute(this); });
    connect(Accion("AcercaAction"), &QAction::triggered, this, &TFerriscaPrincipalFormulario::AcercaActionExecute);
    connect(Accion("ComprobarActualizacionesAction"), &QAction::triggered, this,
            &TFerriscaPrincipalFormulario::ComprobarActualizacionesActionExecute);
    connect(Accion("HelpContents2"), &QAction::triggered, this, &TFerriscaPrincipalFormulario::HelpContents2Execute);
    connect(Accion("Manual2DAction"), &QAction::triggered, this, &TFerriscaPrincipalFormulario::Manual2DActionExecute);
    connect(Accion("Manual3DAction"), &QAction::triggered, this, &TFerriscaPrincipalFormulario::Manual3DActionExecute);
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

// ------------------------------------------------------- pages and manuals

namespace {

// What the help folder holds, as the build and the installation name it.
constexpr char kPaginaGeneral[] = "lignova2008.html";
constexpr char kManual2D[] = "Manual_ Lignova 2D _1_2008.pdf";
constexpr char kManual3D[] = "MANUAL_LIGNOVA 3D_2008.pdf";
constexpr char kSinVisorPDF[] = "Para poder visualizar el manual debe estar instalado un visor de PDF";

}  // namespace

void TFerriscaPrincipalFormulario::AbreAyuda(const std::string& fichero, const std::string& sinVisor) {
    // The help comes with the program, beside it, whatever folder holds the user's data.
    const std::filesystem::path ruta =
        std::filesystem::path(CarpetaAyuda.empty() ? plataforma::CarpetaPrograma() + "ayuda" : CarpetaAyuda) / fichero;
    if (!std::filesystem::is_regular_file(ruta)) {
        plataforma::Notificacion().Muestra("", "No encuentro " + plataforma::DeUtf8(ruta.string()) +
                                                   ": la instalaci\xF3n no est\xE1 completa.",
                                           plataforma::TipoMensaje::Aviso);
        return;
    }
    AbreConEscritorio(ruta.string(), sinVisor);
}

void TFerriscaPrincipalFormulario::HelpContents2Execute() {
    AbreAyuda(kPaginaGeneral, "No se puede mostrar la ayuda");
}

void TFerriscaPrincipalFormulario::Manual2DActionExecute() { AbreAyuda(kManual2D, kSinVisorPDF); }

void TFerriscaPrincipalFormulario::Manual3DActionExecute() { AbreAyuda(kManual3D, kSinVisorPDF); }
