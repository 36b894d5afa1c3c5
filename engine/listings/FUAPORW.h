// Chapter XI of a plane calculation: the support reactions and the
// equilibrium of the free nodes; the nodal results that the base-plate and
// footing stages read (REACIO and the support reactions FUAPO1).
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/RegistrosTrabajo.h"

#include <array>
#include <string>
#include <vector>

namespace motor::FUAPORW {

// The stage "FUAPORM"; next "IMPENVOL", or "MENU" when the frame is a mechanism.
std::string FUAPORM(ContextoTrabajo& c);

// The node loads that the reactions are net of: those of the calculation copy
// (NUDCA); without it, in mode 0, the frame's own. One record per node.
std::vector<RegistroCargasNudo> LeeCargasNudos(const ContextoTrabajo& c);

// -1 when any of the three magnitudes is above 1000 t, else 0.
int Mecanismo(float x, float y, float m);

// Net nodal values X, Y, moment: [case][node].
using ValoresNudo = std::array<double, 3>;
using TablaNudos = std::vector<std::vector<ValoresNudo>>;

// REACIO of the frame: one line X, Y, moment per case (from 0) and node.
void GrabaREACIO(const ContextoTrabajo& c, const TablaNudos& r);
// Reads `casos` × `nudos` lines back; a missing file is error 53.
TablaNudos LeeREACIO(const ContextoTrabajo& c, int casos, int nudos);

}  // namespace motor::FUAPORW
