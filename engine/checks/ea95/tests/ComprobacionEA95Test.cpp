#include "engine/checks/ea95/COMPSECW.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/ErrorMotor.h"
#include "platform/base/tests/Entorno.h"
#include "engine/trabajo/tests/ContextoPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <filesystem>
#include <functional>
#include <random>

namespace fs = std::filesystem;
using namespace motor;

namespace {

using pruebas_trabajo::Contexto;

// The listing files of one test in its own program folder; the text once closed.
class Listado {
public:
    explicit Listado(const std::string& nombre) {
        carpeta_ = pruebas::CarpetaTemporal() / ("listado_" + nombre);
        fs::create_directories(carpeta_);
        IMPRESWI::EntornoListado e;
        e.carpetaPrograma = carpeta_.string() + "/";
        IMPRESWI::FijaEntorno(e);
        int16_t impresora = 0;
        IMPRESWI::AbreImpresora("LISTADO", "W", impresora);
    }
    ~Listado() { Cierra(); }
    std::string Texto() {
        Cierra();
        return pruebas::LeeBytes(IMPRESWI::DaFicheroResultado(".1"));
    }

private:
    void Cierra() {
        if (abierto_) IMPRESWI::CierraImpresora();
        abierto_ = false;
    }
    fs::path carpeta_;
    bool abierto_ = true;
};

// IPE 200: A = 28.5 cm², Wz = 194 cm³, Wy = 28.5 cm³.
constexpr float kA = 28.5f, kWz = 194, kWy = 28.5f;

}  // namespace

