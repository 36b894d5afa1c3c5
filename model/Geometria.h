// Geometry of the model's nodes and bars, and projection for a view; the
// geometry of points is the kernel's. Angles in degrees unless said.
#pragma once

#include <string>
#include <vector>

#include "model/geometria/Geometria.h"

class TNudo;
class TBarra;
class TPUNTODEVISTA;
class TTodaLaEstructura;

void AsignaNormalTresPuntos(const TNudo& A, const TNudo& B, const TNudo& C, TNudo& N);
// P turned by the rotations that bring the Z axis onto the direction A→B.
void GiraNudoAEjesBarra(TNudo& P, const TNudo& A, const TNudo& B);

// ---- projection for a view (out.Z = 0)
// The projection of one view with its sines and cosines worked out once, for
// the many points of one drawing; ProyectaPunto goes through it.
class TProyeccion {
public:
    explicit TProyeccion(const TPUNTODEVISTA& V);
    // Inline: a paint projects every point it draws.
    TPunto operator()(double X, double Y, double Z) const
    {
        const double z = -Z;
        TPunto salida;
        if (caballera) {
            salida.X = X + cAlfa * (z * reduccion);
            salida.Y = Y + sAlfa * (z * reduccion);
        } else {
            const double x1 = cz * X + sz * Y;
            const double y1 = -sz * X + cz * Y;
            const double z1 = z;
            const double x2 = cy * x1 - sy * z1;
            const double z2 = sy * x1 + cy * z1;
            const double y3 = cx * y1 - sx * z2;
            salida.X = x2;
            salida.Y = y3;
        }
        salida.Z = 0.0;
        return salida;
    }

private:
    bool caballera;
    double cAlfa, sAlfa, reduccion;
    double cz, sz, cy, sy, cx, sx;
};
void ProyectaNudo(const TNudo* N, TPunto& salida, const TPUNTODEVISTA& V);
void ProyectaPunto(const TPunto& P, TPunto& salida, const TPUNTODEVISTA& V);

// ---- bars
// ARTICULACION k: start code k div 1000, end code k mod 1000.
void DescomponeArticulacion(const TBarra& barra, int& inicio, int& fin);
// Indices (from 0, in bar order) of the bars with ANULA 0 that start or end at N.
std::vector<int> BarrasDelNudo(const TNudo& N, const TTodaLaEstructura& E);
// AnguloVector from N to the bar's other end.
float AnguloBarraDesdeNudo(const TBarra& barra, const TNudo& N);
// The outer outline of a plane frame as bar indices (decimal texts) in walking
// order; 1 on success, 0 (list untouched) when the walk does not end at a single-bar node.
int RecorreContornoEstructura(const TTodaLaEstructura& E, std::vector<std::string>& lista, bool SoloCubierta);

// The dimensions of a hall frame read off its outline, m and degrees.
struct TGeometriaNave {
    float AlturaCumbrera = 0;  // highest outline point above the lowest
    float Angulo = 0;          // steepest roof bar of the outline, 0 to 90
    float AlturaParedes = 0;   // top of the columns above the lowest point
    float Luz = 0;             // width of the outline
};
// The hall geometry of a plane frame from its outline; the columns are the
// bars of CLASE 1. False, with the user told why, when no outline is found
// (the geometry is then left as it was).
bool DaGeometriaNave(const TTodaLaEstructura& E, TGeometriaNave& geometria);
