#include "engine/trabajo/DisposicionCarpetas.h"

#include "engine/trabajo/Binario.h"
#include "engine/trabajo/LecturaNumeros.h"
#include "engine/trabajo/PreparaDisposicion.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/CarpetasUsuario.h"
#include "platform/base/Texto1252.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace motor::FERRISWIN {

namespace fs = std::filesystem;

namespace {

DisposicionCarpetas disposicion;
constinit ServiciosDisposicion servicios;

// The library's routines; a process that never gave them cannot reach the stored layout.
const ServiciosDisposicion& Servicios() {
    if (!servicios.lee || !servicios.graba || !servicios.siembraTablas || !servicios.aviso)
        throw ErrorArranque("La disposición de carpetas no tiene acceso a la biblioteca FerriscaDLL8.");
    return servicios;
}

// The folder values, with the names the engine writes and the default of each
// relative to the program folder (the program folder's own default is the
// engine's folder).
struct ValorCarpeta {
    const char* nombre;
    std::string DisposicionCarpetas::*miembro;
    const char* porDefecto;
};
constexpr ValorCarpeta kCarpetas[] = {
    {"SUBPRO", &DisposicionCarpetas::SUBPRO, ""},
    {"SUBTAB", &DisposicionCarpetas::SUBTAB, "TABLAS/"},
    {"SUBPOM", &DisposicionCarpetas::SUBPOM, "PROYEC1/"},
    {"SUBDIR", &DisposicionCarpetas::SUBDIR, "TEMP/"},
    {"SUBNUM", &DisposicionCarpetas::SUBNUM, "PROYEC"},
};

std::optional<std::string> Lee(const char* nombre) { return Servicios().lee(nombre); }

void Graba(const std::string& nombre, const std::string& valor, const char* etiqueta) {
    if (Servicios().graba(nombre, valor)) return;
    // A settings file that cannot be used is named with its reason.
    if (std::string motivo = plataforma::AlmacenRegistro::MotivoNoUtilizable(); !motivo.empty())
        throw ErrorArranque(std::move(motivo));
    throw ErrorMotor(etiqueta, CodigoError::ErrorAcceso);
}

// A stored number: the first "," read as the decimal point; no number reads 0.
double Numero(const std::optional<std::string>& texto) {
    std::string t = texto.value_or("");
    return MENU1::ConvierteANumero(t);
}

int16_t NumeroEnRango(double v) {
    const double r = std::nearbyint(v);
    return r >= 1 && r <= kMaximoProyectos ? static_cast<int16_t>(r) : int16_t{1};
}

std::string ConBarra(std::string carpeta) {
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    return carpeta;
}

// Every prefix a path is built from must name an absolute place: an empty or
// relative value would put work files wherever the process happens to run.
void CompruebaValores() {
    for (const ValorCarpeta& v : kCarpetas) {
        if (v.miembro == &DisposicionCarpetas::SUBPOM) continue;  // rebuilt from SUBNUM
        const std::string& valor = disposicion.*v.miembro;
        if (valor.empty())
            throw ErrorArranque(std::string("Falta el valor ") + v.nombre +
                                " de la disposición de carpetas en el registro. Configure las carpetas "
                                "desde el programa principal.");
        if (valor.front() != '/')
            throw ErrorArranque(std::string("El valor ") + v.nombre + " de la disposición de carpetas (" + valor +
                                ") no es una ruta absoluta.");
    }
}

// The folder rule, its failure (no HOME) a start-up error.
plataforma::CarpetaProgramaElegida Elige(const std::string& guardada) {
    try {
        return plataforma::EligeCarpetaPrograma(guardada);
    } catch (const std::runtime_error& x) {
        throw ErrorArranque(x.what());
    }
}

// Copies into the tables folder the tables installed beside the engine that
// it lacks, never overwriting one; nothing when the two are the same folder.
// ErrorArranque when a copy failed.
void SiembraTablas() {
    const std::string instalada = ConBarra(plataforma::CarpetaPrograma()) + "TABLAS/";
    std::error_code ec;
    if (!fs::is_directory(instalada, ec) || fs::equivalent(instalada, disposicion.SUBTAB, ec)) return;
    if (Servicios().siembraTablas(plataforma::DeUtf8(instalada), plataforma::DeUtf8(disposicion.SUBTAB)) < 0)
        throw ErrorArranque("No se pudo preparar la carpeta de tablas " + disposicion.SUBTAB + " con las tablas de " +
                            instalada + ".");
}

void CreaCarpeta(const std::string& carpeta) {
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    if (ec || !fs::is_directory(carpeta, ec))
        throw ErrorArranque("No se puede crear la carpeta " + carpeta + ".");
}

// A first run creates what its defaults name: the program folder, the tables
// folder (seeded from the tables installed beside the engine, never
// overwriting a file), the work folder and the numbered project folders. A
// stored folder is never created or changed here; a stored program folder
// that is missing leaves everything to the check of the folders.
void CreaCarpetasPorDefecto(const std::vector<std::string DisposicionCarpetas::*>& porDefecto) {
    auto esDefecto = [&porDefecto](std::string DisposicionCarpetas::*m) {
        return std::find(porDefecto.begin(), porDefecto.end(), m) != porDefecto.end();
    };
    std::error_code ec;
    if (esDefecto(&DisposicionCarpetas::SUBPRO))
        CreaCarpeta(disposicion.SUBPRO);
    else if (!fs::is_directory(disposicion.SUBPRO, ec))
        return;
    if (esDefecto(&DisposicionCarpetas::SUBDIR)) CreaCarpeta(disposicion.SUBDIR);
    if (esDefecto(&DisposicionCarpetas::SUBNUM))
        for (int n = 1; n <= kMaximoProyectos; ++n) CreaCarpeta(disposicion.SUBNUM + std::to_string(n) + "/");
    if (esDefecto(&DisposicionCarpetas::SUBTAB)) SiembraTablas();
}

void PasaAContexto(ContextoTrabajo& c) {
    c.carpetaPrograma = disposicion.SUBPRO;
    c.carpetaTablas = disposicion.SUBTAB;
    c.carpetaTrabajo = disposicion.SUBDIR;
    c.baseProyectos = disposicion.SUBNUM;
    c.carpetaProyecto = disposicion.SUBPOM;
    c.listadosSinCabecera = disposicion.ListadosSinCabecera;
}

// Project folder = projects base + project number + "/".
void RehaceCarpetaProyecto() {
    disposicion.SUBPOM = disposicion.SUBNUM + std::to_string(disposicion.NUMPRO) + "/";
}

}  // namespace

