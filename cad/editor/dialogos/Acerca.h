// The about box (with its suggestions address, which hands a message to the
// user's mail program) and the conditions-of-use box.
#pragma once

#include "platform/ui/Formulario.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include <string>

namespace cad {

// The program's picture, built into the program: its resource name.
QString IconoQuillar();

// The suggestions address: the setting "DireccionSugerencias" of the
// program's key, else a neutral placeholder.
std::string DireccionSugerencias();

class TAcercaBox : public plataforma::Formulario {
public:
    explicit TAcercaBox(QWidget* propietario);
    void FormCreate();
    // Hands a message to the suggestions address to the mail program;
    // "No se ha podido enviar el mensaje" when that failed.
    void Label5Click();

    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    plataforma::Boton* OKButton = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

class TCondiciones : public plataforma::Formulario {
public:
    explicit TCondiciones(QWidget* propietario);
    QPlainTextEdit* Memo1 = nullptr;
    plataforma::Boton* Button1 = nullptr;
};

}  // namespace cad
