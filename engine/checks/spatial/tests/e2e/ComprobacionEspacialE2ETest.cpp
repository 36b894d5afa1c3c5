// The member checks of spatial frames through the real engine with "/3D":
// four cantilever columns whose stresses are worked out by hand (EA-95 with
// biaxial bending, a box under torsion, a single angle, a timber column), the
// listing chapters of a small building in mode 0 and, run in-process on the
// same work files, in the code mode's check; the summary table and BREVE.
#include "engine/checks/spatial/COSMETW.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace motor;

constexpr double kPi = 3.14159265358979;
constexpr double kFy = 2750;  // S275, kp/cm²

// EA-95 buckling coefficient (Dutheil): σE = π²E/λ², e = 0.5 + 0.65·fy/σE, ω = e + √(e² − fy/σE), to hundredths.
double OmegaEA95(double lambda) {
    const double sE = kPi * kPi * 2.1e6 / (lambda * lambda), r = kFy / sE, e = 0.5 + 0.65 * r;
    return std::floor(100 * (e + std::sqrt(e * e - r)) + 0.5) / 100;
}

struct Perfil {
    int tamano = -1;
    float A = 0, Iz = 0, Iy = 0, Wz = 0, Wy = 0, i1 = 0;
};
// A size of the program's tables by its series and name.
Perfil DeTabla(int16_t serie, const std::string& nombre) {
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::LEE_TABLAF(std::string(TABLAS_PROGRAMA) + "/", serie, cp, ds);
    for (int i = 0; i < kTamanosSerie; ++i)
        if (Recorta(cp.Denominacion[i]) == nombre)
            return {i, cp.Area[i], cp.InerciaZ[i], cp.InerciaY[i], cp.ModuloZ[i], cp.ModuloY[i], cp.RadioGiroMinimo[i]};
    ADD_FAILURE() << nombre << " no está en la serie " << serie;
    return {};
}

// A column: series, size, height, material, top loads (FX, FY, FZ, MY about the vertical).
struct Columna {
    int16_t tipo;
    const char* tamano;
    double alto;
    const char* material;
    const char* fx;
    const char* fy;
    const char* fz;
    const char* torsor;
    const char* separacion = "0";  // between the two profiles of a built-up bar, mm
};
// Bar 0: HEB 200, 3 m, N 10 t with 0.5 t along X and 0.2 t along Z at the top (biaxial bending).
// Bar 1: square tube 200×200×8, the same loads and 0.5 t·m of torsion.
// Bar 2: L 80×8, 1.5 m, 2 t of compression. Bar 3: GL24h 120×240, 2 m, 5 t of compression.
// Fixed bases, β = 2 about both axes; one load case, one combination 1.35 G.
const std::vector<Columna> kColumnas = {{13, "200", 3, "1", "0.5", "-10", "0.2", "0"},
                                 {21, "200x200x8", 3, "1", "0.5", "-10", "0.2", "0.5"},
                                 {25, "80x8", 1.5, "1", "0", "-2", "0", "0"},
                                 {27, "120x240", 2, "2", "0", "-5", "0", "0"}};

// Cantilever columns side by side along X. Letter 12 of the options other
// than "S": the detailed listing and the summary.
std::string Columnas(const std::vector<Columna>& columnas = kColumnas) {
    const int n = static_cast<int>(columnas.size());
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Columnas"}, {"ESTRUCTURAESPACIAL", "1"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "1"}, {"N0", std::to_string(n)},
                          {"N1", std::to_string(2 * n)}, {"CC6", "1"}, {"PESOPROPIO", "0"}, {"MODOCALCULO", "0"},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSNSSSNNN"}});
    m.DatosDiseno();
    for (int k = 0; k < n; ++k) {
        const Columna& col = columnas[k];
        for (int j = 0; j < 2; ++j)
            m.Bloque("NUDO", {{"NUMERO", std::to_string(2 * k + j)}, {"X", std::to_string(3 * k)},
                              {"Y", j == 0 ? "0" : std::to_string(col.alto)}, {"Z", "0"},
                              {"TIPOCOACCION", j == 0 ? "111111" : "0"}});
        m.Bloque("BARRA", {{"NUMERO", std::to_string(k)}, {"MENOR", std::to_string(2 * k)},
                           {"MAYOR", std::to_string(2 * k + 1)}, {"ANULA", "0"}, {"CLASE", "1"},
                           {"TIPO", std::to_string(col.tipo)},
                           {"TAMANO", std::to_string(DeTabla(col.tipo, col.tamano).tamano)}, {"PEX", "2"}, {"PEY", "2"},
                           {"CODIGOMATERIAL", col.material}, {"SEPPERF", col.separacion}, {"ARTICULACION", "0"},
                           {"BETA", "0"}});
    }
    m.Bloque("HIPOTESISCARGA",
             {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"}, {"CATEGORIA", "1"}});
    m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1.35"}});
    for (int k = 0; k < n; ++k) {
        const Columna& col = columnas[k];
        m.Bloque("CARGANUDO", {{"NUDO", std::to_string(2 * k + 1)}, {"HIPOTESIS", "0"}, {"CX", col.fx}, {"CY", col.fy},
                               {"CZ", col.fz}, {"MOMENTOX", "0"}, {"MOMENTOY", col.torsor}, {"MOMENTOZ", "0"}});
    }
    return m.Texto();
}

// The HEB column pulled up instead of pushed down, and the angle a HEB too
// (the code check refuses the class-4 angle of the tables).
std::vector<Columna> ColumnasTraccionadas() {
    std::vector<Columna> c = kColumnas;
    c[0].fy = "10";
    c[2] = kColumnas[0];
    return c;
}

// The small building of the spatial listings in mode 0. Letter 12 of the
// options "S": the detailed listing only; "N": the detailed listing and the summary.
std::string Edificio(char letra12) {
    std::string opciones = "SSSSSSSSSSSSSSSNNN";
    opciones[11] = letra12;
    return e2e::EdificioEspacial(0, opciones);
}

class ComprobacionEspacialE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(std::string(e2e::kAceroS275) + e2e::kMaderaGL24h);
    }
    void TearDown() override { IMPRESWI::CierraImpresora(); }

    e2e::Salida Calcula3D(const std::string& modelo, int sistemaUnidades = 0) {
        const fs::path f = Usuario("estructura.kse");
        pruebas::EscribeBytes(f, modelo);
        return Lignova({"/fichero", f.string(), "/3D", "/SistemaUnidades=" + std::to_string(sistemaUnidades)});
    }
    std::string Listado() const { return pruebas::LeeBytes(programa / "RESULTAD.20"); }
    // The member-check chapters: from the first page of "COMPROBACION DE TENSIONES" to the base plates.
    static std::string Capitulo(const std::string& listado) {
        const size_t a = listado.rfind("XI -1", listado.find("COMPROBACION DE TENSIONES"));
        const size_t b = listado.find("PLACAS", a);
        return a == std::string::npos ? std::string() : listado.substr(a, b == std::string::npos ? b : b - a);
    }
    // "TENSIONES" of the work folder: per bar its 21 ratios.
    std::vector<std::vector<double>> Tensiones() const {
        std::vector<std::vector<double>> r;
        const std::string t = Trabajo("TENSIONES");
        size_t i = 0;
        while (i < t.size()) {
            const size_t fin = std::min(t.find("\r\n", i), t.size());
            const std::string linea = t.substr(i, fin - i);
            std::vector<double> v;
            for (size_t a = 0; a <= linea.size();) {
                const size_t b = std::min(linea.find(';', a), linea.size());
                v.push_back(std::stod(linea.substr(a, b - a)));
                a = b + 1;
            }
            r.push_back(v);
            i = fin + 2;
        }
        return r;
    }
    // The code mode's check run in-process on the work files the last calculation left:
    // the listing chapter it adds.
    std::string ComprobacionCodigo() {
        const size_t antes = Listado().size();
        ContextoTrabajo c = Contexto();
        EXPECT_EQ(COMPSECW2::COMPSECSegundoOrdenEspacial(c), "PLACPORM");
        IMPRESWI::CierraImpresora();
        return Listado().substr(antes);
    }
    // The engine's work files read in-process, as a stage sees them at its start.
    ContextoTrabajo Contexto() {
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        plataforma::FijaSeparadorDecimal('.');
        ContextoTrabajo c;
        FERRISWIN::LEEDISPBBB(c);
        c.espacial = true;
        c.FijaExtensionPortico(20);
        COMMESUP::LEEDATOS1(c);
        return c;
    }
};

