// The schematic window of the structure drawings, for the engine and other callers.
#include "drawings/schematic/ventanas/Trazel2F.h"
#include "library/FerriscaDLL8.h"
#include "library/PantallaFerrisca.h"

extern "C" {

FERRISCA_EXPORTA int Trazel2(const char* opciones)
{
    const std::string texto = opciones ? opciones : "";
    // Without a display the DXF file is all there is to give.
    if (!ferrisca::HayVentanas()) {
        TEsquema esquema;
        GeneraEsquema(esquema, texto);
        return 1;
    }
    return MuestraTrazel2(texto, nullptr);
}

}  // extern "C"
