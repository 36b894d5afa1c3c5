// The viewer's about box: "RizivOZU", what it is, and its version.
#pragma once

#include "platform/ui/Formulario.h"

class QLabel;

class TRizivOZUXAbout : public plataforma::Formulario {
public:
    // The version shown is the viewer build's (2.3, or 1.19 in the component control).
    TRizivOZUXAbout(QWidget* propietario, float version);
    QLabel *ProductName, *Comments, *Version;
    plataforma::Boton* OKButton;
};
