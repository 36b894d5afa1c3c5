#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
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
    fs::create_directories(carpeta / "home" / ".config");
    setenv("HOME", (carpeta / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (carpeta / "home" / ".config").c_str(), 1);
    setenv("FERRISCA_REGISTRO", (carpeta / "registro").c_str(), 1);
    fs::current_path(carpeta);
    std::atexit(BorraAlSalir);
}

namespace {
class RegistroPorPrueba : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& t) override {
        std::string nombre = std::string("registro.") + t.test_suite_name() + "." + t.name();
        for (char& c : nombre)
            if (c == '/') c = '_';  // parameterised names
        const fs::path propio = carpeta / nombre;
        std::error_code ec;
        fs::remove(propio, ec);
        if (fs::exists(comun_, ec)) fs::copy_file(comun_, propio, ec);
        setenv("FERRISCA_REGISTRO", propio.c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { setenv("FERRISCA_REGISTRO", comun_.c_str(), 1); }

private:
    const fs::path comun_ = carpeta / "registro";
};
}  // namespace

void RegistroPropioPorPrueba() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegistroPorPrueba);
}

const fs::path& CarpetaTemporal() { return carpeta; }

fs::path DatosPrueba(const std::string& nombre) {
    const char* d = std::getenv("LIGNOVA_TEST_DATA");
    return fs::path(d ? d : "tests/data") / nombre;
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
