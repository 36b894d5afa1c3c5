// Deflections of free nodes: the displacement of a node in one direction,
// measured against the chord between two reference nodes, per combination,
// in two kinds (0 total, 1 active); the results file FNL.TXT, the combined
// node displacements FCNL.TXT for the results file, and their reading back.
#pragma once

#include "engine/checks/sections/InformacionBarra.h"
#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

namespace motor {

// Displacements of every node: [node][component 0..5][load case 0..40] (m, rad).
using DesplazamientosNudos = std::vector<TablaComponentes>;
// Coordinates of every node (m).
using CoordenadasNudos = std::vector<std::array<double, 3>>;
// X, Y, Z of one node per kind (0 total, 1 active).
using DesplazamientoCombinado = std::array<std::array<float, 3>, 2>;
// Factor of load case h in combination c for kind k (0 when c does not contain h).
using CoeficienteFlecha = std::function<float(int k, int c, int h)>;

// One line of FNL.TXT read back.
struct ResultadoFlechaNudo {
    int16_t nudo = 0;
    float admisible = 0;     // mm
    float flecha = 0;        // mm
    float contraflecha = 0;  // mm
    int16_t direccion = 0, combinacion = 0, tipo = 0, barra = 0;
};

// What the listing of a bar shows of its free nodes: per kind the governing result.
struct FlechasNudoBarra {
    std::array<float, 2> flecha{}, contraflecha{}, admisible{};
    std::array<int16_t, 2> combinacion{}, nudo{};
};

namespace FlechasNudosLibres {

std::filesystem::path DaNombreFicheroFNL(const ContextoTrabajo& c);

// Plane frames: the plane displacements of CARNU1 (work folder) into CARNU11 (x, y, rotation z).
void ConvierteCarnuACarnu1Doravex(const ContextoTrabajo& c, int nudos);
DesplazamientosNudos LeeYAsignaDesplazamientosDeNudos(const ContextoTrabajo& c, int nudos, bool espacial);

// Positive and negative contributions summed apart; the larger in magnitude is kept per component.
DesplazamientoCombinado CalculaDesplazamientoCombinadoNudo(const TablaComponentes& nudo, int combinacion, int H,
                                                           const TablaCombinaciones& tabla,
                                                           const CoeficienteFlecha& coeficiente);

// Where P lies along the chord A–B (0 at A, 1 at B), from the node coordinates.
double PosicionEnCuerda(const std::array<double, 3>& P, const std::array<double, 3>& A,
                        const std::array<double, 3>& B);
// P − (A + t·(B − A)): the deflection of P from the chord at its own position.
std::array<float, 3> DesplazamientoRelativo(const std::array<float, 3>& P, const std::array<float, 3>& A,
                                            const std::array<float, 3>& B, double t);

struct MayorFlecha {
    std::array<float, 2> valor{};        // m, per kind
    std::array<int16_t, 2> combinacion{}; // 1-based
};
MayorFlecha DeterminaMayoresFlechasEnNudo(const FlechaNudoLibre& d, const DesplazamientosNudos& desp,
                                          const CoordenadasNudos& xyz, int T, int H, const TablaCombinaciones& tabla,
                                          const CoeficienteFlecha& coeficiente);

void GeneraResultadosFlechasNudosLibres(const ContextoTrabajo& c, const std::vector<FlechaNudoLibre>& definiciones,
                                        const DesplazamientosNudos& desp, const CoordenadasNudos& xyz, int T, int H,
                                        const TablaCombinaciones& tabla, const CoeficienteFlecha& coeficiente);
// The same with the coefficients of each definition: the creep factors 1 + ψ2·kdef
// when the bar it is listed under is of timber, 1 for a steel bar.
using CoeficienteFlechaDefinicion = std::function<CoeficienteFlecha(const FlechaNudoLibre&)>;
void GeneraResultadosFlechasNudosLibres(const ContextoTrabajo& c, const std::vector<FlechaNudoLibre>& definiciones,
                                        const DesplazamientosNudos& desp, const CoordenadasNudos& xyz, int T, int H,
                                        const TablaCombinaciones& tabla, const CoeficienteFlechaDefinicion& coeficiente);
void GeneraDesplazamientosCombinadosNudosLibres(const ContextoTrabajo& c, const DesplazamientosNudos& desp, int T,
                                                int H, const TablaCombinaciones& tabla,
                                                const CoeficienteFlecha& coeficiente);

std::vector<ResultadoFlechaNudo> LeeResultadosFlechasNudosLibres(const ContextoTrabajo& c);

// The results of the bar; with several nodes under one bar each kind keeps
// the one nearest to (or furthest beyond) its limit.
bool DaFlechasNudoBarra(int16_t barra, const std::vector<ResultadoFlechaNudo>& resultados, FlechasNudoBarra& f);

// The bar's free-node line (slot 1 of the information record) and the
// deflection flag (banderas[2]); the active deflection fails only in the CTE modes.
void ImprimeFlechasDesplazamientosNudosLibres(int16_t barra, const std::vector<ResultadoFlechaNudo>& resultados,
                                              int16_t modoCalculo, InfoBarra& info, std::array<int16_t, 3>& banderas);

}  // namespace FlechasNudosLibres
}  // namespace motor
