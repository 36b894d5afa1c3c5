// Feeds arbitrary bytes to the section-table reader: the bytes up to the
// first NUL are the series table (TABLAF150), the rest its extra table
// (TABLAE150). It reads the series or refuses it; nothing may crash or hang.
#include "engine/comun/IMTE_Series.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "platform/base/fuzz/CarpetaFuzz.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

using namespace motor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static const std::string carpeta = fuzz::CarpetaPropia("fuzz-tablas");
    const std::string_view todo(reinterpret_cast<const char*>(datos), largo);
    const size_t corte = todo.find('\0');
    fuzz::Escribe(IMTE::NombreTabla(carpeta, false, 150), todo.substr(0, corte));
    if (corte == std::string_view::npos) std::filesystem::remove(IMTE::NombreTabla(carpeta, true, 150));
    else fuzz::Escribe(IMTE::NombreTabla(carpeta, true, 150), todo.substr(corte + 1));
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    try {
        IMTE::LEE_TABLAF(carpeta, 150, cp, ds);
    } catch (const ErrorArranque&) {
    } catch (const ErrorMotor&) {
    }
    return 0;
}
