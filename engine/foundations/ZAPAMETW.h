// The footing stage "ZAPAPORM" (plane) and "ZAPAMET" (spatial): after the base
// plates, every support with a plate gets its footing sized (the cheapest that
// passes) or checked, listed in the chapter "ZAPATAS" and written back to
// DATPLAC1 and RESULZAP.
#pragma once

#include "engine/foundations/Zapamet2.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/shell/Etapas.h"

#include <string>

namespace motor {

// Registers "ZAPAMET" (the dispatcher runs it for "ZAPAPORM" too).
void RegistraEtapasZapatas(TablaEtapas& tabla);

namespace ZAPAMETW {

// The stage: always names "EMPALMET".
std::string ZAPAMET(ContextoTrabajo& c);

// The texts of the failure flags 0 to 8, as the listing prints them.
const std::string& MensajeFallo(int k);
// The line of a support for which no footing could be found or analysed.
extern const char kSinZapata[];
extern const char kCantoInsuficiente[];

}  // namespace ZAPAMETW
}  // namespace motor
