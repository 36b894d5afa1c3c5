// Timber verdicts end to end through the real engine: a plan cantilever in
// torsion (a spatial structure) and a beam a hair over its bending strength,
// each read in the three places that give a verdict: the bar's listing line,
// the relation of bars out of code and the end-of-run summary of the results.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "model/Estructura.h"
#include "model/ResumenCalculo.h"
#include "model/norma/Aprovechamiento.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Listing options: every chapter, the detailed timber listing.
constexpr char kOpciones[] = "SSSSSSSSSSSSSSSNNN";

void Cabecera(e2e::ModeloKSE& m, const char* titulo, bool espacial, int barras, int nudos) {
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", titulo}, {"ESTRUCTURAESPACIAL", espacial ? "1" : "0"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", espacial ? "1" : "0"}, {"N0", std::to_string(barras)},
                          {"N1", std::to_string(nudos)}, {"CC6", "1"}, {"PESOPROPIO", "0"}, {"MODOCALCULO", "0"},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", kOpciones}});
    m.DatosDiseno();
}

// One permanent load case (kmod 0.6) in one combination with coefficient 1.
void CasoPermanente(e2e::ModeloKSE& m) {
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    for (const char* bloque : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"})
        m.Bloque(bloque, {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1"}});
}

// A GL24h 200 × 400 cantilever 2 m long, level along X, fixed at node 0; at its
// tip 0.5 t down and the torque T (t·m) about its axis.
std::string VoladizoEnPlanta(double T) {
    e2e::ModeloKSE m;
    Cabecera(m, "Voladizo en planta", true, 1, 2);
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "3"}, {"Z", "0"}, {"TIPOCOACCION", "111111"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "2"}, {"Y", "3"}, {"Z", "0"}, {"TIPOCOACCION", "0"}});
    m.Bloque("BARRA", {{"NUMERO", "0"}, {"MENOR", "0"}, {"MAYOR", "1"}, {"ANULA", "0"}, {"CLASE", "2"}, {"TIPO", "0"},
                       {"TAMANO", "0"}, {"ANCHO", "200"}, {"CANTO", "400"}, {"PEX", "0"}, {"PEY", "0"},
                       {"CODIGOMATERIAL", "2"}, {"ARTICULACION", "0"}, {"BETA", "0"}});
    CasoPermanente(m);
    m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "0"}, {"CX", "0"}, {"CY", "-0.5"}, {"CZ", "0"},
                           {"MOMENTOX", std::to_string(T)}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    return m.Texto();
}

// The same cantilever with one load at its tip (t, t·m): CX along its axis, CY
// down, CZ across, MX the torque; β = 2 about both axes for a column.
std::string VoladizoCargado(const char* clave, double valor, bool pilar) {
    e2e::ModeloKSE m;
    Cabecera(m, "Voladizo", true, 1, 2);
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "3"}, {"Z", "0"}, {"TIPOCOACCION", "111111"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "2"}, {"Y", "3"}, {"Z", "0"}, {"TIPOCOACCION", "0"}});
    m.Bloque("BARRA", {{"NUMERO", "0"}, {"MENOR", "0"}, {"MAYOR", "1"}, {"ANULA", "0"}, {"CLASE", pilar ? "1" : "2"},
                       {"TIPO", "0"}, {"TAMANO", "0"}, {"ANCHO", "200"}, {"CANTO", "400"}, {"PEX", pilar ? "2" : "0"},
                       {"PEY", pilar ? "2" : "0"}, {"CODIGOMATERIAL", "2"}, {"ARTICULACION", "0"}, {"BETA", "0"}});
    CasoPermanente(m);
    char texto[32];
    const std::string v(texto, std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, 4).ptr);
    const std::string c = clave;
    m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "0"}, {"CX", c == "CX" ? v : "0"}, {"CY", c == "CY" ? v : "0"},
                           {"CZ", c == "CZ" ? v : "0"}, {"MOMENTOX", c == "MX" ? v : "0"}, {"MOMENTOY", "0"},
                           {"MOMENTOZ", "0"}});
    return m.Texto();
}

// The largest index of a listing ("= 0.452/1").
double MayorIndice(const std::string& listado) {
    double mayor = -1;
    static const std::regex indice("= ([0-9]+\\.[0-9]+)/1");
    for (auto i = std::sregex_iterator(listado.begin(), listado.end(), indice); i != std::sregex_iterator(); ++i)
        mayor = std::max(mayor, std::stod((*i)[1].str()));
    return mayor;
}

