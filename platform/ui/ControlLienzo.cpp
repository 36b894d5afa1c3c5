// A control that paints only through the canvas.
#include "platform/ui/ControlLienzo.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include "platform/ui/LienzoQt.h"

namespace plataforma {

namespace {

int Teclas(Qt::KeyboardModifiers m)
{
    int t = 0;
    if (m & Qt::ShiftModifier) t |= TeclaMayusculas;
    if (m & Qt::ControlModifier) t |= TeclaControl;
    if (m & Qt::AltModifier) t |= TeclaAlt;
    return t;
}

BotonRaton Boton(Qt::MouseButton b)
{
    if (b == Qt::RightButton) return BotonRaton::Derecho;
    if (b == Qt::MiddleButton) return BotonRaton::Central;
    return BotonRaton::Izquierdo;
}

}  // namespace

ControlLienzo::ControlLienzo(QWidget* padre) : QWidget(padre)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ControlLienzo::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    LienzoQt lienzo(pintor);
    Pinta(lienzo, width(), height());
}

void ControlLienzo::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    RatonPulsado(Boton(e->button()), Teclas(e->modifiers()), p.x(), p.y());
}

void ControlLienzo::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    RatonMovido(Teclas(e->modifiers()), p.x(), p.y());
}

void ControlLienzo::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    RatonSoltado(Boton(e->button()), Teclas(e->modifiers()), p.x(), p.y());
}

void ControlLienzo::mouseDoubleClickEvent(QMouseEvent*) { DobleClic(); }

void ControlLienzo::wheelEvent(QWheelEvent* e)
{
    if (Rueda(Teclas(e->modifiers()), e->angleDelta().y())) e->accept();
    else QWidget::wheelEvent(e);
}

}  // namespace plataforma
