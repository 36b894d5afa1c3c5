// The straight segment.
#include "cad/core/entities/Entidades.h"

namespace cad {

namespace {

const PUNTO_PLANO& Cercano(const PUNTO_PLANO& p, const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    return DISTANCIA_PUNTOS(p, a) < DISTANCIA_PUNTOS(p, b) ? a : b;  // ties to b
}

// Foot of the perpendicular from p on the line ab, through an auxiliary point
// 'lejos' away in the direction ab + 90°; 0 when ab has no direction.
int Pie(PUNTO_PLANO& pie, const PUNTO_PLANO& p, const PUNTO_PLANO& a, const PUNTO_PLANO& b, double lejos,
        double direccion) {
    if (a == b) return 0;
    PUNTO_PLANO aux;
    // The points p and aux span the perpendicular. With a = (0,0), b = (10,0), p = (3,4),
    // direccion 0 and lejos 1000, aux is (3,1004) and the two lines cross at (3,0). Nothing here
    // confines the foot to the stretch between a and b.
    PUNTO_POLAR(p, aux, 1.0f, lejos, direccion + 90.0);
    return INTERSECCION_RECTAS(pie, p, aux, a, b, 0);
}

}  // namespace

void LINEAD::ASIGNA(const BASE_ENTIDAD& e) {
    const auto* l = dynamic_cast<const LINEAD*>(&e);
    if (!l) return;
    BASE_ENTIDAD::ASIGNA(e);
    Seleccionada = e.Seleccionada;
    Punto1 = l->Punto1;
    Punto2 = l->Punto2;
    Z1 = l->Z1, Z2 = l->Z2;
    DA_HANDLE();
}

std::string LINEAD::LISTA() {
    std::string t = "Linea del punto : (" + FormatoG(Punto1.X) + "," + FormatoG(Punto1.Y) + ") al Punto (" +
                    FormatoG(Punto2.X) + "," + FormatoG(Punto2.Y) + ") en la capa " + CAPAS().DaNombre(Capa) + "\n";
    t += "Handle : " + FormatoX(Handle) + "\n";
    t += "Longitud : " + FormatoG(DISTANCIA_PUNTOS(Punto1, Punto2)) +
         "      Angulo : " + FormatoG(ANGULO_PUNTOS(Punto1, Punto2)) + "\n";
    return t;
}

void LINEAD::REPRESENTA(int modo, SALIDA_HPGL* salida) {
    if (!Visible()) return;
    const VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    // The crossing test against the visible world window skips a line wholly outside it, for the
    // plotter output as well as for the screen.
    if (EN_VENTANA({v.XMIN, v.YMIN}, {v.XMAX, v.YMAX}, 1) != 1) return;
    // The conversion works in place, so it gets copies and the line itself stays in world
    // coordinates.
    PUNTO_PLANO a = Punto1, b = Punto2;
    MUNDO_A_PANTALLA(a);
    MUNDO_A_PANTALLA(b);
    if (salida) {
        SELECCIONA_PLUMA_HPGL(*salida, CAPAS().DaColor(Capa));
        EscribeTrazosHPGL(*salida, {a, b});
        return;
    }
    // The pen colour in use is kept here and put back after drawing, while the width ends at 1
    // whatever it was before.
    const int color = DA_COLOR_PLUMA();
    PonPlumaCapa(modo);
    if (plataforma::Lienzo* l = EDITOR().Lienzo)
        DIBUJA_LINEA(*l, EDITOR().DibujoPasoAPaso, static_cast<float>(a.X), static_cast<float>(a.Y),
                     static_cast<float>(b.X), static_cast<float>(b.Y));
    PON_COLOR_PLUMA(color);
    PON_GROSOR_PLUMA(1);
}

void LINEAD::MODIFICA(const BASE_ENTIDAD& e) {
    // Quita has to run while the points are still the old ones, since ASIGNA overwrites them.
    Quita();
    ASIGNA(e);
    REPRESENTA(-1);
    PON_MODO_DIBUJO(4);
}

void LINEAD::BORRA() { BASE_ENTIDAD::BORRA(); }

void LINEAD::GIRA(const PUNTO_PLANO& centro, float angulo) {
    CambiaEnPantalla([&] {
        GiraEnSitio(Punto1, centro, angulo);
        GiraEnSitio(Punto2, centro, angulo);
    });
}

void LINEAD::ESCALA(const PUNTO_PLANO& base, float factor) {
    CambiaEnPantalla([&] {
        EscalaPunto(Punto1, base, factor);
        EscalaPunto(Punto2, base, factor);
    });
}

// Moves the line itself, not a copy: A and B are the candidates on either side, and the one whose
// midpoint lies nearer to lado wins, B on a tie. For (0,0)-(10,0), distancia 2 and lado (5,7), the
// midpoints (5,2) and (5,-2) lie 5 and 9 away, so A is taken.
void LINEAD::PARALELA(const PUNTO_PLANO& lado, float distancia) {
    const float a = static_cast<float>(ANGULO_PUNTOS(Punto1, Punto2));
    LINEAD A(*this), B(*this);
    PUNTO_POLAR(Punto1, A.Punto1, 1.0f, distancia, a + 90.0);
    PUNTO_POLAR(Punto2, A.Punto2, 1.0f, distancia, a + 90.0);
    PUNTO_POLAR(Punto1, B.Punto1, 1.0f, distancia, a - 90.0);
    PUNTO_POLAR(Punto2, B.Punto2, 1.0f, distancia, a - 90.0);
    PUNTO_PLANO mA, mB;
    PUNTO_MEDIO_SEGMENTO(mA, A.Punto1, A.Punto2);
    PUNTO_MEDIO_SEGMENTO(mB, B.Punto1, B.Punto2);
    MODIFICA(DISTANCIA_PUNTOS(mA, lado) < DISTANCIA_PUNTOS(mB, lado) ? A : B);
}

void LINEAD::DIVIDE(int n) {
    if (n <= 1) return;
    const double l = DISTANCIA_PUNTOS(Punto1, Punto2), a = ANGULO_PUNTOS(Punto1, Punto2);
    for (int i = 1; i < n; ++i) {
        PUNTO_PLANO p;
        // Just the n - 1 inner points are stored and the line stays whole: a length of 12 with n =
        // 4 gives points at 3, 6 and 9 from Punto1.
        ALMACENA_PUNTO(PUNTO_POLAR(Punto1, p, 1.0f, l * i / n, a));
    }
}

int LINEAD::CORTA_EN_PUNTO(const PUNTO_PLANO& designacion, const PUNTO_PLANO& corte) {
    if (PUNTO_EN_SEGMENTO(corte, Punto1, Punto2) != 1) return 0;
    PUNTO_PLANO pie;
    if (Pie(pie, designacion, Punto1, Punto2, 1000.0, ANGULO_PUNTOS(Punto1, Punto2)) != 1) return 0;
    // The part that was picked goes away: if the foot of designacion lies on Punto1's side of the
    // cut, Punto1 moves to the cut. On (0,0)-(10,0) with corte (6,0) and designacion (2,1), the
    // foot is (2,0), both angles are 180 and the line keeps 6 to 10.
    if (std::abs(ANGULO_PUNTOS(corte, Punto1) - ANGULO_PUNTOS(corte, pie)) < 0.001) Punto1 = corte;
    else Punto2 = corte;
    return 1;
}

void LINEAD::DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    LINEAD c(*this);
    DesplazaPunto(c.Punto1, desde, hasta);
    DesplazaPunto(c.Punto2, desde, hasta);
    MODIFICA(c);
}

