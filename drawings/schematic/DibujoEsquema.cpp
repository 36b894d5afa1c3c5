// The schematic drawing library.
#include "drawings/schematic/DibujoEsquema.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Lienzo.h"

namespace DibujoEsquema {

// These two place texts, while lines, circles and arcs take their scale from the window and the
// picture size. Texts line up with the rest of the drawing as long as both agree.
float EscalaPixelX = 1, EscalaPixelY = 1;
// State shared by the canvas helpers: PonColor sets it, and the helpers copy it to the pen or the
// font when they draw.
std::uint32_t ColorActual = 0;
// Size of the support symbols in world units; each length in them is a fraction of it.
float TamanoCoaccion = 1;
// Radius of the support circles as a fraction of TamanoCoaccion, not a length in itself.
float TamanoArticulacion = 0.1f;
float EscalaDeformada = 1;

using EscritorDXF::EscalaCargas;

namespace {

constexpr std::uint32_t PaletaClasica[17] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF, 0x404040,
};

// DXF output chosen with a null file satisfies neither this test nor EnLienzo, so the primitives
// then draw nothing at all instead of falling back to the picture.
bool EnDXF(TFicheroDXF* f, const ParametrosEstructura& op) { return op.SalidaDXF && f; }
bool EnLienzo(TImagenEsquema* imagen, const ParametrosEstructura& op)
{
    return !op.SalidaDXF && imagen && imagen->Lienzo && imagen->Ancho > 0 && imagen->Alto > 0;
}

const ParColores& Entrada(const TablaColoresEsquema& colores, int i)
{
    // An index outside the table takes the nearest entry: -3 reads entry 0, and one past the end
    // reads the last.
    return colores[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(colores.size()) - 1))];
}

// Scales of the world window onto the picture; 0 for an empty window.
float EscalaX(const TImagenEsquema& im)
{
    const float w = EscritorDXF::XMaximo - EscritorDXF::XMinimo;
    // 800 pixels over a window 40 wide give 20 pixels per unit. The 0 for an empty window avoids
    // the division and puts every point in column 0.
    return w != 0 ? static_cast<float>(im.Ancho) / w : 0.0f;
}
float EscalaY(const TImagenEsquema& im)
{
    const float h = EscritorDXF::YMaximo - EscritorDXF::YMinimo;
    return h != 0 ? static_cast<float>(im.Alto) / h : 0.0f;
}

// A load's value in the user's unit system with its unit name: forces in t or
// kN (the grids' factor), per metre or times a metre as the load is.
std::string Valor(float q, const ParametrosEstructura& op, const char* porMetro = "")
{
    return EscritorDXF::FormatoG(q * op.Unidades.Factor(1)) + " " + op.Unidades.UnidadFuerza + porMetro;
}

}  // namespace

std::uint32_t ColorCanvas(int color)
{
    // White would vanish on the white picture: it shows as black.
    if (color == 15) return 0x000000;
    // Numbers 0 to 16 index the palette, whose 17 entries this range has to match. Others are
    // taken as a colour value directly, so the direct values 0 to 16 cannot be reached.
    if (color >= 0 && color <= 16) return PaletaClasica[color];
    return static_cast<std::uint32_t>(color);
}

Pixel APixel(const TImagenEsquema& im, TPunto P)
{
    const float x = std::floor((static_cast<float>(P.X) - EscritorDXF::XMinimo) * EscalaX(im));
    // Picture rows grow downwards, so the height is subtracted from Alto. With Alto = 400, 20
    // pixels per unit and a point 2.53 above the window's bottom, floor(50.6) = 50 gives row 350.
    const float y = static_cast<float>(im.Alto) - std::floor((static_cast<float>(P.Y) - EscritorDXF::YMinimo) * EscalaY(im));
    return {x, y};
}

// ------------------------------------------------------------- primitives

