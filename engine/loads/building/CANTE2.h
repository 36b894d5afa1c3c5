// The code loads of one hall frame as bar loads, from the one frame generator
// (norma::CargasPortico): wind on the wall columns, the permanent load of roof
// and purlins, roof maintenance, snow on the slopes and wind on the slopes,
// across the ridge in two hypotheses and along it in two more (1 permanent,
// 2 snow, 3 wind A, 4 wind B, 5 wind 90° A, 6 wind 90° B, 7 the wind on the
// other eave of a monopitch roof, 8 maintenance), all marked as generated
// (PROCEDENCIA 3). Line loads in t/m.
#pragma once

#include "engine/loads/building/CeldasNave.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "model/norma/CargasPortico.h"
#include "engine/trabajo/RegistrosTrabajo.h"

#include <vector>

namespace motor::CANTE2 {

inline constexpr int16_t kProcedenciaNorma = 3;
// The load cases of the generated loads; the merge into the structure file
// gives the cases from 5 on the numbers they have there.
inline constexpr int16_t kPermanente = 1, kNieve = 2, kVientoA = 3, kVientoB = 4, kViento90A = 5, kViento90B = 6,
                         kVientoOpuesto = 7, kMantenimiento = 8;

// The hall's purlin values as the design worked them out and as the user
// confirmed them: each generated kind (snow, wall, windward and leeward slopes
// of A and B) is scaled by confirmed ÷ computed, so that the frame carries
// what the user confirmed (only what the user changed); a slope value computed
// as 0 and confirmed otherwise is put on that slope as it stands.
struct ValoresNave {
    DatosCorreas calculados, confirmados;
};

// A value cut toward zero to a multiple of `paso`, with a guard against
// single-precision noise (0.223 stored as 0.22299999 stays 0.223).
double Corta(double x, double paso);

// The hall as the frame generator takes it, from the hall-data cells and the
// confirmed purlin values (their permanent load); `esbeltez` the frame's h/d.
// A frame spacing of 0, a number of spans that is not whole, or wind and snow
// data the code has no value for are refused (ErrorArranque).
norma::DatosNavePortico DatosNave(const CeldasNave::Celdas& celdas, const DatosCorreas& confirmados, double esbeltez);

// The generated loads (norma::CargasPortico on the frame's outline), from
// NAVTIP, the bars and the node coordinates (x, y, restraint code a node), in
// global axes; also written to CARBA1, and DATOS1 with C9 "SI". A roof contour
// that cannot be found is refused (ErrorArranque).
std::vector<RegistroCargaBarra> Cantepm2(ContextoTrabajo& c, const std::vector<double>& coordenadas,
                                         const ValoresNave& valores);

}  // namespace motor::CANTE2
