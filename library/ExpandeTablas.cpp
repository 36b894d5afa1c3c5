// Installation of the section tables from a cabinet file: every entry with a
// plain file name goes to the folder TABLAS of the current directory, with the progress window and a
// question before a file already there is replaced (the extraction is the
// main window's, which installs a cabinet the user chooses the same way).
#include "library/FerriscaDLL8.h"
#include "library/PantallaFerrisca.h"
#include "library/ParteVentanas.h"

#include "model/formularios/CabinetTablas.h"
#include "model/formularios/PeticionTablasF.h"
#include "platform/base/Notificacion.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool Instala(const char* cabinet) {
    if (!cabinet || !*cabinet) return false;
    std::error_code ec;
    const std::filesystem::path carpeta = std::filesystem::current_path(ec) / "TABLAS";
    if (ec) return false;
    ExtraccionCabinet opciones;
    // Without windows nobody can answer: a table already there stays.
    if (ferrisca::HayVentanas())
        opciones.pregunta = [](const std::filesystem::path& destino) {
            TSiNoNuevoFormulario d("Sobreescribir el fichero :" + destino.string());
            return d.MuestraModal();
        };
    opciones.progreso = [](int porcentaje, const std::string& nombre) {
        const std::string mensaje = MensajeGenerando(nombre);
        ferrisca::Nucleo().tituloProyecto(porcentaje, kTituloInstalacionTablas, "");
        ferrisca::Nucleo().mensajeProceso(mensaje.c_str());
    };
    ferrisca::Nucleo().muestraProgreso();
    const bool instalado = ExtraeCabinetTablas(cabinet, carpeta, opciones);
    ferrisca::Nucleo().ocultaProgreso();
    return instalado;
}

}  // namespace

extern "C" {

int ExpandeTablas(const char* cabinet) {
    try {
        if (Instala(cabinet)) return 1;
    } catch (...) {
    }
    plataforma::Pitido();
    return 0;
}

}  // extern "C"
