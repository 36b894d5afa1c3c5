/*
 * Each drawing call becomes a text line in `lineas`, which Texto joins with CR LF. Before its own
 * line, a call passes through the Anota helpers for the tools it uses; they compare the public
 * pen, brush or font with the copy last written and add a line when it differs. Text measures are
 * computed from the font size alone, so the same calls give the same text on any machine.
 */
#include "platform/ui/LienzoGrabador.h"

#include <charconv>

namespace plataforma {

namespace {

// These three tables are indexed by the enum value, so their order must follow the declarations in
// Lienzo.h; a new enumerator needs its word at the same place.
const char* const kEstilosPluma[] = {"solido", "rayas", "puntos", "rayapunto", "rayapuntopunto", "invisible"};
const char* const kModosPluma[] = {"copia",  "noxor",          "xor",           "negro",          "blanco",
                                   "nada",   "invierte",       "nocopia",       "mezclaplumano",  "mascaraplumano",
                                   "mezclanopluma", "mascaranopluma", "mezcla", "nomezcla", "mascara", "nomascara"};
const char* const kEstilosBrocha[] = {"solido",          "vacio",         "horizontal", "vertical",
                                      "diagonaladelante", "diagonalatras", "cruz",       "cruzdiagonal"};

template <size_t N, typename E>
const char* Nombre(const char* const (&nombres)[N], E valor) {
    // A negative value turns into a huge unsigned index here, so it too ends as "?".
    const auto i = static_cast<size_t>(valor);
    return i < N ? nombres[i] : "?";
}

std::string Entero(int n) {
    char b[16];
    auto [fin, ec] = std::to_chars(b, b + sizeof b, n);
    return std::string(b, fin);
}

// Colours as the class library writes them: $00BBGGRR.
std::string Color(TColor c) {
    char b[8];
    // The mask leaves at most six hex digits, which fit the buffer and keep the padding count
    // below positive: 0x0000FF gives "ff", then "$000000FF".
    auto [fin, ec] = std::to_chars(b, b + sizeof b, c & 0xFFFFFF, 16);
    std::string h(b, fin);
    for (char& ch : h) ch = static_cast<char>(ch >= 'a' && ch <= 'f' ? ch - 32 : ch);
    return "$" + std::string(8 - h.size(), '0') + h;
}

std::string Puntos(std::span<const PuntoPixel> puntos) {
    std::string l;
    for (const auto& p : puntos) l += " " + Entero(p.x) + "," + Entero(p.y);
    return l;
}

// Adding 36, half of 72, rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11.
int AlturaFuente(const Fuente& f) { return f.alturaPixeles > 0 ? f.alturaPixeles : (f.tamano * 96 + 36) / 72; }

}  // namespace

void LienzoGrabador::AnotaPluma() {
    // An empty optional equals no pen, so the first use is written even when the pen still has its
    // default values.
    if (plumaEscrita == pluma) return;
    plumaEscrita = pluma;
    lineas.push_back("Pluma " + Color(pluma.color) + " " + Entero(pluma.ancho) + " " +
                     Nombre(kEstilosPluma, pluma.estilo) + " " + Nombre(kModosPluma, pluma.modo));
}

void LienzoGrabador::AnotaBrocha() {
    if (brochaEscrita == brocha) return;
    brochaEscrita = brocha;
    lineas.push_back("Brocha " + Color(brocha.color) + " " + Nombre(kEstilosBrocha, brocha.estilo));
}

void LienzoGrabador::AnotaFuente() {
    if (fuenteEscrita == fuente) return;
    fuenteEscrita = fuente;
    std::string l = "Fuente \"" + fuente.nombre + "\" " + Entero(fuente.tamano) + " " + Color(fuente.color);
    if (fuente.alturaPixeles > 0) l += " " + Entero(fuente.alturaPixeles) + "px";
    if (fuente.negrita) l += " negrita";
    if (fuente.cursiva) l += " cursiva";
    lineas.push_back(std::move(l));
}

void LienzoGrabador::Anota(const char* operacion, std::initializer_list<int> numeros) {
    std::string l = operacion;
    const char* separador = " ";
    for (int n : numeros) {
        l += separador;
        l += Entero(n);
        separador = ",";
    }
    lineas.push_back(std::move(l));
}

void LienzoGrabador::MoveTo(int x, int y) {
    Lienzo::MoveTo(x, y);
    Anota("MoveTo", {x, y});
}

void LienzoGrabador::LineTo(int x, int y) {
    AnotaPluma();
    posicion = {x, y};
    Anota("LineTo", {x, y});
}

void LienzoGrabador::Polyline(std::span<const PuntoPixel> puntos) {
    AnotaPluma();
    lineas.push_back("Polyline" + Puntos(puntos));
}

void LienzoGrabador::Polygon(std::span<const PuntoPixel> puntos) {
    AnotaPluma();
    AnotaBrocha();
    lineas.push_back("Polygon" + Puntos(puntos));
}

void LienzoGrabador::Rectangle(int x1, int y1, int x2, int y2) {
    AnotaPluma();
    AnotaBrocha();
    Anota("Rectangle", {x1, y1, x2, y2});
}

void LienzoGrabador::Ellipse(int x1, int y1, int x2, int y2) {
    AnotaPluma();
    AnotaBrocha();
    Anota("Ellipse", {x1, y1, x2, y2});
}

void LienzoGrabador::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    AnotaPluma();
    Anota("Arc", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void LienzoGrabador::TextOut(int x, int y, const std::string& texto) {
    AnotaFuente();
    AnotaBrocha();
    Anota("TextOut", {x, y});
    // Anota has just added the TextOut line, so back() is that line and not a font or brush line.
    lineas.back() += " \"" + texto + "\"";
    posicion = {x + TextWidth(texto), y};
}

// The metric queries are not written: they draw nothing, and whatever the
// caller draws with their answers is.
int LienzoGrabador::TextWidth(const std::string& texto) {
    // Half the height, rounded up, per byte: at 8 points the height is 11, a character takes 6,
    // and "Hola" measures 24.
    return static_cast<int>(texto.size()) * ((AlturaFuente(fuente) + 1) / 2);
}

int LienzoGrabador::TextHeight(const std::string&) { return AlturaFuente(fuente); }

void LienzoGrabador::FillRect(const RectanguloPixel& r) {
    AnotaBrocha();
    Anota("FillRect", {r.izquierda, r.arriba, r.derecha, r.abajo});
}

std::string LienzoGrabador::Texto() const {
    std::string t;
    for (const auto& l : lineas) t += l + "\r\n";
    return t;
}

void LienzoGrabador::Vacia() {
    // Forgetting the written tools as well makes the next recording state them again; the current
    // tools and the pen position stay.
    lineas.clear();
    plumaEscrita.reset();
    brochaEscrita.reset();
    fuenteEscrita.reset();
}

}  // namespace plataforma
