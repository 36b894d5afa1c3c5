// The editing part of the main window: its controls around the view, its
// actions and menus, and the routing of mouse and keys to the prompt.
#include "mainwindow/Edicion.h"

#include "mainwindow/EnlacesEdicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "viewer/HintFormF.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using plataforma::AQString;
using plataforma::DeQString;

namespace {

using T = TEdicion;

// One row per editing action: name, caption, hint (short|long), handler and the menu it goes in.
struct AccionEdicion {
    // It becomes the object name of the QAction and its key in the window's Acciones, so it has to
    // be unique: a second row with the same name would take over the key while the first action
    // stayed in its menu.
    const char* nombre;
    const char* texto;
    // Split at "|": the part before it is the tooltip and the part after it the status tip. A hint
    // without "|" serves whole as both.
    const char* pista;
    void (T::*orden)();
    // Has to be "Nudos", "Barras", "Cargas" or "Vista", the keys CreaAcciones fills. With another
    // text, the map lookup there would give a null menu and the call on it would crash.
    const char* menu;
};

// CreaAcciones walks this table from top to bottom, so the order of the rows is the order of the
// entries within each menu. A new command needs a row here and a handler in TEdicion that takes no
// arguments and returns nothing.
const AccionEdicion kAccionesEdicion[] = {
    {"RotarAction", "Rotar Nudos", "Rotar Nudos|Rotar nudos alrededor de un punto", &T::RotarActionExecute, "Nudos"},
    {"PonCoaccionAction", "Poner Coacción", "Poner Coacción", &T::PonCoaccionActionExecute, "Nudos"},
    {"DesplazaNudosAction", "Desplazar Nudos", "Desplazar Nudos", &T::DesplazaNudosActionExecute, "Nudos"},
    {"DesplazarNudosDesdeHastaAction", "Desplazar Nudos Desde ... Hasta", "Desplazar Nudos Desde ... Hasta",
     &T::DesplazarNudosDesdeHastaActionExecute, "Nudos"},
    {"EscalarNudosAction", "Escalar nudos",
     "Escalar nudos|Aplica un factor en X y otro en Y a los nudos seleccionados", &T::EscalarNudosActionExecute,
     "Nudos"},
    {"EstirarNudosAction", "Estirar nudos", "Estirar nudos|Estirar nudos respecto a dos fijos y uno de referencia",
     &T::EstirarNudosActionExecute, "Nudos"},
    {"AlinearNudosAction", "Alinear Nudos", "Alinear Nudos", &T::AlinearNudosActionExecute, "Nudos"},
    {"UnirNudosAction", "Unir nudos en uno solo", "Unir nudos en uno solo", &T::UnirNudosActionExecute, "Nudos"},
    {"LlevarNudosAPlanoAction", "Lleva los nudos a un plano dado", "Lleva los nudos a un plano dado",
     &T::LlevarNudosAPlanoActionExecute, "Nudos"},
    {"IgualarNudosAction", "Igualar propiedades de nudos", "Igualar propiedades de nudos",
     &T::IgualarNudosActionExecute, "Nudos"},
    {"BorrarVariosNudosAction", "Borrar Varios Nudos", "Borrar Varios Nudos", &T::BorrarVariosNudosActionExecute,
     "Nudos"},
    {"RenumeraAction", "Renumerar nudos", "Renumerar los nudos", &T::RenumeraActionExecute, "Nudos"},
    {"IGualaBarraAction", "Igualar Barras", "Igualar Barras|Igualar barras", &T::IGualaBarraActionExecute, "Barras"},
    {"DividirBarrasAction", "Dividir barras en partes iguales", "Dividir barras en partes iguales",
     &T::DividirBarrasActionExecute, "Barras"},
    {"UneBarrasAction", "Unir barras a una dada", "Unir barras a una dada", &T::UneBarrasActionExecute, "Barras"},
    {"PonerNudosCruceBarrasAction", "Poner nudos en los cruces de barra",
     "Poner nudos en los cruces de barra|Poner nudos en los cruces de barra",
     &T::PonerNudosCruceBarrasActionExecute, "Barras"},
    {"RenumeraBarrasAction", "Renumerar barras", "Renumerar barras|Renumerar barras", &T::RenumeraBarrasActionExecute,
     "Barras"},
    {"EscalarCargasAction", "Escalar Cargas", "Escalar Cargas|Escalar Cargas", &T::EscalarCargasActionExecute,
     "Cargas"},
    {"IgualarCargasAction1", "Igualar cargas en nudos",
     "Se igualan las cargas a una dada|Se igualan las cargas a una dada", &T::IgualarCargasAction1Execute, "Cargas"},
    {"OrdenarCargasAction", "Ordenar cargas", "Ordenar cargas|Ordenar cargas por hipótesis y nudos",
     &T::OrdenarCargasActionExecute, "Cargas"},
    {"EscalarTodasLasCargasEnNudosAction", "Escalar todas las cargas en nudos",
     "Escalar todas las cargas en nudos|Escalar todas las cargas en nudos",
     &T::EscalarTodasLasCargasEnNudosActionExecute, "Cargas"},
    {"EscalaCargaBarraAction", "Escalar cargas en barra", "Escalar cargas en barra", &T::EscalaCargaBarraActionExecute,
     "Cargas"},
    {"IgualaCargaBarraAction", "Igualar cargas en barra", "Igualar cargas en barra", &T::IgualaCargaBarraActionExecute,
     "Cargas"},
    {"OrdenarCargasBarraAction", "Ordenar cargas de barra", "Ordenar cargas de barra",
     &T::OrdenarCargasBarraActionExecute, "Cargas"},
    {"EscalarTodasLasCargasBarrasAction", "Escalar todas las cargas en barras",
     "Se escalan todas las cargas en barras|Se escalan todas las cargas en barras",
     &T::EscalarTodasLasCargasBarrasActionExecute, "Cargas"},
    {"IgualarTodasCargasEnBarraAction", "Igualar todas las cargas en barra en todas las hipótesis",
     "Igualar todas las cargas en barra en todas las hipótesis", &T::IgualarTodasCargasEnBarraActionExecute,
     "Cargas"},
    {"AplicarCargasAction", "Aplicar Cargas", "Aplicar Cargas|Se aplican las cargas del puente grúa a la estructura",
     &T::AplicarCargasActionExecute, "Cargas"},
    {"AlmacenaVistaAction", "Almacenar vista", "Almacenar vista", &T::AlmacenaVistaActionExecute, "Vista"},
};

// The short part of a hint (before "|").
std::string Corta(const std::string& pista) { return pista.substr(0, pista.find('|')); }

// A control where text is typed (a grid's cell editor too): Ctrl+A selects its text there.
bool EsEditorTexto(const QWidget* w) {
    // Casts rather than class names, so derived editors count too. eventFilter asks this before it
    // takes Ctrl+A as the command to add a row.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    const auto* combo = qobject_cast<const QComboBox*>(w);
    // A combo box with a fixed list has no text to select, so Ctrl+A pressed on one still belongs
    // to the window.
    return combo && combo->isEditable();
}

}  // namespace

