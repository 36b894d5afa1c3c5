// The operating system's files and processes, in the few routines the code
// outside this layer uses: descriptors and their locks, what is at a path,
// the running process and its terminal. Each mirrors one system call: the
// same results, and errno set on a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

struct stat;

namespace plataforma {

// How AbreDescriptor opens: one access, plus options. Always closed on exec.
namespace apertura {
constexpr unsigned Lectura = 0, Escritura = 1, LecturaEscritura = 2;
constexpr unsigned Crea = 4;       // made when missing, with `permisos` less the umask
constexpr unsigned Vacia = 8;      // emptied when there
constexpr unsigned SinEnlace = 16;  // fails on a symbolic link instead of following it
}  // namespace apertura

// The descriptor, or -1 with errno set.
int AbreDescriptor(const std::string& ruta, unsigned modo, unsigned permisos = 0644);
// 0, or -1 with errno set.
int CierraDescriptor(int fd);
// Bytes read or written (0 at the end of the file), or -1 with errno set;
// those with `pos` at that place, without moving the descriptor.
std::ptrdiff_t LeeDescriptor(int fd, void* bytes, std::size_t n);
std::ptrdiff_t EscribeDescriptor(int fd, const void* bytes, std::size_t n);
std::ptrdiff_t LeeDescriptorEn(int fd, void* bytes, std::size_t n, std::uint64_t pos);
std::ptrdiff_t EscribeDescriptorEn(int fd, const void* bytes, std::size_t n, std::uint64_t pos);
// The file cut to `largo` bytes: 0, or -1 with errno set.
int TruncaDescriptor(int fd, std::uint64_t largo);
// Starts writing what the file holds to disk, without waiting: only a hint.
void AdelantaVolcado(int fd);
// An exclusive advisory lock on the whole file, held until the last
// descriptor of its opening is closed. Without `espera`, false at once with
// errno EWOULDBLOCK when another opening holds it.
bool BloqueaDescriptor(int fd, bool espera);

// Removes the name `ruta` (a file or a link, never a folder): 0, or -1 with errno set.
int BorraNombre(const std::string& ruta);
// A second name `nuevo` of the file `origen`; fails when `nuevo` is there. 0, or -1 with errno set.
int EnlazaNombre(const std::string& origen, const std::string& nuevo);

// What is at a path or behind a descriptor.
struct EstadoFichero {
    bool regular = false, carpeta = false;
    std::uint64_t dispositivo = 0, inodo = 0, enlaces = 0;
    std::int64_t tamano = 0;
    std::timespec modificado{};
    bool existe = false;  // false: nothing there (as EstadoDe left it after a failure)
    bool MismoFichero(const EstadoFichero& o) const { return dispositivo == o.dispositivo && inodo == o.inodo; }
};
// true and `e` filled, or false with errno set: the file a link leads to, the
// link itself (EstadoDeEnlace), or the file open as `fd`.
bool EstadoDe(const std::string& ruta, EstadoFichero& e);
bool EstadoDeEnlace(const std::string& ruta, EstadoFichero& e);
bool EstadoDe(int fd, EstadoFichero& e);
// What a stat() told (st_mode 0: nothing there).
EstadoFichero EstadoDeStat(const struct stat& s);
// CreaTemporalJunto (FicheroTemporal.h), what is at `destino` told as a file
// state (existe false: nothing there).
int CreaTemporalJunto(const std::string& destino, std::string& temporal, unsigned modo, EstadoFichero& anterior);
// AbreRegular (FicheroTemporal.h), what fstat said told as a file state.
int AbreRegular(const char* ruta, EstadoFichero& e, int noRegular);
// Whether this process may run the file `ruta`.
bool EsEjecutable(const std::string& ruta);

// This process's number.
int IdProceso();
// Whether the process `pid` may still be running: only a process the system
// says is gone counts as gone (one of another user's is alive).
bool ProcesoVivo(int pid);
// Whether the standard output is a terminal.
bool SalidaEnTerminal();
// The system's name and release ("Linux 6.1.0"), empty when it cannot tell.
std::string NombreSistema();
// The path of the executable or shared library that holds `direccion` as the
// loader opened it, empty when it cannot tell.
std::string RutaModuloDe(const void* direccion);

}  // namespace plataforma
