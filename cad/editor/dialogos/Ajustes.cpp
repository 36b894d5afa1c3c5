/*
 * Edits single settings in small modal dialogs and converts between what the controls show and
 * what the drawing stores: snap items to bit values, a tick box to a marker mode, slider steps to
 * tens. The views dialog is the exception, as it acts by itself: picking a view sets the window
 * and storing one goes through DEFINE_VISTA, and both end the dialog with OK. A view is kept as
 * centre and half sizes, so the two paths must stay exact inverses.
 */
#include "cad/editor/dialogos/Ajustes.h"
#include "cad/editor/dialogos/Botones.h"

#include "cad/editor/nucleo/Quillar.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace cad {

using plataforma::AQString;
using plataforma::Boton;

namespace {

// The position in this table is the item number used as button id and by ValorModoDesignacion, so
// reordering the names changes which bit each one selects.
const char* const kModos[NUMERO_MODOS_DESIGNACION] = {
    "Ninguno", "Final", "Medio", "Centro", "Punto", "Cuadrante", "Intersecci\xF3n", "Inserci\xF3n", "Perpendicular",
    "Tangente", "Cercano"};

}  // namespace

// Item 1 gives 1, item 3 gives 4 and item 10 gives 512; an item outside 1 to 10 gives 0, which
// also avoids a shift by a negative count.
int ValorModoDesignacion(int item) { return item >= 1 && item < NUMERO_MODOS_DESIGNACION ? 1 << (item - 1) : 0; }

// Searches from the top, so a mode with several bits shows as one item: 5 (4 + 1) gives item 3,
// not 1. Bits above 512 are ignored.
int ItemModoDesignacion(int modo) {
    for (int item = NUMERO_MODOS_DESIGNACION - 1; item >= 1; --item)
        if (modo & ValorModoDesignacion(item)) return item;
    return 0;
}

TRefentF::TRefentF(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("RefentF");
    FijaTitulo("Modo de designaci\xF3n de entidades");
    auto* columna = new QVBoxLayout(this);
    RadioGroup1 = new QGroupBox(AQString("Modo de designaci\xF3n"), this);
    RadioGroup1->setObjectName("RadioGroup1");
    auto* rejilla = new QGridLayout(RadioGroup1);
    Grupo = new QButtonGroup(this);
    for (int i = 0; i < NUMERO_MODOS_DESIGNACION; ++i) {
        auto* r = new QRadioButton(AQString(kModos[i]), RadioGroup1);
        Grupo->addButton(r, i);
        // Six items to a column: item 7 lands in row 1 of the second column.
        rejilla->addWidget(r, i % 6, i / 6);
    }
    columna->addWidget(RadioGroup1);
    columna->addLayout(FilaAceptarCancelar(this, Button1, Button2, "Aceptar", "Cancelar"));
    // Starts with a checked button, so Elegido does not return -1, the group's answer when none is
    // checked.
    Elige(0);
}

void TRefentF::Elige(int item) {
    if (QAbstractButton* b = Grupo->button(item)) b->setChecked(true);
}

TEstiloPuntoFormulario::TEstiloPuntoFormulario(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("EstiloPuntoFormulario");
    FijaTitulo("Estilo del punto");
    auto* columna = new QVBoxLayout(this);
    CheckBox1 = new QCheckBox(AQString("Puntos visibles"), this);
    CheckBox1->setObjectName("CheckBox1");
    columna->addWidget(CheckBox1);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(AQString("Tama\xF1o del punto"), this));
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setRange(1, 50);
    UpDown1->setValue(1);
    UpDown1->setWrapping(false);
    fila->addWidget(UpDown1);
    columna->addLayout(fila);
    columna->addLayout(FilaAceptarCancelar(this, Button1, Button2, "Aceptar", "Cancelar"));
}

bool EligeEstiloPunto(QWidget* propietario, int& modo, int& tamano) {
    TEstiloPuntoFormulario f(propietario);
    f.CheckBox1->setChecked(modo != 0);
    // The spin box clamps to its range: a size of 0 shows as 1 and, after OK, comes back as 1. On
    // Cancel neither argument is touched.
    f.UpDown1->setValue(tamano);
    if (f.MuestraModal() != plataforma::mrOk) return false;
    tamano = f.UpDown1->value();
    // Only on or off survives the dialog: whatever non-zero mode came in, accepting with the box
    // ticked gives 34.
    modo = f.CheckBox1->isChecked() ? 34 : 0;
    return true;
}