fs::path Referencia(const std::string& nombre) {
    return fs::path(FUENTES_LIGNOVA) / "engine" / "checks" / "spatial" / "tests" / "data" / nombre;
}

}  // namespace

// The first-order chain runs past the member checks and their summary into the base plates.
TEST_F(ComprobacionEspacialE2E, ColumnasComoACalculoManual) {
    const e2e::Salida s = Calcula3D(Columnas());
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "PLACMET")) << Contenido();
    EXPECT_EQ(s.errores.find("COSMET"), std::string::npos) << s.errores;
    const auto t = Tensiones();
    ASSERT_EQ(t.size(), 4u) << Trabajo("TENSIONES");
    const double N = 1.35 * 10, Mz = 1.35 * 0.5 * 3, My = 1.35 * 0.2 * 3;  // t, t·m at the base

    // HEB 200: λ = 100·2·3/i of both axes, ω of the larger; σ = ω·N/A + Mz/Wz + My/Wy at the base.
    const Perfil heb = DeTabla(13, "200");
    const double lHeb = std::max(600 / std::sqrt(heb.Iz / heb.A), 600 / std::sqrt(heb.Iy / heb.A));
    const double sHeb = OmegaEA95(lHeb) * 1000 * N / heb.A + 1e5 * Mz / heb.Wz +
                        1e5 * My / heb.Wy;
    EXPECT_NEAR(t[0][1] * kFy, sHeb, 0.5) << "HEB 200, lambda = " << lHeb;

    // Tube 200×200×8: the same with its own section; τ of the walls in the comparison stress
    // √(σ² + 3τ²): τ = V/(2·h·t) + T/(2·Am·t), Am enclosed by the walls' mid-line, whose corners
    // round at Rc = (1.5t + t)/2 = 10 mm: Am = 192² − (4 − π)·10² = 36778 mm²;
    // 1.35·500/32 + 1.35·50000/(2·367.78·0.8) = 21.1 + 114.7 = 135.8 kp/cm².
    const Perfil tubo = DeTabla(21, "200x200x8");
    const double lTubo = 600 / std::sqrt(tubo.Iz / tubo.A);
    const double sTubo = OmegaEA95(lTubo) * 1000 * N / tubo.A + 1e5 * Mz / tubo.Wz + 1e5 * My / tubo.Wy;
    const double Am = (192.0 * 192 - (4 - kPi) * 100) / 100, tauTubo = 1.35 * 500 / 32 + 1.35 * 50000 / (2 * Am * 0.8);
    EXPECT_NEAR(tauTubo, 135.8, 0.05);
    EXPECT_NEAR(t[1][1] * kFy, std::sqrt(sTubo * sTubo + 3 * tauTubo * tauTubo), 0.5);
    const std::string listado = Listado();
    EXPECT_NE(listado.find("tangencial de :135 kp/cm"), std::string::npos) << Capitulo(listado);

    // L 80×8: it buckles about its least radius: λ = 100·2·1.5/i1, ω of that λ, σ = ω·N/A.
    const Perfil l80 = DeTabla(25, "80x8");
    const double lL = 300 / l80.i1;
    EXPECT_NEAR(t[2][1] * kFy, OmegaEA95(lL) * 1000 * 1.35 * 2 / l80.A, 0.5) << "lambda = " << lL;
    const std::string omega = std::to_string(OmegaEA95(lL)).substr(0, 4);
    EXPECT_NE(listado.find(omega + "x2700/"), std::string::npos) << omega << "\n" << Capitulo(listado);

    // GL24h 120×240, 2 m, β 2: about the weak axis i = 12/√12 cm, λ = 400/i = 115.47,
    // λrel = λ/π·√(fc,0,k/E0,05) = 1.8576, k = 0.5·(1 + 0.1·(λrel − 0.3) + λrel²) = 2.3032,
    // kc = 1/(k + √(k² − λrel²)) = 0.2729; fc,0,d = kmod·fc,0,k/γM = 0.6·240/1.25 = 115.2 kp/cm²;
    // σc,0,d = 1.35·5000/288 = 23.44 kp/cm²; ratio 23.44/(0.2729·115.2) = 0.746.
    const double lambda = 400 / (12 / std::sqrt(12.0));
    const double lrel = lambda / kPi * std::sqrt(240.0 / 94000);
    const double k = 0.5 * (1 + 0.1 * (lrel - 0.3) + lrel * lrel);
    const double kc = 1 / (k + std::sqrt(k * k - lrel * lrel));
    EXPECT_NEAR(kc, 0.2729, 1e-3);
    EXPECT_NEAR(t[3][1], 1.35 * 5000 / 288 / (kc * 0.6 * 240 / 1.25), 2e-3);

    // The summary: one row per bar from BREVE, the timber bar's too.
    EXPECT_NE(listado.find("Tubo cuadrado laminado 200x200x8"), std::string::npos);
    EXPECT_NE(listado.find("Madera: aprovechamiento"), std::string::npos);
}

