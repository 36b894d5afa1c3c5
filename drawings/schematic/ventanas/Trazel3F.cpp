/*
 * Builds and runs a results window with seven views of a calculated structure, from deflections
 * and combined forces to buckling, dynamics and envelopes. The drawing widget RizivOZU1 holds the
 * shared state: the view flags, the scale factors, the combination numbers and the limits of the
 * visible rectangle, which the handlers here change before asking it to repaint. A change of view
 * goes through ActualizaOpcion, which sets the flags and controls, then SeleccionaEsfuerzo for the
 * force component and ActualizaBarraEstado for the text. A structure has to be loaded before
 * ActualizaOpcion runs, because the enabled choices and the automatic scales depend on it. Mouse
 * events reach the form through an event filter on the drawing widget, which serves the
 * coordinates, the information window and both ways of zooming by rectangle.
 */
#include "drawings/schematic/ventanas/Trazel3F.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QStatusTipEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <limits>

#include "model/Geometria.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/LienzoQt.h"
#include "platform/ui/Texto.h"
#include "platform/ui/UtilidadesUI.h"
#include "viewer/RizivOZU.h"

using plataforma::AQString;

// Shared by all windows of this class and empty until a program sets it. Calling an empty
// std::function throws, so the Acerca handler tests it first.
std::function<void(QWidget*)> TTrazel3Formulario::MuestraAcercaDe;

namespace {

// The owner becomes the Qt parent and deletes the action with itself. A null shortcut leaves the
// action without a key.
QAction* Accion(QObject* duenio, const char* titulo, const char* atajo = nullptr)
{
    auto* a = new QAction(AQString(titulo), duenio);
    if (atajo) a->setShortcut(QKeySequence(QString::fromLatin1(atajo)));
    return a;
}

// Each button's id is its position in the list, counted from 0, so checkedId() can be used
// directly as an index. Changing the order of the texts therefore changes what the rest of the
// form selects.
QButtonGroup* Grupo(QWidget* padre, QLayout* l, std::initializer_list<const char*> textos, int elegido)
{
    auto* g = new QButtonGroup(padre);
    int i = 0;
    for (const char* t : textos) {
        auto* r = new QRadioButton(AQString(t), padre);
        // The id is given explicitly because Qt would otherwise hand out negative ids of its own,
        // starting at -2.
        g->addButton(r, i);
        l->addWidget(r);
        // The comparison uses the index before the increment, so it is this button's own id that
        // is matched with elegido.
        r->setChecked(i++ == elegido);
    }
    return g;
}

// The bars do not show a position in the drawing: 50 is their rest position, and Encuadre reads
// the offset from it and then puts the thumb back.
QScrollBar* Barra(Qt::Orientation o, const char* ayuda, QWidget* padre)
{
    auto* b = new QScrollBar(o, padre);
    b->setRange(0, 100);
    b->setValue(50);
    b->setToolTip(AQString(ayuda));
    return b;
}

// Distance from p to the segment a–b and the fraction of the segment where it is nearest.
double DistanciaSegmento(TPunto p, TPunto a, TPunto b, double& fraccion)
{
    // Projects p on the line through a and b and limits the result to the segment. With a = (0,0),
    // b = (10,0) and p = (12,3) the raw fraction is 120/100 = 1.2, limited to 1, so the distance
    // is measured to b: the root of 4 + 9, about 3.61.
    const double dx = b.X - a.X, dy = b.Y - a.Y, L2 = dx * dx + dy * dy;
    // A segment of no length, such as a bar seen end-on, would divide by zero; it counts as the
    // point a with fraction 0.
    fraccion = L2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / L2, 0.0, 1.0) : 0.0;
    const double x = a.X + fraccion * dx - p.X, y = a.Y + fraccion * dy - p.Y;
    return std::sqrt(x * x + y * y);
}

}  // namespace

