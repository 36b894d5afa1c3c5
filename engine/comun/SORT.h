// Sorting of bar loads by load case, bar and load type.
#pragma once

#include "engine/trabajo/RegistrosTrabajo.h"

#include <vector>

namespace motor::SORT {

// < 0, 0 or > 0: by HIPOTESIS, then BARRA, then TIPO.
int ComparaRegistros(const RegistroCargaBarra& a, const RegistroCargaBarra& b);
// Sorts the records from `primero` to `ultimo` (both included). Returns the
// number of partition passes run (0 for a range already in order).
int OrdenaRegistros(int primero, int ultimo, std::vector<RegistroCargaBarra>& tabla);

}  // namespace motor::SORT
