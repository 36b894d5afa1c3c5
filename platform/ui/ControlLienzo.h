// A control that paints only through the canvas: it paints into a picture of
// its own size (a canvas on an image) and shows that picture, and passes
// mouse input on in plain integers (client pixels, key bits), so that the
// control's own code needs no Qt and can paint on any other canvas as well.
// The picture is painted again only after Invalida or a change of size; a
// paint event otherwise shows it as it stands. What the control draws
// outside a paint (xor highlights, rubber bands) goes onto that picture
// through LienzoFuera and shows at once, as on a window's own canvas, and
// lasts until the next repaint.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

#include "platform/ui/Lienzo.h"

namespace plataforma {

// Held keys and mouse buttons as bits.
enum TeclasRaton : int { TeclaMayusculas = 1, TeclaControl = 2, TeclaAlt = 4 };
enum class BotonRaton : int { Izquierdo, Derecho, Central };

class ControlLienzo : public QWidget {
public:
    explicit ControlLienzo(QWidget* padre = nullptr);
    ~ControlLienzo() override;

    // Paints the whole control on the canvas, client size ancho × alto.
    virtual void Pinta(Lienzo& lienzo, int ancho, int alto) = 0;
    // Asks for a repaint (a paint event later, outside any drawing).
    void Invalida()
    {
        sucio = true;
        update();
    }
    // The canvas of the shown picture, to draw on outside a paint; null when
    // the control has no size yet. Call MuestraFuera after drawing.
    Lienzo* LienzoFuera();
    void MuestraFuera() { update(); }
    bool TieneFoco() const { return hasFocus(); }
    void TomaFoco() { setFocus(); }

protected:
    virtual void RatonPulsado(BotonRaton, int /*teclas*/, int /*x*/, int /*y*/) {}
    virtual void RatonMovido(int /*teclas*/, int /*x*/, int /*y*/) {}
    virtual void RatonSoltado(BotonRaton, int /*teclas*/, int /*x*/, int /*y*/) {}
    virtual void DobleClic() {}
    // True when the wheel was handled; delta in eighths of a degree.
    virtual bool Rueda(int /*teclas*/, int /*delta*/) { return false; }

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    class Imagen;
    std::unique_ptr<Imagen> imagen;
    bool sucio = true;
    // Paints the picture anew when it is stale or of another size.
    void Actualiza();
};

}  // namespace plataforma
