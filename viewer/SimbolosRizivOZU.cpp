// Symbols of the viewer: supports and footings, the reinforcement wedge of
// timber bars of variable depth, the beta-angle indicator, the global axes
// and the drawing grid. All through the drawing primitives, so they reach a
// DXF output too (but what is drawn in pixels).
#include <cmath>
#include <numbers>

#include "model/Geometria.h"
#include "viewer/RizivOZU.h"

using plataforma::PuntoPixel;

namespace {

// Draws the symbols that go with a structure by computing points in drawing units and joining them
// with lines, circles and arcs. Support symbols are laid out unrotated around the projected node,
// then their points are turned about it by the support's angle; a plane node may show its footing
// instead. The beta indicators, the grid and the axes read the client rectangle to relate pixels
// to drawing units. Polar takes the angle, in degrees, before the distance, the reverse of
// PuntoPolar.
TPunto Polar(const TPunto& p, float a, double d) { return PuntoPolar(p, d, a); }

}  // namespace

// ---------------------------------------------------------------- symbols

// The footing under a plane support: the first of the node's number, when
// it is to be drawn (AUTODIMENSIONANULAPLACA not 0).
const TPlacaZapata* TRizivOZU::ZapataDe(const TNudo& n) const
{
    if (estructura->ESTRUCTURAESPACIAL) return nullptr;
    // The first plate on the node decides: if its flag is 0 the result is null, even when a later
    // plate on the same node has it set.
    for (const auto& z : estructura->PlacasZapatas)
        if (z->Nudo && z->Nudo->NUMERO == n.NUMERO) return z->Entero(PlacaAutodimension) != 0 ? z.get() : nullptr;
    return nullptr;
}

// Without a footing, draws a wall line of length F centred on the node. With MostrarTensiones on,
// the footing is not looked up and the wall is drawn even where there is one. The footing ignores
// angulo and FactorCoacciones.
void TRizivOZU::Empotramiento(const TNudo* nudo, float angulo)
{
    const float F = Ajustes.FactorCoacciones;
    const TColor c = Color(14);
    const TPunto p = Proy(*nudo);
    if (!MostrarTensiones)
        if (const TPlacaZapata* z = ZapataDe(*nudo)) return DibujaZapata(p, z);
    Linea(GiraPuntoAlrededorDe(Polar(p, 90, 0.5 * F), p, angulo), GiraPuntoAlrededorDe(Polar(p, -90, 0.5 * F), p, angulo),
          c, 1);
    // Three hatch strokes at −0.3 F, 0 and 0.3 F along the wall.
    for (float s = -0.3f * F; s <= 0.31f * F; s += 0.3f * F) {
        // The sign of s becomes the direction and its size the distance: −0.3 F is 0.3 F along
        // −90.
        const TPunto Q = Polar(p, s >= 0 ? 90 : -90, std::fabs(s));
        const TPunto R = Polar(Q, 135, 0.2 * F);
        Linea(GiraPuntoAlrededorDe(Q, p, angulo), GiraPuntoAlrededorDe(R, p, angulo), c, 1);
    }
}

// Draws a triangle with its apex on the node and, unless the support is pinned, three rollers
// beyond its base. The local copy of the support code can be changed without touching the node.
void TRizivOZU::Deslizadera(const TNudo* nudo, float angulo, bool espacial)
{
    int c = nudo->TIPOCOACCION;
    const float F = Ajustes.FactorCoacciones;
    const TColor color = Color(14);
    const float q = 0.04f * F;
    const TPunto p = Proy(*nudo);
    if (c == 110)
        if (const TPlacaZapata* z = ZapataDe(*nudo)) {
            // A plane pinned support on its footing: the footing and the upper half circle.
            DibujaZapata(p, z);
            Arco(p, 0.4f, 0, 180, color);
            return;
        }
    float d = 0;
    // d turns the triangle before angulo does: 0 puts its base on the 180° side of the node, 90 on
    // the 270° side.
    if (c == 100 || c == 101) d = 90;
    // Code 2 is drawn as code 100 tilted by 45 instead of 90, so it gets the rollers and the
    // circle on the apex too.
    if (c == 2) {
        d = 45;
        c = 100;
    }
    // The sides are 0.5 F long at 30° to the axis, so the base lies 0.5 cos 30° = 0.433 F from the
    // node. Adding q puts the roller centres one radius further, so the rollers touch the base.
    const double e = q + 0.433;
    // The outer rollers stand 0.15 F to each side of the middle one; phi is their angle seen from
    // the node. With F = 1, e is 0.473, phi about 17.6° and r about 0.496.
    const float phi = static_cast<float>(std::atan(0.15 / e) * 180.0 / std::numbers::pi);
    const auto gira = [&](const TPunto& x) { return GiraPuntoAlrededorDe(x, p, angulo); };
    const TPunto A = gira(Polar(p, d + 210, 0.5 * F)), B = gira(Polar(p, d + 150, 0.5 * F));
    const double r = F * e / std::cos(phi * std::numbers::pi / 180.0);
    const TPunto R1 = gira(Polar(p, d + 180 - phi, r)), R2 = gira(Polar(p, d + 180, F * e)),
                 R3 = gira(Polar(p, d + 180 + phi, r));
    Linea(p, A, color, 1);
    Linea(A, B, color, 1);
    Linea(B, p, color, 1);
    // The division drops the last three digits of a spatial code: 111000 to 111999 count as
    // pinned.
    const bool articulado = espacial ? c / 1000 == 111 : c == 110;
    if (!articulado) {
        Circulo(R1, F * q, color);
        Circulo(R2, F * q, color);
        Circulo(R3, F * q, color);
    }
    if (c == 10 || c == 100) Circulo(p, F * q, color);
}

