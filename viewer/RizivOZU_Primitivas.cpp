// The viewer's drawing primitives: lines, texts, arrows and shapes, and their DXF copy.
#include "viewer/RizivOZU.h"
#include "viewer/RizivOZU_Ayudas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

#include "model/Geometria.h"
#include "model/Configuracion.h"
#include "model/FicheroKSE.h"
#include "model/geometria/CargasViento.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/LienzoQt.h"
#include "viewer/FiltroDinamicoF.h"

using plataforma::PuntoPixel;

using namespace ayudas_rizivozu;

// ---------------------------------------------------------------- primitives

TColor TRizivOZU::Color(int entrada, int cual) const
{
    const TParColores& c = Ajustes.Colores[static_cast<std::size_t>(entrada)];
    return cual == 1 ? c.Color1 : c.Color2;
}

void TRizivOZU::AnadeDXF(std::initializer_list<std::string> lineas)
{
    LineasDXF.insert(LineasDXF.end(), lineas.begin(), lineas.end());
}

void TRizivOZU::LineaDXF(TPunto a, TPunto b, TColor color)
{
    AnadeDXF({"  0", "LINE", "  8", "CAPACOLOR" + Entero(color), " 10", RealDXF(a.X), " 20", RealDXF(a.Y), " 11",
              RealDXF(b.X), " 21", RealDXF(b.Y)});
}

void TRizivOZU::Linea(TPunto a, TPunto b, TColor color, int ancho)
{
    if (ModoDXF) return LineaDXF(a, b, color);
    const PuntoPixel pa = Pixel(a), pb = Pixel(b);
    if (tandasAbiertas > 0 && ancho == 1) return LineaEnTanda(pa, pb, color);
    VaciaTanda();
    lienzo->pluma.color = color;
    lienzo->pluma.ancho = ancho;
    lienzo->MoveTo(pa.x, pa.y);
    lienzo->LineTo(pb.x, pb.y);
}

void TRizivOZU::LineaEnTanda(PuntoPixel a, PuntoPixel b, TColor color)
{
    PreparaTanda(color);
    tanda.push_back(a);
    tanda.push_back(b);
}

void TRizivOZU::PreparaTanda(TColor color)
{
    if (!tanda.empty() && (color != colorTanda || tanda.size() >= kTandaMaxima)) VaciaTanda();
    colorTanda = color;
}

void TRizivOZU::VaciaTanda()
{
    if (tanda.empty()) return;
    lienzo->pluma.color = colorTanda;
    lienzo->pluma.ancho = 1;
    lienzo->Segmentos(tanda);
    tanda.clear();
}

void TRizivOZU::Trapecio(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color)
{
    if (ModoDXF) {
        AnadeDXF({"  0", "SOLID", "  8", "TRAPECIO", " 10", RealDXF(p1.X), " 20", RealDXF(p1.Y), " 11", RealDXF(p2.X),
                  " 21", RealDXF(p2.Y), " 12", RealDXF(p3.X), " 22", RealDXF(p3.Y), " 13", RealDXF(p4.X), " 23",
                  RealDXF(p4.Y)});
        return;
    }
    const PuntoPixel v[4] = {Pixel(p1), Pixel(p2), Pixel(p4), Pixel(p3)};
    TrapecioPixeles(v, color);
}

void TRizivOZU::TrapecioPixeles(const PuntoPixel (&v)[4], TColor color)
{
    VaciaTanda();
    lienzo->pluma.color = color;
    lienzo->brocha.color = color;
    lienzo->brocha.estilo = plataforma::EstiloBrocha::Solido;
    lienzo->Polygon(v);
}

void TRizivOZU::CirculoEnPixels(TPunto centro, int radio, TColor color, bool relleno)
{
    if (ModoDXF) return;
    VaciaTanda();
    if (radio == 0) radio = 1;
    lienzo->pluma.color = color;
    if (relleno) lienzo->brocha.color = color;
    const PuntoPixel c = Pixel(centro);
    lienzo->Ellipse(c.x - radio, c.y - radio, c.x + radio, c.y + radio);
}

void TRizivOZU::TextoPixels(PuntoPixel p, const std::string& texto, TColor color, int separacion)
{
    // Opaque text on the background colour, centred above the point.
    VaciaTanda();
    lienzo->brocha.color = Color(0);
    lienzo->brocha.estilo = plataforma::EstiloBrocha::Solido;
    if (!Ajustes.FuenteTexto.empty()) lienzo->fuente.nombre = Ajustes.FuenteTexto;
    if (Ajustes.FuenteTamano > 0) lienzo->fuente.tamano = Ajustes.FuenteTamano;
    lienzo->fuente.color = color;
    const int x = static_cast<int>(p.x - 0.5 * lienzo->TextWidth(texto));
    const int y = p.y - (lienzo->TextHeight(texto) + separacion / 2 + 1);
    lienzo->TextOut(x, y, texto);
}

