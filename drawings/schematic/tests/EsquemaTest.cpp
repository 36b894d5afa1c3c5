// The schematic without a window: preparation, the DXF file of the golden
// portal, its entities counted, and the edge cases of the drawing passes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "drawings/schematic/Esquema.h"
#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "platform/base/Notificacion.h"
#include "platform/base/tests/Entorno.h"
#include "platform/ui/LienzoGrabador.h"

namespace fs = std::filesystem;

namespace {

// A reviewed reference that an output equals byte for byte; LIGNOVA_REGENERA=1
// writes the output as the reference, to be reviewed by hand.
void ComparaConReferencia(const fs::path& referencia, const std::string& salida)
{
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(referencia, salida);
    ASSERT_TRUE(fs::exists(referencia)) << "Falta la referencia revisada " << referencia;
    EXPECT_EQ(pruebas::LeeBytes(referencia), salida) << referencia.filename();
}

// The group-code pairs of a DXF text.
struct Entidad {
    std::string tipo;
    std::multimap<int, std::string> grupos;
    std::string Valor(int g) const
    {
        const auto i = grupos.find(g);
        return i == grupos.end() ? std::string() : i->second;
    }
};
struct Seccion {
    std::string nombre;
    std::vector<Entidad> entidades;
};

std::vector<Seccion> LeeDXF(const std::string& texto)
{
    std::vector<std::string> l;
    std::size_t i = 0;
    while (i < texto.size()) {
        const std::size_t fin = texto.find("\r\n", i);
        l.push_back(texto.substr(i, fin - i));
        i = fin == std::string::npos ? texto.size() : fin + 2;
    }
    std::vector<Seccion> secciones;
    for (std::size_t k = 0; k + 1 < l.size(); k += 2) {
        const int g = std::stoi(l[k]);
        const std::string& v = l[k + 1];
        if (g == 0 && v == "SECTION") {
            secciones.push_back({l[k + 3], {}});
            k += 2;
            continue;
        }
        if (secciones.empty()) continue;
        if (g == 0)
            secciones.back().entidades.push_back({v, {}});
        else if (!secciones.back().entidades.empty())
            secciones.back().entidades.back().grupos.emplace(g, v);
    }
    return secciones;
}

extern "C" char** environ;

// A program's exit status and standard output (and error), run with an argument vector.
std::pair<int, std::string> Ejecuta(std::vector<std::string> argumentos)
{
    const fs::path salida = pruebas::CarpetaTemporal() / "salida_programa.txt";
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&acciones, 1, 2);
    std::vector<char*> argv;
    for (std::string& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int r = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (r != 0) return {-1, "no se pudo iniciar " + argumentos[0]};
    int estado = 0;
    waitpid(pid, &estado, 0);
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, pruebas::LeeBytes(salida)};
}

// The readers of other programs on a DXF file: ezdxf through Debian's python3
// (its audit and what a CAD program sees), in the given mode of the script.
void CompruebaConEzdxf(const fs::path& dxf, const std::string& modo)
{
    const auto [estado, salida] =
        Ejecuta({"/usr/bin/python3", pruebas::DatosPrueba("../compruebaDXF.py").string(), modo, dxf.string()});
    EXPECT_EQ(estado, 0) << salida;
}

// GDAL's DXF driver: the features of its one layer, with blocks inlined or not.
int RasgosGDAL(const fs::path& dxf, bool bloquesEnLinea)
{
    std::vector<std::string> a{"/usr/bin/ogrinfo"};
    if (!bloquesEnLinea) a.insert(a.end(), {"--config", "DXF_INLINE_BLOCKS", "FALSE"});
    a.insert(a.end(), {"-ro", "-so", dxf.string(), "entities"});
    const auto [estado, salida] = Ejecuta(a);
    EXPECT_EQ(estado, 0) << salida;
    const std::size_t p = salida.find("Feature Count: ");
    EXPECT_NE(p, std::string::npos) << salida;
    return p == std::string::npos ? -1 : std::stoi(salida.substr(p + 15));
}

class EsquemaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = pruebas::CarpetaTemporal() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(base);
        for (const char* c : {"TABLAS", "PROYEC20", "obra"}) fs::create_directories(base / c);
        fs::copy_file(pruebas::DatosPrueba("BRISVAN.CFG"), base / "TABLAS" / "BRISVAN.CFG");
        fs::copy_file(pruebas::DatosPrueba("portico_esquema.kse"), base / "obra" / "portico_esquema.kse");
        DISPBBB d;
        d.SUBTAB = (base / "TABLAS").string() + "/";
        d.SUBPOM = (base / "PROYEC20").string() + "/";
        d.SUBDIR = (base / "TEMP").string() + "/";
        d.Graba();
        kse = (base / "obra" / "portico_esquema.kse").string();
        plataforma::InstalaNotificador(&avisos);
    }
    void TearDown() override { plataforma::InstalaNotificador(nullptr); }

    fs::path base;
    std::string kse;
    plataforma::NotificadorGuion avisos;
};

TEST_F(EsquemaTest, OpcionesDeLaVentanaPrincipal)
{
    EXPECT_EQ(OpcionesEsquemaEstructura("/a b/c.d/portico.kse"),
              "HIP DXF IC  NP/a|b/c.d/porticoEsquema  NOMBREKSE=\"/a b/c.d/portico.kse\"");
}

