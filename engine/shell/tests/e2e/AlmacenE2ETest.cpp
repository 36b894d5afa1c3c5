// The work files kept in memory change nothing on disk: a plane portal, a
// spatial building in first and in second order, a portal that is a mechanism
// (the run stops on an error) and one whose data check stops the run with its
// messages appended to a file, each calculated writing every file at once,
// through the store, and through a store so small that files go to disk half
// way through, leave the same files with the same bytes in the work and
// project folders, beside the user's file and in the program folder.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Files whose bytes say when or how long a run took, not what it calculated.
bool DiceCuando(const std::string& nombre) {
    for (const char* f : {"Calculo.log", "FERRISCA.LOG", "salida.txt", "errores.txt", "LogInicio.txt"})
        if (nombre == f) return true;
    return false;
}

using Ficheros = std::map<std::string, std::string>;

class AlmacenE2E : public e2e::MotorE2E {
protected:
    struct Caso {
        const char* nombre;
        std::string modelo;
        std::vector<std::string> conmutadores;
        int estado;
        // A file the run must leave with this text in it (empty: none).
        std::string fichero = {}, texto = {};
        // The first-order copy beside a spatial second-order model (empty: none).
        std::string primerOrden = {};
    };

    // The run of `c` in a program folder of its own, with `entorno` added.
    Ficheros Ejecuta(const Caso& c, const std::string& variante, const std::vector<std::string>& entorno) {
        programa = carpeta / (std::string(c.nombre) + "_" + variante);
        for (const char* sub : {"TABLAS", "TEMP", "PROYEC20", "usuario", "actual"})
            fs::create_directories(programa / sub);
        GrabaDisposicion();
        PreparaTablas(e2e::kAceroS275);
        const fs::path f = Usuario("estructura.kse");
        pruebas::EscribeBytes(f, c.modelo);
        if (!c.primerOrden.empty()) pruebas::EscribeBytes(Usuario("estructura.FFF"), c.primerOrden);
        std::vector<std::string> argumentos{"/fichero", f.string()};
        argumentos.insert(argumentos.end(), c.conmutadores.begin(), c.conmutadores.end());
        const e2e::Salida s = Lignova(argumentos, entorno);
        EXPECT_EQ(s.estado, c.estado) << c.nombre << " " << variante << "\n" << s.Todo() << Contenido();
        Ficheros r;
        for (const char* sub : {"", "TEMP", "PROYEC20", "usuario"})
            for (const auto& e : fs::directory_iterator(programa / sub)) {
                const std::string nombre = e.path().filename().string();
                if (e.is_regular_file() && !DiceCuando(nombre))
                    r[(sub[0] ? std::string(sub) + "/" : std::string()) + nombre] = pruebas::LeeBytes(e.path());
            }
        return r;
    }
};

TEST_F(AlmacenE2E, LosFicherosDelCalculoSonLosMismosConYSinAlmacen) {
    std::string mecanismo = e2e::PorticoAcero("1");
    for (size_t p; (p = mecanismo.find("   TIPOCOACCION,111\r\n")) != std::string::npos;)
        mecanismo.replace(p, 21, "   TIPOCOACCION,010\r\n");
    // A load case without its category: the data check says so and stops the run.
    std::string sinCategoria = e2e::PorticoAcero("1");
    sinCategoria.replace(sinCategoria.find("   CATEGORIA,12\r\n"), 17, "   CATEGORIA,0\r\n");
    const Caso casos[] = {
        {"portico", e2e::PorticoAcero("1"), {}, 0},
        {"espacial", e2e::EdificioEspacial(0), {"/3D"}, 0},
        {"segundo_orden", e2e::EdificioEspacial(2), {"/3D"}, 0, {}, {}, e2e::EdificioEspacial(0)},
        {"mecanismo", mecanismo, {}, 1},
        // The messages go to a file of the work folder, appended to as they come.
        {"internet", sinCategoria, {"/INTERNET"}, 1, "TEMP/MensajeInternet.txt", "categor"},
    };
    for (const Caso& c : casos) {
        const Ficheros directa = Ejecuta(c, "directa", {"LIGNOVA_ESCRITURA_DIRECTA=1"});
        ASSERT_GT(directa.size(), 10u) << c.nombre;
        if (!c.fichero.empty()) {
            const auto i = directa.find(c.fichero);
            ASSERT_TRUE(i != directa.end()) << c.nombre << ": falta " << c.fichero;
            EXPECT_NE(i->second.find(c.texto), std::string::npos) << c.nombre << ": " << i->second;
        }
        using Variante = std::pair<std::string, std::string>;
        for (const auto& [variante, entorno] :
             {Variante{"almacen", "LIGNOVA_ALMACEN_MB=64"}, Variante{"limite", "LIGNOVA_ALMACEN_MB=0.05"}}) {
            const Ficheros otra = Ejecuta(c, variante, {entorno});
            for (const auto& [nombre, bytes] : directa) {
                const auto i = otra.find(nombre);
                if (i == otra.end()) {
                    ADD_FAILURE() << c.nombre << " " << variante << ": falta " << nombre;
                    continue;
                }
                EXPECT_TRUE(i->second == bytes) << c.nombre << " " << variante << ": " << nombre << " difiere";
            }
            for (const auto& [nombre, bytes] : otra)
                EXPECT_TRUE(directa.count(nombre)) << c.nombre << " " << variante << ": sobra " << nombre;
        }
    }
}

}  // namespace
