// The library's module: its four entry points, the one cached class factory
// and the registration of the control in the user's registry store.
#include "axcontrol/RizivOZUImpl.h"
#include "axcontrol/TablaTipos.h"

#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Sistema.h"

#include <filesystem>

#define TAMBERLIN_EXPORTA extern "C" __attribute__((visibility("default")))

namespace tamberlin {

using namespace componentes;

namespace {

// Registration values of the control.
constexpr int EstadoOle = 131473;  // recompose on resize, cannot link inside, inside-out, activate when visible, site first
constexpr const char* VerboPropiedades = "Properties,0,2";
// The viewer's place on the component palette.
constexpr const char* PaginaPaleta = "Estructuras";
constexpr const char* ComponentePaleta = "TRizivOZU";

class FabricaRizivOZUX final : public IFabricaClases {
public:
    Resultado QueryInterface(const Identificador& iid, void** objeto) override
    {
        if (!objeto) return E_POINTER;
        *objeto = nullptr;
        if (iid != IID_IDesconocido && iid != IID_IFabricaClases) return E_NOINTERFACE;
        *objeto = static_cast<IFabricaClases*>(this);
        return S_OK;
    }
    // Kept until the library is unloaded: its references keep nothing alive,
    // and it does not count in the lock count.
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    Resultado CreateInstance(IDesconocido* exterior, const Identificador& iid, void** objeto) override
    {
        return TRizivOZUXImpl::Crea(exterior, iid, objeto);
    }
    Resultado LockServer(std::int32_t bloquea) override
    {
        if (bloquea) SumaBloqueo();
        else RestaBloqueo();
        return S_OK;
    }
};

// Made at the first request (two threads asking at once get the same one).
FabricaRizivOZUX& Fabrica()
{
    static FabricaRizivOZUX unica;
    return unica;
}

// The library's own full file name, as the loader opened it.
std::string RutaModulo()
{
    const std::string ruta = plataforma::RutaModuloDe(reinterpret_cast<const void*>(&Fabrica));
    if (ruta.empty())
        throw std::runtime_error("No se puede averiguar la ruta de la biblioteca Tamberlin");
    std::error_code ec;
    const auto real = std::filesystem::canonical(ruta, ec);
    return ec ? ruta : real.string();
}

std::string Clave(const std::string& resto) { return std::string(ClaveClases) + "\\" + resto; }

// The type table's registration: the library, its two interfaces.
void RegistraTipos(plataforma::AlmacenRegistro& a, const std::string& modulo)
{
    const std::string libid = TextoIdentificador(LIBID_Tamberlin);
    const std::string version = Clave("TypeLib\\" + libid + "\\" + VersionBibliotecaTipos);
    a.EscribeTexto(version, "", BibliotecaTamberlin.ayuda);
    a.EscribeTexto(version + "\\FLAGS", "", "2");  // a control's library
    a.EscribeTexto(version + "\\HELPDIR", "", std::filesystem::path(modulo).parent_path().string());
    a.EscribeTexto(version + "\\409\\linux", "", modulo);
    const std::pair<Identificador, const char*> interfaces[] = {{IID_IRizivOZUX, "IRizivOZUX"},
                                                                {DIID_IRizivOZUXEvents, "IRizivOZUXEvents"}};
    for (const auto& [iid, nombre] : interfaces) {
        const std::string k = Clave("Interface\\" + TextoIdentificador(iid));
        a.EscribeTexto(k, "", nombre);
        a.EscribeTexto(k + "\\TypeLib", "", libid);
        a.EscribeTexto(k + "\\TypeLib", "Version", VersionBibliotecaTipos);
    }
}

// The class's rows, in their order, then the type table's registration.
void Registra(plataforma::AlmacenRegistro& a, const std::string& modulo)
{
    const std::string clsid = TextoIdentificador(CLSID_RizivOZUX);
    const std::string k = Clave("CLSID\\" + clsid);
    a.EscribeTexto(k, "", DescripcionRizivOZUX);
    a.EscribeTexto(k + "\\InprocServer32", "", modulo);
    a.EscribeTexto(k + "\\InprocServer32", "ThreadingModel", "Apartment");
    a.EscribeTexto(Clave(ProgIDRizivOZUX), "", DescripcionRizivOZUX);
    a.EscribeTexto(Clave(std::string(ProgIDRizivOZUX) + "\\CLSID"), "", clsid);
    a.EscribeTexto(k + "\\ProgID", "", ProgIDRizivOZUX);
    a.EscribeTexto(k + "\\Version", "",
                   std::to_string(BibliotecaTamberlin.mayor) + "." + std::to_string(BibliotecaTamberlin.menor));
    a.EscribeTexto(k + "\\Typelib", "", TextoIdentificador(LIBID_Tamberlin));
    a.EscribeTexto(k + "\\MiscStatus", "", "0");
    a.EscribeTexto(k + "\\MiscStatus\\1", "", std::to_string(EstadoOle));
    a.EscribeTexto(k + "\\ToolboxBitmap32", "", modulo + ",1");
    a.EscribeTexto(k + "\\Control", "", "");
    a.EscribeTexto(k + "\\Verb", "", "");
    a.EscribeTexto(k + "\\Verb\\0", "", VerboPropiedades);
    RegistraTipos(a, modulo);
}

template <class F>
Resultado ProtegeRegistro(F&& f) noexcept
{
    try {
        f();
        return S_OK;
    } catch (const std::exception& e) {
        return ErrorDeExcepcion(e.what());
    } catch (...) {
        return ErrorDeExcepcion("Excepci\xF3n al registrar el control");
    }
}

}  // namespace

}  // namespace tamberlin

