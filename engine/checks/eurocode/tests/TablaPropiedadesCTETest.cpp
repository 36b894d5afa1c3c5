// Every internal force of every section family reaches a verdict in the steel check
// to the CTE (DB SE-A, EN 1993-1-1): each force alone, at the magnitude where the
// code's clause gives a ratio of 1 by hand from the section's dimensions and table
// properties, reads 100 % (within 2 %), fails just above it, and the listing names
// the check; a force the check does not cover says so.
#include "engine/checks/eurocode/ComprobacionCTE.h"
#include "engine/checks/eurocode/tests/SeccionesCTEPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace {

using namespace motor;
using namespace motor::COMPSECW2;
using pruebas::CHS168x8;
using pruebas::IPE300;
using pruebas::RHS250x150x8;

constexpr double kFy = 2750;                       // S275, kp/cm²
constexpr double kE = 2100000;                     // kp/cm²
const double kTauRd = kFy / (std::sqrt(3.0) * 1.05);  // fy/(√3·γM0), 6.2.6(2)
constexpr double kFyM0 = kFy / 1.05;               // fy/γM0
const double kLambda1 = std::numbers::pi * std::sqrt(kE / kFy);  // 86.81

// χ of 6.3.1.2 for the slenderness λ = Lcr/i and imperfection factor α of Table 6.1.
double Chi(double lambda, double alfa) {
    const double l = lambda / kLambda1, phi = 0.5 * (1 + alfa * (l - 0.2) + l * l);
    return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - l * l)));
}
constexpr double kCurvaA = 0.21, kCurvaB = 0.34, kCurvaC = 0.49;

int16_t Tipo(TipoSeccionSerie t) { return static_cast<int16_t>(t); }

// UPN 200: h 200, b 75, tw 8.5, tf 11.5, r 11.5 mm; A 32.2 cm², Iz 1910, Iy 148 cm⁴,
// Wel 191 and 27.0, Wpl 228 and 51.8 cm³, It 11.9 cm⁴, Iw 9070 cm⁶. Class 1.
pruebas::Series UPN200(int perfiles = 1) {
    pruebas::Series s;
    auto& cp = s.cp;
    auto& ds = s.ds;
    const int t = pruebas::kTamano;
    const float n = static_cast<float>(perfiles);
    cp.Area[t] = 32.2f * n; cp.InerciaZ[t] = 1910 * n; cp.ModuloZ[t] = 191 * n;
    cp.InerciaY[t] = perfiles == 1 ? 148 : 702; cp.ModuloY[t] = perfiles == 1 ? 27 : 87.7f;
    cp.Canto[t] = 200; cp.Ancho[t] = 75; cp.EspesorAlmaTabla[t] = 8.5f; cp.InerciaTorsion[t] = 11.9f * n;
    cp.RadioGiroMinimo[t] = 2.14f;
    cp.NumeroTamanos = 5;
    ds.TipoSeccion = Tipo(TipoSeccionSerie::SeccionU);
    ds.NumeroPerfiles = static_cast<int16_t>(perfiles);
    ds.CantoTotal[t] = 200; ds.AnchoAla[t] = 75; ds.EspesorAlma[t] = 8.5f; ds.EspesorAla[t] = 11.5f; ds.RadioAcuerdo[t] = 11.5f;
    ds.ModuloPlasticoZ[t] = 228 * n; ds.ModuloPlasticoY[t] = perfiles == 1 ? 51.8f : 124;
    ds.ModuloAlabeo[t] = 9070; ds.InerciaTorsionSerie[t] = 11.9f;
    ds.ClaseCompresion[t] = 1;
    return s;
}

