// Arcs and circles. A circle does much of its work through its equivalent arc
// from 0 to 360 degrees.
#include "cad/core/entities/Entidades.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// The point of the circle at an angle in degrees; ends, chords and quadrant points all come from
// here.
PUNTO_PLANO PuntoDeArco(const PUNTO_PLANO& c, double r, double angulo) {
    PUNTO_PLANO p;
    return PUNTO_POLAR(c, p, 1.0f, r, angulo);
}

// The end b + 360·k of the counter-clockwise sweep from a, k the least >= 0
// that brings it to a or beyond.
double FinDeBarrido(double a, double b) {
    // A NaN or infinite angle has no usable number of turns, so b goes back as it came.
    if (!std::isfinite(a) || !std::isfinite(b)) return b;
    // From 350 to 10, (350 - 10) / 360 rounds up to one turn and b becomes 370. Equal angles stay
    // equal, a sweep of zero; a caller that means a full turn must add it itself.
    if (b < a) b += std::ceil((a - b) / 360.0) * 360.0;
    return b;
}

// The arc entity that lends its base fields to arcs made from points or circles.
const ARCOD& ArcoPropio() {
    // Built at the first call and shared from then on; it is const, so users copy from it.
    static const ARCOD propio;
    return propio;
}

// Leaves Capa, Viva and the geometry alone: the caller has to set those, as ComoArco and
// ARCO_TRES_PUNTOS do.
void BaseDeArcoPropio(ARCOD& arco) {
    const ARCOD& p = ArcoPropio();
    arco.Seleccionada = p.Seleccionada, arco.Bloque = p.Bloque, arco.Fase = p.Fase;
    arco.Duracion = p.Duracion, arco.DuracionFase = p.DuracionFase, arco.Handle = p.Handle;
}

// Foot of the line from 'desde' through the centre on the circle, nearer to
// 'desde'; 0 from inside the circle or at its centre.
int PerpendicularCirculo(const PUNTO_PLANO& c, double r, const PUNTO_PLANO& desde, PUNTO_PLANO& p) {
    PUNTO_PLANO x1, x2;
    if (INTERSECCION_RECTA_CIRCULO(x1, x2, desde, c, c, r, 0.0, 0.0, 0) == 0) return 0;
    // The line through the centre cuts the circle at two opposite points; the nearer one is the
    // foot.
    p = DISTANCIA_PUNTOS(x1, desde) < DISTANCIA_PUNTOS(x2, desde) ? x1 : x2;
    return 1;
}

// Tangent points from 'desde': l = √(d² − r²), α = atan2(r, l); the one nearer
// the reference point.
int TangenteCirculo(const PUNTO_PLANO& c, double r, const PUNTO_PLANO& desde, PUNTO_PLANO& p) {
    const double d = DISTANCIA_PUNTOS(desde, c);
    // Inside the circle there is no tangent, and the root below would get a negative number.
    // Exactly on the circle l is 0 and both tangent points fall on 'desde'.
    if (d * d - r * r < 0.0) return 0;
    const double l = std::sqrt(d * d - r * r);
    // The angle at 'desde' between the line to the centre and either tangent. With r = 3 and d =
    // 5, l is 4 and alfa about 36.87 degrees.
    const double alfa = std::atan2(r, l) * 180.0 / 3.14159265358979323846;
    const double theta = ANGULO_PUNTOS(desde, c);
    PUNTO_PLANO t1, t2;
    PUNTO_POLAR(desde, t1, 1.0f, l, theta + alfa);
    PUNTO_POLAR(desde, t2, 1.0f, l, theta - alfa);
    // p is input and output: the caller must set it to a point near the wanted tangent before the
    // call.
    p = DISTANCIA_PUNTOS(p, t1) < DISTANCIA_PUNTOS(p, t2) ? t1 : t2;
    return 1;
}

// The offset radius: outwards for a side point beyond the radius, else inwards.
double RadioParalelo(const PUNTO_PLANO& centro, double radio, const PUNTO_PLANO& lado, float distancia) {
    // With radius 5 and distance 2, a side point 8 from the centre gives 7 and one 3 from it gives
    // 3. A side point exactly on the curve counts as inwards.
    return static_cast<float>(DISTANCIA_PUNTOS(centro, lado)) > radio ? radio + distancia : radio - distancia;
}

