// The fire twins of the code modes' combinations in the plane calculation copies.
#pragma once

#include "engine/comun/TRADPORW.h"

namespace motor::Tradpor2 {

// The code modes check members in fire under the accidental combination of each
// combination, G + ψ1·Q1 + ψ2·Qi (DB SE 4.2.2): with the fire check on, combination
// l's twin is calculated as copy T7 + l, after the T7 combinations, whose count
// the copy keeps. True when a run of `generales` does so (`fuego` from FUEGO).
bool CopiasDeFuego(const DatosGenerales& generales, const DatosFuego& fuego);
// The number of copies, with the twins' coefficients put in columns T7 … 2·T7 − 1
// of `combi` when the run has them (the project's hypotheses give each its ψ)
// and 2·T7 fits the 41 load cases of a copy.
int AnadeCombinacionesFuego(const ContextoTrabajo& c, TablaCombinaciones& combi, int t7);
// The copies a run of the copy's general data calculates: T7, or 2·T7 with the twins.
int CopiasCalculo(const ContextoTrabajo& c);
// The member checks' table in such a run: combination l takes load case T7 + l
// alone (its twin, already factored) of the end forces of every copy, which the
// second-order member forces leave in their own file (FicheroEsfuerzosIncendio)
// beside ESFUE1, which keeps the T7 combinations that the listings, the reactions
// and the plates read. False, `tabla` untouched, in any other run.
bool TablaGemelasFuego(const ContextoTrabajo& c, const DatosFuego& fuego, int t7, TablaCombinaciones& tabla);
// That file: the end forces of the 2·T7 copies, record b·2·T7 + k + 1, as ESFUE1 lays them out.
std::string FicheroEsfuerzosIncendio(const ContextoTrabajo& c);

}  // namespace motor::Tradpor2
