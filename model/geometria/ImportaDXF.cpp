// DXF import of line drawings.
#include "model/geometria/ImportaDXF.h"

#include <cmath>

#include "model/geometria/Geometria.h"

namespace {

// Lines within this distance per coordinate meet.
constexpr double ToleranciaCruce = 1e-10;

// One coordinate of a point: 0 X, 1 Y, 2 Z.
double Componente(const TPunto& p, int k) { return k == 0 ? p.X : (k == 1 ? p.Y : p.Z); }

TPunto Mas(const TPunto& p, double t, const TPunto& d)
{
    return TPunto::Con(p.X + t * d.X, p.Y + t * d.Y, p.Z + t * d.Z);
}

// Solves A1 + t·dA = B1 + s·dB on the projection onto coordinates i, j;
// true with the point of each line when both agree in all three coordinates.
bool CruceEnProyeccion(const TPunto& A1, const TPunto& dA, const TPunto& B1, const TPunto& dB, int i, int j,
                       TPunto& PA)
{
    const TPunto w = B1 - A1;
    const double det = -Componente(dA, i) * Componente(dB, j) + Componente(dA, j) * Componente(dB, i);
    if (det == 0.0) return false;
    const double t = (-Componente(dB, j) * Componente(w, i) + Componente(dB, i) * Componente(w, j)) / det;
    const double s = (Componente(dA, i) * Componente(w, j) - Componente(dA, j) * Componente(w, i)) / det;
    const TPunto pa = Mas(A1, t, dA);
    const TPunto pb = Mas(B1, s, dB);
    if (std::fabs(pa.X - pb.X) >= ToleranciaCruce || std::fabs(pa.Y - pb.Y) >= ToleranciaCruce ||
        std::fabs(pa.Z - pb.Z) >= ToleranciaCruce)
        return false;
    PA = pa;
    return true;
}

}  // namespace

int InterseccionSegmentos3D(const TPunto& A1, const TPunto& A2, const TPunto& B1, const TPunto& B2,
                            TPunto& salida, int soloRectas)
{
    const TPunto dA = A1 - A2;
    const TPunto dB = B1 - B2;
    TPunto P;
    if (!CruceEnProyeccion(A1, dA, B1, dB, 0, 1, P) && !CruceEnProyeccion(A1, dA, B1, dB, 1, 2, P) &&
        !CruceEnProyeccion(A1, dA, B1, dB, 0, 2, P))
        return 0;
    if (soloRectas == 0) {
        const float la = DistanciaEntrePuntos(A1, A2);
        const float lb = DistanciaEntrePuntos(B1, B2);
        if (DistanciaEntrePuntos(P, A1) > la || DistanciaEntrePuntos(P, A2) > la ||
            DistanciaEntrePuntos(P, B1) > lb || DistanciaEntrePuntos(P, B2) > lb)
            return 0;
    }
    salida = P;
    return 1;
}
