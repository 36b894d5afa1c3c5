// The code checks of one steel bar, without files or listing: what the plane
// stage and its spatial twin share, so that both apply the same rules.
#pragma once

#include "engine/checks/eurocode/COMPSECW2.h"
#include "engine/checks/sections/FuegoAcero.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace motor::COMPSECW2 {

struct EntradaCTE {
    int16_t barra = 0;
    const RegistroBarra* b = nullptr;
    const CaracteristicasPerfil* cp = nullptr;
    const DatosSeriePerfil* ds = nullptr;
    const LeyesEsfuerzos* F = nullptr;     // per combination, stations 0..20
    const IMTE::PropiedadesEstaciones* pe = nullptr;
    int T = 0;                             // combinations
    float fy = 0;                          // kp/cm²
    double lz = 0, ly = 0;                 // slendernesses of the strong and the weak axis
    bool traslacionalPlano = false, traslacionalFuera = false;
    // In fire fy is fy,θ = ky,θ·fy; slendernesses grow by √(ky,θ/kE,θ) on the fire buckling curve.
    FuegoAcero::Reduccion fuego;
    // Warping free at the origin (station 0) and at the end: a free or hinged end. Otherwise
    // restrained, as at a fixed support or a rigid joint (the safe assumption there).
    std::array<bool, 2> alabeoLibre{false, false};
};

// The governing place of one check and what its text shows.
struct Gobernante {
    float valor = 0;
    int estacion = 0, combinacion = 0;     // combination 0-based
    bool hay = false;
    float N = 0, MZ = 0, MY = 0;           // t, t·m (absolute for the buckling checks)
    PropiedadesReales p;
    float rho = 0;                         // M–V reduction of the resistance check (strong axis)
    float rhoY = 0;                        // and of the weak axis, by the shear across the plane
    float TEd = 0;                         // torque, t·m (the torsion check's)
};

using PropiedadesBarra = std::array<std::array<PropiedadesReales, kColumnasCombinacion>, kEstaciones>;

// The slots of the shear ratio, of lateral-torsional buckling and of torsion among a bar's per-station values.
inline constexpr int kRanuraCortante = 3;
inline constexpr int kRanuraVuelco = 4;
inline constexpr int kRanuraTorsion = 5;
inline constexpr int kRanurasCTE = 6;
// A torsion whose τt,Ed/τRd stays below 1 % (the twist a spatial frame's sway leaves in
// its bars) is checked but not listed, nor named as the cause of a ratio.
inline constexpr double kTorsionListada = 0.01;

// St Venant torsion of a section (DB SE-A 6.2.7): τt,Ed = T/Wt with Wt = 2·Am·t
// for a closed hollow section (Am enclosed by the mid-line of its walls, t the
// thinner wall), Wt = 2·It/D for a circular tube (τ at its outer fibre, It =
// π·(D⁴ − d⁴)/32), Wt = α·h·b² for a solid rectangle and Wt = It/tmax for an open
// section (tmax its thickest plate).
struct SeccionTorsion {
    double Wt = 0;             // cm³; 0: the series gives nothing to work it out
    bool cerrada = false;
    double Am = 0, t = 0;      // closed: cm², cm
    double It = 0, tmax = 0;   // open: cm⁴, cm; a circular tube: It
    double D = 0;              // a circular tube: its outer diameter, cm
    double alfa = 0, h = 0;    // a solid rectangle: Wt = α·h·b² (h its long side, b in `tmax`)
    // Thin-walled open section (double-T, channel, tee, angle): its shear resistance
    // falls as √(1 − τt/(1.25·τRd)); any other as 1 − τt/τRd.
    bool abierta = false;
};
SeccionTorsion ModuloTorsion(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s);

// The share of the shear and torsion resistance that VEd and τt,Ed take together:
// 1 exactly where VEd = Vpl,T,Rd (EN 1993-1-1 6.2.7(9)), and growing with the
// loads, so that it reads as any other ratio. a = VEd/Vpl,Rd, uT = τt,Ed/τRd with
// τRd = fy/(√3·γM0). Closed: Vpl,T,Rd = (1 − uT)·Vpl,Rd, the share a + uT;
// open: Vpl,T,Rd = √(1 − uT/1.25)·Vpl,Rd, the inverse of the load factor λ of
// (λa)² + λ·uT/1.25 = 1.
double UsoCortanteTorsion(double a, double uT, bool abierta);
// Vpl,T,Rd/Vpl,Rd (0 where the torsion alone exhausts the section).
double FactorCortanteTorsion(double uT, bool abierta);

