// The code loads merged into the user's structure file: the bar loads of an
// earlier run (PROCEDENCIA 3) go, the new ones come, and the user's own loads,
// the hall data, the purlin values and C9 are the only records touched; every
// other byte stays as it was. The file is replaced in one step.
#pragma once

#include "engine/loads/building/CeldasNave.h"
#include "engine/shell/RegistrosTrabajo.h"

#include <string>
#include <vector>

namespace motor::FusionKSE {

struct Cambios {
    std::vector<RegistroCargaBarra> generadas;  // all PROCEDENCIA 3
    CeldasNave::Celdas celdas;                  // hall data as accepted
    float pesoCubierta = 0;                     // t/m²
    DatosCorreas correas;                       // purlin values as confirmed
};

// The load cases of the wind along the ridge in the file: found by their
// names, or new after the file's last case (never below 5); `nuevas` tells
// which the merge adds.
inline constexpr char kNombreViento90A[] = "Viento 90º A", kNombreViento90B[] = "Viento 90º B";
struct Viento90 {
    int A = 0, B = 0;
    bool nuevaA = false, nuevaB = false;
};
Viento90 HipotesisViento90(const std::string& original);

// The file's text with the changes: bar loads sorted by load case, bar and
// load type where the first load stood (after the last bar when there was
// none), the user's loads as they were written; the generated loads of the
// wind along the ridge in the file's cases of that name, added with their
// combinations (1.35 and 0.80 times the permanent load plus 1.50 times the
// wind) when missing; the hall records replaced in place (added at the end
// when missing); C9 set to "SI" in VARIABLE.
std::string Fusiona(const std::string& original, const Cambios& cambios);

// Reads the file at `ruta`, merges and replaces it (written beside it, renamed
// over it); the cases of the wind along the ridge it used.
Viento90 GrabaFusion(const std::string& ruta, const Cambios& cambios);

}  // namespace motor::FusionKSE
