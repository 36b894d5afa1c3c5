// Starting other programs: always with an argument vector, never through a
// shell, so that no path or text in an argument can change the command.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace plataforma {

struct ResultadoEjecucion {
    bool iniciado = false;  // the program could be started
    int error = 0;          // errno of the failed start
    int estado = -1;        // exit status when it ended normally, else -1
    int senal = 0;          // the signal that ended it, else 0
    bool Correcto() const { return iniciado && estado == 0; }
};

// Runs argumentos[0] (searched on PATH when it has no '/') with the whole vector
// as its arguments, in `carpeta` when given, with this process's environment,
// and waits until it ends.
ResultadoEjecucion Ejecuta(const std::vector<std::string>& argumentos, const std::filesystem::path& carpeta = {});

// A run that needs more than the plain form: variables added to (or replacing
// those of) this process's environment, "NAME=value"; and a routine called
// about every `intervaloMs` while the program runs, so that a window can
// repaint during the wait.
struct OpcionesEjecucion {
    std::vector<std::string> argumentos;
    std::filesystem::path carpeta;
    std::vector<std::string> entorno;
    std::function<void()> mientrasEspera;
    int intervaloMs = 50;
    // The program ends (SIGTERM) when this process dies while it runs, so a
    // killed window leaves no run behind holding its locks. It needs a path
    // with a '/' (no PATH search), and the calling thread must be the one
    // that waits: the signal follows the thread that started the program.
    bool terminaConPadre = false;
    // The program's standard error and output go into these files, made anew, when given.
    std::filesystem::path salidaErrores;
    std::filesystem::path salidaEstandar;
};
ResultadoEjecucion EjecutaConOpciones(const OpcionesEjecucion& opciones);

// Opens a document or folder with the desktop's program for it (xdg-open), without
// waiting; false when xdg-open could not be started.
bool AbreDocumento(const std::filesystem::path& ruta);

}  // namespace plataforma
