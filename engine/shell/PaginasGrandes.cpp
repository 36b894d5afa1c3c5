#include "engine/shell/PaginasGrandes.h"

#include <cstring>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace motor::PaginasGrandes {
namespace {

constexpr char kVariable[] = "GLIBC_TUNABLES=";
constexpr size_t kLargoVariable = sizeof(kVariable) - 1;
// The setting's name, whatever value the user gave it.
constexpr char kNombreAjuste[] = "glibc.malloc.hugetlb=";

bool Empieza(const char* texto, const char* prefijo) { return std::strncmp(texto, prefijo, std::strlen(prefijo)) == 0; }

// True when `lista` (tunables separated by ':') names the setting.
bool NombraAjuste(const char* lista) {
    for (const char* p = lista; *p;) {
        if (Empieza(p, kNombreAjuste)) return true;
        const char* dos = std::strchr(p, ':');
        if (!dos) break;
        p = dos + 1;
    }
    return false;
}

// "[never]" in the kernel's switch: no huge pages to ask for. Unreadable: try.
bool KernelSinPaginasGrandes() {
    const int f = ::open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC);
    if (f < 0) return false;
    char linea[128] = {};
    const ssize_t n = ::read(f, linea, sizeof linea - 1);
    ::close(f);
    return n > 0 && std::strstr(linea, "[never]") != nullptr;
}

// Valgrind puts its own allocator in place (and a restart would leave it).
bool BajoValgrind(char* const* entorno) {
    for (char* const* e = entorno; *e; ++e)
        if (Empieza(*e, "LD_PRELOAD=") && std::strstr(*e, "vgpreload")) return true;
    return false;
}

}  // namespace

bool ComponeEntorno(char* const* entorno, char* texto, size_t capacidadTexto, char** salida, size_t capacidadSalida) {
    size_t n = 0;
    char* const* entrada = nullptr;  // the first GLIBC_TUNABLES
    for (char* const* e = entorno; *e; ++e) {
        if (Empieza(*e, kVariable)) {
            if (NombraAjuste(*e + kLargoVariable)) return false;
            if (!entrada) entrada = e;
        }
        ++n;
    }
    const char* anterior = entrada ? *entrada + kLargoVariable : nullptr;
    const size_t largoAnterior = anterior ? std::strlen(anterior) : 0;
    const size_t largo = kLargoVariable + largoAnterior + (largoAnterior ? 1 : 0) + sizeof(kAjuste);
    if (largo > capacidadTexto || n + 2 > capacidadSalida) return false;
    std::memcpy(texto, kVariable, kLargoVariable);
    char* p = texto + kLargoVariable;
    if (largoAnterior) {
        std::memcpy(p, anterior, largoAnterior);
        p += largoAnterior;
        *p++ = ':';
    }
    std::memcpy(p, kAjuste, sizeof(kAjuste));  // with its terminator
    // The first GLIBC_TUNABLES takes the setting; the rest stays as it was.
    size_t k = 0;
    for (char* const* e = entorno; *e; ++e) salida[k++] = e == entrada ? texto : *e;
    if (!entrada) salida[k++] = texto;
    salida[k] = nullptr;
    return true;
}

void RetieneMemoriaLiberada() {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

void Arranca(int /*argc*/, char** argv, char** entorno) {
    if (entorno && argv && !BajoValgrind(entorno)) {
        // On the stack: nothing of the program has initialised yet.
        char texto[4096];
        char* salida[2048];
        if (ComponeEntorno(entorno, texto, sizeof texto, salida, sizeof salida / sizeof salida[0]) &&
            !KernelSinPaginasGrandes())
            ::execve("/proc/self/exe", argv, salida);
        // Not restarted (no /proc, …): the run goes on with ordinary pages.
    }
    RetieneMemoriaLiberada();
}

}  // namespace motor::PaginasGrandes