// Hand calculations of σ = ω·N/A + M/W (N in t, M in t·m, σ in kp/cm²).
TEST(TensionesEA95, CompresionFlexionYCombinadaComoACalculoManual) {
    struct Caso {
        float N, MZ, MY, omega;
        bool pandeo;
        std::array<float, 6> esperado;
    };
    const float sN = 10000 / kA;         // 350.877
    const float sZ = 200000 / kWz;       // 1030.928
    const float sY = 50000 / kWy;        // 1754.386
    const Caso casos[] = {
        // pure compression, ω = 2: slot 1 = 2·350.9 = 701.8; slot 2 carries it with MZ = 0
        {-10, 0, 0, 2.0f, true, {sN, 2 * sN, 2 * sN, 0, 0, 0}},
        // compression and strong-axis bending
        {-10, 2, 0, 2.0f, true, {sN + sZ, 2 * sN, 2 * sN + sZ, 0, 0, 0}},
        // compression and both moments
        {-10, 2, 0.5f, 1.5f, true, {sN + sZ + sY, 1.5f * sN, 0, 0, 1.5f * sN + sZ + sY, 0}},
        // weak-axis moment only
        {-10, 0, 0.5f, 1.5f, true, {sN + sY, 1.5f * sN, 0, 1.5f * sN + sY, 0, 0}},
        // tension: no ω slots
        {10, 2, 0, 2.0f, true, {sN + sZ, 0, 0, 0, 0, 0}},
        // outside the buckling zone or a beam: no ω slots
        {-10, 2, 0, 2.0f, false, {sN + sZ, 0, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        const auto s = COMPSECW::TensionesEstacion(c.N, c.MZ, c.MY, kA, kWz, kWy, c.omega, c.pandeo);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(s[k], c.esperado[k], 0.05) << "N=" << c.N << " ranura " << k;
    }
}

TEST(TensionesEA95, ZonaDePandeoComparaCoeficientesNoLongitudes) {
    struct Caso {
        bool traslacional;
        double bz, by;
        bool viga;
        int primera, ultima;
    };
    const Caso casos[] = {
        {false, 0.7, 1.0, false, 6, 14},   // a 5 m column with β 0.7 (Lk 3.5 m) stays central
        {true, 0.7, 0.5, false, 6, 14},    // both coefficients at most 1
        {true, 0, 1, false, 0, 20},        // sway without a coefficient
        {false, 2.0, 1.0, false, 0, 20},   // a sway-like coefficient takes the whole bar
        {false, 2.0, 1.0, true, 6, 14},    // not for a beam
        {false, 0, 0, false, 6, 14},
    };
    for (const Caso& c : casos) {
        const auto z = COMPSECW::DaZonaPandeo(c.traslacional, c.bz, c.by, c.viga);
        EXPECT_EQ(z.primera, c.primera) << c.bz << " " << c.by;
        EXPECT_EQ(z.ultima, c.ultima) << c.bz << " " << c.by;
    }
}

TEST(TensionesEA95, MaximosPrimerIgualGanaYEstacionesReforzadasSoloCuentanEnExtremos) {
    TensionesBarra S{};
    S[3][0][2] = 900;
    S[3][1][0] = 900;   // equal, later combination: does not replace
    S[0][0][0] = 1500;  // inside a reinforced zone
    S[20][2][1] = 1200;
    auto m = COMPSECW::BuscaMaximos(S, 3, 2, 18);
    EXPECT_FLOAT_EQ(m.barra.valor, 900);
    EXPECT_EQ(m.barra.estacion, 3);
    EXPECT_EQ(m.barra.combinacion, 1);
    EXPECT_EQ(m.barra.ranura, 2);
    EXPECT_FLOAT_EQ(m.origen.valor, 1500);
    EXPECT_FLOAT_EQ(m.extremo.valor, 1200);
    EXPECT_EQ(m.extremo.combinacion, 3);
    m = COMPSECW::BuscaMaximos(S, 3, 0, 20);
    EXPECT_FLOAT_EQ(m.barra.valor, 1500);
}

// ---------------------------------------------------------------- span deflections

namespace {

// One uniform load q (t/m) in load case 0 on a simply supported span: M(x) = q·x·(L − x)/2.
LeyesEsfuerzos CargaUniforme(double q, double L, int H) {
    LeyesEsfuerzos F(ColumnasPorHipotesis(H));
    for (int j = 0; j < kEstaciones; ++j) {
        const double x = j * L / 20;
        F(j, 0, kMomentoPlano) = static_cast<float>(q * x * (L - x) / 2);
    }
    return F;
}

COMPSECW::DatosFlecha Ipe300(double L) {
    COMPSECW::DatosFlecha d;
    d.L = L;
    d.E = 2100000;
    d.InerciaZ = 8356;
    d.Iz.fill(8356);
    return d;
}

}  // namespace

TEST(FlechasVigas, VanoBiapoyadoComo5qL4Entre384EI) {
    const double q = 1, L = 6;
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1.35f;
    SIMPLIF::TablaHipotesis h{};
    std::array<float, kRanurasHipotesis> creep{};
    creep.fill(1);
    auto d = Ipe300(L);
    const auto r = COMPSECW::CalculaDeformadas(0, d, t, 1, 1, CargaUniforme(q, L, 1), h, creep);
    const double EI = 8356 * 21000000.0 / 1e8;  // t·m²
    const double exacta = 5 * q * std::pow(L, 4) / (384 * EI);
    EXPECT_NEAR(r.C[0][10][0], 0.013046875 * q * std::pow(L, 4) / EI, 1e-7);
    EXPECT_NEAR(r.fv, exacta, 0.003 * exacta);  // the station sum is 0.2 % above the exact value
    EXPECT_NEAR(r.fa, r.fv, 1e-7);
    EXPECT_EQ(r.cv, 1);
    EXPECT_EQ(r.ca, 1);

    d.PCONTRAFLECHA = 5;  // mm, deducted from the total only
    const auto c = COMPSECW::CalculaDeformadas(0, d, t, 1, 1, CargaUniforme(q, L, 1), h, creep);
    EXPECT_NEAR(c.fv, r.fv - 0.005, 1e-6);
    EXPECT_NEAR(c.fa, r.fa, 1e-7);
}

// The code modes' serviceability combinations (DB SE 4.3.3) with creep
// (DB SE-M 5.1, EN 1995-1-1 2.2.3): G 1 t/m (permanent), Q 1 t/m (residential,
// ψ0 0.7, ψ2 0.3), S 0.5 t/m (snow below 1000 m, ψ0 0.5, ψ2 0) on 6 m;
// combination 1 = 1.35 G + 1.5 Q + 0.75 S (Q leads), 2 = 1.35 G + 1.05 Q + 1.5 S
// (S leads). With δ0 = 5·1·6⁴/384EI and kdef of DB SE-M table 5.1 (glulam 0.6,
// 0.8, 2.0 in service classes 1 to 3; steel none):
//   quasi-permanent, both: G(1 + kdef) + 0.3·Q(1 + kdef)       = 1.3(1 + kdef)·δ0
//   characteristic 1: G·kdef + Q(1 + 0.3kdef) + 0.5·S(0.5 + 0) = (1.25 + 1.3kdef)·δ0
//   characteristic 2: G·kdef + 0.5·S(1 + 0) + Q(0.7 + 0.3kdef) = (1.2 + 1.3kdef)·δ0
TEST(FlechasVigas, CombinacionesDeServicioConFluencia) {
    const double L = 6;
    SIMPLIF::TablaHipotesis h{};
    h[1].CATEGORIA = 1;
    h[2].CATEGORIA = 2;
    h[3].CATEGORIA = 11;
    TablaCombinaciones t{};
    const float coeficientes[2][3] = {{1.35f, 1.5f, 0.75f}, {1.35f, 1.05f, 1.5f}};
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 3; ++k) t.COEFICIENTES[k][c] = coeficientes[c][k];
    LeyesEsfuerzos F(ColumnasPorHipotesis(3));
    const double q[3] = {1, 1, 0.5};
    for (int j = 0; j < kEstaciones; ++j)
        for (int k = 0; k < 3; ++k) {
            const double x = j * L / 20;
            F(j, k, kMomentoPlano) = static_cast<float>(q[k] * x * (L - x) / 2);
        }
    struct Caso {
        const char* que;
        bool acero;
        double E, I, kdef;  // kp/cm², cm⁴
    };
    const Caso casos[] = {
        {"IPE 300 S275", true, 2100000, 8356, 0},
        {"GL24h 160x400, clase 1", false, 116000, 16 * 40 * 40 * 40 / 12.0, 0.6},
        {"GL24h 160x400, clase 2", false, 116000, 16 * 40 * 40 * 40 / 12.0, 0.8},
        {"GL24h 160x400, clase 3", false, 116000, 16 * 40 * 40 * 40 / 12.0, 2.0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        COMPSECW::DatosFlecha d;
        d.L = L;
        d.E = k.E;
        d.InerciaZ = k.I;
        d.Iz.fill(k.I);
        d.acero = k.acero;
        d.servicio = true;
        // 1 + ψ2·kdef of each load case.
        std::array<float, kRanurasHipotesis> fluencia{};
        fluencia.fill(1);
        fluencia[0] = static_cast<float>(1 + k.kdef);
        fluencia[1] = static_cast<float>(1 + 0.3 * k.kdef);
        const auto r = COMPSECW::CalculaDeformadas(0, d, t, 3, 2, F, h, fluencia);
        const double EI = k.I * 10 * k.E / 1e8;
        const double d0 = 5 * std::pow(L, 4) / (384 * EI);
        const double casiPermanente = 1.3 * (1 + k.kdef) * d0, caracteristica = (1.25 + 1.3 * k.kdef) * d0;
        EXPECT_NEAR(r.fv, casiPermanente, 0.003 * casiPermanente);
        EXPECT_NEAR(r.fa, caracteristica, 0.003 * caracteristica);
        EXPECT_EQ(r.cv, 1);
        EXPECT_EQ(r.ca, 1);
        EXPECT_NEAR(r.C[1][10][1], (1.2 + 1.3 * k.kdef) * d0, 0.003 * (1.2 + 1.3 * k.kdef) * d0);
    }
}

// A glulam beam tapering from 40 to 80 cm deep (b 16 cm, E 116 000 kp/cm²),
// simply supported over 10 m under 1 t/m: deflection at x by the virtual
// work ∫ M·m_x/(E·I) dx, Simpson's rule on 20 000 strips: 42.39 mm at
// mid-span, 43.10 mm at 0.45 L, where the station lines peak. The stiffness
// of mid-length alone (h 60 cm) gives 5qL⁴/384EI = 38.98 mm, 10 % short.
TEST(FlechasVigas, CantoVariableIntegraLaRigidezALoLargoDeLaBarra) {
    const double L = 10, q = 1, b = 16, E = 116000;
    auto I = [&](double x) { const double h = 40 + 40 * x / L; return b * h * h * h / 12; };  // cm⁴
    const double EIm = E * 10 * 1e-8;  // t·m² per cm⁴
    auto trabajoVirtual = [&](double a) {
        const int n = 20000;
        double integral = 0;
        for (int i = 0; i <= n; ++i) {
            const double x = L * i / n, M = q * x * (L - x) / 2, m = x <= a ? x * (L - a) / L : a * (L - x) / L;
            integral += (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2)) * M * m / (EIm * I(x));
        }
        return integral * L / n / 3;
    };
    const double centro = trabajoVirtual(L / 2), maxima = trabajoVirtual(0.45 * L);
    EXPECT_NEAR(centro, 0.04239, 5e-6);
    EXPECT_NEAR(maxima, 0.04310, 5e-6);

    COMPSECW::DatosFlecha d;
    d.L = L;
    d.E = E;
    d.InerciaZ = I(L / 2);
    for (int j = 0; j < kEstaciones; ++j) d.Iz[j] = I(j * L / 20);
    d.acero = false;
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1;
    SIMPLIF::TablaHipotesis h{};
    std::array<float, kRanurasHipotesis> creep{};
    creep.fill(1);
    const auto mitad = COMPSECW::CalculaDeformadas(0, d, t, 1, 1, CargaUniforme(q, L, 1), h, creep);
    EXPECT_NEAR(mitad.C[0][10][0], 5 * q * std::pow(L, 4) / (384 * EIm * I(L / 2)), 2e-4);
    d.inerciaPorEstacion = true;
    const auto r = COMPSECW::CalculaDeformadas(0, d, t, 1, 1, CargaUniforme(q, L, 1), h, creep);
    EXPECT_NEAR(r.C[0][10][0], centro, 0.003 * centro);
    EXPECT_NEAR(r.C[0][9][0], maxima, 0.003 * maxima);
    EXPECT_NEAR(r.fv, maxima, 0.003 * maxima);
    // A constant depth keeps its deflection to the bit.
    auto c = Ipe300(6);
    const auto antes = COMPSECW::CalculaDeformadas(0, c, t, 1, 1, CargaUniforme(q, 6, 1), h, creep);
    c.inerciaPorEstacion = true;
    EXPECT_EQ(COMPSECW::CalculaDeformadas(0, c, t, 1, 1, CargaUniforme(q, 6, 1), h, creep).fv, antes.fv);
}

TEST(FlechasVigas, SignosOpuestosNoSeRestanYCombinacionVaciaDaCero) {
    const double L = 5;
    LeyesEsfuerzos F(ColumnasPorHipotesis(2));
    for (int j = 0; j < kEstaciones; ++j) {
        const double x = j * L / 20;
        F(j, 0, kMomentoPlano) = static_cast<float>(x * (L - x) / 2);          // down
        F(j, 1, kMomentoPlano) = static_cast<float>(-0.4 * x * (L - x) / 2);   // up, smaller
    }
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1;
    t.COEFICIENTES[1][0] = 1.5f;
    SIMPLIF::TablaHipotesis h{};
    std::array<float, kRanurasHipotesis> creep{};
    const auto solo = COMPSECW::CalculaDeformadas(0, Ipe300(L), t, 1, 1, F, h, creep);
    const auto ambas = COMPSECW::CalculaDeformadas(0, Ipe300(L), t, 2, 2, F, h, creep);
    EXPECT_NEAR(ambas.C[0][10][0], solo.C[0][10][0], 1e-7);  // the upward case is dropped, not subtracted
    EXPECT_EQ(ambas.C[0][10][1], 0);                          // combination 2 has no load case
}

TEST(FlechasVigas, ZonaReforzadaDeTodaLaBarraNoSaleDeLasEstaciones) {
    const double L = 6;
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1;
    SIMPLIF::TablaHipotesis h{};
    std::array<float, kRanurasHipotesis> creep{};
    const auto base = COMPSECW::CalculaDeformadas(0, Ipe300(L), t, 1, 1, CargaUniforme(1, L, 1), h, creep);
    for (int extremo = 0; extremo < 2; ++extremo) {
        auto d = Ipe300(L);
        (extremo == 0 ? d.PorcentajeLongitudRefuerzoI : d.PorcentajeLongitudRefuerzoD) = 100;
        (extremo == 0 ? d.PorcentajeInerciaRefuerzoI : d.PorcentajeInerciaRefuerzoD) = 100;
        const auto r = COMPSECW::CalculaDeformadas(0, d, t, 1, 1, CargaUniforme(1, L, 1), h, creep);
        EXPECT_NEAR(r.fv, base.fv, 1e-7) << extremo;  // uniform inertia: ratio 1 at every station
    }
}

// A moment that is not a number spoils every station's deflection, the
// supports' too (its term there is NaN·0): nothing may skip it as a zero term.
TEST(FlechasVigas, UnMomentoQueNoEsNumeroNoSeDaPorCero) {
    const double L = 6;
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1;
    SIMPLIF::TablaHipotesis h{};
    std::array<float, kRanurasHipotesis> creep{};
    for (const int estacion : {0, 10, 20}) {
        auto F = CargaUniforme(1, L, 1);
        F(estacion, 0, kMomentoPlano) = std::numeric_limits<float>::quiet_NaN();
        const auto r = COMPSECW::CalculaDeformadas(0, Ipe300(L), t, 1, 1, F, h, creep);
        for (const int l : {0, 10, 20}) EXPECT_TRUE(std::isnan(r.C[0][l][0])) << estacion << " " << l;
    }
}

namespace {

// The deflection lines term by term: each station's sum over the stations
// in order, each term the product then the quotient, and the combination's
// positive and other terms summed apart in load-case order.
FlechasCombinadas FlechasTerminoATermino(const COMPSECW::DatosFlecha& d, TablaCombinaciones tabla, int H6, int T7,
                                         const LeyesEsfuerzos& F, const SIMPLIF::TablaHipotesis& hip,
                                         const std::array<float, kRanurasHipotesis>& t) {
    const double EI = d.InerciaZ * 10 * d.E / 1e8, L = d.L;
    COMMESUP::DaHipotesisDominante(T7, H6, tabla);
    const bool reforzada = d.PorcentajeLongitudRefuerzoI != 0 || d.PorcentajeLongitudRefuerzoD != 0;
    const double a = d.PorcentajeInerciaRefuerzoI != 0 ? d.PorcentajeLongitudRefuerzoI / 100.0 : 0;
    const double b = d.PorcentajeInerciaRefuerzoD != 0 ? d.PorcentajeLongitudRefuerzoD / 100.0 : 0;
    std::array<double, kEstaciones> r{};
    for (int j = 0; j < kEstaciones; ++j) {
        r[j] = 1;
        const double x = j * L / 20;
        if (reforzada && x <= a * L) r[j] = (d.Iz[j] + d.Iz[std::min(j + 1, 20)]) / (2 * d.Iz[10]);
        else if (reforzada && x >= L - b * L) r[j] = (d.Iz[j] + d.Iz[std::max(j - 1, 0)]) / (2 * d.Iz[10]);
    }
    std::array<std::array<double, kRanurasHipotesis>, kEstaciones> delta{};
    for (int l = 0; l < kEstaciones; ++l)
        for (int j = 0; j < kEstaciones; ++j) {
            const double m = l < j ? double(20 - j) * l : double(j) * (20 - l);
            for (int h = 0; h < std::min(H6, F.Columnas()); ++h)
                delta[l][h] += double(F(j, h, kMomentoPlano)) * L * L * m / (8000 * EI * r[j]);
        }
    FlechasCombinadas C{};
    for (int p = 0; p < 2; ++p)
        for (int m = 0; m < T7; ++m)
            for (int l = 0; l < kEstaciones; ++l) {
                double pos = 0, neg = 0;
                for (int h = 0; h < H6; ++h) {
                    const float coef = tabla.COEFICIENTES[h][m];
                    std::array<float, kRanurasHipotesis> sinFluencia;
                    sinFluencia.fill(1);
                    const double f =
                        ((coef > 0) - (coef < 0)) *
                        (d.servicio ? double(COMPSECW::FactorFlechaServicio(p, tabla, m, h, hip, d.acero ? sinFluencia : t))
                         : d.acero  ? 1.0
                                    : double(COMPSECW::DaCoeficienteFlecha(p, tabla, m, h, hip, t)));
                    const double v = f * delta[l][h];
                    (v > 0 ? pos : neg) += v;
                }
                C[p][l][m] = static_cast<float>(std::fabs(pos) > std::fabs(neg) ? pos : neg);
            }
    return C;
}

}  // namespace

// Every station, combination and pass bit for bit as the term-by-term sums:
// many load cases, signs that cancel, zero and −0 moments, reinforced ends
// (a divisor per station), timber creep, the serviceability combinations,
// moments that are not finite, and frames whose combinations take a few of
// their load cases (a value that is not finite in a load case that no
// combination takes still spoils every sum; a huge one must not overflow
// unnoticed).
TEST(FlechasVigas, SumasComoTerminoATermino) {
    struct Caso {
        const char* nombre;
        int H, T;
        bool acero, reforzada;
        float especial;  // put at a station of load case 1 when not 0
        int conCeros;    // every n-th moment 0 or −0
        int tomadas = 1; // the combinations take every n-th load case only
        bool servicio = false;
        double E = 2100000;
        double L = 7.5;
        int estacion = 7;  // of the special value
    };
    const float infinito = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Caso casos[] = {
        {"una hipótesis", 1, 1, true, false, 0, 0},
        {"cinco, acero", 5, 5, true, false, 0, 3},
        {"41 hipótesis, 5 combinaciones", 41, 5, true, false, 0, 0},
        {"41 por 41, reforzada", 41, 41, true, true, 0, 4},
        {"madera con fluencia", 12, 7, false, false, 0, 5},
        {"madera reforzada", 40, 9, false, true, 0, 0},
        {"infinito", 6, 3, true, false, infinito, 0},
        {"no es número", 6, 3, false, false, nan, 0},
        {"momento enorme", 3, 2, true, false, 3e38f, 0},
        {"pocas hipótesis por combinación", 40, 5, true, false, 0, 6, 7},
        {"pocas, servicio, acero", 40, 5, true, false, 0, 0, 5, true},
        {"pocas, servicio, madera", 40, 6, false, true, 0, 4, 3, true},
        {"no es número donde ninguna combinación mira", 12, 3, true, false, nan, 0, 4},
        {"infinito donde ninguna combinación mira", 12, 3, false, false, infinito, 0, 4, true},
        {"menos infinito donde ninguna combinación mira", 12, 3, true, false, -infinito, 0, 4},
        {"término que desborda donde ninguna combinación mira", 12, 3, true, false, 3e38f, 0, 4, false, 1e-280},
        {"M·L² que desborda en un apoyo", 12, 3, true, false, 1e10f, 0, 4, false, 2100000, 1e150, 0},
    };
    std::mt19937 azar(2024);
    std::uniform_real_distribution<float> valor(-50, 50);
    std::uniform_int_distribution<int> coeficiente(-2, 3);
    for (const Caso& k : casos) {
        LeyesEsfuerzos F(ColumnasPorHipotesis(k.H));
        int n = 0;
        for (int j = 0; j < kEstaciones; ++j)
            for (int h = 0; h < k.H; ++h) {
                float v = valor(azar);
                if (k.conCeros && ++n % k.conCeros == 0) v = (n / k.conCeros) % 2 ? 0.0f : -0.0f;
                F(j, h, kMomentoPlano) = v;
            }
        if (k.especial != 0) F(k.estacion, std::min(1, k.H - 1), kMomentoPlano) = k.especial;
        TablaCombinaciones t{};
        for (int m = 0; m < k.T; ++m)
            for (int h = 0; h < k.H; ++h)
                if (h % k.tomadas == 0) t.COEFICIENTES[h][m] = 0.5f * static_cast<float>(coeficiente(azar));
        SIMPLIF::TablaHipotesis hip{};
        for (int h = 0; h < k.H; ++h) hip[h].CATEGORIA = h % 3 == 0 ? 1 : h % 3 == 1 ? 2 : 11;
        std::array<float, kRanurasHipotesis> creep{};
        for (size_t h = 0; h < creep.size(); ++h) creep[h] = 1 + 0.1f * static_cast<float>(h % 7);
        auto d = Ipe300(k.L);
        d.acero = k.acero;
        d.servicio = k.servicio;
        d.E = k.E;
        d.PCONTRAFLECHA = 3;
        if (k.reforzada) {
            d.PorcentajeLongitudRefuerzoI = d.PorcentajeInerciaRefuerzoI = 25;
            d.PorcentajeLongitudRefuerzoD = d.PorcentajeInerciaRefuerzoD = 10;
            for (int j = 0; j < kEstaciones; ++j) d.Iz[j] = 8356 * (1 + 0.37 * std::abs(j - 10));
        }
        const auto r = COMPSECW::CalculaDeformadas(0, d, t, k.H, k.T, F, hip, creep);
        const auto e = FlechasTerminoATermino(d, t, k.H, k.T, F, hip, creep);
        EXPECT_EQ(std::memcmp(&r.C, &e, sizeof r.C), 0) << k.nombre;
    }
}

TEST(FlechasVigas, FicherosDeFlechasEnSuPosicion) {
    auto c = Contexto("flechas");
    COMPSECW::GrabaFlechasVigas(c, 2, {2, 0.01f, 0.02f, 3, 4});
    RegistroFlechaVano r;
    COMPSECW::LeeFlechasVigas(c, 2, r);
    EXPECT_EQ(r.BARRA, 2);
    EXPECT_FLOAT_EQ(r.TOTAL, 0.02f);
    EXPECT_EQ(r.COMBINACIONTOTAL, 4);
    EXPECT_EQ(fs::file_size(c.Ruta(FicheroTrabajo::FLSEGORD)), 3u * 14 - 1 + 14);
    FlechasCombinadas C{};
    C[1][20][40] = 0.5f;
    C[0][0][0] = 0.25f;
    COMPSECW::GrabaFlechaVigasCombinadas(c, 0, C);
    const std::string b = pruebas::LeeBytes(c.Ruta(FicheroTrabajo::FLVIGCOM));
    ASSERT_EQ(b.size(), 6888u * 2 - 1);
    float ultimo;
    std::memcpy(&ultimo, b.data() + b.size() - 4, 4);
    EXPECT_FLOAT_EQ(ultimo, 0.5f);
    FlechasCombinadas L{};
    COMPSECW::LeeFlechaVigasCombinadas(c, 0, L);
    EXPECT_FLOAT_EQ(L[0][0][0], 0.25f);
}

// ---------------------------------------------------------------- ratio files, fire, out-of-code list

TEST(FicherosComprobacion, TensionesDivideEntreFyYFyNuloCuentaComoUno) {
    TensionesBarra S{};
    S[0][0][0] = 1375;
    S[0][1][3] = -2750;  // magnitude counts
    S[20][0][4] = 550;
    S[20][2][4] = 9999;  // combination beyond T: not counted
    COMPSECW::FicheroLineas f;
    COMPSECW::AlmacenaTensionBarra(4, 2750, 2, S, 5, f);
    COMPSECW::AlmacenaTensionBarra(5, 0, 2, S, 5, f);
    const std::string& t = f.Contenido();
    EXPECT_EQ(t.find(" 4; 1; 0; 0;"), 0u);
    EXPECT_NE(t.find("; .2\r\n"), std::string::npos);
    EXPECT_NE(t.find(" 5; 2750; 0;"), std::string::npos);
}

// The accidental combination G + ψ1·Q1 + Σ ψ2·Qi (DB SE 4.2.2, table 4.2): every
// factor is mapped, whatever it was; the leading variable case is the one with
// the largest factor. Cases: 1 permanent; 2 residential (ψ1 0.5, ψ2 0.3); 3 snow
// below 1000 m (ψ1 0.2, ψ2 0); 4 wind (ψ1 0.5, ψ2 0); 5 a category without factors.
TEST(FicherosComprobacion, CoeficientesDeFuegoDeLaCombinacionAccidental) {
    SIMPLIF::TablaHipotesis h{};
    h[1].CATEGORIA = 1;
    h[2].CATEGORIA = 2;
    h[3].CATEGORIA = 11;
    h[4].CATEGORIA = 12;
    h[5].CATEGORIA = 99;
    struct Caso {
        std::array<float, 5> fria, fuego;
    };
    const Caso casos[] = {
        {{1.35f, 1.5f, 0.75f, 0.9f, 0}, {1, 0.5f, 0, 0, 0}},     // use leads, snow and wind accompany
        {{0.8f, 1.05f, 1.5f, 0.9f, 0}, {1, 0.3f, 0.2f, 0, 0}},   // snow leads; favourable G is 1
        {{1.35f, 1.05f, 0.75f, 1.5f, 0}, {1, 0.3f, 0, 0.5f, 0}}, // wind leads
        {{1.5f * 0.9f, 0, 0, 0, 1.33f}, {1, 0, 0, 0, 1.33f}},    // no variable case; no factors: kept
        {{1.35f, -1.5f, 0, 0, 0}, {1, -0.5f, 0, 0, 0}},          // a negative factor keeps its sign
    };
    TablaCombinaciones t{};
    for (size_t c = 0; c < std::size(casos); ++c)
        for (size_t k = 0; k < 5; ++k) t.COEFICIENTES[k][c] = casos[c].fria[k];
    COMPSECW::AplicaCoeficientesFuego(false, std::size(casos), 5, h, t);
    for (size_t c = 0; c < std::size(casos); ++c)
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(t.COEFICIENTES[k][c], casos[c].fria[k]);
    COMPSECW::AplicaCoeficientesFuego(true, std::size(casos), 5, h, t);
    for (size_t c = 0; c < std::size(casos); ++c)
        for (size_t k = 0; k < 5; ++k)
            EXPECT_FLOAT_EQ(t.COEFICIENTES[k][c], casos[c].fuego[k]) << "combinacion " << c + 1 << " caso " << k + 1;
}

TEST(FicherosComprobacion, BarraFueraDeNormaCodigoYTextoDeLaLista) {
    Listado listado("fueranorma");
    RegistroBarra b;
    std::vector<std::string> lista;
    int16_t lineas = 0;
    COMPSECW::ImprimeBarraFueraDeNorma(7, b, {1, 1, 0}, lista, lineas);
    EXPECT_EQ(b.CODIGOFUERANORMA, 3);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0], "");
    EXPECT_EQ(lista[1], "Barra : 7 fuera de norma por: tensi\xA2n -  esbeltez");
    COMPSECW::ImprimeBarraFueraDeNorma(8, b, {0, 0, 2}, lista, lineas);
    EXPECT_EQ(b.CODIGOFUERANORMA, 4);
    EXPECT_EQ(lista[2], "Barra : 8 fuera de norma por: flecha");
    COMPSECW::ImprimeBarraFueraDeNorma(9, b, {0, 0, 0}, lista, lineas);
    EXPECT_EQ(b.CODIGOFUERANORMA, 0);
    EXPECT_EQ(lista.size(), 3u);
    EXPECT_EQ(lineas, 2);
    // A code check names the check that refused the bar instead of "tensión".
    COMPSECW::ImprimeBarraFueraDeNorma(10, b, {1, 0, 2}, lista, lineas, "pandeo lateral");
    EXPECT_EQ(b.CODIGOFUERANORMA, 5);
    EXPECT_EQ(lista[3], "Barra : 10 fuera de norma por: pandeo lateral -  flecha");
    lista.pop_back();
    lineas = 2;
    int16_t pagina = 1;
    COMPSECW::ImprimeRelacionBarrasFueraDeNorma(lista, lineas, pagina, 0, 60, false, "Proyecto :x");
    const std::string t = listado.Texto();
    EXPECT_NE(t.find("########## Atención barra fuera de norma por: tensión -  esbeltez"), std::string::npos);
    EXPECT_NE(t.find("RELACION DE BARRAS FUERA DE NORMA O MUY ESBELTAS"), std::string::npos);
    EXPECT_NE(t.find("Barra : 8 fuera de norma por: flecha"), std::string::npos);
}

