#include "platform/ui/LienzoQt.h"

#include "platform/ui/Texto.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <type_traits>
#include <vector>

namespace plataforma {

QColor AQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

TColor DeQColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) | (static_cast<TColor>(c.blue()) << 16);
}

namespace {

// Dash patterns of the screen's one-pixel pens, in pixels on and off.
struct FilaEstilo {
    EstiloPluma estilo;
    int cuantos;
    int trazos[6];
};
constexpr FilaEstilo kEstilos[] = {
    {EstiloPluma::Rayas, 2, {18, 6}},
    {EstiloPluma::Puntos, 2, {3, 3}},
    {EstiloPluma::RayaPunto, 4, {9, 6, 3, 6}},
    {EstiloPluma::RayaPuntoPunto, 6, {9, 3, 3, 3, 3, 3}},
};

const FilaEstilo* EstiloDe(EstiloPluma e) {
    if (e == EstiloPluma::Solido) return nullptr;  // the rule, asked per line
    for (const auto& f : kEstilos)
        if (f.estilo == e) return &f;
    return nullptr;
}

// Walks a dash pattern pixel by pixel along the segments of one call.
class Trazo {
public:
    explicit Trazo(EstiloPluma e) : fila(EstiloDe(e)) {}
    bool Pinta() {
        if (!fila) return true;
        const bool pinta = tramo % 2 == 0;
        if (++paso >= fila->trazos[tramo]) {
            paso = 0;
            tramo = (tramo + 1) % fila->cuantos;
        }
        return pinta;
    }

private:
    const FilaEstilo* fila;
    int tramo = 0, paso = 0;
};

// Pixels of the segment a–b without b (Bresenham), in the pen's dashes,
// handed to 'pon'. A segment far longer than the picture (a view zoomed far
// in) is first cut to the picture grown by a margin, so that the walk stays
// as long as the picture is wide; a segment wholly outside it is skipped.
template <class F>
void RecorreSegmento(PuntoPixel a, PuntoPixel b, Trazo& trazo, int ancho, int alto, F&& pon) {
    const int margen = 4;
    const double x0 = -margen, y0 = -margen, x1 = ancho + margen, y1 = alto + margen;
    if ((a.x < x0 && b.x < x0) || (a.y < y0 && b.y < y0) || (a.x > x1 && b.x > x1) || (a.y > y1 && b.y > y1)) return;
    const long long largo = std::max(std::llabs(static_cast<long long>(b.x) - a.x), std::llabs(static_cast<long long>(b.y) - a.y));
    if (largo > 4LL * (ancho + alto + 2 * margen)) {
        // Liang–Barsky on the grown picture.
        double t0 = 0.0, t1 = 1.0;
        const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
        const double p[4] = {-dx, dx, -dy, dy}, q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] < 0.0) return;
                continue;
            }
            const double r = q[i] / p[i];
            if (p[i] < 0.0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
        }
        if (t0 > t1) return;
        const PuntoPixel c{static_cast<int>(std::lround(a.x + t0 * dx)), static_cast<int>(std::lround(a.y + t0 * dy))};
        const PuntoPixel d{static_cast<int>(std::lround(a.x + t1 * dx)), static_cast<int>(std::lround(a.y + t1 * dy))};
        a = c;
        if (t1 < 1.0) b = d;
    }
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    while (a.x != b.x || a.y != b.y) {
        if (trazo.Pinta()) pon(a.x, a.y);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            a.x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            a.y += sy;
        }
    }
}

// The walk of RecorreSegmento for a solid segment lying on the picture,
// stepping a place (a pointer to the pixel, or its offset; a's is 'p')
// instead of testing each pixel; it returns b's place. The walk steps on
// every pixel along the longer axis (it takes as many steps as that axis has
// pixels), so only the other axis's step needs its test: the same pixels in
// the same order.
template <class P, class F>
inline P RecorreLugares(PuntoPixel a, PuntoPixel b, P p, long porLinea, F&& pon) {
    const int ddx = b.x - a.x, ddy = b.y - a.y;
    const int dx = std::abs(ddx), ady = std::abs(ddy);
    const long sx = ddx > 0 ? 1 : -1;
    const long sy = ddy > 0 ? porLinea : -porLinea;
    int error = dx - ady;
    if (dx >= ady) {
        for (int k = dx; k > 0; --k) {
            pon(p);
            const int e2 = 2 * error;
            error -= ady;
            p += sx;
            if (e2 <= dx) {
                error += dx;
                p += sy;
            }
        }
    } else {
        for (int k = ady; k > 0; --k) {
            pon(p);
            const int e2 = 2 * error;
            error += dx;
            p += sy;
            if (e2 >= -ady) {
                error -= ady;
                p += sx;
            }
        }
    }
    return p;
}

constexpr int kCorto = LienzoImagen::kCaminoCorto;
constexpr int kLadoCortos = 2 * kCorto + 1;

// The short walks of a picture's rows, from RecorreLugares itself: the
// pixels' offsets from a, for every run and rise up to kCorto.
std::vector<LienzoImagen::CaminoCorto> CaminosCortos(long porLinea) {
    std::vector<LienzoImagen::CaminoCorto> t(static_cast<std::size_t>(kLadoCortos * kLadoCortos));
    for (int ddy = -kCorto; ddy <= kCorto; ++ddy)
        for (int ddx = -kCorto; ddx <= kCorto; ++ddx) {
            LienzoImagen::CaminoCorto& c = t[static_cast<std::size_t>((ddy + kCorto) * kLadoCortos + ddx + kCorto)];
            c.n = 0;
            RecorreLugares(PuntoPixel{0, 0}, PuntoPixel{ddx, ddy}, 0L, porLinea,
                           [&c](long o) { c.desplazamiento[c.n++] = static_cast<int>(o); });
            for (int i = c.n; i <= kCorto; ++i) c.desplazamiento[i] = c.desplazamiento[0];
        }
    return t;
}

