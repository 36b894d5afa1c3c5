/*
 * Lets the user merge nodes and bars of a structure on private copies, by tolerance or by picking
 * entities in a 3D view. inicial_ keeps the structure as received, visor_ is the one shown and
 * edited, and resultado_ takes each tolerance merge and, on Aceptar, the final state of visor_. A
 * picking tool opens a request through IniciaHerramienta, clicks fill the viewer's selection, and
 * FinalizaPeticion runs or drops the stored operation. ocupado_ keeps tools and merges from
 * overlapping, and deshacer_ holds a copy of visor_ from before each of them.
 */
#include "mainwindow/FusionadorF.h"

#include "mainwindow/Edicion.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "tools/FusionaEstructura.h"
#include "viewer/RizivOZU.h"

#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using plataforma::AQString;

namespace {

constexpr char kAnula[] = " (<Escape> = Anula orden)";
// Colours as the viewer keeps them: 0x00BBGGRR.
constexpr TColor kAzul = 0xFF0000, kRojo = 0x0000FF;

// Both tolerances are whole centimetres from 0 to 200 and start at 40, which FusionarActionExecute
// passes on as 0.4.
QSpinBox* Tolerancia(const char* nombre, QWidget* padre)
{
    auto* s = new QSpinBox(padre);
    s->setObjectName(nombre);
    s->setRange(0, 200);
    s->setSingleStep(5);
    s->setValue(40);
    return s;
}

}  // namespace

