// Torsion of steel bars in the code check against hand figures of EN 1993-1-1
// 6.2.7 and 6.2.8: the warping bimoment of open sections with its elastic check,
// the M–V interaction that reduces only the shear area, and the torsion stress of
// a circular tube at its outer fibre.
#include "engine/checks/eurocode/ComprobacionCTE.h"
#include "engine/checks/eurocode/tests/SeccionesCTEPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>

namespace {

using namespace motor;
using namespace motor::COMPSECW2;
using pruebas::CHS168x8;
using pruebas::IPE300;
using pruebas::RHS250x150x8;

constexpr double kFy = 2750;            // S275, kp/cm²
constexpr double kFyM0 = kFy / 1.05;    // fy/γM0 = 2619 kp/cm²
const double kTauRd = kFy / (std::sqrt(3.0) * 1.05);

struct Barra {
    pruebas::Series serie;
    RegistroBarra b;
    LeyesEsfuerzos F{kColumnasCombinacion};
    IMTE::PropiedadesEstaciones pe;
    explicit Barra(pruebas::Series s, double L) : serie(std::move(s)) {
        b.TAMANO = pruebas::kTamano;
        b.LONGITUD = static_cast<float>(L);
        b.MATERIAL.MODULOELASTICIDAD = 2100000;
        b.MATERIAL.LIMITEELASTICO = 2750;
        pe = IMTE::CalculoCaracteristicasPerfil(b, serie.cp, serie.ds);
    }
    EntradaCTE Entrada() const {
        EntradaCTE e;
        e.barra = 1;
        e.b = &b;
        e.cp = &serie.cp;
        e.ds = &serie.ds;
        e.F = &F;
        e.pe = &pe;
        e.fy = static_cast<float>(kFy);
        e.T = 1;
        return e;
    }
    std::unique_ptr<ResultadoCTE> Comprueba(const EntradaCTE& e) const {
        auto r = std::make_unique<ResultadoCTE>();
        ComprobacionBarraCTE(e, *r);
        return r;
    }
};

Gobierno Gobierna(const ResultadoCTE& r) {
    return ComprobacionQueGobierna(COMPSECW::BuscaMaximos(r.S, 1, 0, 20, kRanurasCTE), r, static_cast<float>(kFy));
}
std::string Linea(const ResultadoCTE& r) {
    return LineaAprovechamiento(COMPSECW::BuscaMaximos(r.S, 1, 0, 20, kRanurasCTE), r, static_cast<float>(kFy));
}

// Warping constants of a double-T as the hand takes them: k = √(G·It/(E·Iw)), G = E/2.6,
// ω = hs·b/4 at the flange tips (hs = h − tf).
struct Alabeo {
    double k, omega, Iw;
};
Alabeo AlabeoIPE300() {
    const double It = 20.1, Iw = 126000, hs = 30 - 1.07, b = 15;
    return {std::sqrt(It / (2.6 * Iw)), hs * b / 4, Iw};
}

}  // namespace

