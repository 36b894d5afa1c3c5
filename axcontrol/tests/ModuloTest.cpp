// The library as a host meets it: its exported symbols, its registration in
// the user's store, its class factory and lock count, and the loader's
// refusals of libraries that others could have put or changed.
#include "axcontrol/tests/Host.h"

#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <set>

using namespace host;
namespace fs = std::filesystem;

namespace {

// The defined, global names of a shared library's dynamic symbol table.
std::set<std::string> SimbolosDinamicos(const std::string& ruta)
{
    const std::string b = pruebas::LeeBytes(ruta);
    const auto* cabecera = reinterpret_cast<const Elf64_Ehdr*>(b.data());
    const auto* secciones = reinterpret_cast<const Elf64_Shdr*>(b.data() + cabecera->e_shoff);
    std::set<std::string> nombres;
    for (int i = 0; i < cabecera->e_shnum; ++i) {
        if (secciones[i].sh_type != SHT_DYNSYM) continue;
        const char* cadenas = b.data() + secciones[secciones[i].sh_link].sh_offset;
        const auto* s = reinterpret_cast<const Elf64_Sym*>(b.data() + secciones[i].sh_offset);
        const std::size_t n = secciones[i].sh_size / sizeof(Elf64_Sym);
        for (std::size_t k = 1; k < n; ++k) {
            const int ligadura = ELF64_ST_BIND(s[k].st_info);
            if (s[k].st_shndx != SHN_UNDEF && (ligadura == STB_GLOBAL || ligadura == STB_WEAK))
                nombres.insert(cadenas + s[k].st_name);
        }
    }
    return nombres;
}

std::string Clsid() { return "CLSID\\" + TextoIdentificador(tamberlin::CLSID_RizivOZUX); }

}  // namespace

TEST(Tamberlin, ExportaSusEntradasSuMarcaYLasCatorceRutinasDelRegistro)
{
    const std::set<std::string> esperados{
        "DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer", "OleSelfRegister", "Register",
        "GrabaCadenaRegistro", "LeeCadenaRegistro", "GrabaFechaRegistro", "LeeFechaRegistro",
        "GrabaConfiguracion", "LeeConfiguracion", "GrabaValorEnteroConfiguracion", "LeeValorEnteroConfiguracion",
        "GrabaTamanoColumnaVentana", "LeeTamanoColumnaVentana", "BorraLasConfiguracionesDeVentanas",
        "BorraEntradaRegistro", "GrabaConfiguracionTextoRegistro", "LeeConfiguracionTextoRegistro"};
    std::set<std::string> exportados = SimbolosDinamicos(RutaTamberlin());
    // The version node the linker adds for the script is no symbol of ours.
    std::erase_if(exportados, [](const std::string& s) { return s.empty(); });
    EXPECT_EQ(exportados, esperados);
}

