// A fresh installation: an empty home, no stored settings, the engine and its
// data copied into a program folder of their own. The first run writes the
// default folder layout, creates its folders and seeds the tables, and then
// calculates each example exactly as in a prepared layout. A stored layout is
// never changed, and a stored folder that is missing or cannot be written
// stops the engine with one message naming it.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

const std::string kClave = "\\Software\\Ferrisca";
using e2e::kNadie;
using e2e::Propietario;

struct Fila {
    const char* fichero;
    bool espacial;
};
const Fila kEjemplos[] = {
    {"nave_acero.kse", false}, {"cercha_acero.kse", false}, {"portico_madera.kse", false}, {"edificio_3d.kse", true}};

std::vector<std::string> Argumentos(const Fila& f, const fs::path& modelo) {
    std::vector<std::string> a{"/fichero", modelo.string()};
    if (f.espacial) a.push_back("/3D");
    return a;
}

bool EsRoot() { return geteuid() == 0; }

// What one run leaves to compare: exit status, messages and listing with the
// run's own folders written as "<programa>", and the results beside the file.
struct Resultado {
    int estado = -1;
    std::string errores, listado, rfi;
    std::map<std::string, std::string> trabajo;  // the work files of project 20
};

std::string SinCarpeta(std::string t, const std::string& carpeta) {
    for (size_t p; (p = t.find(carpeta)) != std::string::npos;) t.replace(p, carpeta.size(), "<programa>/");
    return t;
}

// The names of the work files that one run has and the other has not, or with other bytes.
std::string Diferentes(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string t;
    for (const auto& [nombre, bytes] : a)
        if (auto o = b.find(nombre); o == b.end() || o->second != bytes) t += nombre + " ";
    for (const auto& [nombre, bytes] : b)
        if (!a.contains(nombre)) t += nombre + " ";
    return t;
}

Resultado Recoge(const Salida& s, const fs::path& programa, const fs::path& modelo) {
    Resultado r;
    r.estado = s.estado;
    const std::string prefijo = programa.string() + "/";
    r.errores = SinCarpeta(s.errores, prefijo);
    if (fs::exists(programa / "RESULTAD.20")) r.listado = SinCarpeta(pruebas::LeeBytes(programa / "RESULTAD.20"), prefijo);
    if (const fs::path rfi = fs::path(modelo).replace_extension(".RFI"); fs::exists(rfi)) r.rfi = pruebas::LeeBytes(rfi);
    if (fs::is_directory(programa / "PROYEC20"))
        for (const auto& e : fs::directory_iterator(programa / "PROYEC20"))
            r.trabajo[e.path().filename().string()] = SinCarpeta(pruebas::LeeBytes(e.path()), prefijo);
    return r;
}

