/*
 * Checks the geometry functions against values worked out by hand, with most weight on their
 * edges: quadrant borders, tolerances just met or just missed, degenerate axes and empty lists.
 * Each test stands alone and builds its own points. Where a call must leave its output alone, the
 * output starts with a recognisable value such as (9, 9), which is compared again afterwards.
 */
#include "cad/core/geometry/Geometria.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cad;

namespace {

// Constructions that pass through PUNTO_POLAR need a wider tol than the default, because PI_GRADOS
// shifts their result slightly.
void EsperaPunto(const PUNTO_PLANO& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.X, x, tol);
    EXPECT_NEAR(p.Y, y, tol);
}

}  // namespace

TEST(GeometriaPlana, AnguloDePuntosEnSusCuadrantes) {
    struct Caso {
        PUNTO_PLANO a, b;
        double angulo;
    } casos[] = {
        {{0, 0}, {0, 0}, 0.0},       {{0, 0}, {0, -5}, 270.0},   {{0, 0}, {1e-7, 1}, 90.0},
        {{0, 0}, {-1, -1}, 225.0},   {{0, 0}, {1, 1}, 45.0},     {{0, 0}, {-1, 0}, 180.0},
        {{2, 2}, {2 + std::sqrt(3.0), 1}, 330.0},
    };
    for (const auto& c : casos) EXPECT_NEAR(ANGULO_PUNTOS(c.a, c.b), c.angulo, 1e-12) << c.b.X << "," << c.b.Y;
    // Exact equality shows that the near-vertical case is snapped to 90, not computed by atan2.
    EXPECT_EQ(ANGULO_PUNTOS({0, 0}, {1e-7, 1}), 90.0);
}

TEST(GeometriaPlana, PiDeLosDibujosNoEsElCompleto) {
    // δ = π − 3.141592653 ≈ 5.8979e-10: sin(180°) = sin δ, cos(90°) = sin(δ/2).
    const double delta = 3.14159265358979323846 - 3.141592653;
    EXPECT_NEAR(SENO_GRADOS(180.0), delta, 1e-15);
    EXPECT_NEAR(COSENO_GRADOS(90.0), delta / 2.0, 1e-15);
    // 390 is reduced to 30 before the sine is taken.
    EXPECT_NEAR(SENO_GRADOS(390.0), 0.5, 1e-9);
    PUNTO_PLANO p;
    // The factor 2 doubles the X offset; in the next check, at 90 degrees, Y stays at 1.
    EsperaPunto(PUNTO_POLAR({0, 0}, p, 2.0f, 1.0, 0.0), 2.0, 0.0);
    EsperaPunto(PUNTO_POLAR({0, 0}, p, 2.0f, 1.0, 90.0), 0.0, 1.0, 1e-8);
}

TEST(GeometriaPlana, InterseccionDeRectasYSegmentos) {
    // Parallel lines must leave this value in place.
    PUNTO_PLANO x{7, 7};
    EXPECT_EQ(INTERSECCION_RECTAS(x, {0, 0}, {1, 0}, {0, 1}, {1, 1}, 0), 0);
    EsperaPunto(x, 7, 7);
    EXPECT_EQ(INTERSECCION_RECTAS(x, {0, 0}, {1, 0}, {2, -1}, {2, 1}, 0), 1);
    EsperaPunto(x, 2, 0);
    x = {};
    // The lines meet at (2, 0), beyond the end of the first segment. The result is 0, yet the
    // point is still delivered.
    EXPECT_EQ(INTERSECCION_RECTAS(x, {0, 0}, {1, 0}, {2, -1}, {2, 1}, 1), 0);
    EsperaPunto(x, 2, 0);
    // Diagonals of the square (0,0)-(4,4) meet at its centre, within both.
    EXPECT_EQ(INTERSECCION_RECTAS(x, {0, 0}, {4, 4}, {0, 4}, {4, 0}, 1), 1);
    EsperaPunto(x, 2, 2);
}

