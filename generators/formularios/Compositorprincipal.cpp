/*
 * Composes one structure out of copies of structure files, moved according to one grid or turned
 * according to the other. Generar reads the grids, Compone rebuilds `estructura_` from nothing,
 * and the viewer, which only borrows that structure, is then refreshed. The result can be saved to
 * a file, or the form closes with mrCopiarSalir to tell the caller that the structure is wanted.
 * The actions and the status bar follow the node count of the same structure.
 */
#include "generators/formularios/Compositorprincipal.h"

#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Parametros.h"
#include "model/TrazelRizivOZU.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"
#include "viewer/DialogosKSE.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <fstream>
#include <sstream>

using plataforma::AQString;
using plataforma::EditorColumna;

namespace {

constexpr char kFiltro[] = "Ficheros KSE|*.KSE";
// Limits typing to an optional sign, digits and up to two decimals after a point or comma: "-3,25"
// passes, "1.234" does not. An empty cell or a lone sign also matches, as they occur while typing.
constexpr char kReal[] = "^-?[0-9]*([.,][0-9]{0,2})?$";

// The complaints the reader left in error.log, one a line.
std::string QuejasLectura() {
    // A missing log needs no test: the first getline fails and the result is an empty text, which
    // adds nothing to the warning.
    std::ifstream f(std::filesystem::path(DISPBBB().DirectorioPrograma()) / "error.log", std::ios::binary);
    std::string linea, todo;
    // Ten lines at most, so that a badly damaged file does not give an endless message.
    for (int n = 0; std::getline(f, linea) && n < 10; ++n) {
        // The file is opened in binary mode, which leaves the carriage return of a Windows line
        // end in place.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        todo += "\n" + linea;
    }
    return todo;
}

}  // namespace

