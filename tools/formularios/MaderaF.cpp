/*
 * Three dialogs edit the timber data of a bar: its single or double piece, its variable depth and
 * its faces exposed to fire. The openers at the end fill a working record or a copy of the bar,
 * show the form through the function they are given, and copy the values back to the bar when the
 * result is mrOk. The forms hold a reference to that working data, load it into their controls at
 * the end of the constructor and write it when Aceptar is pressed. In the piece and depth forms
 * the numbers are checked before anything is written, so a rejected value leaves the data as it
 * was and the form open.
 */
#include "tools/formularios/MaderaF.h"

#include "tools/formularios/DibujosFormularios.h"

#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <charconv>
#include <initializer_list>
#include <tuple>

using plataforma::AQString;
using plataforma::DeQString;

namespace {

// A real as the boxes show it: shortest exact form ("0", "12.5").
std::string TextoReal(float v)
{
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v);
    // to_chars writes no terminating zero, so the end of the text is taken from r.ptr; 32
    // characters are enough for any float in this form.
    return std::string(b, r.ptr);
}

// The parent owns the box. Its object name lets it be found from outside the form.
QCheckBox* Casilla(const char* nombre, const char* texto, QWidget* padre)
{
    auto* c = new QCheckBox(AQString(texto), padre);
    c->setObjectName(nombre);
    return c;
}

QLineEdit* Caja(const char* nombre, QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setMaximumWidth(90);
    return e;
}

// Check boxes of which one (or none) is checked: a click checks the clicked box
// and unchecks the others. `porCodigo` marks the box of a code.
void Exclusivas(std::initializer_list<QCheckBox*> grupo)
{
    // The list is gone once this function returns, so the handlers keep their own copy of the
    // pointers.
    const std::vector<QCheckBox*> todas(grupo);
    for (QCheckBox* c : todas)
        QObject::connect(c, &QCheckBox::clicked, c, [todas, c] {
            for (QCheckBox* o : todas) {
                // A click toggles the box before this runs, so clicking the checked box unchecks
                // it and the loop checks it again: a click cannot leave the group empty. The
                // blocker keeps these changes from sending further signals.
                const QSignalBlocker b(o);
                o->setChecked(o == c);
            }
        });
}

// setChecked does not emit clicked, so the handler of Exclusivas does not run when code checks a
// box and the others must be cleared here. `c` may be in `otras` as well; it is skipped.
void Marca(QCheckBox* c, std::initializer_list<QCheckBox*> otras)
{
    c->setChecked(true);
    for (QCheckBox* o : otras)
        if (o != c) o->setChecked(false);
}

}  // namespace

// ================================================================== piece

