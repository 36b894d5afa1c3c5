// The spatial node-load file kept open, the support reactions and the design
// tables of plates and anchors.
#pragma once

#include "engine/shell/COMUNPOM.h"

#include <span>
#include <string_view>

namespace motor::PROVIS {

// CARNU11 + ext, opened for binary access and kept open by the caller.
FicheroAbierto AbreCarnu11(const ContextoTrabajo& c);
void LeeCarnu1Doravex(const FicheroAbierto& f, int32_t registro, TablaComponentes& t);
void GrabaCarnu1Doravex(const FicheroAbierto& f, int32_t registro, const TablaComponentes& t);

// FUAPO1 + ext (work folder): node n is record n + 1.
void GrabaFuapo1(const ContextoTrabajo& c, int32_t registro, const TablaComponentes& t);
// Prefix "Z" reads the saved copy; spatial runs always read the current file.
void LeeFuapo1(const ContextoTrabajo& c, int32_t registro, TablaComponentes& t, std::string_view prefijo);
void CopiaFuapo1(const ContextoTrabajo& c);

// The design tables: plates up to index 12, anchors up to 15 (given in mm, kept in cm).
TablasPlacas DaTablasPlacasAnclajes();

// Resistant area of the first table diameter not smaller than `diametro`.
// A diameter above the largest gives the largest entry's area and sets `fueraDeTabla`.
float AsociaAreaResistenteaDiametro(float diametro, int ultimo, std::span<const float> diametros,
                                    std::span<const float> areas, bool* fueraDeTabla = nullptr);

}  // namespace motor::PROVIS