void DibujaLineaEsquema(TImagenEsquema* imagen, TFicheroDXF* f, bool discontinua, const ParametrosEstructura& op,
                        int color, TPunto P1, TPunto P2)
{
    // The colour is not passed on in DXF output; it matters for the picture alone.
    if (EnDXF(f, op)) {
        if (discontinua)
            EscritorDXF::EscribeLineaTipoDXF(*f, P1, P2, "DOT");
        else
            EscritorDXF::EscribeLineaDXF(*f, P1, P2);
    } else if (EnLienzo(imagen, op)) {
        PonColor(ColorCanvas(color));
        const Pixel a = APixel(*imagen, P2), b = APixel(*imagen, P1);
        imagen->Lienzo->pluma.estilo = discontinua ? plataforma::EstiloPluma::Puntos : plataforma::EstiloPluma::Solido;
        LineaCanvas(*imagen->Lienzo, a.x, a.y, b.x, b.y);
        // Back to solid because circles and arcs do not set a pen style and would come out dotted
        // after a dotted line.
        imagen->Lienzo->pluma.estilo = plataforma::EstiloPluma::Solido;
    }
}

void DibujaCirculoEsquema(TImagenEsquema* imagen, TFicheroDXF* f, TPunto centro, float radio, int color,
                          const ParametrosEstructura& op)
{
    if (EnDXF(f, op)) {
        EscritorDXF::EscribeCirculoDXF(*f, centro, radio);
    } else if (EnLienzo(imagen, op)) {
        // Colour 16 is replaced by 12 in circles and arcs, whereas lines keep 16.
        PonColor(ColorCanvas(color == 16 ? 12 : color));
        const Pixel c = APixel(*imagen, centro);
        // The radius takes the vertical scale alone, so the figure stays round when the horizontal
        // scale differs.
        CirculoCanvas(*imagen->Lienzo, c.x, c.y, std::floor(radio * EscalaY(*imagen)));
    }
}

void DibujaArcoEsquema(TImagenEsquema* imagen, TFicheroDXF* f, TPunto centro, float radio, float anguloInicial,
                       float anguloFinal, int color, const ParametrosEstructura& op)
{
    if (EnDXF(f, op)) {
        EscritorDXF::EscribeArcoDXF(*f, centro, radio, anguloInicial, anguloFinal);
    } else if (EnLienzo(imagen, op)) {
        // Also on the picture, so that a moment shows its arc on screen as in DXF.
        PonColor(ColorCanvas(color == 16 ? 12 : color));
        const Pixel c = APixel(*imagen, centro);
        // A negative radius draws like a positive one, and an arc smaller than one pixel is left
        // out below.
        const int r = static_cast<int>(std::floor(std::fabs(radio) * EscalaY(*imagen)));
        if (r <= 0) return;
        const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
        // Turns an angle into a pixel on the arc, because Arc takes its two ends as points and not
        // as angles. Subtracting the sine term keeps angles anticlockwise although rows grow
        // downwards.
        const auto rayo = [&](float a, int& x, int& y) {
            x = cx + static_cast<int>(std::lround(r * CosenoGradosEsquema(a)));
            y = cy - static_cast<int>(std::lround(r * SenoGradosEsquema(a)));
        };
        int x3, y3, x4, y4;
        rayo(anguloInicial, x3, y3);
        rayo(anguloFinal, x4, y4);
        plataforma::Lienzo& l = *imagen->Lienzo;
        l.pluma.color = ColorActual;
        l.Arc(cx - r, cy - r, cx + r + 1, cy + r + 1, x3, y3, x4, y4);
    }
}

void DibujaTextoEsquema(TImagenEsquema* imagen, TFicheroDXF* f, float X, float Y, std::string& texto, int color,
                        const std::string& capa, const ParametrosEstructura& op)
{
    const std::string& c = capa.empty() ? EscritorDXF::CapaTextos : capa;
    const std::size_t primero = texto.find_first_not_of(' ');
    // The leading blanks are removed from the caller's own string, before either output is chosen.
    // A text of blanks alone becomes empty and is still passed on.
    texto.erase(0, primero == std::string::npos ? texto.size() : primero);
    if (EnDXF(f, op)) {
        EscritorDXF::EscribeTextoDXF(*f, TPunto::Con(X, Y, 0), 0, texto, c);
    } else if (EnLienzo(imagen, op)) {
        PonColor(ColorCanvas(color));
        // Uses the shared pixel scales and not APixel, so EscalaPixelX and EscalaPixelY must be
        // set for the current window before texts are drawn.
        const int px = static_cast<int>(std::floor((X - EscritorDXF::XMinimo) * EscalaPixelX));
        const int py = imagen->Alto - static_cast<int>(std::floor((Y - EscritorDXF::YMinimo) * EscalaPixelY));
        TextoCanvas(*imagen->Lienzo, px, py, texto);
    }
}

