// A block placed in the drawing: every operation that needs its geometry works
// on transformed working copies of the block's members.
#include "cad/core/entities/Entidades.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Blocks being visited, outermost first: a block met again on the way (one that
// inserts itself) or a chain deeper than the limit is not followed.
std::vector<int>& BloquesEnCamino() {
    static std::vector<int> enCamino;
    return enCamino;
}

bool AdmiteMiembro(int tipo) { return (tipo >= 1 && tipo <= 6) || tipo == 8 || tipo == 9; }

// Calls f(m, t) for each member m as stored, with the insert's placement t,
// until f answers false.
template <typename F>
void VisitaOriginales(const INSERTD& insert, const F& f) {
    if (!insert.Resuelto()) return;
    auto& enCamino = BloquesEnCamino();
    const int b = insert.BloqueInsertado;
    if (static_cast<int>(enCamino.size()) >= PROFUNDIDAD_MAXIMA_BLOQUES ||
        std::find(enCamino.begin(), enCamino.end(), b) != enCamino.end())
        return;
    enCamino.push_back(b);
    struct Salida {
        std::vector<int>& v;
        ~Salida() { v.pop_back(); }
    } salida{enCamino};
    const TRANSFORMACION_INSERCION t = insert.Transformacion();
    DIBUJO& d = DibujoActual();
    const std::vector<int> miembros = d.MiembrosBloque(b);
    for (int i : miembros) {
        const BASE_ENTIDAD* m = d[i];
        if (!m || !AdmiteMiembro(m->TIPO())) continue;
        if (!f(*m, t)) return;
    }
}

// Calls f(w) for the working copy w of each member, transformed by the
// insert's placement, until f answers false.
template <typename F>
void VisitaMiembros(const INSERTD& insert, const F& f) {
    VisitaOriginales(insert, [&](const BASE_ENTIDAD& m, const TRANSFORMACION_INSERCION& t) {
        std::unique_ptr<BASE_ENTIDAD> w = m.Copia();
        w->TRANSFORMA(t);
        return f(*w);
    });
}

// ---- The box of a block's members -------------------------------------------
//
// A member answers "in the window" only where some part of it lies: a line,
// point or solid on its points, a circle or arc on its circle, a text on its
// strokes, a nested insert on its own members. Placed by an insert, a member
// keeps that: points move with the placement, radii and text heights scale by
// the X scale, texts and arcs turn about their own points. So the members'
// box in the block, taking circles and arcs whole and each text as the circle
// of its strokes' reach, placed by the insert, holds every part that a window
// could meet; a window clear of it meets nothing of the insert. On the
// benchmark drawing (3,000 inserts of a 20-member block among 100,000
// entities) this takes the store scan under the pick box from 17 ms to 4 ms.

// A member with a coordinate that is not a finite number may answer anything
// to a window: a box that met one decides nothing.
struct Caja {
    double xmin = SIN_MINIMO, ymin = SIN_MINIMO, xmax = -SIN_MINIMO, ymax = -SIN_MINIMO;
    bool finita = true;
    bool Vacia() const { return xmin > xmax; }
    void Une(const PUNTO_PLANO& p, double r = 0.0) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(r)) finita = false;
        xmin = std::min(xmin, p.X - r), xmax = std::max(xmax, p.X + r);
        ymin = std::min(ymin, p.Y - r), ymax = std::max(ymax, p.Y + r);
    }
    // The farthest any point of the box lies from p.
    double Alcance(const PUNTO_PLANO& p) const {
        const double dx = std::max(std::fabs(xmin - p.X), std::fabs(xmax - p.X));
        const double dy = std::max(std::fabs(ymin - p.Y), std::fabs(ymax - p.Y));
        return std::sqrt(dx * dx + dy * dy);
    }
};

// The members' own tests are not exact at the box's edge: a window's side may
// touch a circle up to 0.016 units away (the tangent tolerance of the
// line-circle crossing), a window's corners are compared as 32-bit reals and a
// placement goes through a polar round trip. The box grows by more than that.
void Holgura(Caja& c) {
    const double h = 0.02 + 1e-6 * (std::fabs(c.xmin) + std::fabs(c.xmax) + std::fabs(c.ymin) + std::fabs(c.ymax));
    c.xmin -= h, c.ymin -= h, c.xmax += h, c.ymax += h;
    if (!std::isfinite(h)) c.finita = false;
}