// Creates the controls first, then connects them, then sets the viewer's starting values, and
// loads the file last. The order matters: values set before the connections start no handler, and
// the handlers use the viewer and controls created above them.
TTrazel3Formulario::TTrazel3Formulario(QWidget* propietario, const std::string& fichero, int sistemaUnidades)
    : plataforma::Formulario(propietario),
      NombreFichero(fichero),
      SistemaUnidades(sistemaUnidades),
      Unidad(Trazel3::UnidadFuerza::De(sistemaUnidades))
{
    FijaTitulo("Visualizador de Deformadas, Esfuerzos Combinados, Indices de Tensión, Pandeo y Dinámico");
    AbrirFichero = Accion(this, "Abrir Fichero");
    ExportarDXF = Accion(this, "Exportar DXF");
    ExportarEMF = Accion(this, "Exportar EMF/WMF");
    Imprimir = Accion(this, "Imprimir");
    Salir = Accion(this, "&Salir");
    Copiar = Accion(this, "&Copiar", "Ctrl+C");
    Escala = Accion(this, "Escala", "Ctrl+J");
    NumeraNudos = Accion(this, "Numera Nudos", "Ctrl+N");
    NumeraBarras = Accion(this, "Numera Barras", "Ctrl+B");
    ZoomLimitesAction = Accion(this, "Zoom Límites", "Ctrl+L");
    ZoomAnteriorAction = Accion(this, "Zoom Anterior");
    ZoomMas = Accion(this, "Zoom +");
    ZoomMenos = Accion(this, "Zoom -");
    ZoomVentana = Accion(this, "Zoom Ventana");
    Ayuda = Accion(this, "&Ayuda");
    Acerca = Accion(this, "&Acerca...");
    Mas = Accion(this, "+", "Ctrl+A");
    Menos = Accion(this, "-", "Ctrl+D");
    // The first three only mirror settings kept in the viewer, which ActualizaAcciones copies
    // back. ZoomVentana is different: its checked state is itself the mode that eventFilter tests.
    for (QAction* a : {Escala, NumeraNudos, NumeraBarras, ZoomVentana}) a->setCheckable(true);

    RizivOZU1 = new TRizivOZU(this);
    // The filter lets the form see the viewer's events before the viewer does. Mouse tracking is
    // needed as well, since without it Qt sends moves only while a button is held and the
    // coordinates would not follow the free pointer.
    RizivOZU1->installEventFilter(this);
    RizivOZU1->setMouseTracking(true);

    auto* menu = new QMenuBar(this);
    menu->addMenu(AQString("&Archivo"))->addActions({AbrirFichero, ExportarDXF, ExportarEMF, Imprimir, Salir});
    menu->addMenu(AQString("&Edición"))->addAction(Copiar);
    menu->addMenu(AQString("&Visualizar"))->addActions({Escala, NumeraNudos, NumeraBarras, ZoomLimitesAction});
    menu->addMenu(AQString("A&yuda"))->addActions({Ayuda, Acerca});
    auto* barra = new QToolBar(this);
    barra->addActions({AbrirFichero, ExportarDXF, ExportarEMF, Salir});
    Coordenadas = new QLabel("0,0", this);
    Coordenadas->setMinimumWidth(140);
    barra->addWidget(Coordenadas);
    barra->addActions({ZoomMas, ZoomMenos, ZoomVentana, ZoomLimitesAction, ZoomAnteriorAction});

    EncuadreVertical = Barra(Qt::Vertical, "Encuadre Arriba / Abajo", this);
    EncuadreHorizontal = Barra(Qt::Horizontal, "Encuadre a Izquierda / Derecha", this);
    ZoomDinamico = Barra(Qt::Vertical, "Zoom Dinámico", this);

    // Bottom panel: the views, and the two pages of what they take.
    auto* opciones = new QGroupBox(AQString("Opción"), this);
    auto* lo = new QVBoxLayout(opciones);
    // Ids 0 to 6, one less than the number printed in the text. ActualizaOpcion,
    // ActualizaBarraEstado and TextoAyuda all choose by these ids.
    OpcionRadioGroup = Grupo(opciones, lo,
                             {"1. Flecha total c. casi permanente", "2. Flecha activa c. característica",
                              "3. Esfuerzos Combinados", "4. Indices tensiones normales", "5. Pandeo", "6. Dinámico",
                              "7. Envolventes"},
                             0);
    PageControl1 = new QStackedWidget(this);
    // Builds one page with a combination number and the plus and minus buttons, and returns its
    // grid so that the caller can add more to it. The label pointers may be null when the caller
    // does not need to change those texts later.
    auto pagina = [&](QSpinBox*& edit, QLabel** etiqueta, QLabel** aumentar, QLabel** disminuir) {
        auto* p = new QWidget(PageControl1);
        auto* l = new QGridLayout(p);
        auto* e = new QLabel(AQString("Combinación"), p);
        edit = new QSpinBox(p);
        edit->setRange(0, 100000);
        // No handler is connected yet, so this value does not reach the viewer; its Hipotesis and
        // Combinacion are set to the same 1 further down. The two must be changed together.
        edit->setValue(1);
        edit->setToolTip(AQString("Número de la combinación"));
        auto* mas = new QPushButton("+", p);
        auto* menos = new QPushButton("-", p);
        auto* a = new QLabel(AQString("Aumentar Deformación"), p);
        auto* d = new QLabel(AQString("Disminuir Deformación"), p);
        connect(mas, &QPushButton::clicked, this, [this] { MasExecute(); });
        connect(menos, &QPushButton::clicked, this, [this] { MenosExecute(); });
        l->addWidget(e, 0, 0);
        l->addWidget(edit, 0, 1);
        l->addWidget(mas, 1, 0);
        l->addWidget(a, 1, 1);
        l->addWidget(menos, 2, 0);
        l->addWidget(d, 2, 1);
        if (etiqueta) *etiqueta = e;
        if (aumentar) *aumentar = a;
        if (disminuir) *disminuir = d;
        PageControl1->addWidget(p);
        return l;
    };
    // The order of these two calls fixes the page indexes: 0 holds HipotesisEdit and 1 holds
    // CombinacionEdit. ActualizaOpcion and the widget(1) below count on it.
    pagina(HipotesisEdit, nullptr, nullptr, nullptr);
    QGridLayout* combinaciones = pagina(CombinacionEdit, &CombinacionLabel, &AumentarLabel, &DisminuirLabel);
    EsfuerzosGrupo = new QGroupBox(AQString("Opción"), PageControl1->widget(1));
    auto* le = new QVBoxLayout(EsfuerzosGrupo);
    AxilCortanteFlectorRadioGroup =
        Grupo(EsfuerzosGrupo, le, {"Axil", "Cortante Y", "Cortante Z", "Torsor", "Flector Y", "Flector Z"}, 2);
    // Third column, spanning the three rows the page already uses, so the force choice stands
    // beside the number and the buttons.
    combinaciones->addWidget(EsfuerzosGrupo, 0, 2, 3, 1);

    auto* l = new QGridLayout(this);
    l->setMenuBar(menu);
    l->addWidget(barra, 0, 0, 1, 3);
    l->addWidget(EncuadreVertical, 1, 0);
    l->addWidget(RizivOZU1, 1, 1);
    l->addWidget(ZoomDinamico, 1, 2);
    l->addWidget(EncuadreHorizontal, 2, 1);
    auto* abajo = new QHBoxLayout();
    abajo->addWidget(opciones);
    abajo->addWidget(PageControl1, 1);
    l->addLayout(abajo, 3, 0, 1, 3);
    HTMLStatusBar = new plataforma::BarraEstadoPaneles(this);
    HTMLStatusBar->setObjectName("HTMLStatusBar");
    // Panel 0 shows the hint under the mouse, panel 1 the view with its combination, panel 2 the
    // force unit. The first width is only a start, as resizeEvent recalculates it.
    for (int ancho : {300, 260, 100}) HTMLStatusBar->AnadePanel(ancho);
    HTMLStatusBar->FijaTextoPanel(2, "Fuerzas en" + Unidad.Texto);
    l->addWidget(HTMLStatusBar, 4, 0, 1, 3);
    // Row 1 and column 1 hold the viewer, which so takes all the space gained when the window
    // grows.
    l->setRowStretch(1, 1);
    l->setColumnStretch(1, 1);

    // The floating information window.
    informacion_ = new QWidget(this, Qt::ToolTip);
    textoInformacion_ = new QLabel(informacion_);
    // Rich text ignores plain line breaks, which is why eventFilter turns them into br tags before
    // setting the text.
    textoInformacion_->setTextFormat(Qt::RichText);
    (new QVBoxLayout(informacion_))->addWidget(textoInformacion_);

    // What each control does goes to the status bar while the mouse is over it.
    for (QAction* a : {AbrirFichero, ExportarDXF, ExportarEMF, Imprimir, Salir, Copiar, Escala, NumeraNudos,
                       NumeraBarras, ZoomLimitesAction, ZoomAnteriorAction, ZoomMas, ZoomMenos, ZoomVentana, Ayuda,
                       Acerca, Mas, Menos})
        if (a->statusTip().isEmpty()) a->setStatusTip(a->text().remove('&'));
    for (QWidget* w : std::initializer_list<QWidget*>{EncuadreVertical, EncuadreHorizontal, ZoomDinamico, HipotesisEdit,
                                                      CombinacionEdit})
        w->setStatusTip(w->toolTip());
    // idClicked comes from the user's clicks and not from setChecked, so ActualizaOpcion can check
    // a button in code without being called again from here.
    connect(OpcionRadioGroup, &QButtonGroup::idClicked, this, [this] { ActualizaOpcion(); });
    connect(AxilCortanteFlectorRadioGroup, &QButtonGroup::idClicked, this, [this] { SeleccionaEsfuerzo(); });
    // valueChanged also fires when code sets the number, so SiguienteHipotesis needs only to
    // change the spin box for the viewer and the status bar to follow.
    connect(HipotesisEdit, &QSpinBox::valueChanged, this, [this](int n) {
        RizivOZU1->Hipotesis = n;
        RizivOZU1->Invalida();
        ActualizaBarraEstado();
    });
    connect(CombinacionEdit, &QSpinBox::valueChanged, this, [this](int n) {
        RizivOZU1->Combinacion = n;
        RizivOZU1->Invalida();
        ActualizaBarraEstado();
    });
    connect(Mas, &QAction::triggered, this, [this] { MasExecute(); });
    connect(Menos, &QAction::triggered, this, [this] { MenosExecute(); });
    // These two are in no menu or tool bar. A shortcut works only for an action that belongs to a
    // widget, so without this line Ctrl+A and Ctrl+D would do nothing.
    addActions({Mas, Menos});
    connect(Salir, &QAction::triggered, this, [this] { FijaResultadoModal(plataforma::mrOk); });
    connect(AbrirFichero, &QAction::triggered, this, [this] { AbrirFicheroExecute(); });
    connect(Copiar, &QAction::triggered, this, [this] { CopiarExecute(); });
    // The factors of the two zoom actions are reciprocals: 1.1 times 0.90909094 is 1 to float
    // precision. Change one and the other has to follow.
    connect(ZoomMas, &QAction::triggered, this, [this] { RizivOZU1->ZoomX(1.1f); });
    connect(ZoomMenos, &QAction::triggered, this, [this] { RizivOZU1->ZoomX(0.90909094f); });
    connect(ZoomLimitesAction, &QAction::triggered, this, [this] { RizivOZU1->ZoomLimites(true); });
    connect(ZoomAnteriorAction, &QAction::triggered, this, [this] {
        RizivOZU1->ZoomAnterior();
        ActualizaAcciones();
    });
    // Flips the viewer's own setting and then copies it to the action, instead of reading the
    // action's check mark. It listens to triggered, which setChecked does not emit, so that copy
    // does not start the handler again.
    connect(Escala, &QAction::triggered, this, [this] {
        RizivOZU1->Ajustes.Escala = !RizivOZU1->Ajustes.Escala;
        RizivOZU1->Invalida();
        ActualizaAcciones();
    });
    connect(NumeraNudos, &QAction::triggered, this, [this] {
        RizivOZU1->PonNumeraNudos(!RizivOZU1->LeeNumeraNudos());
        ActualizaAcciones();
    });
    connect(NumeraBarras, &QAction::triggered, this, [this] {
        RizivOZU1->PonNumeraBarras(!RizivOZU1->LeeNumeraBarras());
        ActualizaAcciones();
    });
    // toggled fires for the user's click and for the setChecked(false) that ends a zoom. In both
    // cases a first corner already given is forgotten, so switching the mode off halfway leaves
    // nothing for the next time.
    connect(ZoomVentana, &QAction::toggled, this, [this](bool activo) {
        esquinaZoom_.reset();
        RizivOZU1->setToolTip(activo ? AQString("Primer punto para el zoom") : QString());
    });
    connect(Acerca, &QAction::triggered, this, [this] {
        if (MuestraAcercaDe) MuestraAcercaDe(this);
    });
    connect(Ayuda, &QAction::triggered, this, [] {
        plataforma::MuestraMensaje("La ayuda de este visor no está disponible en esta versión.", "Ayuda");
    });
    connect(ExportarDXF, &QAction::triggered, this, [this] { ExportarDXFExecute(); });
    connect(ExportarEMF, &QAction::triggered, this, [this] { RizivOZU1->CopiarMetaFile(); });
    connect(Imprimir, &QAction::triggered, this, [this] {
        plataforma::DocumentoImpresion doc("", NombreFichero);
        if (!doc.Abierto()) return plataforma::MuestraMensaje(doc.Error(), "Imprimir");
        // The same drawing routine as the screen and the clipboard, here with the page's size. The
        // page may be used only after the Abierto test above, and Termina closes the document once
        // the drawing is done.
        RizivOZU1->Pinta(doc.Pagina(), doc.Ancho(), doc.Alto());
        doc.Termina();
    });
    // A drag gives previews through sliderMoved and is settled by sliderReleased. Arrow and page
    // clicks come through actionTriggered and are settled at once.
    for (QScrollBar* b : {EncuadreVertical, EncuadreHorizontal, ZoomDinamico}) {
        connect(b, &QScrollBar::sliderMoved, this, [this, b](int v) { Encuadre(b, v, true); });
        connect(b, &QScrollBar::actionTriggered, this, [this, b](int accion) {
            // SliderMove is left out because the drag is already handled by sliderMoved. The
            // target is read from sliderPosition, since value() has not been updated yet when this
            // signal arrives.
            if (accion != QAbstractSlider::SliderMove) Encuadre(b, b->sliderPosition(), false);
        });
        connect(b, &QScrollBar::sliderReleased, this, [this, b] { Encuadre(b, b->sliderPosition(), false); });
    }

    // The viewer: the stored display settings, no loads, numbers, axes or
    // beta marks, no dynamic zoom; the design's factors.
    RizivOZU1->Ajustes.Lee();
    RizivOZU1->PonCargasBarras(false);
    RizivOZU1->PonCargasNudos(false);
    RizivOZU1->PonNumeraNudos(false);
    RizivOZU1->PonNumeraBarras(false);
    RizivOZU1->OcultarEjes = true;
    RizivOZU1->ConZoomDinamico = false;
    RizivOZU1->Hipotesis = 1;
    RizivOZU1->Combinacion = 1;
    // These factors are starting values. The closing ActualizaOpcion replaces the deformation
    // factor, and the other two are fitted when a view that uses them is chosen.
    RizivOZU1->FactorDeformacion = 1;
    RizivOZU1->FactorTension = 1;
    RizivOZU1->FactorEsfuerzo = 0.02f;
    RizivOZU1->SistemaUnidades = sistemaUnidades;
    FijaTamanoCliente(800, 600);
    if (propietario && propietario->isWindow()) {
        resize(propietario->size());
        // Centres the form on its owner. For an owner of 800 by 600 at (100,50) the centres are
        // (499,349) and (399,299), so a form of the same size lands exactly on (100,50).
        move(propietario->geometry().center() - rect().center());
    }
    // Loading comes before ActualizaOpcion, which reads from the structure whether it is spatial
    // and which views it offers. A failed load still leaves a usable window.
    if (!NombreFichero.empty()) CargaResultados(NombreFichero);
    ActualizaOpcion();
    ActualizaAcciones();
}

