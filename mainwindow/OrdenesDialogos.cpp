// The main window's small dialogs: temperature, the floating load-case list,
// the listing chapters and the unit system from the status bar.
#include "mainwindow/DialogosVentana.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

// Runs small dialogs against the window's live structure and units. The temperature dialog works
// on the structure only after the grids have been transferred to it, and holds OrdenEnCurso
// meanwhile so that a second call returns at once. The load-case list stays open beside the
// window, so it must be refreshed from outside.
void TFerriscaPrincipalFormulario::TemperaturaActionExecute() {
    if (OrdenEnCurso) return;
    OrdenEnCurso = true;
    if (RejillasAEstructura()) {
        TVariacionUniformeTemperaturaFormulario f(this, Estructura());
        MuestraFormulario(f);
    }
    OrdenEnCurso = false;
}

void TFerriscaPrincipalFormulario::VentanaHipotesisActionExecute() {
    // The command is a toggle: an open list is closed here, its position kept for the next opening
    // and the pointer cleared, since that pointer alone tells open from closed.
    if (VentanaHipotesis) {
        IzquierdaVentanaHipotesis = VentanaHipotesis->x();
        ArribaVentanaHipotesis = VentanaHipotesis->y();
        delete VentanaHipotesis;
        VentanaHipotesis = nullptr;
        Accion("VentanaHipotesisAction")->setChecked(false);
        return;
    }
    auto* v = new TVentanaHipotesisCargaFormulario(this);
    VentanaHipotesis = v;
    v->Refresca(Estructura());
    // Only a positive saved x counts as a remembered position.
    if (IzquierdaVentanaHipotesis > 0) {
        v->move(IzquierdaVentanaHipotesis, ArribaVentanaHipotesis);
    } else {
        // The first time, under the tool button that opened it.
        for (QToolBar* barra : findChildren<QToolBar*>())
            if (auto* boton = qobject_cast<QToolButton*>(barra->widgetForAction(Accion("VentanaHipotesisAction")))) {
                v->move(boton->mapToGlobal(QPoint(0, boton->height())));
                break;
            }
    }
    v->show();
    Accion("VentanaHipotesisAction")->setChecked(true);
}

void TFerriscaPrincipalFormulario::RefrescaVentanaHipotesis() {
    if (auto* v = static_cast<TVentanaHipotesisCargaFormulario*>(VentanaHipotesis)) v->Refresca(Estructura());
}

void TFerriscaPrincipalFormulario::SeleccionListadosActionExecute() {
    TPeticionListadosFormulario f(this, Estructura().ES4, Estructura());
    // An unchanged selection returns here too, so it adds no undo step; a changed one saves the
    // undo state before ES4 is overwritten.
    if (MuestraFormulario(f) != plataforma::mrOk || Estructura().ES4 == f.Seleccion) return;
    GuardaEstadoDeshacer();
    Estructura().ES4 = f.Seleccion;
}

void TFerriscaPrincipalFormulario::BarraEstadoPanelClick(int panel) {
    if (panel != 1) return;
    TPeticionSistemaUnidadesFormulario f(this, unidades_.Sistema);
    if (MuestraFormulario(f) == plataforma::mrOk) CambiaSistemaUnidades(f.Sistema());
}
