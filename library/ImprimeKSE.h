// The structure of a file as a plain line drawing on a surface (the export
// ImprimeKSE draws it with node and bar numbers; forms may leave them out).
#pragma once

#include "library/FerriscaDLL8.h"

namespace ferrisca {

void DibujaKSE(SuperficieFerrisca& superficie, const char* fichero, int vista, int tamano, bool numeros);

}  // namespace ferrisca
