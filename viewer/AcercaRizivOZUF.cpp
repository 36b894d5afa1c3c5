/*
 * Builds the about box in its constructor: a large bold name, a description, the version and an
 * accept button, stacked in one column and kept on top of other windows.
 */
#include "viewer/AcercaRizivOZUF.h"

#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <charconv>

TRizivOZUXAbout::TRizivOZUXAbout(QWidget* propietario, float version) : plataforma::Formulario(propietario)
{
    FijaTitulo("Acerca del Riziv OZU ...");
    ProductName = new QLabel("RizivOZU", this);
    // The label hands out its font as constant, so a copy is changed and then set back.
    QFont f = ProductName->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    ProductName->setFont(f);
    Comments = new QLabel(plataforma::AQString("Visualizador de ficheros KSE"), this);
    Version = new QLabel(this);
    OKButton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ProductName);
    l->addWidget(Comments);
    l->addWidget(Version);
    l->addWidget(OKButton, 0, Qt::AlignRight);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // "#0.00": two decimals, a point whatever the locale.
    char b[32];
    // The float 2.3 is slightly under 2.3 as a double; rounding to two decimals gives "2.30".
    const auto r = std::to_chars(b, b + sizeof b, static_cast<double>(version), std::chars_format::fixed, 2);
    Version->setText(plataforma::AQString("Versión " + std::string(b, r.ptr)));
}
