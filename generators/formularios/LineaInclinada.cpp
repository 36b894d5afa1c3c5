/*
 * Draws one straight line across the whole widget, with a filled head at each end if asked for.
 * The setters only store a value and call update(), which queues a repaint, so several changes in
 * a row cost one drawing. On painting, the ends are worked out again from the current size, so the
 * line follows the widget when it is resized.
 */
#include "generators/formularios/LineaInclinada.h"

#include <QtGui/QPainter>

#include <cmath>
#include <numbers>

TLineaInclinada::TLineaInclinada(QWidget* propietario) : QWidget(propietario) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void TLineaInclinada::CambiaTipo(Tipos t) { tipo_ = t, update(); }
void TLineaInclinada::CambiaDireccion(Direcciones d) { direccion_ = d, update(); }
void TLineaInclinada::CambiaColor(const QColor& c) { color_ = c, update(); }
void TLineaInclinada::CambiaConFlecha(bool si) { flecha_ = si, update(); }
void TLineaInclinada::CambiaTamanoFlecha(int pixeles) { tamano_ = pixeles, update(); }
void TLineaInclinada::CambiaAlfa(int grados) { alfa_ = grados, update(); }

// Halves are whole-number divisions: a width of 21 puts a vertical line at x = 10.
void TLineaInclinada::Extremos(QPoint& desde, QPoint& hasta) const {
    const int W = width(), H = height();
    switch (tipo_) {
        case Tipos::Vertical: desde = {W / 2, 0}, hasta = {W / 2, H}; break;
        case Tipos::Horizontal: desde = {0, H / 2}, hasta = {W, H / 2}; break;
        case Tipos::Oblicua:
            if (direccion_ == Direcciones::ArribaAbajo) desde = {0, 0}, hasta = {W, H};
            else desde = {W, 0}, hasta = {0, H};
            break;
    }
}

// d = direction of tip → far end; corners at tip + tamaño·(cos, sin)(d ± α)
void TLineaInclinada::EsquinasFlecha(QPoint lejos, QPoint punta, int tamano, int alfa, QPoint esquinas[3]) {
    double d = 0;
    // Coinciding points give no direction, so d stays 0.
    if (lejos != punta) {
        d = std::atan2(lejos.y() - punta.y(), lejos.x() - punta.x()) * 180 / std::numbers::pi;
        if (d < 0) d += 360;
    }
    esquinas[0] = punta;
    for (int k = 0; k < 2; ++k) {
        const double a = (d + (k == 0 ? alfa : -alfa)) * std::numbers::pi / 180;
        esquinas[k + 1] = QPoint(static_cast<int>(punta.x() + tamano * std::cos(a)),
                                 static_cast<int>(punta.y() + tamano * std::sin(a)));
    }
}

void TLineaInclinada::DibujaFlecha(QPainter& p, QPoint lejos, QPoint punta) const {
    QPoint esquinas[3];
    EsquinasFlecha(lejos, punta, tamano_, alfa_, esquinas);
    p.setBrush(color_);
    p.drawPolygon(esquinas, 3);
}

void TLineaInclinada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(color_);
    QPoint a, b;
    Extremos(a, b);
    p.drawLine(a, b);
    if (!flecha_) return;
    // Swapping the two ends makes each head point outwards.
    DibujaFlecha(p, b, a);
    DibujaFlecha(p, a, b);
}
