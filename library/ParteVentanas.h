// FerriscaDLL8 in two parts. libferriscadll8.so, which every caller loads,
// needs no Qt: the settings, the revision, the helpers and the progress on the
// terminal answer from it at once. Everything that shows a window lives in
// libferriscadll8_ventanas.so beside it, loaded at the first window or form
// asked for: a calculation without windows never maps Qt (the Qt libraries'
// loading and start-up were a third of a small hall's whole run).
//
// The window part exports the forms under their own names, which the core
// passes calls on to, and this table for the windows that share their state
// with the terminal (progress, status, messages).
#pragma once

#include "library/FerriscaDLL8.h"

#include <string>

namespace ferrisca {

inline constexpr char kNombreParteVentanas[] = "libferriscadll8_ventanas.so";

// What the window part asks back of the core, which the core gives it when
// it loads it: the progress and the messages, for the terminal takes them
// when no window is there.
struct TablaNucleo {
    int (*muestraProgreso)();
    int (*tituloProyecto)(int posicion, const char* programa, const char* lineaProyecto);
    int (*mensajeProceso)(const char* mensaje);
    int (*ocultaProgreso)();
    int (*mensaje)(const char* texto, const char* titulo, int icono);
};

struct TablaVentanas {
    // The part's revision: the core takes only a part of the same revision as itself.
    int revision;
    void (*conoceNucleo)(const TablaNucleo& nucleo);
    void (*fijaConsola)(bool consola);
    // True when windows can be shown; creates the application object the first time.
    bool (*hayVentanas)();
    void (*muestraProgreso)();
    // False when no progress window is shown (the text is for the terminal's bar).
    bool (*tituloProyecto)(int posicion, const std::string& programa, const std::string& linea);
    bool (*mensajeProceso)(const std::string& mensaje);
    void (*progresoAuto)();
    void (*ocultaProgreso)();
    void (*muestraHint)(int x, int y, const std::string& texto);
    void (*ocultaHint)();
    void (*mensaje)(const std::string& texto, const std::string& titulo, int icono);
    void (*muestraEstado)(const std::string& texto, int izquierda, int arriba);
    bool (*ocultaEstado)(int* izquierda, int* arriba, int* ancho, int* alto);
    void (*atiendeEventos)();
};

// ---- the core's side

// Console mode as the caller set it (FijaModoConsola); passed on to the window part.
bool Consola();
void CambiaConsola(bool consola);
// The window part: loaded at the first call; null when it cannot be used
// (said once on standard error).
const TablaVentanas* Ventanas();
// The window part only when it is already loaded.
const TablaVentanas* VentanasCargadas();
// The window part when windows are to be shown: null in console mode or
// without a display, where the terminal takes the text.
const TablaVentanas* VentanasVisibles();
// Export `nombre` of the window part (loaded if need be); null when the part
// cannot be used.
void* FuncionVentanas(const char* nombre);

// ---- the window part's side

// The core that loaded the part.
const TablaNucleo& Nucleo();

}  // namespace ferrisca

extern "C" FERRISCA_EXPORTA const ferrisca::TablaVentanas* FerriscaTablaVentanas();