TfrmPieza::TfrmPieza(TDatosPieza& datos, QWidget* propietario)
    : plataforma::Formulario(propietario), datos_(datos)
{
    setObjectName("frmPieza");
    FijaTitulo("Pieza");
    // A title bar without the default buttons, so the form is left through its own buttons or the
    // keyboard.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    rbSimple = new QRadioButton(AQString("Pieza simple"), this);
    rbSimple->setObjectName("rbSimple");
    rbDoble = new QRadioButton(AQString("Pieza doble"), this);
    rbDoble->setObjectName("rbDoble");
    cbEjeMaterial_Z = Casilla("cbEjeMaterial_Z", "Eje material z", this);
    cbEjeMaterial_Y = Casilla("cbEjeMaterial_Y", "Eje material y", this);
    txtSeparacion = Caja("txtSeparacion", this);
    txtDistancia = Caja("txtDistancia", this);
    // Digits with no decimal mark: separation and distance are whole millimetres, as
    // btnAceptarClick requires.
    herramientas::FiltraTeclasNumero(txtSeparacion, false);
    herramientas::FiltraTeclasNumero(txtDistancia, false);
    cbTipo_Conector_1 = Casilla("cbTipo_Conector_1", "Tacos separadores", this);
    cbTipo_Conector_2 = Casilla("cbTipo_Conector_2", "Presillas", this);
    cbUnion_Conector_1 = Casilla("cbUnion_Conector_1", "Encolado", this);
    cbUnion_Conector_2 = Casilla("cbUnion_Conector_2", "Clavados", this);
    cbUnion_Conector_3 = Casilla("cbUnion_Conector_3", "Empernados", this);
    Exclusivas({cbEjeMaterial_Z, cbEjeMaterial_Y});
    Exclusivas({cbTipo_Conector_1, cbTipo_Conector_2});
    Exclusivas({cbUnion_Conector_1, cbUnion_Conector_2, cbUnion_Conector_3});
    // Aceptar gets no modal result here, unlike Cancelar: btnAceptarClick sets it once the values
    // have been accepted.
    btnAceptar = new plataforma::Boton("&Aceptar", this);
    btnAceptar->setObjectName("btnAceptar");
    btnCancelar = new plataforma::Boton("&Cancelar", this, plataforma::mrCancel);
    btnCancelar->setObjectName("btnCancelar");
    ImprimirBoton = new plataforma::Boton("&Imprimir", this);
    ImprimirBoton->setObjectName("ImprimirBoton");
    // Keeps Enter from starting a print when the dialog looks for its default button.
    ImprimirBoton->setAutoDefault(false);

    PiezaImagen = new QLabel(this);
    PiezaImagen->setObjectName("PiezaImagen");
    auto* l = new QVBoxLayout(this);
    l->addWidget(PiezaImagen, 0, Qt::AlignHCenter);
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(rbSimple);
    tipos->addWidget(rbDoble);
    l->addLayout(tipos);
    auto* ejes = new QHBoxLayout;
    ejes->addWidget(cbEjeMaterial_Z);
    ejes->addWidget(cbEjeMaterial_Y);
    l->addLayout(ejes);
    auto* f = new QFormLayout;
    f->addRow(AQString("Separaci\xF3n, s (mm)"), txtSeparacion);
    f->addRow(AQString("Distancia L1 (mm)"), txtDistancia);
    l->addLayout(f);
    auto* conector = new QGroupBox(AQString("Tipo de conector"), this);
    auto* lc = new QHBoxLayout(conector);
    lc->addWidget(cbTipo_Conector_1);
    lc->addWidget(cbTipo_Conector_2);
    l->addWidget(conector);
    auto* uniones = new QGroupBox(AQString("Uni\xF3n de conectores"), this);
    auto* lu = new QHBoxLayout(uniones);
    for (QCheckBox* c : {cbUnion_Conector_1, cbUnion_Conector_2, cbUnion_Conector_3}) lu->addWidget(c);
    l->addWidget(uniones);
    l->addLayout(herramientas::FilaBotones({ImprimirBoton, btnAceptar, btnCancelar}));

    connect(rbSimple, &QRadioButton::clicked, this, &TfrmPieza::rbSimpleClick);
    connect(rbDoble, &QRadioButton::clicked, this, &TfrmPieza::rbDobleClick);
    connect(btnAceptar, &plataforma::Boton::Click, this, &TfrmPieza::btnAceptarClick);
    connect(ImprimirBoton, &plataforma::Boton::Click, this, [this] { herramientas::ImprimeFormulario(*this, "Pieza"); });
    // Has to come last: Carga runs the click handlers, which use the picture, the text boxes and
    // the check boxes created above.
    Carga();
}

void TfrmPieza::showEvent(QShowEvent* e)
{
    // The form is placed on showing, not in the constructor, so that its final size is used.
    plataforma::Formulario::showEvent(e);
    herramientas::CentraEnPantalla(*this);
}

