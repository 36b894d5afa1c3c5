// The wind on a hall frame by the code of actions (DB SE-AE): the static
// pressure qb·ce(z) at the hall's height, the wall values of the windward and
// leeward walls and the roof values of the windward and leeward slopes in two
// hypotheses, A (largest pressures, internal suction) and B (largest suctions,
// internal pressure). Values in kp/m², positive as a pressure on the face; the
// wall values positive in the wind's direction.
#pragma once

#include "model/norma/AccionesAE.h"
#include "engine/loads/building/CeldasNave.h"

namespace motor::VIENTO {

// The hall's wind data: zone (cell 13), roughness degree (cell 18), openings (cell 15).
struct Base {
    norma::Zona zona;
    int grado = 0;
    char huecos = 0;
    norma::ParCoeficientes cpi;  // internal pressure: maximo for B, minimo for A
};
// Refuses (ErrorArranque) a zone, a roughness degree or an openings letter that is missing or unknown.
// The internal pressure of many openings depends on the hall's slenderness h/d.
Base LeeBase(const CeldasNave::Celdas& c, double esbeltez);

// qb·ce(z) in kp/m², z the hall's height (m).
double PresionEstatica(const Base& b, double z);

// Walls, wind from the left: the windward wall pushed (+), the leeward one pulled (+ in the wind's direction).
struct Pared {
    double total = 0;  // qe·(cpe D − cpe E): the wall value of the hall
    double barloventoA = 0, sotaventoA = 0, barloventoB = 0, sotaventoB = 0;
};
// hd: the hall's height over its depth in the wind's direction.
Pared ValoresPared(const Base& b, double qe, double hd);

// Roof slopes: a monopitch roof takes its leeward values from the wind on its high side.
enum class Forma { DosAguas, UnAgua };
struct Faldon {
    double barloventoA = 0, sotaventoA = 0, barloventoB = 0, sotaventoB = 0;
};
// alfa: the slope's pitch in degrees, 0 to 90. A bar lying partly in the edge
// strips takes the area-weighted mean of the strip and the field: `borde` is
// its share in the windward strip (along the windward eave, or the high edge of
// a monopitch roof), `cumbrera` its share in the leeward strip along the ridge.
struct Franjas {
    double borde = 0, cumbrera = 0;
};
Faldon ValoresFaldon(const Base& b, double qe, double alfa, Forma forma, Franjas franjas = {});

}  // namespace motor::VIENTO