TFusionadorFormulario::TFusionadorFormulario(const TTodaLaEstructura* estructura, QWidget* propietario,
                                             const TRizivOZU* origen, const QRect& rectangulo)
    : plataforma::Formulario(propietario),
      inicial_(std::make_unique<TTodaLaEstructura>()),
      resultado_(std::make_unique<TTodaLaEstructura>()),
      visor_(std::make_unique<TTodaLaEstructura>())
{
    setObjectName("FusionadorFormulario");
    FijaTitulo("Fusionador de nudos y barras");
    // Without a structure the three copies stay as constructed; ActualizaAcciones then disables
    // the editing commands if there are no nodes.
    if (estructura)
        for (TTodaLaEstructura* s : {inicial_.get(), resultado_.get(), visor_.get()}) {
            s->Copia(*estructura);
            // The spatial flag is assigned by hand after each Copia in this class. A new place
            // that copies a structure should do the same, so that both sides agree on it.
            s->ESTRUCTURAESPACIAL = estructura->ESTRUCTURAESPACIAL;
        }

    RizivOZU1 = new TRizivOZU;
    RizivOZU1->setObjectName("RizivOZU1");
    // Takes over the settings and units of the viewer the user comes from, when there is one; the
    // calls below then set the look of this editor on top of them.
    if (origen) {
        RizivOZU1->Ajustes = origen->Ajustes;
        RizivOZU1->SistemaUnidades = origen->SistemaUnidades;
    }
    // The viewer is given the address of visor_'s structure. Undo and merge therefore refill that
    // object in place; replacing the pointer in visor_ would leave the viewer with a deleted
    // structure.
    RizivOZU1->AsignaEstructura(visor_.get());
    RizivOZU1->PonEscala(true);
    RizivOZU1->PonTamNudos(5);
    RizivOZU1->PonColorBarras(kAzul);
    RizivOZU1->PonColorNudos(kRojo);
    RizivOZU1->PonNumeraNudos(true);
    RizivOZU1->PonNumeraBarras(true);
    RizivOZU1->PonRotX(315);
    RizivOZU1->PonRotY(315);
    RizivOZU1->PonRotZ(0);
    RizivOZU1->PonMostrarTipoVisualizacion(13);
    RizivOZU1->PonCargasNudos(false);
    RizivOZU1->PonCargasBarras(false);
    RizivOZU1->setMinimumSize(320, 240);
    // Mouse, wheel and key events of the viewer pass through eventFilter before the viewer sees
    // them.
    RizivOZU1->installEventFilter(this);

    // ---- tool bar
    auto* barra = new QToolBar(this);
    // Creates an action, stores it in the member given by reference and puts it in the tool bar.
    // `ayuda` may be empty but not null, as its first character is read. With a null `metodo` the
    // action is connected separately below.
    const auto accion = [this, barra](QAction*& a, const char* nombre, const char* texto, const char* ayuda,
                                       void (TFusionadorFormulario::*metodo)()) {
        a = new QAction(AQString(texto), this);
        a->setObjectName(nombre);
        if (*ayuda) a->setToolTip(AQString(ayuda));
        barra->addAction(a);
        if (metodo) connect(a, &QAction::triggered, this, metodo);
    };
    accion(AlineaNudosAction, "AlineaNudosAction", "Alinear", "Alinear nudos",
           &TFusionadorFormulario::AlineaNudosActionExecute);
    accion(UnirAction, "UnirAction", "Unir nudos", "Unir nudos en uno solo", &TFusionadorFormulario::UnirActionExecute);
    accion(UnirBarrasAction, "UnirBarrasAction", "Unir barras", "Unir barras a una dada",
           &TFusionadorFormulario::UnirBarrasActionExecute);
    accion(PonerNudoAction, "PonerNudoAction", "Nudos en cruces", "", &TFusionadorFormulario::PonerNudoActionExecute);
    accion(DeshacerAction, "DeshacerAction", "Deshacer", "", &TFusionadorFormulario::DeshacerActionExecute);
    barra->addSeparator();
    accion(ZoomAction1, "ZoomAction1", "Zoom", "", nullptr);
    ZoomAction1->setCheckable(true);
    accion(ZoomLimitesAction, "ZoomLimitesAction", "Zoom L\xEDmites", "", nullptr);
    ZoomLimitesAction->setShortcut(QKeySequence("Ctrl+L"));
    accion(ZoomAnteriorAction, "ZoomAnteriorAction", "Zoom anterior", "", nullptr);
    accion(Giro3DAction, "Giro3DAction", "Giro 3D", "", nullptr);
    // Runs when the tool is switched on and when it is switched off, also from code. Clearing
    // zoomIniciado_ both times means a zoom abandoned after its first point does not turn the next
    // click into a second point.
    connect(ZoomAction1, &QAction::toggled, this, [this](bool si) {
        RizivOZU1->setToolTip(si ? AQString("Primer punto para el zoom") : QString());
        zoomIniciado_ = false;
    });
    connect(ZoomLimitesAction, &QAction::triggered, this, [this] { RizivOZU1->ZoomLimites(true); });
    connect(ZoomAnteriorAction, &QAction::triggered, this, [this] {
        // Going back may reach level 0, where ActualizaAcciones disables this command.
        RizivOZU1->ZoomAnterior();
        ActualizaAcciones();
    });
    connect(Giro3DAction, &QAction::triggered, this, [this] { RizivOZU1->Menu3D(); });
    const auto boton = [this, barra](QToolButton*& b, const char* nombre, const char* texto) {
        b = new QToolButton(this);
        b->setObjectName(nombre);
        b->setText(AQString(texto));
        barra->addWidget(b);
    };
    boton(AdvToolButton1, "AdvToolButton1", "+");
    boton(AdvToolButton2, "AdvToolButton2", "-");
    boton(AdvToolButton10, "AdvToolButton10", "Aceptar");
    connect(AdvToolButton1, &QToolButton::clicked, this, [this] { RizivOZU1->ZoomX(1.1f); });
    // The inverse of 1.1, so one press of "-" undoes one press of "+".
    connect(AdvToolButton2, &QToolButton::clicked, this, [this] { RizivOZU1->ZoomX(0.90909094f); });
    connect(AdvToolButton10, &QToolButton::clicked, this, &TFusionadorFormulario::Acepta);
    ZoomToolButton = new QToolButton(this);
    ZoomToolButton->setObjectName("ZoomToolButton");
    // The button takes its text, check state and click behaviour from the action, so code needs to
    // change only ZoomAction1.
    ZoomToolButton->setDefaultAction(ZoomAction1);
    // The zoom tool is a check button of the tool bar, in the action's place.
    barra->insertWidget(ZoomAction1, ZoomToolButton);
    // Comes after the insertion, which looks for the action in the bar to find its place. Removing
    // it from the bar does not delete it; the button still drives it.
    barra->removeAction(ZoomAction1);

    // ---- side panel
    auto* fusion = new QGroupBox(AQString("Fusi\xF3n"), this);
    auto* lf = new QFormLayout(fusion);
    NudoswwDBSpinEdit = Tolerancia("NudoswwDBSpinEdit", fusion);
    BarraswwDBSpinEdit = Tolerancia("BarraswwDBSpinEdit", fusion);
    lf->addRow(AQString("Nudos (cm.)"), NudoswwDBSpinEdit);
    lf->addRow(AQString("Barras (cm.)"), BarraswwDBSpinEdit);
    auto* fusionar = new QPushButton(AQString("Fusionar"), fusion);
    fusionar->setObjectName("FusionarButton");
    lf->addRow(fusionar);
    FusionarAction = new QAction(AQString("Fusionar"), this);
    FusionarAction->setObjectName("FusionarAction");
    FusionarAction->setToolTip(AQString("Fusionar nudos y barras"));
    fusionar->setToolTip(FusionarAction->toolTip());
    connect(FusionarAction, &QAction::triggered, this, &TFusionadorFormulario::FusionarActionExecute);
    // The button goes through the action, so there is one road to the merge. A disabled action
    // does not trigger, and the connection to changed shows that state on the button too.
    connect(fusionar, &QPushButton::clicked, FusionarAction, &QAction::trigger);
    connect(FusionarAction, &QAction::changed, fusionar, [this, fusionar] { fusionar->setEnabled(FusionarAction->isEnabled()); });

    auto* senala = new QGroupBox(AQString("Se\xF1" "alar"), this);
    auto* ls = new QVBoxLayout(senala);
    // The ids 0 for nodes and 1 for bars are what Elige compares with checkedId().
    SenalaRadioGroup = new QButtonGroup(this);
    auto* rn = new QRadioButton(AQString("Nudos"), senala);
    auto* rb = new QRadioButton(AQString("Barras"), senala);
    SenalaRadioGroup->addButton(rn, 0);
    SenalaRadioGroup->addButton(rb, 1);
    rn->setChecked(true);
    ls->addWidget(rn);
    ls->addWidget(rb);

    // Builds one box with two labels and hands the labels back through the references; they stay
    // empty until MuestraCuentas fills them.
    const auto cuentas = [this](const char* titulo, QLabel*& nudos, QLabel*& barras, const char* nn, const char* nb) {
        auto* g = new QGroupBox(AQString(titulo), this);
        auto* l = new QVBoxLayout(g);
        nudos = new QLabel(g);
        nudos->setObjectName(nn);
        barras = new QLabel(g);
        barras->setObjectName(nb);
        l->addWidget(nudos);
        l->addWidget(barras);
        return g;
    };
    auto* lateral = new QVBoxLayout;
    lateral->addWidget(fusion);
    lateral->addWidget(senala);
    lateral->addWidget(cuentas("Inicial", NudosLabel, BarrasLabel, "NudosLabel", "BarrasLabel"));
    lateral->addWidget(cuentas("Actual", ActualNudos, ActualBarras, "ActualNudos", "ActualBarras"));
    lateral->addStretch();

    // ---- request bar under the view
    PanelPeticion = new QWidget(this);
    PanelPeticion->setObjectName("PanelPeticion");
    auto* lp = new QHBoxLayout(PanelPeticion);
    lp->setContentsMargins(2, 2, 2, 2);
    MensajePeticionLabel = new QLabel(PanelPeticion);
    MensajePeticionLabel->setObjectName("MensajePeticionLabel");
    AnadeSuprimeSpeedButton = new QToolButton(PanelPeticion);
    AnadeSuprimeSpeedButton->setObjectName("AnadeSuprimeSpeedButton");
    AnadeSuprimeSpeedButton->setCheckable(true);
    AnadeSuprimeSpeedButton->setText("+/-");
    AnadeSuprimeSpeedButton->setToolTip(AQString("Modo adici\xF3n/supresi\xF3n de entidades"));
    connect(AnadeSuprimeSpeedButton, &QToolButton::clicked, this, &TFusionadorFormulario::AnadeSuprimeSpeedButtonClick);
    lp->addWidget(AnadeSuprimeSpeedButton);
    lp->addWidget(MensajePeticionLabel, 1);
    PanelPeticion->setVisible(false);

    BarraEstado = new QStatusBar(this);
    PanelEstado = new QLabel(BarraEstado);
    Progreso = new QProgressBar(BarraEstado);
    // The range matches the percentage that the merge reports. The bar and PanelEstado share the
    // status bar and take turns: one is hidden while the other shows.
    Progreso->setRange(0, 100);
    Progreso->setVisible(false);
    BarraEstado->addWidget(PanelEstado, 1);
    BarraEstado->addWidget(Progreso, 1);

    auto* centro = new QVBoxLayout;
    centro->addWidget(RizivOZU1, 1);
    centro->addWidget(PanelPeticion);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(lateral);
    cuerpo->addLayout(centro, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(barra);
    l->addLayout(cuerpo, 1);
    l->addWidget(BarraEstado);

    // Only the size of the rectangle is used, not its position; an invalid rectangle leaves the
    // size to the layout.
    if (rectangulo.isValid()) resize(rectangulo.width(), rectangulo.height());
    RizivOZU1->ZoomLimites(true);
    // Both boxes show the same numbers at first, since resultado_ is still a copy of the same
    // structure. The "Inicial" pair is not written again.
    MuestraCuentas(NudosLabel, BarrasLabel, *inicial_);
    MuestraCuentas(ActualNudos, ActualBarras, *resultado_);
    ActualizaAcciones();
}

TFusionadorFormulario::~TFusionadorFormulario()
{
    // The viewer must not outlive the structure it shows.
    RizivOZU1->removeEventFilter(this);
    // The viewer is a child widget, so the base class destructor deletes it, after the unique_ptr
    // members have already released their structures. Clearing its pointer and the filter here
    // keeps it from reaching either a deleted structure or a half-destroyed form in between.
    RizivOZU1->AsignaEstructura(nullptr);
}

TTodaLaEstructura& TFusionadorFormulario::Visor() { return *visor_; }

void TFusionadorFormulario::MuestraCuentas(QLabel* nudos, QLabel* barras, const TTodaLaEstructura& s)
{
    nudos->setText(AQString("Nudos  : " + std::to_string(s.TotalNudos())));
    barras->setText(AQString("Barras : " + std::to_string(s.TotalBarras())));
}

// To be called after anything that changes the nodes of visor_, the undo stack or the zoom level,
// since the buttons do not follow these by themselves. Every editing command needs at least one
// node.
void TFusionadorFormulario::ActualizaAcciones()
{
    const bool hay = visor_->TotalNudos() > 0;
    for (QAction* a : {AlineaNudosAction, UnirAction, UnirBarrasAction, PonerNudoAction, FusionarAction}) a->setEnabled(hay);
    DeshacerAction->setEnabled(!deshacer_.empty());
    ZoomAnteriorAction->setEnabled(RizivOZU1->DaNivelZoom() > 0);
}

// Must run before the change it is to undo. Each step is a complete copy of visor_, the newest at
// the back, and nothing here limits their number.
void TFusionadorFormulario::GuardaDeshacer()
{
    auto copia = std::make_unique<TTodaLaEstructura>();
    copia->Copia(*visor_);
    copia->ESTRUCTURAESPACIAL = visor_->ESTRUCTURAESPACIAL;
    deshacer_.push_back(std::move(copia));
    ActualizaAcciones();
}

void TFusionadorFormulario::DeshacerActionExecute()
{
    // The second test is needed because the button can be enabled during a request:
    // IniciaHerramienta has just pushed a copy. The picks made so far refer to nodes and bars of
    // visor_, which are about to be rebuilt.
    if (deshacer_.empty() || peticion_) return;
    visor_->Inicializa();
    visor_->Copia(*deshacer_.back());
    visor_->ESTRUCTURAESPACIAL = deshacer_.back()->ESTRUCTURAESPACIAL;
    // Dropped last, because both the copy and the flag are read from it.
    deshacer_.pop_back();
    RizivOZU1->Invalida();
    ActualizaAcciones();
}

// ------------------------------------------------------------ requests

bool TFusionadorFormulario::IniciaHerramienta(const std::string& mensaje, int modo, std::function<void()> operacion)
{
    // A request does not wait here: the operation is stored and the function returns at once, with
    // true. Enter later runs it through FinalizaPeticion, Escape drops it. While ocupado_ is set,
    // another tool or a tolerance merge is refused.
    if (ocupado_) return false;
    ocupado_ = true;
    GuardaDeshacer();
    RizivOZU1->Invalida();
    peticion_ = true;
    // Reset for each request; a flag left over from an earlier Escape would make FinalizaPeticion
    // drop this operation as well.
    anulada_ = false;
    continuacion_ = std::move(operacion);
    PanelPeticion->setVisible(true);
    MensajePeticionLabel->setText(AQString(mensaje + kAnula));
    MensajePeticionLabel->setToolTip(AQString(mensaje));
    // Checked stands for adding, which fits the positive mode passed below. setChecked does not
    // emit clicked, so AnadeSuprimeSpeedButtonClick does not run and reverse the mode.
    AnadeSuprimeSpeedButton->setChecked(true);
    RizivOZU1->InicializaSeleccion(modo);
    return true;
}

// Returns true when the key was used up, and false when it should go on to its normal handling, as
// it does whenever no request is waiting. Both keyPressEvent and eventFilter call it, so Enter and
// Escape work with the focus on the form or on the viewer.
bool TFusionadorFormulario::Tecla(int tecla)
{
    if (!peticion_) return false;
    if (tecla == Qt::Key_Escape) {
        // Set before the call, since FinalizaPeticion decides by this flag whether the operation
        // runs.
        anulada_ = true;
        FinalizaPeticion();
        return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        FinalizaPeticion();
        return true;
    }
    return false;
}

void TFusionadorFormulario::FinalizaPeticion()
{
    // Moved out first, so that a second call arriving while the operation runs finds nothing to
    // run again.
    std::function<void()> operacion = std::move(continuacion_);
    continuacion_ = nullptr;
    // Runs while the selection is still filled, because the operations read their entities from
    // it; the list is cleared just after. ocupado_ is still set as well, so a message box shown by
    // the operation cannot lead to another tool being started.
    if (!anulada_ && operacion) operacion();
    RizivOZU1->BorraListaSeleccion();
    PanelPeticion->setVisible(false);
    MensajePeticionLabel->clear();
    peticion_ = false;
    ocupado_ = false;
    RizivOZU1->Invalida();
    ActualizaAcciones();
}

void TFusionadorFormulario::AnadeSuprimeSpeedButtonClick()
{
    if (!peticion_) return;
    // The sign of the mode says add or remove and its absolute value says what is picked: 1
    // becomes −1, and Elige still takes nodes. The button is then set from the sign, so that it
    // cannot drift from the mode.
    RizivOZU1->ModoSeleccion = -RizivOZU1->ModoSeleccion;
    AnadeSuprimeSpeedButton->setChecked(RizivOZU1->ModoSeleccion > 0);
}

void TFusionadorFormulario::keyPressEvent(QKeyEvent* e)
{
    if (Tecla(e->key())) return;
    plataforma::Formulario::keyPressEvent(e);
}

void TFusionadorFormulario::reject()
{
    // A request still waiting ends first: nothing runs on a closing editor.
    if (peticion_) {
        anulada_ = true;
        FinalizaPeticion();
    }
    plataforma::Formulario::reject();
}

void TFusionadorFormulario::closeEvent(QCloseEvent* e)
{
    // Cancels as reject() does, for a window closed by its frame. If the base class goes on to
    // call reject(), peticion_ is already false and nothing is cancelled twice.
    if (peticion_) {
        anulada_ = true;
        FinalizaPeticion();
    }
    plataforma::Formulario::closeEvent(e);
}

// ------------------------------------------------------------- picking tools

namespace {
// An information box with an empty title.
void Informa(const std::string& texto)
{
    plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Informacion);
}
}  // namespace

