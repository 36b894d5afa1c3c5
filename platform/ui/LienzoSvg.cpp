/*
 * Turns drawing calls into SVG text. Each operation reads the pen, brush and font as they stand at
 * that moment and appends finished elements to cuerpo, so state must be set before the call and
 * later shapes paint over earlier ones. LineTo starts at the shared posicion, which LineTo and
 * TextOut move on. Documento wraps what has gathered so far in the svg element and leaves it
 * untouched, so drawing can go on afterwards.
 */
#include "platform/ui/LienzoSvg.h"

#include "platform/base/Texto1252.h"

#include <charconv>
#include <cmath>

namespace plataforma {

namespace {

// Rounds to hundredths, so 12.3456 gives "12.35". to_chars ignores the locale, which keeps a
// decimal comma out of the coordinates, and picks the shorter form: 100000 comes out as "1e+05",
// which SVG accepts.
std::string Num(double v) {
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, std::round(v * 100.0) / 100.0);
    return std::string(b, r.ptr);
}

// Red sits in the low byte of a TColor, so channels are taken from the bottom up: 0x336699 becomes
// "#996633".
std::string Color(TColor c) {
    static const char* hex = "0123456789abcdef";
    std::string s = "#";
    for (int canal : {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}) s += hex[canal >> 4], s += hex[canal & 15];
    return s;
}

std::string Puntos(std::span<const PuntoPixel> puntos) {
    std::string s;
    for (const PuntoPixel& p : puntos) s += Num(p.x) + "," + Num(p.y) + " ";
    if (!s.empty()) s.pop_back();
    return s;
}

// Going byte by byte is sound because the bytes of a multibyte UTF-8 character never equal these
// ASCII signs. The quote matters for the font name, which goes inside an attribute.
std::string Escapa(const std::string& utf8) {
    std::string s;
    for (char c : utf8) {
        if (c == '<') s += "&lt;";
        else if (c == '>') s += "&gt;";
        else if (c == '&') s += "&amp;";
        else if (c == '"') s += "&quot;";
        else s += c;
    }
    return s;
}

}  // namespace

LienzoSvg::LienzoSvg(int ancho_, int alto_) : ancho(ancho_), alto(alto_) {}

std::string LienzoSvg::Trazo() const {
    if (pluma.estilo == EstiloPluma::Invisible) return " stroke=\"none\"";
    // A width of 0 would draw nothing in SVG, so the pen is at least one unit wide.
    std::string s = " stroke=\"" + Color(pluma.color) + "\" stroke-width=\"" + Num(std::max(1, pluma.ancho)) + "\"";
    if (pluma.estilo == EstiloPluma::Rayas) s += " stroke-dasharray=\"6,2\"";
    else if (pluma.estilo == EstiloPluma::Puntos) s += " stroke-dasharray=\"1,2\"";
    else if (pluma.estilo == EstiloPluma::RayaPunto) s += " stroke-dasharray=\"6,2,1,2\"";
    else if (pluma.estilo == EstiloPluma::RayaPuntoPunto) s += " stroke-dasharray=\"6,2,1,2,1,2\"";
    return s;
}

std::string LienzoSvg::Relleno() const {
    return brocha.estilo == EstiloBrocha::Vacio ? " fill=\"none\"" : " fill=\"" + Color(brocha.color) + "\"";
}

void LienzoSvg::LineTo(int x, int y) {
    if (x != posicion.x || y != posicion.y)
        cuerpo += "<line x1=\"" + Num(posicion.x) + "\" y1=\"" + Num(posicion.y) + "\" x2=\"" + Num(x) + "\" y2=\"" +
                  Num(y) + "\"" + Trazo() + "/>\n";
    posicion = {x, y};
}

void LienzoSvg::Polyline(std::span<const PuntoPixel> puntos) {
    if (puntos.size() < 2) return;
    cuerpo += "<polyline points=\"" + Puntos(puntos) + "\" fill=\"none\"" + Trazo() + "/>\n";
}

void LienzoSvg::Polygon(std::span<const PuntoPixel> puntos) {
    if (puntos.empty()) return;
    cuerpo += "<polygon points=\"" + Puntos(puntos) + "\"" + Relleno() + Trazo() + "/>\n";
}

// The right and bottom edges are exclusive: from 10 to 20 the width is 9, putting the outline on
// pixels 10 to 19. Corners may come in either order.
void LienzoSvg::Rectangle(int x1, int y1, int x2, int y2) {
    cuerpo += "<rect x=\"" + Num(std::min(x1, x2)) + "\" y=\"" + Num(std::min(y1, y2)) + "\" width=\"" +
              Num(std::abs(x2 - x1) - 1) + "\" height=\"" + Num(std::abs(y2 - y1) - 1) + "\"" + Relleno() + Trazo() +
              "/>\n";
}