// The window must already have its viewer, its splitter, the view menu and the actions that
// CreaAcciones fetches by name, since all of them are used during construction. The event filters
// go in last, so that no event reaches a half-built object.
TEdicion::TEdicion(TFerriscaPrincipalFormulario& ventana)
    : QObject(&ventana), v(ventana), visor(*ventana.RizivOZU1) {
    CreaControles();
    CreaAcciones();
    // The callback drops the viewer and the button, so RizivOZU1MouseDown knows only the modifier
    // keys and the pixel. Presses come through this callback, while moves, releases and the wheel
    // come through eventFilter.
    visor.OnMouseDown = [this](TRizivOZU&, plataforma::BotonRaton, int teclas, int x, int y) {
        RizivOZU1MouseDown(teclas, x, y);
    };
    visor.installEventFilter(this);
    // The window's keys come before the focused control's (Enter and Escape of
    // the prompt, Ctrl+A of the grid pages, which a grid would take for "select all").
    qApp->installEventFilter(this);
}

TEdicion::~TEdicion() {
    qApp->removeEventFilter(this);
    // The callback holds a pointer to this object, so it must be cleared before the object goes; a
    // later click on the viewer would otherwise call into freed memory. The filter set on the
    // viewer needs no such line, because Qt drops a destroyed filter object by itself.
    visor.OnMouseDown = nullptr;
}

