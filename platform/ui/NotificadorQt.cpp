/*
 * Builds Qt message boxes for notices and for questions with two or three buttons, and turns the
 * clicked button into a Respuesta. Muestra and PreguntaCon share PreparaCaja for title, text, icon
 * and modality, then add their own buttons. Only when the box is complete do they look at guion:
 * either Anota copies it to mostradas, or exec() shows it and blocks until it is answered. Both
 * public questions end in PreguntaCon and differ only in whether a cancel button is offered.
 */
#include "platform/ui/NotificadorQt.h"

#include "platform/ui/Texto.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace plataforma {

namespace {

// One row per kind of message: its icon in the box.
struct FilaTipo {
    TipoMensaje tipo;
    QMessageBox::Icon icono;
};
constexpr FilaTipo kIconos[] = {
    {TipoMensaje::Informacion, QMessageBox::Information},
    {TipoMensaje::Aviso, QMessageBox::Warning},
    {TipoMensaje::Error, QMessageBox::Critical},
    {TipoMensaje::Pregunta, QMessageBox::Question},
};

// A kind without a row in kIconos gets no icon, so the box can still be built.
QMessageBox::Icon IconoDe(TipoMensaje tipo) {
    for (const auto& f : kIconos)
        if (f.tipo == tipo) return f.icono;
    return QMessageBox::NoIcon;
}

void PreparaCaja(QMessageBox& caja, const std::string& titulo, const std::string& texto, TipoMensaje tipo) {
    caja.setWindowTitle(AQString(titulo));
    caja.setText(AQString(texto));
    caja.setIcon(IconoDe(tipo));
    caja.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

void NotificadorQt::Anota(const QMessageBox& caja) {
    CajaMostrada c{caja.windowTitle(), caja.text(), caja.icon(), {}, {}};
    for (QAbstractButton* b : caja.buttons()) c.botones << b->text();
    // A box without a default button leaves botonPorDefecto empty.
    if (caja.defaultButton()) c.botonPorDefecto = caja.defaultButton()->text();
    mostradas.push_back(std::move(c));
}

void NotificadorQt::Pita() {
    if (guion) {
        ++pitidos;
        return;
    }
    QApplication::beep();
}

void NotificadorQt::Muestra(const std::string& titulo, const std::string& texto, TipoMensaje tipo) {
    QMessageBox caja(QApplication::activeWindow());
    PreparaCaja(caja, TituloFijo.empty() ? titulo : TituloFijo, texto, tipo);
    QPushButton* aceptar = caja.addButton(AQString("Aceptar"), QMessageBox::AcceptRole);
    caja.setDefaultButton(aceptar);
    // Escape closes a notice just as Aceptar does.
    caja.setEscapeButton(aceptar);
    if (guion) {
        Anota(caja);
        return;
    }
    caja.exec();
}

Respuesta NotificadorQt::Pregunta(const std::string& titulo, const std::string& texto, Respuesta porDefecto) {
    return PreguntaCon(titulo, texto, porDefecto, false);
}

Respuesta NotificadorQt::PreguntaSiNoCancela(const std::string& titulo, const std::string& texto,
                                             Respuesta porDefecto) {
    return PreguntaCon(titulo, texto, porDefecto, true);
}

Respuesta NotificadorQt::PreguntaCon(const std::string& titulo, const std::string& texto, Respuesta porDefecto,
                                     bool cancelar) {
    QMessageBox caja(QApplication::activeWindow());
    PreparaCaja(caja, TituloFijo.empty() ? titulo : TituloFijo, texto, TipoMensaje::Pregunta);
    QPushButton* si = caja.addButton(AQString("&Sí"), QMessageBox::YesRole);
    QPushButton* no = caja.addButton(AQString("&No"), QMessageBox::NoRole);
    QPushButton* cancela = cancelar ? caja.addButton(AQString("Cancelar"), QMessageBox::RejectRole) : nullptr;
    // A default of Cancelar holds only where that button exists; in a two-button question it falls
    // to No, as No itself does.
    caja.setDefaultButton(porDefecto == Respuesta::Si ? si : porDefecto == Respuesta::Cancelar && cancela ? cancela : no);
    // Escape answers Cancelar when that button is offered and No otherwise.
    caja.setEscapeButton(cancela ? cancela : no);
    if (guion) {
        Anota(caja);
        // Answers are taken from the front, one a question, so a script queues them in the order
        // the questions will come.
        if (respuestas.empty()) return porDefecto;
        Respuesta r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    caja.exec();
    if (caja.clickedButton() == si) return Respuesta::Si;
    if (cancela && caja.clickedButton() == cancela) return Respuesta::Cancelar;
    return Respuesta::No;
}

}  // namespace plataforma