// Warping torsion of a thin-walled open section (EN 1993-1-1 6.2.7(5), (7), (9)): a
// double-T or a channel. Iw (cm⁶), the largest sectorial coordinate ω (cm², at the
// flange tips: hs·b/4 for a double-T) and k = √(G·It/(E·Iw)) (1/cm); none for any
// other section, whose warping is negligible (tubes, angles, tees, solid bars).
struct SeccionAlabeo {
    double Iw = 0, omega = 0, k = 0;
    bool hay = false;
};
SeccionAlabeo DatosAlabeo(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s);

// Bimoment B (kp·cm², signed) at the 21 stations of a bar of length L (cm) under the
// torque law T (kp·cm) of its stations, warping restrained or free at each end. The St
// Venant part Tt of T solves Tt − Tt''/k² = T with Tt = 0 where warping is restrained
// and Tt' = 0 where it is free; B = −Tt'/k². A cantilever restrained at its root under
// a constant T: B(0) = T·tanh(kL)/k.
std::array<double, kEstaciones> Bimomento(const std::array<double, kEstaciones>& T, double L, double k,
                                          std::array<bool, 2> libre);

// The part of the plastic modulus (cm³) that the shear area carries, by which the
// M–V interaction reduces a class 1 or 2 section (EN 1993-1-1 6.2.8(5)): Aw²/(4·tw) =
// hw²·tw/4 of the web of a double-T or a channel, Av·d/4 of a hollow section's webs of
// depth d; 0 where the whole section is reduced by (1 − ρ).
double ModuloAreaCortante(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s, bool fueraDelPlano = false);
// W reduced by the shear: W − ρ·Wv for a plastic modulus with a shear area's part Wv,
// else (1 − ρ)·W (elastic moduli keep it, on the safe side); never below 1 % of W.
double ModuloReducidoCortante(double W, double rho, double Wv, bool plastico);

struct ResultadoCTE {
    TensionesBarra S{};          // slots 0 resistance, 1 strong-axis and 2 weak-axis buckling, 3 shear,
                                 // 4 lateral-torsional buckling
    ClasesSeccion clases;
    PropiedadesBarra P{};
    ReduccionPandeo chi;
    float chiLT = 1;
    // Lateral-torsional buckling: an open section with a lateral-buckling length
    // (Mcr in kp·cm, the largest λ̄LT of the combinations, which gives χLT).
    bool conVuelco = false;
    double Mcr = 0;
    float lambdaLT = 0;
    Gobernante vuelco;                     // M_Ed/M_b,Rd as the stress γM1·M/(χLT·W)
    FactoresMomento cm;
    FactoresInteraccion k;
    FactoresAlfa alfa;
    std::array<float, kColumnasCombinacion> kzy{};  // factor of MZ in the weak-axis check (αZ·CmZ·kZ or Table B.2)
    std::array<Gobernante, 3> g;
    double Av = 0, VplRd = 0, VEd = 0;     // cm², t, t
    int estacionV = 0, combinacionV = 0;
    // Shear across the plane of bending (a spatial frame's out-of-plane shear).
    double AvFuera = 0, VplRdFuera = 0, VEdFuera = 0;
    int estacionVFuera = 0, combinacionVFuera = 0;
    // Torsion: the section's modulus, the largest τt,Ed/τRd (its place in `torsion`,
    // its T in `torsion.MZ`), and the largest share of shear with torsion with its
    // VEd and Vpl,Rd (t) and τt,Ed/τRd.
    SeccionTorsion seccionTorsion;
    double tauRd = 0;                      // fy/(√3·γM0), kp/cm²
    Gobernante torsion;
    double usoTorsion = 0;
    double usoCortanteTorsion = 0, VEdTorsion = 0, VplRdTorsion = 0, uTCortante = 0;
    bool torsionSinDatos = false;          // a torsion the series' data cannot check
    // The larger ratio VEd/Vpl,Rd of both directions, or of shear with torsion.
    double UsoCortante() const {
        return std::max({VplRd > 0 ? VEd / VplRd : 0.0, VplRdFuera > 0 ? VEdFuera / VplRdFuera : 0.0,
                         usoCortanteTorsion});
    }
    float rhoMaximo = 0;
    bool excedeCortante = false;
    // The part of the plastic moduli of both axes that the shear area carries (cm³).
    double WvPlano = 0, WvFuera = 0;
    // Warping: the section's data, σw = B·ω/Iw (kp/cm²) and the check with it,
    // γM0·(N/A + Mz/Wz + My/Wy + σw) with elastic moduli, of each station and
    // combination; the governing one with its B (kp·cm²) and σw; the ends' assumption.
    SeccionAlabeo seccionAlabeo;
    std::array<std::array<float, kColumnasCombinacion>, kEstaciones> sigmaAlabeo{};
    std::array<std::array<float, kColumnasCombinacion>, kEstaciones> resistenciaAlabeo{};
    Gobernante alabeo;
    double bimomento = 0, sigmaW = 0;
    std::array<bool, 2> alabeoLibre{false, false};
    // Combination columns the last check wrote in the per-station tables: a
    // result reused bar after bar clears only these, not its tens of kB.
    int columnasEscritas = 0;
    // Flexural buckling at each station with the member's N and the station's
    // own moments (largest of both axes and of the combinations), as a stress.
    std::array<float, kEstaciones> pandeoEstacion{};
};

