/*
 * Computes the plane geometry of the drawings: angles, distances, turns, intersections, membership
 * tests, nearest points and the mapping between world and pixels. Most constructions rest on a few
 * primitives: an angle and a distance are measured, a polar step places a new point, and a line
 * intersection finds feet and crossings. The functions share no state; results go into reference
 * parameters and the int returned tells whether, or which of, the results count. Angles are
 * measured with full pi but turned back into offsets with PI_GRADOS, so a measured and replayed
 * direction agrees only to about 1e-9.
 */
#include "cad/core/geometry/Geometria.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {

// A NaN in either argument makes the comparison false, so b is returned; the same holds for the
// minimum.
float MAXIMO_REAL(float a, float b) { return a > b ? a : b; }
float MINIMO_REAL(float a, float b) { return a < b ? a : b; }

// θ = atan2(|dy|, |dx|) placed in its quadrant, folded into 0..360; |dx| < 1e-6 is vertical.
double ANGULO_PUNTOS(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    const double dx = hasta.X - desde.X, dy = hasta.Y - desde.Y;
    // Equal points have no direction and give 0, which lets GIRA_PUNTO work with a radius of 0.
    if (dx == 0.0 && dy == 0.0) return 0.0;
    double angulo;
    // Near-vertical directions snap to exactly 90 or -90, the latter folded to 270 below. The
    // limit is an absolute width, so it applies however short the step is.
    if (std::fabs(dx) < 1e-6) {
        angulo = dy >= 0.0 ? 90.0 : -90.0;
    } else {
        // Only the acute angle is computed here; the signs choose the quadrant. For (-1, -1) a is
        // 45 and the result 45 + 180 = 225.
        const double a = std::atan2(std::fabs(dy), std::fabs(dx)) * 180.0 * std::numbers::inv_pi;
        if (dx < 0.0 && dy >= 0.0) angulo = 180.0 - a;
        else if (dx < 0.0) angulo = a + 180.0;
        else if (dy < 0.0) angulo = -a;
        else angulo = a;
    }
    while (angulo < 0.0) angulo += 360.0;
    while (angulo > 360.0) angulo -= 360.0;
    // A tiny negative angle plus 360 rounds to 360 itself, and the strict comparison above lets it
    // stay, so callers must accept both 0 and 360 for the +x direction.
    return angulo;
}

double ARCOTANGENTE_GRADOS(double x) { return std::atan(x) * 180.0 * std::numbers::inv_pi; }
// fmod keeps the sign of a and brings large angles within one turn before the conversion, so 390
// is evaluated as 30.
double SENO_GRADOS(double a) { return std::sin(std::fmod(a, 360.0) * PI_GRADOS / 180.0); }
double COSENO_GRADOS(double a) { return std::cos(std::fmod(a, 360.0) * PI_GRADOS / 180.0); }

// √(dx² + dy²) without hypot's scaling: drawing coordinates stay far from overflow.
double DISTANCIA_PUNTOS(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    const double dx = a.X - b.X, dy = a.Y - b.Y;
    return std::sqrt(dx * dx + dy * dy);
}

PUNTO_PLANO& PUNTO_MEDIO_SEGMENTO(PUNTO_PLANO& salida, const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    // The pair is built before it is assigned, so salida may be the same object as a or b.
    salida = {(a.X + b.X) * 0.5, (a.Y + b.Y) * 0.5};
    return salida;
}

PUNTO_PLANO& PUNTO_POLAR(const PUNTO_PLANO& origen, PUNTO_PLANO& salida, float f, double d, double a) {
    // Both offsets are computed before salida is written, so it may be origen itself.
    salida = {origen.X + COSENO_GRADOS(a) * d * f, origen.Y + SENO_GRADOS(a) * d};
    return salida;
}

PUNTO_PLANO& GIRA_PUNTO(PUNTO_PLANO& salida, const PUNTO_PLANO& centro, const PUNTO_PLANO& p, double a) {
    const double d = DISTANCIA_PUNTOS(centro, p);
    // Turning means measuring p's polar form about centro and replaying it with a added; a
    // positive a turns counter-clockwise. (2, 1) about (1, 1) by 90 has d = 1 and angle 0 + 90,
    // which gives (1, 2).
    const double angulo = ANGULO_PUNTOS(centro, p) + a;
    return PUNTO_POLAR(centro, salida, 1.0f, d, angulo);
}

