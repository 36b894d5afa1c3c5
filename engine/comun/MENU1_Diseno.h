// The engine's materials table (MATERIAL.DAT), the code's combination factors,
// the timber modification and creep factors, the reduced yield strength of
// thick sections and the orientation angle of a spatial bar.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "model/formato/RelacionesKSE.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

// Slot 0 holds the structure's general material; slots 1 to 1000 the library.
inline constexpr int kMaximoMateriales = 1000;
using TablaMateriales = std::vector<RegistroMaterial>;
inline std::string FicheroMateriales() { return std::string(Ficha(FicheroTrabajo::MATERIALTABLAS).nombre); }
inline std::string FicheroErrorTablas() { return std::string(Ficha(FicheroTrabajo::ERRORTABLASLOG).nombre); }

namespace MENU1 {

// Adds the entries of one materials file after `cuantos`; a missing file adds
// nothing. Unknown keys go to ErrorTablas.log of the program folder. A value
// outside its key's rule raises ErrorArranque naming the file, line, key and value.
void LeeMaterialesKSE(const ContextoTrabajo& c, const std::string& ruta, int16_t& cuantos, TablaMateriales& tabla);
// Where an entry stands in its file: the line of its MATERIAL and of each key read.
struct SitioMaterial {
    size_t linea = 0;
    std::map<std::string, size_t> claves;
};
// The same from the file's bytes (`fichero` names it in a refusal); gives the
// lines of its unknown keys for the log. With `sitios`, slot i gets where entry i stands.
std::string LeeMaterialesTexto(std::string_view bytes, int16_t& cuantos, TablaMateriales& tabla,
                               const std::string& fichero = FicheroMateriales(),
                               std::vector<SitioMaterial>* sitios = nullptr);
// For a message on a value of the run's library: "línea 23 de la biblioteca de
// materiales F" for key `clave` of the first entry with `codigo`, or where the
// entry starts when it lacks the key or no key is given; empty when no entry has the code.
std::string LugarEnMateriales(const ContextoTrabajo& c, int codigo, std::string_view clave);

// The materials library of the run: MATERIAL.DAT of the project folder when the
// structure brought its own library (the one the user edited beside it), else
// that of the tables folder. With `fuego` the timber strengths are raised by the
// fire factor. No entry read: ErrorArranque with the file. Returns the count.
int16_t LeeMateriales(const ContextoTrabajo& c, bool fuego, TablaMateriales& tabla);
std::string DaFicheroMateriales(const ContextoTrabajo& c);

// kmod per combination (from 0) and the creep factor 1 + kdef·ψ2 per load case (from 0).
struct FactoresMadera {
    std::vector<float> kmod, fluencia;
};
void CalculaCoeficientesMadera(int16_t combinaciones, int16_t hipotesis, int16_t claseServicio, bool fuego,
                               const std::array<RegistroHipotesis, kRanurasHipotesis>& cargas,
                               const TablaCombinaciones& tabla, FactoresMadera& f);

// The fire situation of the combinations, G + ψ1·Q1 + Σ ψ2·Qi (DB SE 4.2.2):
// every factor of a combination becomes ψ1 (the leading variable case, the one
// with the largest factor) or ψ2 of its case's category, 1 for a permanent case.
void CombinacionesFuego(int T7, int H6, const std::array<RegistroHipotesis, kRanurasHipotesis>& cargas,
                        TablaCombinaciones& tabla);

// The yield strength of a thick section through the library's CalculaLF.
using CalculaLFLibreria = std::function<float(int tipo, int tabla, int indice, float valor)>;
float DaLimiteElasticoReducido(const CalculaLFLibreria& lf, int16_t tipo, int16_t tabla, int16_t indice, float valor);

}  // namespace MENU1

namespace CALCULO {

// Position 1..cuantos of the first entry with that code (0: the general material's code), or -1.
int16_t BuscaMaterial(int16_t codigo, int16_t cuantos, const TablaMateriales& tabla, int16_t codigoGeneral);
// Reads the materials table into a table of its own and counts the call.
void CompruebaMaterialesBarras(const ContextoTrabajo& c, bool fuego, int16_t& contador);
// Partial factor of a timber bar's material: 1 in fire, 1.25 glued laminated, else 1.3.
float DaGammaMaterialMadera(const RegistroBarra& b, bool fuego);

struct PuntoEspacial {
    float x = 0, y = 0, z = 0;
};
// A bar whose direction cosines across global Z are both within this of 0 runs
// along Z: the spatial analysis and the orientation below take it by one test.
inline constexpr double kToleranciaParaleloZ = 1e-6;
// A bar within this angle of the vertical (global Y) is a column, as the hall's
// shape reads it: its section's reference is global X, as for an exactly vertical
// bar, so that a lean no one would see (a node moved by a micron or a millimetre)
// cannot turn the section.
inline constexpr double kGradosColumnaVertical = kse::kAnguloPilarGrados;
// Orientation angle (radians) of a bar from its end points and its BETA (degrees).
float CalculaBetaBarra(PuntoEspacial menor, PuntoEspacial mayor, float betaGrados);

}  // namespace CALCULO
}  // namespace motor
