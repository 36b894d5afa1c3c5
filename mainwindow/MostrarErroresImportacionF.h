// The error-list form: a caption, a panel above, a memo with one finding a
// line and "Aceptar". It has no logic of its own: its callers set the texts,
// load the lines and show it modally.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include <string>
#include <vector>

class TMostrarErroresImportacionFormulario : public plataforma::Formulario {
    Q_OBJECT
public:
    explicit TMostrarErroresImportacionFormulario(QWidget* propietario = nullptr);

    void CargaLineas(const std::vector<std::string>& lineas);
    std::vector<std::string> Lineas() const;

    QLabel* Panel1;
    QPlainTextEdit* Memo1;
    plataforma::Boton* AceptarButton;
};
