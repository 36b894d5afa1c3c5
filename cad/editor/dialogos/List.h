// The entity listing of LIST: "Listado de entidades seleccionadas", a memo
// above an "Aceptar" button.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtWidgets/QPlainTextEdit>

#include <string>

namespace cad {

class TListForma : public plataforma::Formulario {
public:
    explicit TListForma(QWidget* propietario = nullptr);
    QPlainTextEdit* RichEdit1;
    plataforma::Boton* Button1;
    // One line of the memo (code page 1252).
    void AnadeLinea(const std::string& linea);
    // The memo's lines, as the user reads them.
    std::string Texto() const;
};

}  // namespace cad
