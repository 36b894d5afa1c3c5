#include "mainwindow/OrdenesTablasMateriales.h"

#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Unidades.h"
#include "model/formularios/PeticionTablasF.h"
#include "model/formularios/TablaMaterialesF.h"

namespace {
// Every kind of material: steel, timber, concrete and other.
constexpr int kTodosLosTipos = 15;
// Factor(2) turns the model's kp/cm² into the stresses shown.
constexpr int kFactorTension = 2;
}  // namespace

bool OrdenEditaMateriales(QWidget* ventana, TTodosLosMateriales& materiales, const TUnidades& unidades) {
    return EditaMateriales(kTodosLosTipos, materiales, unidades.Factor(kFactorTension), unidades.UnidadTension, ventana) == 1;
}

void OrdenEditaTablas(QWidget* ventana, TTodasLasTablas& tablas) {
    {
        TPeticionTablasFormulario f(ventana, tablas);
        f.MuestraModal();
    }
    tablas.BuscaTablas();
}
