#include "platform/base/Biblioteca.h"

#include <dlfcn.h>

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
    manejador_ = dlopen(ruta_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!manejador_) throw ErrorBiblioteca("No se puede cargar la biblioteca " + ruta_.string() + UltimoErrorDl());
}

void* Biblioteca::Simbolo(const std::string& nombre) {
    Abre();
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

}  // namespace plataforma
