/*
 * Draws lines, dashes, polygons and point markers on a canvas and keeps the view state they share:
 * pen colour, drawing mode, area and the last message. Entities set the pen through the PON_
 * functions, which reach the canvas if there is one, and then call a primitive, which reads the
 * area and mode from EDITOR(). Dashed strokes are cut into solid segments here, and mode 15
 * switches the pen to not-xor for the length of a call. Prompts and labels go through SERVICIOS(),
 * which falls back on a scripted object until the editor installs its own.
 */
#include "cad/core/entities/Editor.h"

#include "cad/core/entities/Dibujo.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

namespace cad {

using plataforma::EstiloPluma;
using plataforma::Lienzo;
using plataforma::ModoPluma;

// plumaSeleccionada starts at INT_MIN, so the first selection is written even for pen 0. The pen
// is lifted before the change, so no stroke is left down across it.
void SELECCIONA_PLUMA_HPGL(SALIDA_HPGL& f, int pluma) {
    if (pluma == f.plumaSeleccionada) return;
    f.Escribe("PU;SP" + std::to_string(pluma) + ";");
    f.plumaSeleccionada = pluma;
}

// The prompt is recorded before the queue is looked at, so it is kept even when no answer is left.
// An answer other than 1 is used up too, but p then keeps its old value.
int ServiciosGuion::PidePunto(const std::string& pregunta, PUNTO_PLANO& p, const PUNTO_PLANO*) {
    preguntas.push_back(pregunta);
    if (puntos.empty()) return 0;
    const Respuesta r = puntos.front();
    puntos.pop_front();
    if (r.respuesta == 1) p = r.punto;
    return r.respuesta;
}

// Uses find because operator[] would add an empty label, which a const method cannot do.
std::string ServiciosGuion::DaEtiqueta(int etiqueta) const {
    const auto i = etiquetas.find(etiqueta);
    return i == etiquetas.end() ? std::string() : i->second;
}

int ServiciosGuion::MuestraPresentacion(const std::string& fichero, int indice) {
    reproducciones.push_back("PRESENTACION " + fichero + " " + std::to_string(indice));
    return 1;
}

void ServiciosGuion::MuestraImagen(const std::string& fichero, const PUNTO_PLANO& punto) {
    reproducciones.push_back("IMAGEN " + fichero + " " + FormatoG(punto.X) + "," + FormatoG(punto.Y));
}

ESTADO_EDITOR& EDITOR() {
    static ESTADO_EDITOR estado;
    return estado;
}

// The pointer is read at each call, so newly installed services take effect at once. The fallback
// is static: queued points and recorded prompts last from one call to the next.
ServiciosEditor& SERVICIOS() {
    static ServiciosGuion sinEditor;
    ServiciosEditor* s = EDITOR().Servicios;
    return s ? *s : sinEditor;
}

void PON_MODO_DIBUJO(int modo) { EDITOR().ModoDibujo = modo; }

namespace {

// White, colour 7 of the DXF index (and what black layers are written as),
// draws black: the drawing area and the paper are white.
plataforma::TColor ColorSobreBlanco(int color) {
    return color == 0xFFFFFF ? 0x000000 : static_cast<plataforma::TColor>(color);
}

}  // namespace

// The state keeps the colour as given and the canvas pen gets the mapped one: after 0xFFFFFF,
// DA_COLOR_PLUMA still answers 0xFFFFFF while the pen draws 0x000000. Code that takes its colour
// from the state must map it again, as DIBUJA_POLIGONO does.
void PON_COLOR_PLUMA(int color) {
    EDITOR().ColorPluma = color;
    if (Lienzo* l = EDITOR().Lienzo) l->pluma.color = ColorSobreBlanco(color);
}

int DA_COLOR_PLUMA() { return EDITOR().ColorPluma; }

void PON_GROSOR_PLUMA(int ancho) {
    if (Lienzo* l = EDITOR().Lienzo) l->pluma.ancho = ancho;
}

void PON_TIPO_LINEA_PLUMA(int codigo) {
    if (Lienzo* l = EDITOR().Lienzo)
        l->pluma.estilo = codigo == 2 ? EstiloPluma::Rayas : codigo == 3 ? EstiloPluma::RayaPunto : EstiloPluma::Solido;
}

double DA_ANCHO_AREA() { return EDITOR().Area.ancho; }
double DA_ALTO_AREA() { return EDITOR().Area.alto; }

void ESPERA_MILISEGUNDOS(float milisegundos) {
    if (EDITOR().Espera) {
        EDITOR().Espera(milisegundos);
        return;
    }
    // Without a replacement clock this spins until the time is up, holding the calling thread.
    const auto inicio = std::chrono::steady_clock::now();
    while (std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - inicio).count() <= milisegundos) {
    }
}

