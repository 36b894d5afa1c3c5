/*
 * Shows a list of findings in a modal form and supplies the Qt side of VentanaEstructura's
 * waiting. The lines enter the memo as one text joined by newlines and are read back by splitting
 * it again. MuestraListaErrores builds the form, sets its texts, loads it and shows it, in that
 * order, since the modal call returns only once the form is closed. Espera switches the blocking
 * of input, and MientrasEspera keeps events moving meanwhile.
 */
#include "mainwindow/MostrarErroresImportacionF.h"

#include "mainwindow/VentanaEstructura.h"
#include "platform/ui/Texto.h"
#include "platform/ui/UtilidadesUI.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QVBoxLayout>

TMostrarErroresImportacionFormulario::TMostrarErroresImportacionFormulario(QWidget* propietario)
    : plataforma::Formulario(propietario) {
    setObjectName(QStringLiteral("TMostrarErroresImportacionFormulario"));
    FijaTitulo("Errores de Importaci\xF3n");
    Panel1 = new QLabel(plataforma::AQString("Errores de importaci\xF3n"), this);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    AceptarButton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Panel1);
    l->addWidget(Memo1, 1);
    l->addWidget(AceptarButton, 0, Qt::AlignCenter);
    FijaTamanoCliente(520, 360);
}

// Replaces the earlier content. An entry that itself contains a newline comes back from Lineas as
// several.
void TMostrarErroresImportacionFormulario::CargaLineas(const std::vector<std::string>& lineas) {
    QStringList l;
    for (const std::string& t : lineas) l << plataforma::AQString(t);
    Memo1->setPlainText(l.join(QLatin1Char('\n')));
}

std::vector<std::string> TMostrarErroresImportacionFormulario::Lineas() const {
    std::vector<std::string> r;
    const QString texto = Memo1->toPlainText();
    // Splitting an empty text would give one empty line, not none.
    if (texto.isEmpty()) return r;
    for (const QString& l : texto.split(QLatin1Char('\n'))) r.push_back(plataforma::DeQString(l));
    return r;
}

// The window's defaults that need Qt live with its one form.
void VentanaEstructura::MuestraListaErrores(const std::string& titulo, const std::string& panel,
                                           const std::vector<std::string>& lineas) {
    TMostrarErroresImportacionFormulario f;
    // An empty title or panel text keeps the one set by the constructor.
    if (!titulo.empty()) f.FijaTitulo(titulo);
    if (!panel.empty()) f.Panel1->setText(plataforma::AQString(panel));
    f.CargaLineas(lineas);
    f.MuestraModal();
}

void VentanaEstructura::Espera(bool espera, const std::string&) { plataforma::EsperaSinEntrada(espera); }

// Handles events for at most 20 ms a call, and does nothing when no Qt application exists.
void VentanaEstructura::MientrasEspera() {
    // Input too: it reaches the wait's filter, which drops it, instead of
    // waiting in the queue for the run to end.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
