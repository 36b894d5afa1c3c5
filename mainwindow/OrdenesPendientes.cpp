#include "mainwindow/OrdenesPendientes.h"

namespace {

const OrdenPendiente kPendientes[] = {
    {"DXFAction", "La importación de dibujos DXF"},
    {"ExportaAcisAction", "La exportación a Acis/SAT"},
    {"ConfiguracionFicherosDXFAction", "El formulario de configuración de ficheros DXF"},
    {"CompositorEstructurasAction", "El compositor de estructuras"},
    {"GeneradorTipologiasAction", "El generador de tipologías"},
    {"GeneradorModelosConstructivosAction", "El generador de modelos constructivos"},
    {"AbrirCopiaFicheroAction", "El generador de modelos constructivos"},
    {"CalculoRapidoCorreasAction", "El formulario de correas de la nave"},
    {"GeneraHipotesisAction", "El generador de hipótesis de carga de norma"},
    {"ConfiguraDirectoriosAction", "El formulario de configuración de directorios"},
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
