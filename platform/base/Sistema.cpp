/*
 * Wraps the system calls for descriptors, file names, file states and processes. The wrappers keep
 * no state, and the descriptor calls return the system's result unchanged, so a caller reads errno
 * before making another call. The three state queries share one helper, which turns a struct stat
 * into an EstadoFichero and leaves an empty one on failure.
 */
#include "platform/base/Sistema.h"

#include <cerrno>
#include <csignal>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <sys/file.h>

namespace plataforma {

EstadoFichero EstadoDeStat(const struct stat& s) {
    EstadoFichero e;
    // An existing file has its type bits set in st_mode, so zero can stand for nothing there;
    // existe then stays false.
    if (s.st_mode == 0) return e;
    e.existe = true;
    e.regular = S_ISREG(s.st_mode);
    e.carpeta = S_ISDIR(s.st_mode);
    e.dispositivo = s.st_dev;
    e.inodo = s.st_ino;
    e.enlaces = s.st_nlink;
    e.tamano = s.st_size;
    e.modificado = s.st_mtim;
    return e;
}

namespace {
bool Rellena(int r, const struct stat& s, EstadoFichero& e) {
    // A failure resets e, so no data of an earlier file survives in it.
    e = r == 0 ? EstadoDeStat(s) : EstadoFichero{};
    return r == 0;
}
}  // namespace

int AbreDescriptor(const std::string& ruta, unsigned modo, unsigned permisos) {
    int banderas = O_CLOEXEC;
    // The two low bits are the access and the higher ones are options: modo 13 (1 + 4 + 8) writes,
    // creates and empties.
    switch (modo & 3u) {
        case apertura::Escritura: banderas |= O_WRONLY; break;
        case apertura::LecturaEscritura: banderas |= O_RDWR; break;
        default: banderas |= O_RDONLY; break;
    }
    if (modo & apertura::Crea) banderas |= O_CREAT;
    if (modo & apertura::Vacia) banderas |= O_TRUNC;
    if (modo & apertura::SinEnlace) banderas |= O_NOFOLLOW;
    return (modo & apertura::Crea) ? ::open(ruta.c_str(), banderas, static_cast<mode_t>(permisos))
                                   : ::open(ruta.c_str(), banderas);
}

int CierraDescriptor(int fd) { return ::close(fd); }

// One call without a retry: it may read fewer than n bytes, or give -1 with EINTR after a signal,
// so a caller that needs all n has to loop.
std::ptrdiff_t LeeDescriptor(int fd, void* bytes, std::size_t n) { return ::read(fd, bytes, n); }

std::ptrdiff_t EscribeDescriptor(int fd, const void* bytes, std::size_t n) { return ::write(fd, bytes, n); }

std::ptrdiff_t LeeDescriptorEn(int fd, void* bytes, std::size_t n, std::uint64_t pos) {
    return ::pread(fd, bytes, n, static_cast<off_t>(pos));
}

std::ptrdiff_t EscribeDescriptorEn(int fd, const void* bytes, std::size_t n, std::uint64_t pos) {
    return ::pwrite(fd, bytes, n, static_cast<off_t>(pos));
}

int TruncaDescriptor(int fd, std::uint64_t largo) { return ::ftruncate(fd, static_cast<off_t>(largo)); }

// Offset 0 with length 0 means up to the end of the file. Metadata is not written and nothing is
// waited for, so this does not replace fsync.
void AdelantaVolcado(int fd) { ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

// flock ties the lock to the opening: a duplicated descriptor shares it, while a second open of
// the same file competes for it, even in this process.
bool BloqueaDescriptor(int fd, bool espera) { return ::flock(fd, espera ? LOCK_EX : LOCK_EX | LOCK_NB) == 0; }

int BorraNombre(const std::string& ruta) { return ::unlink(ruta.c_str()); }

int EnlazaNombre(const std::string& origen, const std::string& nuevo) { return ::link(origen.c_str(), nuevo.c_str()); }

bool EstadoDe(const std::string& ruta, EstadoFichero& e) {
    struct stat s {};
    return Rellena(::stat(ruta.c_str(), &s), s, e);
}

bool EstadoDeEnlace(const std::string& ruta, EstadoFichero& e) {
    struct stat s {};
    return Rellena(::lstat(ruta.c_str(), &s), s, e);
}

bool EstadoDe(int fd, EstadoFichero& e) {
    struct stat s {};
    return Rellena(::fstat(fd, &s), s, e);
}

bool EsEjecutable(const std::string& ruta) { return ::access(ruta.c_str(), X_OK) == 0; }

int IdProceso() { return static_cast<int>(::getpid()); }

// Signal 0 only checks and sends nothing. pid must be positive, since kill takes 0 and negative
// numbers as groups of processes.
bool ProcesoVivo(int pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

bool SalidaEnTerminal() { return ::isatty(STDOUT_FILENO) != 0; }

std::string NombreSistema() {
    utsname u{};
    return ::uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : std::string();
}

std::string RutaModuloDe(const void* direccion) {
    Dl_info info{};
    // dladdr gives 0 on failure, the reverse of the calls above.
    if (::dladdr(direccion, &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

}  // namespace plataforma
