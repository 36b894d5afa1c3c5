// The EA-95 member check of plane frames (stage "COMPSEC") and the routines
// that every steel member-check stage shares: the loop over the bars of a
// pass, check-ratio lines, fire coefficients, the out-of-code list and the
// span deflections of a bar. The passes per design situation, that every
// member-check stage runs, are in EtapaComprobacion.h.
#pragma once

#include "engine/checks/timber/ComseMAD.h"

#include "engine/checks/sections/EtapaComprobacion.h"
#include "engine/checks/sections/InformacionBarra.h"
#include "engine/checks/sections/ENVOLPAN.h"
#include "engine/checks/sections/FuegoAcero.h"
#include "engine/checks/sections/FlechasNudosLibres.h"
#include "engine/checks/sections/COMPSECW.h"
#include "engine/checks/sections/IMTE.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/shell/Etapas.h"
#include "engine/comun/SIMPLIF.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace motor {

// Check values of one bar [station 0..20][combination 0..40][slot] (kp/cm²):
// slot 0 without buckling, 1 to 4 with ω (the spatial stage fills slot 5 too).
using TensionesBarra = std::array<std::array<std::array<float, 6>, kRanurasHipotesis>, kEstaciones>;

// Flags of a bar: 0 over-stressed, 1 too slender, 2 deflection (sum of check kinds).
using BanderasBarra = std::array<int16_t, 3>;

// One span-deflection record of FLSEGORD (14 bytes).
struct RegistroFlechaVano {
    int16_t BARRA = 0;
    float ACTIVA = 0, TOTAL = 0;
    int16_t COMBINACIONACTIVA = 0, COMBINACIONTOTAL = 0;
};
template <class V, class R> requires EsRegistro<R, RegistroFlechaVano> constexpr void Recorre(V& v, R& r) {
    v("BARRA", r.BARRA); v("ACTIVA", r.ACTIVA); v("TOTAL", r.TOTAL);
    v("COMBINACIONACTIVA", r.COMBINACIONACTIVA); v("COMBINACIONTOTAL", r.COMBINACIONTOTAL);
}
inline constexpr size_t kLargoFlechaVano = 14;
static_assert(LargoBinario<RegistroFlechaVano>() == kLargoFlechaVano);

// FLVIGCOM: [pass 0 total, 1 active][station][combination], m; 6888 bytes.
using FlechasCombinadas = std::array<std::array<std::array<float, kRanurasHipotesis>, kEstaciones>, 2>;
inline constexpr size_t kLargoFlechasCombinadas = 6888;
static_assert(sizeof(FlechasCombinadas) == kLargoFlechasCombinadas);

// ψ0, ψ1, ψ2 of a use category; nothing for an unknown category.
std::optional<std::array<float, 3>> CoeficientesSimultaneidad(int categoria);
// Use category of the load case in slot h (its record is entry h + 1); 0 beyond the table.
inline int CategoriaDeHipotesis(const SIMPLIF::TablaHipotesis& hipotesis, int h) {
    return h >= 0 && h + 1 < kRanurasHipotesis ? hipotesis[h + 1].CATEGORIA : 0;
}

namespace COMPSEC2 {
// The page label ("XI -" spatial, "XIII -" plane, and the page number) at
// p + 70 and the project caption at p + 4 of a member-check page; nothing
// when the listings have no page headings.
void EncabezadoPaginaComprobacion(int16_t p, int16_t pagina, bool espacial, bool sinCabecera,
                                  const std::string& tituloProyecto);
// Page heading of the member-check listing; sets the line count (11 plane, 7 spatial).
void CabeceraComprobacionTensiones(int16_t p, int16_t pagina, int16_t& lineas, bool espacial, bool sinCabecera,
                                   const std::string& tituloProyecto);
}  // namespace COMPSEC2

namespace COSMET2W {
// Plane displacements D[load case][3·node + d] into six components per node: (x, y, 0, 0, 0, rotation).
DesplazamientosNudos ExpandeDesplazamientosNudos(int nudos, int H, const std::array<std::vector<float>, kRanurasHipotesis>& D);
}  // namespace COSMET2W

