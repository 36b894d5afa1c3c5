// The main window's one way of starting the suite's programs and waiting for
// them: an argument vector (never a shell), a program looked for only beside
// the running program and in the program folder of the folder layout, the
// registry store's place passed on in FERRISCA_REGISTRO, and a wait during
// which the window repaints but takes no input.
#pragma once

#include "platform/base/Ejecutor.h"

#include <string>
#include <vector>

class VentanaEstructura;

// The file names of the engine and of the drawing viewer QuillarW.
inline constexpr char kProgramaCalculo[] = "lignova";
inline constexpr char kProgramaDibujos[] = "quillarw";

// Where the suite's programs are: the running program's folder (its own copy
// wins) and the program folder of the folder layout; both end with "/".
struct CarpetasProgramas {
    std::string ejecutable;
    std::string programa;
};
// The running program's folder and DISPBBB's program folder.
CarpetasProgramas CarpetasProgramasPorDefecto();

// The program's file: `nombre` in the running program's folder when there,
// else in the program folder; empty when it is in neither.
std::string BuscaPrograma(const CarpetasProgramas& carpetas, const std::string& nombre);

// Runs `programa` (a full path) with `argumentos` (after the program's own
// name) and waits for it, the window painting meanwhile, saying what it waits
// for and taking no input (see VentanaEstructura::Espera). When it cannot be
// started: "No he podido ejecutar la aplicación de cálculo" and
// `iniciado` false. The exit status is the caller's to check.
// `entorno`: variables put over the inherited ones; `salidaErrores` and
// `salidaEstandar`: the files that take the program's standard error and output.
plataforma::ResultadoEjecucion EjecutaPrograma(VentanaEstructura& ventana, const std::string& programa,
                                               const std::vector<std::string>& argumentos,
                                               const std::vector<std::string>& entorno = {},
                                               const std::string& salidaErrores = {},
                                               const std::string& salidaEstandar = {});

// What the window says while it waits for `programa`: "Esperando a que
// termine el motor de cálculo" for the engine (a calculation, a data check),
// "Esperando a que se cierre QuillarW" for the drawing viewer.
std::string TextoEspera(const std::string& programa);

inline constexpr char kNoHePodidoEjecutar[] = "No he podido ejecutar la aplicaci\xF3n de c\xE1lculo";

// A file shown by the desktop's program for its kind (xdg-open). When none
// shows it the user reads `sinVisor`, why, and the file's path: at once when
// xdg-open ends within 2 s (false then), else from the event loop when it
// gives up later (status 3, however late; another failure within a minute).
inline constexpr int kXdgOpenSinPrograma = 3;
bool AbreConEscritorio(const std::string& ruta, const std::string& sinVisor);
