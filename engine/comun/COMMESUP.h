// General data, combinations, tolerances, bars, node loads, bar loads and
// footing files of a frame.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/comun/SeccionesPerfil.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <array>
#include <string>
#include <span>
#include <vector>

namespace motor::COMMESUP {

// DATOS1: loads c.generales (falls back on the tables' DATOS1.BBB).
void LEEDATOS1(ContextoTrabajo& c);
// Writes DATOS1 of the current frame; corrects the frame extension first.
void GrabaDatos1(ContextoTrabajo& c);

// FUEGO: the model's fire data (switch, minutes, charring rate), which the
// general-data record has no room for. Written at import; no file, no fire.
DatosFuego LeeDatosFuego(const ContextoTrabajo& c);
void GrabaDatosFuego(const ContextoTrabajo& c, const DatosFuego& fuego);

// COMBI1 (mode 0) or COMBI1E (mode above 0); returns the combination count.
// The combination groups of an open COMBI file (41 factors, dynamic and buckling flags each); their count.
int16_t LeeGruposCombinacion(LectorCampos& l, const char* etiqueta, TablaCombinaciones& t);
int16_t Leecombi(const ContextoTrabajo& c, TablaCombinaciones& t);
void Grabacombi1(const ContextoTrabajo& c, int16_t cuantas, const TablaCombinaciones& t);
// The dominant load case (slot) of combination k among slots 1 to h − 1; -1 for none.
int HipotesisDominante(const TablaCombinaciones& t, int k, int h);
void DaHipotesisDominante(int cuantas, int hipotesisMaxima, TablaCombinaciones& t);

void LEE_ERROR1(const ContextoTrabajo& c, std::array<float, 3>& tolerancias);
void GrabaError1(const ContextoTrabajo& c, const std::array<float, 3>& tolerancias);

// BARRAS: bar n (from 0).
void Leebarra(const ContextoTrabajo& c, int16_t barra, RegistroBarra& r, bool progreso = false);
void Grababarra(const ContextoTrabajo& c, int16_t barra, const RegistroBarra& r, bool progreso = false);
// Bars 0 to barras.size() - 1, as Grababarra writes each.
void GrabaBarras(const ContextoTrabajo& c, std::span<const RegistroBarra> barras);

// CARGASNUDOS: node n is record n + 1.
void VaciaCargasNudos(const ContextoTrabajo& c);
void GRABANUDCA1(ContextoTrabajo& c, const std::vector<RegistroCargasNudo>& nudos);
void LeeNUDCA1(const ContextoTrabajo& c, std::vector<RegistroCargasNudo>& nudos);
// The load-case slots of the first `n` nodes, as far as the file holds them
// (none without the file), read as LeeNUDCA1 reads them.
std::vector<TablaComponentes> LeeCargasNudoComponentes(const ContextoTrabajo& c, size_t n);
bool ExisteCargaNudo(const RegistroCargasNudo& r, int ranura);
// ExisteCargaNudo of every slot, found in one pass over the record.
std::array<bool, kRanurasCargasNudo> RanurasConCarga(const RegistroCargasNudo& r);

// CARBA1: returns the index of the last load (-1 none); the table grows as needed.
int32_t Leecarba1(const ContextoTrabajo& c, std::vector<RegistroCargaBarra>& cargas);
// Writes loads 0 to `ultima`; sets their local angle and raises H6. The bars,
// when given, stand for BARRAS (a stage that holds them all reads no record).
void GrabaCarba1(ContextoTrabajo& c, int32_t ultima, std::vector<RegistroCargaBarra>& cargas,
                 const std::vector<RegistroBarra>* barras = nullptr);

// ZAPATA: the footing design texts 1 to 20 (in [0] to [19]).
using TextosZapata = std::array<std::string, 20>;
void LeeZapata(const ContextoTrabajo& c, TextosZapata& textos);
void GrabaZapata(const ContextoTrabajo& c, const TextosZapata& textos);

// DATPLAC1: the supports that have a plate, record 1 in [0].
std::vector<RegistroPlacaZapata> LeeDatosPlacaZapata(const ContextoTrabajo& c);
void GrabaDatosPLACAZAPATA(const ContextoTrabajo& c, int cuantos, std::vector<RegistroPlacaZapata>& registros);

}  // namespace motor::COMMESUP
