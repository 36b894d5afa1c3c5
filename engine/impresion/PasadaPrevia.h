// The first-order pass of a plane frame in a code mode works for the second
// pass: its member checks, base plates and footings (EA-95 limits) are not the
// run's verdict, so a stage of theirs that runs in that pass writes no listing.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

namespace motor::LISTADOSPORTICO {

// After the stage opened its listing: in the first pass, the listing goes nowhere.
void CallaPasadaPrevia(const ContextoTrabajo& c);

}  // namespace motor::LISTADOSPORTICO