// The same columns in a 30-minute fire: unprotected steel near 800 °C keeps
// about a tenth of its strength, so every steel ratio grows far beyond the
// cold one ÷ 1.35 (what the fire combination alone would give).
TEST_F(ComprobacionEspacialE2E, ColumnasDeAceroEnFuegoPierdenResistencia) {
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(Columnas()), "PLACMET")) << Contenido();
    const auto frio = Tensiones();
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(e2e::ConFuego(Columnas(), 30, 7)), "PLACMET")) << Contenido();
    const auto fuego = Tensiones();
    ASSERT_EQ(fuego.size(), frio.size());
    for (size_t i = 0; i < 3; ++i) EXPECT_GT(fuego[i][1], 5 * frio[i][1] / 1.35) << i;
}

// Chapters XI of the small building in mode 0 (tonnes), the check and its summary.
TEST_F(ComprobacionEspacialE2E, EdificioModoCeroListaComprobacionYResumen) {
    const e2e::Salida s = Calcula3D(Edificio('N'));
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "PLACMET")) << Contenido();
    const std::string capitulo = Capitulo(Listado());
    for (const char* t : {"COMPROBACION DE TENSIONES", "TENSION PONDERADA MAXIMA (kp/cm2) :", "DATOS DEL PANDEO :",
                          "RELACION DE BARRAS FUERA DE NORMA", "Esb."})
        EXPECT_NE(capitulo.find(t), std::string::npos) << t;
    e2e::ComparaConReferencia(Referencia("edificio_modo0_t.rtd"), capitulo);
}

// Letter 6 of the options: the page of node displacement limits opens the
// chapter as page 1, headings only (no node limits reach it), and the checks
// start at page 2; without the letter the checks are page 1.
TEST_F(ComprobacionEspacialE2E, LimitesDeDesplazamientosConLaLetraSeis) {
    for (const char letra : {'S', 'N'}) {
        SCOPED_TRACE(letra);
        std::string opciones = "SSSSSSSSSSSNSSSNNN";
        opciones[5] = letra;
        ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(e2e::EdificioEspacial(0, opciones)), "PLACMET")) << Contenido();
        const std::string l = Listado();
        const size_t limites = l.find("LIMITES DE DESPLAZAMIENTOS DE NUDOS (mm.)");
        const size_t tensiones = l.find("COMPROBACION DE TENSIONES");
        ASSERT_NE(tensiones, std::string::npos);
        const size_t paginaTensiones = l.rfind("XI -", tensiones);
        ASSERT_NE(paginaTensiones, std::string::npos);
        if (letra == 'N') {
            EXPECT_EQ(limites, std::string::npos);
            EXPECT_EQ(l.compare(paginaTensiones, 5, "XI -1"), 0);
            continue;
        }
        ASSERT_NE(limites, std::string::npos);
        ASSERT_LT(limites, tensiones);
        EXPECT_EQ(l.compare(paginaTensiones, 5, "XI -2"), 0);
        const size_t pagina = l.rfind("XI -1", limites);
        ASSERT_NE(pagina, std::string::npos);
        const std::string hoja = l.substr(limites, paginaTensiones - limites);
        // "Nudo" at column 10, the heads 3 past the stops 18 to 58 ("\xEB" is delta); then the page ends.
        const std::string cabezas = std::string(9, ' ') + "Nudo" + std::string(7, ' ') + "\xEBX      Lim.X   \xEBY      Lim.Y   "
                                    "\xEBZ      Lim.Z\r\n\r\n\f";
        EXPECT_NE(hoja.find(cabezas), std::string::npos) << ::testing::PrintToString(hoja);
        EXPECT_EQ(hoja.find("Atenci"), std::string::npos) << ::testing::PrintToString(hoja);
    }
}

// A free-node limit of the building in mode 0: the top of column 1 (node 5) may
// sway 0.01 mm along X against the chord of the bases 0 and 1 (fixed, so its own
// displacement); the wind of case 2 pushes it further. The bar lists the node and
// is out of code for its deflection, as in plane frames.
TEST_F(ComprobacionEspacialE2E, NudoLibreFueraDeLimiteMarcaLaBarra) {
    std::string modelo = Edificio('N');
    e2e::ModeloKSE limite;
    limite.Bloque("FLECHASNUDOS", {{"NUDO", "5"}, {"DESPLAZAMIENTO", "0.01"}, {"DIRECCION", "X"}, {"MENOR", "0"},
                                   {"MAYOR", "1"}, {"BARRA", "1"}, {"CRITERIO", "1"}});
    modelo += limite.Texto();
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(modelo), "PLACMET")) << Contenido();
    const std::string capitulo = Capitulo(Listado());
    const size_t barra = capitulo.find("BARRA :1"), siguiente = capitulo.find("BARRA :2", barra);
    ASSERT_NE(barra, std::string::npos) << capitulo;
    const std::string bloque = capitulo.substr(barra, siguiente - barra);
    EXPECT_NE(bloque.find("Flecha total del nudo:5 = "), std::string::npos) << bloque;
    EXPECT_NE(bloque.find("flecha"), std::string::npos) << bloque;
    EXPECT_NE(capitulo.find("Barra : 1 fuera de norma por:"), std::string::npos) << capitulo;
}

// The same in SI units: forces in kN, stresses in N/mm2.
TEST_F(ComprobacionEspacialE2E, EdificioModoCeroEnKN) {
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(Edificio('N'), 1), "PLACMET")) << Contenido();
    const std::string capitulo = Capitulo(Listado());
    EXPECT_NE(capitulo.find("TENSION PONDERADA MAXIMA (N/mm2) :"), std::string::npos) << capitulo;
    e2e::ComparaConReferencia(Referencia("edificio_modo0_kN.rtd"), capitulo);
}

// The code-mode check of the same building, run in-process on the work files
// that the first-order chain left (the CTE modes' own road runs through the
// second-order loop): the listing chapter, detailed.
TEST_F(ComprobacionEspacialE2E, EdificioCodigoListaComprobacion) {
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(Edificio('S')), "PLACMET")) << Contenido();
    const std::string capitulo = ComprobacionCodigo();
    for (const char* t : {"COMPROBACION DE TENSIONES", "Aprovechamiento", "RELACION DE BARRAS FUERA DE NORMA"})
        EXPECT_NE(capitulo.find(t), std::string::npos) << t << "\n" << capitulo;
    e2e::ComparaConReferencia(Referencia("edificio_cte_t.rtd"), capitulo);
}