// `ajustes` may be null; when given, it is copied into the viewer. The structure belongs to the
// form and is initialised here before the viewer and the status timer use it.
TCompositorPrincipalFormulario::TCompositorPrincipalFormulario(QWidget* propietario, int creacion,
                                                               const TTrazelRizivOZU* ajustes)
    : Formulario(propietario), estructura_(std::make_unique<TTodaLaEstructura>()), creacion_(creacion) {
    setObjectName("TCompositorPrincipalFormulario");
    FijaTitulo("Compositor de Estructuras");
    estructura_->Inicializa();

    auto* menus = new QMenuBar(this);
    auto* barra = new QToolBar(this);
    GuardarFicheroAction = new QAction(AQString("&Guardar Fichero de Estructura"), this);
    GuardarFicheroAction->setObjectName("GuardarFicheroAction");
    CopiarSalirAction = new QAction(AQString("Copiar y Salir"), this);
    CopiarSalirAction->setObjectName("CopiarSalirAction");
    CopiarSalirAction->setToolTip(AQString("Copiar y volver al programa"));
    CerrarAction = new QAction(AQString("&Cerrar"), this);
    CerrarAction->setObjectName("CerrarAction");
    AyudaAction = new QAction(AQString("Ayuda"), this);
    AyudaAction->setObjectName("AyudaAction");
    AcercaAction = new QAction(AQString("Acerca ..."), this);
    AcercaAction->setObjectName("AcercaAction");
    QMenu* fichero = menus->addMenu(AQString("Fichero"));
    fichero->addAction(GuardarFicheroAction);
    fichero->addAction(CerrarAction);
    QMenu* ayuda = menus->addMenu(AQString("Ayuda"));
    ayuda->addAction(AyudaAction);
    ayuda->addSeparator();
    ayuda->addAction(AcercaAction);
    barra->addAction(GuardarFicheroAction);
    barra->addSeparator();
    barra->addAction(CopiarSalirAction);
    barra->addAction(CerrarAction);
    connect(GuardarFicheroAction, &QAction::triggered, this, [this] { GuardarFicheroActionExecute(); });
    // Closes with a result of its own, so the caller can tell this exit from Cerrar, which gives
    // mrCancel.
    connect(CopiarSalirAction, &QAction::triggered, this, [this] { FijaResultadoModal(mrCopiarSalir); });
    connect(CerrarAction, &QAction::triggered, this, [this] { FijaResultadoModal(plataforma::mrCancel); });
    connect(AyudaAction, &QAction::triggered, this, [this] { AyudaActionExecute(); });
    connect(AcercaAction, &QAction::triggered, this, [this] { AcercaActionExecute(); });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Builds either grid with four rows. A double click and the cell button both lead to
    // EligeFichero, which sorts out the column.
    auto rejilla = [this](const char* nombre, std::vector<plataforma::ColumnaRejilla> columnas) {
        auto* g = new plataforma::Rejilla(PageControl1);
        g->setObjectName(nombre);
        g->FijaColumnas(std::move(columnas));
        g->FijaFilas(4);
        g->setToolTip(AQString("Doble clic en \"Fichero\" para elegir el fichero de estructura"));
        connect(g, &plataforma::Rejilla::DobleClicCelda, this, [this, g](int c, int f) { EligeFichero(g, c, f); });
        connect(g, &plataforma::Rejilla::BotonPulsado, this, [this, g](int c, int f) { EligeFichero(g, c, f); });
        return g;
    };
    // The order of the columns must agree with the column constants through which Compone reads
    // the cells.
    tsGrid1 = rejilla("tsGrid1", {{"Fichero", EditorColumna::Texto, "", {}, true, 260},
                                  {"Origen x", EditorColumna::Texto, kReal, {}, true, 70},
                                  {"Origen y", EditorColumna::Texto, kReal, {}, true, 70},
                                  {"Origen z", EditorColumna::Texto, kReal, {}, true, 70},
                                  {"Delta x", EditorColumna::Texto, kReal, {}, true, 70},
                                  {"Delta y", EditorColumna::Texto, kReal, {}, true, 70},
                                  {"Delta z", EditorColumna::Texto, kReal, {}, true, 70},
                                  {"Nº Total Módulos", EditorColumna::Texto, "^[0-9]{0,4}$", {}, true, 110}});
    tsGrid2 = rejilla("tsGrid2", {{"Fichero", EditorColumna::Texto, "", {}, true, 260},
                                  {"Angulo de Rotación", EditorColumna::Texto, kReal, {}, true, 120},
                                  {"Nº Total Módulos", EditorColumna::Texto, "^[0-9]{0,4}$", {}, true, 110}});
    // Rows count from 1. A translation row starts with 0 modules, so naming a file there adds
    // nothing until a count is typed; a rotation row starts with 1 and gives a single unturned
    // copy.
    for (int f = 1; f <= 4; ++f) {
        for (int c = cOrigenX; c <= cDeltaZ; ++c) tsGrid1->FijaCelda(c, f, "0");
        tsGrid1->FijaCelda(cModulos, f, "0");
        tsGrid2->FijaCelda(cAngulo, f, "0");
        tsGrid2->FijaCelda(cRModulos, f, "1");
    }
    PageControl1->addTab(tsGrid1, AQString("Traslación"));
    PageControl1->addTab(tsGrid2, AQString("Rotación"));
    PageControl1->setMaximumHeight(190);
    GenerarButton = new plataforma::Boton("Generar", this);
    GenerarButton->setObjectName("GenerarButton");
    connect(GenerarButton, &plataforma::Boton::Click, this, [this] { GenerarButtonClick(); });

    RizivOZU1 = new TRizivOZU(this);
    RizivOZU1->setObjectName("RizivOZU1");
    RizivOZU1->setMinimumSize(600, 320);
    // The caller's settings go in first, because the lines below override some of them: the
    // composer shows the model without grid, numbering or section texts.
    if (ajustes) RizivOZU1->Ajustes = *ajustes;
    RizivOZU1->Ajustes.MostrarRejilla = false;
    RizivOZU1->Ajustes.EspaciadoRejilla = 0;
    RizivOZU1->PonMostrarBetaBarras(false);
    RizivOZU1->PonMostrarGruposBarras(false);
    RizivOZU1->PonNumeraBarras(false);
    RizivOZU1->PonNumeraNudos(false);
    RizivOZU1->PonMostrarTextoSeccionesBarras(false);
    RizivOZU1->AsignaEstructura(estructura_.get());

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Polls the counts twice a second, so the code that changes the structure need not report to
    // the status bar. The timer is a child of the form and ends with it.
    auto* reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, [this] {
        StatusBar1->showMessage(AQString("Nudos: " + std::to_string(estructura_->TotalNudos()) +
                                         "   Barras: " + std::to_string(estructura_->TotalBarras())));
    });
    reloj->start(500);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(PageControl1, 1);
    arriba->addWidget(GenerarButton, 0, Qt::AlignTop);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setMenuBar(menus);
    l->addWidget(barra);
    l->addLayout(arriba);
    l->addWidget(RizivOZU1, 1);
    l->addWidget(StatusBar1);
    // With an owner the form takes its size and is centred on it; without one it uses a fixed
    // size.
    if (auto* dueno = qobject_cast<QWidget*>(parent())) {
        resize(dueno->size());
        move(dueno->geometry().center() - rect().center());
    } else {
        resize(960, 680);
    }
    ActualizaAcciones();
}