// L 100×10: A 19.2 cm², I 177 cm⁴, Wel 24.6 cm³, i min 1.95 cm, It 6.4 cm⁴;
// class 3 in S275 (h/t = 10 ≤ 15ε, (b + h)/2t = 10 ≤ 11.5ε = 10.63).
pruebas::Series L100x10() {
    pruebas::Series s;
    auto& cp = s.cp;
    auto& ds = s.ds;
    const int t = pruebas::kTamano;
    cp.Area[t] = 19.2f; cp.InerciaZ[t] = cp.InerciaY[t] = 177; cp.ModuloZ[t] = cp.ModuloY[t] = 24.6f;
    cp.Canto[t] = cp.Ancho[t] = 100; cp.InerciaTorsion[t] = 6.4f; cp.RadioGiroMinimo[t] = 1.95f;
    cp.NumeroTamanos = 5;
    ds.TipoSeccion = Tipo(TipoSeccionSerie::Angulo);
    ds.NumeroPerfiles = 1;
    ds.CantoTotal[t] = ds.AnchoAla[t] = 100; ds.EspesorAla[t] = ds.EspesorAlma[t] = 10; ds.RadioAcuerdo[t] = 12;
    ds.ModuloPlasticoZ[t] = ds.ModuloPlasticoY[t] = 44;
    ds.InerciaTorsionSerie[t] = 6.4f;
    ds.ClaseCompresion[t] = 4;  // the tables' class for S355
    return s;
}

// Solid bar 100×40: A 40 cm², Iz = 4·10³/12 = 333.3, Iy = 10·4³/12 = 53.33 cm⁴, Wel 66.67 and
// 26.67, Wpl = b·h²/4 = 100 and 40 cm³; class 1.
pruebas::Series Macizo100x40() {
    pruebas::Series s;
    auto& cp = s.cp;
    auto& ds = s.ds;
    const int t = pruebas::kTamano;
    cp.Area[t] = 40; cp.InerciaZ[t] = 333.33f; cp.ModuloZ[t] = 66.667f; cp.InerciaY[t] = 53.333f; cp.ModuloY[t] = 26.667f;
    cp.Canto[t] = 100; cp.Ancho[t] = 40; cp.InerciaTorsion[t] = 159.4f;
    cp.NumeroTamanos = 5;
    ds.TipoSeccion = Tipo(TipoSeccionSerie::RectangularMaciza);
    ds.NumeroPerfiles = 1;
    ds.CantoTotal[t] = 100; ds.AnchoAla[t] = 40;
    ds.ModuloPlasticoZ[t] = 100; ds.ModuloPlasticoY[t] = 40;
    ds.ClaseCompresion[t] = 1;
    return s;
}

enum class Esfuerzo { Traccion, CompresionCorta, Pandeo, Vz, Vy, T, Mz, My, Bimomento };
const char* Nombre(Esfuerzo e) {
    static const char* const n[] = {"N+", "N- corta", "N- pandeo", "Vz", "Vy", "T", "Mz", "My", "B"};
    return n[static_cast<int>(e)];
}

struct Fila {
    const char* familia;
    std::function<pruebas::Series()> serie;
    Esfuerzo esfuerzo;
    double X;                 // t or t·m: where the clause gives 1, by hand
    const char* comprobacion; // the check the listing names
    double L = 2;             // m
    double lz = 0, ly = 0;    // slendernesses (pinned bar: L/i)
    double ky = 1;            // fire: ky,θ (kE,θ = 0.7·ky,θ)
};

// The bar with the force alone at every station of one combination, X times `f`, checked.
struct Caso {
    pruebas::Series s;
    RegistroBarra b;
    LeyesEsfuerzos F{kColumnasCombinacion};
    IMTE::PropiedadesEstaciones pe;
    EntradaCTE e;
    std::unique_ptr<ResultadoCTE> r = std::make_unique<ResultadoCTE>();

