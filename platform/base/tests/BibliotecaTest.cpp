#include "platform/base/Biblioteca.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cstring>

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
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(c + "plataforma_base_tests"));
}