// β = i·λ/(100·L) cut to hundredths: a β of 1 that the slenderness brings back a
// hair below 1 prints 1, a real 0.995 prints 0.99. IPE 300: iy = 3.35 cm, L 5 m.
TEST(Pandeo, BetaCortadaACentesimas) {
    const double iy = std::sqrt(604 / 53.8);
    const struct {
        double i, lambda, L, beta;
    } casos[] = {
        {iy, 100 * 1.0 * 5 / iy, 5, 1.00}, {iy, 100 * 0.7f * 5 / iy, 5, 0.70}, {iy, 100 * 0.995 * 5 / iy, 5, 0.99},
        {iy, 100 * 2.0f * 3.3f / iy, 3.3f, 2.00}, {iy, 50, 0, 0},
    };
    for (const auto& k : casos) EXPECT_DOUBLE_EQ(COMPSECW::BetaPandeo(k.i, k.lambda, k.L), k.beta) << k.lambda;
}

TEST(FicherosComprobacion, SinBarrasFueraDeNormaTodasCumplen) {
    Listado listado("todascumplen");
    std::vector<std::string> lista;
    int16_t lineas = 0, pagina = 3;
    COMPSECW::ImprimeRelacionBarrasFueraDeNorma(lista, lineas, pagina, 0, 60, false, "Proyecto :x");
    EXPECT_NE(listado.Texto().find("Todas las barras cumplen"), std::string::npos);
    EXPECT_NE(listado.Texto().find("XIII -3"), std::string::npos);
}

