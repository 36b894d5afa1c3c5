// The older plate file PLACAS (per node: its number and 16 integers) and the
// measurement of plates and anchors taken from it.
#pragma once

#include "engine/comun/COMUNPOM.h"

#include <array>
#include <cstdint>
#include <vector>

namespace motor::Antiguo {

// [value 0..15][node 0..N1].
using TablaPlacas = std::array<std::vector<int32_t>, 16>;

// Totals by class of the measurement tables: plate and stiffener weight (kg)
// per plate thickness, anchor length (mm) and count per anchor diameter.
struct TotalesPlacas {
    std::vector<float> pesoPorEspesor;
    std::vector<float> longitudAnclajes;
    std::vector<int32_t> numeroAnclajes;
};

// Reads PLACAS of the frame; a missing file leaves the table zeroed.
void LEEPLACAS(const ContextoTrabajo& c, TablaPlacas& t);

// Adds the plates of the supports (restraint code not 0, first value not 0) to
// the totals. `codigos` holds the restraint code of nodes 0..N1-1.
void MidePlacasAnclajes(const ContextoTrabajo& c, const std::vector<int32_t>& codigos, const TablasPlacas& tablas,
                        TotalesPlacas& totales);

}  // namespace motor::Antiguo