// Crossing window test of a circle or arc against the four sides of the window.
int CruzaLados(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& c, double r, double inicio, double fin) {
    // w1 and w2 may be any two opposite corners; the other two are made from their coordinates. A
    // curve wholly inside the window crosses no side, so callers must test for that first.
    const PUNTO_PLANO lados[4][2] = {
        {w1, {w2.X, w1.Y}}, {w2, {w2.X, w1.Y}}, {w2, {w1.X, w2.Y}}, {w1, {w1.X, w2.Y}}};
    for (const auto& lado : lados) {
        PUNTO_PLANO x1, x2;
        if (INTERSECCION_RECTA_CIRCULO(x1, x2, lado[0], lado[1], c, r, inicio, fin, 0) != 0) return 1;
    }
    return 0;
}

}  // namespace

// HP-GL strokes through pixel points: pen up to the first, down through the rest.
void EscribeTrazosHPGL(SALIDA_HPGL& f, const std::vector<PUNTO_PLANO>& puntos) {
    // Guards puntos[0] below; an empty list writes nothing, not even a pen command.
    if (puntos.empty()) return;
    f.Escribe("PU;PA" + FormatoG(puntos[0].X) + "," + FormatoG(puntos[0].Y) + ";");
    for (size_t i = 1; i < puntos.size(); ++i) f.Escribe("PD" + FormatoG(puntos[i].X) + "," + FormatoG(puntos[i].Y) + ";");
    f.Escribe("PU;");
}

// ---- Arc ---------------------------------------------------------------------

PUNTO_PLANO ARCOD::PuntoInicial() const { return PuntoDeArco(Centro, Radio, AnguloInicial); }
PUNTO_PLANO ARCOD::PuntoFinal() const { return PuntoDeArco(Centro, Radio, AnguloFinal); }

// fmod keeps the sign: 370 becomes 10, -30 stays -30 and 360 becomes 0. The results lie strictly
// between -360 and 360, and the end may be numerically below the start.
void ARCOD::ReduceAngulos() {
    AnguloInicial = std::fmod(AnguloInicial, 360.0);
    AnguloFinal = std::fmod(AnguloFinal, 360.0);
}

void ARCOD::ASIGNA(const BASE_ENTIDAD& e) {
    // The type is checked before any field is copied, so an entity of another class leaves this
    // arc wholly unchanged.
    const auto* a = dynamic_cast<const ARCOD*>(&e);
    if (!a) return;
    BASE_ENTIDAD::ASIGNA(e);
    Seleccionada = e.Seleccionada;
    Centro = a->Centro, Radio = a->Radio;
    AnguloInicial = a->AnguloInicial, AnguloFinal = a->AnguloFinal, Antihorario = a->Antihorario;
}

std::string ARCOD::LISTA() {
    return "Arco en el punto : (" + FormatoG(Centro.X) + "," + FormatoG(Centro.Y) + ") de radio " + FormatoG(Radio) +
           " entre " + FormatoG(AnguloInicial) + " y " + FormatoG(AnguloFinal) + " en la capa " +
           CAPAS().DaNombre(Capa) + "\nHandle : " + FormatoX(Handle) + "\n";
}

