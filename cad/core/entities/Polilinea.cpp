// A chain of line and arc segments that behaves as one entity.
#include "cad/core/entities/Entidades.h"

#include <cmath>

namespace cad {

POLILINEAD::POLILINEAD(const POLILINEAD& p)
    : ENTIDAD_DE<POLILINEAD>(p), Cerrada(p.Cerrada), Inicio(p.Inicio), Fin(p.Fin), HandleFinal(p.HandleFinal) {
    // The segments are owned through unique pointers, so each one is cloned and the two polylines
    // share none.
    for (const auto& s : p.Segmentos) AnadeSegmento(*s);
}

void POLILINEAD::AnadeSegmento(const BASE_ENTIDAD& e) {
    // Anything but a line or an arc is dropped without notice. DaExtremosSegmento relies on this,
    // as it fills a and b for those two types alone.
    if (dynamic_cast<const LINEAD*>(&e) || dynamic_cast<const ARCOD*>(&e)) Segmentos.push_back(e.Copia());
}

// Gives the ends in the segment's own order, which need not follow the direction of the chain;
// callers have to work out which end joins the neighbour.
void POLILINEAD::DaExtremosSegmento(int i, PUNTO_PLANO& a, PUNTO_PLANO& b) const {
    const BASE_ENTIDAD& s = DaSegmento(i);
    if (const auto* l = dynamic_cast<const LINEAD*>(&s)) {
        a = l->Punto1, b = l->Punto2;
    } else if (const auto* c = dynamic_cast<const ARCOD*>(&s)) {
        a = c->PuntoInicial(), b = c->PuntoFinal();
    }
}

void POLILINEAD::CalculaExtremos() {
    Inicio = Fin = {0.0, 0.0};
    const int n = NumeroSegmentos();
    // With fewer than two segments there is no neighbour to compare with, and both ends stay at
    // (0,0).
    if (n < 2) return;
    auto Minimo = [](const PUNTO_PLANO& p, const PUNTO_PLANO& q1, const PUNTO_PLANO& q2) {
        return MINIMO_REAL(static_cast<float>(DISTANCIA_PUNTOS(p, q1)), static_cast<float>(DISTANCIA_PUNTOS(p, q2)));
    };
    PUNTO_PLANO a0, b0, a1, b1;
    DaExtremosSegmento(0, a0, b0);
    DaExtremosSegmento(1, a1, b1);
    // The chain starts at the end of segment 0 that lies farther from segment 1. With (10,0)-(0,0)
    // followed by (10,0)-(10,5), a0 is 0 away from the neighbour and b0 is 10 away, so Inicio is
    // (0,0).
    Inicio = Minimo(b0, a1, b1) < Minimo(a0, a1, b1) ? a0 : b0;
    PUNTO_PLANO a, b, c, d;
    DaExtremosSegmento(n - 2, a, b);
    DaExtremosSegmento(n - 1, c, d);
    Fin = Minimo(b, c, d) < Minimo(a, c, d) ? d : c;
}

void POLILINEAD::DaExtremoInicial(PUNTO_PLANO& p) {
    // Recalculated on each request, because edits such as GIRA move the segments without updating
    // Inicio and Fin.
    CalculaExtremos();
    p = Inicio;
}

void POLILINEAD::DaExtremoFinal(PUNTO_PLANO& p) {
    CalculaExtremos();
    p = Fin;
}

int POLILINEAD::SiguienteVertice(const PUNTO_PLANO& x, PUNTO_PLANO& siguiente) {
    CalculaExtremos();
    if (DISTANCIA_PUNTOS(x, Fin) == 0.0) return 0;
    const int n = NumeroSegmentos() - (Cerrada == 1 ? 1 : 0);
    int hallado = 0;
    for (int i = 0; i < n; ++i) {
        PUNTO_PLANO a, b;
        DaExtremosSegmento(i, a, b);
        const double da = DISTANCIA_PUNTOS(x, a), db = DISTANCIA_PUNTOS(x, b);
        // The match has no tolerance, so neighbouring segments must meet at exactly the same
        // point. The loop goes on after a match and the last one wins: in a chain A-B-C, asking
        // from B finds A in segment 0, then C in segment 1, and answers C.
        if (da == 0.0 || db == 0.0) {
            siguiente = da <= db ? b : a;
            hallado = 1;
        }
    }
    return hallado;
}

// Returns the index of the segment and moves p to its nearest point; a tie goes to the lower
// index. Without segments it returns -1 and p stays as it was.
int POLILINEAD::SegmentoMasCercano(PUNTO_PLANO& p) const {
    int mejor = -1;
    PUNTO_PLANO mejorPunto;
    for (int i = 0; i < NumeroSegmentos(); ++i) {
        PUNTO_PLANO q = p;
        Segmentos[static_cast<size_t>(i)]->PUNTO_CERCANO(q);
        if (mejor < 0 || DISTANCIA_PUNTOS(q, p) < DISTANCIA_PUNTOS(mejorPunto, p)) mejor = i, mejorPunto = q;
    }
    if (mejor >= 0) p = mejorPunto;
    return mejor;
}

void POLILINEAD::ASIGNA(const BASE_ENTIDAD& e) {
    const auto* p = dynamic_cast<const POLILINEAD*>(&e);
    // Assigning a polyline to itself must stop here, or BorraSegmentos would empty the source
    // before its segments are copied.
    if (!p || p == this) return;
    BASE_ENTIDAD::ASIGNA(e);
    Cerrada = p->Cerrada, Inicio = p->Inicio, Fin = p->Fin, HandleFinal = p->HandleFinal;
    BorraSegmentos();
    for (const auto& s : p->Segmentos) AnadeSegmento(*s);
}

std::string POLILINEAD::LISTA() {
    std::string t = "Polilinea en la capa " + CAPAS().DaNombre(Capa) + "\nElementos que la componen:\n";
    t += "Handle : " + FormatoX(Handle) + "\n";
    for (auto& s : Segmentos) t += s->LISTA();
    return t + "Final de la polilinea\n\n";
}

void POLILINEAD::REPRESENTA(int modo, SALIDA_HPGL* salida) {
    if (!Visible()) return;
    for (auto& s : Segmentos) {
        // Segments draw with their own layer's colour, so the polyline's layer is passed down
        // before each drawing; a layer change on the polyline takes effect this way.
        s->Capa = Capa;
        s->REPRESENTA(modo, salida);
    }
}

void POLILINEAD::MODIFICA(const BASE_ENTIDAD& e) {
    // An entity of another type is turned away before Quita, since ASIGNA would ignore it anyway.
    if (!dynamic_cast<const POLILINEAD*>(&e)) return;
    Quita();
    ASIGNA(e);
    Redibuja();
}

void POLILINEAD::GIRA(const PUNTO_PLANO& centro, float angulo) {
    CambiaEnPantalla([&] { for (auto& s : Segmentos) s->GIRA(centro, angulo); });
}

void POLILINEAD::ESCALA(const PUNTO_PLANO& base, float factor) {
    for (auto& s : Segmentos) s->ESCALA(base, factor);
    Redibuja();
}

void POLILINEAD::PARALELA(const PUNTO_PLANO& lado, float distancia) {
    for (auto& s : Segmentos) s->PARALELA(lado, distancia);
}

void POLILINEAD::DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    for (auto& s : Segmentos) s->DESPLAZA(desde, hasta);
    Redibuja();
}