// Paints the area inside its margins. Brush and pen stay white afterwards, so a pen colour must be
// set before the next stroke.
void LIMPIA_AREA(Lienzo& lienzo) {
    const AREA_DIBUJO& a = EDITOR().Area;
    lienzo.brocha.color = 0xFFFFFF;
    lienzo.brocha.estilo = plataforma::EstiloBrocha::Solido;
    lienzo.pluma.color = 0xFFFFFF;
    lienzo.FillRect({a.margenIzquierdo, a.margenSuperior, PIXEL_ENTERO(a.ancho) - a.margenDerecho,
                     PIXEL_ENTERO(a.alto) - a.margenInferior});
}

namespace {

// A segment in whole pixels: move to the first point, line to the second.
void Segmento(Lienzo& lienzo, double x1, double y1, double x2, double y2) {
    lienzo.MoveTo(PIXEL_ENTERO(x1), PIXEL_ENTERO(y1));
    lienzo.LineTo(PIXEL_ENTERO(x2), PIXEL_ENTERO(y2));
}

// Dash-dot stays with the canvas pen; the dashed style alone is cut up here. DIBUJA_TRAZOS draws
// its dashes with Segmento, so the two do not call each other in a circle.
void Trazo(Lienzo& lienzo, double x1, double y1, double x2, double y2) {
    if (lienzo.pluma.estilo == EstiloPluma::Rayas)
        DIBUJA_TRAZOS(lienzo, PIXEL_ENTERO(x1), PIXEL_ENTERO(y1), PIXEL_ENTERO(x2), PIXEL_ENTERO(y2));
    else
        Segmento(lienzo, x1, y1, x2, y2);
}

// The part [t0, t1] of the segment a + t·u (0 <= t <= len) that lies in the
// rectangle (Liang–Barsky); false when none does.
bool TramoVisible(double ax, double ay, double ux, double uy, double len, double xmin, double ymin, double xmax,
                  double ymax, double& t0, double& t1) {
    // u must have length 1 for t to be a distance. From a = (-50, 10) with u = (1, 0) and len 200,
    // in a rectangle from 0 to 100 both ways, the left side raises t0 to 50 and the right side
    // lowers t1 to 150.
    t0 = 0.0, t1 = len;
    const double p[4] = {-ux, ux, -uy, uy};
    const double q[4] = {ax - xmin, xmax - ax, ay - ymin, ymax - ay};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: dividing is impossible, and it lies wholly
        // inside the side or wholly outside, which the sign of q tells.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
    }
    return t0 <= t1;
}

// Draws with the pen in not-xor while the drawing mode is 15, as erasing needs.
class PlumaNoXor {
public:
    // The mode is tested once and remembered, so the destructor undoes exactly what was done here
    // even if the drawing mode changes in between.
    explicit PlumaNoXor(Lienzo& l) : lienzo(l), modo(l.pluma.modo), activa(EDITOR().ModoDibujo == 15) {
        if (activa) lienzo.pluma.modo = ModoPluma::NoXor;
    }
    ~PlumaNoXor() {
        if (activa) lienzo.pluma.modo = modo;
    }

private:
    Lienzo& lienzo;
    ModoPluma modo;
    bool activa;
};

}  // namespace

