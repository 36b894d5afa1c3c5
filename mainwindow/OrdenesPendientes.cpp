#include "mainwindow/OrdenesPendientes.h"

#include <vector>

namespace {

// Commands whose window is not built yet, each with the window's name.
const std::vector<OrdenPendiente> kPendientes = {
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
