// Enhanced and plain Windows metafiles, record by record, from the public
// format descriptions ([MS-EMF], [MS-WMF]).
#include "platform/ui/LienzoMetaarchivo.h"

#include "platform/ui/Texto.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <bit>

namespace plataforma {

namespace {

// EMF record types.
enum : std::uint32_t {
    EMR_HEADER = 1, EMR_EOF = 14, EMR_SETBKMODE = 18, EMR_SETROP2 = 20, EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ARC = 45,
    EMR_LINETO = 54, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87,
};
// WMF record functions.
enum : std::uint16_t {
    META_EOF = 0x0000, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104,
    META_SETTEXTALIGN = 0x012E, META_SELECTOBJECT = 0x012D, META_DELETEOBJECT = 0x01F0, META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C, META_LINETO = 0x0213,
    META_MOVETO = 0x0214, META_CREATEPENINDIRECT = 0x02FA, META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC, META_POLYGON = 0x0324, META_POLYLINE = 0x0325, META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B, META_TEXTOUT = 0x0521, META_ARC = 0x0817,
};
// A stock handle needs no create record and takes no slot in `ocupados`.
constexpr std::uint32_t NULL_PEN_EMF = 0x80000008;  // stock object
constexpr int MM_ANISOTROPIC = 8;

// The binary raster operation of a pen mode (R2_*).
int Rop2(ModoPluma m)
{
    // Indexed by ModoPluma in declaration order, with no bounds check: Copia gives 13, NoXor 10,
    // Xor 7. Reordering the enum means reordering this table.
    static constexpr int tabla[] = {13, 10, 7, 1, 16, 11, 6, 4, 14, 5, 12, 3, 15, 2, 9, 8};
    return tabla[static_cast<int>(m)];
}

int EstiloGDI(EstiloPluma e)
{
    switch (e) {
    case EstiloPluma::Solido: return 0;
    case EstiloPluma::Rayas: return 1;
    case EstiloPluma::Puntos: return 2;
    case EstiloPluma::RayaPunto: return 3;
    case EstiloPluma::RayaPuntoPunto: return 4;
    case EstiloPluma::Invisible: return 5;
    }
    // Reached by a value outside the enum, which is then drawn solid.
    return 0;
}

// Brush style and hatch (BS_*, HS_*).
void EstiloBrochaGDI(EstiloBrocha e, int& estilo, int& trama)
{
    // The hatch counts only with style 2; for solid and hollow brushes it stays 0 so that the
    // record has a definite value.
    trama = 0;
    switch (e) {
    case EstiloBrocha::Solido: estilo = 0; return;
    case EstiloBrocha::Vacio: estilo = 1; return;
    case EstiloBrocha::Horizontal: estilo = 2, trama = 0; return;
    case EstiloBrocha::Vertical: estilo = 2, trama = 1; return;
    case EstiloBrocha::DiagonalAdelante: estilo = 2, trama = 2; return;
    case EstiloBrocha::DiagonalAtras: estilo = 2, trama = 3; return;
    case EstiloBrocha::Cruz: estilo = 2, trama = 4; return;
    case EstiloBrocha::CruzDiagonal: estilo = 2, trama = 5; return;
    }
    estilo = 0;
}

// Rounds points to the nearest pixel at 96 per inch: 10 points give (960 + 36) / 72 = 13.
int AlturaPixeles(const Fuente& f) { return f.alturaPixeles > 0 ? f.alturaPixeles : (f.tamano * 96 + 36) / 72; }

QFont FuenteQt(const Fuente& f)
{
    QFont q(AQString(f.nombre));
    // Qt refuses a pixel size of zero or less, hence the floor of 1.
    q.setPixelSize(std::max(1, AlturaPixeles(f)));
    q.setBold(f.negrita);
    q.setItalic(f.cursiva);
    return q;
}

}  // namespace

// Appends the low 16 bits, low byte first, as both formats store numbers; higher bits of `v` are
// dropped.
void LienzoMetaarchivo::Registro::U16(std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void LienzoMetaarchivo::Registro::U32(std::uint32_t v)
{
    // Low word first, so that the four bytes come out little-endian: 0x464D4520 is stored as 20 45
    // 4D 46.
    U16(v & 0xFFFF);
    U16(v >> 16);
}

// Stores the bit pattern of the float, not its value converted to an integer.
void LienzoMetaarchivo::Registro::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }

// Sizes below 1 are raised to 1, so the window extent and the frame are never empty. The setup
// records go out here, ahead of any drawing, because a player applies records in order.
LienzoMetaarchivo::LienzoMetaarchivo(FormatoMetaarchivo f, int an, int al)
    : formato(f), ancho(std::max(1, an)), alto(std::max(1, al))
{
    Registro r;
    if (formato == FormatoMetaarchivo::WMF) {
        // The mapping mode must come before the extent: in the default mode a player ignores the
        // window extent. `r` is emptied between records so that parameters do not carry over into
        // the next one.
        r.U16(MM_ANISOTROPIC);
        WMF(META_SETMAPMODE, r);
        r = {};
        r.I16(0), r.I16(0);
        WMF(META_SETWINDOWORG, r);
        r = {};
        // WMF parameters run in reverse of the GDI call, so height precedes width here and y
        // precedes x in the records below.
        r.I16(alto), r.I16(ancho);
        WMF(META_SETWINDOWEXT, r);
        r = {};
        r.U16(0);  // TA_TOP | TA_LEFT
        WMF(META_SETTEXTALIGN, r);
    } else {
        r.U32(0);
        EMF(EMR_SETTEXTALIGN, r);
    }
}

// Appends one record: type, size in bytes, data and zero padding. The size counts the 8 bytes of
// type and size and must be a multiple of 4, since a reader steps from record to record by it.
void LienzoMetaarchivo::EMF(std::uint32_t tipo, const Registro& datos)
{
    Registro r;
    // The outer remainder turns 4 into 0: 6 bytes of data get 2 of padding, 8 bytes get none.
    const std::size_t relleno = (4 - datos.b.size() % 4) % 4;
    r.U32(tipo);
    r.U32(static_cast<std::uint32_t>(8 + datos.b.size() + relleno));
    registros.insert(registros.end(), r.b.begin(), r.b.end());
    registros.insert(registros.end(), datos.b.begin(), datos.b.end());
    registros.insert(registros.end(), relleno, 0);
    ++totalRegistros;
}

// Appends one record whose size is counted in 16-bit words, including three for the size and
// function fields. A MoveTo with 4 data bytes is 3 + 2 = 5 words. The largest size is kept because
// the file header built in Bytes has to state it.
void LienzoMetaarchivo::WMF(std::uint16_t funcion, const Registro& datos)
{
    Registro r;
    const std::size_t relleno = datos.b.size() % 2;
    const int palabras = static_cast<int>(3 + (datos.b.size() + relleno) / 2);
    r.U32(static_cast<std::uint32_t>(palabras));
    r.U16(funcion);
    registros.insert(registros.end(), r.b.begin(), r.b.end());
    registros.insert(registros.end(), datos.b.begin(), datos.b.end());
    registros.insert(registros.end(), relleno, 0);
    registroMayor = std::max(registroMayor, palabras);
    ++totalRegistros;
}

void LienzoMetaarchivo::Abarca(int x, int y)
{
    // A maximum below the minimum marks an empty box, so the first point sets both corners; Bytes
    // uses the same test to tell a picture without marks.
    if (maxX < minX) {
        minX = maxX = x, minY = maxY = y;
        return;
    }
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
}

// Reserves a slot and returns the handle that the next create record will have. For WMF this has
// to match the player's own numbering, so every create record must be preceded by one call here,
// and every delete record must free its slot.
int LienzoMetaarchivo::NuevoObjeto()
{
    // WMF fills the lowest free slot of its object table; EMF handles are
    // ours to choose, from 1 (0 stands for the metafile itself).
    const auto libre = std::find(ocupados.begin(), ocupados.end(), false);
    // Taken before push_back, which may invalidate the iterator. With no free slot, the index
    // equals the old size, which is where the new slot lands.
    const int i = static_cast<int>(libre - ocupados.begin());
    if (libre == ocupados.end()) ocupados.push_back(true);
    else *libre = true;
    // The table grows only when no slot is free, so its size is the highest number of objects
    // alive at once; the file headers declare it.
    maxObjetos = std::max(maxObjetos, static_cast<int>(ocupados.size()));
    return formato == FormatoMetaarchivo::EMF ? i + 1 : i;
}

void LienzoMetaarchivo::BorraObjeto(int& objeto)
{
    // A negative handle means no object, as before the first pen, brush or font has been replaced.
    if (objeto < 0) return;
    Registro r;
    if (formato == FormatoMetaarchivo::EMF) {
        r.U32(static_cast<std::uint32_t>(objeto));
        EMF(EMR_DELETEOBJECT, r);
        // EMF handles start at 1, slots at 0; this undoes the shift made in NuevoObjeto.
        ocupados[objeto - 1] = false;
    } else {
        r.U16(static_cast<std::uint16_t>(objeto));
        WMF(META_DELETEOBJECT, r);
        ocupados[objeto] = false;
    }
    // The caller's variable is cleared, so deleting it a second time writes nothing.
    objeto = -1;
}

// Writes the raster operation only when it differs from the last one written; `modoFijado` makes
// the first call write it whatever the mode.
void LienzoMetaarchivo::PreparaModo()
{
    if (modoFijado && modoHecho == pluma.modo) return;
    modoFijado = true;
    modoHecho = pluma.modo;
    Registro r;
    if (formato == FormatoMetaarchivo::EMF) {
        r.U32(static_cast<std::uint32_t>(Rop2(pluma.modo)));
        EMF(EMR_SETROP2, r);
    } else {
        r.U16(static_cast<std::uint16_t>(Rop2(pluma.modo))), r.U16(0);
        WMF(META_SETROP2, r);
    }
}

// Brings the metafile's pen in line with `pluma` before a figure is written. The mode has its own
// record and goes first; the pen object is made anew when any field of the pen has changed.
void LienzoMetaarchivo::PreparaPluma()
{
    PreparaModo();
    if (hayPluma && plumaHecha == pluma) return;
    const int viejo = objPluma;
    // The new pen gets its slot while the old one still holds its own, so the two never share a
    // number. In WMF, with pen 0 and brush 1, a changed pen becomes 2 and frees 0, which the next
    // object of any kind takes.
    const int nuevo = NuevoObjeto();
    Registro r;
    // Width 0 is passed on, since GDI draws it one pixel wide; negative widths become 0.
    const int grosor = std::max(0, pluma.ancho);
    if (formato == FormatoMetaarchivo::EMF) {
        r.U32(static_cast<std::uint32_t>(nuevo));
        r.U32(static_cast<std::uint32_t>(EstiloGDI(pluma.estilo)));
        r.I32(grosor), r.I32(0);
        r.U32(pluma.color & 0xFFFFFF);
        EMF(EMR_CREATEPEN, r);
        r = {};
        r.U32(static_cast<std::uint32_t>(nuevo));
        EMF(EMR_SELECTOBJECT, r);
    } else {
        r.U16(static_cast<std::uint16_t>(EstiloGDI(pluma.estilo)));
        r.I16(grosor), r.I16(0);
        r.U32(pluma.color & 0xFFFFFF);
        WMF(META_CREATEPENINDIRECT, r);
        r = {};
        r.U16(static_cast<std::uint16_t>(nuevo));
        WMF(META_SELECTOBJECT, r);
    }
    objPluma = nuevo;
    int v = viejo;
    // The old pen is deleted only after the new one is selected, because GDI does not delete an
    // object that is in use. A copy is passed, as BorraObjeto would otherwise clear the new
    // handle.
    BorraObjeto(v);
    hayPluma = true;
    plumaHecha = pluma;
}

// Same scheme as PreparaPluma: create, select, then delete the previous brush. With `vacia` the
// figure gets a hollow brush while the caller's `brocha` stays as it was.
void LienzoMetaarchivo::PreparaBrocha(bool vacia)
{
    Brocha b = brocha;
    if (vacia) b.estilo = EstiloBrocha::Vacio;
    if (hayBrocha && brochaHecha == b) return;
    const int viejo = objBrocha;
    const int nuevo = NuevoObjeto();
    int estilo, trama;
    // Sets both variables on every path, including an unknown style, so neither is read
    // uninitialised.
    EstiloBrochaGDI(b.estilo, estilo, trama);
    Registro r;
    if (formato == FormatoMetaarchivo::EMF) {
        r.U32(static_cast<std::uint32_t>(nuevo));
        r.U32(static_cast<std::uint32_t>(estilo));
        r.U32(b.color & 0xFFFFFF);
        r.U32(static_cast<std::uint32_t>(trama));
        EMF(EMR_CREATEBRUSHINDIRECT, r);
        r = {};
        r.U32(static_cast<std::uint32_t>(nuevo));
        EMF(EMR_SELECTOBJECT, r);
    } else {
        r.U16(static_cast<std::uint16_t>(estilo));
        // WMF packs the brush as a 16-bit style, 32-bit colour and 16-bit hatch; EMF above uses 32
        // bits for each of the three.
        r.U32(b.color & 0xFFFFFF);
        r.U16(static_cast<std::uint16_t>(trama));
        WMF(META_CREATEBRUSHINDIRECT, r);
        r = {};
        r.U16(static_cast<std::uint16_t>(nuevo));
        WMF(META_SELECTOBJECT, r);
    }
    objBrocha = nuevo;
    int v = viejo;
    BorraObjeto(v);
    hayBrocha = true;
    brochaHecha = b;
}

// Background mode, text colour and background colour are written for every text; the font object
// is remembered and made again only when it changes.
void LienzoMetaarchivo::PreparaTexto()
{
    Registro r;
    // The background is painted only when `TextoOpaco` is set and the brush is solid; 2 is opaque,
    // 1 transparent.
    const bool opaco = TextoOpaco && brocha.estilo == EstiloBrocha::Solido;
    if (formato == FormatoMetaarchivo::EMF) {
        r.U32(opaco ? 2 : 1);
        EMF(EMR_SETBKMODE, r);
        r = {};
        r.U32(fuente.color & 0xFFFFFF);
        EMF(EMR_SETTEXTCOLOR, r);
        r = {};
        r.U32(brocha.color & 0xFFFFFF);
        EMF(EMR_SETBKCOLOR, r);
    } else {
        r.U16(opaco ? 2 : 1), r.U16(0);
        WMF(META_SETBKMODE, r);
        r = {};
        r.U32(fuente.color & 0xFFFFFF);
        WMF(META_SETTEXTCOLOR, r);
        r = {};
        r.U32(brocha.color & 0xFFFFFF);
        WMF(META_SETBKCOLOR, r);
    }
    Fuente f = fuente;
    f.color = 0;  // the colour is the text colour above, not part of the font object
    // With the colour zeroed in the copy, red text followed by blue text in the same typeface and
    // size keeps one font object.
    if (hayFuente && fuenteHecha == f) return;
    const int viejo = objFuente;
    const int nuevo = NuevoObjeto();
    const int altura = -AlturaPixeles(fuente);  // negative: character height
    r = {};
    if (formato == FormatoMetaarchivo::EMF) {
        r.U32(static_cast<std::uint32_t>(nuevo));
        // The fields follow the Windows logical font: height, width, two angles and weight, then
        // eight single bytes from italic to pitch, then the name.
        r.I32(altura), r.I32(0), r.I32(0), r.I32(0);
        r.I32(fuente.negrita ? 700 : 400);
        r.b.push_back(fuente.cursiva ? 1 : 0);
        r.b.push_back(0), r.b.push_back(0);
        r.b.push_back(0);  // ANSI_CHARSET
        r.b.push_back(0), r.b.push_back(0), r.b.push_back(0), r.b.push_back(0);
        // Cut to 31 units so that the fixed field of 32 always ends in at least one zero.
        const QString nombre = AQString(fuente.nombre).left(31);
        for (int i = 0; i < 32; ++i) r.U16(i < nombre.size() ? nombre[i].unicode() : 0);
        EMF(EMR_EXTCREATEFONTINDIRECTW, r);
        r = {};
        r.U32(static_cast<std::uint32_t>(nuevo));
        EMF(EMR_SELECTOBJECT, r);
    } else {
        r.I16(altura), r.I16(0), r.I16(0), r.I16(0);
        r.I16(fuente.negrita ? 700 : 400);
        r.b.push_back(fuente.cursiva ? 1 : 0);
        r.b.push_back(0), r.b.push_back(0);
        r.b.push_back(0);
        r.b.push_back(0), r.b.push_back(0), r.b.push_back(0), r.b.push_back(0);
        // Here the name is stored as code page 1252 bytes with one closing zero and no fixed
        // length; WMF pads the record if the total is odd.
        std::string nombre = fuente.nombre.substr(0, 31);
        r.b.insert(r.b.end(), nombre.begin(), nombre.end());
        r.b.push_back(0);
        WMF(META_CREATEFONTINDIRECT, r);
        r = {};
        r.U16(static_cast<std::uint16_t>(nuevo));
        WMF(META_SELECTOBJECT, r);
    }
    objFuente = nuevo;
    int v = viejo;
    BorraObjeto(v);
    hayFuente = true;
    fuenteHecha = f;
}

// Writes the position but leaves the bounds alone, since a move marks nothing; LineTo adds the
// starting point when a line really follows.
void LienzoMetaarchivo::MoveTo(int x, int y)
{
    Lienzo::MoveTo(x, y);
    Registro r;
    if (formato == FormatoMetaarchivo::EMF) {
        r.I32(x), r.I32(y);
        EMF(EMR_MOVETOEX, r);
    } else {
        r.I16(y), r.I16(x);
        WMF(META_MOVETO, r);
    }
}

void LienzoMetaarchivo::LineTo(int x, int y)
{
    PreparaPluma();
    // The start must be added before `posicion` is overwritten at the end.
    Abarca(posicion.x, posicion.y);
    Abarca(x, y);
    Registro r;
    if (formato == FormatoMetaarchivo::EMF) {
        r.I32(x), r.I32(y);
        EMF(EMR_LINETO, r);
    } else {
        r.I16(y), r.I16(x);
        WMF(META_LINETO, r);
    }
    posicion = {x, y};
}

// Needs at least one point, because the box starts from the first; Polyline and Polygon turn away
// fewer than two. The record carries its own bounds before the count, and the points are stored as
// 16-bit pairs.
void LienzoMetaarchivo::PuntosEMF(std::uint32_t tipo, std::span<const PuntoPixel> puntos)
{
    int x1 = puntos[0].x, y1 = puntos[0].y, x2 = x1, y2 = y1;
    for (const PuntoPixel& p : puntos) {
        x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
        Abarca(p.x, p.y);
    }
    Registro r;
    r.I32(x1), r.I32(y1), r.I32(x2), r.I32(y2);
    r.U32(static_cast<std::uint32_t>(puntos.size()));
    for (const PuntoPixel& p : puntos) r.I16(p.x), r.I16(p.y);
    EMF(tipo, r);
}

void LienzoMetaarchivo::PuntosWMF(std::uint16_t funcion, std::span<const PuntoPixel> puntos)
{
    Registro r;
    r.U16(static_cast<std::uint16_t>(puntos.size()));
    for (const PuntoPixel& p : puntos) {
        // Points in a list keep x before y, unlike the separate parameters of other WMF records.
        r.I16(p.x), r.I16(p.y);
        Abarca(p.x, p.y);
    }
    WMF(funcion, r);
}

void LienzoMetaarchivo::Polyline(std::span<const PuntoPixel> puntos)
{
    // Returning before PreparaPluma keeps a figure that draws nothing from leaving pen records
    // behind.
    if (puntos.size() < 2) return;
    PreparaPluma();
    if (formato == FormatoMetaarchivo::EMF) PuntosEMF(EMR_POLYLINE16, puntos);
    else PuntosWMF(META_POLYLINE, puntos);
}

void LienzoMetaarchivo::Polygon(std::span<const PuntoPixel> puntos)
{
    if (puntos.size() < 2) return;
    PreparaPluma();
    PreparaBrocha(false);
    if (formato == FormatoMetaarchivo::EMF) PuntosEMF(EMR_POLYGON16, puntos);
    else PuntosWMF(META_POLYGON, puntos);
}

void LienzoMetaarchivo::CajaEMF(std::uint32_t tipo, int x1, int y1, int x2, int y2)
{
    Registro r;
    r.I32(x1), r.I32(y1), r.I32(x2), r.I32(y2);
    EMF(tipo, r);
}

void LienzoMetaarchivo::CajaWMF(std::uint16_t funcion, int x1, int y1, int x2, int y2)
{
    Registro r;
    // The reversed parameter order again: bottom, right, top, left.
    r.I16(y2), r.I16(x2), r.I16(y1), r.I16(x1);
    WMF(funcion, r);
}

void LienzoMetaarchivo::Rectangle(int x1, int y1, int x2, int y2)
{
    PreparaPluma();
    PreparaBrocha(false);
    // The right column and bottom row lie outside the figure, so a box from 0,0 to 10,10 extends
    // the bounds to 9,9.
    Abarca(x1, y1), Abarca(x2 - 1, y2 - 1);
    if (formato == FormatoMetaarchivo::EMF) CajaEMF(EMR_RECTANGLE, x1, y1, x2, y2);
    else CajaWMF(META_RECTANGLE, x1, y1, x2, y2);
}

void LienzoMetaarchivo::Ellipse(int x1, int y1, int x2, int y2)
{
    PreparaPluma();
    PreparaBrocha(false);
    Abarca(x1, y1), Abarca(x2 - 1, y2 - 1);
    if (formato == FormatoMetaarchivo::EMF) CajaEMF(EMR_ELLIPSE, x1, y1, x2, y2);
    else CajaWMF(META_ELLIPSE, x1, y1, x2, y2);
}

// An arc has no interior, so the brush is not prepared. The bounds take the whole box of the
// ellipse, even when the arc covers a small part of it.
void LienzoMetaarchivo::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    PreparaPluma();
    Abarca(x1, y1), Abarca(x2 - 1, y2 - 1);
    Registro r;
    if (formato == FormatoMetaarchivo::EMF) {
        r.I32(x1), r.I32(y1), r.I32(x2), r.I32(y2);
        r.I32(x3), r.I32(y3), r.I32(x4), r.I32(y4);
        EMF(EMR_ARC, r);
    } else {
        // All four points go in backwards, from the end ray to the top-left corner.
        r.I16(y4), r.I16(x4), r.I16(y3), r.I16(x3);
        r.I16(y2), r.I16(x2), r.I16(y1), r.I16(x1);
        WMF(META_ARC, r);
    }
}

