/*
 * Adds the view commands to the main window: menu and toolbar actions, a dock panel of display
 * filters, symbol sizes, copy and paste, the switch from plane to spatial and a generator of
 * transverse moments. The panel's fields reach the viewer's filter together, on a click and not
 * while typing. Paste and conversion first move the grids into the structure with
 * RejillasAEstructura, stop if that fails, and end in Rellena, which fills the grids again. That
 * transfer rebuilds the elements, so a copied one is remembered by type and number, not by
 * pointer. The moment generator works the other way: it writes grid cells and then transfers them.
 */
#include "mainwindow/AccionesVista.h"

#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/FormulariosOpciones.h"
#include "mainwindow/ResaltaAlPasar.h"
#include "model/Parametros.h"
#include "model/geometria/Geometria.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "viewer/FiltroDinamicoF.h"
#include "viewer/RizivOZU.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <tuple>
#include <utility>

using plataforma::AQString;
using plataforma::DeQString;
using P = TFerriscaPrincipalFormulario;

namespace {

void Informa(const std::string& texto) {
    plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Informacion);
}

// The two parts of a hint: what the button shows, what the status bar shows.
std::string Corta(const std::string& pista) { return pista.substr(0, pista.find('|')); }
// A hint without a bar serves as both parts: "A|B" gives "A" to Corta and "B" here, while "A"
// gives "A" to both.
std::string Larga(const std::string& pista) {
    const auto barra = pista.find('|');
    return barra == std::string::npos ? pista : pista.substr(barra + 1);
}

// The hints of the two size actions on one page of PageControl1. Each text holds both parts, split
// at the bar by Corta and Larga.
struct PistasTamano {
    int pagina;
    const char* aumentar;
    const char* disminuir;
};
// A page missing from this table has no symbol to resize: its size actions are disabled and their
// handlers do nothing. A page added here also needs its branch in both handlers, or it falls into
// the last one and changes the load factor.
const PistasTamano kPistasTamano[] = {
    {P::pNudos, "Aumentar coacci\xF3n|Se aumenta el tama\xF1o de representaci\xF3n de la coacci\xF3n del nudo",
     "Disminuir coacci\xF3n|Se disminuye el tama\xF1o de representaci\xF3n de la coacci\xF3n del nudo"},
    {P::pBarras,
     "Aumentar articulaci\xF3n en barra|Se aumenta el tama\xF1o de representaci\xF3n de la articulaci\xF3n de la barra",
     "Disminuir articulaci\xF3n en barra|Se disminuye el tama\xF1o de representaci\xF3n de la articulaci\xF3n de la "
     "barra"},
    {P::pCargasNudos, "Aumentar representaci\xF3n de la carga|Se aumenta el tama\xF1o de representaci\xF3n de la carga",
     "Disminuir representaci\xF3n de la carga|Se disminuye el tama\xF1o de representaci\xF3n de la carga"},
    {P::pCargasBarras, "Aumentar representaci\xF3n de la carga|Se aumenta el tama\xF1o de representaci\xF3n de la carga",
     "Disminuir representaci\xF3n de la carga|Se disminuye el tama\xF1o de representaci\xF3n de la carga"},
};

const PistasTamano* PistasDe(int pagina) {
    for (const PistasTamano& p : kPistasTamano)
        if (p.pagina == pagina) return &p;
    // Null is an ordinary answer, for a page without resizable symbols; callers must test for it.
    return nullptr;
}

// An action created by CreaAcciones: its name, its visible text and its shortcut, where an empty
// string means none.
struct DefinicionAccion {
    const char* nombre;
    const char* texto;
    const char* atajo;
};
// The name is at once the object name and the key in the window's Acciones, and the connections,
// menus and toolbar look the action up by it. A rename here must be repeated in all those places.
const DefinicionAccion kAcciones[] = {
    {"V3DAction", "Punto Vista 3D", ""},
    {"Giro3DAction", "Giro 3D", ""},
    {"AumentarCoaccionAction", "Aumentar tama\xF1o de s\xEDmbolos", ""},
    {"DisminuirCoaccionAction", "Disminuir tama\xF1o de s\xEDmbolos", ""},
    {"GruposBarrasAction", "Mostrar/Ocultar grupos constructivos de las Barras", ""},
    {"CopiarImagenAction", "Copiar Imagen al Portapapeles", ""},
    {"CopiarImpresoraAction", "Imprimir Esquema Estructura", ""},
    {"CopiarDXFAction", "Exportar a DXF", ""},
    {"CopiarEMFAction", "Exportar a fichero EMF/WMF", ""},
    {"CopiarKSEPortapapeles", "Copiar KSE al portapapeles", "Ctrl+F"},
    {"PegarKSEPortapapelesAction", "Pegar KSE del portapapeles", ""},
};

