// The system's routines keep the system's meaning: how a file is opened, who
// holds a lock, what is at a path, which process is gone.
#include "platform/base/Sistema.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace plataforma;
namespace ap = plataforma::apertura;

fs::path Carpeta() {
    const fs::path c = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(c);
    fs::create_directories(c);
    return c;
}

std::string Lee(const fs::path& ruta) {
    const int fd = AbreDescriptor(ruta, ap::Lectura);
    if (fd < 0) return "(no se abre)";
    std::string r(64, '\0');
    const auto n = LeeDescriptor(fd, r.data(), r.size());
    CierraDescriptor(fd);
    r.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return r;
}

// Each way of opening does what it says to a file that is there, to one that
// is missing and to a link.
TEST(Sistema, AbreComoSePide) {
    const fs::path c = Carpeta();
    const fs::path f = c / "datos", falta = c / "falta", enlace = c / "enlace";
    pruebas::EscribeBytes(f, "abcdef");
    fs::create_symlink(f, enlace);
    const struct {
        const char* caso;
        fs::path ruta;
        unsigned modo;
        int error;            // 0: opens
        const char* queda;    // the file's bytes after writing "XY" at its start
    } casos[] = {
        {"lectura de uno que falta", falta, ap::Lectura, ENOENT, nullptr},
        {"escritura sin crear", falta, ap::Escritura, ENOENT, nullptr},
        {"escritura que crea", falta, ap::Escritura | ap::Crea, 0, "XY"},
        {"escritura sobre lo que hay", f, ap::LecturaEscritura, 0, "XYcdef"},
        {"escritura que vacía", f, ap::Escritura | ap::Vacia, 0, "XY"},
        {"a través de un enlace", enlace, ap::LecturaEscritura, 0, "XYcdef"},
        {"sin seguir un enlace", enlace, ap::LecturaEscritura | ap::SinEnlace, ELOOP, nullptr},
    };
    for (const auto& caso : casos) {
        pruebas::EscribeBytes(f, "abcdef");
        fs::remove(falta);
        errno = 0;
        const int fd = AbreDescriptor(caso.ruta, caso.modo);
        if (caso.error) {
            EXPECT_LT(fd, 0) << caso.caso;
            EXPECT_EQ(errno, caso.error) << caso.caso;
            continue;
        }
        ASSERT_GE(fd, 0) << caso.caso;
        EXPECT_EQ(EscribeDescriptor(fd, "XY", 2), 2) << caso.caso;
        EXPECT_EQ(CierraDescriptor(fd), 0) << caso.caso;
        EXPECT_EQ(Lee(caso.ruta), caso.queda) << caso.caso;
    }
    // Read only: writing fails.
    const int fd = AbreDescriptor(f, ap::Lectura);
    EXPECT_LT(EscribeDescriptor(fd, "X", 1), 0);
    CierraDescriptor(fd);
}

// Reading and writing at a place leave the rest as it was; cutting shortens.
TEST(Sistema, LeeYEscribeEnUnLugar) {
    const fs::path f = Carpeta() / "datos";
    pruebas::EscribeBytes(f, "0123456789");
    const int fd = AbreDescriptor(f, ap::LecturaEscritura);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(EscribeDescriptorEn(fd, "ab", 2, 4), 2);
    char b[4] = {};
    EXPECT_EQ(LeeDescriptorEn(fd, b, 4, 3), 4);
    EXPECT_EQ(std::string(b, 4), "3ab6");
    EXPECT_EQ(LeeDescriptorEn(fd, b, 4, 10), 0);  // the end
    EXPECT_EQ(TruncaDescriptor(fd, 5), 0);
    CierraDescriptor(fd);
    EXPECT_EQ(Lee(f), "0123a");
}

