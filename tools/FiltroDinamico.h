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

// Drawing X, Y of 'punto' to pixels of the rectangle (reals, y downwards), in
// place and into 'salida'; Z unchanged. Returns the converted point.
TPunto ConviertePuntoAPantalla(TLIMITESZOOM ventana, TPunto& punto, TPunto& salida, TRectanguloPantalla r);
// The inverse: pixels of the rectangle to drawing X, Y, in place and into
// 'salida'; Z becomes 0. Returns the converted point.
TPunto ConviertePantallaAPunto(TLIMITESZOOM ventana, TPunto& punto, const TPUNTODEVISTA* vista, TPunto& salida,
                               TRectanguloPantalla r);

// Colour 0x00BBGGRR of a stress ratio (0 none, 1 = 100 %), interpolated on twelve stops.
std::uint32_t ColorEscalaTensiones(float ratio);
