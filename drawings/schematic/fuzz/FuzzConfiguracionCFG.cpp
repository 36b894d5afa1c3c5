// Feeds arbitrary bytes to the settings files of the tables folder: the main
// window's TRAZEL3.CFG (read from its text, written and read again), the
// drawings' BRISVAN.CFG and the schematic colours of TRAZEL2.CFG (read from a
// folder of its own). Nothing may crash, hang or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawings/schematic/ParametrosDibujo.h"
#include "model/Configuracion.h"
#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/base/fuzz/CarpetaFuzz.h"

namespace {

std::string carpeta;

// The warnings of a damaged file are passed over.
class SinMensajes : public plataforma::Notificador {
public:
    void Pita() override {}
    void Muestra(const std::string&, const std::string&, plataforma::TipoMensaje) override {}
    plataforma::Respuesta Pregunta(const std::string&, const std::string&, plataforma::Respuesta d) override {
        return d;
    }
};
SinMensajes sinMensajes;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    carpeta = fuzz::CarpetaPropia("fuzz-cfg");
    setenv("FERRISCA_REGISTRO", (carpeta + "registro").c_str(), 1);
    GrabaCadenaRegistro("SUBTAB", carpeta);
    plataforma::InstalaNotificador(&sinMensajes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string bytes(reinterpret_cast<const char*>(datos), largo);

    TTrazelCFG trazel;
    trazel.LeeTexto(bytes);
    TTrazelCFG otra;
    otra.LeeTexto(trazel.Texto());

    for (const char* nombre : {FicheroConfiguracionDXF, FicheroColoresEsquema}) fuzz::Escribe(carpeta + nombre, bytes);
    TConfiguraDXF dxf;
    TConfiguraDXF copia(TConfiguraDXF::SinFichero{});
    copia.LeeLinea(dxf.Linea());
    if (copia.Linea() != dxf.Linea()) std::abort();  // what it writes it reads back the same

    (void)LeeColoresEsquema(carpeta);
    return 0;
}