class PrimeraEjecucion : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Another user must be able to reach the folders below.
        fs::permissions(pruebas::CarpetaTemporal(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        carpeta = pruebas::CarpetaTemporal() / (std::string("primera_") + info->name());
        fs::remove_all(carpeta);
        instalado = carpeta / "instalado";
        casa = carpeta / "casa";
        fs::create_directories(instalado);
        fs::create_directories(casa);
        fs::permissions(carpeta, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // An installation: the engine, its library and the tables folder with its data.
        fs::copy_file(LIGNOVA, instalado / "lignova");
        fs::copy_file(FERRISCA_DLL8, instalado / "libferriscadll8.so");
        fs::copy_file(fs::path(FERRISCA_DLL8).parent_path() / "libferriscadll8_ventanas.so",
                      instalado / "libferriscadll8_ventanas.so");
        fs::copy(TABLAS_PROGRAMA, instalado / "TABLAS", fs::copy_options::recursive);
        // An empty home and no stored settings; nothing of the test process's own.
        ::setenv("HOME", casa.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (casa / ".config").c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        registro = casa / "registro";
        ::setenv("FERRISCA_REGISTRO", registro.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(instalado, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // The program folder of the installation cannot be written: read-only for
    // an ordinary user; for root the engine runs as another user.
    void InstalacionDeSoloLectura() {
        soloLectura = true;
        if (EsRoot())
            Propietario(casa, kNadie);
        else
            fs::permissions(instalado, fs::perms::owner_read | fs::perms::owner_exec);
    }

    Salida Lignova(const std::vector<std::string>& argumentos) {
        if (soloLectura && EsRoot()) return e2e::EjecutaComoNadie(instalado / "lignova", argumentos, casa);
        return e2e::Ejecuta(instalado / "lignova", argumentos, casa);
    }

    // Calculates a copy of the example in the user's home.
    Resultado Calcula(const Fila& f, const fs::path& programa) {
        const fs::path modelo = casa / f.fichero;
        fs::copy_file(fs::path(CARPETA_EJEMPLOS) / f.fichero, modelo, fs::copy_options::overwrite_existing);
        if (soloLectura && EsRoot()) Propietario(modelo, kNadie);
        return Recoge(Lignova(Argumentos(f, modelo)), programa, modelo);
    }

    // The same example in a layout prepared as the main program leaves it.
    Resultado CalculaEnDisposicionPreparada(const Fila& f) {
        const fs::path programa = carpeta / "preparado";
        fs::remove_all(programa);
        for (const char* sub : {"TEMP", "PROYEC20"}) fs::create_directories(programa / sub);
        fs::copy(instalado / "TABLAS", programa / "TABLAS", fs::copy_options::recursive);
        const fs::path guardado = registro;
        const fs::path propio = carpeta / "registro_preparado";
        fs::remove(propio);
        ::setenv("FERRISCA_REGISTRO", propio.c_str(), 1);
        pruebas_motor::GrabaDisposicionPrueba(programa.string() + "/", "20");
        const bool lectura = soloLectura;
        soloLectura = false;
        const fs::path modelo = casa / f.fichero;
        fs::copy_file(fs::path(CARPETA_EJEMPLOS) / f.fichero, modelo, fs::copy_options::overwrite_existing);
        const Salida s = e2e::Ejecuta(instalado / "lignova", Argumentos(f, modelo), casa);
        soloLectura = lectura;
        ::setenv("FERRISCA_REGISTRO", guardado.c_str(), 1);
        return Recoge(s, programa, modelo);
    }

    std::optional<std::string> Guardado(const char* nombre) const {
        return plataforma::AlmacenRegistro(registro).LeeTexto(kClave, nombre);
    }

    // The default layout under `datos`, created and stored.
    void CompruebaDisposicion(const fs::path& datos) {
        const std::string d = datos.string() + "/";
        EXPECT_EQ(Guardado("Definido"), "Definido");
        EXPECT_EQ(Guardado("SUBPRO"), d);
        EXPECT_EQ(Guardado("SUBTAB"), d + "TABLAS/");
        EXPECT_EQ(Guardado("SUBDIR"), d + "TEMP/");
        EXPECT_EQ(Guardado("SUBNUM"), d + "PROYEC");
        EXPECT_TRUE(fs::is_directory(datos / "TEMP"));
        for (int n = 1; n <= 20; ++n) EXPECT_TRUE(fs::is_directory(datos / ("PROYEC" + std::to_string(n)))) << n;
        for (const char* f : {"MATERIAL.DAT", "TRAZEL2.CFG", "TRAZEL3.CFG", "BRISVAN.CFG", "TABLAF12", "TABLAE12"})
            EXPECT_EQ(pruebas::LeeBytes(datos / "TABLAS" / f), pruebas::LeeBytes(instalado / "TABLAS" / f)) << f;
    }

    fs::path carpeta, instalado, casa, registro;
    bool soloLectura = false;

private:
    // The home, settings and mode of the process's folder, put back after each test.
    const pruebas::EntornoGuardado entorno_{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "FERRISCA_REGISTRO"};
    const pruebas::PermisosGuardados temporal_{pruebas::CarpetaTemporal()};
};

TEST_F(PrimeraEjecucion, InstalacionDeSoloLecturaGuardaLosDatosEnLaCasaDelUsuario) {
    InstalacionDeSoloLectura();
    const fs::path datos = casa / ".local" / "share" / "lignova";
    for (const Fila& f : kEjemplos) {
        SCOPED_TRACE(f.fichero);
        // Each example's work files on their own, as in the prepared layout.
        if (fs::is_directory(datos / "PROYEC20"))
            for (const auto& e : fs::directory_iterator(datos / "PROYEC20")) fs::remove(e.path());
        fs::remove(datos / "RESULTAD.20");
        const Resultado primera = Calcula(f, datos);
        const Resultado preparada = CalculaEnDisposicionPreparada(f);
        EXPECT_EQ(primera.estado, preparada.estado) << primera.errores;
        EXPECT_EQ(primera.errores, preparada.errores);
        EXPECT_FALSE(primera.trabajo.empty()) << primera.errores;
        EXPECT_EQ(primera.listado, preparada.listado);
        EXPECT_EQ(primera.rfi, preparada.rfi);
        EXPECT_EQ(Diferentes(primera.trabajo, preparada.trabajo), "");
    }
    CompruebaDisposicion(datos);
    // Nothing was written into the installation: the engine, the library's two parts and TABLAS.
    size_t ficheros = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(instalado)) ++ficheros;
    EXPECT_EQ(ficheros, 4u);
}

TEST_F(PrimeraEjecucion, XdgDataHomeEligeLaCarpetaDeDatos) {
    InstalacionDeSoloLectura();
    const fs::path xdg = casa / "datos";
    fs::create_directories(xdg);
    if (EsRoot()) Propietario(xdg, kNadie);
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    const Resultado r = Calcula(kEjemplos[0], xdg / "lignova");
    EXPECT_FALSE(r.trabajo.empty()) << r.errores;
    CompruebaDisposicion(xdg / "lignova");
    EXPECT_FALSE(fs::exists(casa / ".local"));
}

TEST_F(PrimeraEjecucion, ConLaCarpetaDelProgramaEscribibleTodoQuedaJuntoAlPrograma) {
    const Resultado r = Calcula(kEjemplos[1], instalado);
    EXPECT_FALSE(r.trabajo.empty()) << r.errores;
    CompruebaDisposicion(instalado);
    EXPECT_FALSE(fs::exists(casa / ".local"));
}

TEST_F(PrimeraEjecucion, UnaDisposicionGuardadaNoSeCambiaNiSeCrea) {
    // A second run keeps what the first stored, even with its folders gone.
    InstalacionDeSoloLectura();
    Calcula(kEjemplos[0], casa / ".local" / "share" / "lignova");
    const std::string datos = (casa / ".local" / "share" / "lignova").string() + "/";
    fs::remove_all(datos + "TEMP");
    const Resultado r = Calcula(kEjemplos[0], casa / ".local" / "share" / "lignova");
    EXPECT_EQ(r.estado, 1);
    EXPECT_EQ(r.errores, "No existe la carpeta de trabajo <programa>/TEMP/.\n");
    EXPECT_FALSE(fs::exists(datos + "TEMP"));
    EXPECT_EQ(Guardado("SUBDIR"), datos + "TEMP/");
}

// The folders of a layout that the main program stored, one of them damaged.
class DisposicionGuardada : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas();
        modelo = Usuario("nave_acero.kse");
        fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", modelo);
    }
    void TearDown() override {
        std::error_code ec;
        if (!sinEscritura.empty()) fs::permissions(sinEscritura, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // A folder this process cannot create a file in: read-only for an
    // ordinary user; root writes anywhere but in /sys.
    std::string CarpetaSinEscritura() {
        if (EsRoot()) return "/sys/";
        sinEscritura = carpeta / "solo_lectura";
        fs::create_directories(sinEscritura);
        fs::permissions(sinEscritura, fs::perms::owner_read | fs::perms::owner_exec);
        return sinEscritura.string() + "/";
    }
    fs::path modelo, sinEscritura;
};

TEST_F(DisposicionGuardada, UnaCarpetaQueFaltaONoSePuedeEscribirDaUnSoloMensaje) {
    const std::string p = programa.string() + "/";
    pruebas::EscribeBytes(programa / "fichero", "no es una carpeta");
    struct Caso {
        const char* valor;
        std::string carpeta;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"SUBDIR", p + "NOHAY/", "No existe la carpeta de trabajo "},
        {"SUBTAB", p + "fichero/", "No existe la carpeta de tablas "},
        {"SUBPRO", p + "otra/", "No existe la carpeta del programa "},
        {"SUBDIR", CarpetaSinEscritura(), "No se puede escribir en la carpeta de trabajo "},
        {"SUBNUM", p + "NOHAY/PROYEC", "No existe la carpeta del proyecto "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        GrabaDisposicion();
        plataforma::AlmacenRegistro().EscribeTexto(kClave, c.valor, c.carpeta);
        const Salida s = Lignova({"/fichero", modelo.string()});
        EXPECT_EQ(s.estado, 1);
        const std::string esperado =
            std::string(c.mensaje) + c.carpeta + (std::string(c.valor) == "SUBNUM" ? "20/" : "") + ".\n";
        EXPECT_EQ(s.errores, esperado);
        EXPECT_EQ(plataforma::AlmacenRegistro().LeeTexto(kClave, c.valor), c.carpeta);
    }
}

// The main program stored the read-only program folder as it stood (before
// the folder rule was its too): the engine moves the stored folders below it
// to the user's data folder, says so, stores the new ones and calculates.
TEST_F(PrimeraEjecucion, UnaCarpetaDelProgramaGuardadaQueNoSePuedeEscribirSeReemplaza) {
    const std::string viejo = instalado.string() + "/";
    {
        plataforma::AlmacenRegistro almacen(registro);
        almacen.EscribeTexto(kClave, "SUBPRO", viejo);
        almacen.EscribeTexto(kClave, "SUBTAB", viejo + "TABLAS/");
        almacen.EscribeTexto(kClave, "SUBDIR", viejo + "TEMP/");
        almacen.EscribeTexto(kClave, "SUBNUM", viejo + "PROYEC");
        almacen.EscribeTexto(kClave, "SUBPOM", viejo + "PROYEC20/");
    }
    InstalacionDeSoloLectura();
    const fs::path datos = casa / ".local" / "share" / "lignova";
    const Resultado r = Calcula(kEjemplos[1], datos);
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_NE(r.errores.find("La carpeta del programa " + viejo + " ya no se puede escribir"), std::string::npos)
        << r.errores;
    EXPECT_FALSE(r.trabajo.empty()) << r.errores;
    CompruebaDisposicion(datos);
    size_t ficheros = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(instalado)) ++ficheros;
    EXPECT_EQ(ficheros, 4u);
}

// ------------------------------------------------------------ installation

// The install rules run into a prefix of their own, which is then made
// read-only; a new user (an empty home, a bare environment) calculates every
// example with the installed engine, and opens, calculates and draws a roof
// plan from the installed main window, whose drawing QuillarW shows. Nothing
// is written into the prefix, root's runs included; uninstalling empties it
// and leaves the user's files.
class InstalacionNueva : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / "instalacion_nueva";
        fs::remove_all(carpeta);
        prefijo = carpeta / "prefijo";
        casa = carpeta / "casa";
        trabajo = carpeta / "trabajo";
        for (const fs::path& c : {prefijo, casa, trabajo}) fs::create_directories(c);
        programa = prefijo / CARPETA_INSTALADA;
        piloto = trabajo / "piloto.txt";
    }
    void TearDown() override {
        std::error_code ec;
        if (fs::exists(prefijo, ec)) Permisos(fs::perm_options::add);
    }

    // Write permission off or back on everywhere in the prefix.
    void Permisos(fs::perm_options como) {
        const auto escritura = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        const auto propia = fs::perms::owner_write;
        std::error_code ec;
        fs::permissions(prefijo, como == fs::perm_options::add ? propia : escritura, como, ec);
        for (const auto& e : fs::recursive_directory_iterator(prefijo, ec))
            if (!e.is_symlink()) fs::permissions(e.path(), como == fs::perm_options::add ? propia : escritura, como, ec);
    }

    // Every entry under the prefix: a link's target, a file's size and time.
    std::map<std::string, std::string> Contenido() const {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::recursive_directory_iterator(prefijo)) {
            std::string v;
            if (e.is_symlink())
                v = "-> " + fs::read_symlink(e.path()).string();
            else if (e.is_directory())
                v = "carpeta";
            else
                v = std::to_string(e.file_size()) + " " +
                    std::to_string(e.last_write_time().time_since_epoch().count());
            m[fs::relative(e.path(), prefijo).string()] = v;
        }
        return m;
    }

    // A program run as a new user would run it: a bare environment with the
    // home, the path and the offscreen platform, in a folder outside the prefix.
    Salida Usuario(const fs::path& programa, const std::vector<std::string>& argumentos,
                   const std::vector<std::string>& anadidas = {}) {
        std::vector<std::string> a{"300", "/usr/bin/env", "-i", "HOME=" + casa.string(), "PATH=/usr/bin:/bin",
                                   "QT_QPA_PLATFORM=offscreen"};
        a.insert(a.end(), anadidas.begin(), anadidas.end());
        a.push_back(programa.string());
        a.insert(a.end(), argumentos.begin(), argumentos.end());
        return e2e::Ejecuta("/usr/bin/timeout", a, trabajo);
    }

    // The installed main window on `estructura`, the pilot running `ordenes`;
    // the lines the pilot wrote.
    std::vector<std::string> Ventana(const fs::path& estructura, const std::string& ordenes, int& estado) {
        fs::remove(piloto);
        const Salida s = Usuario(prefijo / "bin" / "lignova2008", {estructura.string()},
                                 {std::string("LD_PRELOAD=") + PILOTO_VENTANAS, "PILOTO_ORDENES=" + ordenes,
                                  "PILOTO_REGISTRO=" + piloto.string()});
        estado = s.estado;
        std::vector<std::string> lineas;
        std::istringstream f(pruebas::LeeBytes(piloto));
        for (std::string l; std::getline(f, l);) lineas.push_back(l);
        if (s.estado != 0) ADD_FAILURE() << s.Todo();
        return lineas;
    }

    static bool Hay(const std::vector<std::string>& lineas, const std::string& inicio) {
        for (const std::string& l : lineas)
            if (l.starts_with(inicio)) return true;
        return false;
    }
    // A box that reports a failure.
    static std::string CajasDeFallo(const std::vector<std::string>& lineas) {
        std::string t;
        for (const std::string& l : lineas)
            if (l.starts_with("caja ") && (l.find("rror") != std::string::npos || l.find("No se") != std::string::npos ||
                                           l.find("No he") != std::string::npos))
                t += l + "\n";
        return t;
    }

    fs::path carpeta, prefijo, casa, trabajo, programa, piloto;
};

