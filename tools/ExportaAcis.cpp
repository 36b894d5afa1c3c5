/*
 * Turns the active bars of a structure into ACIS text, one box body per bar. The corners of each
 * box are worked out first, because the entity numbers depend on how many boxes there are. Each
 * box then runs through one fixed template: its number fields are filled from the corners and its
 * relative references become absolute entity numbers. The records are gathered in four lists
 * (bodies, lumps, shells, rest) and numbered in one run when the lists are joined. The reference
 * arithmetic and that final numbering must agree, so a change to the template's size or order, or
 * to the list order, has to be made in both.
 */
#include "tools/ExportaAcis.h"

#include <charconv>
#include <cmath>

#include "model/Estructura.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/geometria/Geometria.h"

namespace {

// The box: body, lump, shell, six faces with loops and plane surfaces, 24
// coedges, 12 edges with straight curves, 8 vertices with points and colour
// attributes. "RELATIVOn" refers to record n of the same bar; "%g" takes a number.
const char* const kPlantilla[103] = {
    "body $-1 -1 $-1 RELATIVO1 $-1 $-1 #",
    "lump $-1 -1 $-1 $-1 RELATIVO2 RELATIVO0 #",
    "shell $-1 -1 $-1 $-1 $-1 RELATIVO3 $-1 RELATIVO1 #",
    "face RELATIVO4 -1 $-1 RELATIVO5 RELATIVO6 RELATIVO2 $-1 RELATIVO7 forward single #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO3 256 #",
    "face RELATIVO8 -1 $-1 RELATIVO9 RELATIVO10 RELATIVO2 $-1 RELATIVO11 forward single #",
    "loop $-1 -1 $-1 $-1 RELATIVO12 RELATIVO3 #",
    "plane-surface $-1 -1 $-1 %g %g %g %g %g %g %g %g %g forward_v I I I I #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO5 256 #",
    "face RELATIVO13 -1 $-1 RELATIVO14 RELATIVO15 RELATIVO2 $-1 RELATIVO16 forward single #",
    "loop $-1 -1 $-1 $-1 RELATIVO17 RELATIVO5 #",
    "plane-surface $-1 -1 $-1 %g %g %g %g %g %g %g %g %g forward_v I I I I #",
    "coedge $-1 -1 $-1 RELATIVO18 RELATIVO19 RELATIVO20 RELATIVO21 forward RELATIVO6 $-1 #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO9 256 #",
    "face RELATIVO22 -1 $-1 RELATIVO23 RELATIVO24 RELATIVO2 $-1 RELATIVO25 forward single #",
    "loop $-1 -1 $-1 $-1 RELATIVO26 RELATIVO9 #",
    "plane-surface $-1 -1 $-1 %g %g %g %g %g %g %g %g %g forward_v I I I I #",
    "coedge $-1 -1 $-1 RELATIVO27 RELATIVO28 RELATIVO29 RELATIVO30 forward RELATIVO10 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO31 RELATIVO12 RELATIVO32 RELATIVO33 forward RELATIVO6 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO12 RELATIVO31 RELATIVO34 RELATIVO35 forward RELATIVO6 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO36 RELATIVO37 RELATIVO12 RELATIVO21 reversed RELATIVO38 $-1 #",
    "edge RELATIVO39 -1 $-1 RELATIVO40 0 RELATIVO41 %g RELATIVO20 RELATIVO42 forward @7 unknown #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO14 256 #",
    "face RELATIVO43 -1 $-1 RELATIVO44 RELATIVO45 RELATIVO2 $-1 RELATIVO46 forward single #",
    "loop $-1 -1 $-1 $-1 RELATIVO47 RELATIVO14 #",
    "plane-surface $-1 -1 $-1 %g %g %g %g %g %g %g %g %g forward_v I I I I #",
    "coedge $-1 -1 $-1 RELATIVO48 RELATIVO34 RELATIVO49 RELATIVO50 forward RELATIVO15 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO51 RELATIVO17 RELATIVO48 RELATIVO52 forward RELATIVO10 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO17 RELATIVO51 RELATIVO53 RELATIVO54 forward RELATIVO10 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO37 RELATIVO36 RELATIVO17 RELATIVO30 reversed RELATIVO38 $-1 #",
    "edge RELATIVO55 -1 $-1 RELATIVO56 0 RELATIVO57 %g RELATIVO29 RELATIVO58 forward @7 unknown #",
    "coedge $-1 -1 $-1 RELATIVO19 RELATIVO18 RELATIVO59 RELATIVO60 forward RELATIVO6 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO61 RELATIVO62 RELATIVO18 RELATIVO33 reversed RELATIVO45 $-1 #",
    "edge RELATIVO63 -1 $-1 RELATIVO41 0.0 RELATIVO64 %g RELATIVO32 RELATIVO65 forward @7 unknown #",
    "coedge $-1 -1 $-1 RELATIVO26 RELATIVO66 RELATIVO19 RELATIVO35 reversed RELATIVO15 $-1 #",
    "edge RELATIVO67 -1 $-1 RELATIVO68 0.0 RELATIVO40 %g RELATIVO34 RELATIVO69 forward @7 unknown #",
    "coedge $-1 -1 $-1 RELATIVO29 RELATIVO20 RELATIVO66 RELATIVO70 forward RELATIVO38 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO20 RELATIVO29 RELATIVO61 RELATIVO71 reversed RELATIVO38 $-1 #",
    "loop $-1 -1 $-1 $-1 RELATIVO36 RELATIVO44 #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO21 256 #",
    "vertex $-1 -1 $-1 RELATIVO21 RELATIVO72 #",
    "vertex $-1 -1 $-1 RELATIVO21 RELATIVO73 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO23 256 #",
    "face RELATIVO74 -1 $-1 $-1 RELATIVO38 RELATIVO2 $-1 RELATIVO75 forward single #",
    "loop $-1 -1 $-1 $-1 RELATIVO61 RELATIVO23 #",
    "plane-surface $-1 -1 $-1 %g %g %g %g %g %g %g %g %g forward_v I I I I #",
    "coedge $-1 -1 $-1 RELATIVO76 RELATIVO59 RELATIVO62 RELATIVO77 forward RELATIVO24 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO66 RELATIVO26 RELATIVO27 RELATIVO52 reversed RELATIVO15 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO59 RELATIVO76 RELATIVO26 RELATIVO50 reversed RELATIVO24 $-1 #",
    "edge RELATIVO78 -1 $-1 RELATIVO68 0.0 RELATIVO79 %g RELATIVO49 RELATIVO80 forward @7 unknown #",
    "coedge $-1 -1 $-1 RELATIVO28 RELATIVO27 RELATIVO76 RELATIVO81 forward RELATIVO10 $-1 #",
    "edge RELATIVO82 -1 $-1 RELATIVO57 0.0 RELATIVO79 %g RELATIVO48 RELATIVO83 forward @7 unknown #",
    "coedge $-1 -1 $-1 RELATIVO62 RELATIVO61 RELATIVO28 RELATIVO54 reversed RELATIVO45 $-1 #",
    "edge RELATIVO84 -1 $-1 RELATIVO85 0.0 RELATIVO56 %g RELATIVO53 RELATIVO86 forward @7 unknown #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO30 256 #",
    "vertex $-1 -1 $-1 RELATIVO30 RELATIVO87 #",
    "vertex $-1 -1 $-1 RELATIVO70 RELATIVO88 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "coedge $-1 -1 $-1 RELATIVO47 RELATIVO49 RELATIVO31 RELATIVO60 reversed RELATIVO24 $-1 #",
    "edge RELATIVO89 -1 $-1 RELATIVO64 0 RELATIVO68 %g RELATIVO59 RELATIVO90 forward @7 unknown #",
    "coedge $-1 -1 $-1 RELATIVO53 RELATIVO32 RELATIVO37 RELATIVO71 forward RELATIVO45 $-1 #",
    "coedge $-1 -1 $-1 RELATIVO32 RELATIVO53 RELATIVO47 RELATIVO77 reversed RELATIVO45 $-1 #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO33 256 #",
    "vertex $-1 -1 $-1 RELATIVO33 RELATIVO91 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "coedge $-1 -1 $-1 RELATIVO34 RELATIVO48 RELATIVO36 RELATIVO70 reversed RELATIVO15 $-1 #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO35 256 #",
    "vertex $-1 -1 $-1 RELATIVO60 RELATIVO92 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "edge RELATIVO93 -1 $-1 RELATIVO40 0.0 RELATIVO57 %g RELATIVO36 RELATIVO94 forward @7 unknown #",
    "edge RELATIVO95 -1 $-1 RELATIVO41 0.0 RELATIVO56 %g RELATIVO37 RELATIVO96 forward @7 unknown #",
    "point $-1 -1 $-1 %g %g %g #",
    "point $-1 -1 $-1 %g %g %g #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO44 256 #",
    "plane-surface $-1 -1 $-1 %g %g %g %g %g %g %g %g %g forward_v I I I I #",
    "coedge $-1 -1 $-1 RELATIVO49 RELATIVO47 RELATIVO51 RELATIVO81 reversed RELATIVO24 $-1 #",
    "edge RELATIVO97 -1 $-1 RELATIVO64 0.0 RELATIVO85 %g RELATIVO62 RELATIVO98 forward @7 unknown #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO50 256 #",
    "vertex $-1 -1 $-1 RELATIVO81 RELATIVO99 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "edge RELATIVO100 -1 $-1 RELATIVO79 0 RELATIVO85 %g RELATIVO76 RELATIVO101 forward @7 unknown #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO52 256 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO54 256 #",
    "vertex $-1 -1 $-1 RELATIVO54 RELATIVO102 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "point $-1 -1 $-1 %g %g %g #",
    "point $-1 -1 $-1 %g %g %g #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO60 256 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "point $-1 -1 $-1 %g %g %g #",
    "point $-1 -1 $-1 %g %g %g #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO70 256 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO71 256 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO77 256 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "point $-1 -1 $-1 %g %g %g #",
    "color-adesk-attrib $-1 -1 $-1 $-1 RELATIVO81 256 #",
    "straight-curve $-1 -1 $-1 %g %g %g %g %g %g I I #",
    "point $-1 -1 $-1 %g %g %g #",
};

// Plane surfaces: root, normal of the corners (n0, n1, n2), u-direction u1 - u0.
struct Plano {
    // k is the template record to fill; the other fields are corner indices 0 to 7. The normal is
    // (n1 - n0) x (n2 - n0), so swapping n1 and n2 flips it.
    int k, raiz, n0, n1, n2, u0, u1;
};
// Each k must name a template record with nine "%g" fields. Record 11, for instance, gets root C0,
// the normal of (C4 - C0) x (C1 - C0) and the u-direction C1 - C0.
constexpr Plano kPlanos[] = {
    {7, 2, 2, 6, 3, 2, 6},  {11, 0, 0, 4, 1, 0, 1}, {16, 0, 0, 1, 3, 0, 1},
    {25, 4, 4, 0, 7, 4, 0}, {46, 4, 5, 4, 6, 4, 5}, {75, 1, 1, 5, 2, 1, 5},
};
// Straight curves: root at the midpoint of the corners, direction b - a.
struct Recta {
    // Shared by two tables: for curves the order of a and b sets the direction, for edges only the
    // distance between them counts.
    int k, a, b;
};
// Each pair runs from the start vertex to the end vertex of the edge that uses the curve. Edge
// record 21 goes from vertex 40 (point 72, corner 2) to vertex 41 (point 73, corner 6) on curve
// 42, hence {42, 2, 6}.
constexpr Recta kRectas[] = {{42, 2, 6}, {58, 5, 1}, {65, 6, 7}, {69, 3, 2}, {80, 3, 0},  {83, 1, 0},
                             {86, 4, 5}, {90, 7, 3}, {94, 2, 1}, {96, 6, 5}, {98, 7, 4}, {101, 0, 4}};
// Edges: the end parameter is the distance between the corners.
constexpr Recta kAristas[] = {{21, 2, 6}, {30, 1, 5}, {33, 7, 6}, {35, 2, 3}, {50, 0, 3}, {52, 0, 1},
                              {54, 4, 5}, {60, 3, 7}, {70, 1, 2}, {71, 5, 6}, {77, 4, 7}, {81, 0, 4}};
// Points: the corner.
struct Punto {
    // k is the template record of the point, esquina the index of its corner in the box.
    int k, esquina;
};
// The vertex records refer to these points by record number, so giving a point another corner also
// moves the ends of the edges that meet there. The curve and edge tables must then change with it.
constexpr Punto kPuntos[] = {{72, 2}, {73, 6}, {87, 5}, {88, 1}, {91, 7}, {92, 3}, {99, 0}, {102, 4}};

// A number as the format reads it: 15 significant digits (millimetres stay
// exact well past a kilometre), shortest of fixed and exponent form, whatever
// the locale.
std::string Numero(double v)
{
    // General form with 15 digits needs at most 22 characters, sign and exponent included, so the
    // 40 are enough and the result code is not looked at. Trailing zeros are dropped: 0.1 gives
    // "0.1".
    char b[40];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, 15);
    return std::string(b, r.ptr);
}