// RecorreLugares on the pixels themselves; a short walk (a load's arrow, a
// slice's edge: most of them) is read from the picture's table of them.
// With Repite, 'pon' may paint a pixel twice (it writes a colour): a short
// walk then paints a fixed count of places, 8 or 16, its first again where
// it has fewer, which spares a loop whose end the processor cannot foresee
// (walks of every length come mixed).
template <bool Repite, class F>
[[gnu::always_inline]] inline QRgb* RecorreDentro(PuntoPixel a, PuntoPixel b, QRgb* p, long porLinea,
                                                  const LienzoImagen::CaminoCorto* cortos, F&& pon) {
    const int ddx = b.x - a.x, ddy = b.y - a.y;
    if ((static_cast<unsigned>(ddx + 1) <= 2u) & (static_cast<unsigned>(ddy + 1) <= 2u)) {
        // A step to a neighbour paints its first pixel alone (a slice's
        // sides along its bar, mostly), and a walk of no length nothing.
        if ((ddx | ddy) != 0) pon(*p);
        return p + ddx + ddy * porLinea;
    }
    if ((static_cast<unsigned>(ddx + kCorto) <= 2u * kCorto) & (static_cast<unsigned>(ddy + kCorto) <= 2u * kCorto)) {
        const LienzoImagen::CaminoCorto& c = cortos[(ddy + kCorto) * kLadoCortos + ddx + kCorto];
        const int* const o = c.desplazamiento;
        if constexpr (Repite) {
            // A walk of no length paints on a pixel of its own, not on the picture.
            QRgb fuera = 0;
            QRgb* const q = c.n != 0 ? p : &fuera;
            if (c.n > 8) {
#pragma GCC unroll 16
                for (int i = 0; i < 16; ++i) pon(q[o[i]]);
            } else {
#pragma GCC unroll 8
                for (int i = 0; i < 8; ++i) pon(q[o[i]]);
            }
        } else {
            for (int i = 0; i < c.n; ++i) pon(p[o[i]]);
        }
        return p + ddx + ddy * porLinea;
    }
    return RecorreLugares(a, b, p, porLinea, [&pon](QRgb* q) { pon(*q); });
}

void PixelesDeSegmento(QPolygon& pixeles, PuntoPixel a, PuntoPixel b, Trazo& trazo, int ancho, int alto) {
    RecorreSegmento(a, b, trazo, ancho, alto, [&](int x, int y) { pixeles << QPoint(x, y); });
}

// The picture's pixels, as the quick paths walk them.
struct Filas {
    QRgb* bits;
    long porLinea;
    int ancho, alto;
    const LienzoImagen::CaminoCorto* cortos;
};

// The pixels of the segment a–b (without b) on the picture, handed to
// 'pon'. A solid segment with both ends on the picture walks without a test
// per pixel (the walk keeps within the box of its ends).
template <bool Repite, class F>
void SegmentoEnFilas(const Filas& f, PuntoPixel a, PuntoPixel b, Trazo& trazo, bool solido, F&& pon) {
    const auto enImagen = [&f](PuntoPixel p) {
        return static_cast<unsigned>(p.x) < static_cast<unsigned>(f.ancho) &&
               static_cast<unsigned>(p.y) < static_cast<unsigned>(f.alto);
    };
    if (solido && enImagen(a) && enImagen(b)) {
        RecorreDentro<Repite>(a, b, f.bits + static_cast<long>(a.y) * f.porLinea + a.x, f.porLinea, f.cortos, pon);
        return;
    }
    RecorreSegmento(a, b, trazo, f.ancho, f.alto, [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < f.ancho && y < f.alto) pon(f.bits[static_cast<long>(y) * f.porLinea + x]);
    });
}

// floor() of a value within reach of an int (a crossing lies between two
// pixel coordinates), without the library call.
inline int Suelo(double v) {
    const int t = static_cast<int>(v);
    return t - (v < t);
}