// Has two separate outputs: with 'salida' the arc goes to the plot as chords and the function
// returns before touching the screen pen; without it the arc is drawn on the editor's canvas.
void ARCOD::REPRESENTA(int modo, SALIDA_HPGL* salida) {
    if (!Visible()) return;
    if (salida) {
        // A plot holds the arc as chords of at most one degree, in its own direction.
        double a = Antihorario ? AnguloInicial : AnguloFinal, b = Antihorario ? AnguloFinal : AnguloInicial;
        b = FinDeBarrido(a, b);
        // Equal angles are plotted as a full turn.
        if (b == a) b = a + 360.0;
        // A sweep of 90.5 degrees gives 91 chords. The lower bound keeps the division by n below
        // valid, the upper one limits the plot when the stored angles span many turns.
        const int n = std::clamp(static_cast<int>(std::ceil(b - a)), 1, 360 * 4);
        std::vector<PUNTO_PLANO> puntos;
        // Runs to n inclusive: n chords need n + 1 points, and the last falls on the end angle.
        for (int i = 0; i <= n; ++i) {
            PUNTO_PLANO p = PuntoDeArco(Centro, Radio, a + (b - a) * i / n);
            puntos.push_back(MUNDO_A_PANTALLA(p));
        }
        SELECCIONA_PLUMA_HPGL(*salida, CAPAS().DaColor(Capa));
        EscribeTrazosHPGL(*salida, puntos);
        return;
    }
    // The pen colour is shared by whoever draws next, so it is saved here and put back at the end.
    const int color = DA_COLOR_PLUMA();
    PonPlumaCapa(modo);
    // The canvas takes an arc as the box around its full circle plus the two ends, all in pixels.
    PUNTO_PLANO B1{Centro.X - Radio, Centro.Y - Radio}, B2{Centro.X + Radio, Centro.Y + Radio};
    PUNTO_PLANO S = PuntoInicial(), E = PuntoFinal();
    MUNDO_A_PANTALLA(B1), MUNDO_A_PANTALLA(B2), MUNDO_A_PANTALLA(S), MUNDO_A_PANTALLA(E);
    // A clockwise arc covers the same points as the counter-clockwise one from its end to its
    // start, so swapping the ends lets one call serve both directions.
    if (!Antihorario) std::swap(S, E);
    plataforma::Lienzo* l = EDITOR().Lienzo;
    const int x1 = PIXEL_ENTERO(B1.X), y1 = PIXEL_ENTERO(B1.Y), x2 = PIXEL_ENTERO(B2.X), y2 = PIXEL_ENTERO(B2.Y);
    if (l && EDITOR().DibujoPasoAPaso) {
        float a = static_cast<float>(AnguloInicial);
        const float b = static_cast<float>(AnguloFinal);
        // Puts the start below the end so that the steps advance: 350 to 10 is animated as -10 to
        // 10.
        if (a > b) a -= 360.0f;
        // The number of steps grows with the width of the circle on the screen relative to the
        // drawing area. A result of zero skips the loop, and with it the division by n.
        const double pasos = (B2.X - B1.X) * EDITOR().PartesAnimacion / DA_ANCHO_AREA();
        const int n = static_cast<int>(std::clamp(pasos, 0.0, static_cast<double>(MAXIMO_PASOS_ANIMACION)));
        // Each pass draws again from the fixed start to an end further along, so the arc seems to
        // grow.
        for (int i = 1; i <= n; ++i) {
            PUNTO_PLANO Si = PuntoInicial();
            const float t = a + (b - a) * static_cast<float>(i) / static_cast<float>(n);
            PUNTO_PLANO Ei = PuntoDeArco(Centro, Radio, t);
            MUNDO_A_PANTALLA(Si), MUNDO_A_PANTALLA(Ei);
            // While the moving end is within 4 pixels of the start, nothing is drawn and no time
            // is spent waiting.
            if (DISTANCIA_PUNTOS(Si, Ei) > 4.0) {
                l->Arc(x1, y1, x2, y2, PIXEL_ENTERO(Si.X), PIXEL_ENTERO(Si.Y), PIXEL_ENTERO(Ei.X), PIXEL_ENTERO(Ei.Y));
                ESPERA_MILISEGUNDOS(10.0f);
            }
        }
    }
    // The complete arc is drawn after the animation too, since its last steps may have been
    // skipped.
    if (l) l->Arc(x1, y1, x2, y2, PIXEL_ENTERO(S.X), PIXEL_ENTERO(S.Y), PIXEL_ENTERO(E.X), PIXEL_ENTERO(E.Y));
    PON_COLOR_PLUMA(color);
}

// PARALELA, SIMETRIA and PARTE bring their changed copies in through here, so their angles are
// reduced as well.
void ARCOD::MODIFICA(const BASE_ENTIDAD& e) {
    CambiaEnPantalla([&] {
        ASIGNA(e);
        ReduceAngulos();
    });
}

void ARCOD::BORRA() { BASE_ENTIDAD::BORRA(); }

