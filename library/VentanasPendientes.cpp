#include "library/VentanasPendientes.h"

#include "library/FerriscaDLL8.h"

#include <cstring>
#include <string>

namespace ferrisca {

namespace {
constexpr VentanaPendiente kPendientes[] = {
    {"CompositorEstructuras", "El compositor de estructuras"},
    {"GeneradorDeTipologias", "El generador de tipologías"},
    {"ModeladorDeEstructuras", "El modelador de estructuras"},
    {"MuestraZapataPantalla", "El formulario de placas de anclaje y zapatas"},
    {"MuestraPiezaMadera", "El formulario de piezas de madera"},
    {"MuestraCantoVariableMadera", "El formulario de canto variable de madera"},
    {"MuestraVerticeMadera", "El formulario de la zona de vértice de madera"},
    {"MuestraFuegoMadera", "El formulario de resistencia al fuego de la madera"},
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
int ModeladorDeEstructuras(const char*) { return ferrisca::AvisaVentanaPendiente("ModeladorDeEstructuras"); }
int MuestraZapataPantalla(void*) { return ferrisca::AvisaVentanaPendiente("MuestraZapataPantalla"); }
int MuestraPiezaMadera(void*, float*, float*) { return ferrisca::AvisaVentanaPendiente("MuestraPiezaMadera"); }
int MuestraCantoVariableMadera(void*) { return ferrisca::AvisaVentanaPendiente("MuestraCantoVariableMadera"); }
int MuestraVerticeMadera(void*) { return ferrisca::AvisaVentanaPendiente("MuestraVerticeMadera"); }
int MuestraFuegoMadera(int*) { return ferrisca::AvisaVentanaPendiente("MuestraFuegoMadera"); }

}  // extern "C"