    Caso(const Fila& k, double f) : s(k.serie()) {
        b.TAMANO = pruebas::kTamano;
        b.LONGITUD = static_cast<float>(k.L);
        b.MATERIAL.MODULOELASTICIDAD = static_cast<float>(kE);
        b.MATERIAL.LIMITEELASTICO = static_cast<float>(kFy);
        pe = IMTE::CalculoCaracteristicasPerfil(b, s.cp, s.ds);
        const float x = static_cast<float>(k.X * f);
        const int componente[] = {kAxil, kAxil, kAxil, kCortantePlano, kCortanteFuera, kTorsor, kMomentoPlano,
                                  kMomentoFuera, kTorsor};
        const bool compresion = k.esfuerzo == Esfuerzo::CompresionCorta || k.esfuerzo == Esfuerzo::Pandeo;
        for (int i = 0; i < kEstaciones; ++i) F(i, 0, componente[static_cast<int>(k.esfuerzo)]) = compresion ? -x : x;
        e.barra = 1;
        e.b = &b;
        e.cp = &s.cp;
        e.ds = &s.ds;
        e.F = &F;
        e.pe = &pe;
        e.T = 1;
        e.fy = static_cast<float>(k.ky * kFy);
        e.lz = k.lz;
        e.ly = k.ly;
        if (k.ky < 1) {
            e.fuego.enFuego = true;
            e.fuego.ky = k.ky;
            e.fuego.kE = 0.7 * k.ky;
        }
        // Uniform torsion of a bar free to warp at both ends; the bimoment's row is a
        // cantilever restrained at its root.
        e.alabeoLibre = {k.esfuerzo != Esfuerzo::Bimomento, true};
        ComprobacionBarraCTE(e, *r);
    }
    std::string Linea() const {
        return LineaAprovechamiento(COMPSECW::BuscaMaximos(r->S, 1, 0, 20, kRanurasCTE), *r, e.fy);
    }
};