TPunto Medio(const TPunto& a, const TPunto& b) { return TPunto::Con((a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2); }

// The unit normal of the plane through a, b, c: (b - a) x (c - a); a null
// product stays null.
TPunto Normal(const TPunto& a, const TPunto& b, const TPunto& c)
{
    // With a = (0, 0, 0), b = (0, 0, 5) and c = (0.3, 0, 0) the product is (0, 1.5, 0), which
    // normalises to (0, 1, 0). If both nodes of a bar share one position, the four side faces have
    // u or v null and so a null product.
    const TPunto u = b - a, v = c - a;
    TPunto n = TPunto::Con(u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X);
    return n.Normaliza();
}

// The numbers of template record k, in the order of its "%g" fields.
std::vector<double> Numeros(int k, const TEsquinasCaja& C)
{
    // Adds X, Y, Z in that order, matching three consecutive "%g" fields.
    const auto tres = [](std::vector<double>& v, const TPunto& p) { v.insert(v.end(), {p.X, p.Y, p.Z}); };
    std::vector<double> v;
    // The four tables share no record number, so at most one of these loops adds anything. A
    // record found in none of them, such as a coedge or a loop, gets an empty list.
    for (const Plano& p : kPlanos)
        if (p.k == k) {
            // Nine numbers: root, normal, u-direction. The template fields carry no names, so only
            // this order ties a value to its meaning.
            tres(v, C[p.raiz]);
            tres(v, Normal(C[p.n0], C[p.n1], C[p.n2]));
            tres(v, C[p.u1] - C[p.u0]);
        }
    for (const Recta& r : kRectas)
        if (r.k == k) {
            tres(v, Medio(C[r.a], C[r.b]));
            tres(v, C[r.b] - C[r.a]);
        }
    // One number, the edge's end parameter; its start parameter is already written in the template
    // as 0 or 0.0.
    for (const Recta& r : kAristas)
        if (r.k == k) v.push_back((C[r.b] - C[r.a]).Modulo());
    for (const Punto& p : kPuntos)
        if (p.k == k) tres(v, C[p.esquina]);
    return v;
}

// The record with its "%g" fields filled in turn.
std::string Rellena(const char* plantilla, const std::vector<double>& numeros)
{
    std::string s;
    std::size_t n = 0;
    for (const char* p = plantilla; *p; ++p) {
        if (p[0] == '%' && p[1] == 'g') {
            // A field without a number becomes "0" and spare numbers are ignored, so a table that
            // does not match its template record shows up only in the output, not as an error.
            s += n < numeros.size() ? Numero(numeros[n]) : "0";
            ++n;
            // Steps over the "g"; the loop itself steps over the "%".
            ++p;
        } else {
            s += *p;
        }
    }
    return s;
}

}  // namespace