TEST(GeometriaPlana, PuntoEnSegmentoConSusTolerancias) {
    // The segment is 10 long, so 10.0005 and 10.002 fall on either side of the 0.001 allowed past
    // an end, while (5, 0.1) is refused by its direction.
    struct Caso {
        PUNTO_PLANO p;
        int en;
    } casos[] = {{{0, 0}, 1},      {{10, 0}, 1},   {{5, 0}, 1},    {{10.0005, 0}, 1},
                 {{10.002, 0}, 0}, {{3, -1e-9}, 1}, {{7, -1e-9}, 0}, {{5, 0.1}, 0}};
    for (const auto& c : casos) EXPECT_EQ(PUNTO_EN_SEGMENTO(c.p, {0, 0}, {10, 0}), c.en) << c.p.X << "," << c.p.Y;
}

TEST(GeometriaPlana, PuntoEnArcoConSusTolerancias) {
    // Places a point at a given angle and radius using the full value of pi, independently of the
    // functions under test.
    auto EnAngulo = [](double grados, double r = 1.0) {
        const double a = grados * 3.14159265358979323846 / 180.0;
        return PUNTO_PLANO{r * std::cos(a), r * std::sin(a)};
    };
    // The cases straddle the limits: 0.0005 degrees before the start passes but the same amount
    // past the end does not, and a radius error of 0.0009 passes where 0.002 fails. The last two
    // exercise an arc that runs through 0.
    struct Caso {
        PUNTO_PLANO p;
        double inicio, fin;
        int en;
    } casos[] = {
        {EnAngulo(9.9995), 10, 90, 1},  {EnAngulo(89.9995), 10, 90, 1}, {EnAngulo(90.0005), 10, 90, 0},
        {EnAngulo(-0.0005), 0, 90, 0},  {EnAngulo(45, 1.0009), 0, 90, 1}, {EnAngulo(45, 1.002), 0, 90, 0},
        {EnAngulo(0), 350, 10, 1},      {EnAngulo(180), 350, 10, 0},
    };
    for (const auto& c : casos) EXPECT_EQ(PUNTO_EN_ARCO(c.p, {0, 0}, 1.0, c.inicio, c.fin), c.en);
}

TEST(GeometriaPlana, RectaYCirculo) {
    PUNTO_PLANO a, b;
    // The line touches the circle at its top, so both bits are set and both points coincide.
    EXPECT_EQ(INTERSECCION_RECTA_CIRCULO(a, b, {-5, 1}, {5, 1}, {0, 0}, 1.0, 0, 360, 1), 3);
    EsperaPunto(a, 0, 1, 1e-6);
    EsperaPunto(b, 0, 1, 1e-6);
    // The line would cut the circle at x = ±1, but recta 0 limits it to the segment from 2 to 3.
    EXPECT_EQ(INTERSECCION_RECTA_CIRCULO(a, b, {2, 0}, {3, 0}, {0, 0}, 1.0, 0, 360, 0), 0);
    EXPECT_EQ(INTERSECCION_RECTA_CIRCULO(a, b, {0.5, 0.5}, {0.5, 0.5}, {0, 0}, 1.0, 0, 360, 1), 0);
    // Vertical chord x = 0.5: y = ±√(1 − 0.25).
    EXPECT_EQ(INTERSECCION_RECTA_CIRCULO(a, b, {0.5, -2}, {0.5, 2}, {0, 0}, 1.0, 0, 360, 0), 3);
    EsperaPunto(a, 0.5, std::sqrt(0.75));
    EsperaPunto(b, 0.5, -std::sqrt(0.75));
    // Only the upper crossing lies on the arc 0–180.
    EXPECT_EQ(INTERSECCION_RECTA_CIRCULO(a, b, {0.5, -2}, {0.5, 2}, {0, 0}, 1.0, 0, 180, 0), 1);
}