void EscribeTituloDXF(TFicheroDXF& f, const std::string& titulo)
{
    // A tenth of the window height above its top edge: for a window from 0 to 10 the title stands
    // at 11. The window limits therefore have to be final before this call.
    const float y = EscritorDXF::YMaximo + 0.1f * (EscritorDXF::YMaximo - EscritorDXF::YMinimo);
    EscritorDXF::EscribeTextoDXF(f, TPunto::Con(EscritorDXF::XMinimo, y, 0), 0, titulo, EscritorDXF::CapaTextos);
}

// --------------------------------------------------------------- supports

void DibujaEmpotramiento(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float r, const TablaColoresEsquema& colores,
                         const ParametrosEstructura& op)
{
    const float S = TamanoCoaccion;
    const int color = Entrada(colores, 14).Primero;
    // The symbol is laid out upright around P and each point is then turned by r about P, so P
    // stays the middle of a wall line of length S.
    const TPunto A = GiraPuntoEsquema(PuntoPolarEsquema(P, 90, 0.5f * S), P, r);
    const TPunto B = GiraPuntoEsquema(PuntoPolarEsquema(P, -90, 0.5f * S), P, r);
    DibujaLineaEsquema(imagen, f, false, op, color, B, A);
    for (int k = 0; k < 3; ++k) {  // strokes at −0.3·S, 0, 0.3·S
        const float t = (-0.3f + 0.3f * static_cast<float>(k)) * S;
        // A negative t goes from P the opposite way, which puts the first stroke on the other half
        // of the wall line without a second direction.
        const TPunto C = PuntoPolarEsquema(P, 90, t);
        const TPunto D = PuntoPolarEsquema(C, 135, 0.2f * S);
        DibujaLineaEsquema(imagen, f, false, op, color, GiraPuntoEsquema(D, P, r), GiraPuntoEsquema(C, P, r));
    }
}

void DibujaApoyoArticulado(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float r,
                           const TablaColoresEsquema& colores, const ParametrosEstructura& op, float k)
{
    const float S = TamanoCoaccion;
    const int color = Entrada(colores, 14).Primero;
    // P is the apex. Two sides of 0.5·S at 150 and 210 degrees enclose 60 degrees, so the base is
    // also 0.5·S and the triangle is equilateral.
    const TPunto A = GiraPuntoEsquema(PuntoPolarEsquema(P, 210, 0.5f * S), P, r + 90);
    const TPunto B = GiraPuntoEsquema(PuntoPolarEsquema(P, 150, 0.5f * S), P, r + 90);
    DibujaLineaEsquema(imagen, f, false, op, color, A, P);
    DibujaLineaEsquema(imagen, f, false, op, color, B, A);
    DibujaLineaEsquema(imagen, f, false, op, color, P, B);
    DibujaCirculoEsquema(imagen, f, P, S * k, color, op);
}

void DibujaApoyoDeslizante(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float r, int codigo,
                           const TablaColoresEsquema& colores, const ParametrosEstructura& op, float k)
{
    const float S = TamanoCoaccion;
    const int color = Entrada(colores, 14).Primero;
    // Codes 100 and 101 lay the whole symbol out a quarter turn from that of 10 and 11; the same b
    // enters every point below.
    const float b = (codigo == 100 || codigo == 101) ? 90.0f : 0.0f;
    // The angle r is not applied as such but chooses between two positions: r = 45 gives 270 and r
    // = 90 gives 90.
    const float T = r >= 90 ? 90.0f : 270.0f;
    // g = atan(0.15 / (k + 0.433)): the outer rollers 0.15·S off the middle one.
    const float g = static_cast<float>(std::atan(0.15 / (k + 0.433)) * 180.0 / 3.141592653589793);
    const float cosg = CosenoGradosEsquema(g), cos30 = CosenoGradosEsquema(30);
    const auto giro = [&](TPunto Q) { return GiraPuntoEsquema(Q, P, T); };
    const TPunto Q1 = giro(PuntoPolarEsquema(P, b + 210, 0.5f * S));
    const TPunto Q2 = giro(PuntoPolarEsquema(P, b + 150, 0.5f * S));
    // 0.433 is 0.5 · cos 30, the height of the triangle, so the roller centres lie one roller
    // radius beyond its base. Dividing by cos g keeps the outer ones level with the middle one:
    // for k = 0.1, g is about 15.7 degrees and the distance 0.533 / 0.963 = 0.554·S.
    const TPunto R1 = giro(PuntoPolarEsquema(P, b + 180 - g, S * (k + 0.433f) / cosg));
    const TPunto R2 = giro(PuntoPolarEsquema(P, b + 180.00001f, S * (k + 0.433f)));
    const TPunto R3 = giro(PuntoPolarEsquema(P, b + 180 + g, S * (k + 0.433f) / cosg));
    // The ground line lies at 2k + 0.433, one radius past the roller centres, so it touches the
    // rollers. Its ends are on the 30 degree sides of the triangle extended, hence the division by
    // cos 30.
    const TPunto G1 = giro(PuntoPolarEsquema(P, b + 150, S * (2 * k + 0.433f) / cos30));
    const TPunto G2 = giro(PuntoPolarEsquema(P, b + 210, S * (2 * k + 0.433f) / cos30));
    DibujaLineaEsquema(imagen, f, false, op, color, Q1, P);
    DibujaLineaEsquema(imagen, f, false, op, color, Q2, Q1);
    DibujaLineaEsquema(imagen, f, false, op, color, P, Q2);
    for (const TPunto& R : {R1, R2, R3}) DibujaCirculoEsquema(imagen, f, R, S * k, color, op);
    DibujaLineaEsquema(imagen, f, false, op, color, G2, G1);
    // Codes 11 and 101 share the rest of the symbol but go without this circle at P.
    if (codigo == 10 || codigo == 100) DibujaCirculoEsquema(imagen, f, P, S * k, color, op);
}

