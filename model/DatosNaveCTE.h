// One set of hall data for the two code-load roads: the main program's
// climatic actions (ACCIONESCLIMATICAS) and the engine's hall data (DATOS DE
// LA NAVE) say the same of the hall. Whichever the user filled, the other
// starts from it, and each road writes both. No Qt.
#pragma once

#include "model/RegistrosDiseno.h"

// The hall data were given: their wind zone is set.
bool NaveRellena(const TDatosNaves& n);
// The climatic actions were given: the main program's road ran on them.
bool AccionesRellenas(const TAccionesClimaticas& a);
// What the hall data say, into the climatic actions; what they do not hold
// (maintenance, obstruction, openings' shares, the snow zone of a capital)
// stays. Tie rods: the engine's "correa sujeta" (6, or more) is the main
// program's "Sujeta" (1000); the frame spacing times the bays is the length.
void AccionesDesdeNave(const TDatosNaves& n, TAccionesClimaticas& a);
// The climatic actions into the hall data; the topographic situation, which
// the climatic actions do not hold, stays ("N" when none).
void NaveDesdeAcciones(const TAccionesClimaticas& a, TDatosNaves& n);
