// Global buckling and natural modes through the real engine: `lignova
// /fichero` on a portal whose options ask for both analyses runs the whole
// plane chain (checks, plates, footings, scheme, measurements) into PANDEO and
// DINAMICO and ends at RODPORM with exit 0; the listing beside the file holds
// both chapters and the results file both records, against the closed forms.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "model/Estructura.h"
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

// The number behind `registro` (e.g. "COEFICIENTECRITICOPANDEO; 1 ;") in the results file; NaN when absent.
double Valor(const std::string& rfi, const std::string& registro) {
    const size_t i = rfi.find(registro);
    if (i == std::string::npos) return std::nan("");
    return std::stod(rfi.substr(i + registro.size(), rfi.find("\r\n", i) - i - registro.size()));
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
        const size_t barras = listado.find("DATOS DE BARRAS ( 1)");
        ASSERT_NE(barras, std::string::npos);
        std::istringstream lineas(listado.substr(barras));
        std::string linea;
        for (int k = 0; k < 4; ++k) std::getline(lineas, linea);
        int barra = -1;
        double Lk = 0, b = 0;
        lineas >> barra >> Lk >> b;
        EXPECT_EQ(barra, 0);
        EXPECT_NEAR(b, 4 * beta, 0.002 * 4 * beta);
        EXPECT_NEAR(Lk, 5 * beta, 0.002 * 5 * beta);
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
