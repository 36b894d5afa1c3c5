#include "engine/shell/BibliotecaFerrisca.h"

#include "library/FerriscaDLL8.h"
#include "platform/base/Biblioteca.h"

#include <array>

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

std::string DeBuffer(const std::array<char, kLargoBuffer>& b) {
    // A buffer without a zero reads as empty text.
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i] == '\0') return std::string(b.data(), i);
    return {};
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

std::optional<std::string> LeeCadenaRegistro(const std::string& nombre) {
    std::array<char, kLargoBuffer> b{};
    if (FERRISCA(LeeCadenaRegistro)(nombre.c_str(), b.data(), kLargoBuffer) != 0) return std::nullopt;
    return DeBuffer(b);
}

bool GrabaCadenaRegistro(const std::string& nombre, const std::string& texto) {
    return FERRISCA(GrabaCadenaRegistro)(nombre.c_str(), texto.c_str()) == 0;
}

bool LeeConfiguracionTextoRegistro(const std::string& nombre, std::string& texto, int& tamano) {
    std::array<char, kLargoBuffer> b{};
    int t = tamano;
    const bool hecho = FERRISCA(LeeConfiguracionTextoRegistro)(nombre.c_str(), b.data(), kLargoBuffer, &t) == 0;
    if (hecho) {
        texto = DeBuffer(b);
        tamano = t;
    }
    return hecho;
}

bool GrabaConfiguracionTextoRegistro(const std::string& nombre, const std::string& texto, int tamano) {
    return FERRISCA(GrabaConfiguracionTextoRegistro)(nombre.c_str(), texto.c_str(), tamano) == 0;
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

}  // namespace motor::FerriscaDLL8
