// The results viewer's about box: "Visualizador de Resultados" and its
// version, "Versión 3." followed by the revision its program reports.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtWidgets/QLabel>

class TAboutPalmettaFormulario : public plataforma::Formulario {
public:
    TAboutPalmettaFormulario(QWidget* owner, int revision);
    QLabel* ProductName;
    QLabel* Version;
    plataforma::Boton* OKButton;
};