void LienzoMetaarchivo::TextOut(int x, int y, const std::string& texto)
{
    // Empty text writes no record and leaves the bounds and pen position unchanged.
    if (texto.empty()) return;
    PreparaTexto();
    const int w = TextWidth(texto), h = TextHeight(texto);
    Abarca(x, y), Abarca(x + w, y + h);
    Registro r;
    if (formato == FormatoMetaarchivo::EMF) {
        const QString u = AQString(texto);
        const auto n = static_cast<std::uint32_t>(u.size());
        r.I32(x), r.I32(y), r.I32(x + w), r.I32(y + h);  // bounds
        r.U32(1);                                        // GM_COMPATIBLE
        r.F32(1.0f), r.F32(1.0f);
        // EMRTEXT: reference, count, string offset, options, clip rectangle, spacing offset.
        const std::uint32_t offTexto = 8 + 16 + 12 + 40;
        // The text is padded to a multiple of 4 so that the advances after it are aligned. Five
        // letters take 10 bytes, rounded to 12; offsets count from the start of the record, so the
        // text begins at 76 and the advances at 88.
        const std::uint32_t bytesTexto = (2 * n + 3) / 4 * 4;
        r.I32(x), r.I32(y);
        r.U32(n);
        r.U32(offTexto);
        r.U32(0);
        // A clip rectangle whose right and bottom lie before its left and top is empty; the
        // options above ask for no clipping.
        r.I32(0), r.I32(0), r.I32(-1), r.I32(-1);
        r.U32(offTexto + bytesTexto);
        for (QChar c : u) r.U16(c.unicode());
        r.b.insert(r.b.end(), bytesTexto - 2 * n, 0);
        // The advance of each character, so every reader spaces the text alike.
        const QFontMetrics m(FuenteQt(fuente));
        for (QChar c : u) r.U32(static_cast<std::uint32_t>(m.horizontalAdvance(c)));
        EMF(EMR_EXTTEXTOUTW, r);
    } else {
        r.U16(static_cast<std::uint16_t>(texto.size()));
        r.b.insert(r.b.end(), texto.begin(), texto.end());  // code page 1252 as it stands
        // The coordinates must start on a word boundary, so an odd text gets a filler byte here,
        // while the count keeps the true length: 3 letters are stored as 4 bytes.
        if (texto.size() % 2) r.b.push_back(0);
        r.I16(y), r.I16(x);
        WMF(META_TEXTOUT, r);
    }
    posicion = {x + w, y};
}