// Every compressed bar, beams included, is checked for flexural buckling (DB SE-A
// 6.3.2, 6.3.4). A beam's β about z and y: its own PEX, PEY where given; 1, its
// length between the nodes that hold its ends, where the program is to choose
// or none was given (the frame's sway is the columns' and the analysis's).
// A compressed beam's factors and slendernesses `x` takes; others are left as prepared.
void PandeoDeViga(COMPSECW::BarraComprobada& x);

// Classes, real properties, χ, χLT, Cm, k and the three check values at every
// station and combination, and the shear resistance with the M–V interaction.
// `r` is first brought back to a new result's values.
void ComprobacionBarraCTE(const EntradaCTE& e, ResultadoCTE& r);

// The ratio at each station of the bar, for the results file: the largest of
// the section's checks there (resistance, shear, lateral-torsional buckling)
// and of flexural buckling spread along the bar by the station's moments, its
// largest being the member's; over `T` combinations, divided by `fy`.
std::array<float, kEstaciones> IndicesEstaciones(const ResultadoCTE& r, int T, float fy);

// Unit factors of the check texts: force, area, moment, modulus, stress.
struct UnidadesTexto {
    double fN = 1000, fA = 1, fM = 100000, fW = 1, fS = 1, fV = 1;
    std::string uS = "kp/cm2", uF = "t";
    static UnidadesTexto De(int16_t sistema, const UnidadesListado& u);
};

struct TextosCTE {
    std::string resistencia, pandeoZ, pandeoY, cortante;
    std::array<std::string, 3> situacion;
    // St Venant torsion and its place; shear with torsion; or why it was not checked.
    std::string torsion, situacionTorsion, cortanteTorsion;
    // Warping of an open section under torsion: the ends' assumption, B and σw, the
    // elastic check with σw and its place.
    std::string alabeo, bimomento, comprobacionAlabeo, situacionAlabeo;
    // Lateral-torsional buckling: the line of Mcr, λ̄LT, χLT and M_b,Rd (or the
    // restrained bar's line, without a lateral-buckling length), the check and its place.
    std::string vuelco, comprobacionVuelco, situacionVuelco;
    // The lateral-torsional length used, and what a compressed bottom flange needs.
    std::vector<std::string> longitudVuelco;
};
TextosCTE TextosComprobacionCTE(const EntradaCTE& e, const ResultadoCTE& r, const UnidadesTexto& u);

// The largest ratio of the bar's checks (resistance, buckling about z and y,
// shear, lateral-torsional buckling, torsion) and the name of the check it comes from.
struct Gobierno {
    double uso = 0;                        // %
    std::string comprobacion;              // "resistencia", "pandeo z" … (empty without any value)
};
Gobierno ComprobacionQueGobierna(const COMPSECW::Maximos& m, const ResultadoCTE& r, float fy);

// "Aprovechamiento : n%  (check)": the governing ratio and its check; a ratio
// above 1 in whole per cent rounded up and followed by "NO CUMPLE".
std::string LineaAprovechamiento(const COMPSECW::Maximos& m, const ResultadoCTE& r, float fy);

// How a stage lists the code check of its steel bars.
struct ListadoCTE {
    UnidadesListado u;
    UnidadesTexto ut;
    bool detallado = true;                 // letter 12 of ES4 is "S"
    int lineasPorPagina = 60;
    bool traslacionalPlano = false, traslacionalFuera = false;
    // Per bar number: warping free at its origin and at its end (a spatial frame's
    // free or hinged ends); a bar past its end is restrained at both.
    std::vector<std::array<bool, 2>> alabeoLibre{};
};

// The code check of one steel bar that the stage made ready (force laws,
// section, slendernesses, battens): its stresses into TENSIONES, its span
// deflections, its information record, its lines in the listing and the bar
// record written back. `lp` the bar's computed buckling lengths (none in a spatial frame).
// `espacio`: the stage's result, reused bar after bar (none: a new one for the bar).
void CompruebaBarraCTE(ContextoTrabajo& c, const COMPSECW::DatosComprobacion& d, COMPSECW::BarraComprobada& x,
                       const COMPSECW::LongitudesPandeo& lp, const ListadoCTE& l, COMPSECW::PaginaComprobacion& pagina,
                       COMPSECW::FicheroLineas& tensiones, std::vector<std::string>& fueraDeNorma,
                       BanderasBarra& banderas, ResultadoCTE* espacio = nullptr);

}  // namespace motor::COMPSECW2
