// Small routines shared by every node detail: plane geometry on points
// (X and Y only; angles in degrees counter-clockwise from +X), number texts,
// the bar end shift of variable-section ends, and the thin wrappers that
// write one entity each with the layer conventions of the node drawings.
#pragma once

#include "drawings/nodes/TrabajoNudos.h"

#include <string>
#include <vector>

namespace DetallesNudos {

// ------------------------------------------------------------ geometry

int EsImpar(int a);                  // 1 when a % 2 is 1 (a negative odd number gives 0)
int TruncaEntero(float x);
float ParteDecimal(float x);         // x − floor(x)
float RestoReal(float a, float b);   // a − b·trunc(a/b), in double precision
TPunto PuntoMedio(TPunto P, TPunto Q);
TPunto PuntoPolarNudo(TPunto P, float angulo, float distancia);
int PuntoMenor(TPunto P, TPunto Q);  // P.X < Q.X, or equal X and P.Y < Q.Y
// Meeting point R of the lines P1P2 and P3P4, in single precision as the
// drawings always drew it; R untouched for parallel lines. 1 when R lies on
// both segments.
int CorteSegmentos(TPunto& R, TPunto P1, TPunto P2, TPunto P3, TPunto P4);

// "%<w>.<d>f" of x, locale-independent.
std::string FormateaReal(float x, int ancho, int decimales);
// The same with its blanks off (the form every drawing text uses).
std::string NumeroTexto(float x, int ancho, int decimales);

// ------------------------------------------------------------ bar ends

// A bar meeting the node: its number and the end (1 or 2) at the node; an
// entry with end 0 stands for no bar.
struct ExtremoNudo {
    int barra = 0;
    int extremo = 0;
    bool Vacio() const { return extremo == 0; }
};
using ListaExtremos = std::vector<ExtremoNudo>;

// Sideways shift of a bar's outline at the end that meets the node: non-zero
// only for a variable-section end. `along` is always 0.
void DesplazamientoExtremo(int extremo, const RegistroBarraNudo& r, float& along, float& across);

// ------------------------------------------------------------ output

// The diameter sign as DXF readers show it (ezdxf, GDAL, QuillarW, LibreCAD).
inline constexpr char kSignoDiametro[] = "%%c";

// The layer texts of the drawing options that the node drawings read; both
// empty when the drawing settings file was not read.
struct CapasNudos {
    std::string CapaTextoDibujo, CapaRayado;
};

// Where the node drawings' entities go: the DXF entity writer in the
// program, a recorder in tests. Lines without a layer go on the writer's
// line layer; a centred text with an empty layer on its text layer.
class SalidaNudos {
public:
    virtual ~SalidaNudos() = default;
    virtual void Linea(TPunto P1, TPunto P2) = 0;
    virtual void LineaCapa(TPunto P1, TPunto P2, const std::string& capa) = 0;
    virtual void Circulo(TPunto centro, float radio) = 0;
    virtual void Arco(TPunto centro, float radio, float inicio, float fin) = 0;
    virtual void Punto(TPunto P) = 0;
    virtual void Texto(TPunto P, float angulo, const std::string& texto, const std::string& capa) = 0;
    virtual void TextoCentrado(TPunto P, float angulo, const std::string& texto, const std::string& capa) = 0;
};

// A layer text as the files take it: the empty name is layer "0".
std::string CapaONula(const std::string& capa);

// LINE on the line layer from Q (groups 10, 20) to P (11, 21).
void DibujaLineaNudo(SalidaNudos& s, TPunto P, TPunto Q);
// The same, left out when P and Q are less than 0.001 apart or the switch is not 1.
void DibujaLineaMinima(SalidaNudos& s, int dibuja, TPunto P, TPunto Q);
// LINE from Q to P on the hatching layer, when at least 1e-10 long.
void DibujaLineaCapaNudo(SalidaNudos& s, const CapasNudos& capas, TPunto P, TPunto Q);
// LINE from Q to P on the given layer, when at least 0.0001 long.
void DibujaLineaCapa(SalidaNudos& s, const std::string& capa, TPunto P, TPunto Q);
void DibujaCirculoNudo(SalidaNudos& s, float radio, TPunto centro);
void DibujaPuntoNudo(SalidaNudos& s, TPunto P);
// Centred TEXT on the drawing's text layer (the writer's text layer when empty).
void EscribeTextoCentradoNudo(SalidaNudos& s, const std::string& texto, const CapasNudos& capas, float angulo, TPunto P);
// TEXT on the drawing's text layer.
void EscribeTextoNudo(SalidaNudos& s, const std::string& texto, const CapasNudos& capas, float angulo, TPunto P);
// ARC about C with the radius |CB|, counter-clockwise from B's direction to A's.
void DibujaArcoNudo(SalidaNudos& s, TPunto A, TPunto B, TPunto C);

}  // namespace DetallesNudos