// A colour of ours as a pixel of an RGB32 picture.
inline QRgb PixelRGB32(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// The four-corner shortcut takes shapes of up to this many rows.
constexpr int kFilasCuatro = 16;

// floor(v / D) and v mod D for 2 <= D <= 2 kFilasCuatro and |v| < 2^21 (a
// run or twice a run on a picture narrower than kAnchoCuatro), without a
// division, which a processor takes tens of cycles over: v is first moved by
// a multiple of D to n >= 0, then n / D = floor(n * I / 2^32) with
// I = floor(2^32 / D) + 1. That holds for n < 2^27: with I D = 2^32 + e,
// 0 < e <= D, the product is n / D + n e / (D 2^32), less than 1/D above it,
// while the fraction of n / D is at most (D - 1) / D.
constexpr int kAnchoCuatro = 1 << 20;
constexpr int kDesplazaDivision = 1 << 21;
constexpr auto kInversos = [] {
    std::array<std::uint64_t, 2 * kFilasCuatro + 1> t{};
    for (std::size_t d = 1; d < t.size(); ++d) t[d] = (std::uint64_t{1} << 32) / d + 1;
    return t;
}();
inline void DivideSuelo(int v, int D, int& q, int& r) {
    const auto n = static_cast<std::uint64_t>(v + kDesplazaDivision * D);
    const auto c = static_cast<int>((n * kInversos[static_cast<std::size_t>(D)]) >> 32);
    q = c - kDesplazaDivision;
    r = static_cast<int>(n) - c * D;
}

// Paints a four-corner shape of the shortcut (LienzoImagen::Cuadrilatero
// says why these are the general path's pixels).
[[gnu::always_inline]] inline void PintaCuatro(const Filas& f, const LienzoImagen::Cuatro& s) {
    const PuntoPixel v0 = s.v[0], v1 = s.v[1], v2 = s.v[2], v3 = s.v[3];
    const int arriba = s.arriba, abajo = s.abajo;
    int baja[kFilasCuatro], sube[kFilasCuatro];  // the floors of the edges going down, and up
    const auto borde = [&](PuntoPixel a, PuntoPixel b) {
        if (a.y == b.y) return;
        int* cortes = baja;
        if (b.y < a.y) {
            std::swap(a, b);
            cortes = sube;
        }
        const int dx = b.x - a.x, dy = b.y - a.y, D = 2 * dy;
        if (dy == 1) {
            cortes[a.y - arriba] = a.x + ((dx - 1) >> 1);  // floor((dx - 1) / 2)
            return;
        }
        // floor(m / D) and m mod D for the first row (m = dx - dy), and the
        // whole and the remainder of each row's step 2 dx.
        int q, r, qs, rs;
        DivideSuelo(dx - dy, D, q, r);
        DivideSuelo(2 * dx, D, qs, rs);
        q += a.x;
        for (int y = a.y - arriba, hasta = b.y - arriba; y < hasta; ++y) {
            cortes[y] = q;
            q += qs;
            r += rs;
            if (r >= D) r -= D, ++q;
        }
    };
    borde(v0, v1);
    borde(v1, v2);
    borde(v2, v3);
    borde(v3, v0);
    const long L = f.porLinea;
    QRgb* fila = f.bits + static_cast<long>(arriba) * L;
    for (int r = 0, filas = abajo - arriba; r < filas; ++r, fila += L) {
        const int b = baja[r], u = sube[r];
        const int desde = b < u ? b : u, hasta = b < u ? u : b;
        for (int x = desde + 1; x <= hasta; ++x) fila[x] = s.relleno;
    }
    // RecorreDentro's walk, each edge ending on the next one's start.
    const QRgb c = s.contorno;
    const auto pon = [c](QRgb& q) { q = c; };
    QRgb* p = f.bits + static_cast<long>(v0.y) * L + v0.x;
    p = RecorreDentro<true>(v0, v1, p, L, f.cortos, pon);
    p = RecorreDentro<true>(v1, v2, p, L, f.cortos, pon);
    p = RecorreDentro<true>(v2, v3, p, L, f.cortos, pon);
    RecorreDentro<true>(v3, v0, p, L, f.cortos, pon);
}

// LienzoImagen::Cuadrilatero on the picture f (a call's rows and sizes
// held in locals, not read again after each pixel written).
[[gnu::always_inline]] inline bool CuatroDelAtajo(const Filas& f, const PuntoPixel* v, QRgb relleno, QRgb contorno) {
    const unsigned W = static_cast<unsigned>(f.ancho), H = static_cast<unsigned>(f.alto);
    const PuntoPixel v0 = v[0], v1 = v[1], v2 = v[2], v3 = v[3];
    const int arriba = std::min(std::min(v0.y, v1.y), std::min(v2.y, v3.y));
    const int abajo = std::max(std::max(v0.y, v1.y), std::max(v2.y, v3.y));
    if ((static_cast<unsigned>(v0.x) >= W) | (static_cast<unsigned>(v1.x) >= W) | (static_cast<unsigned>(v2.x) >= W) |
        (static_cast<unsigned>(v3.x) >= W) | (static_cast<unsigned>(arriba) >= H) | (static_cast<unsigned>(abajo) >= H) |
        (abajo - arriba > kFilasCuatro) | (W > static_cast<unsigned>(kAnchoCuatro)))
        return false;
    const int s0 = v1.y - v0.y, s1 = v2.y - v1.y, s2 = v3.y - v2.y, s3 = v0.y - v3.y;
    if ((s0 > 0 && s1 < 0 && s2 > 0 && s3 < 0) || (s0 < 0 && s1 > 0 && s2 < 0 && s3 > 0)) return false;
    PintaCuatro(f, LienzoImagen::Cuatro{{v0, v1, v2, v3}, relleno, contorno, arriba, abajo});
    return true;
}

struct FilaBrocha {
    EstiloBrocha estilo;
    Qt::BrushStyle qt;
};
constexpr FilaBrocha kBrochas[] = {
    {EstiloBrocha::Solido, Qt::SolidPattern},       {EstiloBrocha::Vacio, Qt::NoBrush},
    {EstiloBrocha::Horizontal, Qt::HorPattern},     {EstiloBrocha::Vertical, Qt::VerPattern},
    {EstiloBrocha::DiagonalAdelante, Qt::FDiagPattern}, {EstiloBrocha::DiagonalAtras, Qt::BDiagPattern},
    {EstiloBrocha::Cruz, Qt::CrossPattern},         {EstiloBrocha::CruzDiagonal, Qt::DiagCrossPattern},
};

struct FilaModo {
    ModoPluma modo;
    QPainter::CompositionMode qt;
};
constexpr FilaModo kModos[] = {
    {ModoPluma::Copia, QPainter::CompositionMode_SourceOver},
    {ModoPluma::NoXor, QPainter::RasterOp_NotSourceXorDestination},
    {ModoPluma::Xor, QPainter::RasterOp_SourceXorDestination},
    {ModoPluma::Negro, QPainter::RasterOp_ClearDestination},
    {ModoPluma::Blanco, QPainter::RasterOp_SetDestination},
    {ModoPluma::Nada, QPainter::CompositionMode_Destination},
    {ModoPluma::Invierte, QPainter::RasterOp_NotDestination},
    {ModoPluma::NoCopia, QPainter::RasterOp_NotSource},
    {ModoPluma::MezclaPlumaNo, QPainter::RasterOp_SourceOrNotDestination},
    {ModoPluma::MascaraPlumaNo, QPainter::RasterOp_SourceAndNotDestination},
    {ModoPluma::MezclaNoPluma, QPainter::RasterOp_NotSourceOrDestination},
    {ModoPluma::MascaraNoPluma, QPainter::RasterOp_NotSourceAndDestination},
    {ModoPluma::Mezcla, QPainter::RasterOp_SourceOrDestination},
    {ModoPluma::NoMezcla, QPainter::RasterOp_NotSourceAndNotDestination},
    {ModoPluma::Mascara, QPainter::RasterOp_SourceAndDestination},
    {ModoPluma::NoMascara, QPainter::RasterOp_NotSourceOrNotDestination},
};

QBrush AQBrush(const Brocha& b) {
    for (const auto& f : kBrochas)
        if (f.estilo == b.estilo) return f.qt == Qt::NoBrush ? QBrush(Qt::NoBrush) : QBrush(AQColor(b.color), f.qt);
    return QBrush(Qt::NoBrush);
}

QPainter::CompositionMode Composicion(ModoPluma m, const QPainter& p) {
    // Raster operations exist only on raster images; elsewhere they draw as copy.
    const QPaintEngine* motor = p.paintEngine();
    if (!motor || !motor->hasFeature(QPaintEngine::RasterOpModes)) return QPainter::CompositionMode_SourceOver;
    for (const auto& f : kModos)
        if (f.modo == m) return f.qt;
    return QPainter::CompositionMode_SourceOver;
}

// Box of the class library's shapes: (x1, y1)–(x2, y2) normalised, its right
// column and bottom row excluded.
QRect Caja(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

// Qt's raster engine returns from its fills with the upper halves of the
// vector registers still in use. Until they are cleared, each call into the
// AVX code of the C and maths libraries (sines, copies) pays a change of
// processor state: a sine took 130 ns in place of 6 after a painter fill.
// On the viewer's bench (5,000 bars, 1280 x 800) the frame with loads and
// stress bands took 20.2 ms in place of 14.1, the structure alone 5.4 in
// place of 2.7 (means of 16 frames, side by side at the same load): a third
// of the frame. So every painter call of the canvas clears them on its way
// out (one instruction, where the processor has them).
#if defined(__x86_64__)
[[gnu::target("avx"), gnu::noinline]] void LimpiaMitadesAltas() { __builtin_ia32_vzeroupper(); }
const bool kConAVX = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();
#endif
struct TrasElPintor {
    TrasElPintor() = default;
    TrasElPintor(const TrasElPintor&) = delete;
    TrasElPintor& operator=(const TrasElPintor&) = delete;
    ~TrasElPintor() {
#if defined(__x86_64__)
        if (kConAVX) LimpiaMitadesAltas();
#endif
    }
};

QPolygon AQPolygon(std::span<const PuntoPixel> puntos) {
    QPolygon p(static_cast<int>(puntos.size()));
    for (size_t i = 0; i < puntos.size(); ++i) p.setPoint(static_cast<int>(i), puntos[i].x, puntos[i].y);
    return p;
}

}  // namespace

void LienzoQt::PreparaPluma(bool conBrocha) {
    pintor->setRenderHint(QPainter::Antialiasing, false);
    pintor->setCompositionMode(Composicion(pluma.modo, *pintor));
    pintor->setBrush(conBrocha ? AQBrush(brocha) : QBrush(Qt::NoBrush));
    if (pluma.estilo == EstiloPluma::Invisible) {
        pintor->setPen(Qt::NoPen);
        return;
    }
    QPen p(AQColor(pluma.color));
    if (pluma.ancho <= 1) {
        p.setWidth(1);
        if (const FilaEstilo* f = EstiloDe(pluma.estilo)) p.setDashPattern(QList<qreal>(f->trazos, f->trazos + f->cuantos));
    } else {
        // Wide pens draw solid with round ends, whatever their style.
        p.setWidth(pluma.ancho);
        p.setCapStyle(Qt::RoundCap);
        p.setJoinStyle(Qt::RoundJoin);
    }
    pintor->setPen(p);
}

void LienzoQt::Trazos(std::span<const PuntoPixel> puntos, bool cerrado) {
    const TrasElPintor tras;
    if (pluma.estilo == EstiloPluma::Invisible || puntos.size() < 2) return;
    PreparaPluma(false);
    if (pluma.ancho > 1) {
        const QPolygon p = AQPolygon(puntos);
        cerrado ? pintor->drawPolygon(p) : pintor->drawPolyline(p);
        return;
    }
    // One-pixel lines are laid pixel by pixel: each segment stops short of its
    // end, whatever its direction, so that joined segments share no pixel.
    QPolygon pixeles;
    Trazo trazo(pluma.estilo);
    const QPaintDevice* d = pintor->device();
    const int ancho = d ? d->width() : 1 << 20, alto = d ? d->height() : 1 << 20;
    for (size_t i = 0; i + 1 < puntos.size(); ++i) PixelesDeSegmento(pixeles, puntos[i], puntos[i + 1], trazo, ancho, alto);
    if (cerrado) PixelesDeSegmento(pixeles, puntos.back(), puntos.front(), trazo, ancho, alto);
    if (pixeles.isEmpty()) return;
    pintor->setPen(QPen(AQColor(pluma.color), 1));
    pintor->drawPoints(pixeles);
}

void LienzoQt::PreparaFuente() {
    QFont f(AQString(fuente.nombre));
    if (fuente.alturaPixeles > 0) f.setPixelSize(fuente.alturaPixeles);
    else f.setPointSize(std::max(fuente.tamano, 1));
    f.setBold(fuente.negrita);
    f.setItalic(fuente.cursiva);
    pintor->setFont(f);
}

void LienzoQt::LineTo(int x, int y) {
    const PuntoPixel segmento[] = {posicion, {x, y}};
    posicion = {x, y};
    Trazos(segmento, false);
}

void LienzoQt::Polyline(std::span<const PuntoPixel> puntos) { Trazos(puntos, false); }

void LienzoQt::Polygon(std::span<const PuntoPixel> puntos) {
    const TrasElPintor tras;
    if (puntos.size() < 2) return;
    if (brocha.estilo != EstiloBrocha::Vacio) {
        PreparaPluma(true);
        pintor->setPen(Qt::NoPen);
        pintor->drawPolygon(AQPolygon(puntos));
    }
    Trazos(puntos, true);
}

void LienzoQt::Rectangle(int x1, int y1, int x2, int y2) {
    const TrasElPintor tras;
    const QRect caja = Caja(x1, y1, x2, y2);
    if (caja.isEmpty()) return;
    const bool conPluma = pluma.estilo != EstiloPluma::Invisible;
    // Fill and outline never cover the same pixel, so that a xor rectangle
    // shows its outline and inside and not their combination.
    PreparaPluma(false);
    if (brocha.estilo != EstiloBrocha::Vacio) {
        // Without a pen the class library's rectangle is one pixel smaller.
        const int borde = conPluma ? (std::max(pluma.ancho, 1) + 1) / 2 : 0;
        const QRect dentro = conPluma ? caja.adjusted(borde, borde, -borde, -borde) : caja.adjusted(0, 0, -1, -1);
        if (!dentro.isEmpty()) pintor->fillRect(dentro, AQBrush(brocha));
    }
    if (!conPluma) return;
    if (caja.width() == 1 || caja.height() == 1) {
        pintor->fillRect(caja, AQColor(pluma.color));
        return;
    }
    const PuntoPixel esquinas[] = {{caja.left(), caja.top()}, {caja.right(), caja.top()},
                                   {caja.right(), caja.bottom()}, {caja.left(), caja.bottom()}};
    Trazos(esquinas, true);
}

void LienzoQt::Ellipse(int x1, int y1, int x2, int y2) {
    const TrasElPintor tras;
    const QRect caja = Caja(x1, y1, x2, y2);
    if (caja.width() < 1 || caja.height() < 1) return;
    PreparaPluma(true);
    pintor->drawEllipse(caja);
}

void LienzoQt::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const TrasElPintor tras;
    const QRect caja = Caja(x1, y1, x2, y2);
    if (caja.width() < 1 || caja.height() < 1) return;
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double a = std::abs(x2 - x1) / 2.0, b = std::abs(y2 - y1) / 2.0;
    // The rays are true directions on the screen (y down); Qt takes the
    // ellipse's parametric angle t, with tan t = (a / b) tan θ.
    auto parametrico = [&](int x, int y) {
        const double theta = std::atan2(-(y - cy), x - cx);
        return std::atan2(a * std::sin(theta), b * std::cos(theta)) * 180.0 / std::numbers::pi;
    };
    const double inicio = parametrico(x3, y3);
    double barrido = parametrico(x4, y4) - inicio;
    while (barrido <= 0) barrido += 360.0;
    if (barrido > 360.0) barrido -= 360.0;
    PreparaPluma(false);
    pintor->drawArc(caja, static_cast<int>(std::lround(inicio * 16)), static_cast<int>(std::lround(barrido * 16)));
}

