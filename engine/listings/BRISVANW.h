// Plane geometry that the listings and drawings share.
#pragma once

namespace motor::BRISVANW {

// The plane A·x + B·y + C·z + D = 0.
struct Plano {
    double A = 0, B = 0, C = 0, D = 0;
};

struct Punto3 {
    double x = 0, y = 0, z = 0;
};

// The plane through three points by the determinant formulas; false when
// |A| + |B| + |C| = 0 (the points are collinear or coincide).
bool Plano3Puntos(Punto3 p1, Punto3 p2, Punto3 p3, Plano& plano);

}  // namespace motor::BRISVANW
