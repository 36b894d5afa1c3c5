#include "engine/shell/BibliotecaFerrisca.h"

#include "engine/kse/EXPORTA.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "library/FerriscaDLL8.h"
#include "platform/base/Biblioteca.h"

#include "platform/base/Texto1252.h"

#include <map>
#include <mutex>

namespace motor::FerriscaDLL8 {

namespace {

std::filesystem::path ruta;
bool consola = false;

const std::filesystem::path& RutaEnUso() {
    if (ruta.empty()) ruta = std::filesystem::path(plataforma::CarpetaPrograma()) / kNombreBiblioteca;
    return ruta;
}

plataforma::Biblioteca& Libreria() {
    // Never unloaded: the library's windows and its Qt application live until
    // the process ends.
    static plataforma::Biblioteca* b = new plataforma::Biblioteca(RutaEnUso());
    return *b;
}

// One bound function per export, its signature taken from the library's header.
#define FERRISCA(nombre)                                                                      \
    ([]() -> plataforma::FuncionDiferida<decltype(::nombre)>& {                               \
        static plataforma::FuncionDiferida<decltype(::nombre)> f(Libreria(), #nombre);        \
        return f;                                                                             \
    }())

// The registry values of the run in use, and its lock (the library may call
// back from its own threads).
std::mutex cerrojo;
RegistroEnMemoria::Valores* enUso = nullptr;

}  // namespace

// The run's registry values by name in capitals; a value the store lacks is kept as missing.
struct RegistroEnMemoria::Valores {
    std::map<std::string, std::optional<std::string>> cadenas;
    struct Configuracion {
        std::string texto;
        int tamano = 0;
        bool operator==(const Configuracion&) const = default;
    };
    std::map<std::string, std::optional<Configuracion>> configuraciones;
};

namespace {

using Memoria = RegistroEnMemoria::Valores;

// Reads a text through an export that cuts it to the caller's buffer: a text
// that fills the buffer may have been cut, so it is read again into one twice
// as large until it fits (the whole value is in the store's memory already).
// `lee` returns the export's result (0 done).
template <class Lee>
std::optional<std::string> LeeTextoEntero(Lee lee) {
    for (size_t largo = kLargoBuffer;; largo *= 2) {
        std::string b(largo, '\0');
        if (lee(b.data(), static_cast<int>(largo)) != 0) return std::nullopt;
        const size_t n = b.find('\0');
        if (n == std::string::npos) return std::string();  // no zero: not a text
        if (n + 1 < largo) {
            b.resize(n);
            return b;
        }
    }
}

}  // namespace

void FijaRuta(const std::filesystem::path& r) { ruta = r; }
const std::filesystem::path& Ruta() { return RutaEnUso(); }

int DaVersionFerriscaDLL() { return FERRISCA(DaVersionFerriscaDLL)(); }

float CalculaLF(int tipo, int tabla, int indice, float valor) { return FERRISCA(CalculaLF)(tipo, tabla, indice, valor); }

std::string ReemplazaExtension(const std::string& nombre, const std::string& extension) {
    const char* r = FERRISCA(WideReemplazaExtension)(nombre.c_str(), extension.c_str());
    return r ? std::string(r) : std::string();
}

namespace {
std::optional<std::string> LeeCadenaDelAlmacen(const std::string& nombre) {
    return LeeTextoEntero([&](char* b, int largo) { return FERRISCA(LeeCadenaRegistro)(nombre.c_str(), b, largo); });
}

std::optional<Memoria::Configuracion> LeeConfiguracionDelAlmacen(const std::string& nombre, int tamano) {
    int leido = tamano;
    const auto texto = LeeTextoEntero([&](char* b, int largo) {
        leido = tamano;
        return FERRISCA(LeeConfiguracionTextoRegistro)(nombre.c_str(), b, largo, &leido);
    });
    if (!texto) return std::nullopt;
    return Memoria::Configuracion{*texto, leido};
}

// The value of `nombre` in the run's values (`de`): kept, or read by `lee` and kept while a run keeps them.
template <class Valor, class Lee>
std::optional<Valor> Recuerda(std::map<std::string, std::optional<Valor>> Memoria::*de, const std::string& nombre, Lee lee) {
    std::unique_lock l(cerrojo);
    if (!enUso) {
        l.unlock();
        return lee();
    }
    auto& valores = enUso->*de;
    const std::string clave = plataforma::AMayusculas(nombre);
    if (const auto i = valores.find(clave); i != valores.end()) return i->second;
    std::optional<Valor> v = lee();
    valores.emplace(clave, v);
    return v;
}

// Writes `valor` by `graba` unless the memory knows the store holds it already.
template <class Valor, class Graba>
bool Actualiza(std::map<std::string, std::optional<Valor>> Memoria::*de, const std::string& nombre, const Valor& valor,
               Graba graba) {
    std::unique_lock l(cerrojo);
    if (!enUso) {
        l.unlock();
        return graba();
    }
    auto& valores = enUso->*de;
    const std::string clave = plataforma::AMayusculas(nombre);
    if (const auto i = valores.find(clave); i != valores.end() && i->second == valor) return true;
    // Forgotten first: a failed write leaves the store's value unknown.
    valores.erase(clave);
    if (!graba()) return false;
    valores.emplace(clave, valor);
    return true;
}
}  // namespace

std::optional<std::string> LeeCadenaRegistro(const std::string& nombre) {
    return Recuerda(&Memoria::cadenas, nombre, [&] { return LeeCadenaDelAlmacen(nombre); });
}

bool GrabaCadenaRegistro(const std::string& nombre, const std::string& texto) {
    return Actualiza(&Memoria::cadenas, nombre, texto,
                     [&] { return FERRISCA(GrabaCadenaRegistro)(nombre.c_str(), texto.c_str()) == 0; });
}

bool LeeConfiguracionTextoRegistro(const std::string& nombre, std::string& texto, int& tamano) {
    const int dado = tamano;
    const auto v = Recuerda(&Memoria::configuraciones, nombre, [&] { return LeeConfiguracionDelAlmacen(nombre, dado); });
    if (!v) return false;
    texto = v->texto;
    tamano = v->tamano;
    return true;
}

RegistroEnMemoria::RegistroEnMemoria() : valores_(std::make_unique<Valores>()) {
    std::lock_guard l(cerrojo);
    enUso = valores_.get();
}

RegistroEnMemoria::~RegistroEnMemoria() {
    std::lock_guard l(cerrojo);
    if (enUso == valores_.get()) enUso = nullptr;
}

void OlvidaRegistro() {
    std::lock_guard l(cerrojo);
    if (enUso) *enUso = {};
}

void MuestraProgreso() { FERRISCA(MuestraProgreso)(); }
void MuestraTituloProyecto(int posicion, const std::string& programa, const std::string& linea) {
    FERRISCA(MuestraTituloProyecto)(posicion, programa.c_str(), linea.c_str());
}
void MuestraMensajeProceso(const std::string& mensaje) { FERRISCA(MuestraMensajeProceso)(mensaje.c_str()); }
void ActivaProgresoAuto() { FERRISCA(ActivaProgresoAuto)(); }
void OcultaProgreso() { FERRISCA(OcultaProgreso)(); }

void FijaModoConsola(bool c) {
    FERRISCA(FijaModoConsola)(c ? 1 : 0);
    consola = c;
}

bool ModoConsola() { return consola; }

int Gecaporm(const std::string& fichero, RegistroNaveFerrisca& registro, int tipoMaterial) {
    return FERRISCA(Gecaporm)(fichero.c_str(), &registro, tipoMaterial);
}

int PancarFormulario(float factor, const std::string& unidad, const std::string& fichero,
                     RegistroCorreasFerrisca& registro) {
    return FERRISCA(PancarFormulario)(factor, unidad.c_str(), fichero.c_str(), &registro);
}

bool PideSeparacionPorticos(float& separacion) { return FERRISCA(PideSeparacionPorticos)(&separacion) == 1; }
void MuestraMensaje(const std::string& texto, const std::string& titulo, Icono icono) {
    FERRISCA(MuestraMensajeFerrisca)(texto.c_str(), titulo.c_str(), static_cast<int>(icono));
}
void MuestraEstado(const std::string& texto, int izquierda, int arriba) {
    FERRISCA(MuestraEstado)(texto.c_str(), izquierda, arriba);
}
std::optional<Lugar> OcultaEstado() {
    Lugar l;
    if (FERRISCA(OcultaEstado)(&l.izquierda, &l.arriba, &l.ancho, &l.alto) == 0) return std::nullopt;
    return l;
}
void AtiendeEventos() { FERRISCA(AtiendeEventosFerrisca)(); }

int SiembraTablasUsuario(const std::string& instalada, const std::string& usuario) {
    return FERRISCA(SiembraTablasUsuario)(instalada.c_str(), usuario.c_str());
}

namespace {
// The folder layout reads and stores its values, copies the tables and gives
// its notice through the library, and the model export asks it for its
// revision, in every process that links this side of it.
const bool servicios = [] {
    FERRISWIN::FijaServiciosDisposicion({
        .lee = [](const std::string& nombre) { return LeeCadenaRegistro(nombre); },
        .graba = [](const std::string& nombre, const std::string& valor) { return GrabaCadenaRegistro(nombre, valor); },
        .siembraTablas = [](const std::string& instalada, const std::string& usuario) {
            return SiembraTablasUsuario(instalada, usuario);
        },
        .aviso = [](const std::string& texto) { MuestraMensaje(texto, "", Icono::Aviso); },
    });
    // The model file carries the library's revision; batch runs without the
    // library write the revision they require.
    EXPORTA::FijaRevisionBiblioteca([] {
        try {
            return DaVersionFerriscaDLL();
        } catch (const plataforma::ErrorBiblioteca&) {
            return kRevisionMinima;
        }
    });
    return true;
}();
}  // namespace

}  // namespace motor::FerriscaDLL8
