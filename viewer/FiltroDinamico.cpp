// Screen mapping and the stress colour scale of the structure viewer.
#include "viewer/FiltroDinamico.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The window actually mapped onto a rectangle of w × h pixels: a flat y range
// becomes −5..5, and with equal scale the shorter side is widened from its
// minimum so that both axes share the larger scale (an empty side gets 1).
struct VentanaEfectiva {
    double x1, y1, x2, y2;
};

VentanaEfectiva Efectiva(TLIMITESZOOM v, double w, double h)
{
    if (v.MINY == v.MAXY) {
        v.MINY = -5.0f;
        v.MAXY = 5.0f;
    }
    VentanaEfectiva e{v.MINX, v.MINY, v.MAXX, v.MAXY};
    if (v.EscalaIgual) {
        const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
        double sx = dx / w, sy = dy / h;
        if (sx == 0.0) sx = 1e-20;
        if (sy == 0.0) sy = 1e-20;
        const double s = std::max(sx, sy);
        e.x2 = e.x1 + dx * s / sx;
        e.y2 = e.y1 + dy * s / sy;
        if (e.x2 == e.x1) e.x2 = e.x1 + 1.0;
        if (e.y2 == e.y1) e.y2 = e.y1 + 1.0;
    }
    // A window of no width cannot be mapped; it stands for one drawing unit.
    if (e.x2 == e.x1) e.x2 = e.x1 + 1.0;
    return e;
}

// Pixel size of a rectangle side; an empty side counts as one pixel.
double Lado(int desde, int hasta)
{
    const double n = static_cast<double>(hasta) - desde;
    return n == 0.0 ? 1.0 : n;
}

}  // namespace

TMapaPantalla::TMapaPantalla(TLIMITESZOOM ventana, TRectanguloPantalla r)
    : w(Lado(r.Left, r.Right)), h(Lado(r.Top, r.Bottom))
{
    const VentanaEfectiva e = Efectiva(ventana, w, h);
    x1 = e.x1, y1 = e.y1, x2 = e.x2, y2 = e.y2;
    escala = ParReales{w, h};
    origen = ParReales{x1, y1};
    lado = ParReales{x2 - x1, y2 - y1};
}

TPunto ConviertePuntoAPantalla(TLIMITESZOOM ventana, TPunto& punto, TPunto& salida, TRectanguloPantalla r)
{
    TMapaPantalla(ventana, r).APantalla(punto.X, punto.Y, punto.X, punto.Y);
    salida = punto;
    return punto;
}

TPunto ConviertePantallaAPunto(TLIMITESZOOM ventana, TPunto& punto, const TPUNTODEVISTA* /*vista*/, TPunto& salida,
                               TRectanguloPantalla r)
{
    TMapaPantalla(ventana, r).APunto(punto.X, punto.Y, punto.X, punto.Y);
    punto.Z = 0.0;
    salida = punto;
    return punto;
}
