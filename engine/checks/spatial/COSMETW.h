// Member checks of spatial frames: the EA-95 stage "COSMET" (biaxial bending,
// axial force with ω about both axes, shear and torsion of box sections),
// its one-line-per-bar summary "COSMET2" from the work file BREVE, and the
// code check of the CTE modes, which the second-order chain runs under the
// name "COSMET". Timber bars go to the timber check in every mode.
//
// Force laws come from the spatial analysis at 21 stations per load case and
// combination. They reach the checks in the components of the plane checks:
// N (compression negative), Vy and Vz, T, MY about the weak axis (ModuloY) and
// MZ about the strong axis (ModuloZ); Vy and MZ bend in the bar's x′y′ plane.
#pragma once

#include "engine/checks/ea95/COMPSECW.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace motor {

// Registers "COSMET", "COSMET2" and, for the second-order chain, "COSMETSEGUNDOORDEN".
void RegistraEtapasComprobacionEspacial(TablaEtapas& tabla);

namespace COSMETW {

// ---- what both spatial check stages share

// Reads the spatial frame for its checks in `situacion`: load cases,
// combinations, fire (off in the cold pass of a fire run), materials, timber
// creep and kmod, bars and bar loads.
void PreparaComprobacionEspacial(ContextoTrabajo& c, COMPSECW::DatosComprobacion& d,
                                 COMPSECW::Situacion situacion = COMPSECW::Situacion::Unica);

// In fire in the code modes the frame's load cases are its combinations,
// factored for the cold design: the fire check takes instead the first-order
// copy's load cases (their end forces kept by the second-order run,
// ESFUE1Base) under the accidental combinations G + ψ1·Q1 + ψ2·Qi.
struct CopiaIncendio {
    ContextoTrabajo contexto;          // the copy's frame
    int H = 0, T = 0;                  // its load cases and combinations
    SIMPLIF::TablaHipotesis hipotesis{};
    TablaCombinaciones proyecto{};     // before the fire factors, for the listing
    std::string esfuerzos{};           // their end forces
};
// Reads the copy in a fire run of a code mode (`copia` empty in any other
// run). Returns the refusal's text when the copy's forces are missing or not
// of this structure (none: fine).
std::string LeeCopiaIncendio(const ContextoTrabajo& c, std::optional<CopiaIncendio>& copia);
// Makes `d` check under the copy's load cases and accidental combinations;
// `d` keeps its own cases in `casosPropios`, for the results file.
void CasosDeIncendio(CopiaIncendio& copia, COMPSECW::DatosComprobacion& d);

// The laws of one bar from the spatial analysis: per load case into
// `porHipotesis` (H + 2 columns, the last two empty) and per combination into F.
void DaLeyesCombinacionesBarra(const ContextoTrabajo& c, const COMPSECW::DatosComprobacion& d, int16_t barra,
                               const RegistroBarra& b, LeyesEsfuerzos& porHipotesis, LeyesEsfuerzos& F);

// Section, laws, battens and slendernesses of bar j, ready for its check (the
// laws added to `esfuerzos` when given). False for an annulled bar or one of
// neither steel nor timber; a timber bar gets only its laws (`madera`). The
// slendernesses are β·L/i of both axes with the batten term of a built-up
// bar, or of the least radius for a single angle; `lambda` the larger,
// rounded. Sets the too-slender flag.
bool PreparaBarraEspacial(ContextoTrabajo& c, COMPSECW::DatosComprobacion& d, int j, ENVOLPAN::FicheroEsfuerzos* esfuerzos,
                          COMPSECW::BarraComprobada& x, BanderasBarra& banderas);

// Whether each bar leaves warping free at its origin (MENOR) and at its end (MAYOR):
// an end hinged in any rotation, or at a node that no other bar reaches and that
// does not fix all three rotations. A fixed support or a rigid joint restrains it.
std::vector<std::array<bool, 2>> AlabeoLibreDeBarras(ContextoTrabajo& c, const std::vector<RegistroBarra>& barras);

// A built-up bar of two profiles joined by battens ("X" or "Y"), or of the series 50 to 56.
bool EsBarraConPresillas(const RegistroBarra& b, const DatosSeriePerfil& ds);

// A single profile whose least radius is below both axis radii (an angle): it buckles about that radius.
bool PandeaPorRadioMinimo(const RegistroBarra& b, const DatosSeriePerfil& ds, double iz, double iy, double iMinimo);

// ---- the EA-95 check

// Wall thicknesses (mm) of a box: t1 of the two webs (along the depth h), t2
// of the two flanges (along the width b); 0 when the section is not a box.
struct ParedesCajon {
    float t1 = 0, t2 = 0;
    bool Cajon() const { return t1 > 0 && t2 > 0; }
};
// From the section data of a welded box (series 80 to 95) or a rectangular
// hollow section; a welded box without them takes the walls of its series.
ParedesCajon ParedesDeCajon(int16_t tipo, const DatosSeriePerfil& ds, int s);

// Shear and torsion stress (kp/cm²) of a box in the webs and in the flanges:
// τ = V/(2·h·t1) + T/(2·A0·t1) and V/(2·b·t2) + T/(2·A0·t2), A0 enclosed by
// the wall mid-lines: `Am` (cm², the section's own, rounded corners and all)
// or, without it, Bredt's (b − t1)·(h − t2). V in t, T in t·m, b, h, t in mm.
struct TensionTangencial {
    float alma = 0, ala = 0;
    float Mayor() const { return alma > ala ? alma : ala; }
};
TensionTangencial TensionCortanteTorsion(float Vy, float Vz, float T, float b, float h, const ParedesCajon& p,
                                         double Am = 0);

// Where the comparison stress √(σ² + 3τ²) of a station is taken: the extreme
// fibre, with the whole σ and the torsion stress of the thickest plate (a box
// adds there the shear of its walls); the axis of Vy, where MZ leaves no
// normal stress and Vy's shear stress is largest; the axis of Vz, likewise with MY.
enum class PuntoTangencial : int { Fibra = 0, EjeVy = 1, EjeVz = 2 };
inline constexpr int kPuntosTangenciales = 3;

// The tangential stresses of a section per unit force, kp/cm² per t or t·m, at
// each point; 0 with the reason where the series lacks the data.
//   torsion  τt = T/Wt, Wt of the section (COMPSECW2::ModuloTorsion: It/tmax of an
//            open section, 2·Am·t of a box, 2·It/D of a circular tube, α·h·b² of a
//            solid rectangle); an open section's axis takes the plate it crosses,
//            T·t/It, and a box's the wall, T/(2·Am·t).
//   shear    at its axis, COMPSECW::CortantesDeSeccion (a welded box without
//            section data: its walls' mean V/(2·h·t), as at the fibre).
struct SeccionTangencial {
    double Wt = 0;                       // cm³
    std::string formaWt;                 // how the section gives it ("It/tmax" …)
    std::array<double, kPuntosTangenciales> torsion{};
    std::array<double, kPuntosTangenciales> cortante{};  // [EjeVy] of Vy, [EjeVz] of Vz
    std::string sinTorsion, sinCortanteY, sinCortanteZ;  // why the force is not checked
    ParedesCajon paredes;                // a box's walls: their shear and torsion at the fibre
    double Am = 0;                       // cm², a box
};
SeccionTangencial TangencialesDeSeccion(const COMPSECW::BarraComprobada& x);

// The spatial check of one steel bar, without files or listing.
struct GobernanteEspacial {
    float valor = -1e20f;        // comparison stress √(σ² + 3τ²), kp/cm²
    int estacion = 0, combinacion = 0, ranura = 0;  // combination 0-based
    float tau = 0, N = 0, MZ = 0, MY = 0;
    PuntoTangencial punto = PuntoTangencial::Fibra;
    float sigma = 0;             // σ at the point, kp/cm²
};
// The shears and torsion of one combination (their largest along the bar, t
// and t·m) and the tangential stress they give at each point (kp/cm²).
struct TangencialCombinacion {
    float Vy = 0, Vz = 0, T = 0;
    std::array<float, kPuntosTangenciales> tau{};
};
struct ResultadoEspacial {
    COMPSECW::OmegasBarra omegas;
    SeccionTangencial seccion;
    std::array<TangencialCombinacion, kColumnasCombinacion> tangenciales{};
    GobernanteEspacial maximo;
    bool comprimida = false;
    float menorAxil = 1e20f;
    int combinacionMenorAxil = 0, estacionMenorAxil = 0;
    float Vy = 0, Vz = 0, T = 0;                    // largest shears (t) and torsion (t·m)
};
// The ω factors of λy, λz and the larger (EA-95, rounded to hundredths).
COMPSECW::OmegasBarra OmegasDeBarra(double ly, double lz, float fy);
// Fills S with the comparison stresses √(σ² + 3τ²) of each station, combination
// and slot (the largest of the three points; a slot without buckling stays 0)
// and the result, for the bar's laws F over T combinations.
void CompruebaBarraEA95(const COMPSECW::BarraComprobada& x, int T, TensionesBarra& S, ResultadoEspacial& r);

// A tangential stress the listing shows: one that reads at least 1 in its unit
// (the twist a frame's sway leaves in its bars does not).
inline bool TangencialVisible(float tau, const UnidadesListado& u) { return std::fabs(u.kS * tau) >= 1; }

// The listing lines after the governing stress: the tangential stress and its
// parts, the torsion's modulus, the forces the section cannot check, and the
// verdict (comparison stress, ratio to `fy`, what makes it, NO CUMPLE).
std::vector<std::string> LineasTangenciales(const ResultadoEspacial& r, double fy, const UnidadesListado& u);

// The texts of the governing point: the stress formula and the section.
std::string TextoFormula(const COMPSECW::BarraComprobada& x, const ResultadoEspacial& r, const UnidadesListado& u);
std::string TextoSeccion(const COMPSECW::BarraComprobada& x);
// The notice for a governing shear stress τ beyond fy/√3 of bar i (the
// formula then counts no normal strength), or empty when fy² − 3·τ² ≥ 0.
std::string AvisoTangencialExcesiva(int barra, float tau, double fy);

// The stage "COSMET" of mode 0: returns "COSMET2", or "PLACMET" after the detailed listing only.
std::string COSMET(ContextoTrabajo& c);

}  // namespace COSMETW

namespace COSMET2W {

// One record of BREVE (109 bytes; record n + 1 holds bar n).
struct RegistroBreve {
    int16_t BARRA = 0;
    std::string SECCION;   // 25 characters
    std::string FORMULA;   // 80 characters
    int16_t ESBELTEZ = 0;
};
inline constexpr size_t kLargoBreve = 109;

void GrabaBreve(const ContextoTrabajo& c, int16_t barra, const RegistroBreve& r);
RegistroBreve LeeBreve(const ContextoTrabajo& c, int16_t barra);

// The stage "COSMET2": the table "COMPROBACION DE TENSIONES"; returns "PLACMET".
std::string COSMET2(ContextoTrabajo& c);

}  // namespace COSMET2W

namespace COMPSECW2 {
// The code check of the steel bars of a spatial frame (the second-order
// chain's "COSMET"); timber bars to the timber check. Returns "PLACPORM".
std::string COMPSECSegundoOrdenEspacial(ContextoTrabajo& c);
}  // namespace COMPSECW2

}  // namespace motor