TEST(GeometriaPlana, DosCirculos) {
    PUNTO_PLANO a, b;
    // Common centres leave no radical line.
    EXPECT_EQ(INTERSECCION_CIRCULOS(a, b, {0, 0}, 1, 0, 360, {0, 0}, 2, 0, 360), 0);
    EXPECT_EQ(INTERSECCION_CIRCULOS(a, b, {0, 0}, 1, 0, 360, {1, 0}, 1, 0, 360), 3);
    EsperaPunto(a, 0.5, std::sqrt(0.75));
    EsperaPunto(b, 0.5, -std::sqrt(0.75));
    // The second circle's upper half keeps only the upper point.
    EXPECT_EQ(INTERSECCION_CIRCULOS(a, b, {0, 0}, 1, 0, 360, {1, 0}, 1, 0, 180), 1);
    // The radical line is x = 2.5, out of reach of both unit circles, so the second attempt fails
    // as well.
    EXPECT_EQ(INTERSECCION_CIRCULOS(a, b, {0, 0}, 1, 0, 360, {5, 0}, 1, 0, 360), 0);
}

TEST(GeometriaPlana, SimetricoYAfinidad) {
    PUNTO_PLANO s{9, 9};
    EXPECT_EQ(PUNTO_SIMETRICO(s, {1, 1}, {0, 0}, {10, 0}), 1);
    EsperaPunto(s, 1, -1, 1e-8);
    // A point on the axis is its own image.
    EXPECT_EQ(PUNTO_SIMETRICO(s, {3, 0}, {0, 0}, {10, 0}), 1);
    EsperaPunto(s, 3, 0, 1e-8);
    // About y = x: (2, 0) ↔ (0, 2).
    EXPECT_EQ(PUNTO_SIMETRICO(s, {2, 0}, {0, 0}, {1, 1}), 1);
    EsperaPunto(s, 0, 2, 1e-8);
    s = {9, 9};
    EXPECT_EQ(PUNTO_SIMETRICO(s, {1, 1}, {4, 4}, {4, 4}), 0);
    EsperaPunto(s, 9, 9);

    // Axis y = 0, (0, 1) ↦ (1, 2): (x, y) ↦ (x + y, 2y), also for points where
    // the construction through the axis has parallel or coincident lines.
    const PUNTO_PLANO eje[2] = {{0, 0}, {1, 0}}, par[2] = {{0, 1}, {1, 2}};
    // (7, 0) lies on the axis and stays. (0, -1) lies on the other side, so k = -1 and it moves by
    // (-1, -1).
    struct Caso {
        PUNTO_PLANO p;
        double x, y;
    } casos[] = {{{3, 2}, 5, 4}, {{2, 3}, 5, 6}, {{4, 1}, 5, 2}, {{7, 0}, 7, 0}, {{0, -1}, -1, -2}};
    for (auto c : casos) {
        PUNTO_PLANO salida;
        EXPECT_EQ(TRANSFORMA_AFIN_PUNTO(salida, c.p, eje, par), 1);
        EsperaPunto(salida, c.x, c.y);
        EsperaPunto(c.p, c.x, c.y);
    }
    PUNTO_PLANO p{3, 2}, salida{9, 9};
    // One axis has no length, the other pair starts on the axis; both must be refused before p or
    // salida changes.
    const PUNTO_PLANO ejeNulo[2] = {{1, 1}, {1, 1}}, parEnEje[2] = {{5, 0}, {1, 2}};
    EXPECT_EQ(TRANSFORMA_AFIN_PUNTO(salida, p, ejeNulo, par), 0);
    EXPECT_EQ(TRANSFORMA_AFIN_PUNTO(salida, p, eje, parEnEje), 0);
    EsperaPunto(p, 3, 2);
    EsperaPunto(salida, 9, 9);
}