void LienzoQt::TextOut(int x, int y, const std::string& texto) {
    const TrasElPintor tras;
    PreparaFuente();
    const QString t = AQString(texto);
    const QFontMetrics m = pintor->fontMetrics();
    const int ancho = m.horizontalAdvance(t);
    // Texts ignore the pen mode: they always paint over what is there.
    pintor->setCompositionMode(QPainter::CompositionMode_SourceOver);
    pintor->setRenderHint(QPainter::Antialiasing, false);
    if (brocha.estilo == EstiloBrocha::Solido) pintor->fillRect(QRect(x, y, ancho, m.height()), AQColor(brocha.color));
    pintor->setPen(AQColor(fuente.color));
    pintor->drawText(x, y + m.ascent(), t);
    posicion = {x + ancho, y};
}

int LienzoQt::TextWidth(const std::string& texto) {
    PreparaFuente();
    return pintor->fontMetrics().horizontalAdvance(AQString(texto));
}

int LienzoQt::TextHeight(const std::string&) {
    PreparaFuente();
    return pintor->fontMetrics().height();
}

int LienzoQt::PixelesPorPulgada() const {
    const QPaintDevice* d = pintor ? pintor->device() : nullptr;
    return d ? d->logicalDpiY() : 96;
}

void LienzoQt::FillRect(const RectanguloPixel& r) {
    const TrasElPintor tras;
    const QRect caja = Caja(r.izquierda, r.arriba, r.derecha, r.abajo);
    if (caja.isEmpty() || brocha.estilo == EstiloBrocha::Vacio) return;
    pintor->setCompositionMode(QPainter::CompositionMode_SourceOver);
    pintor->fillRect(caja, AQBrush(brocha));
}

