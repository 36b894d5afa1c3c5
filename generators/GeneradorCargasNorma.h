// The code loads of one portal frame of an industrial hall, in the main
// program's own process: the loads of the one frame generator
// (norma::CargasPortico, which the engine's "/carganorma" also calls) on the
// frame's outline, as bar loads of load cases 1 to 7 (8 on a monopitch roof),
// the purlin loads derived from them, and the scaling of the generated loads
// to the hall values the user changes. No Qt: the hall data form is reached
// through a callback.
#pragma once

#include "generators/CorreasCubierta.h"

#include <functional>
#include <string>
#include <vector>

class TTodaLaEstructura;
class TAccionesClimaticas;
struct TCARACTERISTICASMATERIAL;

// The load cases of the generated loads.
enum class HipotesisNorma : int {
    Permanente = 1,
    Mantenimiento = 2,
    Nieve = 3,
    VientoA = 4,         // wind across, the largest pressures with internal suction
    VientoB = 5,         // wind across, the largest suctions with internal pressure
    VientoLongitudinalB = 6,  // wind along the ridge, the largest suctions with internal pressure
    VientoLongitudinalA = 7,  // wind along the ridge, the largest pressures with internal suction
    VientoOpuesto = 8,   // wind across from the other side (monopitch roofs)
};

// Shows the hall data for the purlin design; 1 when the user accepted them,
// and then the record holds what the user left. Any other answer leaves the
// record as it was.
using MuestraDatosNave = std::function<int(TAccionesClimaticas& acciones)>;

// The hall's purlins as the road weighs them: the sizes of the series
// TIPOSECCIONCORREAS and the material MATERIALCORREAS (nullptr: not in the
// library).
struct CorreasNave {
    std::vector<TamanoCorrea> serie;
    const TCARACTERISTICASMATERIAL* material = nullptr;
};

struct ResultadoCargasNorma {
    bool generadas = false;  // false: nothing was changed, `mensaje` says why
    bool unAgua = false;     // the roof was taken as monopitch (case 8 added)
    int cargas = 0;          // bar loads generated
    std::string mensaje;
    int tamanoCorrea = -1;   // the purlin size weighed on the permanent load; −1 none
    std::string aviso;       // why the purlins' weight is not in the permanent load, when it is not
};

// Replaces every bar load of the structure by the code loads of the hall
// described by `acciones`, writes back the ground snow (CARGANIEVE), the
// largest roof pressure and suction (MAYORPRESION, MAYORSUCCION) and
// EXISTECORREA, derives the purlin loads, and then shows the hall data
// (`datosNave`, may be empty) and scales the generated loads by what the user
// changed there. Incomplete data or a frame without a roof outline are
// refused before anything changes. The permanent load of the roof is the
// cladding and the purlins' own weight (norma::PermanenteCubierta, as the
// engine's road takes it): the first size of `correas` that the purlin check
// passes under these loads, or the last one tried when none passes; without a
// series or a material, the cladding alone, and `aviso` says so. Last, the
// purlins brace the roof's rafters and top chords at the spacing the hall data
// were left with, in place of what the spacing before gave them
// (ArriostraConCorreasRespetandoDatos: a value set by hand stays); the wall
// columns without a lateral-torsional length get their own length. The
// purlin data the engine keeps (GeneracionDatosNaves) become what this
// generation designed the purlin with: its permanent load, snow, the roof wind
// it was checked under and its size; without a purlin they are emptied and the
// engine designs the purlins from the hall data.
ResultadoCargasNorma GeneraCargasNormaCTE(TTodaLaEstructura& estructura, TAccionesClimaticas& acciones,
                                          const MuestraDatosNave& datosNave, const CorreasNave& correas = {});

// The largest wind pressure and suction a purlin takes, t/m² of slope (both
// positive): every roof zone at the purlin's loaded area, edge strips and
// corners included (DB SE-AE D.3).
struct VientoCorreas {
    double presion = 0, succion = 0;
};

// The last step alone: purlin loads from the generated roof loads, the hall
// data shown, the generated loads and the kept purlin data scaled by
// confirmed ÷ computed. MAYORPRESION
// and MAYORSUCCION are the largest of the roof loads and of `correas`.
void AjustaCargasNormaCTE(TTodaLaEstructura& estructura, TAccionesClimaticas& acciones,
                          const MuestraDatosNave& datosNave, const VientoCorreas& correas = {});

// The share of the frame's loaded strip along the hall that lies in the
// eaves corner zone F (e/4 wide from the gable) for a bar starting `pos`
// metres from the edge of its slope; 0 beyond the edge strip (pos ≥ e/10).
// An end frame carries [0, w/2] of the hall, a typical one the strip
// [w/2, 3w/2] of the frame next to the gable, w the frame spacing.
double FraccionZonaBorde(double pos, const TAccionesClimaticas& acciones, double e);