// The parent owns the field, and the object name lets it be found with findChild. The width is
// fixed so that the grid columns of the panel stay narrow.
QLineEdit* Edit(QWidget* padre, const char* nombre, int ancho = 60) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setFixedWidth(ancho);
    return e;
}

QCheckBox* Casilla(QWidget* padre, const char* nombre, const char* texto) {
    auto* c = new QCheckBox(AQString(texto), padre);
    c->setObjectName(nombre);
    return c;
}

// A titled row of three check boxes (name, text) at the foot of the panel's column.
void FilaCasillas(QWidget* panel, QBoxLayout* columna, const char* titulo,
                  std::initializer_list<std::pair<QCheckBox**, std::pair<const char*, const char*>>> casillas) {
    auto* grupo = new QGroupBox(AQString(titulo), panel);
    auto* fila = new QHBoxLayout(grupo);
    // The assignment inside the call stores the new box through the caller's pointer, so the
    // panel's member is set at the same moment as the box enters the row.
    for (const auto& [destino, c] : casillas) fila->addWidget(*destino = Casilla(grupo, c.first, c.second));
    columna->addWidget(grupo);
}

std::string TextoDe(const QLineEdit* e) { return DeQString(e->text()); }

}  // namespace

// The viewer is held by reference, so the window must have created RizivOZU1 before this object is
// built. As a QObject child of the window, this object is deleted with it.
TAccionesVista::TAccionesVista(TFerriscaPrincipalFormulario& ventana)
    : QObject(&ventana), v(ventana), visor(*ventana.RizivOZU1) {
    // The panel comes first because CreaAcciones puts its toggle action in the view menu.
    CreaPanelFiltros();
    CreaAcciones();
    // Ctrl+C and Ctrl+V are the view's when it has the focus.
    visor.installEventFilter(this);
    connect(v.PageControl1, &QTabWidget::currentChanged, this, [this](int p) { PonPistasTamanos(p); });
    // The signal reports changes only, so the page already open needs this first call.
    PonPistasTamanos(v.PageControl1->currentIndex());
    // The clicked signal answers the user alone. The handler and the refreshing code can call
    // setChecked without starting another conversion.
    connect(v.EspacialwwCheckBox, &QCheckBox::clicked, this, [this] { EspacialwwCheckBoxClick(); });
    for (QCheckBox* c : {v.PesoPropioCheckBox, v.EspacialwwCheckBox, v.VigaCarrilwwCheckBox, v.HayCorreaswwCheckBox})
        ResaltaAlPasar(c);
    connect(v.RejillaEsfuerzosTransversales, &plataforma::Rejilla::BotonPulsado, this, [this](int c, int f) {
        if (c == 6) GeneraMomentosTransversales(f);
    });
    // The crane loads need a runway.
    const auto gruas = [this](bool si) {
        // The action is looked up at each change, and its absence is accepted, so it may be
        // registered in the window later than this constructor runs.
        if (const auto a = v.Acciones.find("AplicarCargasAction"); a != v.Acciones.end()) a->second->setEnabled(si);
    };
    // Here toggled is needed, not clicked: the crane action must also follow the box when the
    // program sets it. The call below covers the state the box already has.
    connect(v.VigaCarrilwwCheckBox, &QCheckBox::toggled, this, gruas);
    gruas(v.VigaCarrilwwCheckBox->isChecked());
}

