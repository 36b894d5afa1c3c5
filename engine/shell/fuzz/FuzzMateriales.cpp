// Feeds arbitrary bytes to the materials library reader as the text of
// MATERIAL.DAT: it reads what it can or refuses the file; nothing may crash or hang.
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/MENU1_Diseno.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace motor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    TablaMateriales tabla;
    int16_t cuantos = 0;
    try {
        (void)MENU1::LeeMaterialesTexto(std::string_view(reinterpret_cast<const char*>(datos), largo), cuantos, tabla);
    } catch (const ErrorArranque&) {
    } catch (const ErrorMotor&) {
    }
    return 0;
}