TTrazel3Formulario::~TTrazel3Formulario() = default;

// Looks for the results file that belongs to the given name, but hands the viewer the name itself.
// If the results are missing it returns false and leaves the viewer as it was; otherwise true
// means that a structure with at least one node is there.
bool TTrazel3Formulario::CargaResultados(const std::string& fichero)
{
    if (!std::filesystem::exists(DaNombreFicheroResultados(fichero))) return false;
    RizivOZU1->AsignaNombreFichero(fichero);
    return RizivOZU1->Estructura() && RizivOZU1->Estructura()->TotalNudos() > 0;
}

void TTrazel3Formulario::AbrirFicheroExecute()
{
    // EligeFichero, when set, stands in for the dialog. In both cases an empty name means
    // cancelled.
    const std::string f = EligeFichero ? EligeFichero()
                                       : plataforma::DeQString(QFileDialog::getOpenFileName(
                                             this, AQString("Abrir Fichero"), CarpetaInicial(), "Ficheros KSE (*.KSE *.kse)"));
    if (f.empty()) return;
    // Tested before NombreFichero changes, so choosing a file without results keeps the present
    // structure and its folder.
    if (!std::filesystem::exists(DaNombreFicheroResultados(f))) {
        plataforma::MuestraMensaje("No se ha encontrado el fichero de resultados", "");
        return;
    }
    NombreFichero = f;
    CargaResultados(f);
    // The new structure may be plane where the last was spatial, or of another size, so the
    // enabled choices and the scales are worked out again.
    ActualizaOpcion();
}