// The members, and with them the structure, are destroyed before the base class deletes the child
// widgets. Without this the viewer would still point to a deleted structure.
TCompositorPrincipalFormulario::~TCompositorPrincipalFormulario() { RizivOZU1->AsignaEstructura(nullptr); }

// An empty structure cannot be handed over. To be called after each change of the structure; here
// the constructor and GenerarButtonClick do it.
void TCompositorPrincipalFormulario::ActualizaAcciones() { CopiarSalirAction->setEnabled(estructura_->TotalNudos() > 0); }

void TCompositorPrincipalFormulario::EligeFichero(plataforma::Rejilla* rejilla, int columna, int fila) {
    // The file is in column 1 of both grids; a double click on a number is ignored.
    if (columna != 1) return;
    TOpenKSEDialog d(this);
    d.FijaFiltro(kFiltro);
    d.setDefaultSuffix("KSE");
    // A cancelled dialog leaves the cell as it was.
    if (d.Execute()) rejilla->FijaCelda(1, fila, d.Fichero());
}

// Each translation row: n copies at origin + (m − 1)·delta; each rotation row:
// n copies turned by −(l − 1)·angle about the vertical axis Y. A file that
// cannot be read whole is left out, with the reader's complaints.
void TCompositorPrincipalFormulario::Compone(bool planasAEspaciales) {
    // Starting from an empty structure lets Generar be pressed again without adding to the earlier
    // result.
    estructura_->Inicializa();
    std::vector<std::string> fallidos;
    // Reads one file into `s`, returning true on success, for which LeeFichero gives 0. If asked,
    // a plane file is converted to its spatial form before it is moved, turned or merged.
    auto lee = [&](const std::string& nombre, TTodaLaEstructura& s) {
        if (s.LeeFichero(nombre) == 0) {
            if (planasAEspaciales && !s.ESTRUCTURAESPACIAL) s.ConvierteAEspacial();
            return true;
        }
        // A file named in several rows is reported once per composition.
        if (std::find(fallidos.begin(), fallidos.end(), nombre) == fallidos.end()) {
            fallidos.push_back(nombre);
            plataforma::Notificacion().Muestra(
                "", "El fichero " + nombre + " no se ha podido leer y no se incluye en la estructura." + QuejasLectura(),
                plataforma::TipoMensaje::Aviso);
        }
        return false;
    };
    for (int f = 1; f <= tsGrid1->Filas(); ++f) {
        const std::string nombre = Recorta(tsGrid1->Celda(cFichero, f));
        if (nombre.empty()) continue;
        const int n = TextoAEntero(tsGrid1->Celda(cModulos, f));
        auto v = [&](int c) { return TextoARealLocal(tsGrid1->Celda(c, f)); };
        for (int m = 1; m <= n; ++m) {
            // Each copy starts from a fresh read into a new object, so nothing done to one copy
            // carries over to the next.
            TTodaLaEstructura s;
            // A file that fails is not tried again for the remaining modules of its row; the next
            // row goes on.
            if (!lee(nombre, s)) break;
            // The first copy lands on the origin itself. With origin 2 and delta 5 in x, the third
            // copy is moved by 2 + 2·5 = 12.
            estructura_->FusionaEstructura(s, v(cOrigenX) + (m - 1) * v(cDeltaX), v(cOrigenY) + (m - 1) * v(cDeltaY),
                                          v(cOrigenZ) + (m - 1) * v(cDeltaZ));
        }
    }
    for (int f = 1; f <= tsGrid2->Filas(); ++f) {
        const std::string nombre = Recorta(tsGrid2->Celda(cRFichero, f));
        if (nombre.empty()) continue;
        const int n = TextoAEntero(tsGrid2->Celda(cRModulos, f));
        const float angulo = TextoARealLocal(tsGrid2->Celda(cAngulo, f));
        for (int l = 1; l <= n; ++l) {
            TTodaLaEstructura s;
            if (!lee(nombre, s)) break;
            // The first copy is not turned. With an angle of 30 the copies get 0, −30 and −60. The
            // turn is made on the copy before merging, so what is already composed does not move.
            s.GiraEjeY(-(l - 1) * angulo);
            estructura_->FusionaEstructura(s, 0, 0, 0);
        }
    }
    // The flag is worked out from the result and not taken from the files: one node with Z other
    // than 0 makes the whole structure spatial, so plane files shifted in z count as well.
    estructura_->ESTRUCTURAESPACIAL = false;
    for (const auto& n : estructura_->Nudos)
        if (n->Z != 0) estructura_->ESTRUCTURAESPACIAL = true;
}