bool Finita(const INSERTD& n) {
    return std::isfinite(n.EscalaX) && std::isfinite(n.EscalaY) && std::isfinite(n.Rotacion);
}

using Estado = EXTENSION_BLOQUE::Estado;

const EXTENSION_BLOQUE& Extension(DIBUJO& d, int b);

// Adds a line or arc (a polyline's segment, or a member itself); false for
// anything else.
bool UneTramo(Caja& caja, const BASE_ENTIDAD& m) {
    if (m.TIPO() == 1) {
        const auto& l = static_cast<const LINEAD&>(m);
        caja.Une(l.Punto1), caja.Une(l.Punto2);
        return true;
    }
    if (m.TIPO() == 5) {
        const auto& a = static_cast<const ARCOD&>(m);
        caja.Une(a.Centro, std::fabs(a.Radio));
        return true;
    }
    return false;
}

// Works out block b's box from its members, nested blocks first.
void CalculaExtension(DIBUJO& d, int b) {
    d.ExtensionBloque(b).estado = Estado::Calculando;
    EXTENSION_BLOQUE r;
    r.estado = Estado::Acotada;
    Caja caja;
    int admitidos = 0;
    const std::vector<int> miembros = d.MiembrosBloque(b);
    for (int i : miembros) {
        const BASE_ENTIDAD* m = d[i];
        if (!m || !AdmiteMiembro(m->TIPO())) continue;
        ++admitidos;
        switch (m->TIPO()) {
        case 1:
        case 5: UneTramo(caja, *m), r.conMiembroFijo = true; break;
        case 3: caja.Une(static_cast<const PUNTOD&>(*m).Posicion), r.conMiembroFijo = true; break;
        case 4: {
            const auto& c = static_cast<const CIRCULOD&>(*m);
            caja.Une(c.Centro, std::fabs(c.Radio));
            r.conMiembroFijo = true;
            break;
        }
        case 6:
            for (const PUNTO_PLANO& p : static_cast<const SOLIDOD&>(*m).Esquinas) caja.Une(p);
            r.conMiembroFijo = true;
            break;
        case 8: {
            const auto& p = static_cast<const POLILINEAD&>(*m);
            for (const auto& s : p.Segmentos)
                if (!UneTramo(caja, *s)) r.estado = Estado::Libre;
            if (!p.Segmentos.empty()) r.conMiembroFijo = true;
            break;
        }
        case 2: {
            const auto& t = static_cast<const TEXTOD&>(*m);
            caja.Une(t.Insercion, t.AlcanceTrazos());
            break;
        }
        case 9: {
            const auto& n = static_cast<const INSERTD&>(*m);
            if (!n.Resuelto()) break;  // it answers 0 to every window
            // A dead insert answers 1 to every window, and so does one of a block
            // that is on its own way down or holds no member.
            const EXTENSION_BLOQUE& e = Extension(d, n.BloqueInsertado);
            if (n.Viva != 1 || e.estado != Estado::Acotada || !Finita(n)) {
                r.estado = Estado::Libre;
                break;
            }
            r.altura = std::max(r.altura, e.altura + 1);
            if (e.vacia) break;
            Caja interior{e.minimo.X, e.minimo.Y, e.maximo.X, e.maximo.Y};
            const double escala = std::max(std::fabs(n.EscalaX), std::fabs(n.EscalaY));
            caja.Une(n.PuntoInsercion, interior.Alcance(d.BLOQUES.DaPuntoBase(n.BloqueInsertado)) * escala);
            break;
        }
        default: break;
        }
    }
    r.vacia = caja.Vacia();
    if (!r.vacia) {
        Holgura(caja);
        r.minimo = {caja.xmin, caja.ymin};
        r.maximo = {caja.xmax, caja.ymax};
    }
    if (admitidos == 0 || r.altura > PROFUNDIDAD_MAXIMA_BLOQUES || !caja.finita) r.estado = Estado::Libre;
    d.ExtensionBloque(b) = r;
}

const EXTENSION_BLOQUE& Extension(DIBUJO& d, int b) {
    if (d.ExtensionBloque(b).estado == Estado::Pendiente) CalculaExtension(d, b);
    return d.ExtensionBloque(b);
}

