// Load cases, building type, purlin, crane-runway, industrial-building,
// frame-list and price files of a frame.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace motor::SIMPLIF {

// Entries 0 to 40; entry k holds load case k; the file holds cases 1 to 40.
using TablaHipotesis = std::array<RegistroHipotesis, kRanurasHipotesis>;
void LEEHIPOTE(const ContextoTrabajo& c, TablaHipotesis& t);
void GrabaHipote(const ContextoTrabajo& c, const TablaHipotesis& t);

// NAVTIP: the roof-material weight and hall texts 1 to 55 (in [0] to [54]).
using TextosNave = std::array<std::string, 55>;
void LeeNAVTIP(const ContextoTrabajo& c, float& pesoCubierta, TextosNave& textos);
void GrabaNAVTIP(const ContextoTrabajo& c, float pesoCubierta, const TextosNave& textos);

void LeeCORREAS(const ContextoTrabajo& c, DatosCorreas& d);
void GrabaCorreas(const ContextoTrabajo& c, const DatosCorreas& d);

// Purlin coefficients 1 to 8 (in [0] to [7]); 1 where the file has none.
void LeeCoefic(const ContextoTrabajo& c, std::array<float, 8>& coeficientes);
void GrabaCoefic(const ContextoTrabajo& c, const std::array<float, 8>& coeficientes);

std::vector<CargaCorrea> LeeDatosCargasCorreas(const ContextoTrabajo& c);
void GrabaDatosCargaCorrea(const ContextoTrabajo& c, std::span<const CargaCorrea> cargas);

void LeeDatosGruaCarril(const ContextoTrabajo& c, DatosGruaCarril& d);
void GrabaDatosGruaCarril(const ContextoTrabajo& c, const DatosGruaCarril& d);

void LEE_C_DATOS5(const ContextoTrabajo& c, DatosCDatos5& d);
void Grabacdatos5(const ContextoTrabajo& c, const DatosCDatos5& d);

void LeePorticos(const ContextoTrabajo& c, DatosPorticos& d);

void LeePRECIOS(const ContextoTrabajo& c, TablaPrecios& t);
void GrabaPRECIOS(const ContextoTrabajo& c, const TablaPrecios& t);

}  // namespace motor::SIMPLIF