// Asks the window at each call, so that no reference to the structure is kept here while a grid
// transfer rebuilds it.
TTodaLaEstructura& TEdicion::E() const { return v.Estructura(); }

// The bar shows no absolute position: it rests at 50, the middle of 0 to 100, and has the same
// travel both ways. A click beside the thumb moves it by one page, for example from 50 to 60. It
// is created without a parent, and the layout it is added to gives it one.
QScrollBar* TEdicion::CreaBarra(bool horizontal) {
    auto* b = new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical);
    b->setRange(0, 100);
    b->setValue(50);
    b->setPageStep(10);
    // Dragging the thumb only previews; the position is taken when it is let go.
    b->setTracking(false);
    return b;
}

// Builds the view panel from top to bottom: the viewer with its vertical bar, the horizontal and
// zoom bars, the line of tools, and the prompt panel. Initial values are set before the signals
// are connected, so filling the controls does not run their handlers.
void TEdicion::CreaControles() {
    auto* vista = new QWidget;
    vista->setObjectName("PanelVista");
    auto* lv = new QVBoxLayout(vista);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    auto* arriba = new QHBoxLayout;
    VerticalScrollBar = CreaBarra(false);
    VerticalScrollBar->setObjectName("VerticalScrollBar");
    // The panel takes slot 0 of the splitter before the viewer is laid out in it. If the viewer
    // holds that slot, moving it into the panel first would take it out of the splitter, and index
    // 0 would then mean its neighbour.
    v.Divisor->replaceWidget(0, vista);
    arriba->addWidget(&visor, 1);
    arriba->addWidget(VerticalScrollBar);
    lv->addLayout(arriba, 1);
    auto* abajo = new QHBoxLayout;
    HorizontalScrollBar = CreaBarra(true);
    HorizontalScrollBar->setObjectName("HorizontalScrollBar");
    ZoomDinamicoScrollBar = CreaBarra(true);
    ZoomDinamicoScrollBar->setObjectName("ZoomDinamicoScrollBar");
    ZoomDinamicoScrollBar->setFixedWidth(120);
    ZoomDinamicoScrollBar->setToolTip(AQString("Zoom dinámico"));
    abajo->addWidget(HorizontalScrollBar, 1);
    abajo->addWidget(ZoomDinamicoScrollBar);
    lv->addLayout(abajo);

    auto* herramientas = new QHBoxLayout;
    herramientas->setContentsMargins(4, 2, 4, 2);
    ZoomToolButton = new QToolButton;
    ZoomToolButton->setObjectName("ZoomToolButton");
    ZoomToolButton->setText(AQString("Zoom"));
    ZoomToolButton->setCheckable(true);
    CoordenadasLabel = new QLabel;
    CoordenadasLabel->setObjectName("CoordenadasLabel");
    CoordenadasLabel->setMinimumWidth(160);
    SnapwwDBEdit = new QLineEdit;
    SnapwwDBEdit->setObjectName("SnapwwDBEdit");
    SnapwwDBEdit->setFixedWidth(60);
    // "#[#][#][.][#][#]": up to three whole digits and two decimals.
    SnapwwDBEdit->setInputMask({});
    RejillaCheckBox = new QCheckBox(AQString("Rejilla"));
    ArrastreCheckBox = new QCheckBox(AQString("Arrastre"));
    EscalaCheckBox = new QCheckBox(AQString("Escala"));
    herramientas->addWidget(ZoomToolButton);
    herramientas->addWidget(CoordenadasLabel);
    herramientas->addWidget(new QLabel(AQString("Salto")));
    herramientas->addWidget(SnapwwDBEdit);
    herramientas->addWidget(RejillaCheckBox);
    herramientas->addWidget(ArrastreCheckBox);
    herramientas->addWidget(EscalaCheckBox);
    herramientas->addStretch(1);
    lv->addLayout(herramientas);

    PanelPeticion = new QWidget;
    PanelPeticion->setObjectName("PanelPeticion");
    // Without this a plain child widget does not paint its own background, and the palette colour
    // set below would not show.
    PanelPeticion->setAutoFillBackground(true);
    QPalette paleta = PanelPeticion->palette();
    // That number keeps blue in its high byte: 16248798 is 0xF7EFDE, so blue is F7, green EF and
    // red DE, and QColor takes them in the opposite order.
    paleta.setColor(QPalette::Window, QColor(0xDE, 0xEF, 0xF7));  // the system's 16248798
    PanelPeticion->setPalette(paleta);
    auto* lp = new QHBoxLayout(PanelPeticion);
    lp->setContentsMargins(4, 2, 4, 2);
    MensajePeticionLabel = new QLabel(AQString("Valor"));
    MensajePeticionLabel->setObjectName("MensajePeticionLabel");
    MensajePeticionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrita = MensajePeticionLabel->font();
    negrita.setBold(true);
    MensajePeticionLabel->setFont(negrita);
    TextoPeticionEdit = new QLineEdit;
    TextoPeticionEdit->setObjectName("TextoPeticionEdit");
    TextoPeticionEdit->setFixedWidth(160);
    PeticionPuntoComboBox = new QComboBox;
    PeticionPuntoComboBox->setObjectName("PeticionPuntoComboBox");
    PeticionPuntoComboBox->setEditable(true);
    // By default an editable combo box adds the typed text to its list on Enter; here the list
    // must hold only what the code puts in it.
    PeticionPuntoComboBox->setInsertPolicy(QComboBox::NoInsert);
    PeticionPuntoComboBox->setMaxVisibleItems(20);
    PeticionPuntoComboBox->setFixedWidth(160);
    AnadeSuprimeSpeedButton = new QToolButton;
    AnadeSuprimeSpeedButton->setObjectName("AnadeSuprimeSpeedButton");
    AnadeSuprimeSpeedButton->setText(AQString("+/-"));
    AnadeSuprimeSpeedButton->setCheckable(true);
    AnadeSuprimeSpeedButton->setChecked(true);
    AnadeSuprimeSpeedButton->setToolTip(AQString("Modo adición/supresión de entidades"));
    lp->addWidget(MensajePeticionLabel, 1);
    lp->addWidget(TextoPeticionEdit);
    lp->addWidget(PeticionPuntoComboBox);
    lp->addWidget(AnadeSuprimeSpeedButton);
    // The two input controls are hidden on their own account and not just through the panel.
    // Showing the panel later does not bring them back, so a prompt has to show the one it needs.
    TextoPeticionEdit->hide();
    PeticionPuntoComboBox->hide();
    PanelPeticion->hide();
    lv->addWidget(PanelPeticion);

    VentanaInformacion = new THintFormFormulario(&v);

    RejillaCheckBox->setChecked(v.ajustes_.MostrarRejilla);
    ArrastreCheckBox->setChecked(v.ajustes_.Arrastre);
    EscalaCheckBox->setChecked(visor.Ajustes.Escala);
    FijaPasoSnap(v.ajustes_.EspaciadoRejilla);
    SnapwwDBEdit->setText(AQString(plataforma::FormateaNumero("0.##", v.ajustes_.EspaciadoRejilla)));

    connect(AnadeSuprimeSpeedButton, &QToolButton::clicked, this, [this] { AnadeSuprimeSpeedButtonClick(); });
    // With tracking off, a drag emits sliderMoved at each step and valueChanged only on release,
    // which is how the handler tells a preview (true) from a final position (false). Arrow and
    // trough clicks change the value directly and so arrive as final. The other two bars work the
    // same way.
    connect(HorizontalScrollBar, &QScrollBar::sliderMoved, this, [this](int p) { HorizontalScrollBarScroll(p, true); });
    connect(HorizontalScrollBar, &QScrollBar::valueChanged, this, [this](int p) { HorizontalScrollBarScroll(p, false); });
    connect(VerticalScrollBar, &QScrollBar::sliderMoved, this, [this](int p) { VerticalScrollBarScroll(p, true); });
    connect(VerticalScrollBar, &QScrollBar::valueChanged, this, [this](int p) { VerticalScrollBarScroll(p, false); });
    connect(ZoomDinamicoScrollBar, &QScrollBar::sliderMoved, this,
            [this](int p) { ZoomDinamicoScrollBarScroll(p, true); });
    connect(ZoomDinamicoScrollBar, &QScrollBar::valueChanged, this,
            [this](int p) { ZoomDinamicoScrollBarScroll(p, false); });
    // The toggled signal, unlike clicked, also fires when code changes the box, so the viewer
    // follows the check mark however it was set.
    connect(EscalaCheckBox, &QCheckBox::toggled, this, [this](bool si) {
        visor.PonEscala(si);
        visor.Invalida();
    });
    // The switch is kept twice, in the viewer's settings for drawing and in the window's own
    // settings; both have to change together.
    connect(RejillaCheckBox, &QCheckBox::toggled, this, [this](bool si) {
        visor.Ajustes.MostrarRejilla = si;
        v.ajustes_.MostrarRejilla = si;
        visor.Invalida();
    });
    connect(ArrastreCheckBox, &QCheckBox::toggled, this, [this](bool si) {
        v.ajustes_.Arrastre = si;
        visor.Invalida();
    });
    // Runs on Enter or when the field loses the focus. "12", "7." and "0,25" pass, with comma or
    // point; "1234", ".5", "-1" and an empty field do not. A refused text stays in the field while
    // the step in force remains the earlier one.
    connect(SnapwwDBEdit, &QLineEdit::editingFinished, this, [this] {
        // Up to three whole digits and two decimals; anything else only beeps.
        const QString t = SnapwwDBEdit->text().trimmed();
        static const QRegularExpression mascara(R"(^\d{1,3}([.,]\d{0,2})?$)");
        if (!mascara.match(t).hasMatch()) return plataforma::Pitido();
        FijaPasoSnap(TextoAReal(DeQString(t)));
        visor.Invalida();
    });
    // The clicked signal fires only for the user's click, not for setChecked. That is why the Zoom
    // action in CreaAcciones sets the tooltip itself after it presses this button.
    connect(ZoomToolButton, &QToolButton::clicked, this, [this](bool abajo) {
        if (abajo) visor.setToolTip(AQString("Primer punto para el zoom"));
        else visor.setToolTip({});
    });
}

