// A fresh work folder for a main-window test: the settings point the tables
// at the program's and the work folder at it, and the message boxes forget
// what earlier tests showed and were answered.
#pragma once

#include "model/Configuracion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/NotificadorQt.h"

#include <filesystem>
#include <string>

namespace pruebas_ventana {

inline std::filesystem::path CarpetaDeTrabajo(const std::string& nombre) {
    const std::filesystem::path carpeta = pruebas::CarpetaTemporal() / nombre;
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    DISPBBB d;
    d.SUBTAB = std::string(TABLAS_PROGRAMA) + "/";
    d.SUBDIR = carpeta.string() + "/";
    d.Graba();
    auto& cajas = static_cast<plataforma::NotificadorQt&>(plataforma::Notificacion());
    cajas.mostradas.clear();
    cajas.respuestas.clear();
    return carpeta;
}

}  // namespace pruebas_ventana
