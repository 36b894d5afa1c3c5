// The wind values of the whole hall, once: the wall value at the hall's height
// and, for wind hypotheses A and B, the values on the windward and leeward
// slopes at the roof pitch; stored in CORREAPM for the purlin design and the
// purlin-loads form. DB SE-AE, with the ridge height (cell 7) as the hall's
// height and the span (cell 10) as its depth.
#pragma once

#include "engine/loads/building/CeldasNave.h"
#include "engine/loads/building/VIENTO.h"
#include "engine/trabajo/RegistrosTrabajo.h"

namespace motor::VIEPORW {

// The five wind values of the hall (kp/m²); the other purlin values 0.
// Refuses (ErrorArranque) missing or wrong wind data.
DatosCorreas VientoNave(const CeldasNave::Celdas& c, VIENTO::Forma forma);

// Reads NAVTIP and replaces CORREAPM with the hall's wind values.
void Viepor2(ContextoTrabajo& c, VIENTO::Forma forma);

}  // namespace motor::VIEPORW
