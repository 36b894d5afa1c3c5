/*
 * Offers a list of names and closes with mrOk or mrCancel; the constructor leaves ListBox1 empty,
 * so the names must be added before the form is of use.
 */
#include "cad/editor/dialogos/ListBloq.h"

#include "platform/ui/Texto.h"

namespace cad {

TBloqueF::TBloqueF(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("BloqueF");
    FijaTitulo("Bloques existentes");
    FijaTamanoCliente(403, 419);
    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(40, 16, 321, 337);
    Button1 = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    Button1->setGeometry(80, 372, 89, 33);
    Button1->setDefault(true);
    Button2 = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    Button2->setGeometry(232, 372, 89, 33);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
}

void TBloqueF::ListBox1DblClick() { FijaResultadoModal(plataforma::mrOk); }

std::string TBloqueF::NombreElegido() const {
    const QListWidgetItem* item = ListBox1->currentItem();
    // An item can stay current after Ctrl+click has deselected it, so being current is not enough
    // to count as chosen.
    return item && item->isSelected() ? plataforma::DeQString(item->text()) : std::string();
}

}  // namespace cad