void TRizivOZU::Texto(TPunto p, const std::string& texto, TColor color, int separacion)
{
    if (ModoDXF) {
        AnadeDXF({"  0", "TEXT", "  8", "TEXTOS", " 10", RealDXF(p.X), " 20", RealDXF(p.Y), " 40", RealDXF(0.3),
                  " 50", RealDXF(0.0), "  1", texto});
        return;
    }
    TextoPixels(Pixel(p), texto, color, separacion);
}

// The direction of the arrow a→b, as AnguloVector sees it (its
// single-precision run and rise). The arrows of one load are parallel: the
// direction mostly repeats, and with it the angle, its sines and the barbs'
// directions, which are kept.
const TRizivOZU::DireccionFlecha& TRizivOZU::DireccionDe(const TPunto& a, const TPunto& b)
{
    DireccionFlecha& previa = direccionFlecha;
    const float dx = static_cast<float>(b.X - a.X), dy = static_cast<float>(b.Y - a.Y);
    if (dx != previa.dx || dy != previa.dy) {
        previa.dx = dx;
        previa.dy = dy;
        const float angulo = AnguloVector(a, b);
        const double ca = CosenoGrados(angulo), sa = SenoGrados(angulo);
        // The barbs at ±11.25° by turning the shaft's direction (an arrow is
        // drawn many times a paint: two sines instead of six).
        static const double c = CosenoGrados(11.25f), s = SenoGrados(11.25f);
        previa.eje = ParReales{ca, sa};
        previa.barba1 = ParReales{ca * c - sa * s, sa * c + ca * s};
        previa.barba2 = ParReales{ca * c + sa * s, sa * c - ca * s};
    }
    return previa;
}

// The three pairs of an arrow's lines on the picture: from a, length L, the
// shaft and the barbs, in the batch of their colour (a new colour first
// sends the old one's). The points go in one by one: a list of them built
// first would be read back before its stores had settled.
void TRizivOZU::PuntasEnTanda(const TPunto& a, double L, const ParReales (&d)[3], TColor color)
{
    // a + d (cos, sin), x and y as one pair.
    const ParReales origen{a.X, a.Y};
    const PuntoPixel pa = Pixel(origen), p0 = Pixel(origen + L * d[0]), p1 = Pixel(origen + L / 4 * d[1]),
                     p2 = Pixel(origen + L / 4 * d[2]);
    PreparaTanda(color);
    tanda.push_back(pa);
    tanda.push_back(p0);
    tanda.push_back(pa);
    tanda.push_back(p1);
    tanda.push_back(pa);
    tanda.push_back(p2);
}

void TRizivOZU::Flecha(TPunto a, TPunto b, TColor color)
{
    const TTandaLineas lote(*this);
    const DireccionFlecha& d = DireccionDe(a, b);
    const double L = DistanciaEntrePuntos(a, b);
    if (ModoDXF) {
        a = SinZ(a);
        const ParReales origen{a.X, a.Y};
        for (const ParReales p : {origen + L * d.eje, origen + L / 4 * d.barba1, origen + L / 4 * d.barba2})
            Linea(a, TPunto::Con(p[0], p[1], 0.0), color, 1);
        return;
    }
    PuntasEnTanda(a, L, {d.eje, d.barba1, d.barba2}, color);
}

void TRizivOZU::Flechas(std::span<const TPunto> desde, std::span<const TPunto> hacia, TColor color)
{
    const std::size_t n = std::min(desde.size(), hacia.size());
    if (ModoDXF) {
        for (std::size_t i = 0; i < n; ++i) Flecha(desde[i], hacia[i], color);
        return;
    }
    // Flecha of each, in steps over a few dozen at a time: each arrow's
    // chain of square root, divisions and truncations is long, and the
    // arrows of one step do not wait on each other.
    const TTandaLineas lote(*this);
    constexpr std::size_t kTramo = 32;
    ParReales direcciones[kTramo][3];
    double L[kTramo];
    for (std::size_t i0 = 0; i0 < n; i0 += kTramo) {
        const std::size_t m = std::min(kTramo, n - i0);
        for (std::size_t i = 0; i < m; ++i) {
            const DireccionFlecha& d = DireccionDe(desde[i0 + i], hacia[i0 + i]);
            direcciones[i][0] = d.eje;
            direcciones[i][1] = d.barba1;
            direcciones[i][2] = d.barba2;
        }
        for (std::size_t i = 0; i < m; ++i) L[i] = DistanciaEntrePuntos(desde[i0 + i], hacia[i0 + i]);
        for (std::size_t i = 0; i < m; ++i) PuntasEnTanda(desde[i0 + i], L[i], direcciones[i], color);
    }
}