// Puts the stored codes into the controls. The radio button goes last because its handler may
// replace what was loaded before it.
void TfrmPieza::Carga()
{
    cbEjeMaterial_Z->setChecked(datos_.Pieza == 1);
    cbEjeMaterial_Y->setChecked(datos_.Pieza == 2);
    txtSeparacion->setText(AQString(TextoReal(datos_.Separacion)));
    txtDistancia->setText(AQString(TextoReal(datos_.Distancia)));
    // Any connector code other than 1 is shown as the second kind, and below any union code other
    // than 1 or 2 as the third, so one box of the group is checked even for an unset code.
    Marca(datos_.Conector == 1 ? cbTipo_Conector_1 : cbTipo_Conector_2, {cbTipo_Conector_1, cbTipo_Conector_2});
    QCheckBox* u = datos_.Union == 1 ? cbUnion_Conector_1 : datos_.Union == 2 ? cbUnion_Conector_2 : cbUnion_Conector_3;
    Marca(u, {cbUnion_Conector_1, cbUnion_Conector_2, cbUnion_Conector_3});
    if (datos_.Pieza != 0) {
        rbDoble->setChecked(true);
        // Called by hand because setChecked does not emit clicked; without it the picture and the
        // enabled state would not match the button.
        rbDobleClick();
    } else {
        rbSimple->setChecked(true);
        // For a single piece this discards the values just loaded: a stored separation of 50 shows
        // as 0, and accepting writes 0.
        rbSimpleClick();
    }
}

// Besides disabling the controls it sets them to fixed values, which btnAceptarClick then stores:
// both distances 0, connector 1, union 2. What was typed for a double piece is lost; going back to
// double does not bring it back.
void TfrmPieza::rbSimpleClick()
{
    PiezaImagen->setPixmap(herramientas::DibujoPiezaMadera(false));
    for (QWidget* w : std::initializer_list<QWidget*>{txtSeparacion, txtDistancia, cbEjeMaterial_Z, cbEjeMaterial_Y,
                                                      cbTipo_Conector_1, cbTipo_Conector_2, cbUnion_Conector_1,
                                                      cbUnion_Conector_2, cbUnion_Conector_3})
        w->setEnabled(false);
    // "0" and not an empty box, because accepting requires a whole number here even when the box
    // is disabled.
    txtSeparacion->setText("0");
    txtDistancia->setText("0");
    Marca(cbUnion_Conector_2, {cbUnion_Conector_1, cbUnion_Conector_2, cbUnion_Conector_3});
    Marca(cbTipo_Conector_1, {cbTipo_Conector_1, cbTipo_Conector_2});
    Marca(cbEjeMaterial_Z, {cbEjeMaterial_Z, cbEjeMaterial_Y});
}

// Enables the controls and changes the picture but leaves the values alone, so Carga can call it
// after filling them.
void TfrmPieza::rbDobleClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtSeparacion, txtDistancia, cbEjeMaterial_Z, cbEjeMaterial_Y,
                                                      cbTipo_Conector_1, cbTipo_Conector_2, cbUnion_Conector_1,
                                                      cbUnion_Conector_2, cbUnion_Conector_3})
        w->setEnabled(true);
    PiezaImagen->setPixmap(herramientas::DibujoPiezaMadera(true));
}

// Both texts are converted before the first field is written; if one fails, the user is told, the
// focus goes to its box and the record is unchanged.
void TfrmPieza::btnAceptarClick()
{
    const auto s = herramientas::EnteroCompleto(DeQString(txtSeparacion->text()));
    if (!s) return herramientas::AvisaCampoNoValido(txtSeparacion, "Separaci\xF3n, s (mm)");
    const auto d = herramientas::EnteroCompleto(DeQString(txtDistancia->text()));
    if (!d) return herramientas::AvisaCampoNoValido(txtDistancia, "Distancia L1 (mm)");
    // The axis box gives the code of a double piece: 1 for z, 2 for y.
    datos_.Pieza = cbEjeMaterial_Z->isChecked() ? 1 : cbEjeMaterial_Y->isChecked() ? 2 : 0;
    // The z box stays checked in a single piece, so the line above gives 1 there; the radio button
    // has the last word and makes it 0.
    if (rbSimple->isChecked()) datos_.Pieza = 0;
    datos_.Separacion = static_cast<float>(*s);
    datos_.Distancia = static_cast<float>(*d);
    // With neither box checked the code is 2, and the union below falls to 3, matching the way
    // Carga reads other codes.
    datos_.Conector = cbTipo_Conector_1->isChecked() ? 1 : 2;
    datos_.Union = cbUnion_Conector_1->isChecked() ? 1 : cbUnion_Conector_2->isChecked() ? 2 : 3;
    // Set after the record is complete, since the opener reads it as soon as the form ends with
    // mrOk.
    FijaResultadoModal(plataforma::mrOk);
}

// ========================================================== variable depth

