// The model's fire data end to end: a steel and a timber portal with the fire
// check on for 30 and 60 minutes. The data check, the member checks and the
// export all see the frame's own fire data, which the import keeps beside the
// general data; the timber sections char as EN 1995-1-2 says, the steel bars
// are checked under the accidental combination G + ψ1·Q.
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// GL24h (code 2) beside the steel of code 1.
const std::string kMateriales = std::string(e2e::kAceroS275) + e2e::kMaderaGL24h;

using e2e::ConFuego;

// A glued-laminated portal: columns 160 × 400 mm 4 m high on pinned bases, a
// 6 m beam 160 wide tapering from 400 to 600 mm; every bar exposed on one
// depth face and both width faces (faces 1 + 2 + 8); 0.8 t/m permanent, 0.5 t of wind.
std::string PorticoMadera() {
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Portico de madera"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "0"}, {"N0", "3"}, {"N1", "4"}, {"CC6", "1"},
                          {"PESOPROPIO", "0"}, {"MODOCALCULO", "0"}, {"NUMERODETABLADEMATERIALGENERAL", "2"},
                          {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                          {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    const int nudos[4][3] = {{0, 0, 110}, {0, 4, 0}, {6, 4, 0}, {6, 0, 110}};
    for (int i = 0; i < 4; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(nudos[i][0])},
                          {"Y", std::to_string(nudos[i][1])}, {"Z", "0"}, {"TIPOCOACCION", std::to_string(nudos[i][2])}});
    const int barras[3][3] = {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}};
    for (int i = 0; i < 3; ++i) {
        const bool viga = i == 1;
        m.Bloque("BARRA", {{"NUMERO", std::to_string(i)}, {"MENOR", std::to_string(barras[i][0])},
                           {"MAYOR", std::to_string(barras[i][1])}, {"ANULA", "0"}, {"CLASE", std::to_string(barras[i][2])},
                           {"TIPO", "0"}, {"TAMANO", "0"}, {"ANCHO", "160"}, {"CANTO", viga ? "500" : "400"},
                           {"PEX", viga ? "0" : "1"}, {"PEY", viga ? "0" : "1"}, {"CODIGOMATERIAL", "2"},
                           {"ARTICULACION", "0"}, {"VUELCO", viga ? "3" : "0"}, {"PFLECHA", viga ? "300" : "0"},
                           {"TIPOCANTOMADERA", viga ? "1" : "0"}, {"CANTOMENORMADERA", viga ? "400" : "0"},
                           {"CANTOMAYORMADERA", viga ? "600" : "0"}, {"CARASAFECTADASFUEGO", "11"},
                           {"DURACIONRECUBRIMIENTOFUEGO", "0"}});
    }
    e2e::PermanenteYViento(m);
    m.Bloque("CARGANUDO", {{"NUDO", "1"}, {"HIPOTESIS", "1"}, {"CX", "0.5"}, {"CY", "0"}, {"CZ", "0"},
                           {"MOMENTOX", "0"}, {"MOMENTOY", "0"}, {"MOMENTOZ", "0"}});
    m.Bloque("CARGA", {{"BARRA", "1"}, {"HIPOTESIS", "1"}, {"TIPO", "0"}, {"INTENSIDAD", "0.8"}, {"ANGULO", "90"},
                       {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    return m.Texto();
}

// The value of `clave` in the record of bar `barra` of a model text.
double ValorDeBarra(const std::string& modelo, int barra, const std::string& clave) {
    const std::string inicio = "BARRA\r\nNUMERO, " + std::to_string(barra);
    size_t i = modelo.find(inicio);
    if (i == std::string::npos) return NAN;
    const size_t fin = modelo.find("\r\nFIN", i);
    i = modelo.find("\r\n" + clave + ",", i);
    if (i == std::string::npos || i > fin) return NAN;
    return std::stod(modelo.substr(i + clave.size() + 3));
}

// Runs of blanks as one: listings pad their numbers.
std::string UnBlanco(const std::string& t) {
    std::string r;
    for (const char ch : t)
        if (ch != ' ' || r.empty() || r.back() != ' ') r += ch;
    return r;
}

// The ratios of the TENSIONES lines (bar; ratios…), bar by bar.
std::vector<std::vector<double>> Tensiones(const std::string& texto) {
    std::vector<std::vector<double>> r;
    std::istringstream f(texto);
    for (std::string linea; std::getline(f, linea);) {
        std::vector<double> v;
        std::istringstream campos(linea);
        for (std::string campo; std::getline(campos, campo, ';');) v.push_back(std::stod(campo));
        if (v.size() > 1) r.push_back(std::vector<double>(v.begin() + 1, v.end()));
    }
    return r;
}

// The steel portal with only the permanent action, in one combination (1.35 G):
// the stresses scale with its factor. `modo` 1 is the code check in first order.
std::string PorticoSoloPermanente(int modo = 0) {
    std::string anadidos;
    if (modo != 0) anadidos = "COMBINACIONSEGUNDOORDEN\r\n   COMBINACION,1\r\n   HIPOTESIS,1\r\n   COEFICIENTE,1.35\r\nFIN\r\n";
    std::string modelo = e2e::PorticoAcero("1", "SSSSSSSSSSSSSSSNNN", anadidos);
    for (const char* quita : {"COMBINACIONHIPOTESIS\r\n   COMBINACION,1\r\n   HIPOTESIS,2\r\n   COEFICIENTE,1.5\r\nFIN\r\n",
                              "COMBINACIONHIPOTESIS\r\n   COMBINACION,2\r\n   HIPOTESIS,1\r\n   COEFICIENTE,0.8\r\nFIN\r\n",
                              "COMBINACIONHIPOTESIS\r\n   COMBINACION,2\r\n   HIPOTESIS,2\r\n   COEFICIENTE,1.5\r\nFIN\r\n",
                              // The wind no combination takes any more.
                              "CARGANUDO\r\n   NUDO,1\r\n   HIPOTESIS,1\r\n   CX,0.5\r\n   CY,0\r\n   CZ,0\r\n   MOMENTOX,0\r\n"
                              "   MOMENTOY,0\r\n   MOMENTOZ,0\r\nFIN\r\n"}) {
        const size_t i = modelo.find(quita);
        if (i == std::string::npos) return {};
        modelo.erase(i, std::string(quita).size());
    }
    if (modo != 0) {
        const std::string antes = "MODOCALCULO,0\r\n";
        const size_t i = modelo.find(antes);
        if (i == std::string::npos) return {};
        modelo.replace(i, antes.size(), "MODOCALCULO," + std::to_string(modo) + "\r\n");
    }
    return modelo;
}

// The index lines of the timber checks in a piece of a listing ("... = 0.377/1"),
// each with the name of its check on the line after it, in listing order.
std::vector<std::pair<std::string, std::string>> LineasDeIndices(const std::string& texto) {
    std::vector<std::pair<std::string, std::string>> r;
    std::istringstream f(texto);
    for (std::string l, siguiente; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // An index above 1 is followed by "NO CUMPLE".
        if (l.ends_with(" NO CUMPLE")) l.erase(l.find_last_not_of(' ', l.size() - 10) + 1);
        if (l.rfind("= ") == std::string::npos || !l.ends_with("/1")) continue;
        std::getline(f, siguiente);  // "Sc: 10/20; Cb: 1 Flexotrac."
        if (!siguiente.empty() && siguiente.back() == '\r') siguiente.pop_back();
        r.emplace_back(l, siguiente);
    }
    return r;
}

// Where the parts of a fire run's listing start: the cold check's heading, the
// fire conditions and the list of bars out of code; valid when all three are
// there in that order.
struct PartesListado {
    size_t enFrio = std::string::npos, aFuego = std::string::npos, relacion = std::string::npos;
    bool Validas() const { return relacion != std::string::npos && enFrio < aFuego && aFuego < relacion; }
};
PartesListado Partes(const std::string& listado) {
    return {listado.find("*** COMPROBACION EN SITUACION PERSISTENTE (SIN FUEGO) ***"),
            listado.find("*** CONDICIONES GENERALES A FUEGO ***"), listado.find("RELACION DE BARRAS FUERA DE NORMA")};
}

class FuegoE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(kMateriales);
    }
    std::string Listado() const { return pruebas::LeeBytes(programa / "RESULTAD.20"); }
};

}  // namespace