// Composes once and looks at the result; only a spatial result that still has plane support codes
// is composed a second time. The viewer is refreshed after the final pass.
void TCompositorPrincipalFormulario::GenerarButtonClick() {
    Compone(false);
    // A plane file among spatial copies: its support codes read as six digits
    // would free the ground nodes, so it is composed again in its spatial form.
    if (estructura_->ESTRUCTURAESPACIAL) {
        bool mezcla = false;
        // A code from 1 to 999 has at most three digits, the plane form; 0 means no support and
        // says nothing about the form.
        for (const auto& n : estructura_->Nudos)
            if (n->TIPOCOACCION != 0 && n->TIPOCOACCION < 1000) mezcla = true;
        if (mezcla) {
            // The current notifier is remembered so that it can be put back. `callado` is a local
            // object, so it must be uninstalled before this block ends.
            auto* antes = &plataforma::Notificacion();
            plataforma::NotificadorGuion callado;  // the complaints were shown the first time
            plataforma::InstalaNotificador(&callado);
            Compone(true);
            plataforma::InstalaNotificador(antes);
            // Compone sets the flag from the Z coordinates alone; it is set again here because the
            // files were converted to spatial form.
            estructura_->ESTRUCTURAESPACIAL = true;
        }
    }
    // The pointer is the same as before but the contents are new, so the structure is assigned
    // again before the limits are computed and the view is drawn.
    RizivOZU1->AsignaEstructura(estructura_.get());
    RizivOZU1->PonCaballera(estructura_->ESTRUCTURAESPACIAL);
    RizivOZU1->Limites();
    RizivOZU1->update();
    ActualizaAcciones();
}

void TCompositorPrincipalFormulario::GuardarFicheroActionExecute() {
    TSaveKSEDialog d(this);
    d.FijaFiltro(kFiltro);
    d.setDefaultSuffix("KSE");
    // Proposes the name of the last successful save.
    d.FijaNombre(ultimoFichero_);
    d.ConfirmaSobreescribir(true);
    if (!d.Execute()) return;
    // Any result other than 0 is a failure: the user is told and the remembered name stays
    // unchanged.
    if (estructura_->GrabaFichero(d.Fichero()) != 0) {
        plataforma::Notificacion().Muestra("", "No he podido grabar el fichero " + d.Fichero(),
                                          plataforma::TipoMensaje::Aviso);
        return;
    }
    ultimoFichero_ = d.Fichero();
}

std::filesystem::path TCompositorPrincipalFormulario::PaginaAyuda() {
    return std::filesystem::path(DISPBBB().DirectorioPrograma()) / "ayuda" / "compositor.html";
}

void TCompositorPrincipalFormulario::AyudaActionExecute() {
    const std::filesystem::path pagina = PaginaAyuda();
    // The page is opened only if the file exists; a missing page and a failed opening end in the
    // same message.
    if (!std::filesystem::is_regular_file(pagina) || !plataforma::AbreDocumento(pagina))
        plataforma::Notificacion().Muestra("", "No se puede mostrar la ayuda " + pagina.string(),
                                          plataforma::TipoMensaje::Aviso);
}

void TCompositorPrincipalFormulario::AcercaActionExecute() {
    TCompositorKseAbout a(this);
    a.MuestraModal();
}

TCompositorKseAbout::TCompositorKseAbout(QWidget* propietario) : Formulario(propietario) {
    setObjectName("TCompositorKseAbout");
    FijaTitulo("Acerca");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // This viewer is never shown: it is created only because showEvent reads the version number
    // from it.
    visor_ = new TRizivOZU(this);
    visor_->hide();
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(AQString("Compositor de Estructuras"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    l->addWidget(new QLabel(AQString("Compositor de ficheros KSE"), this));
    VersionLabel = new QLabel(this);
    VersionLabel->setObjectName("VersionLabel");
    l->addWidget(VersionLabel);
    auto* ok = new plataforma::Boton("OK", this, plataforma::mrOk);
    l->addWidget(ok, 0, Qt::AlignRight);
}

// Writes the version just before the box appears, with two decimals, and then lets the base class
// handle the event.
void TCompositorKseAbout::showEvent(QShowEvent* e) {
    VersionLabel->setText(AQString("Versión " + plataforma::FormateaNumero("#0.00", visor_->Version)));
    Formulario::showEvent(e);
}
