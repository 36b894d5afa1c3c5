#include "mainwindow/EjecutaPrograma.h"

#include "mainwindow/VentanaEstructura.h"
#include "model/Configuracion.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ConSeparador(std::string carpeta) {
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    return carpeta;
}

bool EsEjecutable(const std::string& ruta) {
    std::error_code ec;
    const std::string& r = ruta;
    return fs::is_regular_file(r, ec) && ::access(r.c_str(), X_OK) == 0;
}

}  // namespace

CarpetasProgramas CarpetasProgramasPorDefecto() {
    CarpetasProgramas c;
    try {
        c.ejecutable = plataforma::CarpetaPrograma();
    } catch (const std::exception&) {
        // Without /proc only the folder layout tells where the programs are.
    }
    c.programa = DISPBBB().DirectorioPrograma();
    return c;
}

std::string BuscaPrograma(const CarpetasProgramas& carpetas, const std::string& nombre) {
    for (const std::string& carpeta : {carpetas.ejecutable, carpetas.programa}) {
        if (carpeta.empty()) continue;
        const std::string ruta = ConSeparador(carpeta) + nombre;
        if (EsEjecutable(ruta)) return ruta;
    }
    return {};
}

std::string TextoEspera(const std::string& programa) {
    const std::string nombre = fs::path(programa).filename().string();
    if (nombre == kProgramaCalculo) return "Esperando a que termine el motor de c\xE1lculo";
    if (nombre == kProgramaDibujos) return "Esperando a que se cierre QuillarW";
    return "Esperando a que termine " + plataforma::DeUtf8(nombre);
}

plataforma::ResultadoEjecucion EjecutaPrograma(VentanaEstructura& ventana, const std::string& programa,
                                               const std::vector<std::string>& argumentos,
                                               const std::vector<std::string>& entorno, const std::string& salidaErrores,
                                               const std::string& salidaEstandar) {
    plataforma::OpcionesEjecucion o;
    o.entorno = entorno;
    o.salidaErrores = salidaErrores;
    o.salidaEstandar = salidaEstandar;
    // A window killed during a run takes its run with it: the engine would
    // otherwise keep its message on screen and its folder lock.
    o.terminaConPadre = true;
    // A relative or bare name would be searched on PATH: only a full path runs.
    if (!programa.empty() && programa.front() == '/') {
        o.argumentos.push_back(programa);
        o.argumentos.insert(o.argumentos.end(), argumentos.begin(), argumentos.end());
    }
    // The program reads the settings this program keeps, wherever they are, unless the caller names others.
    const bool conRegistro = std::any_of(entorno.begin(), entorno.end(),
                                         [](const std::string& v) { return v.rfind("FERRISCA_REGISTRO=", 0) == 0; });
    try {
        if (!conRegistro) o.entorno.push_back("FERRISCA_REGISTRO=" + plataforma::AlmacenRegistro::RutaPorDefecto().string());
    } catch (const plataforma::ErrorRegistro&) {
        // No store anywhere: the program finds none either and says so itself.
    }
    o.mientrasEspera = [&ventana] { ventana.MientrasEspera(); };
    plataforma::ResultadoEjecucion r;
    if (!o.argumentos.empty()) {
        ventana.Espera(true, TextoEspera(programa));
        r = plataforma::EjecutaConOpciones(o);
        ventana.Espera(false, {});
    }
    if (!r.iniciado) plataforma::Notificacion().Muestra("", kNoHePodidoEjecutar, plataforma::TipoMensaje::Error);
    return r;
}

bool AbreConEscritorio(const std::string& ruta, const std::string& sinVisor) {
    const plataforma::AperturaDocumento r = plataforma::AbreDocumentoVigilado(ruta);
    if (r == plataforma::AperturaDocumento::Abierto) return true;
    const std::string porque = r == plataforma::AperturaDocumento::SinXdgOpen
                                   ? "falta la orden xdg-open (paquete xdg-utils)"
                                   : "el escritorio no tiene ning\xFAn programa que abra este tipo de fichero";
    plataforma::Notificacion().Muestra("", sinVisor + ": " + porque + ".\nFichero: " + plataforma::DeUtf8(ruta),
                                       plataforma::TipoMensaje::Aviso);
    return false;
}
