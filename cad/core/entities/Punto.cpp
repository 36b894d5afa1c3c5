// Points, and the presentation and picture entities that sit at a point.
#include "cad/core/entities/Entidades.h"

namespace cad {

namespace {

// A dot in HP-GL at the pixel position truncated toward zero.
void PuntoHPGL(SALIDA_HPGL& f, const PUNTO_PLANO& pixel, int pluma) {
    SELECCIONA_PLUMA_HPGL(f, pluma);
    const std::string xy = std::to_string(PIXEL_ENTERO(pixel.X)) + "," + std::to_string(PIXEL_ENTERO(pixel.Y));
    // Pen up to the position, pen down on the same coordinates and pen up again marks a dot
    // without travel; the last PU keeps the next move from drawing a line. Pixel (10.7, 20.2)
    // gives "PU10,20;PD10,20;PU;".
    f.Escribe("PU" + xy + ";PD" + xy + ";PU;");
}

// The marker of the drawing's point style in the layer's colour, or in colour
// value 2 when highlighted.
void Marcador(const BASE_ENTIDAD& e, const PUNTO_PLANO& pixel, int modo) {
    // The pen colour is read before drawing and put back afterwards, so the caller finds it as it
    // was, whatever the marker needed.
    const int color = DA_COLOR_PLUMA();
    // Without a canvas no marker is drawn.
    if (plataforma::Lienzo* l = EDITOR().Lienzo)
        DIBUJA_PUNTO(*l, static_cast<float>(pixel.X), static_cast<float>(pixel.Y),
                     modo == -2 ? 2 : CAPAS().DaColor(e.Capa), &e);
    PON_COLOR_PLUMA(color);
}

}  // namespace

int ALMACENA_PUNTO(const PUNTO_PLANO& p) {
    PUNTOD punto(p);
    return ALMACENA_ENTIDAD(punto);
}

// The cast is tested before anything is copied, so an entity of another kind leaves this point
// wholly unchanged, base data included.
void PUNTOD::ASIGNA(const BASE_ENTIDAD& e) {
    const auto* p = dynamic_cast<const PUNTOD*>(&e);
    if (!p) return;
    BASE_ENTIDAD::ASIGNA(e);
    Seleccionada = e.Seleccionada;
    Posicion = p->Posicion;
    Z = p->Z;
    DA_HANDLE();
}

std::string PUNTOD::LISTA() {
    std::string t;
    ListaCapaYHandle(t, "Punto en el punto : (" + FormatoG(Posicion.X) + "," + FormatoG(Posicion.Y) + ")");
    return t;
}

void PUNTOD::REPRESENTA(int modo, SALIDA_HPGL* salida) {
    if (!Visible()) return;
    // MUNDO_A_PANTALLA converts its argument in place, so it must work on a copy; converting
    // Posicion itself would replace the world position by a pixel.
    PUNTO_PLANO pixel = Posicion;
    MUNDO_A_PANTALLA(pixel);
    // On a plot the layer's colour serves as the pen number and modo has no effect.
    if (salida) PuntoHPGL(*salida, pixel, CAPAS().DaColor(Capa));
    else Marcador(*this, pixel, modo);
}

// The change is handed over as a callback instead of being made directly, so that CambiaEnPantalla
// can act on the screen around it. The edits below follow the same pattern.
void PUNTOD::MODIFICA(const BASE_ENTIDAD& e) {
    CambiaEnPantalla([&] { ASIGNA(e); });
}

void PUNTOD::GIRA(const PUNTO_PLANO& centro, float angulo) {
    CambiaEnPantalla([&] { GiraEnSitio(Posicion, centro, angulo); });
}

void PUNTOD::ESCALA(const PUNTO_PLANO& base, float factor) {
    CambiaEnPantalla([&] { EscalaPunto(Posicion, base, factor); });
}

void PUNTOD::DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { DesplazaPunto(Posicion, desde, hasta); });
}

void PUNTOD::ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { EstiraPunto(Posicion, w1, w2, desde, hasta); });
}

// The mirror image is worked out in a copy because PUNTO_SIMETRICO can fail; a zero result leaves
// both the point and the screen untouched.
void PUNTOD::SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    PUNTOD c(*this);
    if (!PUNTO_SIMETRICO(c.Posicion, Posicion, a, b)) return;
    MODIFICA(c);
}

// The last argument is ignored: a point cannot cross a window partly, so inside and crossing
// selection give the same answer.
int PUNTOD::EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int) { return PUNTO_EN_RECTANGULO(Posicion, w1, w2); }

// A point has no size, so both corners of its box coincide.
void PUNTOD::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) { minimo = maximo = Posicion; }

// The incoming value of p is not used, since a point offers just one candidate, and the search
// succeeds every time.
int PUNTOD::PUNTO_CERCANO(PUNTO_PLANO& p) {
    p = Posicion;
    return 1;
}