// The bimoment along a bar against the closed forms of warping torsion (Tt − Tt''/k² = T,
// B = −Tt'/k²): a cantilever under a constant T restrained at its root, B(0) = T·tanh(kL)/k
// and B(L) = 0; restrained at both ends, B = ±T·tanh(kL/2)/k at both and 0 at mid-span;
// free at both, none; a cantilever under a uniform torque m (T = m·(L − x)):
// B(0) = (m/k²)·((1 + kL·sinh kL)/cosh kL − 1).
TEST(Alabeo, BimomentoContraLasFormasCerradas) {
    const double k = 0.00784, L = 200;
    const struct {
        const char* que;
        std::array<bool, 2> libre;
        bool uniforme;
        double origen, medio, extremo;  // |B| / T (cm), or / m (cm²)
    } casos[] = {
        {"voladizo", {false, true}, false, std::tanh(k * L) / k, -1, 0},
        {"empotrada", {false, false}, false, std::tanh(k * L / 2) / k, 0, std::tanh(k * L / 2) / k},
        {"libre", {true, true}, false, 0, 0, 0},
        {"voladizo con torsor repartido", {false, true}, true,
         ((1 + k * L * std::sinh(k * L)) / std::cosh(k * L) - 1) / (k * k), -1, 0},
        // Stiffer warping (kL = 31): the bimoment stays near the restrained end, T/k there.
        {"voladizo largo", {false, true}, false, std::tanh(31.0) / (31 / L), -1, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const double kc = std::string(c.que) == "voladizo largo" ? 31 / L : k;
        std::array<double, kEstaciones> T{};
        for (int i = 0; i < kEstaciones; ++i) T[i] = c.uniforme ? (L - L * i / 20) : 1;
        const auto B = Bimomento(T, L, kc, c.libre);
        EXPECT_NEAR(std::fabs(B[0]), c.origen, 2e-4 * c.origen + 1e-9);
        if (c.medio >= 0) {
            EXPECT_NEAR(std::fabs(B[10]), c.medio, 2e-4 * c.origen + 1e-9);
        }
        EXPECT_NEAR(std::fabs(B[20]), c.extremo, 2e-4 * c.origen + 1e-9);
    }
    // The cantilever's B along it: T·sinh(k(L − x))/(k·cosh kL).
    std::array<double, kEstaciones> T{};
    T.fill(1);
    const auto B = Bimomento(T, L, k, {false, true});
    for (int i = 0; i < kEstaciones; ++i)
        EXPECT_NEAR(std::fabs(B[i]), std::sinh(k * (L - L * i / 20)) / (k * std::cosh(k * L)), 1e-4 * std::tanh(k * L) / k) << i;
}

// Warping of an IPE 300 (It 20.1 cm⁴, Iw 126 000 cm⁶: k = 0.00783 cm⁻¹, ω = 28.93·15/4 =
// 108.5 cm²), EN 1993-1-1 6.2.7(5) and (7): σw = B·ω/Iw adds to M/Wel at the flange tips,
// against fy/γM0 = 2619 kp/cm².
// A plan cantilever of 2 m restrained at its root, P 2 t and T 0.17 t·m at its tip: B =
// T·tanh(kL)/k = 1.989e6 kp·cm², σw = 1713, M/Wel = 400 000/557 = 718: 2431/2619 = 0.928,
// where St Venant alone lists 17 000/18.79/1512 = 0.598 (59 %, the listing keeps whole per cents
// below 1 without rounding up).
// A beam of 6 m fixed at both ends, 2 t on a 0.15 m bracket at mid-span: each half carries
// T = 0.15 t·m, restrained at both its ends (the support and the rigid mid-span joint, where
// symmetry stops the twist rate), B = T·tanh(ka/2)/k with a = 3 m, σw = 1362; M = PL/8 = 1.5 t·m,
// 269 kp/cm²: 1631/2619 = 0.623 at the fixed end (and at mid-span), St Venant 0.528.
TEST(Alabeo, VoladizoYEmparrilladoDeIPE300) {
    const Alabeo a = AlabeoIPE300();
    const struct {
        const char* que;
        double L, T, V, M0, M20;     // m, t·m, t, t·m at both ends
        std::array<bool, 2> libre;
        double B;                    // kp·cm², by hand
        double uso;                  // the reviewer's figure
        const char* linea;
        const char* torsion;         // St Venant's figure
    } casos[] = {
        {"voladizo", 2, 0.17, 2, 4, 0, {false, true}, 17000 * std::tanh(a.k * 200) / a.k, 0.928,
         "Aprovechamiento : 92%  (resistencia con alabeo)", "(59%)"},
        {"emparrillado", 3, 0.15, 1, -1.5, 1.5, {false, false}, 15000 * std::tanh(a.k * 150) / a.k, 0.623,
         "Aprovechamiento : 62%  (resistencia con alabeo)", "(52%)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Barra x(IPE300(), c.L);
        for (int i = 0; i < kEstaciones; ++i) {
            x.F(i, 0, kTorsor) = static_cast<float>(c.T);
            x.F(i, 0, kCortantePlano) = static_cast<float>(c.V);
            x.F(i, 0, kMomentoPlano) = static_cast<float>(c.M0 + (c.M20 - c.M0) * i / 20);
        }
        EntradaCTE e = x.Entrada();
        e.alabeoLibre = c.libre;
        const auto r = x.Comprueba(e);
        const double sw = c.B * a.omega / a.Iw;
        const double mano = (sw + 1e5 * std::fabs(c.M0) / 557) / kFyM0;
        EXPECT_NEAR(mano, c.uso, 0.001);
        EXPECT_NEAR(r->S[0][0][0] / kFy, mano, 0.002);
        EXPECT_NEAR(r->sigmaAlabeo[0][0], sw, 0.002 * sw);
        EXPECT_NEAR(Gobierna(*r).uso / 100, c.uso, 0.002);
        EXPECT_EQ(Linea(*r), c.linea);
        const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
        EXPECT_NE(t.torsion.find(c.torsion), std::string::npos) << t.torsion;
        EXPECT_NE(t.alabeo.find(c.libre[1] ? "impedido en el origen, libre en el extremo"
                                           : "impedido en el origen, impedido en el extremo"),
                  std::string::npos) << t.alabeo;
        EXPECT_NE(t.bimomento.find("sigma w = Bxw/Iw =" + std::to_string(std::lround(sw)) + " kp/cm2"), std::string::npos)
            << t.bimomento;
        EXPECT_NE(t.comprobacionAlabeo.find("/557 + " + std::to_string(std::lround(sw)) + ") ="), std::string::npos)
            << t.comprobacionAlabeo;
        EXPECT_FALSE(t.situacionAlabeo.empty());
    }
    // In SI units: B in N·mm² (1 kp·cm² = 980.665 N·mm²), ω in mm², Iw in mm⁶, σw in N/mm².
    {
        Barra x(IPE300(), 2);
        for (int i = 0; i < kEstaciones; ++i) {
            x.F(i, 0, kTorsor) = 0.17f;
            x.F(i, 0, kMomentoPlano) = static_cast<float>(4 * (1 - i / 20.0));
        }
        EntradaCTE e = x.Entrada();
        e.alabeoLibre = {false, true};
        const auto r = x.Comprueba(e);
        const UnidadesListado si{9.80665f, 0.0980665f, "kN", "N/mm2"};
        const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto::De(1, si));
        const double B = 17000 * std::tanh(a.k * 200) / a.k, sw = B * a.omega / a.Iw;
        const std::string inicio = "Bimomento : k =0.783 1/m   B =";
        ASSERT_EQ(t.bimomento.rfind(inicio, 0), 0u) << t.bimomento;
        EXPECT_NEAR(std::stod(t.bimomento.substr(inicio.size())), 980.665 * B, 0.002 * 980.665 * B);
        std::ostringstream resto;
        resto << " N\xB7mm2   w =" << std::lround(1000 * a.omega) / 10.0 << " mm2   Iw =" << std::llround(1e6 * a.Iw)
              << " mm6   sigma w = Bxw/Iw =" << std::lround(sw * 0.0980665) << " N/mm2";
        EXPECT_NE(t.bimomento.find(resto.str()), std::string::npos) << t.bimomento << "\n" << resto.str();
        EXPECT_NEAR(r->bimomento, B, 0.002 * B);
    }
    // Free to warp at both ends the torsion is uniform: St Venant alone, no bimoment.
    Barra x(IPE300(), 2);
    for (int i = 0; i < kEstaciones; ++i) x.F(i, 0, kTorsor) = 0.17f;
    EntradaCTE e = x.Entrada();
    e.alabeoLibre = {true, true};
    const auto r = x.Comprueba(e);
    EXPECT_EQ(Linea(*r), "Aprovechamiento : 59%  (torsi\xF3n)");
    EXPECT_NE(TextosComprobacionCTE(e, *r, UnidadesTexto{}).alabeo.find("torsi\xF3n uniforme, sin bimomento"),
              std::string::npos);
}

// The M–V interaction reduces only what the shear area carries (EN 1993-1-1 6.2.8(3), (5)).
// RHS 250×150×8 cantilever of 0.6 m under T 6 t·m and P 14 t: Am = 242·142 − (4 − π)·10² =
// 34 278 mm², τt = 600 000/(2·342.78·0.8) = 1094 = 0.7235·τRd; Av = A·h/(b + h) = 37.97 cm²,
// Vpl,Rd = 57.41 t, Vpl,T,Rd = (1 − 0.7235)·57.41 = 15.87 t, ρ = (2·14/15.87 − 1)² = 0.582;
// the webs' part of Wpl is Av·h/4 = 237.3 cm³: M_V,Rd = (501 − 0.582·237.3)·2619 = 9.50 t·m,
// M_Ed = 8.4 t·m: 0.88 (the whole section times 0.42 failed it at 1.54).
// IPE 300 beam under 0.9·Vpl,Rd (ρ = 0.64) and 6.112 t·m: Aw²/(4tw) = 27.86²·0.71/4 =
// 137.8 cm³, 1.05·611 200/(628 − 0.64·137.8)/2750 = 0.432.
// The RHS as a class-3 section keeps the elastic W·(1 − ρ) on the safe side: under 0.9·Vpl,Rd
// and 3 t·m, 1.05·300 000/(409·0.36)/2750 = 0.778.
TEST(CortanteFlector, SoloElAreaDeCortantePierdeResistencia) {
    const double AvRHS = 60.75 * 250 / 400, VplRHS = AvRHS * kTauRd / 1000;
    const double Am = (242.0 * 142 - (4 - std::numbers::pi) * 100) / 100, uT = 600000 / (2 * Am * 0.8) / kTauRd;
    const double rhoRHS = std::pow(2 * 14 / ((1 - uT) * VplRHS) - 1, 2);
    const double MVRHS = (501 - rhoRHS * AvRHS * 25 / 4) * kFyM0 / 1e5;
    const double AvIPE = 53.8 - 2 * 15 * 1.07 + (0.71 + 3) * 1.07, VplIPE = AvIPE * kTauRd / 1000;
    const double WvIPE = 27.86 * 27.86 * 0.71 / 4;
    const struct {
        const char* que;
        pruebas::Series serie;
        int16_t clase;
        double L, T, V, M;  // m, t·m, t, t·m at the root
        double uso;          // the resistance check, by hand
        const char* texto;   // the modulus in the resistance line
    } casos[] = {
        {"RHS con torsión", RHS250x150x8(), 1, 0.6, 6, 14, 8.4, 8.4 / MVRHS, "840000/(501-0.58x237)"},
        {"IPE 300 clase 1", IPE300(), 1, 5, 0, 0.9 * VplIPE, 6.112, 1.05 * 611200 / (628 - 0.64 * WvIPE) / kFy,
         "611200/(628-0.64x138)"},
        {"RHS clase 3", RHS250x150x8(), 3, 5, 0, 0.9 * VplRHS, 3, 1.05 * 300000 / (409 * 0.36) / kFy,
         "300000/(409x0.36)"},
    };
    EXPECT_NEAR(uT, 0.7235, 5e-4);
    EXPECT_NEAR(rhoRHS, 0.582, 2e-3);
    EXPECT_NEAR(MVRHS, 9.50, 0.005);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Barra x(c.serie, c.L);
        x.serie.ds.ClaseCompresion[pruebas::kTamano] = c.clase;
        for (int i = 0; i < kEstaciones; ++i) {
            x.F(i, 0, kTorsor) = static_cast<float>(c.T);
            x.F(i, 0, kCortantePlano) = static_cast<float>(c.V);
            x.F(i, 0, kMomentoPlano) = static_cast<float>(c.M * (1 - i / 20.0));
        }
        const EntradaCTE e = x.Entrada();
        const auto r = x.Comprueba(e);
        EXPECT_NEAR(r->S[0][0][0] / kFy, c.uso, 0.003);
        EXPECT_NEAR(r->g[0].valor / kFy, c.uso, 0.003);
        const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
        EXPECT_NE(t.resistencia.find(c.texto), std::string::npos) << t.resistencia;
    }
    EXPECT_NEAR(8.4 / MVRHS, 0.88, 0.005);
}