TEST_F(InstalacionNueva, UnUsuarioNuevoCalculaDibujaYDesinstalaSinEscribirEnElPrefijo) {
    Salida s = e2e::Ejecuta(CMAKE_COMMAND, {"--install", BINARIOS_LIGNOVA, "--prefix", prefijo.string()}, trabajo);
    ASSERT_EQ(s.estado, 0) << s.Todo();
    for (const char* f : {"lignova", "lignova2008", "quillarw", "palmetta", "libferriscadll8.so",
                          "libferriscadll8_ventanas.so", "libtamberlin.so", "libcomponentesabi.so", "desinstala",
                          "INSTALADOS.TXT", "ayuda/compositor.html", "ayuda/esquema.html", "ayuda/lignova2008.html", "ayuda/ayuda.css",
                          "ayuda/Manual_ Lignova 2D _1_2008.pdf", "ayuda/MANUAL_LIGNOVA 3D_2008.pdf",
                          "TABLAS/MATERIAL.DAT", "TABLAS/TENSIO0", "TABLAS/TABLAF12", "TABLAS4.CAB"})
        EXPECT_TRUE(fs::is_regular_file(programa / f)) << f;
    for (const char* p : {"lignova", "lignova2008", "quillarw", "palmetta"})
        EXPECT_TRUE(fs::is_regular_file(prefijo / "bin" / p)) << p;
    // The programs and libraries without their debugging information, which the build's copies carry.
    EXPECT_NE(pruebas::LeeBytes(fs::path(BINARIOS_LIGNOVA) / "bin" / "lignova").find(".debug_info"), std::string::npos);
    for (const char* f : {"lignova", "lignova2008", "quillarw", "palmetta", "libferriscadll8.so",
                          "libferriscadll8_ventanas.so", "libtamberlin.so", "libcomponentesabi.so"})
        EXPECT_EQ(pruebas::LeeBytes(programa / f).find(".debug_info"), std::string::npos) << f;
    for (const char* d : {"lignova2008", "quillarw", "palmetta"}) {
        const std::string entrada = pruebas::LeeBytes(prefijo / "share/applications" / (std::string(d) + ".desktop"));
        EXPECT_NE(entrada.find("Exec=\"" + (prefijo / "bin" / d).string() + "\" %f"), std::string::npos) << entrada;
        const std::string icono = (prefijo / "share/icons/hicolor/scalable/apps" / (std::string(d) + ".svg")).string();
        EXPECT_NE(entrada.find("Icon=" + icono), std::string::npos) << entrada;
        EXPECT_TRUE(fs::is_regular_file(icono)) << icono;
    }
    EXPECT_NE(pruebas::LeeBytes(prefijo / "share/applications/lignova2008.desktop").find("MimeType=application/x-lignova-kse;"),
              std::string::npos);
    EXPECT_NE(pruebas::LeeBytes(prefijo / "share/mime/packages/lignova-kse.xml").find("<glob pattern=\"*.kse\"/>"),
              std::string::npos);

    Permisos(fs::perm_options::remove);
    const auto antes = Contenido();

    // Help and version on every program, without a display or settings.
    for (const char* p : {"lignova", "lignova2008", "quillarw", "palmetta"})
        for (const char* opcion : {"--help", "--version"}) {
            SCOPED_TRACE(std::string(p) + " " + opcion);
            const Salida o = Usuario(prefijo / "bin" / p, {opcion});
            EXPECT_EQ(o.estado, 0) << o.Todo();
            EXPECT_NE(o.salida.find(std::string(opcion) == "--help" ? "Uso: " + std::string(p) : p), std::string::npos)
                << o.salida;
        }

    // Every example with the installed engine.
    fs::create_directories(casa / "estructuras");
    for (const Fila& f : kEjemplos) {
        SCOPED_TRACE(f.fichero);
        const fs::path modelo = casa / "estructuras" / f.fichero;
        fs::copy_file(fs::path(CARPETA_EJEMPLOS) / f.fichero, modelo);
        const Salida e = Usuario(prefijo / "bin" / "lignova", Argumentos(f, modelo));
        EXPECT_EQ(e.estado, 0) << e.Todo();
        EXPECT_TRUE(fs::exists(fs::path(modelo).replace_extension(".RFI")));
    }
    const fs::path datos = casa / ".local" / "share" / "lignova";
    const fs::path registroUsuario = casa / ".config" / "ferrisca" / "registro";
    EXPECT_EQ(plataforma::AlmacenRegistro(registroUsuario).LeeTexto(kClave, "SUBPRO"), datos.string() + "/");
    EXPECT_TRUE(fs::is_regular_file(datos / "TABLAS" / "TENSIO0"));

    // The main window: open the hall and calculate it.
    const fs::path nave = casa / "ventana" / "nave.kse";
    fs::create_directories(nave.parent_path());
    fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", nave);
    int estado = -1;
    std::vector<std::string> piloto = Ventana(nave, "CalcularAction", estado);
    EXPECT_EQ(estado, 0);
    EXPECT_TRUE(Hay(piloto, "orden CalcularAction hecha")) << ::testing::PrintToString(piloto);
    EXPECT_EQ(CajasDeFallo(piloto), "");
    EXPECT_TRUE(fs::exists(casa / "ventana" / "nave.RFI"));
    EXPECT_FALSE(fs::exists(casa / "TRAZEL3.CFG"));
    // The main window made the installed viewer control known to this user's hosts.
    {
        const plataforma::AlmacenRegistro almacen(registroUsuario);
        const auto clase = almacen.LeeTexto("Software\\Classes\\Tamberlin.RizivOZUX\\CLSID", "");
        ASSERT_TRUE(clase.has_value());
        EXPECT_EQ(almacen.LeeTexto("Software\\Classes\\CLSID\\" + *clase + "\\InprocServer32", ""),
                  fs::canonical(programa / "libtamberlin.so").string());
    }

    // The roof plan, with the frames form answered as the user left it.
    {
        plataforma::AlmacenRegistro almacen(registroUsuario);
        const std::string c = kClave + "\\Configuraciones";
        for (const char* p : {"Portico1", "Portico2", "Portico3"}) almacen.EscribeTexto(c, p, nave.string());
        for (const auto& [nombre, valor] : {std::pair{"NumeroPorticos", "6"}, {"SeparacionPorticos", "5"},
                                            {"PerfilCorreas", "3"}, {"TamanoCorreas", "4"}, {"SeparacionCorreas", "1.6"},
                                            {"AnchoVigaAtado", "40"}})
            almacen.EscribeTexto(c, nombre, valor);
    }
    piloto = Ventana(nave, "PlantaDeCubiertaAction", estado);
    EXPECT_EQ(estado, 0);
    EXPECT_TRUE(Hay(piloto, "formulario PeticionPorticosPlantaCubiertaFormulario")) << ::testing::PrintToString(piloto);
    EXPECT_TRUE(Hay(piloto, "caja Visualizar fichero nave-Cubierta.dxf")) << ::testing::PrintToString(piloto);
    EXPECT_TRUE(Hay(piloto, "programa quillarw " + (casa / "ventana" / "nave-Cubierta.dxf").string()))
        << ::testing::PrintToString(piloto);
    EXPECT_EQ(CajasDeFallo(piloto), "");
    EXPECT_TRUE(fs::exists(casa / "ventana" / "nave-Cubierta.dxf"));

    // A later engine run of the same user still works.
    const Salida otra = Usuario(prefijo / "bin" / "lignova", {"/fichero", (casa / "estructuras" / "cercha_acero.kse").string()});
    EXPECT_EQ(otra.estado, 0) << otra.Todo();

    // A table the user's layout lacks (one the installation added later)
    // reaches it; the user's own tables stay as they are.
    fs::remove(datos / "TABLAS" / "TENSIO0");
    pruebas::EscribeBytes(datos / "TABLAS" / "MATERIAL.DAT", "los materiales del usuario");
    const Salida siembra = Usuario(prefijo / "bin" / "lignova", {"/valida", (casa / "estructuras" / "cercha_acero.kse").string()});
    EXPECT_EQ(pruebas::LeeBytes(datos / "TABLAS" / "TENSIO0"), pruebas::LeeBytes(programa / "TABLAS" / "TENSIO0"))
        << siembra.Todo();
    EXPECT_EQ(pruebas::LeeBytes(datos / "TABLAS" / "MATERIAL.DAT"), "los materiales del usuario");

    EXPECT_EQ(Contenido(), antes);

    // Uninstalling: the prefix empty, the user's files where they were.
    Permisos(fs::perm_options::add);
    s = e2e::Ejecuta(programa / "desinstala", {}, trabajo);
    EXPECT_EQ(s.estado, 0) << s.Todo();
    std::vector<std::string> quedan;
    for (const auto& e : fs::recursive_directory_iterator(prefijo)) quedan.push_back(e.path().string());
    EXPECT_EQ(quedan, std::vector<std::string>{});
    EXPECT_TRUE(fs::is_regular_file(registroUsuario));
    EXPECT_TRUE(fs::is_directory(datos / "PROYEC20"));
    EXPECT_TRUE(fs::is_regular_file(nave));
    EXPECT_TRUE(fs::is_regular_file(casa / "ventana" / "nave-Cubierta.dxf"));
}