// When animated, strokes growing from the first point come before the whole line. They overlap, so
// they are drawn before noXor exists: in not-xor each would undo pixels of the one before.
void DIBUJA_LINEA(Lienzo& lienzo, bool animar, float x1, float y1, float x2, float y2) {
    if (animar) {
        const PUNTO_PLANO a{x1, y1}, b{x2, y2};
        const double len = DISTANCIA_PUNTOS(a, b);
        const double diagonal = std::hypot(DA_ANCHO_AREA(), DA_ALTO_AREA());
        // Steps follow the line's share of the area's diagonal: with 25 parts, a line of 400 on a
        // diagonal of 1000 takes 10. An area without size gives none, and the clamp comes before
        // the conversion because a double too large for an int has no defined result.
        const double pasos = diagonal > 0.0 ? EDITOR().PartesAnimacion * len / diagonal : 0.0;
        const int n = static_cast<int>(std::clamp(pasos, 0.0, static_cast<double>(MAXIMO_PASOS_ANIMACION)));
        const double direccion = ANGULO_PUNTOS(a, b);
        for (int i = 1; i <= n; ++i) {
            PUNTO_PLANO parcial;
            PUNTO_POLAR(a, parcial, 1.0f, i * len / n, direccion);
            Trazo(lienzo, x1, y1, parcial.X, parcial.Y);
            ESPERA_MILISEGUNDOS(10.0f);
        }
    }
    PlumaNoXor noXor(lienzo);
    Trazo(lienzo, x1, y1, x2, y2);
}

// Solid dashes TamanoTrazo long every 1.5 × TamanoTrazo, the last cut at the
// end; only the dashes that can reach the area are drawn, so a line running far
// off the screen costs no more than one across it.
void DIBUJA_TRAZOS(Lienzo& lienzo, int x1, int y1, int x2, int y2) {
    const EstiloPluma estilo = lienzo.pluma.estilo;
    lienzo.pluma.estilo = EstiloPluma::Solido;
    const PUNTO_PLANO inicio{static_cast<double>(x1), static_cast<double>(y1)};
    const PUNTO_PLANO fin{static_cast<double>(x2), static_cast<double>(y2)};
    const double len = DISTANCIA_PUNTOS(inicio, fin);
    // At least 1, or the step below could be 0 and the loop would not advance.
    const double trazo = std::max(1, DibujoActual().TamanoTrazo);
    const double a = ANGULO_PUNTOS(inicio, fin);
    double t0, t1;
    const double margen = 2.0 * trazo;
    if (len > 0.0 && TramoVisible(inicio.X, inicio.Y, (fin.X - inicio.X) / len, (fin.Y - inicio.Y) / len, len,
                                  -margen, -margen, DA_ANCHO_AREA() + margen, DA_ALTO_AREA() + margen, t0, t1)) {
        const double paso = 1.5 * trazo;
        // Dashes are counted from the line's start, so clipping does not shift the pattern. With
        // dashes of 10 and t0 = 50, k starts at floor(40 / 15) = 2, the dash from 30 to 40; taking
        // off one dash length catches a dash that begins before t0 and reaches past it.
        for (double k = std::max(0.0, std::floor((t0 - trazo) / paso)); k * paso < len && k * paso <= t1; k += 1.0) {
            PUNTO_PLANO c, e;
            PUNTO_POLAR(inicio, c, 1.0f, k * paso, a);
            PUNTO_POLAR(c, e, 1.0f, trazo, a);
            if (DISTANCIA_PUNTOS(inicio, e) > len) e = fin;
            Segmento(lienzo, c.X, c.Y, e.X, e.Y);
        }
    }
    lienzo.pluma.estilo = estilo;
}

// Fills with the pen colour and puts the caller's brush colour back. With a dashed pen just the
// outline is drawn, since the dashes are separate segments that enclose nothing to fill.
void DIBUJA_POLIGONO(Lienzo& lienzo, const PUNTO_PLANO* puntos, int numero) {
    if (numero < 1) return;
    PlumaNoXor noXor(lienzo);
    const plataforma::TColor brocha = lienzo.brocha.color;
    lienzo.brocha.color = ColorSobreBlanco(DA_COLOR_PLUMA());
    std::vector<plataforma::PuntoPixel> pixeles;
    pixeles.reserve(static_cast<size_t>(numero));
    for (int i = 0; i < numero; ++i) pixeles.push_back({PIXEL_ENTERO(puntos[i].X), PIXEL_ENTERO(puntos[i].Y)});
    if (lienzo.pluma.estilo == EstiloPluma::Rayas) {
        for (int i = 0; i < numero; ++i) {
            const auto& p = pixeles[static_cast<size_t>(i)];
            // The remainder closes the outline: with 4 points the last side joins point 3 to point
            // 0.
            const auto& q = pixeles[static_cast<size_t>((i + 1) % numero)];
            DIBUJA_TRAZOS(lienzo, p.x, p.y, q.x, q.y);
        }
    } else {
        lienzo.Polygon(pixeles);
    }
    lienzo.brocha.color = brocha;
}

