// Plane and space geometry of points shared by the model, the viewer, the
// solid modeller and the code-load generator. Angles in degrees unless said.
#pragma once

#include "model/geometria/Punto.h"

// The plane A·x + B·y + C·z + D = 0.
struct TPlano {
    double A = 0.0;
    double B = 0.0;
    double C = 0.0;
    double D = 0.0;
};

// ---- trigonometry in degrees
double SenoGrados(float a);
double CosenoGrados(float a);
// sin a / cos a in single precision; 1e20 when the cosine is exactly 0.
float TangenteGrados(float a);
// atan2(b, a) in degrees (−180..180); 90 when a is 0.
float ArcoTangenteGrados(float a, float b);

// ---- points, distances and angles (X-Y plane unless 3-D is said)
// |Q − P| in 3-D.
float DistanciaEntrePuntos(const TPunto& P, const TPunto& Q);
double ProductoEscalar(const TPunto& U, const TPunto& V);
// Direction of B − A in the X-Y plane, 0 ≤ angle < 360; 0 when A = B.
float AnguloVector(const TPunto& A, const TPunto& B);
// (A.X + d cos a, A.Y + d sin a, 0).
TPunto PuntoPolar(const TPunto& A, double d, float a);
// A + d·(B − A)/|B − A| in 3-D; A when A = B.
TPunto PuntoEnDireccion(const TPunto& A, const TPunto& B, double d);
// P turned by a about C in the X-Y plane (radius the 3-D distance; the result lies at Z = 0).
TPunto GiraPuntoAlrededorDe(const TPunto& P, const TPunto& C, float a);
// Unsigned angle P1–P2–P3 in radians (0 when P2 lies on the segment P1–P3).
float AnguloEnVertice(const TPunto& P1, const TPunto& P2, const TPunto& P3);
// P inside the rectangle of corners C1, C2, edges included.
bool PuntoEnRectangulo(const TPunto& C1, const TPunto& C2, const TPunto& P);
// P strictly inside the drawn outline (vertices 1 to 4).
bool PuntoEnCuadrilatero(const TCuadrilatero& Q, const TPunto& P);

// ---- normals and planes
// N = (B − A) × (C − A) / (|B − A|·|C − A|); unscaled when a length is 0.
void NormalTresPuntos(const TPunto& A, const TPunto& B, const TPunto& C, TPunto& N);
// 1 with the plane through the three points; 0 (plane untouched) when they are aligned.
int PlanoTresPuntos(const TPunto& P1, const TPunto& P2, const TPunto& P3, TPlano& plano);
float DistanciaPuntoPlano(const TPunto& P, const TPlano& plano);

// ---- rotations
// P turned by the angle about the line through A and C.
TPunto GiraPuntoAlrededorRecta(const TPunto& P, const TPunto& A, const TPunto& C, double angulo);
// P turned by the angle about the axis U through the origin.
TPunto GiraPuntoAlrededorEje(const TPunto& P, const TPunto& U, double angulo);
// P turned by the rotations that bring the Z axis onto the direction A→B.
void GiraPuntoAEjesBarra(TPunto& P, const TPunto& A, const TPunto& B);