void TAccionesVista::CreaAcciones() {
    // The actions must be registered in this loop before anything below asks for them by name.
    for (const DefinicionAccion& d : kAcciones) {
        auto* a = new QAction(AQString(d.texto), &v);
        a->setObjectName(d.nombre);
        if (*d.atajo) a->setShortcut(QKeySequence(QString::fromLatin1(d.atajo)));
        v.Acciones[d.nombre] = a;
    }
    auto en = [this](const char* nombre, auto metodo) { connect(v.Accion(nombre), &QAction::triggered, this, metodo); };
    en("V3DAction", [this] { visor.Menu3D(); });
    en("Giro3DAction", [this] { visor.Menu3D(); });
    en("AumentarCoaccionAction", [this] { AumentarCoaccionActionExecute(); });
    en("DisminuirCoaccionAction", [this] { DisminuirCoaccionActionExecute(); });
    QAction* grupos = v.Accion("GruposBarrasAction");
    grupos->setCheckable(true);
    grupos->setChecked(visor.LeeMostrarGruposBarras());
    // Qt has already flipped the action's own check mark when triggered arrives. The viewer's
    // value decides, so the mark is set again from it and the two cannot drift apart.
    en("GruposBarrasAction", [this, grupos] {
        visor.PonMostrarGruposBarras(!visor.LeeMostrarGruposBarras());
        grupos->setChecked(visor.LeeMostrarGruposBarras());
        visor.Ajustes.Graba();
        visor.Invalida();
    });
    en("CopiarImagenAction", [this] { visor.CopiarPortapapeles(); });
    en("CopiarImpresoraAction", [this] { visor.CopiarPrinter(); });
    en("CopiarDXFAction", [this] { visor.CopiarDXF(); });
    en("CopiarEMFAction", [this] { visor.CopiarMetaFile(); });
    en("CopiarKSEPortapapeles", [this] {
        // The structure as the grids hold it.
        if (v.RejillasAEstructura()) visor.CopiarKSEPortapapeles();
    });
    en("PegarKSEPortapapelesAction", [this] { PegarKSEPortapapelesExecute(); });

    QMenu* vista = v.findChild<QMenu*>("VistaMenu");
    vista->addSeparator();
    for (const char* a : {"V3DAction", "Giro3DAction", "AumentarCoaccionAction", "DisminuirCoaccionAction",
                          "GruposBarrasAction"})
        vista->addAction(v.Accion(a));
    // This action belongs to the dock widget and keeps its check mark in step with the panel, even
    // when the user closes the panel with its own button.
    QAction* filtros = PanelFiltros->toggleViewAction();
    filtros->setObjectName("PanelFiltrosAction");
    filtros->setText(AQString("Filtros de la vista"));
    vista->addAction(filtros);
    vista->addSeparator();
    for (const char* a : {"CopiarImagenAction", "CopiarImpresoraAction", "CopiarDXFAction", "CopiarEMFAction"})
        vista->addAction(v.Accion(a));
    auto* utilidades = new QMenu(AQString("&Utilidades"), &v);
    utilidades->setObjectName("UtilidadesMenu");
    utilidades->addAction(v.Accion("CopiarKSEPortapapeles"));
    utilidades->addAction(v.Accion("PegarKSEPortapapelesAction"));
    // The new menu is placed just before the view menu, not at the end of the bar.
    v.menuBar()->insertMenu(vista->menuAction(), utilidades);

    // The number buttons, the symbol sizes and the 3-D view beside the zooms.
    if (auto* barra = v.findChild<QToolBar*>("BarraVistaToolBar")) {
        barra->addSeparator();
        const std::pair<const char*, const char*> botones[] = {
            {"MostrarNumeracionNudosAction", "MostrarNumeracionNudosSpeedButton"},
            {"MostrarNumeracionBarrasAction", "MostrarNumeracionBarrasSpeedButton"},
            {"AumentarCoaccionAction", "AumentarCoaccionSpeedButton"},
            {"DisminuirCoaccionAction", "DisminuirCoaccionSpeedButton"},
            {"V3DAction", "V3DSpeedButton"},
        };
        // The toolbar makes the button itself when the action is added, so it can be named only
        // afterwards, through widgetForAction. The two numbering actions are not in kAcciones and
        // must already be registered in the window.
        for (const auto& [accion, boton] : botones) {
            barra->addAction(v.Accion(accion));
            if (QWidget* w = barra->widgetForAction(v.Accion(accion))) w->setObjectName(boton);
        }
    }
}

// ---------------------------------------------------------------- filters