void ARCOD::GIRA(const PUNTO_PLANO& centro, float angulo) {
    CambiaEnPantalla([&] {
        GiraEnSitio(Centro, centro, angulo);
        // Each angle is reduced on its own, so the end can drop below the start: 300 to 350 turned
        // by 30 is stored as 330 to 20. FinDeBarrido restores the sweep where it is needed.
        AnguloInicial = std::fmod(AnguloInicial + angulo, 360.0);
        AnguloFinal = std::fmod(AnguloFinal + angulo, 360.0);
    });
}

void ARCOD::ESCALA(const PUNTO_PLANO& base, float factor) {
    CambiaEnPantalla([&] {
        EscalaPunto(Centro, base, factor);
        Radio *= factor;
    });
}

void ARCOD::PARALELA(const PUNTO_PLANO& lado, float distancia) {
    // The change is made on a copy and applied in one go by MODIFICA.
    ARCOD c(*this);
    c.Radio = RadioParalelo(Centro, Radio, lado, distancia);
    MODIFICA(c);
}

void ARCOD::DIVIDE(int n) {
    if (n <= 1) return;
    const double b = FinDeBarrido(AnguloInicial, AnguloFinal);
    // n parts need n - 1 inner points; the ends are not stored. An arc from 0 to 90 with n = 3
    // gets points at 30 and 60.
    for (int i = 1; i < n; ++i) ALMACENA_PUNTO(PuntoDeArco(Centro, Radio, AnguloInicial + (b - AnguloInicial) * i / n));
}

void ARCOD::DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { DesplazaPunto(Centro, desde, hasta); });
}

void ARCOD::ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    // Only the centre is offered to the stretch; radius and angles stay, so the arc keeps its
    // shape.
    CambiaEnPantalla([&] { EstiraPunto(Centro, w1, w2, desde, hasta); });
}

void ARCOD::SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    ARCOD c(*this);
    PUNTO_PLANO S, E;
    // All three images are computed before anything changes; if one fails, the arc stays as it
    // was.
    if (!PUNTO_SIMETRICO(c.Centro, Centro, a, b) || !PUNTO_SIMETRICO(S, PuntoInicial(), a, b) ||
        !PUNTO_SIMETRICO(E, PuntoFinal(), a, b))
        return;
    // A reflection reverses the sense of travel. Swapping the ends makes up for it and lets
    // Antihorario stay: 0 to 90 mirrored in a vertical line has its start image at 180 and its end
    // image at 90, and is stored as 90 to 180.
    c.AnguloFinal = ANGULO_PUNTOS(c.Centro, S);
    c.AnguloInicial = ANGULO_PUNTOS(c.Centro, E);
    MODIFICA(c);
}

int ARCOD::PARTE() {
    PUNTO_PLANO p1, p2;
    // Any answer but 1 is passed on to the caller with the arc untouched.
    if (const int r = PIDE_DOS_PUNTOS(p1, p2); r != 1) return r;
    // Brings both picked points onto the arc before they are tested and turned into angles.
    PUNTO_CERCANO(p1);
    PUNTO_CERCANO(p2);
    if (!PUNTO_EN_ARCO(p1, Centro, Radio, AnguloInicial, AnguloFinal) ||
        !PUNTO_EN_ARCO(p2, Centro, Radio, AnguloInicial, AnguloFinal))
        return 0;
    // Shifts an angle by whole turns so that two points can be compared along the sweep. On an arc
    // from 350 to 10, 355 becomes -5, while 5 goes to 365 and back to 5, so 355 comes first. The
    // cap of 8 turns ends the loops whatever the angles.
    auto Encaja = [&](float a) {
        for (int i = 0; a < AnguloInicial && i < 8; ++i) a += 360.0f;
        for (int i = 0; a > AnguloFinal && i < 8; ++i) a -= 360.0f;
        return a;
    };
    const float a1 = Encaja(static_cast<float>(ANGULO_PUNTOS(Centro, p1)));
    const float a2 = Encaja(static_cast<float>(ANGULO_PUNTOS(Centro, p2)));
    if (a1 > a2) std::swap(p1, p2);
    // Both copies must be taken before MODIFICA changes this arc, because the second piece needs
    // the old end.
    ARCOD primera(*this), segunda(*this);
    primera.AnguloFinal = ANGULO_PUNTOS(Centro, p1);
    segunda.AnguloInicial = ANGULO_PUNTOS(Centro, p2);
    // The break begins at the start of the arc, so no first piece remains and this entity becomes
    // the second one.
    if (primera.AnguloInicial == primera.AnguloFinal) {
        MODIFICA(segunda);
        return 1;
    }
    MODIFICA(primera);
    // The first piece keeps this entity; the second is stored as a new one and drawn here, unless
    // the break reaches the end of the arc.
    if (segunda.AnguloInicial != segunda.AnguloFinal) ENTIDADES()[ALMACENA_ENTIDAD(segunda)]->REPRESENTA(-1);
    return 1;
}

