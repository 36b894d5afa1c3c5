/*
 * Paints the pictures of the data forms into pixmaps of their own, in pixel coordinates with y
 * growing downwards. A public function makes its pixmap, fills the background, starts a painter
 * through Empieza and draws from back to front, so later shapes cover earlier ones and the order
 * of the blocks matters. Arrows, dimensions, labels and nodes come from small helpers that work on
 * the caller's painter; Cota and Nudo put its state back, while Texto leaves its font set. Nothing
 * is kept between calls except the constant colours.
 */
#include "tools/formularios/DibujosFormularios.h"

#include "platform/ui/Texto.h"

#include <QtCore/QLineF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <numbers>

namespace herramientas {

namespace {

using plataforma::AQString;

// The palette is shared: the blue of the dimension lines and the red of the loads are also the
// compression and tension colours of DibujoCurvatura, so changing one here changes them there too.
const QColor kMadera(0xD2, 0xB4, 0x8C), kMaderaOscura(0x8B, 0x5A, 0x2B), kCarga(0xC0, 0x00, 0x00);
const QColor kAcero(0x9A, 0xA4, 0xB0), kHormigon(0xC8, 0xC8, 0xC0), kCota(0x00, 0x40, 0xA0);

// Starting the painter resets its pen, brush, font and hints, so antialiasing has to be asked for
// after begin.
void Empieza(QPainter& g, QPixmap& p) {
    g.begin(&p);
    g.setRenderHint(QPainter::Antialiasing);
}

// An arrow from `a` to `b` with its head at `b`.
void Flecha(QPainter& g, QPointF a, QPointF b, double punta = 5) {
    g.drawLine(a, b);
    // The line runs from the head back to the tail, so its angle points along the shaft away from
    // `b`. dy is negated because the screen's y grows downwards while atan2 expects it to grow
    // upwards.
    const QLineF l(b, a);
    const double ang = std::atan2(-l.dy(), l.dx());
    // Half the opening of the head, in radians (about 26 degrees). For an arrow from (0, 0) to
    // (10, 0) with punta 5, the two back corners fall near (5.5, 2.2) and (5.5, -2.2).
    const double d = 0.45;
    QPolygonF cabeza;
    cabeza << b << b + QPointF(std::cos(ang + d) * punta, -std::sin(ang + d) * punta)
           << b + QPointF(std::cos(ang - d) * punta, -std::sin(ang - d) * punta);
    g.save();
    // The head is filled with the colour of the current pen, so callers set just the pen. The
    // brush change stays inside save and restore, otherwise the caller's next shape would be
    // filled with it.
    g.setBrush(g.pen().color());
    g.drawPolygon(cabeza);
    g.restore();
}

// A dimension line between a and b with its text at the middle.
void Cota(QPainter& g, QPointF a, QPointF b, const char* texto) {
    g.save();
    g.setPen(QPen(kCota, 1));
    // Two arrows leave the middle in opposite directions, which gives one line with a head at both
    // ends.
    Flecha(g, (a + b) / 2, a, 4);
    Flecha(g, (a + b) / 2, b, 4);
    QFont f = g.font();
    f.setPointSizeF(7.5);
    g.setFont(f);
    const QPointF m = (a + b) / 2;
    // The text box is 60 wide and ends 2 pixels above the middle point, so the text clears a
    // horizontal line.
    g.drawText(QRectF(m.x() - 30, m.y() - 14, 60, 12), Qt::AlignCenter, AQString(texto));
    g.restore();
}

// `en` is the left end of the baseline, not the top corner of the text. The font size stays in the
// painter afterwards; the pen colour is whatever the caller has set.
void Texto(QPainter& g, QPointF en, const char* texto, double puntos = 8) {
    QFont f = g.font();
    f.setPointSizeF(puntos);
    g.setFont(f);
    g.drawText(en, AQString(texto));
}

// A node: small circle with its name.
void Nudo(QPainter& g, QPointF en, const char* nombre) {
    // The white brush, the black pen and the font size set by Texto are undone by restore, so a
    // node can be drawn in the middle of other work.
    g.save();
    g.setBrush(Qt::white);
    g.setPen(QPen(Qt::black, 1));
    g.drawEllipse(en, 3, 3);
    Texto(g, en + QPointF(-3, 14), nombre);
    g.restore();
}

}  // namespace

// ---------------------------------------------------------------- bar loads

QPixmap DibujoTipoCarga(int tipo) {
    QPixmap p(60, 30);
    p.fill(Qt::white);
    QPainter g;
    Empieza(g, p);
    const double y = 24, x0 = 6, x1 = 54;
    g.setPen(QPen(Qt::black, 2));
    g.drawLine(QPointF(x0, y), QPointF(x1, y));
    g.setPen(QPen(kCarga, 1.2));
    // Five arrows spread evenly from a to b, their heads 2 pixels above the beam. `alto` receives
    // the position as a fraction from 0 to 1 and returns the height of the arrow there.
    const auto arrows = [&](double a, double b, auto alto) {
        for (int k = 0; k <= 4; ++k) {
            const double x = a + (b - a) * k / 4, h = alto(static_cast<double>(k) / 4);
            // An arrow with almost no height would show as a bare head. For kind 3 the heights are
            // 18, 13.5, 9, 4.5 and 0, so the last one is left out.
            if (h > 1) Flecha(g, QPointF(x, y - 2 - h), QPointF(x, y - 2), 3.5);
        }
    };
    switch (tipo) {
        case 0:
            arrows(x0, x1, [](double) { return 14.0; });
            // The arrows are 14 high and end at y - 2, so their tails lie at y - 16, where this
            // line joins them.
            g.drawLine(QPointF(x0, y - 16), QPointF(x1, y - 16));
            break;
        case 1: Flecha(g, QPointF(30, 3), QPointF(30, y - 2), 4.5); break;
        case 2:
            arrows(20, 46, [](double) { return 14.0; });
            g.drawLine(QPointF(20, y - 16), QPointF(46, y - 16));
            break;
        case 3:
            arrows(x0, x1, [](double t) { return 18 * (1 - t); });
            // From height 18 to height 0, which is where the arrow tails of the triangle lie; kind
            // 4 mirrors it.
            g.drawLine(QPointF(x0, y - 20), QPointF(x1, y - 2));
            break;
        case 4:
            arrows(x0, x1, [](double t) { return 18 * t; });
            g.drawLine(QPointF(x0, y - 2), QPointF(x1, y - 20));
            break;
        // Kind 5 and any value outside 0 to 4 end here.
        default: {
            QPainterPath arco;
            // Angles are in degrees, counterclockwise from three o'clock. Starting at 200 and
            // sweeping 250 ends at 450, that is 90: the top of the circle, at (30, 4).
            arco.arcMoveTo(QRectF(20, 4, 20, 20), 200);
            arco.arcTo(QRectF(20, 4, 20, 20), 200, 250);
            g.setBrush(Qt::NoBrush);
            g.drawPath(arco);
            const QPointF fin = arco.currentPosition();
            Flecha(g, fin + QPointF(-3, -3), fin, 4);
            break;
        }
    }
    return p;
}

QPixmap DibujoTiposCarga() {
    // The index is the load kind passed to DibujoTipoCarga, so the order must follow its switch.
    static const char* const kNombres[] = {"Uniforme", "Puntual", "Parcial Uniforme", "Triangular N. Menor",
                                           "Triangular N. Mayor", "Momento"};
    // A row takes 34 pixels, 30 of picture and 4 of gap. The sixth row starts at 174 and ends at
    // 204, within the height of 210.
    QPixmap p(190, 6 * 34 + 6);
    p.fill(Qt::white);
    QPainter g;
    Empieza(g, p);
    for (int k = 0; k < 6; ++k) {
        g.drawPixmap(4, 4 + 34 * k, DibujoTipoCarga(k));
        g.setPen(Qt::black);
        Texto(g, QPointF(70, 24 + 34 * k), kNombres[k], 8.5);
    }
    return p;
}

// ---------------------------------------------------------------- timber

QPixmap DibujoSeccionMadera(int ancho, int alto) {
    QPixmap p(ancho, alto);
    // Filled with timber instead of white, since the section covers the whole pixmap.
    p.fill(kMadera);
    QPainter g;
    Empieza(g, p);
    // Growth rings around a pith off the section, as a sawn piece shows them.
    g.setPen(QPen(kMaderaOscura, 0.8));
    // The centre of the rings lies below the lower edge, so just their upper arcs cross the
    // section; the pixmap clips the rest.
    const QPointF medula(ancho * 0.3, alto * 1.15);
    // For an 80 x 120 section the centre is (24, 138): the ring of r = 12 tops out at y 126 and
    // stays out of sight, the next, r = 21, reaches y 117. The limit of 2.5 heights carries the
    // rings well past the top edge.
    for (double r = 12; r < alto * 2.5; r += 9) g.drawEllipse(medula, r * 1.1, r);
    g.setPen(QPen(Qt::black, 1.5));
    g.setBrush(Qt::NoBrush);
    // The inset is half the pen width, so the full outline stays inside the pixmap.
    g.drawRect(QRectF(0.75, 0.75, ancho - 1.5, alto - 1.5));
    return p;
}

QPixmap DibujoPiezaMadera(bool doble) {
    QPixmap p(300, 150);
    p.fill(Qt::white);
    QPainter g;
    Empieza(g, p);
    // The section on the left, the piece from the side on the right.
    const double b = 26, h = 80, s = doble ? 22 : 0, y0 = 30;
    // The start is shifted so that both variants sit at nearly the same place: the centre of the
    // section falls at x 54 for one piece and 57 for two.
    const double x0 = doble ? 20 : 41;
    g.drawPixmap(QPointF(x0, y0), DibujoSeccionMadera(static_cast<int>(b), static_cast<int>(h)));
    if (doble) {
        g.drawPixmap(QPointF(x0 + b + s, y0), DibujoSeccionMadera(static_cast<int>(b), static_cast<int>(h)));
        // A spacer block between the two pieces.
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(kMaderaOscura.lighter(150));
        // The block spans the gap exactly, from the right face of the first piece to the left face
        // of the second (x 46 to 68).
        g.drawRect(QRectF(x0 + b, y0 + 20, s, 40));
        Cota(g, QPointF(x0 + b, y0 + h + 14), QPointF(x0 + b + s, y0 + h + 14), "s");
    }
    // Material axes of the section.
    g.setPen(QPen(kCota, 1));
    // The axes start at the centre of the whole section, which for two pieces is the middle of the
    // gap between them.
    const QPointF c(doble ? x0 + b + s / 2 : x0 + b / 2, y0 + h / 2);
    Flecha(g, c, c + QPointF(0, -h / 2 - 14));
    // With two pieces the outer face is b + s / 2 from the centre, so the arrow shows 16 pixels
    // beyond it.
    Flecha(g, c, c + QPointF(b + s / 2 + 16, 0));
    g.setPen(kCota);
    Texto(g, c + QPointF(4, -h / 2 - 8), "z");
    Texto(g, c + QPointF(b + s / 2 + 12, -4), "y");
    // Elevation: one piece, or the near one with its connectors L1 apart.
    const double ex = 150, ew = 140;
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(kMadera);
    g.drawRect(QRectF(ex, y0, ew, h));
    if (doble) {
        g.setBrush(kMaderaOscura.lighter(150));
        // The connectors are 50 apart and 16 wide, so their centres are at x 170, 220 and 270. The
        // L1 dimension below runs between the first two centres.
        for (int k = 0; k < 3; ++k) g.drawRect(QRectF(ex + 12 + 50 * k, y0 + 20, 16, 40));
        Cota(g, QPointF(ex + 20, y0 + h + 14), QPointF(ex + 70, y0 + h + 14), "L1");
    }
    g.setPen(Qt::black);
    Texto(g, QPointF(ex, 18), doble ? "Pieza doble" : "Pieza simple", 8.5);
    return p;
}

QPixmap DibujoCantoVariable() {
    QPixmap p(320, 150);
    p.fill(Qt::white);
    QPainter g;
    Empieza(g, p);
    // Straight lower edge, inclined upper edge: deeper at j.
    const QPointF i0(30, 110), j0(290, 110), i1(30, 80), j1(290, 30);
    QPolygonF viga;
    // The corners go round the outline in order; swapping the last two would make the edges cross.
    viga << i0 << j0 << j1 << i1;
    g.setPen(QPen(Qt::black, 1.5));
    g.setBrush(kMadera);
    g.drawPolygon(viga);
    // Drawn after the beam so that the white circles cover its corners.
    Nudo(g, i0, "i");
    Nudo(g, j0, "j");
    Cota(g, QPointF(18, i0.y()), QPointF(18, i1.y()), "");
    Cota(g, QPointF(302, j0.y()), QPointF(302, j1.y()), "");
    g.setPen(kCota);
    Texto(g, QPointF(2, 98), "h i");
    Texto(g, QPointF(296, 24), "h j");
    g.setPen(Qt::black);
    Texto(g, QPointF(110, 128), "Borde paralelo");
    Texto(g, QPointF(95, 45), "Borde inclinado");
    return p;
}

// ---------------------------------------------------------------- apex zones

QPixmap DibujoVertice(int tipo) {
    QPixmap p(240, 130);
    p.fill(Qt::white);
    QPainter g;
    Empieza(g, p);
    // Left end, right end and middle of the beam; the three types are built symmetrically about
    // xm.
    const double xi = 15, xj = 225, xm = 120;
    QPainterPath viga, vertice;
    if (tipo == 1) {  // double tapered: straight lower edge, upper edges down from the apex
        viga.moveTo(xi, 100);
        viga.lineTo(xj, 100);
        viga.lineTo(xj, 70);
        viga.lineTo(xm, 25);
        viga.lineTo(xi, 70);
        viga.closeSubpath();
        vertice.moveTo(xm - 35, 100);
        vertice.lineTo(xm + 35, 100);
        vertice.lineTo(xm + 35, 41.7);
        vertice.lineTo(xm, 25);
        vertice.lineTo(xm - 35, 41.7);
        vertice.closeSubpath();
    } else if (tipo == 2) {  // curved, constant depth
        viga.moveTo(xi, 105);
        // The control point is not on the curve. At the middle the lower edge is at (105 + 2 * 20
        // + 105) / 4 = 62.5 and the upper one at 37.5, so the depth is 25 there as at the ends.
        viga.quadTo(xm, 20, xj, 105);
        viga.lineTo(xj, 80);
        viga.quadTo(xm, -5, xi, 80);
        viga.closeSubpath();
        QPainterPath caja;
        caja.addRect(QRectF(xm - 40, 0, 80, 130));
        // The apex zone is the part of the beam inside a strip 80 wide around the middle, so its
        // curved edges follow the beam's exactly.
        vertice = viga.intersected(caja);
    } else {  // pitched cambered: curved lower edge, straight upper edges at alfa
        viga.moveTo(xi, 105);
        // The middle of the lower edge is at (105 + 2 * 55 + 105) / 4 = 80 while the apex is at
        // 25: the depth grows from 25 at the ends to 55.
        viga.quadTo(xm, 55, xj, 105);
        viga.lineTo(xj, 80);
        viga.lineTo(xm, 25);
        viga.lineTo(xi, 80);
        viga.closeSubpath();
        QPainterPath caja;
        caja.addRect(QRectF(xm - 40, 0, 80, 130));
        vertice = viga.intersected(caja);
    }
    g.setPen(QPen(Qt::black, 1.3));
    g.setBrush(kMadera);
    g.drawPath(viga);
    // The gaps of the hatch pattern are transparent, so the timber colour painted before shows
    // between its lines.
    g.setBrush(QBrush(kMaderaOscura, Qt::BDiagPattern));
    g.drawPath(vertice);
    g.setPen(kCota);
    if (tipo == 2) {
        Texto(g, QPointF(xm - 18, 118), "alfa = 0");
        Texto(g, QPointF(xm + 42, 70), "r in");
    } else {
        // The angle alfa of the upper edge, at the eave.
        g.drawLine(QPointF(xi, 70 + (tipo == 3 ? 10 : 0)), QPointF(xi + 60, 70 + (tipo == 3 ? 10 : 0)));
        Texto(g, QPointF(xi + 40, 64 + (tipo == 3 ? 10 : 0)), "alfa");
        if (tipo == 3) Texto(g, QPointF(xm - 8, 122), "r in");
    }
    g.setPen(Qt::black);
    Texto(g, QPointF(4, 12), tipo == 1 ? "Tipo 1" : tipo == 2 ? "Tipo 2" : "Tipo 3", 8.5);
    return p;
}

QPixmap DibujoCurvatura(int clase) {
    QPixmap p(240, 120);
    p.fill(Qt::white);
    QPainter g;
    Empieza(g, p);
    const QPointF i(25, 95), j(215, 95);
    QPainterPath pieza;
    pieza.moveTo(i);
    // The lower curve has its middle at y 60. The upper one repeats it 18 pixels higher, control
    // point included, and is traced back from j to i to close the outline.
    pieza.quadTo(QPointF(120, 25), j);
    pieza.lineTo(j + QPointF(0, -18));
    pieza.quadTo(QPointF(120, 7), i + QPointF(0, -18));
    pieza.closeSubpath();
    g.setPen(QPen(Qt::black, 1.3));
    g.setBrush(kMadera);
    g.drawPath(pieza);
    // The inner edge (intrados), thicker, in compression (blue) or tension (red).
    QPainterPath intrados;
    // The lower curve is built again as a path of its own so that the thick pen does not touch the
    // other edges. Without NoBrush the open path would be filled as if closed.
    intrados.moveTo(i);
    intrados.quadTo(QPointF(120, 25), j);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(clase == 1 ? kCota : kCarga, 3));
    g.drawPath(intrados);
    Nudo(g, i, "i");
    Nudo(g, j, "j");
    // M+ at i: the sense that compresses (class 1) or stretches (class 2) the inner edge.
    g.setPen(QPen(kCarga, 1.3));
    QPainterPath m;
    const QRectF r(i.x() - 16, i.y() - 38, 32, 32);
    // Class 1 sweeps clockwise from 200 over the top to -20, which is 340; class 2 sweeps the same
    // arc back, from 340 to 200. Just the sense of the moment changes.
    const double a0 = clase == 1 ? 200 : 340, barrido = clase == 1 ? -220 : 220;
    m.arcMoveTo(r, a0);
    m.arcTo(r, a0, barrido);
    g.drawPath(m);
    // The last tenth of the arc gives the direction of the arrow head, so it follows the curve in
    // either sense.
    const QPointF fin = m.currentPosition(), antes = m.pointAtPercent(0.9);
    Flecha(g, antes, fin, 5);
    g.setPen(kCarga);
    Texto(g, i + QPointF(18, -40), "M+");
    g.setPen(Qt::black);
    Texto(g, QPointF(90, 112), clase == 1 ? "Intrad\xF3s comprimido" : "Intrad\xF3s traccionado");
    return p;
}