PUNTO_PLANO& TRANSFORMA_PUNTO(PUNTO_PLANO& salida, PUNTO_PLANO& p, const TRANSFORMACION_INSERCION& t) {
    // Scaling must come before the turn, because the factors belong to the block's own axes. With
    // base (1, 1), scales 2 and 3, a turn of 90 and displacement (9, -1), the point (2, 1) becomes
    // (3, 1), then (1, 3), then (10, 2). The input p is overwritten as well.
    p.X = t.base.X + (p.X - t.base.X) * t.escalaX;
    p.Y = t.base.Y + (p.Y - t.base.Y) * t.escalaY;
    PUNTO_PLANO girado;
    GIRA_PUNTO(girado, t.base, p, t.rotacion);
    p = {girado.X + t.desplazamiento.X, girado.Y + t.desplazamiento.Y};
    salida = p;
    return salida;
}

// v / (|ab|·|cd|) with the flag 1 (0 for a vector of length 0), else v.
static double Normalizado(double v, const PUNTO_PLANO& a, const PUNTO_PLANO& b, const PUNTO_PLANO& c,
                          const PUNTO_PLANO& d, int normaliza) {
    // Only the exact value 1 normalises; any other flag returns the raw product.
    if (normaliza != 1) return v;
    const double l = DISTANCIA_PUNTOS(a, b) * DISTANCIA_PUNTOS(c, d);
    return l == 0.0 ? 0.0 : v / l;
}

double PRODUCTO_VECTORIAL(const PUNTO_PLANO& a, const PUNTO_PLANO& b, const PUNTO_PLANO& c, const PUNTO_PLANO& d,
                          int normaliza) {
    // Positive when cd points counter-clockwise of ab. Normalised, it is the sine of the angle
    // between them.
    return Normalizado((b.X - a.X) * (d.Y - c.Y) - (d.X - c.X) * (b.Y - a.Y), a, b, c, d, normaliza);
}

double PRODUCTO_ESCALAR(const PUNTO_PLANO& a, const PUNTO_PLANO& b, const PUNTO_PLANO& c, const PUNTO_PLANO& d,
                        int normaliza) {
    // Normalised, this is the cosine of the angle between ab and cd.
    return Normalizado((b.X - a.X) * (d.X - c.X) + (b.Y - a.Y) * (d.Y - c.Y), a, b, c, d, normaliza);
}

double PRODUCTO_ESCALAR_SEGMENTOS(const PUNTO_PLANO s1[2], const PUNTO_PLANO s2[2], int normaliza) {
    return PRODUCTO_ESCALAR(s1[0], s1[1], s2[0], s2[1], normaliza);
}

// Cramer on the two line equations; |det| <= 1e-15 counts as parallel.
int INTERSECCION_RECTAS(PUNTO_PLANO& salida, const PUNTO_PLANO& p1, const PUNTO_PLANO& p2, const PUNTO_PLANO& p3,
                        const PUNTO_PLANO& p4, int segmentos) {
    const double a = p1.X - p2.X, b = p1.Y - p2.Y, c = p3.X - p4.X, d = p3.Y - p4.Y;
    // Each line is written as b·x − a·y = e and d·x − c·y = f. For (0,0)-(4,4) and (0,4)-(4,0)
    // this gives e = 0, f = 16 and det = -32, hence the point (2, 2).
    const double e = b * p1.X - a * p1.Y, f = d * p3.X - c * p3.Y;
    const double det = a * d - b * c;
    // det grows with both lengths, so the limit is not a pure angle. Two equal points also give
    // det 0, and salida then keeps its old value.
    if (std::fabs(det) <= 1e-15) return 0;
    salida = {(a * f - c * e) / det, (b * f - d * e) / det};
    if (segmentos != 1) return 1;
    const double l12 = DISTANCIA_PUNTOS(p1, p2), l34 = DISTANCIA_PUNTOS(p3, p4);
    // The point already lies on both lines, so it is within a segment exactly when neither end is
    // farther away than the segment's length. salida has been written by now, even if 0 is
    // returned.
    if (DISTANCIA_PUNTOS(salida, p1) > l12 || DISTANCIA_PUNTOS(salida, p2) > l12) return 0;
    if (DISTANCIA_PUNTOS(salida, p3) > l34 || DISTANCIA_PUNTOS(salida, p4) > l34) return 0;
    return 1;
}