int ARCOD::EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) {
    const PUNTO_PLANO B1{Centro.X - Radio, Centro.Y - Radio}, B2{Centro.X + Radio, Centro.Y + Radio};
    const int b1 = PUNTO_EN_RECTANGULO(B1, w1, w2), b2 = PUNTO_EN_RECTANGULO(B2, w1, w2);
    // With both opposite corners of its box inside, the full circle is inside, and so is any arc
    // of it.
    if (b1 && b2) return 1;
    const int s = PUNTO_EN_RECTANGULO(PuntoInicial(), w1, w2), e = PUNTO_EN_RECTANGULO(PuntoFinal(), w1, w2);
    // Without 'cruce', an arc whose circle sticks out counts when both its ends are inside.
    if (!cruce) return s && e;
    if (s || e) return 1;
    // A clockwise arc covers the counter-clockwise span from its end to its start.
    return Antihorario ? CruzaLados(w1, w2, Centro, Radio, AnguloInicial, AnguloFinal)
                       : CruzaLados(w1, w2, Centro, Radio, AnguloFinal, AnguloInicial);
}

// The extremes of an arc can only be at its ends or where the circle reaches furthest along an
// axis. The box starts from the ends and grows by those of the four axis points that lie on the
// sweep. With radius 10 about the origin and 45 to 135, the ends give a top of 7.07 and the point
// at 90 raises it to 10.
void ARCOD::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) {
    const PUNTO_PLANO S = PuntoInicial(), E = PuntoFinal();
    float xmin = MINIMO_REAL(static_cast<float>(S.X), static_cast<float>(E.X));
    float xmax = MAXIMO_REAL(static_cast<float>(S.X), static_cast<float>(E.X));
    float ymin = MINIMO_REAL(static_cast<float>(S.Y), static_cast<float>(E.Y));
    float ymax = MAXIMO_REAL(static_cast<float>(S.Y), static_cast<float>(E.Y));
    // A clockwise arc covers the counter-clockwise span from its end to its start.
    const double desde = Antihorario ? AnguloInicial : AnguloFinal, hasta = Antihorario ? AnguloFinal : AnguloInicial;
    for (double a : {0.0, 90.0, 180.0, 270.0}) {
        const PUNTO_PLANO q = PuntoDeArco(Centro, Radio, a);
        if (!PUNTO_EN_ARCO(q, Centro, Radio, desde, hasta)) continue;
        xmin = MINIMO_REAL(xmin, static_cast<float>(q.X)), xmax = MAXIMO_REAL(xmax, static_cast<float>(q.X));
        ymin = MINIMO_REAL(ymin, static_cast<float>(q.Y)), ymax = MAXIMO_REAL(ymax, static_cast<float>(q.Y));
    }
    minimo = {xmin, ymin};
    maximo = {xmax, ymax};
}

int ARCOD::PUNTO_FINAL(PUNTO_PLANO& p) {
    const PUNTO_PLANO S = PuntoInicial(), E = PuntoFinal();
    // p comes in as the reference point and goes out as the nearer end; at equal distance the
    // final point wins.
    p = DISTANCIA_PUNTOS(p, S) < DISTANCIA_PUNTOS(p, E) ? S : E;
    return 1;
}

