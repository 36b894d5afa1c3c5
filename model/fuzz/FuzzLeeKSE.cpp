// Feeds arbitrary bytes to the check of a whole structure file and to the KSE
// reader as file text, then writes and copies what was read: nothing may
// crash, hang or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/Clases.h"
#include "model/formato/CompruebaKSE.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    if (const auto r = kse::CompruebaKSE(texto)) (void)r->Texto("fuzz.kse");
    TListaTextos lineas{texto}, quejas;
    TTodaLaEstructura e;
    e.LeeLineas(lineas, quejas);
    TListaTextos grabado;
    e.GrabaEnLista(grabado);
    TTodaLaEstructura copia;
    copia.Copia(e);
    copia.LeeLineas(grabado, quejas);
    return 0;
}
