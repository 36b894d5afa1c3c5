// Fillets between two lines or a line and an arc, the two outer tangents of two
// circles or arcs, and the rounding of a picked polyline. The geometry works on
// private copies; the picked entities change only when it succeeded.
#include "cad/editor/ordenes/Ordenes.h"

#include <cmath>
#include <utility>

namespace cad {

namespace {

// Rounds the corner between two picked entities, joins two circles by their outer tangents, and
// passes a picked polyline on for rounding. Each command picks through Designa, checks the entity
// types and works in degrees, with kGrados converting to and from the radians of the trigonometric
// functions. A fillet asks its radius, finds the corner X, trims or extends both copies to it and,
// for a radius above zero, pulls them back to the tangent points and stores an arc between those.
constexpr double kGrados = 180.0 / 3.141592653;

// One entity picked with the prompt: its index (0 when none) and pick point.
int Designa(const std::string& pregunta, PUNTO_PLANO& p) {
    if (SELECCIONA_ENTIDADES(1, &pregunta, &p, 0) < 1) return 0;
    std::vector<int> lista;
    return LISTA_SELECCIONADAS(&lista) > 0 ? lista.front() : 0;
}

double Direccion(const LINEAD& l) { return ANGULO_PUNTOS(l.Punto1, l.Punto2); }

PUNTO_PLANO Polar(const PUNTO_PLANO& o, double d, double a) {
    PUNTO_PLANO p;
    return PUNTO_POLAR(o, p, 1.0f, d, a);
}

// The foot of p on the line (the crossing with its normal through p).
PUNTO_PLANO Pie(const LINEAD& l, const PUNTO_PLANO& p) {
    PUNTO_PLANO pie = p;
    // The normal is given by p and a second point one unit away at right angles to the line.
    INTERSECCION_RECTAS(pie, l.Punto1, l.Punto2, p, Polar(p, 1.0, Direccion(l) + 90.0), 0);
    return pie;
}

// The end of the line nearer to x becomes x (a tie moves the second end).
void AcercaExtremo(LINEAD& l, const PUNTO_PLANO& x) {
    if (DISTANCIA_PUNTOS(l.Punto1, x) < DISTANCIA_PUNTOS(l.Punto2, x)) l.Punto1 = x;
    else l.Punto2 = x;
}

// Cut at x keeping the part on the pick's side.
void CortaHaciaDesignacion(LINEAD& l, const PUNTO_PLANO& x, const PUNTO_PLANO& p) {
    // Seen from x, the pick and Punto1 lie in the same direction when they are on the same side,
    // which needs p on the line itself. For a line from (0,0) to (10,0) cut at (4,0) with the pick
    // at (1,0), both directions are 180, so Punto2 moves to the cut.
    if (std::fabs(ANGULO_PUNTOS(x, p) - ANGULO_PUNTOS(x, l.Punto1)) < 0.001) l.Punto2 = x;
    else l.Punto1 = x;
}

void RadioExcesivo() {
    MENSAJE_ORDEN("El radio es excesivo", 1);
    MENSAJE_ORDEN("", 1);
}

bool PideRadio(float& r) {
    VALORES_ORDENES& v = ValoresOrdenes();
    const std::string pregunta = "Radio :";
    r = v.RadioEmpalme;
    if (PIDE_DISTANCIA_ANGULO(r, nullptr, 1, v.RadioEmpalme, &pregunta)) return false;
    // Becomes the next default even when the radius later proves too large for the fillet.
    v.RadioEmpalme = r;
    return true;
}

int EmpalmeLineas(LINEAD& e1, PUNTO_PLANO p1, LINEAD& e2, PUNTO_PLANO p2) {
    float R = 0.0f;
    if (!PideRadio(R)) return 0;
    CursorOculto cursor;
    LINEAD L1(e1), L2(e2);
    // A pick may lie slightly off its line; its foot gives CortaHaciaDesignacion a point whose
    // direction can be compared.
    p1 = Pie(L1, p1);
    p2 = Pie(L2, p2);
    PUNTO_PLANO X;
    if (INTERSECCION_RECTAS(X, L1.Punto1, L1.Punto2, L2.Punto1, L2.Punto2, 0) == 0) return 0;
    for (auto [L, p] : {std::pair<LINEAD*, PUNTO_PLANO>{&L1, p1}, {&L2, p2}}) {
        // A crossing more than 0.001 from both ends splits the line, so the pick decides which
        // part stays. Otherwise the nearer end is moved to X, which lengthens a line that stops
        // short of the corner.
        const bool dentro = PUNTO_EN_SEGMENTO(X, L->Punto1, L->Punto2) && DISTANCIA_PUNTOS(X, L->Punto1) > 0.001 &&
                            DISTANCIA_PUNTOS(X, L->Punto2) > 0.001;
        if (dentro) CortaHaciaDesignacion(*L, X, p);
        else AcercaExtremo(*L, X);
    }
    // Radius zero skips the arc and leaves a sharp corner at X.
    if (R > 0.0f) {
        // Punto1 becomes the corner end of both lines, so that their directions lead away from X
        // and the tangent points can later replace Punto1.
        for (LINEAD* L : {&L1, &L2})
            if (DISTANCIA_PUNTOS(L->Punto2, X) < DISTANCIA_PUNTOS(L->Punto1, X)) std::swap(L->Punto1, L->Punto2);
        // a turns counter-clockwise into b.
        LINEAD* a = &L1;
        LINEAD* b = &L2;
        double s = PRODUCTO_VECTORIAL(a->Punto1, a->Punto2, b->Punto1, b->Punto2, 1);
        // Exchanging the lines reverses the sign of the cross product, so s is negated with them
        // and theta stays between 0 and 180.
        if (s < 0.0) std::swap(a, b), s = -s;
        const double c = PRODUCTO_ESCALAR(a->Punto1, a->Punto2, b->Punto1, b->Punto2, 1);
        const double theta = c == 0.0 ? 90.0 : std::atan2(s, c) * kGrados;
        // Distance from the corner to each tangent point, R / tan(theta / 2). With R 5 a right
        // angle gives 5, and a corner of 60 degrees gives about 8.66.
        const float t = std::fabs(static_cast<float>(R * std::cos(theta / 2.0 / kGrados) / std::sin(theta / 2.0 / kGrados)));
        const PUNTO_PLANO T1 = Polar(X, t, Direccion(*a)), T2 = Polar(X, t, Direccion(*b));
        // A tangent point beyond the far end of its line means that the radius does not fit;
        // nothing has been stored yet, so the drawing stays as it was.
        if (!PUNTO_EN_SEGMENTO(T1, a->Punto1, a->Punto2) || !PUNTO_EN_SEGMENTO(T2, b->Punto1, b->Punto2)) {
            RadioExcesivo();
            return 0;
        }
        PUNTO_PLANO C;
        // The centre is where the normals at both tangent points cross.
        INTERSECCION_RECTAS(C, T1, Polar(T1, 1.0, Direccion(*a) + 90.0), T2, Polar(T2, 1.0, Direccion(*b) + 90.0), 0);
        ARCOD arco;
        arco.Centro = C;
        arco.Radio = R;
        // Counter-clockwise from T2 to T1 is the side facing the corner. With X at the origin, a
        // along 0, b along 90 and R 5, the centre is (5,5) and the arc runs from 180 to 270.
        arco.AnguloInicial = ANGULO_PUNTOS(C, T2);
        arco.AnguloFinal = ANGULO_PUNTOS(C, T1);
        AlmacenaNueva(arco);
        // a and b point at L1 and L2 in either order, so these edits reach the copies passed to
        // MODIFICA.
        a->Punto1 = T1;
        b->Punto1 = T2;
    }
    e1.MODIFICA(L1);
    e2.MODIFICA(L2);
    return 1;
}

int EmpalmeLineaArco(LINEAD& el, PUNTO_PLANO p1, ARCOD& ea, const PUNTO_PLANO& p2) {
    float R = 0.0f;
    if (!PideRadio(R)) return 0;
    CursorOculto cursor;
    LINEAD L(el);
    ARCOD A(ea);
    PUNTO_PLANO s1, s2;
    const int n = INTERSECCION_RECTA_CIRCULO(s1, s2, L.Punto1, L.Punto2, A.Centro, A.Radio, 0.0, 360.0, 1);
    if (n == 0) return 0;
    // 1 means that s1 alone is valid, 2 that s2 alone is, and 3 both; with both, the crossing
    // nearer the pick on the arc is the corner.
    const PUNTO_PLANO X = n == 1 ? s1 : n == 2 ? s2 : DISTANCIA_PUNTOS(s2, p2) < DISTANCIA_PUNTOS(s1, p2) ? s2 : s1;
    if (PUNTO_EN_SEGMENTO(X, L.Punto1, L.Punto2)) CortaHaciaDesignacion(L, X, Pie(L, p1));
    else AcercaExtremo(L, X);
    // The two angles are compared as plain degrees about the centre: for an arc from 0 to 180
    // crossed at 90, a pick at 120 keeps 90 to 180 and a pick at 30 keeps 0 to 90.
    const double a = ANGULO_PUNTOS(A.Centro, X), b = ANGULO_PUNTOS(A.Centro, p2);
    if (b >= a) A.AnguloInicial = a;
    else A.AnguloFinal = a;
    if (R > 0.0f) {
        PUNTO_PLANO C;
        bool hay = false;
        // A circle of radius R touching both has its centre at R from the line, on either side,
        // and at the arc's radius plus or minus R from the arc's centre: 12 or 8 for radii 10 and
        // 2. A later combination that meets replaces an earlier one, so the loop order matters.
        for (double sigma : {90.0, -90.0}) {
            const double dir = Direccion(L) + sigma;
            const PUNTO_PLANO q1 = Polar(L.Punto1, R, dir), q2 = Polar(L.Punto2, R, dir);
            for (double rho : {A.Radio + R, A.Radio - R}) {
                const int k = INTERSECCION_RECTA_CIRCULO(s1, s2, q1, q2, A.Centro, rho, A.AnguloInicial, A.AnguloFinal, 0);
                if (k == 0) continue;
                C = k == 1 ? s1 : k == 2 ? s2 : DISTANCIA_PUNTOS(s1, p2) < DISTANCIA_PUNTOS(s2, p2) ? s1 : s2;
                hay = true;
            }
        }
        // Answer 3 alone is accepted, and s1 then serves as the touching point on the line.
        if (!hay || INTERSECCION_RECTA_CIRCULO(s1, s2, L.Punto1, L.Punto2, C, R, 0.0, 360.0, 0) != 3) {
            RadioExcesivo();
            return 0;
        }
        const PUNTO_PLANO T1 = s1;
        AcercaExtremo(L, T1);
        if (INTERSECCION_CIRCULOS(s1, s2, A.Centro, A.Radio, A.AnguloInicial, A.AnguloFinal, C, R, 0.0, 360.0) != 3) {
            RadioExcesivo();
            return 0;
        }
        const PUNTO_PLANO T2 = s1;
        // The arc's end nearer X is the one to pull back to the tangent point.
        if (DISTANCIA_PUNTOS(A.PuntoInicial(), X) < DISTANCIA_PUNTOS(A.PuntoFinal(), X))
            A.AnguloInicial = ANGULO_PUNTOS(A.Centro, T2);
        else
            A.AnguloFinal = ANGULO_PUNTOS(A.Centro, T2);
        ARCOD arco;
        // The fillet takes its layer and phase data from the arc, so it is stored directly:
        // AlmacenaNueva would put it on the current layer.
        arco.Capa = A.Capa, arco.Fase = A.Fase, arco.Duracion = A.Duracion, arco.DuracionFase = A.DuracionFase;
        arco.Antihorario = A.Antihorario;
        arco.Centro = C;
        arco.Radio = R;
        arco.AnguloInicial = ANGULO_PUNTOS(C, T1);
        arco.AnguloFinal = ANGULO_PUNTOS(C, T2);
        // Takes the shorter way round; adding 720 keeps the fmod operand positive. From 350 to 80
        // gives 450, hence 90, and stays; from 80 to 350 gives 270 and is swapped.
        if (std::fmod(arco.AnguloFinal - arco.AnguloInicial + 720.0, 360.0) > 180.0)
            std::swap(arco.AnguloInicial, arco.AnguloFinal);
        const int i = ALMACENA_ENTIDAD(arco);
        DibujaEntidad(*ENTIDADES()[i]);
    }
    el.MODIFICA(L);
    ea.MODIFICA(A);
    return 1;
}

}  // namespace

int EMPALMA_ENTIDADES() {
    PUNTO_PLANO p1, p2;
    const int i1 = Designa("Seleccione primera entidad", p1);
    if (i1 == 0) return 0;
    const int i2 = Designa("Seleccione la otra entidad", p2);
    // One entity picked twice has no corner with itself: nothing to ask.
    if (i2 == 0 || i2 == i1) return 0;
    BASE_ENTIDAD* e1 = ENTIDADES()[i1];
    BASE_ENTIDAD* e2 = ENTIDADES()[i2];
    // Type 1 is a line and 5 an arc; other pairs answer 0. For an arc picked first, the entities
    // and their picks change places together.
    const int t1 = e1->TIPO(), t2 = e2->TIPO();
    if (t1 == 1 && t2 == 1) return EmpalmeLineas(static_cast<LINEAD&>(*e1), p1, static_cast<LINEAD&>(*e2), p2);
    if (t1 == 1 && t2 == 5) return EmpalmeLineaArco(static_cast<LINEAD&>(*e1), p1, static_cast<ARCOD&>(*e2), p2);
    if (t1 == 5 && t2 == 1) return EmpalmeLineaArco(static_cast<LINEAD&>(*e2), p2, static_cast<ARCOD&>(*e1), p1);
    return 0;
}

int DOBLE_TANGENTE() {
    const std::string pregunta = "Seleccione primer arco/circunferencia :";
    PUNTO_PLANO d1, d2;
    const int i1 = Designa(pregunta, d1);
    if (i1 == 0) return 0;
    const int i2 = Designa(pregunta, d2);
    if (i2 == 0) return 0;
    struct Circulo {
        PUNTO_PLANO c;
        float r;
    };
    auto Toma = [](const BASE_ENTIDAD& e, Circulo& k) {
        if (e.TIPO() == 4) k = {static_cast<const CIRCULOD&>(e).Centro, static_cast<float>(static_cast<const CIRCULOD&>(e).Radio)};
        else if (e.TIPO() == 5) k = {static_cast<const ARCOD&>(e).Centro, static_cast<float>(static_cast<const ARCOD&>(e).Radio)};
        else return false;
        return true;
    };
    Circulo k1{}, k2{};
    if (!Toma(*ENTIDADES()[i1], k1) || !Toma(*ENTIDADES()[i2], k2)) return 0;
    // With the larger circle first, k1.r - k2.r is positive and H falls beyond the smaller one.
    if (k1.r < k2.r) std::swap(k1, k2);
    const double phi = ANGULO_PUNTOS(k1.c, k2.c);
    PUNTO_PLANO T1, T1b, T2, T2b;
    if (k1.r != k2.r) {
        // H: the outer centre of similitude, where both tangents meet.
        const PUNTO_PLANO H = Polar(k1.c, DISTANCIA_PUNTOS(k1.c, k2.c) * k1.r / (k1.r - k2.r), phi);
        // Squared tangent length from H to the larger circle. Radii 3 and 1 with centres 4 apart
        // put H at 6, so q is 36 - 9 = 27 and alfa is 30. Zero or less means that H is not outside
        // that circle, and no pair of tangents exists.
        const double q = DISTANCIA_PUNTOS(H, k1.c) * DISTANCIA_PUNTOS(H, k1.c) - double(k1.r) * k1.r;
        if (q <= 0.0) return 0;
        const double l = std::sqrt(q);
        const double alfa = std::atan2(double(k1.r), l) * kGrados;
        T1 = Polar(H, l, phi + 180.0 + alfa);
        T1b = Polar(H, l, phi + 180.0 - alfa);
        // The circles are scaled images of each other about H, so the smaller one's tangent points
        // lie on the same rays at a length reduced by the ratio of the radii.
        T2 = Polar(H, l * k2.r / k1.r, phi + 180.0 + alfa);
        T2b = Polar(H, l * k2.r / k1.r, phi + 180.0 - alfa);
    } else {
        if (DISTANCIA_PUNTOS(k1.c, k2.c) == 0.0) return 0;  // one circle twice: no direction
        // Equal radii have no such meeting point: both tangents run parallel to the line of
        // centres, one radius to either side.
        T1 = Polar(k1.c, k1.r, phi + 90.0);
        T1b = Polar(k1.c, k1.r, phi - 90.0);
        T2 = Polar(k2.c, k2.r, phi + 90.0);
        T2b = Polar(k2.c, k2.r, phi - 90.0);
    }
    LINEAD a(T1, T2), b(T1b, T2b);
    AlmacenaNueva(a);
    AlmacenaNueva(b);
    return 1;
}

int REDONDEA_POLILINEA_DESIGNADA() {
    PUNTO_PLANO p;
    const int i = Designa("Seleccione la polil\xEDnea a redondear :", p);
    if (i == 0 || ENTIDADES()[i]->TIPO() != 8) return 0;
    CursorOculto cursor;
    REDONDEA_POLILINEA(static_cast<POLILINEAD&>(*ENTIDADES()[i]));
    return 1;
}

}  // namespace cad