TEST(Tamberlin, LasRutinasDelRegistroSonLasDeFerrisca)
{
    void* h = dlopen(RutaTamberlin().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(h);
    auto graba = reinterpret_cast<int (*)(const char*, const char*, int)>(dlsym(h, "GrabaConfiguracionTextoRegistro"));
    auto lee = reinterpret_cast<int (*)(const char*, char*, int, int*)>(dlsym(h, "LeeConfiguracionTextoRegistro"));
    ASSERT_TRUE(graba && lee);
    ASSERT_EQ(graba("Fuente", "Arial", 12), 0);
    char b[32];
    int tamano = 0;
    EXPECT_EQ(lee("Fuente", b, sizeof b, &tamano), 0);
    EXPECT_STREQ(b, "Arial");
    EXPECT_EQ(tamano, 12);
    EXPECT_EQ(lee("NoEsta", b, sizeof b, &tamano), 1);
    EXPECT_STREQ(b, "");
}

TEST(Tamberlin, RegistraLasFilasDeLaClaseYSuBibliotecaDeTipos)
{
    RegistraTamberlin();
    const std::string k = Clsid(), ruta = fs::canonical(RutaTamberlin()).string();
    const std::string libid = TextoIdentificador(tamberlin::LIBID_Tamberlin);
    const struct {
        std::string clave, nombre, valor;
    } filas[] = {
        {k, "", "RizivOZUX Control"},
        {k + "\\InprocServer32", "", ruta},
        {k + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {"Tamberlin.RizivOZUX", "", "RizivOZUX Control"},
        {"Tamberlin.RizivOZUX\\CLSID", "", TextoIdentificador(tamberlin::CLSID_RizivOZUX)},
        {k + "\\ProgID", "", "Tamberlin.RizivOZUX"},
        {k + "\\Version", "", "1.0"},
        {k + "\\Typelib", "", libid},
        {k + "\\MiscStatus", "", "0"},
        {k + "\\MiscStatus\\1", "", "131473"},
        {k + "\\ToolboxBitmap32", "", ruta + ",1"},
        {k + "\\Control", "", ""},
        {k + "\\Verb", "", ""},
        {k + "\\Verb\\0", "", "Properties,0,2"},
        {"TypeLib\\" + libid + "\\1.0", "", "Tamberlin Library"},
        {"Interface\\" + TextoIdentificador(tamberlin::IID_IRizivOZUX) + "\\TypeLib", "", libid},
    };
    for (const auto& f : filas) EXPECT_EQ(LeeValorClases(f.clave, f.nombre).value_or("(falta)"), f.valor) << f.clave;

    // A second registration writes the same values again: the store is as it was.
    const std::string antes = pruebas::LeeBytes(std::getenv("FERRISCA_REGISTRO"));
    RegistraTamberlin();
    EXPECT_EQ(pruebas::LeeBytes(std::getenv("FERRISCA_REGISTRO")), antes);

    // Unregistering takes the class and its ProgID; the type library stays.
    ASSERT_EQ(LlamaRegistro(RutaTamberlin(), "DllUnregisterServer"), S_OK);
    EXPECT_FALSE(ExisteClaveClases(k));
    EXPECT_FALSE(ExisteClaveClases("Tamberlin.RizivOZUX"));
    EXPECT_TRUE(BibliotecaTiposRegistrada(tamberlin::LIBID_Tamberlin, "1.0"));
    EXPECT_TRUE(ExisteClaveClases("Interface\\" + TextoIdentificador(tamberlin::IID_IRizivOZUX)));
    Identificador c;
    EXPECT_EQ(ClaseDeNombre("Tamberlin.RizivOZUX", &c), REGDB_E_CLASSNOTREG);
}

TEST(Tamberlin, UnaSolaFabricaYElContadorDeBloqueos)
{
    RegistraTamberlin();
    void* h = dlopen(RutaTamberlin().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(h);
    auto obtiene = reinterpret_cast<FuncionDllGetClassObject>(dlsym(h, "DllGetClassObject"));
    auto descargable = reinterpret_cast<FuncionSinArgumentos>(dlsym(h, "DllCanUnloadNow"));
    ASSERT_TRUE(obtiene && descargable);

    Ref<IFabricaClases> f1, f2;
    ASSERT_EQ(obtiene(&tamberlin::CLSID_RizivOZUX, &IID_IFabricaClases, f1.Salida()), S_OK);
    ASSERT_EQ(obtiene(&tamberlin::CLSID_RizivOZUX, &IID_IDesconocido, f2.Salida()), S_OK);
    EXPECT_EQ(static_cast<IDesconocido*>(f1.get()), static_cast<IDesconocido*>(f2.get()));
    void* nada = &nada;
    EXPECT_EQ(obtiene(&tamberlin::IID_IRizivOZUX, &IID_IFabricaClases, &nada), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(nada, nullptr);
    EXPECT_EQ(obtiene(&tamberlin::CLSID_RizivOZUX, &IID_IFabricaClases, nullptr), E_POINTER);

    // The cached factory does not count; a live control and a lock do.
    EXPECT_EQ(descargable(), S_OK);
    {
        Ref<IRizivOZUX> c;
        ASSERT_EQ(f1->CreateInstance(nullptr, tamberlin::IID_IRizivOZUX, c.Salida()), S_OK);
        EXPECT_EQ(descargable(), S_FALSE);
    }
    EXPECT_EQ(descargable(), S_OK);
    f1->LockServer(1);
    EXPECT_EQ(descargable(), S_FALSE);
    f1->LockServer(0);
    EXPECT_EQ(descargable(), S_OK);
    // An outer object asks for the inner identity, nothing else.
    Ref<IRizivOZUX> agregado;
    EXPECT_EQ(f1->CreateInstance(f2.get(), tamberlin::IID_IRizivOZUX, agregado.Salida()), CLASS_E_NOAGGREGATION);
    EXPECT_FALSE(agregado);
    EXPECT_EQ(descargable(), S_OK);
}

namespace {

// An outer object that aggregates the control: it offers a property sink of
// its own and the control's interfaces as one object with one count.
class Exterior final : public INotificaPropiedades {
public:
    Resultado Agrega()
    {
        return CreaInstancia(tamberlin::CLSID_RizivOZUX, this, IID_IDesconocido, reinterpret_cast<void**>(&interior));
    }
    Resultado QueryInterface(const Identificador& iid, void** objeto) override
    {
        if (!objeto) return E_POINTER;
        *objeto = nullptr;
        if (iid == IID_IDesconocido || iid == IID_INotificaPropiedades) {
            *objeto = static_cast<INotificaPropiedades*>(this);
            AddRef();
            return S_OK;
        }
        return interior ? interior->QueryInterface(iid, objeto) : E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++referencias; }
    std::uint32_t Release() override
    {
        const std::uint32_t r = --referencias;
        if (r == 0) {
            if (interior) interior->Release();
            *destruido = true;
            delete this;
        }
        return r;
    }
    Resultado OnChanged(std::int32_t d) override
    {
        cambiadas.push_back(d);
        return S_OK;
    }
    Resultado OnRequestEdit(std::int32_t) override { return S_OK; }

    IDesconocido* interior = nullptr;
    std::uint32_t referencias = 1;
    std::vector<std::int32_t> cambiadas;
    bool* destruido = nullptr;
};

}  // namespace

// Aggregated in an outer object, the control is part of it: its interfaces
// find the outer one's and count on it, it works as alone, and it goes
// with the outer object.
TEST(Tamberlin, AgregadoEnUnObjetoExterior)
{
    RegistraTamberlin();
    void* h = dlopen(RutaTamberlin().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(h);
    auto descargable = reinterpret_cast<FuncionSinArgumentos>(dlsym(h, "DllCanUnloadNow"));
    ASSERT_TRUE(descargable);

    bool destruido = false;
    auto* exterior = new Exterior;
    exterior->destruido = &destruido;
    ASSERT_EQ(exterior->Agrega(), S_OK);
    ASSERT_TRUE(exterior->interior);
    EXPECT_EQ(descargable(), S_FALSE);
    {
        auto x = Pide<IRizivOZUX>(exterior, tamberlin::IID_IRizivOZUX);
        ASSERT_TRUE(x);
        EXPECT_EQ(exterior->referencias, 2u);  // the control's interface counts on the outer object
        // One identity: the outer object's, and its own interface through the control's.
        auto identidad = Pide<IDesconocido>(x.get(), IID_IDesconocido);
        EXPECT_EQ(identidad.get(), static_cast<IDesconocido*>(exterior));
        auto sumidero = Pide<INotificaPropiedades>(x.get(), IID_INotificaPropiedades);
        EXPECT_EQ(sumidero.get(), static_cast<INotificaPropiedades*>(exterior));
        // The inner identity is the control's own: another interface of it is the same control.
        auto puntos = Pide<IContenedorPuntosConexion>(exterior->interior, IID_IContenedorPuntosConexion);
        ASSERT_TRUE(puntos);
        // It works as alone: the outer object, connected as a sink, hears the change.
        std::uint32_t cookie = 0;
        ASSERT_EQ(Conecta(x.get(), IID_INotificaPropiedades, exterior, cookie), S_OK);
        TextoABI nombre(DeUtf8(DatosPrueba("portico_nudo_suelto.kse")));
        ASSERT_EQ(x->put_NombreFichero(nombre.get()), S_OK);
        TextoABI leido;
        ASSERT_EQ(x->get_NombreFichero(leido.Salida()), S_OK);
        EXPECT_EQ(leido.Utf8(), DatosPrueba("portico_nudo_suelto.kse"));
        EXPECT_EQ(exterior->cambiadas, std::vector<std::int32_t>{6});
        EXPECT_EQ(Desconecta(x.get(), IID_INotificaPropiedades, cookie), S_OK);
    }
    EXPECT_EQ(exterior->referencias, 1u);
    exterior->Release();
    EXPECT_TRUE(destruido);
    EXPECT_EQ(descargable(), S_OK);  // the control went with it

    // Asked for another interface with an outer object: refused, nothing made.
    Exterior otro;
    otro.referencias = 2;  // on the stack: never deleted
    Ref<IRizivOZUX> nada;
    EXPECT_EQ(CreaInstancia(tamberlin::CLSID_RizivOZUX, &otro, tamberlin::IID_IRizivOZUX, nada.Salida()),
              CLASS_E_NOAGGREGATION);
    EXPECT_FALSE(nada);
    EXPECT_EQ(descargable(), S_OK);
}

// `Register` puts the viewer on the palette page "Estructuras" under the
// control's class; a library that does not say it registers itself is not
// asked to.
TEST(Tamberlin, PaletaYRegistroPropio)
{
    void* h = dlopen(RutaTamberlin().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(h);
    const auto* marca = static_cast<const char*>(dlsym(h, "OleSelfRegister"));
    ASSERT_TRUE(marca);
    EXPECT_STREQ(marca, "1");
    auto registra = reinterpret_cast<FuncionSinArgumentos>(dlsym(h, "Register"));
    ASSERT_TRUE(registra);
    EXPECT_FALSE(LeeValorClases("Paleta\\Estructuras", "TRizivOZU"));
    ASSERT_EQ(registra(), S_OK);
    EXPECT_EQ(LeeValorClases("Paleta\\Estructuras", "TRizivOZU"), TextoIdentificador(tamberlin::CLSID_RizivOZUX));

    // The ABI's own library sits where libraries may be loaded from but
    // registers nothing: refused for the mark, before any entry point is sought.
    const std::string sinMarca = CarpetaCargador() + "/libcomponentesabi.so";
    ASSERT_EQ(MotivoRechazoBiblioteca(sinMarca), "");
    EXPECT_EQ(LlamaRegistro(sinMarca, "DllRegisterServer"), E_FAIL);
    const auto e = TomaError();
    ASSERT_TRUE(e);
    EXPECT_NE(e->descripcion.find("OleSelfRegister"), std::string::npos) << e->descripcion;
    EXPECT_EQ(LlamaRegistro(sinMarca, "DllUnregisterServer"), E_FAIL);
    TomaError();
}

TEST(Tamberlin, ElCargadorRechazaLoQueOtrosPuedenCambiar)
{
    const std::string original = RutaTamberlin();
    const fs::path fuera = pruebas::CarpetaTemporal() / "libtamberlin.so";
    fs::copy_file(original, fuera, fs::copy_options::overwrite_existing);
    // A copy in the program folder that anyone may write.
    const fs::path escribible = fs::path(original).parent_path() / ("libtamberlin_escribible_" + std::to_string(getpid()) + ".so");
    fs::copy_file(original, escribible, fs::copy_options::overwrite_existing);
    chmod(escribible.c_str(), 0666);
    // A link in the program folder to the copy outside it.
    const fs::path enlace = fs::path(original).parent_path() / ("libtamberlin_enlace_" + std::to_string(getpid()) + ".so");
    fs::create_symlink(fuera, enlace);
    // A copy of its own in a folder where anyone may create and rename files.
    const fs::path publica = pruebas::CarpetaTemporal() / "publica";
    fs::create_directories(publica);
    chmod(publica.c_str(), 0777);
    fs::copy_file(original, publica / "libtamberlin.so", fs::copy_options::overwrite_existing);

    const struct {
        std::string ruta;
        const char* motivo;
    } casos[] = {
        {"libtamberlin.so", "no es absoluta"},
        {fuera.string(), "carpeta del programa"},
        {escribible.string(), "otros usuarios pueden escribir"},
        {enlace.string(), "carpeta del programa"},
        {(fs::path(original).parent_path() / "no_existe.so").string(), "no existe"},
        {fs::path(original).parent_path().string(), "no es un fichero"},
        {(publica / "libtamberlin.so").string(), "otros usuarios pueden escribir en su carpeta"},
    };
    for (const auto& c : casos) {
        EXPECT_NE(MotivoRechazoBiblioteca(c.ruta).find(c.motivo), std::string::npos) << c.ruta;
        EXPECT_EQ(LlamaRegistro(c.ruta, "DllRegisterServer"), E_ACCESSDENIED) << c.ruta;
    }
    EXPECT_EQ(MotivoRechazoBiblioteca(original), "");
    // The installed library folder is the one the loader itself came from,
    // found at run time wherever the installation lies.
    EXPECT_EQ(CarpetaCargador(), fs::canonical(original).parent_path().string());

    // A store that names the outside copy, as any program of the user could
    // write it: the host is refused, told why, and nothing is loaded.
    RegistraTamberlin();
    const std::string almacen = std::getenv("FERRISCA_REGISTRO");
    std::string texto = pruebas::LeeBytes(almacen);
    const std::string real = fs::canonical(original).string();
    for (std::size_t i = texto.find(real); i != std::string::npos; i = texto.find(real, i + 1))
        texto.replace(i, real.size(), fuera.string());
    pruebas::EscribeBytes(almacen, texto);
    ASSERT_EQ(ServidorRegistrado(tamberlin::CLSID_RizivOZUX), fuera.string());
    Ref<IRizivOZUX> c;
    EXPECT_EQ(CreaInstancia(tamberlin::CLSID_RizivOZUX, nullptr, tamberlin::IID_IRizivOZUX, c.Salida()), E_ACCESSDENIED);
    EXPECT_FALSE(c);
    const auto e = TomaError();
    ASSERT_TRUE(e);
    EXPECT_NE(e->descripcion.find(fuera.string()), std::string::npos);
    for (const fs::path& p : {fuera, escribible})
        EXPECT_EQ(dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << p;

    fs::remove(escribible);
    fs::remove(enlace);
}
