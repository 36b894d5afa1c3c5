// DXF entity writer of the schematic drawings: the plane geometry routines
// that place its entities (X and Y only; built points have Z = 0). Angles in
// degrees, counter-clockwise from +X, as single reals.
#pragma once

#include "model/geometria/Punto.h"

// Angle of P1→P2 in (−90, 270]: 90/−90 when |dx| < 1e-6, else atan(dy/dx)
// plus 180 when dx < −1e-5 (between −1e-5 and −1e-6 nothing is added).
float AnguloSegmento(TPunto P1, TPunto P2);
// Direction from P1 to P2 in degrees, 0 ≤ angle < 360; 0 when they coincide.
float AnguloDireccion(TPunto P1, TPunto P2);
// ((X1 + X2)/2, (Y1 + Y2)/2, 0)
TPunto PuntoMedioEsquema(TPunto P1, TPunto P2);
// sin and cos of an angle in degrees (π/180 as the drawings take it).
float SenoGradosEsquema(float a);
float CosenoGradosEsquema(float a);
// (P.X + d cos a, P.Y + d sin a, 0), a in degrees.
TPunto PuntoPolarEsquema(TPunto P, float a, float d);
// sqrt((X1 − X2)² + (Y1 − Y2)²)
double DistanciaPuntos(TPunto P1, TPunto P2);
// P turned about C by r degrees: C + polar(AnguloSegmento(C, P) + r, |CP|).
TPunto GiraPuntoEsquema(TPunto P, TPunto C, float r);
