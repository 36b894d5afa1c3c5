// The measurements and prices of a designed plane frame (chapter XVII): steel
// by kind and size, footings, the frame's row of the price table, and the
// removal of the loads the calculation added.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace motor::MEDIPORW {

// The stage "MEDIPORM": names "PANDEO", or "VALOPTIM" at the end of an optimisation.
std::string MEDIPORM(ContextoTrabajo& c);

// The stage's work on the general data in hand. The reader turns CXZ 2 into 1,
// so the road that prices alternatives sets CXZ 2 after reading and calls this.
std::string MideConDatosGenerales(ContextoTrabajo& c);

// The listing opened in append mode for the frame in hand, with the progress title.
void AbreListado(ContextoTrabajo& c, const std::string& tituloProgreso);

// Removes the bar loads that the load-vector stage added (PROCEDENCIA 2) and
// writes the general data; the user's loads stay whatever their order.
void QuitaCargasCalculadas(ContextoTrabajo& c);

// Purlins over the roof outline: per bar LONGITUD / s rounded half to even,
// one more at every change of slope (the first bar counts as one).
int CuentaCorreas(const std::vector<double>& longitudes, const std::vector<double>& senos, float separacion);

// Weight of a round bar of diameter d (mm) and length L (mm): π d²/4 · L · 7850 / 1e9 kg.
double PesoRedondo(double d, double L);

}  // namespace motor::MEDIPORW

namespace motor::MEDIMET2 {

// The spatial measurement stage "MEDIMET", which no chain names: it measures
// nothing and hands over to the scheme ("ESQSUP", letter 13 of ES4) or ends
// the chain ("MENU"; the next stage it once named was never built).
std::string MEDIMET(ContextoTrabajo& c);

}  // namespace motor::MEDIMET2
