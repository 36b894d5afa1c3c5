// The pointing loop with its rubber bands, and the point, distance and angle
// inputs built on it, with the object snaps.
#include "cad/editor/nucleo/Quillar.h"

#include "platform/base/Texto1252.h"

#include <cmath>

namespace cad {

namespace {

PUNTO_PLANO APixeles(const PUNTO_PLANO& mundo) {
    // Works on a copy because MUNDO_A_PANTALLA changes its argument.
    PUNTO_PLANO p = mundo;
    return MUNDO_A_PANTALLA(p);
}

PUNTO_PLANO AMundo(double x, double y, int sinSalto) {
    PUNTO_PLANO p{x, y};
    return PANTALLA_A_MUNDO(p, sinSalto);
}

void Linea(double x1, double y1, double x2, double y2) {
    if (plataforma::Lienzo* l = EDITOR().Lienzo)
        DIBUJA_LINEA(*l, false, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                     static_cast<float>(y2));
}

void Caja(double x1, double y1, double x2, double y2) {
    Linea(x1, y1, x2, y1);
    Linea(x2, y1, x2, y2);
    Linea(x2, y2, x1, y2);
    Linea(x1, y2, x1, y1);
}

// Class 1 is a line from the base, 2 a box with the base as one corner, and 3 the aperture box
// centred on 'e', which ignores 'b'. Drawn in mode 15, a second call with the same points removes
// the first.
void DibujaBanda(int clase, const PUNTO_PLANO& b, const PUNTO_PLANO& e) {
    if (clase == 1) Linea(b.X, b.Y, e.X, e.Y);
    else if (clase == 2) Caja(b.X, b.Y, e.X, e.Y);
    else if (clase == 3) {
        const int hx = EDITOR().AnchoApertura / 2, hy = EDITOR().AltoApertura / 2;
        Caja(e.X - hx, e.Y - hy, e.X + hx, e.Y + hy);
    }
}

}  // namespace

// Collects typed text or a click, and returns true only on cancel. A left click sets 'pulsado'.
// Enter, space or the right button ends the text with one space, so Enter alone gives " " and a
// typed word gives "FINAL "; the callers compare against those forms. Letters arrive in upper
// case.
bool ESPERA_ENTRADA(int clase, std::string& texto, int& fila, int& columna, int& pulsado, const PUNTO_PLANO* base,
                    int longitudMaxima) {
    ESTADO_QUILLAR& q = QUILLAR();
    q.EntradaActiva = true;
    ESPERA_SIN_BOTONES();
    texto.clear();
    // The first pass erases a band that was never drawn. Without a base it lies at -9999, away
    // from the drawing; with one it has no length.
    PUNTO_PLANO b, anterior{-9999, -9999};
    if (base) anterior = b = APixeles(*base);
    const bool banda = base || clase == 3;
    int izquierdo = 0, derecho = 0;
    // Both start at the same impossible position, so the wait below reads the mouse at least once
    // unless a key is already queued. In that case the position stays at 9999, which does no harm
    // because callers use it only after a click.
    PUNTO_PLANO p{9999, 9999}, ultima = p;
    bool cancelado = false;
    for (bool hecho = false; !hecho;) {
        int tecla = 0;
        while (p == ultima && !izquierdo && !derecho && !q.ColaTeclas.HayTecla()) {
            int f, c;
            LEE_RATON(f, c, izquierdo, derecho);
            p = {static_cast<double>(c), static_cast<double>(f)};
            // Both points are in pixels here. A box is exempt, since locking one axis would
            // flatten it to a line.
            if (base && q.OrtoActivo == 1 && clase != 2) AplicaOrto(p, b);
        }
        ultima = p;
        MUEVE_CURSOR(q.CursorDibujo, PIXEL_ENTERO(p.X), PIXEL_ENTERO(p.Y));
        if (banda) {
            // Going through world coordinates puts the end of the band on the snapped point, where
            // PIDE_PUNTO will place the click.
            const PUNTO_PLANO s = APixeles(AMundo(p.X, p.Y, 0));
            // Needed in each pass, because MUEVE_CURSOR puts mode 4 back after moving the
            // crosshair. The old band must be drawn again before the new one replaces it in
            // 'anterior'.
            PON_MODO_DIBUJO(15);
            DibujaBanda(clase, b, anterior);
            DibujaBanda(clase, b, s);
            anterior = s;
        }
        fila = PIXEL_ENTERO(p.Y), columna = PIXEL_ENTERO(p.X), pulsado = izquierdo;
        if (q.ColaTeclas.HayTecla()) {
            tecla = q.ColaTeclas.Saca();
            // The cancel value -1 must skip this conversion, which would turn it into 255. Going
            // through unsigned char keeps accented letters positive, so none of them is taken for
            // -1.
            if (tecla != -1) tecla = static_cast<unsigned char>(plataforma::Mayuscula(static_cast<char>(tecla)));
        }
        if (izquierdo) hecho = true;
        // The right button counts as Enter and takes the place of any key read in this pass.
        if (derecho) tecla = 13;
        if (tecla == 0) {
        } else if (tecla == 8) {
            if (!texto.empty()) texto.pop_back();
            ESCRIBE_MENSAJE(texto + "@@||%", 0, PIXEL_ENTERO(DA_ALTO_AREA()), 0);
        } else if (tecla == 13 || tecla == 32) {
            texto += ' ';
            hecho = true;
        } else if (tecla == -1) {
            texto.clear();
            hecho = cancelado = true;
        } else {
            if (static_cast<int>(texto.size()) < longitudMaxima) texto += static_cast<char>(tecla);
            ESCRIBE_MENSAJE(texto + "@@||%", 0, PIXEL_ENTERO(DA_ALTO_AREA()), 0);
        }
    }
    if (!cancelado && banda) {
        // Removes the last band by drawing it once more, then returns to the normal drawing mode.
        PON_MODO_DIBUJO(15);
        DibujaBanda(clase, b, anterior);
        PON_MODO_DIBUJO(4);
    }
    q.EntradaActiva = false;
    return cancelado;
}

// ---- Picking one entity under the aperture box ---------------------------------

namespace {

// Asks with the aperture box until an entity is under it: marks the first one
// found from the newest stored (or, with 'todas', every one), with snapping and
// ortho off. The pick point (unsnapped) goes to 'p'. The number marked; 0
// after Escape or Enter alone.
int DesignaConApertura(const std::string& pregunta, PUNTO_PLANO& p, bool todas) {
    DIBUJO& d = DibujoActual();
    // Old marks are cleared first because the callers find the picked entities by scanning
    // Seleccionada.
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) d[i]->Seleccionada = 0;
    TPreservaOrto orto;
    AREA_DIBUJO& a = EDITOR().Area;
    const int salto = a.saltoActivo;
    a.saltoActivo = 0;
    // A destructor puts the snap back on each way out, including the early returns, just as
    // TPreservaOrto does for ortho.
    struct Restaura {
        AREA_DIBUJO& a;
        int salto;
        ~Restaura() { a.saltoActivo = salto; }
    } restaura{a, salto};
    MENSAJE_ORDEN(pregunta, 1);
    for (;;) {
        std::string texto;
        int fila, columna, pulsado;
        if (ESPERA_ENTRADA(3, texto, fila, columna, pulsado, nullptr)) return 0;
        if (!pulsado) {
            // Enter alone gives up; other typed text is ignored and the box is offered again.
            if (texto == " ") return 0;
            continue;
        }
        const int hx = EDITOR().AnchoApertura / 2, hy = EDITOR().AltoApertura / 2;
        p = AMundo(columna, fila, 1);
        // The box is measured in pixels, so its world size follows the zoom. With AnchoApertura at
        // 10, a click in column 200 covers columns 195 to 205.
        const PUNTO_PLANO w1 = AMundo(columna - hx, fila - hy, 1), w2 = AMundo(columna + hx, fila + hy, 1);
        int marcadas = 0;
        // Newest first, because the drawing is painted in store order and the last entity lies on
        // top.
        for (int i = d.NUMERO_ENTIDADES(); i >= 1; --i) {
            BASE_ENTIDAD* e = d[i];
            // Passes over entities that are not live, belong to a block or appear in a later phase
            // than the current one.
            if (e->Viva != 1 || e->Bloque != ESPACIO_MODELO || e->Fase > d.FASE_ACTUAL) continue;
            if (!e->EN_VENTANA(w1, w2, 1)) continue;
            e->Seleccionada = 1;
            ++marcadas;
            if (!todas) break;
        }
        if (marcadas > 0) return marcadas;
    }
}

template <typename F>
int ReferenciaUna(const std::string& pregunta, PUNTO_PLANO& p, const F& toma) {
    // On return 'p' holds the pick point. 'toma' receives it with the one marked entity and
    // overwrites it with the snapped point; its result is passed on, and callers accept only 1.
    if (DesignaConApertura(pregunta, p, false) == 0) return 0;
    DIBUJO& d = DibujoActual();
    int r = 0;
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Seleccionada) r = toma(*d[i], p);
    return r;
}

}  // namespace

