// The engine's side of FerriscaDLL8: the library beside the engine, loaded at
// the first call, each function bound by name when first used. Registry texts
// are read whole whatever their length (a folder path of 300 bytes): the
// exports cut a text to the caller's buffer, so a text that fills one is read
// again into a larger one.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct RegistroNaveFerrisca;
struct RegistroCorreasFerrisca;

namespace motor::FerriscaDLL8 {

inline constexpr char kNombreBiblioteca[] = "libferriscadll8.so";
// The revision the engine needs at least.
inline constexpr int kRevisionMinima = 65;
// The first buffer a text is read into.
inline constexpr size_t kLargoBuffer = 256;

// The library to load: beside the engine unless set (tests). Takes effect
// only before the first call.
void FijaRuta(const std::filesystem::path& ruta);
const std::filesystem::path& Ruta();

// Every call raises plataforma::ErrorBiblioteca when the library or the
// function cannot be found.
int DaVersionFerriscaDLL();
// The yield strength of a steel (material code 5 to 7) reduced for the plate
// thickness of section `indice` (from 0) of table `tabla`.
float CalculaLF(int tipo, int tabla, int indice, float valor);
std::string ReemplazaExtension(const std::string& nombre, const std::string& extension);

// Text values under \Software\Ferrisca: nothing when missing or unreadable.
// The text is the value up to its first zero.
std::optional<std::string> LeeCadenaRegistro(const std::string& nombre);
bool GrabaCadenaRegistro(const std::string& nombre, const std::string& texto);
// Texts with a size under Configuraciones\Textos (the engine only reads them).
bool LeeConfiguracionTextoRegistro(const std::string& nombre, std::string& texto, int& tamano);

// While an object of this class lives, the three routines above read each value
// from the registry once and answer from memory after that, and write a value
// only when it differs from the one the store holds; a write still reaches
// the store at once, for the library and other programs to read. One per
// run, made by the entry point: while the engine runs nothing else changes
// these values (the main program waits for it without taking input, and a
// second engine on the same folders refuses to start once it finds them
// locked, after writing the same numbers this one did).
// Answered from the library's store at every call instead, the bench hall's
// run takes 15.5 M instructions more of its 0.587 G (2.6 %), the EA-95 hall's
// 8.4 M more of its 0.461 G (1.8 %).
// The values live in this object, the run's; the routines find it through
// the one pointer to the object in use (the routines are called from places
// that carry no run context: the folder layout, the library's services).
class RegistroEnMemoria {
public:
    RegistroEnMemoria();
    ~RegistroEnMemoria();
    RegistroEnMemoria(const RegistroEnMemoria&) = delete;
    RegistroEnMemoria& operator=(const RegistroEnMemoria&) = delete;
    struct Valores;

private:
    std::unique_ptr<Valores> valores_;
};
// Forgets the values kept: after another program ran, which may have changed them.
void OlvidaRegistro();

void MuestraProgreso();
void MuestraTituloProyecto(int posicion, const std::string& programa, const std::string& lineaProyecto);
void MuestraMensajeProceso(const std::string& mensaje);
void ActivaProgresoAuto();
void OcultaProgreso();

enum class Icono : int { Informacion = 0, Aviso = 1, Error = 2 };
void FijaModoConsola(bool consola);
// True once the engine put the library in console mode (no person at a display).
bool ModoConsola();
// The hall-data and purlin-load forms on the caller's records: 1 when accepted.
int Gecaporm(const std::string& fichero, RegistroNaveFerrisca& registro, int tipoMaterial);
int PancarFormulario(float factor, const std::string& unidad, const std::string& fichero,
                     RegistroCorreasFerrisca& registro);
// The frame spacing asked of the user: false when cancelled or no display is there.
bool PideSeparacionPorticos(float& separacion);
void MuestraMensaje(const std::string& texto, const std::string& titulo, Icono icono);
void MuestraEstado(const std::string& texto, int izquierda, int arriba);
struct Lugar {
    int izquierda = 0, arriba = 0, ancho = 0, alto = 0;
};
// The last place of the status window; nothing when none was shown.
std::optional<Lugar> OcultaEstado();
void AtiendeEventos();
// Copies into `usuario` the tables and data files of `instalada` that it
// lacks (folders end in "/"); the number copied, or -1 on failure.
int SiembraTablasUsuario(const std::string& instalada, const std::string& usuario);

}  // namespace motor::FerriscaDLL8