int PUNTO_EN_RECTANGULO(const PUNTO_PLANO& p, const PUNTO_PLANO& c1, const PUNTO_PLANO& c2) {
    // The corners may be any opposite pair, in any order. Their coordinates are rounded to float
    // while p is compared in double; the border counts as inside.
    const float xmin = MINIMO_REAL(static_cast<float>(c1.X), static_cast<float>(c2.X));
    const float xmax = MAXIMO_REAL(static_cast<float>(c1.X), static_cast<float>(c2.X));
    const float ymin = MINIMO_REAL(static_cast<float>(c1.Y), static_cast<float>(c2.Y));
    const float ymax = MAXIMO_REAL(static_cast<float>(c1.Y), static_cast<float>(c2.Y));
    return (xmin <= p.X && p.X <= xmax && ymin <= p.Y && p.Y <= ymax) ? 1 : 0;
}

int INTERSECCION_SEGMENTO_RECTANGULO(const PUNTO_PLANO& p1, const PUNTO_PLANO& p2, const PUNTO_PLANO& c1,
                                     const PUNTO_PLANO& c2, PUNTO_PLANO& salida1, PUNTO_PLANO& salida2) {
    // A segment whose box lies clear of the rectangle's crosses none of its sides.
    const double holgura = 1e-9 * (1.0 + std::fabs(c1.X) + std::fabs(c2.X) + std::fabs(c1.Y) + std::fabs(c2.Y));
    // The slack grows with the size of the coordinates, so rounding cannot make this shortcut
    // discard a segment that just touches a side.
    if (std::max(p1.X, p2.X) < std::min(c1.X, c2.X) - holgura || std::min(p1.X, p2.X) > std::max(c1.X, c2.X) + holgura ||
        std::max(p1.Y, p2.Y) < std::min(c1.Y, c2.Y) - holgura || std::min(p1.Y, p2.Y) > std::max(c1.Y, c2.Y) + holgura)
        return 0;
    const PUNTO_PLANO lados[4][2] = {{{c1.X, c1.Y}, {c2.X, c1.Y}},
                                     {{c2.X, c2.Y}, {c2.X, c1.Y}},
                                     {{c2.X, c2.Y}, {c1.X, c2.Y}},
                                     {{c1.X, c1.Y}, {c1.X, c2.Y}}};
    // A corner belongs to two sides and is counted twice: the diagonal of a square yields four
    // crossings, of which the first two are stored. With a single crossing salida2 is left
    // untouched, and a segment wholly inside gives 0.
    int cruces = 0;
    for (const auto& lado : lados) {
        PUNTO_PLANO x;
        if (INTERSECCION_RECTAS(x, p1, p2, lado[0], lado[1], 1) != 1) continue;
        if (cruces == 0) salida1 = x;
        else if (cruces == 1) salida2 = x;
        ++cruces;
    }
    return cruces > 0 ? 1 : 0;
}

int PUNTO_EN_SEGMENTO(const PUNTO_PLANO& p, const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    // q is the end farther from p. Measuring from there keeps the direction well defined when p
    // coincides with the other end.
    const PUNTO_PLANO& q = DISTANCIA_PUNTOS(p, a) > DISTANCIA_PUNTOS(p, b) ? a : b;
    double diferencia = std::fabs(ANGULO_PUNTOS(a, b) - ANGULO_PUNTOS(q, p));
    // Seen from b, a point on the segment lies in the direction opposite to a→b, so a difference
    // of 180 counts as aligned.
    if (std::fabs(diferencia - 180.0) < 0.001) diferencia = 0.0;
    if (diferencia > 0.001) return 0;
    // Once aligned, p may overshoot the near end by 0.001. On (0,0)-(10,0) the point x = 10.0005
    // passes and x = 10.002 does not.
    return DISTANCIA_PUNTOS(q, p) - DISTANCIA_PUNTOS(a, b) > 0.001 ? 0 : 1;
}

