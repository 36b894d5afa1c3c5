// Trimming and extending lines and arcs against line, circle and arc boundaries.
#include "cad/core/entities/Entidades.h"

namespace cad {

namespace {

// A circle boundary is its arc from 0 to 360; an arc stands for itself.
bool ArcoDeFrontera(const BASE_ENTIDAD& frontera, ARCOD& arco) {
    if (const auto* c = dynamic_cast<const CIRCULOD*>(&frontera)) {
        c->ComoArco(arco);
        return true;
    }
    if (const auto* a = dynamic_cast<const ARCOD*>(&frontera)) {
        arco.ASIGNA(*a);
        return true;
    }
    // Any other kind of entity cannot serve as a curved boundary; arco is left as the caller
    // passed it.
    return false;
}

// k is a bit mask: 1 means only x1 counts, 2 only x2, 3 both, and then the nearer to p wins, with
// a tie going to x2. For p (0,0), x1 (3,4) and x2 (6,8), the distances 5 and 10 select x1. Callers
// must rule out k = 0 first, as it would compare points that were never found.
const PUNTO_PLANO& MasCercano(int k, const PUNTO_PLANO& x1, const PUNTO_PLANO& x2, const PUNTO_PLANO& p) {
    if (k == 1) return x1;
    if (k == 2) return x2;
    return DISTANCIA_PUNTOS(x1, p) < DISTANCIA_PUNTOS(x2, p) ? x1 : x2;
}

}  // namespace

int INTERSECCION_LINEA_ARCO(PUNTO_PLANO& salida1, PUNTO_PLANO& salida2, const LINEAD& linea, const ARCOD& arco,
                            int recta) {
    const int k = INTERSECCION_RECTA_CIRCULO(salida1, salida2, linea.Punto1, linea.Punto2, arco.Centro, arco.Radio,
                                             arco.AnguloInicial, arco.AnguloFinal, recta);
    // A solution that does not count is sent far away, so that a later distance comparison picks
    // the other one; with k = 2, salida1 becomes (1e20, 1e20).
    if (!(k & 1)) salida1 = {1e20, 1e20};
    if (!(k & 2)) salida2 = {1e20, 1e20};
    return k;
}

// Returns 1 with the crossing nearest to designacion, or 0 when the boundary is of an unsuited
// kind or is not met; resultado is written only in the first case.
int INTERSECCION_ARCO_ENTIDAD(const ARCOD& arco, const BASE_ENTIDAD& frontera, const PUNTO_PLANO& designacion,
                              PUNTO_PLANO& resultado) {
    PUNTO_PLANO x1, x2;
    int k = 0;
    if (const auto* l = dynamic_cast<const LINEAD*>(&frontera)) {
        k = INTERSECCION_RECTA_CIRCULO(x1, x2, l->Punto1, l->Punto2, arco.Centro, arco.Radio, arco.AnguloInicial,
                                       arco.AnguloFinal, 0);
    } else {
        ARCOD otro(arco);
        if (!ArcoDeFrontera(frontera, otro)) return 0;
        k = INTERSECCION_CIRCULOS(x1, x2, arco.Centro, arco.Radio, arco.AnguloInicial, arco.AnguloFinal, otro.Centro,
                                  otro.Radio, otro.AnguloInicial, otro.AnguloFinal);
    }
    if (k == 0) return 0;
    resultado = MasCercano(k, x1, x2, designacion);
    return 1;
}

// Finds the cutting point first and then cuts a copy, so every failure returns 0 with the line
// itself unchanged.
int LINEAD::RECORTA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera) {
    PUNTO_PLANO corte;
    if (const auto* l = dynamic_cast<const LINEAD*>(&frontera)) {
        if (INTERSECCION_RECTAS(corte, Punto1, Punto2, l->Punto1, l->Punto2, 1) != 1) return 0;
    } else {
        ARCOD arco;
        if (!ArcoDeFrontera(frontera, arco)) return 0;
        PUNTO_PLANO x1, x2;
        const int k = INTERSECCION_RECTA_CIRCULO(x1, x2, Punto1, Punto2, arco.Centro, arco.Radio, arco.AnguloInicial,
                                                 arco.AnguloFinal, 0);
        if (k == 0) return 0;
        // A line can cross an arc twice; the crossing nearer to the designated point is the one
        // that cuts.
        corte = MasCercano(k, x1, x2, designacion);
    }
    LINEAD copia(*this);
    if (copia.CORTA_EN_PUNTO(designacion, corte) != 1) return 0;
    MODIFICA(copia);
    return 1;
}

