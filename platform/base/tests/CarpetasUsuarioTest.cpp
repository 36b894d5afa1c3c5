#include "platform/base/CarpetasUsuario.h"

#include "platform/base/Biblioteca.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace plataforma;
namespace fs = std::filesystem;

// A stored program folder stands while it can take the user's files, and
// when it is missing (whoever uses it names it); one that cannot be written,
// or that is an installation, gives way to the program's own folder (this
// test's, a build folder that may take them).
TEST(CarpetasUsuario, LaCarpetaGuardadaSeQuedaMientrasAdmiteLosDatos) {
    const fs::path t = pruebas::CarpetaTemporal() / "carpetas_usuario";
    const std::string usuario = (t / "usuario").string(), instalada = (t / "instalada").string();
    fs::create_directories(usuario);
    fs::create_directories(instalada);
    pruebas::EscribeBytes(fs::path(instalada) / kListaInstalacion, "F lib/lignova/lignova\n");
    const std::string programa = CarpetaPrograma();
    ASSERT_TRUE(CarpetaAdmiteDatos(programa));
    EXPECT_FALSE(CarpetaAdmiteDatos(instalada));
    struct Caso {
        std::string guardada, carpeta, reemplazada;
    };
    const Caso casos[] = {
        {"", programa, ""},
        {usuario + "/", usuario + "/", ""},
        {usuario, usuario + "/", ""},
        {(t / "no_existe/").string(), (t / "no_existe/").string(), ""},
        {"/sys/", programa, "/sys/"},  // not writable, root included
        {instalada + "/", programa, instalada + "/"},
    };
    for (const Caso& c : casos) {
        const CarpetaProgramaElegida e = EligeCarpetaPrograma(c.guardada);
        EXPECT_EQ(e.carpeta, c.carpeta) << c.guardada;
        EXPECT_EQ(e.reemplazada, c.reemplazada) << c.guardada;
    }
}

// The folders stored below a replaced program folder move with it; others stay.
TEST(CarpetasUsuario, LasCarpetasDebajoDeLaReemplazadaSeTrasladan) {
    const CarpetaProgramaElegida e{"/home/ana/.local/share/lignova/", "/opt/lignova/lib/lignova/"};
    const std::pair<const char*, const char*> casos[] = {
        {"/opt/lignova/lib/lignova/TEMP/", "/home/ana/.local/share/lignova/TEMP/"},
        {"/opt/lignova/lib/lignova/PROYEC", "/home/ana/.local/share/lignova/PROYEC"},
        {"/opt/lignova/lib/lignova/", "/home/ana/.local/share/lignova/"},
        {"/opt/lignova/lib/lignova2/TEMP/", "/opt/lignova/lib/lignova2/TEMP/"},
        {"/srv/tablas/", "/srv/tablas/"},
        {"", ""},
    };
    for (const auto& [valor, trasladado] : casos) EXPECT_EQ(TrasladaCarpeta(valor, e), trasladado) << valor;
    EXPECT_EQ(TrasladaCarpeta("/opt/lignova/lib/lignova/TEMP/", {"/otra/", ""}), "/opt/lignova/lib/lignova/TEMP/");
    EXPECT_EQ(AvisoCarpetaReemplazada(e),
              "La carpeta del programa /opt/lignova/lib/lignova/ ya no se puede escribir: sus carpetas de tablas, "
              "trabajo y proyectos pasan a /home/ana/.local/share/lignova/.");
}
