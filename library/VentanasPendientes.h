// The exports whose windows are not in this library yet. Each returns 0 with
// one Spanish message naming its window; the change that brings a window in
// removes its row here.
#pragma once

#include <span>

namespace ferrisca {

struct VentanaPendiente {
    const char* exportacion;
    const char* ventana;  // code page 1252
};
std::span<const VentanaPendiente> VentanasPendientes();

// Tells the user that the export's window is missing; always 0.
int AvisaVentanaPendiente(const char* exportacion);

}  // namespace ferrisca