int ARCOD::PUNTO_CERCANO(PUNTO_PLANO& p) {
    // Projects p onto the full circle along the ray from the centre.
    const PUNTO_PLANO q = PuntoDeArco(Centro, Radio, ANGULO_PUNTOS(Centro, p));
    if (PUNTO_EN_ARCOD(q, *this)) {
        p = q;
    } else {
        const PUNTO_PLANO S = PuntoInicial(), E = PuntoFinal();
        // Off the sweep, the nearer end is chosen by its distance from the projection q, not from
        // the original p.
        p = DISTANCIA_PUNTOS(q, S) < DISTANCIA_PUNTOS(q, E) ? S : E;
    }
    return 1;
}

int ARCOD::PUNTO_MEDIO(PUNTO_PLANO& p) {
    // Averages with the end carried past the start: 350 to 10 gives (350 + 370) / 2 = 360, where
    // the bare average would give 180, on the opposite side.
    p = PuntoDeArco(Centro, Radio, (AnguloInicial + FinDeBarrido(AnguloInicial, AnguloFinal)) / 2.0);
    return 1;
}

int ARCOD::PUNTO_CENTRO(PUNTO_PLANO& p) {
    p = Centro;
    return 1;
}

// Works on the full circle; the angles of the arc do not limit the result.
int ARCOD::PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) {
    return PerpendicularCirculo(Centro, Radio, desde, p);
}

int ARCOD::PUNTO_TANGENTE(const PUNTO_PLANO& desde, PUNTO_PLANO& p) { return TangenteCirculo(Centro, Radio, desde, p); }

void ARCOD::TRANSFORMA(const TRANSFORMACION_INSERCION& t) {
    TRANSFORMA_PUNTO(Centro, Centro, t);
    // The absolute value keeps a mirrored insertion from turning the radius negative.
    Radio *= std::fabs(t.escalaX);
    AnguloInicial += t.rotacion;
    AnguloFinal += t.rotacion;
}

// An arc has no simpler parts, so it hands over a copy of itself and stays as it is.
void ARCOD::DESCOMPONE(ListaEntidades& lista) { lista.push_back(Copia()); }

// The image of an arc under an affinity is in general no arc: a polyline of
// chords of one degree through the mapped points of its sweep.
void ARCOD::AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) {
    // An invalid affinity leaves the arc alive and unchanged.
    if (!AFINIDAD_VALIDA(eje, par)) return;
    float a = static_cast<float>(AnguloInicial), b = static_cast<float>(AnguloFinal);
    if (!Antihorario) std::swap(a, b);
    b = static_cast<float>(FinDeBarrido(a, b));
    auto Imagen = [&](double t) {
        PUNTO_PLANO p = PuntoDeArco(Centro, Radio, t);
        TRANSFORMA_AFIN_PUNTO(p, p, eje, par);
        return p;
    };
    POLILINEAD polilinea;
    polilinea.Capa = Capa;
    LINEAD tramo;
    tramo.Capa = Capa;
    PUNTO_PLANO anterior = Imagen(a);
    // Chords go from whole step to whole step, and the one after the loop closes the rest: a sweep
    // from 0 to 2.5 gives 0 to 1, 1 to 2 and 2 to 2.5.
    for (float t = a + 1.0f; t < b; t += 1.0f) {
        tramo.Punto1 = anterior;
        // Punto1 already holds the old point, so 'anterior' can move on in the same statement.
        tramo.Punto2 = anterior = Imagen(t);
        polilinea.AnadeSegmento(tramo);
    }
    tramo.Punto1 = anterior;
    tramo.Punto2 = Imagen(b);
    polilinea.AnadeSegmento(tramo);
    ALMACENA_ENTIDAD(polilinea);
    // The stored polyline takes the place of the arc, which is only marked as dead.
    Viva = 0;
}

// Tests against the counter-clockwise span, so a clockwise arc has its angles swapped first.
int PUNTO_EN_ARCOD(const PUNTO_PLANO& p, const ARCOD& arco) {
    float s = static_cast<float>(arco.AnguloInicial), e = static_cast<float>(arco.AnguloFinal);
    if (!arco.Antihorario) std::swap(s, e);
    return PUNTO_EN_ARCO(p, arco.Centro, arco.Radio, s, e);
}

