// The print line weights of the layers: one row per layer, a double click
// asks for the row's weight.
#pragma once

#include "cad/core/tables/Tablas.h"
#include "platform/ui/Formulario.h"

#include <QtWidgets/QTreeWidget>

namespace cad {

class TGrosorF : public plataforma::Formulario {
public:
    // Edits 'capas', which the opener owns.
    TGrosorF(TCAPAS& capas, QWidget* propietario);

    void LlenaLista();
    void ListView1DblClick();

    TCAPAS& Capas;
    QTreeWidget* ListView1 = nullptr;
    plataforma::Boton* Aceptar = nullptr;
    plataforma::Boton* Cancelar = nullptr;
};

}  // namespace cad