void TEdicion::CreaAcciones() {
    std::map<std::string, QMenu*> menus;
    // The view menu is the window's, with its display switches and zooms;
    // the editing menu stands just before it.
    QMenu* vistaMenu = v.findChild<QMenu*>("VistaMenu");
    auto* modificar = new QMenu(AQString("&Modificar"), &v);
    modificar->setObjectName("ModificarMenu");
    v.menuBar()->insertMenu(vistaMenu->menuAction(), modificar);
    menus["Vista"] = vistaMenu;
    for (const char* m : {"Nudos", "Barras", "Cargas"}) menus[m] = modificar->addMenu(AQString(m));
    for (const AccionEdicion& d : kAccionesEdicion) {
        // The window owns the action, but the connection below has this object as its context, so
        // Qt cuts it when this object is destroyed and a later trigger calls nothing.
        auto* a = new QAction(AQString(d.texto), &v);
        a->setObjectName(d.nombre);
        a->setToolTip(AQString(Corta(d.pista)));
        // When there is no "|", find returns npos, and adding 1 wraps it to 0, so the whole hint
        // is used. "Rotar Nudos|Rotar nudos alrededor de un punto" gives the text from "Rotar
        // nudos" on.
        a->setStatusTip(AQString(std::string(d.pista).substr(std::string(d.pista).find('|') + 1)));
        v.Acciones[d.nombre] = a;
        // The member pointer is copied into the lambda, so each action keeps its own handler after
        // the loop has moved on.
        connect(a, &QAction::triggered, this, [this, o = d.orden] { (this->*o)(); });
        menus[d.menu]->addAction(a);
    }
    // The window zoom by two points, and the stored views.
    auto* zoom = new QAction(AQString("Zoom"), &v);
    zoom->setObjectName("ZoomAction1");
    v.Acciones["ZoomAction1"] = zoom;
    // Only arms the zoom: the button stays down and the tooltip asks for the first point, which
    // the user then gives on the view.
    connect(zoom, &QAction::triggered, this, [this] {
        ZoomToolButton->setChecked(true);
        visor.setToolTip(AQString("Primer punto para el zoom"));
    });
    vistaMenu->addAction(zoom);
    vistaMenu->addAction(v.Accion("RestauraVistaAction"));
    auto* barra = v.addToolBar(AQString("Vista"));
    barra->setObjectName("BarraVistaToolBar");
    for (const char* a : {"ZoomLimitesAction", "ZoomAnteriorAction", "ZoomMasAction", "ZoomMenosAction"})
        barra->addAction(v.Accion(a));
}

