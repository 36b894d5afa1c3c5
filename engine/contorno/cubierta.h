// The outer line of a plane frame: the columns that take the wall wind and the
// rafters or top chords that carry the roof, found from the geometry and the
// bar classes alone.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/comun/GEOMET.h"

#include <cstdint>
#include <vector>

namespace motor::cubierta {

inline constexpr int kBarrasContorno = 500;

// Direction of p1 -> p2 in degrees, in [-90, 270).
float DaAnguloSegmento(PuntoPlano p1, PuntoPlano p2);

// The bars of the frame's outline in walking order (0-based bar numbers in
// `lista`, entries 1 to `cuantas`; entry 0 unused), without the inner members
// (classes 3 and 5) and bars of class `claseExcluida` (1 leaves columns out).
// `coordenadas` holds x, y and the restraint code per node. When the walk cannot
// close, shows the notice and leaves `cuantas` as it was and the list zeroed.
void DETERMINACUBIERTA(const ContextoTrabajo& c, int& cuantas, std::vector<int16_t>& lista, int barras, int nudos,
                       const std::vector<double>& coordenadas, int claseExcluida);

}  // namespace motor::cubierta