// Source and destination are the same variable, so the position is replaced in place. Unlike the
// edits above, this does no screen update, and Z stays as it is.
void PUNTOD::TRANSFORMA(const TRANSFORMACION_INSERCION& t) { TRANSFORMA_PUNTO(Posicion, Posicion, t); }
// A point has no simpler parts, so it breaks down into a copy of itself.
void PUNTOD::DESCOMPONE(ListaEntidades& lista) { lista.push_back(Copia()); }
void PUNTOD::AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) { TRANSFORMA_AFIN_PUNTO(Posicion, Posicion, eje, par); }

// ---- Presentation and picture --------------------------------------------------

void MEDIO_EN_PUNTO::ASIGNA(const BASE_ENTIDAD& e) {
    // The base data is copied before the kind is tested, unlike in PUNTOD: an entity of another
    // kind still hands over its base part, while file, position and index stay.
    BASE_ENTIDAD::ASIGNA(e);
    if (const auto* m = dynamic_cast<const MEDIO_EN_PUNTO*>(&e)) {
        Fichero = m->Fichero;
        Punto = m->Punto;
        Indice = m->Indice;
    }
}

std::string MEDIO_EN_PUNTO::LISTA() {
    std::string t;
    ListaCapaYHandle(t, std::string(Titulo()) + " en el punto : (" + FormatoG(Punto.X) + "," + FormatoG(Punto.Y) + ")");
    t += "Fichero : " + Fichero + "\n";
    t += "Indice : " + std::to_string(Indice) + "\n";
    return t;
}

// The order of the tests matters: a plot gets a dot even during step-by-step drawing, the medium
// itself is shown only on screen in that mode, and otherwise a marker stands for it.
void MEDIO_EN_PUNTO::REPRESENTA(int modo, SALIDA_HPGL* salida) {
    if (!Visible()) return;
    PUNTO_PLANO pixel = Punto;
    MUNDO_A_PANTALLA(pixel);
    if (salida) PuntoHPGL(*salida, pixel, CAPAS().DaColor(Capa));
    else if (EDITOR().DibujoPasoAPaso) Reproduce();
    else Marcador(*this, pixel, modo);
}

// The editor runs the show or paints the picture; the core opens nothing itself.
void PRESENTACIOND::Reproduce() { SERVICIOS().MuestraPresentacion(Fichero, Indice); }
// The picture receives the world position, not the pixel computed in REPRESENTA; a presentation
// receives its index and no position.
void IMAGEND::Reproduce() { SERVICIOS().MuestraImagen(Fichero, Punto); }

void MEDIO_EN_PUNTO::MODIFICA(const BASE_ENTIDAD& e) {
    CambiaEnPantalla([&] { ASIGNA(e); });
}

void MEDIO_EN_PUNTO::GIRA(const PUNTO_PLANO& centro, float angulo) {
    CambiaEnPantalla([&] { GiraEnSitio(Punto, centro, angulo); });
}

void MEDIO_EN_PUNTO::ESCALA(const PUNTO_PLANO& base, float factor) {
    CambiaEnPantalla([&] { EscalaPunto(Punto, base, factor); });
}

void MEDIO_EN_PUNTO::DESPLAZA(const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { DesplazaPunto(Punto, desde, hasta); });
}

void MEDIO_EN_PUNTO::ESTIRA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, const PUNTO_PLANO& desde, const PUNTO_PLANO& hasta) {
    CambiaEnPantalla([&] { EstiraPunto(Punto, w1, w2, desde, hasta); });
}

void MEDIO_EN_PUNTO::SIMETRIA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    // Copia() is used because this code serves more than one concrete class; the copy has the same
    // kind as this object, which is what makes the static_cast below valid.
    auto c = Copia();
    auto& m = static_cast<MEDIO_EN_PUNTO&>(*c);
    // On failure the copy is dropped and the entity keeps its position.
    if (!PUNTO_SIMETRICO(m.Punto, Punto, a, b)) return;
    MODIFICA(m);
}

int MEDIO_EN_PUNTO::EN_VENTANA(const PUNTO_PLANO& w1, const PUNTO_PLANO& w2, int) {
    return PUNTO_EN_RECTANGULO(Punto, w1, w2);
}

void MEDIO_EN_PUNTO::LIMITES(PUNTO_PLANO& minimo, PUNTO_PLANO& maximo) { minimo = maximo = Punto; }

int MEDIO_EN_PUNTO::PUNTO_CERCANO(PUNTO_PLANO& p) {
    p = Punto;
    return 1;
}

void MEDIO_EN_PUNTO::TRANSFORMA(const TRANSFORMACION_INSERCION& t) { TRANSFORMA_PUNTO(Punto, Punto, t); }
void MEDIO_EN_PUNTO::DESCOMPONE(ListaEntidades& lista) { lista.push_back(Copia()); }
void MEDIO_EN_PUNTO::AFIN(const PUNTO_PLANO eje[2], const PUNTO_PLANO par[2]) {
    TRANSFORMA_AFIN_PUNTO(Punto, Punto, eje, par);
}

}  // namespace cad