int PUNTO_EN_ARCO(const PUNTO_PLANO& p, const PUNTO_PLANO& centro, double r, double inicio, double fin) {
    if (std::fabs(DISTANCIA_PUNTOS(p, centro) - r) > 0.001) return 0;
    // The loops below lift the end above the start, then the point's angle above the start, so an
    // arc through 0 needs no special case. For 350 to 10 the limits become 350 and 370: a point at
    // 0 is lifted to 360 and accepted, one at 180 becomes 540 and is refused. The 0.001 degree
    // tolerance applies at the start only.
    double a = ANGULO_PUNTOS(centro, p), s = inicio, e = fin;
    // Angles beyond any drawing's range would never leave the loops.
    if (!std::isfinite(s) || !std::isfinite(e) || std::fabs(s) > 1e6 || std::fabs(e) > 1e6) return 0;
    while (s < 0.0) s += 360.0;
    while (e < s) e += 360.0;
    while (a - s < -0.001) a += 360.0;
    return a <= e ? 1 : 0;
}

int INTERSECCION_RECTA_CIRCULO(PUNTO_PLANO& salida1, PUNTO_PLANO& salida2, const PUNTO_PLANO& p1,
                               const PUNTO_PLANO& p2, const PUNTO_PLANO& c, double r, double inicio, double fin,
                               int recta) {
    const double dx = p1.X - p2.X, dy = p1.Y - p2.Y;
    // Solving for the coordinate that changes more keeps |m| at most 1 and avoids dividing by 0 on
    // vertical lines.
    const bool enX = std::fabs(dx) > std::fabs(dy);  // y = m x + q, else x = m y + q
    double m = 0.0, q = 0.0, A = 1.0, B = 0.0, Cc = 0.0, disc;
    if (dx == 0.0 && dy == 0.0) {
        // Equal points define no line; the negative value leads to the return of 0 below.
        disc = -1000.0;
    } else {
        if (enX) {
            m = dy / dx;
            q = p1.Y - m * p1.X;
            // Substituting the line into the circle gives A·t² + B·t + Cc = 0, where t is x or y
            // according to enX. For the chord x = 0.5 of the unit circle A = 1, B = 0 and Cc =
            // -0.75, so disc = 3 and t = ±0.866.
            const double k = q - c.Y;
            A = m * m + 1.0;
            B = 2.0 * (m * k - c.X);
            Cc = k * k + c.X * c.X - r * r;
        } else {
            m = dx / dy;
            q = p1.X - m * p1.Y;
            const double k = q - c.X;
            A = m * m + 1.0;
            B = 2.0 * (m * k - c.Y);
            Cc = k * k + c.Y * c.Y - r * r;
        }
        disc = B * B - 4.0 * A * Cc;
        // A slightly negative discriminant is taken as tangency. Both roots then coincide, and the
        // result can be 3 with the same point twice.
        if (disc < 0.0 && std::fabs(disc) < 0.001) disc = 0.0;
    }
    if (disc < 0.0) return 0;
    const double raiz = std::sqrt(disc);
    // The larger root goes to salida1, so it has the greater x when enX holds and the greater y
    // otherwise.
    const double t1 = (-B + raiz) / (2.0 * A), t2 = (-B - raiz) / (2.0 * A);
    salida1 = enX ? PUNTO_PLANO{t1, m * t1 + q} : PUNTO_PLANO{m * t1 + q, t1};
    salida2 = enX ? PUNTO_PLANO{t2, m * t2 + q} : PUNTO_PLANO{m * t2 + q, t2};
    bool vale1 = true, vale2 = true;
    if (recta == 0) {
        vale1 = PUNTO_EN_SEGMENTO(salida1, p1, p2) == 1;
        vale2 = PUNTO_EN_SEGMENTO(salida2, p1, p2) == 1;
    }
    // Equal angles skip the arc test, which is what makes them stand for the whole circle.
    if (inicio != fin) {
        double s = inicio, e = fin;
        while (s < 0.0) s += 360.0;
        while (e < s) e += 360.0;
        vale1 = vale1 && PUNTO_EN_ARCO(salida1, c, r, s, e) == 1;
        vale2 = vale2 && PUNTO_EN_ARCO(salida2, c, r, s, e) == 1;
    }
    // The two validity bits are independent. Both outputs have been written whatever the code
    // says, so callers must use only the points whose bit is set.
    return (vale1 ? 1 : 0) + (vale2 ? 2 : 0);
}