// The RHS's bar passes: its largest ratio is the share of shear with torsion, 14/57.41 +
// 0.7235 = 0.967 (96 %), and its section 0.88.
TEST(CortanteFlector, ElRHSConTorsionCumple) {
    Barra x(RHS250x150x8(), 0.6);
    for (int i = 0; i < kEstaciones; ++i) {
        x.F(i, 0, kTorsor) = 6;
        x.F(i, 0, kCortantePlano) = 14;
        x.F(i, 0, kMomentoPlano) = static_cast<float>(8.4 * (1 - i / 20.0));
    }
    const auto r = x.Comprueba(x.Entrada());
    EXPECT_EQ(Linea(*r), "Aprovechamiento : 96%  (cortante con torsi\xF3n)");
}

// CHS 168.3×8 under T 1.5 t·m: It = π·(16.83⁴ − 15.23⁴)/32 = 2594 cm⁴, 2·It/D = 308.3 cm³,
// τ = 150 000/308.3 = 486.5 kp/cm² at the outer fibre (the mean wall stress 465 is 4.5 % low):
// 486.5/1512 = 0.322.
TEST(Torsion, TuboCircularEnLaFibraExterior) {
    const double It = std::numbers::pi * (std::pow(16.83, 4) - std::pow(15.23, 4)) / 32, Wt = 2 * It / 16.83;
    EXPECT_NEAR(Wt, 308.3, 0.05);
    EXPECT_NEAR(150000 / Wt, 486.5, 0.1);
    Barra x(CHS168x8(), 2);
    for (int i = 0; i < kEstaciones; ++i) x.F(i, 0, kTorsor) = 1.5f;
    const EntradaCTE e = x.Entrada();
    const auto r = x.Comprueba(e);
    EXPECT_NEAR(r->seccionTorsion.Wt, Wt, 1e-6 * Wt);
    EXPECT_NEAR(r->usoTorsion, 150000 / Wt / kTauRd, 1e-4);
    const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
    EXPECT_NE(t.torsion.find("Wt = 2xIt/D = 2x2595/16.83 =308 cm3   tau t =487 kp/cm2"), std::string::npos) << t.torsion;
    EXPECT_EQ(Linea(*r), "Aprovechamiento : 32%  (torsi\xF3n)");
}