// ---------------------------------------------------------------- footing

QPixmap DibujoZapata() {
    QPixmap p(360, 330);
    p.fill(Qt::white);
    QPainter g;
    Empieza(g, p);
    // Footing block, its reinforcement top and bottom, the plate, stiffeners, rods and column.
    const QRectF zapata(40, 170, 280, 120);
    g.setPen(QPen(Qt::black, 1.3));
    g.setBrush(kHormigon);
    g.drawRect(zapata);
    g.setPen(QPen(Qt::black, 1.2, Qt::DashLine));
    g.drawLine(QPointF(50, 182), QPointF(310, 182));
    g.drawLine(QPointF(50, 278), QPointF(310, 278));
    g.setPen(QPen(Qt::black, 1));
    // Twelve bars top and bottom, at x 58, 79 and so on up to 289; the next would be at 310, where
    // the loop stops.
    for (double x = 58; x < 310; x += 21) {
        g.setBrush(Qt::black);
        g.drawEllipse(QPointF(x, 185), 2, 2);
        g.drawEllipse(QPointF(x, 275), 2, 2);
    }
    // Anchor rods with their hooks, down into the footing.
    g.setPen(QPen(QColor(0x50, 0x50, 0x50), 2.2));
    for (double x : {132.0, 228.0}) {
        g.drawLine(QPointF(x, 150), QPointF(x, 250));
        // The hooks turn outwards, the left rod to the left and the right one to the right.
        g.drawLine(QPointF(x, 250), QPointF(x + (x < 180 ? -14 : 14), 250));
    }
    // Base plate and stiffeners.
    g.setPen(QPen(Qt::black, 1.2));
    g.setBrush(kAcero.darker(115));
    // Painted after the rods, so the plate hides the stretch that passes through it.
    g.drawRect(QRectF(115, 160, 130, 10));
    QPolygonF cartelaI, cartelaD;
    // The upright sides of the stiffeners lie on the outer faces of the column, x 160 and x 200.
    cartelaI << QPointF(118, 160) << QPointF(160, 160) << QPointF(160, 110);
    cartelaD << QPointF(242, 160) << QPointF(200, 160) << QPointF(200, 110);
    g.setBrush(kAcero);
    g.drawPolygon(cartelaI);
    g.drawPolygon(cartelaD);
    // Column (flanges and web) rising from the plate.
    g.setBrush(kAcero.lighter(110));
    g.drawRect(QRectF(160, 20, 8, 140));
    g.drawRect(QRectF(192, 20, 8, 140));
    g.drawRect(QRectF(168, 20, 24, 140));
    // Nuts on the rods.
    g.setBrush(Qt::darkGray);
    // The nuts rest on the top of the plate, y 160, and leave a short end of the rod showing above
    // them.
    for (double x : {132.0, 228.0}) g.drawRect(QRectF(x - 5, 152, 10, 8));
    // Local axes: x down the column, y across, z towards the viewer.
    g.setPen(QPen(kCota, 1.3));
    const QPointF o(290, 60);
    Flecha(g, o, o + QPointF(0, 45));
    Flecha(g, o, o + QPointF(45, 0));
    Flecha(g, o, o + QPointF(-26, 26));
    g.setPen(kCota);
    Texto(g, o + QPointF(4, 52), "x", 9);
    Texto(g, o + QPointF(46, -4), "y", 9);
    Texto(g, o + QPointF(-38, 36), "z", 9);
    g.setPen(Qt::black);
    Texto(g, QPointF(200, 196), "Armadura superior", 7.5);
    Texto(g, QPointF(200, 270), "Armadura inferior", 7.5);
    for (QPointF en : {QPointF(48, 230), QPointF(150, 310), QPointF(272, 230)}) Texto(g, en, "zapata", 7.5);
    return p;
}

}  // namespace herramientas
