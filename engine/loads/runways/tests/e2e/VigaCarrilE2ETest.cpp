// Crane runways end to end: the real engine calculates a steel portal of a
// hall with a crane, runs the chain past the purlins into the runway stages
// and on to the measurements, and the runway chapter, the runway record and
// the measurement chapter are read back.
#include "engine/loads/runways/VIGCAWIN.h"
#include "engine/shell/tests/e2e/MotorE2E.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Grua {
    const char* vanos;
    const char* luz;
    const char* pmax;
    const char* pmin;
    const char* distancia;
    const char* tipo;
    const char* impacto = "1.25";
};

// The portal of the harness (6 m wide, flat at 4 m) in a hall whose crane
// runway has the given data (S275, material row 1); letter 15 "N" sends the
// chain from the runway to the measurements, letter 16 "S" lists them.
std::string Nave(const Grua& g, const std::string& opciones = "SSSSSSSSSSSSSSNSNN") {
    e2e::ModeloKSE m;
    m.Bloque("DATOS DE LA NAVE",
             {{"TIPOSECCION", "12"}, {"SEPARACION", "1.2"}, {"LUZAPOYOS", g.luz}, {"FLECHACORREA", "200"},
              {"TIRANTILLAS", "1"}, {"VANOS", g.vanos}, {"ALTURACUMBRERA", "4"}, {"ANGULOFALDONES", "0"},
              {"ALTURAPAREDES", "4"}, {"LUZ", "6"}, {"PESOMATERIALCUBIERTA", "0.01"}, {"ALTITUD", "800"},
              {"ZONAEOLICA", "X"}, {"SITUACION", "N"}, {"HUECOS", "S"}, {"POSICION", "T"}, {"MATERIALCORREA", "1"},
              {"GRADOASPEREZA", "IV"}});
    m.Bloque("VIGACARRIL",
             {{"NUMERO", "0"}, {"EXISTE", "1"}, {"LUZ", "5.5"}, {"POTENCIA", "10"}, {"LONGITUDVANO", g.luz},
              {"NUMEROVANOS", g.vanos}, {"CARGAMAYOR", g.pmax}, {"CARGAMENOR", g.pmin}, {"DISTANCIARUEDAS", g.distancia},
              {"COEFICIENTEIMPACTO", g.impacto}, {"COEFICIENTEEMPUJE", "0.1"}, {"FLECHA", "750"}, {"CLASE", "1"},
              {"TIPO", g.tipo}, {"CALIDAD", "1"}, {"HIPOTESISCARGAVIGACARRIL", "5"}});
    return e2e::PorticoAcero("1", opciones, m.Texto());
}

// The runway chapter: from its first page heading to the page break after its last page.
std::string Capitulo(const std::string& listado) {
    const size_t titulo = listado.find("VIGA CARRIL:");
    if (titulo == std::string::npos) return {};
    const size_t inicio = listado.rfind("\n", listado.rfind("XV -", titulo)) + 1;
    const size_t ultimo = listado.rfind("VIGA CARRIL");
    const size_t fin = listado.find('\f', ultimo);
    return listado.substr(inicio, fin == std::string::npos ? std::string::npos : fin + 1 - inicio);
}

// Fields of the one line of CDATOS5 (texts without their quotes).
std::vector<std::string> Campos(const std::string& linea) {
    std::vector<std::string> c(1);
    bool comillas = false;
    for (char x : linea) {
        if (x == '"') comillas = !comillas;
        else if (x == ',' && !comillas) c.emplace_back();
        else if (x != '\r' && x != '\n') c.back() += x;
    }
    return c;
}

void Compara(const std::string& nombre, const std::string& capitulo) {
    e2e::ComparaConReferencia(fs::path(FUENTES_LIGNOVA) / "engine" / "loads" / "runways" / "tests" / "data" / nombre,
                              capitulo);
}

class VigaCarrilE2E : public e2e::MotorE2E {
protected:
    void SetUp() override {
        MotorE2E::SetUp();
        PreparaTablas(e2e::kAceroS275);
    }
    // The whole chain: exit 0, nothing in the error log; the listing.
    std::string Calcula(const std::string& modelo, int sistema = 0) {
        const e2e::Salida s = MotorE2E::Calcula("nave.kse", modelo, sistema);
        EXPECT_EQ(s.estado, 0) << s.Todo() << Contenido();
        EXPECT_FALSE(fs::exists(programa / "FERRISCA.ERR")) << Contenido();
        return pruebas::LeeBytes(programa / "RESULTAD.20");
    }
    std::vector<std::string> Datos5() { return Campos(pruebas::LeeBytes(programa / "PROYEC20" / "CDATOS5.20")); }
};

