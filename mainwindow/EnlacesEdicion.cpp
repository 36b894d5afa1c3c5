/*
 * Forwards the viewer's node operations unchanged and runs the restraint dialog, so that callers
 * need no definition of either class.
 */
#include "mainwindow/EnlacesEdicion.h"

#include "mainwindow/DialogosVentana.h"
#include "viewer/RizivOZU.h"

bool AlineaNudosVisor(TRizivOZU& visor, std::string& mensaje) { return visor.AlineaNudos(mensaje); }

bool MergeNudosVisor(TRizivOZU& visor, std::string& mensaje) { return visor.MergeNudos(mensaje); }

bool LlevarNudosAPlanoVisor(TRizivOZU& visor, std::string& mensaje) { return visor.LlevarNudosAPlano(mensaje); }

int PideCoaccionNudos(TTodaLaEstructura& estructura, QWidget* padre) {
    TPeticionCoaccionFormulario f(padre, estructura);
    // Codigo counts only after mrOk; another way of closing gives −1.
    return f.MuestraModal() == plataforma::mrOk ? f.Codigo : -1;
}