// A GL24h 200 × 600 beam on two supports 12 m apart under q (t/m).
std::string VigaBiapoyada(double q) {
    e2e::ModeloKSE m;
    Cabecera(m, "Viga biapoyada", false, 1, 2);
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "110"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "12"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "10"}});
    m.Bloque("BARRA", {{"NUMERO", "0"}, {"MENOR", "0"}, {"MAYOR", "1"}, {"ANULA", "0"}, {"CLASE", "2"}, {"TIPO", "0"},
                       {"TAMANO", "0"}, {"ANCHO", "200"}, {"CANTO", "600"}, {"PEX", "0"}, {"PEY", "0"},
                       {"CODIGOMATERIAL", "2"}, {"ARTICULACION", "0"}});
    CasoPermanente(m);
    char texto[32];
    const auto fin = std::to_chars(texto, texto + sizeof texto, q, std::chars_format::fixed, 6).ptr;
    m.Bloque("CARGA", {{"BARRA", "0"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", std::string(texto, fin)},
                       {"ANGULO", "90"}, {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"},
                       {"PROCEDENCIA", "1"}});
    return m.Texto();
}

class VeredictoMaderaE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        // Steel code 1 is the general material, GL24h code 2 the bars'.
        PreparaTablas(std::string(e2e::kAceroS275) + e2e::kMaderaGL24h);
    }
    std::string Listado() const { return pruebas::LeeBytes(programa / "RESULTAD.20"); }
    // The summary of the results the engine wrote back to the user's file.
    std::string Resumen(const char* nombre) {
        TTodaLaEstructura e;
        if (e.LeeResultados(Usuario(nombre)) != 0) return "(sin resultados)";
        return ResumenCalculo(e).Texto();
    }
};

}  // namespace

// τtor,d = T/(0.246·h·b²) with h = 40, b = 20 cm (DB SE-M 6.1.9, EN 1995-1-1 6.1.8)
// against kshape·fv,d, kshape = 1 + 0.15·40/20 = 1.3, fv,d = 0.6·27/1.25 = 12.96 kp/cm²:
// T = 0.3 t·m gives 7.62/16.85 = 0.452, 0.8 t·m gives 1.206 (1.2068 with the exact α =
// 0.2459, listed 1.207: above 1 the last figure is raised). Beside it bending
// 100 000/5 333/(1.041·115.2) = 0.156 (kh = (600/400)^0.1) and shear
// 1.5·500/(0.67·800)/12.96 = 0.108, listed cut to 0.107; with the shear,
// 0.452 + 0.108² = 0.464 (0.452 + 0.107² as listed).
TEST_F(VeredictoMaderaE2E, VoladizoEnPlantaComprobadoATorsion) {
    const double fvd = 0.6 * 27 / 1.25, flexion = 100000 / (20 * 40 * 40 / 6.0) / (std::pow(1.5, 0.1) * 0.6 * 240 / 1.25);
    const double cortante = 1.5 * 500 / (0.67 * 800) / fvd;
    EXPECT_NEAR(flexion, 0.156, 0.001);
    EXPECT_NEAR(cortante, 0.108, 0.001);
    const struct {
        double T;
        const char* torsion;
        bool cumple;
        const char* resumen;
    } casos[] = {
        {0.3, "= 0.452/1", true, "C\xE1lculo terminado. Mayor aprovechamiento: 46 % en la barra 0"},
        {0.8, "= 1.207/1  NO CUMPLE", false,
         "C\xE1lculo terminado. 1 barra no cumple. Mayor aprovechamiento: 122 % en la barra 0 (NO CUMPLE)"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.T);
        const double torsion = 100000 * k.T / (0.246 * 40 * 20 * 20) / (1.3 * fvd);
        EXPECT_NEAR(torsion, k.T == 0.3 ? 0.452 : 1.206, 0.001);
        const fs::path f = Usuario("voladizo.kse");
        pruebas::EscribeBytes(f, VoladizoEnPlanta(k.T));
        const e2e::Salida s = Lignova({"/fichero", f.string(), "/3D", "/SistemaUnidades=0"});
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "PLACMET")) << s.Todo() << Contenido();
        const std::string l = Listado();
        EXPECT_NE(l.find("I = " + std::to_string(std::lround(100000 * k.T)) + "/(0.246 x 40 x 20\xB2)/(1.30 x 13.0) " +
                         k.torsion),
                  std::string::npos)
            << l;
        EXPECT_NE(l.find("Torsi\xF3n"), std::string::npos) << l;
        EXPECT_NE(l.find("Cortante y torsi\xF3n"), std::string::npos) << l;
        EXPECT_NE(l.find("= 0.156/1"), std::string::npos) << l;
        EXPECT_NE(l.find("= 0.107/1"), std::string::npos) << l;
        EXPECT_EQ(l.find("Todas las barras cumplen") != std::string::npos, k.cumple) << l;
        if (!k.cumple) {
            EXPECT_NE(l.find("fuera de norma por: tens. Torsi\xF3n"), std::string::npos) << l;
        }
        EXPECT_EQ(Resumen("voladizo.kse"), k.resumen);
    }
}

