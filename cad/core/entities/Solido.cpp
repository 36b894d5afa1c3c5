// The filled quadrilateral (a triangle repeats its third corner).
#include "cad/core/entities/Entidades.h"

namespace cad {

// The corners are kept here in the order given; they are put in outline order when the solid is
// copied.
SOLIDOD::SOLIDOD(const PUNTO_PLANO& a, const PUNTO_PLANO& b, const PUNTO_PLANO& c, const PUNTO_PLANO& d)
    : Esquinas{a, b, c, d} {
    DA_HANDLE();
}

SOLIDOD::SOLIDOD(const SOLIDOD& s) : ENTIDAD_DE<SOLIDOD>(s) {
    for (int i = 0; i < 4; ++i) Esquinas[i] = s.Esquinas[i];
    // Each copy orders the corners again, so the ordering must leave an already ordered outline
    // alone.
    OrdenaEsquinas();
    DA_HANDLE();
}

// Corners given crosswise (1–4 and 2–3 meet) are put in outline order by
// exchanging corners 3 and 4 — only when the outline's diagonals (1–3, 2–4)
// do not meet as well, so that ordering twice changes nothing (four nearly
// collinear corners can pass both tests within the tolerance).
void SOLIDOD::OrdenaEsquinas() {
    // In a triangle corners 3 and 4 coincide, and exchanging them would change nothing.
    if (DISTANCIA_PUNTOS(Esquinas[2], Esquinas[3]) == 0.0) return;
    PUNTO_PLANO x;
    if (INTERSECCION_RECTAS(x, Esquinas[0], Esquinas[3], Esquinas[1], Esquinas[2], 1) == 1 &&
        INTERSECCION_RECTAS(x, Esquinas[0], Esquinas[2], Esquinas[1], Esquinas[3], 1) != 1)
        INTERCAMBIA_PUNTOS(Esquinas[2], Esquinas[3]);
}

// The list counts from 1: entry 0 is not written, 1 to 4 hold the corners and 5 repeats the first,
// so side i runs from entry i to i + 1. The result is the index of the last entry.
int SOLIDOD::DaContorno(PUNTO_PLANO lista[6]) const {
    for (int i = 0; i < 4; ++i) lista[i + 1] = Esquinas[i];
    lista[5] = Esquinas[0];
    return 5;
}

void SOLIDOD::ASIGNA(const BASE_ENTIDAD& e) {
    const auto* s = dynamic_cast<const SOLIDOD*>(&e);
    if (!s) return;
    BASE_ENTIDAD::ASIGNA(e);
    // Going through a copy puts the corners in outline order before they are taken over. The
    // handle below is also the temporary's, read after its constructor has run DA_HANDLE.
    const SOLIDOD temporal(*s);
    Seleccionada = temporal.Seleccionada;
    Handle = temporal.Handle;
    for (int i = 0; i < 4; ++i) Esquinas[i] = temporal.Esquinas[i];
}

std::string SOLIDOD::LISTA() {
    std::string t = "!!!! S¢lido del punto : (" + FormatoG(Esquinas[0].X) + "," + FormatoG(Esquinas[0].Y) +
                    ") al Punto (" + FormatoG(Esquinas[1].X) + "," + FormatoG(Esquinas[1].Y) + ") en la capa " +
                    CAPAS().DaNombre(Capa) + "\n";
    t += "Handle : " + FormatoX(Handle) + "\n";
    // Length and angle describe only the first side, from corner 1 to corner 2.
    t += "Longitud : " + FormatoG(DISTANCIA_PUNTOS(Esquinas[0], Esquinas[1])) +
         "      Angulo : " + FormatoG(ANGULO_PUNTOS(Esquinas[0], Esquinas[1])) + "\n";
    return t;
}

void SOLIDOD::REPRESENTA(int modo, SALIDA_HPGL* salida) {
    if (!Visible()) return;
    const VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    // The crossing test lets a solid with just one corner or side in the window be drawn. It comes
    // before the plot branch, so a solid it rejects is missing from the plot too.
    if (EN_VENTANA({v.XMIN, v.YMIN}, {v.XMAX, v.YMAX}, 1) != 1) return;
    std::vector<PUNTO_PLANO> poligono(Esquinas, Esquinas + 4);
    for (auto& p : poligono) MUNDO_A_PANTALLA(p);
    if (salida) {
        // A plot gets the closed outline.
        SELECCIONA_PLUMA_HPGL(*salida, CAPAS().DaColor(Capa));
        // Repeating the first corner closes the outline; the filled polygon on screen is passed
        // with its four corners only.
        poligono.push_back(poligono.front());
        EscribeTrazosHPGL(*salida, poligono);
        return;
    }
    const int color = DA_COLOR_PLUMA();
    PON_COLOR_PLUMA(CAPAS().DaColor(Capa));
    PON_TIPO_LINEA_PLUMA(CAPAS().DaTipoLinea(Capa));
    // Mode -1 keeps the layer's colour set above; other modes replace it.
    if (modo != -1) PON_COLOR_PLUMA(ColorModo(modo));
    if (plataforma::Lienzo* l = EDITOR().Lienzo) DIBUJA_POLIGONO(*l, poligono.data(), 4);
    PON_COLOR_PLUMA(color);
}

void SOLIDOD::MODIFICA(const BASE_ENTIDAD& e) {
    // The solid must be taken off the screen while it still has its old corners, so this precedes
    // ASIGNA. If e is not a solid, ASIGNA changes nothing and the same shape is drawn again.
    Quita();
    ASIGNA(e);
    REPRESENTA(-1);
    PON_MODO_DIBUJO(4);
}

void SOLIDOD::GIRA(const PUNTO_PLANO& centro, float angulo) {
    CambiaEnPantalla([&] { for (auto& p : Esquinas) GiraEnSitio(p, centro, angulo); });
}

void SOLIDOD::ESCALA(const PUNTO_PLANO& base, float factor) {
    CambiaEnPantalla([&] { for (auto& p : Esquinas) EscalaPunto(p, base, factor); });
}

void SOLIDOD::DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    SOLIDOD c(*this);
    // The inner assignment yields the copy's corner, so that is the one moved. It also restores
    // the original corner order, which the copy constructor may have changed; MODIFICA orders the
    // corners again through ASIGNA.
    for (int i = 0; i < 4; ++i) DesplazaPunto(c.Esquinas[i] = Esquinas[i], desde, hasta);
    MODIFICA(c);
}

