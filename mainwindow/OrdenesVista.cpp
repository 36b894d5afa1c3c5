// What the main window's view shows and where: loads of the load case of
// the "Hipótesis" box, node and bar numbers, the zoom commands, and the
// repaint that refits a structure that left the view.
#include "mainwindow/FerriscaPrincipal.h"
#include "viewer/RizivOZU.h"

void TFerriscaPrincipalFormulario::CreaAccionesVista() {
    // Each switch follows the viewer's display settings and is stored with them.
    struct Interruptor {
        const char* accion;
        bool (TRizivOZU::*lee)() const;
        void (TRizivOZU::*pon)(bool);
    };
    static const Interruptor kInterruptores[] = {
        {"MostrarCargasBarrasAction", &TRizivOZU::LeeCargasBarras, &TRizivOZU::PonCargasBarras},
        {"MostrarCargasNudosAction", &TRizivOZU::LeeCargasNudos, &TRizivOZU::PonCargasNudos},
        {"MostrarTextosCargasAction", &TRizivOZU::LeeMostrarTextosCargas, &TRizivOZU::PonMostrarTextosCargas},
        {"MostrarNumeracionNudosAction", &TRizivOZU::LeeNumeraNudos, &TRizivOZU::PonNumeraNudos},
        {"MostrarNumeracionBarrasAction", &TRizivOZU::LeeNumeraBarras, &TRizivOZU::PonNumeraBarras},
    };
    for (const Interruptor& i : kInterruptores) {
        QAction* a = Accion(i.accion);
        a->setCheckable(true);
        a->setChecked((RizivOZU1->*i.lee)());
        connect(a, &QAction::toggled, this, [this, i](bool si) {
            (RizivOZU1->*i.pon)(si);
            RizivOZU1->Ajustes.Graba();
            RizivOZU1->Invalida();
        });
    }
    connect(Accion("ZoomLimitesAction"), &QAction::triggered, this, [this] { RizivOZU1->ZoomLimites(true); });
    connect(Accion("ZoomAnteriorAction"), &QAction::triggered, this, [this] { RizivOZU1->ZoomAnterior(); });
    connect(Accion("ZoomMasAction"), &QAction::triggered, this, [this] { RizivOZU1->ZoomX(1.1f); });
    connect(Accion("ZoomMenosAction"), &QAction::triggered, this, [this] { RizivOZU1->ZoomX(0.90909094f); });
}

void TFerriscaPrincipalFormulario::RedibujaActionExecute() {
    if (!RejillasAEstructura()) return;
    EstructuraARejillas();
    // Until the user zooms, the structure fills the view, as it does when the
    // view is resized. A node moved out of the window is brought back into
    // view; a view the user zoomed into keeps its window while everything is inside it.
    if (RizivOZU1->DaNivelZoom() == 0) RizivOZU1->Limites();
    else if (!RizivOZU1->TodoALaVista()) RizivOZU1->ZoomLimites(true);
    RizivOZU1->Invalida();
}

void TFerriscaPrincipalFormulario::AplicaEdicion() {
    if (EventosRejillaActivos) RedibujaActionExecute();
}