// One span of 6 m, wheels of 10 t 3 m apart, φ 1.25, HEB only. The estimated own weight
// 1.1·6·10·15/10⁴ = 0.099 t/m is below the HEB 400's Int(198.1)·0.785 = 155.43 kg/m, so the
// beam is analysed with g = 0.15543 t/m, under which the HEB 400 still passes. By hand: the
// largest moment under the first wheel at x = 2.264 m, where 12.5·(9 − 4x)/6 + g·(3 − x) = 0:
// 1.5·(12.5·x·(9 − 2x)/6 + g·x·(6 − x)/2) = 32.625 t·m (the crane steps alone: first wheel at
// 2.4 m, 1.5·(21 + g·4.32) = 32.507); the end shears 1.5·(18.75 + 3g) = 28.824 t; support 0
// 18.75 + 3g = 19.216 t, thrust 1.87 t; HEB 400: T1 = 3,250,700/2,884 = 1127 kp/cm²,
// deflection (47,208 + 5·0.0564·6⁴/384·750/6·10⁸/(21·10⁶) ≈ 47,775)/57,680·600/750 = 0.66 cm.
TEST_F(VigaCarrilE2E, UnVanoSoloHEBCifrasAMano) {
    const std::string listado = Calcula(Nave({"1", "6", "10", "10", "3", "3"}));
    const std::string capitulo = Capitulo(listado);
    ASSERT_FALSE(capitulo.empty()) << listado;
    EXPECT_NE(capitulo.find("MOMENTO MAX.: 32.62 tm.  a 2.26 m. del apoyo  1"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("APOYO , 1 :-28.83 t  ESF. CORTANTE APOYO , 2 : 28.82 t"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("19.21 t     1.87 t. (empuje transversal)"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("VIGA SELECCIONADA: HEB  400"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find(" 1127"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("FLECHA = .66cm."), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("PESO =  155.43 kg/m"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("fatiga"), std::string::npos);
    EXPECT_EQ(capitulo.find("nan"), std::string::npos);
    Compara("e2e_viga_un_vano_t.rtd", capitulo);

    const std::vector<std::string> d = Datos5();
    ASSERT_EQ(d.size(), 26u);
    EXPECT_EQ(d[13], "155.43");
    EXPECT_EQ(d[25], "HEB  400");
    // The measurements take the girder: its designation and weight under "VIGAS-CARRIL".
    const size_t carril = listado.find("VIGAS-CARRIL");
    ASSERT_NE(carril, std::string::npos) << listado;
    EXPECT_NE(listado.find("HEB  400", carril), std::string::npos);
    // The work files of the chain in their layouts: one value a line.
    auto lineas = [&](const char* f) {
        const std::string t = pruebas::LeeBytes(programa / "PROYEC20" / f);
        return static_cast<size_t>(std::count(t.begin(), t.end(), '\n'));
    };
    const std::pair<const char*, size_t> ficheros[] = {{"VCDATOS1.0", 261}, {"VCNUDOS1.0", 81}, {"VCBAR1.0", 7},
                                                       {"VCBAR1.11", 7},    {"VCCARBA1.0", 501}, {"VCESFUE1.0", 198},
                                                       {"VCCARNU1.0", 2607}, {"VCMOMEN1.0", 726}, {"VCMOMENT.0", 726}};
    for (const auto& [f, n] : ficheros) EXPECT_EQ(lineas(f), n) << f;
    // The own weight analysed last is the chosen girder's.
    std::vector<std::string> cargas;
    std::istringstream propio(pruebas::LeeBytes(programa / "PROYEC20" / "VCCARBA1.0"));
    for (std::string v; std::getline(propio, v);) cargas.push_back(v);
    ASSERT_GT(cargas.size(), 1u);
    EXPECT_NEAR(std::stod(cargas[1]), 0.15543, 1e-6);
    // The girder's sizing takes the span's extremes over every place of the pair: 32.625 t·m, 28.824 t.
    std::vector<std::string> celdas;
    std::istringstream valores(pruebas::LeeBytes(programa / "PROYEC20" / "VCDATOS1.0"));
    for (std::string v; std::getline(valores, v);) celdas.push_back(v);
    ASSERT_GT(celdas.size(), motor::VIGCAWIN::kCeldaCortanteExtremo);
    EXPECT_NEAR(std::stod(celdas[motor::VIGCAWIN::kCeldaMomentoExtremo]), 32.625, 0.002);
    EXPECT_NEAR(std::stod(celdas[motor::VIGCAWIN::kCeldaCortanteExtremo]), 28.824, 0.002);
    EXPECT_FALSE(fs::exists(programa / "PROYEC20" / "VCMATRI3"));
    // The section of the chapter opens and closes once in the markup listing.
    const std::string marcado = pruebas::LeeBytes(programa / "RESULT20.SIM");
    size_t abre = 0, cierra = 0;
    for (size_t p = 0; (p = marcado.find("<ABRE_APARTADO_-14>", p)) != std::string::npos; ++p) ++abre;
    for (size_t p = 0; (p = marcado.find("<CIERRA_APARTADO_-14>", p)) != std::string::npos; ++p) ++cierra;
    EXPECT_EQ(abre, 1u);
    EXPECT_EQ(cierra, 1u);
}

// Three spans, all six types, in kN: every type listed with its girder or its
// message; the measurements take the lightest. The forces are those of the heaviest
// girder listed, the HEB 300 (116.965 kg/m), so every girder is checked with at least
// its own weight: by the three-moment equation over every place of the pair (wheels
// of 10 and 5 t 3 m apart, the own weight's support moments −gL²/10), 1.5·13.26 =
// 19.891 t·m = 198.9 kNm at 2.30 m (with the estimate 0.0792 t/m, 197.27). Support 1 by the same
// equation, R1 = (ΣP·a/L over span 1 + ΣP·b/L over span 2 − 2M1 + M2)/L, over both orders of the
// wheels: its largest with the lighter wheel at 3.52 m and the heavier one at 6.52 m, just past the
// support, 13.786 + 1.1gL = 14.558 t = 145.57 kN, thrust 13.78 kN (the heavier wheel always first:
// 13.757 + 1.1gL = 145.29 kN).
TEST_F(VigaCarrilE2E, TresVanosSeisTiposEnKilonewtons) {
    const std::string capitulo = Capitulo(Calcula(Nave({"3", "6", "8", "4", "3", "0"}), 1));
    ASSERT_FALSE(capitulo.empty());
    EXPECT_NE(capitulo.find("MOMENTO MAX.: 198.9 kNm.  a 2.3 m. del apoyo  1"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find(": 1     145.57 kN     13.78 kN. (empuje transversal)  (rueda mayor delante, hacia el final"),
              std::string::npos)
        << capitulo;
    EXPECT_NE(capitulo.find("kNm."), std::string::npos);
    EXPECT_NE(capitulo.find("N/mm2"), std::string::npos);
    for (const char* t : {"+ UPN", "HEB ", "+ ANG.", "ALMA"}) EXPECT_NE(capitulo.find(t), std::string::npos) << t;
    Compara("e2e_viga_tres_vanos_kN.rtd", capitulo);
    // The stored weight is the smallest listed.
    const std::vector<std::string> d = Datos5();
    ASSERT_EQ(d.size(), 26u);
    double menor = 1e9;
    for (size_t p = 0; (p = capitulo.find("PESO = ", p)) != std::string::npos; ++p)
        menor = std::min(menor, std::stod(capitulo.substr(p + 7)));
    EXPECT_DOUBLE_EQ(std::stod(d[13]), menor);
}

// Wheels of 8 t × 1.25, 4.5 m apart, HEB only; the pair runs along the whole runway, so a wheel may
// be on the next girder. The analysis starts from the estimated own weight 1.1·6·8·15/10⁴ = 0.0792 t/m
// and ends with the chosen girder's, which the combinations take with 1.5 as the wheels. One span of
// 6 m: the wheels being farther apart than 0.586 L, one wheel alone at mid-span governs, HEB 320,
// g = Int(161.3)·0.785 = 126.385 kg/m: 1.5·(10·6/4 + g·6²/8) = 23.353 t·m at 3 m (with both wheels on
// the girder at most 17.467 t·m, under the first wheel at 1.5 m with the second over the far
// support: the HEB 300 it chose was 25 % short). Three spans of 6 m: one wheel alone at the middle of
// the first span, the other on the next girder, bends it most: the simple span's PL³/48 less the
// support moment's M1·L²/16 (M1 = −4·P·a·b·(L + a)/(15·L²) = −6 t·m), EI·δ = 45 − 13.5 = 31.5 t·m³,
// so I ≥ 31.5/(21·10⁶·6/750) = 18,750 cm⁴ before the own weight: past the HEB 260 (10,450 cm⁴) that
// the steps chose, the HEB 300, g = Int(149.1)·0.785 = 116.965 kg/m. By the three-moment equation over
// every place of the pair (the own weight's support moments −gL²/10), one wheel at 2.56 m and the
// other 1.94 m before the girder: 18.945 t·m. The reactions, unfactored, over every place of the pair
// as well: one span, a wheel over support 1 and the other 4.5 m off, 10 + 10·1.5/6 + 3g = 12.879 t
// (listed 12.87), thrust 0.1·12.5 = 1.25 t. Three spans, by the three-moment equation: support 0 with
// a wheel over it 11.625 + 0.4gL = 11.906 t, thrust 1.16 t; support 1's influence line rises above 1
// beside it, so its largest 15.854 + 1.1gL = 16.626 t stands with the wheels at 3.37 and 7.87 m,
// thrust 1.585 t.
TEST_F(VigaCarrilE2E, MomentoMaximoConUnaRuedaEnLaSeccion) {
    struct Caso {
        const char* vanos;
        double momento, x;
        const char* viga;
        const char *apoyo0, *apoyo1;
    };
    for (const Caso& k : {Caso{"1", 23.353, 3, "HEB  320", ": 0     12.87 t     1.25 t.", ": 1     12.87 t     1.25 t."},
                          Caso{"3", 18.945, 2.56, "HEB  300", ": 0     11.9 t     1.16 t.", ": 1     16.62 t     1.58 t."}}) {
        SCOPED_TRACE(k.vanos);
        const std::string capitulo = Capitulo(Calcula(Nave({k.vanos, "6", "8", "8", "4.5", "3"})));
        ASSERT_FALSE(capitulo.empty());
        EXPECT_NE(capitulo.find(std::string("VIGA SELECCIONADA: ") + k.viga), std::string::npos) << capitulo;
        const size_t i = capitulo.find("MOMENTO MAX.:");
        ASSERT_NE(i, std::string::npos) << capitulo;
        std::istringstream linea(capitulo.substr(i + 13, capitulo.find('\n', i) - i - 13));
        double momento = 0, x = 0;
        std::string tm, a;
        linea >> momento >> tm >> a >> x;
        EXPECT_NEAR(momento, k.momento, 0.01) << capitulo.substr(i, 80);
        EXPECT_NEAR(std::min(x, 6 - x), k.x, 0.01) << capitulo.substr(i, 80);
        for (const char* apoyo : {k.apoyo0, k.apoyo1})
            EXPECT_NE(capitulo.find(std::string("mero") + apoyo), std::string::npos) << capitulo;
    }
}

// The crane runs along the whole runway both ways and past each girder's end: one span of 7 m,
// wheels of 10 and 6 t 3 m apart, φ 1.2, HEB only. Each support is largest with the heavier wheel
// over it and the lighter one 3 m inside (the influence line 1 − x/L): 12 + 7.2·4/7 + gL/2 with the
// HEB 400's g = 0.15543 t/m, 16.658 t at BOTH supports, listed rounded down as 16.65 (support 1 used
// to list 14.6 t, the heavier wheel always first); thrust 0.1·16.114 = 1.61 t. The listing says
// which wheel leads: toward the girder's start for support 0, toward its end for support 1.
TEST_F(VigaCarrilE2E, LaRuedaMayorLlegaAAmbosApoyos) {
    const std::string capitulo = Capitulo(Calcula(Nave({"1", "7", "10", "6", "3", "3", "1.2"})));
    ASSERT_FALSE(capitulo.empty());
    EXPECT_NE(capitulo.find("VIGA SELECCIONADA: HEB  400"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find(": 0     16.65 t     1.61 t. (empuje transversal)  (rueda mayor delante, hacia el inicio de la viga)"),
              std::string::npos)
        << capitulo;
    EXPECT_NE(capitulo.find(": 1     16.65 t     1.61 t. (empuje transversal)  (rueda mayor delante, hacia el final de la viga)"),
              std::string::npos)
        << capitulo;
}

// A girder that passes under the estimated own weight and fails under its own is
// changed. One span of 6 m, wheels of 4 t × 1.25 3 m apart, HEB only. With the
// estimate 1.1·6·4·15/10⁴ = 0.0396 t/m the deflection needs, in closed form with the
// wheels at 1.5 and 4.5 m, EI·δ = 5·1.5·(3·6² − 4·1.5²)/24 + 5g·6⁴/384 = 31.61 t·m³, so
// I = 31.61/(21·10⁶·6/750) = 18,813 cm⁴ and the HEB 280 (19,270 cm⁴) passed; with its
// own 102.835 kg/m 32.67 t·m³, 19,448 cm⁴: it fails, and the HEB 300 (25,166 cm⁴,
// 116.965 kg/m) is chosen and checked with its weight. The largest moment then, under
// the first wheel at x = (7.5 + 3g)/(20/6 + g) = 2.275 m (listed at its mirror 6 − x,
// the wheels being equal): 1.5·(5·x·(9 − 2x)/6 + g·x·(6 − x)/2) = 13.398 t·m; the end
// shear 1.5·(7.5 + 3g) = 11.776 t.
TEST_F(VigaCarrilE2E, LaVigaQueNoPasaConSuPesoSeCambia) {
    const std::string capitulo = Capitulo(Calcula(Nave({"1", "6", "4", "4", "3", "3"})));
    ASSERT_FALSE(capitulo.empty());
    EXPECT_NE(capitulo.find("VIGA SELECCIONADA: HEB  300"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("PESO =  116.965 kg/m"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("MOMENTO MAX.: 13.39 tm.  a 3.72 m. del apoyo  1"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("ESF. CORTANTE APOYO , 2 : 11.77 t"), std::string::npos) << capitulo;
    const std::vector<std::string> d = Datos5();
    ASSERT_EQ(d.size(), 26u);
    EXPECT_EQ(d[25], "HEB  300");
}

// The welded girder alone, two spans of 8 m, wheels of 15 and 7.5 t 3.5 m apart, analysed with the
// estimate g = 1.1·8·12·15/10⁴ = 0.1584 t/m. Support 1's influence line ξ(3 − ξ²)/2 is flat over it,
// so its largest reaction has the wheels astride, 1.1 and 2.4 m off: 21.183 + 1.25gL = 22.767 t
// (the steps 22.72; the heavy wheel over it 22.24).
TEST_F(VigaCarrilE2E, SoloVigaArmada) {
    const std::string capitulo = Capitulo(Calcula(Nave({"2", "8", "12", "6", "3.5", "6"})));
    ASSERT_FALSE(capitulo.empty());
    EXPECT_NE(capitulo.find("SECCION SELECCIONADA"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find(": 1     22.76 t     2.11 t."), std::string::npos) << capitulo;
    EXPECT_EQ(capitulo.find("TENS. 1 ; "), capitulo.rfind("TENS. 1 ; "));
    Compara("e2e_viga_armada_t.rtd", capitulo);
    const std::vector<std::string> d = Datos5();
    ASSERT_EQ(d.size(), 26u);
    EXPECT_EQ(d[25], "Viga Armada");
    EXPECT_GT(std::stod(d[13]), 0);
}

// The harness's hall with a crane (five spans of 5 m, IPN + UPN, steel A-42 of
// the shipped library): the chain runs through the runway to its end.
TEST_F(VigaCarrilE2E, NaveDelArnesHastaElFinal) {
    PreparaTablas();
    const std::string listado = Calcula(e2e::PorticoAcero("1", "SSSSSSSSSSSSSSNSNN", e2e::NaveConVigaCarril()));
    const std::string capitulo = Capitulo(listado);
    ASSERT_FALSE(capitulo.empty()) << listado;
    EXPECT_NE(capitulo.find("Acero A-42"), std::string::npos) << capitulo;
    EXPECT_NE(capitulo.find("VIGA SELECCIONADA: IPN "), std::string::npos) << capitulo;
    EXPECT_NE(listado.find("VIGAS-CARRIL"), std::string::npos);
    EXPECT_EQ(Datos5().at(25).substr(0, 3), "IPN");
}

// Wheels farther apart than the runway is long: a data error, the run ends
// non-zero and the user's model stays as it was.
TEST_F(VigaCarrilE2E, RuedasMasSeparadasQueLaVigaEsUnError) {
    const std::string modelo = Nave({"1", "6", "10", "10", "7", "3"});
    const e2e::Salida s = MotorE2E::Calcula("nave.kse", modelo);
    EXPECT_NE(s.estado, 0);
    EXPECT_NE(s.Todo().find("viga carril"), std::string::npos) << s.Todo();
    EXPECT_NE(s.Todo().find("separaci"), std::string::npos) << s.Todo();
    EXPECT_EQ(pruebas::LeeBytes(Usuario("nave.kse")), modelo);
}

}  // namespace
