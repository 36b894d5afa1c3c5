/*
 * Builds the main window and joins the viewer, the tabbed grids, the actions and the structure
 * they show. The constructor works in a needed order: settings and tables, then viewer and pages,
 * then the actions, which the menus and page commands look up by name. What the user types lives
 * in the grids until RejillasAEstructura takes it into the structure, and EstructuraARejillas
 * writes the structure back to them; a change of units and a closing both need that taking first.
 * A timer keeps the actions' enabled state in step with a rule table.
 */
#include "mainwindow/FerriscaPrincipal.h"
#include "mainwindow/OrdenesGeneradores.h"
#include "mainwindow/OrdenesTablasMateriales.h"

#include "mainwindow/AccionesVista.h"
#include "mainwindow/Edicion.h"
#include "mainwindow/PanelesLaterales.h"
#include "mainwindow/FicherosEstructura.h"
#include "mainwindow/InstalacionTablas.h"
#include "mainwindow/PuenteVentanaPrincipal.h"

#include "mainwindow/ColumnasRejillas.h"
#include "model/Parametros.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Biblioteca.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QFile>
#include <QtCore/QSignalBlocker>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

using plataforma::AQString;
using plataforma::DeQString;
using plataforma::Rejilla;

namespace {


// When each action is enabled; `hay`: no command runs and the structure has nodes;
// `SinOrden`: no command runs. ZoomPila: the view has a zoom to go back to;
// ConNudos: the structure has nodes (a running command does not matter);
// ConVistas: it has stored views.
enum class Regla { Hay, HayPlana, NoHay, SinOrden, PeticionLibre, Deshacer, Rehacer, Siempre, ZoomPila, ConNudos, ConVistas };

// One row of the enabling table. The name goes through Accion, which throws when it is not
// registered, so the action must exist before ActualizaAcciones first runs at the end of the
// constructor.
struct ReglaAccion {
    const char* accion;
    Regla regla;
    // Also disabled while the prompt waits for the user.
    bool sinPeticion;
};

// An action without a row, such as "AnadirAction", is left alone by ActualizaAcciones. Give an
// action one row at most, since two would set its state in turn on every pass. Example: a
// structure with nodes is shown, no command runs and the prompt waits. Regla::Hay then holds for
// "GuardarFicheroAction" and "CalcularAction" alike, but the second goes off because its row has
// sinPeticion set.
const ReglaAccion kReglas[] = {
    {"GuardarComoAction", Regla::Hay, false},
    {"GuardarFicheroAction", Regla::Hay, false},
    {"CalcularAction", Regla::Hay, true},
    {"ValidarEstructuraAction", Regla::Hay, true},
    {"EsquemaDeLaEstructurayCargasAction", Regla::HayPlana, false},
    {"AlzadoEstructuraAction", Regla::HayPlana, false},
    {"VisualizarGraficamenteResultadosAction", Regla::HayPlana, false},
    {"ExportaEsquemaDXFAction", Regla::Hay, false},
    {"ExportaAcisAction", Regla::Hay, false},
    {"ExportaLumbrixAction", Regla::Hay, false},
    {"VisualizacionSolidaEstructuraAction", Regla::Hay, false},
    {"CargasNormaMotorAction", Regla::HayPlana, true},
    {"CargasNormaAction", Regla::HayPlana, true},
    {"GeneraCombinacionesAction", Regla::Hay, true},
    {"TemperaturaAction", Regla::Hay, true},
    {"SeleccionListadosAction", Regla::Hay, true},
    {"DXFAction", Regla::NoHay, true},
    {"ImportarLumbrixAction", Regla::NoHay, false},
    // The generators also serve with a structure shown: the typology generator
    // merges into it, and each asks before replacing it.
    {"CompositorEstructurasAction", Regla::SinOrden, true},
    {"GeneradorTipologiasAction", Regla::SinOrden, true},
    {"GeneradorModelosConstructivosAction", Regla::SinOrden, false},
    {"AbrirCopiaFicheroAction", Regla::PeticionLibre, false},
    {"ConfiguraDirectoriosAction", Regla::Siempre, true},
    {"InstalarTablasCabinetAction", Regla::Siempre, true},
    {"EditaTablasAction", Regla::NoHay, false},
    {"EditaMaterialesAction", Regla::NoHay, false},
    {"CerrarAction", Regla::PeticionLibre, false},
    {"AbrirFicheroAction", Regla::PeticionLibre, false},
    {"NuevaEstructuraAction", Regla::PeticionLibre, false},
    {"DeshacerAction", Regla::Deshacer, true},
    {"RehacerAction", Regla::Rehacer, true},
    {"RedibujaAction", Regla::Siempre, false},
    {"VisualizacionDeformadasCargasAction", Regla::Hay, true},
    {"VisualizaResultadosSinFormatoAction", Regla::Hay, true},
    {"MemoriaResultadosConFormatoAction", Regla::Hay, true},
    {"PalmettaBlockAction", Regla::Hay, true},
    {"CopiarImagenAction", Regla::Hay, false},
    {"CopiarImpresoraAction", Regla::Hay, false},
    {"CopiarDXFAction", Regla::Hay, false},
    {"CopiarEMFAction", Regla::Hay, false},
    {"CopiarKSEPortapapeles", Regla::Hay, true},
    {"PegarKSEPortapapelesAction", Regla::PeticionLibre, true},
    {"V3DAction", Regla::Hay, false},
    {"Giro3DAction", Regla::Hay, false},
    {"ZoomAnteriorAction", Regla::ZoomPila, false},
    {"AlmacenaVistaAction", Regla::ConNudos, false},
    {"RestauraVistaAction", Regla::ConVistas, false},
    {"MRU1", Regla::PeticionLibre, false},
    {"MRU2", Regla::PeticionLibre, false},
    {"MRU3", Regla::PeticionLibre, false},
    {"MRU4", Regla::PeticionLibre, false},
    {"MRU5", Regla::PeticionLibre, false},
};

// The name serves twice, as the key in Acciones and as the Qt object name. An empty shortcut means
// none, and "&" in the text marks the access key of the menu entry.
struct DefinicionAccion {
    const char* nombre;
    const char* texto;
    const char* atajo;
};

// A row makes the action exist and no more: its command is connected by name elsewhere, and its
// place comes from the lists in CreaMenus. The order of the rows does not set the order of the
// menus.
const DefinicionAccion kAcciones[] = {
    {"NuevaEstructuraAction", "&Nueva Estructura", "Ctrl+N"},
    {"AbrirFicheroAction", "&Abrir Fichero", "Ctrl+O"},
    {"GuardarFicheroAction", "&Guardar Fichero", "Ctrl+S"},
    {"GuardarComoAction", "Guardar &como ...", ""},
    {"CerrarAction", "&Cerrar", ""},
    {"DeshacerAction", "Deshacer", "Ctrl+Z"},
    {"RehacerAction", "Rehacer", "Ctrl+Y"},
    {"RedibujaAction", "Redibuja", "F5"},
    {"CalcularAction", "Calcular", "F9"},
    {"ValidarEstructuraAction", "Validar estructura", ""},
    {"EsquemaDeLaEstructurayCargasAction", "Esquema de la Estructura y Cargas", ""},
    {"AlzadoEstructuraAction", "Alzado de la Estructura", ""},
    {"PlantaDeCubiertaAction", "Planta de Cubierta", ""},
    {"PlantaDeCimentacionAction", "Planta de Cimentación", ""},
    {"VisualizacionSolidaEstructuraAction", "Visualización Sólida de la Estructura", ""},
    {"BarrasFueraNormaAction", "Barras Fuera Norma", ""},
    {"MostrarRefuerzosAction", "Mostrar/Ocultar los refuerzos de barras", ""},
    {"CargasNormaMotorAction", "Cargas de norma de la nave (motor de cálculo)", ""},
    {"CargasNormaAction", "Generar cargas de norma", ""},
    {"GeneraHipotesisAction", "Generar automáticamente las hipótesis", ""},
    {"GeneraCombinacionesAction", "Generar automáticamente las combinaciones de hipótesis", ""},
    {"CalculoRapidoCorreasAction", "Cálculo rápido de correas", ""},
    {"AbrirCopiaFicheroAction", "Abrir Copia de Fichero", ""},
    {"DXFAction", "Importar DXF", ""},
    {"ImportarLumbrixAction", "Importar Lumbrix", ""},
    {"ExportaLumbrixAction", "Exportar a Lumbrix", ""},
    {"ExportaAcisAction", "Exportar como Acis/SAT", ""},
    {"ExportaEsquemaDXFAction", "Exportar Esquema a DXF", ""},
    {"ConfiguracionFicherosDXFAction", "Configuración Ficheros DXF", ""},
    {"CompositorEstructurasAction", "Compositor de Estructuras", ""},
    {"GeneradorTipologiasAction", "Generador de Tipologías", ""},
    {"GeneradorModelosConstructivosAction", "Modelos Constructivos", ""},
    {"EditaTablasAction", "Editar Secciones de Barras", ""},
    {"EditaMaterialesAction", "Materiales", ""},
    {"ConfiguraDirectoriosAction", "Configurar Directorios", ""},
    {"ConfigurarAction", "Configurar Colores", ""},
    {"InstalarTablasCabinetAction", "Instalar tablas de perfiles desde un fichero CAB...", ""},
    {"TemperaturaAction", "Temperatura", ""},
    {"VentanaHipotesisAction", "Mostar/Ocultar Hipótesis de Carga", ""},
    {"SeleccionListadosAction", "Selección de Listados", ""},
    {"HelpContents2", "&General", ""},
    {"Manual2DAction", "Manual 2D", ""},
    {"Manual3DAction", "Manual 3D", ""},
    {"TipDelDiaAction", "Consejo del día", ""},
    {"ComprobarActualizacionesAction", "Comprobar Actualizaciones", ""},
    {"AcercaAction", "Acerca...", ""},
    {"SistemaTecnicoAction", "Sistema Técnico", ""},
    {"SistemaInternacionalAction", "Sistema Internacional", ""},
    {"AnadirAction", "Añadir", ""},
    {"BorrarAction", "Borrar", ""},
    {"RestauraVistaAction", "Gestor de vistas...", ""},
    {"VisualizacionDeformadasCargasAction", "Visualización de Deformadas, Esfuerzos, Tensiones, Pandeo y Dinámico", "F10"},
    {"VisualizaResultadosSinFormatoAction", "Visualiza Resultados sin Formato", "F11"},
    {"MemoriaResultadosConFormatoAction", "Memoria de Resultados con Formato", ""},
    {"PalmettaBlockAction", "Visualizar Resultados en Wordpad", ""},
    {"VisualizarGraficamenteResultadosAction", "Visualizar Gráficamente Resultados", ""},
    {"ListadosSinCabeceraAction", "Listados sin cabecera", ""},
    {"MostrarCargasBarrasAction", "Cargas en barras", ""},
    {"MostrarCargasNudosAction", "Cargas en nudos", ""},
    {"MostrarTextosCargasAction", "Valores de las cargas", ""},
    {"MostrarNumeracionNudosAction", "Numeración de nudos", ""},
    {"MostrarNumeracionBarrasAction", "Numeración de barras", ""},
    {"ZoomLimitesAction", "Zoom límites", "Ctrl+L"},
    {"ZoomAnteriorAction", "Zoom Anterior", ""},
    {"ZoomMasAction", "Zoom X 1.1", "Ctrl++"},
    {"ZoomMenosAction", "Zoom / 1.1", "Ctrl+-"},
    // The data-table files of the grid pages, in their side panels.
    {"CombinacionFileOpen", "&Abrir...", ""},
    {"CombinacionFileSaveAs", "Guardar &Como...", ""},
    {"ValoresCalculoFileOpen", "&Open...", ""},
    {"ValoresCalculoFileSaveAs", "Save &As...", ""},
    {"PreciosFileOpen", "&Open...", ""},
    {"PreciosFileSaveAs", "Save &As...", ""},
    {"HipotesisLee", "&Abrir...", ""},
    {"HipotesisGraba", "Guardar como ...", ""},
    // The recent files at the foot of "Archivo", shown when the menu opens.
    {"MRU1", "", ""},
    {"MRU2", "", ""},
    {"MRU3", "", ""},
    {"MRU4", "", ""},
    {"MRU5", "", ""},
};

// The id is what the group's checkedId() returns, so it carries the meaning of the choice and the
// text can change freely. The layout gives the button its parent widget; the group keeps its
// buttons exclusive but does not own them.
QRadioButton* Radio(QButtonGroup* grupo, QLayout* l, const char* texto, int id) {
    auto* b = new QRadioButton(AQString(texto));
    grupo->addButton(b, id);
    l->addWidget(b);
    return b;
}

// The code is stored as the item's data, apart from its position. The list for Beta0wwDBComboBox,
// for instance, has the codes 5, 7 and 8 at positions 0, 1 and 2, so a choice must be read with
// currentData() and set through findData(), not by index.
void ItemsCodigo(QComboBox* combo, std::initializer_list<std::pair<const char*, int>> items) {
    for (const auto& [texto, codigo] : items) combo->addItem(AQString(texto), codigo);
}

}  // namespace