void LienzoSvg::Ellipse(int x1, int y1, int x2, int y2) {
    cuerpo += "<ellipse cx=\"" + Num((x1 + x2 - 1) / 2.0) + "\" cy=\"" + Num((y1 + y2 - 1) / 2.0) + "\" rx=\"" +
              Num((std::abs(x2 - x1) - 1) / 2.0) + "\" ry=\"" + Num((std::abs(y2 - y1) - 1) / 2.0) + "\"" + Relleno() +
              Trazo() + "/>\n";
}

void LienzoSvg::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0, rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    // Screen angles, y down: counter-clockwise on the screen is a decreasing angle in SVG's frame.
    const double a0 = std::atan2(y3 - cy, x3 - cx), a1 = std::atan2(y4 - cy, x4 - cx);
    // Equal angles mean the whole ellipse, which an SVG arc cannot draw since it vanishes when its
    // ends coincide. The brush is emptied meanwhile to leave the inside unfilled, and the added 1
    // cancels the one Ellipse takes off.
    if (std::abs(a0 - a1) < 1e-12) {
        Brocha b = brocha;
        brocha.estilo = EstiloBrocha::Vacio;
        Ellipse(x1, y1, x2 + 1, y2 + 1);
        brocha = b;
        return;
    }
    // The sweep is brought into 0 to 2π to choose the large-arc flag: from 0 to -π/2 it is π/2,
    // flag 0; the other way -π/2 becomes 3π/2, flag 1.
    double barrido = a0 - a1;
    if (barrido < 0) barrido += 2 * M_PI;
    const double sx = cx + rx * std::cos(a0), sy = cy + ry * std::sin(a0);
    const double ex = cx + rx * std::cos(a1), ey = cy + ry * std::sin(a1);
    cuerpo += "<path d=\"M" + Num(sx) + "," + Num(sy) + " A" + Num(rx) + "," + Num(ry) + " 0 " +
              (barrido > M_PI ? "1" : "0") + " 0 " + Num(ex) + "," + Num(ey) + "\" fill=\"none\"" + Trazo() + "/>\n";
}

void LienzoSvg::TextOut(int x, int y, const std::string& texto) {
    const int alto = TextHeight(texto);
    // SVG places text by its baseline while y is the top, so the baseline is put at 0.8 of the
    // height: 20 high at y 100 gives 116.
    cuerpo += "<text x=\"" + Num(x) + "\" y=\"" + Num(y + alto * 0.8) + "\" font-family=\"" +
              Escapa(AUtf8(fuente.nombre)) + "\" font-size=\"" + Num(alto) + "\" fill=\"" + Color(fuente.color) +
              "\">" + Escapa(AUtf8(texto)) + "</text>\n";
    posicion = {x + TextWidth(texto), y};
}

// A positive pixel height wins; otherwise points are converted, the 36 rounding to nearest: 10
// points at 96 per inch give 996 / 72 = 13.
int LienzoSvg::TextHeight(const std::string&) {
    return fuente.alturaPixeles > 0 ? fuente.alturaPixeles : (fuente.tamano * PixelesPorPulgada() + 36) / 72;
}

// An estimate without font metrics, 0.6 of the height per byte of the unconverted text: 5 bytes at
// height 13 give 39.
int LienzoSvg::TextWidth(const std::string& texto) {
    return static_cast<int>(texto.size()) * TextHeight(texto) * 6 / 10;
}

// Covers the full extent with no outline, so 10 to 20 is 10 wide, one more than in Rectangle.
void LienzoSvg::FillRect(const RectanguloPixel& r) {
    if (brocha.estilo == EstiloBrocha::Vacio) return;
    cuerpo += "<rect x=\"" + Num(r.izquierda) + "\" y=\"" + Num(r.arriba) + "\" width=\"" + Num(r.derecha - r.izquierda) +
              "\" height=\"" + Num(r.abajo - r.arriba) + "\" fill=\"" + Color(brocha.color) + "\"/>\n";
}

std::string LienzoSvg::Documento() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           Num(ancho) + "\" height=\"" + Num(alto) + "\" viewBox=\"0 0 " + Num(ancho) + " " + Num(alto) + "\">\n" +
           cuerpo + "</svg>\n";
}

}  // namespace plataforma