int REFERENCIA_FINAL(PUNTO_PLANO& p) {
    return ReferenciaUna("Punto final de ", p, [](BASE_ENTIDAD& e, PUNTO_PLANO& q) { return e.PUNTO_FINAL(q); });
}
int REFERENCIA_CERCA(PUNTO_PLANO& p) {
    return ReferenciaUna("Cercano a ", p, [](BASE_ENTIDAD& e, PUNTO_PLANO& q) { return e.PUNTO_CERCANO(q); });
}
int REFERENCIA_CENTRO(PUNTO_PLANO& p) {
    return ReferenciaUna("Centro de ", p, [](BASE_ENTIDAD& e, PUNTO_PLANO& q) { return e.PUNTO_CENTRO(q); });
}
int REFERENCIA_MEDIO(PUNTO_PLANO& p) {
    return ReferenciaUna("Punto medio de ", p, [](BASE_ENTIDAD& e, PUNTO_PLANO& q) { return e.PUNTO_MEDIO(q); });
}
int REFERENCIA_INSERCION(PUNTO_PLANO& p) {
    return ReferenciaUna("Insercion de ", p, [](BASE_ENTIDAD& e, PUNTO_PLANO& q) { return e.PUNTO_INSERCION(q); });
}
int REFERENCIA_PERPENDICULAR(const PUNTO_PLANO& base, PUNTO_PLANO& p) {
    return ReferenciaUna("Punto perpendicular a ", p,
                         [&](BASE_ENTIDAD& e, PUNTO_PLANO& q) { return e.PUNTO_PERPENDICULAR(base, q); });
}
int REFERENCIA_TANGENTE(const PUNTO_PLANO& base, PUNTO_PLANO& p) {
    return ReferenciaUna("Tangente a ", p,
                         [&](BASE_ENTIDAD& e, PUNTO_PLANO& q) { return e.PUNTO_TANGENTE(base, q); });
}

