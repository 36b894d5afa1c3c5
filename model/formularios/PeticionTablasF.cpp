/*
 * Lists the section tables in a dialog from which they are opened, created and deleted, and adds
 * two small question forms. The list is a picture of Tablas: its rows carry only text, and the
 * number in column 0 is the key by which the handlers find the table again. Creating and deleting
 * end with BuscaTablas and then RellenaLista, in that order, so that the rows are built from the
 * refreshed collection. The editors and the kind request are shown through MuestraFormulario,
 * while messages and the delete question go straight to the platform calls.
 */
#include "model/formularios/PeticionTablasF.h"

#include "model/Parametros.h"
#include "model/formularios/EditaTablasF.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VentanasRegistro.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using plataforma::AQString;

namespace {

// The form f is the parent and so owns the button. With the default mrNone a button carries no
// closing result, and its work comes from a Click connection made by the caller.
plataforma::Boton* NuevoBoton(QWidget* f, const char* texto, const char* nombre, int resultado = plataforma::mrNone) {
    auto* b = new plataforma::Boton(texto, f, resultado);
    b->setObjectName(nombre);
    return b;
}

// A row of the list sorted by the number's value, or by description without regard to case.
class FilaTabla : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Column 0 is compared as a number because as text "10" would come before "9". An item that is
    // in no tree has no sort column and falls back to the number.
    bool operator<(const QTreeWidgetItem& otra) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (c == 0) return text(0).toInt() < otra.text(0).toInt();
        return QString::compare(text(c), otra.text(c), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

TPeticionPrincipalDerivadaFormulario::TPeticionPrincipalDerivadaFormulario(QWidget* propietario)
    : Formulario(propietario) {
    setObjectName("TPeticionPrincipalDerivadaFormulario");
    FijaTitulo("Petición tipo de tabla");
    auto* caja = new QGroupBox(AQString("Tipo de Tabla"), this);
    auto* lc = new QVBoxLayout(caja);
    RadioGroup1 = new QButtonGroup(this);
    int i = 0;
    for (const char* t : {"Principal", "Derivada"}) {
        auto* r = new QRadioButton(AQString(t), caja);
        r->setObjectName(QString("RadioGroup1_%1").arg(i));
        // The ids are given explicitly because ItemIndex returns checkedId: "Principal" gets 0 and
        // "Derivada" 1. Without them Qt would hand out negative ids of its own.
        RadioGroup1->addButton(r, i++);
        lc->addWidget(r);
    }
    RadioGroup1->button(0)->setChecked(true);
    auto* aceptar = NuevoBoton(this, "Aceptar", "AceptarButton", plataforma::mrOk);
    aceptar->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(NuevoBoton(this, "Cancelar", "CancelarButton", plataforma::mrCancel));
    auto* l = new QVBoxLayout(this);
    l->addWidget(caja);
    l->addLayout(botones);
    if (propietario) move(propietario->window()->geometry().center() - rect().center());
}

TPeticionTablasFormulario::TPeticionTablasFormulario(QWidget* propietario, TTodasLasTablas& tablas)
    : Formulario(propietario), Tablas(tablas) {
    // The size and place are kept in the registry store under this name,
    // never in a file of the current folder.
    setObjectName("PeticionTablasFormulario");
    FijaTitulo("Selección de Tablas");
    resize(720, 460);
    PeticionTablasListView = new QTreeWidget(this);
    PeticionTablasListView->setObjectName("PeticionTablasListView");
    PeticionTablasListView->setRootIsDecorated(false);
    PeticionTablasListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    PeticionTablasListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PeticionTablasListView->setHeaderLabels({AQString("Número"), AQString("Descripción"), AQString("Derivada"),
                                             AQString("Propia")});
    PeticionTablasListView->setColumnWidth(0, 70);
    PeticionTablasListView->setColumnWidth(1, 300);
    PeticionTablasListView->setColumnWidth(2, 150);
    // A header emits sectionClicked only while its sections are clickable, so the connection below
    // depends on this.
    PeticionTablasListView->header()->setSectionsClickable(true);
    connect(PeticionTablasListView->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { PeticionTablasListViewColumnClick(c); });
    connect(PeticionTablasListView, &QTreeWidget::itemDoubleClicked, this, [this] { EditarTablaButtonClick(); });

    EditarTablaButton = NuevoBoton(this, "Editar Tabla", "EditarTablaButton");
    CrearTablaButton = NuevoBoton(this, "Crear Tabla", "CrearTablaButton");
    BorrarTablaButton = NuevoBoton(this, "Borrar Tabla", "BorrarTablaButton");
    SalirButton = NuevoBoton(this, "Salir", "SalirButton", plataforma::mrCancel);
    connect(EditarTablaButton, &plataforma::Boton::Click, this, [this] { EditarTablaButtonClick(); });
    connect(CrearTablaButton, &plataforma::Boton::Click, this, [this] { CrearTablaButtonClick(); });
    connect(BorrarTablaButton, &plataforma::Boton::Click, this, [this] { BorrarTablaButtonClick(); });
    auto* botones = new QHBoxLayout;
    for (plataforma::Boton* b : {EditarTablaButton, CrearTablaButton, BorrarTablaButton}) botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(SalirButton);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PeticionTablasListView, 1);
    l->addLayout(botones);
    RestauraPosicionVentana(this);
    // The finished signal comes on every way of ending the dialog, so the place is kept after
    // "Salir" and after closing the window alike.
    connect(this, &QDialog::finished, this, [this](int) { GrabaPosicionVentana(this, true); });
    RellenaLista();
}

TPeticionTablasFormulario::~TPeticionTablasFormulario() = default;

// Rebuilds the whole list from Tablas. Clearing deletes the old rows, so the current row is lost
// and the user must select again. Sorting is off while rows are added, and the list ends up in
// number order even if it was ordered by description before.
void TPeticionTablasFormulario::RellenaLista() {
    QTreeWidget& v = *PeticionTablasListView;
    v.setUpdatesEnabled(false);
    v.setSortingEnabled(false);
    v.clear();
    for (int i = 0; i < Tablas.TotalTablas(); ++i) {
        const TTablaPerfil* t = Tablas.Tabla(i);
        if (!t) continue;
        const TDatosTablaPerfil& d = t->Datos;
        std::string derivada;
        if (d.Derivada) {
            derivada = std::to_string(d.TablaBase);
            // Pads the base number to five characters so that the descriptions line up: 12 gives
            // "12", three blanks and the description. The max keeps a longer number whole, since
            // resize alone would cut it.
            derivada.resize(std::max<size_t>(derivada.size(), 5), ' ');
            const TTablaPerfil* base = Tablas.TablaPorNumero(d.TablaBase);
            derivada += base ? base->Datos.Descripcion : " !!!!! Desconocido";
        }
        // Building the row with the tree as parent appends it and makes the tree its owner.
        auto* fila = new FilaTabla(&v);
        fila->setText(0, QString::number(d.NumeroTabla));
        fila->setText(1, AQString(d.Descripcion));
        fila->setText(2, AQString(derivada));
        // The asterisk marks the tables that BorrarTablaButtonClick refuses to delete; both places
        // use the same limit.
        fila->setText(3, d.NumeroTabla <= UltimaTablaPrograma ? "*" : "");
    }
    v.sortItems(0, Qt::AscendingOrder);
    v.setUpdatesEnabled(true);
}

void TPeticionTablasFormulario::PeticionTablasListViewColumnClick(int c) {
    // Only number and description can order the list; clicks on the other two headings do nothing.
    if (c == 0 || c == 1) PeticionTablasListView->sortItems(c, Qt::AscendingOrder);
}

// Chooses the editor by the table's kind, so Datos.Derivada must be set before the call. A number
// that Tablas does not know opens nothing.
void TPeticionTablasFormulario::AbreEditor(int numero) {
    const TTablaPerfil* t = Tablas.TablaPorNumero(numero);
    if (!t) return;
    if (t->Datos.Derivada) {
        TEditaTablas2Formulario f(this, numero, Tablas);
        MuestraFormulario(f);
    } else {
        TEditaTablasFormulario f(this, numero, Tablas);
        MuestraFormulario(f);
    }
}

std::optional<int> TPeticionTablasFormulario::NumeroSeleccionado() const {
    const QTreeWidgetItem* fila = PeticionTablasListView->currentItem();
    if (fila) return fila->text(0).toInt();
    plataforma::MuestraMensaje("Debe seleccionar una tabla", "");
    return std::nullopt;
}

void TPeticionTablasFormulario::EditarTablaButtonClick() {
    // Text that is no number converts to 0, so the test for a positive number also stops such a
    // row.
    if (const auto n = NumeroSeleccionado(); n && *n > 0) AbreEditor(*n);
}

// The kind is asked first, so cancelling leaves Tablas as it was. The new table is made under the
// number -1, which is also how AbreEditor finds it. The editor's result is not looked at: the
// tables are searched and listed again either way.
void TPeticionTablasFormulario::CrearTablaButtonClick() {
    TPeticionPrincipalDerivadaFormulario p(this);
    if (MuestraFormulario(p) != plataforma::mrOk) return;
    TTablaPerfil* t = Tablas.TablaNueva(-1);
    t->Datos.Derivada = p.ItemIndex() == 1;
    // A new table has no files to complete it from: reading them would reset its kind.
    t->Completa = true;
    AbreEditor(-1);
    Tablas.BuscaTablas();
    RellenaLista();
}

// Tables numbered up to UltimaTablaPrograma are refused before any question. If the number is no
// longer in Tablas, the question shows no description and nothing is deleted, but the list is
// still rebuilt. It is also rebuilt after a failed deletion, so it shows what BuscaTablas finds.
void TPeticionTablasFormulario::BorrarTablaButtonClick() {
    const auto seleccionado = NumeroSeleccionado();
    if (!seleccionado) return;
    const int n = *seleccionado;
    if (n <= UltimaTablaPrograma) {
        plataforma::MuestraMensaje("No se pueden borrar las tablas del programa", "");
        return;
    }
    const TTablaPerfil* t = Tablas.TablaPorNumero(n);
    const std::string descripcion = t ? t->Datos.Descripcion : "";
    if (!plataforma::PreguntaSiNo("¿Seguro que quiere borrar la tabla :" + std::to_string(n) + " " + descripcion, false,
                                  "Borrar Tabla"))
        return;
    if (t && t->Borra(n) != 1)
        plataforma::MuestraMensaje("No se han podido borrar los ficheros de la tabla " + std::to_string(n) + ".", "");
    Tablas.BuscaTablas();
    RellenaLista();
}

TSiNoNuevoFormulario::TSiNoNuevoFormulario(const std::string& pregunta, QWidget* propietario) : Formulario(propietario) {
    setObjectName("TSiNoNuevoFormulario");
    FijaTitulo("Instalación de Tablas");
    Label1 = new QLabel(AQString(pregunta), this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    auto* botones = new QHBoxLayout;
    // Each button closes the form with its Respuesta value as the result, so the caller tells the
    // answers apart by number. The ampersands mark the keyboard shortcuts, a different letter for
    // each button.
    const std::pair<const char*, int> kBotones[] = {
        {"&Sí", Si}, {"Sí a &Todo", SiATodo}, {"&No", No}, {"N&o a Todo", NoATodo}, {"Sólo lo más n&uevo", SoloNuevo}};
    int i = 0;
    for (const auto& [texto, resultado] : kBotones) {
        auto* b = NuevoBoton(this, texto, "", resultado);
        b->setObjectName(QString("Boton%1").arg(++i));
        botones->addWidget(b);
    }
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addLayout(botones);
}
