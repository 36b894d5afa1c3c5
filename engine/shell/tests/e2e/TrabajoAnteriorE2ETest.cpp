// A calculation after another one in the same folders leaves exactly what it
// leaves in folders of its own: the hall example (larger: more bars, nodes
// and second-order cycles) and then the timber portal in one program folder
// give the portal's work files, project files, listings and results byte for
// byte as the portal alone in a new program folder. Files of the work folder
// that are not the engine's work files stay where they were.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

using Ficheros = std::map<std::string, std::string>;

class TrabajoAnteriorE2E : public e2e::MotorE2E {
protected:
    // A program folder of its own with the shipped tables and its layout in the registry store.
    void NuevoPrograma(const std::string& nombre) {
        programa = carpeta / nombre;
        for (const char* sub : {"TABLAS", "TEMP", "PROYEC20", "usuario", "actual"})
            fs::create_directories(programa / sub);
        GrabaDisposicion();
        PreparaTablas();
    }

    void CalculaEjemplo(const std::string& ejemplo) {
        const fs::path f = Usuario(ejemplo + ".kse");
        fs::copy_file(fs::path(FUENTES_LIGNOVA) / "examples" / (ejemplo + ".kse"), f);
        const e2e::Salida s = Lignova({"/fichero", f.string()});
        ASSERT_EQ(s.estado, 0) << ejemplo << "\n" << s.Todo() << Contenido();
    }

    // The work and project folders, the program folder's listings and the
    // results beside the user's file of `ejemplo`; not the logs that say when.
    Ficheros Deja(const std::string& ejemplo) const {
        Ficheros r;
        for (const char* sub : {"", "TEMP", "PROYEC20", "usuario"})
            for (const auto& e : fs::directory_iterator(programa / sub)) {
                const std::string nombre = e.path().filename().string();
                if (!e.is_regular_file() || nombre == "Calculo.log" || nombre == "FERRISCA.LOG" ||
                    (std::string(sub) == "usuario" && !nombre.starts_with(ejemplo + ".")))
                    continue;
                r[(sub[0] ? std::string(sub) + "/" : std::string()) + nombre] = pruebas::LeeBytes(e.path());
            }
        return r;
    }
};

TEST_F(TrabajoAnteriorE2E, UnCalculoNoHeredaLosFicherosDeTrabajoDelAnterior) {
    NuevoPrograma("solo");
    CalculaEjemplo("portico_madera");
    const Ficheros solo = Deja("portico_madera");
    ASSERT_TRUE(solo.count("TEMP/FLSEGORD") && solo.count("TEMP/TENSIONES") && solo.count("usuario/portico_madera.RFI"))
        << Contenido();

    NuevoPrograma("seguidos");
    CalculaEjemplo("nave_acero");
    // What is not the engine's in the work folder stays: a person's note, any other program's file.
    pruebas::EscribeBytes(programa / "TEMP" / "notas.txt", "no es del motor");
    CalculaEjemplo("portico_madera");
    Ficheros seguidos = Deja("portico_madera");
    EXPECT_EQ(seguidos["TEMP/notas.txt"], "no es del motor");
    seguidos.erase("TEMP/notas.txt");

    for (const auto& [nombre, bytes] : solo) {
        const auto i = seguidos.find(nombre);
        if (i == seguidos.end()) {
            ADD_FAILURE() << "falta " << nombre;
            continue;
        }
        EXPECT_TRUE(i->second == bytes) << nombre << " difiere: " << i->second.size() << " bytes frente a "
                                        << bytes.size();
    }
    for (const auto& [nombre, bytes] : seguidos) EXPECT_TRUE(solo.count(nombre)) << "sobra " << nombre;
}

// The results and listings delivered beside the user's file stay as they were
// delivered whatever later runs in the same program folder write into its own
// results file and listings (the listings are written in place), and each run
// delivers exactly the bytes of its own.
TEST_F(TrabajoAnteriorE2E, LoEntregadoNoCambiaConElCalculoSiguiente) {
    NuevoPrograma("entregas");
    const std::pair<const char*, const char*> entregados[] = {
        {".RFI", "PROYEC20/DATOS20.RFI"}, {".rtd", "RESULTAD.20"}, {".sim", "RESULT20.SIM"}};
    CalculaEjemplo("nave_acero");
    const Ficheros nave = Deja("nave_acero");
    for (const auto& [extension, trabajo] : entregados)
        ASSERT_TRUE(nave.at("usuario/nave_acero" + std::string(extension)) == nave.at(trabajo)) << extension;

    // The same structure again, its validation, and another structure.
    const e2e::Salida v = Lignova({"/valida", Usuario("nave_acero.kse").string()});
    ASSERT_EQ(v.estado, 0) << v.Todo();
    fs::remove(Usuario("nave_acero.kse"));
    CalculaEjemplo("nave_acero");
    fs::copy_file(Usuario("nave_acero.kse"), Usuario("otra.kse"));
    const e2e::Salida s = Lignova({"/fichero", Usuario("otra.kse").string()});
    ASSERT_EQ(s.estado, 0) << s.Todo();
    const Ficheros otra = Deja("otra");
    CalculaEjemplo("portico_madera");
    const Ficheros portico = Deja("portico_madera");
    for (const auto& [extension, trabajo] : entregados) {
        const std::string e(extension), usuario = "usuario/portico_madera" + e;
        EXPECT_TRUE(portico.at(usuario) == portico.at(trabajo)) << e;
        EXPECT_TRUE(portico.at(usuario) != nave.at(trabajo)) << e;
        EXPECT_TRUE(pruebas::LeeBytes(Usuario("nave_acero" + e)) == nave.at("usuario/nave_acero" + e)) << e;
        EXPECT_TRUE(pruebas::LeeBytes(Usuario("otra" + e)) == otra.at("usuario/otra" + e)) << e;
    }
}

}  // namespace