void TAccionesVista::CreaPanelFiltros() {
    PanelFiltros = new QDockWidget(AQString("Filtros de la vista"), &v);
    PanelFiltros->setObjectName("PanelFiltros");
    auto* panel = new QWidget;
    auto* l = new QVBoxLayout(panel);

    auto* plano = new QGroupBox(AQString("Plano por tres nudos"), panel);
    auto* lp = new QGridLayout(plano);
    FiltroNudo1wwDBEdit = Edit(plano, "FiltroNudo1wwDBEdit");
    FiltroNudo2wwDBEdit = Edit(plano, "FiltroNudo2wwDBEdit");
    FiltroNudo3wwDBEdit = Edit(plano, "FiltroNudo3wwDBEdit");
    int c = 0;
    // One column for each node: with c = 0 the label "Nudo 1" goes to row 0 and its field to row 1
    // of column 0, and only then does c advance.
    for (QLineEdit* e : {FiltroNudo1wwDBEdit, FiltroNudo2wwDBEdit, FiltroNudo3wwDBEdit}) {
        lp->addWidget(new QLabel(AQString("Nudo " + std::to_string(c + 1)), plano), 0, c);
        lp->addWidget(e, 1, c++);
    }
    Filtro3PuntosCheckBox = Casilla(plano, "Filtro3PuntosCheckBox", "Filtro Activo");
    lp->addWidget(Filtro3PuntosCheckBox, 2, 0, 1, 3);
    l->addWidget(plano);

    auto* coordenadas = new QGroupBox(AQString("Coordenadas"), panel);
    auto* lc = new QGridLayout(coordenadas);
    FXCheckBox = Casilla(coordenadas, "FXCheckBox", "X");
    FYCheckBox = Casilla(coordenadas, "FYCheckBox", "Y");
    FZCheckBox = Casilla(coordenadas, "FZCheckBox", "Z");
    X1wwDBEdit = Edit(coordenadas, "X1wwDBEdit");
    DeltaX1wwDBEdit = Edit(coordenadas, "DeltaX1wwDBEdit");
    Y1wwDBEdit = Edit(coordenadas, "Y1wwDBEdit");
    DeltaY1wwDBEdit = Edit(coordenadas, "DeltaY1wwDBEdit");
    Z1wwDBEdit = Edit(coordenadas, "Z1wwDBEdit");
    DeltaZ1wwDBEdit = Edit(coordenadas, "DeltaZ1wwDBEdit");
    Button1 = new QPushButton(AQString("Datos Barra"), coordenadas);
    Button1->setObjectName("Button1");
    Button1->setToolTip(AQString("Centra el filtro de coordenadas en una barra que se elige en la vista"));
    // Row 4 lies below the headings in row 0 and the three coordinate rows, 1 to 3, filled further
    // down.
    lc->addWidget(Button1, 4, 0, 1, 3);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    lc->addWidget(new QLabel(AQString("Valor"), coordenadas), 0, 1);
    lc->addWidget(new QLabel(AQString("\xB1 Delta"), coordenadas), 0, 2);
    const std::tuple<QCheckBox*, QLineEdit*, QLineEdit*> filas[] = {
        {FXCheckBox, X1wwDBEdit, DeltaX1wwDBEdit},
        {FYCheckBox, Y1wwDBEdit, DeltaY1wwDBEdit},
        {FZCheckBox, Z1wwDBEdit, DeltaZ1wwDBEdit}};
    int f = 1;
    for (const auto& [casilla, valor, delta] : filas) {
        lc->addWidget(casilla, f, 0);
        lc->addWidget(valor, f, 1);
        lc->addWidget(delta, f++, 2);
    }
    l->addWidget(coordenadas);

    auto* semejantes = new QGroupBox(AQString("Barras semejantes"), panel);
    auto* ls = new QHBoxLayout(semejantes);
    BarrasSemejanteswwDBEdit = Edit(semejantes, "BarrasSemejanteswwDBEdit");
    FiltroBarraCheckBox = Casilla(semejantes, "FiltroBarraCheckBox", "Filtro Activo");
    ls->addWidget(new QLabel(AQString("Barra"), semejantes));
    ls->addWidget(BarrasSemejanteswwDBEdit);
    ls->addWidget(FiltroBarraCheckBox);
    l->addWidget(semejantes);

    FilaCasillas(panel, l, "Filtro Cargas XYZ",
                 {{&CxCheckBox, {"CxCheckBox", "X"}}, {&CyCheckBox, {"CyCheckBox", "Y"}}, {&CzCheckBox, {"CzCheckBox", "Z"}}});
    FilaCasillas(panel, l, "Filtro Articulaci\xF3n",
                 {{&FiltroXBarraCheckBox, {"FiltroXBarraCheckBox", "Xp"}},
                  {&FiltroYBarraCheckBox, {"FiltroYBarraCheckBox", "Yp"}},
                  {&FiltroZBarraCheckBox, {"FiltroZBarraCheckBox", "Zp"}}});
    l->addStretch(1);

    // The dock widget takes ownership of the panel, which was created without a parent.
    PanelFiltros->setWidget(panel);
    v.addDockWidget(Qt::RightDockWidgetArea, PanelFiltros);
    PanelFiltros->hide();
    // The fields start from the filter the viewer already has, so the first click on a box does
    // not overwrite it with blank values.
    LeeFiltroVista();

    // The text fields have no connection of their own: a number typed in one takes effect when a
    // box is next clicked or a bar is picked with Button1.
    for (QCheckBox* k : {FXCheckBox, FYCheckBox, FZCheckBox, FiltroBarraCheckBox, CxCheckBox, CyCheckBox, CzCheckBox,
                         FiltroXBarraCheckBox, FiltroYBarraCheckBox, FiltroZBarraCheckBox})
        connect(k, &QCheckBox::clicked, this, [this] { AsignaFiltroVista(); });
    // This box has its own handler because its three nodes must define a plane before the filter
    // may be turned on.
    connect(Filtro3PuntosCheckBox, &QCheckBox::clicked, this, [this] { Filtro3PuntosCheckBoxClick(); });
}

