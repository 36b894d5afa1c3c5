// Spatial frame analysis by the displacement method: the bar element (local
// axes, releases, 12×12 stiffness), fixed-end values, load vectors, band
// stiffness and solver, end forces, force laws and envelopes; first order and
// the per-combination passes of the second-order loop.
// Units: t, m, t·m, rad; stiffness products E·A (t), E·I and G·It (t·m²) as
// the spatial data check leaves them in the bar record.
#pragma once

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/shell/Despachador.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/MENU1_Diseno.h"
#include "engine/comun/TRAMETW.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace motor {

// Registers "VECTMET", "MATRMET", "ECUAMET", "ESFUMET", "ESFUMETSEGUNDOORDEN" and "ENVOLMET".
void RegistraEtapasAnalisisEspacial(TablaEtapas& tabla);
// Registers the per-combination stages of the second-order loop: "VECTMETSEGUNDOORDEN" and "MATRMET".
void RegistraEtapasCombinacionEspacial(std::map<std::string, EtapaCombinacion>& tabla);

namespace analisis_espacial {

using Vector3 = std::array<double, 3>;

// Local axes of a bar: x′ from the MAYOR node to the MENOR node; y′ and z′
// turned by β about x′. Convention: the reference direction is global Z. A bar
// not parallel to Z has, with β = 0, y′ horizontal in the XY plane (y′ = Z × x′
// normalised) and z′ = x′ × y′ with a positive Z component; a horizontal bar
// along X thus bends about z′ in the vertical XY plane (Y is the model's
// vertical). A bar parallel to Z takes y′ = (−sin β, ±cos β, 0) with the sign of
// its direction. "Parallel to Z" is one tolerant test shared by every stage:
// |cx| ≤ 1e-6 and |cy| ≤ 1e-6, the direction by the sign of cz.
struct EjesLocales {
    Vector3 x{}, y{}, z{};
};
inline constexpr double kToleranciaParaleloZ = CALCULO::kToleranciaParaleloZ;
bool ParaleloZ(double cx, double cy);
EjesLocales EjesLocalesBarraEspacial(double cx, double cy, double cz, double beta);
EjesLocales EjesLocalesBarra(const RegistroBarra& b);

// End releases decoded end by end and axis by axis from ARTICULACION =
// 1000 × code of MENOR + code of MAYOR, each code's digits: units release the
// rotation about z′, tens about y′, hundreds the torsion.
struct Liberaciones {
    bool zPrimero = false, zSegundo = false;  // bending in the x′y′ plane
    bool yPrimero = false, ySegundo = false;  // bending in the x′z′ plane
    bool torsion = false;                      // at either end: the bar carries no torsion
    // The plane frame's hinge code of one bending plane: 1 first end, 2 second, 3 both.
    int CodigoZ() const { return (zPrimero ? 1 : 0) + (zSegundo ? 2 : 0); }
    int CodigoY() const { return (yPrimero ? 1 : 0) + (ySegundo ? 2 : 0); }
};
Liberaciones DaLiberaciones(float articulacion);

// The coefficients of the bar: a = EA/L, t = GJ/L (0 with a torsion release),
// p1..p10 of the x′y′ plane (EIz) and q1..q10 of the x′z′ plane (EIy) with the
// releases applied (index 1..10).
struct CoeficientesBarra {
    double a = 0, t = 0;
    std::array<double, 11> p{}, q{};
};
CoeficientesBarra DaCoeficientes(const RegistroBarra& b, const Liberaciones& l);
// The same for a bar compressed by N (t) in second order: each plane bends as a
// beam-column (MATPORW::FactoresCompresion), the ends' sway left to the deformed geometry.
CoeficientesBarra DaCoeficientes(const RegistroBarra& b, const Liberaciones& l, double compresion);
// The compression of a bar (t, positive shortening) from the global displacements of both nodes.
double CompresionBarra(const CoeficientesBarra& k, const EjesLocales& e, const std::array<double, 12>& d);
// Each bar's compression under the displacements of slot `ranura` (0 for an annulled bar).
std::vector<double> CompresionesBarras(const std::vector<RegistroBarra>& barras,
                                       const std::vector<TablaComponentes>& desplazamientos, int ranura);

// 12×12 stiffness in global axes, freedoms uX, uY, uZ, θX, θY, θZ of MENOR then of MAYOR.
using Matriz12 = std::array<std::array<double, 12>, 12>;
Matriz12 RigidezBarraEspacial(const CoeficientesBarra& k, const EjesLocales& e);

// The supports on the diagonal of a stiffness band in the numbering `orden`:
// a spring adds its stiffness, a restrained freedom without one becomes 1e20.
void ApoyosEnBanda(MATPORW::MatrizBanda& K, const TablasNudos& nudos, const std::vector<int>& orden);

// Length and direction cosines of the bar from the node coordinates (4 per node).
void RecalculaGeometriaBarra(RegistroBarra& b, const std::vector<double>& coordenadas);

// Twelve end values in local axes: N, Qy, Qz, T, My, Mz at MENOR, then at MAYOR.
using ValoresExtremoBarra = std::array<float, 12>;
// Fixed-end values of one bar load (kinds 0 to 6), releases applied; with a
// compression (t, second order) each bending plane's are the beam-column's.
ValoresExtremoBarra ValoresEmpotramientoCarga(const RegistroCargaBarra& q, const RegistroBarra& b, const EjesLocales& e,
                                              const Liberaciones& l, double compresion = 0);
// A uniform temperature change ΔT (degrees) on the bar: N1 = N2 = ΔT·EA·α.
ValoresExtremoBarra ValoresTemperatura(const RegistroBarra& b, double incremento);
// Node-load records [node] of CARNU11: the values added to the bar's two nodes in `ranura`.
void SumaEmpotramientoANudos(const ValoresExtremoBarra& v, const RegistroBarra& b, const EjesLocales& e, int ranura,
                             std::vector<TablaComponentes>& nudos);

// Stiffness part of the end forces F1..F12 from the global displacements of
// both nodes (uX..θZ of MENOR, then of MAYOR): end MENOR rows of k·d, end MAYOR
// rows with N, Vy, T and My turned.
std::array<double, 12> EsfuerzosRigidez(const CoeficientesBarra& k, const EjesLocales& e, const std::array<double, 12>& d);
// Adds the end forces (same sign rule) in global components to the node sums of MENOR (i) and MAYOR (j).
void SumaFuerzasANudos(const std::array<double, 12>& f, const EjesLocales& e, TablaComponentes& i, TablaComponentes& j,
                       int ranura);

// Second order: the compressions of the bars of combination k under its pass
// before, taken by the load vectors' stage (which finds that pass's
// displacements still in CARNU11) for the stiffness's; none in a first pass.
struct CompresionesPasada {
    int k = -1;              // the combination the equations solved last
    std::vector<double> N;   // by the bar's place in BARRAS
};
// Whole work files of the spatial stages.
std::vector<TablaComponentes> LeeCarnu11Todos(const ContextoTrabajo& c, int nudos);
void GrabaCarnu11Todos(const ContextoTrabajo& c, const std::vector<TablaComponentes>& nudos);
// Bars of BARRAS; `nudos` checks the node indices of active bars.
std::vector<RegistroBarra> LeeBarrasEspaciales(const ContextoTrabajo& c, int nudos, const char* etapa);
// The node file of combination k (NUDOS + k): a missing file is an error here,
// and the run's node count stays as it is.
TablasNudos LeeNudosCombinacion(const ContextoTrabajo& c, int k, const char* etapa);
// The general data's load-case count, refused above the 41 slots of the node records.
int CasosDeCarga(const ContextoTrabajo& c, const char* etapa);

// Force laws of one bar at the 21 sections s·L/20 from MENOR.
inline constexpr int kSecciones = 21;
// [component N, Vy, Vz, T, My, Mz][section]
using LeyesBarra = std::array<std::array<double, kSecciones>, 6>;
// Contribution of one load to the laws (added to `c`), and the laws of one load
// case from its MENOR end forces and those contributions.
void SumaContribucionCarga(const RegistroBarra& b, const EjesLocales& e, const RegistroCargaBarra& q, LeyesBarra& c);
LeyesBarra LeyesHipotesis(const RegistroBarra& b, const RegistroEsfuerzosBarra& extremoI, const LeyesBarra& contribucion);
// Second order: the moments My and Mz of `l` (LeyesHipotesis of load case `hipotesis`,
// whose loads are among `cargas`) as the beam-column's between the bar's ends,
// under the compression of its axial law (the mean of its ends'); nothing for a bar not compressed.
void LeyesSegundoOrden(const RegistroBarra& b, const EjesLocales& e, const RegistroEsfuerzosBarra& extremoI,
                       const std::vector<RegistroCargaBarra>& cargas, int hipotesis, LeyesBarra& l);

}  // namespace analisis_espacial

