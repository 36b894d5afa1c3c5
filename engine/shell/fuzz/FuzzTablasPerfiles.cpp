// Feeds arbitrary bytes to the section-table reader: the bytes up to the
// first NUL are the series table (TABLAF150), the rest its extra table
// (TABLAE150). It reads the series or refuses it; nothing may crash or hang.
#include "engine/checks/sections/IMTE_Series.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/shell/EstadoCalculo.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

using namespace motor;

namespace {
void Escribe(const std::string& ruta, std::string_view bytes) {
    if (std::FILE* f = std::fopen(ruta.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static const std::string carpeta = [] {
        const auto d = std::filesystem::temp_directory_path() / ("fuzz_tablas_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    const std::string_view todo(reinterpret_cast<const char*>(datos), largo);
    const size_t corte = todo.find('\0');
    Escribe(IMTE::NombreTabla(carpeta, false, 150), todo.substr(0, corte));
    if (corte == std::string_view::npos) std::filesystem::remove(IMTE::NombreTabla(carpeta, true, 150));
    else Escribe(IMTE::NombreTabla(carpeta, true, 150), todo.substr(corte + 1));
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    try {
        IMTE::LEE_TABLAF(carpeta, 150, cp, ds);
    } catch (const ErrorArranque&) {
    } catch (const ErrorMotor&) {
    }
    return 0;
}
