// The code's bookkeeping for a hall: the seven code load cases, the
// combinations of a structure's load cases, the combination factors by category and the coefficients
// of a purlin continuous over the frames. No Qt.
#pragma once

#include <string>

class TTodaLaEstructura;

// The category of the snow load case: 10 from 1000 m of altitude up, else 11.
int CategoriaNieve(int altitud);

// Replaces the structure's load cases by the seven code cases: permanent,
// maintenance, snow, wind across A, wind across B, wind along the ridge B
// (internal pressure) and A (internal suction), each with its category and its DB SE-M load-duration class at the altitude.
void GeneraHipotesisCargaCTE(TTodaLaEstructura& estructura, int altitud);

// Replaces the structure's combination table by the ultimate combinations of
// its load cases (norma::CombinacionesELU, by their categories; the EA-95
// factors in calculation mode 0). Empty, or why nothing was written (Spanish):
// a case numbered outside the table, more combinations than the table holds.
std::string EscribeCombinacionesCTE(TTodaLaEstructura& estructura);

// The same for a hall's code load cases at the snow's altitude in m: the
// hall's rows and then the general rule's other combinations
// (norma::CombinacionesNave).
std::string EscribeCombinacionesCTE(TTodaLaEstructura& estructura, int altitud);

// A monopitch roof also takes the wind across from its other side: adds load
// case 8 when the structure has none, and rewrites the combinations for it
// when they were the hall's or the general rule's own for the cases before.
void AnadeVientoOpuestoCTE(TTodaLaEstructura& estructura, int altitud);

// A purlin continuous over `vanos` spans between frames; an end frame
// (tipoPortico 0) carries a single span. R: largest reaction R·q·L; flecha:
// deflection coefficient D of δ(m) = D·0.01·q(t/m)·L(m)⁴/Iy(cm⁴) with steel's
// E; fuerte, debil: moment coefficients M·q·l² about the strong axis (l = L)
// and the weak axis (l = the span between tie rods; 0 when the roof holds the
// purlin sideways, 5 or more tie rods per span).
void DaCoeficientesVigaContinua(int vanos, int tipoPortico, int tirantillas, double& R, double& flecha,
                                double& debil, double& fuerte);
