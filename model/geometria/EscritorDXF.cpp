// DXF entity writer of the schematic drawings.
#include "model/geometria/EscritorDXF.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double GradosPorRadian = 180.0 / std::numbers::pi;
// π/180 written as the drawings write it.
constexpr double RadianesPorGrado = 3.141592653589793 * 0.005555555555555556;
}

float AnguloSegmento(TPunto P1, TPunto P2)
{
    const float dx = static_cast<float>(P2.X - P1.X);
    const float dy = static_cast<float>(P2.Y - P1.Y);
    // Keeps the division below away from a zero dx. Coincident points also end here and give 90.
    if (std::fabs(dx) < 1e-6f) return dy >= 0.0f ? 90.0f : -90.0f;
    float a = static_cast<float>(std::atan(dy / dx) * GradosPorRadian);
    // The arctangent of a quotient cannot tell a direction from its opposite: from (0, 0) to (−1,
    // 1) it gives −45, and adding 180 gives the true 135.
    if (dx < 0.0f && std::fabs(dx) > 1e-5f) a += 180.0f;
    return a;
}

float AnguloDireccion(TPunto P1, TPunto P2)
{
    const float dx = static_cast<float>(P2.X - P1.X);
    const float dy = static_cast<float>(P2.Y - P1.Y);
    if (dx == 0.0f && dy == 0.0f) return 0.0f;
    // Straight down gives −90 here, and the loop below turns it into 270.
    float a = static_cast<float>(std::atan2(dy, dx) * GradosPorRadian);
    while (a < 0.0f) a += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 in single precision.
    if (a >= 360.0f) a = 0.0f;
    return a;
}

TPunto PuntoMedioEsquema(TPunto P1, TPunto P2)
{
    return TPunto::Con((P1.X + P2.X) * 0.5, (P1.Y + P2.Y) * 0.5, 0.0);
}

float SenoGradosEsquema(float a) { return static_cast<float>(std::sin(a * RadianesPorGrado)); }
float CosenoGradosEsquema(float a) { return static_cast<float>(std::cos(a * RadianesPorGrado)); }

TPunto PuntoPolarEsquema(TPunto P, float a, float d)
{
    const double t = a / GradosPorRadian;
    return TPunto::Con(P.X + d * std::cos(t), P.Y + d * std::sin(t), 0.0);
}

double DistanciaPuntos(TPunto P1, TPunto P2)
{
    const double dx = P1.X - P2.X, dy = P1.Y - P2.Y;
    return std::sqrt(dx * dx + dy * dy);
}

TPunto GiraPuntoEsquema(TPunto P, TPunto C, float r)
{
    const float d = static_cast<float>(DistanciaPuntos(C, P));
    // The distance is rounded to single precision and the Z of P is dropped. When P coincides with
    // C the angle is 90 but the distance is 0, so the result is C in the plane.
    return PuntoPolarEsquema(C, AnguloSegmento(C, P) + r, d);
}
