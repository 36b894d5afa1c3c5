// Stage "SINGUMAD": the singular zones of timber beams that the member check
// does not cover (CTE DB SE-M, EN 1995-1-1 6.4): the edges of tapered beams
// and the apex zones of double-tapered, curved and pitched cambered beams.
#pragma once

#include "engine/checks/sections/ENVOLPAN.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/shell/Etapas.h"

#include <array>
#include <string>
#include <vector>

namespace motor {

// Registers "SINGUMAD" in the engine's stage table.
void RegistraEtapasMadera(TablaEtapas& tabla);

namespace Singumad1 {

// The apex factors of EN 1995-1-1 6.4.3 for an apex angle α (degrees) and hap/r.
struct FactoresVertice {
    double kl = 1, kp = 0;
};
FactoresVertice FactoresApice(double alfaGrados, double hapSobreR);
// kr = 1 for rin/t ≥ 240, else 0.76 + 0.001·rin/t (EN 6.49); 1 without a lamination thickness.
double FactorCurvatura(double radioInterior, double espesorLamina);
// kvol = (V0/V)^0.2 with V0 = 0.01 m³ (EN 6.51).
double FactorVolumen(double volumen);
// km,α of the tapered edge (EN 6.39, 6.40): in tension against ft,90,d with 0.75·fv,d, in compression
// against fc,90,d with 1.5·fv,d. Strengths in one unit.
double FactorBordeInclinado(double tanAlfa, bool traccion, double fmd, double fvd, double f90d);

// The results of one bar, for the listing and the tests.
struct ResultadoSingular {
    bool comprobada = false;
    std::array<float, kEstaciones> estaciones{};  // largest ratio per station
    double paralelo = 0, inclinado = 0;           // governing ratios of the two edges
    double flexionVertice = 0;                    // apex bending
    double traccionPerpendicular = 0, compresionPerpendicular = 0;
    double kl = 1, kr = 1, kp = 0, kdisVol = 0;
    int estacionVertice = -1;                     // 0 or 20; -1 without an apex at an end
    int16_t codigo = 0;                           // 8, 16, 32 added to CODIGOFUERANORMA
};

// The stage: returns "PLACPORM".
std::string Singumad(ContextoTrabajo& c);

}  // namespace Singumad1
}  // namespace motor