// Whether the window is clear of everything the insert places, so that it
// answers 0 without placing its members.
bool FueraDeAlcance(const INSERTD& insert, const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) {
    DIBUJO& d = DibujoActual();
    const EXTENSION_BLOQUE& e = Extension(d, insert.BloqueInsertado);
    if (e.estado != Estado::Acotada) return false;
    // A full window is missed only for sure when a member must lie in it whole.
    if (!cruce && !e.conMiembroFijo) return false;
    // Below the nesting limit a nested insert answers 1 to any window.
    if (BloquesEnCamino().size() + static_cast<size_t>(e.altura) > static_cast<size_t>(PROFUNDIDAD_MAXIMA_BLOQUES))
        return false;
    if (e.vacia) return true;
    if (!Finita(insert)) return false;
    const PUNTO_PLANO base = d.BLOQUES.DaPuntoBase(insert.BloqueInsertado);
    const PUNTO_PLANO& P = insert.PuntoInsercion;
    const double ex = insert.EscalaX, ey = insert.EscalaY;
    Caja caja;
    if (std::fabs(ex) == std::fabs(ey)) {
        // A similarity (a mirror included): the box's corners placed hold its image.
        const double c = COSENO_GRADOS(insert.Rotacion), s = SENO_GRADOS(insert.Rotacion);
        for (const PUNTO_PLANO& q : {e.minimo, e.maximo, PUNTO_PLANO{e.minimo.X, e.maximo.Y},
                                     PUNTO_PLANO{e.maximo.X, e.minimo.Y}}) {
            const double x = (q.X - base.X) * ex, y = (q.Y - base.Y) * ey;
            caja.Une({P.X + c * x - s * y, P.Y + s * x + c * y});
        }
    } else {
        // Texts and circles scale by the X scale alone, so under unequal scales
        // only the circle about the insertion point is sure to hold them.
        const Caja propia{e.minimo.X, e.minimo.Y, e.maximo.X, e.maximo.Y};
        caja.Une(P, propia.Alcance(base) * std::max(std::fabs(ex), std::fabs(ey)));
    }
    Holgura(caja);
    if (!caja.finita) return false;
    const double xmin = std::min(w1.X, w2.X), xmax = std::max(w1.X, w2.X);
    const double ymin = std::min(w1.Y, w2.Y), ymax = std::max(w1.Y, w2.Y);
    // Written so that a coordinate that is not a number never rejects.
    return xmax < caja.xmin || xmin > caja.xmax || ymax < caja.ymin || ymin > caja.ymax;
}

}  // namespace

bool INSERTD::Resuelto() const { return BloqueInsertado >= 0 && BloqueInsertado < BLOQUES().NumeroBloques(); }

TRANSFORMACION_INSERCION INSERTD::Transformacion() const {
    TRANSFORMACION_INSERCION t;
    t.base = BLOQUES().DaPuntoBase(BloqueInsertado);
    t.desplazamiento = {PuntoInsercion.X - t.base.X, PuntoInsercion.Y - t.base.Y};
    t.rotacion = Rotacion;
    t.escalaX = EscalaX;
    t.escalaY = EscalaY;
    return t;
}

void INSERTD::ASIGNA(const BASE_ENTIDAD& e) {
    const auto* i = dynamic_cast<const INSERTD*>(&e);
    if (!i) return;
    BASE_ENTIDAD::ASIGNA(e);
    Seleccionada = e.Seleccionada;
    PuntoInsercion = i->PuntoInsercion, BloqueInsertado = i->BloqueInsertado, TipoOrigen = i->TipoOrigen;
    EscalaX = i->EscalaX, EscalaY = i->EscalaY, Rotacion = i->Rotacion;
}

std::string INSERTD::LISTA() {
    return "Bloque " + BLOQUES().DaNombre(BloqueInsertado) + " en el punto : (" + FormatoG(PuntoInsercion.X) + "," +
           FormatoG(PuntoInsercion.Y) + ") con \xA0" "ngulo de rotaci\xA2" "n " + FormatoG(Rotacion) +
           " y factor de escala " + FormatoG(EscalaX) + " en la capa " + CAPAS().DaNombre(Capa) +
           "\nHandle : " + FormatoX(Handle) + "\n";
}