// Charring (EN 1995-1-2 4.2.2): d_ef = β0·t + k0·d0 with β0 0.7 mm/min, d0 7 mm
// and k0 1 beyond 20 minutes, on each exposed face. Only the fire check takes
// the charred section: the analysis is that of the start of the fire
// (EN 1995-1-2 2.4.2), on whole sections, so that the cold check of a fire run
// is the check of the same run without fire, line by line.
TEST_F(FuegoE2E, MaderaSeCarbonizaSegunElTiempoDeFuego) {
    const std::string listadoSinFuego = [&] {
        const e2e::Salida s = Calcula("portico.kse", PorticoMadera());
        EXPECT_EQ(s.estado, 0) << s.Todo() << Contenido();
        return UnBlanco(Listado());
    }();
    const auto sinFuego = LineasDeIndices(listadoSinFuego);
    ASSERT_GE(sinFuego.size(), 3u) << listadoSinFuego;

    struct Caso {
        int minutos;
        int ancho, canto;  // residual column section, mm
    };
    // 30 min: d_ef = 21 + 7 = 28 mm; 60 min: 42 + 7 = 49 mm.
    for (const Caso k : {Caso{30, 160 - 2 * 28, 400 - 28}, Caso{60, 160 - 2 * 49, 400 - 49}}) {
        SCOPED_TRACE(k.minutos);
        const e2e::Salida s = Calcula("portico.kse", ConFuego(PorticoMadera(), k.minutos, 7));
        ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
        const std::string listado = UnBlanco(Listado());
        EXPECT_NE(listado.find("Tiempo de Estabilidad al fuego :" + std::to_string(k.minutos) + " min."),
                  std::string::npos);
        EXPECT_NE(listado.find("Velocidad de carbonizaci\xF3n :.7 mm/min."), std::string::npos);
        const size_t enFrio = listado.find("*** COMPROBACION EN SITUACION PERSISTENTE (SIN FUEGO) ***");
        const size_t aFuego = listado.find("*** CONDICIONES GENERALES A FUEGO ***");
        ASSERT_NE(enFrio, std::string::npos) << listado;
        ASSERT_NE(aFuego, std::string::npos) << listado;
        ASSERT_LT(enFrio, aFuego);
        const std::string fuego = listado.substr(aFuego);
        for (const char* barra : {"0", "2"}) {
            const std::string columna = "Barra " + std::string(barra) + " 160 x 400 mm (Fuego : " +
                                        std::to_string(k.ancho) + " x " + std::to_string(k.canto) + ")";
            EXPECT_NE(fuego.find(columna), std::string::npos) << columna;
        }
        // The columns' strengths carry the kh of their charred depth (EN 1995-1-1 3.3,
        // (600/h)^0.1): 372 mm at 30 min, 1.049; 351 mm at 60 min, 1.055. The tapered
        // beam's changes along it.
        const std::string kh = k.minutos == 30 ? "kh=1.05 (kh x f m,d=" : "kh=1.06 (kh x f m,d=";
        EXPECT_NE(fuego.find(kh), std::string::npos) << kh << "\n" << fuego;
        EXPECT_NE(fuego.find("kh seg\xFAn el canto de cada secci\xF3n"), std::string::npos);
        // The tapered beam's header gives the charred width its check uses, and its charred depths.
        const int carbonizado = k.canto == 400 - 28 ? 28 : 49;
        const std::string viga = "Barra 1 Variable : 160 x(400/600) (Fuego : " + std::to_string(k.ancho) + " x( " +
                                 std::to_string(400 - carbonizado) + "/ " + std::to_string(600 - carbonizado) + "))";
        EXPECT_NE(fuego.find(viga), std::string::npos) << viga << "\n" << listado;

        // The cold check of the fire run is the run without fire; the fire check differs.
        EXPECT_EQ(LineasDeIndices(listado.substr(enFrio, aFuego - enFrio)), sinFuego);
        EXPECT_NE(LineasDeIndices(fuego), sinFuego);

        // The analysis stiffness is the whole section's: the columns b·h³/12 and
        // b·h of 16 × 40 cm, the tapered beam those of its mean depth, 16 × 50 cm.
        const std::string modelo = pruebas::LeeBytes(Usuario("portico.kse"));
        EXPECT_NEAR(ValorDeBarra(modelo, 0, "INERCIA"), 16.0 * 40 * 40 * 40 / 12, 1) << modelo;
        EXPECT_NEAR(ValorDeBarra(modelo, 0, "AREA"), 16.0 * 40, 0.05);
        EXPECT_NEAR(ValorDeBarra(modelo, 1, "INERCIA"), 16.0 * 50 * 50 * 50 / 12, 1);
        EXPECT_NEAR(ValorDeBarra(modelo, 1, "AREA"), 16.0 * 50, 0.05);
        // The calculated model keeps its fire data.
        EXPECT_NE(modelo.find("\r\nDURACIONFUEGO, " + std::to_string(k.minutos) + " \r\n"), std::string::npos);
    }
}

// In fire a timber bar with no exposed face ticked keeps its whole section: the
// fire check says so under that bar, and only there; the faces ticked char it.
TEST_F(FuegoE2E, MaderaSinCarasExpuestasLoAvisa) {
    std::string modelo = ConFuego(PorticoMadera(), 30, 7);
    // The beam (bar 1) without faces; the columns keep theirs.
    const size_t viga = modelo.find("   NUMERO,1\r\n   MENOR,1");
    ASSERT_NE(viga, std::string::npos);
    const size_t caras = modelo.find("   CARASAFECTADASFUEGO,11", viga);
    ASSERT_NE(caras, std::string::npos);
    modelo.replace(caras, 25, "   CARASAFECTADASFUEGO,0");
    const e2e::Salida s = Calcula("portico.kse", modelo);
    ASSERT_EQ(s.estado, 0) << s.Todo() << Contenido();
    const std::string listado = UnBlanco(Listado());
    const size_t aFuego = listado.find("*** CONDICIONES GENERALES A FUEGO ***");
    ASSERT_NE(aFuego, std::string::npos) << listado;
    const std::string aviso = "Aviso : situaci\xF3n de incendio sin ninguna cara expuesta al fuego marcada: se comprueba la "
                              "secci\xF3n completa, sin carbonizar";
    const size_t a = listado.find(aviso);
    ASSERT_NE(a, std::string::npos) << listado;
    EXPECT_GT(a, aFuego);  // not in the check without fire
    EXPECT_EQ(listado.find(aviso, a + 1), std::string::npos);
    // Right under the beam's heading, whose fire section is the whole 160 x (400/600).
    const size_t cabecera = listado.rfind("Barra 1 ", a);
    ASSERT_NE(cabecera, std::string::npos);
    EXPECT_GT(cabecera, aFuego);
    EXPECT_NE(listado.substr(cabecera, a - cabecera).find("(Fuego : 160 x( 400/ 600))"), std::string::npos)
        << listado.substr(cabecera, a - cabecera);
}

