// The crane runway beam: stage "GENCARVC" turns the runway record into a
// continuous beam over the frames with the girder's own weight and a wheel
// pair at 21 crane steps at most; stage "VECVC" analyses it by the displacement
// method (the plane frame's band solver, every position one load column). The
// crane runs along the whole runway both ways and past each girder's end onto
// the next, so the forces the girder is designed for are taken over every place
// of the pair in both orders: the envelope of the factored moments and shears
// of the first two spans at tenths of the span (the rows of VCMOMEN1 and
// VCMOMENT), their extremes anywhere and the reactions of the first two
// supports, and the deflection in units of the limit L/N. While the
// heaviest girder the girder stages choose from those forces weighs more than
// the own weight analysed, it analyses the beam again with that girder's
// weight. Units: t, m, t·m; E = 21·10⁶ t/m².
#pragma once

#include "engine/loads/runways/VIGCAWIN.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace motor {
namespace VIGCAR {

inline constexpr double kE = 21000000;  // t/m²

// Number of crane steps S: the first wheel runs over the first two spans (the
// only span of a one-span girder) to their end in tenths of a span, the second
// leaving the girder on the way; below 0 when the wheels are farther apart
// than the runway is long.
int PasosGrua(int vanos, double L, double a);

// The bar of the wheel at x (from the beam's start, spans of L) and its distance
// from that bar's start: a wheel over a support belongs to the span before it.
std::pair<int, double> Tramo(double x, double L);

// The beam model as GENCARVC writes it.
struct ModeloViga {
    VIGCAWIN::Valores celdas, nudos, barras, cargas;
};
// Checks the runway data (a data error ends the run) and builds the model;
// `fy` (kp/cm²) is the girder steel's yield stress.
ModeloViga ConstruyeModelo(const VIGCAWIN::DatosViga& d, float fy);

// Result of the analysis of the model.
using Bloque = std::array<double, VIGCAWIN::kHipotesisVC>;
struct EsfuerzosBarra {
    Bloque NA{}, VA{}, MA{}, NB{}, VB{}, MB{};
};
struct Analisis {
    std::vector<EsfuerzosBarra> barras;      // end forces per bar and load case (fixed-end values before solving)
    std::vector<std::vector<double>> u;      // [load case][3n + d] node displacements
    double errorEquilibrio = 0;
    int semibanda = 1;                       // D: largest node difference over the bars
};
// Fixed-end forces, stiffness and solution of every load case; member end forces.
Analisis Analiza(const ModeloViga& m);

// Moments and shears of one span at its eleven sections for every load case.
struct SeccionesVano {
    std::vector<std::array<double, 11>> M, V;  // [load case][section]
    double L = 0, EI = 0;
};
SeccionesVano Secciones(const ModeloViga& m, const Analisis& a, int barra);

// The extremes of the factored forces of one span, 1.5·(own weight + wheel
// pair), over every place of the pair along the runway, in both orders and
// with a wheel off the girder (on the next one) as well: the largest moment,
// met under a wheel or where the shear changes sign between loads, with its
// place; the least moments over the span's supports; the least shear at its
// start and the largest at its end. And at each of the eleven sections the
// envelope's rows: the largest and the least moment, the largest and the least
// shear, each with the forces of the same place of the pair (the wheels' own
// unfactored, for the transverse thrust).
struct FilaEnvolvente {
    std::array<double, 11> M{}, V{}, Mq{}, Vq{};
};
struct ExtremosVano {
    double Mmax = 0, x = 0;        // t·m; m from the span's start
    double Minicio = 0, Mfin = 0;  // t·m
    double Vinicio = 0, Vfin = 0;  // t
    int ordenMmax = 0;             // 0: the heavier wheel toward the beam's start; 1: toward its end
    int ordenes = 1;               // 1 when the wheels are equal (the order does not matter)
    std::array<FilaEnvolvente, 4> filas;
    double flecha = 0;             // m at mid-span: own weight and the worst place of the pair (FlechaCentro)
};
ExtremosVano Extremos(const ModeloViga& m, int barra);

// Vertical reaction (t, upward) of a node under load case h of an analysed model.
double Reaccion(const ModeloViga& m, const Analisis& a, int nudo, int h);

// The largest unfactored reaction of a support, own weight + wheel pair, over
// every place of the pair along the runway in both orders, and the wheels'
// share of it (t); which order gives it.
struct ReaccionApoyo {
    double V = 0, ruedas = 0;
    int orden = 0, ordenes = 1;
};
ReaccionApoyo Reacciones(const ModeloViga& m, int nudo);

// Mid-span deflection (m) of a span of length L and stiffness EI under the
// moments at its eleven sections, by the unit load summed over them.
double FlechaCentro(const std::array<double, 11>& M, double L, double EI);

// Factored combination c: 1.5·(own weight + crane position c + 1).
double Coeficiente(int c, int h);

// The stages.
std::string GENCARGVC(ContextoTrabajo& c);
std::string VECVC(ContextoTrabajo& c);

}  // namespace VIGCAR
}  // namespace motor
