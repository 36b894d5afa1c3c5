#include "mainwindow/OrdenesPendientes.h"

namespace {

const OrdenPendiente kPendientes[] = {
    {"CompositorEstructurasAction", "El compositor de estructuras"},
    {"GeneradorTipologiasAction", "El generador de tipologías"},
    {"GeneradorModelosConstructivosAction", "El generador de modelos constructivos"},
    {"AbrirCopiaFicheroAction", "El generador de modelos constructivos"},
};

}  // namespace

std::span<const OrdenPendiente> OrdenesPendientes() { return kPendientes; }

const OrdenPendiente* OrdenPendienteDe(const std::string& accion) {
    for (const OrdenPendiente& o : kPendientes)
        if (accion == o.accion) return &o;
    return nullptr;
}

std::string TextoNoDisponible(const std::string& ventana) {
    return ventana + " todavía no está disponible en esta versión.";
}
