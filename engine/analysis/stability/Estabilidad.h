// Global buckling and the fundamental natural mode of plane frames: the
// stages "PANDEO" and "DINAMICO" with their listings and result files; and the
// critical load factors of a spatial frame in first order ("PANDEOMET").
// Both work on the plane analysis's band stiffness matrix in its node
// numbering, factored once per stage; the geometric stiffness and the mass
// matrix are assembled in the same band, and the dominant eigenvalue of
// K⁻¹·Kg or K⁻¹·M is found by Lanczos on the factored K (shift 0).
// Units: t, m, t·m, rad; masses in t·s²/m.
#pragma once

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace motor {

// Registers "PANDEO" and "DINAMICO".
void RegistraEtapasEstabilidad(TablaEtapas& tabla);

// ---------------------------------------------------------------- eigenproblems on the band
namespace ModosBanda {

// A symmetric 6×6 block of one bar over (x, y, rotation) of MENOR, then MAYOR.
using Bloque6 = std::array<std::array<double, 6>, 6>;

// The elastic stiffness of the frame, assembled and factored once.
struct Rigidez {
    std::vector<int> orden;            // node → position in the band
    MATPORW::MatrizBanda K;            // as assembled (for K-products)
    MATPORW::MatrizBanda factor;       // eliminated band
    std::vector<char> coaccionado;     // per equation of the band: rigid support
    bool singular = false;
    int ecuacion = -1;                 // first vanished pivot, model numbering 3n + d
    int Libres() const;
};

// K with the analysis's element terms and supports, in the numbering `orden`.
MATPORW::MatrizBanda EnsamblaRigidez(ContextoTrabajo& c, const TablasNudos& nudos,
                                     const std::vector<RegistroBarra>& barras, const std::vector<int>& orden);
// Assembles K with the analysis's element terms, supports and numbering, and factors it.
Rigidez FactorizaRigidez(ContextoTrabajo& c, const TablasNudos& nudos, const std::vector<RegistroBarra>& barras,
                         const std::vector<int>& orden);
// An empty matrix in the band of K.
MATPORW::MatrizBanda BandaVacia(const Rigidez& k);
// Adds a bar's block to the upper band.
void SumaBloque(MATPORW::MatrizBanda& B, const std::vector<int>& orden, int menor, int mayor, const Bloque6& b);

struct Ajustes {
    int pasosPorCiclo = 80;  // Lanczos vectors kept before a restart
    int ciclos = 30;         // restarts before giving up
    double tolerancia = 1e-10;  // relative residual of the Ritz pair
    // A start near the mode (band numbering: a neighbouring combination's
    // vector), else only the pseudo-random one; either way the latter's share
    // keeps every mode in reach.
    const std::vector<double>* inicio = nullptr;
};

struct ModoDominante {
    bool convergido = false;
    bool nulo = false;        // B has nothing on the free freedoms: no eigenvalue
    double mu = 0;            // largest μ of B φ = μ K φ
    std::vector<double> modo; // model numbering 3n + d, restrained freedoms 0
    std::vector<double> banda;  // the same vector in the band's numbering
    int pasos = 0;
};

// Largest μ of B φ = μ K φ over the free freedoms, B symmetric and positive
// semi-definite in the band of K: Lanczos in the K inner product with full
// reorthogonalisation, from a pseudo-random start, restarted on the Ritz vector.
ModoDominante Dominante(const Rigidez& k, const MATPORW::MatrizBanda& B, const Ajustes& a = {});

// What both stages read of the frame: nodes, bars and the combination table.
struct ModeloPlano {
    TablasNudos nudos;
    std::vector<RegistroBarra> barras;
    TablaCombinaciones combinaciones{};
    int numeroCombinaciones = 0;
};
// The start of both stages: folder layout, frame and general data reloaded, the title shown.
// False when the stage only passes on: a code mode (second order, with imperfections) or
// the options letter `letra` at "N".
bool IniciaEtapa(ContextoTrabajo& c, int letra);
ModeloPlano LeeModelo(ContextoTrabajo& c, Etiqueta e);

// The data-error text of a singular stiffness at that equation (model numbering).
std::string TextoSingular(int ecuacion);

}  // namespace ModosBanda

// ---------------------------------------------------------------- global buckling
namespace Pandeo {

// Geometric stiffness of a bar for the factor φ = N/(30 L) (t/m), hinges by ARTICULACION.
ModosBanda::Bloque6 RigidezGeometricaBarra(const RegistroBarra& b, double phi);

// Design axial force of every bar in combination p: the smaller of the two
// ends of Σ c·N over the load cases, 0 when not a compression.
// Forces: record b·h6 + h - 1 of ESFUE1.
std::vector<double> AxilesCombinacion(const std::vector<RegistroEsfuerzosBarra>& esfuerzos, int n0, int h6,
                                      const TablaCombinaciones& t, int p);

struct ResultadoPandeo {
    int combinacion = 0;
    double lambda = 1e20;        // critical load factor on the design forces
    bool convergido = false;
    bool sinPandeo = false;      // no compression any free freedom feels: 1e20
    std::vector<double> modo;    // 3 N1, Euclidean norm 1, largest component positive
    std::vector<float> Lk, beta;
    std::vector<int32_t> esbeltez;
    std::vector<double> banda;   // the mode in the band's numbering (a start for the next combination)
};

// Buckling of one combination on the factored stiffness, the bars taken as
// the elements of the eigenproblem.
ResultadoPandeo AnalizaCombinacion(const ModosBanda::Rigidez& k, const std::vector<RegistroBarra>& barras,
                                   const std::vector<double>& Nd, int p, const ModosBanda::Ajustes& a = {});

// The frame as the eigenproblem sees it. One cubic element with the consistent
// geometric stiffness puts a pinned column at 12EI/L², 22 % above π²EI/L², and
// the buckling lengths taken from it short; four elements a bar are within
// 0.1 %. So every bar that some combination compresses is cut into equal
// elements (a haunched bar also at the ends of its haunches), the inner nodes
// numbered after the model's; bars never compressed keep one element, which is
// exact for a bar loaded only at its ends.
inline constexpr int kElementosPorBarra = 4;
struct Malla {
    TablasNudos nudos;                     // the model's nodes, then the inner ones (free)
    std::vector<RegistroBarra> elementos;  // MENOR, MAYOR in the mesh's nodes
    std::vector<int> barra;                // element → bar of the model
    int nudosModelo = 0;
    int Nudos() const { return static_cast<int>(nudos.muelles.size()); }
};
// `divide` [b] non-zero: bar b in `elementos` pieces (fewer when the mesh would
// pass the 16-bit node numbers of the bar records).
Malla Subdivide(const TablasNudos& nudos, int n1, const std::vector<RegistroBarra>& barras,
                const std::vector<char>& divide, int elementos = kElementosPorBarra);
// Buckling of one combination on the mesh (k factored on its elements): the
// factor, the mode at the model's nodes and the lengths of the model's bars.
ResultadoPandeo AnalizaCombinacion(const ModosBanda::Rigidez& k, const Malla& m,
                                   const std::vector<RegistroBarra>& barras, const std::vector<double>& Nd, int p,
                                   const ModosBanda::Ajustes& a = {});

// Every combination with forces in `axiles` (indexed by combination; empty: not
// marked), on the mesh its compressed bars need; `progreso` told of each.
// `encadena`: each combination's search starts from the mode before it, to
// the tolerance of `a` (combinations that differ in their lateral loads alone
// share their modes, and a warning needs no more than a few digits). A factor
// below `afina` on the bars as single elements, an upper bound of the true
// one, is kept as it is: not sought on the mesh.
std::vector<ResultadoPandeo> AnalizaCombinaciones(ContextoTrabajo& c, const TablasNudos& nudos,
                                                  const std::vector<RegistroBarra>& barras,
                                                  const std::vector<std::vector<double>>& axiles,
                                                  const std::function<void(int)>& progreso = {},
                                                  const ModosBanda::Ajustes& a = {}, bool encadena = false,
                                                  double afina = 0);

// Proof that every combination in `axiles` has αcr ≥ 10 without solving for it
// (DB SE-A 5.3.1 asks no more of a first-order run): K − 12.5·Kg(Nenv) positive
// definite on the bars as single elements, Nenv the largest compression of
// each bar over those combinations. Each element's consistent Kg is positive
// semi-definite in its compression, so Kg(Nenv) bounds every combination's
// from above; the margin 12.5/10 covers a cubic element's excess over the true
// factor (12/π² = 1.22 for a bar in single curvature between pinned ends); and
// a bar's own buckling between nodes, which one element cannot show, is taken
// care of by asking 12.5·|Nenv| ≤ π²EI/L² of every bar. False proves nothing:
// the caller then finds the factors.
bool PrimerOrdenSuficiente(ContextoTrabajo& c, const TablasNudos& nudos, const std::vector<RegistroBarra>& barras,
                           const std::vector<std::vector<double>>& axiles);

// The records of one combination in PANDEOD; `soloCoeficiente`: the factor
// alone, no mode or bar lengths (a combination outside the chapter).
void GrabaModoPandeo(EscritorTexto& w, const ResultadoPandeo& r, int nudos, int barras, bool soloCoeficiente = false);

// Stage "PANDEO"; next "DINAMICO".
std::string PANDEOW(ContextoTrabajo& c);
// Stage "PANDEOMET" of a spatial frame: in the code's first-order mode the
// critical load factors (PrimerOrdenSuficiente's proof, else each factor, on
// one element a bar) into PANDEOD and the warning below 10; next "MENU".
std::string PANDEOMET(ContextoTrabajo& c);
// The chapter "DATOS DE PANDEO" from PANDEOD: the combinations marked for it.
void ImpresionPandeo(ContextoTrabajo& c);
// In the code's first-order mode, the combinations outside that chapter whose
// critical load factor is below 10 (or could not be found), from PANDEOD, each
// with the advice of DB SE-A 5.3.1; nothing when there is none.
void AvisoPrimerOrden(ContextoTrabajo& c);

}  // namespace Pandeo

// ---------------------------------------------------------------- natural vibration
namespace Dinamico {

inline constexpr double kGravedad = 9.80665;  // m/s²

// Consistent mass of a uniform mass m (t·s²/m per m) over a bar without hinges.
ModosBanda::Bloque6 MasaUniforme(const RegistroBarra& b, double m);
// A point mass mp (t·s²/m) at distance d from MENOR, spread by the bar's shape functions.
ModosBanda::Bloque6 MasaPuntual(const RegistroBarra& b, double mp, double d);

// The masses of one combination: blocks per bar and translational masses per node.
struct BloqueBarra {
    int menor = 0, mayor = 0;
    ModosBanda::Bloque6 M{};
};
struct Masas {
    std::vector<BloqueBarra> barras;
    std::vector<double> nudos;  // per node, on x and y
    bool Vacias() const;
};
// The characteristic loads of the load cases weighted positively in
// combination p, divided by g: bar loads (and the generated self weight of
// load case 1 when `pesoPropio`) on their bars, node loads on their nodes.
Masas MasasCombinacion(const std::vector<RegistroBarra>& barras, const std::vector<RegistroCargaBarra>& cargas,
                       const std::vector<RegistroCargasNudo>& cargasNudo, const TablaCombinaciones& t, int p,
                       int h6, bool pesoPropio);

enum class Estado : int32_t { NoConvergido = 0, Convergido = 1, SinMasas = 2, SinLibertad = 3, Singular = 4 };

struct ResultadoModal {
    int combinacion = 0;
    Estado estado = Estado::Convergido;
    double omega = 0;             // rad/s
    double masaGeneralizada = 0;  // φᵀ M φ
    std::vector<double> modo;     // 3 N1, largest component 1
};

ResultadoModal AnalizaCombinacion(const ModosBanda::Rigidez& k, const Masas& m, int p,
                                  const ModosBanda::Ajustes& a = {});
// The records of one combination in DINAMICO.
void GrabaModo(EscritorTexto& w, const ResultadoModal& r);

// Stage "DINAMICO"; next "RODPORM".
std::string DINAMICO(ContextoTrabajo& c);
// The chapter "MODOS DE VIBRACION" from DINAMICO, and DINAMICOD.
void ImpresionDinamico(ContextoTrabajo& c);

}  // namespace Dinamico

}  // namespace motor