// ---------------------------------------------------------------- battens and the information record

TEST(Presillas, DosUPNEnCajonMedidasDeLaTablaYDistanciaNulaSeOmite) {
    RegistroBarra b;
    b.TIPO = 1;
    b.CLASE = 1;
    b.LONGITUD = 4;
    b.SEPPERF = 200;
    SeccionPresillas s;
    s.RadioGiroMinimo = 2;
    s.Area = 64.4f;
    s.PosicionEjeY = 2;
    s.PosicionPresillas = 'Y';
    std::vector<std::array<float, 2>> V{{0.5f, -0.5f}}, N{{-10, -10}};
    auto r = COMPSEC2::CalculoPresillas(0, b, s, -10, V, N, 2600, {});
    ASSERT_TRUE(r.calculada);
    EXPECT_FLOAT_EQ(r.lb, 18);  // SEPPERF/10 − 2
    EXPECT_FLOAT_EQ(r.h0, 16);  // SEPPERF/10 − 2·e
    EXPECT_EQ(r.dimensiones[1], 90);  // hb = lb/2 = 9 cm
    EXPECT_FLOAT_EQ(r.a0, 100);       // 50·i1 for a compressed bar
    EXPECT_NE(r.textos[2].find("\xE5 = "), std::string::npos);

    b.ALTOPRESILLA = 120;
    r = COMPSEC2::CalculoPresillas(0, b, s, -10, V, N, 2600, {});
    EXPECT_EQ(r.dimensiones[1], 120);

    // Profiles whose chord distance comes out 0: the check is skipped with a message, never a division by 0.
    RegistroBarra c = b;
    c.SEPPERF = 20;
    s.PosicionEjeY = 1;
    r = COMPSEC2::CalculoPresillas(3, c, s, -10, V, N, 2600, {});
    EXPECT_FALSE(r.calculada);
    EXPECT_NE(r.aviso.find("Barra 3"), std::string::npos);

    // In tension everywhere: no shear to carry, the short text only.
    r = COMPSEC2::CalculoPresillas(0, b, s, 5, V, {{5, 5}}, 2600, {});
    ASSERT_TRUE(r.calculada);
    EXPECT_EQ(r.textos[0].rfind("   Presillas=", 0), 0u);
    EXPECT_TRUE(r.textos[1].empty());
}

