// Small routines of the calculation module: rounding to text, maxima and the
// wind data of bars (BARVIE).
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <string>
#include <vector>

namespace motor::CALCULO {

// Rounds to `decimales` decimals, halves upwards, and writes the single in its
// shortest form with "." (up to seven significant digits): 0.125, 2 → "0.13".
std::string RedondeaATexto(float valor, int16_t decimales);

inline float MaximoReal(float a, float b) { return a > b ? a : b; }
template <class T> T MaximoValores(const T& a, const T& b) { return a > b ? a : b; }

// Five tables of singles indexed by bar: the wind data of bars.
using TablasViento = std::array<std::vector<float>, 5>;
// Record barra + 1 of BARVIE into (from) element barra of the five tables.
void LeeBARVIE(const ContextoTrabajo& c, int16_t barra, TablasViento& t);
void GrabaBARVIE(const ContextoTrabajo& c, int16_t barra, const TablasViento& t);

}  // namespace motor::CALCULO