// Steel bars are checked under the accidental combination (1.35 G becomes G)
// with the strength of the hot steel: IPE 300 unprotected, Am/V = 220 m⁻¹.
// Hand figures of the steel temperature (quasi-steady lag behind the standard
// fire, see the unit test of the steel temperatures): 833 °C at 30 min, 942 °C
// at 60 min; EN 1993-1-2 Table 3.1 gives ky = 0.11 − 0.05·0.33 = 0.0935 and
// 0.06 − 0.02·0.42 = 0.0516. The beam has no buckling check: its ratio is the cold
// one / (1.35·ky); the columns buckle at λ·√(ky/kE) and grow at least as much.
TEST_F(FuegoE2E, AceroSeCompruebaConLaCombinacionAccidentalYElAceroCaliente) {
    const std::string modelo = PorticoSoloPermanente();
    ASSERT_FALSE(modelo.empty());
    e2e::Salida s = Calcula("portico.kse", modelo);
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    const auto frio = Tensiones(Trabajo("TENSIONES"));
    ASSERT_EQ(frio.size(), 3u) << Trabajo("TENSIONES");
    EXPECT_EQ(Listado().find("CONDICIONES GENERALES A FUEGO"), std::string::npos);

    struct Caso {
        int minutos;
        double temperatura, ky;  // hand figures
    };
    for (const Caso k : {Caso{30, 833, 0.0935}, Caso{60, 942, 0.0516}}) {
        SCOPED_TRACE(k.minutos);
        s = Calcula("portico.kse", ConFuego(modelo, k.minutos, 7));
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
        const std::string listado = Listado();
        EXPECT_NE(listado.find("*** CONDICIONES GENERALES A FUEGO ***"), std::string::npos);
        EXPECT_NE(listado.find("Tiempo de Estabilidad al fuego :" + std::to_string(k.minutos) + " min."), std::string::npos);
        EXPECT_NE(listado.find(" COMBINACION DE HIPOTESIS (Fuego)"), std::string::npos);
        // Steel does not char: no charring rate in a frame without timber.
        EXPECT_EQ(listado.find("Velocidad de carbonizaci"), std::string::npos);

        // Every steel bar lists the temperature of its steel and the factors that follow from it.
        const std::string clave = "Temperatura del acero a fuego : ";
        int bloques = 0;
        for (size_t i = listado.find(clave); i != std::string::npos; i = listado.find(clave, i + 1)) {
            ++bloques;
            EXPECT_NEAR(std::stod(listado.substr(i + clave.size())), k.temperatura, 6);
            const size_t y = listado.find("ky = ", i);
            ASSERT_NE(y, std::string::npos);
            EXPECT_NEAR(std::stod(listado.substr(y + 5)), k.ky, 0.004);
        }
        EXPECT_EQ(bloques, 3) << listado;

        const auto fuego = Tensiones(Trabajo("TENSIONES"));
        ASSERT_EQ(fuego.size(), frio.size());
        for (size_t j = 0; j < frio.size(); ++j)
            for (size_t m = 0; m < frio[j].size() && m < fuego[j].size(); ++m) {
                const double caliente = frio[j][m] / (1.35 * k.ky);
                if (j == 1) {
                    EXPECT_NEAR(fuego[j][m], caliente, 0.01 + 0.05 * caliente) << "viga, valor " << m;
                } else {
                    EXPECT_GE(fuego[j][m], 0.95 * caliente - 0.01) << "barra " << j << " valor " << m;
                }
                // What the check gave before the steel's heating counted.
                if (frio[j][m] > 0.05) {
                    EXPECT_GT(fuego[j][m], 5 * frio[j][m] / 1.35);
                }
            }
    }
}

// The code check in fire: fy,θ = ky·fy with γM,fi = 1, the class with ε·0.85
// (EN 1993-1-2 4.2.2), the fire buckling curve at λ̄·√(ky/kE), under the fire twin
// of 1.35·G (G). Every ratio grows at least by 1/ky over the cold one / (1.35·1.05)
// (the beam's shear, now near its reduced resistance, may add its M–V reduction);
// the header shows the reduced fy.
TEST_F(FuegoE2E, AceroEnModoCodigoConElAceroCaliente) {
    const std::string modelo = PorticoSoloPermanente(1);
    ASSERT_FALSE(modelo.empty());
    e2e::Salida s = Calcula("portico.kse", modelo);
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    const auto frio = Tensiones(Trabajo("TENSIONES"));
    ASSERT_EQ(frio.size(), 3u) << Trabajo("TENSIONES");

    const std::string conFuego = ConFuego(modelo, 30, 7);
    ASSERT_NE(conFuego, modelo);
    s = Calcula("portico.kse", conFuego);
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
    const std::string listado = Listado();
    size_t bloques = 0;
    for (size_t i = listado.find("Temperatura del acero a fuego : "); i != std::string::npos;
         i = listado.find("Temperatura del acero a fuego : ", i + 1))
        ++bloques;
    EXPECT_GE(bloques, 3u) << listado;
    // fy = 0.0947·2750 = 260 kp/cm² (Am/V 220 m⁻¹, 830 °C by the unit test's incremental figure).
    EXPECT_NE(UnBlanco(listado).find("fy=260 "), std::string::npos) << listado;
    const auto fuego = Tensiones(Trabajo("TENSIONES"));
    ASSERT_EQ(fuego.size(), frio.size());
    for (size_t j = 0; j < frio.size(); ++j)
        for (size_t m = 0; m < frio[j].size() && m < fuego[j].size(); ++m) {
            const double caliente = frio[j][m] / (1.35 * 1.05 * 0.0947);
            EXPECT_GE(fuego[j][m], 0.98 * caliente - 0.01) << "barra " << j << " valor " << m;
            // At mid-span, where the beam's shear stays below half the hot plastic shear
            // resistance (no M–V reduction), no more than that but for the class: near its
            // zero-moment point the frame's 1.7 t compress the IPE 300's web, d/tw = 35.0 >
            // 42·0.85ε = 33.0, class 4 in fire, and the member check takes its effective
            // modulus there, up to Wpl/Weff = 628/557 = 1.13 times (the cold combination would
            // give 1.35 times as much). Towards the ends the 6 t of shear exceed Av·ky·fy/√3 =
            // 25.7·260/√3 = 3.9 t: the shear's ratio, or the section's if larger.
            if (j == 1 && m >= 9 && m <= 11) EXPECT_LE(fuego[j][m], 1.13 * caliente + 0.01) << "viga, valor " << m;
        }
}

namespace {

// A simply supported beam of span 6 m (pinned ends), in the code mode `modo`,
// without self weight: permanent load 0.8 t/m (case 1, category 1) and imposed
// load (case 2, category 2, residential: ψ1 = 0.5) of `q` t/m, one combination
// 1.35·G + 1.5·Q; `barra` are the bar's own keys (section, material, faces).
std::string VigaApoyada(int modo, double g, double q, const std::vector<std::pair<std::string, std::string>>& barra) {
    e2e::ModeloKSE m;
    e2e::CabeceraViga(m, "Viga apoyada", modo);
    m.Bloque("NUDO", {{"NUMERO", "0"}, {"X", "0"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "110"}});
    m.Bloque("NUDO", {{"NUMERO", "1"}, {"X", "6"}, {"Y", "0"}, {"Z", "0"}, {"TIPOCOACCION", "110"}});
    m.Linea("BARRA");
    std::vector<std::pair<std::string, std::string>> campos = {
        {"NUMERO", "0"}, {"MENOR", "0"}, {"MAYOR", "1"}, {"ANULA", "0"}, {"CLASE", "2"}, {"PEX", "0"},
        {"PEY", "0"},    {"ARTICULACION", "0"}, {"VUELCO", "0"}};
    campos.insert(campos.end(), barra.begin(), barra.end());
    for (const auto& [k, v] : campos) m.Linea("   " + k + "," + v);
    m.Linea("FIN");
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                {"CATEGORIA", "1"}});
    m.Bloque("HIPOTESISCARGA", {{"NUMERO", "2"}, {"DESCRIPCION", "Uso"}, {"VALOR", "1"}, {"DURACION", "3"},
                                {"CATEGORIA", "2"}});
    for (const char* registro : {"COMBINACIONHIPOTESIS", "COMBINACIONSEGUNDOORDEN"}) {
        m.Bloque(registro, {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1.35"}});
        m.Bloque(registro, {{"COMBINACION", "1"}, {"HIPOTESIS", "2"}, {"COEFICIENTE", "1.5"}});
    }
    for (int h = 1; h <= 2; ++h) {
        std::ostringstream intensidad;
        intensidad << (h == 1 ? g : q);
        m.Bloque("CARGA", {{"BARRA", "0"}, {"HIPOTESIS", std::to_string(h)}, {"TIPO", "0"},
                           {"INTENSIDAD", intensidad.str()}, {"ANGULO", "90"}, {"ANGULOLOCAL", "0"}, {"DISTANCIA", "0"},
                           {"LAP", "0"}, {"EJE", "0"}, {"PROCEDENCIA", "1"}});
    }
    return m.Texto();
}

// ky,θ of EN 1993-1-2 Table 3.1, linear between its rows.
double KyTabla(double t) {
    const double filas[][2] = {{400, 1.0}, {500, 0.78}, {600, 0.47}, {700, 0.23}, {800, 0.11},
                               {900, 0.06}, {1000, 0.04}, {1100, 0.02}, {1200, 0.0}};
    if (t <= 400) return 1;
    for (size_t i = 1; i < std::size(filas); ++i)
        if (t <= filas[i][0])
            return filas[i - 1][1] + (filas[i][1] - filas[i - 1][1]) * (t - filas[i - 1][0]) / (filas[i][0] - filas[i - 1][0]);
    return 0;
}

}  // namespace