LienzoImagen::LienzoImagen(int ancho, int alto, TColor fondo)
    : imagen(std::max(ancho, 1), std::max(alto, 1), QImage::Format_RGB32) {
    const TrasElPintor tras;
    constexpr int kPuntosPorMetro = 3780;  // 96 per inch
    imagen.setDotsPerMeterX(kPuntosPorMetro);
    imagen.setDotsPerMeterY(kPuntosPorMetro);
    imagen.fill(AQColor(fondo));
    bits = reinterpret_cast<QRgb*>(imagen.bits());
    porLinea = static_cast<int>(imagen.bytesPerLine() / sizeof(QRgb));
    cortos = CaminosCortos(porLinea);
    anchoImagen = imagen.width();
    altoImagen = imagen.height();
    propio.begin(&imagen);
    UsaPintor(&propio);
}

LienzoImagen::~LienzoImagen() { propio.end(); }

void LienzoImagen::Rectangle(int x1, int y1, int x2, int y2) {
    // A solid box in a solid one-pixel pen of the copy mode (a view's
    // background: the most pixels of a frame) is written straight: the
    // painter's pixels, the inside filled row by row and the outline walked
    // as TrazosDirectos walks it. On the viewer's bench the background took
    // 0.9 ms of a 14.5 ms frame through the painter (its outline laid point
    // by point), 0.5 ms written straight.
    if (!RellenoRapido || brocha.estilo != EstiloBrocha::Solido || pluma.estilo != EstiloPluma::Solido ||
        pluma.ancho > 1 || pluma.modo != ModoPluma::Copia)
        return LienzoQt::Rectangle(x1, y1, x2, y2);
    const QRect caja = Caja(x1, y1, x2, y2);
    if (caja.isEmpty()) return;
    const auto llena = [this](const QRect& r, TColor color) {
        const QRect dentro = r.intersected(QRect(0, 0, anchoImagen, altoImagen));
        if (dentro.isEmpty()) return;
        const QRgb c = PixelRGB32(color);
        for (int y = dentro.top(); y <= dentro.bottom(); ++y) {
            QRgb* fila = bits + static_cast<long>(y) * porLinea;
            std::fill(fila + dentro.left(), fila + dentro.right() + 1, c);
        }
    };
    if (caja.width() == 1 || caja.height() == 1) return llena(caja, pluma.color);
    llena(caja.adjusted(1, 1, -1, -1), brocha.color);
    const PuntoPixel esquinas[] = {{caja.left(), caja.top()}, {caja.right(), caja.top()},
                                   {caja.right(), caja.bottom()}, {caja.left(), caja.bottom()}};
    TrazosDirectos(esquinas, true);
}

