#include "engine/trabajo/BloqueoCarpetas.h"

#include "engine/trabajo/EstadoCalculo.h"
#include "platform/base/Texto1252.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>

namespace motor::BloqueoCarpetas {

namespace {

namespace fs = std::filesystem;

// Lock files held by this process, by folder; never closed: the lock lasts the run.
std::map<std::string, int>& Tomadas() {
    static std::map<std::string, int> t;
    return t;
}

// Whether `fd` is still the file at `ruta`: a held lock counts only while the
// file it is on is still there (not removed, nor replaced by a new one).
bool EsElFichero(int fd, const std::string& ruta) {
    struct stat abierto {}, ahora {};
    return ::fstat(fd, &abierto) == 0 && ::stat(ruta.c_str(), &ahora) == 0 && abierto.st_dev == ahora.st_dev &&
           abierto.st_ino == ahora.st_ino;
}

// Held already by this process, on the file that is at `ruta` now. A lock on
// a file that has gone is let go, so that the file there now is locked.
bool Tomada(const std::string& clave, const std::string& ruta) {
    const auto t = Tomadas().find(clave);
    if (t == Tomadas().end()) return false;
    if (EsElFichero(t->second, ruta)) return true;
    ::close(t->second);
    Tomadas().erase(t);
    return false;
}

std::string Normal(const std::string& carpeta) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(carpeta, ec);
    return ec ? carpeta : p.string();
}

}  // namespace

void Bloquea(const std::vector<std::string>& carpetas) {
    for (const std::string& carpeta : carpetas) {
        if (carpeta.empty()) continue;
        const std::string clave = Normal(carpeta);
        const std::string ruta = (fs::path(clave) / kFicheroBloqueo).string();
        if (Tomada(clave, ruta)) continue;
        // Never through a link: in a shared folder it could lead to anyone's file.
        const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                throw ErrorArranque("Otro cálculo está usando la carpeta " + plataforma::DeUtf8(clave) +
                                    ". Espere a que termine y vuelva a calcular.");
            continue;
        }
        Tomadas()[clave] = fd;
    }
}

void BloqueaFichero(const std::string& ruta) {
    const std::string clave = Normal(ruta);
    if (Tomada(clave, clave)) return;
    const int fd = ::open(clave.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw ErrorArranque("Otro cálculo está usando el fichero " + plataforma::DeUtf8(clave) +
                                ". Espere a que termine y vuelva a calcular.");
        return;
    }
    // Taken after a run that replaced the file: the lock is on a file that is no longer there.
    if (!EsElFichero(fd, clave)) {
        ::close(fd);
        throw ErrorArranque("El fichero " + plataforma::DeUtf8(clave) +
                            " ha cambiado mientras empezaba el cálculo. Vuelva a calcular.");
    }
    Tomadas()[clave] = fd;
}

}  // namespace motor::BloqueoCarpetas