TfrmCanto::TfrmCanto(TDatosCanto& datos, QWidget* propietario)
    : plataforma::Formulario(propietario), datos_(datos)
{
    setObjectName("frmCanto");
    FijaTitulo("Canto variable");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    rbConstante = new QRadioButton(AQString("Canto constante"), this);
    rbConstante->setObjectName("rbConstante");
    rbVariable = new QRadioButton(AQString("Canto Variable"), this);
    rbVariable->setObjectName("rbVariable");
    txtCanto_menor = Caja("txtCanto_menor", this);
    txtCanto_mayor = Caja("txtCanto_mayor", this);
    herramientas::FiltraTeclasNumero(txtCanto_menor, false);
    herramientas::FiltraTeclasNumero(txtCanto_mayor, false);
    cbBorde_Paralelo = Casilla("cbBorde_Paralelo", "Borde paralelo traccionado por momento positivo en i", this);
    cbBorde_Inclinado = Casilla("cbBorde_Inclinado", "Borde inclinado traccionado por momento positivo en i", this);
    Exclusivas({cbBorde_Paralelo, cbBorde_Inclinado});
    btnAceptar = new plataforma::Boton("&Aceptar", this);
    btnAceptar->setObjectName("btnAceptar");
    btnCancelar = new plataforma::Boton("&Cancelar", this, plataforma::mrCancel);
    btnCancelar->setObjectName("btnCancelar");

    CantoImagen = new QLabel(this);
    CantoImagen->setObjectName("CantoImagen");
    // The same picture serves both choices, so it is set once and not in the click handlers.
    CantoImagen->setPixmap(herramientas::DibujoCantoVariable());
    auto* l = new QVBoxLayout(this);
    l->addWidget(CantoImagen, 0, Qt::AlignHCenter);
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(rbConstante);
    tipos->addWidget(rbVariable);
    l->addLayout(tipos);
    auto* f = new QFormLayout;
    f->addRow(AQString("Canto en nudo menor i (mm)"), txtCanto_menor);
    f->addRow(AQString("Canto en nudo mayor j (mm)"), txtCanto_mayor);
    l->addLayout(f);
    l->addWidget(cbBorde_Paralelo);
    l->addWidget(cbBorde_Inclinado);
    l->addLayout(herramientas::FilaBotones({btnAceptar, btnCancelar}));

    connect(rbConstante, &QRadioButton::clicked, this, &TfrmCanto::rbConstanteClick);
    connect(rbVariable, &QRadioButton::clicked, this, &TfrmCanto::rbVariableClick);
    connect(btnAceptar, &plataforma::Boton::Click, this, &TfrmCanto::btnAceptarClick);
    // Runs after the controls exist, because it fills them and calls their handlers.
    Carga();
}

void TfrmCanto::showEvent(QShowEvent* e)
{
    plataforma::Formulario::showEvent(e);
    herramientas::CentraEnPantalla(*this);
}

// Works as in the piece form: values first, then the radio button and its handler, which for a
// constant depth puts the values back to 0.
void TfrmCanto::Carga()
{
    // Edge code 1 checks the parallel edge, any other the inclined one.
    Marca(datos_.Borde == 1 ? cbBorde_Paralelo : cbBorde_Inclinado, {cbBorde_Paralelo, cbBorde_Inclinado});
    txtCanto_menor->setText(AQString(TextoReal(datos_.CantoMenor)));
    txtCanto_mayor->setText(AQString(TextoReal(datos_.CantoMayor)));
    if (datos_.Tipo != 0) {
        rbVariable->setChecked(true);
        rbVariableClick();
    } else {
        rbConstante->setChecked(true);
        rbConstanteClick();
    }
}

// Leaves the values that btnAceptarClick will store for a constant depth: both depths 0 and edge
// code 2. Depths typed before are lost.
void TfrmCanto::rbConstanteClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtCanto_menor, txtCanto_mayor, cbBorde_Paralelo, cbBorde_Inclinado})
        w->setEnabled(false);
    txtCanto_menor->setText("0");
    txtCanto_mayor->setText("0");
    Marca(cbBorde_Inclinado, {cbBorde_Paralelo, cbBorde_Inclinado});
}

