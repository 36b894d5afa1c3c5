// Where the tests keep the pictures they take: in each test's own temporary
// folder, never in one folder that two runs at once would share; copied to the
// folder LIGNOVA_CAPTURAS names, for a developer to look at them.
#include "platform/base/Ejecutor.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Two runs of this very test (this program started again on it alone), each
// told to leave its pictures in a folder of the parent's: each writes the file
// of one name into a folder of its own, and each file reaches its folder.
TEST(RutaCaptura, CadaEjecucionEscribeEnSuPropiaCarpeta) {
    const fs::path ruta = pruebas::RutaCaptura("ruta.txt");
    EXPECT_EQ(ruta, pruebas::CarpetaTemporal() / "capturas" / "ruta.txt");
    EXPECT_TRUE(fs::is_directory(ruta.parent_path()));
    EXPECT_NE(pruebas::CarpetaTemporal().filename().string().find("RutaCaptura.CadaEjecucionEscribeEnSuPropiaCarpeta"),
              std::string::npos)
        << pruebas::CarpetaTemporal();
    pruebas::EscribeBytes(ruta, ruta.string());
    if (std::getenv("RUTA_CAPTURA_HIJA")) return;

    pruebas::EntornoGuardado entorno{"LIGNOVA_CAPTURAS", "RUTA_CAPTURA_HIJA"};
    setenv("RUTA_CAPTURA_HIJA", "1", 1);
    const std::string programa = fs::read_symlink("/proc/self/exe").string();
    std::string escritas[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path vistas = pruebas::CarpetaTemporal() / ("vistas" + std::to_string(i));
        setenv("LIGNOVA_CAPTURAS", vistas.c_str(), 1);
        const auto r = plataforma::Ejecuta({programa, "--gtest_filter=RutaCaptura.CadaEjecucionEscribeEnSuPropiaCarpeta"});
        ASSERT_TRUE(r.Correcto()) << "estado " << r.estado;
        ASSERT_TRUE(fs::exists(vistas / "ruta.txt")) << vistas;
        escritas[i] = pruebas::LeeBytes(vistas / "ruta.txt");
        SCOPED_TRACE(escritas[i]);
        EXPECT_EQ(fs::path(escritas[i]).filename(), "ruta.txt");
        EXPECT_NE(escritas[i], ruta.string());
        // Its folder went with its run, unless asked to stay.
        if (!std::getenv("LIGNOVA_CONSERVA_TEMPORALES")) {
            EXPECT_FALSE(fs::exists(escritas[i]));
        }
    }
    EXPECT_NE(escritas[0], escritas[1]);
}

}  // namespace
