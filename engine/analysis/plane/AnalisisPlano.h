// Plane frame analysis by the displacement method: calculation copies of the
// work files, load vectors and fixed-end values, band stiffness matrix and
// solver, end forces in first and second order, force laws and envelopes.
// Units: t, m, t·m, rad; sections in cm² and cm⁴, moduli in kp/cm².
#pragma once

#include "engine/shell/Etapas.h"
#include "engine/comun/FERRISWIN.h"
#include "engine/comun/TRADPORW.h"

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace motor {

// Registers "VECPORM", "MATPORM", "ECUPORM", "ESFPORM", "ESFPORM2" and "ENVOPORM".
void RegistraEtapasAnalisisPlano(TablaEtapas& tabla);

// The end-reinforcement percentages that the data check leaves in the bar
// record (one layout, TRADPORW's): length, inertia and area of the zone at the
// MENOR end (I), then the same at the MAYOR end (D).
inline int16_t PorcentajeLongitudRefuerzoI(const RegistroBarra& b) { return TRADPORW::RefuerzoInicio(b).longitud; }
inline int16_t PorcentajeInerciaRefuerzoI(const RegistroBarra& b) { return TRADPORW::RefuerzoInicio(b).inercia; }
inline int16_t PorcentajeAreaRefuerzoI(const RegistroBarra& b) { return TRADPORW::RefuerzoInicio(b).area; }
inline int16_t PorcentajeLongitudRefuerzoD(const RegistroBarra& b) { return TRADPORW::RefuerzoFin(b).longitud; }
inline int16_t PorcentajeInerciaRefuerzoD(const RegistroBarra& b) { return TRADPORW::RefuerzoFin(b).inercia; }
inline int16_t PorcentajeAreaRefuerzoD(const RegistroBarra& b) { return TRADPORW::RefuerzoFin(b).area; }

namespace analisis_plano {

// Whether n values hold the same bits (a zero's sign and a NaN's payload
// count): what a pass keeps for the next is reused only then.
template <class T> bool MismosBits(const T* a, const T* b, size_t n = 1) {
    return n == 0 || std::memcmp(a, b, n * sizeof(T)) == 0;
}

// A data error the user can correct (a mechanism): by default the engine's
// "Dato erróneo" box; tests and batch callers may take the text instead.
using AvisoDatoErroneo = std::function<void(const ContextoTrabajo&, const std::string&)>;
void FijaAvisoDatoErroneo(AvisoDatoErroneo aviso);
void MuestraDatoErroneo(const ContextoTrabajo& c, const std::string& texto);
// Stage titles and progress lines go to the context's progress line when it has one.
void MuestraProgreso(const ContextoTrabajo& c, const std::string& texto);

// Whole files of fixed records, read (through the codec's road, AccesoTrabajo.h)
// and written at once: every record asked for, or the engine's error.
std::vector<RegistroBarra> LeeBarras(const std::filesystem::path& f, int n0, Etiqueta e);
std::vector<RegistroBarra> LeeBarras(const ContextoTrabajo& c, FicheroTrabajo f, int n0, Etiqueta e, int k = 0);
void GrabaBarras(const std::filesystem::path& f, const std::vector<RegistroBarra>& b, Etiqueta e);
// The bars as GrabaBarras writes them (slot after slot, from the first bar).
std::string BytesBarras(const std::vector<RegistroBarra>& b);
// What a second-order copy changes in a bar: its geometry.
struct GeometriaBarra {
    int16_t ANULA = 0;
    double LONGITUD = 0, COSENO = 0, SENO = 0;
};
std::vector<GeometriaBarra> Geometrias(const std::vector<RegistroBarra>& b);
// What the end forces of a copy read of its bars: geometry, section and modulus.
struct BarraCopia {
    GeometriaBarra geometria;
    float AREA = 0, INERCIA = 0, MODULOELASTICIDAD = 0;
};
// Those fields of every bar of a copy's BARRAS.
std::vector<BarraCopia> LeeBarrasCopia(const std::filesystem::path& f, int n0, Etiqueta e);
// A bar record with those fields as the copy has them.
void PonBarraCopia(const BarraCopia& copia, RegistroBarra& b);
// GrabaBarras for bars that differ from those `modelo` encodes only in their
// geometry: only those fields are encoded again.
void GrabaGeometriaBarras(const std::filesystem::path& f, const std::string& modelo, const std::vector<GeometriaBarra>& g,
                          Etiqueta e);
// The copies' BARRAS.k as the second-order driver hands them on in the run's
// context instead of writing them: the project's bars as GrabaBarras encodes
// them, and each copy's geometry. The end forces and the reactions read them here.
struct GeometriaCopia {
    bool hay = false;
    std::vector<GeometriaBarra> geometria;
};
struct BarrasCopias {
    std::string modelo;
    std::vector<GeometriaCopia> copias;  // [k]
};
// The `n` bars of copy k as its BARRAS.k would give them, when the driver handed
// them on; nothing when it did not (the file is read). A copy handed on with
// another number of bars goes to its file first, where the reader meets it.
std::optional<std::vector<RegistroBarra>> BarrasEntregadas(const ContextoTrabajo& c, int k, int n);
// LeeBarrasCopia of copy k: the bars handed on, or its BARRAS.k.
std::vector<BarraCopia> LeeBarrasCopia(const ContextoTrabajo& c, int k, int n0, Etiqueta e);
// A work file written whole from its first byte (the bytes handed over to the store when it keeps the file).
void GrabaEntero(const std::filesystem::path& f, std::string&& bytes, Etiqueta e);
std::vector<RegistroEsfuerzosBarra> LeeEsfuerzosTodos(const std::filesystem::path& f, size_t registros, Etiqueta e);
std::vector<RegistroEsfuerzosBarra> LeeEsfuerzosTodos(const ContextoTrabajo& c, FicheroTrabajo f, size_t registros,
                                                      Etiqueta e);
void GrabaEsfuerzosTodos(const std::filesystem::path& f, const std::vector<RegistroEsfuerzosBarra>& r, Etiqueta e);
// The binary CARNU1 of the work folder: record r (from 1) = row r - 1 of the table.
std::vector<VectorHipotesis> LeeCarnu1Todos(const ContextoTrabajo& c, int registros);
void GrabaCarnu1Todos(const ContextoTrabajo& c, const std::vector<VectorHipotesis>& filas);

}  // namespace analisis_plano

// ---------------------------------------------------------------- calculation copies and driver
namespace Tradpor2 {

// Node displacements of one copy: [load case 0..40][3n + d], d = x, y, rotation.
using TablaDesplazamientos = std::array<std::vector<float>, kRanurasHipotesis>;

void LEEDATOS1Calculo(ContextoTrabajo& c);
void GrabaDatos1Calculo(ContextoTrabajo& c);
// The load cases of the calculation copy, whose end forces ESFUE1 holds per
// bar: in the code modes each is a factored combination, so that their count
// is the copy's and not the project's.
int HipotesisCalculo(const ContextoTrabajo& c);
int16_t LeecombiCalculo(const ContextoTrabajo& c, TablaCombinaciones& t);
void Grabacombi1Calculo(const ContextoTrabajo& c, int16_t cuantas, const TablaCombinaciones& t);
int32_t Leecarba1(const ContextoTrabajo& c, std::vector<RegistroCargaBarra>& cargas);
// With `aplazaTexto` the text is not written yet: the next Leecarba1 of this
// copy takes the loads without it, and GrabaCarbaAplazada writes it unless
// another GrabaCarba1Calculo has replaced the copy first.
void GrabaCarba1Calculo(ContextoTrabajo& c, int32_t ultima, std::vector<RegistroCargaBarra>& cargas,
                        const std::vector<RegistroBarra>* barrasProyecto = nullptr, bool aplazaTexto = false);
void GrabaCarbaAplazada(ContextoTrabajo& c);
void LeeNUDCA1Calculo(const ContextoTrabajo& c, std::vector<RegistroCargasNudo>& nudos);
void GRABANUDCA1Calculo(ContextoTrabajo& c, const std::vector<RegistroCargasNudo>& nudos);
void GrabaEsfuerzosTransversalesCalculo(ContextoTrabajo& c, const TablaEsfuerzosTransversales& t);
void LEEESFUERZOSTRANSVERSALESCALCULO(const ContextoTrabajo& c, TablaEsfuerzosTransversales& t);
void Grabanudos1Calculo(const ContextoTrabajo& c, const TablasNudos& t, int k);
void Leenudos1Calculo(ContextoTrabajo& c, TablasNudos& t, int k);
void GrabaDesplazamientos1Calculo(const ContextoTrabajo& c, const TablaDesplazamientos& d, int k);
void LeeDesplazamiento1Calculo(ContextoTrabajo& c, TablaDesplazamientos& d, int k);

// Node tables sized for the nodes of the project and the copies.
TablasNudos TablasNudosVacias(int nudos);
// The nodes of the second-order copies before their first pass (the model's
// with their imperfections): the first `cuantos` nodes go to NUDOS.k of each
// of the `combinaciones` copies.
struct NudosCopias {
    TablasNudos nudos;
    int cuantos = 0, combinaciones = 0;
};
// What a copy wrote that its load vectors read again (LeeEntradaVectores):
// the project's bars and the copy's node loads, as the files give them back.
struct CopiaEscrita {
    bool hay = false;
    std::vector<RegistroBarra> barras;
    std::vector<RegistroCargasNudo> cargasNudo;
};
// Builds the copies: 0 first order, -1 one load case per combination. With
// `nudosCopias` the second-order copies' nodes are handed over there instead
// of being written to their NUDOS.k, and the bar-load copy's text is put off
// (GrabaCarba1Calculo): the caller writes it or replaces it. With `escrita`
// the text is put off too, and what the load vectors read of the copy is
// handed over there as well as written.
void Tradpor2(ContextoTrabajo& c, int tipoCopia, NudosCopias* nudosCopias = nullptr, CopiaEscrita* escrita = nullptr);
// What Leenudos1Calculo reads from the NUDOS.k that Grabanudos1Calculo writes
// of the first n1 nodes of t, without the text (N1 of the general data set as
// that reading sets it).
TablasNudos NudosComoLeidos(ContextoTrabajo& c, const TablasNudos& t, int n1);
void AplicaImperfeccionesNudos(const ContextoTrabajo& c, TablasNudos& t);
// Stage "VECPORM": the whole plane analysis; returns the next stage.
// When it hands on to "ESFPORM2", each copy's own fixed-end values go to that
// stage in the run's memory (EsfuerzosCopias) instead of its ESFUE.k.
std::string GestionSegundoOrden(ContextoTrabajo& c);

// A copy's ESFUE.k as the second-order driver hands it to the end-force stage:
// the file holds `hipotesis` slots a bar, the copy's own slot carries
// `propios` (a record a bar) and every other one zeros.
struct EsfuerzosCopia {
    bool hay = false;
    int hipotesis = 0;
    std::vector<RegistroEsfuerzosBarra> propios;
};
// [k]: copy k's, kept in the run's context until the end-force stage takes them.
struct EsfuerzosCopias {
    std::vector<EsfuerzosCopia> copias;
};
// Writes the ESFUE.k a copy hands on (nothing when it hands none).
void GrabaEsfuerzosCopia(const ContextoTrabajo& c, int k, const EsfuerzosCopia& e);

}  // namespace Tradpor2

// ---------------------------------------------------------------- load vectors and fixed-end values
namespace VECPORW {

// Flexibility coefficients of a bar with stepped haunches, relative to the prismatic bar.
struct CoeficientesCartela {
    double A = 1, B = 1, C = 1, Delta = 3;
};
CoeficientesCartela DaCoeficientesCartela(const RegistroBarra& b);
bool TieneCartelas(const RegistroBarra& b);
// Axial stiffness factor of a stepped bar: 1 / (Lp/L + l1/(L c1) + l2/(L c2)).
double FactorAxialCartelas(const RegistroBarra& b);

// The six fixed-end values N1, V1, M1, N2, V2, M2 of one load on one bar; with
// a compression (t, second order) a prismatic bar's are the beam-column's.
RegistroEsfuerzosBarra ValoresEmpotramiento(const RegistroBarra& b, const RegistroCargaBarra& q, double compresion = 0);
// Fixed-end values N1, V1, M1, N2, V2, M2 of a prismatic bar of length L under
// load kind 0 (uniform), 1 (point at a), 2 (uniform over a..a+c), 3 (rising
// triangle), 4 (falling triangle): px along the bar, py across it (per length,
// or a force for kind 1); kind 5: a couple py at a. Unknown kinds give zeros.
// Any bar whose bending in one plane follows the plane frame's law uses it.
std::array<double, 6> EmpotramientoPrismatico(int tipo, double L, double a, double c, double px, double py);
// The end moment released at the MENOR end (1), the MAYOR end (2) or both (3)
// carried to the shears: the propped and simply supported fixed-end values.
void CorrigeArticulacion(int articulacion, double L, std::array<double, 6>& v);

// Self weight of a bar (t/m): area × the density of its material (norma::DensidadPesoPropio), 3 % more for joints.
double PesoPropio(const RegistroBarra& b);

void InicializaFicheroEsfue1(const ContextoTrabajo& c, int barras, int hipotesis);
// Removes loads without intensity or load case; returns the new last index.
int32_t DepuraCargasBarra(int32_t ultima, std::vector<RegistroCargaBarra>& cargas, bool espacial = false);
void LeebarraCalculo(const ContextoTrabajo& c, int16_t n, RegistroBarra& r, bool progreso, int k);
void GrababarraCalculo(const ContextoTrabajo& c, int16_t n, const RegistroBarra& r, bool progreso, int k);
// The corrections every reader of a bar applies to its end reinforcement.
void CorrigeRefuerzos(RegistroBarra& r);
void CopiaEsfue(const ContextoTrabajo& c, int k);
// Direction of the bar from MENOR to MAYOR, degrees in [0, 360).
double AnguloBarra(double seno, double coseno);

// What the load-vector step of one copy needs, read once per run by the driver.
struct EntradaVectores {
    std::vector<RegistroBarra> barrasProyecto;
    std::string bytesBarras;  // barrasProyecto encoded, for the copies' BARRAS (empty: encoded whole each time)
    TablaCombinaciones combinaciones{};
    int16_t numeroCombinaciones = 0;
    std::vector<RegistroCargaBarra> cargas;  // the copy's loads, generated self weight removed
    std::vector<std::vector<int32_t>> cargasDeCaso;  // [h - 1]: the indices in `cargas` of load case h, in order
    std::vector<RegistroCargasNudo> cargasNudo;
    RegistroTemperatura temperatura;
};
struct SalidaVectores {
    std::vector<RegistroBarra> barras;              // bars of this copy
    std::vector<RegistroEsfuerzosBarra> esfuerzos;  // fixed-end values, record b·H6 + h - 1 (a copy: record b;
                                                    // first order: handed on with ESFUE1, left empty)
    std::vector<VectorHipotesis> vector;            // load vector, row 3n + d (a copy k: column k only)
    std::vector<RegistroCargaBarra> pesoPropio;     // generated self-weight loads
    int hipotesis = 0;                              // load cases (combinations) of the copy
};
// With `escrita` (what the copy just written handed over) its bars and node
// loads are taken from there instead of their files.
EntradaVectores LeeEntradaVectores(ContextoTrabajo& c, Tradpor2::CopiaEscrita* escrita = nullptr);
// The load vectors of copy k (-1 first order) on the node coordinates given.
// A copy writes its BARRAS.k and ESFUE.k unless `grabaCopia` is false (the
// second-order driver keeps them until the iteration has ended).
// A copy lists the self weight of every combination in `pesoPropio` only when
// `pesoPropioCompleto` (its own loads always carry its own).
// `barrasAnteriores`: the bars an earlier copy of this input returned, taken
// over with only their geometry set again from the project's, instead of a
// fresh copy of every bar (each holds two texts).
// `aplazaCargas` (first order): the bar-load copy's text is put off
// (GrabaCarba1Calculo) for a caller that writes it or replaces it.
// `compresiones` (second order): each bar's compression, by its place, under
// which its span loads' fixed-end values are the beam-column's.
SalidaVectores VECPORM(ContextoTrabajo& c, int k, const EntradaVectores& e, const TablasNudos& nudos,
                       bool grabaCopia = true, bool pesoPropioCompleto = true,
                       std::vector<RegistroBarra>* barrasAnteriores = nullptr, bool aplazaCargas = false,
                       const std::vector<double>* compresiones = nullptr);
// BARRAS.k and ESFUE.k of copy k: the geometry of its bars and its own
// fixed-end values (a record a bar) in a file of `combinaciones` slots a bar.
// `espacio`: room for the file's records kept by a caller that writes many
// copies (all zeros between calls; sized here), instead of a fresh one each time.
void GrabaCopia(const ContextoTrabajo& c, int k, const EntradaVectores& e,
                const std::vector<analisis_plano::GeometriaBarra>& geometria,
                const std::vector<RegistroEsfuerzosBarra>& propios, int combinaciones,
                std::vector<RegistroEsfuerzosBarra>* espacio = nullptr);
// Its two halves: BARRAS.k, and ESFUE.k.
void GrabaBarrasCopia(const ContextoTrabajo& c, int k, const EntradaVectores& e,
                      const std::vector<analisis_plano::GeometriaBarra>& geometria);
void GrabaEsfuerzosCopia(const ContextoTrabajo& c, int k, const std::vector<RegistroEsfuerzosBarra>& propios,
                         int combinaciones, std::vector<RegistroEsfuerzosBarra>* espacio = nullptr);

}  // namespace VECPORW

// ---------------------------------------------------------------- stiffness
namespace MATPORW {

// Symmetric band matrix, upper band row by row: K(r, r + j) at a[r·bw + j].
struct MatrizBanda {
    int neq = 0, bw = 0;
    std::vector<double> a;
    double& K(int r, int j) { return a[static_cast<size_t>(r) * bw + j]; }
    double K(int r, int j) const { return a[static_cast<size_t>(r) * bw + j]; }
};

// Bending factors f1..f10 (index 1..10) and the axial factor g of a bar.
struct FactoresBarra {
    std::array<double, 11> f{};
    double g = 1;
};
// The factors f1..f10 (index 0..9) of the ten bending coefficients 12EI/L³,
// 6EI/L², 12EI/L³, 6EI/L², 4EI/L, 6EI/L², 2EI/L, 12EI/L³, 6EI/L², 4EI/L of a
// prismatic bar hinged at the MENOR end (1), the MAYOR end (2), both (3) or
// neither (0, or any other code).
const std::array<double, 10>& FactoresArticulacion(int articulacion);
// The same factors for a prismatic bar compressed by N, u = L·√(N/EI): the
// bending of a beam-column (stability functions), its ends' sway left to the
// deformed geometry of second order; 1 at u = 0.
std::array<double, 10> FactoresCompresion(int articulacion, double u);
FactoresBarra DaFactores(const RegistroBarra& b);
// The factors of a bar under a compression N (t) in second order: the bending
// of a beam-column (stability functions of u = L·√(N/EI)) for the curvature
// inside the bar, its ends' sway being left to the deformed geometry; hinges
// condensed as above. A bar with haunches, or not compressed, keeps its own.
FactoresBarra DaFactores(const RegistroBarra& b, double compresion);
// The 6×6 global stiffness of a bar, freedoms (u, v, r) at MENOR then MAYOR.
std::array<std::array<double, 6>, 6> RigidezBarra(const RegistroBarra& b, const FactoresBarra& f);

// Half band D in nodes of the numbering `orden` (node → position), at least 1.
int SemibandaNudos(const std::vector<RegistroBarra>& barras, const std::vector<int>& orden);
// A numbering of the nodes that keeps the band narrow (reverse Cuthill-McKee), or
// the identity when that is narrower.
std::vector<int> OrdenBanda(const std::vector<RegistroBarra>& barras, int nudos);
// Assembles K in the numbering `orden`, supports as 1e20 or springs on the
// diagonal; sets D and D1 of the general data from the model's own numbering.
// `compresiones` (second order): each bar's compression, by its place in `barras`.
MatrizBanda Ensambla(ContextoTrabajo& c, const TablasNudos& nudos, const std::vector<RegistroBarra>& barras,
                     const std::vector<int>& orden, const std::vector<double>* compresiones = nullptr);
// Stage "MATPORM": copy k, writes MATK.
std::string MATPOR(ContextoTrabajo& c, int k = 0);

}  // namespace MATPORW

// ---------------------------------------------------------------- solver
namespace ECUPORW {

struct ResultadoSolucion {
    bool mecanismo = false;
    int ecuacion = -1;  // first equation whose pivot vanished (original numbering)
    double errorEquilibrio = 0;  // largest |K x - b| / (|b| + 1) over the load cases
};
// Band Gauss elimination of K in place, keeping the eliminated upper band
// (the factor that Sustituye uses); stops at the first vanished pivot, as Resuelve.
// With `multiplicadores`, also each row's quotients fila[j] / fila[0] (n·bw, row
// by row; 0 where the row has a zero), for substitutions without divisions.
ResultadoSolucion Factoriza(MATPORW::MatrizBanda& K, std::vector<double>* multiplicadores = nullptr);
// Forward and back substitution with a factor of Factoriza on m columns stored
// row by row (b[r·m + h]), rows in the matrix's numbering.
void Sustituye(const MATPORW::MatrizBanda& factor, double* b, int m, const std::vector<double>* multiplicadores = nullptr);
// Band Gauss on K x = b for every column of `b` (rows in the matrix's numbering;
// the solutions replace them). A pivot that is not positive or has fallen below
// 1e-11 of its original diagonal is a mechanism; nothing is then solved.
ResultadoSolucion Resuelve(const MATPORW::MatrizBanda& k, std::vector<std::vector<double>>& b);
// Where a band matrix may hold values: for each row r the offsets j of K(r, r + j)
// that may not be zero, rising (row r's at desplazamientos[inicio[r]] up to
// inicio[r + 1]). Any offset left out must hold an exact +0; one listed may hold 0.
struct HuecosBanda {
    std::vector<int> inicio, desplazamientos;
};
// The offsets of the stiffness matrix of bars on nodes numbered by `orden`
// (each node with itself and the other end of every bar, annulled or not),
// within a band of bw for neq = 3 × nodes equations.
HuecosBanda EstructuraBarras(const std::vector<RegistroBarra>& barras, const std::vector<int>& orden, int bw);
// The same with the factor of k that Factoriza made (a solve that reuses one factor).
// With `estructura` (k's), the residual of one column visits only its offsets.
ResultadoSolucion ResuelveConFactor(const MATPORW::MatrizBanda& k, const MATPORW::MatrizBanda& factor,
                                    std::vector<std::vector<double>>& b,
                                    const std::vector<double>* multiplicadores = nullptr,
                                    const HuecosBanda* estructura = nullptr);
// The data-error text for a mechanism found at that equation (node and
// freedom named; plane frames have 3 freedoms per node, spatial ones 6).
std::string TextoMecanismo(int ecuacion, int gradosPorNudo = 3);
// Stage "ECUPORM": MATK and CARNU1 of the work folder; "ESFPORM" or "MENU".
std::string Ecuporm(ContextoTrabajo& c);
// The stiffness of a copy and its factor, kept for the next copy whose matrix
// is the same: for copies of one model's bars (only their geometry differs),
// the same nodes and the same geometry of every bar give the same matrix.
struct FactorCompartido {
    bool hay = false;
    int nudosMatriz = 0;
    std::vector<double> coordenadas;
    std::vector<std::array<float, 6>> muelles;
    std::vector<analisis_plano::GeometriaBarra> geometria;
    std::vector<double> compresiones;  // the bars' in second order (none: first order)
    std::vector<int> orden;
    // What the numbering `orden` was made from: the node count and each bar's
    // annulment and ends (copies of one model keep them, whatever their geometry).
    int nudosOrden = -1;
    std::vector<std::array<int, 3>> topologia;
    MATPORW::MatrizBanda K, factor;
    HuecosBanda estructura;               // where K may hold values
    std::vector<double> multiplicadores;  // the factor's row quotients (Factoriza)
    float D = 0, D1 = 0;  // what Ensambla leaves in the general data
    bool Sirve(const TablasNudos& nudos, const std::vector<RegistroBarra>& barras, int n1,
               const std::vector<double>* compresiones = nullptr) const;
};
// Solves the node loads of one copy; true when solved, false after reporting a
// mechanism. With `soloCaso` only that column is solved (a second-order copy
// uses its own combination only); the others are left as they are. Each column
// is eliminated on its own, so its result does not depend on the others. With
// `compartido` a factor kept there is used when it serves, and a new one is kept.
// `compresiones`: the bars' compressions of the copy's previous pass (Ensambla).
bool ResuelveCopia(ContextoTrabajo& c, const TablasNudos& nudos, const std::vector<RegistroBarra>& barras,
                   std::vector<VectorHipotesis>& filas, int casos, int soloCaso = -1,
                   FactorCompartido* compartido = nullptr, const std::vector<double>* compresiones = nullptr);

}  // namespace ECUPORW

// ---------------------------------------------------------------- end forces
namespace ESFPORW {

// End forces of a bar from the displacements of its nodes (ua, va, θa, ub, vb, θb) and its fixed-end values.
RegistroEsfuerzosBarra EsfuerzosExtremos(const RegistroBarra& geometria, const MATPORW::FactoresBarra& f,
                                         float articulacion, const std::array<double, 6>& u,
                                         const RegistroEsfuerzosBarra& F);
// What EsfuerzosExtremos takes of the bar, for many sets of displacements: the
// axial term, the direction, the bending terms (the factors times 12EI/L³,
// 6EI/L², 4EI/L or 2EI/L) and the hinge code.
struct RigidecesExtremos {
    double kN = 0, c = 0, s = 0;
    std::array<std::array<double, 4>, 4> a{};
    int articulacion = 0;
};
RigidecesExtremos Rigideces(const RegistroBarra& geometria, const MATPORW::FactoresBarra& f, float articulacion);
RegistroEsfuerzosBarra EsfuerzosExtremos(const RigidecesExtremos& k, const std::array<double, 6>& u,
                                         const RegistroEsfuerzosBarra& F);
// The end forces in second order: the compression of the bar (the mean of its
// ends' axial forces, positive in compression), and with it the beam-column's
// bending (MATPORW::DaFactores). `proyecto`: the bar as the project gives it
// (hinges, haunches); `geometria`: the copy's.
// The compression of a bar from its end forces (t, positive shortening).
double Compresion(const RegistroEsfuerzosBarra& r);
struct EsfuerzosCompresion {
    RegistroEsfuerzosBarra r;
    double compresion = 0;
};
EsfuerzosCompresion EsfuerzosSegundoOrden(const RegistroBarra& proyecto, const RegistroBarra& geometria,
                                          const std::array<double, 6>& u, const RegistroEsfuerzosBarra& F);
// With `aplazaDesplazamientos` (a second-order pass follows, whose DESPNUDO
// replaces this one) the project's DESPNUDO is not printed yet: its values wait
// in the run's memory, and GrabaDesplazamientosAplazados writes them if the
// second-order pass stops before writing its own.
// `barrasProyecto`: the project's bars as LeeEntradaVectores gives them, taken
// instead of read again when they are as many as the frame's.
std::string ESFPOR(ContextoTrabajo& c, bool aplazaDesplazamientos = false,
                   const std::vector<RegistroBarra>* barrasProyecto = nullptr);
struct DesplazamientosAplazados {
    bool hay = false;
    std::vector<VectorHipotesis> filas;
    int casos = 0, nudos = 0;
};
void GrabaDesplazamientosAplazados(ContextoTrabajo& c);
// DESPNUDO of the project from the displacements [case][3n + d]: the count of
// cases, then per degree of freedom the value of every case, one a line.
void GrabaDesplazamientosProyecto(ContextoTrabajo& c, const Tradpor2::TablaDesplazamientos& u, int casos, int nudos);
// The same from the displacements of each freedom 3n + d, the cases side by side.
void GrabaDesplazamientosProyecto(ContextoTrabajo& c, const std::vector<VectorHipotesis>& filas, int casos, int nudos);
// DESPNUDO read from its first value on (past the count); nothing when the file is missing.
std::optional<LectorCampos> AbreDesplazamientosProyecto(const ContextoTrabajo& c, Etiqueta e);

}  // namespace ESFPORW

namespace ESFPORW2 {
std::string ESFPOR2(ContextoTrabajo& c);
}  // namespace ESFPORW2

namespace ENVOPORW {
inline constexpr int kSecciones = 21;
std::string ENVOPORM(ContextoTrabajo& c);
// Deflections relative to the chord at the 21 sections of a bar of length L
// from the curvatures there: y_j = Σ_s κ_s G(s, j) L² / 8000, G(s, j) = s (20 - j)
// for s <= j and j (20 - s) beyond, the sum over s in order and every term
// rounded as written.
void Flechas(const double* curvatura, double L, std::array<double, kSecciones>& flechas);
// Second order: what the moment law M_s = −V·x_s − M + (the loads') of one load
// case gains between the ends of a prismatic bar compressed by its end forces F
// (the beam-column's N·y), `cargas` that case's loads on the bar; zeros for a
// bar not compressed or with haunches. The member checks add it to their laws.
std::array<double, kSecciones> IncrementoSegundoOrden(const RegistroBarra& b, const RegistroEsfuerzosBarra& F,
                                                      const std::vector<RegistroCargaBarra>& cargas);
}  // namespace ENVOPORW

}  // namespace motor
