// End forces of a bar per load case, as the member checks read them from the
// analysis' end-force files and the transverse efforts.
#pragma once

#include "engine/checks/sections/ENVOLPAN.h"

#include <string_view>

namespace motor {
namespace COMPSEC2 {

// Plane end forces per load case from ESFUE1 (record b·H + k + 1) and the
// transverse efforts [slot][3·bar + k]; columns H and H + 1 of a plane frame
// receive the transverse efforts alone. Failures: ErrorMotor "Leesfuescompsec".
// `fichero`: another file of ESFUE1's layout (none: ESFUE1).
void Leesfuescompsec(const ContextoTrabajo& c, int16_t barra, const RegistroBarra& b, int H,
                     const TablaEsfuerzosTransversales& transversales, EsfuerzosExtremos& extremos,
                     std::string_view fichero = {});

// Spatial end forces per load case: end i from ESFUE1, end j from ESFUE2.
void LeeEsfuerzosExtremosEspacial(const ContextoTrabajo& c, int16_t barra, int H, EsfuerzosExtremos& extremos);

}  // namespace COMPSEC2
}  // namespace motor
