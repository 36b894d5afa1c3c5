// Feeds arbitrary bytes to the results file (.RFI) reader beside a small
// structure: the damage check, then the reader of the records into the nodes
// and bars. Nothing may crash, hang or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/Clases.h"
#include "model/Utilidades.h"

namespace {

// Three nodes and two bars, numbered as the engine numbers them.
void Portico(TTodaLaEstructura& e) {
    TNudo* n[3];
    for (int i = 0; i < 3; ++i) {
        n[i] = e.AnadeNudo();
        n[i]->NUMERO = i;
        n[i]->X = 4.0f * static_cast<float>(i);
    }
    for (int i = 0; i < 2; ++i) {
        TBarra* b = e.AnadeBarra();
        b->NUMERO = i;
        b->NudoI = n[i];
        b->NudoJ = n[i + 1];
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const TListaTextos lineas = LineasDeTexto(std::string(reinterpret_cast<const char*>(datos), largo));
    (void)TTodaLaEstructura::QuejasLineasResultados(lineas);
    TTodaLaEstructura e;
    Portico(e);
    // The tolerant reader takes any lines (the engine's tests feed it pieces).
    e.LeeLineasResultados(lineas);
    return 0;
}
