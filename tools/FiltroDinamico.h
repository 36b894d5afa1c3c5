// Screen mapping and the stress colour scale of the structure viewer: drawing
// coordinates to pixels and back, and the colour of a stress ratio.
#pragma once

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

// The mapping of one window onto one rectangle, worked out once so that a
// paint converts its many points without doing it again per point; the two
// conversions below go through it.
class TMapaPantalla {
public:
    TMapaPantalla(TLIMITESZOOM ventana, TRectanguloPantalla r);
    // Drawing X, Y to pixels (reals, y downwards).
    void APantalla(double x, double y, double& px, double& py) const
    {
        px = w * (x - x1) / (x2 - x1);
        py = h - h * (y - y1) / (y2 - y1);
    }
    void APunto(double px, double py, double& x, double& y) const
    {
        x = x1 + (x2 - x1) * px / w;
        y = y1 + (y2 - y1) * (h - py) / h;
    }

private:
    double w = 1, h = 1, x1 = 0, y1 = 0, x2 = 1, y2 = 1;
};

// Drawing X, Y of 'punto' to pixels of the rectangle (reals, y downwards), in
// place and into 'salida'; Z unchanged. Returns the converted point.
TPunto ConviertePuntoAPantalla(TLIMITESZOOM ventana, TPunto& punto, TPunto& salida, TRectanguloPantalla r);
// The inverse: pixels of the rectangle to drawing X, Y, in place and into
// 'salida'; Z becomes 0. Returns the converted point.
TPunto ConviertePantallaAPunto(TLIMITESZOOM ventana, TPunto& punto, const TPUNTODEVISTA* vista, TPunto& salida,
                               TRectanguloPantalla r);

// Colour 0x00BBGGRR of a stress ratio (0 none, 1 = 100 %), interpolated on twelve stops.
std::uint32_t ColorEscalaTensiones(float ratio);