// Each base has its template record number taken off beforehand, since the resolver adds it back.
// For n = 2 and j = 1 the bases are 1, 2, 3 and 103: reference 1 gives 3 (n + j), reference 2
// gives 5 (2n + j) and reference 3 gives 106 (3n + 100j). The last record, 102, gives 205, the
// final number of the 206 entities.
TBasesAcis BasesIndicesAcis(int n, int j) { return {j, n + j - 1, 2 * n + j - 2, 3 * n + 100 * j - 3}; }

// Places the section's four corners around the origin, turns them into the bar's direction, and
// then adds each node's position. The early return comes before the first write to C, which keeps
// the corners untouched on failure.
bool EsquinasCajaBarra(TEsquinasCaja& C, TBarra& barra)
{
    if (!barra.EsActiva() || !barra.NudoI || !barra.NudoJ) return false;
    float a1 = 0, a2 = 0;
    barra.AngulosDireccion(a1, a2);
    const TPunto d = barra.VectorDirector();
    // The turn about the bar's axis uses BETA with its sign reversed.
    const double b = -barra.BETA;
    // The section in metres; a size of 0 draws as 0.1.
    double W = barra.ANCHO * 0.001, H = barra.CANTO * 0.001;
    // Without a size the box would be flat, and the faces lying in it would have no normal.
    if (W == 0) W = 0.1;
    if (H == 0) H = 0.1;
    // The section is centred on the node line, width along X and depth along Y, with its corners
    // in order round the rectangle. A bar 200 wide and 400 deep gives o[0] = (-0.1, -0.2, 0) and
    // o[2] = (0.1, 0.2, 0). The corner tables above rely on this order.
    const TPunto o[4] = {TPunto::Con(-W / 2, -H / 2, 0), TPunto::Con(W / 2, -H / 2, 0), TPunto::Con(W / 2, H / 2, 0),
                         TPunto::Con(-W / 2, H / 2, 0)};
    const TPunto I = TPunto::Con(barra.NudoI->X, barra.NudoI->Y, barra.NudoI->Z);
    const TPunto J = TPunto::Con(barra.NudoJ->X, barra.NudoJ->Y, barra.NudoJ->Z);
    for (int k = 0; k < 4; ++k) {
        // The order of the three turns matters, as rotations about different axes do not commute:
        // first a2 about X, then a1 about Y, and last beta about the bar's own direction d.
        TPunto p = GiraPuntoAlrededorEje(o[k], TPunto::Con(1, 0, 0), a2);
        p = GiraPuntoAlrededorEje(p, TPunto::Con(0, 1, 0), a1);
        p = GiraPuntoAlrededorEje(p, d, b);
        // Both ends take the same turned offset p, so the end faces are parallel and the four long
        // edges are as long as the distance between the nodes.
        C[static_cast<std::size_t>(k)] = TPunto::Con(I.X + p.X, I.Y + p.Y, I.Z + p.Z);
        C[static_cast<std::size_t>(k + 4)] = TPunto::Con(J.X + p.X, J.Y + p.Y, J.Z + p.Z);
    }
    return true;
}

