// Free-node deflection limits, REFUE, check information, transverse-effort
// lists, end forces and the plate measurement tables.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace motor {

// Plate thicknesses and anchor diameters (cm) with the anchors' resistant areas (cm²).
struct TablasPlacas {
    int ultimaPlaca = 0, ultimoAnclaje = 0;
    std::vector<float> espesores, diametros, areas;
};

namespace COMUNPOM {

// DEFNUPG: returns the count; the table grows by 10 entries when full.
int16_t LeeFlechasNudosLibres(const ContextoTrabajo& c, std::vector<FlechaNudoLibre>& t);
void GrabaFlechasNudosLibres(const ContextoTrabajo& c, int cuantas, const std::vector<FlechaNudoLibre>& t);

// REFUE: two groups of three values per bar 0 to N0 - 1.
void LeeREFUE(const ContextoTrabajo& c, std::vector<std::array<float, 3>>& grupo1,
              std::vector<std::array<float, 3>>& grupo2);

// The list of transverse efforts into ESFTRNPG (raising H6), and back.
void GrabaEsftranWIN(ContextoTrabajo& c, std::span<const EsfuerzoTransversal> lista);
std::vector<EsfuerzoTransversal> Leeesftranwin(const ContextoTrabajo& c);

// ESFUE1 (or the file given), ESFUE. + k: 24-byte records from 1.
void LeeEsfue1(const ContextoTrabajo& c, int32_t registro, RegistroEsfuerzosBarra& r, std::string_view fichero = {});
// Records `primero`, `primero` + 1 … of ESFUE1 (a bar's load cases lie side by
// side) in one access; a file too short fails at the record that is missing.
void LeeEsfue1Seguidos(const ContextoTrabajo& c, int32_t primero, std::span<RegistroEsfuerzosBarra> r,
                       std::string_view fichero = {});
void GrabaEsfue1(const ContextoTrabajo& c, int32_t registro, const RegistroEsfuerzosBarra& r);
void LeeEsfueNumerado(const ContextoTrabajo& c, int32_t registro, RegistroEsfuerzosBarra& r, int k);
void LeeEsfuerzos(const std::filesystem::path& f, int32_t registro, RegistroEsfuerzosBarra& r, Etiqueta e);
void GrabaEsfuerzos(const std::filesystem::path& f, int32_t registro, const RegistroEsfuerzosBarra& r, Etiqueta e);

// The measurement tables: plates up to index 16, anchors up to 15.
TablasPlacas DaTablasMedicionPlacas();

}  // namespace COMUNPOM
}  // namespace motor