void TRizivOZU::DibujaZapata(TPunto p, const TPlacaZapata* z)
{
    // 2 wide and 1 deep under the point, off-centre by the plate's shift.
    const int desplaza = z->Entero(8);                  // DESPLAZAPLACA
    const float signo = z->Real(PlacaDesplazamiento);  // DESPLAZAMIENTOPLACAZAPATA
    float e = 0;
    // Code 2 takes the side opposite to the sign of the displacement; a zero displacement leaves
    // the footing centred.
    if (desplaza == -1) e = -0.55f;
    else if (desplaza == 1) e = 0.55f;
    else if (desplaza == 2) e = -0.55f * static_cast<float>((signo > 0) - (signo < 0));
    const TColor c = Color(14);
    // e is added on one side and taken from the other, so the width stays 2: with e = 0.55 the
    // footing runs from −0.45 to 1.55.
    const TPunto C1 = Polar(p, 0, 1 + e), C2 = Polar(p, 180, 1 - e);
    const TPunto D1 = Polar(C1, 270, 1), D2 = Polar(C2, 270, 1);
    Linea(C1, C2, c, 1);
    Linea(C1, D1, c, 1);
    Linea(C2, D2, c, 1);
    Linea(D1, D2, c, 1);
}

// Draws the reinforcement from p towards hacia and moves the caller's p to its inner end, with Z
// set to 0, so that the bar can go on from there. Any type outside 1 to 3 leaves p as it was.
TPunto& TRizivOZU::DibujaRefuerzo(int tipo, TPunto& p, TPunto hacia)
{
    if (tipo < 1 || tipo > 3) return p;
    const double d = DistanciaEntrePuntos(p, hacia);
    const float alfa = AnguloVector(p, hacia);
    // 0.4 of a short bar, at most 1: d = 2 gives 0.8, and both formulas meet at d = 2.5. Type 3
    // ignores l and tapers over the whole length.
    const double l = d < 2.5 ? 0.4 * d : 1.0;
    TPunto A0 = p;
    A0.Z = 0;
    const TPunto A1 = Polar(A0, alfa, tipo == 3 ? d : l);
    const TColor c = Color(10);
    if (tipo == 1) {
        const TPunto a = Polar(A0, alfa + 90, 0.2), b = Polar(A1, alfa + 90, 0.2);
        const TPunto e = Polar(A1, alfa - 90, 0.2), f = Polar(A0, alfa - 90, 0.2);
        Linea(a, b, c, 1);
        Linea(b, e, c, 1);
        Linea(e, f, c, 1);
        Linea(f, a, c, 1);
    } else {
        const TPunto a = Polar(A0, alfa + 90, 0.3), b = Polar(A0, alfa - 90, 0.3);
        Linea(a, A1, c, 1);
        Linea(A1, b, c, 1);
        Linea(b, a, c, 1);
    }
    p = A1;
    return p;
}

void TRizivOZU::DBeta()
{
    if (!estructura->ESTRUCTURAESPACIAL || !LeeMostrarBetaBarras() || Girando) return;
    // A rectangle of about 30 pixels whatever the zoom, three times as high as wide.
    const TRectanguloPantalla r = DaRectanguloCliente();
    // The window drawn, which has an extent even where the structure has none.
    const TLIMITESZOOM w = DaLimitesZoom();
    const double anchoV = w.MAXX - w.MINX, altoV = w.MAXY - w.MINY;
    // Drawing units covered by 30 pixels, taken along the larger extent of the window; the max
    // keeps an empty client area from dividing by zero.
    const double u = anchoV >= altoV ? anchoV * 30 / std::max(1, r.Right - r.Left)
                                     : altoV * 30 / std::max(1, r.Bottom - r.Top);
    const double k = 0.1 * Ajustes.TamanoBetaBarras;
    // Half height and half width. At a size setting of 10, k is 1 and the rectangle is 27 by 9
    // pixels before projection.
    const double rr = 0.45 * u * k, ss = 0.15 * u * k;
    const TColor c = Color(15);
    const TPunto ejeX = TPunto::Con(1, 0, 0), ejeY = TPunto::Con(0, 1, 0);
    const TPunto lados[4][2] = {{TPunto::Con(-ss, -rr, 0), TPunto::Con(-ss, rr, 0)},
                                {TPunto::Con(ss, -rr, 0), TPunto::Con(ss, rr, 0)},
                                {TPunto::Con(-ss, rr, 0), TPunto::Con(ss, rr, 0)},
                                {TPunto::Con(-ss, -rr, 0), TPunto::Con(ss, -rr, 0)}};
    for (const auto& b : estructura->Barras) {
        if (!b->EsActiva()) continue;
        TPunto M;
        M.PuntoMedio(TPunto::Con(b->NudoI->X, b->NudoI->Y, b->NudoI->Z), TPunto::Con(b->NudoJ->X, b->NudoJ->Y, b->NudoJ->Z));
        float a1 = 0, a2 = 0;
        b->AngulosDireccion(a1, a2);
        const TPunto v = b->VectorDirector();
        const double beta = -b->BETA;
        // The turns are about axes through the origin, so the move to the bar's midpoint comes
        // after them. Their order matters: beta turns about the bar itself, once the rectangle has
        // been given the bar's direction.
        const auto lleva = [&](TPunto q) {
            q = GiraPuntoAlrededorEje(q, ejeX, a2);
            q = GiraPuntoAlrededorEje(q, ejeY, a1);
            q = GiraPuntoAlrededorEje(q, v, beta);
            return Proy(TPunto::Con(q.X + M.X, q.Y + M.Y, q.Z + M.Z));
        };
        for (const auto& l : lados) Linea(lleva(l[0]), lleva(l[1]), c, 1);
    }
}