// ---------------------------------------------------------------- creation

TFerriscaPrincipalFormulario::TFerriscaPrincipalFormulario(bool conShift, QWidget* padre)
    : QMainWindow(padre), estructura_(std::make_unique<TTodaLaEstructura>()), unidades_(0) {
    setObjectName("FerriscaPrincipalFormulario");
    setWindowTitle(AQString("Lignova 2008"));

    // Read before anything else is built, because the viewer takes its unit system from these
    // settings and CreaAcciones takes the check of "ListadosSinCabeceraAction".
    ajustes_.Lee();
    DISPBBB disposicion;
    carpetaTablas_ = disposicion.DirectorioTablas();
    // Without a stored layout the tables installed beside the program serve.
    if (carpetaTablas_.empty()) carpetaTablas_ = plataforma::CarpetaPrograma() + "TABLAS/";
    // From here on the folder ends with a slash, whichever of the two places it came from. The
    // test for empty comes first because back() on an empty string is undefined.
    if (!carpetaTablas_.empty() && carpetaTablas_.back() != '/') carpetaTablas_ += '/';
    // Each step of the start goes to the start-up log before it runs: a start
    // that fails shows in the log where it stopped.
    GrabaLogArranque("Creando Toda la Estructura");
    GrabaLogArranque("Creando Todos los materiales");
    GrabaLogArranque("Creando Todos los Materiales");
    materiales_ = std::make_unique<TTodosLosMateriales>(1, carpetaTablas_);
    GrabaLogArranque("Creando Todas las Tablas");
    tablas_ = std::make_unique<TTodasLasTablas>(carpetaTablas_);
    tablas_->BuscaTablas();
    GrabaLogArranque("Creando MRU");

    RizivOZU1 = new TRizivOZU;
    RizivOZU1->setObjectName("RizivOZU1");
    RizivOZU1->setProperty("Etiqueta", 1);
    RizivOZU1->SistemaUnidades = ajustes_.SistemaUnidades;
    // The viewer works on the structure through a plain pointer while estructura_ owns it. That is
    // why the destructor has to take the pointer away again.
    RizivOZU1->AsignaEstructura(estructura_.get());
    RizivOZU1->setMinimumHeight(120);
    // Sends the viewer's events through eventFilter first, which refits the drawing when the
    // viewer changes size.
    RizivOZU1->installEventFilter(this);

    GrabaLogArranque("Ajustando páginas");
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName("PageControl1");
    PageControl1->setProperty("Etiqueta", 2);
    // The form pages scroll inside the window: what they show ("Situación de
    // incendio" opens more fields) never widens it past the screen.
    const auto desplazable = [](QWidget* pagina) {
        auto* area = new QScrollArea;
        area->setWidget(pagina);
        // The page takes the width and height of its tab and scroll bars appear only when its
        // minimum size does not fit. Without this the page would keep its own size inside the
        // area.
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        return area;
    };
    // The index of a tab is compared with the page constants (pNudos, pCombinaciones and so on) in
    // the page commands, in PageControl1Change and in keyPressEvent. A page added, removed or
    // moved here needs the same change in those constants.
    PageControl1->addTab(desplazable(CreaPaginaGeneral()), AQString("General"));
    RejillaNudos = CreaRejilla("RejillaNudos", columnas::Nudos(), 1);
    RejillaBarras = CreaRejilla("RejillaBarras", columnas::Barras(), 2);
    RejillaHipotesisCarga = CreaRejilla("RejillaHipotesisCarga", columnas::Hipotesis(), 0);
    RejillaCargasNudos = CreaRejilla("RejillaCargasNudos", columnas::CargasNudos(), 1);
    RejillaCargasBarras = CreaRejilla("RejillaCargasBarras", columnas::CargasBarras(), 2);
    RejillaCombinaciones = CreaRejilla("RejillaCombinaciones", columnas::Combinaciones(), 1);
    RejillaCombinaciones->PermiteMoverFilas(true);
    RejillaZapatas = CreaRejilla("RejillaZapatas", columnas::Zapatas(), 2);
    RejillaValoresCalculo = CreaRejilla("RejillaValoresCalculo", columnas::ValoresCalculo(), 0);
    RejillaEsfuerzosTransversales = CreaRejilla("RejillaEsfuerzosTransversales", columnas::EsfuerzosTransversales(), 0);
    RejillaPrecios = CreaRejilla("RejillaPrecios", columnas::Precios(), 0);
    RejillaFlechas = CreaRejilla("RejillaFlechas", columnas::Flechas(), 0);
    for (Rejilla* r : {RejillaValoresCalculo, RejillaPrecios, RejillaNudos}) r->ColorAlterno = QColor();
    PageControl1->addTab(RejillaNudos, AQString("Nudos"));
    PageControl1->addTab(RejillaBarras, AQString("Barras"));
    PageControl1->addTab(RejillaHipotesisCarga, AQString("Hipótesis de carga"));
    PageControl1->addTab(RejillaCargasNudos, AQString("Cargas Nudos"));
    PageControl1->addTab(RejillaCargasBarras, AQString("Cargas Barras"));
    PageControl1->addTab(RejillaCombinaciones, AQString("Combinaciones / Pandeo / Dinámico"));
    PageControl1->addTab(RejillaZapatas, AQString("Zapatas"));
    PageControl1->addTab(RejillaValoresCalculo, AQString("V. Cálculo"));
    PageControl1->addTab(RejillaEsfuerzosTransversales, AQString("Esf. Transversales"));
    PageControl1->addTab(RejillaPrecios, AQString("Precios"));
    PageControl1->addTab(RejillaFlechas, AQString("Flechas"));
    PageControl1->addTab(desplazable(CreaPaginaVigaCarril()), AQString("Viga Carril"));
    PageControl1->addTab(desplazable(CreaPaginaCorreas()), AQString("Correas"));
    // These two grids serve as forms: a fixed number of rows, no heading, and a label in column 1
    // of each row.
    RejillaValoresCalculo->horizontalHeader()->hide();
    RejillaPrecios->horizontalHeader()->hide();
    RejillaValoresCalculo->FijaFilas(9);
    RejillaPrecios->FijaFilas(6);
    // Grid rows and columns count from 1 and the label arrays from 0, so row 1 shows label 0 and
    // row 6 label 5. The array needs at least as many labels as the grid has rows.
    for (int f = 1; f <= 6; ++f) RejillaPrecios->FijaCelda(1, f, columnas::EtiquetasPrecios[f - 1]);
    for (int f = 1; f <= 9; ++f) RejillaValoresCalculo->FijaCelda(1, f, columnas::EtiquetasValoresCalculo[f - 1]);
    // Connected after the grids exist, since the slot reads two of them. Qt signals a change of
    // page as soon as the first tab is added, and that signal is not wanted here.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFerriscaPrincipalFormulario::PageControl1Change);

    Divisor = new QSplitter(Qt::Vertical);
    Divisor->setObjectName("Divisor");
    Divisor->addWidget(RizivOZU1);
    Divisor->addWidget(PageControl1);
    // Spare height is shared 3 to 2 between the drawing and the pages; the indices follow the
    // order of the two addWidget calls above.
    Divisor->setStretchFactor(0, 3);
    Divisor->setStretchFactor(1, 2);
    setCentralWidget(Divisor);

    BarraEstado = new plataforma::BarraEstadoPaneles;
    BarraEstado->setObjectName("BarraEstado");
    // TemporizadorTimer finds the panel for the unit system by counting back six from the number
    // of panels. With the seven made here that is panel 1, so a panel added or removed at the end
    // moves it.
    for (int ancho : {200, 130, 50, 60, 80, 90, 50}) BarraEstado->AnadePanel(ancho);
    setStatusBar(BarraEstado);

    GrabaLogArranque("Ajustando Lignova");
    // CreaAcciones asks the tab widget for its current page, so the pages come before it.
    // CreaMenus fetches the actions by name and would throw if it ran first. The unit system is
    // assigned later still, because that checks two of the actions and titles the grids.
    CreaAcciones();
    CreaMenus();
    Edicion = new TEdicion(*this);
    AccionesVista = new TAccionesVista(*this);
    PanelesLaterales = new TPanelesLaterales(*this);
    InicializaCombosRejillas();
    ConectaEventosRejillas();

    Temporizador = new QTimer(this);
    Temporizador->setInterval(1000);
    connect(Temporizador, &QTimer::timeout, this, &TFerriscaPrincipalFormulario::TemporizadorTimer);
    // Enabling is polled: code that starts a command, opens a prompt or adds an undo state does
    // not have to announce it. The price is that an action can show its old state for about a
    // quarter of a second, so a command must not take its being enabled as proof that its
    // conditions hold.
    temporizadorAcciones_ = new QTimer(this);
    temporizadorAcciones_->setInterval(250);
    connect(temporizadorAcciones_, &QTimer::timeout, this, &TFerriscaPrincipalFormulario::ActualizaAcciones);
    temporizadorAcciones_->start();

    // The default size is set before the stored layout is read; in the other order it would be put
    // over whatever the layout had restored.
    resize(1280, 720);
    PonNombreFichero(NombreSinNombre);
    GrabaLogArranque("Leyendo Ventanas");
    if (conShift) BorraDisposicionVentanas();
    else LeeDisposicionVentanas();
    GrabaLogArranque("Leyendo MRU");
    LeeFicherosRecientes();
    GrabaLogArranque("Leyendo TRAZELCFG");
    // A stored value other than 1 counts as 0. AsignaSistemaUnidades moves the two menu checks for
    // 0 and 1 alone, so this leaves exactly one of them checked at the start. The headings get
    // their units in the same call, before the grids are filled.
    AsignaSistemaUnidades(ajustes_.SistemaUnidades == 1 ? 1 : 0);
    GrabaLogArranque("Leyendo Ajustando Controles");
    InstanteCambioPagina = QDateTime::currentDateTime();
    EstructuraARejillas();
    // Run directly once, like the status bar below, so that the window first shows with its real
    // states instead of waiting for a timer.
    ActualizaAcciones();
    TemporizadorTimer();
}