// The code modes check in fire under the accidental combination of each
// combination (DB SE 4.2.2): 1.35·G + 1.5·Q becomes G + ψ1·Q, here G + 0.5·Q,
// with γM,fi = 1, and the listing's fire table prints those factors.
// Unprotected IPE 500 (Wpl,y = 2194 cm³) over 6 m: q_fi = 0.8 + 0.5·0.8 = 1.2 t/m,
// M = 1.2·6²/8 = 5.4 t·m, σ = 5.4e5/2194 = 246.1 kp/cm² against ky,θ·275.
// The cold combination's 2.28 t/m would give 1.9 times that.
TEST_F(FuegoE2E, AceroEnModoCodigoConLaCombinacionDeIncendio) {
    for (int modo : {1, 2}) {
        SCOPED_TRACE(modo);
        const std::string modelo = ConFuego(
            VigaApoyada(modo, 0.8, 0.8, {{"TIPO", "12"}, {"TAMANO", "15"}, {"CODIGOMATERIAL", "1"}, {"PFLECHA", "0"}}),
            30, 7);
        const e2e::Salida s = Calcula("viga.kse", modelo);
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo() << Contenido();
        const std::string listado = Listado();
        const std::string clave = "Temperatura del acero a fuego : ";
        const size_t t = listado.rfind(clave);
        ASSERT_NE(t, std::string::npos) << listado;
        const double temperatura = std::stod(listado.substr(t + clave.size()));
        EXPECT_NEAR(temperatura, 816, 10);  // 30 min of standard fire on an IPE 500, Am/V about 150 m⁻¹
        const double ky = KyTabla(temperatura);
        const size_t y = listado.find("ky = ", t);
        ASSERT_NE(y, std::string::npos);
        EXPECT_NEAR(std::stod(listado.substr(y + 5)), ky, 0.002);

        const auto r = Tensiones(Trabajo("TENSIONES"));
        ASSERT_EQ(r.size(), 1u) << Trabajo("TENSIONES");
        ASSERT_EQ(r[0].size(), 21u);
        const double esperado = 5.4e5 / 2194 / (ky * 2750);
        EXPECT_NEAR(r[0][10], esperado, 0.01 * esperado) << "centro del vano";
        // The combination table of the fire situation shows G + 0.5 Q, not the cold factors.
        const size_t tabla = listado.rfind(" COMBINACION DE HIPOTESIS (Fuego)");
        ASSERT_NE(tabla, std::string::npos) << listado;
        const std::string fila = UnBlanco(listado.substr(tabla, 600));
        EXPECT_NE(fila.find(" 1.00 0.50"), std::string::npos) << fila;
        EXPECT_EQ(fila.find("1.35"), std::string::npos) << fila;
    }
}

// A protection known only by its minutes (DURACIONRECUBRIMIENTOFUEGO) is not
// credited: nothing tells how hot the steel under it gets, and bare steel is
// hotter at every moment, so the steel is taken bare for the whole fire and the
// listing says so beside its temperature. IPE 300 S275 under a slab (three faces,
// Am/V 192.5 m⁻¹), 6 m, G 0.2 + Q 0.18 t/m: M_fi = (0.2 + 0.5·0.18)·6²/8 =
// 1.305 t·m. R60 behind 30 min: 941.7 °C by the step method worked apart (from
// 20 °C at minute 30 it would be 941.6 °C), ky,θ 0.0517, 130 500/(628.4·0.0517·2750)
// = 1.461: out of code, where reading the gas of minutes 0 to 30 gave 831 °C and 79 %.
// R30 behind 30 min: not 20 °C but 827.1 °C, ky,θ 0.0965, 0.783.
TEST_F(FuegoE2E, AceroConRecubrimientoSinDatosSeTomaSinProteger) {
    struct Caso {
        int fuego;
        double temperatura, ky;
        bool cumple;
    };
    for (const Caso k : {Caso{60, 941.7, 0.0517, false}, Caso{30, 827.1, 0.0965, true}}) {
        SCOPED_TRACE(k.fuego);
        const std::string modelo =
            ConFuego(VigaApoyada(1, 0.2, 0.18,
                                 {{"TIPO", "12"}, {"TAMANO", "10"}, {"CODIGOMATERIAL", "1"}, {"PFLECHA", "0"},
                                  {"CARASAFECTADASFUEGO", "14"}, {"DURACIONRECUBRIMIENTOFUEGO", "30"}}),
                     k.fuego, 7);
        const e2e::Salida s = Calcula("viga.kse", modelo);
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo() << Contenido();
        const std::string listado = Listado();
        const std::string clave = "Temperatura del acero a fuego : ";
        const size_t t = listado.rfind(clave);
        ASSERT_NE(t, std::string::npos) << listado;
        EXPECT_NEAR(std::stod(listado.substr(t + clave.size())), k.temperatura, 1.5);
        const size_t y = listado.find("ky = ", t);
        ASSERT_NE(y, std::string::npos);
        EXPECT_NEAR(std::stod(listado.substr(y + 5)), k.ky, 0.0015);
        const std::string linea = listado.substr(t, listado.find('\n', t) - t);
        EXPECT_NE(linea.find("acero sin proteger durante todo el fuego: del recubrimiento solo se conocen sus 30 min, "
                             "no su espesor ni su conductividad"),
                  std::string::npos)
            << linea;

        const auto r = Tensiones(Trabajo("TENSIONES"));
        ASSERT_EQ(r.size(), 1u) << Trabajo("TENSIONES");
        ASSERT_EQ(r[0].size(), 21u);
        const double esperado = 130500 / (628.4 * k.ky * 2750);
        EXPECT_NEAR(r[0][10], esperado, 0.015 * esperado) << "centro del vano";
        const size_t relacion = listado.find("RELACION DE BARRAS FUERA DE NORMA");
        ASSERT_NE(relacion, std::string::npos) << listado;
        EXPECT_EQ(listado.find("Todas las barras cumplen", relacion) != std::string::npos, k.cumple)
            << listado.substr(relacion);
    }
}

// The timber indices of a piece of a listing, the lines that end "= 0.377/1", by the check they name.
std::map<std::string, double> Indices(const std::string& texto) {
    std::map<std::string, double> r;
    for (const auto& [l, siguiente] : LineasDeIndices(texto)) {
        const std::string cual = siguiente.substr(siguiente.find_last_of(' ', siguiente.find_last_not_of(' ')) + 1);
        double& v = r[cual];
        v = std::max(v, std::stod(l.substr(l.rfind("= ") + 2)));
    }
    return r;
}

