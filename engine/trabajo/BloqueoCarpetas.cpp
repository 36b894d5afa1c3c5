#include "engine/trabajo/BloqueoCarpetas.h"

#include "engine/shell/EstadoCalculo.h"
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
        if (Tomadas().count(clave)) continue;
        const std::string ruta = (fs::path(clave) / kFicheroBloqueo).string();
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
    if (Tomadas().count(clave)) return;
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
    struct stat abierto {}, ahora {};
    if (::fstat(fd, &abierto) != 0 || ::stat(clave.c_str(), &ahora) != 0 || abierto.st_dev != ahora.st_dev ||
        abierto.st_ino != ahora.st_ino) {
        ::close(fd);
        throw ErrorArranque("El fichero " + plataforma::DeUtf8(clave) +
                            " ha cambiado mientras empezaba el cálculo. Vuelva a calcular.");
    }
    Tomadas()[clave] = fd;
}

}  // namespace motor::BloqueoCarpetas