// The members, estructura_ among them, are destroyed after this body, and the child widgets later
// still, in the base class. For a moment the widgets therefore outlive the structure, and the
// steps here cut their ways back to it. Setting Edicion to null before the object is deleted
// matters too: closeEvent and keyPressEvent test that pointer.
TFerriscaPrincipalFormulario::~TFerriscaPrincipalFormulario() {
    // A grid losing the focus as the window goes must not rebuild a structure being freed.
    EventosRejillaActivos = false;
    // Before the viewer it works on goes.
    delete std::exchange(Edicion, nullptr);
    // The viewer is a child and goes after this body: it must not draw a freed structure.
    RizivOZU1->AsignaEstructura(nullptr);
}

// The grid is made without a parent and gets one when the constructor adds it as a tab; one made
// here and not added to anything would be owned by nobody. The columns are set before the headings
// are measured, because AnchoCabeceras goes through them.
Rejilla* TFerriscaPrincipalFormulario::CreaRejilla(const char* nombre, std::vector<plataforma::ColumnaRejilla> c,
                                                     int fijas) {
    auto* r = new Rejilla;
    r->setObjectName(nombre);
    r->FijaColumnas(std::move(c));
    r->FijaColumnasFijas(fijas);
    r->ColorAlterno = QColor(0xFF, 0xFF, 0xE1);  // the system's tooltip background
    AnchoCabeceras(r);
    return r;
}

