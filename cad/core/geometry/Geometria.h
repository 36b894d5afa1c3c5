// Plane geometry of the CAD drawings: world points in 64-bit reals, angles in
// degrees counter-clockwise from +x, degrees turned into radians with pi taken
// as 3.141592653 (the drawings were made with it, so snaps and arcs land where
// they always did). Tolerances: lines parallel at |det| <= 1e-15; a point on a
// segment or an arc within 0.001; minimum searches start from 1e20.
#pragma once

namespace cad {

struct PUNTO_PLANO {
    double X = 0.0;
    double Y = 0.0;
    bool operator==(const PUNTO_PLANO&) const = default;
};

// The placement of a block's members by an insert: scale about the base point,
// turn about it, then displace.
struct TRANSFORMACION_INSERCION {
    PUNTO_PLANO base;
    PUNTO_PLANO desplazamiento;
    float rotacion = 0.0f;
    float escalaX = 1.0f;
    float escalaY = 1.0f;
};

inline constexpr double PI_GRADOS = 3.141592653;
inline constexpr float SIN_MINIMO = 1e20f;  // start of minimum searches

float MAXIMO_REAL(float a, float b);
float MINIMO_REAL(float a, float b);

// Direction from 'desde' to 'hasta' in degrees, 0 to 360 (360 itself kept).
double ANGULO_PUNTOS(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta);
double ARCOTANGENTE_GRADOS(double x);
double SENO_GRADOS(double a);
double COSENO_GRADOS(double a);
double DISTANCIA_PUNTOS(const PUNTO_PLANO& a, const PUNTO_PLANO& b);

PUNTO_PLANO& PUNTO_MEDIO_SEGMENTO(PUNTO_PLANO& salida, const PUNTO_PLANO& a, const PUNTO_PLANO& b);
// origen + (cos a · d · f, sin a · d): the factor stretches the X offset only.
PUNTO_PLANO& PUNTO_POLAR(const PUNTO_PLANO& origen, PUNTO_PLANO& salida, float f, double d, double a);
PUNTO_PLANO& GIRA_PUNTO(PUNTO_PLANO& salida, const PUNTO_PLANO& centro, const PUNTO_PLANO& p, double a);
// p := desplazamiento + base + R(rotación)·S(ex, ey)·(p − base); also into salida.
PUNTO_PLANO& TRANSFORMA_PUNTO(PUNTO_PLANO& salida, PUNTO_PLANO& p, const TRANSFORMACION_INSERCION& t);

// (b − a) × (d − c); normalised by both lengths with the flag (0 when one is null).
double PRODUCTO_VECTORIAL(const PUNTO_PLANO& a, const PUNTO_PLANO& b, const PUNTO_PLANO& c, const PUNTO_PLANO& d,
                          int normaliza);
double PRODUCTO_ESCALAR(const PUNTO_PLANO& a, const PUNTO_PLANO& b, const PUNTO_PLANO& c, const PUNTO_PLANO& d,
                        int normaliza);
// Two segments, each two consecutive points.
double PRODUCTO_ESCALAR_SEGMENTOS(const PUNTO_PLANO s1[2], const PUNTO_PLANO s2[2], int normaliza);

// 1 when the lines p1p2 and p3p4 meet (with 'segmentos' 1: within both segments);
// the point of the infinite lines goes to salida whenever they are not parallel.
int INTERSECCION_RECTAS(PUNTO_PLANO& salida, const PUNTO_PLANO& p1, const PUNTO_PLANO& p2, const PUNTO_PLANO& p3,
                        const PUNTO_PLANO& p4, int segmentos);
int PUNTO_EN_RECTANGULO(const PUNTO_PLANO& p, const PUNTO_PLANO& c1, const PUNTO_PLANO& c2);
// 1 when the segment crosses a side of the rectangle; the first two crossings.
int INTERSECCION_SEGMENTO_RECTANGULO(const PUNTO_PLANO& p1, const PUNTO_PLANO& p2, const PUNTO_PLANO& c1,
                                     const PUNTO_PLANO& c2, PUNTO_PLANO& salida1, PUNTO_PLANO& salida2);
int PUNTO_EN_SEGMENTO(const PUNTO_PLANO& p, const PUNTO_PLANO& a, const PUNTO_PLANO& b);
int PUNTO_EN_ARCO(const PUNTO_PLANO& p, const PUNTO_PLANO& centro, double r, double inicio, double fin);
// 0 none, 1 only salida1, 2 only salida2, 3 both. 'recta' 0: the segment p1p2.
// Equal start and end angles mean the whole circle.
int INTERSECCION_RECTA_CIRCULO(PUNTO_PLANO& salida1, PUNTO_PLANO& salida2, const PUNTO_PLANO& p1,
                               const PUNTO_PLANO& p2, const PUNTO_PLANO& c, double r, double inicio, double fin,
                               int recta);
int INTERSECCION_CIRCULOS(PUNTO_PLANO& salida1, PUNTO_PLANO& salida2, const PUNTO_PLANO& c1, double r1, double s1,
                          double e1, const PUNTO_PLANO& c2, double r2, double s2, double e2);

// Mirror image of p about the line ab: 1, or 0 with salida untouched when a = b
// (no axis).
int PUNTO_SIMETRICO(PUNTO_PLANO& salida, const PUNTO_PLANO& p, const PUNTO_PLANO& a, const PUNTO_PLANO& b);
// Image of p under the affinity that keeps the axis eje[0]eje[1] and maps par[0]
// to par[1], written into p and salida: 1, or 0 with both untouched when the
// affinity does not exist (axis points equal, or par[0] on the axis).
int TRANSFORMA_AFIN_PUNTO(PUNTO_PLANO& salida, PUNTO_PLANO& p, const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]);
// Whether TRANSFORMA_AFIN_PUNTO can map points with this axis and pair.
bool AFINIDAD_VALIDA(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]);

