#include "engine/trabajo/BloqueoCarpetas.h"

#include "engine/trabajo/EstadoCalculo.h"
#include "platform/base/Sistema.h"
#include "platform/base/Texto1252.h"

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
    plataforma::EstadoFichero fichero;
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
    plataforma::EstadoFichero s;
    if (!plataforma::EstadoDe(fd, s)) return false;
    std::erase_if(Tomadas(), [](const Tomada& t) {
        plataforma::EstadoFichero h;
        if (plataforma::EstadoDe(t.fd, h) && h.enlaces > 0) return false;
        plataforma::CierraDescriptor(t.fd);
        return true;
    });
    return std::any_of(Tomadas().begin(), Tomadas().end(),
                       [&s](const Tomada& t) { return t.fichero.MismoFichero(s); });
}

void Guarda(int fd) {
    plataforma::EstadoFichero s;
    plataforma::EstadoDe(fd, s);
    Tomadas().push_back({s, fd});
}

// Whether `fd` is still the file at `ruta`: a lock counts only while the file
// it is on is still there (not removed, nor replaced by a new one).
bool EsElFichero(int fd, const std::string& ruta) {
    plataforma::EstadoFichero abierto, ahora;
    return plataforma::EstadoDe(fd, abierto) && plataforma::EstadoDe(ruta, ahora) && abierto.MismoFichero(ahora);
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
        namespace ap = plataforma::apertura;
        const int fd = plataforma::AbreDescriptor(ruta, ap::LecturaEscritura | ap::Crea | ap::SinEnlace);
        if (fd < 0) continue;
        if (EsTomada(fd)) {
            plataforma::CierraDescriptor(fd);
            continue;
        }
        if (!plataforma::BloqueaDescriptor(fd, false)) {
            const int error = errno;
            plataforma::CierraDescriptor(fd);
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
    const int fd = plataforma::AbreDescriptor(ruta, plataforma::apertura::Lectura);
    if (fd < 0) return;
    if (EsTomada(fd)) {
        plataforma::CierraDescriptor(fd);
        return;
    }
    if (!plataforma::BloqueaDescriptor(fd, false)) {
        const int error = errno;
        plataforma::CierraDescriptor(fd);
        if (error == EWOULDBLOCK)
            throw ErrorArranque("Otro cálculo está usando el fichero " + ParaMensaje(ruta) +
                                ". Espere a que termine y vuelva a calcular.");
        return;
    }
    // Taken after a run that replaced the file: the lock is on a file that is no longer there.
    if (!EsElFichero(fd, ruta)) {
        plataforma::CierraDescriptor(fd);
        throw ErrorArranque("El fichero " + ParaMensaje(ruta) + " ha cambiado mientras empezaba el cálculo. Vuelva a calcular.");
    }
    Guarda(fd);
}

}  // namespace motor::BloqueoCarpetas