// Copies the whole panel into the viewer's filter, whichever control was clicked. It must stay the
// inverse of LeeFiltroVista: a field handled in only one of them would be lost or shown wrongly.
void TAccionesVista::AsignaFiltroVista() {
    TFiltroPuntoDeVista& f = visor.PuntoDeVista.Filtro;
    f.FILTRONUDO1 = TextoAEntero(TextoDe(FiltroNudo1wwDBEdit));
    f.FILTRONUDO2 = TextoAEntero(TextoDe(FiltroNudo2wwDBEdit));
    f.FILTRONUDO3 = TextoAEntero(TextoDe(FiltroNudo3wwDBEdit));
    f.FILTRONUDOS = Filtro3PuntosCheckBox->isChecked();
    BandasAFiltro(Bandas(), f);
    // Packs three boxes into one number, X as 1, Y as 2 and Z as 4: X and Z checked give 1 | 4 =
    // 5.
    const auto bits = [](QCheckBox* x, QCheckBox* y, QCheckBox* z) {
        return (x->isChecked() ? 1 : 0) | (y->isChecked() ? 2 : 0) | (z->isChecked() ? 4 : 0);
    };
    f.BARRASEMEJANTE = TextoAEntero(TextoDe(BarrasSemejanteswwDBEdit));
    f.FILTROBARRASSEMEJANTES = FiltroBarraCheckBox->isChecked();
    f.ComponentesCargas = bits(CxCheckBox, CyCheckBox, CzCheckBox);
    f.ComponentesArticulaciones = bits(FiltroXBarraCheckBox, FiltroYBarraCheckBox, FiltroZBarraCheckBox);
    visor.Invalida();
}

// The fields are matched by position: the three boxes, then value and delta for X, Y and Z. Both
// directions, to the filter and from it, go through this list.
TCamposBandas TAccionesVista::Bandas() const {
    return {FXCheckBox, FYCheckBox, FZCheckBox, X1wwDBEdit, DeltaX1wwDBEdit, Y1wwDBEdit, DeltaY1wwDBEdit, Z1wwDBEdit,
            DeltaZ1wwDBEdit};
}