// For codes 111 and 110 the angle turns the symbol, while for the sliding ones it merely selects
// one of two positions. Any other code, 0 included, draws nothing and returns false.
bool DibujaCoaccion(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float angulo, int codigo,
                    const TablaColoresEsquema& colores, const ParametrosEstructura& op)
{
    switch (codigo) {
    case 111: DibujaEmpotramiento(imagen, f, P, angulo, colores, op); return true;
    case 110: DibujaApoyoArticulado(imagen, f, P, angulo, colores, op, TamanoArticulacion); return true;
    case 10:
    case 11:
    case 100:
    case 101: DibujaApoyoDeslizante(imagen, f, P, angulo, codigo, colores, op, TamanoArticulacion); return true;
    default: return false;
    }
}

// ------------------------------------------------------- arrows and loads

void DibujaFlecha(TImagenEsquema* imagen, TFicheroDXF* f, TPunto P, float a, float c, int color,
                  const ParametrosEstructura& op)
{
    // P is the tip and the shaft comes in from a + 90: with a = 0 and c = 1 it starts one unit
    // above P. A negative c puts shaft and barbs on the opposite side, which is how the sign of a
    // load shows.
    const TPunto B = PuntoPolarEsquema(P, a + 90, c);
    DibujaLineaEsquema(imagen, f, false, op, color, B, P);
    DibujaLineaEsquema(imagen, f, false, op, color, PuntoPolarEsquema(P, a + 90 + 11.25f, c / 4), P);
    DibujaLineaEsquema(imagen, f, false, op, color, PuntoPolarEsquema(P, a + 90 - 11.25f, c / 4), P);
}

static void Trapecio(TImagenEsquema* imagen, TFicheroDXF* f, const Diagrama& d, float hA, float hB, int color,
                     const ParametrosEstructura& op)
{
    const TPunto B = PuntoPolarEsquema(d.A, d.theta, d.L);
    // The sides leave the bar at right angles, less the load's tilt x. Flechas passes theta - x to
    // DibujaFlecha, which adds its own 90, so arrows and sides stay parallel.
    const float phi = d.theta + 90 - d.x;
    const TPunto C = PuntoPolarEsquema(B, phi, hB);
    const TPunto D = PuntoPolarEsquema(d.A, phi, hA);
    DibujaLineaEsquema(imagen, f, false, op, color, B, d.A);
    DibujaLineaEsquema(imagen, f, false, op, color, C, B);
    DibujaLineaEsquema(imagen, f, false, op, color, C, D);
    // With a height of 0 at one end the side there shrinks to a point, and the trapezium becomes
    // the triangle of the increasing or decreasing load.
    DibujaLineaEsquema(imagen, f, false, op, color, d.A, D);
}

void DibujaDiagramaRectangular(TImagenEsquema* imagen, TFicheroDXF* f, const Diagrama& d, int color,
                               const ParametrosEstructura& op)
{
    Trapecio(imagen, f, d, d.h, d.h, color, op);
}

