// A control that paints only through the canvas.
#include "platform/ui/ControlLienzo.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <algorithm>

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

// A button other than right or middle is reported as the left one.
BotonRaton Boton(Qt::MouseButton b)
{
    if (b == Qt::RightButton) return BotonRaton::Derecho;
    if (b == Qt::MiddleButton) return BotonRaton::Central;
    return BotonRaton::Izquierdo;
}

}  // namespace

class ControlLienzo::Imagen : public LienzoImagen {
public:
    using LienzoImagen::LienzoImagen;
};

ControlLienzo::ControlLienzo(QWidget* padre) : QWidget(padre)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The picture covers the whole control: nothing to erase beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here because unique_ptr needs the complete Imagen to delete it, and the header only
// declares that class.
ControlLienzo::~ControlLienzo() = default;

void ControlLienzo::Actualiza()
{
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    if (imagen && imagen->Ancho() == w && imagen->Alto() == h && !sucio) return;
    // A stale picture of the right size is reused with its old pixels, so Pinta must cover the
    // whole area.
    if (!imagen || imagen->Ancho() != w || imagen->Alto() != h) imagen = std::make_unique<Imagen>(w, h);
    // Cleared before Pinta, so that an Invalida called during the painting still leads to another
    // one.
    sucio = false;
    Pinta(*imagen, w, h);
}

Lienzo* ControlLienzo::LienzoFuera()
{
    if (width() <= 0 || height() <= 0) return nullptr;
    // A stale picture is repainted now; otherwise the next paint event would do it over what the
    // caller is about to draw.
    Actualiza();
    return imagen.get();
}

void ControlLienzo::paintEvent(QPaintEvent*)
{
    Actualiza();
    QPainter pintor(this);
    pintor.drawImage(0, 0, imagen->Referencia());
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

// Qt sends this in place of the second press: a double click arrives as press, release, DobleClic,
// release.
void ControlLienzo::mouseDoubleClickEvent(QMouseEvent*) { DobleClic(); }

void ControlLienzo::wheelEvent(QWheelEvent* e)
{
    // Only the vertical turn is passed on. When Rueda returns false, QWidget's handler ignores the
    // event and Qt offers it to the parent, for instance a scroll area.
    if (Rueda(Teclas(e->modifiers()), e->angleDelta().y())) e->accept();
    else QWidget::wheelEvent(e);
}

}  // namespace plataforma
