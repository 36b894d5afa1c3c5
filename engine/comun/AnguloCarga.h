// The local angle of a plane bar load: the load's global angle measured from
// the bar's axis, as the load work file and the model file keep it.
#pragma once

#include "engine/trabajo/RegistrosTrabajo.h"

namespace motor::COMMESUP {

// Along a global axis (EJE ≠ 0) the angle itself; else ANGULO − 90 + the
// bar's angle by quadrant from its sine and cosine.
float AnguloLocalCarga(const RegistroCargaBarra& carga, const RegistroBarra& barra);

}  // namespace motor::COMMESUP