int ARCO_TRES_PUNTOS(const PUNTO_PLANO& a, const PUNTO_PLANO& b, const PUNTO_PLANO& c, ARCOD& arco) {
    // Two equal points leave a bisector without a direction.
    if (a == b || b == c || a == c) return 0;
    PUNTO_PLANO m1, m2, t1, t2, O;
    PUNTO_MEDIO_SEGMENTO(m1, a, b);
    PUNTO_MEDIO_SEGMENTO(m2, b, c);
    // A second point one unit along the perpendicular through the midpoint fixes each bisector;
    // where the two bisectors meet is the centre, equally far from a, b and c.
    PUNTO_POLAR(m1, t1, 1.0f, 1.0, ANGULO_PUNTOS(a, b) + 90.0);
    PUNTO_POLAR(m2, t2, 1.0f, 1.0, ANGULO_PUNTOS(b, c) + 90.0);
    // Nearly parallel bisectors would put the centre at an absurd distance.
    if (std::fabs(PRODUCTO_VECTORIAL(a, b, b, c, 1)) < 1e-9) return 0;
    if (INTERSECCION_RECTAS(O, m1, t1, m2, t2, 0) == 0) return 0;
    BaseDeArcoPropio(arco);
    arco.Viva = 1;
    arco.Capa = DibujoActual().CAPA_ACTUAL;
    arco.Centro = O;
    arco.Radio = DISTANCIA_PUNTOS(O, a);
    arco.AnguloInicial = ANGULO_PUNTOS(O, a);
    arco.AnguloFinal = ANGULO_PUNTOS(O, c);
    // The angles run from a to c whatever the order of the points, so b decides the sense: with a
    // at 0 and c at 180, b at 90 makes the arc counter-clockwise and b at 270 clockwise.
    arco.Antihorario = PUNTO_EN_ARCO(b, O, arco.Radio, arco.AnguloInicial, arco.AnguloFinal) == 1;
    return 1;
}

// ---- Circle ------------------------------------------------------------------

void CIRCULOD::ComoArco(ARCOD& arco) const {
    BaseDeArcoPropio(arco);
    arco.Centro = Centro, arco.Radio = Radio;
    // The end is written as 360, not 0, so that the sweep is a full turn for DIVIDE and AFIN.
    arco.AnguloInicial = 0.0, arco.AnguloFinal = 360.0, arco.Antihorario = true;
    arco.Capa = Capa, arco.Viva = Viva;
}

void CIRCULOD::ASIGNA(const BASE_ENTIDAD& e) {
    if (const auto* c = dynamic_cast<const CIRCULOD*>(&e)) {
        BASE_ENTIDAD::ASIGNA(e);
        Seleccionada = e.Seleccionada;
        Centro = c->Centro, Radio = c->Radio;
    } else if (const auto* a = dynamic_cast<const ARCOD*>(&e)) {
        BASE_ENTIDAD::ASIGNA(e);
        Seleccionada = e.Seleccionada;
        Centro = a->Centro, Radio = a->Radio;
    }
}

std::string CIRCULOD::LISTA() {
    return "C¡rculo en el punto : (" + FormatoG(Centro.X) + "," + FormatoG(Centro.Y) + ") de radio " +
           FormatoG(Radio) + " en la capa " + CAPAS().DaNombre(Capa) + "\nHandle : " + FormatoX(Handle) + "\n";
}

void CIRCULOD::REPRESENTA(int modo, SALIDA_HPGL* salida) {
    if (!Visible()) return;
    const VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    // A circle that neither lies in nor crosses the world window is skipped, for the plot as well
    // as for the screen.
    if (EN_VENTANA({v.XMIN, v.YMIN}, {v.XMAX, v.YMAX}, 1) != 1) return;
    ARCOD arco(ArcoPropio());
    ComoArco(arco);
    arco.REPRESENTA(modo, salida);
}

void CIRCULOD::MODIFICA(const BASE_ENTIDAD& e) {
    CambiaEnPantalla([&] { ASIGNA(e); });
}

void CIRCULOD::BORRA() { BASE_ENTIDAD::BORRA(); }

void CIRCULOD::GIRA(const PUNTO_PLANO& centro, float angulo) {
    CambiaEnPantalla([&] { GiraEnSitio(Centro, centro, angulo); });
}

