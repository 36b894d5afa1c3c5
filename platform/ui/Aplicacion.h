// Program start-up of the windowed programs: the Qt application object comes
// first, then the message boxes are installed as the system's notifier.
// Free of Qt headers so that every main() can include it.
#pragma once

#include <memory>
#include <string>

namespace plataforma {

class NotificadorQt;

// True when windows can be shown: an X or Wayland display, or Qt's offscreen
// platform chosen through QT_QPA_PLATFORM.
bool HayPantalla();

class Aplicacion {
public:
    // `nombre` (code page 1252) becomes the application name. Without a display
    // it throws std::runtime_error rather than let Qt end the process.
    Aplicacion(int& argc, char** argv, const std::string& nombre);
    ~Aplicacion();
    Aplicacion(const Aplicacion&) = delete;
    Aplicacion& operator=(const Aplicacion&) = delete;

    // Runs the message loop until the last window closes; returns its exit code.
    int Ejecuta();
    // The notifier installed for the life of this object.
    NotificadorQt& NotificadorPantalla();

private:
    struct Datos;
    std::unique_ptr<Datos> d;
};

}  // namespace plataforma
