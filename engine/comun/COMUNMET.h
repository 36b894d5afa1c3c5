// Spatial nodes, envelope bars, the spatial node-load vector and the end
// forces of spatial runs.
#pragma once

#include "engine/comun/FERRISWIN.h"

namespace motor::COMUNMET {

// NUDOS (NUDOS + k with a cycle number k, 0 for none): sets N1; a node beyond
// the tables grows them to it (their contents are lost) and reads the file again.
void Leenudos1Doravex(ContextoTrabajo& c, TablasNudos& t, int k = 0);
void Grabanudos1Doravex(const ContextoTrabajo& c, const TablasNudos& t, int k = 0);

// BARRA2: one flag per bar; returns the highest flagged bar (`ultima` unchanged when none).
int LeeBarraEnvolventesDoravex(const ContextoTrabajo& c, std::vector<int16_t>& marcas, int ultima);

// CARNU2: 41 singles per record, positions in 64 bits.
void LeeCarnu2(const ContextoTrabajo& c, int32_t registro, VectorHipotesis& v);
void GrabaCarnu2(const ContextoTrabajo& c, int32_t registro, const VectorHipotesis& v);

void LeeEsfue1Doravex(const ContextoTrabajo& c, int32_t registro, RegistroEsfuerzosBarra& r);
void GrabaEsfue1Doravex(const ContextoTrabajo& c, int32_t registro, const RegistroEsfuerzosBarra& r);
void LeeEsfue2Doravex(const ContextoTrabajo& c, int32_t registro, RegistroEsfuerzosBarra& r);
void GrabaEsfue2Doravex(const ContextoTrabajo& c, int32_t registro, const RegistroEsfuerzosBarra& r);

}  // namespace motor::COMUNMET