void LINEAD::ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] {
        EstiraPunto(Punto1, w1, w2, desde, hasta);
        EstiraPunto(Punto2, w1, w2, desde, hasta);
    });
}

void LINEAD::SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    LINEAD c(*this);
    // The images go into a copy, so a failure on either point leaves the line as it was.
    if (!PUNTO_SIMETRICO(c.Punto1, Punto1, a, b) || !PUNTO_SIMETRICO(c.Punto2, Punto2, a, b)) return;
    MODIFICA(c);
}

int LINEAD::PARTE() {
    PUNTO_PLANO p1, p2;
    if (const int r = PIDE_DOS_PUNTOS(p1, p2); r != 1) return r;
    // PUNTO_CERCANO moves p1 and p2 onto the line, possibly beyond its ends, which is why the
    // segment test follows.
    if (!PUNTO_CERCANO(p1) || !PUNTO_CERCANO(p2)) return 0;
    if (!PUNTO_EN_SEGMENTO(p1, Punto1, Punto2) || !PUNTO_EN_SEGMENTO(p2, Punto1, Punto2)) return 0;
    // From here p1 is the point nearer to Punto1. Picks at 7 and 3 on a line from 0 to 10 become 3
    // and 7: this entity keeps 0 to 3 and a new one takes 7 to 10.
    if (DISTANCIA_PUNTOS(p2, Punto1) < DISTANCIA_PUNTOS(p1, Punto1)) INTERCAMBIA_PUNTOS(p1, p2);
    const PUNTO_PLANO A = p1, B = p2;
    if (Punto1 != A) {
        // The rest is copied before MODIFICA(primera), which overwrites the Punto2 that the rest
        // still needs.
        LINEAD resto(*this);
        resto.Punto1 = B;
        LINEAD primera(*this);
        primera.Punto2 = A;
        MODIFICA(primera);
        if (B != resto.Punto2) ENTIDADES()[ALMACENA_ENTIDAD(resto)]->REPRESENTA(-1);
    } else {
        LINEAD resto(*this);
        resto.Punto1 = B;
        MODIFICA(resto);
    }
    return 1;
}