// Through the radical line P x + Q y + R = 0 of the two circles.
int INTERSECCION_CIRCULOS(PUNTO_PLANO& salida1, PUNTO_PLANO& salida2, const PUNTO_PLANO& c1, double r1, double s1,
                          double e1, const PUNTO_PLANO& c2, double r2, double s2, double e2) {
    // Subtracting the two circle equations cancels the squares and leaves this line, which
    // contains each point common to both circles.
    const double P = 2.0 * (c2.X - c1.X), Q = 2.0 * (c2.Y - c1.Y);
    const double R = c1.X * c1.X + c1.Y * c1.Y - c2.X * c2.X - c2.Y * c2.Y - r1 * r1 + r2 * r2;
    PUNTO_PLANO a, b;
    // Dividing by the larger coefficient gives two well-separated points of the line. Radius 1 at
    // (0,0) and at (1,0) give P = 2, Q = 0, R = -1, hence (0.5, 0) and (0.5, 10000).
    if (std::fabs(P) > std::fabs(Q)) {
        a = {-R / P, 0.0};
        b = {-(R + Q * 10000.0) / P, 10000.0};
    } else if (Q != 0.0) {
        a = {0.0, -R / Q};
        b = {10000.0, -(R + P * 10000.0) / Q};
    } else {
        // Concentric circles have no radical line, so even identical ones report no crossing.
        return 0;
    }
    int k = INTERSECCION_RECTA_CIRCULO(salida1, salida2, a, b, c1, r1, s1, e1, 1);
    PUNTO_PLANO co = c2;
    double ro = r2, so = s2, eo = e2;
    // If the first circle yields nothing, the line is cut with the second instead. co, ro, so and
    // eo describe the circle not used for the cut, against which the points are checked next.
    if (k == 0) {
        k = INTERSECCION_RECTA_CIRCULO(salida1, salida2, a, b, c2, r2, s2, e2, 1);
        co = c1, ro = r1, so = s1, eo = e1;
    }
    // Each crossing must also lie on the other arc, radius included; one that fails loses its bit,
    // so 3 can drop to 2, 1 or 0.
    if ((k & 1) && PUNTO_EN_ARCO(salida1, co, ro, so, eo) == 0) k -= 1;
    if ((k & 2) && PUNTO_EN_ARCO(salida2, co, ro, so, eo) == 0) k -= 2;
    return k;
}

int PUNTO_SIMETRICO(PUNTO_PLANO& salida, const PUNTO_PLANO& p, const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    if (a == b) return 0;
    PUNTO_PLANO q, pie;
    // q only gives the perpendicular a second point; the distance 1000 does not affect the foot.
    PUNTO_POLAR(p, q, 1.0f, 1000.0, ANGULO_PUNTOS(a, b) + 90.0);
    if (INTERSECCION_RECTAS(pie, p, q, a, b, 0) == 0) return 0;
    // Going twice the distance to the foot lands on the mirror image. (1, 1) about the x axis has
    // its foot at (1, 0) and ends at (1, -1).
    PUNTO_POLAR(p, salida, 1.0f, 2.0 * DISTANCIA_PUNTOS(p, pie), ANGULO_PUNTOS(p, pie));
    return 1;
}