// A lock is the opening's: a second opening of the file, even in this
// process, finds it taken until the first is closed.
TEST(Sistema, ElBloqueoEsDeLaApertura) {
    const fs::path f = Carpeta() / "cerrojo";
    const int uno = AbreDescriptor(f, ap::LecturaEscritura | ap::Crea);
    const int dos = AbreDescriptor(f, ap::Lectura);
    ASSERT_GE(uno, 0);
    ASSERT_GE(dos, 0);
    EXPECT_TRUE(BloqueaDescriptor(uno, false));
    errno = 0;
    EXPECT_FALSE(BloqueaDescriptor(dos, false));
    EXPECT_EQ(errno, EWOULDBLOCK);
    CierraDescriptor(uno);
    EXPECT_TRUE(BloqueaDescriptor(dos, false));
    CierraDescriptor(dos);
}

// What is at a path: a file, a folder, a link or itself, nothing; a second
// name is the same file and counts as a link of it.
TEST(Sistema, DiceQueHayEnUnaRuta) {
    const fs::path c = Carpeta();
    const fs::path f = c / "datos", otro = c / "otro", enlace = c / "enlace";
    pruebas::EscribeBytes(f, "abc");
    EXPECT_EQ(EnlazaNombre(f, otro), 0);
    EXPECT_NE(EnlazaNombre(f, otro), 0);  // the name is taken
    fs::create_symlink(f, enlace);

    EstadoFichero e, o, l, s, d, n;
    ASSERT_TRUE(EstadoDe(f, e));
    EXPECT_TRUE(e.existe && e.regular && !e.carpeta);
    EXPECT_EQ(e.tamano, 3);
    EXPECT_EQ(e.enlaces, 2u);
    ASSERT_TRUE(EstadoDe(otro, o));
    EXPECT_TRUE(o.MismoFichero(e));
    ASSERT_TRUE(EstadoDe(enlace, l));
    EXPECT_TRUE(l.MismoFichero(e));
    ASSERT_TRUE(EstadoDeEnlace(enlace, s));
    EXPECT_TRUE(s.existe && !s.regular && !s.carpeta && !s.MismoFichero(e));
    ASSERT_TRUE(EstadoDe(c, d));
    EXPECT_TRUE(d.carpeta && !d.regular);
    n.existe = true;
    errno = 0;
    EXPECT_FALSE(EstadoDe(c / "falta", n));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(n.existe);

    const int fd = AbreDescriptor(f, ap::Lectura);
    EstadoFichero abierto;
    ASSERT_TRUE(EstadoDe(fd, abierto));
    EXPECT_TRUE(abierto.MismoFichero(e));
    EXPECT_EQ(BorraNombre(f), 0);
    EXPECT_EQ(BorraNombre(otro), 0);
    ASSERT_TRUE(EstadoDe(fd, abierto));
    EXPECT_EQ(abierto.enlaces, 0u);  // open still, with no name left
    CierraDescriptor(fd);
}

// Only a process the system says is gone counts as gone.
TEST(Sistema, ProcesoVivoOTerminado) {
    EXPECT_EQ(IdProceso(), static_cast<int>(::getpid()));
    EXPECT_TRUE(ProcesoVivo(IdProceso()));
    EXPECT_TRUE(ProcesoVivo(1));  // another user's: not ours to signal, still alive
    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(0);
    ASSERT_GT(hijo, 0);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_FALSE(ProcesoVivo(hijo));
}

TEST(Sistema, ProgramaYSistema) {
    const fs::path c = Carpeta();
    pruebas::EscribeBytes(c / "guion", "#!/bin/sh\n");
    EXPECT_FALSE(EsEjecutable((c / "guion").string()));
    fs::permissions(c / "guion", fs::perms::owner_exec, fs::perm_options::add);
    EXPECT_TRUE(EsEjecutable((c / "guion").string()));
    EXPECT_FALSE(NombreSistema().empty());
    // This test program itself holds this function.
    const std::string ruta = RutaModuloDe(reinterpret_cast<const void*>(&Carpeta));
    EXPECT_EQ(fs::canonical(ruta), fs::canonical("/proc/self/exe"));
}

}  // namespace