int LINEAD::EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) {
    const int d1 = PUNTO_EN_RECTANGULO(Punto1, w1, w2), d2 = PUNTO_EN_RECTANGULO(Punto2, w1, w2);
    if (!cruce) return d1 && d2;
    // One end inside is enough for a crossing window. With both ends outside, the line may still
    // run through it, as (-5,5)-(15,5) does through the square from 0 to 10, so the border
    // decides.
    if (d1 || d2) return 1;
    PUNTO_PLANO x1, x2;
    return INTERSECCION_SEGMENTO_RECTANGULO(Punto1, Punto2, w1, w2, x1, x2);
}

void LINEAD::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) {
    const float x1 = static_cast<float>(Punto1.X), x2 = static_cast<float>(Punto2.X);
    const float y1 = static_cast<float>(Punto1.Y), y2 = static_cast<float>(Punto2.Y);
    minimo = {MINIMO_REAL(x1, x2), MINIMO_REAL(y1, y2)};
    maximo = {MAXIMO_REAL(x1, x2), MAXIMO_REAL(y1, y2)};
}

int LINEAD::PUNTO_FINAL(PUNTO_PLANO& p) {
    p = Cercano(p, Punto1, Punto2);
    return 1;
}

// A line of zero length has no direction: its nearest point is its one point.
int LINEAD::PUNTO_CERCANO(PUNTO_PLANO& p) {
    PUNTO_PLANO pie;
    p = Pie(pie, p, Punto1, Punto2, 1000.0, ANGULO_PUNTOS(Punto1, Punto2)) ? pie : Punto1;
    return 1;
}

int LINEAD::PUNTO_MEDIO(PUNTO_PLANO& p) {
    PUNTO_MEDIO_SEGMENTO(p, Punto1, Punto2);
    return 1;
}

int LINEAD::PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) {
    PUNTO_PLANO pie;
    if (!Pie(pie, desde, Punto1, Punto2, 1.0, static_cast<float>(ANGULO_PUNTOS(Punto1, Punto2)))) return 0;
    // The point p is written only on success; a line of zero length answers 0 and leaves it alone.
    p = pie;
    return 1;
}

// Changes the points in place without touching the screen, as an insert needs for its working
// copies.
void LINEAD::TRANSFORMA(const TRANSFORMACION_INSERCION& t) {
    TRANSFORMA_PUNTO(Punto1, Punto1, t);
    TRANSFORMA_PUNTO(Punto2, Punto2, t);
}

// A line breaks down no further, so it hands over a copy of itself; an insert's working copy is
// destroyed after the call, and the list must own its entity.
void LINEAD::DESCOMPONE(ListaEntidades& lista) { lista.push_back(Copia()); }

void LINEAD::AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) {
    if (!AFINIDAD_VALIDA(eje, par)) return;
    LINEAD c(*this);
    TRANSFORMA_AFIN_PUNTO(c.Punto1, c.Punto1, eje, par);
    TRANSFORMA_AFIN_PUNTO(c.Punto2, c.Punto2, eje, par);
    MODIFICA(c);
}

}  // namespace cad