// Headings readable without widening by hand, units included: a column is
// widened to its heading (never narrowed below its designed width).
void TFerriscaPrincipalFormulario::AnchoCabeceras(Rejilla* r) {
    const QFontMetrics medidas(r->horizontalHeader()->font());
    for (int c = 1; c <= r->Columnas(); ++c) {
        // The heading's width in pixels plus 20 of margin, cut at 400. A heading of 75 asks for
        // 95, so a column designed at 80 becomes 95 and one designed at 120 stays; a heading of
        // 390 asks for 410 and gets 400.
        const int ancho = std::min(400, medidas.horizontalAdvance(AQString(r->Columna(c).Titulo)) + 20);
        if (ancho > r->Columna(c).Ancho) {
            // The width is kept in the column's description as well as in the view. A later call,
            // made when the units in the headings change, compares with the widened figure, so a
            // column grows for a longer unit and does not shrink back for a shorter one.
            r->Columna(c).Ancho = ancho;
            // The grid's own columns count from 1 and Qt's sections from 0.
            r->setColumnWidth(c - 1, ancho);
        }
    }
}

// Sets the project data, the service class and the fire group side by side. The fields stay in
// members, because other methods fill and read them, and the choices carry codes as button ids or
// item data. The page returns without a parent; the scroll area that receives it becomes its
// owner.
QWidget* TFerriscaPrincipalFormulario::CreaPaginaGeneral() {
    auto* pagina = new QWidget;
    auto* principal = new QHBoxLayout(pagina);
    auto* datos = new QFormLayout;
    ProyectoEdit = new QLineEdit;
    ProyectoEdit->setObjectName("ProyectoEdit");
    ProyectoEdit->setToolTip(AQString("Título del Proyecto"));
    ProyectoEdit->setMinimumWidth(260);
    TituloEdit = new QLineEdit;
    TituloEdit->setToolTip(AQString("Título de la Estructura"));
    TituloEdit->setMinimumWidth(260);
    FechaDateTimePicker = new QDateEdit;
    FechaDateTimePicker->setCalendarPopup(true);
    FechaDateTimePicker->setDisplayFormat("dd/MM/yyyy");
    EspacialwwCheckBox = new QCheckBox(AQString("Espacial"));
    PesoPropioCheckBox = new QCheckBox(AQString("El programa incluye el peso propio de la estructura"));
    APICheckBox = new QCheckBox(AQString("API"));
    MaterialwwDBComboBox = new QComboBox;
    MaterialwwDBComboBox->setMinimumWidth(200);
    ModoCalculowwDBComboBox = new QComboBox;
    ItemsCodigo(ModoCalculowwDBComboBox,
                {{"EA-95", 0}, {"C.T.E. en Primer Orden", 1}, {"C.T.E. en Segundo Orden", 2}});
    ModoCalculowwDBComboBox->setObjectName("ModoCalculowwDBComboBox");
    ModoCalculowwDBComboBox->setMinimumWidth(200);
    auto* CalculoLabel = new QLabel(AQString("Modo de cálculo"));
    CalculoLabel->setObjectName("CalculoLabel");
    datos->addRow(AQString("Proyecto"), ProyectoEdit);
    datos->addRow(AQString("Título"), TituloEdit);
    datos->addRow(AQString("Fecha"), FechaDateTimePicker);
    datos->addRow(CalculoLabel, ModoCalculowwDBComboBox);
    // The mode stays in sight: the stability warning sends the user to the second order, and this
    // is the window's one road to it.
    datos->addRow(AQString("Material"), MaterialwwDBComboBox);
    datos->addRow(EspacialwwCheckBox);
    datos->addRow(PesoPropioCheckBox);
    datos->addRow(APICheckBox);
    principal->addLayout(datos);

    // Hidden groups whose values still travel with the structure.
    auto* ocultos = new QWidget(pagina);
    auto* lo = new QVBoxLayout(ocultos);
    OpcionRadioGroup = new QButtonGroup(this);
    Radio(OpcionRadioGroup, lo, "Comprobar", 0);
    Radio(OpcionRadioGroup, lo, "Mixta", 1);
    Radio(OpcionRadioGroup, lo, "Autodimensionar", 2);
    // Both groups have their buttons under the same parent widget. Without separate button groups
    // Qt would treat the five as one exclusive set, and choosing a buckling mode would clear the
    // option above.
    PandeoPlanoRadioGroup = new QButtonGroup(this);
    Radio(PandeoPlanoRadioGroup, lo, "Translacional", 0);
    Radio(PandeoPlanoRadioGroup, lo, "Intranslacional", 1);
    // The widget is a child of the page but stands in none of its layouts, so if it were shown it
    // would lie over the corner of the page. Hidden, its groups still keep and report their
    // checked ids.
    ocultos->hide();

    auto* servicio = new QGroupBox(AQString("Clase de Servicio"));
    auto* ls = new QVBoxLayout(servicio);
    ClaseDeServicioRadioGroup = new QButtonGroup(this);
    Radio(ClaseDeServicioRadioGroup, ls, "1. Interior", 0);
    Radio(ClaseDeServicioRadioGroup, ls, "2. Semiexterior", 1);
    Radio(ClaseDeServicioRadioGroup, ls, "3. Exterior", 2);
    principal->addWidget(servicio);

    // Compact, so that its fields show whole beside the other groups on a
    // 1,280 px screen with the drawing above: the two situations on one line,
    // the long label on two.
    auto* fuego = new QGroupBox(AQString("Fuego"));
    fuego->setObjectName("FuegoGroupBox");
    auto* lf = new QVBoxLayout(fuego);
    lf->setSpacing(2);
    auto* situaciones = new QHBoxLayout;
    lf->addLayout(situaciones);
    NormalFuegoRadioGroup = new QButtonGroup(this);
    Radio(NormalFuegoRadioGroup, situaciones, "Situación normal", 0);
    Radio(NormalFuegoRadioGroup, situaciones, "Situación de incendio", 1);
    PanelFuego = new QWidget;
    auto* lp = new QFormLayout(PanelFuego);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setVerticalSpacing(2);
    TiempoFuegowwDBComboBox = new QComboBox;
    // Eight entries, 15 to 120 in steps of 15. The item data is the number of minutes itself, so
    // the third entry gives 45.
    for (int m = 15; m <= 120; m += 15) TiempoFuegowwDBComboBox->addItem(AQString(std::to_string(m) + " Minutos"), m);
    Beta0wwDBComboBox = new QComboBox;
    // The codes are tenths, as the texts beside them show: 0,7 is stored as 7.
    ItemsCodigo(Beta0wwDBComboBox, {{"Igual a 0,5", 5}, {"Igual a 0,7", 7}, {"Igual a 0,8", 8}});
    lp->addRow(AQString("Duración (min.)"), TiempoFuegowwDBComboBox);
    lp->addRow(AQString("Velocidad carbonización\nideal (mm/min)"), Beta0wwDBComboBox);
    lf->addWidget(PanelFuego);
    lf->addStretch(1);  // the situations stay at the top with the fields hidden
    principal->addWidget(fuego);
    principal->addStretch(1);
    // Plane or spatial: a click is the view commands' (AccionesVista.cpp).
    connect(NormalFuegoRadioGroup, &QButtonGroup::idToggled, this,
            [this](int, bool) { MuestraPanelFuego(NormalFuegoRadioGroup->checkedId() == 1); });
    return pagina;
}

// Called from the toggles of the two situation buttons. A change of situation toggles both, the
// one released and the one set, and by then checkedId() already gives the new one, so the second
// call finds the panel right and returns at once.
void TFerriscaPrincipalFormulario::MuestraPanelFuego(bool visible) {
    // isVisibleTo asks whether the panel would show if its parent did. isVisible() would be false
    // whenever another tab is in front or the window is not yet shown, and the comparison would
    // then go wrong.
    if (PanelFuego->isVisibleTo(PanelFuego->parentWidget()) == visible) return;
    PanelFuego->setVisible(visible);
    // The layouts above keep the sizes they measured of their widgets until
    // told: the panel hidden before the window first shows would still widen it.
    for (QWidget* w = PanelFuego->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) w->updateGeometry();
}