// The hand values, by family: N = A·fy/γM0 (6.2.3, 6.2.4), N = χ·A·fy/γM1 (6.3.1),
// V = Av·fy/(√3·γM0) (6.2.6), T = Wt·fy/(√3·γM0) (6.2.7), M = W·fy/γM0 with Wpl of
// classes 1–2 and Wel of class 3 (6.2.5), σw = B·ω/Iw = fy/γM0 (6.2.7(5)); in fire
// (EN 1993-1-2 4.2.3) fy,θ = ky,θ·fy and γM,fi = 1. Forces in t (kp/1000), moments in t·m.
std::vector<Fila> Tabla() {
    const double t = 1000, tm = 100000;
    std::vector<Fila> f;
    // IPE 300. Av = A − 2·b·tf + (tw + 2r)·tf = 25.67 cm² in the web's plane; A − hw·tw =
    // 53.8 − 27.86·0.71 = 34.02 across it. Wt = It/tmax = 20.1/1.07. Buckling 4 m pinned:
    // weak axis i = √(604/53.8) = 3.351 cm, curve b (rolled I, h/b > 1.2).
    // Warping: k = √(It/(2.6·Iw)), ω = hs·b/4 = 28.93·15/4 cm²; a 4 m cantilever restrained
    // at its root: σw = T·tanh(kL)/k·ω/Iw.
    {
        const double A = 53.8, Av = 53.8 - 2 * 15 * 1.07 + (0.71 + 3) * 1.07, Avy = 53.8 - 27.86 * 0.71;
        const double iy = std::sqrt(604 / 53.8), iz = std::sqrt(8356 / 53.8);
        const double k = std::sqrt(20.1 / (2.6 * 126000)), omega = 28.93 * 15 / 4;
        f.push_back({"IPE 300", IPE300, Esfuerzo::Traccion, A * kFyM0 / t, "resistencia"});
        f.push_back({"IPE 300", IPE300, Esfuerzo::CompresionCorta, A * kFyM0 / t, "resistencia"});
        f.push_back({"IPE 300", IPE300, Esfuerzo::Pandeo, Chi(400 / iy, kCurvaB) * A * kFyM0 / t, "pandeo y", 4, 400 / iz,
                     400 / iy});
        f.push_back({"IPE 300", IPE300, Esfuerzo::Vz, Av * kTauRd / t, "cortante"});
        f.push_back({"IPE 300", IPE300, Esfuerzo::Vy, Avy * kTauRd / t, "cortante"});
        f.push_back({"IPE 300", IPE300, Esfuerzo::T, 20.1 / 1.07 * kTauRd / tm, "torsi\xF3n"});
        f.push_back({"IPE 300", IPE300, Esfuerzo::Mz, 628 * kFyM0 / tm, "resistencia"});
        f.push_back({"IPE 300", IPE300, Esfuerzo::My, 125 * kFyM0 / tm, "resistencia"});
        f.push_back({"IPE 300", IPE300, Esfuerzo::Bimomento, kFyM0 / (std::tanh(k * 400) / k * omega / 126000) / tm,
                     "resistencia con alabeo", 4});
        // In fire, ky,θ = 0.6: N = 0.6·A·fy, M = 0.6·Wpl·fy.
        f.push_back({"IPE 300 en fuego", IPE300, Esfuerzo::Traccion, 0.6 * A * kFy / t, "resistencia", 2, 0, 0, 0.6});
        f.push_back({"IPE 300 en fuego", IPE300, Esfuerzo::Mz, 0.6 * 628 * kFy / tm, "resistencia", 2, 0, 0, 0.6});
    }
    // UPN 200. Av = A − 2·b·tf + (tw + r)·tf = 17.25 cm²; across, A − hw·tw = 32.2 − 17.7·0.85.
    // Wt = It/tmax = 11.9/1.15. Buckling 3 m about i = 2.14 cm, curve c (U sections).
    // Warping (6.2.7(9)): hs = 18.85, b' = 7.075 cm, shear centre e = 3b'²tf/(6b'tf + hs·tw)
    // from the web, ω = hs·(b' − e)/2 at the flange tips.
    {
        const double A = 32.2, Av = 32.2 - 2 * 7.5 * 1.15 + (0.85 + 1.15) * 1.15, Avy = 32.2 - 17.7 * 0.85;
        const double hs = 18.85, bp = 7.075, e = 3 * bp * bp * 1.15 / (6 * bp * 1.15 + hs * 0.85);
        const double omega = hs * (bp - e) / 2, k = std::sqrt(11.9 / (2.6 * 9070));
        const auto upn = [] { return UPN200(); };
        f.push_back({"UPN 200", upn, Esfuerzo::Traccion, A * kFyM0 / t, "resistencia"});
        f.push_back({"UPN 200", upn, Esfuerzo::CompresionCorta, A * kFyM0 / t, "resistencia"});
        f.push_back({"UPN 200", upn, Esfuerzo::Pandeo, Chi(300 / 2.14, kCurvaC) * A * kFyM0 / t, "pandeo y", 3,
                     300 / std::sqrt(1910 / 32.2), 300 / 2.14});
        f.push_back({"UPN 200", upn, Esfuerzo::Vz, Av * kTauRd / t, "cortante"});
        f.push_back({"UPN 200", upn, Esfuerzo::Vy, Avy * kTauRd / t, "cortante"});
        f.push_back({"UPN 200", upn, Esfuerzo::T, 11.9 / 1.15 * kTauRd / tm, "torsi\xF3n"});
        f.push_back({"UPN 200", upn, Esfuerzo::Mz, 228 * kFyM0 / tm, "resistencia"});
        f.push_back({"UPN 200", upn, Esfuerzo::My, 51.8 * kFyM0 / tm, "resistencia"});
        f.push_back({"UPN 200", upn, Esfuerzo::Bimomento, kFyM0 / (std::tanh(k * 400) / k * omega / 9070) / tm,
                     "resistencia con alabeo", 4});
    }
    // L 100×10, class 3. Av = t·(h − t/2) = 9.5 cm², the leg along the shear. Wt = It/t.
    // Buckling 1.5 m about its least radius 1.95 cm, curve b (angles).
    {
        const double A = 19.2, Av = 1.0 * (10 - 0.5), l = 150 / 1.95;
        f.push_back({"L 100x10", L100x10, Esfuerzo::Traccion, A * kFyM0 / t, "resistencia"});
        f.push_back({"L 100x10", L100x10, Esfuerzo::CompresionCorta, A * kFyM0 / t, "resistencia"});
        f.push_back({"L 100x10", L100x10, Esfuerzo::Pandeo, Chi(l, kCurvaB) * A * kFyM0 / t, "pandeo z", 1.5, l, l});
        f.push_back({"L 100x10", L100x10, Esfuerzo::Vz, Av * kTauRd / t, "cortante"});
        f.push_back({"L 100x10", L100x10, Esfuerzo::Vy, Av * kTauRd / t, "cortante"});
        f.push_back({"L 100x10", L100x10, Esfuerzo::T, 6.4 / 1.0 * kTauRd / tm, "torsi\xF3n"});
        f.push_back({"L 100x10", L100x10, Esfuerzo::Mz, 24.6 * kFyM0 / tm, "resistencia"});
        f.push_back({"L 100x10", L100x10, Esfuerzo::My, 24.6 * kFyM0 / tm, "resistencia"});
    }
    // RHS 250×150×8. Av = A·h/(b + h) = 37.97 cm², A·b/(b + h) = 22.78 across. Wt = 2·Am·t,
    // Am = 242·142 − (4 − π)·10² mm² (corners on the mid-line radius (12 + 8)/2).
    // Buckling 6 m about i = √(2298/60.75), curve a (hot finished).
    {
        const double A = 60.75, Am = (242.0 * 142 - (4 - std::numbers::pi) * 100) / 100, iy = std::sqrt(2298 / 60.75);
        f.push_back({"RHS 250x150x8", RHS250x150x8, Esfuerzo::Traccion, A * kFyM0 / t, "resistencia"});
        f.push_back({"RHS 250x150x8", RHS250x150x8, Esfuerzo::CompresionCorta, A * kFyM0 / t, "resistencia"});
        f.push_back({"RHS 250x150x8", RHS250x150x8, Esfuerzo::Pandeo, Chi(600 / iy, kCurvaA) * A * kFyM0 / t, "pandeo y",
                     6, 600 / std::sqrt(5111 / 60.75), 600 / iy});
        f.push_back({"RHS 250x150x8", RHS250x150x8, Esfuerzo::Vz, A * 250 / 400 * kTauRd / t, "cortante"});
        f.push_back({"RHS 250x150x8", RHS250x150x8, Esfuerzo::Vy, A * 150 / 400 * kTauRd / t, "cortante"});
        f.push_back({"RHS 250x150x8", RHS250x150x8, Esfuerzo::T, 2 * Am * 0.8 * kTauRd / tm, "torsi\xF3n"});
        f.push_back({"RHS 250x150x8", RHS250x150x8, Esfuerzo::Mz, 501 * kFyM0 / tm, "resistencia"});
        f.push_back({"RHS 250x150x8", RHS250x150x8, Esfuerzo::My, 350 * kFyM0 / tm, "resistencia"});
    }
    // CHS 168.3×8. Av = 2A/π. Wt = 2·It/D, It = π·(D⁴ − d⁴)/32 (τ at the outer fibre).
    // Buckling 5 m, curve c: the series does not say hot finished, cold formed is the safe curve.
    {
        const double A = 40.3, It = std::numbers::pi * (std::pow(16.83, 4) - std::pow(15.23, 4)) / 32;
        const double i = std::sqrt(1297 / 40.3);
        f.push_back({"CHS 168.3x8", CHS168x8, Esfuerzo::Traccion, A * kFyM0 / t, "resistencia"});
        f.push_back({"CHS 168.3x8", CHS168x8, Esfuerzo::CompresionCorta, A * kFyM0 / t, "resistencia"});
        f.push_back({"CHS 168.3x8", CHS168x8, Esfuerzo::Pandeo, Chi(500 / i, kCurvaC) * A * kFyM0 / t, "pandeo z", 5,
                     500 / i, 500 / i});
        f.push_back({"CHS 168.3x8", CHS168x8, Esfuerzo::Vz, 2 * A / std::numbers::pi * kTauRd / t, "cortante"});
        f.push_back({"CHS 168.3x8", CHS168x8, Esfuerzo::Vy, 2 * A / std::numbers::pi * kTauRd / t, "cortante"});
        f.push_back({"CHS 168.3x8", CHS168x8, Esfuerzo::T, 2 * It / 16.83 * kTauRd / tm, "torsi\xF3n"});
        f.push_back({"CHS 168.3x8", CHS168x8, Esfuerzo::Mz, 208 * kFyM0 / tm, "resistencia"});
        f.push_back({"CHS 168.3x8", CHS168x8, Esfuerzo::My, 208 * kFyM0 / tm, "resistencia"});
        f.push_back({"CHS 168.3x8 en fuego", CHS168x8, Esfuerzo::CompresionCorta, 0.6 * A * kFy / t, "resistencia", 2, 0,
                     0, 0.6});
    }
    // Solid 100×40. Av = A (solid bars). τmax = T/(α·h·b²), α = 0.258 for h/b = 2.5 (St Venant's
    // table). Buckling 1.5 m about i = √(53.33/40) = 1.155 cm, curve c (solid sections).
    {
        const double A = 40, i = std::sqrt(53.333 / 40);
        f.push_back({"macizo 100x40", Macizo100x40, Esfuerzo::Traccion, A * kFyM0 / t, "resistencia"});
        f.push_back({"macizo 100x40", Macizo100x40, Esfuerzo::CompresionCorta, A * kFyM0 / t, "resistencia"});
        f.push_back({"macizo 100x40", Macizo100x40, Esfuerzo::Pandeo, Chi(150 / i, kCurvaC) * A * kFyM0 / t, "pandeo y",
                     1.5, 150 / std::sqrt(333.33 / 40), 150 / i});
        f.push_back({"macizo 100x40", Macizo100x40, Esfuerzo::Vz, A * kTauRd / t, "cortante"});
        f.push_back({"macizo 100x40", Macizo100x40, Esfuerzo::Vy, A * kTauRd / t, "cortante"});
        f.push_back({"macizo 100x40", Macizo100x40, Esfuerzo::T, 0.258 * 10 * 16 * kTauRd / tm, "torsi\xF3n"});
        f.push_back({"macizo 100x40", Macizo100x40, Esfuerzo::Mz, 100 * kFyM0 / tm, "resistencia"});
        f.push_back({"macizo 100x40", Macizo100x40, Esfuerzo::My, 40 * kFyM0 / tm, "resistencia"});
    }
    // Two UPN 200 (built up): twice one profile's shear area and It; the table's Wpl of the pair.
    // Buckling 6 m about the profiles' own strong axis, i = 7.70 cm, curve c.
    {
        const auto dos = [] { return UPN200(2); };
        const double A = 64.4, Av = 2 * (32.2 - 2 * 7.5 * 1.15 + (0.85 + 1.15) * 1.15), Avy = 2 * (32.2 - 17.7 * 0.85);
        const double iz = std::sqrt(3820 / 64.4);
        f.push_back({"2 UPN 200", dos, Esfuerzo::Traccion, A * kFyM0 / t, "resistencia"});
        f.push_back({"2 UPN 200", dos, Esfuerzo::CompresionCorta, A * kFyM0 / t, "resistencia"});
        f.push_back({"2 UPN 200", dos, Esfuerzo::Pandeo, Chi(600 / iz, kCurvaC) * A * kFyM0 / t, "pandeo z", 6, 600 / iz});
        f.push_back({"2 UPN 200", dos, Esfuerzo::Vz, Av * kTauRd / t, "cortante"});
        f.push_back({"2 UPN 200", dos, Esfuerzo::Vy, Avy * kTauRd / t, "cortante"});
        // T shared by the two profiles in proportion to their It: τ = T·tmax/(2·It).
        f.push_back({"2 UPN 200", dos, Esfuerzo::T, 2 * 11.9 / 1.15 * kTauRd / tm, "torsi\xF3n"});
        f.push_back({"2 UPN 200", dos, Esfuerzo::Mz, 456 * kFyM0 / tm, "resistencia"});
        f.push_back({"2 UPN 200", dos, Esfuerzo::My, 124 * kFyM0 / tm, "resistencia"});
    }
    return f;
}

}  // namespace