// The code check of a HEB 200 column pulled by 13.5 t with 2.025 t·m about its
// strong axis and 0.81 t·m about its weak axis at the base, class 1 (EN 10365:
// A = 78.08 cm², Wpl = 642.5 and 305.8 cm³): γM0·(N/A + Mz/Wpl,z + My/Wpl,y) =
// 1.05·(172.9 + 315.2 + 264.9) = 790.6 kp/cm², 0.2875 of fy; no buckling in tension.
TEST_F(ComprobacionEspacialE2E, ColumnaTraccionadaCodigoComoACalculoManual) {
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(Columnas(ColumnasTraccionadas())), "PLACMET")) << Contenido();
    ContextoTrabajo c = Contexto();
    EXPECT_EQ(COMPSECW2::COMPSECSegundoOrdenEspacial(c), "PLACPORM");
    IMPRESWI::CierraImpresora();
    const auto t = Tensiones();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NEAR(t[0][1], 0.2875, 0.0025);
}

// A pinned IPE 200 strut of 4 m typed as a beam (CLASE 2) along X, `axil` t at its
// free end along it in load case 1 (negative: compression), the detailed listing.
std::string PuntalViga(const char* axil, const char* PEY) {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Puntal tipo viga"}, {"ESTRUCTURAESPACIAL", "1"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "1"}, {"N0", "1"}, {"N1", "2"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", "0"}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                          {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                          {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "111100"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "4"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "11000"}});
    m.Bloque("BARRA", {{"NUMERO", "0"}, {"MENOR", "0"}, {"MAYOR", "1"}, {"ANULA", "0"}, {"CLASE", "2"}, {"TIPO", "12"},
                       {"TAMANO", std::to_string(DeTabla(12, "200").tamano)}, {"PEX", "1"}, {"PEY", PEY},
                       {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}, {"BETA", "0"}});
    m.Bloque("HIPOTESISCARGA",
             {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"}, {"CATEGORIA", "1"}});
    m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1"}});
    m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "0"}, {"CX", axil}, {"CY", "0"}, {"CZ", "0"}, {"MOMENTOX", "0"},
                           {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    return m.Texto();
}

// A beam of a spatial frame in compression is checked for flexural buckling in the
// code mode as any compressed bar, with its own β (PEY 0, none given: 1). IPE 200,
// fy 2750, E 2.1e6 kp/cm²: about the weak axis i 2.24 cm, λ 179, λ̄ = 179/86.81 =
// 2.064, curve b: χ 0.198; 10 t: 1.05·10000/(0.198·28.5)/2750 = 0.677. Pulled by
// 10 t the beam has its section check alone, 1.05·10000/28.5/2750 = 0.134.
TEST_F(ComprobacionEspacialE2E, VigaComprimidaPandeaEnElCodigo) {
    const struct {
        const char *axil, *PEY;
        double indice;      // the bar's largest ratio in TENSIONES
        bool pandeo;        // the β line and the buckling checks listed
    } casos[] = {{"-10", "1", 0.677, true}, {"-10", "0", 0.677, true}, {"10", "0", 0.134, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.axil) + " PEY " + k.PEY);
        ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(PuntalViga(k.axil, k.PEY)), "PLACMET")) << Contenido();
        const std::string capitulo = ComprobacionCodigo();
        const auto t = Tensiones();
        ASSERT_EQ(t.size(), 1u);
        double mayor = 0;
        for (size_t i = 1; i < t[0].size(); ++i) mayor = std::max(mayor, t[0][i]);
        EXPECT_NEAR(mayor, k.indice, 0.005) << capitulo;
        EXPECT_EQ(capitulo.find("ly =179; beta y =1") != std::string::npos, k.pandeo) << capitulo;
        EXPECT_EQ(capitulo.find("(pandeo y)") != std::string::npos, k.pandeo) << capitulo;
    }
}

// BREVE is written for every bar in every run: a bar that is no longer of
// steel leaves no row of the earlier calculation behind.
TEST_F(ComprobacionEspacialE2E, ResumenSinFilasDeUnCalculoAnterior) {
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(Columnas()), "PLACMET")) << Contenido();
    const std::string breve = Trabajo("BREVE");
    ASSERT_EQ(breve.size(), 4 * COSMET2W::kLargoBreve);
    EXPECT_NE(breve.find("HEB"), std::string::npos);
    // The HEB column becomes timber: its row now tells the timber check.
    std::string modelo = Columnas();
    const std::string heb = "   TIPO,13\r\n   TAMANO," + std::to_string(DeTabla(13, "200").tamano);
    const size_t p = modelo.find(heb);
    ASSERT_NE(p, std::string::npos);
    modelo.replace(p, heb.size(), "   TIPO,27\r\n   TAMANO," + std::to_string(DeTabla(27, "120x240").tamano));
    const size_t q = modelo.find("   CODIGOMATERIAL,1", p);
    modelo.replace(q, std::string("   CODIGOMATERIAL,1").size(), "   CODIGOMATERIAL,2");
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(modelo), "PLACMET")) << Contenido();
    const std::string nuevo = Trabajo("BREVE");
    EXPECT_EQ(nuevo.substr(0, COSMET2W::kLargoBreve).find("HEB"), std::string::npos);
    EXPECT_NE(nuevo.substr(0, COSMET2W::kLargoBreve).find("Madera"), std::string::npos);
}

// Two UPN 160 toe to toe, 100 mm apart, battened ("Y"): the chords' slenderness
// λ1 = spacing/i1 adds to the slenderness about the free (weak) axis, λy =
// √(λy² + λ1²), with the spacing of the battens sized for the bar; λz stays.
TEST_F(ComprobacionEspacialE2E, PresillasSumanEsbeltezAlEjeLibre) {
    const Columna presillada{1, "160", 3, "1", "0", "-10", "0", "0", "100"};
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(Columnas({presillada})), "PLACMET")) << Contenido();
    const std::string listado = Capitulo(Listado());
    const size_t cada = listado.find("cada   ");
    ASSERT_NE(cada, std::string::npos) << listado;
    const double separacion = std::stod(listado.substr(cada + 7));  // mm
    const size_t pandeo = listado.find("Comb.", listado.find("DATOS DEL PANDEO"));
    std::istringstream valores(listado.substr(pandeo + 5));
    double betaY = 0, betaZ = 0, ly = 0, lz = 0;
    valores >> betaY >> betaZ >> ly >> lz;
    // The built-up section as the listing gives it: A, Iz, Iy, Wz, Wy, i1 of one chord.
    std::istringstream seccion(listado.substr(listado.find("It(cm4)") + 7));
    Perfil p;
    seccion >> p.A >> p.Iz >> p.Iy >> p.Wz >> p.Wy >> p.i1;
    const double iy = std::sqrt(p.Iy / p.A), iz = std::sqrt(p.Iz / p.A);
    EXPECT_GT(separacion, 0);
    EXPECT_EQ(ly, std::nearbyint(std::hypot(600 / iy, separacion / 10 / p.i1))) << listado;
    EXPECT_EQ(lz, std::nearbyint(600 / iz));
}