// Signed distance of p from the line through e0 along the unit vector u.
static double DistanciaConSigno(const PUNTO_PLANO& p, const PUNTO_PLANO& e0, double ux, double uy) {
    // Positive on the left of u. The sign matters to the affinity, since points on opposite sides
    // of the axis must move in opposite directions.
    return (p.X - e0.X) * (-uy) + (p.Y - e0.Y) * ux;
}

bool AFINIDAD_VALIDA(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) {
    const double l = DISTANCIA_PUNTOS(eje[0], eje[1]);
    // Written as a negation so that a NaN length is refused too.
    if (!(l > 0.0)) return false;
    const double t = DistanciaConSigno(par[0], eje[0], (eje[1].X - eje[0].X) / l, (eje[1].Y - eje[0].Y) / l);
    // This distance is the divisor in TRANSFORMA_AFIN_PUNTO, so it must be clearly non-zero; the
    // limit scales with axes longer than 1.
    return std::fabs(t) > 1e-12 * std::max(1.0, l);
}

// The affine homology with fixed axis and direction D1→D2:
// p' = p + (t_p / t_D1)·(D2 − D1), t the signed distance from the axis. It is the
// point that the construction through the axis (F on the axis, p' on F D2 and on
// the parallel to D1 D2 through p) reaches, also where that construction's
// lines fall parallel or together.
int TRANSFORMA_AFIN_PUNTO(PUNTO_PLANO& salida, PUNTO_PLANO& p, const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) {
    if (!AFINIDAD_VALIDA(eje, par)) return 0;
    const double l = DISTANCIA_PUNTOS(eje[0], eje[1]);
    const double ux = (eje[1].X - eje[0].X) / l, uy = (eje[1].Y - eje[0].Y) / l;
    // k is 0 on the axis, so those points stay fixed. With axis y = 0 and the pair (0,1)→(1,2),
    // the point (3, 2) has k = 2 and moves to (5, 4).
    const double k = DistanciaConSigno(p, eje[0], ux, uy) / DistanciaConSigno(par[0], eje[0], ux, uy);
    p = {p.X + k * (par[1].X - par[0].X), p.Y + k * (par[1].Y - par[0].Y)};
    salida = p;
    return 1;
}

int PUNTO_MAS_CERCANO(PUNTO_PLANO& salida, const PUNTO_PLANO& p, const PUNTO_PLANO* lista, int n) {
    float mejor = SIN_MINIMO;
    int hallado = 0;
    // The list counts from 1: element 0 is never read, and the array must hold n + 1 points.
    // salida must not be the same object as p, since it is written inside the loop and later
    // distances would be measured from it.
    for (int i = 1; i <= n; ++i) {
        const double d = DISTANCIA_PUNTOS(lista[i], p);
        if (d < mejor) {
            salida = lista[i];
            // The best distance is kept as a float, so near ties may go to either point.
            mejor = static_cast<float>(d);
            hallado = 1;
        }
    }
    return hallado;
}

int PIE_PERPENDICULAR_MAS_CERCANO(PUNTO_PLANO& salida, const PUNTO_PLANO& p, const PUNTO_PLANO* lista, int n) {
    float mejor = SIN_MINIMO;
    int hallado = 0;
    for (int i = 1; i <= n - 1; ++i) {
        if (lista[i] == lista[i + 1]) continue;
        PUNTO_PLANO q, pie;
        // As in PUNTO_SIMETRICO, q fixes the perpendicular through p. The sides are treated as
        // infinite lines, so the foot may lie beyond both ends.
        PUNTO_POLAR(p, q, 1.0f, 1000.0, ANGULO_PUNTOS(lista[i], lista[i + 1]) + 90.0);
        if (INTERSECCION_RECTAS(pie, p, q, lista[i], lista[i + 1], 0) == 0) continue;
        const double d = DISTANCIA_PUNTOS(p, pie);
        if (d < mejor) {
            salida = pie;
            mejor = static_cast<float>(d);
            hallado = 1;
        }
    }
    return hallado;
}