TEST(GeometriaPlana, MasCercanosYGiros) {
    // The first element is a filler, since the lists are read from index 1.
    const PUNTO_PLANO lista[] = {{}, {0, 0}, {4, 0}, {4, 4}, {4, 4}, {0, 4}};
    PUNTO_PLANO p{9, 9};
    EXPECT_EQ(PUNTO_MAS_CERCANO(p, {3, 1}, lista, 5), 1);
    // The distance to (4, 0) is √2, the shortest of the five.
    EsperaPunto(p, 4, 0);
    // Feet on the lines of the sides (the repeated corner is skipped): from (5, 2)
    // the side x = 4 is nearest.
    EXPECT_EQ(PIE_PERPENDICULAR_MAS_CERCANO(p, {5, 2}, lista, 5), 1);
    EsperaPunto(p, 4, 2, 1e-8);
    p = {9, 9};
    // A count of 0 finds nothing and must not touch p.
    EXPECT_EQ(PUNTO_MAS_CERCANO(p, {3, 1}, lista, 0), 0);
    EsperaPunto(p, 9, 9);

    GIRA_PUNTO(p, {1, 1}, {2, 1}, 90.0);
    EsperaPunto(p, 1, 2, 1e-8);
    // Base (1, 1), insertion (10, 0), scales 2 and 3, 90°: (2, 1) ↦ (10, 2).
    TRANSFORMACION_INSERCION t{{1, 1}, {9, -1}, 90.0f, 2.0f, 3.0f};
    PUNTO_PLANO q{2, 1};
    TRANSFORMA_PUNTO(p, q, t);
    EsperaPunto(p, 10, 2, 1e-8);
}

TEST(GeometriaPlana, MundoYPixeles) {
    const VENTANA_MUNDO v{0, 0, 100, 100};
    AREA_DIBUJO a;
    a.ancho = 200, a.alto = 100;
    PUNTO_PLANO p{50, 25};
    EsperaPunto(MUNDO_A_PANTALLA(p, v, a), 100, 75);
    // p still holds the pixel from the check before, so this closes the round trip.
    EsperaPunto(PANTALLA_A_MUNDO(p, 0, v, a), 50, 25);
    a.ancho = 100;
    a.saltoActivo = 1, a.valorSalto = 10.0f;
    struct Caso {
        double px, x, xSinSalto;
    } casos[] = {{19.9, 10, 19.9}, {-0.1, -10, -0.1}, {20, 20, 20}};
    for (const auto& c : casos) {
        PUNTO_PLANO q{c.px, 50}, r{c.px, 50};
        EXPECT_NEAR(PANTALLA_A_MUNDO(q, 0, v, a).X, c.x, 1e-9);
        EXPECT_NEAR(PANTALLA_A_MUNDO(r, 1, v, a).X, c.xSinSalto, 1e-9);
    }
    // A world point a billion pixels away still gives a defined integer.
    EXPECT_EQ(PIXEL_ENTERO(1e30), 1000000000);
    EXPECT_EQ(PIXEL_ENTERO(-7.9), -7);
}

TEST(GeometriaPlana, VentanaEncajadaEnElArea) {
    AREA_DIBUJO a;  // 639 × 479
    VENTANA_MUNDO v{0, 0, 500, 300};
    ENCAJA_VENTANA(v, a, true);
    // 1 % wider on each side, then as high as the area's shape asks, about (250, 150).
    EXPECT_NEAR(v.XMIN, -5.0, 1e-4);
    EXPECT_NEAR(v.XMAX, 505.0, 1e-4);
    EXPECT_NEAR(v.YMAX - v.YMIN, 510.0 * 479.0 / 639.0, 1e-3);
    EXPECT_NEAR((v.YMAX + v.YMIN) / 2, 150.0, 1e-4);
    // A window of size 0 must come out with a usable width and height, as the mappings divide by
    // both.
    VENTANA_MUNDO nula{3, 3, 3, 3};
    ENCAJA_VENTANA(nula, a, false);
    EXPECT_LT(nula.XMIN, nula.XMAX);
    EXPECT_LT(nula.YMIN, nula.YMAX);
}
