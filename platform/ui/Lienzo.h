// The canvas: the one drawing interface of the system, free of Qt so that
// drawing code without a window (viewer painting, DXF passes, tests) can
// target it. It keeps the class library's canvas rules, on which the drawing
// code relies pixel for pixel:
//   - pen, brush and font are state; set them, then draw;
//   - a line stops short of its end point, so a line whose ends coincide
//     draws nothing and joined segments touch each shared pixel once;
//   - Rectangle and Ellipse fill and outline the box (x1, y1)–(x2, y2)
//     without its right column and bottom row;
//   - the pen mode (copy, not-xor, xor) acts on lines and on the shapes'
//     outline and fill; texts and FillRect always paint in copy mode.
// Coordinates are whole pixels, y growing downwards; colours are 0x00BBGGRR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace plataforma {

using TColor = std::uint32_t;

enum class EstiloPluma : int { Solido, Rayas, Puntos, RayaPunto, RayaPuntoPunto, Invisible };
// NoXor: not (pen xor screen), the class library's "not xor"; drawing the
// same figure twice in either xor mode gives the picture back. The others are
// the rest of the sixteen raster operations of pen P on screen S: Negro 0,
// Blanco 1, Nada S, Invierte ~S, NoCopia ~P, MezclaPlumaNo P|~S,
// MascaraPlumaNo P&~S, MezclaNoPluma ~P|S, MascaraNoPluma ~P&S, Mezcla P|S,
// NoMezcla ~(P|S), Mascara P&S, NoMascara ~(P&S).
enum class ModoPluma : int {
    Copia, NoXor, Xor,
    Negro, Blanco, Nada, Invierte, NoCopia, MezclaPlumaNo, MascaraPlumaNo, MezclaNoPluma, MascaraNoPluma,
    Mezcla, NoMezcla, Mascara, NoMascara,
};
enum class EstiloBrocha : int { Solido, Vacio, Horizontal, Vertical, DiagonalAdelante, DiagonalAtras, Cruz, CruzDiagonal };

struct Pluma {
    TColor color = 0x000000;
    int ancho = 1;  // pixels; 0 draws as 1
    EstiloPluma estilo = EstiloPluma::Solido;
    ModoPluma modo = ModoPluma::Copia;
    bool operator==(const Pluma&) const = default;
};

struct Brocha {
    TColor color = 0xFFFFFF;
    EstiloBrocha estilo = EstiloBrocha::Solido;
    bool operator==(const Brocha&) const = default;
};

struct Fuente {
    std::string nombre = "Tahoma";  // code page 1252
    int tamano = 8;                 // points
    bool negrita = false;
    bool cursiva = false;
    TColor color = 0x000000;
    // When above 0, the character height in pixels, in place of `tamano`.
    int alturaPixeles = 0;
    bool operator==(const Fuente&) const = default;
};

struct PuntoPixel {
    int x = 0, y = 0;
    bool operator==(const PuntoPixel&) const = default;
};

// The right column and the bottom row lie outside, as in the class library.
struct RectanguloPixel {
    int izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
};

class Lienzo {
public:
    Pluma pluma;
    Brocha brocha;
    Fuente fuente;

    virtual ~Lienzo() = default;

    // Current position of the pen, moved by MoveTo, LineTo and TextOut.
    PuntoPixel PenPos() const { return posicion; }
    virtual void MoveTo(int x, int y) { posicion = {x, y}; }
    // Line from the pen position to (x, y), without that last pixel.
    virtual void LineTo(int x, int y) = 0;
    // Separate segments extremos[0]–extremos[1], extremos[2]–extremos[3], …:
    // each exactly a MoveTo to its start and a LineTo to its end (a dash
    // pattern starts again on each), the pen left at the last end. One call
    // for the many short lines of one pen (arrows, load outlines).
    virtual void Segmentos(std::span<const PuntoPixel> extremos)
    {
        for (std::size_t i = 0; i + 1 < extremos.size(); i += 2) {
            MoveTo(extremos[i].x, extremos[i].y);
            LineTo(extremos[i + 1].x, extremos[i + 1].y);
        }
    }
    // Four-corner shapes esquinas[4k] .. esquinas[4k + 3], each filled and
    // outlined in colores[k], in order: exactly a Polygon of each with the
    // pen's and a solid brush's colour set to its own (the pen keeps its
    // other settings; both keep the last colour). One call for the slices of
    // a stress band.
    virtual void Cuadrilateros(std::span<const PuntoPixel> esquinas, std::span<const TColor> colores)
    {
        for (std::size_t k = 0; k < colores.size() && 4 * k + 3 < esquinas.size(); ++k) {
            pluma.color = brocha.color = colores[k];
            brocha.estilo = EstiloBrocha::Solido;
            Polygon(esquinas.subspan(4 * k, 4));
        }
    }
    // Joined segments through the points; the pen position is not used or moved.
    virtual void Polyline(std::span<const PuntoPixel> puntos) = 0;
    // Closed polygon filled with the brush and outlined with the pen.
    virtual void Polygon(std::span<const PuntoPixel> puntos) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Arc of the ellipse in the box (x1, y1)–(x2, y2), counter-clockwise on the
    // screen from the ray towards (x3, y3) to the ray towards (x4, y4); equal
    // rays give the whole ellipse.
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    // Text (code page 1252) with its top-left corner at (x, y) in the font's
    // colour, on the brush colour when the brush is solid; the pen position
    // moves to the end of the text.
    virtual void TextOut(int x, int y, const std::string& texto) = 0;
    virtual int TextWidth(const std::string& texto) = 0;
    virtual int TextHeight(const std::string& texto) = 0;
    // Fills with the brush only, no outline.
    virtual void FillRect(const RectanguloPixel& r) = 0;
    // Dots per inch of the device, which turn points into pixels.
    virtual int PixelesPorPulgada() const { return 96; }

protected:
    PuntoPixel posicion;
};

}  // namespace plataforma
