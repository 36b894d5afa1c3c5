// The block chooser of INSERT: "Bloques existentes", the block names in table
// order; "Aceptar" or a double click takes the selected one.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtWidgets/QListWidget>

#include <string>

namespace cad {

class TBloqueF : public plataforma::Formulario {
public:
    explicit TBloqueF(QWidget* propietario = nullptr);
    QListWidget* ListBox1;
    plataforma::Boton* Button1;
    plataforma::Boton* Button2;
    void ListBox1DblClick();
    // The selected name, empty when no line is selected.
    std::string NombreElegido() const;
};

}  // namespace cad
