// The soil-pressure coefficients of a rigid rectangular footing on soil that
// takes no tension, for a load outside the kern in both directions, looked up
// by the two relative eccentricities rounded to hundredths.
#pragma once

#include <array>

namespace motor::TABLASZAP {

// Cells T(i, j): j = 100·e1 (the larger relative eccentricity), i = 100·e2 + 1
// (the smaller one, plus 1); the footing stage dimensions them 0 to 200.
inline constexpr int kCeldas = 201;
using TablaZapata = std::array<std::array<float, kCeldas>, kCeldas>;  // [i][j]

// 1000·σmean/σmax; 0 where σmax would exceed 10·σmean (the load lies outside the tables).
void LlenaTablaTensionMaxima(TablaZapata& t);
// 100·p/σmax at the corner on the side of e1 and the far side of e2.
void LlenaTablaTensionEsquina2(TablaZapata& t);
// 100·p/σmax at the corner on the far side of e1 and the side of e2 (negative off contact).
void LlenaTablaTensionEsquina3(TablaZapata& t);

// The cell (i, j), 0 beyond the tables.
float Celda(const TablaZapata& t, int i, int j);

}  // namespace motor::TABLASZAP
