// Runway girders of an IPN or IPE whose top chord is widened by two equal-leg
// angles (stage "TIPVC45"): the lightest passing girder of each series.
#pragma once

#include "engine/loads/runways/TIPVC13W.h"

#include <optional>
#include <string>

namespace motor {
namespace TIPVC45W {

// Equal-leg angles L 50×5 … L 130×12 coded a.t (mm).
inline constexpr std::array<float, 12> kAngulos{50.05f, 55.06f, 60.06f, 65.07f, 70.07f, 75.08f,
                                                80.08f, 90.09f, 100.1f, 110.1f, 120.11f, 130.12f};

struct PropiedadesL {
    TIPVC13W::Seccion s;
    double At = 0, z = 0, B = 0, h = 0;
};
// An I section of the rolled table (its plates) with angle `angulo` beside each top flange edge.
PropiedadesL Propiedades(const TIPVC13W::PerfilI& p, int angulo);

// The lightest passing girder of sections `primera` to `ultima` (rows of the
// rolled table): section and angle, and its weight per metre.
struct Eleccion {
    int seccion = 0, angulo = 0;
    double peso = 0;
};
std::optional<Eleccion> Busca(const TIPVC13W::Esfuerzos& E, float fy, int primera, int ultima);
// The weight (kg/m) listed and stored for a chosen girder: its weight rounded up to the kilogram.
double PesoListado(const Eleccion& x);

std::string TIP45VC(ContextoTrabajo& c);

}  // namespace TIPVC45W
}  // namespace motor