int REFERENCIA_PUNTO(PUNTO_PLANO& p) {
    // Everything under the box is marked, since a point may lie beneath a newer line. The first
    // point in store order is then taken, and 0 is returned if none was marked.
    if (DesignaConApertura("Punto de ", p, true) == 0) return 0;
    DIBUJO& d = DibujoActual();
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Seleccionada && d[i]->TIPO() == 3) {
            p = static_cast<PUNTOD*>(d[i])->Posicion;
            return 1;
        }
    return 0;
}

// Breaks every entity under the box into simple pieces, intersects them pair by pair and keeps the
// crossing nearest the pick. 'p' is written only when a crossing was found.
int PuntoInterseccion(PUNTO_PLANO& p) {
    PUNTO_PLANO designado;
    if (DesignaConApertura("Intersecci\xA2n de ", designado, true) == 0) return 0;
    DIBUJO& d = DibujoActual();
    ListaEntidades piezas;
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Seleccionada) d[i]->DESCOMPONE(piezas);
    PUNTO_PLANO mejor;
    // Starts 100000 units from the pick, so that the first nearer crossing replaces it.
    PUNTO_POLAR(designado, mejor, 1.0f, 100000.0, 0.0);
    int hallado = 0;
    auto Considera = [&](const PUNTO_PLANO& c) {
        hallado = 1;
        if (DISTANCIA_PUNTOS(c, designado) < DISTANCIA_PUNTOS(mejor, designado)) mejor = c;
    };
    // Of two crossings the one nearer the pick (the second on a tie).
    auto ConsideraDos = [&](int r, const PUNTO_PLANO& s1, const PUNTO_PLANO& s2) {
        // The result works as two flags: 1 means only the first point counts, 2 only the second, 3
        // both.
        if (r == 1) Considera(s1);
        else if (r == 2) Considera(s2);
        else if (r == 3) Considera(DISTANCIA_PUNTOS(s1, designado) < DISTANCIA_PUNTOS(s2, designado) ? s1 : s2);
    };
    // Circles are turned into arcs so that types 4 and 5 share the same intersection calls.
    auto ComoArco = [](BASE_ENTIDAD& e, ARCOD& a) {
        if (e.TIPO() == 4) static_cast<CIRCULOD&>(e).ComoArco(a);
        else a.ASIGNA(e);
    };
    for (size_t i = 0; i < piezas.size(); ++i)
        for (size_t j = i + 1; j < piezas.size(); ++j) {
            BASE_ENTIDAD& a = *piezas[i];
            BASE_ENTIDAD& b = *piezas[j];
            const int ta = a.TIPO(), tb = b.TIPO();
            const bool curvaA = ta == 4 || ta == 5, curvaB = tb == 4 || tb == 5;
            PUNTO_PLANO s1, s2;
            if (ta == 1 && tb == 1) {
                const LINEAD& la = static_cast<LINEAD&>(a);
                const LINEAD& lb = static_cast<LINEAD&>(b);
                if (INTERSECCION_RECTAS(s1, la.Punto1, la.Punto2, lb.Punto1, lb.Punto2, 0)) Considera(s1);
            } else if ((ta == 1 && curvaB) || (curvaA && tb == 1)) {
                // The line may be either member of the pair; this and the next call sort out which
                // is which.
                const LINEAD& l = static_cast<LINEAD&>(ta == 1 ? a : b);
                ARCOD arco;
                ComoArco(ta == 1 ? b : a, arco);
                ConsideraDos(INTERSECCION_RECTA_CIRCULO(s1, s2, l.Punto1, l.Punto2, arco.Centro, arco.Radio,
                                                        arco.AnguloInicial, arco.AnguloFinal, 0),
                             s1, s2);
            } else if (curvaA && curvaB) {
                ARCOD c1, c2;
                ComoArco(a, c1);
                ComoArco(b, c2);
                ConsideraDos(INTERSECCION_CIRCULOS(s1, s2, c1.Centro, c1.Radio, c1.AnguloInicial, c1.AnguloFinal,
                                                   c2.Centro, c2.Radio, c2.AnguloInicial, c2.AnguloFinal),
                             s1, s2);
            }
        }
    if (hallado) p = mejor;
    return hallado;
}