// Timber with the fire check on: the bar is checked cold, then in fire; the
// listing keeps both, the results and the list of bars out of code the worse.
// GL24h 160 × 640, G 1 t/m and Q 1 t/m (medium term) over 6 m, service class 1;
// fm,k 240, fv,k 27 kp/cm² (DB SE-M, GL24h), kcr 0.67.
// Cold (kmod 0.8, γM 1.25): q = 1.35 + 1.5 = 2.85 t/m; bending M = 12.825 t·m,
// W = 16·64²/6 = 10 923 cm³, σ = 117.4 against fm,d = 153.6: 0.764; shear
// V = 8.55 t, τ = 1.5·8550/(0.67·16·64) = 18.69 against fv,d = 17.28: 1.081.
// Fire, 30 min on three faces (d_ef = 0.7·30 + 7 = 28 mm: 104 × 612 mm),
// kmod,fi = γM,fi = 1, kfi = 1.15 (EN 1995-1-2 2.3, glued laminated):
// q_fi = 1 + 0.5 = 1.5 t/m; M = 6.75 t·m, W = 10.4·61.2²/6 = 6492 cm³,
// 104.0/(1.15·240) = 0.377; V = 4.5 t, τ = 1.5·4500/(0.67·636.5) = 15.83
// against 1.15·27 = 31.05: 0.510. The fire check alone would call the beam sound.
TEST_F(FuegoE2E, MaderaConFuegoSeCompruebaEnFrioYAFuegoYGuardaElMayor) {
    const double flexionFrio = 12.825e5 / (16 * 64.0 * 64 / 6) / (0.8 * 240 / 1.25);
    const double cortanteFrio = 1.5 * 8550 / (0.67 * 16 * 64) / (0.8 * 27 / 1.25);
    const double flexionFuego = 6.75e5 / (10.4 * 61.2 * 61.2 / 6) / (1.15 * 240);
    const double cortanteFuego = 1.5 * 4500 / (0.67 * 10.4 * 61.2) / (1.15 * 27);
    for (int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        const std::string modelo = ConFuego(
            VigaApoyada(modo, 1.0, 1.0,
                        {{"TIPO", "0"}, {"TAMANO", "0"}, {"ANCHO", "160"}, {"CANTO", "640"}, {"CODIGOMATERIAL", "2"},
                         {"PFLECHA", "0"}, {"CARASAFECTADASFUEGO", "11"}, {"DURACIONRECUBRIMIENTOFUEGO", "0"}}),
            30, 7);
        const e2e::Salida s = Calcula("viga.kse", modelo);
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo() << Contenido();
        const std::string listado = UnBlanco(Listado());
        const PartesListado partes = Partes(listado);
        ASSERT_TRUE(partes.Validas()) << listado;
        const auto [enFrio, aFuego, relacion] = partes;
        const std::string frio = listado.substr(enFrio, aFuego - enFrio), fuego = listado.substr(aFuego, relacion - aFuego);
        // Cold on the whole section, in fire on the charred one.
        EXPECT_NE(frio.find("Barra 0 160 x 640 mm Material"), std::string::npos) << frio;
        EXPECT_EQ(frio.find("(Fuego"), std::string::npos) << frio;
        EXPECT_NE(fuego.find("Barra 0 160 x 640 mm (Fuego : 104 x 612)"), std::string::npos) << fuego;
        auto indices = Indices(frio);
        EXPECT_NEAR(indices["Flexotrac."], flexionFrio, 0.002) << frio;
        EXPECT_NEAR(indices["Cortante"], cortanteFrio, 0.002) << frio;
        indices = Indices(fuego);
        EXPECT_NEAR(indices["Flexotrac."], flexionFuego, 0.002) << fuego;
        EXPECT_NEAR(indices["Cortante"], cortanteFuego, 0.002) << fuego;
        // The cold shear puts the beam out of code, whatever the fire check says.
        EXPECT_NE(listado.find("Barra : 0 fuera de norma por: tens. Cortante", relacion), std::string::npos)
            << listado.substr(relacion);
        EXPECT_EQ(listado.find("Todas las barras cumplen", relacion), std::string::npos);

        const auto r = Tensiones(Trabajo("TENSIONES"));
        ASSERT_EQ(r.size(), 1u) << Trabajo("TENSIONES");
        ASSERT_EQ(r[0].size(), 21u);
        EXPECT_NEAR(r[0][10], flexionFrio, 0.01) << "centro del vano";
        EXPECT_NEAR(r[0][0], cortanteFrio, 0.01) << "apoyo";
    }
}

// Glulam behind a protection that fails at 30 min, R60 (EN 1995-1-2 3.4.3, DB SI
// Annex E): the bare faces char at 2β = 1.4 mm/min until 25 mm, then at β:
// d_char = 25 + 0.7·(60 − 47.86) = 33.5 mm, d_ef = 40.5 mm; GL24h 200 × 600 on
// three faces keeps 119 × 559.5 mm (30 minutes of plain charring would leave 144 × 572).
// G 0.8 + ψ1·Q 0.5·0.6 = 1.1 t/m over 6 m: M = 4.95 t·m, W = 11.9·55.95²/6 =
// 6208.6 cm³, σ = 79.73 against kfi·fm,k = 276 kp/cm², 0.289 (by kh = (600/559.5)^0.1
// = 1.007 on the charred depth, 0.287); V = 3.3 t, τ = 1.5·3300/(0.67·11.9·55.95) =
// 11.10 against 1.15·27 = 31.05, 0.357.
TEST_F(FuegoE2E, MaderaTrasElFalloDeSuRecubrimiento) {
    const double W = 11.9 * 55.95 * 55.95 / 6, kh = std::pow(600 / 559.5, 0.1);
    const double flexion = 4.95e5 / W / (1.15 * 240 * kh);
    const double cortante = 1.5 * 3300 / (0.67 * 11.9 * 55.95) / (1.15 * 27);
    const std::string modelo = ConFuego(
        VigaApoyada(1, 0.8, 0.6,
                    {{"TIPO", "0"}, {"TAMANO", "0"}, {"ANCHO", "200"}, {"CANTO", "600"}, {"CODIGOMATERIAL", "2"},
                     {"PFLECHA", "0"}, {"CARASAFECTADASFUEGO", "11"}, {"DURACIONRECUBRIMIENTOFUEGO", "30"}}),
        60, 7);
    const e2e::Salida s = Calcula("viga.kse", modelo);
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo() << Contenido();
    const std::string listado = UnBlanco(Listado());
    const PartesListado partes = Partes(listado);
    ASSERT_TRUE(partes.Validas()) << listado;
    const std::string fuego = listado.substr(partes.aFuego, partes.relacion - partes.aFuego);
    // The heading gives the residual section to the millimetre.
    EXPECT_NE(fuego.find("Barra 0 200 x 600 mm (Fuego : 119 x 560)"), std::string::npos) << fuego;
    const auto indices = Indices(fuego);
    EXPECT_NEAR(indices.at("Flexotrac."), flexion, 0.002) << fuego;
    EXPECT_NEAR(indices.at("Cortante"), cortante, 0.002) << fuego;
}

