// The main window's commands whose window is not in this version yet: each
// says so in one message naming that window. A row goes when its window comes.
#pragma once

#include <span>
#include <string>

struct OrdenPendiente {
    const char* accion;   // the action's name, or the routine's when it has no action
    const char* ventana;  // what is missing, as the message names it
};
std::span<const OrdenPendiente> OrdenesPendientes();

// The row of an action or routine; nullptr when it is not waiting for anything.
const OrdenPendiente* OrdenPendienteDe(const std::string& accion);
// "<ventana> todavía no está disponible en esta versión."
std::string TextoNoDisponible(const std::string& ventana);