namespace VECMETW {
// Stage "VECTMET": node load vectors of every load case; next "MATRMET".
std::string VECTMET(ContextoTrabajo& c);
}  // namespace VECMETW

namespace VECMETWSEGUNDOORDEN {
// The self-weight factors of the combinations ("135;150;100;" → 1.35, 1.5, 1).
std::vector<float> DaCoeficientesCombinacionPesoPropioOriginales(const std::string& texto);
// Load vector of case k on its deformed geometry; next "MATRMET".
std::string VECTMETSEGUNDOORDEN(ContextoTrabajo& c, int16_t k);
}  // namespace VECMETWSEGUNDOORDEN

namespace MATRMETW {
// Stage "MATRMET" (k = 0) or the stiffness of case k of the second-order loop; next "ECUAMET".
std::string MATRMET(ContextoTrabajo& c, int16_t k);
}  // namespace MATRMETW

namespace ECUAMETW {
// Stage "ECUAMET": displacements of every load case into CARNU11; "ESFUMET", or "MENU" after a mechanism.
std::string ECUAMET(ContextoTrabajo& c);
}  // namespace ECUAMETW

namespace ESFUMEW {
// Stage "ESFUMET": end forces and the node sums FUAPO1; next "ENVOLMET".
std::string ESFUMET(ContextoTrabajo& c);
// The same for every combination on its converged displacements and geometry.
std::string EsfumetSegundoOrden(ContextoTrabajo& c);
}  // namespace ESFUMEW

namespace ENVOLMEW {
// The laws of one bar: per load case [h][component][section] and per combination [m][component][section].
struct LeyesEsfuerzosBarra {
    std::vector<analisis_espacial::LeyesBarra> hipotesis, combinaciones;
};
// `segundoOrden`: each load case is a combination of the second-order loop, whose
// moments between the bar's ends are the beam-column's (LeyesSegundoOrden).
LeyesEsfuerzosBarra CalculaLeyesEsfuerzosBarra(const RegistroBarra& b, const std::vector<RegistroCargaBarra>& cargasBarra,
                                               const std::vector<RegistroEsfuerzosBarra>& extremoI,
                                               const TablaCombinaciones& t, int combinaciones, bool segundoOrden = false);
// Stage "ENVOLMET": the six envelope files; next "IMPMET1".
std::string ENVOLMET(ContextoTrabajo& c);
}  // namespace ENVOLMEW

}  // namespace motor