using namespace tamberlin;

TAMBERLIN_EXPORTA componentes::Resultado DllCanUnloadNow() { return Bloqueos() == 0 ? componentes::S_OK : componentes::S_FALSE; }

TAMBERLIN_EXPORTA componentes::Resultado DllGetClassObject(const componentes::Identificador* clase, const componentes::Identificador* iid,
                                                   void** objeto)
{
    if (!objeto) return componentes::E_POINTER;
    *objeto = nullptr;
    if (!clase || !iid) return componentes::E_POINTER;
    if (*clase != CLSID_RizivOZUX) return componentes::CLASS_E_CLASSNOTAVAILABLE;
    return Fabrica().QueryInterface(*iid, objeto);
}

// The library registers itself: hosts and installers read this before
// they call DllRegisterServer.
extern "C" __attribute__((visibility("default"))) const char OleSelfRegister[] = "1";

// The viewer on the page "Estructuras" of the component palette, under the
// control's class: what a form designer of the suite offers to place.
TAMBERLIN_EXPORTA componentes::Resultado Register()
{
    return ProtegeRegistro([] {
        plataforma::AlmacenRegistro almacen;
        almacen.EscribeTexto(std::string(componentes::ClavePaleta) + "\\" + PaginaPaleta, ComponentePaleta,
                             componentes::TextoIdentificador(CLSID_RizivOZUX));
    });
}

// The paths are stored as they are: Linux has no short names.
TAMBERLIN_EXPORTA componentes::Resultado DllRegisterServer()
{
    return ProtegeRegistro([] {
        plataforma::AlmacenRegistro almacen;
        Registra(almacen, RutaModulo());
    });
}

// The class and its ProgID go; the type table's registration stays.
TAMBERLIN_EXPORTA componentes::Resultado DllUnregisterServer()
{
    return ProtegeRegistro([] {
        plataforma::AlmacenRegistro almacen;
        almacen.BorraClave(std::string(componentes::ClaveClases) + "\\CLSID\\" + componentes::TextoIdentificador(CLSID_RizivOZUX));
        almacen.BorraClave(std::string(componentes::ClaveClases) + "\\" + ProgIDRizivOZUX);
    });
}
