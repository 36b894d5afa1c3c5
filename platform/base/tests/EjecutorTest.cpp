#include "platform/base/Ejecutor.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

using namespace plataforma;
namespace fs = std::filesystem;

TEST(Ejecutor, ExitStatusSignalAndMissingProgram) {
    ResultadoEjecucion r = Ejecuta({"sh", "-c", "exit 3"});
    EXPECT_TRUE(r.iniciado);
    EXPECT_EQ(r.estado, 3);
    EXPECT_EQ(r.senal, 0);
    EXPECT_FALSE(r.Correcto());

    EXPECT_TRUE(Ejecuta({"/bin/sh", "-c", "exit 0"}).Correcto());

    r = Ejecuta({"sh", "-c", "kill -TERM $$"});
    EXPECT_TRUE(r.iniciado);
    EXPECT_EQ(r.estado, -1);
    EXPECT_EQ(r.senal, SIGTERM);

    r = Ejecuta({"programa-que-no-existe-lignova"});
    EXPECT_FALSE(r.iniciado);
    EXPECT_NE(r.error, 0);
    EXPECT_FALSE(Ejecuta({}).iniciado);
    EXPECT_FALSE(Ejecuta({"sh", "-c", "exit 0"}, "/carpeta/que/no/existe").iniciado);
}

TEST(Ejecutor, ArgumentsArriveVerbatimWithoutAShell) {
    const fs::path salida = pruebas::CarpetaTemporal() / "argumentos.txt";
    const std::vector<std::string> raros = {
        "con blancos", "\"comillas\"", "'simples'", "$HOME", "a; touch inyectado", "`id`", "$(id)", "*", "", "ñ\xE1\x80"};
    std::vector<std::string> argv = {"/bin/sh", "-c", "printf '%s\\n' \"$@\" > \"$0\"", salida.string()};
    argv.insert(argv.end(), raros.begin(), raros.end());
    ASSERT_TRUE(Ejecuta(argv).Correcto());
    std::string esperado;
    for (const std::string& a : raros) esperado += a + "\n";
    EXPECT_EQ(pruebas::LeeBytes(salida), esperado);
    EXPECT_FALSE(fs::exists(pruebas::CarpetaTemporal() / "inyectado"));
    EXPECT_FALSE(fs::exists("inyectado"));
}

TEST(Ejecutor, WorkingFolder) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "carpeta de trabajo";
    fs::create_directories(carpeta);
    ASSERT_TRUE(Ejecuta({"sh", "-c", "pwd > aqui.txt"}, carpeta).Correcto());
    EXPECT_EQ(pruebas::LeeBytes(carpeta / "aqui.txt"), carpeta.string() + "\n");
}

TEST(Ejecutor, DocumentsOpenThroughXdgOpenWithThePathAsOneArgument) {
    // A stand-in xdg-open first on PATH records what it was given.
    const fs::path bin = pruebas::CarpetaTemporal() / "bin-falso";
    fs::create_directories(bin);
    const fs::path registro = pruebas::CarpetaTemporal() / "xdg.txt";
    pruebas::EscribeBytes(bin / "xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + registro.string() + ".tmp\"\nmv \"" +
                                               registro.string() + ".tmp\" \"" + registro.string() + "\"\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

    auto abre = [&](const fs::path& doc) {
        fs::remove(registro);
        EXPECT_TRUE(AbreDocumento(doc));
        for (int i = 0; i < 500 && !fs::exists(registro); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(registro) ? pruebas::LeeBytes(registro) : std::string("(no terminó)");
    };
    EXPECT_EQ(abre("/tmp/Manual de uso; rm -rf x.pdf"), "1|/tmp/Manual de uso; rm -rf x.pdf|");
    EXPECT_EQ(abre("--help"), "1|./--help|");  // never read as an option

    setenv("PATH", bin.string().c_str(), 1);
    fs::remove(bin / "xdg-open");
    EXPECT_FALSE(AbreDocumento("/tmp/x.pdf"));
    setenv("PATH", path.c_str(), 1);
}

// A run with variables of its own and a routine called during the wait: the
// given value replaces the inherited one, the others stay, and the routine
// runs while the program has not ended.
TEST(Ejecutor, EnvironmentGivenAndRoutineDuringTheWait) {
    const fs::path salida = pruebas::CarpetaTemporal() / "entorno.txt";
    setenv("LIGNOVA_PRUEBA_HEREDADA", "si", 1);
    setenv("FERRISCA_REGISTRO", "/heredado", 1);
    int llamadas = 0;
    OpcionesEjecucion o;
    o.argumentos = {"/bin/sh", "-c",
                    "sleep 0.3; printf '%s|%s' \"$FERRISCA_REGISTRO\" \"$LIGNOVA_PRUEBA_HEREDADA\" > \"$0\"",
                    salida.string()};
    o.entorno = {"FERRISCA_REGISTRO=/otro almacén/registro"};
    o.mientrasEspera = [&] { ++llamadas; };
    o.intervaloMs = 10;
    const ResultadoEjecucion r = EjecutaConOpciones(o);
    EXPECT_TRUE(r.Correcto());
    EXPECT_EQ(pruebas::LeeBytes(salida), "/otro almacén/registro|si");
    EXPECT_GT(llamadas, 2);

    o.argumentos = {"/bin/sh", "-c", "exit 4"};
    EXPECT_EQ(EjecutaConOpciones(o).estado, 4);
    o.argumentos = {"/no/existe/lignova"};
    EXPECT_FALSE(EjecutaConOpciones(o).iniciado);
}