void FijaServiciosDisposicion(const ServiciosDisposicion& s) { servicios = s; }

const DisposicionCarpetas& Disposicion() { return disposicion; }

void LEEDISPBBB(ContextoTrabajo& c) {
    disposicion.Definido = Lee("Definido").value_or("");
    if (disposicion.Definido != kDefinido) {
        InicializaDirectorios(c);
    } else {
        disposicion.DISP = Lee("Disp").value_or("");
        for (const ValorCarpeta& v : kCarpetas) disposicion.*v.miembro = Lee(v.nombre).value_or("");
        disposicion.TIPOESTRUCTURA = Lee("TipoEstructura").value_or("");
        disposicion.NUMPRO = NumeroEnRango(Numero(Lee("Numpro")));
        disposicion.NUMPOR = NumeroEnRango(Numero(Lee("Numpor")));
        disposicion.ListadosSinCabecera = Numero(Lee("ListadosSinCabecera")) != 0;
    }
    CompruebaValores();
    RehaceCarpetaProyecto();
    PasaAContexto(c);
    c.numeroPortico = disposicion.NUMPOR;
}

void InicializaDirectorios(ContextoTrabajo& c) {
    // The main program stores the folders before every run but not the marker:
    // what it stored is kept, only the missing values take their defaults.
    std::vector<std::string DisposicionCarpetas::*> porDefecto;
    // A stored folder below a replaced program folder moves with it, as a default.
    auto lee = [&porDefecto](const char* nombre, std::string DisposicionCarpetas::*miembro, const std::string& valor,
                             const plataforma::CarpetaProgramaElegida& e) {
        const std::string guardado = Lee(nombre).value_or("");
        const std::string v = plataforma::TrasladaCarpeta(guardado, e);
        if (v.empty() || v != guardado) porDefecto.push_back(miembro);
        disposicion.*miembro = v.empty() ? valor : v;
    };
    const std::string guardada = Lee("SUBPRO").value_or("");
    const plataforma::CarpetaProgramaElegida elegida = Elige(guardada);
    if (guardada.empty() || !elegida.reemplazada.empty()) porDefecto.push_back(&DisposicionCarpetas::SUBPRO);
    disposicion.SUBPRO = elegida.carpeta;
    disposicion.DISP = Lee("Disp").value_or("");
    if (disposicion.DISP.empty()) disposicion.DISP = "LPT1:";
    for (const ValorCarpeta& v : kCarpetas) {
        if (v.miembro == &DisposicionCarpetas::SUBPRO) continue;
        std::string valor = disposicion.SUBPRO + v.porDefecto;
        if (v.miembro == &DisposicionCarpetas::SUBPOM && c.espacial) valor = disposicion.SUBPRO + "ESPACIAL/PROYEC1/";
        lee(v.nombre, v.miembro, valor, elegida);
    }
    disposicion.TIPOESTRUCTURA = Lee("TipoEstructura").value_or("");
    if (disposicion.TIPOESTRUCTURA.empty()) disposicion.TIPOESTRUCTURA = "FERRISCA";
    disposicion.NUMPRO = 1;
    disposicion.NUMPOR = NumeroEnRango(c.numeroPortico);
    disposicion.Definido = kDefinido;
    CompruebaValores();
    CreaCarpetasPorDefecto(porDefecto);
    PasaAContexto(c);
    c.numeroPortico = disposicion.NUMPOR;
    GrabaDispBBB(c);
    if (!elegida.reemplazada.empty())
        Servicios().aviso(plataforma::AvisoCarpetaReemplazada(elegida));
}

