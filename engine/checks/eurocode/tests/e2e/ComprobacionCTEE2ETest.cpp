// The code member check end to end: the real engine imports a steel portal
// frame in a code mode, solves it and checks its bars; the check files, the
// check chapter of the listing (against its reviewed copy, in both unit
// systems), the check ratios in the results file and the end of the chain.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "model/Estructura.h"
#include "model/ResumenCalculo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kMateriales = std::string(e2e::kAceroS275) +
    "MATERIAL\r\n   DESCRIPCION,Madera GL24h\r\n   TIPOMATERIAL,2\r\n   CODIGO,2\r\n   MODULOELASTICIDAD,116000\r\n"
    "   LIMITEELASTICO,240\r\n   DENSIDAD,0.38\r\n   TMA,1\r\nFIN\r\n";

// The steel portal of the EA-95 tests in code mode `modo`, with the same combinations for the code modes.
std::string Portico(int modo, const char* materialViga, const std::string& opciones, float cargaPilar = 0) {
    e2e::ModeloKSE m;
    if (cargaPilar != 0)
        m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "0"}, {"CX", "0"}, {"CY", std::to_string(-cargaPilar)},
                               {"CZ", "0"}, {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    const char* combinaciones[4][3] = {{"1", "1", "1.35"}, {"1", "2", "1.5"}, {"2", "1", "0.8"}, {"2", "2", "1.5"}};
    for (const auto& k : combinaciones)
        m.Bloque("COMBINACIONSEGUNDOORDEN", {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    // Code 2 of this test's library is a timber: its beam a timber piece.
    std::string t = std::string_view(materialViga) == "2" ? e2e::PorticoVigaMadera(materialViga, opciones, m.Texto())
                                                            : e2e::PorticoAcero(materialViga, opciones, m.Texto());
    const std::string antes = "MODOCALCULO,0\r\n";
    t.replace(t.find(antes), antes.size(), "MODOCALCULO," + std::to_string(modo) + "\r\n");
    return t;
}

// A simply supported IPE 300 of 6 m (Iz 8356 cm⁴, E 2.1e6 kp/cm²), limits l/300
// total and l/400 active: load case 1 (permanent) and 2 (residential use, ψ0 0.7,
// ψ2 0.3) 1 t/m each; one combination, 1.35 G + 1.5 Q.
std::string VigaApoyada(int modo) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Viga apoyada"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "1"}, {"N1", "2"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", std::to_string(modo)},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "110"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "6"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "10"}});
    m.Bloque("BARRA", {{"NUMERO", "0"}, {"MENOR", "0"}, {"MAYOR", "1"}, {"ANULA", "0"}, {"CLASE", "2"}, {"TIPO", "12"},
                       {"TAMANO", "10"}, {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"},
                       {"PFLECHATOTAL", "300"}, {"PFLECHAVARIABLE", "400"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "2"}, {"DESCRIPCION", "Uso"}, {"VALOR", "1"}, {"DURACION", "3"},
                                {"CATEGORIA", "2"}});
    for (const char* registro : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        for (const auto& [h, k] : {std::pair{"1", "1.35"}, std::pair{"2", "1.5"}})
            m.Bloque(registro, {{"COMBINACION", "1"}, {"HIPOTESIS", h}, {"COEFICIENTE", k}});
    for (const char* h : {"1", "2"})
        m.Bloque("CARGA", {{"BARRA", "0"}, {"HIPOTESIS", h}, {"TIPO", "0"}, {"INTENSIDAD", "1"}, {"ANGULO", "90"},
                           {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    return m.Texto();
}

// The deflection in cm a line of the listing gives after `etiqueta`, up to " cm.".
double FlechaListada(const std::string& listado, const std::string& etiqueta) {
    const size_t i = listado.rfind(etiqueta);
    if (i == std::string::npos) return -1;
    const size_t a = listado.find(':', i + etiqueta.size()), b = listado.find(" cm.", a);
    return a == std::string::npos || b == std::string::npos ? -1 : std::stod(listado.substr(a + 1, b - a - 1));
}

// A simply supported IPE 300 in S275 over 6 m (a beam, CLASE 2) with 1.6 t/m in
// load case 1 and the combination 1.35 G, unbraced against lateral buckling over
// `vuelco` m with C1 = 1.13.
std::string VigaBiapoyada(int modo, const char* vuelco) {
    e2e::ModeloKSE m;
    e2e::CabeceraViga(m, "Viga biapoyada", modo);
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "110"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "6"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "10"}});
    m.Bloque("BARRA", {{"NUMERO", "0"}, {"MENOR", "0"}, {"MAYOR", "1"}, {"ANULA", "0"}, {"CLASE", "2"}, {"TIPO", "12"},
                       {"TAMANO", "10"}, {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"},
                       {"VUELCO", vuelco}, {"COEFICIENTEC1VUELCO", "1.13"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    for (const char* bloque : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        m.Bloque(bloque, {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1.35"}});
    m.Bloque("CARGA", {{"BARRA", "0"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "1.6"}, {"ANGULO", "90"},
                       {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    return m.Texto();
}

size_t Lineas(const std::string& t) {
    size_t n = 0;
    for (size_t i = t.find("\r\n"); i != std::string::npos; i = t.find("\r\n", i + 2)) ++n;
    return n;
}

// The check chapter of the listing: from the stage's first heading to the end.
// A code mode lists a first-order pass first: its chapter is the one after
// the code mode's factored results.
std::string Capitulo(const std::string& listado) {
    const size_t modo = listado.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS");
    const size_t i = listado.find("COMPROBACION DE BARRAS", modo == std::string::npos ? 0 : modo);
    if (i == std::string::npos) return {};
    const size_t inicio = listado.rfind("\r\n", i);
    return listado.substr(inicio == std::string::npos ? 0 : inicio + 2);
}

// LIGNOVA_REGENERA=1 writes the chapter as the reference, to be reviewed by hand.
void Compara(const std::string& nombre, const std::string& capitulo) {
    const fs::path p = fs::path(FUENTES_LIGNOVA) / "engine" / "checks" / "eurocode" / "tests" / "data" / nombre;
    if (std::getenv("LIGNOVA_REGENERA")) pruebas::EscribeBytes(p, capitulo);
    ASSERT_TRUE(fs::exists(p)) << "Falta el capítulo revisado " << nombre << ": genérelo con LIGNOVA_REGENERA=1";
    EXPECT_EQ(pruebas::LeeBytes(p), capitulo) << nombre;
}

class ComprobacionCTEE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(kMateriales);
    }
    // The chain's listing in the program folder (empty when the run was refused before it).
    std::string Calcula(int modo, int sistema, const char* materialViga = "1",
                        const std::string& opciones = "SSSSSSSSSSSSSSSNNN", float cargaPilar = 0) {
        const e2e::Salida s = MotorE2E::Calcula("portico.kse", Portico(modo, materialViga, opciones, cargaPilar), sistema);
        salida = s;
        const fs::path listado = programa / "RESULTAD.20";
        return fs::exists(listado) ? pruebas::LeeBytes(listado) : std::string();
    }
    e2e::Salida salida;
};

TEST_F(ComprobacionCTEE2E, ModoPrimerOrdenLlegaALasPlacasConSusFicheros) {
    const std::string listado = Calcula(1, 0);
    EXPECT_TRUE(e2e::TerminaOParaEn(salida, "MEDIPORM")) << Contenido();
    const std::string tensiones = Trabajo("TENSIONES");
    EXPECT_EQ(Lineas(tensiones), 3u) << salida.Todo();
    // The check texts are listed, not kept in a work file that nothing reads.
    EXPECT_FALSE(fs::exists(programa / "TEMP" / "INFOBAR"));
    EXPECT_EQ(Trabajo("FLSEGORD").size(), 14u * 4 - 1);
    const std::string capitulo = Capitulo(listado);
    EXPECT_NE(capitulo.find("Barra=1     IPE"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("Clases: Z="), std::string::npos);
    EXPECT_NE(capitulo.find("Vpl,Rd ="), std::string::npos);
    EXPECT_NE(capitulo.find("Todas las barras cumplen"), std::string::npos);
    Compara("e2e_cte_portico_t.rtd", capitulo);
    // The first-order pass before it lists no member check of its own: one verdict, the run's.
    const size_t segunda = listado.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS");
    ASSERT_NE(segunda, std::string::npos);
    EXPECT_GT(listado.find("COMPROBACION DE BARRAS"), segunda);
    EXPECT_GT(listado.find("RELACION DE BARRAS FUERA DE NORMA"), segunda);
    // The results file beside the structure carries the check ratio of every bar.
    ASSERT_EQ(salida.estado, 0) << salida.Todo();
    const fs::path rfi = programa / "usuario" / "portico.RFI";
    ASSERT_TRUE(fs::exists(rfi)) << salida.Todo();
    const std::string r = pruebas::LeeBytes(rfi);
    for (const char* barra : {"TENSIONBARRA; 0;", "TENSIONBARRA; 1;", "TENSIONBARRA; 2;"})
        EXPECT_NE(r.find(barra), std::string::npos) << barra;
}

TEST_F(ComprobacionCTEE2E, ModoSegundoOrdenSistemaInternacional) {
    const std::string listado = Calcula(2, 1);
    EXPECT_TRUE(e2e::TerminaOParaEn(salida, "MEDIPORM")) << Contenido();
    const std::string capitulo = Capitulo(listado);
    EXPECT_NE(capitulo.find("N/mm2"), std::string::npos) << capitulo;
    Compara("e2e_cte_portico_kN.rtd", capitulo);
}

TEST_F(ComprobacionCTEE2E, ListadoResumido) {
    const std::string listado = Calcula(1, 0, "1", "SSSSSSSSSSSNSSSNNN");
    EXPECT_TRUE(e2e::TerminaOParaEn(salida, "MEDIPORM"));
    const std::string capitulo = Capitulo(listado);
    EXPECT_NE(capitulo.find("l(max) ="), std::string::npos) << capitulo;
    EXPECT_EQ(capitulo.find("Clases: Z="), std::string::npos) << capitulo;
}

// 150 t on the left column: its weak-axis buckling fails (χy 0.39: about 1.05·150000/(0.39·53.8) = 7500 kp/cm²).
TEST_F(ComprobacionCTEE2E, PilarSobrecargadoFueraDeNorma) {
    const std::string capitulo = Capitulo(Calcula(1, 0, "1", "SSSSSSSSSSSSSSSNNN", 150));
    EXPECT_TRUE(e2e::TerminaOParaEn(salida, "MEDIPORM"));
    EXPECT_EQ(capitulo.find("Todas las barras cumplen"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("RELACION DE BARRAS FUERA DE NORMA"), std::string::npos) << capitulo;
    EXPECT_NE(Trabajo("TENSIONES").find(" 0;"), std::string::npos);
}

// A code mode runs a first-order pass before its own: the forces of the
// results file are the code mode's, written whole by its check (the first
// pass leaves them to it), never the first-order laws that mode 0 writes.
// They reach the results file alone: no work file of them is left behind.
TEST_F(ComprobacionCTEE2E, EsfuerzosDelResultadoSonLosDelModo) {
    Calcula(0, 0);
    ASSERT_EQ(salida.estado, 0) << salida.Todo();
    const std::string primerOrden = Resultados("portico.RFI", "ESFUERZOBARRA;");
    // 3 bars × (2 load cases + the 2 end-force columns) × 6 components.
    ASSERT_EQ(Lineas(primerOrden), 3u * 4 * 6);
    for (int modo : {1, 2}) {
        Calcula(modo, 0);
        ASSERT_EQ(salida.estado, 0) << salida.Todo();
        const std::string esfuerzos = Resultados("portico.RFI", "ESFUERZOBARRA;");
        // The code mode's load cases are its 2 combinations.
        EXPECT_EQ(Lineas(esfuerzos), 3u * 4 * 6) << modo;
        EXPECT_NE(esfuerzos, primerOrden) << modo;
        EXPECT_FALSE(fs::exists(programa / "TEMP" / "ESFUERZOS")) << modo;
    }
}

// The code modes check deflections under the serviceability combinations of the
// load cases (DB SE 4.3.3), never the factored one: δ0 = 5qL⁴/384EI = 0.962 cm for
// 1 t/m (the station sum 0.2 % above it); quasi-permanent G + 0.3 Q = 1.25 cm,
// characteristic after construction Q = 0.96 cm (steel does not creep). The EA-95
// mode keeps its own rule and line, every load case at its sign: 1.92 cm.
TEST_F(ComprobacionCTEE2E, FlechasEnCombinacionesDeServicio) {
    for (int modo : {1, 2}) {
        SCOPED_TRACE("modo " + std::to_string(modo));
        const e2e::Salida s = MotorE2E::Calcula("viga.kse", VigaApoyada(modo));
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
        const std::string listado = pruebas::LeeBytes(programa / "RESULTAD.20");
        EXPECT_NEAR(FlechaListada(listado, "casi permanente (1)"), 1.25, 0.005) << listado;
        EXPECT_NEAR(FlechaListada(listado, "caracter\xEDstica (1)"), 0.96, 0.005);
    }
    const e2e::Salida s = MotorE2E::Calcula("viga.kse", VigaApoyada(0));
    ASSERT_EQ(s.estado, 0) << s.Todo();
    EXPECT_NEAR(FlechaListada(pruebas::LeeBytes(programa / "RESULTAD.20"), "Flecha vano "), 1.92, 0.005);
}

// The number printed after `clave` in `texto` (NaN when absent).
double NumeroTras(const std::string& texto, const std::string& clave) {
    const size_t i = texto.find(clave);
    return i == std::string::npos ? std::nan("") : std::atof(texto.c_str() + i + clave.size());
}

// The unbraced beam by hand: M_Ed = 2.16·6²/8 = 9.72 t·m; Mcr = C1·(π/L)·√(E·Iz·(G·It +
// π²·E·Iw/L²)) (EN 1993-1-1 6.3.2.2 / DB SE-A 6.3.3.2, the classical formula of a doubly
// symmetric I) = 10.21 t·m with the catalogue's Iz 603.8 cm⁴, It 20.12 cm⁴, Iw 125.9·10³ cm⁶;
// λ̄LT = √(628.4·2750/1021315) = 1.301, curve a (h/b = 2.0): χLT = 0.470; M_b,Rd = 7.73 t·m,
// M_Ed/M_b,Rd = 1.26, where the section alone is at 59%. The program's table gives Mcr 0.3%
// lower (its torsion constant), still 1.26. Braced (VUELCO 0) the beam passes and the listing
// says the check is left out; the EA-95 mode keeps its own line.
TEST_F(ComprobacionCTEE2E, VigaSinArriostrarPorPandeoLateral) {
    const struct {
        int modo;
        const char* vuelco;
        std::vector<std::string> dice;
        bool cumple;
    } casos[] = {
        {1, "6", {"(pandeo lateral)", "Barra : 0 fuera de norma por: pandeo lateral"}, false},
        {2, "6", {"(pandeo lateral)"}, false},
        {1, "0", {"Pandeo lateral :  no se comprueba, barra arriostrada", "Aprovechamiento : 59%  (resistencia)"}, true},
        {0, "6", {"Pandeo lateral (vuelco): no comprobado con la EA-95"}, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::to_string(k.modo) + " vuelco " + k.vuelco);
        const e2e::Salida s = MotorE2E::Calcula("viga.kse", VigaBiapoyada(k.modo, k.vuelco), 0);
        ASSERT_EQ(s.estado, 0) << s.Todo();
        const std::string capitulo = Capitulo(pruebas::LeeBytes(programa / "RESULTAD.20"));
        for (const std::string& t : k.dice) EXPECT_NE(capitulo.find(t), std::string::npos) << t << "\n" << capitulo;
        EXPECT_EQ(capitulo.find("Todas las barras cumplen") != std::string::npos, k.cumple) << capitulo;
        if (k.modo == 0 || std::string(k.vuelco) == "0") continue;
        EXPECT_NEAR(NumeroTras(capitulo, "Mcr ="), 10.21, 0.05) << capitulo;
        EXPECT_NEAR(NumeroTras(capitulo, "lambda LT ="), 1.301, 0.003);
        EXPECT_NEAR(NumeroTras(capitulo, "chi LT ="), 0.470, 0.002);
        EXPECT_NEAR(NumeroTras(capitulo, "Mb,Rd ="), 7.73, 0.03);
        EXPECT_NEAR(NumeroTras(capitulo, "Aprovechamiento : ") / 100, 1.26, 0.011);
    }
}

// A pinned IPE 200 strut of 4 m in S275 typed as a beam (CLASE 2) along X: node 0
// pinned, node 1 on a roller free along the bar, `axil` t at node 1 along the bar
// (negative: compression) and `carga` t/m across it, load case 1 taken once. The
// buckling factors as the user's grid leaves them: "?" (the program chooses, the
// factor typed before it left behind: 2) or a number. `clase` 3 makes it a brace.
std::string PuntalViga(int modo, float axil, float carga, const char* PEX, const char* PEY, int clase = 2) {
    e2e::ModeloKSE m;
    e2e::CabeceraViga(m, "Puntal tipo viga", modo);
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "110"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "4"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "10"}});
    m.Linea("BARRA");
    for (const char* campo : {"NUMERO,0", "MENOR,0", "MAYOR,1", "ANULA,0", "TIPO,12", "TAMANO,6", "CODIGOMATERIAL,1",
                              "ARTICULACION,0"})
        m.Linea(std::string("   ") + campo);
    m.Linea("   CLASE," + std::to_string(clase));
    for (const auto& [clave, valor, elige] :
         {std::tuple{"PEX", PEX, "ELIGEPANDEOZ"}, std::tuple{"PEY", PEY, "ELIGEPANDEOY"}})
        m.Linea(std::string("   ") + (std::string(valor) == "?" ? std::string(elige) + ",1\r\n   " + clave + ",2"
                                                             : std::string(clave) + "," + valor));
    m.Linea("FIN");
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    for (const char* bloque : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        m.Bloque(bloque, {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1"}});
    m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "0"}, {"CX", std::to_string(axil)}, {"CY", "0"}, {"CZ", "0"},
                           {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    if (carga != 0)
        m.Bloque("CARGA", {{"BARRA", "0"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", std::to_string(carga)},
                           {"ANGULO", "90"}, {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"},
                           {"PROCEDENCIA", "1"}});
    return m.Texto();
}

// The values of the two buckling lines of a bar's block ("... ) = 989 kp/cm2"), strong axis first.
std::vector<double> ValoresPandeo(const std::string& capitulo) {
    std::vector<double> v;
    for (size_t i = capitulo.find(") = "); i != std::string::npos; i = capitulo.find(") = ", i + 4))
        v.push_back(std::atof(capitulo.c_str() + i + 4));
    return v;
}

// A compressed beam is checked for flexural buckling as every compressed bar (DB SE-A
// 6.3.2, 6.3.4), with β = 1 between its nodes where the program chooses or none was
// given (across the plane too, whatever factor was left behind; a brace alike), its own
// β where the user gave one, and the listing says which. IPE 200 of
// the tables (A 28.5 cm², i 8.26 and 2.24 cm), fy 2750, E 2.1e6 kp/cm²: λ̄ = λ/86.8;
// strong axis λ 48, λ̄ 0.558, curve a: χ 0.905; weak axis λ 179, λ̄ 2.064, curve b:
// χ 0.198 (βy 0.5: λ 89, λ̄ 1.03, χ 0.577).
// 10 t: 1.05·10000/(χ·28.5) = 407 and 1861 kp/cm², 0.677 listed as 67 % (pandeo y); with
// βy 0.5, 639: 23 %.
// 5 t with 1 t/m across (M = qL²/8 = 2 t·m at mid-span, no end moments: Cm = 0.95 of
// DB SE-A table 6.10 / EN 1993-1-1 table B.3): n = 5/(0.905·74.64) = 0.0740, kyy = 1 +
// (0.558 − 0.2)·0.0740 = 1.0265, kzy = 0.6·kyy (class 2 by the tables, the factors of
// classes 1 and 2; restrained against lateral buckling), M/Wpl = 200000/221 = 905 kp/cm²: strong 1.05·(193.8 + 0.95·1.0265·905) =
// 1130, weak 1.05·(886.2 + 0.6·0.95·1.0265·905) = 1486 kp/cm², 54 % (pandeo y).
// Pulled, the beam has the section check alone, as before: 1.05·10000/28.5 = 368, 13 %.
// The EA-95 mode keeps its rule: beams are not checked for buckling.
TEST_F(ComprobacionCTEE2E, VigaComprimidaPandeaConSuBeta) {
    const struct {
        const char* que;
        int modo;
        float axil, carga;
        const char *PEX, *PEY;
        const char* pandeo;              // the β line, nullptr: none
        std::vector<double> valores;     // kp/cm², the buckling lines
        const char* aprovechamiento;
        int clase = 2;
    } casos[] = {
        {"el programa elige", 1, -10, 0, "?", "0", "Pandeo :      lz =48 ;beta z =1    ly =179; beta y =1", {407, 1861},
         "Aprovechamiento : 67%  (pandeo y)"},
        {"sin coeficientes", 1, -10, 0, "0", "0", "Pandeo :      lz =48 ;beta z =1    ly =179; beta y =1", {407, 1861},
         "Aprovechamiento : 67%  (pandeo y)"},
        {"segundo orden", 2, -10, 0, "?", "0", "Pandeo :      lz =48 ;beta z =1    ly =179; beta y =1", {407, 1861},
         "Aprovechamiento : 67%  (pandeo y)"},
        {"beta propia", 1, -10, 0, "1", "0.5", "Pandeo :      lz =48 ;beta z =1    ly =89; beta y =0.5", {407, 639},
         "Aprovechamiento : 23%  (pandeo y)"},
        {"compresion y flexion", 1, -5, 1, "?", "0", "Pandeo :      lz =48 ;beta z =1    ly =179; beta y =1",
         {1130, 1486}, "Aprovechamiento : 54%  (pandeo y)"},
        {"traccionada", 1, 10, 0, "0", "0", nullptr, {}, "Aprovechamiento : 13%  (resistencia)"},
        {"elige fuera del plano", 1, -10, 0, "1", "?", "Pandeo :      lz =48 ;beta z =1    ly =179; beta y =1",
         {407, 1861}, "Aprovechamiento : 67%  (pandeo y)"},
        {"riostra que elige fuera del plano", 1, -10, 0, "1", "?", "ly =179; beta y =1", {407, 1861},
         "Aprovechamiento : 67%  (pandeo y)", 3},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        const e2e::Salida s =
            MotorE2E::Calcula("puntal.kse", PuntalViga(k.modo, k.axil, k.carga, k.PEX, k.PEY, k.clase), 0);
        ASSERT_EQ(s.estado, 0) << s.Todo();
        const std::string capitulo = Capitulo(pruebas::LeeBytes(programa / "RESULTAD.20"));
        EXPECT_EQ(capitulo.find("Pandeo :") != std::string::npos, k.pandeo != nullptr) << capitulo;
        if (k.pandeo) {
            EXPECT_NE(capitulo.find(k.pandeo), std::string::npos) << capitulo;
        }
        const std::vector<double> v = ValoresPandeo(capitulo);
        EXPECT_EQ(v.size(), k.valores.size()) << capitulo;
        for (size_t i = 0; i < std::min(v.size(), k.valores.size()); ++i)
            EXPECT_NEAR(v[i], k.valores[i], 0.01 * k.valores[i]) << i;
        EXPECT_NE(capitulo.find(k.aprovechamiento), std::string::npos) << capitulo;
        EXPECT_NE(capitulo.find("Todas las barras cumplen"), std::string::npos) << capitulo;
    }
    const e2e::Salida s = MotorE2E::Calcula("puntal.kse", PuntalViga(0, -10, 0, "?", "0"), 0);
    ASSERT_EQ(s.estado, 0) << s.Todo();
    const std::string capitulo = Capitulo(pruebas::LeeBytes(programa / "RESULTAD.20"));
    EXPECT_EQ(capitulo.find("Pandeo :"), std::string::npos) << capitulo;
}

// A column whose in-plane β the program chooses lists the distribution coefficients
// of DB SE-A 6.3.2.5 it comes from, and β to three digits. Left column of the portal
// (sway): fixed base η1 = 0; at the eave its I/4 against the beam's 1.5·I/6, η2 =
// 0.25/(0.25 + 0.25) = 0.5; β = √((1 − 0.2·0.5)/(1 − 0.8·0.5)) = 1.225.
TEST_F(ComprobacionCTEE2E, PilarQueEligeSuBetaDiceSusCoeficientesDeDistribucion) {
    std::string modelo = Portico(1, "1", "SSSSSSSSSSSSSSSNNN");
    const size_t i = modelo.find("   NUMERO,0\r\n   MENOR,");
    const size_t p = modelo.find("   PEX,1\r\n", i);
    ASSERT_NE(p, std::string::npos);
    modelo.replace(p, 10, "   ELIGEPANDEOZ,1\r\n   PEX,2\r\n");
    const e2e::Salida s = MotorE2E::Calcula("portico.kse", modelo);
    ASSERT_EQ(s.estado, 0) << s.Todo();
    const std::string capitulo = Capitulo(pruebas::LeeBytes(programa / "RESULTAD.20"));
    EXPECT_NE(capitulo.find("Pandeo :      eta1 =0    eta2 =0.5    lz ="), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find(" beta z=1.225"), std::string::npos) << capitulo;
    EXPECT_EQ(capitulo.find("k1 ="), std::string::npos);
}

// A column that asks the program to choose its buckling across the plane stops the
// calculation in every mode, whatever factor it left behind: the program has no
// restraint across the plane to choose it from, and the factor left behind (0 for a
// new column) would check it without that buckling. Nothing lands beside the file.
TEST_F(ComprobacionCTEE2E, PilarQuePideElegirElPandeoTransversalNoSeCalcula) {
    const std::string hallazgo = "Para la barra :  2 el programa no puede elegir el pandeo en sentido transversal.";
    for (int modo : {0, 1, 2})
        for (const char* pey : {"0", "1.5"}) {
            SCOPED_TRACE(std::to_string(modo) + " PEY " + pey);
            const std::string modelo = e2e::PidePandeoTransversal(Portico(modo, "1", "SSSSSSSSSSSSSSSNNN"), 2, pey);
            const e2e::Salida s = MotorE2E::Calcula("portico.kse", modelo);
            EXPECT_EQ(s.estado, 1) << s.Todo();
            EXPECT_NE(Trabajo("ErroresTradpor.txt").find(hallazgo), std::string::npos) << s.Todo() << Contenido();
            EXPECT_NE(s.errores.find(hallazgo), std::string::npos) << s.errores;  // said on the terminal too
            EXPECT_EQ(pruebas::LeeBytes(Usuario("portico.kse")), modelo);
            for (const auto& e : fs::directory_iterator(programa / "usuario"))
                EXPECT_EQ(e.path().filename(), "portico.kse");
        }
    // Without the request the same portal calculates.
    const e2e::Salida s = MotorE2E::Calcula("portico.kse", Portico(1, "1", "SSSSSSSSSSSSSSSNNN"));
    EXPECT_EQ(s.estado, 0) << s.Todo();
    EXPECT_TRUE(fs::exists(Usuario("portico.RFI")));
}

// A timber beam whose material gives no strengths is refused by the data check,
// never checked with zeros.
TEST_F(ComprobacionCTEE2E, BarraDeMaderaNoPasaSinComprobar) {
    Calcula(1, 0, "2");
    EXPECT_EQ(salida.estado, 1) << salida.Todo();
    EXPECT_NE(salida.Todo().find("no tiene definido"), std::string::npos) << salida.Todo();
}

}  // namespace

// A failing bar never reads 100 % or less. A column IPE 500 of 1 m (fixed base, β 1)
// under 279.25 t: its web is class 4 in compression (c/t = 468/10.2 = 45.9 > 42ε;
// λp = 45.9/(28.4·0.924·2) = 0.874, ρ = (0.874 − 0.22)/0.874² = 0.856, Aeff = 115.5 −
// 0.144·46.8·1.02 = 108.6 cm², the listing's 108.9); about the weak axis λ = 100/4.31 =
// 23.2, λ̄ = 0.267, curve b: χ = 0.976; 1.05·279250/(0.976·108.9) = 2758 kp/cm², a ratio
// of 1.003. The listing prints its whole per cent rounded up, 101 %, with "NO CUMPLE";
// the end-of-run summary (the main window's line and `make calcula`'s, one routine)
// says the same from the results.
TEST_F(ComprobacionCTEE2E, BarraQueFallaPorPocoNuncaSeLee100) {
    e2e::ModeloKSE m;
    e2e::CabeceraViga(m, "Pilar IPE 500", 1);
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "111"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "0"}, {"Y", "1"}, {"Z", "0"}, {"TIPOCOACCION", "0"}});
    m.Bloque("BARRA", {{"NUMERO", "0"}, {"MENOR", "0"}, {"MAYOR", "1"}, {"ANULA", "0"}, {"CLASE", "1"}, {"TIPO", "12"},
                       {"TAMANO", "15"}, {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    for (const char* bloque : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        m.Bloque(bloque, {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1"}});
    m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "0"}, {"CX", "0"}, {"CY", "-279.25"}, {"CZ", "0"},
                           {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    const e2e::Salida s = MotorE2E::Calcula("pilar.kse", m.Texto());
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string capitulo = Capitulo(pruebas::LeeBytes(programa / "RESULTAD.20"));
    ASSERT_NE(capitulo.find("IPE 500"), std::string::npos) << capitulo;
    // The weak-axis buckling check's stress, as the listing gives it.
    const size_t r = capitulo.find("\xE5 = 1.05x(279250/(0.98x108.9))");
    ASSERT_NE(r, std::string::npos) << capitulo;
    const double sigma = std::stod(capitulo.substr(capitulo.find(") = ", r) + 4));
    EXPECT_NEAR(sigma / 2750, 1.003, 0.0005) << capitulo;
    EXPECT_NE(capitulo.find("Aprovechamiento : 101%  (pandeo y)  NO CUMPLE"), std::string::npos) << capitulo;
    EXPECT_EQ(capitulo.find("Aprovechamiento : 100%"), std::string::npos) << capitulo;

    TTodaLaEstructura e;
    ASSERT_EQ(e.LeeResultados(Usuario("pilar.kse")), 0);
    EXPECT_EQ(ResumenCalculo(e).Texto(),
              "C\xE1lculo terminado. 1 barra no cumple. Mayor aprovechamiento: 101 % en la barra 0 (NO CUMPLE)");
}
