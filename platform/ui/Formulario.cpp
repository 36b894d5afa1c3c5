/*
 * Gives dialogs a modal result of their own. Escape, accept and the form's buttons go through
 * FijaResultadoModal, which stores the result and closes a visible form.
 */
#include "platform/ui/Formulario.h"

#include "platform/ui/Texto.h"

#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>

namespace plataforma {

Formulario::Formulario(QWidget* propietario) : QDialog(propietario) {}

int Formulario::MuestraModal() {
    // Cleared first, so that a form shown again does not return its previous answer.
    resultado = mrNone;
    exec();
    return resultado;
}

void Formulario::FijaResultadoModal(int r) {
    resultado = r;
    // A hidden form only remembers the result.
    if (r != mrNone && isVisible()) done(r);
}

void Formulario::reject() { FijaResultadoModal(mrCancel); }

void Formulario::accept() { FijaResultadoModal(mrOk); }

void Formulario::closeEvent(QCloseEvent* e) {
    // A form closed while hidden still answers mrCancel, as a shown one does.
    if (!isVisible() && resultado == mrNone) resultado = mrCancel;
    QDialog::closeEvent(e);
}

void Formulario::FijaTitulo(const std::string& titulo) { setWindowTitle(AQString(titulo)); }

std::string Formulario::Titulo() const { return DeQString(windowTitle()); }

void Formulario::FijaTamanoCliente(int ancho, int alto) { resize(ancho, alto); }

Boton::Boton(const std::string& texto, QWidget* padre, int resultadoModal)
    : QPushButton(AQString(texto), padre), resultadoModal(resultadoModal) {
    // Only a button marked default answers the Enter key, as in the class library.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &Boton::Pulsado);
}

void Boton::FijaTexto(const std::string& texto) { setText(AQString(texto)); }

void Boton::Pulsado() {
    // The click handler may delete the form or the button; these guarded pointers then turn null
    // and nothing more is touched.
    QPointer<Formulario> f = qobject_cast<Formulario*>(window());
    if (f && resultadoModal != mrNone) f->resultado = resultadoModal;
    QPointer<Boton> yo = this;
    emit Click();
    if (!yo || !f) return;
    // Reads the result again, since the handler may have replaced it or put mrNone back.
    if (resultadoModal != mrNone && f->resultado != mrNone) f->FijaResultadoModal(f->resultado);
}

}  // namespace plataforma
