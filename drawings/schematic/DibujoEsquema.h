// The schematic drawing library: lines, circles, arcs, texts, support
// symbols, arrows and bar-load symbols drawn with the same calls either as
// DXF entities (the options' DXF switch on) or onto a picture through the
// platform canvas, world coordinates mapped onto the whole picture.
#pragma once

#include <cstdint>
#include <string>

#include "drawings/schematic/EscritorDXF.h"
#include "drawings/schematic/ParametrosDibujo.h"
#include "model/geometria/Punto.h"

namespace plataforma {
class Lienzo;
}

// The picture drawn on: a canvas and its size in pixels.
struct TImagenEsquema {
    plataforma::Lienzo* Lienzo = nullptr;
    int Ancho = 0;
    int Alto = 0;
};

namespace DibujoEsquema {

// Drawing state beside that of the entity writer (whose world window
// XMinimo..YMaximo and load scale EscalaCargas this library reads).
extern float EscalaPixelX, EscalaPixelY;  // pixels per world unit, for texts
extern std::uint32_t ColorActual;         // colour of the next canvas primitive
extern float TamanoCoaccion;              // size S of the support symbols
extern float TamanoArticulacion;          // hinge factor k: hinge circles and rollers S·k
extern float EscalaDeformada;             // deflections drawn times this

// The canvas colour of a colour number of the schematic's table: 0-15 the
// sixteen classic colours (white, 15, as black: the picture is white), 16 a
// dark grey; larger values are 0x00BBGGRR.
std::uint32_t ColorCanvas(int color);

// Dual-target primitives: the file is used in DXF mode, the picture otherwise.
void DibujaLineaEsquema(TImagenEsquema* imagen, TFicheroDXF* f, bool discontinua, const ParametrosEstructura& op,
                        int color, TPunto P1, TPunto P2);
void DibujaCirculoEsquema(TImagenEsquema* imagen, TFicheroDXF* f, TPunto centro, float radio, int color,
                          const ParametrosEstructura& op);
void DibujaArcoEsquema(TImagenEsquema* imagen, TFicheroDXF* f, TPunto centro, float radio, float anguloInicial,
                       float anguloFinal, int color, const ParametrosEstructura& op);
// Leading blanks are taken off the caller's text; an empty layer is CapaTextos.
void DibujaTextoEsquema(TImagenEsquema* imagen, TFicheroDXF* f, float X, float Y, std::string& texto, int color,
                        const std::string& capa, const ParametrosEstructura& op);
// The title above the world window (DXF only).
void EscribeTituloDXF(TFicheroDXF& f, const std::string& titulo);

// Supports (colour: the first of entry 14).
void DibujaEmpotramiento(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float angulo,
                         const TablaColoresEsquema& colores, const ParametrosEstructura& op);
void DibujaApoyoArticulado(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float angulo,
                           const TablaColoresEsquema& colores, const ParametrosEstructura& op, float k);
void DibujaApoyoDeslizante(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float angulo, int codigo,
                           const TablaColoresEsquema& colores, const ParametrosEstructura& op, float k);
// Support symbol of a restraint code (111 fixed, 110 pinned, 10/11/100/101
// roller); false for a code without symbol.
bool DibujaCoaccion(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float angulo, int codigo,
                    const TablaColoresEsquema& colores, const ParametrosEstructura& op);

// Arrow with its head at P, its shaft along angulo + 90.
void DibujaFlecha(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float angulo, float longitud, int color,
                  const ParametrosEstructura& op);

// Load diagrams from A along θ, ordinates along θ + 90 − x.
struct Diagrama {
    TPunto A;
    float theta = 0, L = 0, h = 0, x = 0;
};
void DibujaDiagramaRectangular(TImagenEsquema* imagen, TFicheroDXF* f, const Diagrama& d, int color,
                               const ParametrosEstructura& op);
void DibujaDiagramaCreciente(TImagenEsquema* imagen, TFicheroDXF* f, const Diagrama& d, int color,
                             const ParametrosEstructura& op);
void DibujaDiagramaDecreciente(TImagenEsquema* imagen, TFicheroDXF* f, const Diagrama& d, int color,
                               const ParametrosEstructura& op);

// A bar load: starts at PuntoPolar(P, θ, a); value q; skew x; length L;
// colour entry i of the table.
struct CargaDibujo {
    TPunto P;
    float q = 0, x = 0, a = 0, L = 0;
    int i = 1;
    float theta = 0;
};
void DibujaCargaRepartida(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c,
                          const TablaColoresEsquema& colores, const ParametrosEstructura& op);
void DibujaCargaPuntual(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c,
                        const TablaColoresEsquema& colores, const ParametrosEstructura& op);
void DibujaMomento(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c, const TablaColoresEsquema& colores,
                   const ParametrosEstructura& op);
void DibujaCargaCreciente(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c,
                          const TablaColoresEsquema& colores, const ParametrosEstructura& op);
void DibujaCargaDecreciente(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c,
                            const TablaColoresEsquema& colores, const ParametrosEstructura& op);

// Canvas routines.
void PonColor(std::uint32_t color);
void LineaCanvas(plataforma::Lienzo& lienzo, float x1, float y1, float x2, float y2);
void CirculoCanvas(plataforma::Lienzo& lienzo, float x, float y, float r);
void TextoCanvas(plataforma::Lienzo& lienzo, int x, int y, const std::string& texto);
void BorraImagen(TImagenEsquema& imagen);
float AnchoImagen(const TImagenEsquema& imagen);
float AltoImagen(const TImagenEsquema& imagen);

// World point to picture pixel (Y upward in the world, downward on the picture).
struct Pixel {
    float x = 0, y = 0;
};
Pixel APixel(const TImagenEsquema& imagen, TPunto P);

}  // namespace DibujoEsquema
