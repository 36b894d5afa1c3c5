// Plane geometry of the drawings and of the model reader: points are pairs of
// singles, angles in degrees.
#pragma once

namespace motor {

struct PuntoPlano {
    float x = 0, y = 0;
};

namespace GEOMET {
float CosenoGrados(float grados);
float SenoGrados(float grados);
void PuntoMedio(PuntoPlano& p, PuntoPlano p1, PuntoPlano p2);
void PuntoPolar(PuntoPlano& p, PuntoPlano origen, float grados, float distancia);
// atan(a / b) in degrees; b = 0 gives 90 when a > 0, else -90.
float AnguloGrados(float a, float b);
// True when the lines p1-p2 and p3-p4 meet (inside both segments with enSegmentos); p is the meeting point.
bool InterseccionRectas(PuntoPlano& p, PuntoPlano p1, PuntoPlano p2, PuntoPlano p3, PuntoPlano p4, bool enSegmentos);
}  // namespace GEOMET

}  // namespace motor
