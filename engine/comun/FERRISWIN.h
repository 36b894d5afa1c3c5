// Temperature, plane nodes, node imperfections, the plane node-load vector
// and the transverse efforts of a frame.
#pragma once

#include "engine/trabajo/Binario.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <array>
#include <vector>

namespace motor {

// Node tables: coordinates (plane x, y, code; spatial x, y, z, code per node)
// and six springs per node (COACCIONX, Y, Z, MX, MY, MZ).
struct TablasNudos {
    std::vector<double> coordenadas;
    std::vector<std::array<float, 6>> muelles;
};

namespace FERRISWIN {

void LeeTEMPER(const ContextoTrabajo& c, RegistroTemperatura& t);
// Writes TEMPER and raises H6 to a load case that carries a temperature.
void GrabaTEMPER(ContextoTrabajo& c, const RegistroTemperatura& t);

// A plane node file (NUDOS1, or file `f` of copy `k`), a node a line: number,
// x, y, code, and the springs x, y and mz. Sets N1 to one more than the
// highest node read. A node past the tables is an error (`e` names the
// reader), unless it lies below `tope`: the tables then grow to take it,
// zeros between.
void LeeLineasNudosPlanos(ContextoTrabajo& c, FicheroTrabajo f, int k, TablasNudos& t, int tope, Etiqueta e);
// NUDOS1: sets N1 to one more than the highest node read. A node past the
// tables is an error, unless `tope` lets them grow: then they take every node
// below `tope` (the most a frame may have), zeros between.
void Leenudos1(ContextoTrabajo& c, TablasNudos& t, int tope = 0);
// NUDOS1 in new tables of the general data's nodes, grown to any node below
// `tope` that the file holds: sized by the frame, not by the largest one.
TablasNudos LeeNudosPlanos(ContextoTrabajo& c, int tope);
void Grabanudos1(const ContextoTrabajo& c, const TablasNudos& t);

// DEFECNU: the table becomes entries 0 to N1, each with its own node number.
void LeeImperfeccionesNudos(const ContextoTrabajo& c, std::vector<ImperfeccionNudo>& t);
void GrabaImperfeccionesNudos(const ContextoTrabajo& c, int cuantas, const std::vector<ImperfeccionNudo>& t);

// CARNU1 of the work folder: record 3 × node + component + 1; reads slots 0 to 39, writes 0 to 40.
void LeeCarnu1(const ContextoTrabajo& c, int32_t registro, VectorHipotesis& v);
void GrabaCarnu1(const ContextoTrabajo& c, int32_t registro, const VectorHipotesis& v);

// ESFTRNPG: the table [slot][3 × bar + k].
void GrabaESFTRNPG(const ContextoTrabajo& c, const TablaEsfuerzosTransversales& t);
// The transverse efforts of an open file (bar, load case, axial force and two moments a line).
void LeeEsfuerzosTransversales(LectorCampos& l, const Etiqueta& e, TablaEsfuerzosTransversales& t);
void LEEESFTRNPG(const ContextoTrabajo& c, TablaEsfuerzosTransversales& t);

}  // namespace FERRISWIN
}  // namespace motor
