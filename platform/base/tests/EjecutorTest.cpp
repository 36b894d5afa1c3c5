#include "platform/base/Ejecutor.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

namespace {

// State letter of a process from /proc ('Z' a zombie), 0 when it is gone.
char EstadoProceso(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string linea;
    if (!std::getline(f, linea)) return 0;
    const size_t p = linea.rfind(')');
    return p == std::string::npos || p + 2 >= linea.size() ? 0 : linea[p + 2];
}

// A "window" process runs a long program and is killed with SIGKILL; the
// program's pid is returned once the window is gone.
pid_t ProgramaTrasMatarAlPadre(bool ligado, const fs::path& fichero) {
    fs::remove(fichero);
    const pid_t ventana = fork();
    if (ventana == 0) {
        OpcionesEjecucion o;
        o.argumentos = {"/bin/sh", "-c", "echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0\" && exec sleep 30",
                        fichero.string()};
        o.terminaConPadre = ligado;
        EjecutaConOpciones(o);
        _exit(0);
    }
    pid_t programa = 0;
    for (int i = 0; i < 500 && programa == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream f(fichero);
        f >> programa;
    }
    kill(ventana, SIGKILL);
    int estado = 0;
    waitpid(ventana, &estado, 0);
    return programa;
}

}  // namespace

// A program started tied to its parent ends when the parent is killed; one
// started plainly outlives it (which is why the window asks for the tie).
TEST(Ejecutor, UnProgramaLigadoTerminaCuandoMuereQuienLoInicio) {
    const fs::path fichero = pruebas::CarpetaTemporal() / "pid_programa.txt";
    auto vivo = [](pid_t pid) {
        for (int i = 0; i < 300; ++i) {
            const char e = EstadoProceso(pid);
            if (e == 0 || e == 'Z') return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    };
    const pid_t suelto = ProgramaTrasMatarAlPadre(false, fichero);
    ASSERT_GT(suelto, 0);
    EXPECT_TRUE(vivo(suelto));
    kill(suelto, SIGKILL);

    const pid_t ligado = ProgramaTrasMatarAlPadre(true, fichero);
    ASSERT_GT(ligado, 0);
    EXPECT_FALSE(vivo(ligado));
    if (EstadoProceso(ligado) != 0 && EstadoProceso(ligado) != 'Z') kill(ligado, SIGKILL);

    // Tied, the program still gets its folder and its errors.
    OpcionesEjecucion o;
    o.argumentos = {"/bin/sh", "-c", "exit 3"};
    o.terminaConPadre = true;
    EXPECT_EQ(EjecutaConOpciones(o).estado, 3);
    o.argumentos = {"/no/existe/programa"};
    const ResultadoEjecucion r = EjecutaConOpciones(o);
    EXPECT_FALSE(r.iniciado);
    EXPECT_EQ(r.error, ENOENT);
    o.argumentos = {"/bin/pwd"};
    o.carpeta = "/no/existe";
    EXPECT_FALSE(EjecutaConOpciones(o).iniciado);
}

// A program's standard output and error go each into the file named for it,
// made anew, whether the program is tied to its parent or not; a stream not
// named stays the parent's.
TEST(Ejecutor, SalidaEstandarYDeErroresAFicheros) {
    const fs::path carpeta = pruebas::CarpetaTemporal() / "salidas";
    fs::create_directories(carpeta);
    for (const bool ligado : {false, true}) {
        SCOPED_TRACE(ligado ? "ligado" : "suelto");
        const fs::path salida = carpeta / "salida.txt", errores = carpeta / "errores.txt";
        pruebas::EscribeBytes(salida, "de antes, y más largo que lo nuevo\n");
        fs::remove(errores);
        OpcionesEjecucion o;
        o.argumentos = {"/bin/sh", "-c", "echo progreso; echo fallo >&2"};
        o.terminaConPadre = ligado;
        o.salidaEstandar = salida;
        o.salidaErrores = errores;
        EXPECT_TRUE(EjecutaConOpciones(o).Correcto());
        EXPECT_EQ(pruebas::LeeBytes(salida), "progreso\n");
        EXPECT_EQ(pruebas::LeeBytes(errores), "fallo\n");
        // A file that cannot be made: the program does not start.
        o.salidaEstandar = carpeta / "no" / "existe.txt";
        EXPECT_FALSE(EjecutaConOpciones(o).iniciado);
    }
}