void DibujaDiagramaCreciente(TImagenEsquema* imagen, TFicheroDXF* f, const Diagrama& d, int color,
                             const ParametrosEstructura& op)
{
    Trapecio(imagen, f, d, 0, d.h, color, op);
}

void DibujaDiagramaDecreciente(TImagenEsquema* imagen, TFicheroDXF* f, const Diagrama& d, int color,
                               const ParametrosEstructura& op)
{
    Trapecio(imagen, f, d, d.h, 0, color, op);
}

namespace {

// Arrows at k·s for k = 1 .. n − 1 (strictly inside the load), s = L/n;
// multiplying, not adding, keeps rounding from adding one on the end edge.
template <class Longitud>
void Flechas(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c, TPunto A, long n, int color,
             const ParametrosEstructura& op, Longitud longitud)
{
    // Refuses the 0 that DibujaCargaRepartida passes for an unusable count and bounds the number
    // of arrows. n = 1 passes but draws none, as no division lies strictly inside.
    if (n < 1 || n > 100000) return;
    const float s = c.L / static_cast<float>(n);
    for (long k = 1; k < n; ++k) {
        const float t = static_cast<float>(k) * s;
        DibujaFlecha(imagen, f, PuntoPolarEsquema(A, c.theta, t), c.theta - c.x, longitud(t), color, op);
    }
}

void Texto(TImagenEsquema* imagen, TFicheroDXF* f, TPunto T, std::string texto, int color,
           const ParametrosEstructura& op)
{
    // The value texts go to the picture only; the DXF file writes its own labels.
    if (op.SalidaDXF) return;
    // The text was taken by value because DibujaTextoEsquema trims the string it is given.
    DibujaTextoEsquema(imagen, f, static_cast<float>(T.X), static_cast<float>(T.Y), texto, color, "", op);
}

}  // namespace

void DibujaCargaRepartida(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c,
                          const TablaColoresEsquema& colores, const ParametrosEstructura& op)
{
    const ParColores& e = Entrada(colores, c.i);
    const TPunto A = PuntoPolarEsquema(c.P, c.theta, c.a);
    const float h = EscalaCargas * c.q;
    DibujaDiagramaRectangular(imagen, f, {A, c.theta, c.L, h, c.x}, e.Primero, op);
    if (!op.CargasSinFlechas && EscalaCargas > 0) {
        // Divisions come out slightly closer than 0.1 · EscalaCargas: with L = 5 and a scale of 1,
        // floor(50 + 2) = 52 parts of about 0.096 and 51 arrows. The scale was checked above 0
        // first, since it divides here.
        const double n = std::floor(c.L / (0.1 * EscalaCargas) + 2);
        // The bound is tested before the cast because converting a double too large for long is
        // undefined. A NaN fails the comparison as well and ends up as 0.
        Flechas(imagen, f, c, A, n < 1e6 ? static_cast<long>(n) : 0, e.Primero, op, [&](float) { return h; });
    }
    const TPunto M = PuntoPolarEsquema(A, c.theta, 0.5f * c.L);
    // The label stands over the middle of the load, 0.2 beyond the diagram height and square to
    // the bar, whatever the tilt x.
    Texto(imagen, f, PuntoPolarEsquema(M, c.theta + 90, h + 0.2f), Valor(c.q, op, "/m"), e.Segundo, op);
}

void DibujaCargaPuntual(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c,
                        const TablaColoresEsquema& colores, const ParametrosEstructura& op)
{
    const ParColores& e = Entrada(colores, c.i);
    const TPunto A = PuntoPolarEsquema(c.P, c.theta, c.a);
    // The arrow tip rests on the bar at distance a from P, and the value is written at that same
    // point.
    DibujaFlecha(imagen, f, A, c.theta - c.x, EscalaCargas * c.q, e.Primero, op);
    Texto(imagen, f, A, "P" + Valor(c.q, op), e.Segundo, op);
}

