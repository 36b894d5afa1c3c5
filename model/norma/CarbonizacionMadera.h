// Charring of timber in a standard fire (EN 1995-1-2 3.4, 4.2.2; DB SI
// Annex E), one routine for every road that chars a section: the engine's
// timber checks, the main program's fire check and the purlin design. No Qt.
#pragma once

namespace norma {

// Depth charred on one face after t minutes of fire, mm, at the notional rate
// β (mm/min). A protection that fails at tf minutes (tf > 0) keeps the face
// whole until then; the bare face chars at 2β until 25 mm or until 2·tf,
// then at β (3.4.3.3, k3 = 2, ta = min(2·tf, tf + 25/(2β))).
double ProfundidadCarbonizada(double t, double tf, double beta);

// The effective charring depth d_ef = d_char + k0·d0 with d0 = 7 mm, k0
// growing from 0 to 1 over the first 20 minutes, or over the protection's tf
// when it lasts longer (4.2.2 (3)).
double ProfundidadEficaz(double t, double tf, double beta);

}  // namespace norma