void SOLIDOD::ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] {
        for (auto& p : Esquinas) EstiraPunto(p, w1, w2, desde, hasta);
    });
}

void SOLIDOD::SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    SOLIDOD c(*this);
    for (int i = 0; i < 4; ++i)
        if (!PUNTO_SIMETRICO(c.Esquinas[i], Esquinas[i], a, b)) return;
    MODIFICA(c);
}

int SOLIDOD::EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int cruce) {
    int dentro = 0;
    for (const auto& p : Esquinas) dentro += PUNTO_EN_RECTANGULO(p, w1, w2);
    // A rectangle is convex, so four corners inside mean that the whole solid is inside.
    if (!cruce) return dentro == 4;
    if (dentro > 0) return 1;
    // With no corner inside, a side may still pass through the window. The remainder closes the
    // outline: for i = 3 the side runs from the last corner back to the first.
    for (int i = 0; i < 4; ++i) {
        PUNTO_PLANO x1, x2;
        if (INTERSECCION_SEGMENTO_RECTANGULO(Esquinas[i], Esquinas[(i + 1) % 4], w1, w2, x1, x2)) return 1;
    }
    return 0;
}

void SOLIDOD::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) {
    // The limits are computed in float, so they can differ slightly from corners held in greater
    // precision.
    float xmin = static_cast<float>(Esquinas[0].X), xmax = xmin;
    float ymin = static_cast<float>(Esquinas[0].Y), ymax = ymin;
    for (int i = 1; i < 4; ++i) {
        xmin = MINIMO_REAL(xmin, static_cast<float>(Esquinas[i].X));
        xmax = MAXIMO_REAL(xmax, static_cast<float>(Esquinas[i].X));
        ymin = MINIMO_REAL(ymin, static_cast<float>(Esquinas[i].Y));
        ymax = MAXIMO_REAL(ymax, static_cast<float>(Esquinas[i].Y));
    }
    minimo = {xmin, ymin};
    maximo = {xmax, ymax};
}

int SOLIDOD::PUNTO_FINAL(PUNTO_PLANO& p) {
    PUNTO_PLANO contorno[6];
    // p is both the reference point and the result, so a copy is passed as the reference to keep
    // it intact while p is written.
    PUNTO_MAS_CERCANO(p, PUNTO_PLANO(p), contorno, DaContorno(contorno));
    return 1;
}

int SOLIDOD::PUNTO_CERCANO(PUNTO_PLANO& p) {
    PUNTO_PLANO contorno[6];
    PIE_PERPENDICULAR_MAS_CERCANO(p, PUNTO_PLANO(p), contorno, DaContorno(contorno));
    return 1;
}

int SOLIDOD::PUNTO_MEDIO(PUNTO_PLANO& p) {
    // The midpoint is that of the first side, whatever p held on entry.
    PUNTO_MEDIO_SEGMENTO(p, Esquinas[0], Esquinas[1]);
    return 1;
}

int SOLIDOD::PUNTO_PERPENDICULAR(const PUNTO_PLANO& desde, PUNTO_PLANO& p) {
    PUNTO_PLANO aux;
    // The auxiliary point lies at a right angle to the first side as seen from desde, and the foot
    // is where the two lines meet. For the side (0,0)–(10,0) and desde (4,7), aux is (4,8) and the
    // foot (4,0).
    PUNTO_POLAR(desde, aux, 1.0f, 1.0, static_cast<float>(ANGULO_PUNTOS(Esquinas[0], Esquinas[1])) + 90.0);
    // The final 0 treats both as unbounded lines, so the foot may fall beyond the side: desde
    // (14,7) gives (14,0).
    INTERSECCION_RECTAS(p, Esquinas[0], Esquinas[1], desde, aux, 0);
    return 1;
}

void SOLIDOD::TRANSFORMA(const TRANSFORMACION_INSERCION& t) {
    for (auto& p : Esquinas) TRANSFORMA_PUNTO(p, p, t);
}

void SOLIDOD::DESCOMPONE(ListaEntidades& lista) { lista.push_back(Copia()); }

void SOLIDOD::AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) {
    // The pairs are checked once before the loop, so a mapping that is not valid leaves all four
    // corners as they were.
    if (!AFINIDAD_VALIDA(eje, par)) return;
    for (auto& p : Esquinas) TRANSFORMA_AFIN_PUNTO(p, p, eje, par);
}

}  // namespace cad