void TFusionadorFormulario::AlineaNudosActionExecute()
{
    // Mode 1 picks nodes. The order of the clicks matters, as the first two are the reference. The
    // text is filled in by the viewer and shown only when the alignment returns false.
    IniciaHerramienta("Seleccione los nudos a alinear. Primero los 2 de referencia", 1, [this] {
        std::string mensaje;
        if (!RizivOZU1->AlineaNudos(mensaje)) Informa(mensaje);
    });
}

void TFusionadorFormulario::UnirActionExecute()
{
    // Works like the alignment, but with a single reference: the first node picked.
    IniciaHerramienta("Seleccione los nudos a unir. Primero el de referencia", 1, [this] {
        std::string mensaje;
        if (!RizivOZU1->MergeNudos(mensaje)) Informa(mensaje);
    });
}

void TFusionadorFormulario::UnirBarrasActionExecute()
{
    IniciaHerramienta("Seleccione las barras a unir. La primera ser\xE1 considerada como referencia", 2, [this] {
        // One reference and at least one more bar are needed; with fewer the request ends without
        // a message. The cast gives null if the first entity is not a bar, and nothing is done
        // then either.
        if (RizivOZU1->DaTotalListaSeleccion() < 2) return;
        if (auto* base = dynamic_cast<TBarra*>(RizivOZU1->EntidadSeleccionada(0))) UneBarrasABarra(base, *RizivOZU1);
    });
}