void POLILINEAD::ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde,
                        const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { for (auto& s : Segmentos) s->ESTIRA(w1, w2, desde, hasta); });
}

void POLILINEAD::SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    if (a == b) return;
    for (auto& s : Segmentos) s->SIMETRIA(a, b);
}

int POLILINEAD::PARTE() {
    PUNTO_PLANO p1, p2;
    if (PIDE_DOS_PUNTOS(p1, p2) != 1 || Segmentos.empty()) return 0;
    PUNTO_CERCANO(p1);
    PUNTO_CERCANO(p2);
    int i1 = SegmentoMasCercano(p1), i2 = SegmentoMasCercano(p2);
    if (i2 < i1) std::swap(i1, i2);
    POLILINEAD R;
    // The qualified call copies the common entity data alone; the polyline's own ASIGNA would
    // bring all the segments along too.
    R.BASE_ENTIDAD::ASIGNA(*this);
    R.Inicio = Inicio, R.Fin = Fin, R.Cerrada = 0;
    for (int i = 0; i <= i1; ++i) R.AnadeSegmento(DaSegmento(i));
    for (int i = i2 + 1; i < NumeroSegmentos(); ++i) R.AnadeSegmento(DaSegmento(i));
    BORRA();
    ENTIDADES()[ALMACENA_ENTIDAD(R)]->REPRESENTA(-1);
    return 0;
}