// ---- Point input ----------------------------------------------------------------

int PIDE_PUNTO(const std::string& pregunta, PUNTO_PLANO& punto, const PUNTO_PLANO* base, int clase) {
    // Repeats until a point is accepted or the user gives up by cancelling, pressing Enter alone
    // or clicking with text half typed. Unknown words and failed snaps ask again. Returns 1 with
    // the point, or 0 with both coordinates at 1e20.
    ESTADO_QUILLAR& q = QUILLAR();
    ESPERA_SIN_BOTONES();
    if (!pregunta.empty()) MENSAJE_ORDEN(pregunta, 1);
    int ok = 0;
    for (;;) {
        ok = 1;
        std::string texto;
        int fila, columna, pulsado;
        bool termina = false;
        if (ESPERA_ENTRADA(clase, texto, fila, columna, pulsado, base)) {
            ok = 0;
            termina = true;
        } else if (pulsado && texto.empty()) {
            punto = AMundo(columna, fila, 0);
            // Ortho is applied again in world units, after snapping. From base (10, 10), a click
            // at (14, 12) becomes (14, 10), because the X distance is the larger.
            if (base && q.OrtoActivo == 1) AplicaOrto(punto, *base);
        } else if (pulsado) {
            ok = 0;
            termina = true;
        } else {
            bool polar = false, relativo = false;
            const auto menor = texto.find('<');
            if (menor != std::string::npos) {
                polar = true;
                // Turning the sign into a comma lets both forms share one parser: "5<90" is read
                // as 5 and 90, then taken as distance and angle.
                texto[menor] = ',';
            }
            if (texto.find(',') != std::string::npos) {
                const auto r = texto.find('R');
                if (r != std::string::npos) {
                    relativo = true;
                    // Drops everything up to the R. With the last point at (100, 50), "R10,5"
                    // gives (110, 55); "R10<90" is measured from that point too.
                    texto.erase(0, r + 1);
                }
                // Typed numbers are single precision.
                const float a = static_cast<float>(EXTRAE_REAL(texto));
                const float b = static_cast<float>(EXTRAE_REAL(texto));
                if (polar) PUNTO_POLAR(PUNTO_PLANO{0, 0}, punto, 1.0f, a, b);
                else punto = {a, b};
                if (relativo) punto.X += q.UltimoPunto.X, punto.Y += q.UltimoPunto.Y;
            } else if (texto == " ") {
                ok = 0;
                termina = true;
            } else if (texto == "R ") {
                // R alone repeats the last accepted point.
                punto = q.UltimoPunto;
            } else if (texto == "FINAL ") {
                ok = REFERENCIA_FINAL(punto);
            } else if (texto == "CERCA ") {
                ok = REFERENCIA_CERCA(punto);
            } else if (texto == "INTERSECCION ") {
                ok = PuntoInterseccion(punto);
            } else if (texto == "PERPENDICULAR " && base) {
                // Without a base there is nothing to be perpendicular to, so the word falls
                // through to the invalid case and the prompt repeats. The tangent works the same
                // way.
                ok = REFERENCIA_PERPENDICULAR(*base, punto);
            } else if (texto == "TANGENTE " && base) {
                ok = REFERENCIA_TANGENTE(*base, punto);
            } else if (texto == "CENTRO ") {
                ok = REFERENCIA_CENTRO(punto);
            } else if (texto == "MEDIO ") {
                ok = REFERENCIA_MEDIO(punto);
            } else if (texto == "INSERCION ") {
                ok = REFERENCIA_INSERCION(punto);
            } else if (texto == "PTO ") {
                ok = REFERENCIA_PUNTO(punto);
            } else {
                ok = 0;
            }
        }
        if (ok == 1) break;
        MENSAJE_ORDEN("Punto no v\xE1lido", 1);
        if (termina) break;
    }
    // Only accepted points become the origin for later R entries, so a cancelled prompt leaves it
    // unchanged.
    if (ok == 1) q.UltimoPunto = punto;
    else punto = {1e20, 1e20};
    ESPERA_SIN_BOTONES();
    return ok;
}

