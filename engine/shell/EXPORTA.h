// Bar record set-up of the model reader.
#pragma once

#include "engine/shell/RegistrosTrabajo.h"

namespace motor::EXPORTA {

// Before the model reader fills a new bar: zeroes the geometry, type, buckling,
// orientation, section and plate fields and the work values among them; the
// number, batten sizes, camber, timber, material and later fields keep their values.
void InicializaBarra(RegistroBarra& b);

}  // namespace motor::EXPORTA
