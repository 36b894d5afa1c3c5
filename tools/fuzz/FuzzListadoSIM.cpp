// Feeds arbitrary bytes as a listing (.sim) to the markup converter that the
// listing viewer and the report window use: RTF whole and by pages, and plain
// text in both modes. Nothing may crash, hang or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/Utilidades.h"
#include "tools/CONVERSOR_SIM_RTF.h"

namespace fs = std::filesystem;

namespace {
std::string listado;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string plantilla = (fs::temp_directory_path() / "fuzz-sim-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) std::abort();
    // The fonts of the styles come from a store of this run's own.
    setenv("FERRISCA_REGISTRO", (plantilla + "/registro").c_str(), 1);
    listado = plantilla + "/listado.sim";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (!GrabaFicheroSeguro(listado, std::string(reinterpret_cast<const char*>(datos), largo))) std::abort();
    for (const bool visor : {false, true}) {
        CONVERSOR_SIM_RTF c;
        c.ModoVisor(visor);
        c.AbreFicheroSIM(listado);
        std::vector<std::string> rtf, paginas, texto;
        c.ConvierteRTF(rtf);
        c.ConvierteRTFPorPaginas(paginas);
        c.ConvierteALista(texto);
        CONVERSOR_SIM_RTF::QuitaMarcasTitulo(texto);
    }
    return 0;
}
