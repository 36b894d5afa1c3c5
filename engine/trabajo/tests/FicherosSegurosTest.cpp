// Files written beside the user's: a scratch name of their own, never through
// a link planted under a name others could foresee, and one run at a time on
// the user's file.
#include "engine/trabajo/BloqueoCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace motor;

fs::path Carpeta(const char* nombre) {
    const fs::path c = pruebas::CarpetaTemporal() / nombre;
    fs::remove_all(c);
    fs::create_directories(c);
    return c;
}

// Only the named files are left in the folder.
void SoloQuedan(const fs::path& carpeta, std::initializer_list<const char*> nombres) {
    size_t cuantos = 0;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        ++cuantos;
        bool esperado = false;
        for (const char* n : nombres) esperado = esperado || e.path().filename() == n;
        EXPECT_TRUE(esperado) << "sobra " << e.path();
    }
    EXPECT_EQ(cuantos, nombres.size());
}

TEST(FicherosSeguros, LosEnlacesPlantadosJuntoAlFicheroNoSeSiguen) {
    // Another user of a shared folder links the names the writers used to
    // take to a file of the victim's.
    const fs::path c = Carpeta("enlaces");
    pruebas::EscribeBytes(c / "ajeno", "no se toca");
    for (const char* nombre : {"nave.kse.nuevo~", "nave.RFI.nuevo~", "listado.txt.nuevo~"})
        fs::create_symlink(c / "ajeno", c / nombre);

    EXPORTA::GrabaFicheroEntero((c / "nave.kse").string(), "modelo\r\n", "Prueba");
    {
        EXPORTA::GrabacionFichero g((c / "nave.RFI").string(), "Prueba");
        g.Anade("resultados\r\n");
        g.Termina();
    }
    const EscritorTexto t = EscritorTexto::DeLineas("listado\r\n");
    t.Guarda(c / "listado.txt", {"Prueba"});

    EXPECT_EQ(pruebas::LeeBytes(c / "ajeno"), "no se toca");
    EXPECT_EQ(pruebas::LeeBytes(c / "nave.kse"), "modelo\r\n");
    EXPECT_EQ(pruebas::LeeBytes(c / "nave.RFI"), "resultados\r\n");
    EXPECT_EQ(pruebas::LeeBytes(c / "listado.txt"), "listado\r\n");
    EXPECT_FALSE(fs::is_symlink(c / "nave.kse"));
    EXPECT_FALSE(fs::is_symlink(c / "nave.RFI"));
    SoloQuedan(c, {"ajeno", "nave.kse.nuevo~", "nave.RFI.nuevo~", "listado.txt.nuevo~", "nave.kse", "nave.RFI",
                   "listado.txt"});
}

TEST(FicherosSeguros, DosGrabacionesDelMismoFicheroNoCompartenTemporal) {
    // Two runs delivering beside one user's file at the same time.
    const fs::path c = Carpeta("dos");
    const std::string destino = (c / "nave.RFI").string();
    EXPORTA::GrabacionFichero a(destino, "Prueba"), b(destino, "Prueba");
    a.Anade("de la primera\r\n");
    b.Anade("de la segunda, más larga\r\n");
    a.Termina();
    EXPECT_EQ(pruebas::LeeBytes(destino), "de la primera\r\n");
    b.Termina();
    EXPECT_EQ(pruebas::LeeBytes(destino), "de la segunda, más larga\r\n");
    SoloQuedan(c, {"nave.RFI"});
}

TEST(FicherosSeguros, UnaGrabacionAbandonadaNoDejaNada) {
    const fs::path c = Carpeta("abandonada");
    pruebas::EscribeBytes(c / "nave.RFI", "anterior");
    {
        EXPORTA::GrabacionFichero g((c / "nave.RFI").string(), "Prueba");
        g.Anade("a medias");
    }
    EXPECT_EQ(pruebas::LeeBytes(c / "nave.RFI"), "anterior");
    SoloQuedan(c, {"nave.RFI"});
}

TEST(FicherosSeguros, ElFicheroDelUsuarioEsDeUnSoloCalculo) {
    const fs::path c = Carpeta("bloqueo");
    const fs::path nave = c / "nave.kse";
    pruebas::EscribeBytes(nave, "modelo");
    // Another run holds it (a lock of another open file, as another process would).
    const int otro = ::open(nave.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(otro, 0);
    ASSERT_EQ(::flock(otro, LOCK_EX | LOCK_NB), 0);
    try {
        BloqueoCarpetas::BloqueaFichero(nave.string());
        ADD_FAILURE() << "se tomó un fichero en uso";
    } catch (const ErrorArranque& x) {
        EXPECT_EQ(std::string(x.what()), "Otro cálculo está usando el fichero " + fs::weakly_canonical(nave).string() +
                                             ". Espere a que termine y vuelva a calcular.");
    }
    ::close(otro);
    // Free again: taken, and taking it twice in one run is no conflict.
    EXPECT_NO_THROW(BloqueoCarpetas::BloqueaFichero(nave.string()));
    EXPECT_NO_THROW(BloqueoCarpetas::BloqueaFichero(nave.string()));
    const int tercero = ::open(nave.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_NE(::flock(tercero, LOCK_EX | LOCK_NB), 0);
    ::close(tercero);
}

// One folder or file under any spelling is one lock of this run: a second
// spelling is no conflict with the first, and the lock is on the real file.
TEST(FicherosSeguros, UnaCarpetaConOtraGrafiaEsElMismoBloqueo) {
    const fs::path c = Carpeta("grafias");
    fs::create_directories(c / "trabajo");
    fs::create_symlink(c / "trabajo", c / "enlace");
    const std::string t = (c / "trabajo").string();
    EXPECT_NO_THROW(BloqueoCarpetas::Bloquea({t}));
    for (const std::string& otra : {t + "/", t + "/./", t + "/../trabajo", (c / "enlace").string()})
        EXPECT_NO_THROW(BloqueoCarpetas::Bloquea({otra})) << otra;
    const int otro = ::open((c / "trabajo" / BloqueoCarpetas::kFicheroBloqueo).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(otro, 0);
    EXPECT_NE(::flock(otro, LOCK_EX | LOCK_NB), 0);
    ::close(otro);

    const fs::path nave = c / "nave.kse";
    pruebas::EscribeBytes(nave, "modelo");
    fs::create_symlink(nave, c / "enlace.kse");
    EXPECT_NO_THROW(BloqueoCarpetas::BloqueaFichero((c / "enlace.kse").string()));
    EXPECT_NO_THROW(BloqueoCarpetas::BloqueaFichero(nave.string()));
    const int tercero = ::open(nave.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_NE(::flock(tercero, LOCK_EX | LOCK_NB), 0);
    ::close(tercero);
}

}  // namespace
