// The schematic without a window: preparation, the DXF file of the golden
// portal, its entities counted, and the edge cases of the drawing passes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <array>
#include <cmath>
#include <tuple>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "drawings/schematic/Esquema.h"
#include "model/Configuracion.h"
#include "model/Barra.h"
#include "model/Cargas.h"
#include "model/Estructura.h"
#include "platform/base/AlmacenRegistro.h"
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

namespace {

// A structure in memory: nodes (x, y, restraint code) and bars (ends).
std::unique_ptr<TTodaLaEstructura> Estructura(std::initializer_list<std::array<double, 3>> nudos,
                                              std::initializer_list<std::array<int, 2>> barras)
{
    auto e = std::make_unique<TTodaLaEstructura>();
    for (const auto& n : nudos) {
        TNudo* p = e->AnadeNudo();
        p->NUMERO = e->TotalNudos() - 1;
        p->X = n[0];
        p->Y = n[1];
        p->TIPOCOACCION = static_cast<int>(n[2]);
    }
    for (const auto& b : barras) {
        TBarra* p = e->AnadeBarra();
        p->NUMERO = e->TotalBarras() - 1;
        p->NudoI = b[0] >= 0 ? e->Nudo(b[0]) : nullptr;
        p->NudoJ = b[1] >= 0 ? e->Nudo(b[1]) : nullptr;
    }
    return e;
}

TEST(EsquemaCoacciones, CodigosYAngulos)
{
    const struct {
        int codigo, normal;
        float angulo;
    } casos[] = {{12, 11, 180}, {222, 111, 90}, {110, 110, 0}, {10, 10, 180}, {100, 100, 0}, {101, 101, 0},
                 {1, 1, 0},     {0, 0, 0},      {202, 101, 0}};
    for (const auto& c : casos) {
        EXPECT_EQ(NormalizaCoaccion(c.codigo), c.normal) << c.codigo;
        EXPECT_EQ(AnguloCoaccion(NormalizaCoaccion(c.codigo)), c.angulo) << c.codigo;
    }
}

TEST_F(EsquemaTest, LimitesDeLaVentana)
{
    // Only used node lies away from node 0, which is unused: the box takes in (0, 0).
    TEsquema e;
    e.Prepara(CADENAS(), Estructura({{5, 5, 0}, {10, 8, 0}, {10, 12, 0}}, {{1, 2}}), "");
    // Box (0, 0)–(10, 12): dx 10 < dy 12 → m = 1.2.
    EXPECT_FLOAT_EQ(EscritorDXF::XMinimo, -2.4f);
    EXPECT_FLOAT_EQ(EscritorDXF::XMaximo, 12.4f);
    EXPECT_FLOAT_EQ(EscritorDXF::YMinimo, -1.8f);
    EXPECT_FLOAT_EQ(EscritorDXF::YMaximo, 15.6f);
    // Node 0 the only one in use (a bar of zero length): width and height 1 before the margins.
    e.Prepara(CADENAS(), Estructura({{3, 4, 0}}, {{0, 0}}), "");
    EXPECT_FLOAT_EQ(EscritorDXF::XMinimo, 3 - 0.2f);
    EXPECT_FLOAT_EQ(EscritorDXF::XMaximo, 4 + 0.2f);
    EXPECT_FLOAT_EQ(EscritorDXF::YMaximo, 5 + 0.3f);
}

TEST_F(EsquemaTest, BarrasAnuladasYNudosInexistentes)
{
    auto s = Estructura({{0, 0, 111}, {0, 5, 0}, {8, 5, 0}}, {{0, 1}, {1, 2}});
    s->Barra(1)->ANULA = 1;
    TEsquema e;
    e.Prepara(CADENAS(), std::move(s), "");
    EXPECT_EQ(e.TablaBarras[0].Dibujada, 1);
    EXPECT_EQ(e.TablaBarras[1].Dibujada, 0);
    EXPECT_EQ(e.TablaBarras[1].Factor, 1e-20f);
    EXPECT_EQ(e.TablaNudos[2].EnUso, 0);  // only the annulled bar reaches it
    EXPECT_EQ(e.TablaNudos[1].EnUso, 1);

    // A bar without its second node: a Spanish message, the drawing dropped.
    TEsquema roto;
    EXPECT_THROW(roto.Prepara(CADENAS(), Estructura({{0, 0, 0}}, {{0, -1}}), ""), EErrorEsquema);
}

TEST_F(EsquemaTest, RegistrosDeCargasEnNudosYApilado)
{
    auto s = Estructura({{0, 0, 111}, {0, 5, 0}, {8, 5, 0}}, {{0, 1}, {1, 2}});
    TCargaNudo* c = s->AnadeCargaNudo();
    c->Nudo = s->Nudo(1);
    c->HIPOTESIS = 1;
    c->CX = 3;
    c->CY = -2;
    TCargaNudo* m = s->AnadeCargaNudo();
    m->Nudo = s->Nudo(2);
    m->HIPOTESIS = 3;
    m->MOMENTOZ = -5;
    for (float q : {1.0f, 2.0f, 0.0f}) {
        TCargaBarra* b = s->AnadeCargaBarra();
        b->Barra = s->Barra(1);
        b->HIPOTESIS = 1;
        b->TIPO = 0;
        b->INTENSIDAD = q;  // the third is zero: no record
    }
    TEsquema e;
    e.Prepara(CADENAS::DePalabras("dxf hip"), std::move(s), "");
    ASSERT_EQ(e.NumeroCargasBarras, 2);
    ASSERT_EQ(e.NumeroCargasNudos, 3);
    const RegistroCargaEsquema& x = e.Cargas[3];
    const RegistroCargaEsquema& y = e.Cargas[4];
    const RegistroCargaEsquema& z = e.Cargas[5];
    EXPECT_EQ(std::tie(x.Tipo, x.Intensidad, x.AnguloLocal), std::make_tuple(1, 3.0f, 270.0f));
    EXPECT_EQ(std::tie(y.Tipo, y.Intensidad, y.AnguloLocal), std::make_tuple(1, 2.0f, 360.0f));
    EXPECT_EQ(std::tie(z.Tipo, z.Intensidad, z.AnguloLocal, z.Hipotesis), std::make_tuple(5, -5.0f, 0.0f, 3));
    EXPECT_EQ(e.HipotesisConCargas[1], 1);
    EXPECT_EQ(e.HipotesisConCargas[2], 0);
    EXPECT_EQ(e.HipotesisConCargas[3], 1);
    EXPECT_EQ(e.NumeroHipotesis, 3);  // the cases with loads, though the structure counted none

    const std::string texto = e.TextoDXF();
    ASSERT_EQ(e.NumeroBloquesCarga, 5);
    // "Angulo" of the node forces: 0 and 270.
    EXPECT_EQ(e.BloquesCarga[3].Angulo, 0.0f);
    EXPECT_EQ(e.BloquesCarga[4].Angulo, 270.0f);
    EXPECT_EQ(e.BloquesCarga[3].Barra, -9999);
    // Stacking: the second uniform load lies 1 unit off the bar (load scale 1).
    const auto secciones = LeeDXF(texto);
    std::vector<std::string> primerasY;
    std::string bloque;
    for (const Entidad& x2 : secciones[2].entidades) {
        if (x2.tipo == "BLOCK") bloque = x2.Valor(2);
        else if (x2.tipo == "LINE" && (bloque == "CARGA1" || bloque == "CARGA2") && primerasY.size() < 2 &&
                 (primerasY.empty() || bloque == "CARGA2"))
            primerasY.push_back(x2.Valor(20));
    }
    ASSERT_EQ(primerasY.size(), 2u);
    EXPECT_EQ(primerasY[0], "5.000000");
    EXPECT_EQ(primerasY[1], "6.000000");
    // Panels: case 3 drawn floor(3 × width) to the right, its loads inserted there on layer "3".
    const int ancho = static_cast<int>(std::floor(EscritorDXF::XMaximo - EscritorDXF::XMinimo));
    bool insercion3 = false;
    for (const Entidad& x2 : secciones[3].entidades)
        if (x2.tipo == "INSERT" && x2.Valor(2) == "CARGA5") {
            insercion3 = true;
            EXPECT_EQ(x2.Valor(8), "3");
            EXPECT_EQ(x2.Valor(10), std::to_string(3 * ancho));
        }
    EXPECT_TRUE(insercion3);
    int lineas = 0;
    for (const Entidad& x2 : secciones[3].entidades) lineas += x2.tipo == "LINE";
    EXPECT_EQ(lineas, 3 * 2);  // the structure in panels 0, 1 and 3
}

TEST_F(EsquemaTest, NombresDelFicheroDXF)
{
    TEsquema e;
    e.Prepara(CADENAS::DePalabras("dxf NOMBREKSE=" + kse), std::make_unique<TTodaLaEstructura>(), kse);
    EXPECT_EQ(e.RutaDXF(), (base / "obra" / "H.DXF").string());  // beside the structure
    e.Prepara(CADENAS::DePalabras("dxf npplano"), std::make_unique<TTodaLaEstructura>(), kse);
    EXPECT_EQ(e.RutaDXF(), (base / "obra" / "plano.dxf").string());
    e.Prepara(CADENAS::DePalabras("dxf np/x.y/Plano"), std::make_unique<TTodaLaEstructura>(), kse);
    EXPECT_EQ(e.RutaDXF(), "/x.y/Plano.dxf");  // a dotted folder is no extension

    // The key in lower case names no file; an empty text takes no words
    // from the command line.
    TEsquema f;
    EXPECT_TRUE(GeneraEsquema(f, "nombrekse=" + kse));
    EXPECT_EQ(f.NombreKSE, "");
    EXPECT_TRUE(GeneraEsquema(f, ""));
    EXPECT_EQ(f.NumeroNudos, 0);
    EXPECT_EQ(f.Opciones.SalidaDXF, 0);
}

TEST_F(EsquemaTest, DeformadaLeidaDeLosFicherosDelMotor)
{
    // DESPNUDO.7 for two nodes and two load cases, DEFORMA.7 with a group of
    // bar 1, case 2 before one of bar 0, case 1, and one for a bar that does not exist.
    DISPBBB d;
    d.SUBPOM = (base / "PROYEC20").string() + "/";
    d.Graba();
    plataforma::AlmacenRegistro().EscribeTexto("\\Software\\Ferrisca", "NUMPOR", "7");
    std::string despnudo = "2\r\n";
    for (const char* v : {"0.01", "0.02", "0.03", "0.04", "0", "0", "0.1", "0.2", "0.3", "0.4", "0", "0"})
        despnudo += std::string(v) + "\r\n";
    pruebas::EscribeBytes(base / "PROYEC20" / "DESPNUDO.7", despnudo);
    std::string deforma;
    for (const auto& [b, h, v] : std::initializer_list<std::tuple<int, int, const char*>>{{1, 2, "0.5"}, {0, 1, "-0.25"}, {9, 1, "7"}}) {
        deforma += std::to_string(b) + "," + std::to_string(h) + "\r\n";
        for (int k = 0; k < 21; ++k) deforma += std::string(k == 10 ? v : "0") + "\r\n";
    }
    pruebas::EscribeBytes(base / "PROYEC20" / "DEFORMA.7", deforma);

    TEsquema e;
    e.Prepara(CADENAS::DePalabras("fd2"), Estructura({{0, 0, 0}, {4, 0, 0}}, {{0, 1}, {0, 1}}), "");
    ASSERT_TRUE(e.HayDeformada());
    // Node 1: X displacements 0.1, 0.2 and Y 0.3, 0.4 for cases 1 and 2, drawn twice as large.
    EXPECT_NEAR(e.PuntoDesplazado(1, 2).X, 4 + 2 * 0.2, 1e-6);
    EXPECT_NEAR(e.PuntoDesplazado(1, 1).Y, 0 + 2 * 0.3, 1e-6);
    EXPECT_NEAR(e.PuntoDesplazado(0, 2).Y, 2 * 0.04, 1e-6);

    // The curve of bar 1, case 2: its middle point 0.5·2 to the right of the chord.
    TFicheroDXF f;
    e.Opciones.SalidaDXF = 1;
    e.Opciones.Deformada = 1;
    e.AplicaEstado();
    EscritorDXF::XMinimo = EscritorDXF::XMaximo = 0;  // no panel offset
    e.DibujaEstructura(nullptr, &f, 2);
    const auto lineas = LeeDXF("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + f.Texto());
    std::vector<std::pair<double, double>> extremos;
    for (const Entidad& x : lineas[0].entidades)
        if (x.tipo == "LINE") extremos.emplace_back(std::stod(x.Valor(10)), std::stod(x.Valor(20)));
    ASSERT_EQ(extremos.size(), 40u);  // two bars, twenty segments each
    // Bar 0 has no group for case 2: its curve is its displaced chord.
    const double cuerda = 0.08 + (0.8 - 0.08) * 0.5;
    EXPECT_NEAR(extremos[10].second, cuerda, 1e-5);
    // Bar 1: the chord runs along +X from (0.04, 0.08) to (4.4, 0.8); right of
    // it is down: 0.5 × 2 below the chord's middle, less the chord's slope.
    EXPECT_NEAR(extremos[30].second, cuerda - 1.0 * std::cos(std::atan2(0.72, 4.36)), 1e-4);
}

TEST_F(EsquemaTest, PorticoConComaDecimal)
{
    ASSERT_TRUE(std::setlocale(LC_ALL, "es_ES.UTF-8")) << "falta el locale es_ES.UTF-8 (paquete locales)";
    TEsquema e;
    ASSERT_TRUE(GeneraEsquema(e, OpcionesEsquemaEstructura(kse)));
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(pruebas::LeeBytes(base / "obra" / "portico_esquemaEsquema.dxf"),
              pruebas::LeeBytes(pruebas::DatosPrueba("portico_esquema.dxf")));
}

}  // namespace
