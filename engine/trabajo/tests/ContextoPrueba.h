// A work context on folders of its own under the tests' temporary folder:
// project "P", work "W" and tables "T" beside each other, for one frame.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace motor::pruebas_trabajo {

inline ContextoTrabajo ContextoEn(const std::filesystem::path& base, int16_t portico) {
    for (const char* d : {"P", "W", "T"}) std::filesystem::create_directories(base / d);
    ContextoTrabajo c;
    c.carpetaProyecto = (base / "P").string() + "/";
    c.carpetaTrabajo = (base / "W").string() + "/";
    c.carpetaTablas = (base / "T").string() + "/";
    c.FijaExtensionPortico(portico);
    return c;
}

// The same under the temporary folder, by name.
inline ContextoTrabajo Contexto(const std::string& nombre, int16_t portico = 1) {
    return ContextoEn(pruebas::CarpetaTemporal() / nombre, portico);
}

}  // namespace motor::pruebas_trabajo
