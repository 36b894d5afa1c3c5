/*
 * Works out points and angles in the plane in single precision; a result that is a point goes into
 * the first argument.
 */
#include "engine/comun/GEOMET.h"

#include "engine/comun/MENU1.h"

#include <cmath>

namespace motor::GEOMET {

namespace {
constexpr float kRadianesPorGrado = 0.0174532925f;
constexpr double kPi = 3.141592654;
}  // namespace

float CosenoGrados(float g) { return std::cos(g * kRadianesPorGrado); }
float SenoGrados(float g) { return std::sin(g * kRadianesPorGrado); }

void PuntoMedio(PuntoPlano& p, PuntoPlano p1, PuntoPlano p2) { p = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2}; }

void PuntoPolar(PuntoPlano& p, PuntoPlano o, float g, float d) {
    p = {o.x + d * CosenoGrados(g), o.y + d * SenoGrados(g)};
}

float AnguloGrados(float a, float b) {
    if (b == 0) return a > 0 ? 90.0f : -90.0f;
    // Results lie between -90 and 90, without the quadrant: (1, -1) and (-1, 1) both give -45.
    return static_cast<float>(std::atan(a / b) * 180.0 / kPi);
}

// Lines a·x + b·y = k through each pair: d = p1 - p2, k = dy·x - dx·y.
bool InterseccionRectas(PuntoPlano& p, PuntoPlano p1, PuntoPlano p2, PuntoPlano p3, PuntoPlano p4, bool enSegmentos) {
    float dx1 = p1.x - p2.x, dy1 = p1.y - p2.y;
    float dx2 = p3.x - p4.x, dy2 = p3.y - p4.y;
    float k1 = dy1 * p1.x - dx1 * p1.y;
    float k2 = dy2 * p3.x - dx2 * p3.y;
    float det = dx1 * dy2 - dy1 * dx2;
    // Parallel lines: p stays as it was.
    if (std::fabs(det) <= 1e-15f) return false;
    // Cramer's rule: (0,0)-(2,2) with (0,2)-(2,0) has k1 = 0, k2 = 4 and det = -8, so q = (1, 1).
    PuntoPlano q{(dx1 * k2 - dx2 * k1) / det, (dy1 * k2 - dy2 * k1) / det};
    p = q;
    if (!enSegmentos) return true;
    float l1 = MENU1::DaDistanciaDosPuntos(p1, p2), l2 = MENU1::DaDistanciaDosPuntos(p3, p4);
    // q is already on both lines, so it lies inside a segment when neither end is farther from it
    // than the segment's length; p is set even when this fails.
    return MENU1::DaDistanciaDosPuntos(q, p1) <= l1 && MENU1::DaDistanciaDosPuntos(q, p2) <= l1 &&
           MENU1::DaDistanciaDosPuntos(q, p3) <= l2 && MENU1::DaDistanciaDosPuntos(q, p4) <= l2;
}

}  // namespace motor::GEOMET