// Serves two installations, one on the application for keys and one on the viewer for the mouse.
// Returning true stops the event there; returning false lets it go on to its receiver.
bool TEdicion::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Qt also delivers a key to the native window object, which is no QWidget; the cast gives
        // null there and the key passes on untouched.
        auto* w = qobject_cast<QWidget*>(objeto);
        // Only keys meant for this window, and not those of a dialog it opened.
        if (!w || w->window() != &v) return false;
        // Qt sends ShortcutOverride ahead of the KeyPress for the same key. The prompt acts on the
        // press alone, or one Enter could run two steps of a command.
        if (e->type() == QEvent::KeyPress && Tecla(k->key())) return true;
        // While a prompt waits only Enter and Escape are the window's.
        if ((k->modifiers() & Qt::ControlModifier) && k->key() == Qt::Key_A && !v.PeticionPendiente &&
            !EsEditorTexto(w)) {
            // The test takes in every page from pNudos to pZapatas, so it relies on the order of
            // that enumeration: a page placed between them gets Ctrl+A as well.
            const int p = v.PageControl1->currentIndex();
            if (p >= TFerriscaPrincipalFormulario::pNudos && p <= TFerriscaPrincipalFormulario::pZapatas) {
                // Accepting the ShortcutOverride makes Qt deliver Ctrl+A as an ordinary key press
                // instead of matching it to a shortcut. Nothing is added at that stage; the
                // KeyPress that follows triggers AnadirAction.
                if (e->type() == QEvent::KeyPress) v.Accion("AnadirAction")->trigger();
                e->accept();
                return true;
            }
        }
        return false;
    }
    // The application-wide filter brings in the events of all objects, so from here on anything
    // not sent to the viewer is let through.
    if (objeto != &visor) return false;
    switch (e->type()) {
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        // The Qt modifiers are turned into the platform's key bits, the form in which the handlers
        // take them; with Shift and Ctrl held, both bits are set.
        int teclas = 0;
        if (m->modifiers() & Qt::ShiftModifier) teclas |= plataforma::TeclaMayusculas;
        if (m->modifiers() & Qt::ControlModifier) teclas |= plataforma::TeclaControl;
        if (m->modifiers() & Qt::AltModifier) teclas |= plataforma::TeclaAlt;
        const QPoint p = m->position().toPoint();
        // buttons() gives the buttons held down during the move; button() would be of no use, as
        // Qt reports no button for move events.
        RizivOZU1MouseMove(teclas, (m->buttons() & Qt::LeftButton) != 0, p.x(), p.y());
        return false;
    }
    case QEvent::MouseButtonRelease: RizivOZU1MouseUp(); return false;
    case QEvent::Wheel: {
        // The vertical turn, positive or negative. A purely horizontal turn gives 0 and runs
        // nothing, yet the event is still consumed, so no parent widget scrolls with it.
        const int d = static_cast<QWheelEvent*>(e)->angleDelta().y();
        if (d != 0) FormMouseWheel(d);
        return true;
    }
    default: return false;
    }
}

void TEdicion::RellenaTodo() {
    // The data go from the structure to the grids, so a command must have finished changing the
    // structure before it calls this.
    v.EstructuraARejillas();
    visor.Invalida();
}