// The check box switches the whole panel of fields on or off. The page is built without a parent
// and passes to the scroll area made for it, like the general page.
QWidget* TFerriscaPrincipalFormulario::CreaPaginaCorreas() {
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    HayCorreaswwCheckBox = new QCheckBox(AQString("Hay correas"));
    l->addWidget(HayCorreaswwCheckBox);
    CorreasPanel = new QWidget;
    auto* f = new QFormLayout(CorreasPanel);
    FlechaTotalCorreawwDBComboBox = new QComboBox;
    FlechaActivaCorreawwDBComboBox = new QComboBox;
    for (QComboBox* c : {FlechaTotalCorreawwDBComboBox, FlechaActivaCorreawwDBComboBox}) {
        // The list is a set of suggestions and another figure may be typed, so the value of these
        // boxes is their text and not an item code. It is the denominator that follows the "1/" of
        // the label: 250 stands for 1/250.
        c->setEditable(true);
        c->addItems({"200", "250", "300"});
    }
    PosicionPorticoCorreawwDBComboBox = new QComboBox;
    ItemsCodigo(PosicionPorticoCorreawwDBComboBox, {{"Inicial / Final", 0}, {"Tipo", 1}});
    NumeroVanosCorreawwDBComboBox = new QComboBox;
    NumeroVanosCorreawwDBComboBox->setEditable(true);
    for (int v : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 25})
        NumeroVanosCorreawwDBComboBox->addItem(QString::number(v));
    LuzLongitudinalEdit = new QLineEdit;
    PendienteFaldonEdit = new QLineEdit;
    f->addRow(AQString("Flecha Total 1/"), FlechaTotalCorreawwDBComboBox);
    f->addRow(AQString("Flecha Activa 1/"), FlechaActivaCorreawwDBComboBox);
    f->addRow(AQString("Posición pórtico"), PosicionPorticoCorreawwDBComboBox);
    f->addRow(AQString("Nº Vanos"), NumeroVanosCorreawwDBComboBox);
    f->addRow(AQString("Luz Longitudinal (m.)"), LuzLongitudinalEdit);
    f->addRow(AQString("Pend. faldón (%)"), PendienteFaldonEdit);
    l->addWidget(CorreasPanel);
    l->addStretch(1);
    // The signal toggled, unlike clicked, also comes when the box is changed by code, so filling
    // the page from a structure moves the panel too.
    connect(HayCorreaswwCheckBox, &QCheckBox::toggled, CorreasPanel, &QWidget::setEnabled);
    return pagina;
}

void TFerriscaPrincipalFormulario::CreaAcciones() {
    // The whole table is turned into actions before the first connection, because each connection
    // below finds its action by name. The window is their parent and deletes them.
    for (const DefinicionAccion& d : kAcciones) {
        auto* a = new QAction(AQString(d.texto), this);
        a->setObjectName(d.nombre);
        if (*d.atajo) a->setShortcut(QKeySequence(QString::fromLatin1(d.atajo)));
        Acciones[d.nombre] = a;
    }
    // Takes a member function or a lambda. A misspelt name throws in Accion while the window is
    // being built, so it shows at the first start and not as a menu entry that does nothing.
    auto en = [this](const char* nombre, auto metodo) {
        connect(Accion(nombre), &QAction::triggered, this, metodo);
    };
    en("NuevaEstructuraAction", &TFerriscaPrincipalFormulario::NuevaEstructuraActionExecute);
    en("AbrirFicheroAction", &TFerriscaPrincipalFormulario::AbrirFicheroActionExecute);
    en("GuardarFicheroAction", &TFerriscaPrincipalFormulario::GuardarFicheroActionExecute);
    en("GuardarComoAction", &TFerriscaPrincipalFormulario::GuardarComoActionExecute);
    en("CerrarAction", [this] { close(); });
    en("DeshacerAction", &TFerriscaPrincipalFormulario::DeshacerActionExecute);
    en("RehacerAction", &TFerriscaPrincipalFormulario::RehacerActionExecute);
    en("RedibujaAction", &TFerriscaPrincipalFormulario::RedibujaActionExecute);
    en("CalcularAction", &TFerriscaPrincipalFormulario::CalcularActionExecute);
    en("ValidarEstructuraAction", &TFerriscaPrincipalFormulario::ValidarEstructuraActionExecute);
    en("EsquemaDeLaEstructurayCargasAction", &TFerriscaPrincipalFormulario::EsquemaDeLaEstructurayCargasActionExecute);
    en("VisualizacionDeformadasCargasAction", &TFerriscaPrincipalFormulario::VisualizacionDeformadasCargasActionExecute);
    en("VisualizaResultadosSinFormatoAction", &TFerriscaPrincipalFormulario::VisualizaResultadosSinFormatoActionExecute);
    en("MemoriaResultadosConFormatoAction", &TFerriscaPrincipalFormulario::MemoriaResultadosConFormatoActionExecute);
    en("PalmettaBlockAction", &TFerriscaPrincipalFormulario::PalmettaBlockActionExecute);
    Accion("ListadosSinCabeceraAction")->setCheckable(true);
    // Setting the check by code emits toggled but not triggered, so the command connected on the
    // next line does not run at the start.
    Accion("ListadosSinCabeceraAction")->setChecked(ajustes_.ListadosSinCabecera);
    en("ListadosSinCabeceraAction", &TFerriscaPrincipalFormulario::ListadosSinCabeceraActionExecute);
    CreaAccionesVista();
    // After the editors: the grids' lists again, the general material kept.
    auto listasDeNuevo = [this] {
        // The choice is remembered by its code, since refilling a list can change positions. If
        // the material with that code is no longer there, findData gives −1 and the box is left
        // with nothing chosen.
        const QVariant material = MaterialwwDBComboBox->currentData();
        InicializaCombosRejillas();
        MaterialwwDBComboBox->setCurrentIndex(MaterialwwDBComboBox->findData(material));
    };
    en("EditaTablasAction", [this, listasDeNuevo] {
        OrdenEditaTablas(this, *tablas_);
        listasDeNuevo();
    });
    en("EditaMaterialesAction", [this, listasDeNuevo] {
        // The lists are rebuilt only when the command returns true; after the section editor above
        // they are rebuilt in any case.
        if (OrdenEditaMateriales(this, *materiales_, unidades_)) listasDeNuevo();
    });
    en("RestauraVistaAction", &TFerriscaPrincipalFormulario::RestauraVistaActionExecute);
    en("ConfigurarAction", &TFerriscaPrincipalFormulario::ConfigurarActionExecute);
    en("VisualizacionSolidaEstructuraAction", &TFerriscaPrincipalFormulario::ModeladorEstructurasActionExecute);
    ConectaOrdenesHerramientas();
    ConectaOrdenesCargasNorma();
    ConectaOrdenesAyuda();
    ConectaOrdenesDatos();
    ConectaOrdenesTablasDatos();
    ConectaOrdenesGeneradores(*this);
    Accion("BarrasFueraNormaAction")->setCheckable(true);
    Accion("MostrarRefuerzosAction")->setCheckable(true);
    Accion("SistemaTecnicoAction")->setCheckable(true);
    Accion("SistemaInternacionalAction")->setCheckable(true);
    en("SistemaTecnicoAction", [this] { CambiaSistemaUnidades(0); });
    en("SistemaInternacionalAction", [this] { CambiaSistemaUnidades(1); });
    // "Añadir" and "Borrar" act on the grid page in front, and say what they
    // add or delete there: caption and hint follow the page.
    using T = TFerriscaPrincipalFormulario;
    // Pairs a grid page with its two commands, held as pointers to member functions, and with the
    // texts that the shared actions show while that page is in front.
    struct OrdenesPagina {
        int pagina;
        void (T::*anadir)();
        void (T::*borrar)();
        const char* textoAnadir;
        const char* pistaAnadir;  // "": the caption says it
        const char* pistaBorrar;
    };
    // Pages without a row, such as the general page or the prices, have nothing to add or delete:
    // the commands beep there and the texts go back to the plain ones. The table is static because
    // the lambdas below use it long after CreaAcciones has returned. A new grid page with rows to
    // add needs an entry here.
    static const OrdenesPagina ordenes[] = {
        {pNudos, &T::AnadirNudoAction, &T::BorrarNudoAction, "Añadir", "Añadir nudo", ""},
        {pBarras, &T::BarrasAnadirAction, &T::BarrasBorrarAction, "Añadir", "Añadir Barra", ""},
        {pHipotesis, &T::AnadirHipotesisAction, &T::BorrarHipotesisAction, "Añadir", "", ""},
        {pCargasNudos, &T::AnadirCargaNudoAction, &T::BorrarCargaNudoAction, "Añadir", "Añadir carga en nudo", ""},
        {pCargasBarras, &T::AnadirCargaAction, &T::BorrarCargaAction, "Añadir", "Añadir carga en barra", ""},
        {pCombinaciones, &T::AnadirCombinacionAction, &T::BorrarCombinacion, "Añadir",
         "Añadir combinación de hipótesis", ""},
        {pZapatas, &T::AnadirZapataAction, &T::BorrarZapataAction, "Añadir Zap", "Añadir zapata", ""},
        {pEsfuerzosTransversales, &T::AnadirEsfuerzoTransversalAction, &T::BorrarEsfuerzoTransversalAction, "Añadir",
         "Añadir esfuerzo transversal", ""},
        {pFlechas, &T::AnadirFlechaAction, &T::BorrarFlechasAction, "Añadir", "Añadir flecha nudo libre",
         "Suprimir flecha nudo libre"},
    };
    auto dePagina = [](int pagina) -> const OrdenesPagina* {
        for (const OrdenesPagina& o : ordenes)
            if (o.pagina == pagina) return &o;
        return nullptr;
    };
    // The page is read when the command is given, not when it is connected, so one pair of actions
    // serves the menu, the toolbar and Ctrl+A on whichever grid is in front.
    auto ejecuta = [this, dePagina](bool anadir) {
        if (const OrdenesPagina* o = dePagina(PageControl1->currentIndex()))
            (this->*(anadir ? o->anadir : o->borrar))();
        else
            plataforma::Pitido();
    };
    en("AnadirAction", [ejecuta] { ejecuta(true); });
    en("BorrarAction", [ejecuta] { ejecuta(false); });
    auto pistas = [this, dePagina](int pagina) {
        const OrdenesPagina* o = dePagina(pagina);
        const auto pon = [](QAction* a, const char* texto, const char* pista) {
            a->setText(AQString(texto));
            // With an empty tool tip Qt shows the action's caption instead, so an empty hint must
            // be passed as an empty string and still replace the hint of the page before.
            a->setToolTip(*pista ? AQString(pista) : QString());
            a->setStatusTip(AQString(pista));
        };
        pon(Accion("AnadirAction"), o ? o->textoAnadir : "Añadir", o ? o->pistaAnadir : "");
        pon(Accion("BorrarAction"), "Borrar", o ? o->pistaBorrar : "");
    };
    connect(PageControl1, &QTabWidget::currentChanged, this, pistas);
    // Called once by hand, because the tab widget chose its first page before this connection was
    // made and sends no signal for it now.
    pistas(PageControl1->currentIndex());
}