void PreparaDisposicion(ContextoTrabajo& c) {
    const plataforma::CarpetaProgramaElegida e = Elige(disposicion.SUBPRO);
    if (!e.reemplazada.empty()) {
        std::vector<std::string DisposicionCarpetas::*> movidas{&DisposicionCarpetas::SUBPRO};
        disposicion.SUBPRO = e.carpeta;
        for (const ValorCarpeta& v : kCarpetas) {
            std::string& valor = disposicion.*v.miembro;
            if (v.miembro == &DisposicionCarpetas::SUBPRO || v.miembro == &DisposicionCarpetas::SUBPOM) continue;
            if (std::string nuevo = plataforma::TrasladaCarpeta(valor, e); nuevo != valor) {
                valor = std::move(nuevo);
                movidas.push_back(v.miembro);
            }
        }
        RehaceCarpetaProyecto();
        CreaCarpetasPorDefecto(movidas);
        PasaAContexto(c);
        GrabaDispBBB(c);
        Servicios().aviso(plataforma::AvisoCarpetaReemplazada(e));
    }
    // A table added to the installation reaches a layout made before it; a
    // tables folder that is missing is left to the check of the folders, and
    // one the user keeps read-only is left as it is.
    std::error_code ec;
    if (fs::is_directory(disposicion.SUBTAB, ec) && plataforma::CarpetaEscribible(disposicion.SUBTAB)) SiembraTablas();
}

void GrabaDispBBB(const ContextoTrabajo& c) {
    constexpr char kEtiqueta[] = "GrabaDispBBB";
    Graba("Definido", kDefinido, kEtiqueta);
    Graba("DISP", disposicion.DISP, kEtiqueta);
    Graba("SUBPRO", disposicion.SUBPRO, kEtiqueta);
    Graba("SUBPOM", disposicion.SUBPOM, kEtiqueta);
    Graba("SUBTAB", disposicion.SUBTAB, kEtiqueta);
    Graba("SUBDIR", disposicion.SUBDIR, kEtiqueta);
    Graba("SUBNUM", disposicion.SUBNUM, kEtiqueta);
    Graba("TIPOESTRUCTURA", disposicion.TIPOESTRUCTURA, kEtiqueta);
    Graba("NUMPRO", std::to_string(disposicion.NUMPRO), kEtiqueta);
    GrabaPornumBBB(c);
}