void TRizivOZU::DibujaRejilla()
{
    const float g = Ajustes.EspaciadoRejilla;
    if (!Ajustes.MostrarRejilla || g == 0) return;
    const plataforma::ModoPluma modo = lienzo->pluma.modo;
    const TRectanguloPantalla r = DaRectanguloCliente();
    // Bottom left and top right corners of the client area in pixels, converted in place to
    // drawing units.
    TPunto B = TPunto::Con(0, r.Bottom - r.Top, 0), T = TPunto::Con(r.Right - r.Left, 0, 0);
    DaCoordenadasPantalla(B);
    DaCoordenadasPantalla(T);
    // floor starts the grid at or before the window's edge: with g = 0.5 and an edge at −1.2, the
    // index is −3 and the first column −1.5.
    const double i0 = std::floor(B.X / g), i1 = std::floor(T.X / g);
    const double j0 = std::floor(B.Y / g), j1 = std::floor(T.Y / g);
    // Too dense to be of use: nothing at all.
    if (std::fabs(i1 - i0) > 100 || std::fabs(j1 - j0) > 100) return;
    for (float x = static_cast<float>(i0 * g); x <= static_cast<float>(i1 * g); x += g)
        for (float y = static_cast<float>(j0 * g); y <= static_cast<float>(j1 * g); y += g)
            CirculoEnPixels(TPunto::Con(x, y, 0), 1, 0x000000, true);
    // A cross one unit long on the origin; it comes after the density check, so it goes when the
    // grid does.
    Linea(TPunto::Con(-0.5, 0, 0), TPunto::Con(0.5, 0, 0), Color(0), 1);
    Linea(TPunto::Con(0, -0.5, 0), TPunto::Con(0, 0.5, 0), Color(0), 1);
    lienzo->pluma.modo = modo;
}

void TRizivOZU::DibujaEjes()
{
    if (MenuReducido) return;
    const TRectanguloPantalla r = DaRectanguloCliente();
    const TPunto cero = TPunto::Con(0, 0, 0);
    const PuntoPixel o = Pixel(Proy(cero));
    double e2 = 0;
    for (const TPunto u : {TPunto::Con(1, 0, 0), TPunto::Con(0, 1, 0), TPunto::Con(0, 0, 1)}) {
        const PuntoPixel q = Pixel(Proy(u));
        e2 += double(q.x - o.x) * (q.x - o.x) + double(q.y - o.y) * (q.y - o.y);
    }
    const double e = std::sqrt(e2);
    // L scales the axes so that the squares of their three pixel lengths add up to 50². With X and
    // Y at 20 pixels per unit and Z end on, e is 28.3 and each is drawn about 35 pixels long. If
    // all three fall on the origin's pixel, L is 1.
    const double L = e == 0.0 ? 1.0 : 50.0 / e;
    TPunto O = TPunto::Con(50, r.Bottom - r.Top - 40, 0);
    DaCoordenadasPantalla(O);
    // The corner offset is added after projecting, so the view turns the axes but not the offset.
    const auto en = [&](double x, double y, double z) {
        TPunto q = Proy(TPunto::Con(x, y, z));
        q.X += O.X;
        q.Y += O.Y;
        return q;
    };
    const bool espacial = estructura && estructura->ESTRUCTURAESPACIAL;
    struct Eje {
        double x, y, z;
        const char* letra;
    };
    for (const Eje& k : {Eje{1, 0, 0, "X"}, Eje{0, 1, 0, "Y"}, Eje{0, 0, 1, "Z"}}) {
        // Z is the last of the list, so leaving the loop skips nothing else.
        if (k.z != 0 && !espacial) break;
        Linea(en(0, 0, 0), en(k.x * L, k.y * L, k.z * L), Color(11), 1);
        Texto(en(1.2 * k.x * L, 1.2 * k.y * L, 1.2 * k.z * L), k.letra, Color(11, 2), 0);
    }
}