// Without the fire check nothing of it is listed; the one timber bar that
// fails (the cold shear above) is named in the relation of bars out of code.
TEST_F(FuegoE2E, SinFuegoUnaSolaComprobacion) {
    const std::string modelo = VigaApoyada(1, 1.0, 1.0,
                                           {{"TIPO", "0"}, {"TAMANO", "0"}, {"ANCHO", "160"}, {"CANTO", "640"},
                                            {"CODIGOMATERIAL", "2"}, {"PFLECHA", "0"}});
    const e2e::Salida s = Calcula("viga.kse", modelo);
    ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo() << Contenido();
    const std::string listado = Listado();
    EXPECT_EQ(listado.find("SITUACION PERSISTENTE"), std::string::npos);
    EXPECT_EQ(listado.find("A FUEGO"), std::string::npos);
    const size_t relacion = listado.find("RELACION DE BARRAS FUERA DE NORMA");
    ASSERT_NE(relacion, std::string::npos) << listado;
    EXPECT_NE(UnBlanco(listado.substr(relacion)).find("Barra : 0 fuera de norma por: tens. Cortante"), std::string::npos)
        << listado.substr(relacion);
    EXPECT_EQ(listado.find("Todas las barras cumplen", relacion), std::string::npos);
    const auto r = Tensiones(Trabajo("TENSIONES"));
    ASSERT_EQ(r.size(), 1u) << Trabajo("TENSIONES");
    // The cold ratios of the test above.
    EXPECT_NEAR(r[0][10], 12.825e5 / (16 * 64.0 * 64 / 6) / (0.8 * 240 / 1.25), 0.01);
    EXPECT_NEAR(r[0][0], 1.5 * 8550 / (0.67 * 16 * 64) / (0.8 * 27 / 1.25), 0.01);
}

namespace {

// One beam of a spatial frame: its own keys (section, material, faces) and its
// permanent and imposed loads, t/m.
struct VigaDeEspacio {
    std::vector<std::pair<std::string, std::string>> barra;
    double g = 0, q = 0;
};

// Beams of 6 m side by side as a spatial frame, beam i from node 2i to 2i + 1
// along X at Z = 3i, loads down Y, both ends held in the three translations and
// in torsion. `modo` 0 is the first-order copy that the main program leaves
// beside a second-order model, with the two load cases and the combination
// 1.35·G + 1.5·Q; a code mode holds that combination as its one load case,
// factored, as the main program writes it (a permanent load case).
std::string VigasEspaciales(int modo, const std::vector<VigaDeEspacio>& vigas) {
    const int n = static_cast<int>(vigas.size());
    e2e::ModeloKSE m;
    m.Linea("REVISION,81");
    m.Bloque("TITULO", {{"DESCRIPCION", "Viga espacial"}, {"ESTRUCTURAESPACIAL", "1"}});
    m.Bloque("VARIABLE", {{"VERSION", "1"}, {"ESTRUCTURAESPACIAL", "1"}, {"N0", std::to_string(n)},
                          {"N1", std::to_string(2 * n)}, {"CC6", "1"}, {"PESOPROPIO", "0"},
                          {"MODOCALCULO", std::to_string(modo)}, {"NUMERODETABLADEMATERIALGENERAL", "1"},
                          {"CLASEDESERVICIO", "1"}, {"FECHADIA", "1"}, {"FECHAMES", "2"}, {"FECHAANO", "2024"},
                          {"ES4", "SSSSSSSSSSSSSSSNNN"}});
    m.DatosDiseno();
    for (int i = 0; i < 2 * n; ++i)
        m.Bloque("NUDO", {{"NUMERO", std::to_string(i)}, {"X", std::to_string(6 * (i % 2))}, {"Y", "0"},
                          {"Z", std::to_string(3 * (i / 2))}, {"TIPOCOACCION", "111100"}});
    for (int v = 0; v < n; ++v) {
        m.Linea("BARRA");
        std::vector<std::pair<std::string, std::string>> campos = {
            {"NUMERO", std::to_string(v)}, {"MENOR", std::to_string(2 * v)}, {"MAYOR", std::to_string(2 * v + 1)},
            {"ANULA", "0"}, {"CLASE", "2"}, {"PEX", "0"}, {"PEY", "0"}, {"ARTICULACION", "0"}, {"BETA", "0"},
            {"VUELCO", "0"}};
        campos.insert(campos.end(), vigas[v].barra.begin(), vigas[v].barra.end());
        for (const auto& [k, valor] : campos) m.Linea("   " + k + "," + valor);
        m.Linea("FIN");
    }
    const auto carga = [&](int barra, int h, double intensidad) {
        std::ostringstream cy;
        cy << -intensidad;
        m.Bloque("CARGA", {{"BARRA", std::to_string(barra)}, {"HIPOTESIS", std::to_string(h)}, {"TIPO", "0"},
                           {"CX", "0"}, {"CY", cy.str()}, {"CZ", "0"}, {"DISTANCIA", "0"}, {"LAP", "0"}, {"EJE", "0"},
                           {"PROCEDENCIA", "1"}});
    };
    if (modo == 0) {
        m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Permanente"}, {"VALOR", "1"}, {"DURACION", "1"},
                                    {"CATEGORIA", "1"}});
        m.Bloque("HIPOTESISCARGA", {{"NUMERO", "2"}, {"DESCRIPCION", "Uso"}, {"VALOR", "1"}, {"DURACION", "3"},
                                    {"CATEGORIA", "2"}});
        m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1.35"}});
        m.Bloque("COMBINACIONHIPOTESIS", {{"COMBINACION", "1"}, {"HIPOTESIS", "2"}, {"COEFICIENTE", "1.5"}});
        for (int v = 0; v < n; ++v) carga(v, 1, vigas[v].g);
        for (int v = 0; v < n; ++v) carga(v, 2, vigas[v].q);
    } else {
        m.Bloque("HIPOTESISCARGA", {{"NUMERO", "1"}, {"DESCRIPCION", "Valor 1"}, {"VALOR", "1"}, {"DURACION", "1"},
                                    {"CATEGORIA", "1"}});
        m.Bloque("COMBINACIONSEGUNDOORDEN", {{"COMBINACION", "1"}, {"HIPOTESIS", "1"}, {"COEFICIENTE", "1"}});
        for (int v = 0; v < n; ++v) carga(v, 1, 1.35 * vigas[v].g + 1.5 * vigas[v].q);
    }
    return m.Texto();
}

// One such beam of permanent load g and imposed load q.
std::string VigaEspacial(int modo, double g, double q, const std::vector<std::pair<std::string, std::string>>& barra) {
    return VigasEspaciales(modo, {{barra, g, q}});
}

}  // namespace

// The spatial analysis is that of the start of the fire as well: a GL24h
// cantilever 160 × 640 mm, 6 m (I = 16·64³/12 = 349 525 cm⁴, E = 116 000 kp/cm²),
// lists the same displacements with the fire check on or off: under 1 t/m its
// tip goes down qL⁴/(8EI) = 3.996 cm, where its charred section (104 × 612 mm
// at 30 minutes, I = 198 656 cm⁴) would give 7.03 cm.
TEST_F(FuegoE2E, EspacialAnalizaLaSeccionEnteraConFuego) {
    const std::vector<std::pair<std::string, std::string>> barra = {
        {"TIPO", "0"},      {"TAMANO", "0"}, {"ANCHO", "160"}, {"CANTO", "640"}, {"CODIGOMATERIAL", "2"},
        {"PFLECHA", "0"}, {"CARASAFECTADASFUEGO", "11"}, {"DURACIONRECUBRIMIENTOFUEGO", "0"}};
    std::string voladizo = VigaEspacial(0, 1.0, 1.0, barra);
    const std::string apoyo = "TIPOCOACCION,111100";
    const size_t primero = voladizo.find(apoyo), segundo = voladizo.find(apoyo, primero + 1);
    ASSERT_NE(segundo, std::string::npos);
    voladizo.replace(segundo, apoyo.size(), "TIPOCOACCION,0");
    voladizo.replace(primero, apoyo.size(), "TIPOCOACCION,111111");
    std::vector<std::string> desplazamientos;
    for (const bool fuego : {false, true}) {
        SCOPED_TRACE(fuego);
        const fs::path f = Usuario("viga.kse");
        pruebas::EscribeBytes(f, fuego ? ConFuego(voladizo, 30, 7) : voladizo);
        const e2e::Salida s = Lignova({"/fichero", f.string(), "/3D", "/SistemaUnidades=0"});
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << s.Todo() << Contenido();
        const std::string listado = Listado();
        const size_t inicio = listado.find("DESPLAZ. NUDOS");
        ASSERT_NE(inicio, std::string::npos) << listado;
        desplazamientos.push_back(listado.substr(inicio, listado.find("ESFUERZOS EN EXTREMOS", inicio) - inicio));
        // Node 1 of load case 1: X, Y, Z, then the rotations.
        std::istringstream nudo(desplazamientos.back().substr(desplazamientos.back().find("\n            1 ")));
        double n = 0, dx = 0, dy = 0;
        nudo >> n >> dx >> dy;
        EXPECT_NEAR(dy, -10.0 * std::pow(600.0, 4) / (8 * 116000 * 16 * std::pow(64.0, 3) / 12), 0.005)
            << desplazamientos.back();
    }
    EXPECT_EQ(desplazamientos[0], desplazamientos[1]);
}

