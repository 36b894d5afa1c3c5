// DXF entity writer of the schematic drawings: the plane geometry routines
// that place its entities (X and Y only; built points have Z = 0).
#pragma once

#include "model/geometria/Punto.h"

// Direction from P1 to P2 in degrees, 0 ≤ angle < 360; 0 when they coincide.
float AnguloDireccion(TPunto P1, TPunto P2);
// (P.X + d cos a, P.Y + d sin a, 0), a in degrees.
TPunto PuntoPolarEsquema(TPunto P, float a, float d);
// sqrt((X1 − X2)² + (Y1 − Y2)²)
double DistanciaPuntos(TPunto P1, TPunto P2);
