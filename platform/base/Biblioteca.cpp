/*
 * Opens shared libraries on demand and finds the folders the program runs from and can keep files
 * in. Looking up a symbol opens its library first, so callers need no separate open, and the
 * handle lasts until the object is destroyed; an address taken from it must not be used after
 * that.
 */
#include "platform/base/Biblioteca.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace plataforma {

namespace {
std::string UltimoErrorDl() {
    const char* e = dlerror();
    return e ? std::string(" (") + e + ")" : std::string();
}
}  // namespace

Biblioteca::~Biblioteca() {
    if (manejador_) dlclose(manejador_);
}

void Biblioteca::Abre() {
    if (manejador_) return;
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails at opening
    // and not in the middle of a later call.
    manejador_ = dlopen(ruta_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!manejador_) throw ErrorBiblioteca("No se puede cargar la biblioteca " + ruta_.string() + UltimoErrorDl());
}

void* Biblioteca::Simbolo(const std::string& nombre) {
    Abre();
    // Drops any older error, so the text added below belongs to this lookup.
    dlerror();
    void* p = dlsym(manejador_, nombre.c_str());
    if (!p)
        throw ErrorBiblioteca("No se encuentra la función " + nombre + " en la biblioteca " + ruta_.string() +
                              UltimoErrorDl());
    return p;
}

std::string CarpetaPrograma() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("No se puede averiguar la carpeta del programa (" + ec.message() + ")");
    std::string carpeta = exe.parent_path().string();
    if (carpeta.empty() || carpeta.back() != '/') carpeta += '/';
    return carpeta;
}

std::string CarpetaDatosUsuario() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;  // relative values are ignored, as the convention says
    else if (const char* casa = std::getenv("HOME"); casa && *casa)
        base = std::filesystem::path(casa) / ".local" / "share";
    else
        throw std::runtime_error("No se sabe dónde guardar los datos del usuario: no hay HOME ni XDG_DATA_HOME");
    return (base / "lignova").string() + "/";
}

bool CarpetaEscribible(const std::filesystem::path& carpeta) {
    std::error_code ec;
    if (!std::filesystem::is_directory(carpeta, ec)) return false;
    std::string prueba = (carpeta / ".lignova-escritura-XXXXXX").string();
    // mkstemp fills in the X's inside `prueba` itself, which then names the new file to remove.
    const int fd = ::mkstemp(prueba.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(prueba.c_str());
    return true;
}

}  // namespace plataforma