// A spatial frame in a code mode holds its combinations as factored load cases:
// in fire its bars are checked under the accidental combinations built from
// the first-order copy's load cases, G + ψ1·Q (DB SE 4.2.2), with γM,fi = 1,
// and its listing prints the fire table it used. The hand values are those of
// the plane beams above: IPE 500, 1.2 t/m, σ = 5.4e5/2194 against ky,θ·2750;
// GL24h 160 × 640 on three faces, 1.5 t/m, 0.377. The cold combination would
// give 1.9 times either. The results keep the larger of the cold and the fire
// check: the steel's fire ratio, the timber's cold one, 12.825e5/10923 against
// kmod·240/1.25 with the kmod 0.6 of the code mode's one, permanent, load case.
TEST_F(FuegoE2E, EspacialEnModoCodigoConLaCombinacionDeIncendio) {
    struct Caso {
        const char* nombre;
        int modo;
        double carga;  // G and Q, t/m
        std::vector<std::pair<std::string, std::string>> barra;
    };
    const Caso casos[] = {
        {"acero, modo 1", 1, 0.8, {{"TIPO", "12"}, {"TAMANO", "15"}, {"CODIGOMATERIAL", "1"}, {"PFLECHA", "0"}}},
        {"acero, modo 2", 2, 0.8, {{"TIPO", "12"}, {"TAMANO", "15"}, {"CODIGOMATERIAL", "1"}, {"PFLECHA", "0"}}},
        {"madera, modo 1", 1, 1.0,
         {{"TIPO", "0"}, {"TAMANO", "0"}, {"ANCHO", "160"}, {"CANTO", "640"}, {"CODIGOMATERIAL", "2"},
          {"PFLECHA", "0"}, {"CARASAFECTADASFUEGO", "11"}, {"DURACIONRECUBRIMIENTOFUEGO", "0"}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        pruebas::EscribeBytes(Usuario("viga.FFF"), ConFuego(VigaEspacial(0, k.carga, k.carga, k.barra), 30, 7));
        const fs::path f = Usuario("viga.kse");
        pruebas::EscribeBytes(f, ConFuego(VigaEspacial(k.modo, k.carga, k.carga, k.barra), 30, 7));
        const e2e::Salida s = Lignova({"/fichero", f.string(), "/3D", "/SistemaUnidades=0"});
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "MEDIPORM")) << Contenido();
        const std::string listado = Listado();
        const auto r = Tensiones(Trabajo("TENSIONES"));
        ASSERT_EQ(r.size(), 1u) << Trabajo("TENSIONES");
        ASSERT_EQ(r[0].size(), 21u);
        double resultado = 0;
        if (k.barra[0].second == "12") {
            const std::string clave = "Temperatura del acero a fuego : ";
            const size_t t = listado.rfind(clave);
            ASSERT_NE(t, std::string::npos) << listado;
            const double temperatura = std::stod(listado.substr(t + clave.size()));
            EXPECT_NEAR(temperatura, 816, 10);
            resultado = 5.4e5 / 2194 / (KyTabla(temperatura) * 2750);
        } else {
            const size_t aFuego = listado.find("*** CONDICIONES GENERALES A FUEGO ***");
            ASSERT_NE(aFuego, std::string::npos) << listado;
            const std::string fuego = UnBlanco(listado.substr(aFuego));
            EXPECT_NE(fuego.find("(Fuego : 104 x 612)"), std::string::npos) << fuego;
            EXPECT_NEAR(Indices(fuego)["Flexotrac."], 6.75e5 / (10.4 * 61.2 * 61.2 / 6) / (1.15 * 240), 0.002) << fuego;
            resultado = 12.825e5 / (16 * 64.0 * 64 / 6) / (0.6 * 240 / 1.25);
        }
        EXPECT_NEAR(r[0][10], resultado, 0.01 * resultado) << "centro del vano";
        // The fire table shows the first-order copy's load cases with G + 0.5 Q.
        const size_t tabla = listado.rfind(" COMBINACION DE HIPOTESIS (Fuego)");
        ASSERT_NE(tabla, std::string::npos) << listado;
        const std::string fila = UnBlanco(listado.substr(tabla, 600));
        EXPECT_NE(fila.find(" 1.00 0.50"), std::string::npos) << fila;
        EXPECT_EQ(fila.find("1.35"), std::string::npos) << fila;
    }
}

// Without the first-order copy's forces (a copy that did not reach its
// analysis) the fire check refuses in Spanish rather than check the cold
// combinations: here the copy has a combination more than the model.
TEST_F(FuegoE2E, EspacialEnFuegoSinLosEsfuerzosDeLaCopiaSeRechaza) {
    const std::vector<std::pair<std::string, std::string>> barra = {
        {"TIPO", "12"}, {"TAMANO", "15"}, {"CODIGOMATERIAL", "1"}, {"PFLECHA", "0"}};
    std::string copia = VigaEspacial(0, 0.8, 0.8, barra);
    const std::string fin = "COMBINACIONHIPOTESIS\r\n";
    copia.insert(copia.find(fin), "COMBINACIONHIPOTESIS\r\n   COMBINACION,2\r\n   HIPOTESIS,1\r\n   COEFICIENTE,0.8\r\nFIN\r\n");
    pruebas::EscribeBytes(Usuario("viga.FFF"), ConFuego(copia, 30, 7));
    const fs::path f = Usuario("viga.kse");
    pruebas::EscribeBytes(f, ConFuego(VigaEspacial(1, 0.8, 0.8, barra), 30, 7));
    const e2e::Salida s = Lignova({"/fichero", f.string(), "/3D", "/SistemaUnidades=0"});
    EXPECT_NE(s.estado, 0);
    EXPECT_NE(s.Todo().find("copia de primer orden"), std::string::npos) << s.Todo();
}

