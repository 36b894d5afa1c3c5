// Registration of the measurement and cost stages.
#pragma once

#include "engine/shell/Etapas.h"

namespace motor {

// Registers "MEDIPORM" and "VALOPTIM".
void RegistraEtapasMediciones(TablaEtapas& tabla);

}  // namespace motor