// Does not touch the values, so after a change from constant the boxes show 0 and new depths must
// be typed before accepting.
void TfrmCanto::rbVariableClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtCanto_menor, txtCanto_mayor, cbBorde_Paralelo, cbBorde_Inclinado})
        w->setEnabled(true);
}

// Checks in two steps: both texts must be whole numbers, whichever kind is chosen, and for a
// variable depth both must also be above 0. The record is written after the last check.
void TfrmCanto::btnAceptarClick()
{
    const auto menor = herramientas::EnteroCompleto(DeQString(txtCanto_menor->text()));
    if (!menor) return herramientas::AvisaCampoNoValido(txtCanto_menor, "Canto en nudo menor i (mm)");
    const auto mayor = herramientas::EnteroCompleto(DeQString(txtCanto_mayor->text()));
    if (!mayor) return herramientas::AvisaCampoNoValido(txtCanto_mayor, "Canto en nudo mayor j (mm)");
    // A variable depth needs both ends: a depth of 0 leaves the bar without a section.
    if (rbVariable->isChecked()) {
        // The lower node comes first, so with both depths at 0 the message and the focus go to
        // that one. With 200 at i and 0 at j, the first passes and the second is reported.
        for (const auto& [valor, caja, etiqueta] : {std::tuple{*menor, txtCanto_menor, "Canto en nudo menor i (mm)"},
                                                    std::tuple{*mayor, txtCanto_mayor, "Canto en nudo mayor j (mm)"}}) {
            if (valor > 0) continue;
            // The name of the bar goes in front when the opener has set it, as in "Barra 7: el
            // ...", so the message tells which bar is meant.
            plataforma::Notificacion().Muestra("", (NombreBarra.empty() ? std::string() : NombreBarra + ": ") +
                                                       "el \"" + etiqueta + "\" de un canto variable debe ser mayor que 0, y es " +
                                                       std::to_string(valor),
                                               plataforma::TipoMensaje::Informacion);
            caja->setFocus();
            caja->selectAll();
            // Leaves the form open with nothing written.
            return;
        }
    }
    datos_.Borde = cbBorde_Paralelo->isChecked() ? 1 : 2;
    // Whole numbers up to 16777216 are held exactly by a float, so ordinary depths in millimetres
    // are stored as typed.
    datos_.CantoMayor = static_cast<float>(*mayor);
    datos_.CantoMenor = static_cast<float>(*menor);
    datos_.Tipo = rbConstante->isChecked() ? 0 : 1;
    FijaResultadoModal(plataforma::mrOk);
}

// ==================================================================== fire

