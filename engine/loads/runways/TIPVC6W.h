// The welded built-up runway girder (stage "TIPVC6"): web plate, equal flange
// plates, two angles widening the top chord and transverse web stiffeners;
// the lightest passing girder of the size tables within the ranges that
// "GENCARVC" set, with the web buckling check of its panels.
#pragma once

#include "engine/loads/runways/TIPVC13W.h"

#include <optional>
#include <string>

namespace motor {
namespace TIPVC6W {

// Web slenderness t/h up to which the web buckling check runs, for fy in kp/cm².
float DaK7(float fy);

// Plate buckling coefficients of a simply supported panel of aspect ratio α = d/h
// (EN 1993-1-5 Table 4.1 and Annex A.3): shear, pure bending, and bending with
// the stress ratio −ψ (0 ≤ ψ ≤ 1, the tension edge's stress over the compression edge's).
double KTau(double alfa);
double KSigmaFlexion(double alfa);
double KSigmaRelacion(double psi);

// A candidate: indices into the size tables.
struct Indices {
    int alma = 0, espesor = 0, platabanda = 0, angulo = 0;
};
// Everything a candidate is checked and listed with (cm, cm², cm⁴, cm³, kg/m).
struct Armada {
    double h = 0, T = 0, tw = 0, tf = 0, b = 0, c = 0, e = 0, H = 0;
    double d = 0, alfa = 0, ts = 0, bs = 0;
    int paneles = 0;
    double At = 0, Ac = 0, B = 0, z = 0, G = 0;
    double sigmaE = 0, tauCi = 0, sigmaCi0 = 0, sigmaCi1 = 0, psi0 = 0, psi1 = 0;
    TIPVC13W::Seccion s;
};
Armada Construye(const VIGCAWIN::TablasArmada& t, const Indices& x, double L);

// The web buckling check of every panel: the smallest ratio σcr/σco (100000
// when no panel carries stress); false when a panel fails.
bool CompruebaAbolladura(const TIPVC13W::Esfuerzos& E, const Armada& g, const VIGCAWIN::TablaTensiones& tabla,
                         float fy, double& minimo);

struct Resultado {
    Indices x;
    Armada g;
    TIPVC13W::Maximos T;
    double Cmin = 100000;
    bool abolladura = false;  // the buckling check ran (web slender enough)
};
// The search; nothing when no candidate passes.
std::optional<Resultado> Busca(const TIPVC13W::Esfuerzos& E, const VIGCAWIN::Valores& celdas,
                               const VIGCAWIN::TablaTensiones& tabla, float fy);
// The weight (kg/m) listed and stored for a chosen girder: to the hundredth below.
double PesoListado(const Armada& g);

std::string TIP6VC(ContextoTrabajo& c);

}  // namespace TIPVC6W
}  // namespace motor
