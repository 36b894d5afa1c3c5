// Timber factors of the code (CTE DB SE-M, EN 1995-1-1): size factor kh,
// column buckling kc, lateral buckling kcrit, the classification of a timber
// bar and the sections of a bar of variable depth at its 21 stations.
#pragma once

#include "engine/checks/sections/ENVOLPAN.h"
#include "engine/comun/IMTE_Series.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/comun/SeccionesPerfil.h"

#include <array>
#include <cmath>
#include <string>

namespace motor::Madera {

// Kinds of timber of a material's TMA.
inline constexpr int kLaminada = 1;  // glued laminated
inline constexpr int kAserrada = 2;  // solid (sawn)

inline constexpr double kPi = 3.141592654;

// kh = (150/h)^0.2 in [1, 1.3] for solid timber, (600/h)^0.1 in [1, 1.1] for glued laminated; h in mm (EN 3.2, 3.3).
double FactorTamano(int tma, double h);

// λrel = (λ/π)·√(fc,0,k/E0.05) (EN 6.21).
double EsbeltezRelativa(double lambda, double fc0k, double E005);

// kc = 1/(k + √(k² − λrel²)), k = 0.5·(1 + βc·(λrel − 0.3) + λrel²), βc 0.2 solid and 0.1 glued
// laminated; 1 up to λrel = 0.3 (EN 6.25 to 6.29).
double FactorPandeo(double lambdaRel, int tma);

// λrel,m = √(fm,k/σm,crit), σm,crit = 0.78·b²·E0.05/(h·lef): strengths in any one unit, b, h, lef in m (EN 6.30, 6.32).
double EsbeltezRelativaVuelco(double fmk, double h, double lef, double b, double E005);

// kcrit: 1 up to λrel,m = 0.75, 1.56 − 0.75·λrel,m up to 1.4, 1/λrel,m² beyond (EN 6.34).
double FactorVuelco(double lambdaRelM);

// A round log in a square table: equal width and depth and an area under 95 % of b·h.
bool SeccionRedonda(float ancho, float canto, float area);

// km, the share of the other axis's bending stress in the combined checks:
// 0.7 for rectangular sections, 1.0 for any other (EN 6.1.6(2)).
inline double FactorMomentos(bool redonda) { return redonda ? 1.0 : 0.7; }

// kcr: shear is carried by the width kcr·b of a member that may split along
// the grain, 0.67 for solid and glued laminated timber (EN 6.1.7(2)).
inline constexpr double kFactorFisuras = 0.67;

// τd of a section of area A (cm²) under V (t), kp/cm²: 1.5·V/(kcr·A), 1.33 for round-like sections.
inline double TensionCortante(double V, double A, bool redonda) {
    return (redonda ? 1.33 : 1.5) * std::fabs(1000 * V) / (kFactorFisuras * A);
}

// Torsion of a solid section (EN 1995-1-1 6.1.8, DB SE-M 6.1.9): τtor,d ≤ kshape·fv,d.
// α of Saint-Venant's torsion of a rectangle, τtor = T/(α·h·b²) with b the
// shorter side, from the series of the elastic solution: 0.208 for a square,
// 0.246 at h = 2b, 1/3 for a thin strip.
double CoeficienteTorsion(double h, double b);
// kshape (EN 6.15): 1.2 for a circular section, min(1 + 0.15·h/b, 2) for a rectangle (h the longer side).
double FactorFormaTorsion(double h, double b, bool redonda);
// τtor,d (kp/cm²) of a section under the torque T (t·m); h, b in cm, a round
// section of diameter b: 16·T/(π·b³).
double TensionTorsion(double T, double h, double b, bool redonda);

// A ratio as the timber listings print it, to `decimales` places by the one
// rule of every check (model/norma/Aprovechamiento.h): above 1 it never reads 1.000.
std::string TextoIndice(double ratio, int decimales = 3);

// The bar's class for the timber checks, in memory only: no buckling factor
// makes a beam (2), a buckling factor without a lateral-buckling length a
// column (1). True for a beam-column: a buckling factor and a lateral-buckling length.
bool ClasificaBarraMadera(RegistroBarra& b);

// The section of a timber bar at its 21 stations: depths in cm, properties in cm², cm⁴, cm³.
struct SeccionVariableMadera {
    double h0 = 0, h1 = 0, hm = 0;        // net depths at station 0, station 20 and their mean, cm
    double bruto0 = 0, bruto1 = 0;         // gross end depths, cm
    double ancho = 0;                      // the section's overall width, cm
    double b = 0;                          // width of one piece, cm
    std::array<double, kEstaciones> h{}, A{}, Iz{}, Wz{}, Iy{}, Wy{};
};

// Depth varying linearly from CANTOMENORMADERA (station 0) to CANTOMAYORMADERA
// (station 20), or CANTO at both ends when either is 0, less the charring
// loss of the depth; width the section's `Ancho` of size TAMANO (charred
// already). Two pieces (PIEZADOBLEMADERA) side by side with the gap SEPPERF.
// The size's entry of `cp` receives the mid-length section.
SeccionVariableMadera CaracteristicasPiezasSeccionVariableMadera(const RegistroBarra& b, CaracteristicasPerfil& cp,
                                                                 const IMTE::PerdidaFuego& perdida);

}  // namespace motor::Madera
