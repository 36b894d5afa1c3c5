// What the engine shows while it runs: the library's progress window (its
// captions and the yield to the message loop) and the small status window
// "Estado", whose place is remembered in CONFIG.CFG of the tables folder.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/EstadoCalculo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace motor {

inline std::string FicheroConfig() { return std::string(Ficha(FicheroTrabajo::CONFIGCFG).nombre); }
inline std::string FicheroConfigCopia() { return std::string(Ficha(FicheroTrabajo::CONFIGBAK).nombre); }
inline constexpr char kCaptionEstado[] = "Estado";
// Seconds between two yields to the message loop, at most.
inline constexpr double kIntervaloEventos = 0.75;
// Seconds between two progress lines of the stages, at least.
inline constexpr double kIntervaloLineas = 0.05;

namespace CALCULO {
// Opens the library's progress window; both arguments are accepted and not used.
void AbreVentanaProgreso(EstadoCalculo& e, const std::string& titulo, bool conCancelar);
}  // namespace CALCULO

namespace FERRISWIN {
// The stage title of the progress window with the current project line.
void MuestraTituloProgreso(ContextoTrabajo& c, int16_t porcentaje, const std::string& etapa);
}  // namespace FERRISWIN

namespace MENU1 {

void OcultaVentanaProgreso(EstadoCalculo& e);
// Progress lines reach the window only while it is shown.
void MuestraMensajeProgreso(const EstadoCalculo& e, std::string texto);
void MuestraLineaProgreso(const EstadoCalculo& e, int16_t fila, const std::string& texto);
// The progress lines of the stages (ContextoTrabajo::muestraProgreso): one a
// bar, load or node, so at most one every kIntervaloLineas reaches the window,
// which repaints its line at each; a stage's titles ("PROGRAMA …") always do.
void MuestraProgresoEtapa(const EstadoCalculo& e, const std::string& texto);
// Yields to the message loop when more than kIntervaloEventos have passed since the last yield.
void AtiendeEventos();

// " Proyecto :20  Título.   Estructura :20  Nombre " (at most 78 characters); empty for project 0.
std::string DaLineaProyecto(ContextoTrabajo& c, int16_t proyecto);
// The line from its parts (title and name as read, frame number as text).
std::string ComponeLineaProyecto(int16_t proyecto, std::string titulo, std::string nombre, const std::string& portico);
// Listing headers: "Proyecto :" title "\n" "Estructura :" name "   Fecha :" d-m-y.
std::string DaTituloProyecto(ContextoTrabajo& c);
std::string DaTituloEstructura(ContextoTrabajo& c, const std::string& texto);

// What the status window says while a model file is read without the progress window.
inline constexpr char kTextoEspera[] = "Por favor espere ...";
// The status window with one line of text, and its removal.
void MuestraMensaje(const ContextoTrabajo& c, const std::string& texto);
void OcultaMensaje(const ContextoTrabajo& c);

// Places of windows in CONFIG.CFG: height, width, left and top in twips.
struct PosicionVentana {
    int32_t alto = 0, ancho = 0, izquierda = 0, arriba = 0;
};
// The window key: the caption without any blank.
std::string DaCaptionFormulario(const std::string& caption);
std::optional<PosicionVentana> LeeConfig(const ContextoTrabajo& c, const std::string& clave);
void GrabaConfig(const ContextoTrabajo& c, const std::string& clave, const PosicionVentana& p);

// The old text screen: kept for callers written for it; nothing depends on it.
inline int16_t DaFilaCursor() { return 1; }
inline int16_t DaColumnaCursor() { return 0; }
inline void ActualizaPantallaTexto() {}
inline void PonColorTexto(int, int) {}

}  // namespace MENU1
}  // namespace motor