PUNTO_PLANO LEE_PUNTO(const std::string& pregunta) {
    PUNTO_PLANO p;
    // The result code is dropped, so the caller can recognise a cancelled prompt only by the 1e20
    // coordinates.
    PIDE_PUNTO(pregunta, p, nullptr, 1);
    return p;
}

PUNTO_PLANO LEE_PUNTO_DESDE(const std::string& pregunta, const PUNTO_PLANO& base) {
    PUNTO_PLANO p;
    // The base gives the prompt its rubber line, ortho, and the perpendicular and tangent snaps.
    PIDE_PUNTO(pregunta, p, &base, 1);
    return p;
}

// ---- Distance and angle input -------------------------------------------------------

bool PIDE_DISTANCIA_ANGULO(float& valor, const PUNTO_PLANO* baseDada, int clase, float porDefecto,
                           const std::string* preguntaDada) {
    // Works in two stages. Without a given base, a typed number answers at once, while a click
    // becomes the base. The second stage then measures from the base to a click, a snapped point
    // or a typed number. Returns true on cancel, and 'valor' is then left as it was.
    ESTADO_QUILLAR& q = QUILLAR();
    const bool distancia = clase == 1;
    const std::string pregunta = preguntaDada ? *preguntaDada + " <" + FormatoG(porDefecto) + "> :"
                                 : distancia      ? "Distancia <" + FormatoG(porDefecto) + ">:"
                                                  : "Angulo <" + FormatoG(porDefecto) + ">:";
    bool dado = false, cancelado = false;
    PUNTO_PLANO base;
    if (baseDada) base = *baseDada;
    auto Numero = [&](std::string texto) {
        // Enter alone takes the default from the same text the prompt shows, so it has the
        // precision of that text.
        if (texto == " ") texto = FormatoG(porDefecto);
        return static_cast<float>(LeeRealInicial(texto));
    };
    bool conBase = baseDada != nullptr;
    if (!conBase) {
        MENSAJE_ORDEN(pregunta, 1);
        for (;;) {
            std::string texto;
            int fila, columna, pulsado;
            if (ESPERA_ENTRADA(1, texto, fila, columna, pulsado, nullptr, LONGITUD_RESPUESTA_DISTANCIA)) {
                cancelado = true;
                break;
            }
            if (pulsado && texto.empty()) {
                base = AMundo(columna, fila, 0);
                conBase = true;
                break;
            }
            if (pulsado) continue;
            const float v = Numero(texto);
            // A negative distance asks again, while a negative angle is accepted.
            if (distancia && v < 0.0f) continue;
            valor = v;
            dado = true;
            break;
        }
    }
    if (!cancelado) {
        MENSAJE_ORDEN(pregunta, 1);
        ESPERA_SIN_BOTONES();
    }
    if (!dado && !cancelado) {
        for (;;) {
            std::string texto;
            int fila, columna, pulsado;
            if (ESPERA_ENTRADA(1, texto, fila, columna, pulsado, &base, LONGITUD_RESPUESTA_DISTANCIA)) {
                cancelado = true;
                break;
            }
            PUNTO_PLANO p;
            bool aceptado = true;
            if (pulsado && texto.empty()) {
                p = AMundo(columna, fila, 0);
                if (q.OrtoActivo == 1) AplicaOrto(p, base);
            } else if (pulsado) {
                // A click made with text half typed discards both and waits again.
                continue;
            } else if (texto == "PERPENDICULAR ") {
                aceptado = REFERENCIA_PERPENDICULAR(base, p) == 1;
            } else if (texto == "TANGENTE ") {
                aceptado = REFERENCIA_TANGENTE(base, p) == 1;
            } else if (texto == "CENTRO ") {
                aceptado = REFERENCIA_CENTRO(p) == 1;
            } else if (texto == "MEDIO ") {
                aceptado = REFERENCIA_MEDIO(p) == 1;
            } else if (texto == "INTERSECCION ") {
                aceptado = PuntoInterseccion(p) == 1;
            } else if (texto == "FINAL ") {
                aceptado = REFERENCIA_FINAL(p) == 1;
            } else if (texto == "CERCA ") {
                aceptado = REFERENCIA_CERCA(p) == 1;
            } else {
                float v = Numero(texto);
                if (distancia) {
                    if (v < 0.0f) {
                        MENSAJE_ORDEN("Distancia no v\xE1lida", 0);
                        continue;
                    }
                    // The number becomes a point so that one measurement below serves every kind
                    // of answer: 25 from (10, 10) gives (35, 10), at distance 25.
                    p = {base.X + v, base.Y};
                } else {
                    // Brings the angle within one turn, so 450 becomes 90. It is then measured
                    // back from a point one unit away; a number typed in the first stage is
                    // returned as typed.
                    v = std::fmod(v, 360.0f);
                    PUNTO_POLAR(base, p, 1.0f, 1.0, v);
                }
            }
            // A failed snap leaves no usable point, so the question stays open.
            if (!aceptado) continue;
            valor = static_cast<float>(distancia ? DISTANCIA_PUNTOS(base, p) : ANGULO_PUNTOS(base, p));
            break;
        }
    }
    ESPERA_SIN_BOTONES();
    return cancelado;
}

}  // namespace cad
