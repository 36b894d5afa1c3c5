// DXF colour indices and the RGB colour values (red in the low byte) that the
// drawing holds for layers.
#pragma once

#include <array>
#include <cstdint>

namespace cad {

using TablaColores = std::array<std::uint32_t, 256>;

// The 256 colours of the DXF colour index.
TablaColores& InicializaColores(TablaColores& tabla);
// Entry i, or black (0) outside 0–255.
std::uint32_t DaColorIndice(const TablaColores& tabla, int indice);
// The index 1–255 of the colour nearest to an RGB value (black, which has no
// index of its own on a layer, is 7).
int IndiceDeColor(std::uint32_t rgb);

}  // namespace cad