void CIRCULOD::ESCALA(const PUNTO_PLANO& base, float factor) {
    CambiaEnPantalla([&] {
        EscalaPunto(Centro, base, factor);
        Radio *= factor;
    });
}

void CIRCULOD::PARALELA(const PUNTO_PLANO& lado, float distancia) {
    CIRCULOD c(*this);
    c.Radio = RadioParalelo(Centro, Radio, lado, distancia);
    MODIFICA(c);
}

void CIRCULOD::DIVIDE(int n) {
    ARCOD arco(ArcoPropio());
    ComoArco(arco);
    arco.DIVIDE(n);
}

void CIRCULOD::DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { DesplazaPunto(Centro, desde, hasta); });
}

void CIRCULOD::ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { EstiraPunto(Centro, w1, w2, desde, hasta); });
}

void CIRCULOD::SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    CIRCULOD c(*this);
    if (!PUNTO_SIMETRICO(c.Centro, Centro, a, b)) return;
    MODIFICA(c);
}

int CIRCULOD::PARTE() {
    PUNTO_PLANO p1, p2;
    if (const int r = PIDE_DOS_PUNTOS(p1, p2); r != 1) return r;
    PUNTO_CERCANO(p1);
    PUNTO_CERCANO(p2);
    ARCOD arco(ArcoPropio());
    ComoArco(arco);
    // The piece counter-clockwise from p1 to p2 is removed, so the order of the picks matters:
    // with p1 at 0 and p2 at 90, the arc from 90 round to 0 remains.
    arco.AnguloInicial = ANGULO_PUNTOS(Centro, p2);
    arco.AnguloFinal = ANGULO_PUNTOS(Centro, p1);
    ALMACENA_ENTIDAD(arco);
    // An open circle is no longer a circle: the stored arc replaces it.
    Viva = 0;
    return 1;
}

int CIRCULOD::EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) {
    const int b1 = PUNTO_EN_RECTANGULO({Centro.X - Radio, Centro.Y - Radio}, w1, w2);
    const int b2 = PUNTO_EN_RECTANGULO({Centro.X + Radio, Centro.Y + Radio}, w1, w2);
    // Both box corners inside mean the whole circle is inside; a crossing window also accepts one
    // corner or a cut side.
    if (!cruce) return b1 && b2;
    if (b1 || b2) return 1;
    return CruzaLados(w1, w2, Centro, Radio, 0.0, 0.0);
}

void CIRCULOD::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) {
    minimo = {Centro.X - Radio, Centro.Y - Radio};
    maximo = {Centro.X + Radio, Centro.Y + Radio};
}

int CIRCULOD::PUNTO_CERCANO(PUNTO_PLANO& p) {
    p = PuntoDeArco(Centro, Radio, ANGULO_PUNTOS(Centro, p));
    return 1;
}

int CIRCULOD::PUNTO_CENTRO(PUNTO_PLANO& p) {
    p = Centro;
    return 1;
}

int CIRCULOD::PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) {
    return PerpendicularCirculo(Centro, Radio, desde, p);
}

int CIRCULOD::PUNTO_TANGENTE(const PUNTO_PLANO& desde, PUNTO_PLANO& p) {
    return TangenteCirculo(Centro, Radio, desde, p);
}

void CIRCULOD::TRANSFORMA(const TRANSFORMACION_INSERCION& t) {
    TRANSFORMA_PUNTO(Centro, Centro, t);
    Radio *= std::fabs(t.escalaX);
}

void CIRCULOD::DESCOMPONE(ListaEntidades& lista) { lista.push_back(Copia()); }

void CIRCULOD::AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) {
    // Checked here as well as in the arc's AFIN: that one returns without a word on an invalid
    // affinity, and the circle would then be marked dead with nothing stored in its place.
    if (!AFINIDAD_VALIDA(eje, par)) return;
    ARCOD arco(ArcoPropio());
    ComoArco(arco);
    arco.AFIN(eje, par);
    // The arc's AFIN marks only the temporary arc as dead, so the circle must mark itself.
    Viva = 0;
}

}  // namespace cad
