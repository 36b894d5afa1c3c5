// Feeds arbitrary bytes as a listing (.sim) to the markup converter that the
// listing viewer and the report window use: RTF whole and by pages, and plain
// text, in the viewer's mode or the report's as the first byte's lowest bit
// says (one mode an input: the fuzzer reaches both, at twice the inputs a
// second). Nothing may crash, hang or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/fuzz/CarpetaFuzz.h"
#include "tools/CONVERSOR_SIM_RTF.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The fonts of the styles come from a store of this run's own.
    setenv("FERRISCA_REGISTRO", (fuzz::CarpetaPropia("fuzz-sim") + "registro").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string listado(reinterpret_cast<const char*>(datos), largo);
    CONVERSOR_SIM_RTF c;
    c.ModoVisor(largo > 0 && (datos[0] & 1) != 0);
    c.CargaSIM(listado);
    std::vector<std::string> rtf, paginas, texto;
    c.ConvierteRTF(rtf);
    c.ConvierteRTFPorPaginas(paginas);
    c.ConvierteALista(texto);
    CONVERSOR_SIM_RTF::QuitaMarcasTitulo(texto);
    return 0;
}