TEST(TablaPropiedades, CadaEsfuerzoDeCadaFamiliaLlegaAlUnoACalculoManual) {
    for (const Fila& k : Tabla()) {
        SCOPED_TRACE(std::string(k.familia) + " " + Nombre(k.esfuerzo));
        const Caso uno(k, 1);
        const Gobierno g = ComprobacionQueGobierna(COMPSECW::BuscaMaximos(uno.r->S, 1, 0, 20, kRanurasCTE), *uno.r, uno.e.fy);
        EXPECT_NEAR(g.uso / 100, 1.0, 0.02);
        EXPECT_EQ(g.comprobacion, k.comprobacion);
        // Just above, the bar fails by the same check.
        const std::string linea = Caso(k, 1.01).Linea();
        EXPECT_NE(linea.find(std::string("(") + k.comprobacion + ")  NO CUMPLE"), std::string::npos) << linea;
    }
}

// What the check does not cover it says: the torsion of two channels welded into a box
// (the series gives neither the walls of the box nor its torsion modulus).
TEST(TablaPropiedades, LoQueNoSeCompruebaSeDice) {
    const auto cajon = [] {
        pruebas::Series s = UPN200(2);
        s.ds.TipoSeccion = Tipo(TipoSeccionSerie::CajonDobleU);
        return s;
    };
    const Caso c({"2 UPN 200 en cajón", cajon, Esfuerzo::T, 0.5, ""}, 1);
    const TextosCTE t = TextosComprobacionCTE(c.e, *c.r, UnidadesTexto{});
    EXPECT_EQ(t.torsion, "Torsi\xF3n : Ted =0.5 t\xB7m sin comprobar: la serie no da las paredes ni el m\xF3" "dulo de "
                         "torsi\xF3n de su secci\xF3n");
    EXPECT_EQ(c.Linea().find("torsi"), std::string::npos);
    // Nor the warping stresses of two channels side by side, which it says too.
    const Caso dos({"2 UPN 200", [] { return UPN200(2); }, Esfuerzo::T, 0.1, ""}, 1);
    EXPECT_EQ(TextosComprobacionCTE(dos.e, *dos.r, UnidadesTexto{}).alabeo,
              "Alabeo : no comprobado en una barra de varios perfiles (tensiones de alabeo sin calcular)");
}

