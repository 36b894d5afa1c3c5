// The cost of each alternative of an industrial building (a gable frame, n − 2
// equal type frames and an end frame) from the frames' rows of the price table.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <string>

namespace motor::VALOPTIW {

// The stage "VALOPTIM": the appendix "OPTIMIZACION:VALORACIONES"; names "MENU".
std::string VALOPTIM(ContextoTrabajo& c);

// Cost of alternative i in thousands of Euros: whole frame costs K, the type
// frame i − 2 times.
long long TotalMiles(double inicial, double tipo, double final, int porticos);

}  // namespace motor::VALOPTIW