// ------------------------------------------------- settings that cannot be used

// The main window of a program folder of its own (a copy of the build's
// programs and tables), started as a user would start it, the pilot running
// "Calcular" on a copy of the hall in the user's folder.
class VentanaSinConfiguracion : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = pruebas::CarpetaTemporal() / (std::string("ventana_") + info->name());
        fs::remove_all(carpeta);
        programa = carpeta / "programa";
        usuario = carpeta / "usuario";
        for (const fs::path& c : {programa, usuario}) fs::create_directories(c);
        const fs::path bin = fs::path(LIGNOVA).parent_path();
        for (const char* f : {"lignova", "lignova2008", "libferriscadll8.so", "libferriscadll8_ventanas.so",
                              "libtamberlin.so", "libcomponentesabi.so"})
            fs::copy_file(bin / f, programa / f);
        fs::copy(TABLAS_PROGRAMA, programa / "TABLAS", fs::copy_options::recursive);
        fs::copy_file(fs::path(CARPETA_EJEMPLOS) / "nave_acero.kse", usuario / "nave.kse");
        piloto = carpeta / "piloto.txt";
    }

    // The boxes the window showed, its exit status in `estado`.
    std::vector<std::string> Calcula(const std::vector<std::string>& entorno, int& estado) {
        // Started in the user's folder: nothing may land there but the model's own files.
        std::vector<std::string> a{"300", "/usr/bin/env", "-i", "--chdir=" + usuario.string(), "PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=offscreen",
                                   "TMPDIR=" + (carpeta / "tmp").string(), std::string("LD_PRELOAD=") + PILOTO_VENTANAS,
                                   "PILOTO_ORDENES=CalcularAction", "PILOTO_REGISTRO=" + piloto.string()};
        fs::create_directories(carpeta / "tmp");
        fs::remove(piloto);
        a.insert(a.end(), entorno.begin(), entorno.end());
        a.push_back((programa / "lignova2008").string());
        a.push_back((usuario / "nave.kse").string());
        const Salida s = e2e::Ejecuta("/usr/bin/timeout", a, carpeta);
        estado = s.estado;
        std::vector<std::string> lineas;
        std::istringstream f(pruebas::LeeBytes(piloto));
        for (std::string l; std::getline(f, l);) lineas.push_back(l);
        lineas.push_back("salida " + s.Todo());
        return lineas;
    }

    static int Cuenta(const std::vector<std::string>& lineas, const std::string& trozo) {
        int n = 0;
        // The pilot writes UTF-8.
        const std::string buscado = plataforma::AUtf8(trozo);
        for (const std::string& l : lineas) n += l.starts_with("caja ") && l.find(buscado) != std::string::npos;
        return n;
    }

    // What the user's folder holds besides the model and its results.
    std::string Ajenos() const {
        std::string t;
        for (const auto& e : fs::directory_iterator(usuario)) {
            const std::string n = e.path().filename().string();
            if (n != "nave.kse" && n != "nave.RFI" && n != "nave.rtd" && n != "nave.sim" && n != "TITULO") t += n + " ";
        }
        return t;
    }

    fs::path carpeta, programa, usuario, piloto;
};

