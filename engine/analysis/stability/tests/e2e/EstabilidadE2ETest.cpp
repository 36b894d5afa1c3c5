// Global buckling and natural modes through the real engine: `lignova
// /fichero` on a portal whose options ask for both analyses runs the whole
// plane chain (checks, plates, footings, scheme, measurements) into PANDEO and
// DINAMICO and ends at RODPORM with exit 0; the listing beside the file holds
// both chapters and the results file both records, against the closed forms.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "model/Estructura.h"
#include "model/ResumenCalculo.h"
#include "model/Utilidades.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using e2e::ModeloKSE;
using e2e::Salida;

// Letters 17 (buckling) and 18 (natural modes) "S"; 12, 13 and 16 "N" as in the chain test.
constexpr char kOpciones[] = "SSSSSSSSSSSNNSSNSS";

// A portal h = 5 m, span 10 m, all IPE 300 (size 10 of series 12), `n` bars
// per member, on fixed (111) or pinned (110) bases. Load case 1: 1 t down at
// each eave; load case 2: 10 t down at each eave. Combinations: 1 = case 1,
// 2 = 1.5 × case 1 (both for buckling), 3 = case 2 (natural modes); in a code
// mode the same three as second-order combinations. Self weight off: the
// bars carry no mass.
std::string Portico(int n, int apoyo, int modo, const std::string& opciones = kOpciones) {
    ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Portico de pandeo y modos"}});
    const int nudos = 3 * n + 1, barras = 3 * n;
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", std::to_string(barras)},
                          {"N1", std::to_string(nudos)}, {"CC6", "1"}, {"PESOPROPIO", "0"},
                          {"MODOCALCULO", std::to_string(modo)}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                          {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                          {"ES4", opciones}});
    m.DatosDiseno();
    // Left column up, beam to the right, right column down.
    for (int i = 0; i < nudos; ++i) {
        double x = 0, y = 0;
        if (i <= n) y = 5.0 * i / n;
        else if (i <= 2 * n) x = 10.0 * (i - n) / n, y = 5;
        else x = 10, y = 5.0 * (3 * n - i) / n;
        const bool base = i == 0 || i == 3 * n;
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(x)}, {"Y", std::to_string(y)}, {"Z", "0"},
                          {"TIPOCOACCION", base ? std::to_string(apoyo) : "0"}});
    }
    for (int b = 0; b < barras; ++b)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(b)}, {"MENOR", std::to_string(b)}, {"MAYOR", std::to_string(b + 1)},
                           {"ANULA", "0"}, {"CLASE", b >= n && b < 2 * n ? "2" : "1"}, {"TIPO", "12"}, {"TAMANO", "10"},
                           {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}});
    for (const char* h : {"1", "2"})
        m.Bloque("HIPOTESISCARGA", {{"NUMERO", h}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                    {"CATEGORIA", "1"}});
    const char* combinaciones[3][3] = {{"1", "1", "1"}, {"2", "1", "1.5"}, {"3", "2", "1"}};
    for (const char* clave : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        for (const auto& k : combinaciones)
            m.Bloque(clave, {{"COMBINACION", k[0]}, {"HIPOTESIS", k[1]}, {"COEFICIENTE", k[2]}});
    for (const char* k : {"1", "2"}) m.Bloque("COMBINACIONPANDEO", {{"COMBINACION", k}});
    m.Bloque("COMBINACIONDINAMICO", {{"COMBINACION", "3"}});
    // Node loads count load cases from 0.
    for (int eave : {n, 2 * n})
        for (const auto& [h, p] : {std::pair<const char*, const char*>{"0", "-1"}, {"1", "-10"}})
            m.Bloque("CARGANUDO", {{"NUDO", std::to_string(eave)}, {"HIPOTESIS", h}, {"CX", "0"}, {"CY", p}, {"CZ", "0"},
                                   {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    return m.Texto();
}

// A plane model in mode `modo` (0 by default) with only the buckling analysis (letter 17 "S", 18 "N", or
// `opciones`), one bar per member:
// nodes (x, y, restraint), bars (first node, second node, class, series, size), node loads of load
// case 1 (node, vertical force, t), bar loads of load case 1 (bar, t/m down), combination 1 = `factor`
// × case 1, taken for buckling unless not `marcada`.
struct NudoModelo {
    double x, y;
    int coaccion;
};
struct BarraModelo {
    int menor, mayor, clase, tipo, tamano;
};
std::string ModeloPandeo(const std::vector<NudoModelo>& nudos, const std::vector<BarraModelo>& barras,
                         const std::vector<std::pair<int, double>>& cargasNudo,
                         const std::vector<std::pair<int, double>>& cargasBarra, double factor, int modo = 0,
                         const std::string& opciones = "SSSSSSSSSSSNNSSNSN", bool marcada = true) {
    ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Pandeo de un miembro"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", std::to_string(barras.size())},
                          {"N1", std::to_string(nudos.size())}, {"CC6", "1"}, {"PESOPROPIO", "0"},
                          {"MODOCALCULO", std::to_string(modo)},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", opciones}});
    m.DatosDiseno();
    for (size_t i = 0; i < nudos.size(); ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(nudos[i].x)},
                          {"Y", std::to_string(nudos[i].y)}, {"Z", "0"}, {"TIPOCOACCION", std::to_string(nudos[i].coaccion)}});
    for (size_t b = 0; b < barras.size(); ++b)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(b)}, {"MENOR", std::to_string(barras[b].menor)},
                           {"MAYOR", std::to_string(barras[b].mayor)}, {"ANULA", "0"},
                           {"CLASE", std::to_string(barras[b].clase)}, {"TIPO", std::to_string(barras[b].tipo)},
                           {"TAMANO", std::to_string(barras[b].tamano)}, {"PEX", "1"}, {"PEY", "1"},
                           {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    for (const char* clave : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        m.Bloque(clave, {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", std::to_string(factor)}});
    if (marcada) m.Bloque("COMBINACIONPANDEO", {{"COMBINACION", "1"}});
    // Node loads count load cases from 0, bar loads from 1.
    for (const auto& [nudo, fuerza] : cargasNudo)
        m.Bloque("CARGANUDO", {{"NUDO", std::to_string(nudo)}, {"HIPOTESIS", "0"}, {"CX", "0"},
                               {"CY", std::to_string(fuerza)}, {"CZ", "0"}, {"MOMENTOX", "0"}, {"MOMENTOY", "0"},
                               {"MOMENTOZ", "0"}});
    for (const auto& [barra, q] : cargasBarra)
        m.Bloque("CARGA", {{"BARRA", std::to_string(barra)}, {"HIPOTESIS", "1"}, {"TIPO", "0"},
                           {"INTENSIDAD", std::to_string(q)}, {"ANGULO", "90"}, {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"},
                           {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    return m.Texto();
}

// The number behind `registro` (e.g. "COEFICIENTECRITICOPANDEO; 1 ;") in the results file; NaN when absent.
double Valor(const std::string& rfi, const std::string& registro) {
    const size_t i = rfi.find(registro);
    if (i == std::string::npos) return std::nan("");
    return std::stod(rfi.substr(i + registro.size(), rfi.find("\r\n", i) - i - registro.size()));
}

// The first row of the buckling chapter's bar table of combination 1: bar, Lk (m), β.
struct PrimeraBarra {
    bool listada = false;
    int barra = -1;
    double Lk = 0, beta = 0;
};
PrimeraBarra PrimeraBarraDePandeo(const std::string& listado) {
    PrimeraBarra r;
    const size_t barras = listado.find("DATOS DE BARRAS ( 1)");
    if (barras == std::string::npos) return r;
    std::istringstream lineas(listado.substr(barras));
    std::string linea;
    for (int k = 0; k < 4; ++k) std::getline(lineas, linea);
    r.listada = static_cast<bool>(lineas >> r.barra >> r.Lk >> r.beta);
    return r;
}

int Cuenta(const std::string& texto, const std::string& palabra) {
    int n = 0;
    for (size_t i = texto.find(palabra); i != std::string::npos; i = texto.find(palabra, i + 1)) ++n;
    return n;
}

// Roots of the portal's sway buckling (symmetric load at the eaves), x = h·√(P/EI):
// fixed bases x/tan x = −3, pinned x·tan x = 3 (beam EI/L against column EI/h: ratio 1/2).
double RaizPortico(bool empotrado) {
    auto f = [&](double x) { return empotrado ? x / std::tan(x) + 3 : x * std::tan(x) - 3; };
    double a = empotrado ? 1.6 : 0.1, b = empotrado ? 3.1 : 1.5;
    for (int k = 0; k < 200; ++k) {
        const double c = 0.5 * (a + b);
        (f(a) * f(c) <= 0 ? b : a) = c;
    }
    return 0.5 * (a + b);
}

constexpr double kEI = 2.1e7 * 8356e-8;  // IPE 300 strong axis, t·m²
constexpr double kG = 9.80665;

class EstabilidadE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
    }
    Salida CalculaPortico(int n, int apoyo, int modo, const std::string& opciones = kOpciones) {
        return Calcula("portico.kse", Portico(n, apoyo, modo, opciones));
    }
    std::string Rfi() const { return pruebas::LeeBytes(Usuario("portico.RFI")); }
    std::string Listado() const { return pruebas::LeeBytes(Usuario("portico.rtd")); }
};

}  // namespace

// First-order mode: the chain runs to its end; the critical factor is on the
// design forces (combination 2 = 1.5 × combination 1 buckles at 1/1.5 of it) and the
// sway frequency is √(k/m) with the masses of the eave loads.
TEST_F(EstabilidadE2E, PorticoDePrimerOrdenHastaElFinal) {
    struct Caso {
        int apoyo;
        double k;  // sway stiffness of the portal, t/m
    };
    const Caso casos[] = {{111, 24 * kEI / 125 * 4 / 7}, {110, 3 * kEI / 125}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.apoyo);
        const bool empotrado = c.apoyo == 111;
        const Salida s = CalculaPortico(4, c.apoyo, 0);
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
        const std::string rfi = Rfi(), listado = Listado();

        const double x = RaizPortico(empotrado), Pcr = kEI * x * x / 25;  // 423.3 t fixed, 99.81 t pinned
        EXPECT_NEAR(Pcr, empotrado ? 423.3 : 99.81, empotrado ? 0.05 : 0.01);
        const double l1 = Valor(rfi, "COEFICIENTECRITICOPANDEO; 1 ;"), l2 = Valor(rfi, "COEFICIENTECRITICOPANDEO; 2 ;");
        EXPECT_NEAR(l1, Pcr, 0.002 * Pcr) << rfi;
        EXPECT_NEAR(l2 * 1.5, l1, 1e-4 * l1);
        EXPECT_EQ(Cuenta(rfi, "DESPLAZAMIENTOPANDEO;"), 2 * 13);

        // 10 t at each eave: m = 20/g swaying on k.
        const double omega = std::sqrt(c.k / (20 / kG));  // 9.716 fixed, 4.544 pinned
        EXPECT_NEAR(omega, empotrado ? 9.716 : 4.544, 0.001);
        EXPECT_NEAR(Valor(rfi, "FRECUENCIANATURALDINAMICO; 3;"), omega, 0.001 * omega) << rfi;
        EXPECT_EQ(Cuenta(rfi, "DESPLAZAMIENTODINAMICO;"), 13);

        // Both chapters in the listing beside the file, once each; each
        // column bar of 1.25 m lists 4 × the column's β with the column's Lk.
        EXPECT_NE(listado.find("DATOS DE PANDEO"), std::string::npos);
        EXPECT_NE(listado.find("MODOS DE VIBRACION"), std::string::npos);
        EXPECT_EQ(Cuenta(listado, "COEFICIENTE CRITICO="), 2);
        const double beta = std::numbers::pi / x;  // 1.279 fixed, 2.635 pinned
        EXPECT_NEAR(beta, empotrado ? 1.279 : 2.635, 0.001);
        const PrimeraBarra p = PrimeraBarraDePandeo(listado);
        ASSERT_TRUE(p.listada) << listado;
        EXPECT_EQ(p.barra, 0);
        EXPECT_NEAR(p.beta, 4 * beta, 0.002 * 4 * beta);
        EXPECT_NEAR(p.Lk, 5 * beta, 0.002 * 5 * beta);
    }
}

// A code mode runs the first-order pass first (the printer listings off, the
// whole chain in mode 0): the buckling and modes are that pass's, on the
// first-order combinations; the real mode's pass only passes on through both
// stages. The listing shows them once, the results file carries them, and
// the main program reads that file as a second-order result with both analyses.
TEST_F(EstabilidadE2E, ModoDeNormaLosTomaDeLaPasadaDePrimerOrden) {
    const Salida s = CalculaPortico(4, 111, 1);
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string rfi = Rfi(), listado = Listado();
    EXPECT_NE(rfi.find("MODOCALCULO; 1 "), std::string::npos) << rfi.substr(0, 400);
    const double x = RaizPortico(true), Pcr = kEI * x * x / 25;
    EXPECT_NEAR(Valor(rfi, "COEFICIENTECRITICOPANDEO; 1 ;"), Pcr, 0.002 * Pcr) << rfi;
    EXPECT_NEAR(Valor(rfi, "FRECUENCIANATURALDINAMICO; 3;"), 9.716, 0.01) << rfi;
    EXPECT_EQ(Cuenta(listado, "COEFICIENTE CRITICO="), 2);
    EXPECT_EQ(Cuenta(listado, "FRECUENCIA NATURAL ="), 1);
    // Both passes are in the listing: the first-order results, then the code mode's.
    EXPECT_NE(listado.find("DESPLAZAMIENTOS MAYORADOS DE NUDOS"), std::string::npos);

    TTodaLaEstructura e;
    e.LeeLineasResultados(LineasDeTexto(rfi));
    EXPECT_TRUE(e.ResultadoKSESegundoOrden);
    EXPECT_NEAR(e.CoeficienteCriticoPandeo(1), Pcr, 0.002 * Pcr);
    EXPECT_NEAR(e.FrecuenciaNatural(3), 9.716, 0.01);
}

// Letters 16 and 17 "N" with letter 18 "S": the scheme stage still sends the
// chain on to the stability stages; PANDEO passes on, DINAMICO runs.
TEST_F(EstabilidadE2E, SoloModosConLetra18) {
    const Salida s = CalculaPortico(4, 111, 0, "SSSSSSSSSSSNNSSNNS");
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string rfi = Rfi(), listado = Listado();
    EXPECT_EQ(rfi.find("COEFICIENTECRITICOPANDEO"), std::string::npos) << rfi;
    EXPECT_EQ(listado.find("DATOS DE PANDEO"), std::string::npos);
    EXPECT_NEAR(Valor(rfi, "FRECUENCIANATURALDINAMICO; 3;"), 9.716, 0.01) << rfi;
    EXPECT_NE(listado.find("MODOS DE VIBRACION"), std::string::npos);
}

// The critical load factor of a member drawn as one bar, from the command line, against the closed
// forms. HEB 200 (series 13, size 5; I 5696 cm⁴, EI 1196.16 t·m²): a pinned column of 4 m held
// sideways at its top under 13.5 t buckles at π²EI/L² = 737.9 t, αcr 54.66, with Lk 4.00 m and β 1 (one
// cubic element alone: 12EI/L² → 66.46, Lk 3.63, β 0.907). A portal of HEB 200 columns of 5 m fixed at
// their feet and an IPE 300 beam of 10 m under 1.35 × 3 t/m: αcr 15.485 (one element a member: 15.648).
TEST_F(EstabilidadE2E, UnaBarraPorMiembroDaElCoeficienteDelMiembro) {
    const double EI = 2.1e7 * 5696e-8;
    EXPECT_NEAR(std::numbers::pi * std::numbers::pi * EI / 16 / 13.5, 54.66, 0.005);
    struct Caso {
        const char* nombre;
        std::string modelo;
        double alfa;
        double Lk;  // bar 0's effective length in the bar table (0: not checked)
    };
    const Caso casos[] = {
        {"pilar articulado", ModeloPandeo({{0, 0, 110}, {0, 4, 100}}, {{0, 1, 1, 13, 5}}, {{1, -13.5}}, {}, 1), 54.66, 4},
        {"pórtico", ModeloPandeo({{0, 0, 111}, {0, 5, 0}, {10, 5, 0}, {10, 0, 111}},
                                 {{0, 1, 1, 13, 5}, {1, 2, 2, 12, 10}, {3, 2, 1, 13, 5}}, {}, {{1, 3}}, 1.35),
         15.485, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Salida s = Calcula("portico.kse", c.modelo);
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
        const std::string rfi = Rfi(), listado = Listado();
        EXPECT_NEAR(Valor(rfi, "COEFICIENTECRITICOPANDEO; 1 ;"), c.alfa, 2e-3 * c.alfa) << rfi;
        const size_t critico = listado.find("COEFICIENTE CRITICO=");
        ASSERT_NE(critico, std::string::npos) << listado;
        EXPECT_NEAR(std::stod(listado.substr(critico + 20)), c.alfa, 2e-3 * c.alfa) << listado.substr(critico, 80);
        if (c.Lk == 0) continue;
        const PrimeraBarra p = PrimeraBarraDePandeo(listado);
        ASSERT_TRUE(p.listada) << listado;
        EXPECT_EQ(p.barra, 0);
        EXPECT_NEAR(p.Lk, c.Lk, 2e-3 * c.Lk);
        EXPECT_NEAR(p.beta, 1, 2e-3);
    }
}

// DB SE-A 5.3.1: a first-order analysis stands only for αcr ≥ 10. Pinned-base portal,
// HEB 180 columns of 5 m (I 3831 cm⁴), IPE 300 beam of 12 m (I 8356 cm⁴), P at each
// eave. Its sway buckling: x·tan x = 6·(Ib/L)/(Ic/h) = 6·696.3/766.2 = 5.453, x =
// h·√(Pcr/EIc), x = 1.3316, Pcr = x²·EIc/h² = 57.04 t: under 8.15 t αcr = 7.00, β =
// π/x = 2.36; under 5 t αcr = 11.4. In the first-order code mode the stability chapter
// warns next to the factor, and so do the end-of-run lines, naming the combination and
// its factor; the EA-95 mode (0) and a factor of 10 or more have no warning.
TEST_F(EstabilidadE2E, AlfaCriticoMenorQueDiezEnPrimerOrdenAvisa) {
    const double EIc = 2.1e7 * 3831e-8, R = 6 * (8356.0 / 12) / (3831.0 / 5);
    double a = 0.1, b = 1.5;
    for (int k = 0; k < 200; ++k) {
        const double c = 0.5 * (a + b);
        (c * std::tan(c) < R ? a : b) = c;
    }
    const double Pcr = a * a * EIc / 25;
    EXPECT_NEAR(Pcr, 57.04, 0.02);
    EXPECT_NEAR(std::numbers::pi / a, 2.36, 0.005);
    const struct {
        int modo;
        double P;  // t at each eave
        bool aviso;
    } casos[] = {{1, 8.15, true}, {1, 5, false}, {0, 8.15, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << "modo " << k.modo << ", P " << k.P);
        const std::string modelo =
            ModeloPandeo({{0, 0, 110}, {0, 5, 0}, {12, 5, 0}, {12, 0, 110}}, {{0, 1, 1, 13, 4}, {1, 2, 2, 12, 10}, {3, 2, 1, 13, 4}},
                         {{1, -k.P}, {2, -k.P}}, {}, 1, k.modo);
        const Salida s = Calcula("portico.kse", modelo);
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
        const double alfa = Valor(Rfi(), "COEFICIENTECRITICOPANDEO; 1 ;");
        EXPECT_NEAR(alfa, Pcr / k.P, 2e-3 * Pcr / k.P);
        const std::string listado = Listado();
        const size_t critico = listado.find("COEFICIENTE CRITICO=");
        ASSERT_NE(critico, std::string::npos) << listado;
        // The warning right below the factor, or nothing before the modal table.
        const std::string tras = listado.substr(critico, listado.find("DESPLAZAMIENTOS MODALES", critico) - critico);
        EXPECT_EQ(tras.find("Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n 1:") !=
                      std::string::npos,
                  k.aviso)
            << tras;
        EXPECT_EQ(tras.find("calcule en segundo orden (modo 2) o con las longitudes de pandeo de estructura "
                            "traslacional") != std::string::npos,
                  k.aviso)
            << tras;

        TTodaLaEstructura e;
        ASSERT_EQ(e.LeeResultados(Usuario("portico.kse")), 0);
        const std::string resumen = ResumenCalculo(e).Texto();
        const std::string aviso = "Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n 1 (";
        const size_t i = resumen.find(aviso);
        ASSERT_EQ(i != std::string::npos, k.aviso) << resumen;
        if (!k.aviso) continue;
        EXPECT_NEAR(std::stod(resumen.substr(i + aviso.size())), alfa, 6e-4) << resumen;
        EXPECT_NE(resumen.find("(DB SE-A 5.3.1): calcule en segundo orden (modo 2)"), std::string::npos) << resumen;
    }
}

// DB SE-A 5.3.1 asks αcr of every combination of a first-order analysis, so
// the code's first-order mode finds it whatever the options: a portal fixed at
// its feet, HEB 200 columns of 5 m (EIc 1196.16 t·m²) and an IPE 300 beam of
// 10 m (EIb 1754.76 t·m²), P at each knee. Its sway mode: the column fixed at
// the base, swaying, held at the top by the beam bent in double curvature
// (6·EIb/L): tan u = −u·EIc/(6·EIb·h/L), u = h·√(P/EIc) = 2.6068, Pcr = 325.1 t;
// under 65 t αcr = 5.002. Below 10 the listing warns (beside the factor in
// the stability chapter when the user asked for it, else on a page of its
// own), and so do the results file's factor and the end-of-run lines; 30 t
// (αcr 10.84) and 20 t (16.26) and the EA-95 mode warn nowhere, and the
// chapter stays the user's. Outside the chapter a factor proved to be above
// 12.5 is not sought (16.26: no factor in the results file), one below it is,
// and one below 10 with each member as one element (an upper bound: 5.045,
// 0.9 % above) is not sought closer.
TEST_F(EstabilidadE2E, CoeficienteCriticoEnCadaCombinacionDePrimerOrden) {
    const double EIc = 2.1e7 * 5696e-8, R = 6 * 2.1e7 * 8356e-8 / 10;
    double a = std::numbers::pi / 2 + 1e-9, b = std::numbers::pi - 1e-9;
    const auto f = [&](double u) { return std::tan(u) + u * EIc / (R * 5); };
    for (int k = 0; k < 200; ++k) {
        const double c = 0.5 * (a + b);
        (f(a) * f(c) <= 0 ? b : a) = c;
    }
    const double Pcr = a * a * EIc / 25;
    EXPECT_NEAR(Pcr / 65, 5.002, 0.001);
    constexpr char kSinCapitulo[] = "SSSSSSSSSSSNNSSNNN", kConCapitulo[] = "SSSSSSSSSSSNNSSNSN";
    const struct {
        const char* que;
        int modo;
        double P;
        const char* opciones;
        bool marcada;
        bool aviso, capitulo, pagina;  // the warning anywhere; the chapter; the warning's own page
        bool factor;                   // the factor in the results file
    } casos[] = {
        {"sin opciones", 1, 65, kSinCapitulo, false, true, false, true, true},
        {"marcada sin la opción", 1, 65, kSinCapitulo, true, true, false, true, true},
        {"opción sin marcar", 1, 65, kConCapitulo, false, true, true, true, true},
        {"capítulo", 1, 65, kConCapitulo, true, true, true, false, true},
        {"alfa 10.8", 1, 30, kSinCapitulo, false, false, false, false, true},
        {"alfa 16", 1, 20, kSinCapitulo, false, false, false, false, false},
        {"alfa 16 en el capítulo", 1, 20, kConCapitulo, true, false, true, false, true},
        {"EA-95", 0, 65, kSinCapitulo, false, false, false, false, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        const std::string modelo = ModeloPandeo({{0, 0, 111}, {0, 5, 0}, {10, 5, 0}, {10, 0, 111}},
                                                {{0, 1, 1, 13, 5}, {1, 2, 2, 12, 10}, {3, 2, 1, 13, 5}},
                                                {{1, -k.P}, {2, -k.P}}, {}, 1, k.modo, k.opciones, k.marcada);
        const Salida s = Calcula("portico.kse", modelo);
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
        const std::string rfi = Rfi(), listado = Listado();
        const double alfa = Valor(rfi, "COEFICIENTECRITICOPANDEO; 1 ;");
        // The chapter's factor on the mesh; a warning's on one element a member, never below the true one.
        const double tolerancia = (k.capitulo && k.marcada) || !k.aviso ? 2e-3 : 1.5e-2;
        if (k.factor) EXPECT_NEAR(alfa, Pcr / k.P, tolerancia * Pcr / k.P) << rfi;
        else EXPECT_TRUE(std::isnan(alfa)) << rfi;
        if (k.factor) EXPECT_GT(alfa, Pcr / k.P * (1 - 2e-3));
        // The chapter's mode only where the user asked for it.
        EXPECT_EQ(Cuenta(rfi, "DESPLAZAMIENTOPANDEO;") > 0, k.capitulo && k.marcada) << rfi;
        EXPECT_EQ(listado.find("DATOS DE PANDEO") != std::string::npos, k.capitulo);
        const std::string aviso = "Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n 1:";
        EXPECT_EQ(Cuenta(listado, aviso), k.aviso ? 1 : 0) << listado;
        const size_t pagina = listado.find("COEFICIENTES CRITICOS DE PANDEO");
        ASSERT_EQ(pagina != std::string::npos, k.pagina) << listado;
        if (k.pagina) {
            const size_t critico = listado.find("COEFICIENTE CRITICO=", pagina);
            ASSERT_NE(critico, std::string::npos) << listado.substr(pagina);
            EXPECT_NEAR(std::stod(listado.substr(critico + 20)), Pcr / k.P, tolerancia * Pcr / k.P);
            EXPECT_NE(listado.find("calcule en segundo orden (modo 2)", critico), std::string::npos);
        }

        TTodaLaEstructura e;
        ASSERT_EQ(e.LeeResultados(Usuario("portico.kse")), 0);
        const std::string resumen = ResumenCalculo(e).Texto();
        EXPECT_EQ(resumen.find("coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n 1 (") != std::string::npos,
                  k.aviso)
            << resumen;
    }
}

// The same of a spatial frame in the code's first-order mode ("/3D"): a
// cantilever 4 m high of eight IPE 300 bars (series 12, size 10), fixed at its
// foot, P down at its top. About its weak axis (Iz 603.8 cm⁴, EI 126.80 t·m²)
// it buckles at π²EI/(4L²) = 19.55 t: under 7.82 t αcr = 2.50, which the
// listing, the results file and the end-of-run lines give; under 1.5 t (13.0)
// the factor is proved above 10 and not sought; the EA-95 mode (0) has none.
TEST_F(EstabilidadE2E, CoeficienteCriticoDeUnaMensulaEspacial) {
    const double EI = 2.1e7 * 603.8e-8, Pcr = std::numbers::pi * std::numbers::pi * EI / 64;
    EXPECT_NEAR(Pcr / 7.82, 2.50, 0.001);
    const struct {
        int modo;
        double P;
        bool aviso, factor;
    } casos[] = {{1, 7.82, true, true}, {1, 1.5, false, false}, {0, 7.82, false, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << "modo " << k.modo << ", P " << k.P);
        constexpr int kBarras = 8;
        e2e::ModeloKSE m;
        m.Linea("REVISION,81");
        m.Bloque("TITULO", {{"DESCRIPCION", "Mensula"}, {"ESTRUCTURAESPACIAL", "1"}});
        m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "1"}, {"N0", std::to_string(kBarras)},
                              {"N1", std::to_string(kBarras + 1)}, {"CC6", "1"}, {"PESOPROPIO", "0"},
                              {"MODOCALCULO", std::to_string(k.modo)}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                              {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                              {"ES4", "SSSSSSSSSSSSNNNNNN"}});
        m.DatosDiseno();
        for (int i = 0; i <= kBarras; ++i)
            m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", "0"}, {"Y", std::to_string(4.0 * i / kBarras)},
                              {"Z", "0"}, {"TIPOCOACCION", i == 0 ? "111111" : "0"}});
        for (int i = 0; i < kBarras; ++i)
            m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(i)},
                               {"MAYOR", std::to_string(i + 1)}, {"ANULA", "0"}, {"CLASE", "1"}, {"TIPO", "12"},
                               {"TAMANO", "10"}, {"PEX", "2"}, {"PEY", "2"}, {"CODIGOMATERIAL", "1"},
                               {"ARTICULACION", "0"}, {"BETA", "0"}});
        m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                    {"CATEGORIA", "1"}});
        for (const char* clave : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
            m.Bloque(clave, {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1"}});
        m.Bloque("CARGANUDO", {{"NUDO", std::to_string(kBarras)}, {"HIPOTESIS", "0"}, {"CX", "0"},
                               {"CY", std::to_string(-k.P)}, {"CZ", "0"}, {"MOMENTOX", "0"}, {"MOMENTOY", "0"},
                               {"MOMENTOZ", "0"}});
        const fs::path f = Usuario("mensula.kse");
        pruebas::EscribeBytes(f, m.Texto());
        const Salida s = Lignova({"/fichero", f.string(), "/3D"});
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
        const std::string rfi = pruebas::LeeBytes(Usuario("mensula.RFI"));
        const std::string listado = pruebas::LeeBytes(Usuario("mensula.rtd"));
        const double alfa = Valor(rfi, "COEFICIENTECRITICOPANDEO; 1 ;");
        if (k.factor) EXPECT_NEAR(alfa, Pcr / k.P, 0.01 * Pcr / k.P) << rfi;
        else EXPECT_TRUE(std::isnan(alfa)) << rfi;
        EXPECT_EQ(Cuenta(listado, "Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n 1:"),
                  k.aviso ? 1 : 0)
            << listado;
        TTodaLaEstructura e;
        ASSERT_EQ(e.LeeResultados(f), 0);
        EXPECT_EQ(ResumenCalculo(e).Texto().find("coeficiente cr\xEDtico menor que 10") != std::string::npos, k.aviso);
    }
}
