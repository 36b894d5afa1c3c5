// The checked loader: a host makes a registered class's objects from the
// library the registry store names. The store is the user's own file, so a
// path in it is outside input: only a library that the user or root owns,
// that others cannot replace, in the program's folder or the folder this
// loader was itself loaded from (the installation's library folder, wherever
// the installation lies), is ever loaded.
#include "platform/base/abi/ComponentesABI.h"

#include "platform/base/Biblioteca.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace componentes {

namespace fs = std::filesystem;

namespace {

bool MismaCarpeta(const fs::path& a, const std::string& b)
{
    std::error_code ec;
    const fs::path cb = fs::canonical(b, ec);
    return !ec && a == cb;
}

Resultado Falla(Resultado r, const std::string& mensaje1252)
{
    if (IInfoError* e = CreaInfoError(IID_IDesconocido, u"Componentes", De1252(mensaje1252))) {
        FijaInfoError(e);
        e->Release();
    }
    return r;
}

// Libraries loaded so far, by their real path. They stay loaded: a library
// that made Qt objects cannot be unloaded safely.
std::mutex cerrojo;
std::map<std::string, void*>& Cargadas()
{
    static std::map<std::string, void*> m;
    return m;
}

// The library at `ruta` after the checks, loaded; its handle, or null with the error set.
void* Carga(const std::string& ruta, Resultado& r)
{
    if (const std::string motivo = MotivoRechazoBiblioteca(ruta); !motivo.empty()) {
        r = Falla(E_ACCESSDENIED, "No se carga la biblioteca \"" + ruta + "\": " + motivo);
        return nullptr;
    }
    std::error_code ec;
    const std::string real = fs::canonical(ruta, ec).string();
    std::lock_guard<std::mutex> bloqueo(cerrojo);
    if (auto i = Cargadas().find(real); i != Cargadas().end()) return i->second;
    void* h = dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        r = Falla(E_FAIL, "No se puede cargar la biblioteca \"" + ruta + "\": " + (e ? e : ""));
        return nullptr;
    }
    Cargadas()[real] = h;
    return h;
}

}  // namespace

std::string CarpetaCargador()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&CarpetaCargador), &info) == 0 || !info.dli_fname) return {};
    std::error_code ec;
    const fs::path real = fs::canonical(info.dli_fname, ec);
    return ec ? std::string() : real.parent_path().string();
}

namespace {

// A file or folder that only this user or root can change.
std::string MotivoRechazoPropietario(const std::string& ruta, bool carpeta)
{
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) return "no existe";
    if (st.st_uid != ::geteuid() && st.st_uid != 0) return carpeta ? "su carpeta pertenece a otro usuario" : "pertenece a otro usuario";
    if (st.st_mode & S_IWOTH)
        return carpeta ? "otros usuarios pueden escribir en su carpeta" : "otros usuarios pueden escribir en ella";
    return {};
}

}  // namespace

std::string MotivoRechazoBiblioteca(const std::string& ruta)
{
    const fs::path p(ruta);
    if (ruta.empty() || !p.is_absolute()) return "la ruta no es absoluta";
    std::error_code ec;
    const fs::path real = fs::canonical(p, ec);
    if (ec) return "no existe";
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0) return "no existe";
    if (!S_ISREG(st.st_mode)) return "no es un fichero";
    if (std::string motivo = MotivoRechazoPropietario(real.string(), false); !motivo.empty()) return motivo;
    const fs::path carpeta = real.parent_path();
    // Whoever may write in the folder may replace the library in it.
    if (std::string motivo = MotivoRechazoPropietario(carpeta.string(), true); !motivo.empty()) return motivo;
    std::string programa;
    try {
        programa = plataforma::CarpetaPrograma();
    } catch (...) {
    }
    const std::string instaladas = CarpetaCargador();
    if (!(!programa.empty() && MismaCarpeta(carpeta, programa)) && !(!instaladas.empty() && MismaCarpeta(carpeta, instaladas)))
        return "no est\xE1 en la carpeta del programa ni en la de bibliotecas instaladas";
    return {};
}

namespace {

Resultado ClaseDeNombreSinGuarda(const char* nombre, Identificador* clsid)
{
    if (!nombre || !clsid) return E_POINTER;
    if (auto id = LeeIdentificador(nombre)) {
        *clsid = *id;
        return S_OK;
    }
    if (auto id = ClaseDeProgID(nombre)) {
        *clsid = *id;
        return S_OK;
    }
    return Falla(REGDB_E_CLASSNOTREG, std::string("La clase \"") + nombre + "\" no est\xE1 registrada");
}

Resultado DaObjetoClaseSinGuarda(const Identificador& clsid, const Identificador& iid, void** objeto)
{
    if (!objeto) return E_POINTER;
    *objeto = nullptr;
    const auto ruta = ServidorRegistrado(clsid);
    if (!ruta) return Falla(REGDB_E_CLASSNOTREG, "La clase " + TextoIdentificador(clsid) + " no est\xE1 registrada");
    Resultado r = S_OK;
    void* h = Carga(*ruta, r);
    if (!h) return r;
    auto f = reinterpret_cast<FuncionDllGetClassObject>(dlsym(h, "DllGetClassObject"));
    if (!f) return Falla(E_FAIL, "La biblioteca \"" + *ruta + "\" no sirve clases");
    return f(&clsid, &iid, objeto);
}

Resultado LlamaRegistroSinGuarda(const std::string& ruta, const char* entrada)
{
    if (!entrada) return E_POINTER;
    Resultado r = S_OK;
    void* h = Carga(ruta, r);
    if (!h) return r;
    const std::string_view e(entrada);
    if (e == "DllRegisterServer" || e == "DllUnregisterServer") {
        const auto* marca = static_cast<const char*>(dlsym(h, "OleSelfRegister"));
        if (!marca || std::string_view(marca) != "1")
            return Falla(E_FAIL, "La biblioteca \"" + ruta + "\" no dice que se registre sola (OleSelfRegister)");
    }
    auto f = reinterpret_cast<FuncionSinArgumentos>(dlsym(h, entrada));
    if (!f) return Falla(E_FAIL, "La biblioteca \"" + ruta + "\" no tiene " + entrada);
    return f();
}

// No exception leaves the loader's functions: a host calls them as it calls slots.
template <class F>
Resultado SinExcepciones(F&& f) noexcept
{
    try {
        return f();
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace

Resultado ClaseDeNombre(const char* nombre, Identificador* clsid)
{
    return SinExcepciones([&] { return ClaseDeNombreSinGuarda(nombre, clsid); });
}

Resultado DaObjetoClase(const Identificador& clsid, const Identificador& iid, void** objeto)
{
    return SinExcepciones([&] { return DaObjetoClaseSinGuarda(clsid, iid, objeto); });
}

Resultado LlamaRegistro(const std::string& ruta, const char* entrada)
{
    return SinExcepciones([&] { return LlamaRegistroSinGuarda(ruta, entrada); });
}

Resultado CreaInstancia(const Identificador& clsid, IDesconocido* exterior, const Identificador& iid, void** objeto)
{
    if (!objeto) return E_POINTER;
    *objeto = nullptr;
    void* f = nullptr;
    const Resultado r = DaObjetoClase(clsid, IID_IFabricaClases, &f);
    if (Fallo(r)) return r;
    auto* fabrica = static_cast<IFabricaClases*>(f);
    const Resultado c = fabrica->CreateInstance(exterior, iid, objeto);
    fabrica->Release();
    return c;
}

}  // namespace componentes
