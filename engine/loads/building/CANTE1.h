// The wind pressures of a hall frame bar by bar (BARVIE), by DB SE-AE at the
// frame's height: for every column the hall's wall value and the windward and
// leeward wall values of hypotheses A and B; for every rafter or top chord the
// windward and leeward slope values of A and B at its own pitch.
#pragma once

#include "engine/loads/building/VIENTO.h"
#include "engine/shell/CatalogoTrabajo.h"
#include "engine/shell/RegistrosTrabajo.h"

#include <array>
#include <vector>

namespace motor::CANTE1 {

// Entries 4 to 8 multiply fields 1 to 5 of every record.
using Factores = std::array<float, 21>;

// SENO and COSENO of a bar from its end nodes (first end minus second, over
// the length), as the calculation's data check will set them: the file's
// stored values may be missing or stale. False for a bar of no length.
bool FijaDireccion(RegistroBarra& b, const std::vector<double>& coordenadas);

// The slope of a bar in degrees, 0 to 90, cut to hundredths.
float PendienteBarra(double seno, double coseno);

// The roof's form: a monopitch roof when every sloping rafter or top chord
// that is not annulled rises the same way, else a duopitch one.
VIENTO::Forma FormaCubierta(ContextoTrabajo& c, const std::vector<double>& coordenadas);

// The frame's height above its lowest node and its width, m; where it starts
// on the windward (left) side and where its ridge (highest node) stands.
struct Dimensiones {
    double altura = 0, anchura = 0;
    double xBarlovento = 0, xCumbrera = 0;
};
Dimensiones DimensionesPortico(ContextoTrabajo& c, const std::vector<double>& coordenadas);

// Writes one BARVIE record per bar (kp/m²): columns fields 1 to 5 (the wall
// value, then windward and leeward of A and of B), rafters and top chords
// fields 2 to 5 (windward and leeward slope of A and of B), every other or
// annulled bar zeros. The pressure is taken at the frame's height and the
// walls' slenderness is that height over the frame's width; roof members in
// the edge strips (e/10 wide, e = min(hall length, 2·height), hall length =
// spans × frame spacing) take those strips' share.
void Cante1(ContextoTrabajo& c, const std::vector<double>& coordenadas, const Factores& factores);

// The wind along the ridge (θ = 90°) bar by bar, kp/m² as VIENTO::Longitudinal:
// columns and rafters or top chords, zeros elsewhere. The frame carries the
// half bay at the gable when it is a first or last frame ("I", "F"), else the
// bay around the frame next to the gable, the most loaded of the inner ones.
std::vector<VIENTO::Longitudinal> Cante90(ContextoTrabajo& c, const std::vector<double>& coordenadas);

}  // namespace motor::CANTE1