void TRizivOZU::PuntaFlecha(TPunto punta, float angulo, float longitud, TColor color)
{
    const TTandaLineas lote(*this);
    Linea(punta, Polar(punta, angulo + 90 + 11.25f, longitud / 4), color, 1);
    Linea(punta, Polar(punta, angulo + 90 - 11.25f, longitud / 4), color, 1);
}

void TRizivOZU::Flecha(TPunto punta, float angulo, float longitud, TColor color)
{
    const TTandaLineas lote(*this);
    punta = SinZ(punta);
    const TPunto cola = Polar(punta, angulo + 90, longitud);
    PuntaFlecha(punta, angulo, longitud, color);
    Linea(punta, cola, color, 1);
}

void TRizivOZU::Rectangulo(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color)
{
    const TTandaLineas lote(*this);
    Linea(p1, p2, color, 1);
    Linea(p2, p3, color, 1);
    Linea(p3, p4, color, 1);
    Linea(p4, p1, color, 1);
}

namespace {
// Corners A, B, C, D of the shapes built from an origin, an angle, a length,
// a width and a tilt; 'forma' 0 rectangle, 1 rising triangle, 2 falling one.
void Esquinas(int forma, TPunto o, float alfa, float L, float W, float beta, TPunto v[4])
{
    const TPunto A = SinZ(o), B = Polar(A, alfa, L);
    const float gamma = alfa + 90 - beta;
    v[0] = A;
    v[1] = B;
    v[2] = forma == 2 ? B : Polar(B, gamma, W);
    v[3] = forma == 1 ? A : Polar(A, gamma, W);
}
}  // namespace

void TRizivOZU::Rectangulo(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                           TCuadrilatero& contorno)
{
    TPunto v[4];
    Esquinas(0, o, angulo, longitud, ancho, inclinacion, v);
    Rectangulo(v[0], v[1], v[2], v[3], color);
    contorno.Tipo = 0;
    for (int i = 0; i < 4; ++i) contorno.Vertices[i + 1] = v[i];
}

namespace {
// Lines A–B, B–C, D–C, D–A of a triangle (one side of zero length) and its outline.
template <class Visor>
void Triangulo(Visor& v, int forma, TPunto o, float angulo, float longitud, float ancho, TColor color,
               float inclinacion, TCuadrilatero& contorno)
{
    TPunto e[4];
    Esquinas(forma, o, angulo, longitud, ancho, inclinacion, e);
    v.Linea(e[0], e[1], color, 1);
    v.Linea(e[1], e[2], color, 1);
    v.Linea(e[3], e[2], color, 1);
    v.Linea(e[3], e[0], color, 1);
    contorno.Tipo = 0;
    for (int i = 0; i < 4; ++i) contorno.Vertices[i + 1] = e[i];
}
}  // namespace

void TRizivOZU::TrianguloI(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                           TCuadrilatero& contorno)
{
    const TTandaLineas lote(*this);
    Triangulo(*this, 1, o, angulo, longitud, ancho, color, inclinacion, contorno);
}

void TRizivOZU::TrianguloD(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                           TCuadrilatero& contorno)
{
    const TTandaLineas lote(*this);
    Triangulo(*this, 2, o, angulo, longitud, ancho, color, inclinacion, contorno);
}

void TRizivOZU::Arco(TPunto centro, float radio, float inicio, float fin, TColor color)
{
    VaciaTanda();
    const PuntoPixel a = Pixel(TPunto::Con(centro.X - radio, centro.Y - radio, 0));
    const PuntoPixel b = Pixel(TPunto::Con(centro.X + radio, centro.Y + radio, 0));
    const PuntoPixel s = Pixel(Polar(centro, inicio, 10.0 * radio));
    const PuntoPixel e = Pixel(Polar(centro, fin, 10.0 * radio));
    lienzo->pluma.color = color;
    lienzo->Arc(a.x, b.y, b.x, a.y, s.x, s.y, e.x, e.y);
}

void TRizivOZU::Circulo(TPunto centro, float radio, TColor color)
{
    VaciaTanda();
    const PuntoPixel a = Pixel(TPunto::Con(centro.X - radio, centro.Y - radio, 0));
    const PuntoPixel b = Pixel(TPunto::Con(centro.X + radio, centro.Y + radio, 0));
    lienzo->brocha.color = Color(0);
    lienzo->pluma.color = color;
    lienzo->Ellipse(a.x, b.y, b.x, a.y);
}