// The same action object can stand in several places: "EsquemaDeLaEstructurayCargasAction" is in
// two menus, and "AnadirAction" is in a menu and on the toolbar. Its text, check and enabled state
// are changed once and show everywhere. A name missing from Acciones makes this throw.
void TFerriscaPrincipalFormulario::CreaMenus() {
    QMenu* archivo = menuBar()->addMenu(AQString("&Archivo"));
    for (const char* a : {"NuevaEstructuraAction", "AbrirFicheroAction", "GuardarFicheroAction", "GuardarComoAction"})
        archivo->addAction(Accion(a));
    archivo->addAction(Accion("AbrirCopiaFicheroAction"));
    archivo->addSeparator();
    for (const char* a : {"DXFAction", "ImportarLumbrixAction", "ExportaLumbrixAction", "ExportaAcisAction",
                          "ExportaEsquemaDXFAction",
                          "ConfiguracionFicherosDXFAction"})
        archivo->addAction(Accion(a));
    archivo->setObjectName("ArchivoMenu");
    QAction* separadorRecientes = archivo->addSeparator();
    separadorRecientes->setObjectName("MRUSeparator");
    separadorRecientes->setVisible(false);
    // The separator is not in kAcciones, so it is registered here by hand; Accion can then find it
    // by name like the recent-file entries.
    Acciones["MRUSeparator"] = separadorRecientes;
    // Names run from "MRU1" up to the limit, and kAcciones must hold a row for each; raising
    // MaximoFicherosRecientes alone would make Accion throw here. The entries start hidden, as
    // they have no text yet.
    for (int k = 1; k <= MaximoFicherosRecientes; ++k) {
        QAction* a = Accion("MRU" + std::to_string(k));
        a->setVisible(false);
        archivo->addAction(a);
    }
    connect(archivo, &QMenu::aboutToShow, this, &TFerriscaPrincipalFormulario::Archivo1Click);
    // Entry names count from 1 and the list of files from 0, so "MRU3" calls MRU1Click(2). The
    // number is captured by value, since the loop variable is gone by the time the entry is
    // chosen.
    for (int k = 1; k <= MaximoFicherosRecientes; ++k)
        connect(Accion("MRU" + std::to_string(k)), &QAction::triggered, this, [this, k] { MRU1Click(k - 1); });
    archivo->addSeparator();
    archivo->addAction(Accion("CerrarAction"));
    QMenu* edicion = menuBar()->addMenu(AQString("&Edición"));
    for (const char* a : {"DeshacerAction", "RehacerAction", "RedibujaAction", "AnadirAction", "BorrarAction"})
        edicion->addAction(Accion(a));
    edicion->addSeparator();
    for (const char* a : {"TemperaturaAction", "VentanaHipotesisAction"}) edicion->addAction(Accion(a));
    QMenu* herramientas = menuBar()->addMenu(AQString("&Herramientas"));
    for (const char* a : {"EsquemaDeLaEstructurayCargasAction", "AlzadoEstructuraAction",
                          "VisualizacionSolidaEstructuraAction", "BarrasFueraNormaAction", "MostrarRefuerzosAction"})
        herramientas->addAction(Accion(a));
    herramientas->addSeparator();
    for (const char* a : {"CompositorEstructurasAction", "GeneradorTipologiasAction",
                          "GeneradorModelosConstructivosAction"})
        herramientas->addAction(Accion(a));
    herramientas->addSeparator();
    for (const char* a : {"CargasNormaAction", "CargasNormaMotorAction", "GeneraHipotesisAction", "GeneraCombinacionesAction",
                          "CalculoRapidoCorreasAction"})
        herramientas->addAction(Accion(a));
    herramientas->addSeparator();
    for (const char* a : {"PlantaDeCubiertaAction", "PlantaDeCimentacionAction"}) herramientas->addAction(Accion(a));
    herramientas->addSeparator();
    for (const char* a : {"EditaTablasAction", "EditaMaterialesAction", "ConfiguraDirectoriosAction", "ConfigurarAction",
                          "InstalarTablasCabinetAction"})
        herramientas->addAction(Accion(a));
    QMenu* calculo = menuBar()->addMenu(AQString("&Cálculo"));
    calculo->addAction(Accion("ValidarEstructuraAction"));
    calculo->addAction(Accion("CalcularAction"));
    calculo->addAction(Accion("EsquemaDeLaEstructurayCargasAction"));
    QMenu* resultados = menuBar()->addMenu(AQString("&Resultados"));
    for (const char* a : {"VisualizacionDeformadasCargasAction", "VisualizaResultadosSinFormatoAction",
                          "MemoriaResultadosConFormatoAction", "PalmettaBlockAction",
                          "VisualizarGraficamenteResultadosAction"})
        resultados->addAction(Accion(a));
    resultados->addSeparator();
    resultados->addAction(Accion("SeleccionListadosAction"));
    resultados->addAction(Accion("ListadosSinCabeceraAction"));
    QMenu* ver = menuBar()->addMenu(AQString("&Vista"));
    ver->setObjectName("VistaMenu");
    for (const char* a : {"MostrarCargasBarrasAction", "MostrarCargasNudosAction", "MostrarTextosCargasAction",
                          "MostrarNumeracionNudosAction", "MostrarNumeracionBarrasAction"})
        ver->addAction(Accion(a));
    ver->addSeparator();
    for (const char* a : {"ZoomLimitesAction", "ZoomAnteriorAction", "ZoomMasAction", "ZoomMenosAction"})
        ver->addAction(Accion(a));
    QMenu* unidades = menuBar()->addMenu(AQString("&Unidades"));
    unidades->addAction(Accion("SistemaTecnicoAction"));
    unidades->addAction(Accion("SistemaInternacionalAction"));
    QMenu* ayuda = menuBar()->addMenu(AQString("A&yuda"));
    ayuda->setObjectName("AyudaMenu");
    for (const char* a : {"HelpContents2", "Manual2DAction", "Manual3DAction"}) ayuda->addAction(Accion(a));
    ayuda->addSeparator();
    for (const char* a : {"TipDelDiaAction", "ComprobarActualizacionesAction", "AcercaAction"}) ayuda->addAction(Accion(a));

    QToolBar* barra = addToolBar(AQString("Principal"));
    barra->setObjectName("BarraPrincipalToolBar");
    for (const char* a : {"NuevaEstructuraAction", "AbrirFicheroAction", "GuardarFicheroAction", "DeshacerAction",
                          "RehacerAction", "AnadirAction", "BorrarAction", "ValidarEstructuraAction", "CalcularAction",
                          "VentanaHipotesisAction"})
        barra->addAction(Accion(a));
    // The text starts at 0 and is kept up to date by ActualizaAcciones with the total of the undo
    // list.
    DeshacerPanel = new QLabel("0");
    DeshacerPanel->setObjectName("DeshacerPanel");
    DeshacerPanel->setToolTip(AQString("Estados guardados para deshacer"));
    DeshacerPanel->setMinimumWidth(30);
    DeshacerPanel->setAlignment(Qt::AlignCenter);
    barra->addWidget(DeshacerPanel);
    barra->addSeparator();
    barra->addWidget(new QLabel(AQString("  Hipótesis ")));
    HipotesiswwDBSpinEdit1 = new QSpinBox;
    HipotesiswwDBSpinEdit1->setObjectName("HipotesiswwDBSpinEdit1");
    // One below and one above the range, so that the wrap is this window's rule.
    HipotesiswwDBSpinEdit1->setRange(0, 21);
    // The view starts on the first load case, so that switching the loads on shows some.
    HipotesiswwDBSpinEdit1->setValue(1);
    // Set directly because the spin box is not connected yet. Going through FijaHipotesisVista
    // would also switch the loads on, and the view is meant to start without touching those
    // switches.
    RizivOZU1->Hipotesis = 1;
    barra->addWidget(HipotesiswwDBSpinEdit1);
    for (const char* a : {"MostrarCargasBarrasAction", "MostrarCargasNudosAction"}) barra->addAction(Accion(a));
    connect(HipotesiswwDBSpinEdit1, &QSpinBox::valueChanged, this, &TFerriscaPrincipalFormulario::FijaHipotesisVista);
}