// The picture through the viewer's own DXF output, so the window and the
// viewer's menu write the same file.
bool TTrazel3Formulario::GrabaDXF(const std::string& fichero, std::string& error)
{
    return RizivOZU1->EscribeDXF(fichero, error);
}

void TTrazel3Formulario::ExportarDXFExecute()
{
    std::string f = EligeFicheroDXF ? EligeFicheroDXF()
                                    : plataforma::DeQString(QFileDialog::getSaveFileName(
                                          this, AQString("Exportar DXF"), CarpetaInicial(),
                                          AQString("Ficheros DXF (*.dxf);;Todos los ficheros (*)")));
    if (f.empty()) return;
    // Adds the extension only when the name has none: "portico" becomes "portico.dxf", while
    // "portico.txt" stays as typed.
    if (QFileInfo(AQString(f)).suffix().isEmpty()) f += ".dxf";
    std::string error;
    if (!GrabaDXF(f, error)) plataforma::MuestraMensaje(error, "");
}

// The open dialog starts in the folder of the structure shown, else in the user's home.
QString TTrazel3Formulario::CarpetaInicial() const
{
    // The DXF save dialog starts here too. The folder is checked as well as the name, so one that
    // has since been removed gives the home folder.
    const QFileInfo f(QFile::decodeName(NombreFichero.c_str()));
    return !NombreFichero.empty() && f.absoluteDir().exists() ? f.absolutePath() : QDir::homePath();
}

// The id of the checked view, 0 to 6, or -1 if none is checked.
int TTrazel3Formulario::Opcion() const { return OpcionRadioGroup->checkedId(); }

