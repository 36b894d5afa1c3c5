/*
 * Builds a read-only text window that is filled one line at a time through AnadeLinea and read
 * back whole through Texto. Both methods convert between the program's byte strings and Qt's text,
 * so callers never handle a QString.
 */
#include "cad/editor/dialogos/List.h"

#include "platform/ui/Texto.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QVBoxLayout>

namespace cad {

TListForma::TListForma(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("ListForma");
    FijaTitulo("Listado de entidades seleccionadas");
    FijaTamanoCliente(516, 363);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(25, 25, 25, 0);
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setReadOnly(true);
    RichEdit1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    capa->addWidget(RichEdit1, 1);
    auto* pie = new QWidget(this);
    pie->setFixedHeight(51);
    Button1 = new plataforma::Boton("Aceptar", pie, plataforma::mrOk);
    Button1->setDefault(true);
    Button1->setGeometry(213, 10, 89, 31);
    // The strip keeps its fixed height and the memo has the stretch, so extra window height goes
    // to the text.
    capa->addWidget(pie);
}

void TListForma::AnadeLinea(const std::string& linea) { RichEdit1->appendPlainText(plataforma::AQString(linea)); }

std::string TListForma::Texto() const { return plataforma::DeQString(RichEdit1->toPlainText()); }

}  // namespace cad
