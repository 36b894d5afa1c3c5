// The wind-zone map of DB SE-AE: a picture drawn here, and the colour under the pointer gives the zone.
#include "library/MapaZonas.h"

#include "platform/base/Notificacion.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace ferrisca {

namespace {

// The map's colours, one per zone, and what each zone means.
struct ColorZona {
    QRgb color;
    int codigo;
};
constexpr ColorZona kColoresZona[] = {
    {0xFF00FF, 5},  // A, magenta
    {0xFFFF00, 6},  // B, yellow
    {0x00FF00, 7},  // C, green
};

}  // namespace

// ---------------------------------------------------------------- wind-zone map

// A schematic of Figure D.1 of DB SE-AE: zone C along the Strait and in the
// Canary Islands, zone B over the west and north-west, zone A elsewhere. It
// tells the zones apart for a pick; the figure of the code is what rules.
QImage DibujaMapaZonas(int ancho, int alto) {
    QImage im(ancho, alto, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter g(&im);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setRenderHint(QPainter::TextAntialiasing, false);
    g.scale(ancho / 100.0, alto / 80.0);
    // The peninsula (without Portugal), the Balearic and the Canary Islands, on a 100 × 80 frame.
    const QPolygonF peninsula({{8, 8}, {20, 6}, {34, 9}, {48, 10}, {60, 12}, {66, 16}, {78, 18}, {86, 20}, {84, 26},
                               {76, 34}, {70, 40}, {68, 46}, {66, 52}, {58, 60}, {48, 62}, {38, 64}, {30, 66},
                               {24, 62}, {20, 58}, {22, 52}, {20, 44}, {22, 36}, {16, 32}, {18, 24}, {10, 22},
                               {6, 16}});
    const QPolygonF baleares({{80, 40}, {88, 38}, {94, 42}, {86, 46}, {80, 44}});
    const QPolygonF canarias({{6, 70}, {14, 68}, {22, 70}, {30, 69}, {30, 75}, {20, 77}, {8, 76}});
    QPainterPath tierra;
    for (const QPolygonF* p : {&peninsula, &baleares, &canarias}) tierra.addPolygon(*p);
    tierra.setFillRule(Qt::WindingFill);
    g.setPen(Qt::NoPen);
    g.fillPath(tierra, QColor::fromRgb(kColoresZona[0].color));
    g.setClipPath(tierra);
    const QPolygonF zonaB({{0, 0}, {46, 0}, {44, 20}, {36, 34}, {34, 48}, {38, 66}, {0, 66}});
    g.setBrush(QColor::fromRgb(kColoresZona[1].color));
    g.drawPolygon(zonaB);
    const QPolygonF estrecho({{22, 56}, {34, 58}, {40, 66}, {22, 68}});
    g.setBrush(QColor::fromRgb(kColoresZona[2].color));
    g.drawPolygon(estrecho);
    g.drawRect(QRectF(0, 66, 40, 14));
    g.setClipping(false);
    g.setPen(QPen(Qt::black, 0));
    g.setBrush(Qt::NoBrush);
    g.drawPath(tierra);
    QFont f = g.font();
    f.setPixelSize(6);
    f.setStyleStrategy(QFont::NoAntialias);
    g.setFont(f);
    g.drawText(QPointF(56, 36), "A");
    g.drawText(QPointF(24, 30), "B");
    g.drawText(QPointF(30, 63), "C");
    g.drawText(QPointF(34, 74), "C");
    return im;
}

int ZonaDeColor(QRgb color) {
    for (const ColorZona& z : kColoresZona)
        if ((color & 0xFFFFFF) == z.color) return z.codigo;
    return 0;
}

TMapaFormulario::TMapaFormulario(QWidget* propietario) : Formulario(propietario) {
    setObjectName("TMapaFormulario");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Imagen = new QLabel(this);
    Imagen->setObjectName("Imagen");
    Imagen->setPixmap(QPixmap::fromImage(DibujaMapaZonas(500, 400)));
    Imagen->installEventFilter(this);
    Imagen->setCursor(Qt::CrossCursor);
    CancelarBoton = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    CancelarBoton->setObjectName("CancelarBoton");
    auto* l = new QVBoxLayout(this);
    l->addWidget(Imagen);
    l->addWidget(CancelarBoton, 0, Qt::AlignHCenter);
}

bool TMapaFormulario::eventFilter(QObject* o, QEvent* e) {
    if (o == Imagen && e->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        PulsaImagen(p.x(), p.y());
        return true;
    }
    return Formulario::eventFilter(o, e);
}

void TMapaFormulario::PulsaImagen(int x, int y) {
    // The colour under the pointer in a copy of the picture; outside it nothing is a zone.
    const QImage copia = Imagen->pixmap().toImage();
    const int zona = copia.valid(x, y) ? ZonaDeColor(copia.pixel(x, y)) : 0;
    if (zona == 0) {
        plataforma::Pitido();
        plataforma::Notificacion().Muestra("", "Debe seleccionar un punto válido", plataforma::TipoMensaje::Aviso);
        return;
    }
    Zona = zona;
    FijaResultadoModal(plataforma::mrOk);
}

}  // namespace ferrisca
