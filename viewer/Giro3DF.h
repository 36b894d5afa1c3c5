// The dialog "Visualización 3D": turns a copy of the view with three track
// bars or a preset and shows it in its own viewer; the caller adopts the
// dialog viewer's view after "Aceptar".
#pragma once

#include "model/Unidades.h"
#include "platform/ui/Formulario.h"

class QLabel;
class QSlider;
class TRizivOZU;

class TGiro3DFormulario : public plataforma::Formulario {
public:
    TGiro3DFormulario(const TPUNTODEVISTA& vista, QWidget* propietario);

    TRizivOZU* RizivOZU1;
    QSlider *RotXTrackBar, *RotYTrackBar, *RotZTrackBar;
    QLabel *RotXLabel, *RotYLabel, *RotZLabel;
    plataforma::Boton *AceptarButton, *CancelarButton;
    // The preset buttons, by their tag 1 to 6.
    plataforma::Boton* Predefinidos[6];

    // A track bar moved: the three positions become the view's rotations.
    void TrackBarChange();
    // A preset (tag 1 "Alzado" … 6 "Caballera"), then the view fits its window.
    void PredefinidoClick(int etiqueta);
};
