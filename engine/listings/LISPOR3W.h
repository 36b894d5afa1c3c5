// Chapters VI (bar loads) and VII (hypothesis combinations and admissible
// deformations of free nodes) of a plane frame's input data.
#pragma once

#include "engine/impresion/LISPOR3W_Combinaciones.h"
#include "engine/trabajo/CatalogoTrabajo.h"

#include <string>
#include <vector>

namespace motor::LISPOR3W {

// The stage "LISPORM3"; next "LISPORM4".
std::string LISPORM3(ContextoTrabajo& c);

// The chapter-VII pages of the free-node deformation limits from page 2;
// `columna` is the first column (12 after a combination table, else 10).
// `modoCodigo`: the permanent/variable form of the code-based modes.
void ImprimeLimitacionesFlechasNudos(int columna, int lineasPorPagina, bool modoCodigo,
                                     const std::vector<FlechaNudoLibre>& limites, int cuantos);

}  // namespace motor::LISPOR3W
