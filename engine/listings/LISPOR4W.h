// Chapter VIII of a plane frame's input data: the footing design data, the
// table of footings per support and the building data for load generation;
// the last data listing stage.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <string>

namespace motor::LISPOR4W {

// The stage "LISPORM4"; next "VECPORM".
std::string LISPORM4(ContextoTrabajo& c);

// The 80-character row of a support's footing: eight right-aligned fields,
// each cut to its width. `comprobar`: the check mode's columns.
std::string FilaZapata(const RegistroPlacaZapata& r, bool comprobar, float factorFuerza);

}  // namespace motor::LISPOR4W