// A spatial frame with the fire check on is checked cold, then in fire, as a
// plane frame is: the listing keeps both, its cold part line by line that of
// the run without fire, and the results and the list of bars out of code keep
// the worse. Two simply supported beams of 6 m:
// - unprotected IPE 500 (Wel 1928, Wpl 2194 cm³), G = Q = 1 t/m. Cold,
//   1.35·G + 1.5·Q = 2.85 t/m, M = 12.825 t·m: EA-95 σ = M/Wel against fy,
//   0.242; the code's M/(Wpl·fy/γM0), 0.223. Fire, G + ψ1·Q = G + 0.5·Q =
//   1.5 t/m, M = 6.75 t·m against ky,θ·fy·W (γM,fi = 1), ky,θ by EN 1993-1-2
//   Table 3.1 at the listed steel temperature (about 0.10 at 816 °C): 1.2 and
//   1.1, out of code in fire only.
// - GL24h 160 × 640 on three faces, G = Q = 0.5 t/m. Cold (γM 1.25, kcr 0.67):
//   M = 6.4125 t·m, σ = 58.71 kp/cm² against kmod·240/1.25; V = 4.275 t,
//   τ = 1.5·4275/(0.67·16·64) = 9.346 against kmod·27/1.25, with kmod 0.8 for
//   G + medium-term Q in mode 0 and 0.6 in the code modes (their one load case
//   is permanent): shear 0.541 and 0.721. Fire, 30 min: d_ef = β0·t + k0·d0 =
//   0.7·30 + 7 = 28 mm, 104 × 612 mm, kfi 1.15, kmod,fi = γM,fi = 1:
//   M = 3.375 t·m, σ = 3.375e5/(10.4·61.2²/6) = 51.99 against 276, 0.188;
//   V = 2.25 t, τ = 1.5·2250/(0.67·10.4·61.2) = 7.914 against 31.05, 0.255.
TEST_F(FuegoE2E, EspacialEnFrioYAFuegoGuardaElMayorDeCadaBarra) {
    const VigaDeEspacio acero{{{"TIPO", "12"}, {"TAMANO", "15"}, {"CODIGOMATERIAL", "1"}, {"PFLECHA", "0"}}, 1.0, 1.0};
    const VigaDeEspacio madera{{{"TIPO", "0"}, {"TAMANO", "0"}, {"ANCHO", "160"}, {"CANTO", "640"}, {"CODIGOMATERIAL", "2"},
                                {"PFLECHA", "0"}, {"CARASAFECTADASFUEGO", "11"}, {"DURACIONRECUBRIMIENTOFUEGO", "0"}},
                               0.5, 0.5};
    struct Caso {
        int modo;
        double W, gammaM0;  // the steel check's section modulus (cm³) and partial factor
        double kmod;        // the timber's cold kmod
    };
    for (const Caso k : {Caso{0, 1928, 1.0, 0.8}, Caso{1, 2194, 1.05, 0.6}, Caso{2, 2194, 1.05, 0.6}}) {
        SCOPED_TRACE(k.modo);
        const double aceroFrio = 12.825e5 / k.W / (2750 / k.gammaM0);
        const double flexionFrio = 6.4125e5 / (16 * 64.0 * 64 / 6) / (k.kmod * 240 / 1.25);
        const double cortanteFrio = 1.5 * 4275 / (0.67 * 16 * 64) / (k.kmod * 27 / 1.25);
        const double flexionFuego = 3.375e5 / (10.4 * 61.2 * 61.2 / 6) / (1.15 * 240);
        const double cortanteFuego = 1.5 * 2250 / (0.67 * 10.4 * 61.2) / (1.15 * 27);

        const auto calcula = [&](bool fuego, bool resumen = false) {
            const auto modelo = [&](int modo) {
                std::string m = VigasEspaciales(modo, {acero, madera});
                // Option 12 other than "S": the detailed listing and the one-line-per-bar table after it.
                if (resumen) m.replace(m.find("ES4,") + 4 + 11, 1, "N");
                return fuego ? ConFuego(m, 30, 7) : m;
            };
            if (k.modo != 0) pruebas::EscribeBytes(Usuario("vigas.FFF"), modelo(0));
            const fs::path f = Usuario("vigas.kse");
            pruebas::EscribeBytes(f, modelo(k.modo));
            return Lignova({"/fichero", f.string(), "/3D", "/SistemaUnidades=0"});
        };

        e2e::Salida s = calcula(false);
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "PLACMET")) << Contenido();
        const std::string sinFuego = UnBlanco(Listado());
        const auto rSinFuego = Tensiones(Trabajo("TENSIONES"));
        ASSERT_EQ(rSinFuego.size(), 2u) << Trabajo("TENSIONES");
        EXPECT_NEAR(rSinFuego[0][10], aceroFrio, 0.01 * aceroFrio) << "acero en frío, centro del vano";
        EXPECT_NEAR(rSinFuego[1][10], flexionFrio, 0.01 * flexionFrio) << "madera en frío, centro del vano";
        EXPECT_NEAR(rSinFuego[1][0], cortanteFrio, 0.01 * cortanteFrio) << "madera en frío, apoyo";

        s = calcula(true);
        ASSERT_TRUE(e2e::TerminaOParaEn(s, "PLACMET")) << Contenido();
        const std::string listado = UnBlanco(Listado());
        const PartesListado partes = Partes(listado);
        ASSERT_TRUE(partes.Validas()) << listado;
        const auto [enFrio, aFuego, relacion] = partes;

        // The cold check, from its first bar to the page the fire check starts, is the run without fire's.
        const size_t primera = listado.find('\n', enFrio) + 1;
        const size_t finFrio = listado.rfind('\f', aFuego);
        ASSERT_NE(finFrio, std::string::npos);
        ASSERT_LT(primera, finFrio);
        const std::string frio = listado.substr(primera, finFrio - primera);
        EXPECT_NE(sinFuego.find(frio), std::string::npos) << frio << "\n---- sin fuego:\n" << sinFuego;
        EXPECT_EQ(frio.find("(Fuego"), std::string::npos) << frio;
        auto indices = Indices(frio);
        EXPECT_NEAR(indices["Flexotrac."], flexionFrio, 0.002) << frio;
        EXPECT_NEAR(indices["Cortante"], cortanteFrio, 0.002) << frio;

        // The fire check: the charred timber and the hot steel.
        const std::string fuego = listado.substr(aFuego, relacion - aFuego);
        EXPECT_NE(fuego.find("(Fuego : 104 x 612)"), std::string::npos) << fuego;
        indices = Indices(fuego);
        EXPECT_NEAR(indices["Flexotrac."], flexionFuego, 0.002) << fuego;
        EXPECT_NEAR(indices["Cortante"], cortanteFuego, 0.002) << fuego;
        const std::string clave = "Temperatura del acero a fuego : ";
        const size_t t = fuego.find(clave);
        ASSERT_NE(t, std::string::npos) << fuego;
        const double temperatura = std::stod(fuego.substr(t + clave.size()));
        EXPECT_NEAR(temperatura, 816, 10);
        const double aceroFuego = 6.75e5 / k.W / (KyTabla(temperatura) * 2750);

        // The results keep the larger ratio of each station: the steel's in fire, the timber's cold.
        const auto r = Tensiones(Trabajo("TENSIONES"));
        ASSERT_EQ(r.size(), 2u) << Trabajo("TENSIONES");
        ASSERT_EQ(r[0].size(), 21u);
        EXPECT_NEAR(r[0][10], aceroFuego, 0.01 * aceroFuego) << "acero, centro del vano";
        EXPECT_NEAR(r[1][10], flexionFrio, 0.01 * flexionFrio) << "madera, centro del vano";
        EXPECT_NEAR(r[1][0], cortanteFrio, 0.01 * cortanteFrio) << "madera, apoyo";

        // Only the fire check puts the steel beam out of code, and the list says so.
        const std::string lista = listado.substr(relacion);
        EXPECT_NE(lista.find("Barra : 0 fuera de norma por:"), std::string::npos) << lista;
        EXPECT_NE(lista.find("(a fuego)"), std::string::npos) << lista;
        EXPECT_EQ(lista.find("Barra : 1 "), std::string::npos) << lista;
        EXPECT_EQ(frio.find("fuera de norma"), std::string::npos) << frio;

        // The EA-95 chain's one-line-per-bar table takes each bar's row from the
        // situation that governs it: the steel's in fire (σ of 1.5 t/m), the timber's cold.
        if (k.modo == 0) {
            s = calcula(true, true);
            ASSERT_TRUE(e2e::TerminaOParaEn(s, "PLACMET")) << Contenido();
            const std::string todo = UnBlanco(Listado());
            const size_t tabla = todo.find("bar. Seccion");
            ASSERT_NE(tabla, std::string::npos) << todo;
            const std::string filas = todo.substr(tabla);
            EXPECT_NE(filas.find("\n 0 IPE 500 (a fuego) \xE5= 0/115.52 + 100000 x6.75/1927.95"), std::string::npos) << filas;
            EXPECT_NE(filas.find("\n 1 Madera Madera: aprovechamiento " +
                                 std::to_string(static_cast<int>(100 * cortanteFrio)) + " %"),
                      std::string::npos)
                << filas;
        }
    }
}
