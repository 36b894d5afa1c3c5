// The table of hypothesis combinations of chapter VII, which the member checks
// print again for the fire situation.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <string>

namespace motor::LISPOR3W {

// The title and the table of combinations (hypotheses 1 to 9).
void ImprimeCombinacionesHipotesis(int combinaciones, const TablaCombinaciones& t, const std::string& titulo);

}  // namespace motor::LISPOR3W