// Shows the viewer's filter in the panel. Setting text and check marks from code emits no clicked
// signal, so nothing is written back while the panel is half filled.
void TAccionesVista::LeeFiltroVista() {
    const TFiltroPuntoDeVista& f = visor.PuntoDeVista.Filtro;
    const auto entero = [](QLineEdit* e, int n) { e->setText(QString::number(n)); };
    entero(FiltroNudo1wwDBEdit, f.FILTRONUDO1);
    entero(FiltroNudo2wwDBEdit, f.FILTRONUDO2);
    entero(FiltroNudo3wwDBEdit, f.FILTRONUDO3);
    entero(BarrasSemejanteswwDBEdit, f.BARRASEMEJANTE);
    Filtro3PuntosCheckBox->setChecked(f.FILTRONUDOS);
    FiltroBarraCheckBox->setChecked(f.FILTROBARRASSEMEJANTES);
    FiltroABandas(f, Bandas());
    // Unpacks the bits set by AsignaFiltroVista: 5 checks X and Z and clears Y.
    const auto bits = [](int b, QCheckBox* x, QCheckBox* y, QCheckBox* z) {
        x->setChecked(b & 1);
        y->setChecked(b & 2);
        z->setChecked(b & 4);
    };
    bits(f.ComponentesCargas, CxCheckBox, CyCheckBox, CzCheckBox);
    bits(f.ComponentesArticulaciones, FiltroXBarraCheckBox, FiltroYBarraCheckBox, FiltroZBarraCheckBox);
}

void TAccionesVista::Button1Click() {
    // A waiting command keeps its prompt and its page.
    if (v.OrdenEnCurso) return plataforma::Pitido();
    // The bars page is brought up before the request, and only if another is showing, so that no
    // needless page change is set off.
    if (v.PageControl1->currentIndex() != P::pBarras) v.PageControl1->setCurrentIndex(P::pBarras);
    v.Edicion->PideBarra("Seleccione la Barra", [this](TBarra* b) {
        // Without a bar the coordinate fields and the filter stay as they were.
        if (!b) return;
        BandasDeBarra(*b, Bandas());
        AsignaFiltroVista();
    });
}

// Turning the filter off needs no check. Turning it on requires three existing nodes whose points
// form a plane; otherwise the box is unchecked again.
void TAccionesVista::Filtro3PuntosCheckBoxClick() {
    if (!Filtro3PuntosCheckBox->isChecked()) return AsignaFiltroVista();
    TTodaLaEstructura& s = v.Estructura();
    const TNudo* n1 = s.NudoPorNumero(TextoAEntero(TextoDe(FiltroNudo1wwDBEdit)));
    const TNudo* n2 = s.NudoPorNumero(TextoAEntero(TextoDe(FiltroNudo2wwDBEdit)));
    const TNudo* n3 = s.NudoPorNumero(TextoAEntero(TextoDe(FiltroNudo3wwDBEdit)));
    TPlano plano;
    const auto punto = [](const TNudo* n) { return TPunto::Con(n->X, n->Y, n->Z); };
    // The null tests come first because punto dereferences the nodes. A result of 0 from
    // PlanoTresPuntos means no plane, and a missing node ends in the same message as aligned
    // points.
    if (n1 && n2 && n3 && PlanoTresPuntos(punto(n1), punto(n2), punto(n3), plano) != 0) {
        AsignaFiltroVista();
        return;
    }
    Informa("Los puntos est\xE1n alineados. No forman un plano");
    // This emits no clicked signal, so the handler is not entered again and the viewer's filter is
    // left untouched.
    Filtro3PuntosCheckBox->setChecked(false);
}

// ------------------------------------------------------------ symbol sizes

void TAccionesVista::PonPistasTamanos(int pagina) {
    // A null entry stands for a page without sizes: the loop then disables both actions and clears
    // their hints, so that none remains from the previous page.
    const PistasTamano* p = PistasDe(pagina);
    const std::pair<const char*, const char*> acciones[] = {{"AumentarCoaccionAction", p ? p->aumentar : nullptr},
                                                            {"DisminuirCoaccionAction", p ? p->disminuir : nullptr}};
    for (const auto& [nombre, pista] : acciones) {
        QAction* a = v.Accion(nombre);
        a->setEnabled(pista != nullptr);
        a->setToolTip(pista ? AQString(Corta(pista)) : QString());
        a->setStatusTip(pista ? AQString(Larga(pista)) : QString());
    }
}

void TAccionesVista::AumentarCoaccionActionExecute() {
    const int pagina = v.PageControl1->currentIndex();
    const PistasTamano* p = PistasDe(pagina);
    if (!p) return;
    v.BarraEstado->FijaTextoPanel(0, Larga(p->aumentar));
    // Each symbol has its own step: constraints grow by 0.5, hinges by 1 and loads by a factor of
    // 1.2. The last branch serves both load pages, the only others that PistasDe accepts.
    if (pagina == P::pNudos) visor.PonFactorCoacciones(visor.LeeFactorCoacciones() + 0.5f);
    else if (pagina == P::pBarras) visor.PonTamArticulacionesBarras(visor.LeeTamArticulacionesBarras() + 1);
    else visor.PonFactorCargas(visor.LeeFactorCargas() * 1.2f);
    visor.Invalida();
}

