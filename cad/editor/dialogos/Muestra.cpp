/*
 * Copies an off-screen canvas to the widget on each paint and passes mouse presses to optional
 * handlers.
 */
#include "cad/editor/dialogos/Muestra.h"

#include <QtGui/QPainter>

namespace cad {

Muestra::Muestra(int ancho, int alto, QWidget* padre)
    : QWidget(padre), lienzo(std::make_unique<plataforma::LienzoImagen>(ancho, alto)) {
    setFixedSize(ancho, alto);
}

void Muestra::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, lienzo->Referencia());
}

void Muestra::mousePressEvent(QMouseEvent*) {
    // Calling an empty std::function throws, so an unset handler is skipped.
    if (AlPulsar) AlPulsar();
}

void Muestra::mouseDoubleClickEvent(QMouseEvent*) {
    if (AlPulsarDoble) AlPulsarDoble();
}

}  // namespace cad