// Brings the controls and the viewer's flags into line with the chosen view. It runs at the start,
// after a file is opened and at each click on a view, and it works without a structure, which then
// counts as plane and without modes.
void TTrazel3Formulario::ActualizaOpcion()
{
    const TTodaLaEstructura* e = RizivOZU1->Estructura();
    const bool espacial = e && e->ESTRUCTURAESPACIAL;
    // Buckling and dynamic views are offered only for a plane structure whose DaModoCalculo() is
    // 0.
    const bool modos = e && !espacial && e->DaModoCalculo() == 0;
    OpcionRadioGroup->button(Trazel3::Pandeo)->setEnabled(modos);
    OpcionRadioGroup->button(Trazel3::Dinamico)->setEnabled(modos);
    // Ids 2 to 4 are Cortante Z, Torsor and Flector Y, which can be picked only on a spatial
    // structure.
    for (int i = 2; i <= 4; ++i) AxilCortanteFlectorRadioGroup->button(i)->setEnabled(espacial);
    // A plane frame draws its bending moment under the disabled "Cortante Z"
    // as well: the checked item says what is drawn.
    if (espacial || !AxilCortanteFlectorRadioGroup->checkedButton()->isEnabled())
        AxilCortanteFlectorRadioGroup->button(5)->setChecked(true);
    OpcionRadioGroup->button(0)->setText(AQString("Flecha total c. casi permanente"));
    // The stress and envelope views change these two texts, so they are put back before the view
    // is examined.
    AumentarLabel->setText(AQString("Aumentar Deformación"));
    DisminuirLabel->setText(AQString("Disminuir Deformación"));
    TRizivOZU& v = *RizivOZU1;
    // All six flags are cleared first so that the branch below leaves a single one set; otherwise
    // the view just left would stay on.
    v.MostrarDeformaciones = v.MostrarEsfuerzos = v.MostrarTensiones = v.MostrarEnvolventes = false;
    v.MostrarPandeo = v.MostrarDinamico = false;
    const int i = Opcion();
    if (i == 0 || i == 1) {
        // The view's id doubles as the deflection type: 0 total, 1 active. The form keeps its own
        // copy for the information text.
        TipoDeformacion = v.TipoDeformacion = i;
        PageControl1->setCurrentIndex(0);
        v.MostrarDeformaciones = true;
        // Displacements are millimetres on a frame of metres: drawn at their
        // true size nothing would show. "+" and "-" go on from this scale.
        v.FactorDeformacion = v.FactorDeformacionAjustado();
    } else if (i == 2 || i == 4 || i == 5) {
        PageControl1->setCurrentIndex(1);
        // The force choice shares page 1 with views that have no use for it, so it appears only
        // for combined forces here and for envelopes in the next branch.
        EsfuerzosGrupo->setVisible(i == 2);
        for (QWidget* w : std::initializer_list<QWidget*>{CombinacionLabel, CombinacionEdit}) w->setVisible(true);
        v.MostrarEsfuerzos = i == 2;
        v.MostrarPandeo = i == 4;
        v.MostrarDinamico = i == 5;
    } else if (i == 3 || i == 6) {
        PageControl1->setCurrentIndex(1);
        EsfuerzosGrupo->setVisible(i == 6);
        // These two views take no combination, so its number is hidden. The plus and minus buttons
        // remain, with texts that speak of the representation and not of deformation.
        for (QWidget* w : std::initializer_list<QWidget*>{CombinacionLabel, CombinacionEdit}) w->setVisible(false);
        AumentarLabel->setText(AQString("Aumentar representación"));
        DisminuirLabel->setText(AQString("Disminuir representación"));
        v.MostrarTensiones = i == 3;
        v.MostrarEnvolventes = i == 6;
        // Ratios of a failing structure run to tens: the largest band at a share of the view.
        if (i == 3) v.FactorTension = v.FactorTensionAjustado();
    }
    // Called last because it fits the force scale to the chosen component and then asks for the
    // repaint, which therefore finds flags and factors already set.
    SeleccionaEsfuerzo();
    ActualizaBarraEstado();
}

void TTrazel3Formulario::ActualizaBarraEstado()
{
    // The order must follow the ids of the radio buttons. A hexadecimal escape runs on while
    // hexadecimal digits follow, so these work because the next letters are s and m; before a
    // letter from a to f the literal would have to be split.
    static const char* const kVistas[] = {"Flecha total c. casi permanente", "Flecha activa c. caracter\xEDstica",
                                          "Esfuerzos Combinados",            "Indices tensiones normales",
                                          "Pandeo",                          "Din\xE1mico",
                                          "Envolventes"};
    const int i = Opcion();
    // The range test covers the -1 that Opcion returns with nothing checked, which gives an empty
    // text.
    std::string t = i >= 0 && i < 7 ? kVistas[i] : "";
    // The number the page in front shows; stresses and envelopes take none.
    if (i == 0 || i == 1) t += " - Combinaci\xF3n " + std::to_string(HipotesisEdit->value());
    else if (i == 2 || i == 4 || i == 5) t += " - Combinaci\xF3n " + std::to_string(CombinacionEdit->value());
    HTMLStatusBar->FijaTextoPanel(1, t);
}

void TTrazel3Formulario::resizeEvent(QResizeEvent* e)
{
    plataforma::Formulario::resizeEvent(e);
    // Qt may send a resize before the status bar exists.
    if (!HTMLStatusBar) return;
    // The first panel takes the width the others leave. The bar's own
    // spacing and the form's margins come on top of the panels: without
    // taking them off, the panel would ask for a wider form at every resize.
    int paneles = 0;
    for (int i = 0; i < HTMLStatusBar->NumeroPaneles(); ++i) paneles += HTMLStatusBar->AnchoPanel(i);
    // What the bar needs beyond its panels. With panels of 300, 260 and 100 and a size hint of 680
    // this is 680 - 660 = 20.
    const int margen = std::max(0, HTMLStatusBar->sizeHint().width() - paneles);
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    const int otros = paneles - HTMLStatusBar->AnchoPanel(0);
    // Going on with those numbers, a form 800 wide with margins of 9 on each side gives the first
    // panel 800 - 18 - 20 - 360 = 402. In a very narrow form the result stops at 0.
    HTMLStatusBar->FijaAnchoPanel(0, std::max(0, width() - m.left() - m.right() - margen - otros));
}