void INSERTD::REPRESENTA(int modo, SALIDA_HPGL* salida) {
    if (!Visible()) return;
    const int sustituto = modo == -1 || modo == -2 ? modo : CAPAS().DaColor(Capa);
    int modoMiembro = modo;
    VisitaMiembros(*this, [&](BASE_ENTIDAD& w) {
        if (w.Capa == 1) modoMiembro = sustituto;
        w.REPRESENTA(modoMiembro, salida);
        return true;
    });
}

void INSERTD::MODIFICA(const BASE_ENTIDAD& e) {
    CambiaEnPantalla([&] { ASIGNA(e); });
}

void INSERTD::GIRA(const PUNTO_PLANO& centro, float angulo) {
    CambiaEnPantalla([&] {
        GiraEnSitio(PuntoInsercion, centro, angulo);
        Rotacion += angulo;
    });
}

void INSERTD::ESCALA(const PUNTO_PLANO& base, float factor) {
    CambiaEnPantalla([&] {
        EscalaPunto(PuntoInsercion, base, factor);
        EscalaX *= factor;
        EscalaY *= factor;
    });
}

void INSERTD::DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { DesplazaPunto(PuntoInsercion, desde, hasta); });
}

void INSERTD::ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde,
                     const PUNTO_PLANO& hasta) {
    if (PUNTO_EN_RECTANGULO(PuntoInsercion, w1, w2)) {
        Quita();
        DesplazaPunto(PuntoInsercion, desde, hasta);
    }
    Redibuja();
}

void INSERTD::SIMETRIA(const PUNTO_PLANO& p1, const PUNTO_PLANO& p2) {
    INSERTD c(*this);
    if (!PUNTO_SIMETRICO(c.PuntoInsercion, PuntoInsercion, p1, p2)) return;
    double a = ANGULO_PUNTOS(p1, p2);
    while (a > 90.0) a -= 180.0;
    if (a > 45.0 || a < -45.0) {
        c.EscalaX = -EscalaX;
        c.Rotacion = static_cast<float>(2.0 * a + (180.0 - Rotacion));
    } else {
        c.EscalaY = -EscalaY;
        c.Rotacion = static_cast<float>(2.0 * a - Rotacion);
    }
    MODIFICA(c);
}

// An insert of an undefined block answers 0; one of a block without members,
// or a dead one, answers 1 (nothing of it lies outside).
int INSERTD::EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) {
    if (!Resuelto()) return 0;
    if (Viva == 1 && FueraDeAlcance(*this, w1, w2, cruce)) return 0;
    int vistos = 0, dentro = 0;
    bool fuera = false;
    if (Viva == 1) {
        VisitaMiembros(*this, [&](BASE_ENTIDAD& w) {
            ++vistos;
            const int r = w.EN_VENTANA(w1, w2, cruce);
            if (r == 1) ++dentro;
            if (cruce && r == 1) return false;
            if (!cruce && r != 1) {
                fuera = true;
                return false;
            }
            return true;
        });
    }
    if (fuera) return 0;
    return (dentro == vistos || (cruce && dentro > 0)) ? 1 : 0;
}