// Nearest of lista[1..n]: 1, or 0 with salida untouched when n < 1.
int PUNTO_MAS_CERCANO(PUNTO_PLANO& salida, const PUNTO_PLANO& p, const PUNTO_PLANO* lista, int n);
// Nearest foot of the perpendiculars from p on the lines lista[i]lista[i+1]
// (i = 1..n−1; sides of coincident points are skipped): 1, or 0 untouched.
int PIE_PERPENDICULAR_MAS_CERCANO(PUNTO_PLANO& salida, const PUNTO_PLANO& p, const PUNTO_PLANO* lista, int n);

// The drawing area: its size in pixels, the margins kept free around the part
// that shows the world window, and the pointer's snap step.
struct VENTANA_MUNDO {
    float XMIN = 0.0f, YMIN = 0.0f, XMAX = 0.0f, YMAX = 0.0f;
};
struct AREA_DIBUJO {
    float ancho = 639.0f, alto = 479.0f;
    int margenIzquierdo = 0, margenSuperior = 0, margenDerecho = 0, margenInferior = 0;
    int saltoActivo = 0;
    float valorSalto = 0.0f;
};
PUNTO_PLANO& MUNDO_A_PANTALLA(PUNTO_PLANO& p, const VENTANA_MUNDO& v, const AREA_DIBUJO& a);
PUNTO_PLANO& PANTALLA_A_MUNDO(PUNTO_PLANO& p, int sinSalto, const VENTANA_MUNDO& v, const AREA_DIBUJO& a);
// Steps 3 to 5 of the window fit: widen by 1 % when asked, fit the window to the
// area's shape (equal scales across and down), never leave a side of width 0.
void ENCAJA_VENTANA(VENTANA_MUNDO& v, const AREA_DIBUJO& a, bool ensancha);

// A pixel coordinate as the canvas takes it: truncated toward zero, held within
// ±1e9 so that far-off world points still give a defined integer.
int PIXEL_ENTERO(double x);

}  // namespace cad