bool TTrazel3Formulario::event(QEvent* e)
{
    // The hint of the control or menu entry under the mouse.
    if (e->type() == QEvent::StatusTip && HTMLStatusBar) {
        // An empty tip, sent when the mouse leaves the control, clears the panel. Returning true
        // ends the event here, so it does not go on to the owner window.
        HTMLStatusBar->FijaTextoPanel(0, plataforma::DeQString(static_cast<QStatusTipEvent*>(e)->tip()));
        return true;
    }
    return plataforma::Formulario::event(e);
}

// Translates the checked button into the component the viewer draws, which depends on whether the
// structure is spatial. The component is stored before the scale is fitted, because the scale
// belongs to that component; a scale the user changed with plus or minus is replaced.
void TTrazel3Formulario::SeleccionaEsfuerzo()
{
    const TTodaLaEstructura* e = RizivOZU1->Estructura();
    RizivOZU1->AxilCortanteFlector =
        Trazel3::ComponenteEsfuerzo(AxilCortanteFlectorRadioGroup->checkedId(), e && e->ESTRUCTURAESPACIAL);
    // Each force has its own size: the largest of the component is drawn at
    // a fixed share of the view, whatever its units.
    if (Opcion() == Trazel3::Esfuerzos || Opcion() == Trazel3::Envolventes)
        RizivOZU1->FactorEsfuerzo = RizivOZU1->FactorEsfuerzoAjustado();
    RizivOZU1->Invalida();
}

// Takes the three scales out of the viewer as one value, so that the rules for changing them can
// work on a copy; aplica puts the copy back and repaints.
Trazel3::Factores TTrazel3Formulario::factores() const
{
    return {RizivOZU1->FactorDeformacion, RizivOZU1->FactorTension, RizivOZU1->FactorEsfuerzo};
}

void TTrazel3Formulario::aplica(const Trazel3::Factores& f)
{
    RizivOZU1->FactorDeformacion = f.Deformacion;
    RizivOZU1->FactorTension = f.Tension;
    RizivOZU1->FactorEsfuerzo = f.Esfuerzo;
    RizivOZU1->Invalida();
}

void TTrazel3Formulario::MasExecute()
{
    Trazel3::Factores f = factores();
    // The current view decides which factor grows. When the call returns false nothing is written
    // back and there is no repaint.
    if (Trazel3::Aumenta(Opcion(), f)) aplica(f);
}

void TTrazel3Formulario::MenosExecute()
{
    Trazel3::Factores f = factores();
    if (Trazel3::Disminuye(Opcion(), f)) aplica(f);
}

void TTrazel3Formulario::SiguienteHipotesis()
{
    // Goes through the spin box and not straight to the viewer, so the number shown, the drawing
    // and the status bar stay together and the box's limits still hold.
    HipotesisEdit->setValue(Trazel3::SiguienteHipotesis(HipotesisEdit->value()));
}

// Plus, minus and 8 count only on the numeric keypad, while H works without it. Other keys go to
// the base form.
void TTrazel3Formulario::keyPressEvent(QKeyEvent* e)
{
    const bool numerico = e->modifiers() & Qt::KeypadModifier;
    if (numerico && e->key() == Qt::Key_Plus) return MasExecute();
    if (numerico && e->key() == Qt::Key_Minus) return MenosExecute();
    if (e->key() == Qt::Key_H || (numerico && e->key() == Qt::Key_8)) return SiguienteHipotesis();
    plataforma::Formulario::keyPressEvent(e);
}

// Moves or scales the visible rectangle by the thumb's distance from 50. For the two framing bars
// each unit is one hundredth of the visible size: at position 60 a view from 0 to 20 moves by 10 *
// 20 * 0.01 = 2.
void TTrazel3Formulario::Encuadre(QScrollBar* barra, int posicion, bool arrastrando)
{
    TRizivOZU& v = *RizivOZU1;
    const float d = static_cast<float>(posicion - 50);
    const float x0 = v.MinX, x1 = v.MaxX, y0 = v.MinY, y1 = v.MaxY;
    if (barra == EncuadreVertical) {
        const float m = d * (y1 - y0) * 0.01f;
        v.MinY += m;
        v.MaxY += m;
    } else if (barra == EncuadreHorizontal) {
        const float m = d * (x1 - x0) * 0.01f;
        v.MinX += m;
        v.MaxX += m;
    } else if (d != 0) {
        // Scales about the centre of the view. At position 80, k is 1 + 30/60 = 1.5, so 0 to 12
        // becomes -3 to 15. As d stays between -50 and 50, k runs from about 0.17 to 1.83 and
        // never reaches zero, so the rectangle cannot turn over.
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, k = 1 + d / 60;
        v.MinX = cx - (cx - x0) * k;
        v.MaxX = cx + (x1 - cx) * k;
        v.MinY = cy - (cy - y0) * k;
        v.MaxY = cy + (y1 - cy) * k;
    }
    v.Invalida();
    if (arrastrando) {
        // A drag only previews: the window comes back until the thumb is let go.
        v.repaint();
        v.MinX = x0;
        v.MaxX = x1;
        v.MinY = y0;
        v.MaxY = y1;
        return;
    }
    // AlmacenaZoom has to run with the old limits in place, so they are put back for the call and
    // the new ones set again afterwards. A thumb let go at 50 has changed nothing and stores no
    // zoom.
    if (d != 0) {
        const float nx0 = v.MinX, nx1 = v.MaxX, ny0 = v.MinY, ny1 = v.MaxY;
        v.MinX = x0;
        v.MaxX = x1;
        v.MinY = y0;
        v.MaxY = y1;
        v.AlmacenaZoom();
        v.MinX = nx0;
        v.MaxX = nx1;
        v.MinY = ny0;
        v.MaxY = ny1;
    }
    // The thumb returns to rest so that the next movement is again measured from 50. Signals are
    // held so that this return is not taken for a movement by the user.
    const QSignalBlocker bloqueo(barra);
    barra->setValue(50);
    ActualizaAcciones();
}