namespace {

// Frames of SHS 200×10 tubes (series 21) in a horizontal plane at Y = 3, in load
// case 1 times `factor`: nodes (x, z, restraint), bars (first, second node),
// node loads (node, vertical force, moment about X).
struct NudoPlanta {
    double x, z;
    const char* coaccion;
};
std::string PlantaDePerfiles(int16_t serie, const std::string& perfil, const std::vector<NudoPlanta>& nudos,
                             const std::vector<std::pair<int, int>>& barras,
                             const std::vector<std::tuple<int, double, double>>& cargas, double factor) {
    const int tubo = DeTabla(serie, perfil).tamano;
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Tubos en planta"}, {"ESTRUCTURAESPACIAL", "1"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "1"}, {"N0", std::to_string(barras.size())},
                          {"N1", std::to_string(nudos.size())}, {"CC6", "1"}, {"PESOPROPIO", "0"}, {"MODOCALCULO", "0"},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    for (size_t i = 0; i < nudos.size(); ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(nudos[i].x)}, {"Y", "3"},
                          {"Z", std::to_string(nudos[i].z)}, {"TIPOCOACCION", nudos[i].coaccion}});
    for (size_t b = 0; b < barras.size(); ++b)
        m.Bloque("BARRA", {{"NUMERO", std::to_string(b)}, {"MENOR", std::to_string(barras[b].first)},
                           {"MAYOR", std::to_string(barras[b].second)}, {"ANULA", "0"}, {"CLASE", "2"},
                           {"TIPO", std::to_string(serie)},
                           {"TAMANO", std::to_string(tubo)}, {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"},
                           {"ARTICULACION", "0"}, {"BETA", "0"}});
    m.Bloque("HIPOTESISCARGA",
             {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"}, {"CATEGORIA", "1"}});
    m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", std::to_string(factor)}});
    for (const auto& [nudo, fuerza, torsor] : cargas)
        m.Bloque("CARGANUDO", {{"NUDO", std::to_string(nudo)}, {"HIPOTESIS", "0"}, {"CX", "0"},
                               {"CY", std::to_string(fuerza)}, {"CZ", "0"}, {"MOMENTOX", std::to_string(torsor)},
                               {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    return m.Texto();
}
std::string PlantaDeTubos(const std::vector<NudoPlanta>& nudos, const std::vector<std::pair<int, int>>& barras,
                          const std::vector<std::tuple<int, double, double>>& cargas, double factor) {
    return PlantaDePerfiles(21, "200x200x10", nudos, barras, cargas, factor);
}

}  // namespace

// Torsion in the code check of spatial frames (DB SE-A 6.2.7), SHS 200×10 of the
// tables (A = 74.9 cm²; corners 15 mm outside, 10 inside: the mid-line of the walls
// encloses Am = 190² − (4 − π)·12.5² = 35965.9 mm², Wt = 2·Am·t = 719.3 cm³; τRd =
// 2750/(√3·1.05) = 1512.1 kp/cm²; Vpl,Rd = 37.45·1512.1 = 56.63 t).
// A plan cantilever of 0.5 m twisted through a 1 m arm by 9 t × 1.35: T = 12.15 t·m,
// τt = 1 215 000/719.3 = 1689 kp/cm², 1.117 (1.113 with square corners, Am = 361 cm²),
// failing; with V = 12.15 t the share of shear with torsion 12.15/56.63 + 1.117 = 1.332 governs.
// A tube beam of 4 m fixed at both ends, a 1 m arm at mid-span loaded by 3.148 t:
// each half carries T = 1.574 t·m and V = 1.574 t, τt = 157 400/719.3 = 218.8 kp/cm²,
// 0.145 (0.144 with square corners), share 1.574/56.63 + 0.145 = 0.172.
TEST_F(ComprobacionEspacialE2E, TorsionDeTubosComoACalculoManual) {
    const double Am = 190.0 * 190 - (4 - kPi) * 12.5 * 12.5, Wt = 2 * Am * 10 / 1000, tauRd = kFy / (std::sqrt(3.0) * 1.05);
    const Perfil tubo = DeTabla(21, "200x200x10");
    const double VplRd = tubo.A / 2 * tauRd / 1000;
    EXPECT_NEAR(VplRd, 56.63, 0.02);
    const struct {
        const char* que;
        std::string modelo;
        size_t barra;
        double T, V;          // t·m, t
        const char* ratio;    // the torsion line's figure
        const char* linea;
    } casos[] = {
        {"voladizo en planta", PlantaDeTubos({{0, 0, "111111"}, {0.5, 0, "0"}}, {{0, 1}}, {{1, -9, 9}}, 1.35), 0, 12.15,
         12.15, "(112%)", "Aprovechamiento : 134%  (cortante con torsi\xF3n)  NO CUMPLE"},
        {"viga de tubo", PlantaDeTubos({{0, 0, "111111"}, {2, 0, "0"}, {4, 0, "111111"}, {2, 1, "0"}},
                                        {{0, 1}, {1, 2}, {1, 3}}, {{3, -3.148, 0}}, 1),
         0, 1.574, 1.574, "(14%)", "Aprovechamiento : 17%  (cortante con torsi\xF3n)"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(k.modelo), "PLACMET")) << Contenido();
        const std::string capitulo = ComprobacionCodigo();
        const double uT = 1e5 * k.T / Wt / tauRd, uso = k.V / VplRd + uT;
        const auto t = Tensiones();
        ASSERT_GT(t.size(), k.barra);
        EXPECT_NEAR(*std::max_element(t[k.barra].begin() + 1, t[k.barra].end()), uso, 0.002) << capitulo;
        const size_t bloque = capitulo.find("Barra=" + std::to_string(k.barra) + " ");
        ASSERT_NE(bloque, std::string::npos) << capitulo;
        const std::string texto = capitulo.substr(bloque, capitulo.find("Aprovechamiento", bloque) + 80 - bloque);
        std::ostringstream torsion;
        torsion << "Torsi\xF3n : Ted =" << k.T << " t\xB7m   Wt = 2xAmxt = 2x359.7x1 =719 cm3   tau t ="
                << std::lround(1e5 * k.T / Wt) << " kp/cm2   fy/(1.73x1.05) =1512 kp/cm2   " << k.ratio;
        EXPECT_NE(texto.find(torsion.str()), std::string::npos) << torsion.str() << "\n" << texto;
        EXPECT_NE(texto.find(k.linea), std::string::npos) << texto;
    }
}

namespace {

// Cantilevers of 2 m in a horizontal plane (Y = 3) along X, side by side, fixed at
// x = 0; at the tip a vertical force −P (t) and a torque T about the bar (t·m), one
// load case, one combination of factor 1, mode 0.
struct Voladizo {
    int16_t tipo;
    const char* tamano;
    double P, T;
};
std::string VoladizosEnPlanta(const std::vector<Voladizo>& voladizos) {
    const int n = static_cast<int>(voladizos.size());
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Voladizos en planta"}, {"ESTRUCTURAESPACIAL", "1"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "1"}, {"N0", std::to_string(n)},
                          {"N1", std::to_string(2 * n)}, {"CC6", "1"}, {"PESOPROPIO", "0"}, {"MODOCALCULO", "0"},
                          {"NUMERODETABLADEMATERIALGENERAL", "1"}, {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"},
                          {"FECHAMES", "2"}, {"FECHAANO", "2024"}, {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < 2; ++j)
            m.Bloque("NUDO", {{"NUMERO", std::to_string(2 * k + j)}, {"X", j == 0 ? "0" : "2"}, {"Y", "3"},
                              {"Z", std::to_string(3 * k)}, {"TIPOCOACCION", j == 0 ? "111111" : "0"}});
        m.Bloque("BARRA", {{"NUMERO", std::to_string(k)}, {"MENOR", std::to_string(2 * k)},
                           {"MAYOR", std::to_string(2 * k + 1)}, {"ANULA", "0"}, {"CLASE", "2"},
                           {"TIPO", std::to_string(voladizos[k].tipo)},
                           {"TAMANO", std::to_string(DeTabla(voladizos[k].tipo, voladizos[k].tamano).tamano)},
                           {"PEX", "1"}, {"PEY", "1"}, {"CODIGOMATERIAL", "1"}, {"ARTICULACION", "0"}, {"BETA", "0"}});
    }
    m.Bloque("HIPOTESISCARGA",
             {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"}, {"CATEGORIA", "1"}});
    m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1"}});
    for (int k = 0; k < n; ++k)
        m.Bloque("CARGANUDO", {{"NUDO", std::to_string(2 * k + 1)}, {"HIPOTESIS", "0"}, {"CX", "0"},
                               {"CY", std::to_string(-voladizos[k].P)}, {"CZ", "0"},
                               {"MOMENTOX", std::to_string(voladizos[k].T)}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    return m.Texto();
}

// The listing block of bar i in the member-check chapter.
std::string BloqueBarra(const std::string& capitulo, int i) {
    const size_t a = capitulo.find("BARRA :" + std::to_string(i) + "\r\n");
    const size_t b = capitulo.find("BARRA :" + std::to_string(i + 1) + "\r\n", a);
    return a == std::string::npos ? std::string() : capitulo.substr(a, b == std::string::npos ? b : b - a);
}

// A size of the program's tables, whole.
struct SeccionTabla {
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    int s = -1;
};
SeccionTabla DeTablaEntera(int16_t serie, const std::string& nombre) {
    SeccionTabla t;
    IMTE::LEE_TABLAF(std::string(TABLAS_PROGRAMA) + "/", serie, t.cp, t.ds);
    t.s = DeTabla(serie, nombre).tamano;
    return t;
}

// What the hand formulas read of a size: plates (cm) and the table's It (cm⁴), Wz (cm³).
struct Chapas {
    double h, b, tw, tf, It, Wz;
};
Chapas ChapasDeTabla(int16_t serie, const std::string& nombre) {
    const SeccionTabla t = DeTablaEntera(serie, nombre);
    const int s = t.s;
    return {t.ds.CantoTotal[s] / 10, t.ds.AnchoAla[s] / 10, t.ds.EspesorAlma[s] / 10, t.ds.EspesorAla[s] / 10,
            t.cp.InerciaTorsion[s], t.cp.ModuloZ[s]};
}

}  // namespace

// Torsion in mode 0, every section family: a 2 m cantilever twisted by the torque at
// which τt reaches fy/√3 = 1587.7 kp/cm² by hand (the listing's text keeps the code
// page: its ó is \xF3), τt per t·m: open sections T·tmax/It
// (IPE 300 and UPN 160 their flange, L 80×8 and T 100 their one thickness), two battened
// IPE 200 half the torque each, the SHS 200×200×8 T/(2·Am·t) on the mid-line
// with the corners rounded at 10 mm, the CHS 168.3×8 T·(D/2)/It with It = π(D⁴ − d⁴)/32, a
// steel bar of the solid rectangle 100×200 by its closed form.
// Each bar's ratio is 1 within 2 %, its verdict line names the torsion and its torsion
// line the modulus; 1 % less it passes, 5 % more it fails, out of code.
TEST_F(ComprobacionEspacialE2E, TorsionDeCadaFamiliaComoACalculoManual) {
    const double tauU = kFy / std::sqrt(3.0);
    const struct {
        int16_t tipo;
        const char* tamano;
        const char* Wt;  // the torsion line's modulus
    } casos[] = {
        {12, "300", "It/tmax"}, {10, "160", "It/tmax"}, {25, "80x8", "It/tmax"}, {26, "100", "It/tmax"},
        {6, "200", "It/tmax"},  {21, "200x200x8", "2xAmxt"}, {24, "168.3x8", "2xIt/D"}, {23, "100x200", "alfa x h x b\xB2"},
    };
    std::vector<double> porTm;  // τt per t·m, kp/cm², by hand from the plates
    for (const auto& k : casos) {
        const Chapas c = ChapasDeTabla(k.tipo == 6 ? 12 : k.tipo, k.tamano);
        double t = 0;
        if (k.tipo == 21) {
            const double e = c.tf, Am = (c.b - e) * (c.h - e) - (4 - kPi) * 1.25 * e * 1.25 * e;
            t = 1e5 / (2 * Am * e);
        } else if (k.tipo == 23) {
            // Roark's closed form at the middle of the long sides, k = b/h = 0.5.
            const double h = std::max(c.h, c.b), b = std::min(c.h, c.b), r = b / h;
            t = 1e5 * 3 * (1 + 0.6095 * r + 0.8865 * r * r - 1.8023 * r * r * r + 0.91 * r * r * r * r) / (h * b * b);
        } else if (k.tipo == 24) {
            const double D = c.h, d = D - 2 * c.tf;
            t = 1e5 * (D / 2) / (kPi * (std::pow(D, 4) - std::pow(d, 4)) / 32);
        } else {
            t = 1e5 * std::max(c.tf, c.tw) / c.It / (k.tipo == 6 ? 2 : 1);
        }
        porTm.push_back(t);
    }
    for (const double factor : {0.99, 1.05}) {
        SCOPED_TRACE(factor);
        std::vector<Voladizo> v;
        for (size_t i = 0; i < std::size(casos); ++i) v.push_back({casos[i].tipo, casos[i].tamano, 0, factor * tauU / porTm[i]});
        ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(VoladizosEnPlanta(v)), "PLACMET")) << Contenido();
        const std::string capitulo = Capitulo(Listado());
        const auto t = Tensiones();
        ASSERT_EQ(t.size(), std::size(casos));
        for (size_t i = 0; i < std::size(casos); ++i) {
            SCOPED_TRACE(std::string(casos[i].tamano) + " serie " + std::to_string(casos[i].tipo));
            const std::string bloque = BloqueBarra(capitulo, static_cast<int>(i));
            EXPECT_NEAR(*std::max_element(t[i].begin() + 1, t[i].end()), factor, 0.02) << bloque;
            EXPECT_NE(bloque.find("Wt = " + std::string(casos[i].Wt) + " ="), std::string::npos) << bloque;
            EXPECT_NE(bloque.find("(torsi\xF3n)"), std::string::npos) << bloque;
            EXPECT_EQ(bloque.find("NO CUMPLE") != std::string::npos, factor > 1) << bloque;
            EXPECT_EQ(capitulo.find("Barra :" + TextoImpresion(static_cast<double>(i), 7) + " fuera de norma") !=
                          std::string::npos,
                      factor > 1);
        }
    }
}

// Plan cantilevers of 2 m with P at the tip and a torque T, their root in the listing:
// IPE 300, P 2 t, T 0.17 t·m: σ = 400000/557.08 = 718, τt = 17000·1.07/19.92 = 913 at the
// flanges, √(718² + 3·913²) = 1737 (0.632 of 2750). CHS 168.3×8, P 2, T 1.5: σ = 400000/W =
// 2595, τt at the outer fibre T·(D/2)/It = 486.5, √(2595² + 3·486.5²) = 2728. SHS 200×200×8,
// P 2, T 1.5: the webs' shear 2000/(2·20·0.8) = 62.5 and Bredt's 150000/(2·367.78·0.8) = 254.9
// with the whole σ = 400000/Wz.
TEST_F(ComprobacionEspacialE2E, VoladizosEnPlantaConTorsion) {
    const Chapas tubo = ChapasDeTabla(24, "168.3x8"), cajon = ChapasDeTabla(21, "200x200x8");
    const double D = tubo.h, d = D - 2 * tubo.tf, It = kPi * (std::pow(D, 4) - std::pow(d, 4)) / 32;
    const double sTubo = 400000 / (It / 2 / (D / 2)), tTubo = 150000 * (D / 2) / It;
    const double sCajon = 400000 / cajon.Wz, tCajon = 2000 / (2 * 20 * 0.8) + 150000 / (2 * 367.78 * 0.8);
    const struct {
        double comparacion;
        const char* tau;  // the tangential stress line
    } casos[] = {
        {std::hypot(400000 / 557.08, std::sqrt(3.0) * 17000 * 1.07 / 19.92), "tangencial de :913 kp/cm2  (torsi\xF3n)"},
        {std::hypot(sTubo, std::sqrt(3.0) * tTubo), "tangencial de :486 kp/cm2  (torsi\xF3n)"},
        {std::hypot(sCajon, std::sqrt(3.0) * tCajon), "tangencial de :317 kp/cm2  (cortante y torsi\xF3n de las paredes)"},
    };
    EXPECT_NEAR(casos[0].comparacion, 1737, 0.5);
    EXPECT_NEAR(casos[1].comparacion, 2728, 0.5);
    const std::vector<Voladizo> v = {{12, "300", 2, 0.17}, {24, "168.3x8", 2, 1.5}, {21, "200x200x8", 2, 1.5}};
    ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(VoladizosEnPlanta(v)), "PLACMET")) << Contenido();
    const std::string capitulo = Capitulo(Listado());
    const auto t = Tensiones();
    ASSERT_EQ(t.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const std::string bloque = BloqueBarra(capitulo, static_cast<int>(i));
        EXPECT_NEAR(t[i][1] * kFy, casos[i].comparacion, 1) << bloque;
        const std::string linea = "3 tau\xB2) =" + std::to_string(std::lround(casos[i].comparacion)) + " kp/cm2";
        EXPECT_NE(bloque.find(linea), std::string::npos) << linea << "\n" << bloque;
        EXPECT_NE(bloque.find(casos[i].tau), std::string::npos) << bloque;
    }
}

// Torsion of open sections and tubes through the real engine, against the hand (EN 1993-1-1
// 6.2.7, 6.2.8), with the tables' IPE 300 (It, Iw, Wel of the series; k = √(G·It/(E·Iw)),
// G = E/2.6; ω = (h − tf)·b/4), fy/γM0 = 2619 kp/cm²:
// - a plan cantilever of 2 m, fixed at its root (warping restrained there), free tip with
//   P 2 t and T 0.17 t·m: B = T·tanh(kL)/k, σw = B·ω/Iw ≈ 1713, M/Wel = 400 000/557 = 718:
//   0.928 (0.930 with the tables' It 19.9 cm⁴), "resistencia con alabeo" (St Venant alone 0.60,
//   which the listing gave before);
// - a beam of 6 m fixed at both ends with a 0.15 m bracket at mid-span carrying 2 t: each half
//   T = 0.15 t·m, restrained at the support and at the rigid joint, B = T·tanh(k·1.5 m)/k,
//   M = PL/8 = 1.5 t·m: 0.623 at the fixed ends;
// - RHS 250×150×8 cantilever of 0.6 m under T 6 t·m and P 14 t: Vpl,T,Rd = (1 − τt/τRd)·Vpl,Rd,
//   ρ = (2V/Vpl,T,Rd − 1)², M_V,Rd = (Wpl − ρ·Av·h/4)·fy/γM0 with Av = A·h/(b + h): 0.88 (the
//   listing gave 154 % NO CUMPLE); the bar's largest, shear with torsion, V/Vpl,Rd + τt/τRd;
// - CHS 168.3×8 cantilever under T 1.5 t·m: τ = T·(D/2)/It = 486.5 kp/cm² at the outer fibre.
TEST_F(ComprobacionEspacialE2E, TorsionDePerfilesAbiertosYTubosComoACalculoManual) {
    const double fyM0 = kFy / 1.05, tauRd = kFy / (std::sqrt(3.0) * 1.05);
    const SeccionTabla ipe = DeTablaEntera(12, "300");
    const int s = ipe.s;
    const double It = ipe.ds.InerciaTorsionSerie[s] > 0 ? ipe.ds.InerciaTorsionSerie[s] : ipe.cp.InerciaTorsion[s];
    const double Iw = ipe.ds.ModuloAlabeo[s], k = std::sqrt(It / (2.6 * Iw));
    const double omega = (ipe.ds.CantoTotal[s] - ipe.ds.EspesorAla[s]) / 10 * ipe.ds.AnchoAla[s] / 10 / 4;
    const double Wel = ipe.cp.ModuloZ[s];
    const double voladizo = (17000 * std::tanh(k * 200) / k * omega / Iw + 400000 / Wel) / fyM0;
    const double emparrillado = (15000 * std::tanh(k * 150) / k * omega / Iw + 150000 / Wel) / fyM0;
    EXPECT_NEAR(voladizo, 0.928, 0.004);
    EXPECT_NEAR(emparrillado, 0.623, 0.004);

    const SeccionTabla rhs = DeTablaEntera(22, "250x150x8");
    const int r = rhs.s;
    const double A = rhs.cp.Area[r], h = rhs.ds.CantoTotal[r] / 10, b = rhs.ds.AnchoAla[r] / 10, t = rhs.ds.EspesorAla[r] / 10;
    const double Rc = (rhs.ds.RadioAcuerdo[r] / 10 + t) / 2, Am = (h - t) * (b - t) - (4 - kPi) * Rc * Rc;
    const double uT = 600000 / (2 * Am * t) / tauRd, Av = A * h / (b + h), Vpl = Av * tauRd / 1000;
    const double rho = std::pow(2 * 14 / ((1 - uT) * Vpl) - 1, 2), Wpl = rhs.ds.ModuloPlasticoZ[r];
    const double MV = (Wpl - rho * Av * h / 4) * fyM0 / 1e5;
    EXPECT_NEAR(8.4 / MV, 0.88, 0.01);
    std::ostringstream modulo;
    modulo << "840000/(" << std::lround(Wpl) << "-" << std::fixed << std::setprecision(2) << rho << "x"
           << std::lround(Av * h / 4) << ")";

    const double D = 16.83, d = D - 2 * 0.8, tau = 150000 * (D / 2) / (kPi * (std::pow(D, 4) - std::pow(d, 4)) / 32);
    EXPECT_NEAR(tau, 486.5, 0.2);

    const struct {
        const char* que;
        std::string modelo;
        size_t barra;
        double seccion;                      // the root's section check
        double mayor;                        // the bar's largest ratio
        std::vector<std::string> textos;     // in the bar's listing
        std::string marca;                   // in the line of the section check
    } casos[] = {
        {"voladizo IPE 300", PlantaDePerfiles(12, "300", {{0, 0, "111111"}, {2, 0, "0"}}, {{0, 1}}, {{1, -2, 0.17}}, 1), 0,
         voladizo, voladizo,
         {"(resistencia con alabeo)", "Alabeo : impedido en el origen, libre en el extremo"},
         "(el\xE1stica con alabeo)"},
        {"emparrillado IPE 300",
         PlantaDePerfiles(12, "300", {{0, 0, "111111"}, {3, 0, "0"}, {6, 0, "111111"}, {3, 0.15, "0"}},
                          {{0, 1}, {1, 2}, {1, 3}}, {{3, -2, 0}}, 1),
         0, emparrillado, emparrillado,
         {"(resistencia con alabeo)", "Alabeo : impedido en el origen, impedido en el extremo"},
         "(el\xE1stica con alabeo)"},
        {"voladizo RHS 250x150x8",
         PlantaDePerfiles(22, "250x150x8", {{0, 0, "111111"}, {0.6, 0, "0"}}, {{0, 1}}, {{1, -14, 6}}, 1), 0, 8.4 / MV,
         14 / Vpl + uT, {"(cortante con torsi\xF3n)"}, modulo.str()},
        {"voladizo CHS 168.3x8",
         PlantaDePerfiles(24, "168.3x8", {{0, 0, "111111"}, {2, 0, "0"}}, {{0, 1}}, {{1, 0, 1.5}}, 1), 0, tau / tauRd,
         tau / tauRd, {"(torsi\xF3n)", "tau t =487 kp/cm2"}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        ASSERT_TRUE(e2e::TerminaOParaEn(Calcula3D(c.modelo), "PLACMET")) << Contenido();
        const std::string capitulo = ComprobacionCodigo();
        const auto v = Tensiones();
        ASSERT_GT(v.size(), c.barra);
        EXPECT_NEAR(*std::max_element(v[c.barra].begin() + 1, v[c.barra].end()), c.mayor, 0.01 * c.mayor) << capitulo;
        const size_t bloque = capitulo.find("Barra=" + std::to_string(c.barra) + " ");
        ASSERT_NE(bloque, std::string::npos) << capitulo;
        const std::string texto = capitulo.substr(bloque, capitulo.find("Aprovechamiento", bloque) + 80 - bloque);
        for (const std::string& x : c.textos) EXPECT_NE(texto.find(x), std::string::npos) << x << "\n" << texto;
        // The root's section check, as the listing writes it (γM0·σ in kp/cm², against fy): the
        // first stress of the line that holds `marca` (none: the bar's largest is it).
        if (c.marca.empty()) continue;
        const size_t marca = texto.find(c.marca);
        ASSERT_NE(marca, std::string::npos) << c.marca << "\n" << texto;
        const size_t fin = texto.find(" kp/cm2", texto.rfind("\n", marca) + 1);
        const size_t igual = texto.rfind(" =", fin);
        EXPECT_NEAR(std::stod(texto.substr(igual + 2)) / kFy, c.seccion, 0.01 * c.seccion) << texto;
    }
}
