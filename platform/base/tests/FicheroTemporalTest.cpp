// Scratch files beside a file: they take the mode of the file they replace,
// and a later program removes those a killed one left, its own names only.
// The safe save through them replaces a file whole or not at all.
#include "platform/base/FicheroTemporal.h"
#include "platform/base/Sistema.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace plataforma;

fs::path Carpeta() {
    const fs::path c = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(c);
    fs::create_directories(c);
    return c;
}

mode_t Modo(const std::string& ruta) {
    struct stat s {};
    ::stat(ruta.c_str(), &s);
    return s.st_mode & 07777;
}

TEST(FicheroTemporal, TomaElModoDelFicheroQueSustituye) {
    const fs::path c = Carpeta();
    const std::string destino = (c / "nave.kse").string();
    pruebas::EscribeBytes(destino, "x");
    for (const mode_t modo : {mode_t{0640}, mode_t{0444}, mode_t{0600}}) {
        ::chmod(destino.c_str(), modo);
        std::string temporal;
        const int fd = CreaTemporalJunto(destino, temporal);
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_TRUE(EsTemporalDe(fs::path(temporal).filename().string(), "nave.kse")) << temporal;
        EXPECT_EQ(Modo(temporal), modo);
        fs::remove(temporal);
    }
    EXPECT_TRUE(SoloLectura(destino) == false);
    ::chmod(destino.c_str(), 0444);
    EXPECT_TRUE(SoloLectura(destino));
    EXPECT_FALSE(SoloLectura((c / "no-existe").string()));
    EXPECT_FALSE(SoloLectura(c.string()));
}

TEST(FicheroTemporal, BorraSoloLasCopiasAbandonadasDeSuFichero) {
    const fs::path c = Carpeta();
    const std::string destino = (c / "nave.kse").string();
    const char* propias[] = {"nave.kse.~Ab3xQ9", "nave.kse.~000000"};
    const char* ajenas[] = {"nave.kse.~corto", "nave.kse.~Ab3xQ9x", "nave.kse.~Ab-xQ9", "otra.kse.~Ab3xQ9",
                            "nave.kse"};
    for (const char* n : propias) pruebas::EscribeBytes(c / n, "a medias");
    for (const char* n : ajenas) pruebas::EscribeBytes(c / n, "de otro");
    // One being written now: its writer holds it.
    std::string vivo;
    const int fd = CreaTemporalJunto(destino, vivo);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(BorraTemporalesAbandonados(destino), 2);
    for (const char* n : propias) EXPECT_FALSE(fs::exists(c / n)) << n;
    for (const char* n : ajenas) EXPECT_TRUE(fs::exists(c / n)) << n;
    EXPECT_TRUE(fs::exists(vivo));
    ::close(fd);
    EXPECT_EQ(BorraTemporalesAbandonados(destino), 1);
    EXPECT_FALSE(fs::exists(vivo));
}

// Only the scratch files this folder holds, whatever their base.
std::vector<std::string> Temporales(const fs::path& c) {
    std::vector<std::string> t;
    for (const fs::directory_entry& e : fs::directory_iterator(c))
        if (e.path().filename().string().find(".~") != std::string::npos) t.push_back(e.path().filename().string());
    return t;
}

TEST(GrabaSeguro, SustituyeElFicheroEnteroConSuModoYSinRestos) {
    const fs::path c = Carpeta();
    const std::string destino = (c / "PORTICOS").string();
    pruebas::EscribeBytes(destino, "un contenido anterior bastante más largo que el nuevo\r\n");
    ::chmod(destino.c_str(), 0640);
    std::string grande(300000, 'x');  // more than one write may take
    grande[123456] = '\0';
    for (const std::string& bytes : {std::string("1\r\n2\r\n"), std::string(), grande}) {
        EXPECT_EQ(GrabaSeguro(destino, bytes), 0);
        EXPECT_EQ(pruebas::LeeBytes(destino), bytes);
        EXPECT_EQ(Modo(destino), 0640u);
        EXPECT_TRUE(Temporales(c).empty());
    }
    const std::string nuevo = (c / "nuevo.txt").string();
    EXPECT_EQ(GrabaSeguro(nuevo, "a"), 0);
    EXPECT_EQ(pruebas::LeeBytes(nuevo), "a");
}

TEST(GrabaSeguro, UnaGrabacionQueFallaDejaElFicheroAnteriorYNingunResto) {
    const fs::path c = Carpeta();
    const std::string destino = (c / "nave.kse").string();
    pruebas::EscribeBytes(destino, "el bueno");
    // The writer fails after a part: what it wrote never reaches the file.
    const int fallo = GrabaSeguro(destino, [](int fd) { return EscribeTodo(fd, "a medias") == 0 ? ENOSPC : EIO; });
    EXPECT_EQ(fallo, ENOSPC);
    EXPECT_EQ(pruebas::LeeBytes(destino), "el bueno");
    EXPECT_TRUE(Temporales(c).empty());
    // A folder where the file should go: the rename fails, the scratch file goes.
    fs::create_directories(c / "carpeta" / "dentro");
    EXPECT_NE(GrabaSeguro((c / "carpeta").string(), "x"), 0);
    EXPECT_TRUE(fs::is_directory(c / "carpeta" / "dentro"));
    EXPECT_TRUE(Temporales(c).empty());
    // No folder to put the scratch file in.
    EXPECT_EQ(GrabaSeguro((c / "no-existe" / "f").string(), "x"), ENOENT);
    EXPECT_FALSE(fs::exists(c / "no-existe"));
}