void TTrazel3Formulario::CopiarExecute()
{
    // Draws afresh into an image of the viewer's size, so what happens to lie over the window is
    // not copied. The minimum of 1 avoids an image without pixels.
    plataforma::LienzoImagen imagen(std::max(1, RizivOZU1->width()), std::max(1, RizivOZU1->height()));
    RizivOZU1->Pinta(imagen, imagen.Ancho(), imagen.Alto());
    if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(imagen.Imagen());
}

// Copies the viewer's state into the actions and must follow any change to the numbering, the
// scale switch or the stored zooms. The previous zoom is offered only while there is one to go
// back to.
void TTrazel3Formulario::ActualizaAcciones()
{
    NumeraNudos->setChecked(RizivOZU1->LeeNumeraNudos());
    NumeraBarras->setChecked(RizivOZU1->LeeNumeraBarras());
    Escala->setChecked(RizivOZU1->Ajustes.Escala);
    ZoomAnteriorAction->setEnabled(RizivOZU1->DaNivelZoom() > 0);
}

// Finds the node nearest to a pixel by comparing positions in the projected drawing, so depth
// plays no part. The distance is in drawing units, not pixels. Without a structure it returns null
// and leaves distancia untouched; with a structure but no nodes it returns null and the largest
// double.
const TNudo* TTrazel3Formulario::NudoPorCoordenadas(int x, int y, double* distancia) const
{
    const TTodaLaEstructura* e = RizivOZU1->Estructura();
    if (!e) return nullptr;
    TPunto p = TPunto::Con(x, y, 0);
    RizivOZU1->DaCoordenadasPantalla(p);
    const TNudo* mejor = nullptr;
    double d = std::numeric_limits<double>::max();
    for (int i = 0; i < e->TotalNudos(); ++i) {
        TPunto s;
        ProyectaPunto(RizivOZU1->PosicionNudo(*e->Nudo(i)), s, RizivOZU1->PuntoDeVista);
        const double di = std::hypot(s.X - p.X, s.Y - p.Y);
        // Strictly less, so of two nodes that project to the same point the first in the
        // structure's order is kept.
        if (di < d) {
            d = di;
            mejor = e->Nudo(i);
        }
    }
    if (distancia) *distancia = d;
    return mejor;
}

// Finds the bar nearest to a pixel, measured to the projected segment and not to its endless line.
// tramo is written only when a bar is found, so the caller gives it a starting value.
const TBarra* TTrazel3Formulario::BarraPorCoordenadas(int x, int y, int& tramo) const
{
    const TTodaLaEstructura* e = RizivOZU1->Estructura();
    if (!e) return nullptr;
    TPunto p = TPunto::Con(x, y, 0);
    RizivOZU1->DaCoordenadasPantalla(p);
    const TBarra* mejor = nullptr;
    double d = std::numeric_limits<double>::max();
    for (int i = 0; i < e->TotalBarras(); ++i) {
        const TBarra* b = e->Barra(i);
        // A bar without both end nodes has no segment to measure and is passed over.
        if (!b->NudoI || !b->NudoJ) continue;
        TPunto a, c;
        ProyectaPunto(RizivOZU1->PosicionNudo(*b->NudoI), a, RizivOZU1->PuntoDeVista);
        ProyectaPunto(RizivOZU1->PosicionNudo(*b->NudoJ), c, RizivOZU1->PuntoDeVista);
        double f = 0;
        const double di = DistanciaSegmento(p, a, c, f);
        if (di < d) {
            d = di;
            mejor = b;
            // The place along the bar as one of 21 stations, 0 at NudoI and 20 at NudoJ. A
            // fraction of 0.37 gives 7.4 and so station 7.
            tramo = std::clamp(static_cast<int>(std::lround(f * 20)), 0, 20);
        }
    }
    return mejor;
}

// Chooses what to look for by the view: a node and a bar for deflections, a bar for forces,
// stresses and envelopes, a node for the two kinds of mode. An empty result means there is nothing
// to show.
std::string TTrazel3Formulario::TextoAyuda(int x, int y) const
{
    const TTodaLaEstructura* e = RizivOZU1->Estructura();
    if (!e) return "";
    const bool espacial = e->ESTRUCTURAESPACIAL;
    int tramo = 0;
    switch (Opcion()) {
    case Trazel3::FlechaTotal:
    case Trazel3::FlechaActiva: {
        double d = 0;
        const TNudo* n = NudoPorCoordenadas(x, y, &d);
        const TBarra* b = BarraPorCoordenadas(x, y, tramo);
        // The node counts as hit within 0.3 drawing units, whatever the zoom. The test of n comes
        // first because d is still 0 when no structure gave a node.
        return Trazel3::TextoAyudaDeformada(n, n && d <= 0.3, b, tramo, RizivOZU1->Hipotesis, TipoDeformacion, espacial);
    }
    case Trazel3::Esfuerzos:
        return Trazel3::TextoAyudaEsfuerzos(*e, BarraPorCoordenadas(x, y, tramo), tramo, RizivOZU1->Combinacion,
                                            RizivOZU1->AxilCortanteFlector, Unidad);
    case Trazel3::Tensiones: return Trazel3::TextoAyudaTensiones(BarraPorCoordenadas(x, y, tramo), tramo);
    case Trazel3::Pandeo: return Trazel3::TextoAyudaModo(NudoPorCoordenadas(x, y), RizivOZU1->Combinacion, false);
    case Trazel3::Dinamico: return Trazel3::TextoAyudaModo(NudoPorCoordenadas(x, y), RizivOZU1->Combinacion, true);
    case Trazel3::Envolventes:
        return Trazel3::TextoAyudaEnvolventes(*e, BarraPorCoordenadas(x, y, tramo), tramo,
                                              RizivOZU1->AxilCortanteFlector, Unidad);
    default: return "";
    }
}