void LienzoImagen::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    LienzoQt::Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void LienzoImagen::TextOut(int x, int y, const std::string& texto) {
    LienzoQt::TextOut(x, y, texto);
}

void LienzoImagen::FillRect(const RectanguloPixel& r) {
    LienzoQt::FillRect(r);
}

// The picture's own pixels are written straight, without the painter, for
// the one-pixel lines of the copy and xor modes (the very pixels of the
// painter path) and, when asked, the solid fills of the copy mode: a view
// draws a great many tiny shapes, and the painter's cost per call would
// dominate.
bool LienzoImagen::Directo() const {
    return pluma.estilo != EstiloPluma::Invisible && pluma.ancho <= 1 &&
           (pluma.modo == ModoPluma::Copia || pluma.modo == ModoPluma::Xor || pluma.modo == ModoPluma::NoXor);
}

// Applies the pen's mode to the pixels of the segments 'tramos' hands over
// (a function of a segment walker), on the whole picture.
template <class F>
void LienzoImagen::AplicaPluma(F&& tramos) {
    const QRgb c = PixelRGB32(pluma.color);
    const Filas filas{bits, porLinea, anchoImagen, altoImagen, cortos.data()};
    const bool solido = EstiloDe(pluma.estilo) == nullptr;
    // Only the copy mode may paint a pixel twice.
    const auto modo = [&](auto repite, auto&& pon) {
        tramos([&](PuntoPixel a, PuntoPixel b, Trazo& trazo) {
            SegmentoEnFilas<decltype(repite)::value>(filas, a, b, trazo, solido, pon);
        });
    };
    switch (pluma.modo) {
    case ModoPluma::Xor: modo(std::false_type{}, [c](QRgb& p) { p = (p ^ c) | 0xFF000000u; }); break;
    case ModoPluma::NoXor: modo(std::false_type{}, [c](QRgb& p) { p = ~(p ^ c) | 0xFF000000u; }); break;
    default: modo(std::true_type{}, [c](QRgb& p) { p = c; }); break;
    }
}

void LienzoImagen::TrazosDirectos(std::span<const PuntoPixel> puntos, bool cerrado) {
    if (puntos.size() < 2) return;
    // One dash pattern runs along the whole line.
    AplicaPluma([&](auto&& segmento) {
        Trazo trazo(pluma.estilo);
        for (size_t i = 0; i + 1 < puntos.size(); ++i) segmento(puntos[i], puntos[i + 1], trazo);
        if (cerrado) segmento(puntos.back(), puntos.front(), trazo);
    });
}

void LienzoImagen::Segmentos(std::span<const PuntoPixel> extremos) {
    if (extremos.size() < 2) return;
    if (!Directo()) return LienzoQt::Segmentos(extremos);
    if (pluma.estilo == EstiloPluma::Solido && pluma.modo == ModoPluma::Copia) {
        // The many short load lines of a view: AplicaPluma's walk without
        // its dash pattern per segment.
        const QRgb c = PixelRGB32(pluma.color);
        const Filas filas{bits, porLinea, anchoImagen, altoImagen, cortos.data()};
        const auto pon = [c](QRgb& p) { p = c; };
        Trazo trazo(EstiloPluma::Solido);
        for (size_t i = 0; i + 1 < extremos.size(); i += 2)
            SegmentoEnFilas<true>(filas, extremos[i], extremos[i + 1], trazo, true, pon);
        posicion = extremos[extremos.size() / 2 * 2 - 1];
        return;
    }
    AplicaPluma([&](auto&& segmento) {
        for (size_t i = 0; i + 1 < extremos.size(); i += 2) {
            Trazo trazo(pluma.estilo);
            segmento(extremos[i], extremos[i + 1], trazo);
        }
    });
    posicion = extremos[extremos.size() / 2 * 2 - 1];
}

void LienzoImagen::Cuadrilateros(std::span<const PuntoPixel> esquinas, std::span<const TColor> colores) {
    const std::size_t n = std::min(colores.size(), esquinas.size() / 4);
    if (n == 0) return;
    if (!RellenoRapido || pluma.estilo != EstiloPluma::Solido || pluma.ancho > 1 || pluma.modo != ModoPluma::Copia)
        return Lienzo::Cuadrilateros(esquinas, colores);
    // Polygon's shortcut without its tests per shape; a shape it does not
    // take goes to Polygon.
    brocha.estilo = EstiloBrocha::Solido;
    const Filas filas{bits, porLinea, anchoImagen, altoImagen, cortos.data()};
    for (std::size_t k = 0; k < n; ++k) {
        const QRgb c = PixelRGB32(colores[k]);
        if (CuatroDelAtajo(filas, &esquinas[4 * k], c, c)) continue;
        pluma.color = brocha.color = colores[k];
        Polygon(esquinas.subspan(4 * k, 4));
    }
    pluma.color = brocha.color = colores[n - 1];
}

