// Drawing commands: chained lines, arrow heads, polylines, regular polygons and
// solids, each asked point by point at the command line.
#include "cad/editor/ordenes/Ordenes.h"

#include <cmath>

namespace cad {

namespace {

// Builds lines, arrow heads, polylines, polygons and solids from prompted points and stores them
// in the current drawing. A command asks its points, squares some of them to the previous point
// when ortho is on, hides the crosshair and hands the finished entity to AlmacenaNueva, which sets
// its layer, stores and draws it. A refused prompt ends the command, keeping whatever lines were
// already chained.
int AlMismoSiOrto(PUNTO_PLANO& p, const PUNTO_PLANO& base) {
    if (QUILLAR().OrtoActivo == 1) OrtoOrden(p, base);
    return 1;
}

}  // namespace

void OrtoOrden(PUNTO_PLANO& p, const PUNTO_PLANO& base) {
    // The larger displacement wins: from (0,0), a point at (5,3) becomes (5,0).
    if (std::fabs(p.X - base.X) >= std::fabs(p.Y - base.Y)) p.Y = base.Y;
    else p.X = base.X;
}

// Remembers whether the crosshair was showing, so guards can nest: an inner one that finds it off
// leaves it off, and the outer one brings it back.
CursorOculto::CursorOculto() : mostrado(QUILLAR().CursorDibujo.Mostrado == 1) { OCULTA_CURSOR(QUILLAR().CursorDibujo); }

CursorOculto::~CursorOculto() {
    if (!mostrado) return;
    // An exception leaving a destructor would end the program, so it is noted here instead.
    try {
        MUESTRA_CURSOR(QUILLAR().CursorDibujo);
    } catch (...) {
        NotaExcepcion(std::current_exception());
    }
}

int AlmacenaNueva(BASE_ENTIDAD& e) {
    CursorOculto cursor;
    e.Viva = 1;
    e.Capa = DibujoActual().CAPA_ACTUAL;
    const int i = ALMACENA_ENTIDAD(e);
    // Draws the entity held in the drawing under its new index, not the caller's object.
    DibujaEntidad(*ENTIDADES()[i]);
    return i;
}

int ORDEN_LINEA() {
    PUNTO_PLANO anterior, p;
    if (PIDE_PUNTO("Del punto :", anterior, nullptr, 1) != 1) return 0;
    int hecho = 0;
    while (PIDE_PUNTO("Al punto :", p, &anterior, 1) == 1) {
        AlMismoSiOrto(p, anterior);
        // Scoped to one pass, so the crosshair is restored before the next prompt.
        CursorOculto cursor;
        LINEAD l(anterior, p);
        AlmacenaNueva(l);
        anterior = p;
        hecho = 1;
    }
    return hecho;
}

int ORDEN_FLECHA() {
    PUNTO_PLANO cola, punta;
    if (PIDE_PUNTO("Del punto :", cola, nullptr, 1) != 1) return 0;
    if (PIDE_PUNTO("Al punto :", punta, &cola, 1) != 1) return 0;
    AlMismoSiOrto(punta, cola);
    const std::string pregunta = "Longitud :";
    float longitud = ValoresOrdenes().LongitudFlecha;
    if (PIDE_DISTANCIA_ANGULO(longitud, nullptr, 1, ValoresOrdenes().LongitudFlecha, &pregunta)) return 0;
    ValoresOrdenes().LongitudFlecha = longitud;
    const double a = ANGULO_PUNTOS(punta, cola);
    PUNTO_PLANO p1, p2;
    // The corners lie at the given length from the tip, 10 degrees to either side of the direction
    // back to the tail. For an arrow from (0,0) to (10,0) they are at 190 and 170; the repeated
    // tip closes the four-cornered solid as a triangle.
    PUNTO_POLAR(punta, p1, 1.0f, longitud, a + 10.0);
    PUNTO_POLAR(punta, p2, 1.0f, longitud, a - 10.0);
    CursorOculto cursor;
    SOLIDOD s(p1, p2, punta, punta);
    AlmacenaNueva(s);
    return 1;
}

int ORDEN_POL() {
    DIBUJO& d = DibujoActual();
    const int antes = d.NUMERO_ENTIDADES();
    PUNTO_PLANO anterior, p;
    if (PIDE_PUNTO("Del punto :", anterior, nullptr, 1) != 1) return 0;
    POLILINEAD pol;
    while (PIDE_PUNTO("Al punto :", p, &anterior, 1) == 1) {
        AlMismoSiOrto(p, anterior);
        CursorOculto cursor;
        LINEAD l(anterior, p);
        // The segment is added to the polyline before AlmacenaNueva sets a layer, so it needs its
        // own here.
        l.Capa = d.CAPA_ACTUAL;
        pol.AnadeSegmento(l);
        // Shown (and snapped to) as a line while the polyline grows.
        AlmacenaNueva(l);
        anterior = p;
    }
    if (pol.NumeroSegmentos() == 0) return 0;
    // Takes away the provisional lines stored since the count in antes, before the polyline
    // replaces them.
    d.DescartaDesde(antes);
    pol.CalculaExtremos();
    CursorOculto cursor;
    AlmacenaNueva(pol);
    return 1;
}

int ORDEN_POLIGONO() {
    PUNTO_PLANO c, p;
    if (PIDE_PUNTO("Apotema del punto :", c, nullptr, 1) != 1) return 0;
    if (PIDE_PUNTO("Al punto :", p, &c, 1) != 1) return 0;
    AlMismoSiOrto(p, c);
    std::string respuesta;
    PIDE_TEXTO(respuesta, "N\xA3mero de lados :", 0);
    // The cast drops decimals, so 5.9 gives 5 sides.
    const int n = static_cast<int>(EXTRAE_REAL(respuesta));
    if (n < 3) return 0;
    // Six sides with an apothem of 10 give a step of 60 and a radius of 10 / cos 30, about 11.55.
    // The first vertex lies at angle 0 whatever the direction of p, which supplies just the
    // distance.
    const float paso = 360.0f / static_cast<float>(n);
    // The distance to p is the apothem; r the circumscribed circle's radius.
    const float r = static_cast<float>(DISTANCIA_PUNTOS(c, p) / std::cos(paso / 2.0f * 3.141592653f / 180.0f));
    POLILINEAD pol;
    for (int i = 1; i <= n; ++i) {
        PUNTO_PLANO a, b;
        PUNTO_POLAR(c, a, 1.0f, r, static_cast<double>(static_cast<float>(i - 1) * paso));
        PUNTO_POLAR(c, b, 1.0f, r, static_cast<double>(static_cast<float>(i) * paso));
        LINEAD l(a, b);
        l.Capa = DibujoActual().CAPA_ACTUAL;
        pol.AnadeSegmento(l);
    }
    pol.CalculaExtremos();
    CursorOculto cursor;
    AlmacenaNueva(pol);
    return 1;
}

int ORDEN_SOLIDO() {
    PUNTO_PLANO e1, e2, e3, e4;
    if (PIDE_PUNTO("Del punto :", e1, nullptr, 1) != 1) return 0;
    if (PIDE_PUNTO("Al punto :", e2, &e1, 1) != 1) return 0;
    AlMismoSiOrto(e2, e1);
    if (PIDE_PUNTO("Al punto :", e3, &e2, 1) != 1) return 0;
    AlMismoSiOrto(e3, e2);
    // Refusing the fourth point is not a cancel: the third is repeated and the solid is a
    // triangle.
    if (PIDE_PUNTO("Al punto :", e4, &e3, 1) != 1) e4 = e3;
    CursorOculto cursor;
    SOLIDOD s(e1, e2, e3, e4);
    AlmacenaNueva(s);
    return 1;
}

}  // namespace cad
