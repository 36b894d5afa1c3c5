// The code loads of one hall frame as bar loads: wind on the wall columns,
// the permanent load of roof and purlins, snow on the slopes and wind on the
// slopes, across the ridge in two hypotheses and along it in two more
// (1 permanent, 2 snow, 3 wind A, 4 wind B, 5 wind 90° A, 6 wind 90° B), all
// marked as generated (PROCEDENCIA 3). Line loads in t/m over the frame spacing.
#pragma once

#include "engine/shell/CatalogoTrabajo.h"
#include "engine/shell/RegistrosTrabajo.h"

#include <vector>

namespace motor::CANTE2 {

inline constexpr int16_t kProcedenciaNorma = 3;
// The load cases of the generated loads; the merge into the structure file
// gives the two cases of wind along the ridge the numbers they have there.
inline constexpr int16_t kPermanente = 1, kNieve = 2, kVientoA = 3, kVientoB = 4, kViento90A = 5, kViento90B = 6;

// The hall's purlin values as the design worked them out and as the user
// confirmed them: each generated kind (snow, wall, windward and leeward slopes
// of A and B) is scaled by confirmed ÷ computed, so that the frame carries
// what the user confirmed; a computed 0 takes the confirmed value.
struct ValoresNave {
    DatosCorreas calculados, confirmados;
};

// A value cut toward zero to a multiple of `paso`, with a guard against
// single-precision noise (0.223 stored as 0.22299999 stays 0.223).
double Corta(double x, double paso);

// The generated loads, from NAVTIP, CORREAPM, BARVIE, the bars and the node
// coordinates (x, y, restraint code a node); also written to CARBA1, and
// DATOS1 with C9 "SI". A roof contour that cannot be found, a frame spacing
// of 0 or a number of spans that is not whole are refused (ErrorArranque).
std::vector<RegistroCargaBarra> Cantepm2(ContextoTrabajo& c, const std::vector<double>& coordenadas,
                                         const ValoresNave& valores);

}  // namespace motor::CANTE2