void TAccionesVista::DisminuirCoaccionActionExecute() {
    const int pagina = v.PageControl1->currentIndex();
    const PistasTamano* p = PistasDe(pagina);
    if (!p) return;
    v.BarraEstado->FijaTextoPanel(0, Larga(p->disminuir));
    if (pagina == P::pNudos) {
        visor.PonFactorCoacciones(visor.LeeFactorCoacciones() - 0.5f);
    } else if (pagina == P::pBarras) {
        // The hinge symbol keeps at least 2 pixels.
        if (visor.LeeTamArticulacionesBarras() < 3) return plataforma::Pitido();
        // The test above lets through sizes from 3 up: 3 becomes 2, and at 2 the user hears a beep
        // and nothing is redrawn.
        visor.PonTamArticulacionesBarras(visor.LeeTamArticulacionesBarras() - 1);
    } else {
        // Dividing by the factor used for growing makes one step down undo one step up, apart from
        // rounding: 1 goes to 1.2 and back to 1.
        visor.PonFactorCargas(visor.LeeFactorCargas() / 1.2f);
    }
    visor.Invalida();
}

// ------------------------------------------------------------ copy, paste

void TAccionesVista::Rellena() {
    // The undo step was taken by the grid transfer before the change.
    v.EstructuraARejillas();
    visor.Limites();
    visor.Invalida();
}

// Finds the element a key stands for: 1 is a node, 2 a bar and 3 a node load, which needs its
// hypothesis besides the node's number. Null means that the element no longer exists or that the
// type is unknown. The pointer is good only until the next grid transfer.
Base_Estructuras* TAccionesVista::Entidad(const Clave& c) const {
    TTodaLaEstructura& s = v.Estructura();
    switch (c.tipo) {
    case 1: return s.NudoPorNumero(c.numero);
    case 2: return s.BarraPorNumero(c.numero);
    case 3: return s.CargaNudoPorNudoEHipotesis(c.numero, c.hipotesis);
    default: return nullptr;
    }
}

void TAccionesVista::CopiaEnVista() {
    // The element highlighted last, remembered by number.
    const TEntidadAnterior& m = visor.UltimaMarca;
    copia_.reset();
    // Only an element still marked, and of a type that Entidad can find again, is taken. Anything
    // else leaves the copy empty, so a Ctrl+C with nothing marked also discards the previous copy.
    if (m.Marcada == 1 && m.Tipo >= 1 && m.Tipo <= 3) copia_ = Clave{m.Tipo, m.Numero, m.Hipotesis};
    Base_Estructuras* e = copia_ ? Entidad(*copia_) : nullptr;
    if (!e) copia_.reset();
    // The viewer gets the element itself, or null, and its copy state follows: it is on only when
    // there is something to paste.
    visor.EntidadMarcada = e;
    visor.PonEnCopia(e != nullptr);
}

// Returns true only when the viewer has pasted the element and the grids show it. Without a copy,
// or while a command is waiting, nothing is touched.
bool TAccionesVista::PegaEnVista() {
    if (!copia_ || v.OrdenEnCurso) return false;
    // The grids first: the copy lands on the structure the user sees, and
    // undo goes back to it.
    if (!v.RejillasAEstructura()) return false;
    // The transfer rebuilt the elements: the one to copy is found again by number.
    Base_Estructuras* e = Entidad(*copia_);
    // The user may have deleted the element's row since copying it. The copy is then dropped, so
    // later attempts stop at the first test.
    if (!e) {
        copia_.reset();
        visor.PonEnCopia(false);
        return false;
    }
    // Set anew at each paste, because a pointer taken before the transfer would refer to an
    // element that has been rebuilt.
    visor.EntidadCopia = e;
    visor.EnCopia = true;
    if (!visor.Pega()) return false;
    Rellena();
    return true;
}

void TAccionesVista::PegarKSEPortapapelesExecute() {
    if (v.PeticionPendiente || v.OrdenEnCurso) return;
    if (!v.RejillasAEstructura()) return;
    // The remembered number belongs to the structure about to be replaced and could name a
    // different element in the new one. It is forgotten even if the paste then fails.
    copia_.reset();
    if (!visor.PegarKSEPortapapeles()) return;
    // The grids are emptied only after the paste has succeeded, so a failed one leaves the user's
    // rows in place.
    v.VaciaRejillas();
    Rellena();
}

