/*
 * Stacks the bold product name, set 4 points larger than the label's default font, the version and
 * a centred button in one column. Revision 12 reads "Versión 3.12". The widgets are children of
 * the form, which deletes them.
 */
#include "resultsviewer/AcercaPalmetta.h"

#include "platform/ui/Texto.h"

#include <QtWidgets/QVBoxLayout>

TAboutPalmettaFormulario::TAboutPalmettaFormulario(QWidget* owner, int revision) : plataforma::Formulario(owner) {
    setObjectName("AboutPalmettaFormulario");
    FijaTitulo("Acerca de ...");
    ProductName = new QLabel("Visualizador de Resultados", this);
    QFont grande = ProductName->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    ProductName->setFont(grande);
    Version = new QLabel(plataforma::AQString("Versión 3.") + QString::number(revision), this);
    OKButton = new plataforma::Boton("OK", this, plataforma::mrOk);
    OKButton->setObjectName("OKButton");
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(ProductName);
    capa->addWidget(Version);
    capa->addWidget(OKButton, 0, Qt::AlignHCenter);
}
