/*
 * Takes an exclusive lock on a lock file in each given folder and holds it until the process ends.
 * Only a lock already held elsewhere stops the start; a folder whose lock file cannot be opened or
 * locked for another reason is passed over.
 */
#include "engine/shell/BloqueoCarpetas.h"

#include "engine/shell/EstadoCalculo.h"
#include "platform/base/Texto1252.h"

#include <fcntl.h>
#include <sys/file.h>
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

// Two spellings of one folder must give one key; if the path cannot be resolved, the text as given
// serves.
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
        // A flock belongs to the opened file, so opening it again here would clash with this
        // process's own lock.
        if (Tomadas().count(clave)) continue;
        const std::string ruta = (fs::path(clave) / kFicheroBloqueo).string();
        const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Kept before close, which may overwrite errno.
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

}  // namespace motor::BloqueoCarpetas