namespace COMPSECW2 {

// The relative deflections (cm) of one free-node definition, each with its combination (1-based).
struct DeformacionNudo {
    FlechaNudoLibre definicion;
    float permanenteConFluencia = 0, permanenteSinFluencia = 0;
    float variableConFluencia = 0, variableSinFluencia = 0;
    float totalConFluencia = 0, totalMenosPermanente = 0, totalSinFluencia = 0;
    int16_t combinacionPermanente = 0, combinacionVariableCon = 0, combinacionVariableSin = 0;
    int16_t combinacionTotalCon = 0, combinacionTotalMenosPermanente = 0, combinacionTotalSin = 0;
};

// Measured against the chord between the reference nodes at the node's own
// position; the creep factor of load case l is 1 for a steel bar, else fluencia[l].
std::vector<DeformacionNudo> DeformacionesDeNudos(const std::vector<FlechaNudoLibre>& definiciones,
                                                  const DesplazamientosNudos& desp, const CoordenadasNudos& xyz,
                                                  const std::vector<RegistroBarra>& barras, int T, int H,
                                                  const TablaCombinaciones& tabla,
                                                  const std::array<float, kRanurasHipotesis>& fluencia);

// The bar's total and active span-deflection lines from FLSEGORD, checked
// against l/PFLECHA and l/PFLECHAVARIABLE (flag 2); false when the bar has no span deflection.
bool ImprimeFlechaBarra(const ContextoTrabajo& c, int16_t barra, const RegistroBarra& b, int16_t modoCalculo,
                        InfoBarra& info, BanderasBarra& banderas);

}  // namespace COMPSECW2

