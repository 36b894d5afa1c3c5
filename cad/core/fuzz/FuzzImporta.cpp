// Feeds arbitrary bytes to one importer (BMP, PCX or HP-GL, chosen when
// built): nothing may crash, hang or touch memory it does not own, and a
// refused file leaves the drawing as it was.
#include "cad/core/import/Importa.h"
#include "platform/base/Notificacion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static plataforma::NotificadorGuion avisos;
    plataforma::InstalaNotificador(&avisos);
    avisos.mostrados.clear();
    cad::CambiaDibujo(std::make_unique<cad::DIBUJO>());
    cad::LINEAD marca({0, 0}, {1, 1});
    cad::ALMACENA_ENTIDAD(marca);
    const std::string bytes(reinterpret_cast<const char*>(datos), largo);
    const int r = IMPORTADOR(bytes, "fuzz");
    if (r != 1 && (cad::NUMERO_ENTIDADES() != 1 || !dynamic_cast<cad::LINEAD*>(cad::ENTIDADES()[1]))) std::abort();
    return 0;
}