void LienzoImagen::LineTo(int x, int y) {
    if (!Directo()) return LienzoQt::LineTo(x, y);
    const PuntoPixel segmento[] = {posicion, {x, y}};
    posicion = {x, y};
    TrazosDirectos(segmento, false);
}

void LienzoImagen::Polyline(std::span<const PuntoPixel> puntos) {
    if (!Directo()) return LienzoQt::Polyline(puntos);
    TrazosDirectos(puntos, false);
}

void LienzoImagen::Polygon(std::span<const PuntoPixel> puntos) {
    if (puntos.size() == 4 && RellenoRapido && brocha.estilo == EstiloBrocha::Solido &&
        pluma.estilo == EstiloPluma::Solido && pluma.ancho <= 1 && pluma.modo == ModoPluma::Copia &&
        Cuadrilatero(puntos.data(), PixelRGB32(brocha.color), PixelRGB32(pluma.color)))
        return;
    if (!RellenoRapido || !Directo() || pluma.modo != ModoPluma::Copia ||
        (brocha.estilo != EstiloBrocha::Solido && brocha.estilo != EstiloBrocha::Vacio))
        return LienzoQt::Polygon(puntos);
    if (puntos.size() < 2) return;
    if (brocha.estilo == EstiloBrocha::Solido && puntos.size() >= 3) {
        // Pixels whose centre lies inside the polygon (even-odd), row by row:
        // the painter's aliased fill but for a pixel here and there on an
        // edge (it works in fixed point), which the outline then covers.
        int arriba = puntos[0].y, abajo = puntos[0].y;
        for (const PuntoPixel& p : puntos) {
            arriba = std::min(arriba, p.y);
            abajo = std::max(abajo, p.y);
        }
        arriba = std::max(arriba, 0);
        abajo = std::min(abajo, altoImagen - 1);
        const QRgb c = PixelRGB32(brocha.color);
        // The edges that cross rows, each kept as it runs (a to b), so that its
        // crossing is worked out by the very same expression on every row; a
        // row needs only the edges whose rows it lies in.
        struct Borde {
            int desde, hasta;  // rows y with desde <= y < hasta
            double ax, ay, dx, dy;
        };
        std::vector<Borde> muchos;
        Borde pocos[16];
        const bool enPila = puntos.size() <= 16;
        if (!enPila) muchos.resize(puntos.size());
        Borde* bordes = enPila ? pocos : muchos.data();
        size_t nb = 0;
        for (size_t i = 0; i < puntos.size(); ++i) {
            const PuntoPixel& a = puntos[i];
            const PuntoPixel& b = puntos[i + 1 == puntos.size() ? 0 : i + 1];
            if (a.y == b.y) continue;
            bordes[nb++] = {std::min(a.y, b.y), std::max(a.y, b.y), static_cast<double>(a.x), static_cast<double>(a.y),
                            static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y)};
        }
        std::vector<double> cortesMuchos;
        double cortesPocos[16];
        if (!enPila) cortesMuchos.resize(puntos.size());
        double* cortes = enPila ? cortesPocos : cortesMuchos.data();
        for (int y = arriba; y <= abajo; ++y) {
            const double yc = y + 0.5;
            size_t n = 0;
            // yc lies in [min, max) of an edge's ends exactly when y does.
            for (size_t i = 0; i < nb; ++i)
                if (y >= bordes[i].desde && y < bordes[i].hasta)
                    cortes[n++] = bordes[i].ax + (yc - bordes[i].ay) * bordes[i].dx / bordes[i].dy;
            QRgb* fila = bits + static_cast<long>(y) * porLinea;
            const auto tramo = [&](double desde, double hasta) {
                const int x0 = std::max(0, Suelo(desde - 0.5) + 1);
                const int x1 = std::min(anchoImagen, Suelo(hasta - 0.5) + 1);
                if (x0 < x1) std::fill(fila + x0, fila + x1, c);
            };
            if (n == 2) {
                // The rule: one span, its ends read one by one.
                const double c0 = cortes[0], c1 = cortes[1];
                c1 < c0 ? tramo(c1, c0) : tramo(c0, c1);
                continue;
            }
            for (size_t k = 1; k < n; ++k)
                for (size_t j = k; j > 0 && cortes[j] < cortes[j - 1]; --j) std::swap(cortes[j], cortes[j - 1]);
            for (size_t k = 0; k + 1 < n; k += 2) tramo(cortes[k], cortes[k + 1]);
        }
    }
    // The outline of a shape wholly on the picture in a solid pen (the
    // slices of a stress band, by the hundred thousand): straight walks.
    bool dentro = pluma.estilo == EstiloPluma::Solido;
    for (const PuntoPixel& p : puntos)
        dentro = dentro && static_cast<unsigned>(p.x) < static_cast<unsigned>(anchoImagen) &&
                 static_cast<unsigned>(p.y) < static_cast<unsigned>(altoImagen);
    if (!dentro) return TrazosDirectos(puntos, true);
    const QRgb c = PixelRGB32(pluma.color);
    const auto pon = [c](QRgb& p) { p = c; };
    for (size_t i = 0; i < puntos.size(); ++i) {
        const PuntoPixel a = puntos[i], b = puntos[i + 1 == puntos.size() ? 0 : i + 1];
        RecorreDentro<true>(a, b, bits + static_cast<long>(a.y) * porLinea + a.x, porLinea, cortos.data(), pon);
    }
}