void DIBUJA_PUNTO(Lienzo& lienzo, float x, float y, int color, const BASE_ENTIDAD* entidad) {
    lienzo.pluma.color = static_cast<plataforma::TColor>(color);
    // Without an entity the style is 0, which gives the small dot alone; 34 adds a circle and a
    // cross, and other styles draw nothing.
    const int estilo = entidad ? DibujoActual().EstiloPunto : 0;
    const int medida = entidad ? DibujoActual().MedidaPunto : 0;
    if (estilo != 0 && estilo != 34) return;
    PlumaNoXor noXor(lienzo);
    lienzo.Ellipse(PIXEL_ENTERO(x - 1.0), PIXEL_ENTERO(y - 1.0), PIXEL_ENTERO(x + 1.0), PIXEL_ENTERO(y + 1.0));
    if (estilo != 34) return;
    // For a size of 10 the circle has radius 5 and the arms reach 9 to each side, so the cross
    // stands out of the circle.
    const int r = medida / 2;
    lienzo.Ellipse(PIXEL_ENTERO(x - r), PIXEL_ENTERO(y - r), PIXEL_ENTERO(x + r), PIXEL_ENTERO(y + r));
    const double brazo = 0.9 * medida;
    Segmento(lienzo, x - brazo, y, x + brazo, y);
    Segmento(lienzo, x, y - brazo, x, y + brazo);
}

// The second point is asked for only after a first answer of 1, with the first point as base;
// otherwise the first answer is returned and segundo is left alone.
int PIDE_DOS_PUNTOS(PUNTO_PLANO& primero, PUNTO_PLANO& segundo) {
    const int r = SERVICIOS().PidePunto("Primer punto :", primero, nullptr);
    if (r != 1) return r;
    return SERVICIOS().PidePunto("Segundo punto :", segundo, &primero);
}

void ESCRIBE_MENSAJE(const std::string& texto, int modo, int fila, int sube) {
    ServiciosEditor& s = SERVICIOS();
    if (fila > 10) {
        const auto marca = texto.find("@@||%");
        EDITOR().Mensaje = marca == std::string::npos ? texto : texto.substr(0, marca);
        // Label 1 must be read before it is overwritten below, or both lines would show the new
        // text.
        if (sube == 1) s.PonEtiqueta(2, s.DaEtiqueta(1));
        s.PonEtiqueta(1, EDITOR().Mensaje);
    } else if (modo != 0) {
        s.PonEtiqueta(4, texto);
    }
}

// The area's height serves as the row, which selects the command line whenever the area is more
// than 10 pixels high. In a lower one mode 0 writes nothing.
void MENSAJE_ORDEN(const std::string& texto, int sube) {
    ESCRIBE_MENSAJE(texto, 0, PIXEL_ENTERO(DA_ALTO_AREA()), sube);
}

void INTERCAMBIA_PUNTOS(PUNTO_PLANO& a, PUNTO_PLANO& b) { std::swap(a, b); }
void INTERCAMBIA_REALES(float& a, float& b) { std::swap(a, b); }
// The comparison is exact, so the mark must stay a double: 1e20 passed through a float no longer
// equals it.
int PUNTO_DEFINIDO(const PUNTO_PLANO& p) { return p.X == 1e20 || p.Y == 1e20 ? 0 : 1; }

// to_chars writes no closing zero, so the string is built up to r.ptr. Six significant digits:
// 1234567 gives "1.23457e+06" and 0.5 gives "0.5".
std::string FormatoG(double x) {
    char b[40];
    const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 6);
    return std::string(b, r.ptr);
}

std::string FormatoX(int x) {
    char b[16];
    // The cast writes negative numbers by their bits, so -1 gives "ffffffff" and not a minus sign.
    const auto r = std::to_chars(b, b + sizeof b, static_cast<unsigned>(x), 16);
    return std::string(b, r.ptr);
}

}  // namespace cad
