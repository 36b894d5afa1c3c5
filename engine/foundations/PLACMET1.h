// Stage "PLACMET" (the plane chain names it "PLACPORM"): the steel base plate
// under every supported node with plate data: plate, two anchor rows,
// transverse anchors, two longitudinal stiffeners and, for pinned bases, the
// pin. A given plate is checked; a chosen one is sized (the lightest plate of
// the width and length steps) and then checked. Chapter "BASAS DE PILARES" of
// the listing; the plates go back into DATPLAC1 for the footings and drawings.
//
// Units: forces t, moments t·m, bearing stresses t/m², steel stresses
// kp/cm², plate sizes m in the analysis and cm in the design; the records hold mm.
#pragma once

#include "engine/foundations/PLACMET2_Placas.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/shell/Etapas.h"
#include "engine/comun/FERRISWIN.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace motor {

// Registers "PLACMET", which the dispatcher also runs for "PLACPORM".
void RegistraEtapasPlacas(TablaEtapas& tabla);

namespace PLACMET1 {

std::string PLACMET(ContextoTrabajo& c);

// The node table of the run (plane or spatial reader), for the supports' restraint codes.
TablasNudos LeeNudosApoyos(ContextoTrabajo& c);

inline bool EsPlacaArticulada(const RegistroPlacaZapata& r) { return r.ARTICULACIONPLACA != 0; }

// A support whose plate cannot be computed (a geometry that divides by zero):
// it is listed with the reason, the stage goes on.
struct NoCalculable {
    std::string motivo;
};

// ---------------------------------------------------------------- project values

struct DatosProyecto {
    float fy = 2600;          // yield strength of the general material, kp/cm²
    bool cte = false;         // code modes (results per combination): γM0 = 1.05
    float fck = 250;          // kp/cm²
    float sigmaAdm = 2250;    // bearing on the concrete 9·fck, t/m²
    float tauB = 12.02f;      // bond of the anchors 1.14·√fck/1.5, kp/cm²
    bool api = false;         // the API option: the anchor moment is left out of the plate moment
    TablasPlacas tablas;      // th(0..12) cm; d(0..15) cm, A(0..15) cm²
    // Design strength of plate steel of thickness t (cm): fy less 100 above 16 mm
    // and 200 above 40 mm (DB SE-A table 4.1), over γM0 = 1.05 in the code modes.
    float Fyd(float espesorCm) const;
};
DatosProyecto DatosDeProyecto(float fy, bool cte, float fck, bool api);

// ---------------------------------------------------------------- support forces

// One combination's design forces in the plate axes (N < 0 presses the plate).
struct Esfuerzos {
    float N = 0, Vx = 0, Vz = 0, Mz = 0, Mx = 0;
};

struct ParametrosEsfuerzos {
    float theta = 0;      // plate angle in plan, rad
    int desplaza = 0;     // DESPLAZAPLACA of a rigid base
    float L = 0;          // plate length, m (displaced plates)
    float hc = 0;         // column depth, mm
    float palanca = 0;    // height of the pin over the plate, m
};

// The combinations 0 .. nc − 1 of the reactions F[component][slot] (forces
// along X, Y, Z and moments about them of the support on the structure):
// mode 0 sums load case slots 0 .. nh − 1 with their coefficients; results per
// combination take slot c alone. The column stands 0.1 m from the plate end of
// a displaced plate; the horizontal force of a pin acts `palanca` above the plate:
// Mz takes it by statics, each load case's Mx grows by palanca·|Vz| with its own sign.
std::vector<Esfuerzos> FormaEsfuerzos(const TablaComponentes& F, const TablaCombinaciones& t, int nh, int nc,
                                      bool porCombinacion, const ParametrosEsfuerzos& p);
// The node loads that the run's reactions are net of, per node, a forced
// displacement counting 0: read once for every support.
std::vector<TablaComponentes> CargasDeLasReacciones(const ContextoTrabajo& c);
// The forces the bars hand to a support node, per slot: its reaction (FUAPO1
// of the run) plus the load applied on the node, which the plate does not carry.
TablaComponentes LeeReacciones(const ContextoTrabajo& c, int nudo, const std::vector<TablaComponentes>& cargas);

// Forces out of the pin's plane: |Mx| or |Vz| above 0.5.
bool FueraDePlano(const std::vector<Esfuerzos>& e);
// The largest pin force 2·√((|N|/2 + |Mx|/b)² + (Vx/2)²) (t), b the column width (m).
float FuerzaPasador(const std::vector<Esfuerzos>& e, float bcMm);

// The extremes of a plate group over the supports gathered so far.
struct EnvolventeGrupo {
    float signoMz = 1, Mz = 0, MxDeMz = 0, NDeMz = 0;
    float Mx = 0, MzDeMx = 0, NDeMx = 0;
    float compresion = 0, MzDeCompresion = 0, MxDeCompresion = 0;
    float traccion = 0, MzDeTraccion = 0, MxDeTraccion = 0;
    bool conTraccion = false;
    void Acumula(const std::vector<Esfuerzos>& e);
    // The group's sizing combinations: largest |Mz|, largest compression, largest tension.
    std::vector<Esfuerzos> Combinaciones() const;
};

// ---------------------------------------------------------------- bearing and bending analysis

struct GeometriaPlaca {
    float B = 0, L = 0;       // m
    float hc = 0;             // column depth, mm
    float a = 0;              // anchor row from the plate end, m
    float rho = 1;            // longer side / shorter side
    int desplaza = 0;         // rigid bases only
    bool articulada = false;
    int modelo = 0;           // MODELOPLACA
};

struct AnalisisCombinacion {
    float sigma = 0;          // bearing stress, t/m²
    float T = 0;              // tension of one anchor row, t
    float Ms = 0, Vs = 0;     // moment and shear that one side hands to the stiffeners (t·m, t)
    float M = 0, e = 0;       // the moment taken (after the biaxial equivalence) and its eccentricity
    bool vuelo = false;       // the overhang choice was made (anchors in tension)
    float vb = 0;             // its long overhang, m
};
AnalisisCombinacion AnalizaCombinacion(const GeometriaPlaca& g, const Esfuerzos& f);

struct MaximosAnalisis {
    float sigma = 0, T = 0, Ms = 0, Vs = 0;
    float vo = 0;             // long overhang of the last overhang choice, m (0 none)
};
MaximosAnalisis AnalizaPlaca(const GeometriaPlaca& g, const std::vector<Esfuerzos>& e);

// ---------------------------------------------------------------- anchorage and plate moment

struct Anclaje {
    float minima = 0;         // cm
};
// Anchorage length of one bar with force T (t): basic length lb = 0.254·fy·A/(d·τb),
// c = 0.7·lb, minimum max(15, c/3, 15d), for T: T·c/(π·d·τb·lb/1000); `maxima` keeps the largest.
Anclaje LongitudAnclaje(float T, float tauB, float fy, float d, float A, float& maxima);

// Design moment of the plate per unit width (kp·cm/cm): cantilever v²σ/2, the span between
// the column faces, and the anchor moment 1000·T1/(3.5 − 1.5·d/v) unless `api`.
float CalculoMomentoLimitePlaca(float T1, bool articulada, bool api, float v, float sigma, float bc, float d);

// ---------------------------------------------------------------- sizing and check

// The plate of a support in working units (cm).
struct PlacaTrabajo {
    float B = 0, L = 0, t = 0;
    float n = 0, d = 0, la = 0;   // anchors per row, diameter, anchorage length
    float ts = 0, hs = 0;         // stiffener thickness and height
    float dt = 0, lt = 0, nt = 0; // transverse anchors
    int modelo = 0;
    float peso = 0;               // kg
};

struct Pilar {
    float bc = 0, hc = 0, tc = 0;  // mm
};

struct Pasador {
    float dp = 0, r = 0, s = 0;    // cm
};

// What the support brings to its sizing and check.
struct Apoyo {
    RegistroPlacaZapata* registro = nullptr;
    Pilar pilar;
    bool articulada = false;
    Pasador pasador;
    int grupo = 0;
    float theta = 0;
    TablaComponentes reacciones{};
};

// The combinations of the project.
struct Combinaciones {
    TablaCombinaciones tabla{};
    int hipotesis = 0, cuantas = 0;
    bool porCombinacion = false;
};

// The forces of a support for a plate of length L (m).
std::vector<Esfuerzos> EsfuerzosApoyo(const Apoyo& a, const Combinaciones& k, float L, int modelo, float hs);

// The lightest plate of the width and length steps, or nothing. `grupo` gives
// the group's combinations in place of the support's own; `progreso` is told
// every trial plate ("Placa base de : .35x .4").
std::optional<PlacaTrabajo> DimensionaPlaca(const Apoyo& a, const Combinaciones& k, const DatosProyecto& p,
                                            const EnvolventeGrupo* grupo,
                                            const std::function<void(const std::string&)>& progreso = {});

struct Comprobacion {
    bool encontrada = false;
    bool posicionMala = false;
    int fallos = 0;
    float sigma = 0, sigmaP = 0, indice = 0, tau = 0, tauS = 0, sigmaS = 0;
    int combSigma = 0, combSigmaP = 0, combIndice = 0;
    float longitudRequerida = 0;  // cm
    std::string textoSigmaH, textoSigmaP, textoAnclaje;
    float limiteAcero = 0;        // design strength of the plate, kp/cm²
    // The stiffener check that governs: bending σs against fyd, or shear τs
    // against fyd/√3 when its ratio is the larger; its stress and its limit.
    bool cartelaCortante = false;
    float tensionCartela = 0;
    float limiteCartela = 0;
};

// Checks the plate `placa` against every combination of the support; corrects a sized plate
// (thickness, anchor diameter, stiffener height, anchorage) and writes the plate into the record.
// A larger anchor diameter also goes into `tablaGrupo` (the group's plate), when given.
Comprobacion CompruebaPlaca(const Apoyo& a, const Combinaciones& k, const DatosProyecto& p, PlacaTrabajo& placa,
                            bool dimensionada, int sistemaUnidades, float factorFuerza, PlacaTrabajo* tablaGrupo);

// The plate into the record (mm), its pin fields and its lever.
void EscribePlaca(RegistroPlacaZapata& r, const PlacaTrabajo& placa, const Apoyo& a);
PlacaTrabajo LeePlaca(const RegistroPlacaZapata& r);

// ---------------------------------------------------------------- formula texts

struct DatosTexto {
    float Nc = 0, M = 0, e = 0;  // t, t·m, m
    float Lcm = 0, B = 0, a = 0; // cm, m, m
    float Mp = 0, t = 0;         // kp·cm/cm, cm
    float g = 1;                 // force factor of the unit system
};
enum class CasoApoyo { CompresionTotal, Triangular, Traccion };
std::string TextoTensionHormigon(CasoApoyo caso, const DatosTexto& d, int sistema);
std::string TextoTensionPlaca(const DatosTexto& d, int sistema);

}  // namespace PLACMET1
}  // namespace motor