// Changes the units in use for the settings, the viewer and the grids. The grids hold their
// figures in the system in use, so the structure stands between the two: taken from the grids
// under the old system, written back under the new one.
void TFerriscaPrincipalFormulario::CambiaSistemaUnidades(int sistema) {
    // Clicking the system already in use has just unchecked its action, since the two are not an
    // exclusive group. Assigning it again puts the check back, and nothing is rewritten or stored.
    if (sistema == unidades_.Sistema) {
        AsignaSistemaUnidades(sistema);
        return;
    }
    // Has to come before the change of system, while the typed figures still match the units in
    // the headings. When the grids cannot be taken, the units stay as they were.
    if (!RejillasAEstructura()) return;
    ajustes_.SistemaUnidades = sistema;
    RizivOZU1->SistemaUnidades = sistema;
    // Stored at once: the next calculation passes the stored system to the engine.
    ajustes_.Graba();
    // Assigned before the grids are filled, so that EstructuraARejillas writes the figures in the
    // new units.
    AsignaSistemaUnidades(sistema);
    EstructuraARejillas();
    RizivOZU1->Invalida();
}

void TFerriscaPrincipalFormulario::FijaHipotesisVista(int n) {
    // The spin box runs from 0 to 21 while the load cases run from 1 to 20. One step down from 1
    // gives 0 and becomes 20; one step up from 20 gives 21 and becomes 1.
    if (n <= 0) n = 20;
    if (n > 20) n = 1;
    if (HipotesiswwDBSpinEdit1->value() != n) {
        // Writing the corrected number would otherwise signal again and enter this method a second
        // time.
        const QSignalBlocker bloqueo(HipotesiswwDBSpinEdit1);
        HipotesiswwDBSpinEdit1->setValue(n);
    }
    // Choosing a load case is asking to see its loads.
    if (!RizivOZU1->LeeCargasBarras() && !RizivOZU1->LeeCargasNudos()) {
        // Both switches go on only when both are off. A user who looks at nodal loads alone keeps
        // that choice when moving to another case.
        Accion("MostrarCargasBarrasAction")->setChecked(true);
        Accion("MostrarCargasNudosAction")->setChecked(true);
    }
    // This test stands after the switches on purpose of order: a call with the case already in
    // view can still turn the loads on, and only the redraw for a new case is saved.
    if (RizivOZU1->Hipotesis == n) return;
    RizivOZU1->Hipotesis = n;
    RizivOZU1->Invalida();
}

// The one way to an action by name. It does not return null: an unknown name throws, so callers
// use the result without testing it. Actions made outside kAcciones must be entered in Acciones to
// be found.
QAction* TFerriscaPrincipalFormulario::Accion(const std::string& nombre) const {
    auto i = Acciones.find(nombre);
    if (i == Acciones.end()) throw std::logic_error("Acción desconocida: " + nombre);
    return i->second;
}

// Works out each state afresh from the structure, the undo list, the zoom level and the two flags
// OrdenEnCurso and PeticionPendiente, so it can run at any moment and in any number. A rule gives
// the first answer and sinPeticion can only take it away.
void TFerriscaPrincipalFormulario::ActualizaAcciones() {
    const bool hay = !OrdenEnCurso && !Estructura().Nudos.empty();
    for (const ReglaAccion& r : kReglas) {
        bool si = true;
        switch (r.regla) {
        case Regla::Hay: si = hay; break;
        case Regla::HayPlana: si = hay && !Estructura().ESTRUCTURAESPACIAL; break;
        case Regla::NoHay: si = !hay; break;
        case Regla::SinOrden: si = !OrdenEnCurso; break;
        case Regla::PeticionLibre: si = !PeticionPendiente; break;
        case Regla::Deshacer: si = ListaDeshacer.PuedeDeshacer(); break;
        case Regla::Rehacer: si = ListaDeshacer.PuedeRehacer(); break;
        case Regla::Siempre: break;
        case Regla::ZoomPila: si = RizivOZU1->DaNivelZoom() > 0; break;
        case Regla::ConNudos: si = !Estructura().Nudos.empty(); break;
        case Regla::ConVistas: si = Estructura().TotalPuntosDeVista() > 0; break;
        }
        // Applied after the rule, so it also reaches the actions with Regla::Siempre:
        // "ConfiguraDirectoriosAction" goes off while the prompt waits, and "RedibujaAction",
        // without the mark, stays on.
        if (r.sinPeticion && PeticionPendiente) si = false;
        QAction* a = Accion(r.accion);
        // Written only on a difference, as this runs four times a second and most passes change
        // nothing.
        if (a->isEnabled() != si) a->setEnabled(si);
    }
    const QString entradas = QString::number(ListaDeshacer.Total());
    if (DeshacerPanel->text() != entradas) DeshacerPanel->setText(entradas);
}

bool TFerriscaPrincipalFormulario::eventFilter(QObject* objeto, QEvent* e) {
    // Until the user zooms, the structure fills the view whatever its size.
    if (objeto == RizivOZU1 && e->type() == QEvent::Resize && RizivOZU1->DaNivelZoom() == 0) {
        // A zoom level of 0 means that there is no zoom to go back to, the same test that switches
        // off "ZoomAnteriorAction". Once the user has zoomed, a resize leaves the chosen view
        // alone.
        RizivOZU1->Limites();
        RizivOZU1->Invalida();
    }
    // The filter watches and does not consume: the viewer still receives its own resize event.
    return QMainWindow::eventFilter(objeto, e);
}

// --------------------------------------------------------------- status bar

void TFerriscaPrincipalFormulario::TemporizadorTimer() {
    ActualizaBarraEstado(BarraEstado);
    const std::string sistema = unidades_.Sistema == 0 ? "Sist. Técnico" : "Sist. Internacional";
    // Counted back from the last panel: seven panels give 7 − 6 = 1.
    const int panel = BarraEstado->NumeroPaneles() - 6;
    // The text is compared first, so the panel is written only when the system has changed.
    if (BarraEstado->TextoPanel(panel) != sistema) BarraEstado->FijaTextoPanel(panel, sistema);
}

void TFerriscaPrincipalFormulario::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    AjustaPanelesBarraEstado(BarraEstado, this);
}

// Changes the unit names, the two menu checks and the headings. The figures in the grids are not
// touched, so a caller that really changes the system must take the grids into the structure
// before and fill them again after, as CambiaSistemaUnidades does.
void TFerriscaPrincipalFormulario::AsignaSistemaUnidades(int n) {
    unidades_.AsignaSistema(n);
    if (n == 0 || n == 1) {
        Accion("SistemaTecnicoAction")->setChecked(n == 0);
        Accion("SistemaInternacionalAction")->setChecked(n == 1);
    }
    PonUnidadesEnCabeceras();
}