// The settings file is a folder, or no variable says where it is: the window
// says so once, naming the file (or the missing variables) and the reason,
// calculates on the defaults, and leaves nothing but the model's own files
// in the user's folder and nothing in the folder that stands for the file.
TEST_F(VentanaSinConfiguracion, LoDiceUnaVezYCalculaConLosValoresPorDefecto) {
    const fs::path comoCarpeta = carpeta / "configuracion";
    struct Caso {
        const char* nombre;
        std::vector<std::string> entorno;
        std::string aviso;
    };
    const Caso casos[] = {
        {"registro carpeta",
         {"HOME=" + (carpeta / "casa").string(), "FERRISCA_REGISTRO=" + comoCarpeta.string()},
         "No se puede usar el fichero de configuración " + comoCarpeta.string() + ": es una carpeta."},
        {"sin HOME", {}, "No hay fichero de configuración: ni FERRISCA_REGISTRO, ni XDG_CONFIG_HOME ni HOME"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(programa / "TABLAS");
        fs::copy(TABLAS_PROGRAMA, programa / "TABLAS", fs::copy_options::recursive);
        for (const char* r : {"nave.RFI", "nave.rtd", "nave.sim", "TITULO"}) fs::remove(usuario / r);
        fs::remove_all(comoCarpeta);
        fs::create_directories(comoCarpeta);
        int estado = -1;
        const std::vector<std::string> piloto = Calcula(c.entorno, estado);
        EXPECT_EQ(estado, 0) << ::testing::PrintToString(piloto);
        EXPECT_EQ(Cuenta(piloto, c.aviso), 1) << ::testing::PrintToString(piloto);
        EXPECT_EQ(Cuenta(piloto, "configuraci"), 1) << ::testing::PrintToString(piloto);
        EXPECT_TRUE(std::find(piloto.begin(), piloto.end(), "orden CalcularAction hecha") != piloto.end())
            << ::testing::PrintToString(piloto);
        EXPECT_TRUE(fs::exists(usuario / "nave.RFI")) << ::testing::PrintToString(piloto);
        EXPECT_EQ(Ajenos(), "");
        EXPECT_TRUE(fs::is_empty(comoCarpeta));
        // The run's own store went with it.
        for (const auto& e : fs::directory_iterator(carpeta / "tmp"))
            EXPECT_FALSE(e.path().filename().string().starts_with("lignova-configuracion")) << e.path();
    }
}

// A damaged settings file is kept aside and replaced by what could be read
// from it; the window says so once.
TEST_F(VentanaSinConfiguracion, UnFicheroDeConfiguracionDanadoSeDiceUnaVez) {
    const fs::path registro = carpeta / "registro";
    pruebas::EscribeBytes(registro, std::string("\x01\x02" "basura\0\0\xff", 11));
    int estado = -1;
    const std::vector<std::string> piloto =
        Calcula({"HOME=" + (carpeta / "casa").string(), "FERRISCA_REGISTRO=" + registro.string()}, estado);
    EXPECT_EQ(estado, 0) << ::testing::PrintToString(piloto);
    EXPECT_EQ(Cuenta(piloto, "estaba dañado"), 1) << ::testing::PrintToString(piloto);
    EXPECT_EQ(pruebas::LeeBytes(fs::path(registro.string() + ".danado")), std::string("\x01\x02" "basura\0\0\xff", 11));
    EXPECT_TRUE(fs::exists(usuario / "nave.RFI")) << ::testing::PrintToString(piloto);
    EXPECT_EQ(Ajenos(), "");
}

}  // namespace
