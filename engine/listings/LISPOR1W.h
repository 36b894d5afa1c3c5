// Chapters I (general data), II (nodes) and III (bars) of a plane frame's
// input data; the first listing stage, which starts both listing files.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <string>

namespace motor::LISPOR1W {

// The stage "LISPORM1"; next "LISPORM2".
std::string LISPORM1(ContextoTrabajo& c);

// The line of hypothesis h of chapter I (empty for an unused hypothesis).
std::string LineaHipotesis(int h, const RegistroHipotesis& r);

}  // namespace motor::LISPOR1W