void LeePornumBBB(ContextoTrabajo& c) {
    const std::optional<std::string> t = Lee("Numpor");
    disposicion.NUMPOR = NumeroEnRango(MENU1::DaValorNumerico(t.value_or("")));
    c.numeroPortico = disposicion.NUMPOR;
}

void GrabaPornumBBB(const ContextoTrabajo& c) {
    Graba("NUMPOR", std::to_string(c.numeroPortico), "GrabaPornumBBB");
}

void FijaPortico(ContextoTrabajo& c, int16_t portico) {
    disposicion.NUMPOR = NumeroEnRango(portico);
    c.FijaExtensionPortico(disposicion.NUMPOR);
    GrabaPornumBBB(c);
}

void FijaProyectoPortico(ContextoTrabajo& c, int16_t proyecto, int16_t portico) {
    disposicion.NUMPRO = NumeroEnRango(proyecto);
    disposicion.NUMPOR = NumeroEnRango(portico);
    RehaceCarpetaProyecto();
    PasaAContexto(c);
    c.FijaExtensionPortico(disposicion.NUMPOR);
    GrabaDispBBB(c);
}

void CompruebaCarpetaProyecto(const ContextoTrabajo& c) {
    if (c.carpetaProyecto.empty() || c.carpetaProyecto.front() != '/')
        throw ErrorArranque("La carpeta del proyecto (" + c.carpetaProyecto + ") no es una ruta absoluta.");
    CompruebaCarpeta(c.carpetaProyecto, "del proyecto");
}

void CompruebaCarpetas(const ContextoTrabajo& c) {
    CompruebaCarpeta(c.carpetaPrograma, "del programa");
    CompruebaCarpeta(c.carpetaTablas, "de tablas");
    CompruebaCarpeta(c.carpetaTrabajo, "de trabajo");
    CompruebaCarpetaProyecto(c);
}

void CompruebaCarpeta(const std::string& carpeta, const char* cual) {
    std::error_code ec;
    const std::string nombre = std::string("la carpeta ") + cual + " " + carpeta;
    if (!fs::is_directory(carpeta, ec)) throw ErrorArranque("No existe " + nombre + ".");
    if (!plataforma::CarpetaEscribible(carpeta)) throw ErrorArranque("No se puede escribir en " + nombre + ".");
}

std::string LeetituloProyec(ContextoTrabajo& c, int16_t n) {
    const int16_t actual = disposicion.NUMPRO;
    LEEDISPBBB(c);
    std::string titulo;
    const fs::path fichero = BuscaSinCaso(disposicion.SUBNUM + std::to_string(n) + "/" +
                                             std::string(Ficha(FicheroTrabajo::TITULO).nombre));
    if (auto lector = LectorCampos::Abre(fichero, Etiqueta{"LeetituloProyec"}); lector && lector->HayDatos())
        titulo = lector->Texto();
    disposicion.NUMPRO = actual;
    return titulo;
}

int16_t Parametros(std::string& linea, std::vector<float>& numeros, std::vector<std::string>& textos) {
    std::string resto = Recorta(linea);
    linea.clear();
    int16_t cuenta = 0;
    std::vector<std::string> campos;
    while (!resto.empty()) {
        const size_t inicio = resto.find_first_not_of(' ');
        if (inicio == std::string::npos) break;
        resto.erase(0, inicio);
        const size_t coma = resto.find(',');
        std::string campo = coma == std::string::npos ? resto : resto.substr(0, coma);
        resto = coma == std::string::npos ? std::string() : resto.substr(coma + 1);
        campos.push_back(std::move(campo));
        ++cuenta;
    }
    const size_t tamano = std::max<size_t>(11, campos.size() + 1);
    numeros.assign(tamano, 0.0f);
    textos.assign(tamano, std::string());
    for (size_t i = 0; i < campos.size(); ++i) {
        std::string copia = campos[i];
        numeros[i + 1] = static_cast<float>(MENU1::ConvierteANumero(copia));
        textos[i + 1] = Recorta(campos[i]);
    }
    return cuenta;
}

}  // namespace motor::FERRISWIN
