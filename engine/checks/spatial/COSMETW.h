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
// τ = V/(2·h·t1) + T/(2·A0·t1) and V/(2·b·t2) + T/(2·A0·t2), with Bredt's
// A0 = (b − t1)·(h − t2) enclosed by the wall mid-lines. V in t, T in t·m,
// b, h, t in mm.
struct TensionTangencial {
    float alma = 0, ala = 0;
    float Mayor() const { return alma > ala ? alma : ala; }
};
TensionTangencial TensionCortanteTorsion(float Vy, float Vz, float T, float b, float h, const ParedesCajon& p);

// The spatial check of one steel bar, without files or listing.
struct GobernanteEspacial {
    float valor = -1e20f;        // comparison stress √(σ² + 3τ²), kp/cm²
    int estacion = 0, combinacion = 0, ranura = 0;  // combination 0-based
    float tau = 0, N = 0, MZ = 0, MY = 0;
};
struct ResultadoEspacial {
    COMPSECW::OmegasBarra omegas;
    std::array<float, kColumnasCombinacion> tau{};  // shear-torsion stress per combination
    GobernanteEspacial maximo;
    bool comprimida = false;
    float menorAxil = 1e20f;
    int combinacionMenorAxil = 0, estacionMenorAxil = 0;
    float Vy = 0, Vz = 0;                           // largest shears, t
};
// The ω factors of λy, λz and the larger (EA-95, rounded to hundredths).
COMPSECW::OmegasBarra OmegasDeBarra(double ly, double lz, float fy);
// Fills S and the result for the bar's laws F over T combinations.
void CompruebaBarraEA95(const COMPSECW::BarraComprobada& x, int T, TensionesBarra& S, ResultadoEspacial& r);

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
