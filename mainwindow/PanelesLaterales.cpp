#include "mainwindow/PanelesLaterales.h"

#include "mainwindow/AccionesVista.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QEvent>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using plataforma::AQString;
using P = TFerriscaPrincipalFormulario;

namespace {

// The commands each page's panel offers, by action name; the view filters'
// switch is added to the first page's. Every name is an action of the window.
struct PanelPagina {
    int pagina;
    std::vector<const char*> acciones;
};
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
                     "VentanaHipotesisAction"}},
    {P::pCargasNudos,
     {"AnadirAction", "BorrarAction", "EscalarCargasAction", "IgualarCargasAction1", "OrdenarCargasAction",
      "EscalarTodasLasCargasEnNudosAction", "AumentarCoaccionAction", "DisminuirCoaccionAction"}},
    {P::pCargasBarras,
     {"AnadirAction", "BorrarAction", "EscalaCargaBarraAction", "IgualaCargaBarraAction", "OrdenarCargasBarraAction",
      "EscalarTodasLasCargasBarrasAction", "IgualarTodasCargasEnBarraAction", "AumentarCoaccionAction",
      "DisminuirCoaccionAction"}},
    {P::pCombinaciones, {"AnadirAction", "BorrarAction", "GeneraCombinacionesAction"}},
    {P::pZapatas, {"AnadirAction", "BorrarAction", "PlantaDeCimentacionAction"}},
    {P::pValoresCalculo, {"ValidarEstructuraAction", "CalcularAction", "SeleccionListadosAction"}},
    {P::pEsfuerzosTransversales, {"AnadirAction", "BorrarAction"}},
    {P::pPrecios, {"CalcularAction", "MemoriaResultadosConFormatoAction"}},
    {P::pFlechas, {"AnadirAction", "BorrarAction"}},
    {P::pVigaCarril, {"AplicarCargasAction"}},
    {P::pCorreas, {"CalculoRapidoCorreasAction", "PlantaDeCubiertaAction"}},
};

QToolButton* Boton(QWidget* padre, QAction* a) {
    auto* b = new QToolButton(padre);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

}  // namespace

TPanelesLaterales::TPanelesLaterales(TFerriscaPrincipalFormulario& ventana) : QObject(&ventana), v(ventana) {
    for (const PanelPagina& p : kPaneles) CreaPanel(p.pagina, p.acciones);

    VentanasDinamicasAction = new QAction(AQString("Ventanas Dinámicas"), &v);
    VentanasDinamicasAction->setObjectName("VentanasDinamicasAction");
    VentanasDinamicasAction->setCheckable(true);
    VentanasDinamicasAction->setChecked(v.ajustes_.RollOnDinamico);
    v.Acciones["VentanasDinamicasAction"] = VentanasDinamicasAction;
    connect(VentanasDinamicasAction, &QAction::triggered, this, [this] { VentanasDinamicasActionExecute(); });
    if (QMenu* vista = v.findChild<QMenu*>("VistaMenu")) {
        vista->addSeparator();
        vista->addAction(VentanasDinamicasAction);
    }

    connect(v.PageControl1, &QTabWidget::currentChanged, this,
            [this](int p) { MuestraPanelLateral(p, v.ajustes_.RollOnDinamico); });
    RecogePanelesLaterales();
    AnchoPanelesLaterales(300);
    MuestraPanelLateral(v.PageControl1->currentIndex(), v.ajustes_.RollOnDinamico);
}

void TPanelesLaterales::CreaPanel(int pagina, const std::vector<const char*>& acciones) {
    auto* panel = new QDockWidget(v.PageControl1->tabText(pagina), &v);
    panel->setObjectName(QString("PanelLateral%1").arg(pagina));
    panel->setProperty("tag", pagina);
    panel->setFeatures(QDockWidget::DockWidgetVerticalTitleBar | QDockWidget::DockWidgetMovable);
    auto* contenido = new QWidget(panel);
    auto* l = new QVBoxLayout(contenido);
    l->setSpacing(0);
    for (const char* a : acciones) l->addWidget(Boton(contenido, v.Accion(a)));
    if (pagina == P::pGeneral && v.AccionesVista) l->addWidget(Boton(contenido, v.AccionesVista->PanelFiltros->toggleViewAction()));
    l->addStretch(1);
    panel->setWidget(contenido);
    v.addDockWidget(Qt::LeftDockWidgetArea, panel);
    panel->installEventFilter(this);
    Paneles.push_back(panel);
}

void TPanelesLaterales::Despliega(QDockWidget* panel, bool abierto) {
    panel->widget()->setVisible(abierto);
    if (abierto) {
        panel->setMaximumWidth(QWIDGETSIZE_MAX);
        v.resizeDocks({panel}, {ancho_}, Qt::Horizontal);
    } else {
        // Folded to the title strip.
        panel->setMaximumWidth(panel->minimumSizeHint().width());
    }
}

void TPanelesLaterales::RecogePanelesLaterales() {
    for (QDockWidget* p : Paneles) {
        p->setProperty("fijado", false);
        p->hide();
    }
}

void TPanelesLaterales::AnchoPanelesLaterales(int ancho) { ancho_ = ancho; }

void TPanelesLaterales::MuestraPanelLateral(int pagina, bool dinamico) {
    for (QDockWidget* p : Paneles) {
        if (p->property("tag").toInt() != pagina) {
            p->setProperty("fijado", false);
            p->hide();
            continue;
        }
        p->setProperty("fijado", !dinamico);
        p->show();
        Despliega(p, !dinamico);
    }
}

bool TPanelesLaterales::Abierto(int pagina) const {
    for (QDockWidget* p : Paneles)
        if (p->property("tag").toInt() == pagina) return p->isVisibleTo(&v) && p->widget()->isVisibleTo(p);
    return false;
}

bool TPanelesLaterales::Fijado(int pagina) const {
    for (QDockWidget* p : Paneles)
        if (p->property("tag").toInt() == pagina) return p->property("fijado").toBool();
    return false;
}

void TPanelesLaterales::VentanasDinamicasActionExecute() {
    v.ajustes_.RollOnDinamico = VentanasDinamicasAction->isChecked();
    // The switch lives in the drawing settings: written there, it is found at the next start.
    v.ajustes_.Graba();
    v.RizivOZU1->Ajustes.Graba();
    MuestraPanelLateral(v.PageControl1->currentIndex(), v.ajustes_.RollOnDinamico);
}

bool TPanelesLaterales::eventFilter(QObject* objeto, QEvent* e) {
    auto* panel = qobject_cast<QDockWidget*>(objeto);
    // An unpinned panel opens while the mouse is over it.
    if (panel && !panel->property("fijado").toBool() && (e->type() == QEvent::Enter || e->type() == QEvent::Leave))
        Despliega(panel, e->type() == QEvent::Enter);
    return false;
}