void DibujaMomento(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c, const TablaColoresEsquema& colores,
                   const ParametrosEstructura& op)
{
    const ParColores& e = Entrada(colores, c.i);
    const TPunto A = PuntoPolarEsquema(c.P, c.theta, c.a);
    // The radius is made positive and the arc runs from 0 to 270 for either sign, so the direction
    // of the moment is not seen in the arc. The signed value is used below for the label, which
    // moves to the other side of the bar when q is negative.
    const float r = std::fabs(EscalaCargas * c.q);
    DibujaArcoEsquema(imagen, f, A, r, 0, 270, e.Primero, op);
    TPunto T = PuntoPolarEsquema(A, c.theta - 90, EscalaCargas * c.q);
    T.X += 0.5 * r;
    Texto(imagen, f, T, "M" + Valor(c.q, op, "·m"), e.Segundo, op);
}

static void CargaTriangular(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c,
                            const TablaColoresEsquema& colores, const ParametrosEstructura& op, bool creciente)
{
    const ParColores& e = Entrada(colores, c.i);
    const TPunto A = PuntoPolarEsquema(c.P, c.theta, c.a);
    const float h = EscalaCargas * c.q;
    const Diagrama d{A, c.theta, c.L, h, c.x};
    if (creciente)
        DibujaDiagramaCreciente(imagen, f, d, e.Primero, op);
    else
        DibujaDiagramaDecreciente(imagen, f, d, e.Primero, op);
    if (!op.CargasSinFlechas && c.L != 0) {
        // The number of parts falls as the load's index rises: index 5 gives 17 parts and 16
        // arrows, 0 or less gives 22 parts, and from 21 on there is one part and no arrow. The
        // same index also picks the colours.
        const long pasos = std::max(1, 22 - std::clamp(c.i, 0, 21));
        Flechas(imagen, f, c, A, pasos, e.Primero, op,
                [&](float t) { return creciente ? h * t / c.L : h * (c.L - t) / c.L; });
    }
    Texto(imagen, f, PuntoPolarEsquema(A, c.x + 90, h + 0.2f), "T" + Valor(c.q, op, "/m"), e.Segundo, op);
}

void DibujaCargaCreciente(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c,
                          const TablaColoresEsquema& colores, const ParametrosEstructura& op)
{
    CargaTriangular(imagen, f, c, colores, op, true);
}

void DibujaCargaDecreciente(TImagenEsquema* imagen, TFicheroDXF* f, const CargaDibujo& c,
                            const TablaColoresEsquema& colores, const ParametrosEstructura& op)
{
    CargaTriangular(imagen, f, c, colores, op, false);
}

// ---------------------------------------------------------------- canvas

void PonColor(std::uint32_t color) { ColorActual = color; }

void LineaCanvas(plataforma::Lienzo& l, float x1, float y1, float x2, float y2)
{
    l.pluma.color = ColorActual;
    // The casts drop any fraction; coordinates from APixel are already whole, so nothing is lost
    // on that path.
    l.MoveTo(static_cast<int>(x1), static_cast<int>(y1));
    l.LineTo(static_cast<int>(x2), static_cast<int>(y2));
}

void CirculoCanvas(plataforma::Lienzo& l, float x, float y, float r)
{
    l.pluma.color = ColorActual;
    l.Ellipse(static_cast<int>(x - r), static_cast<int>(y - r), static_cast<int>(x + r), static_cast<int>(y + r));
}

void TextoCanvas(plataforma::Lienzo& l, int x, int y, const std::string& texto)
{
    // Texts take their colour from the font, not from the pen that lines and circles use.
    l.fuente.color = ColorActual;
    const plataforma::EstiloBrocha estilo = l.brocha.estilo;
    l.brocha.estilo = plataforma::EstiloBrocha::Vacio;  // the text over the drawing, not on a box
    l.TextOut(x, y, texto);
    // The caller's brush style is put back, so that a text does not change how later figures are
    // filled.
    l.brocha.estilo = estilo;
}

void BorraImagen(TImagenEsquema& im)
{
    if (!im.Lienzo) return;
    // The brush stays solid white after the call. The pen is left white too, which does not reach
    // later lines, circles or arcs because each sets its pen colour again from ColorActual.
    im.Lienzo->brocha = {0xFFFFFF, plataforma::EstiloBrocha::Solido};
    im.Lienzo->pluma.color = 0xFFFFFF;
    im.Lienzo->FillRect({0, 0, im.Ancho, im.Alto});
}

float AnchoImagen(const TImagenEsquema& im) { return static_cast<float>(im.Ancho); }
float AltoImagen(const TImagenEsquema& im) { return static_cast<float>(im.Alto); }

}  // namespace DibujoEsquema
