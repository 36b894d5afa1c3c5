#include "engine/listings/BRISVANW.h"

#include <cmath>

namespace motor::BRISVANW {

// A, B, C: the cofactors of the 3 × 3 determinant |x y z 1| expanded by its
// last column; D = −det[x y z] of the three points.
bool Plano3Puntos(Punto3 p1, Punto3 p2, Punto3 p3, Plano& p) {
    const double x1 = p1.x, y1 = p1.y, z1 = p1.z, x2 = p2.x, y2 = p2.y, z2 = p2.z, x3 = p3.x, y3 = p3.y, z3 = p3.z;
    p.A = y1 * z2 + y2 * z3 + z1 * y3 - y3 * z2 - y2 * z1 - z3 * y1;
    p.B = -(x1 * z2 + x2 * z3 + z1 * x3 - x3 * z2 - x2 * z1 - x1 * z3);
    p.C = x1 * y2 + x2 * y3 + y1 * x3 - x3 * y2 - x2 * y1 - x1 * y3;
    p.D = -(x1 * y2 * z3 + x2 * y3 * z1 + y1 * z2 * x3 - x3 * y2 * z1 - x2 * y1 * z3 - y3 * z2 * x1);
    return std::fabs(p.A) + std::fabs(p.B) + std::fabs(p.C) != 0;
}

}  // namespace motor::BRISVANW
