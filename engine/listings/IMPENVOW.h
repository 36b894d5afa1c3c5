// Chapter XII of a plane calculation: the envelopes of moment, shear and
// axial force at 21 sections of every calculated bar.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <string>

namespace motor::IMPENVOW {

// The stage "IMPENVOL"; next "COMPSEC" (mode 0) or "COMPSEC2".
std::string IMPENVOL(ContextoTrabajo& c);

}  // namespace motor::IMPENVOW