TVelAnima_F::TVelAnima_F(int valor, QWidget* propietario) : plataforma::Formulario(propietario), Valor(valor) {
    setObjectName("VelAnima_F");
    FijaTitulo("Velocidad de Animacion");
    auto* columna = new QVBoxLayout(this);
    Mensaje = new QLabel(this);
    Mensaje->setObjectName("Mensaje");
    columna->addWidget(Mensaje);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setRange(0, 100);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    // Set before the signal is connected, so this starting position does not overwrite the Valor
    // given by the caller.
    TrackBar1->setValue(3);
    columna->addWidget(TrackBar1);
    columna->addLayout(FilaAceptarCancelar(this, Button1, Button2, "&Aceptar", "&Cancelar"));
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    FormCreate();
}

// With Valor 35 the slider stays at 3, no signal comes and 35 is kept; with 47 it moves to 4 and
// TrackBar1Change makes Valor 40. The final MuestraValor covers the case without a signal.
void TVelAnima_F::FormCreate() {
    // Only a change of position reports: a value whose tenth is the designed
    // position stays as it was given.
    TrackBar1->setValue(Valor / 10);
    MuestraValor();
}

void TVelAnima_F::TrackBar1Change() {
    Valor = TrackBar1->value() * 10;
    MuestraValor();
}

void TVelAnima_F::MuestraValor() { Mensaje->setText(AQString("Valor :" + std::to_string(Valor))); }

TVistasF::TVistasF(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("VistasF");
    FijaTitulo("Gesti\xF3n de vistas");
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(new QLabel(AQString("Nombre de la vista a recuperar :"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    columna->addWidget(ComboBox1);
    auto* fila = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Button3 = new Boton("Almacenar", this);
    Button3->setObjectName("Button3");
    Button3->setEnabled(false);
    fila->addWidget(Edit1);
    fila->addWidget(Button3);
    columna->addLayout(fila);
    columna->addLayout(FilaAceptarCancelar(this, Button1, Button2, "&Cerrar", "&Cancelar"));
    // activated comes only from the user's choice, not from code that changes the index, so
    // filling the list cannot restore a view.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(Button3, &Boton::Click, this, [this] { Button3Click(); });
}

void TVistasF::showEvent(QShowEvent* e) {
    plataforma::Formulario::showEvent(e);
    FormShow();
}

void TVistasF::FormShow() {
    const QSignalBlocker bloqueo(ComboBox1);
    ComboBox1->clear();
    for (int i = 0; i < VISTAS().NumeroVistas(); ++i) ComboBox1->addItem(AQString(VISTAS().DaVista(i)->Nombre));
    // Adding the first item to an empty combo selects it; clearing the index keeps a view from
    // looking chosen before the user picks one.
    ComboBox1->setCurrentIndex(-1);
}

void TVistasF::ComboBox1Change() {
    const VISTA_BASICA* v = VISTAS().BuscaVistaPorNombre(plataforma::DeQString(ComboBox1->currentText()));
    if (!v) return;
    // Rebuilds the corners: centre (50, 20) with half sizes 30 and 10 gives (20, 10) and (80, 30).
    PON_VENTANA({v->CentroX - v->MitadAncho, v->CentroY - v->MitadAlto},
                {v->CentroX + v->MitadAncho, v->CentroY + v->MitadAlto});
    FijaResultadoModal(plataforma::mrOk);
}

void TVistasF::Edit1Change() { Button3->setEnabled(!Edit1->text().isEmpty()); }

void TVistasF::Button3Click() {
    const std::string nombre = plataforma::DeQString(Edit1->text());
    // The question is asked only when the name is taken; any answer but Yes leaves the dialog open
    // with the text intact.
    if (VISTAS().BuscaVista(nombre) != -1 && PREGUNTA_REDEFINIR_VISTA() != static_cast<int>(plataforma::mrYes)) return;
    DEFINE_VISTA(nombre);
    FijaResultadoModal(plataforma::mrOk);
}

int PREGUNTA_REDEFINIR_VISTA() {
    return static_cast<int>(
        plataforma::Notificacion().Pregunta("Vistas", "La vista existe, redefinir", plataforma::Respuesta::No));
}

void DEFINE_VISTA(const std::string& nombre) {
    const VENTANA_MUNDO& w = DibujoActual().VentanaMundo;
    VISTA_BASICA v;
    v.Nombre = nombre;
    v.CentroX = (w.XMIN + w.XMAX) * 0.5f;
    v.CentroY = (w.YMIN + w.YMAX) * 0.5f;
    v.MitadAncho = (w.XMAX - w.XMIN) * 0.5f;
    v.MitadAlto = (w.YMAX - w.YMIN) * 0.5f;
    VISTAS().AnadeVista(v);
}

// A result of 1 does not prove a change: the button labelled Cerrar also gives OK. If the main
// window is not a QWidget the cast yields null and the dialog has no parent.
int MUESTRA_VISTAS() {
    TVistasF vistas(dynamic_cast<QWidget*>(QUILLAR().Ventana));
    return vistas.MuestraModal() == plataforma::mrOk ? 1 : 0;
}

}  // namespace cad
