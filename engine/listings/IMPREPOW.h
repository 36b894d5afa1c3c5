// Chapters IX (node displacements) and X (bar end forces) of a plane
// calculation, after the frame has been solved.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <string>
#include <vector>

namespace motor::IMPREPOW {

// Displacements [case][3 × node + dof] (dof 0 X, 1 Y, 2 rotation), m and rad.
using TablaDesplazamientos = std::vector<std::vector<double>>;

// The stage "IMPRPORM"; next "FUAPORM".
std::string IMPRPORM(ContextoTrabajo& c);

// The project's DESPNUDO of a first-order chain: per degree of freedom one
// value per case; a short file leaves the rest 0. The table must be sized already.
void LeeDesplazamientosPrimerOrden(const ContextoTrabajo& c, TablaDesplazamientos& d);

// Displacements of combination k (from 0) of a code-mode run (DESPLAZ.k)
// into row k; a missing copy is error 53.
void LeeDesplazamientosCombinacion(ContextoTrabajo& c, TablaDesplazamientos& d, int k);

// Row n of the table: per degree of freedom, the largest in magnitude (the
// first on equal values, sign kept) of the combinations' sums over the cases
// of sign(coefficient) × displacement. `coeficientes[caso][combinacion]`.
void MaximosCombinaciones(TablaDesplazamientos& d, int casos, int combinaciones,
                          const TablaCombinaciones& coeficientes);

}  // namespace motor::IMPREPOW
