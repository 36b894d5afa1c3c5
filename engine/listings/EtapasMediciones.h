// Registration of the measurement and cost stages.
#pragma once

#include "engine/shell/Despachador.h"
#include "engine/shell/Etapas.h"

namespace motor {

// Registers "MEDIPORM" and "VALOPTIM".
void RegistraEtapasMediciones(TablaEtapas& tabla);
// Hands the roof and foundation plans to the engine's roads.
void RegistraPlanos(ServiciosMotor& servicios);

}  // namespace motor
