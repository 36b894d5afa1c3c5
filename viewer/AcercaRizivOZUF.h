// The viewer's about box: "RizivOZU", what it is, and its version.
#pragma once

#include "platform/ui/Formulario.h"

class QLabel;

class TRizivOZUXAbout : public plataforma::Formulario {
public:
    explicit TRizivOZUXAbout(QWidget* propietario = nullptr);
    QLabel *ProductName, *Comments, *Version;
    plataforma::Boton* OKButton;
};