// ---------------------------------------------------------------- free nodes

namespace {
// Three nodes on a line: A at x = 0, P at x = 2, B at x = 8; Y displacements of load case 0 (m).
struct TresNudos {
    DesplazamientosNudos desp = DesplazamientosNudos(3);
    CoordenadasNudos xyz{{0, 0, 0}, {2, 0, 0}, {8, 0, 0}};
    TresNudos(float a, float p, float b) {
        desp[0][1][0] = a;
        desp[1][1][0] = p;
        desp[2][1][0] = b;
    }
};
FlechaNudoLibre Definicion(float admisible, float variable = 0) {
    FlechaNudoLibre d;
    d.NUDO = 1;
    d.MENOR = 0;
    d.MAYOR = 2;
    d.DIRECCION = 2;
    d.DESPLAZAMIENTO = admisible;
    d.DESPLAZAMIENTOVARIABLE = variable;
    d.BARRA = 0;
    return d;
}
}  // namespace

// The chord through A (4 mm) and B (8 mm) passes 5 mm at P, a quarter of the way: 12 − 5 = 7 mm.
TEST(FlechasNudos, FlechaMedidaDesdeLaCuerdaEnLaPosicionDelNudo) {
    const TresNudos n(-0.004f, -0.012f, -0.008f);
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1;
    const CoeficienteFlecha uno = [](int, int, int) { return 1.0f; };
    const auto m = FlechasNudosLibres::DeterminaMayoresFlechasEnNudo(Definicion(10), n.desp, n.xyz, 1, 1, t, uno);
    EXPECT_NEAR(m.valor[0], 0.007, 1e-7);
    EXPECT_EQ(m.combinacion[0], 1);
    // Midway between the references the chord is their mean: 12 − 6 = 6 mm.
    CoordenadasNudos medio{{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
    const auto c = FlechasNudosLibres::DeterminaMayoresFlechasEnNudo(Definicion(10), n.desp, medio, 1, 1, t, uno);
    EXPECT_NEAR(c.valor[0], 0.006, 1e-7);

    std::vector<RegistroBarra> barras(1);
    barras[0].MATERIAL.TIPOMATERIAL = 1;
    std::array<float, kRanurasHipotesis> fluencia{};
    const auto d = COMPSECW2::DeformacionesDeNudos({Definicion(10)}, n.desp, n.xyz, barras, 1, 1, t, fluencia);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(d[0].totalSinFluencia, -0.7, 1e-5);  // cm
    EXPECT_NEAR(d[0].totalConFluencia, -0.7, 1e-5);  // steel: creep factor 1 whatever the caller passes

    // The bar's line names the combination of the deflection it shows, counted from 1:
    // here all of it is the first load case's, with no variable part of its own.
    COMPSECW::DatosComprobacion datos;
    datos.deformaciones = d;
    InfoBarra info;
    BanderasBarra banderas{};
    COMPSECW::FlechasNudosDeBarra(datos, 0, info, banderas);
    ASSERT_EQ(info.NumeroLineasFlechasNudos, 1);
    EXPECT_EQ(info.LineasFlechasNudos[1].substr(info.LineasFlechasNudos[1].size() - 8), " comb :1") << info.LineasFlechasNudos[1];
}

TEST(FlechasNudos, FicheroFNLSoloConLimitesYElPeorNudoDeCadaBarra) {
    auto c = Contexto("fnl");
    const TresNudos n(0, -0.012f, 0);
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1;
    const CoeficienteFlecha uno = [](int, int, int) { return 1.0f; };
    FlechaNudoLibre holgada = Definicion(20), estricta = Definicion(10, 8), sinLimites = Definicion(0);
    FlechasNudosLibres::GeneraResultadosFlechasNudosLibres(c, {estricta, holgada, sinLimites}, n.desp, n.xyz, 1, 1, t, uno);
    const auto r = FlechasNudosLibres::LeeResultadosFlechasNudosLibres(c);
    ASSERT_EQ(r.size(), 3u);  // kinds 0 and 1 of the first, kind 0 of the second
    EXPECT_FLOAT_EQ(r[0].flecha, 12);
    EXPECT_EQ(r[1].tipo, 1);
    FlechasNudoBarra f;
    ASSERT_TRUE(FlechasNudosLibres::DaFlechasNudoBarra(0, r, f));
    EXPECT_FLOAT_EQ(f.admisible[0], 10);  // 12/10 fails; the later 12/20 does not hide it
    EXPECT_FALSE(FlechasNudosLibres::DaFlechasNudoBarra(5, r, f));
}

// Each definition takes its own coefficients: 1 + ψ2·kdef = 1.6 under a timber bar
// (permanent load, service class 1), 1 under a steel one: 12 mm becomes 19 mm only for timber.
TEST(FlechasNudos, FluenciaSoloBajoBarraDeMadera) {
    auto c = Contexto("fnl_fluencia");
    const TresNudos n(0, -0.012f, 0);
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1;
    FlechaNudoLibre acero = Definicion(20), madera = Definicion(20);
    madera.BARRA = 1;
    const CoeficienteFlecha uno = [](int, int, int) { return 1.0f; };
    const CoeficienteFlecha fluencia = [](int, int, int) { return 1.6f; };
    FlechasNudosLibres::GeneraResultadosFlechasNudosLibres(
        c, {acero, madera}, n.desp, n.xyz, 1, 1, t,
        [&](const FlechaNudoLibre& d) { return d.BARRA == 1 ? fluencia : uno; });
    const auto r = FlechasNudosLibres::LeeResultadosFlechasNudosLibres(c);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FLOAT_EQ(r[0].flecha, 12);
    EXPECT_FLOAT_EQ(r[1].flecha, 19);  // 19.2 rounded
}

TEST(FlechasNudos, LineaDelNudoConContraflechaYMarcaSoloPorLaTotalEnEA95) {
    // 18 mm with a camber of 5 mm lists 13 mm and fails 12 mm; the active 30 mm over 8 mm fails only in the CTE modes.
    std::vector<ResultadoFlechaNudo> r{{4, 12, 18, 5, 2, 1, 0, 3}, {4, 8, 30, 0, 2, 2, 1, 3}};
    InfoBarra info;
    BanderasBarra banderas{};
    FlechasNudosLibres::ImprimeFlechasDesplazamientosNudosLibres(3, r, 0, info, banderas);
    EXPECT_EQ(info.NumeroLineasFlechasNudos, 1);
    EXPECT_EQ(info.LineasFlechasNudos[1].rfind("Flecha total  (Incl. contraflecha) del nudo : 4 =  13 mm.", 0), 0u)
        << info.LineasFlechasNudos[1];
    EXPECT_NE(info.LineasFlechasNudos[1].find(" Combinación : 1\\nFlecha activa del nudo : 4 =  30 mm."), std::string::npos);
    EXPECT_EQ(banderas[2], 1);
    r[0].contraflecha = 20;  // |18 − 20| = 2 mm passes; the active part does not count in EA-95
    banderas = {};
    FlechasNudosLibres::ImprimeFlechasDesplazamientosNudosLibres(3, r, 0, info, banderas);
    EXPECT_EQ(banderas[2], 0);
    FlechasNudosLibres::ImprimeFlechasDesplazamientosNudosLibres(3, r, 1, info, banderas);
    EXPECT_EQ(banderas[2], 1);
}

TEST(FlechasVigas, LineasDeFlechaDeVanoYMarca) {
    auto c = Contexto("lineasflecha");
    RegistroBarra b;
    b.LONGITUD = 6;
    b.PFLECHATOTAL = 300;
    COMPSECW::GrabaFlechasVigas(c, 0, {0, 0.01f, 0.021f, 2, 1});
    InfoBarra info;
    BanderasBarra banderas{};
    // Steel in mode 0 takes the user's combination as it is (G + Q): no quasi-permanent one to name.
    EXPECT_TRUE(COMPSECW2::ImprimeFlechaBarra(c, 0, b, 0, info, banderas));
    EXPECT_EQ(info.LineaFlecha1, "Flecha total vano en combinación (1):2.1 cm.   adm.=l/300 = 2 cm.");
    EXPECT_GT(banderas[2], 0);
    // The code's modes, and timber in mode 0 (G and ψ2·Q with creep), the quasi-permanent one.
    for (const auto& [modo, material] : {std::pair{1, 1}, std::pair{0, 2}}) {
        b.MATERIAL.TIPOMATERIAL = material;
        EXPECT_TRUE(COMPSECW2::ImprimeFlechaBarra(c, 0, b, static_cast<int16_t>(modo), info, banderas));
        EXPECT_EQ(info.LineaFlecha1, "Flecha total vano en combinación casi permanente (1):2.1 cm.   adm.=l/300 = 2 cm.")
            << modo << " " << material;
    }
    b.MATERIAL.TIPOMATERIAL = 0;
    // Only the active limit, in EA-95: no line.
    b.PFLECHATOTAL = 0;
    b.PFLECHAVARIABLE = 400;
    banderas = {};
    EXPECT_TRUE(COMPSECW2::ImprimeFlechaBarra(c, 0, b, 0, info, banderas));
    EXPECT_TRUE(info.LineaFlecha2.empty());
    EXPECT_EQ(banderas[2], 0);
    b.PFLECHAVARIABLE = 0;
    EXPECT_FALSE(COMPSECW2::ImprimeFlechaBarra(c, 0, b, 0, info, banderas));
}
