/*
 * Checks loading a shared library and binding its functions by name, and the folder queries that
 * go with it. The binding tests declare a Biblioteca and typed FuncionDiferida objects over it,
 * then call them, so lookup failures surface at the call as ErrorBiblioteca. The folder tests
 * change HOME and XDG_DATA_HOME, which belong to the whole process, and write below the temporary
 * folder from Entorno.h.
 */
#include "platform/base/Biblioteca.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

using namespace plataforma;

TEST(Biblioteca, FunctionsBoundByNameAtFirstCall) {
    Biblioteca b(BIBLIOTECA_PRUEBA);
    FuncionDiferida<int(int, int)> suma(b, "SumaPrueba");
    FuncionDiferida<const char*()> nombre(b, "NombrePrueba");
    EXPECT_EQ(suma(2, 40), 42);
    EXPECT_EQ(suma(-1, 1), 0);
    EXPECT_STREQ(nombre(), "BibliotecaPrueba");
}

TEST(Biblioteca, MissingLibraryOrFunctionIsAClearError) {
    Biblioteca b(BIBLIOTECA_PRUEBA);
    // Stays outside the try block: binding an absent name must not throw, since the error is
    // expected from the call.
    FuncionDiferida<void()> falta(b, "FuncionQueNoEsta");
    try {
        falta();
        FAIL() << "sin error";
    } catch (const ErrorBiblioteca& e) {
        EXPECT_NE(std::strstr(e.what(), "FuncionQueNoEsta"), nullptr) << e.what();
        EXPECT_NE(std::strstr(e.what(), BIBLIOTECA_PRUEBA), nullptr) << e.what();
    }
    // the library is named without being opened; the error comes at the first call
    Biblioteca nula(pruebas::CarpetaTemporal() / "libnoexiste.so");
    FuncionDiferida<int(int, int)> suma(nula, "SumaPrueba");
    try {
        suma(1, 2);
        FAIL() << "sin error";
    } catch (const ErrorBiblioteca& e) {
        EXPECT_NE(std::strstr(e.what(), "libnoexiste.so"), nullptr) << e.what();
    }
}

TEST(Biblioteca, ProgramFolderIsTheExecutablesFolder) {
    const std::string c = CarpetaPrograma();
    // Fatal on failure because back() on an empty string is undefined.
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.back(), '/');
    // Plain concatenation, which depends on the trailing slash checked above.
    EXPECT_TRUE(std::filesystem::exists(c + "plataforma_base_tests"));
}

TEST(Biblioteca, UserDataFolderFollowsXdgThenHome) {
    // Declared before the first setenv, so its destructor puts both variables back however the
    // test ends.
    const pruebas::EntornoGuardado entorno{"XDG_DATA_HOME", "HOME"};
    struct Caso {
        const char* xdg;   // nullptr: unset
        const char* casa;  // nullptr: unset
        const char* carpeta;
    };
    const Caso casos[] = {
        {"/datos", "/home/ana", "/datos/lignova/"},
        {"relativa", "/home/ana", "/home/ana/.local/share/lignova/"},  // relative values are ignored
        {"", "/home/ana", "/home/ana/.local/share/lignova/"},
        {nullptr, "/home/ana", "/home/ana/.local/share/lignova/"},
    };
    for (const Caso& k : casos) {
        k.xdg ? setenv("XDG_DATA_HOME", k.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", k.casa, 1);
        EXPECT_EQ(CarpetaDatosUsuario(), k.carpeta) << (k.xdg ? k.xdg : "(sin XDG_DATA_HOME)");
    }
    // With neither variable set there is no base for the path, so an exception is expected rather
    // than a relative folder.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_THROW(CarpetaDatosUsuario(), std::runtime_error);
}

TEST(Biblioteca, WritableFolderIsTriedForReal) {
    EXPECT_TRUE(CarpetaEscribible(pruebas::CarpetaTemporal()));
    EXPECT_FALSE(CarpetaEscribible(pruebas::CarpetaTemporal() / "no_existe"));
    // Root may write anywhere the permission bits forbid, but not in /sys.
    EXPECT_FALSE(CarpetaEscribible("/sys"));
    // The trial file is not left behind.
    std::filesystem::create_directories(pruebas::CarpetaTemporal() / "otra");
    // Uses a new empty subfolder because the test's own folder may already hold a registro copy,
    // which would make is_empty fail.
    EXPECT_TRUE(CarpetaEscribible(pruebas::CarpetaTemporal() / "otra"));
    EXPECT_TRUE(std::filesystem::is_empty(pruebas::CarpetaTemporal() / "otra"));
}
