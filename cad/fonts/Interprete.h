// Draws one character of a text as pen strokes: walks the shape bytes of the
// character's glyph and hands every move made with the pen down back to the
// caller, rotated with the text, as a stroke that the text draws as a line.
#pragma once

#include "cad/fonts/TipoLetra.h"

#include <functional>
#include <vector>

namespace fuentes {

struct PuntoPlano {
    double x = 0.0;
    double y = 0.0;
};

struct Trazo {
    PuntoPlano inicio;
    PuntoPlano fin;
};

// What the interpreter reads of a text.
struct DatosTexto {
    float altura = 1.0f;
    float factorAncho = 1.0f;
    float angulo = 0.0f;  // degrees, counter-clockwise
    PuntoPlano insercion;
    int indiceEstilo = 0;  // style 0 takes 6 shape units to the height, the others 21
};

inline constexpr int PRIMER_CODIGO_DIBUJADO = 1;
inline constexpr int ULTIMO_CODIGO_DIBUJADO = 261;
inline constexpr int NIVELES_PILA = 19;

using DibujaTrazo = std::function<void(const Trazo&)>;
// Sounds when a glyph asks for a subshape, which is not drawn.
using AvisoSonoro = void (*)();
void PonAvisoSonoro(AvisoSonoro aviso);

// One character: the pen is read and written (where the next character starts);
// `trazos` is emptied and receives this character's strokes (its capacity is
// kept, so a reused list allocates nothing); `dibuja` receives each stroke when
// `dibujar` is 1. Codes outside 1 to 261 draw nothing and leave the pen alone.
void DIBUJA_LETRA(const TIPO_LETRA& tabla, const DatosTexto& texto, PuntoPlano& pluma, int codigo,
                  std::vector<Trazo>& trazos, const DibujaTrazo& dibuja, int dibujar = 1);

}  // namespace fuentes
