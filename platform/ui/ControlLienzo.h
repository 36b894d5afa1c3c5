// A control that paints only through the canvas: the widget opens a painter
// on each paint event, wraps it in a canvas and hands it to Pinta, and passes
// mouse input on in plain integers (client pixels, key bits), so that the
// control's own code needs no Qt and can paint on any other canvas as well.
#pragma once

#include <QtWidgets/QWidget>

#include "platform/ui/Lienzo.h"

namespace plataforma {

// Held keys and mouse buttons as bits.
enum TeclasRaton : int { TeclaMayusculas = 1, TeclaControl = 2, TeclaAlt = 4 };
enum class BotonRaton : int { Izquierdo, Derecho, Central };

class ControlLienzo : public QWidget {
public:
    explicit ControlLienzo(QWidget* padre = nullptr);

    // Paints the whole control on the canvas, client size ancho × alto.
    virtual void Pinta(Lienzo& lienzo, int ancho, int alto) = 0;
    // Asks for a repaint (a paint event later, outside any drawing).
    void Invalida() { update(); }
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
};

}  // namespace plataforma
