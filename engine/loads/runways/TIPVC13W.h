// Rolled runway girders: an IPN or IPE with a UPN on its top flange, or an
// HEB alone (stage "TIPVC13"), and what the three girder stages share: the
// forces of the first span that "VECVC" left, the required second moment for
// the deflection limit, and the stress check TENS. 1 to TENS. 5 of a girder
// with a reinforced top chord (stresses kp/cm², sections cm).
#pragma once

#include "engine/loads/runways/VIGCAWIN.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace motor {
namespace TIPVC13W {

// The rolled sections: IPN 200…600 (0–14), IPE 200…600 (15–26), HEB 100…900 (27–49), UPN 100…300 (50–60).
inline constexpr int kFilasLaminados = 61;
const std::array<const char*, kFilasLaminados>& Filas();
struct PerfilI {
    double h, b, tw, tf, A, Ix;  // cm, cm², cm⁴
};
struct PerfilU {
    double hc, twc, e, Ac, Ixc, Iyc;  // cm, cm², cm⁴ (Iyc about the axis parallel to the web)
};
PerfilI Perfil(int i);
PerfilU Upn(int k);

// The forces of the first span: factored moments and shears per combination
// and section, the moments of the transverse thrust, span and deflection.
struct Esfuerzos {
    int NC = 0;
    std::vector<std::array<double, 11>> M, V, Mt;  // [combination][section]
    double Mmax = 0, Vmax = 0;
    double L = 0, EI = 0, delta = 0, N = 0;
    double Ireq() const { return delta * EI * 100000000 / 21000000; }  // cm⁴
};
// Reads VCMOMEN1.0, VCMOMENT.0 and VCBAR1.0 for the combinations 0 to NC − 1
// (at most 33), forms Mmax and Vmax and then clears magnitudes below 0.01.
Esfuerzos LeeEsfuerzos(const ContextoTrabajo& c, const VIGCAWIN::Valores& celdas, const char* etiqueta);

// A girder as the stress check sees it.
struct Seccion {
    double I = 0, Wi = 0, Ws = 0, Wc = 0, Ic = 0, Ac = 0, Ss = 0, Si = 0, tw = 0;
    double yInf = 0, ySup = 0;  // distances of the web's lower and upper edge from the neutral axis
};
struct Maximos {
    std::array<double, 11> T1{}, T2{}, T3{}, T4{}, T5{};
};
// TENS. 1 to 5 at the eleven sections: fails when TENS. 2 to 5 exceed fy.
// With `maximos` it never fails and keeps the largest value of each over the combinations.
bool CompruebaTensiones(const Esfuerzos& E, const Seccion& s, float fy, Maximos* maximos = nullptr);

// Properties of an I section with a UPN lying flat on its top flange (none for an HEB).
struct PropiedadesU {
    Seccion s;
    double At = 0, z = 0, B = 0;
};
PropiedadesU Propiedades(const PerfilI& p, const PerfilU& u);

// The rows of the stress table at the tabs (section, TENS. 1 to 5), whole
// numbers in the stress unit (factor s), `recortado` without the leading blank;
// `extra` goes at `tabExtra` of row 0 (the web buckling ratio).
void FilasTensiones(const std::array<int, 6>& tabs, const Maximos& T, double s, bool recortado, int tabExtra = 0,
                    const std::string& extra = {});

// The legend of the stress columns, with `sangria` blanks in front.
void Leyenda(const std::string& sangria);
// The line that says which girder the measurements take.
void LineaMedicion(bool guardada, const VIGCAWIN::DatosViga& d);

// The lightest passing girder of each series, IPN + UPN, IPE + UPN and HEB: the
// rows of the section and of its channel (−1 for an HEB); none when none passes.
using Elegidos = std::array<std::optional<std::pair<int, int>>, 3>;
Elegidos Elige(const Esfuerzos& E, float fy);
// The weight (kg/m) listed and stored for the chosen girder of series `tipo` (0 to 2).
double PesoMetro(int tipo, std::pair<int, int> elegido);

std::string TIP13VC(ContextoTrabajo& c);

}  // namespace TIPVC13W
}  // namespace motor