int LienzoMetaarchivo::TextWidth(const std::string& texto)
{
    // Measured with the fonts Qt finds on this machine, so a QGuiApplication must exist and the
    // result can vary between systems.
    return QFontMetrics(FuenteQt(fuente)).horizontalAdvance(AQString(texto));
}

int LienzoMetaarchivo::TextHeight(const std::string&) { return QFontMetrics(FuenteQt(fuente)).height(); }

void LienzoMetaarchivo::FillRect(const RectanguloPixel& q)
{
    // A rectangle without outline: the null pen, the brush, and the box one
    // pixel larger, since a rectangle drawn with no pen loses its last row and column.
    PreparaBrocha(false);
    const Pluma guardada = pluma;
    const ModoPluma modo = pluma.modo;
    // FillRect paints in copy mode whatever the pen mode is. The mode record is written here if
    // needed, and the next figure's PreparaModo puts the caller's mode back.
    pluma.modo = ModoPluma::Copia;
    PreparaModo();
    Registro r;
    if (formato == FormatoMetaarchivo::EMF) {
        r.U32(NULL_PEN_EMF);
        EMF(EMR_SELECTOBJECT, r);
        CajaEMF(EMR_RECTANGLE, q.izquierda, q.arriba, q.derecha + 1, q.abajo + 1);
    } else {
        // WMF has no stock objects: a pen of the null style.
        pluma.estilo = EstiloPluma::Invisible;
        // The invisible pen is remembered as the pen made last, so a following line with a visible
        // pen sees the difference and makes its own.
        PreparaPluma();
        CajaWMF(META_RECTANGLE, q.izquierda, q.arriba, q.derecha + 1, q.abajo + 1);
    }
    Abarca(q.izquierda, q.arriba), Abarca(q.derecha - 1, q.abajo - 1);
    pluma = guardada;
    pluma.modo = modo;
    if (formato == FormatoMetaarchivo::EMF && hayPluma) {
        // The pen made last is selected again at the next line.
        hayPluma = false;
        // The null pen was selected without PreparaPluma knowing, so the remembered pen no longer
        // says what is in use. The old object is out of use and can be deleted, which also sets
        // `objPluma` to -1 and spares the next PreparaPluma a second delete.
        BorraObjeto(objPluma);
    }
}

