/*
 * Lists the layers with their print weights and lets a double click change one. Each change goes
 * straight into the table passed by reference, before any button is pressed. An opener that wants
 * "&Cancelar" to discard the edits must pass a copy, as TImpresoraForma::Button4Click does.
 */
#include "cad/editor/dialogos/Grosor.h"
#include "cad/editor/dialogos/Botones.h"

#include "platform/ui/CajaEntrada.h"
#include "platform/ui/Texto.h"
#include "platform/ui/UtilidadesUI.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QVBoxLayout>

namespace cad {

using plataforma::AQString;

TGrosorF::TGrosorF(TCAPAS& capas, QWidget* propietario) : plataforma::Formulario(propietario), Capas(capas) {
    setObjectName("GrosorF");
    FijaTitulo("Grosores de Impresi\xF3n");
    FijaTamanoCliente(300, 320);
    auto* columna = new QVBoxLayout(this);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setHeaderLabels({AQString("Capa"), AQString("Grosor")});
    ListView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    columna->addWidget(ListView1, 1);
    columna->addLayout(FilaAceptarCancelar(this, Aceptar, Cancelar, "&Aceptar", "&Cancelar"));
    LlenaLista();
}

void TGrosorF::LlenaLista() {
    ListView1->clear();
    for (int i = 0; i < Capas.NumeroCapas(); ++i)
        new QTreeWidgetItem(ListView1, {AQString(Capas.DaNombre(i)), QString::number(Capas.DaGrosorImpresion(i))});
}

void TGrosorF::ListView1DblClick() {
    const QTreeWidgetItem* fila = ListView1->currentItem();
    // A row can be current without being selected, so both are tested.
    if (!fila || !fila->isSelected()) return;
    // The row's name is the key back to the layer, not its position.
    const int capa = Capas.BuscaCapa(plataforma::DeQString(fila->text(0)));
    if (capa < 0) return;
    std::string texto = std::to_string(Capas.DaGrosorImpresion(capa));
    if (!plataforma::PideTextoCaja(this, "Asignaci\xF3n de grosores de impresi\xF3n", "Introduzca el grosor", texto))
        return;
    const int grosor = EnteroInicial(texto);
    // Zero or a negative weight leaves the layer unchanged.
    if (grosor <= 0) return;
    Capas.PonGrosorImpresion(capa, grosor);
    // The drawing weight is set as well, because the print preview draws with it while it is open.
    Capas.PonGrosor(capa, grosor);
    LlenaLista();
}

}  // namespace cad
