// Feeds arbitrary bytes to the settings files of the tables folder: the main
// window's TRAZEL3.CFG, the drawings' BRISVAN.CFG and the schematic colours of
// TRAZEL2.CFG, each read from a folder of its own; what was read is written
// and read again. Nothing may crash, hang or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawings/schematic/ParametrosDibujo.h"
#include "model/Configuracion.h"
#include "model/Registro.h"
#include "model/Utilidades.h"
#include "platform/base/Notificacion.h"

namespace fs = std::filesystem;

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
    std::string plantilla = (fs::temp_directory_path() / "fuzz-cfg-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) std::abort();
    carpeta = plantilla + "/";
    setenv("FERRISCA_REGISTRO", (plantilla + "/registro").c_str(), 1);
    GrabaCadenaRegistro("SUBTAB", carpeta);
    plataforma::InstalaNotificador(&sinMensajes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string bytes(reinterpret_cast<const char*>(datos), largo);
    for (const char* nombre : {FicheroConfiguracionTrazel, FicheroConfiguracionDXF, FicheroColoresEsquema})
        if (!GrabaFicheroSeguro(carpeta + nombre, bytes)) std::abort();

    TTrazelCFG trazel;
    trazel.Lee();
    trazel.Graba();
    TTrazelCFG otra;
    otra.Lee();

    TConfiguraDXF dxf;
    TConfiguraDXF copia(TConfiguraDXF::SinFichero{});
    copia.LeeLinea(dxf.Linea());
    if (copia.Linea() != dxf.Linea()) std::abort();  // what it writes it reads back the same

    (void)LeeColoresEsquema(carpeta);
    return 0;
}