TEST_F(EsquemaTest, PorticoDeReferencia)
{
    TEsquema e;
    ASSERT_TRUE(GeneraEsquema(e, OpcionesEsquemaEstructura(kse))) << (avisos.mostrados.empty() ? "" : avisos.mostrados[0].texto);
    const fs::path dxf = base / "obra" / "portico_esquemaEsquema.dxf";
    ASSERT_TRUE(fs::exists(dxf));
    const std::string texto = pruebas::LeeBytes(dxf);
    ComparaConReferencia(pruebas::DatosPrueba("portico_esquema.dxf"), texto);
    EXPECT_EQ(e.NumeroHipotesis, 2);  // restored: not left at nine

    const auto secciones = LeeDXF(texto);
    ASSERT_EQ(secciones.size(), 4u);
    // Layers.
    std::vector<std::string> capas;
    for (const Entidad& x : secciones[1].entidades)
        if (x.tipo == "LAYER") capas.push_back(x.Valor(2));
    EXPECT_EQ(capas, (std::vector<std::string>{"0", "DIBUJO", "RAYADO", "TEXTO", "PUNTOS", "SIMBOLOS", "1", "2"}));
    // Blocks and what they hold.
    std::map<std::string, std::map<std::string, int>> bloques;
    std::string actual;
    for (const Entidad& x : secciones[2].entidades) {
        if (x.tipo == "BLOCK") {
            actual = x.Valor(2);
            bloques[actual];
        } else if (x.tipo != "ENDBLK") {
            ++bloques[actual][x.tipo];
        }
    }
    EXPECT_EQ(bloques.size(), 17u);
    for (const char* b : {"BARRA", "BARRA1", "BARRA2", "BARRA3"}) {
        EXPECT_EQ(bloques[b]["ATTDEF"], 9) << b;
        EXPECT_EQ(bloques[b]["CIRCLE"], 0) << b;
    }
    EXPECT_TRUE(bloques["COAC001"].empty());
    const struct {
        const char* bloque;
        int lineas, circulos;
    } coacciones[] = {{"COAC010", 4, 4}, {"COAC011", 4, 3}, {"COAC100", 4, 4}, {"COAC101", 4, 3},
                      {"COAC110", 3, 1}, {"COAC111", 4, 0}, {"CARGA1", 4 + 3 * 81, 0}, {"CARGA2", 3, 0}};
    for (const auto& c : coacciones) {
        EXPECT_EQ(bloques[c.bloque]["LINE"], c.lineas) << c.bloque;
        EXPECT_EQ(bloques[c.bloque]["CIRCLE"], c.circulos) << c.bloque;
    }
    EXPECT_EQ(bloques["CARGA1"]["ATTDEF"], 6);
    EXPECT_EQ(bloques["CARGA2"]["ATTDEF"], 6);

    // Model space, by type and layer.
    std::map<std::string, int> cuenta;
    std::vector<std::string> textos;
    for (const Entidad& x : secciones[3].entidades) {
        if (x.tipo == "ATTRIB" || x.tipo == "SEQEND" || x.tipo == "ENDSEC" || x.tipo == "EOF") continue;
        const std::string nombre = x.tipo == "INSERT" ? "INSERT " + x.Valor(2) : x.tipo;
        ++cuenta[nombre + " " + x.Valor(8)];
        if (x.tipo == "TEXT") textos.push_back(x.Valor(8) + ":" + x.Valor(1));
    }
    const std::map<std::string, int> esperado = {
        {"LINE DIBUJO", 9},        {"INSERT NUDO SIMBOLOS", 4}, {"INSERT COAC111 0", 3}, {"INSERT COAC110 0", 3},
        {"INSERT CARGA1 1", 1},    {"INSERT CARGA2 2", 1},      {"TEXT TEXTO", 10},      {"TEXT 1", 1},
        {"TEXT 2", 1},             {"POINT PUNTOS", 4},
    };
    EXPECT_EQ(cuenta, esperado);
    EXPECT_NE(std::find(textos.begin(), textos.end(), "1:U2 tm/m"), textos.end());
    EXPECT_NE(std::find(textos.begin(), textos.end(), "2:P1.5 tm"), textos.end());
    EXPECT_NE(std::find(textos.begin(), textos.end(), "TEXTO:8"), textos.end());
    EXPECT_NE(std::find(textos.begin(), textos.end(), "TEXTO:5"), textos.end());
    EXPECT_NE(std::find(textos.begin(), textos.end(), "TEXTO:"), textos.end());  // the empty title
    // The node load's "Barra" attribute.
    EXPECT_NE(texto.find("  0\r\nATTRIB\r\n 8\r\n2\r\n"), std::string::npos);
    EXPECT_NE(texto.find(" 1\r\n-9999\r\n  2\r\nBarra\r\n"), std::string::npos);

    CompruebaConEzdxf(dxf, "portico");
    EXPECT_EQ(RasgosGDAL(dxf, true), 53);
    EXPECT_EQ(RasgosGDAL(dxf, false), 37);
}

}  // namespace
