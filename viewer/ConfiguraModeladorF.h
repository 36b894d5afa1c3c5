// "Configuraciones" of the solid modeller: background, the two kinds of
// side faces, the end caps and the lighting switch. It only carries the
// values: the caller sets them, shows the form and takes them after OK.
#pragma once

#include "model/Clases.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/TrazelRizivOZU.h"
#include "platform/ui/Formulario.h"

#include <functional>

class QCheckBox;
class QPushButton;

class TConfiguraModeladorEstructurasFormulario : public plataforma::Formulario {
public:
    explicit TConfiguraModeladorEstructurasFormulario(QWidget* propietario = nullptr);

    TColor ColorFondo = 0, ColorCaraA = 0, ColorCaraB = 0, ColorTapas = 0;
    unsigned char EfectosLuz = 1;

    QPushButton *Panel1, *CaraAPanel, *CaraBPanel, *TapaPanel;
    QCheckBox* EfectosCheckBox;
    plataforma::Boton *AceptarButton, *CancelarButton;

    // The panels painted in their colours, the box from the switch.
    void FormShow();
    // A panel clicked: the colour dialog; its OK sets the value.
    void PanelClick(TColor& valor);
    // The colour dialog (tests replace it): true with the colour chosen.
    std::function<bool(TColor& color)> EligeColor;

protected:
    void showEvent(QShowEvent* e) override;
};
