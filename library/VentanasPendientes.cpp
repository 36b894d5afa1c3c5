/*
 * Looks an export up by exact, case-sensitive name in one constant table and shows a message
 * naming its window.
 */
#include "library/VentanasPendientes.h"

#include "library/FerriscaDLL8.h"

#include <cstring>
#include <string>
#include <vector>

namespace ferrisca {

namespace {
const std::vector<VentanaPendiente> kPendientes = {
};
}  // namespace

std::span<const VentanaPendiente> VentanasPendientes() { return kPendientes; }

int AvisaVentanaPendiente(const char* exportacion) {
    // The loop goes on after a match, so two rows for one export would show two messages.
    for (const VentanaPendiente& v : kPendientes)
        if (std::strcmp(v.exportacion, exportacion) == 0) {
            const std::string texto = std::string(v.ventana) + " todavía no está disponible en esta versión de FerriscaDLL8.";
            MuestraMensajeFerrisca(texto.c_str(), "FerriscaDLL8", 1);
        }
    return 0;
}

}  // namespace ferrisca
