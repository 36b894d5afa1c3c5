// Feeds arbitrary bytes to the materials library reader as MATERIAL.DAT:
// it reads what it can or refuses the file; nothing may crash or hang.
#include "engine/trabajo/ErrorMotor.h"
#include "engine/shell/EstadoCalculo.h"
#include "engine/shell/MENU1_Diseno.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace motor;


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    // One folder per process: the reader writes its log of unknown keys beside the program.
    static const std::string carpeta = [] {
        const auto d = std::filesystem::temp_directory_path() / ("fuzz_materiales_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string() + "/";
    }();
    const std::string ruta = carpeta + "MATERIAL.DAT";
    if (std::FILE* f = std::fopen(ruta.c_str(), "wb")) {
        std::fwrite(datos, 1, largo, f);
        std::fclose(f);
    }
    ContextoTrabajo c;
    c.carpetaPrograma = carpeta;
    c.carpetaTablas = carpeta;
    TablaMateriales tabla;
    int16_t cuantos = 0;
    try {
        MENU1::LeeMaterialesKSE(c, ruta, cuantos, tabla);
    } catch (const ErrorArranque&) {
    } catch (const ErrorMotor&) {
    }
    return 0;
}
