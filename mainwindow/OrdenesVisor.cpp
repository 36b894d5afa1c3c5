// The main window's commands on its viewer: the saved views manager, the
// display settings ("Configurar Colores") and the solid modeller.
#include "mainwindow/FerriscaPrincipal.h"

#include "viewer/ModeladorEstructurasPrincipal.h"
#include "viewer/RestauraVistasF.h"
#include "viewer/RizivOZU.h"
#include "viewer/TrazelCFGF.h"

void TFerriscaPrincipalFormulario::RestauraVistaActionExecute() {
    TRestauraVistasFormulario f(&Estructura(), this);
    // The views are written back on OK; a view is adopted only when one was
    // chosen (and not deleted afterwards): an empty choice has no window.
    if (f.MuestraModal() != plataforma::mrOk || f.FilaElegida < 1) return;
    // The view left goes on the zoom stack; the chosen one comes with its window.
    RizivOZU1->AlmacenaZoom();
    RizivOZU1->PuntoDeVista = f.VistaElegida;
    RizivOZU1->MinX = f.VistaElegida.Ventana.MINX;
    RizivOZU1->MinY = f.VistaElegida.Ventana.MINY;
    RizivOZU1->MaxX = f.VistaElegida.Ventana.MAXX;
    RizivOZU1->MaxY = f.VistaElegida.Ventana.MAXY;
    RizivOZU1->Invalida();
}

void TFerriscaPrincipalFormulario::ModeladorEstructurasActionExecute() {
    MuestraModeladorEstructuras(&Estructura(), tablas_.get(), this);
}

void TFerriscaPrincipalFormulario::ConfigurarActionExecute() {
    TTrazelCFGFormulario f(this, RizivOZU1);
    // Accepted settings are the viewer's at once and stay for the next start.
    if (MuestraFormulario(f) != plataforma::mrOk) return;
    RizivOZU1->Ajustes.Graba();
    RizivOZU1->Invalida();
}
