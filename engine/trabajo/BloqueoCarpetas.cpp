#include "engine/trabajo/BloqueoCarpetas.h"

#include "engine/trabajo/EstadoCalculo.h"
#include "platform/base/Texto1252.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace motor::BloqueoCarpetas {

namespace {

namespace fs = std::filesystem;

// A lock held by this process: its file's identity and the descriptor that
// holds it, never closed while the file is there: the lock lasts the run.
struct Tomada {
    dev_t dispositivo;
    ino_t nodo;
    int fd;
};

std::vector<Tomada>& Tomadas() {
    static std::vector<Tomada> t;
    return t;
}

// Whether this process holds a lock on the file `fd` is open on, however its
// path was spelt (a second lock of one file from this process would conflict
// with the first). Told by the open file itself: nothing is asked of the
// folders on the way. A lock on a file that has gone is let go.
bool EsTomada(int fd) {
    struct stat s {};
    if (::fstat(fd, &s) != 0) return false;
    std::erase_if(Tomadas(), [](const Tomada& t) {
        struct stat h {};
        if (::fstat(t.fd, &h) == 0 && h.st_nlink > 0) return false;
        ::close(t.fd);
        return true;
    });
    return std::any_of(Tomadas().begin(), Tomadas().end(),
                       [&s](const Tomada& t) { return t.dispositivo == s.st_dev && t.nodo == s.st_ino; });
}

void Guarda(int fd) {
    struct stat s {};
    ::fstat(fd, &s);
    Tomadas().push_back({s.st_dev, s.st_ino, fd});
}

// Whether `fd` is still the file at `ruta`: a lock counts only while the file
// it is on is still there (not removed, nor replaced by a new one).
bool EsElFichero(int fd, const std::string& ruta) {
    struct stat abierto {}, ahora {};
    return ::fstat(fd, &abierto) == 0 && ::stat(ruta.c_str(), &ahora) == 0 && abierto.st_dev == ahora.st_dev &&
           abierto.st_ino == ahora.st_ino;
}

// The path a message names, its links resolved: asked only when there is a conflict to report.
std::string ParaMensaje(const std::string& ruta) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(ruta, ec);
    return plataforma::DeUtf8(ec ? ruta : p.string());
}

}  // namespace

void Bloquea(const std::vector<std::string>& carpetas) {
    for (const std::string& carpeta : carpetas) {
        if (carpeta.empty()) continue;
        const std::string ruta = (fs::path(carpeta) / kFicheroBloqueo).string();
        // Never through a link: in a shared folder it could lead to anyone's file.
        const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) continue;
        if (EsTomada(fd)) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                throw ErrorArranque("Otro cálculo está usando la carpeta " + ParaMensaje(carpeta) +
                                    ". Espere a que termine y vuelva a calcular.");
            continue;
        }
        Guarda(fd);
    }
}

void BloqueaFichero(const std::string& ruta) {
    // The file a link leads to is the one the run reads and replaces.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (EsTomada(fd)) {
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw ErrorArranque("Otro cálculo está usando el fichero " + ParaMensaje(ruta) +
                                ". Espere a que termine y vuelva a calcular.");
        return;
    }
    // Taken after a run that replaced the file: the lock is on a file that is no longer there.
    if (!EsElFichero(fd, ruta)) {
        ::close(fd);
        throw ErrorArranque("El fichero " + ParaMensaje(ruta) + " ha cambiado mientras empezaba el cálculo. Vuelva a calcular.");
    }
    Guarda(fd);
}

}  // namespace motor::BloqueoCarpetas
