// Small shared pieces of the data forms: the way a form is shown (tests answer
// it), key filters of the number boxes, printing a form, and the check of a
// typed number before anything is written.
#pragma once

#include "platform/ui/Formulario.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace herramientas {

// Shows a form and returns its modal result; the default shows it modally.
using MostradorFormulario = std::function<int(plataforma::Formulario&)>;
int MuestraModal(plataforma::Formulario& f);

// Keys a number box takes: digits and Backspace, plus ',' when `coma`. Any
// other key beeps and is dropped.
void FiltraTeclasNumero(QLineEdit* caja, bool coma);

// The whole text as a whole number (blanks around allowed); nothing when it is
// not one (empty, letters, a fraction).
std::optional<int> EnteroCompleto(const std::string& texto);
// The whole text as a real, with '.' or ',' as decimal mark; nothing when it is not one.
std::optional<double> RealCompleto(const std::string& texto);

// Tells the user that the field's value is not valid and puts the focus on it.
void AvisaCampoNoValido(QLineEdit* caja, const std::string& etiqueta);

// Prints the form on one page, scaled to fit, on the program's printer.
void ImprimeFormulario(QWidget& f, const std::string& titulo);

// A row of buttons at the right of a form.
QHBoxLayout* FilaBotones(std::initializer_list<QWidget*> botones);

// Centres the form on its screen: (screen - form) / 2 each way.
void CentraEnPantalla(QWidget& f);

}  // namespace herramientas