// A solid four-corner shape of a few rows wholly on the picture, in a
// solid pen of one pixel: a slice of a stress band, drawn by the hundred
// thousand, most a few pixels in all. The very pixels of the general path
// above (the same rows, the same first and last pixel of every span, the
// same outline walk) without its lists, tests and floating point.
//
// The general path fills, on row y, the pixels from floor(c - 1/2) + 1 to
// floor(d - 1/2) of each pair of sorted crossings c <= d, a crossing being
// worked out in doubles as ax + (y + 1/2 - ay) * dx / dy. Here each edge
// gives floor(c - 1/2) of its rows exactly, in integers. They agree: with
// the edge taken downwards (the line is the same either way),
//   c - 1/2 = ax + ((2 (y - ay) + 1) dx - dy) / (2 dy),
// a fraction of denominator 2 dy <= 2 * 16. Either it is a whole number,
// and then (y + 1/2 - ay) * dx / dy is a multiple of 1/2, so every double
// operation on the way is exact; or it lies at least 1/32 from any whole
// number, while the double result lies within a few units in the last place
// (below 2^-30 for coordinates below 2^20) of it: the floors are the same.
// The edges run down from the top corner to the bottom one on one side of
// the shape and back up on the other (the rows of one side's edges follow
// each other), so every row is crossed once by each side: its span runs
// between the two floors, whichever lies left. Only a crossed shape whose
// four edges go down, up, down, up has rows crossed four times; it is left
// to the general path.
//
// Each edge steps its floor down its rows as a quotient and remainder
// (no division per row); no span needs cutting to the picture (crossings
// lie between the x of two corners on it), and the bottom row lies in no
// edge's rows. False, having drawn nothing, for any other shape.
bool LienzoImagen::Cuadrilatero(const PuntoPixel* v, QRgb relleno, QRgb contorno) {
    return CuatroDelAtajo(Filas{bits, porLinea, anchoImagen, altoImagen, cortos.data()}, v, relleno, contorno);
}

// Small ellipses come by the thousand (node marks, hinges): the painter's
// ellipse of each size, pen and brush is drawn once on a clear picture and
// its pixels are then copied wherever the same ellipse goes. The painter's
// aliased shapes move with their box pixel for pixel, so the copy is the
// painter's ellipse; near the picture's edges the painter draws.
void LienzoImagen::Ellipse(int x1, int y1, int x2, int y2) {
    const QRect caja = Caja(x1, y1, x2, y2);
    if (caja.width() < 1 || caja.height() < 1) return;
    const int margen = std::max(pluma.ancho, 1) + 2;
    const bool cabe = caja.left() >= margen && caja.top() >= margen && caja.right() + margen < imagen.width() &&
                      caja.bottom() + margen < imagen.height();
    const bool copiable = RellenoRapido && cabe && pluma.modo == ModoPluma::Copia && caja.width() <= 64 &&
                          caja.height() <= 64 &&
                          (brocha.estilo == EstiloBrocha::Solido || brocha.estilo == EstiloBrocha::Vacio);
    if (!copiable) return LienzoQt::Ellipse(x1, y1, x2, y2);
    const SelloElipse* sello = nullptr;
    for (const SelloElipse& s : sellos)
        if (s.ancho == caja.width() && s.alto == caja.height() && s.pluma == pluma && s.brocha == brocha) {
            sello = &s;
            break;
        }
    if (!sello) {
        SelloElipse nuevo{caja.width(), caja.height(), pluma, brocha, {}, true};
        QImage claro(caja.width() + 2 * margen, caja.height() + 2 * margen, QImage::Format_ARGB32_Premultiplied);
        claro.fill(Qt::transparent);
        {
            QPainter p(&claro);
            LienzoQt l(p);
            l.pluma = pluma;
            l.brocha = brocha;
            l.Ellipse(margen, margen, margen + caja.width(), margen + caja.height());
        }
        for (int y = 0; y < claro.height(); ++y)
            for (int x = 0; x < claro.width(); ++x) {
                const QRgb c = claro.pixel(x, y);
                if (qAlpha(c) == 0) continue;
                // A blended pixel cannot be copied: this ellipse goes to the painter.
                if (qAlpha(c) != 255) nuevo.copiable = false;
                nuevo.pixeles.push_back({x - margen, y - margen, c | 0xFF000000u});
            }
        if (sellos.size() >= 64) sellos.clear();
        sellos.push_back(std::move(nuevo));
        sello = &sellos.back();
    }
    if (!sello->copiable) return LienzoQt::Ellipse(x1, y1, x2, y2);
    QRgb* origen = bits + static_cast<long>(caja.top()) * porLinea + caja.left();
    for (const auto& p : sello->pixeles) origen[static_cast<long>(p.y) * porLinea + p.x] = p.color;
}

bool LienzoImagen::GuardaPNG(const std::string& ruta) const
{
    return imagen.save(QString::fromStdString(ruta), "PNG");
}

long ComparaImagenesPNG(const std::string& obtenida, const std::string& referencia)
{
    const QString ruta = QString::fromStdString(referencia);
    QImage ref, img;
    if (!ref.load(ruta) || !img.load(QString::fromStdString(obtenida))) return -1;
    img = img.convertToFormat(QImage::Format_RGB32);
    ref = ref.convertToFormat(QImage::Format_RGB32);
    long distintos = 0;
    QImage diferencia(img.size(), QImage::Format_RGB32);
    diferencia.fill(Qt::white);
    if (ref.size() != img.size()) {
        distintos = static_cast<long>(img.width()) * img.height();
    } else {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != (ref.pixel(x, y) & 0xFFFFFF)) {
                    ++distintos;
                    diferencia.setPixel(x, y, qRgb(255, 0, 0));
                }
    }
    if (distintos > 0) {
        QString base = ruta;
        if (base.endsWith(".png", Qt::CaseInsensitive)) base.chop(4);
        img.save(base + ".out.png", "PNG");
        diferencia.save(base + ".diff.png", "PNG");
    }
    return distintos;
}

}  // namespace plataforma

