// One structure, one result: an example opened in the main window and saved
// is the structure it was, so the engine calculates the saved file as it
// calculates the example (the same results file), on the plane and the spatial road.
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/tests/VentanaPrueba.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pruebas_ventana;

class GuardarYCalcular : public ::testing::Test {
protected:
    void SetUp() override {
        carpeta = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(carpeta);
        programa = carpeta / "programa";
        for (const char* sub : {"TEMP", "PROYEC20"}) fs::create_directories(programa / sub);
        fs::copy(fs::path(TABLAS_PROGRAMA), programa / "TABLAS", fs::copy_options::recursive);
        plataforma::AlmacenRegistro r;
        const std::string k = "\\Software\\Ferrisca", p = programa.string() + "/";
        r.EscribeTexto(k, "Definido", "Definido");
        r.EscribeTexto(k, "SUBPRO", p);
        r.EscribeTexto(k, "SUBTAB", p + "TABLAS/");
        r.EscribeTexto(k, "SUBDIR", p + "TEMP/");
        r.EscribeTexto(k, "SUBNUM", p + "PROYEC");
        r.EscribeTexto(k, "SUBPOM", p + "PROYEC20/");
    }

    // The results file of `fichero` calculated by the engine, its dates and times left out.
    std::string Calcula(const fs::path& fichero, bool espacial) {
        std::vector<std::string> argumentos{LIGNOVA, "/fichero", fichero.string()};
        if (espacial) argumentos.push_back("/3D");
        const plataforma::ResultadoEjecucion r = plataforma::Ejecuta(argumentos, carpeta.string());
        EXPECT_TRUE(r.Correcto()) << fichero << ": " << r.estado;
        static const std::regex fecha(R"(\d{1,2}[/-]\d{1,2}[/-]\d{2,4})"), hora(R"(\d{1,2}:\d{2}(:\d{2})?)");
        std::string t = pruebas::LeeBytes(fs::path(fichero).replace_extension(".RFI"));
        return std::regex_replace(std::regex_replace(t, fecha, "F"), hora, "H");
    }

    fs::path carpeta, programa;
};

TEST_F(GuardarYCalcular, UnEjemploGuardadoEnLaVentanaSeCalculaComoElEjemplo) {
    struct Ejemplo {
        const char* fichero;
        bool espacial;
    };
    for (const Ejemplo& e : {Ejemplo{"nave_acero.kse", false}, Ejemplo{"cercha_acero.kse", false},
                             Ejemplo{"portico_madera.kse", false}, Ejemplo{"edificio_3d.kse", true}}) {
        SCOPED_TRACE(e.fichero);
        const fs::path original = carpeta / "original" / e.fichero, guardado = carpeta / "guardado" / e.fichero;
        for (const fs::path& f : {original, guardado}) {
            fs::create_directories(f.parent_path());
            fs::copy_file(fs::path(CARPETA_EJEMPLOS) / e.fichero, f, fs::copy_options::overwrite_existing);
        }
        // Dated back: the save is seen to write the file.
        const auto antiguo = fs::file_time_type::clock::now() - std::chrono::hours(24);
        fs::last_write_time(guardado, antiguo);
        {
            Guion g;
            TFerriscaPrincipalFormulario w(false);
            ASSERT_TRUE(w.AbreFichero(guardado.string())) << g.Todo();
            w.GuardarFicheroActionExecute();
        }
        ASSERT_NE(fs::last_write_time(guardado), antiguo);
        const std::string delEjemplo = Calcula(original, e.espacial);
        ASSERT_FALSE(delEjemplo.empty());
        EXPECT_TRUE(Calcula(guardado, e.espacial) == delEjemplo) << "el guardado da otros resultados";
    }
}

}  // namespace
