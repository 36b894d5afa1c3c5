// Drawing commands: points, circles by centre and radius, arcs by centre,
// radius and angles, and circles and arcs through three points.
#include "cad/editor/ordenes/Ordenes.h"

namespace cad {

int ORDEN_PUNTO() {
    PUNTO_PLANO p;
    if (PIDE_PUNTO("Punto :", p, nullptr, 1) != 1) return 0;
    PUNTOD punto(p);
    AlmacenaNueva(punto);
    return 1;
}

int ORDEN_CIRCULO() {
    PUNTO_PLANO centro;
    if (PIDE_PUNTO("Centro :", centro, nullptr, 1) != 1) return 0;
    VALORES_ORDENES& v = ValoresOrdenes();
    const std::string pregunta = "Radio :";
    float radio = v.RadioCirculo;
    if (PIDE_DISTANCIA_ANGULO(radio, &centro, 1, v.RadioCirculo, &pregunta)) return 0;
    v.RadioCirculo = radio;
    CIRCULOD c;
    c.Centro = centro;
    c.Radio = radio;
    AlmacenaNueva(c);
    return 1;
}

int ORDEN_ARCO() {
    PUNTO_PLANO centro;
    if (PIDE_PUNTO("Centro :", centro, nullptr, 1) != 1) return 0;
    VALORES_ORDENES& v = ValoresOrdenes();
    // Each value given becomes the default at once, even when a later prompt is cancelled.
    auto Pide = [&](const std::string& pregunta, int clase, double& valor) {
        float x = static_cast<float>(valor);
        if (PIDE_DISTANCIA_ANGULO(x, &centro, clase, static_cast<float>(valor), &pregunta)) return false;
        valor = x;
        return true;
    };
    if (!Pide("Radio :", 1, v.RadioArco) || !Pide("Angulo inicial :", 2, v.AnguloInicialArco) ||
        !Pide("Angulo final :", 2, v.AnguloFinalArco))
        return 0;
    ARCOD a;
    a.Centro = centro;
    a.Radio = v.RadioArco;
    a.AnguloInicial = v.AnguloInicialArco;
    a.AnguloFinal = v.AnguloFinalArco;
    AlmacenaNueva(a);
    return 1;
}

namespace {

// The arc through three points asked one by one; false when a point is missing
// or the three lie on one line (no circle passes through them).
bool ArcoTresPuntos(ARCOD& arco) {
    PUNTO_PLANO p1, p2, p3;
    if (PIDE_PUNTO("Primer punto :", p1, nullptr, 1) != 1) return false;
    if (PIDE_PUNTO("Segundo punto :", p2, nullptr, 1) != 1) return false;
    if (PIDE_PUNTO("Tercer punto :", p3, nullptr, 1) != 1) return false;
    return ARCO_TRES_PUNTOS(p1, p2, p3, arco) == 1;
}

}  // namespace

int ORDEN_CIRCULO3P() {
    ARCOD arco;
    if (!ArcoTresPuntos(arco)) return 0;
    CIRCULOD c;
    c.Centro = arco.Centro;
    c.Radio = arco.Radio;
    AlmacenaNueva(c);
    return 1;
}

int ORDEN_ARCO3P() {
    ARCOD arco;
    if (!ArcoTresPuntos(arco)) return 0;
    AlmacenaNueva(arco);
    return 1;
}

}  // namespace cad
