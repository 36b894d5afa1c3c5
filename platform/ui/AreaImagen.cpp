/*
 * Keeps a widget's picture in a backing image and refreshes the screen from it. The drawing calls
 * overridden here draw on the image first and then mark the box they touched, which asks Qt for a
 * repaint. The paint event that follows copies the requested region and starts the marking afresh.
 * A canvas whose size no longer matches the widget is replaced, so a reference from LienzoArea
 * must not be kept across a resize.
 */
#include "platform/ui/AreaImagen.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <initializer_list>

#include "platform/ui/LienzoQt.h"

namespace plataforma {

// The image canvas that marks on its widget the box of every drawing.
class AreaImagen::LienzoMarcado : public LienzoImagen {
public:
    LienzoMarcado(QWidget& w, int ancho, int alto) : LienzoImagen(ancho, alto), widget(w) { RellenoRapido = true; }

    void LineTo(int x, int y) override
    {
        // Read before the base call, which may move the pen: the box needs the start of the line
        // as well as its end.
        const PuntoPixel a = PenPos();
        LienzoImagen::LineTo(x, y);
        Marca({a, {x, y}});
    }
    void Polyline(std::span<const PuntoPixel> p) override
    {
        LienzoImagen::Polyline(p);
        Marca(p);
    }
    void Polygon(std::span<const PuntoPixel> p) override
    {
        LienzoImagen::Polygon(p);
        Marca(p);
    }
    void Segmentos(std::span<const PuntoPixel> p) override
    {
        LienzoImagen::Segmentos(p);
        Marca(p);
    }
    void Cuadrilateros(std::span<const PuntoPixel> p, std::span<const TColor> c) override
    {
        LienzoImagen::Cuadrilateros(p, c);
        Marca(p);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        LienzoImagen::Rectangle(x1, y1, x2, y2);
        Marca({{x1, y1}, {x2, y2}});
    }
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        LienzoImagen::Ellipse(x1, y1, x2, y2);
        Marca({{x1, y1}, {x2, y2}});
    }
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        LienzoImagen::Arc(x1, y1, x2, y2, x3, y3, x4, y4);
        // The box of the whole ellipse is marked; the two points that limit the arc do not narrow
        // it.
        Marca({{x1, y1}, {x2, y2}});
    }
    void TextOut(int x, int y, const std::string& t) override
    {
        LienzoImagen::TextOut(x, y, t);
        Marca({{x, y}, {x + TextWidth(t), y + TextHeight(t)}});
    }
    void FillRect(const RectanguloPixel& r) override
    {
        LienzoImagen::FillRect(r);
        Marca({{r.izquierda, r.arriba}, {r.derecha, r.abajo}});
    }
    // A paint copied what was marked.
    void Pintado() { marcas = 0, todo = false; }

private:
    QWidget& widget;
    int marcas = 0;
    bool todo = false;

    // Many small boxes (a whole redraw) become one repaint of the widget.
    void Marca(std::span<const PuntoPixel> p)
    {
        if (todo || p.empty()) return;
        // Marks 1 to 64 since the last paint each ask for their own box. The 65th asks for the
        // whole widget, and later ones return at once until Pintado resets both fields.
        if (++marcas > 64) {
            todo = true;
            widget.update();
            return;
        }
        int x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const PuntoPixel& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        // Leaves room for the pen's width around the points. With a pen of 3, m is 4, so a line
        // from (10, 10) to (20, 10) repaints x 6 to 24 and y 6 to 14.
        const int m = std::max(1, pluma.ancho) + 1;
        widget.update(QRect(QPoint(x0 - m, y0 - m), QPoint(x1 + m, y1 + m)));
    }
    void Marca(std::initializer_list<PuntoPixel> p) { Marca(std::span<const PuntoPixel>(p.begin(), p.size())); }
};

AreaImagen::AreaImagen(QWidget* padre) : QWidget(padre)
{
    setMouseTracking(true);
    // Qt does not erase beneath the widget, so the image has to cover it completely.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
}

AreaImagen::~AreaImagen() = default;

Lienzo& AreaImagen::LienzoArea()
{
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    if (!lienzo || lienzo->Ancho() != w || lienzo->Alto() != h) {
        // The old picture is dropped, not copied: whoever draws must draw it again.
        lienzo = std::make_unique<LienzoMarcado>(*this, w, h);
        update();
    }
    return *lienzo;
}

int AreaImagen::Ancho() const { return std::max(width(), 1); }
int AreaImagen::Alto() const { return std::max(height(), 1); }

// LienzoArea runs first for its effect: it makes the canvas if nothing has been drawn yet.
bool AreaImagen::GuardaPNG(const std::string& ruta) { return LienzoArea(), lienzo->GuardaPNG(ruta); }

void AreaImagen::paintEvent(QPaintEvent* e)
{
    LienzoArea();
    QPainter pintor(this);
    const QImage& imagen = lienzo->Referencia();
    for (const QRect& r : e->region()) pintor.drawImage(r.topLeft(), imagen, r);
    lienzo->Pintado();
}

namespace {
// Any other button, such as a side button, counts as the left one.
int Boton(Qt::MouseButton b) { return b == Qt::RightButton ? 1 : b == Qt::MiddleButton ? 2 : 0; }
}  // namespace

void AreaImagen::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (AlPulsar) AlPulsar(Boton(e->button()), p.x(), p.y());
}

void AreaImagen::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (AlMover) AlMover(p.x(), p.y());
}

void AreaImagen::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (AlSoltar) AlSoltar(Boton(e->button()), p.x(), p.y());
}

void AreaImagen::resizeEvent(QResizeEvent*)
{
    // The widget already has its new size here, so a handler that calls LienzoArea gets the new
    // canvas.
    if (AlCambiarTamano) AlCambiarTamano();
}

}  // namespace plataforma
