// Screen mapping and the stress colour scale of the structure viewer: drawing
// coordinates to pixels and back, and the colour of a stress ratio.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/geometria/Punto.h"
#include "model/Unidades.h"

// A rectangle in pixels; width Right − Left, height Bottom − Top.
struct TRectanguloPantalla {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// Two doubles worked as one (the x and y of a point): each lane does the
// scalar arithmetic, so the results are the same bits, with one division
// for both.
using ParReales = double __attribute__((vector_size(16)));

// The mapping of one window onto one rectangle, worked out once so that a
// paint converts its many points without doing it again per point; the two
// conversions below go through it.
class TMapaPantalla {
public:
    TMapaPantalla(TLIMITESZOOM ventana, TRectanguloPantalla r);
    // Drawing X, Y to pixels (reals, y downwards).
    void APantalla(double x, double y, double& px, double& py) const
    {
        const ParReales q = APantalla(ParReales{x, y});
        px = q[0];
        py = q[1];
    }
    // The same for a point as a pair: {px, py}, that is
    // px = w (x - x1) / (x2 - x1), py = h - h (y - y1) / (y2 - y1).
    ParReales APantalla(ParReales p) const
    {
        const ParReales q = escala * (p - origen) / lado;
        return ParReales{q[0], h - q[1]};
    }
    void APunto(double px, double py, double& x, double& y) const
    {
        x = x1 + (x2 - x1) * px / w;
        y = y1 + (y2 - y1) * (h - py) / h;
    }

private:
    double w = 1, h = 1, x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    ParReales escala{1, 1}, origen{0, 0}, lado{1, 1};  // {w, h}, {x1, y1}, {x2 - x1, y2 - y1}
};

// Drawing X, Y of 'punto' to pixels of the rectangle (reals, y downwards), in
// place and into 'salida'; Z unchanged. Returns the converted point.
TPunto ConviertePuntoAPantalla(TLIMITESZOOM ventana, TPunto& punto, TPunto& salida, TRectanguloPantalla r);
// The inverse: pixels of the rectangle to drawing X, Y, in place and into
// 'salida'; Z becomes 0. Returns the converted point.
TPunto ConviertePantallaAPunto(TLIMITESZOOM ventana, TPunto& punto, const TPUNTODEVISTA* vista, TPunto& salida,
                               TRectanguloPantalla r);

namespace escala_tensiones {

// Stop k of the colour scale stands for the ratio k/10: red, green, blue.
struct ColorRGB {
    int R, G, B;
};
inline constexpr ColorRGB Paradas[12] = {
    {255, 255, 255}, {255, 255, 128}, {255, 255, 0}, {128, 255, 0}, {0, 255, 0},   {0, 128, 0},
    {0, 128, 255},   {0, 0, 255},     {128, 0, 128}, {255, 0, 255}, {255, 0, 0},   {255, 0, 0},
};

// Each stop and the step to the next one (none after the last), as the
// doubles the interpolation works in.
struct Tramo {
    double R, G, B, dR, dG, dB;
};
inline constexpr std::array<Tramo, 12> Tramos = [] {
    std::array<Tramo, 12> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        const ColorRGB a = Paradas[i], b = Paradas[std::min<std::size_t>(i + 1, 11)];
        t[i] = {double(a.R), double(a.G), double(a.B), double(b.R - a.R), double(b.G - a.G), double(b.B - a.B)};
    }
    return t;
}();

}  // namespace escala_tensiones

// Colour 0x00BBGGRR of a stress ratio (0 none, 1 = 100 %), interpolated on
// twelve stops. Inline: a stress band asks it for every slice.
inline std::uint32_t ColorEscalaTensiones(float ratio)
{
    // Negative ratios are below the scale: they take the first stop.
    const double s = ratio > 0.0f ? 10.0 * ratio : 0.0;
    // s >= 0: truncation is its floor.
    const int i = s < 11.0 ? static_cast<int>(s) : 11;
    const double t = s - i;
    // stop + (next - stop) t, truncated.
    const escala_tensiones::Tramo& a = escala_tensiones::Tramos[static_cast<std::size_t>(i)];
    const auto canal = [t](double x, double d) { return static_cast<std::uint32_t>(static_cast<int>(x + d * t)); };
    return canal(a.R, a.dR) | (canal(a.G, a.dG) << 8) | (canal(a.B, a.dB) << 16);
}