// M = q·L²/8 on W = 20·60²/6 = 12 000 cm³ against fm,d = 0.6·240/1.25 = 115.2 kp/cm²
// (kh = 1 at 600 mm): q = 0.768306 t/m gives 13.8295 t·m and 1 382 950/12 000/115.2
// = 1.0004. Above 1 the bar fails everywhere: its line reads 1.001 and "NO CUMPLE",
// it is in the relation of bars out of code, and the summary says 101 % (NO CUMPLE).
// A hair under 1 passes everywhere with 0.999 and 99 %.
TEST_F(VeredictoMaderaE2E, VigaPorEncimaDe1NoCumpleEnNingunSitio) {
    const double qLimite = 8 * 12000 * 0.6 * 240 / 1.25 / 100000 / 144;
    const struct {
        double q;
        const char* linea;
        bool cumple;
        const char* resumen;
    } casos[] = {
        {1.0004 * qLimite, "= 1.001/1  NO CUMPLE", false,
         "C\xE1lculo terminado. 1 barra no cumple. Mayor aprovechamiento: 101 % en la barra 0 (NO CUMPLE)"},
        {0.9995 * qLimite, "= 0.999/1", true, "C\xE1lculo terminado. Mayor aprovechamiento: 99 % en la barra 0"},
    };
    EXPECT_NEAR(1.0004 * qLimite, 0.768306, 2e-6);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.q);
        const e2e::Salida s = Calcula("viga.kse", VigaBiapoyada(k.q));
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo() << Contenido();
        const std::string l = Listado();
        EXPECT_NE(l.find(k.linea), std::string::npos) << l;
        EXPECT_EQ(l.find("= 1.000/1"), std::string::npos) << l;
        EXPECT_EQ(l.find("Todas las barras cumplen") != std::string::npos, k.cumple) << l;
        EXPECT_EQ(Resumen("viga.kse"), k.resumen);
    }
}

// Each force alone at the tip of the GL24h 200 × 400 cantilever, 2 m, through the engine, at the
// magnitude whose hand ratio is 1 (kmod 0.6, γM 1.25: factor 0.48 on the characteristic values):
// the listing's largest index is 1 within 2 %, the line names its check, and 3 % more fails.
//   tension      ft,0,d = (600/400)^0.1·165·0.48 = 82.48 kp/cm² on 800 cm²: 65.98 t;
//   compression  β = 2, λy = 400·√12/20 = 69.28, λrel = 1.114, kc = 0.671 (βc 0.1), fc,0,d = 115.2: 61.87 t;
//   down         M = 2·P at the root on Wz = 5 333 cm³, fm,d = 1.041·240·0.48 = 119.97: 3.199 t;
//   across       M = 2·P on Wy = 2 667 cm³, fm,d = 1.1·240·0.48 = 126.72 (kh of the 200 mm width): 1.690 t;
//   torque       τtor = T/(0.2459·40·20²) against 1.3·12.96: 0.663 t·m.
TEST_F(VeredictoMaderaE2E, CadaEsfuerzoDelVoladizoLlegaASuVeredicto) {
    const double kh400 = std::pow(600 / 400.0, 0.1), f = 0.6 / 1.25;
    const double lrel = 400 * std::sqrt(12.0) / 20 / 3.141592654 * std::sqrt(240 / 94000.0);
    const double k = 0.5 * (1 + 0.1 * (lrel - 0.3) + lrel * lrel), kc = 1 / (k + std::sqrt(k * k - lrel * lrel));
    const struct {
        const char* clave;
        double unidad;  // t or t·m at a ratio of 1
        bool pilar;
        const char* comprobacion;
    } casos[] = {
        {"CX", 800 * kh400 * 165 * f / 1000, true, "Flexotrac."},
        {"CX", -800 * kc * 240 * f / 1000, true, "Flexocomp."},
        {"CY", -(20 * 40 * 40 / 6.0) * kh400 * 240 * f / 200000, false, "Flexotrac."},
        {"CZ", (40 * 20 * 20 / 6.0) * 1.1 * 240 * f / 200000, false, "Flexotrac."},
        {"MX", 0.2459 * 40 * 400 * 1.3 * 27 * f / 100000, true, "Torsi\xF3n"},
    };
    for (const auto& c : casos)
        for (const double factor : {1.0, 1.03}) {
            SCOPED_TRACE(std::string(c.clave) + " " + std::to_string(c.unidad) + " x " + std::to_string(factor));
            const fs::path fichero = Usuario("voladizo.kse");
            pruebas::EscribeBytes(fichero, VoladizoCargado(c.clave, factor * c.unidad, c.pilar));
            const e2e::Salida s = Lignova({"/fichero", fichero.string(), "/3D", "/SistemaUnidades=0"});
            ASSERT_TRUE(e2e::TerminaOParaEn(s, "PLACMET")) << s.Todo() << Contenido();
            const std::string l = Listado();
            EXPECT_NEAR(MayorIndice(l), factor, 0.02) << l;
            EXPECT_NE(l.find(c.comprobacion), std::string::npos) << l;
            EXPECT_EQ(l.find("Todas las barras cumplen") != std::string::npos, factor == 1.0 && MayorIndice(l) <= 1) << l;
            if (factor > 1) {
                EXPECT_NE(l.find(kNoCumple), std::string::npos) << l;
            }
        }
}