// In fire the class comes from ε·0.85 (EN 1993-1-2 4.2.2): the IPE 300's web in compression,
// (300 − 2·10.7 − 2·15)/7.1 = 35.0, is class 2 in S275 at 20 °C (38ε = 35.1) and class 4 in
// fire (42·0.85ε = 33.0); in bending 72·0.85ε = 56.5 keeps it class 1.
TEST(TablaPropiedades, ClaseEnFuegoConEpsilonReducido) {
    const double eps = std::sqrt(235.0 / 275);
    EXPECT_LT(42 * 0.85 * eps, 248.6 / 7.1);
    EXPECT_GT(38 * eps, 248.6 / 7.1);
    for (const bool fuego : {false, true}) {
        SCOPED_TRACE(fuego ? "en fuego" : "a 20 grados");
        const Caso compresion({"IPE 300", IPE300, Esfuerzo::CompresionCorta, 10, "", 2, 0, 0, fuego ? 0.6 : 1}, 1);
        EXPECT_EQ(compresion.r->clases.fuerte[10][0], fuego ? 4 : 2);
        const Caso flexion({"IPE 300", IPE300, Esfuerzo::Mz, 10, "", 2, 0, 0, fuego ? 0.6 : 1}, 1);
        EXPECT_EQ(flexion.r->clases.fuerte[10][0], 1);
    }
}