// Dead, unresolved and memberless inserts have empty extents (min above max).
void INSERTD::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) {
    PonLimitesVacios(minimo, maximo);
    if (Viva != 1) return;
    auto Une = [&](const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
        minimo = {MINIMO_REAL(static_cast<float>(minimo.X), static_cast<float>(a.X)),
                  MINIMO_REAL(static_cast<float>(minimo.Y), static_cast<float>(a.Y))};
        maximo = {MAXIMO_REAL(static_cast<float>(maximo.X), static_cast<float>(b.X)),
                  MAXIMO_REAL(static_cast<float>(maximo.Y), static_cast<float>(b.Y))};
    };
    // Lines and circles, most of a block, are measured where they would go
    // without a working copy, turned by one rotation matrix rather than a
    // polar round trip per point: the same extents to rounding, for far less
    // work on drawings full of inserts.
    struct Giro {
        double c = 1.0, s = 0.0;
        bool listo = false;
    } giro;
    auto Coloca = [&](const PUNTO_PLANO& p, const TRANSFORMACION_INSERCION& t) {
        if (!giro.listo) giro = {COSENO_GRADOS(t.rotacion), SENO_GRADOS(t.rotacion), true};
        const double x = (p.X - t.base.X) * t.escalaX, y = (p.Y - t.base.Y) * t.escalaY;
        return PUNTO_PLANO{t.base.X + giro.c * x - giro.s * y + t.desplazamiento.X,
                           t.base.Y + giro.s * x + giro.c * y + t.desplazamiento.Y};
    };
    VisitaOriginales(*this, [&](const BASE_ENTIDAD& m, const TRANSFORMACION_INSERCION& t) {
        PUNTO_PLANO a, b;
        if (m.TIPO() == 1) {
            const auto& l = static_cast<const LINEAD&>(m);
            const PUNTO_PLANO p1 = Coloca(l.Punto1, t), p2 = Coloca(l.Punto2, t);
            const float x1 = static_cast<float>(p1.X), x2 = static_cast<float>(p2.X);
            const float y1 = static_cast<float>(p1.Y), y2 = static_cast<float>(p2.Y);
            a = {MINIMO_REAL(x1, x2), MINIMO_REAL(y1, y2)};
            b = {MAXIMO_REAL(x1, x2), MAXIMO_REAL(y1, y2)};
        } else if (m.TIPO() == 4) {
            const auto& c = static_cast<const CIRCULOD&>(m);
            const PUNTO_PLANO centro = Coloca(c.Centro, t);
            const double r = c.Radio * std::fabs(t.escalaX);
            a = {centro.X - r, centro.Y - r};
            b = {centro.X + r, centro.Y + r};
        } else {
            std::unique_ptr<BASE_ENTIDAD> w = m.Copia();
            w->TRANSFORMA(t);
            w->LIMITES(a, b);
        }
        Une(a, b);
        return true;
    });
}

int INSERTD::REFERENCIA_MIEMBROS(const PUNTO_PLANO& referencia, PUNTO_PLANO& p, int clase) {
    if (!Resuelto()) return 0;
    const PUNTO_PLANO ref = referencia, P = p;
    PUNTO_PLANO mejor;
    PUNTO_POLAR(P, mejor, 1.0f, 1e10, 0.0);
    int hallado = 0;
    PUNTO_PLANO pixel = P;
    MUNDO_A_PANTALLA(pixel);
    const int ax = EDITOR().AnchoApertura / 2, ay = EDITOR().AltoApertura / 2;
    PUNTO_PLANO c1{pixel.X - ax, pixel.Y - ay}, c2{pixel.X + ax, pixel.Y + ay};
    PANTALLA_A_MUNDO(c1, 1);
    PANTALLA_A_MUNDO(c2, 1);
    if (Viva == 1) {
        VisitaMiembros(*this, [&](BASE_ENTIDAD& w) {
            if (w.EN_VENTANA(c1, c2, 1) == 0) return true;
            PUNTO_PLANO q = P;
            int r = 0;
            switch (clase) {
                case 0: r = w.PUNTO_FINAL(q); break;
                case 1: r = w.PUNTO_MEDIO(q); break;
                case 3: r = w.PUNTO_PERPENDICULAR(ref, q); break;
                case 4: r = w.PUNTO_CERCANO(q); break;
                case 5: r = w.PUNTO_CENTRO(q); break;
                case 6: r = w.PUNTO_TANGENTE(ref, q); break;
                default: break;
            }
            if (r == 1) {
                hallado = 1;
                if (DISTANCIA_PUNTOS(q, P) < DISTANCIA_PUNTOS(mejor, P)) mejor = q;
            }
            return true;
        });
    }
    p = mejor;
    return hallado;
}

int INSERTD::PUNTO_INSERCION(PUNTO_PLANO& p) {
    p = PuntoInsercion;
    return 1;
}

void INSERTD::TRANSFORMA(const TRANSFORMACION_INSERCION& t) {
    TRANSFORMA_PUNTO(PuntoInsercion, PuntoInsercion, t);
    const float ex = EscalaX, ey = EscalaY;
    EscalaX *= t.escalaX;
    EscalaY *= t.escalaY;
    if (ex < 0.0f && t.escalaX < 0.0f) Rotacion = -Rotacion;
    if (ey < 0.0f && t.escalaY < 0.0f) Rotacion = -Rotacion;
    Rotacion = t.rotacion + Rotacion;
}

void INSERTD::DESCOMPONE(ListaEntidades& lista) {
    if (Viva != 1) return;
    VisitaMiembros(*this, [&](BASE_ENTIDAD& w) {
        w.DESCOMPONE(lista);
        return true;
    });
}

}  // namespace cad