// The folder of a file is flushed whether the file is there or not (a rename
// may have just taken its name away); a folder that is not there is said.
TEST(VuelcaCarpetaDe, VuelcaLaCarpetaDelFicheroONombraSuFalta) {
    const fs::path c = Carpeta();
    pruebas::EscribeBytes(c / "nave.RFI", "x");
    EXPECT_EQ(VuelcaCarpetaDe((c / "nave.RFI").string()), 0);
    EXPECT_EQ(VuelcaCarpetaDe((c / "aun-no.sim").string()), 0);
    EXPECT_EQ(VuelcaCarpetaDe((c / "no-existe" / "nave.RFI").string()), ENOENT);
    EXPECT_EQ(VuelcaCarpetaDe((c / "nave.RFI" / "dentro").string()), ENOTDIR);
}

// A file of the program's own takes the default permissions, whatever it replaces.
TEST(FicheroTemporal, UnoPropioTomaElModoPorDefecto) {
    const fs::path c = Carpeta();
    const std::string destino = (c / "DATOS20.RFI").string();
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    for (const bool hay : {true, false}) {
        if (hay) {
            pruebas::EscribeBytes(destino, "x");
            ::chmod(destino.c_str(), 0400);
        }
        std::string temporal;
        const int fd = CreaTemporalPropio(destino, temporal);
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_TRUE(EsTemporalDe(fs::path(temporal).filename().string(), "DATOS20.RFI")) << temporal;
        EXPECT_EQ(Modo(temporal), 0666u & ~mascara);
        fs::remove(temporal);
        fs::remove(destino);
    }
}

// What is at the place is told to the caller, so that it need not ask again.
TEST(FicheroTemporal, DiceLoQueHayEnSuLugar) {
    const fs::path c = Carpeta();
    pruebas::EscribeBytes(c / "fichero", "x");
    fs::create_directories(c / "carpeta");
    const struct {
        const char* lugar;
        mode_t tipo;  // 0: nothing there
    } casos[] = {{"fichero", S_IFREG}, {"carpeta", S_IFDIR}, {"nada", 0}};
    for (const auto& caso : casos) {
        std::string temporal;
        struct stat anterior {};
        anterior.st_mode = 0777;  // whatever the caller had there
        const int fd = CreaTemporalJunto((c / caso.lugar).string(), temporal, 0666, &anterior);
        ASSERT_GE(fd, 0) << caso.lugar;
        ::close(fd);
        fs::remove(temporal);
        EXPECT_EQ(anterior.st_mode & S_IFMT, caso.tipo) << caso.lugar;
        // The same told as the platform's file state.
        EstadoFichero estado;
        estado.carpeta = estado.existe = true;
        const int otro = CreaTemporalJunto((c / caso.lugar).string(), temporal, 0666, estado);
        ASSERT_GE(otro, 0) << caso.lugar;
        ::close(otro);
        fs::remove(temporal);
        EXPECT_EQ(estado.existe, caso.tipo != 0) << caso.lugar;
        EXPECT_EQ(estado.carpeta, caso.tipo == S_IFDIR) << caso.lugar;
        EXPECT_EQ(estado.regular, caso.tipo == S_IFREG) << caso.lugar;
    }
    struct stat fichero {};
    std::string temporal;
    ::close(CreaTemporalJunto((c / "fichero").string(), temporal, 0666, &fichero));
    struct stat s {};
    ::stat((c / "fichero").c_str(), &s);
    EXPECT_EQ(fichero.st_ino, s.st_ino);
}

// A copy takes the bytes and the permissions of its source, and a longer file
// at its place is emptied first; what cannot be copied says why.
TEST(CopiaFichero, CopiaLosBytesConElModoDelOrigen) {
    const fs::path c = Carpeta();
    const std::string origen = (c / "origen.kse").string(), destino = (c / "copia.kse").string();
    std::string grande(3 << 20, 'a');  // more than one piece of the read and write road
    grande[12345] = 'b';
    for (const std::string& bytes : {std::string("modelo"), std::string(), grande}) {
        pruebas::EscribeBytes(origen, bytes);
        ::chmod(origen.c_str(), 0640);
        ::unlink(destino.c_str());
        EXPECT_EQ(CopiaFichero(origen, destino), 0);
        EXPECT_EQ(pruebas::LeeBytes(destino), bytes);
        EXPECT_EQ(Modo(destino), 0640u);
        // Over a longer file that is there.
        pruebas::EscribeBytes(destino, std::string(bytes.size() + 100, 'z'));
        EXPECT_EQ(CopiaFichero(origen, destino), 0);
        EXPECT_EQ(pruebas::LeeBytes(destino), bytes);
    }
    const struct {
        std::string origen, destino;
        int error;
    } fallos[] = {
        {(c / "no-existe").string(), destino, ENOENT},
        {c.string(), (c / "de-carpeta").string(), ENOTSUP},
        {origen, (c / "no-existe" / "copia").string(), ENOENT},
    };
    for (const auto& f : fallos) {
        EXPECT_EQ(CopiaFichero(f.origen, f.destino), f.error) << f.origen << " -> " << f.destino;
        EXPECT_FALSE(fs::exists(c / "de-carpeta"));
    }
}

}  // namespace
