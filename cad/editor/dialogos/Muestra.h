// A small picture control of the dialogs: a canvas of its own size that the
// form draws on, shown as it stands, with click and double-click handlers.
#pragma once

#include "platform/ui/LienzoQt.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace cad {

class Muestra : public QWidget {
public:
    Muestra(int ancho, int alto, QWidget* padre);
    // The canvas (white at first); draw, then Refresca.
    plataforma::LienzoImagen& Lienzo() { return *lienzo; }
    void Refresca() { update(); }
    QImage Imagen() const { return lienzo->Imagen(); }
    int Tag = 0;
    std::function<void()> AlPulsar;
    std::function<void()> AlPulsarDoble;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    std::unique_ptr<plataforma::LienzoImagen> lienzo;
};

}  // namespace cad