// Copies the line and replaces each "RELATIVO" plus number by "$" plus the entity number. With
// bases 1, 2, 3 and 103, "RELATIVO12" becomes "$115" and "RELATIVO2" becomes "$5". Null references
// "$-1" do not contain the word and pass through unchanged.
std::string ResuelveRelativos(const std::string& linea, const TBasesAcis& bases)
{
    static constexpr char kRelativo[] = "RELATIVO";
    // Leaves out the terminating null that sizeof counts.
    constexpr std::size_t largo = sizeof kRelativo - 1;
    std::string s;
    std::size_t i = 0;
    while (i < linea.size()) {
        const std::size_t p = linea.find(kRelativo, i);
        if (p == std::string::npos) {
            s += linea.substr(i);
            break;
        }
        s += linea.substr(i, p - i);
        std::size_t q = p + largo;
        int n = 0;
        // Reads as many digits as there are, so "RELATIVO12" is record 12 and not record 1
        // followed by a "2".
        const auto r = std::from_chars(linea.data() + q, linea.data() + linea.size(), n);
        // Without a usable number (no digits, negative or too large) the word stays as text. The
        // search goes on behind it, so the loop still advances.
        if (r.ec != std::errc() || n < 0) {
            s += kRelativo;
            i = q;
            continue;
        }
        q = static_cast<std::size_t>(r.ptr - linea.data());
        // Records 0, 1 and 2 go to lists of their own in the file, so each has its own base;
        // records from 3 on lie together and share one.
        const int base = n == 0 ? bases.Cuerpo : n == 1 ? bases.Bulto : n == 2 ? bases.Cascara : bases.Resto;
        s += "$" + std::to_string(base + n);
        // The reference ends at the next blank, which it keeps.
        i = q;
    }
    return s;
}

