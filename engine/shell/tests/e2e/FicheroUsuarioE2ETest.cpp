// The user's file as the user left it, and no failure passed off as success:
// a read-only model keeps its bytes and mode while its results are delivered;
// a replaced model keeps its mode; the scratch copies a killed run left beside
// it go (only those); a first-pass listing that cannot be put aside stops the
// run with the file and the reason; "/valida" fails when it lists a finding;
// what is delivered is on disk, names included, when the run ends, and no
// work file is flushed.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/Texto1252.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::Salida;

class FicheroUsuarioE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas();
        nave = pruebas::LeeBytes(fs::path(FUENTES_LIGNOVA) / "examples" / "nave_acero.kse");
        pruebas::EscribeBytes(Usuario("nave.kse"), nave);
    }
    Salida CalculaNave() { return Lignova({"/fichero", Usuario("nave.kse").string()}); }
    std::string nave;
};

TEST_F(FicheroUsuarioE2E, UnModeloDeSoloLecturaNoSeReescribeYLosResultadosSeEntregan) {
    fs::permissions(Usuario("nave.kse"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const Salida s = CalculaNave();
    EXPECT_EQ(s.estado, 0) << s.Todo() << Contenido();
    EXPECT_EQ(pruebas::LeeBytes(Usuario("nave.kse")), nave);
    EXPECT_EQ(fs::status(Usuario("nave.kse")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(fs::exists(Usuario("nave.RFI")));
    EXPECT_TRUE(fs::exists(Usuario("nave.sim")));
    EXPECT_NE(s.errores.find(plataforma::AUtf8("es de sólo lectura: no se ha sustituido por el modelo calculado")),
              std::string::npos)
        << s.Todo();
}

// A folder where the text results go: the run names the file it could not
// create before its report, fails, and leaves the model and the other results as they were.
TEST_F(FicheroUsuarioE2E, LosTextosQueNoSePuedenCrearSeNombran) {
    fs::create_directory(Usuario("nave.rtd"));
    const Salida s = CalculaNave();
    EXPECT_NE(s.estado, 0) << s.Todo();
    const std::string aviso = "Fichero a crear =" + Usuario("nave.rtd").string();
    const size_t donde = s.errores.find(aviso);
    ASSERT_NE(donde, std::string::npos) << s.Todo();
    EXPECT_NE(s.errores.find("630", donde), std::string::npos) << s.Todo();  // the step of the report
    EXPECT_EQ(pruebas::LeeBytes(Usuario("nave.kse")), nave);
    EXPECT_FALSE(fs::exists(Usuario("nave.RFI")));
}

// On a terminal (here a pseudo-terminal of Python's pty module) the progress
// line shows the stages' own steps besides the stage's title.
TEST_F(FicheroUsuarioE2E, EnUnTerminalElProgresoMuestraLosPasosDeLasEtapas) {
    const std::string terminal =
        "import os, pty, sys\nsys.exit(os.waitstatus_to_exitcode(pty.spawn(sys.argv[1:])))";
    const Salida s =
        e2e::Ejecuta("/usr/bin/python3", {"-c", terminal, LIGNOVA, "/fichero", Usuario("nave.kse").string()},
                     programa / "actual");
    ASSERT_EQ(s.estado, 0) << s.Todo();
    EXPECT_NE(s.salida.find("CICLO DE CALCULO"), std::string::npos) << s.salida.substr(0, 4000);
    // The data check marks the calculation's last cycle, and the load vectors say so.
    EXPECT_NE(s.salida.find("PROGRAMA 1. CICLO DE CALCULO FINAL."), std::string::npos) << s.salida.substr(0, 4000);
}

// A hall whose measurements end an optimisation ("FINALOPTIMIZADO") values
// its alternatives and ends that chain; in every mode the run then delivers
// the frame's results and listing, the CTE's second pass on the frame itself.
TEST_F(FicheroUsuarioE2E, LaValoracionDeUnaOptimizacionTerminaSuCadenaYElCalculoSigueEnSuPortico) {
    for (const char* modo : {"0", "1", "2"}) {
        std::string modelo = nave;
        const auto cambia = [&modelo](const std::string& de, const std::string& a) {
            const size_t p = modelo.find(de);
            ASSERT_NE(p, std::string::npos) << de;
            modelo.replace(p, de.size(), a);
        };
        cambia("   MODOCALCULO, 1\r\n", std::string("   MODOCALCULO, ") + modo + "\r\n");
        // Letter 16 asks for the measurements.
        cambia("   ES4,SSSSSSSSSSSSSSSNNN\r\n", "   ES4,SSSSSSSSSSSSSSSSNN\r\n   RES3,FINALOPTIMIZADO\r\n");
        pruebas::EscribeBytes(Usuario("nave.kse"), modelo);
        for (const char* r : {"nave.RFI", "nave.rtd", "nave.sim"}) fs::remove(Usuario(r));
        const Salida s = CalculaNave();
        EXPECT_EQ(s.estado, 0) << "modo " << modo << "\n" << s.Todo();
        EXPECT_EQ(s.errores.find("Leebarra"), std::string::npos) << modo;
        for (const char* r : {"nave.RFI", "nave.rtd", "nave.sim"}) EXPECT_TRUE(fs::exists(Usuario(r))) << modo << " " << r;
        // The optimisation is spent: the calculated model says so.
        EXPECT_NE(pruebas::LeeBytes(Usuario("nave.kse")).find("RES3,YAOPTIMIZADO"), std::string::npos) << modo;
    }
}

TEST_F(FicheroUsuarioE2E, UnModeloReemplazadoConservaSuModo) {
    const auto modo = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;  // 0640
    fs::permissions(Usuario("nave.kse"), modo);
    const Salida s = CalculaNave();
    ASSERT_EQ(s.estado, 0) << s.Todo();
    EXPECT_NE(pruebas::LeeBytes(Usuario("nave.kse")), nave);  // the calculated model
    EXPECT_EQ(fs::status(Usuario("nave.kse")).permissions() & fs::perms::all, modo);
}

TEST_F(FicheroUsuarioE2E, LasCopiasDeUnCalculoMuertoSeBorranYSoloEsas) {
    const char* abandonadas[] = {"nave.kse.~Ab3xQ9", "nave.RFI.~000000", "nave.sim.~zzZZ99"};
    const char* ajenas[] = {"nave.kse.~corto", "otra.kse.~Ab3xQ9", "nave.kse.~Ab3xQ9.bak", "nave.kse~calculo.kse"};
    for (const char* n : abandonadas) pruebas::EscribeBytes(Usuario(n), "a medias");
    for (const char* n : ajenas) pruebas::EscribeBytes(Usuario(n), "de otro");
    const Salida s = CalculaNave();
    ASSERT_EQ(s.estado, 0) << s.Todo();
    for (const char* n : abandonadas) EXPECT_FALSE(fs::exists(Usuario(n))) << n;
    for (const char* n : ajenas) EXPECT_EQ(pruebas::LeeBytes(Usuario(n)), "de otro") << n;
}

// The disk flushes of a run, read from its system calls (strace -y names the
// file behind each descriptor): each file delivered beside the user's is
// flushed before its rename over its place, the user's folder after the last
// rename (a rename is durable once its folder is), and nothing else but the
// settings store: the work files, made anew by every run and read back by it
// alone, are never flushed (the spatial model in a code mode has its
// first-order and combination copies written in the work folder).
TEST_F(FicheroUsuarioE2E, LoEntregadoQuedaEnElDiscoAlTerminarYNadaMasSeVuelca) {
    if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "sin strace";
    const auto canonica = [](const fs::path& p) { return fs::weakly_canonical(p).string(); };
    const std::string usuario = canonica(Usuario(""));
    const char* registroEntorno = std::getenv("FERRISCA_REGISTRO");
    ASSERT_NE(registroEntorno, nullptr);
    const std::string registro = canonica(registroEntorno);
    const std::string carpetaRegistro = canonica(fs::path(registroEntorno).parent_path());
    struct Caso {
        std::string nombre, modelo;
        std::vector<std::string> opciones;
    };
    // The spatial model as the main program writes it in a code mode: its
    // first-order combinations beside the second-order ones.
    std::string edificio = e2e::EdificioEspacial(1);
    {
        const std::string primero = e2e::EdificioEspacial(0);
        const size_t de = primero.find("COMBINACIONHIPOTESIS\r\n"), a_ = primero.rfind("COMBINACIONHIPOTESIS\r\n");
        const size_t fin = primero.find("FIN\r\n", a_) + 5;
        edificio.insert(edificio.find("COMBINACIONSEGUNDOORDEN\r\n"), primero.substr(de, fin - de));
    }
    const Caso casos[] = {{"nave", nave, {}}, {"edificio", edificio, {"/3D"}}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.nombre == "edificio") PreparaTablas(e2e::kAceroS275);
        const fs::path modelo = Usuario(caso.nombre + ".kse");
        pruebas::EscribeBytes(modelo, caso.modelo);
        const fs::path traza = carpeta / ("traza_" + caso.nombre + ".txt");
        std::vector<std::string> a{"-f", "-qq", "-y", "-e", "trace=fsync,fdatasync,rename,renameat,renameat2",
                                   "-o", traza.string(), LIGNOVA, "/fichero", modelo.string()};
        a.insert(a.end(), caso.opciones.begin(), caso.opciones.end());
        const Salida s = e2e::Ejecuta("/usr/bin/strace", a, programa / "actual");
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();

        std::set<std::string> volcados, colocados;
        bool carpetaVolcada = false;
        std::istringstream lineas(pruebas::LeeBytes(traza));
        for (std::string l; std::getline(lineas, l);) {
            const size_t sync = l.find("sync(");
            if (sync != std::string::npos) {
                const size_t de = l.find('<', sync), a_ = l.find(">)", sync);
                ASSERT_TRUE(de != std::string::npos && a_ != std::string::npos) << l;
                const std::string f = l.substr(de + 1, a_ - de - 1);
                if (f == usuario) carpetaVolcada = true;
                else if (fs::path(f).parent_path() == usuario) volcados.insert(fs::path(f).filename().string());
                else EXPECT_TRUE(f == carpetaRegistro || f.starts_with(registro)) << "volcado de más: " << l;
                continue;
            }
            const size_t r = l.find("rename");
            if (r == std::string::npos || !l.ends_with("= 0")) continue;
            const size_t o1 = l.find('"', r), o2 = l.find('"', o1 + 1), d1 = l.find('"', o2 + 1), d2 = l.find('"', d1 + 1);
            ASSERT_NE(d2, std::string::npos) << l;
            const fs::path origen = l.substr(o1 + 1, o2 - o1 - 1), destino = l.substr(d1 + 1, d2 - d1 - 1);
            if (canonica(destino.parent_path()) != usuario) continue;
            EXPECT_TRUE(volcados.count(origen.filename().string())) << "colocado sin volcar: " << l;
            colocados.insert(destino.filename().string());
            carpetaVolcada = false;  // the folder must be flushed after this rename
        }
        EXPECT_EQ(colocados, (std::set<std::string>{caso.nombre + ".RFI", caso.nombre + ".kse", caso.nombre + ".rtd",
                                                    caso.nombre + ".sim"}));
        EXPECT_TRUE(carpetaVolcada) << "la carpeta del usuario no se vuelca tras la última sustitución";
    }
}

TEST_F(FicheroUsuarioE2E, ValidaFallaCuandoListaHallazgos) {
    const Salida bien = Lignova({"/valida", Usuario("nave.kse").string()});
    EXPECT_EQ(bien.estado, 0) << bien.Todo();
    // A bar load in a load case the structure does not define.
    std::string modelo = nave;
    const size_t p = modelo.find("   HIPOTESIS,1\r\n   TIPO,0\r\n");
    ASSERT_NE(p, std::string::npos);
    modelo.replace(p, 16, "   HIPOTESIS,9\r\n");
    pruebas::EscribeBytes(Usuario("nave.kse"), modelo);
    const Salida s = Lignova({"/valida", Usuario("nave.kse").string()});
    EXPECT_EQ(s.estado, 1) << s.Todo();
    EXPECT_NE(s.errores.find(plataforma::AUtf8("corresponde a la hipótesis 9, que no está definida")), std::string::npos)
        << s.Todo();
    EXPECT_EQ(pruebas::LeeBytes(Usuario("nave.kse")), modelo);
}

}  // namespace