// Returning true consumes the key, so the viewer does not handle it as well; this holds even when
// the paste is refused. While a request is pending the keys go on to the viewer untouched.
bool TAccionesVista::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto != &visor || e->type() != QEvent::KeyPress || v.PeticionPendiente) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Only the presence of Ctrl is tested, so the combinations that add Shift or Alt are taken
    // too.
    if (!(k->modifiers() & Qt::ControlModifier)) return false;
    if (k->key() == Qt::Key_C) {
        CopiaEnVista();
        return true;
    }
    if (k->key() == Qt::Key_V) {
        PegaEnVista();
        return true;
    }
    return false;
}

// ----------------------------------------------------------- spatial switch

void TAccionesVista::EspacialwwCheckBoxClick() {
    // A second click arriving while the question or the transfer is running is ignored. Each way
    // out below must clear the flag, or the box would stop responding for good.
    if (guardaEspacial_) return;
    guardaEspacial_ = true;
    QCheckBox* caja = v.EspacialwwCheckBox;
    TTodaLaEstructura& s = v.Estructura();
    // An empty structure takes either kind as it is set.
    if (s.Nudos.empty()) {
        v.Refresca();
        guardaEspacial_ = false;
        return;
    }
    // The box shows the structure until the conversion is done.
    caja->setChecked(!caja->isChecked());
    // Conversion goes one way: for a spatial structure the box simply returns to its state,
    // without a question. The question precedes the transfer, so a "no" leaves the structure
    // alone. The literal is split after \xBF because the C that follows is a hexadecimal digit and
    // would be read as part of the escape.
    if (!s.ESTRUCTURAESPACIAL &&
        plataforma::PreguntaSiNo("\xBF" "Convertir la estructura plana en espacial?", false, "") &&
        v.RejillasAEstructura()) {
        v.Estructura().ConvierteAEspacial();
        Rellena();
        Informa("Conversi\xF3n realizada. Verifique los datos");
    }
    guardaEspacial_ = false;
}

// ------------------------------------------------------- transverse moments

void TAccionesVista::GeneraMomentosTransversales(int fila) {
    // Fills one row of the transverse grid: column 1 names the bar, and columns 4 and 5 receive
    // the moments at its first and second nodes. An empty bar cell, a cancelled form or an unknown
    // bar number leaves the row as it was.
    plataforma::Rejilla* r = v.RejillaEsfuerzosTransversales;
    const std::string barra = DeQString(AQString(r->Celda(1, fila)).trimmed());
    if (barra.empty()) {
        Informa("Debe introducir una barra");
        return;
    }
    TGenerarMomentosTransversalesFormulario f(v.Unidades().UnidadFuerza, &v);
    if (v.MuestraFormulario(f) != plataforma::mrOk) return;
    const TBarra* b = v.Estructura().BarraPorNumero(TextoAEntero(barra));
    if (!b) return;
    // The wall's wind on its loaded width, q = p·b, over a column fixed at its
    // foundation and held at its head: M = q·L²/8 at each end node it has.
    const double p = TextoAReal(f.PresionViento()), ancho = TextoAReal(f.AnchoCarga()), L = b->Longitud();
    // A pressure of 0.1 on a width of 5 over a length of 6 gives 0.1 · 5 · 36 / 8 = 2.25. The mask
    // keeps at most two decimals, so the structure receives the rounded value from the cell.
    const std::string M = plataforma::FormateaNumeroUsuario("0.##", p * ancho * L * L / 8);
    // The grid's events are held back while several cells change. The former value is kept and put
    // back, instead of a plain true, so a caller that had already turned them off finds them off.
    const bool eventos = std::exchange(v.EventosRejillaActivos, false);
    // Zeros go in first, so an end without a node does not keep a moment from an earlier run.
    r->FijaCelda(4, fila, "0");
    r->FijaCelda(5, fila, "0");
    if (b->NudoI) r->FijaCelda(4, fila, M);
    if (b->NudoJ) r->FijaCelda(5, fila, M);
    v.EventosRejillaActivos = eventos;
    v.RejillasAEstructura();
}