TFuegoFormulario::TFuegoFormulario(TBarra& barra, QWidget* propietario)
    : plataforma::Formulario(propietario), barra_(barra)
{
    setObjectName("FuegoFormulario");
    FijaTitulo("Fuego");
    BarraLabel = new QLabel(this);
    BarraLabel->setObjectName("BarraLabel");
    // A negative number stands for no number: the label then ends at the colon.
    BarraLabel->setText(AQString("Barra :" + (barra.NUMERO < 0 ? std::string() : std::to_string(barra.NUMERO))));
    // The section in the middle, each face's box and burnt strip on its side.
    auto* seccion = new QGridLayout;
    auto* centro = new QLabel(this);
    centro->setObjectName("SeccionImagen");
    centro->setPixmap(herramientas::DibujoSeccionMadera(80, 120));
    // The size of the pixmap, which the strips below repeat: 80 long under and over the section,
    // 120 long beside it.
    centro->setFixedSize(80, 120);
    seccion->addWidget(centro, 2, 2);
    // (row, column) of the strip and of the box for faces 1 bottom, 2 right, 4 top, 8 left.
    constexpr int lugar[4][4] = {{3, 2, 4, 2}, {2, 3, 2, 4}, {1, 2, 0, 2}, {2, 1, 2, 0}};
    // Index i ties together the box, the strip, their place in the grid and the value in
    // EtiquetasCarasFuego, so the four must keep the same order. The object names count from 1.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        auto* c = new QCheckBox(AQString("Cara Expuesta al fuego"), this);
        c->setObjectName(AQString("CaraExpuestaCheckBox" + n));
        c->setProperty("Etiqueta", EtiquetasCarasFuego[i]);
        auto* q = new QFrame(this);
        q->setObjectName(AQString("CaraQuemada" + n));
        // Orange, colour value 33023 (0x0080FF as blue-green-red).
        q->setStyleSheet("background-color: #FF8000");
        // Even indexes are the bottom and top faces, with a horizontal strip; odd ones are the
        // right and left faces, with a vertical strip.
        if (i % 2 == 0)
            q->setFixedSize(80, 8);
        else
            q->setFixedSize(8, 120);
        // Its place is kept while hidden: ticking a face must not widen the
        // dialog and move the next box from under the mouse.
        QSizePolicy sitio = q->sizePolicy();
        sitio.setRetainSizeWhenHidden(true);
        q->setSizePolicy(sitio);
        // Hidden until CaraClick finds the face checked.
        q->setVisible(false);
        seccion->addWidget(q, lugar[i][0], lugar[i][1], Qt::AlignCenter);
        seccion->addWidget(c, lugar[i][2], lugar[i][3], Qt::AlignCenter);
        CaraExpuestaCheckBox[static_cast<std::size_t>(i)] = c;
        CaraQuemada[static_cast<std::size_t>(i)] = q;
        // `i` is captured by value, so each handler keeps the index of its own face after the loop
        // ends.
        connect(c, &QCheckBox::clicked, this, [this, i] { CaraClick(i); });
    }
    RecubrimientoLabel = new QLabel(AQString("Tiempo equivalente recubrimiento"), this);
    RecubrimentowwDBComboBox = new QComboBox(this);
    RecubrimentowwDBComboBox->setObjectName("RecubrimentowwDBComboBox");
    // The 21 entries go from 0 to 20 minutes in order, so the index of an entry is its number of
    // minutes; loading and accepting rely on this.
    for (int k = 0; k <= 20; ++k) {
        const std::string t = k == 0 ? "Sin recubrimiento" : k == 1 ? "1 Minuto" : std::to_string(k) + " Minutos";
        RecubrimentowwDBComboBox->addItem(AQString(t + "\t" + std::to_string(k)), k);
    }
    // The list is not shown but still carries the stored time: btnAceptarClick writes its index
    // back, so a value from 0 to 20 passes through unchanged.
    RecubrimientoLabel->setVisible(false);
    RecubrimentowwDBComboBox->setVisible(false);
    btnAceptar = new plataforma::Boton("&Aceptar", this);
    btnAceptar->setObjectName("btnAceptar");
    btnCancelar = new plataforma::Boton("&Cancelar", this, plataforma::mrCancel);
    btnCancelar->setObjectName("btnCancelar");

    auto* l = new QVBoxLayout(this);
    l->addWidget(BarraLabel);
    l->addLayout(seccion);
    l->addWidget(RecubrimientoLabel);
    l->addWidget(RecubrimentowwDBComboBox);
    l->addLayout(herramientas::FilaBotones({btnAceptar, btnCancelar}));
    connect(btnAceptar, &plataforma::Boton::Click, this, &TFuegoFormulario::btnAceptarClick);

    const int indice = barra.DURACIONRECUBRIMIENTOFUEGO;
    // A stored time outside the list selects entry 0, and accepting then stores 0.
    RecubrimentowwDBComboBox->setCurrentIndex(indice >= 0 && indice <= 20 ? indice : 0);
    for (int i = 0; i < 4; ++i) {
        // The exposed faces are kept as a sum of one bit per face. A value of 5 is 1 + 4, so the
        // boxes of the bottom and the top are checked.
        CaraExpuestaCheckBox[static_cast<std::size_t>(i)]->setChecked((barra.CARASAFECTADASFUEGO & EtiquetasCarasFuego[i]) != 0);
        // setChecked does not emit clicked, so the strip is brought up to date by hand.
        CaraClick(i);
    }
}

// Shows or hides the burnt strip according to its box; the bar is not changed until Aceptar.
void TFuegoFormulario::CaraClick(int i)
{
    const auto k = static_cast<std::size_t>(i);
    CaraQuemada[k]->setVisible(CaraExpuestaCheckBox[k]->isChecked());
}