namespace COMPSECW {

// ---- check-ratio files and the out-of-code list

// The bar's line of "TENSIONES": the bar, then per station ";" and the largest
// check value over the combinations and slots 0..ranuras-1, divided by f (0 counts as 1).
void AlmacenaTensionBarra(int16_t barra, float f, int T, const TensionesBarra& S, int ranuras, FicheroLineas& fichero);
// Fire situation: G + ψ1·Q1 + Σ ψ2·Qi of each combination (MENU1::CombinacionesFuego).
void AplicaCoeficientesFuego(bool fuego, int T7, int H6, const SIMPLIF::TablaHipotesis& hipotesis,
                             TablaCombinaciones& tabla);

// Sets CODIGOFUERANORMA, prints the warning and appends to the list (entry 0 stays empty).
// An over-stressed bar is named by `comprobacion`, the check that refused it, or else by " tensión".
void ImprimeBarraFueraDeNorma(int16_t barra, RegistroBarra& b, const BanderasBarra& banderas,
                              std::vector<std::string>& lista, int16_t& lineas, const std::string& comprobacion = {});
// `numeral`: the chapter mark of the page heading ("XI -" in a spatial frame).
void ImprimeRelacionBarrasFueraDeNorma(const std::vector<std::string>& lista, int16_t& lineas, int16_t& pagina,
                                       int16_t r, int lineasPorPagina, bool sinCabecera,
                                       const std::string& tituloProyecto, const std::string& numeral = "XIII -");

// ---- span deflections of a bar

struct DatosFlecha {
    double L = 0;                   // m
    double E = 0;                   // kp/cm²
    double InerciaZ = 0;            // cm⁴ of the size
    std::array<double, kEstaciones> Iz{};  // station inertias, cm⁴
    bool inerciaPorEstacion = false;       // a variable depth: each station takes its own Iz
    bool acero = true;
    // The serviceability combinations of the code modes (DB SE 4.3.3, DB SE-M
    // 5.1): steel takes the ψ factors too, without creep (FactorFlechaServicio).
    bool servicio = false;
    int16_t PCONTRAFLECHA = 0;      // mm
    int16_t PorcentajeLongitudRefuerzoI = 0, PorcentajeInerciaRefuerzoI = 0;
    int16_t PorcentajeLongitudRefuerzoD = 0, PorcentajeInerciaRefuerzoD = 0;
};

// A run in a code mode checks span deflections under the serviceability
// combinations of its load cases (DB SE 4.3.3): its first-order pass (a plane
// frame's first pass, a spatial frame's first-order copy, frame 19) works them
// out and leaves them in FLSEGORD and FLVIGCOM, and the code-mode pass, whose
// load cases are factored combinations, takes them from there.
bool FlechasDeServicio(const ContextoTrabajo& c);
bool FlechasDePrimerOrden(const ContextoTrabajo& c);

struct ResultadoFlecha {
    float fv = 0, fa = 0;  // m
    int16_t cv = 0, ca = 0;
    FlechasCombinadas C{};
};

// Factor of load case h in combination m for pass p (0 total, 1 active); t the creep factors.
float DaCoeficienteFlecha(int p, const TablaCombinaciones& tabla, int m, int h,
                          const SIMPLIF::TablaHipotesis& hipotesis, const std::array<float, kRanurasHipotesis>& t);

// The same in the code modes, t the creep factors 1 + ψ2·kdef (1 for steel):
// total pass, the quasi-permanent combination with creep, G·(1 + kdef) +
// Σ ψ2·Q·(1 + kdef); active pass, what the characteristic combination adds after
// the piece is built, G·kdef + Q1·(1 + ψ2·kdef) + Σ Qi·(ψ0 + ψ2·kdef)
// (EN 1995-1-1 2.2.3). A load case of the permanent category counts as G; Q1 is
// the variable case with the largest coefficient of combination m.
float FactorFlechaServicio(int p, const TablaCombinaciones& tabla, int m, int h, const SIMPLIF::TablaHipotesis& hipotesis,
                           const std::array<float, kRanurasHipotesis>& t);

// The factors CalculaDeformadas weighs each load case's deflection with:
// [pass][combination][load case], and the load cases each combination sums,
// in order. `acotadas`: deflections known finite, so that each combination
// sums only the load cases it takes; otherwise every load case, those left
// out with their +0. They depend on the combinations, not on the bar.
struct FactoresFlecha {
    bool acero = false, servicio = false, acotadas = false;
    int H6 = -1, T7 = -1;
    std::array<std::array<std::array<double, kRanurasHipotesis>, kRanurasHipotesis>, 2> factor{};
    std::array<std::array<std::array<int, kRanurasHipotesis>, kRanurasHipotesis>, 2> suyos{};
    std::array<std::array<int, kRanurasHipotesis>, 2> cuantosSuyos{};
    std::array<bool, kRanurasHipotesis> tomada{};  // by some combination, in some pass
};
// Those of a bar of the kind `d` (steel or timber, serviceability or not), H6
// and T7 within 0 … 41, in place of what `f` held.
void CalculaFactoresFlecha(const DatosFlecha& d, bool acotadas, const TablaCombinaciones& tabla, int H6, int T7,
                           const SIMPLIF::TablaHipotesis& hipotesis, const std::array<float, kRanurasHipotesis>& t,
                           FactoresFlecha& f);

// Deflection line of one bar per combination (unit-load method over the stations).
// `factores`: those of its kind and combinations worked out beforehand, taken
// where they fit (same kind, H6 and T7, bounded deflections).
ResultadoFlecha CalculaDeformadas(int16_t barra, const DatosFlecha& d, const TablaCombinaciones& tabla, int H6, int T7,
                                  const LeyesEsfuerzos& F, const SIMPLIF::TablaHipotesis& hipotesis,
                                  const std::array<float, kRanurasHipotesis>& t, const FactoresFlecha* factores = nullptr);

void GrabaFlechasVigas(const ContextoTrabajo& c, int16_t barra, const RegistroFlechaVano& r);
void LeeFlechasVigas(const ContextoTrabajo& c, int16_t barra, RegistroFlechaVano& r);
void LeeFlechasVigas(const FicheroRegistros& f, int16_t barra, RegistroFlechaVano& r);
void GrabaFlechaVigasCombinadas(const ContextoTrabajo& c, int16_t barra, const FlechasCombinadas& t);
// The same through the stage's file (FLSEGORD, FLVIGCOM), reached without looking it up by name.
void GrabaFlechasVigas(const FicheroRegistros& f, int16_t barra, const RegistroFlechaVano& r);
void GrabaFlechaVigasCombinadas(const FicheroRegistros& f, int16_t barra, const FlechasCombinadas& t);
void LeeFlechaVigasCombinadas(const ContextoTrabajo& c, int16_t barra, FlechasCombinadas& t);

// ---- EA-95 stresses

// Stations where ω applies: [primera, ultima].
struct ZonaPandeo {
    int primera = 0, ultima = 20;
    bool Contiene(int i) const { return i >= primera && i <= ultima; }
};
// `bz`, `by`: the in-plane and out-of-plane buckling-length coefficients of the bar.
ZonaPandeo DaZonaPandeo(bool traslacional, double bz, double by, bool viga);

// Station stresses of one combination (slots 0 to 4, kp/cm²).
std::array<float, 6> TensionesEstacion(float N, float MZ, float MY, float A, float WZ, float WY, float omega,
                                       bool conPandeo);

// A compressed station: N below this (t) takes the buckling coefficient.
inline constexpr float kAxilCompresion = -0.0001f;

// Too slender: the rounded λ above 200 under compression, beams aside (EA-95
// and DB SE-A alike, plane and spatial frames alike; 200 itself passes).
inline constexpr double kEsbeltezMaxima = 200;
bool DemasiadoEsbelta(double lambda, float menorAxil, bool viga);

// The buckling coefficients of a spatial bar: ω of λy, of λz and of the larger.
struct OmegasBarra {
    float y = 1, z = 1, m = 1;
};
// Station stresses of a spatial bar under N and both moments (kp/cm²): slot 0
// without buckling; a compressed station adds one slot with ω: 5 both moments
// or none (ωm), 4 MY alone (ωm, or ωz when PEY is 0), 3 MY alone without PEY,
// 2 MZ alone (ωm, or ωy when PEX is 0), 1 MZ alone without PEX.
std::array<float, 6> TensionesEstacionEspacial(float N, float MZ, float MY, float A, float WZ, float WY,
                                               const OmegasBarra& w, bool conPEX, bool conPEY);

// Largest stress along the bar and at its two ends, with its place.
struct Maximo {
    float valor = -10000;
    int estacion = 0, combinacion = 0, ranura = 0;  // combination 1-based
};
struct Maximos {
    Maximo barra, origen, extremo;
};
// Over the first `ranuras` slots of each station and combination.
Maximos BuscaMaximos(const TensionesBarra& S, int T, int primera, int ultima, int ranuras = 5);

// The texts of the governing values: along the bar, at station 0, at station 20, and the utilisation.
struct TextosComprobacion {
    std::string barra, origen, extremo, aprovechamiento;
};
struct DatosTextos {
    float omega = 1, fy = 0;
    const TensionesBarra* S = nullptr;
    const LeyesEsfuerzos* F = nullptr;        // per combination
    std::array<float, kEstaciones> A{}, WZ{}, WY{};
    int16_t sistemaUnidades = 0;
    UnidadesListado u;
};
TextosComprobacion ImpresionCompsec(const DatosTextos& d, const Maximos& m);

// The stage: returns "PLACPORM" or "SINGUMAD".
std::string COMPSEC(ContextoTrabajo& c);

// ---- what every steel member-check stage of a plane frame shares

bool TieneRefuerzoExtremo(const RegistroBarra& b);   // TIREFI or TIREFD a plate or a haunch
bool TieneSeccionVariable(const RegistroBarra& b);   // TIREFI or TIREFD a variable depth

// Page and line count of the member-check listing.
struct PaginaComprobacion {
    int16_t numero = 0, lineas = 0;
    bool empezada = false;
    bool espacial = false;  // the spatial chapter "XI - COMPROBACION DE TENSIONES"
};
void CabeceraComprobacion(PaginaComprobacion& p);
void LineaComprobacion(PaginaComprobacion& p, const std::string& texto, int cuenta = 1);
// Before a bar: the first heading, or a new page when fewer than 7 lines are left.
void EmpiezaBarra(PaginaComprobacion& p, int lineasPorPagina);
// After a bar: one blank line, and a new page when the page is full.
void TerminaBarra(PaginaComprobacion& p, int lineasPorPagina);

struct FicherosDeBarras;

// The frame as the checks of every bar read it.
struct DatosComprobacion {
    SIMPLIF::TablaHipotesis hipotesis{};
    TablaCombinaciones tabla{};
    int T7 = 0, H6 = 0;
    DatosFuego fuego;
    TablaMateriales materiales;
    int16_t cuantosMateriales = 0;
    std::array<float, kRanurasHipotesis> fluencia{};
    std::vector<RegistroCargaBarra> cargas;
    int32_t ultimaCarga = 0;
    ENVOLPAN::CargasPorBarra cargasPorBarra;  // positions in `cargas`
    // The terms of `tabla` over the H6 + 2 load-case columns for T7
    // combinations: the same for every bar (PreparaBarra sorts them out
    // again where H6 or T7 differ).
    ENVOLPAN::TerminosCombinacion terminos;
    // A first-order pass that a code-mode pass follows: its steel bars give
    // their span deflections only (see PreparaBarra).
    bool soloFlechasDeAcero = false;
    // The deflection factors of the steel bars (the bench hall: 3.5 M
    // instructions less of 0.8 G than bar by bar).
    std::unique_ptr<FactoresFlecha> flechasAcero;
    std::vector<RegistroBarra> barras;
    std::vector<COMPSECW2::DeformacionNudo> deformaciones;
    std::vector<LongitudesPandeo> longitudes;
    TablaEsfuerzosTransversales transversales;
    ComseMAD::FactoresCombinacion factoresMadera;  // kmod and durations of the user's combinations
    // The library's reduced yield strengths by material, series, size and strength
    // (bits): asked once per stage, as the library checks its table files at every call.
    std::map<std::tuple<int32_t, int16_t, int16_t, uint32_t>, float> limitesReducidos;
    // The stage's per-bar record files while it checks its bars (none: reached by name).
    FicherosDeBarras* ficheros = nullptr;
    // The end forces of the load cases above, ESFUE1's layout (none: ESFUE1).
    std::string ficheroEsfuerzos;
    // A spatial frame in fire in the code modes checks its bars under the
    // first-order copy's load cases with the accidental factors (the fields
    // above); the laws the results file keeps are those of the frame's own
    // load cases, kept here.
    struct CasosPropios {
        int H6 = 0;
        TablaCombinaciones tabla{};
        std::vector<RegistroCargaBarra> cargas;
        int32_t ultimaCarga = 0;
    };
    std::optional<CasosPropios> casosPropios;
};
// Reads it all, writes the free-node results and prints the fire conditions
// (the fire pass) or the cold pass's heading. `intraslacional`: buckling lengths of a non-sway frame.
void PreparaComprobacion(ContextoTrabajo& c, PaginaComprobacion& p, bool intraslacional, DatosComprobacion& d,
                         Situacion situacion = Situacion::Unica);

// The cold pass's heading line, after the chapter's first page heading when the listing has none yet.
void EmpiezaSituacionPersistente(PaginaComprobacion& p);

// The listing's fire conditions: duration, charring rate (of a structure with timber
// bars: steel does not char) and the combination table of the fire situation, whose
// factors it puts in `tabla` (AplicaCoeficientesFuego).
void ImprimeCondicionesFuego(const ContextoTrabajo& c, const DatosFuego& fuego, PaginaComprobacion& p,
                             const SIMPLIF::TablaHipotesis& hipotesis, TablaCombinaciones& tabla, int T7, int H6);

// The material table, and the creep factors of timber per load case (1 + ψ2·kdef), with the fire data read.
void LeeMaterialesYFluencia(const ContextoTrabajo& c, DatosComprobacion& d);
// The creep factors alone, of the load cases and combinations in `d`.
void FluenciaMadera(const ContextoTrabajo& c, DatosComprobacion& d);

// The per-bar record files a member-check stage reads and writes bar after
// bar (FLSEGORD, FLVIGCOM).
struct FicherosDeBarras {
    explicit FicherosDeBarras(const ContextoTrabajo& c);
    FicheroRegistros flechas, combinadas;
};

// The end of a steel member-check stage: ESFUERZOS and TENSIONES (what the
// passes left, gathered) written, the page ended, the list of bars out of code
// printed, the listing closed.
void TerminaComprobacion(const ContextoTrabajo& c, ENVOLPAN::FicheroEsfuerzos& esfuerzos, const ResultadoSituaciones& r,
                         PaginaComprobacion& pagina, int lineasPorPagina);

// The free-node deflections of the frame under its displacements
// [node][component][load case] and coordinates: their results (FNL.TXT), the
// combined node displacements (FCNL.TXT), and the deformations the bars list.
void DeformacionesNudosLibres(const ContextoTrabajo& c, DatosComprobacion& d, const DesplazamientosNudos& desp,
                              const CoordenadasNudos& xyz);

// One steel bar ready for its checks.
struct BarraComprobada {
    int16_t barra = 0;
    bool madera = false;          // a timber bar: only its force laws are ready
    RegistroBarra b;
    const RegistroMaterial* material = nullptr;
    float fy = 0;                 // reduced for the thickness, kp/cm²
    double L = 0;                 // m
    bool viga = false;
    // The bar's check texts, listed as they are made; nothing reads them
    // afterwards, so they are not kept in a work file.
    InfoBarra info;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    int s = 0;                    // TAMANO
    LeyesEsfuerzos porHipotesis, F;
    ENVOLPAN::MayorCortante cortante;
    float menorAxil = 0;
    double cz = 0, cy = 0;        // effective-length factors
    double iz = 0, iy = 0;        // radii of gyration, cm
    double lz = 0, ly = 0;        // slendernesses (with the battens')
    double lambda = 0;            // the larger, rounded
    ResultadoPresillas presillas;
    std::string avisoPresillas;
    std::array<float, 5> fuerzasPresillas{};  // spatial battens: shear, force, moment (kp, kp·cm), τ, σ (kp/cm²)
    IMTE::PropiedadesEstaciones pe;
    FuegoAcero::Reduccion fuego;  // the steel's temperature and ky,θ, kE,θ with the fire check on
};
// The bar's material in the run's table (the general one for code 0). Failures: ErrorMotor with `etapa`.
const RegistroMaterial& MaterialDeBarra(const DatosComprobacion& d, int16_t barra, const RegistroBarra& b,
                                        int16_t materialGeneral, const char* etapa);

// Force laws (added to `esfuerzos` when given),
// section, slenderness and battens of bar j; false for an annulled bar or one
// of neither steel nor timber. For a timber bar only the force laws (`madera`
// set). Sets the too-slender flag.
bool PreparaBarra(ContextoTrabajo& c, DatosComprobacion& d, int j, const UnidadesListado& u, ENVOLPAN::FicheroEsfuerzos* esfuerzos,
                  BarraComprobada& x, BanderasBarra& banderas);

// What the timber check of a bar lists with: units, unit system, detail, page length.
struct ListadoMadera {
    UnidadesListado u;
    int16_t sistemaUnidades = 0;
    bool detallado = true;
    int lineasPorPagina = 60;
    bool espacial = false;  // a spatial frame: shear as the resultant of both shears, the spatial chapter
};
// The timber check of a bar PreparaBarra left ready: its listing lines in the
// chapter, its span deflections, its stresses into TENSIONES.
ComseMAD::ResultadoMadera CompruebaBarraMadera(ContextoTrabajo& c, const DatosComprobacion& d, BarraComprobada& x,
                                               const ListadoMadera& l, PaginaComprobacion& pagina,
                                               std::vector<std::string>& fueraDeNorma, FicheroLineas& tensiones);

// What one pass of a steel member-check stage writes into: ESFUERZOS (the bars'
// force laws, when `conEsfuerzos`), the listing, TENSIONES and the out-of-code list.
struct PasadaBarras {
    ENVOLPAN::FicheroEsfuerzos& esfuerzos;
    bool conEsfuerzos;
    PaginaComprobacion& pagina;
    const ListadoMadera& madera;
    FicheroLineas& tensiones;
    std::vector<std::string>& fueraDeNorma;
};
// Bar j ready for its check, its force laws added to `esfuerzos`
// when given (PreparaBarra, or the spatial one); false: the bar is not checked.
using PreparaBarraFn =
    std::function<bool(int j, ENVOLPAN::FicheroEsfuerzos* esfuerzos, BarraComprobada& x, BanderasBarra& banderas)>;
// The check of a steel bar: its listing lines, its TENSIONES line, its verdict, its record.
using CompruebaAceroFn = std::function<void(BarraComprobada& x, BanderasBarra& banderas)>;
// What a stage keeps of a timber bar's check.
using TrasMaderaFn = std::function<void(const BarraComprobada& x, const ComseMAD::ResultadoMadera& r)>;
// The bars of one pass of a steel member-check stage, in order: each made
// ready by `prepara`, a timber bar checked by the timber check, a steel bar by
// `acero`; FLSEGORD and FLVIGCOM reached meanwhile without a lookup (FicherosDeBarras).
void CompruebaBarras(ContextoTrabajo& c, DatosComprobacion& d, const PasadaBarras& p, const PreparaBarraFn& prepara,
                     const CompruebaAceroFn& acero, const TrasMaderaFn& trasMadera = {});
// A timber beam with tapered, curved or apex zones, that the stage "SINGUMAD" checks.
bool HayZonasSingulares(const std::vector<RegistroBarra>& barras);

// Span deflections of the bar written to FLSEGORD and FLVIGCOM, or in the
// code-mode pass read from FLSEGORD; flag 2 (16) over l/PFLECHA. The total
// deflection (m).
float FlechaVanoBarra(const ContextoTrabajo& c, const DatosComprobacion& d, const BarraComprobada& x, BanderasBarra& banderas);

// The checked bar's record back to BARRAS, with the battens designed for it.
// A record that the check left as the stage read it is not written again:
// its bytes are already those (the bench hall: 5.8 M instructions less of its
// 0.65 G run, the EA-95 hall 2.9 M of 0.49 G).
void GrabaBarraComprobada(const ContextoTrabajo& c, const DatosComprobacion& d, BarraComprobada& x);

// Title of the record, the short listing's first line, the reinforcement line
// of the record and the short listing's reinforcement text.
struct TitulosBarra {
    std::string cabecera, compacta, placas, refuerzoCompacto = std::string(4, ' ');
};
TitulosBarra TitulosDeBarra(const BarraComprobada& x, const DatosGenerales& g);

// The free-node deflection lines of bar j into the record, their flags, and
// the short listing's free-node field (23 blanks when there is none).
std::string FlechasNudosDeBarra(const DatosComprobacion& d, int j, InfoBarra& info, BanderasBarra& banderas);

// "Temperatura del acero a fuego :" with ky,θ and kE,θ of a steel bar.
std::string LineaFuegoAcero(const FuegoAcero::Reduccion& r);

// The effective-length factor β = i·λ/(100·L) that a buckling line prints, cut to
// hundredths (i in cm, L in m; 0 without a length). A β that the slenderness brings
// back a hair below its value (1 as 0.99999…, a factor 0.7 kept in single precision) is that value.
double BetaPandeo(double i, double lambda, double L);
// ω of the grade's table (compression flag `axil` as IMTE::Omega takes it) at
// the slenderness λ·√(ky,θ/kE,θ) with the cold fy; in fire never below 1/χfi
// of the fire buckling curve (EN 1993-1-2 4.2.3.2), which lies under the cold ones.
float OmegaConFuego(double lambda, const BarraComprobada& x, float axil);

// The largest shear stress of a section per t of each shear, at the axis where it
// lies (kp/cm²), 0 with the reason where the section cannot give it:
//   the web of a double-T or a channel 1.15·V/(tw·hw) (ENVOLPAN::TensionCortanteAlma);
//   a plate with a free tip (an angle's legs, a tee's stem and flange, the flanges
//   of a double-T or a channel across) V·L·(c − L/2)/I, c = I/W from the axis to
//   the tip, L the plate's length from the tip up to the axis (Jourawski);
//   a section symmetric about the axis V·(Wpl/2)/(I·b0), b0 the walls the axis
//   crosses (a tube's two, a box's two); a solid rectangle 1.5·V/A.
// The profiles of a built-up bar share the shear along their webs; across the
// battens it goes from one to the other through them, which their own check sizes.
// Why a section's shear or torsion is not checked when its series gives no size.
inline constexpr char kSeccionSinDimensiones[] = "la serie no da las dimensiones de la secci\xA2n";
struct CortantesSeccion {
    double y = 0, z = 0;       // of Vy (along the depth) and of Vz (across)
    std::string sinY, sinZ;    // why not
};
CortantesSeccion CortantesDeSeccion(const BarraComprobada& x);

// "Esfuerzo cortante maximo :" with the largest shear, and the largest shear stress when there is one.
std::string LineaCortanteMaximo(const ENVOLPAN::MayorCortante& cortante, const UnidadesListado& u);

}  // namespace COMPSECW

// Registers "COMPSEC" in the engine's stage table.
void RegistraEtapasComprobacion(TablaEtapas& tabla);

}  // namespace motor
