/*
 * Builds the dock of command panels beside the view and keeps it in step with the grid pages. The
 * constructor stacks one panel per table entry, adds the switch for dynamic panels and links the
 * tab change to MuestraPanelLateral, which picks the panel and pins or unpins it. The pin is held
 * in fijado_: while it is off, eventFilter opens and folds the dock through Despliega as the mouse
 * enters and leaves. The buttons reuse the window's own actions and the panels take their titles
 * from its tabs, so both must exist before this object is built.
 */
#include "mainwindow/PanelesLaterales.h"

#include "mainwindow/AccionesVista.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QEvent>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using plataforma::AQString;
using P = TFerriscaPrincipalFormulario;

namespace {

// The commands each page's panel offers, by action name; the view filters'
// switch is added to the first page's. Every name is an action of the window.
struct PanelPagina {
    // Index of the page's tab in PageControl1. Abierto and Fijado use it directly as an index into
    // Paneles, so the table has to list the pages in order from 0, without gaps.
    int pagina;
    std::vector<const char*> acciones;
};
// A command may stand under several pages: its buttons share one QAction, so disabling that action
// greys them all.
const PanelPagina kPaneles[] = {
    {P::pGeneral,
     {"MostrarNumeracionNudosAction", "MostrarNumeracionBarrasAction", "MostrarCargasNudosAction",
      "MostrarCargasBarrasAction", "GruposBarrasAction", "V3DAction", "Giro3DAction", "AlmacenaVistaAction",
      "RestauraVistaAction", "ZoomLimitesAction", "ZoomAnteriorAction"}},
    {P::pNudos,
     {"AnadirAction", "BorrarAction", "DesplazaNudosAction", "DesplazarNudosDesdeHastaAction", "RotarAction",
      "EscalarNudosAction", "EstirarNudosAction", "AlinearNudosAction", "UnirNudosAction", "LlevarNudosAPlanoAction",
      "IgualarNudosAction", "PonCoaccionAction", "BorrarVariosNudosAction", "RenumeraAction", "AumentarCoaccionAction",
      "DisminuirCoaccionAction"}},
    {P::pBarras,
     {"AnadirAction", "BorrarAction", "IGualaBarraAction", "DividirBarrasAction", "UneBarrasAction",
      "PonerNudosCruceBarrasAction", "RenumeraBarrasAction", "AumentarCoaccionAction", "DisminuirCoaccionAction"}},
    {P::pHipotesis, {"AnadirAction", "BorrarAction", "GeneraHipotesisAction", "CargasNormaAction",
                     "VentanaHipotesisAction", "HipotesisLee", "HipotesisGraba"}},
    {P::pCargasNudos,
     {"AnadirAction", "BorrarAction", "EscalarCargasAction", "IgualarCargasAction1", "OrdenarCargasAction",
      "EscalarTodasLasCargasEnNudosAction", "AumentarCoaccionAction", "DisminuirCoaccionAction"}},
    {P::pCargasBarras,
     {"AnadirAction", "BorrarAction", "EscalaCargaBarraAction", "IgualaCargaBarraAction", "OrdenarCargasBarraAction",
      "EscalarTodasLasCargasBarrasAction", "IgualarTodasCargasEnBarraAction", "AumentarCoaccionAction",
      "DisminuirCoaccionAction"}},
    {P::pCombinaciones,
     {"AnadirAction", "BorrarAction", "GeneraCombinacionesAction", "CombinacionFileOpen", "CombinacionFileSaveAs"}},
    {P::pZapatas, {"AnadirAction", "BorrarAction", "PlantaDeCimentacionAction"}},
    {P::pValoresCalculo,
     {"ValidarEstructuraAction", "CalcularAction", "SeleccionListadosAction", "ValoresCalculoFileOpen",
      "ValoresCalculoFileSaveAs"}},
    {P::pEsfuerzosTransversales, {"AnadirAction", "BorrarAction"}},
    {P::pPrecios, {"CalcularAction", "MemoriaResultadosConFormatoAction", "PreciosFileOpen", "PreciosFileSaveAs"}},
    {P::pFlechas, {"AnadirAction", "BorrarAction"}},
    {P::pVigaCarril, {"AplicarCargasAction"}},
    {P::pCorreas, {"CalculoRapidoCorreasAction", "PlantaDeCubiertaAction"}},
};

// setDefaultAction gives the button the action's text, enabled and checked state and makes a click
// trigger it, so nothing has to be connected here.
QToolButton* Boton(QWidget* padre, QAction* a) {
    auto* b = new QToolButton(padre);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

}  // namespace

// The window is the QObject parent and so deletes this object. The panels come first because the
// closing calls measure them and choose among them; the width is settled before the current page's
// panel is shown, since Despliega uses it.
TPanelesLaterales::TPanelesLaterales(TFerriscaPrincipalFormulario& ventana) : QObject(&ventana), v(ventana) {
    PageControlesControl = new QDockWidget(&v);
    PageControlesControl->setObjectName("PageControlesControl");
    // Neither closable nor floatable: the user can move the dock to another edge but not close it
    // or tear it off. The vertical title bar is the strip that remains when the dock is folded.
    PageControlesControl->setFeatures(QDockWidget::DockWidgetVerticalTitleBar | QDockWidget::DockWidgetMovable);
    pila_ = new QStackedWidget(PageControlesControl);
    PageControlesControl->setWidget(pila_);
    for (const PanelPagina& p : kPaneles) CreaPanel(p.pagina, p.acciones);
    v.addDockWidget(Qt::LeftDockWidgetArea, PageControlesControl);
    // Watched on the dock and not on a panel, so that the folded strip also reacts to the mouse.
    PageControlesControl->installEventFilter(this);

    VentanasDinamicasAction = new QAction(AQString("Ventanas Dinámicas"), &v);
    VentanasDinamicasAction->setObjectName("VentanasDinamicasAction");
    VentanasDinamicasAction->setCheckable(true);
    // The connection below is to triggered, which setChecked does not emit, so restoring the
    // stored choice does not run the command.
    VentanasDinamicasAction->setChecked(v.ajustes_.RollOnDinamico);
    v.Acciones["VentanasDinamicasAction"] = VentanasDinamicasAction;
    connect(VentanasDinamicasAction, &QAction::triggered, this, [this] { VentanasDinamicasActionExecute(); });
    if (QMenu* vista = v.findChild<QMenu*>("VistaMenu")) {
        vista->addSeparator();
        vista->addAction(VentanasDinamicasAction);
    }

    // The setting is read at each page change, so flipping the switch needs no new connection.
    connect(v.PageControl1, &QTabWidget::currentChanged, this,
            [this](int p) { MuestraPanelLateral(p, v.ajustes_.RollOnDinamico); });
    RecogePanelesLaterales();
    AnchoPanelesLaterales(300);
    MuestraPanelLateral(v.PageControl1->currentIndex(), v.ajustes_.RollOnDinamico);
}

// The stack owns the panel; Paneles keeps a plain pointer to it, in the order of the calls.
void TPanelesLaterales::CreaPanel(int pagina, const std::vector<const char*>& acciones) {
    auto* panel = new QWidget(pila_);
    panel->setObjectName(QString("PanelLateral%1").arg(pagina));
    panel->setWindowTitle(v.PageControl1->tabText(pagina));
    panel->setProperty("tag", pagina);
    auto* l = new QVBoxLayout(panel);
    l->setSpacing(0);
    for (const char* a : acciones) l->addWidget(Boton(panel, v.Accion(a)));
    // The filters' button appears only if AccionesVista was created before the panels.
    if (pagina == P::pGeneral && v.AccionesVista)
        l->addWidget(Boton(panel, v.AccionesVista->PanelFiltros->toggleViewAction()));
    // The stretch takes the spare height and keeps the buttons together at the top.
    l->addStretch(1);
    pila_->addWidget(panel);
    Paneles.push_back(panel);
}

// Changes only the width and whether the stack is seen; the pin and the chosen panel stay.
// setFixedWidth raises the minimum as well as the maximum, so folding has to lower both or the
// dock could not shrink.
void TPanelesLaterales::Despliega(bool abierto) {
    pila_->setVisible(abierto);
    if (abierto) {
        PageControlesControl->setFixedWidth(ancho_);
    } else {
        // Folded to the title strip.
        PageControlesControl->setMinimumWidth(0);
        // Measured after the stack is hidden, so that the title strip and not the panel sets the
        // limit.
        PageControlesControl->setMaximumWidth(PageControlesControl->minimumSizeHint().width());
    }
}

void TPanelesLaterales::RecogePanelesLaterales() {
    fijado_ = false;
    PageControlesControl->hide();
}

void TPanelesLaterales::AnchoPanelesLaterales(int ancho) {
    // No narrower than the widest panel needs, so that no command is cut.
    ancho_ = ancho;
    // With 300 asked for and a widest hint of 290, 290 + 24 = 314 wins. The dock takes the new
    // width the next time Despliega opens it.
    for (QWidget* p : Paneles) ancho_ = std::max(ancho_, p->sizeHint().width() + 24);
}

// Looks the panel up by its "tag"; a page without one leaves the dock as it was. Dynamic starts
// folded and waits for the mouse.
void TPanelesLaterales::MuestraPanelLateral(int pagina, bool dinamico) {
    for (QWidget* p : Paneles)
        if (p->property("tag").toInt() == pagina) {
            pila_->setCurrentWidget(p);
            PageControlesControl->setWindowTitle(p->windowTitle());
            fijado_ = !dinamico;
            PageControlesControl->show();
            Despliega(!dinamico);
            return;
        }
}

// isVisibleTo leaves aside whether the window itself is on screen. Folding hides the stack, which
// makes the answer false.
bool TPanelesLaterales::Abierto(int pagina) const {
    return Paneles[static_cast<size_t>(pagina)]->isVisibleTo(&v) && pila_->currentWidget() == Paneles[static_cast<size_t>(pagina)];
}

// The pin belongs to the whole dock, so the page must also be the one on top of the stack.
bool TPanelesLaterales::Fijado(int pagina) const {
    return fijado_ && pila_->currentWidget() == Paneles[static_cast<size_t>(pagina)];
}

// triggered arrives after the check mark has flipped, so isChecked is the new choice. Showing the
// current page's panel again applies it at once.
void TPanelesLaterales::VentanasDinamicasActionExecute() {
    v.ajustes_.RollOnDinamico = VentanasDinamicasAction->isChecked();
    // The switch lives in the drawing settings: written there, it is found at the next start.
    v.ajustes_.Graba();
    v.RizivOZU1->Ajustes.Graba();
    MuestraPanelLateral(v.PageControl1->currentIndex(), v.ajustes_.RollOnDinamico);
}

bool TPanelesLaterales::eventFilter(QObject* objeto, QEvent* e) {
    // An unpinned panel opens while the mouse is over it.
    if (objeto == PageControlesControl && !fijado_ && (e->type() == QEvent::Enter || e->type() == QEvent::Leave))
        Despliega(e->type() == QEvent::Enter);
    // The event is only watched, so the dock's own handling of it goes on.
    return false;
}
