#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace pruebas {

namespace fs = std::filesystem;

namespace {
fs::path carpeta;

void BorraAlSalir() {
    std::error_code ec;
    if (!carpeta.empty() && !std::getenv("LIGNOVA_CONSERVA_TEMPORALES")) fs::remove_all(carpeta, ec);
}
}  // namespace

void PreparaEntorno() {
    std::string plantilla = (fs::temp_directory_path() / "lignova-prueba-XXXXXX").string();
    if (!mkdtemp(plantilla.data())) throw std::runtime_error("no se pudo crear la carpeta temporal");
    carpeta = plantilla;
    // Others may pass through (not list): the tests that run a program as
    // another user give it a folder below a test's own folder.
    fs::permissions(carpeta, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Every XDG folder inside the test's own home: nothing a program stores
    // by those rules reaches the caller's.
    const fs::path casa = carpeta / "home";
    fs::create_directories(casa / ".config");
    setenv("HOME", casa.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (casa / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (casa / ".local" / "share").c_str(), 1);
    setenv("XDG_STATE_HOME", (casa / ".local" / "state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (casa / ".cache").c_str(), 1);
    const fs::path ejecucion = carpeta / "run";
    fs::create_directories(ejecucion);
    fs::permissions(ejecucion, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", ejecucion.c_str(), 1);
    setenv("FERRISCA_REGISTRO", (carpeta / "registro").c_str(), 1);
    // The same numbers and texts whatever locale the caller has (its decimal
    // comma would reach every number a person reads); a test that needs
    // another locale or separator sets it itself.
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    // Windows on no screen unless the caller names a platform (the pictures
    // taken under a virtual X display name theirs).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fs::current_path(carpeta);
    std::atexit(BorraAlSalir);
}

namespace {
// The folder of the test that runs now; empty between tests.
fs::path carpetaPrueba;

// Each test works in a fresh folder of its own below the process's folder,
// with its registry store there, a copy of the process's store as it stood
// before the first test: fixed file names and stored settings of one test
// never meet the next one, in any order and on a second run.
class CarpetaPorPrueba : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& t) override {
        std::string nombre = std::string("prueba.") + t.test_suite_name() + "." + t.name();
        for (char& c : nombre)
            if (c == '/') c = '_';  // parameterised names
        if (nombre.size() > 200) nombre.resize(200);
        std::error_code ec;
        carpetaPrueba = carpeta / nombre;
        fs::remove_all(carpetaPrueba, ec);
        fs::create_directories(carpetaPrueba);
        const fs::path propio = carpetaPrueba / "registro";
        if (fs::exists(comun_, ec)) fs::copy_file(comun_, propio, ec);
        setenv("FERRISCA_REGISTRO", propio.c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        setenv("FERRISCA_REGISTRO", comun_.c_str(), 1);
        std::error_code ec;
        CopiaCapturas();
        if (!std::getenv("LIGNOVA_CONSERVA_TEMPORALES")) fs::remove_all(carpetaPrueba, ec);
        carpetaPrueba.clear();
    }

private:
    // The pictures the test took, into the folder a developer named to look at them.
    static void CopiaCapturas() {
        const char* destino = std::getenv("LIGNOVA_CAPTURAS");
        const fs::path capturas = carpetaPrueba / "capturas";
        std::error_code ec;
        if (!destino || !*destino || !fs::is_directory(capturas, ec)) return;
        fs::create_directories(destino, ec);
        fs::copy(capturas, destino, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) std::fprintf(stderr, "No se pudieron copiar las capturas de %s a %s: %s\n", capturas.c_str(), destino,
                             ec.message().c_str());
    }
    const fs::path comun_ = carpeta / "registro";
};
}  // namespace

void RegistroPropioPorPrueba() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CarpetaPorPrueba);
}

const fs::path& CarpetaTemporal() { return carpetaPrueba.empty() ? carpeta : carpetaPrueba; }

fs::path RutaCaptura(const std::string& nombre) {
    const fs::path capturas = CarpetaTemporal() / "capturas";
    fs::create_directories(capturas);
    return capturas / nombre;
}

fs::path DatosPruebaEn(const char* carpetaDelPrograma, const std::string& nombre) {
    const char* d = std::getenv("LIGNOVA_TEST_DATA");
    return fs::path(d && *d ? d : carpetaDelPrograma) / nombre;
}

EntornoGuardado::EntornoGuardado(std::initializer_list<const char*> nombres) {
    for (const char* n : nombres) {
        const char* v = std::getenv(n);
        valores_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
    }
}

EntornoGuardado::~EntornoGuardado() {
    for (const auto& [n, v] : valores_) {
        if (v) setenv(n.c_str(), v->c_str(), 1);
        else unsetenv(n.c_str());
    }
}

PermisosGuardados::PermisosGuardados(fs::path ruta) : ruta_(std::move(ruta)) {
    struct stat e {};
    if (::lstat(ruta_.c_str(), &e) != 0) return;
    leido_ = true;
    modo_ = e.st_mode & 07777;
    usuario_ = e.st_uid;
    grupo_ = e.st_gid;
}

PermisosGuardados::~PermisosGuardados() {
    if (!leido_) return;
    // Owner first: a change of owner may clear the set-id bits of the mode.
    if (::lchown(ruta_.c_str(), usuario_, grupo_) != 0 && geteuid() == 0) ADD_FAILURE() << "chown " << ruta_;
    if (::chmod(ruta_.c_str(), modo_) != 0) ADD_FAILURE() << "chmod " << ruta_;
}

std::string LeeBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("no se puede leer " + p.string());
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void EscribeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("no se puede escribir " + p.string());
}

}  // namespace pruebas