// Builds the file from the collected records without changing them, so it can be called midway and
// drawing can go on afterwards.
std::string LienzoMetaarchivo::Bytes() const
{
    Registro c;
    if (formato == FormatoMetaarchivo::EMF) {
        Registro fin;
        // The closing record is five 32-bit values, 20 bytes, and repeats its size at the end. It
        // is built first because the header states the total file size.
        fin.U32(EMR_EOF), fin.U32(20), fin.U32(0), fin.U32(16), fin.U32(20);
        constexpr std::uint32_t tamCabecera = 108;
        const auto total = static_cast<std::uint32_t>(tamCabecera + registros.size() + fin.b.size());
        // A picture at 96 dots per inch: the frame in hundredths of a millimetre.
        const auto centesimas = [](int px) { return static_cast<int>(px * 2540.0 / 96.0 + 0.5); };
        c.U32(EMR_HEADER), c.U32(tamCabecera);
        if (maxX < minX) c.I32(0), c.I32(0), c.I32(-1), c.I32(-1);
        else c.I32(minX), c.I32(minY), c.I32(maxX), c.I32(maxY);
        // The frame includes its last unit, hence the 1 taken off: 96 pixels are 2540 hundredths
        // of a millimetre and give 2539.
        c.I32(0), c.I32(0), c.I32(centesimas(ancho) - 1), c.I32(centesimas(alto) - 1);
        c.U32(0x464D4520);  // " EMF"
        c.U32(0x00010000);
        c.U32(total);
        // The header and the closing record do not pass through EMF(), so they are added to the
        // count here.
        c.U32(static_cast<std::uint32_t>(totalRegistros + 2));
        // One more than the slots used, for the reserved handle 0.
        c.U16(static_cast<std::uint32_t>(maxObjetos + 1));
        c.U16(0);
        c.U32(0), c.U32(0);  // no description
        c.U32(0);            // no palette
        // Reference device: 96 dots per inch, 1920 × 1080 pixels.
        c.I32(1920), c.I32(1080);
        // The same device in millimetres: 1920 × 25.4 / 96 = 508, and 1080 gives 285.75, rounded
        // to 286.
        c.I32(508), c.I32(286);
        c.U32(0), c.U32(0), c.U32(0);  // no pixel format, no OpenGL
        c.I32(508000), c.I32(285750);  // the device in micrometres
        c.b.insert(c.b.end(), registros.begin(), registros.end());
        c.b.insert(c.b.end(), fin.b.begin(), fin.b.end());
        return std::string(c.b.begin(), c.b.end());
    }
    // Placeable header: bounds in logical units, 96 units to the inch.
    Registro p;
    p.U32(0x9AC6CDD7);
    p.U16(0);
    p.I16(0), p.I16(0), p.I16(ancho), p.I16(alto);
    p.U16(96);
    p.U32(0);
    std::uint16_t suma = 0;
    // The checksum is the exclusive or of the ten words written so far, 20 bytes, so it must be
    // computed before it is appended itself.
    for (std::size_t i = 0; i + 1 < p.b.size(); i += 2) suma ^= static_cast<std::uint16_t>(p.b[i] | (p.b[i + 1] << 8));
    p.U16(suma);
    // Total in words: 9 for the standard header, the records, and 3 for the closing one. The
    // placeable header is not counted. The halving is exact because WMF() pads records to whole
    // words.
    const auto palabras = static_cast<std::uint32_t>(9 + registros.size() / 2 + 3);
    p.U16(1), p.U16(9), p.U16(0x0300);
    p.U32(palabras);
    p.U16(static_cast<std::uint32_t>(maxObjetos));
    // The closing record of 3 words is written by hand and does not reach `registroMayor`, so 3 is
    // the least this field may say.
    p.U32(static_cast<std::uint32_t>(std::max(registroMayor, 3)));
    p.U16(0);
    p.b.insert(p.b.end(), registros.begin(), registros.end());
    p.U32(3), p.U16(META_EOF);
    return std::string(p.b.begin(), p.b.end());
}

}  // namespace plataforma