// Rebuilds the sum from the boxes instead of changing the old one, so bits that belong to none of
// the four faces are dropped.
void TFuegoFormulario::btnAceptarClick()
{
    barra_.DURACIONRECUBRIMIENTOFUEGO = RecubrimentowwDBComboBox->currentIndex();
    // Adding works as a bitwise or here because the faces have different bits: bottom and left
    // give 1 + 8 = 9.
    int caras = 0;
    for (int i = 0; i < 4; ++i)
        if (CaraExpuestaCheckBox[static_cast<std::size_t>(i)]->isChecked()) caras += EtiquetasCarasFuego[i];
    barra_.CARASAFECTADASFUEGO = caras;
    FijaResultadoModal(plataforma::mrOk);
}

// ================================================================= openers

int MuestraPiezaMaderaBarra(TBarra& barra, QWidget* propietario, const herramientas::MostradorFormulario& muestra)
{
    // Declared before the form, which keeps a reference to it, so it outlives the form and can be
    // read after the form ends.
    TDatosPieza d;
    d.Pieza = barra.PIEZADOBLEMADERA;
    d.Conector = barra.TIPOCONECTORMADERA;
    d.Union = barra.UNIONCONECTORESMADERA;
    d.Separacion = static_cast<float>(barra.SEPPERF);
    d.Distancia = static_cast<float>(barra.SEPPRES);
    TfrmPieza f(d, propietario);
    // Returns 0 on cancelling, with the bar untouched, and 1 after the values have been copied
    // back.
    if (muestra(f) != plataforma::mrOk) return 0;
    barra.PIEZADOBLEMADERA = d.Pieza;
    barra.TIPOCONECTORMADERA = d.Conector;
    barra.UNIONCONECTORESMADERA = d.Union;
    // The separation and the distance are whole numbers in the bar and reals in the record. The
    // form accepts whole numbers, so nothing is cut off here.
    barra.SEPPERF = static_cast<int>(d.Separacion);
    barra.SEPPRES = static_cast<int>(d.Distancia);
    return 1;
}

int MuestraCantoVariableBarra(TBarra& barra, QWidget* propietario, const herramientas::MostradorFormulario& muestra)
{
    // The order of the values matters: the depth at the higher node goes before that of the lower
    // one. Swapping them would still compile and would exchange the two ends of the bar.
    TDatosCanto d{barra.TIPOCANTOMADERA, barra.CANTOMAYORMADERA, barra.CANTOMENORMADERA, barra.BORDETRACCIONADOMADERA};
    TfrmCanto f(d, propietario);
    // Set before the form is shown, since the message of btnAceptarClick uses it.
    f.NombreBarra = "Barra " + std::to_string(barra.NUMERO);
    if (muestra(f) == plataforma::mrOk) {
        barra.TIPOCANTOMADERA = d.Tipo;
        barra.CANTOMAYORMADERA = d.CantoMayor;
        barra.CANTOMENORMADERA = d.CantoMenor;
        barra.BORDETRACCIONADOMADERA = d.Borde;
    }
    // The result is 1 after cancelling as well, unlike MuestraPiezaMaderaBarra, so it does not
    // tell whether the bar was changed.
    return 1;
}

int MuestraFuegoBarra(TBarra& barra, QWidget* propietario, const herramientas::MostradorFormulario& muestra)
{
    // The fire form writes straight into the bar it is given, so it works on a copy. On mrOk the
    // two fire fields are brought over and the rest of the bar stays as it is.
    TBarra copia;
    copia.Copia(barra);
    // The form reads the number for its label, so it is set before the form is built.
    copia.NUMERO = barra.NUMERO;
    TFuegoFormulario f(copia, propietario);
    if (muestra(f) == plataforma::mrOk) {
        barra.CARASAFECTADASFUEGO = copia.CARASAFECTADASFUEGO;
        barra.DURACIONRECUBRIMIENTOFUEGO = copia.DURACIONRECUBRIMIENTOFUEGO;
    }
    // As with the variable depth, 1 is returned whether the form was accepted or cancelled.
    return 1;
}
