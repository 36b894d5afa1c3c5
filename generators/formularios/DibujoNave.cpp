#include "generators/formularios/DibujoNave.h"

#include "generators/formularios/LineaInclinada.h"
#include "platform/ui/Texto.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

namespace {
// The frame's corners in the sketch's pixels (front frame; the back one is shifted).
constexpr QPoint kBase0{40, 190}, kAlero0{40, 110}, kCumbrera{130, 70}, kAlero1{220, 110}, kBase1{220, 190};
constexpr QPoint kFondo{100, -28};
}  // namespace

TDibujoNave::TDibujoNave(QWidget* padre) : QWidget(padre) {
    setFixedSize(340, 215);
    using T = TLineaInclinada::Tipos;
    using D = TLineaInclinada::Direcciones;
    // Eleven dimension lines: span, length, wall and ridge heights, and the zone borders.
    struct Cota {
        QRect r;
        T tipo;
        D direccion;
        bool flecha;
        QColor color;
    };
    const Cota cotas[] = {
        {{40, 196, 181, 12}, T::Horizontal, D::ArribaAbajo, true, Qt::darkBlue},   // span
        {{222, 162, 100, 28}, T::Oblicua, D::AbajoArriba, true, Qt::darkBlue},      // length of the hall
        {{20, 110, 12, 81}, T::Vertical, D::ArribaAbajo, true, Qt::darkBlue},      // wall height
        {{6, 70, 12, 121}, T::Vertical, D::ArribaAbajo, true, Qt::darkBlue},       // ridge height
        {{12, 64, 118, 12}, T::Horizontal, D::ArribaAbajo, false, Qt::gray},       // ridge level
        {{26, 104, 14, 12}, T::Horizontal, D::ArribaAbajo, false, Qt::gray},       // eave level
        {{214, 190, 12, 16}, T::Vertical, D::ArribaAbajo, false, Qt::gray},        // end of the span
        {{58, 74, 100, 28}, T::Oblicua, D::AbajoArriba, false, Qt::darkRed},        // e/10 strip along the windward eave
        {{65, 95, 18, 8}, T::Oblicua, D::AbajoArriba, false, Qt::darkRed},         // corner zone F at the front gable
        {{115, 81, 18, 8}, T::Oblicua, D::AbajoArriba, false, Qt::darkRed},        // corner zone F at the back gable
        {{148, 50, 100, 28}, T::Oblicua, D::AbajoArriba, false, Qt::darkRed},       // e/10 strip J along the ridge
    };
    for (const Cota& c : cotas) {
        auto* l = new TLineaInclinada(this);
        l->setGeometry(c.r);
        l->CambiaTipo(c.tipo);
        l->CambiaDireccion(c.direccion);
        l->CambiaColor(c.color);
        l->CambiaConFlecha(c.flecha);
        l->CambiaTamanoFlecha(7);
        cotas_.push_back(l);
    }
    struct Letra {
        const char* texto;
        QPoint p;
    };
    for (const Letra& z : {Letra{"F", {55, 91}}, Letra{"F", {131, 70}}, Letra{"G", {95, 81}}, Letra{"H", {140, 61}},
                           Letra{"I", {230, 69}}, Letra{"J", {185, 49}}}) {
        auto* e = new QLabel(plataforma::AQString(z.texto), this);
        e->setStyleSheet("color: #8b0000; font-weight: bold;");
        e->move(z.p);
    }
}

void TDibujoNave::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QPoint frente[] = {kBase0, kAlero0, kCumbrera, kAlero1, kBase1};
    QPoint fondo[5];
    for (int i = 0; i < 5; ++i) fondo[i] = frente[i] + kFondo;
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    p.drawPolyline(fondo, 5);
    for (int i = 1; i < 4; ++i) p.drawLine(frente[i], fondo[i]);
    p.setBrush(QColor(235, 240, 250));
    const QPoint izquierda[] = {kAlero0, kCumbrera, kCumbrera + kFondo, kAlero0 + kFondo};
    const QPoint derecha[] = {kCumbrera, kAlero1, kAlero1 + kFondo, kCumbrera + kFondo};
    p.drawPolygon(izquierda, 4);
    p.drawPolygon(derecha, 4);
    p.setPen(QPen(QColor(30, 30, 160), 3));
    p.drawPolyline(frente, 5);
    p.setPen(Qt::black);
    p.drawLine(QPoint(10, 191), QPoint(330, 191));
}