void EscribeCajaAcis(const TEsquinasCaja& C, const TBasesAcis& bases, std::vector<std::string>& cuerpos,
                     std::vector<std::string>& bultos, std::vector<std::string>& cascaras,
                     std::vector<std::string>& resto)
{
    // The caller passes the same four lists for bar after bar, so what the previous bar left must
    // go first.
    cuerpos.clear();
    bultos.clear();
    cascaras.clear();
    resto.clear();
    // The count is tied to the numbering: three records go to lists of their own and the other 100
    // are the step per bar in BasesIndicesAcis. The rest list must keep the order of k, because a
    // record's place in it decides its entity number.
    for (int k = 0; k < 103; ++k) {
        const std::string linea = ResuelveRelativos(Rellena(kPlantilla[k], Numeros(k, C)), bases);
        (k == 0 ? cuerpos : k == 1 ? bultos : k == 2 ? cascaras : resto).push_back(linea);
    }
}

std::string FechaAcis(std::time_t instante)
{
    // Fixed English names keep the date independent of the program's locale.
    static const char* const dias[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const meses[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    // The date is in the local time zone of the process.
    localtime_r(&instante, &t);
    // Pads to two digits, so with a four-digit year the text has 24 characters, as in "Sun Jan 05
    // 09:03:07 2025".
    const auto dos = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return std::string(dias[t.tm_wday % 7]) + " " + meses[t.tm_mon % 12] + " " + dos(t.tm_mday) + " " +
           dos(t.tm_hour) + ":" + dos(t.tm_min) + ":" + dos(t.tm_sec) + " " + std::to_string(t.tm_year + 1900);
}

std::vector<std::string> LineasAcis(const TTodaLaEstructura& estructura, std::time_t instante)
{
    // A private copy: the bar routines used here may cache in the bar.
    TTodaLaEstructura copia;
    copia.Copia(estructura);
    // Only bars with a box of their own become bodies.
    std::vector<TEsquinasCaja> cajas;
    // The boxes keep the order of the bars, and a skipped bar leaves no gap in the body numbers.
    for (const auto& b : copia.Barras) {
        TEsquinasCaja c{};
        if (EsquinasCajaBarra(c, *b)) cajas.push_back(c);
    }
    // Taken only after the filter: counting skipped bars as well would shift the references to
    // lumps, shells and the rest.
    const int n = static_cast<int>(cajas.size());
    std::vector<std::string> cuerpos, bultos, cascaras, resto, c0, c1, c2, c3;
    for (int j = 0; j < n; ++j) {
        // c0 to c3 hold one bar's records and are refilled on each turn; the long lists gather
        // each kind over the whole structure, as the numbering needs bodies, lumps and shells in
        // blocks.
        EscribeCajaAcis(cajas[static_cast<std::size_t>(j)], BasesIndicesAcis(n, j), c0, c1, c2, c3);
        cuerpos.insert(cuerpos.end(), c0.begin(), c0.end());
        bultos.insert(bultos.end(), c1.begin(), c1.end());
        cascaras.insert(cascaras.end(), c2.begin(), c2.end());
        resto.insert(resto.end(), c3.begin(), c3.end());
    }
    const std::string producto = "Lignova 2007";
    const std::string fecha = FechaAcis(instante);
    // The strings in the second line are preceded by their lengths. Those of the product and the
    // date are computed, but the 17 is the length of the fixed text after it and must change with
    // that text. The first line carries the number of bodies.
    std::vector<std::string> l{"700 0 " + std::to_string(n) + " 0",
                               std::to_string(producto.size()) + " " + producto + " 17 ASM 6.0.4.7009 NT " +
                                   std::to_string(fecha.size()) + " " + fecha,
                               "1 9.9999999999999995e-007 1e-010"};
    // One counter runs through the four lists in the order the bases assume. With n = 2, bodies
    // are 0 and 1, lumps 2 and 3, shells 4 and 5, and the rest starts at 6. With no boxes, only
    // the three header lines and the end mark remain.
    int numero = 0;
    for (const auto* lista : {&cuerpos, &bultos, &cascaras, &resto})
        for (const std::string& r : *lista) l.push_back("-" + std::to_string(numero++) + " " + r);
    l.push_back("End-of-ACIS-data");
    return l;
}

bool ExportaAcis(const std::string& nombre, const TTodaLaEstructura& estructura)
{
    // The clock is read only here; LineasAcis takes the time as a parameter, so its lines can be
    // reproduced for a given moment.
    return GrabaLineasFichero(nombre, LineasAcis(estructura, std::time(nullptr)));
}