void TFusionadorFormulario::PonerNudoActionExecute()
{
    IniciaHerramienta("Seleccione las barras donde se va a poner nudos. La primera ser\xE1 considerada como referencia",
                      2, [this] {
                          // The same conditions as for joining bars. The first pick is passed as
                          // the reference, and the others are reached through the viewer's
                          // selection.
                          if (RizivOZU1->DaTotalListaSeleccion() < 2) return;
                          if (auto* base = dynamic_cast<TBarra*>(RizivOZU1->EntidadSeleccionada(0)))
                              PonNudosCruceBarras(base, *RizivOZU1);
                      });
}

void TFusionadorFormulario::FusionarActionExecute()
{
    if (ocupado_) return;
    ocupado_ = true;
    Progreso->setVisible(true);
    PanelEstado->setVisible(false);
    // Saved while visor_ still holds the changes made with the picking tools. The merge replaces
    // them with a result computed from inicial_, so Deshacer is the way back to them.
    GuardaDeshacer();
    // Text to integer reads the leading digits; none gives a tolerance of 0.
    const float tn = static_cast<float>(TextoAEntero(plataforma::DeQString(NudoswwDBSpinEdit->text()))) * 0.01f;
    // The panel shows centimetres and the factor turns them into metres: 40 becomes 0.4.
    const float tb = static_cast<float>(TextoAEntero(plataforma::DeQString(BarraswwDBSpinEdit->text()))) * 0.01f;
    Progreso->setValue(0);
    // Every merge starts from the structure as it was imported.
    resultado_->Inicializa();
    // Because of this, pressing the button again with other tolerances does not add to the
    // previous merge: 40 and then 10 gives the same as 10 alone.
    resultado_->Copia(*inicial_);
    resultado_->ESTRUCTURAESPACIAL = inicial_->ESTRUCTURAESPACIAL;
    FusionaNudosYBarras(*resultado_, tn, tb, [this](int p) {
        Progreso->setValue(p);
        // Lets the progress bar repaint during the merge. User input is held back, not lost, so no
        // click or key acts on the window until the merge is over.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The result is copied into the structure the viewer already points to, and resultado_ keeps
    // its own copy for the counts below.
    visor_->Inicializa();
    visor_->Copia(*resultado_);
    visor_->ESTRUCTURAESPACIAL = resultado_->ESTRUCTURAESPACIAL;
    RizivOZU1->ZoomLimites(false);
    RizivOZU1->Invalida();
    Progreso->setValue(0);
    MuestraCuentas(ActualNudos, ActualBarras, *resultado_);
    Progreso->setVisible(false);
    PanelEstado->setVisible(true);
    ocupado_ = false;
    ActualizaAcciones();
}

void TFusionadorFormulario::Acepta()
{
    // A request still open is dropped, not carried out; only finished operations are accepted.
    if (peticion_) {
        anulada_ = true;
        FinalizaPeticion();
    }
    resultado_->Inicializa();
    // Until now resultado_ held the last tolerance merge or the structure as received. This brings
    // in the changes of the picking tools and of Deshacer, and must come before the modal result
    // ends the dialog.
    resultado_->Copia(*visor_);
    resultado_->ESTRUCTURAESPACIAL = visor_->ESTRUCTURAESPACIAL;
    FijaResultadoModal(plataforma::mrOk);
}

// ---------------------------------------------------------------- mouse

void TFusionadorFormulario::RizivOZU1MouseDown(Qt::KeyboardModifiers teclas, int x, int y)
{
    // The zoom tool comes before picking and returns early, so the user can zoom in the middle of
    // a request without adding to the selection. The first click starts the window, the second
    // closes it and switches the tool off.
    if (ZoomAction1->isChecked()) {
        if (!zoomIniciado_) {
            RizivOZU1->IniciaZoom(true);
            zoomIniciado_ = true;
            RizivOZU1->setToolTip(AQString("Segundo punto para el zoom"));
        } else {
            TPunto p1, p2;
            RizivOZU1->FinalizaZoom(p1, p2);
            zoomIniciado_ = false;
            ZoomAction1->setChecked(false);
            RizivOZU1->setToolTip(QString());
            // The new zoom may have made "Zoom anterior" available.
            ActualizaAcciones();
        }
        return;
    }
    // Both a node and a bar are looked up under the cursor, and either may be null; Elige decides
    // which one counts.
    int posicion = 0;
    TNudo* n = RizivOZU1->NudoPorCoordenadas(x, y);
    TBarra* b = RizivOZU1->BarraPorCoordenadas(x, y, posicion);
    Elige(n, b, teclas);
}

void TFusionadorFormulario::Elige(TNudo* n, TBarra* b, Qt::KeyboardModifiers teclas)
{
    // In mode 6 a click marks one entity and leaves the selection list alone. Alt picks a bar even
    // with "Nudos" chosen in the panel, and a click that misses the chosen kind marks no entity.
    if (RizivOZU1->ModoSeleccion == 6) {
        const bool barra = (teclas & Qt::AltModifier) || SenalaRadioGroup->checkedId() == 1;
        RizivOZU1->Marca(nullptr, 0);
        Base_Estructuras* e = barra ? static_cast<Base_Estructuras*>(b) : static_cast<Base_Estructuras*>(n);
        if (e) RizivOZU1->MarcaEntidad(e, 0);
        return;
    }
    if (teclas & Qt::ControlModifier) return;
    // The absolute value lets remove mode, −1 or −2, pick the same kind as add mode. A click that
    // hits only the other kind is ignored, so in a bar tool a node under the cursor does no harm.
    const int modo = std::abs(RizivOZU1->ModoSeleccion);
    if (modo == 1 && n) RizivOZU1->AnadeSeleccion(n);
    if (modo == 2 && b) RizivOZU1->AnadeSeleccion(b);
}

bool TFusionadorFormulario::eventFilter(QObject* objeto, QEvent* e)
{
    // Returning true keeps the event from the viewer. That happens for the left button, for the
    // wheel, which only gives a beep, and for keys that Tecla has used; other buttons and keys go
    // on as usual.
    if (objeto == RizivOZU1) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                RizivOZU1MouseDown(m->modifiers(), static_cast<int>(m->position().x()), static_cast<int>(m->position().y()));
                return true;
            }
        } else if (e->type() == QEvent::Wheel) {
            plataforma::Pitido();
            return true;
        } else if (e->type() == QEvent::KeyPress) {
            if (Tecla(static_cast<QKeyEvent*>(e)->key())) return true;
        }
    }
    return plataforma::Formulario::eventFilter(objeto, e);
}

void TFusionadorFormulario::resizeEvent(QResizeEvent* e) { plataforma::Formulario::resizeEvent(e); }
