// The full-width crosshair of the drawing area, drawn in not-xor so that
// drawing it twice at one place removes it.
#include "cad/editor/nucleo/Quillar.h"

#include <algorithm>
#include <string>

namespace cad {

namespace {

void DibujaCruz(int columna, int fila) {
    plataforma::Lienzo* l = EDITOR().Lienzo;
    if (!l || columna == -9999 || fila == -9999) return;
    const AREA_DIBUJO& a = EDITOR().Area;
    PON_MODO_DIBUJO(15);
    // Always black: in not-xor a black pen inverts, so the second drawing
    // removes the first whatever colour the last entity left on the pen.
    l->pluma.color = 0;
    l->pluma.ancho = 1;
    l->pluma.estilo = plataforma::EstiloPluma::Solido;
    DIBUJA_LINEA(*l, false, static_cast<float>(columna), static_cast<float>(a.margenSuperior), static_cast<float>(columna),
                 a.alto - static_cast<float>(a.margenInferior));
    DIBUJA_LINEA(*l, false, static_cast<float>(a.margenIzquierdo), static_cast<float>(fila),
                 a.ancho - static_cast<float>(a.margenDerecho), static_cast<float>(fila));
    PON_MODO_DIBUJO(4);
}

}  // namespace

void INICIA_CURSOR(CURSOR_PANTALLA& c) {
    c.Columna = c.Fila = -9999;
    c.Mostrado = 1;
    c.OmitirSiguiente = 1;
}

void MUESTRA_CURSOR(CURSOR_PANTALLA& c) {
    if (c.Mostrado == 1) return;
    BOMBEA(false);
    c.Mostrado = 1;
    DibujaCruz(c.Columna, c.Fila);
}

void OCULTA_CURSOR(CURSOR_PANTALLA& c) {
    if (c.Mostrado == 0) return;
    c.Mostrado = 0;
    DibujaCruz(c.Columna, c.Fila);
}

void MUEVE_CURSOR(CURSOR_PANTALLA& c, int x, int y) {
    if (c.Mostrado == 0) return;
    const AREA_DIBUJO& a = EDITOR().Area;
    const bool fuera = x < a.margenIzquierdo || x > a.ancho - a.margenDerecho || y < a.margenSuperior ||
                       y > a.alto - a.margenInferior;
    if (!fuera) {
        AJUSTA_PIXEL_A_SALTO(x, y);
        PUNTO_PLANO p{static_cast<double>(x), static_cast<double>(y)};
        PANTALLA_A_MUNDO(p, 0);
        MUNDO_A_PANTALLA(p);
        const int nx = PIXEL_ENTERO(p.X), ny = PIXEL_ENTERO(p.Y);
        if ((nx != c.Columna || ny != c.Fila) && c.OmitirSiguiente != 1) {
            PON_COLOR_PLUMA(0);
            DibujaCruz(c.Columna, c.Fila);
            DibujaCruz(nx, ny);
            c.Columna = nx, c.Fila = ny;
        }
    }
    c.OmitirSiguiente = 0;
}

double REAL_DE_TEXTO(const std::string& texto) {
    std::string t = texto.substr(0, texto.find('\n'));
    std::replace(t.begin(), t.end(), ',', '.');
    return LeeRealInicial(t);
}

}  // namespace cad