// The column numbers here repeat the order of the lists in columnas: a column inserted there moves
// the ones after it and needs the same change here. With kN as the unit of force, the first pass
// of the loop titles column 7 of the nodes "Coac.X (kN/m)" and column 10 "Coac.GX (kNm/rad)"; the
// third pass reaches columns 9 and 12.
void TFerriscaPrincipalFormulario::PonUnidadesEnCabeceras() {
    const std::string& F = unidades_.UnidadFuerza;
    const std::string& S = unidades_.UnidadTension;
    const char* ejes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        RejillaNudos->FijaTitulo(7 + i, std::string("Coac.") + ejes[i] + " (" + F + "/m)");
        RejillaNudos->FijaTitulo(10 + i, std::string("Coac.G") + ejes[i] + " (" + F + "m/rad)");
        RejillaCargasNudos->FijaTitulo(3 + i, std::string("Comp.") + ejes[i] + " (" + F + ")");
        RejillaCargasNudos->FijaTitulo(6 + i, std::string("M") + ejes[i] + " (" + F + "m)");
    }
    PonUnidadesCargasBarras();
    RejillaZapatas->FijaTitulo(15, "C.Fachada (" + F + ")");
    // This grid has no visible heading, so the unit goes into the label cells. Each is built again
    // from the plain label, row 1 from label 0 and row 3 from label 2; adding to the text in the
    // cell would pile up units at every change.
    RejillaValoresCalculo->FijaCelda(1, 1, std::string(columnas::EtiquetasValoresCalculo[0]) + " (" + S + ")");
    RejillaValoresCalculo->FijaCelda(1, 3, std::string(columnas::EtiquetasValoresCalculo[2]) + " (" + S + ")");
    RejillaValoresCalculo->FijaCelda(1, 5, std::string(columnas::EtiquetasValoresCalculo[4]) + " (" + S + ")");
    RejillaEsfuerzosTransversales->FijaTitulo(3, "Axil (" + F + ")");
    RejillaEsfuerzosTransversales->FijaTitulo(4, "M.N.Menor (" + F + "m)");
    RejillaEsfuerzosTransversales->FijaTitulo(5, "M.N.Mayor (" + F + "m)");
    // The new titles can be longer than the old ones, so the columns are measured again. The
    // calculation values are left out, since their units are in cells.
    for (Rejilla* r : {RejillaNudos, RejillaCargasNudos, RejillaCargasBarras, RejillaZapatas, RejillaEsfuerzosTransversales})
        AnchoCabeceras(r);
}

// The bar loads' intensity and components in the unit of the current row's
// type (per metre unless a point load or a moment); per metre with no row.
void TFerriscaPrincipalFormulario::PonUnidadesCargasBarras() {
    Rejilla* r = RejillaCargasBarras;
    const int f = r->FilaActual();
    // The current row can lie outside the grid, for instance when it is empty, and column 5 is
    // read only after that check. Code 0 stands in when there is no row. The heading thus follows
    // the selected load, and rows of another type are shown under its unit until they are
    // selected.
    const std::string u = unidades_.UnidadCargaBarra(f >= 1 && f <= r->Filas() ? static_cast<int>(r->Codigo(5, f)) : 0);
    r->FijaTitulo(6, "Intensidad (" + u + ")");
    const char* ejes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) r->FijaTitulo(7 + i, std::string("Comp.") + ejes[i] + " (" + u + ")");
}

// ------------------------------------------------------------------- pages

void TFerriscaPrincipalFormulario::PageControl1Change(int pagina) {
    if (pagina == pCombinaciones) {
        // Only the load cases in use get a column, titled with their description.
        RejillaCombinaciones->FijaTitulo(1, "Combinación");
        // Load case n has column n + 1, because column 1 names the combination; cases 1 to 20 fill
        // columns 2 to 21. All are hidden first, so a case deleted since the last visit loses its
        // column.
        for (int c = 2; c <= 21; ++c) RejillaCombinaciones->FijaVisible(c, false);
        // The cases are read from the grid and not from the structure, so a description just typed
        // counts even if it has not been taken yet. A row with number 3 titles and shows column 4.
        // If two rows have the same number, the later description stays.
        for (int f = 1; f <= RejillaHipotesisCarga->Filas(); ++f) {
            const int n = TextoAEntero(RejillaHipotesisCarga->Celda(1, f));
            // Keeps the column within the range of the load cases: number 21 would point at column
            // 22, and 0 at the combination's own name.
            if (n < 1 || n > 20) continue;
            RejillaCombinaciones->FijaTitulo(n + 1, RejillaHipotesisCarga->Celda(2, f));
            RejillaCombinaciones->FijaVisible(n + 1, true);
        }
    }
    InstanteCambioPagina = QDateTime::currentDateTime();
}

// ---------------------------------------------------------------- closing

bool TFerriscaPrincipalFormulario::PermiteSustituirEstructura(const std::string& titulo) {
    // Every value typed counts, its cell or row left or not: the open cell
    // editor hands its text to its grid and the grids go into the structure.
    // Grids that cannot be taken hold what the user typed: the question comes too.
    TerminaEdicionRejillas();
    // Taken before the tests below, because they look at the structure: nodes typed a moment ago
    // then count, and an unsaved change in a grid can show in Modificada(). The result is kept and
    // not returned at once, since a failure here must lead to the question.
    const bool tomadas = RejillasAEstructura();
    // Right after an open, a save or a calculation there is nothing to lose.
    if (Estructura().Nudos.empty() || (tomadas && !Modificada())) return true;
    const plataforma::Respuesta r = plataforma::Notificacion().PreguntaSiNoCancela(
        titulo, "¿Guardar la estructura actual?", plataforma::Respuesta::Cancelar);
    // Cancel keeps the structure and stops the caller; no lets the caller go on and the changes
    // are lost. Only yes reaches the save below.
    if (r == plataforma::Respuesta::Cancelar) return false;
    if (r == plataforma::Respuesta::No) return true;
    // The save hands back no result, so its outcome is read from the state it leaves: the
    // structure must have a real file name and no changes pending. Otherwise the caller is told
    // not to replace it.
    GuardarFicheroActionExecute();
    // Not saved (cancelled, refused or failed): the structure stays with the user's work.
    return nombreFichero_ != NombreSinNombre && !Modificada();
}

void TFerriscaPrincipalFormulario::closeEvent(QCloseEvent* e) {
    // A command that waits is cancelled first: nothing of it is applied.
    if (Edicion) Edicion->AnulaOrdenEnCurso();
    // Stored before the question, so the viewer's settings are kept even when the user then
    // decides to stay.
    RizivOZU1->Ajustes.Graba();
    if (!PermiteSustituirEstructura("Salir del programa")) {
        // An ignored close event keeps the window open. "CerrarAction" calls close(), so it comes
        // through the same question as the window's own button.
        e->ignore();
        return;
    }
    // Layout, recent files and settings are written only once the closing is certain, and after
    // the question, whose save may still change them.
    GrabaDisposicionVentanas();
    GrabaFicherosRecientes();
    // The system in use is the one stored, so the next start opens with it.
    ajustes_.SistemaUnidades = unidades_.Sistema;
    ajustes_.Graba();
    e->accept();
}

// --------------------------------------------------------------- keyboard

void TFerriscaPrincipalFormulario::keyPressEvent(QKeyEvent* e) {
    // While the prompt waits the keyboard belongs to the command. The key goes to Edicion and not
    // to the base class, so Ctrl+A adds nothing in the middle of a request. Edicion is null while
    // the window is being destroyed, and the key is then dropped.
    if (PeticionPendiente) {
        if (Edicion) Edicion->Tecla(e->key());
        return;
    }
    // Keys reach the window only when the child with the focus has not used them, so a text field
    // keeps its own Ctrl+A. On a page outside the range the key ends here without effect.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() == Qt::Key_A) {
        const int p = PageControl1->currentIndex();
        // Counts on the constants from pNudos to pZapatas being consecutive and in tab order. The
        // pages in between are the ones with an entry in the table of CreaAcciones.
        if (p >= pNudos && p <= pZapatas) {
            // Going through the action, and not calling the page's method, gives the same route as
            // the menu; a disabled action would do nothing.
            Accion("AnadirAction")->trigger();
            e->accept();
        }
        return;
    }
    QMainWindow::keyPressEvent(e);
}
