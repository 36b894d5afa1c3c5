#include "library/VentanasPendientes.h"

#include "library/FerriscaDLL8.h"

#include <cstring>
#include <string>

namespace ferrisca {

namespace {
constexpr VentanaPendiente kPendientes[] = {
    {"CompositorEstructuras", "El compositor de estructuras"},
    {"GeneradorDeTipologias", "El generador de tipologías"},
};
}  // namespace

std::span<const VentanaPendiente> VentanasPendientes() { return kPendientes; }

int AvisaVentanaPendiente(const char* exportacion) {
    for (const VentanaPendiente& v : kPendientes)
        if (std::strcmp(v.exportacion, exportacion) == 0) {
            const std::string texto = std::string(v.ventana) + " todavía no está disponible en esta versión de FerriscaDLL8.";
            MuestraMensajeFerrisca(texto.c_str(), "FerriscaDLL8", 1);
        }
    return 0;
}

}  // namespace ferrisca

extern "C" {

int CompositorEstructuras() { return ferrisca::AvisaVentanaPendiente("CompositorEstructuras"); }
int GeneradorDeTipologias() { return ferrisca::AvisaVentanaPendiente("GeneradorDeTipologias"); }

}  // extern "C"
