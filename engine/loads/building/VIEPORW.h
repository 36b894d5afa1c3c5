// The wind values of the whole hall, once: the wall pressure at the wall
// height and, for wind hypotheses A and B, the values on the windward and
// leeward slopes at the ridge height and the roof pitch; stored in CORREAPM
// for the purlin design and the purlin-loads form.
#pragma once

#include "engine/loads/building/CeldasNave.h"
#include "engine/shell/RegistrosTrabajo.h"

namespace motor::VIEPORW {

// The five wind values of the hall (kp/m²), from cells 7 to 9 and 13 to 15;
// the other purlin values 0. Refuses (ErrorArranque) a zone and situation
// outside the tables, a wall above 24 m or a ridge above the last height case.
DatosCorreas VientoNave(const CeldasNave::Celdas& c);

// Reads NAVTIP and replaces CORREAPM with the hall's wind values.
void Viepor2(ContextoTrabajo& c);

}  // namespace motor::VIEPORW