int LINEAD::ALARGA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera) {
    PUNTO_PLANO* extremo = nullptr;
    PUNTO_PLANO destino;
    if (const auto* l = dynamic_cast<const LINEAD*>(&frontera)) {
        if (INTERSECCION_RECTAS(destino, Punto1, Punto2, l->Punto1, l->Punto2, 0) != 1) return 0;
        // The 0 above lets the meeting point lie beyond the segment. If it is already on the line
        // there is nothing to extend.
        if (PUNTO_EN_SEGMENTO(destino, Punto1, Punto2)) return 0;
        // Against a line, the end nearer to the meeting point moves, wherever the user pointed.
        // For (0,0)–(10,0) meeting at (15,0), the distances are 15 and 5, so Punto2 moves.
        extremo = DISTANCIA_PUNTOS(Punto1, destino) < DISTANCIA_PUNTOS(Punto2, destino) ? &Punto1 : &Punto2;
    } else {
        ARCOD arco;
        if (!ArcoDeFrontera(frontera, arco)) return 0;
        PUNTO_PLANO x1, x2;
        const int k = INTERSECCION_LINEA_ARCO(x1, x2, *this, arco, 1);
        if (k == 0) return 0;
        // Against an arc the designation chooses the end instead. PUNTO_CERCANO overwrites its
        // argument, hence the copy.
        PUNTO_PLANO q = designacion;
        PUNTO_CERCANO(q);
        extremo = DISTANCIA_PUNTOS(q, Punto1) < DISTANCIA_PUNTOS(q, Punto2) ? &Punto1 : &Punto2;
        // A point the intersection did not count is no candidate: it would send
        // the end to (1e20, 1e20).
        const bool vale1 = (k & 1) && !PUNTO_EN_SEGMENTO(x1, Punto1, Punto2);
        const bool vale2 = (k & 2) && !PUNTO_EN_SEGMENTO(x2, Punto1, Punto2);
        // An uncounted point sits at (1e20, 1e20) and so loses this comparison to a counted one.
        // With Punto2 at (10,0) and crossings at (15,0) and (25,0), the end goes to (15,0).
        if (DISTANCIA_PUNTOS(x1, *extremo) < DISTANCIA_PUNTOS(x2, *extremo)) {
            if (vale1) destino = x1;
            else if (vale2) destino = x2;
            else return 0;
        } else {
            if (!vale2) return 0;
            destino = x2;
        }
    }
    *extremo = destino;
    REPRESENTA(-1);
    return 1;
}

int ARCOD::RECORTA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera) {
    PUNTO_PLANO X;
    if (!INTERSECCION_ARCO_ENTIDAD(*this, frontera, designacion, X)) return 0;
    PUNTO_PLANO q = designacion;
    PUNTO_CERCANO(q);
    const float aX = static_cast<float>(ANGULO_PUNTOS(Centro, X));
    ARCOD prueba(*this), nuevo(*this);
    // The trial arc runs from the start to the cut. If the designated point lies on it, that part
    // is removed and the start moves to the cut; otherwise the end does. For an arc from 0 to 90
    // cut at 30, pointing at 10 leaves 30 to 90, pointing at 60 leaves 0 to 30.
    prueba.AnguloFinal = aX;
    if (PUNTO_EN_ARCOD(q, prueba)) nuevo.AnguloInicial = aX;
    else nuevo.AnguloFinal = aX;
    MODIFICA(nuevo);
    return 1;
}

int ARCOD::ALARGA(const PUNTO_PLANO& designacion, BASE_ENTIDAD& frontera) {
    // The boundary is sought on the full circle, since the wanted crossing lies beyond the present
    // ends of the arc.
    ARCOD completo(*this);
    completo.AnguloInicial = 0.0, completo.AnguloFinal = 360.0;
    PUNTO_PLANO X;
    if (!INTERSECCION_ARCO_ENTIDAD(completo, frontera, designacion, X)) return 0;
    ARCOD nuevo(*this);
    // The end nearer to the crossing in a straight line moves. With radius 10, an arc from 0 to 90
    // and a crossing at 120, the distances are about 17.3 and 5.2, so AnguloFinal becomes 120.
    if (DISTANCIA_PUNTOS(X, PuntoInicial()) < DISTANCIA_PUNTOS(X, PuntoFinal())) nuevo.AnguloInicial = ANGULO_PUNTOS(Centro, X);
    else nuevo.AnguloFinal = ANGULO_PUNTOS(Centro, X);
    MODIFICA(nuevo);
    return 1;
}

}  // namespace cad