// Returning true keeps an event from the viewer, returning false lets it act on it too. Only the
// steps of the two rectangle zooms are kept; plain moves are read here and passed on.
bool TTrazel3Formulario::eventFilter(QObject* o, QEvent* e)
{
    if (o != RizivOZU1) return plataforma::Formulario::eventFilter(o, e);
    if (e->type() == QEvent::MouseMove) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const int x = static_cast<int>(m->position().x()), y = static_cast<int>(m->position().y());
        TPunto p = TPunto::Con(x, y, 0);
        RizivOZU1->DaCoordenadasPantalla(p);
        Coordenadas->setText(AQString(plataforma::FormateaNumeroUsuario("0.###", p.X) + "    " +
                                      plataforma::FormateaNumeroUsuario("0.###", p.Y)));
        // Shift with the left button drags a zoom rectangle: started at the
        // first move, ended at the release.
        if ((m->buttons() & Qt::LeftButton) && (m->modifiers() & Qt::ShiftModifier) && !ZoomVentana->isChecked()) {
            // The zoom calls below are given no position, so the mouse place is stored in the
            // viewer before each of them.
            RizivOZU1->RatonX = x;
            RizivOZU1->RatonY = y;
            if (!zoomConMayusculas_) {
                RizivOZU1->IniciaZoom(true);
                zoomConMayusculas_ = true;
            } else {
                RizivOZU1->GestionaZoom();
            }
            return true;
        }
        const bool soloIzquierdo = (m->buttons() & Qt::LeftButton) &&
                                   !(m->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        // The search goes through the whole structure, so it is repeated only after the pointer
        // has moved more than 3 pixels, adding both directions: a step of (2,1) is ignored, one of
        // (2,2) is not.
        if (soloIzquierdo && std::abs(x - ultimoX_) + std::abs(y - ultimoY_) > 3) {
            ultimoX_ = x;
            ultimoY_ = y;
            std::string t = TextoAyuda(x, y);
            if (!t.empty()) {
                std::string html;
                for (char c : t) html += c == '\n' ? std::string("<br>") : std::string(1, c);
                textoInformacion_->setText(AQString(html));
                informacion_->adjustSize();
                // The offset of 12 pixels keeps the window clear of the pointer. The position is
                // global because the window is a top-level one.
                informacion_->move(RizivOZU1->mapToGlobal(QPoint(x + 12, y + 12)));
                informacion_->show();
            }
        }
    } else if (e->type() == QEvent::MouseButtonPress && ZoomVentana->isChecked()) {
        // The zoom button: a click gives the first corner, the next the second.
        const auto* m = static_cast<QMouseEvent*>(e);
        TPunto p = TPunto::Con(m->position().x(), m->position().y(), 0);
        RizivOZU1->DaCoordenadasPantalla(p);
        if (!esquinaZoom_) {
            // The corner is kept in drawing coordinates, not pixels, so it still marks the same
            // place if the view is moved before the second click.
            esquinaZoom_ = p;
            RizivOZU1->setToolTip(AQString("Segundo punto para el zoom"));
        } else {
            // Stores the present view while its limits are still there, so that Zoom Anterior can
            // return to it.
            RizivOZU1->AlmacenaZoom();
            // Taking the smaller and larger values allows the corners in any order: (8,2) and then
            // (3,6) give 3 to 8 across and 2 to 6 up.
            RizivOZU1->MinX = static_cast<float>(std::min(p.X, esquinaZoom_->X));
            RizivOZU1->MaxX = static_cast<float>(std::max(p.X, esquinaZoom_->X));
            RizivOZU1->MinY = static_cast<float>(std::min(p.Y, esquinaZoom_->Y));
            RizivOZU1->MaxY = static_cast<float>(std::max(p.Y, esquinaZoom_->Y));
            // Two clicks on the same column or row would give a view of no width or height, and so
            // no usable scale; it is opened by 0.1.
            if (RizivOZU1->MaxX == RizivOZU1->MinX) RizivOZU1->MaxX += 0.1f;
            if (RizivOZU1->MaxY == RizivOZU1->MinY) RizivOZU1->MaxY += 0.1f;
            esquinaZoom_.reset();
            ZoomVentana->setChecked(false);
            RizivOZU1->setToolTip(QString());
            RizivOZU1->Invalida();
            ActualizaAcciones();
        }
        return true;
    } else if (e->type() == QEvent::MouseButtonRelease) {
        // The information window lasts only while the button is held, so a release hides it in
        // whatever mode.
        informacion_->hide();
        // The flag and not the Shift key decides here, so the rectangle is completed even if Shift
        // was let go before the button.
        if (zoomConMayusculas_) {
            zoomConMayusculas_ = false;
            const auto* m = static_cast<QMouseEvent*>(e);
            RizivOZU1->RatonX = static_cast<int>(m->position().x());
            RizivOZU1->RatonY = static_cast<int>(m->position().y());
            // One last update with the place of the release, which may differ from the last move,
            // before the rectangle is closed. The corners returned by FinalizaZoom are not needed
            // here.
            RizivOZU1->GestionaZoom();
            TPunto a, b;
            RizivOZU1->FinalizaZoom(a, b);
            ActualizaAcciones();
            return true;
        }
    }
    return false;
}
