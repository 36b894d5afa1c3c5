// The wind-zone map form of the hall-data form (TMapaFormulario): a press on
// a zone's colour closes it with OK and the zone; any other point is refused.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtGui/QImage>
#include <QtWidgets/QLabel>

namespace ferrisca {

// The wind-zone map of DB SE-AE drawn in three pure colours on white:
// zone A magenta, zone B yellow, zone C green.
QImage DibujaMapaZonas(int ancho, int alto);
// The zone code of a map colour (5 A, 6 B, 7 C), or 0 for any other colour.
int ZonaDeColor(QRgb color);

class TMapaFormulario : public plataforma::Formulario {
public:
    explicit TMapaFormulario(QWidget* propietario = nullptr);
    int Zona = -1;
    QLabel* Imagen;
    plataforma::Boton* CancelarBoton;
    // A press on the picture at (x, y) of the picture.
    void PulsaImagen(int x, int y);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace ferrisca