// px = (X − XMIN)·W/(XMAX − XMIN) + margin; py = H − (Y − YMIN)·H/(YMAX − YMIN) + margin.
PUNTO_PLANO& MUNDO_A_PANTALLA(PUNTO_PLANO& p, const VENTANA_MUNDO& v, const AREA_DIBUJO& a) {
    const float W = a.ancho - static_cast<float>(a.margenIzquierdo + a.margenDerecho);
    const float H = a.alto - static_cast<float>(a.margenSuperior + a.margenInferior);
    p.X = (p.X - v.XMIN) * W / (v.XMAX - v.XMIN) + a.margenIzquierdo;
    // Pixel rows grow downwards while world Y grows upwards, hence the subtraction from H. The
    // window's sides must not be 0, as they are divisors.
    p.Y = H - (p.Y - v.YMIN) * H / (v.YMAX - v.YMIN) + a.margenSuperior;
    return p;
}

PUNTO_PLANO& PANTALLA_A_MUNDO(PUNTO_PLANO& p, int sinSalto, const VENTANA_MUNDO& v, const AREA_DIBUJO& a) {
    const float W = a.ancho - static_cast<float>(a.margenIzquierdo + a.margenDerecho);
    const float H = a.alto - static_cast<float>(a.margenSuperior + a.margenInferior);
    const double u = p.X - a.margenIzquierdo, w = p.Y - a.margenSuperior;
    p.X = (v.XMAX - v.XMIN) * u / W + v.XMIN;
    p.Y = (H - w) * (v.YMAX - v.YMIN) / H + v.YMIN;
    if (a.saltoActivo == 1 && a.valorSalto > 0.0f && sinSalto == 0) {
        // floor snaps to the grid line below, also for negative values: with a step of 10, 19.9
        // gives 10 and -0.1 gives -10.
        p.X = std::floor(p.X / a.valorSalto) * a.valorSalto;
        p.Y = std::floor(p.Y / a.valorSalto) * a.valorSalto;
    }
    return p;
}

void ENCAJA_VENTANA(VENTANA_MUNDO& v, const AREA_DIBUJO& a, bool ensancha) {
    if (ensancha) {
        const float dx = (v.XMAX - v.XMIN) * 0.01f, dy = (v.YMAX - v.YMIN) * 0.01f;
        v.XMIN -= dx, v.XMAX += dx, v.YMIN -= dy, v.YMAX += dy;
    }
    const float W = a.ancho - static_cast<float>(a.margenIzquierdo + a.margenDerecho);
    const float H = a.alto - static_cast<float>(a.margenSuperior + a.margenInferior);
    float w = v.XMAX - v.XMIN, h = v.YMAX - v.YMIN;
    // Zero sides and zero scales are replaced by 1 so that the divisions below stay defined.
    if (w == 0.0f) w = 1.0f;
    if (h == 0.0f) h = 1.0f;
    float sx = W / w, sy = H / h;
    if (sx == 0.0f) sx = 1.0f;
    if (sy == 0.0f) sy = 1.0f;
    // The axis with the smaller scale keeps its size and the other grows about the centre, so
    // nothing visible is cut off. On 639 × 479 a window of 510 × 306 keeps its 510 and becomes
    // about 382.3 high.
    const float s = sx < sy ? sx : sy;
    const float cx = (v.XMIN + v.XMAX) * 0.5f, cy = (v.YMIN + v.YMAX) * 0.5f;
    const float nw = w * sx / s, nh = h * sy / s;
    v.XMIN = cx - nw * 0.5f, v.XMAX = cx + nw * 0.5f;
    v.YMIN = cy - nh * 0.5f, v.YMAX = cy + nh * 0.5f;
    // Rounding can merge the edges again: floats near 1e7 step by 1, so a width of 1 centred there
    // comes out as two equal edges.
    if (v.XMIN == v.XMAX) v.XMAX = v.XMIN + 1.0f;
    if (v.YMIN == v.YMAX) v.YMAX = v.YMIN + 1.0f;
}

int PIXEL_ENTERO(double x) {
    // NaN fails this comparison. It must be caught first, because clamp would pass it on to a cast
    // with no defined result.
    if (!(x == x)) return 0;
    return static_cast<int>(std::clamp(x, -1e9, 1e9));
}

}  // namespace cad
