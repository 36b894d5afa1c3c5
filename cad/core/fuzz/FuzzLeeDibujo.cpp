// Feeds arbitrary bytes to the drawing reader (as DXF and as QXF), writes what
// was read and reads it again: the second read must keep every count. Nothing
// may crash, hang or touch memory it does not own.
#include "cad/core/files/Ficheros.h"
#include "platform/base/Notificacion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static plataforma::NotificadorGuion avisos;
    plataforma::InstalaNotificador(&avisos);
    avisos.mostrados.clear();
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    for (bool dxf : {true, false}) {
        cad::CambiaDibujo(std::make_unique<cad::DIBUJO>());
        if (cad::LEE_DIBUJO_TEXTO(texto, dxf, "fuzz") != 1) continue;
        const std::string grabado = cad::TextoDibujo(dxf ? 0 : 1);
        auto Cuenta = [] {
            const cad::DIBUJO& d = cad::DibujoActual();
            return std::to_string(d.CAPAS.NumeroCapas()) + "/" + std::to_string(d.ESTILOS.NumeroEstilos()) + "/" +
                   std::to_string(d.VISTAS.NumeroVistas()) + "/" + std::to_string(d.BLOQUES.NumeroBloques());
        };
        const std::string antes = Cuenta();
        if (cad::LEE_DIBUJO_TEXTO(grabado, dxf, "fuzz") != 1) std::abort();
        // Entities the writer leaves out (a line of length 0 …) may go; the tables stay.
        if (Cuenta() != antes || cad::TextoDibujo(dxf ? 0 : 1) != grabado) std::abort();
    }
    return 0;
}