// A crossing window needs one segment that answers 1, a full window needs all of them to, and
// either way the loop ends as soon as the answer is settled. A polyline without segments answers 0
// to both.
int POLILINEAD::EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) {
    if (Segmentos.empty()) return 0;
    for (auto& s : Segmentos) {
        const int r = s->EN_VENTANA(w1, w2, cruce);
        if (cruce && r == 1) return 1;
        if (!cruce && r != 1) return 0;
    }
    return cruce ? 0 : 1;
}

// A polyline without segments has empty extents, which the window fit skips.
void POLILINEAD::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) {
    if (Segmentos.empty()) {
        PonLimitesVacios(minimo, maximo);
        return;
    }
    PUNTO_PLANO a, b;
    // The first segment's box seeds the result, so the loop starts at 1 and needs no artificial
    // starting limits.
    Segmentos[0]->LIMITES(a, b);
    minimo = {MINIMO_REAL(static_cast<float>(a.X), static_cast<float>(b.X)),
              MINIMO_REAL(static_cast<float>(a.Y), static_cast<float>(b.Y))};
    maximo = {MAXIMO_REAL(static_cast<float>(a.X), static_cast<float>(b.X)),
              MAXIMO_REAL(static_cast<float>(a.Y), static_cast<float>(b.Y))};
    for (size_t i = 1; i < Segmentos.size(); ++i) {
        Segmentos[i]->LIMITES(a, b);
        if (a.X < minimo.X) minimo.X = a.X;
        if (a.Y < minimo.Y) minimo.Y = a.Y;
        if (b.X > maximo.X) maximo.X = b.X;
        if (b.Y > maximo.Y) maximo.Y = b.Y;
    }
}

namespace {

// The nearest candidate of the segments' snaps of one kind; with 'todos' the
// segments' answers are not consulted.
template <typename F>
int MejorDeSegmentos(const ListaEntidades& segmentos, PUNTO_PLANO& p, bool todos, const F& referencia) {
    bool hay = false;
    PUNTO_PLANO mejor;
    for (const auto& s : segmentos) {
        // The snap methods read the cursor from the same argument they write to, so each segment
        // gets a fresh copy of p; otherwise one segment's answer would become the next one's
        // cursor.
        PUNTO_PLANO q = p;
        const int r = referencia(*s, q);
        if (!todos && r != 1) continue;
        if (!hay || DISTANCIA_PUNTOS(q, p) < DISTANCIA_PUNTOS(mejor, p)) mejor = q, hay = true;
    }
    // Without a candidate the answer is 0 and the caller's point is left alone.
    if (!hay) return 0;
    p = mejor;
    return 1;
}

}  // namespace

int POLILINEAD::PUNTO_FINAL(PUNTO_PLANO& p) {
    return MejorDeSegmentos(Segmentos, p, true, [](BASE_ENTIDAD& s, PUNTO_PLANO& q) { return s.PUNTO_FINAL(q); });
}

int POLILINEAD::PUNTO_CERCANO(PUNTO_PLANO& p) {
    return MejorDeSegmentos(Segmentos, p, true, [](BASE_ENTIDAD& s, PUNTO_PLANO& q) { return s.PUNTO_CERCANO(q); });
}

int POLILINEAD::PUNTO_MEDIO(PUNTO_PLANO& p) {
    return MejorDeSegmentos(Segmentos, p, false, [](BASE_ENTIDAD& s, PUNTO_PLANO& q) { return s.PUNTO_MEDIO(q); });
}

int POLILINEAD::PUNTO_CENTRO(PUNTO_PLANO& p) {
    return MejorDeSegmentos(Segmentos, p, false, [](BASE_ENTIDAD& s, PUNTO_PLANO& q) { return s.PUNTO_CENTRO(q); });
}

int POLILINEAD::PUNTO_TANGENTE(const PUNTO_PLANO& desde, PUNTO_PLANO& p) {
    // The tangents are drawn from desde, but p chooses among them: the tangent point nearest to
    // the cursor wins.
    return MejorDeSegmentos(Segmentos, p, false,
                            [&](BASE_ENTIDAD& s, PUNTO_PLANO& q) { return s.PUNTO_TANGENTE(desde, q); });
}

int POLILINEAD::PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) {
    const int i = SegmentoMasCercano(p);
    if (i < 0) return 0;
    // By now p is the nearest point on the chosen segment. If that is a line of zero length, which
    // has no perpendicular, p keeps this value and the answer is still 1.
    DaSegmento(i).PUNTO_PERPENDICULAR(desde, p);
    return 1;
}

void POLILINEAD::TRANSFORMA(const TRANSFORMACION_INSERCION& t) {
    for (auto& s : Segmentos) s->TRANSFORMA(t);
}

void POLILINEAD::DESCOMPONE(ListaEntidades& lista) {
    // The list gets copies, so the polyline keeps its own segments.
    for (const auto& s : Segmentos) lista.push_back(s->Copia());
}

void POLILINEAD::AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) {
    for (auto& s : Segmentos) s->AFIN(eje, par);
}

// Replaces the polyline with a chain of arcs through its vertices: the first arc passes through
// the first three, and each later one leaves the previous arc tangentially and ends at the next
// vertex. It needs at least three vertices, and a 0 leaves S untouched.
int REDONDEA_POLILINEA(POLILINEAD& S) {
    PUNTO_PLANO V0, V1, V2, N;
    S.DaExtremoInicial(V0);
    if (!S.SiguienteVertice(V0, V1) || !S.SiguienteVertice(V1, V2)) return 0;
    ARCOD A;
    A.Capa = S.Capa;
    if (!ARCO_TRES_PUNTOS(V0, V1, V2, A)) return 0;
    A.Capa = S.Capa;
    POLILINEAD R;
    R.Capa = S.Capa;
    R.AnadeSegmento(A);
    // A point one unit ahead of V in the direction of travel around C: for C = (0,0) and V = (1,0)
    // it is (1,1) anticlockwise and (1,-1) clockwise.
    auto Tangente = [](const PUNTO_PLANO& C, const PUNTO_PLANO& V, bool antihorario) {
        PUNTO_PLANO t;
        PUNTO_POLAR(V, t, 1.0f, 1.0, ANGULO_PUNTOS(C, V) + (antihorario ? 90.0 : -90.0));
        return t;
    };
    PUNTO_PLANO T[2] = {V2, Tangente(A.Centro, V2, A.Antihorario)};
    // A closed chain comes back to its start; the walk stops there.
    for (int vueltas = 0; S.SiguienteVertice(V2, N) && vueltas <= S.NumeroSegmentos(); ++vueltas) {
        PUNTO_PLANO M, W, C;
        PUNTO_MEDIO_SEGMENTO(M, V2, N);
        // Arcs tangent at V2 have their centres on one line through V2, and the new centre is also
        // on the perpendicular bisector M-W of the chord. With the old centre (0,0), V2 = (1,0)
        // and N = (3,2), the two lines meet at C = (3,0), radius 2.
        PUNTO_POLAR(M, W, 1.0f, 1.0, ANGULO_PUNTOS(N, V2) + 90.0);
        // A vertex on the tangent of the arc before it: no tangent arc reaches it
        // (the drawings' pi leaves such lines a hair from parallel).
        if (std::fabs(PRODUCTO_VECTORIAL(A.Centro, V2, M, W, 1)) < 1e-9) return 0;
        if (INTERSECCION_RECTAS(C, A.Centro, V2, M, W, 0) == 0) return 0;
        A.Centro = C;
        A.Radio = DISTANCIA_PUNTOS(C, V2);
        A.AnguloInicial = ANGULO_PUNTOS(C, V2);
        A.AnguloFinal = ANGULO_PUNTOS(C, N);
        A.Antihorario = true;
        const PUNTO_PLANO Z[2] = {V2, Tangente(C, V2, true)};
        // The new arc is tried anticlockwise and turned round if that would run against the
        // previous arc's tangent T. In the example above T points up at (1,0) and Z points down,
        // so the arc runs clockwise from 180 to 90 degrees.
        if (PRODUCTO_ESCALAR_SEGMENTOS(T, Z, 0) < 0.0) A.Antihorario = false;
        R.AnadeSegmento(A);
        V2 = N;
        T[0] = V2;
        T[1] = Tangente(C, V2, A.Antihorario);
    }
    // S is erased only once the whole chain has been built, so the failures above cost nothing.
    S.BORRA();
    ENTIDADES()[ALMACENA_ENTIDAD(R)]->REPRESENTA(-1);
    return 1;
}

}  // namespace cad
