/*
 * Shows a results listing in a paged preview, as plain text or with its RTF format, with zoom,
 * search, printing, export and a choice of fonts. Data goes one way: AbreListado fills Conversor,
 * MuestraListado turns that into Lineas for the current Vista, and the preview gets a report whose
 * bands are built from Lineas, one element each. A new font, size or view runs MuestraListado
 * again without reading the file again. Ocupado keeps the font box and the view buttons from
 * redrawing while the window sets its own controls. Construye must run before all the rest, which
 * uses the controls it makes.
 */
#include "tools/informes/VisorFastReport.h"
#include "tools/informes/AcercaCeltoro.h"

#include "model/Registro.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/DialogosInforme.h"
#include "platform/ui/ExportaInforme.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/LectorRTF.h"
#include "platform/ui/Texto.h"
#include "platform/ui/UtilidadesUI.h"
#include "platform/ui/VentanasRegistro.h"
#include "platform/ui/VistaPreviaInforme.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QTextDocument>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

using plataforma::AQString;
using plataforma::DeQString;

namespace {

// A line that holds this mark is a title. The mark is cut out before a line is measured or drawn,
// and in the plain view it also gives the line its entry in the index.
constexpr const char* kMarcaTitulo = "###MARCATITULO###";
constexpr const char* kNombreFuentePlano = "Palmetta";  // the setting of the plain font
constexpr std::size_t kLargoNombreFuente = 255;
// The status bar's panels after the first, left to right.
constexpr int kPaneles[] = {140, 25, 70, 70, 70, 90};

// The search goes on from the place of the cut, not past it, so two marks side by side both go.
std::string SinMarcas(std::string s) {
    for (auto p = s.find(kMarcaTitulo); p != std::string::npos; p = s.find(kMarcaTitulo, p)) s.erase(p, std::strlen(kMarcaTitulo));
    return s;
}

// The font size of each plain line: the listing's, or smaller on a listing
// page whose widest line would run past `ancho` millimetres, so that no line
// is cut and the page's columns stay under one another. Fixed pitch: a
// character is 0.6 em wide.
std::vector<double> TamanosPlano(const std::vector<std::string>& lineas, double tamano, double ancho) {
    std::vector<double> tamanos(lineas.size(), tamano);
    std::size_t inicio = 0;
    for (std::size_t i = 0; i <= lineas.size(); ++i) {
        // The loop runs one step past the last line so that the last page, which has no "\f" after
        // it, is closed as well.
        if (i < lineas.size() && lineas[i] != "\f") continue;
        std::size_t columnas = 0;
        for (std::size_t k = inicio; k < i; ++k) {
            const std::string l = SinMarcas(lineas[k]);
            // Only what is seen counts for the width: title marks are taken out first, and blanks
            // and line ends at the right do not make a page's font smaller.
            const auto fin = l.find_last_not_of(" \r\n");
            columnas = std::max(columnas, fin == std::string::npos ? 0 : fin + 1);
        }
        // A column takes 0.6 * 25.4 / 72 = 0.2117 mm for each point of size. In 189 mm, 80 columns
        // fit up to 11.2 points, so a 10 point listing keeps its size, while 132 columns bring the
        // page down to 6.76. A page without text has no width to divide by and keeps the size
        // asked for.
        const double cabe = columnas == 0 ? tamano : ancho / (columnas * 0.6 * 25.4 / 72.0);
        for (std::size_t k = inicio; k < i; ++k) tamanos[k] = std::min(tamano, cabe);
        // The break line belongs to no page: it keeps the size the vector was filled with, and the
        // result still has one entry for each line.
        inicio = i + 1;
    }
    return tamanos;
}

std::string Recorta(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    // A text of blanks alone has no first character to cut from, so it ends here as an empty
    // string.
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// A decimal number as the zoom box reads it: the whole text or 0.
double NumeroDecimal(std::string t) {
    // from_chars takes only a point as the decimal sign, whatever the locale, so "12,5" is read as
    // 12.5.
    std::replace(t.begin(), t.end(), ',', '.');
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The pointer test refuses text left over, such as "75x". from_chars also accepts "inf" and
    // "nan", which the last test turns into 0.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return 0;
    return v;
}

// An integer as the size box reads it: the whole text or 0.
int Entero(const std::string& t) {
    long v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return 0;
    // A number too long for a long has already given 0; one that fits is held within a million
    // either way, so the cast to int cannot overflow.
    return static_cast<int>(std::clamp<long>(v, -1000000, 1000000));
}

// The button belongs to the bar and shows its text only, so one that has been given no text yet
// stays blank until TraduceControles fills it.
QToolButton* NuevoBoton(QToolBar* barra, const char* nombre, bool alternar = false) {
    auto* b = new QToolButton(barra);
    b->setObjectName(nombre);
    b->setCheckable(alternar);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(b);
    return b;
}

// A tool button's place in its bar: hidden through the bar's action.
void Oculta(QToolBar* barra, QWidget* control, bool oculto) {
    // The bar wraps each added control in an action and shows or hides it by that action; hiding
    // the control itself would not hold. CreaMenus reads the same visibility later.
    for (QAction* a : barra->actions())
        if (barra->widgetForAction(a) == control) a->setVisible(!oculto);
}

}  // namespace

// The order matters: PonVista works on buttons that Construye makes, and FormCreate opens
// FicheroListado, so the path has to be in place before it runs.
TPrincipalEditorTextos::TPrincipalEditorTextos(QWidget* owner, const std::string& fichero, int vista)
    : plataforma::Formulario(owner) {
    Construye();
    PonVista(vista);
    FicheroListado = fichero;
    Ocupado = true;
    FormCreate();
}

// An empty path is not taken for a listing by AbreListado, so the window opens with nothing loaded
// and waits for the user to open a file.
TPrincipalEditorTextos::TPrincipalEditorTextos(QWidget* owner) : TPrincipalEditorTextos(owner, "", kVistaPlana) {}

TPrincipalEditorTextos::~TPrincipalEditorTextos() { FormDestroy(); }

// Builds every control and connection once, before any text table or listing is read. Many buttons
// are left without caption here, since TraduceControles supplies them, and the export and
// right-button menus are filled by CreaMenus.
void TPrincipalEditorTextos::Construye() {
    setObjectName("PrincipalEditorTextos");
    FijaTitulo("Visualizador de resultados Ferrisca / Lignova");
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // Menus.
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName("MainMenu");
    l->setMenuBar(MainMenu);
    // Hint and shortcut are optional: a null one leaves the action without it.
    auto accion = [this](QMenu* m, const char* nombre, const char* titulo, const char* pista = nullptr,
                         const char* atajo = nullptr) {
        QAction* a = m->addAction(AQString(titulo));
        a->setObjectName(nombre);
        if (pista) a->setStatusTip(AQString(pista));
        if (atajo) a->setShortcut(QKeySequence(atajo));
        return a;
    };
    QMenu* archivo = MainMenu->addMenu(AQString("Archivo"));
    AbrirAction = accion(archivo, "AbrirAction", "&Abrir", "Abrir fichero");
    GuardarComoAction = accion(archivo, "GuardarComoAction", "Guardar Como ...");
    // Nothing in the program saves the listing under another name: shown, never enabled.
    GuardarComoAction->setEnabled(false);
    ImprimirAction = accion(archivo, "ImprimirAction", "Imprimir");
    archivo->addSeparator();
    SalirAction = accion(archivo, "SalirAction", "S&alir", "Se sale de la aplicación");
    QMenu* edicion = MainMenu->addMenu(AQString("&Edicion"));
    BuscarAction = accion(edicion, "BuscarAction", "Buscar", nullptr, "Ctrl+B");
    QMenu* fuentes = MainMenu->addMenu(AQString("&Fuentes"));
    static const char* const kPresets[5][4] = {
        {},
        {"FuenteGrandeAction", "Fuente Textos Grandes", "Cambiar la fuente de las letras grandes", "Ctrl+G"},
        {"FuenteMediaAction", "Media", "Cambiar la fuente de las letras medianas", "Ctrl+M"},
        {"FuentePequenaAction", "Pequeña", "Cambiar la fuente de las letras pequeñas", "Ctrl+P"},
        {"FuenteGriegaAction", "Griega", "Cambiar la fuente de las letras griegas", "Ctrl+I"}};
    // Entry 0 of the table is empty so that t is the same number in the menu, in the second bar
    // and in Conversor.DaFuente. The lambda copies t, since the loop variable is gone when the
    // action fires.
    for (int t = 1; t <= 4; ++t) {
        Presets[t] = accion(fuentes, kPresets[t][0], kPresets[t][1], kPresets[t][2], kPresets[t][3]);
        connect(Presets[t], &QAction::triggered, this, [this, t] { EligeFuentePreseleccionada(t); });
    }
    QMenu* ayuda = MainMenu->addMenu(AQString("A&yuda"));
    AcercaAction = accion(ayuda, "AcercaAction", "&Acerca...", "Muestra información del programa");
    PginadeFerrisca1 = accion(ayuda, "PginadeFerrisca1", "&Página de Ferrisca", "Navegar a la dirección URL");
    connect(AbrirAction, &QAction::triggered, this, [this] { AbrirClick(); });
    connect(ImprimirAction, &QAction::triggered, this, [this] { ImprimeClick(); });
    connect(SalirAction, &QAction::triggered, this, [this] { SalirClick(); });
    connect(BuscarAction, &QAction::triggered, this, [this] { BuscaClick(); });
    connect(AcercaAction, &QAction::triggered, this, [this] { MuestraAcercaDe(); });
    // The menu entry looks at this member only when it is triggered, so it may be assigned after
    // the connection above, and a function assigned later takes its place.
    MuestraAcercaDe = [this] {
        TCeltoroAbout acerca(this);
        acerca.MuestraModal();
    };
    connect(PginadeFerrisca1, &QAction::triggered, this, [this] { PaginaWebClick(); });

    // The preview's tool bar.
    ToolBarPrincipal = new QToolBar(this);
    ToolBarPrincipal->setObjectName("ToolBarPrincipal");
    l->addWidget(ToolBarPrincipal);
    AbrirB = NuevoBoton(ToolBarPrincipal, "AbrirB");
    AbrirB->setText(AQString("Abrir"));
    AbrirB->setToolTip(AQString("Abrir fichero"));
    PrintB = NuevoBoton(ToolBarPrincipal, "PrintB");
    ExportB = NuevoBoton(ToolBarPrincipal, "ExportB");
    PdfB = NuevoBoton(ToolBarPrincipal, "PdfB");
    PdfB->setText("PDF");
    EmailB = NuevoBoton(ToolBarPrincipal, "EmailB");
    FindB = NuevoBoton(ToolBarPrincipal, "FindB");
    ToolBarPrincipal->addSeparator();
    ZoomWholePageB = NuevoBoton(ToolBarPrincipal, "ZoomWholePageB");
    ZoomPageWidthB = NuevoBoton(ToolBarPrincipal, "ZoomPageWidthB");
    Zoom100B = NuevoBoton(ToolBarPrincipal, "Zoom100B");
    Zoom50B = NuevoBoton(ToolBarPrincipal, "Zoom50B");
    ZoomToolB = NuevoBoton(ToolBarPrincipal, "ZoomToolB", true);
    ZoomCB = new QComboBox(ToolBarPrincipal);
    ZoomCB->setObjectName("ZoomCB");
    ZoomCB->setEditable(true);
    // What is typed never joins the list. ZoomCBClick relies on that, because it finds page width
    // and whole page by their positions, 6 and 7.
    ZoomCB->setInsertPolicy(QComboBox::NoInsert);
    ZoomCB->setMinimumWidth(49 * 2);
    ToolBarPrincipal->addWidget(ZoomCB);
    HandToolB = NuevoBoton(ToolBarPrincipal, "HandToolB", true);
    FullScreenBtn = NuevoBoton(ToolBarPrincipal, "FullScreenBtn");
    PageSettingsB = NuevoBoton(ToolBarPrincipal, "PageSettingsB");
    ToolBarPrincipal->addSeparator();
    ThumbB = NuevoBoton(ToolBarPrincipal, "ThumbB", true);
    ThumbB->setText(AQString("Miniaturas"));
    ThumbB->setToolTip(AQString("Miniaturas"));
    OutlineB = NuevoBoton(ToolBarPrincipal, "OutlineB", true);
    NewPageB = NuevoBoton(ToolBarPrincipal, "NewPageB");
    DelPageB = NuevoBoton(ToolBarPrincipal, "DelPageB");
    DesignerB = NuevoBoton(ToolBarPrincipal, "DesignerB");
    ToolBarPrincipal->addSeparator();
    FirstB = NuevoBoton(ToolBarPrincipal, "FirstB");
    PriorB = NuevoBoton(ToolBarPrincipal, "PriorB");
    PageE = new QLineEdit(AQString("1"), ToolBarPrincipal);
    PageE->setObjectName("PageE");
    PageE->setFixedWidth(37);
    PageE->setFrame(false);
    // Digits or nothing: PageEClick therefore gets no sign or letter from the keyboard, but it
    // does have to deal with an empty box.
    PageE->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), PageE));
    ToolBarPrincipal->addWidget(PageE);
    NextB = NuevoBoton(ToolBarPrincipal, "NextB");
    LastB = NuevoBoton(ToolBarPrincipal, "LastB");
    ToolBarPrincipal->addSeparator();
    CancelB = NuevoBoton(ToolBarPrincipal, "CancelB");
    // These buttons exist but are not offered. They are hidden before CreaMenus runs, which leaves
    // hidden buttons out of the right-button menu.
    for (QWidget* w : {static_cast<QWidget*>(EmailB), static_cast<QWidget*>(ZoomWholePageB), static_cast<QWidget*>(FullScreenBtn),
                       static_cast<QWidget*>(PageSettingsB), static_cast<QWidget*>(NewPageB), static_cast<QWidget*>(DelPageB),
                       static_cast<QWidget*>(DesignerB)})
        Oculta(ToolBarPrincipal, w, true);
    ExportPopup = new QMenu(this);
    ExportPopup->setObjectName("ExportPopup");
    ExportB->setMenu(ExportPopup);
    // A click opens the menu at once; the button has no action of its own, and the choice of
    // format is made by the entries CreaMenus adds.
    ExportB->setPopupMode(QToolButton::InstantPopup);

    // The second bar: view buttons (hidden), presets, plain font and size.
    ToolBar3 = new QToolBar(this);
    ToolBar3->setObjectName("ToolBar3");
    l->addWidget(ToolBar3);
    PlanoSpeedButton = NuevoBoton(ToolBar3, "PlanoSpeedButton", true);
    PlanoSpeedButton->setText(AQString("Sin Formato"));
    FormatoSpeedButton = NuevoBoton(ToolBar3, "FormatoSpeedButton", true);
    FormatoSpeedButton->setText(AQString("Con Formato"));
    // The view is thus chosen by whoever opens the window. The two buttons still keep their
    // checked state in ActualizaBarraVista.
    Oculta(ToolBar3, PlanoSpeedButton, true);
    Oculta(ToolBar3, FormatoSpeedButton, true);
    static const char* const kBotonesPreset[5][2] = {
        {}, {"GrandeB", "Grande"}, {"MediaB", "Media"}, {"PequenaB", "Pequeña"}, {"GriegaB", "Griega"}};
    for (int t = 1; t <= 4; ++t) {
        PresetB[t] = NuevoBoton(ToolBar3, kBotonesPreset[t][0]);
        PresetB[t]->setText(AQString(kBotonesPreset[t][1]));
        PresetB[t]->setToolTip(AQString(kPresets[t][2]));
        connect(PresetB[t], &QToolButton::clicked, this, [this, t] { EligeFuentePreseleccionada(t); });
    }
    FuentesfrxFontComboBox = new QFontComboBox(ToolBar3);
    FuentesfrxFontComboBox->setObjectName("FuentesfrxFontComboBox");
    FuentesfrxFontComboBox->setFixedWidth(164);
    FuentesfrxFontComboBox->setMaxVisibleItems(12);
    // TamanosPlano works out line widths for a fixed pitch, so only such fonts are offered.
    FuentesfrxFontComboBox->setFontFilters(QFontComboBox::MonospacedFonts);
    ToolBar3->addWidget(FuentesfrxFontComboBox);
    TamanoFuentePlano = new CajaTamanoFuente(ToolBar3);
    TamanoFuentePlano->setObjectName("TamanoFuentePlano");
    // One range for what is typed and for the spin buttons.
    TamanoFuentePlano->setRange(kTamanoMinimo, kTamanoMaximo);
    // Set before the box's signals are connected below, so building the window neither stores a
    // size nor draws a listing.
    TamanoFuentePlano->setValue(10);
    ToolBar3->addWidget(TamanoFuentePlano);

    // The bars never make the window wider than the main window it covers:
    // what does not fit goes behind the bar's extension button.
    for (QToolBar* b : {ToolBarPrincipal, ToolBar3}) b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    PantallaPrincipalfrxPreview = new plataforma::VistaPreviaInforme(this);
    PantallaPrincipalfrxPreview->setObjectName("PantallaPrincipalfrxPreview");
    // The stretch of 1 gives the preview all the height the bars leave free.
    l->addWidget(PantallaPrincipalfrxPreview, 1);
    BarraEstado = new plataforma::BarraEstadoPaneles(this);
    BarraEstado->setObjectName("BarraEstado");
    // Panel 0 is the one CambioPagina writes the page number in.
    BarraEstado->AnadePanel(300);
    for (int a : kPaneles) BarraEstado->AnadePanel(a);
    l->addWidget(BarraEstado);

    connect(AbrirB, &QToolButton::clicked, this, [this] { AbrirClick(); });
    connect(PrintB, &QToolButton::clicked, this, [this] { ImprimeClick(); });
    // The PDF button always asks for the first entry of FiltrosExportacion, so the order of that
    // list matters here.
    connect(PdfB, &QToolButton::clicked, this, [this] { ExportaConFiltro(0); });
    connect(FindB, &QToolButton::clicked, this, [this] { BuscaClick(); });
    using Modo = plataforma::VistaPreviaInforme::ModoZoom;
    auto* p = PantallaPrincipalfrxPreview;
    connect(ZoomWholePageB, &QToolButton::clicked, p, [p] { p->FijaModoZoom(Modo::PaginaCompleta); });
    connect(FullScreenBtn, &QToolButton::clicked, p, [p] { p->FijaModoZoom(Modo::PaginaCompleta); });
    // This button does the same as ZoomWholePageB: it fits the whole page in the window and sets
    // no fixed percentage.
    connect(Zoom50B, &QToolButton::clicked, p, [p] { p->FijaModoZoom(Modo::PaginaCompleta); });
    connect(ZoomPageWidthB, &QToolButton::clicked, p, [p] { p->FijaModoZoom(Modo::AnchoPagina); });
    connect(Zoom100B, &QToolButton::clicked, p, [p] { p->FijaZoom(1.0); });
    // Made checkable but used as a plain step: the click is unchecked at once and the zoom grows
    // by a quarter, from 1.00 to 1.25. HandToolB takes the same step down. Being checkable also
    // keeps both out of the right-button menu.
    connect(ZoomToolB, &QToolButton::clicked, p, [this, p] {
        ZoomToolB->setChecked(false);
        p->FijaZoom(p->Zoom() + 0.25);
    });
    connect(HandToolB, &QToolButton::clicked, p, [this, p] {
        HandToolB->setChecked(false);
        p->FijaZoom(p->Zoom() - 0.25);
    });
    // Thumbnails and index exclude each other. Unchecking the other button runs its own handler
    // first, which puts its panel away; if it was already off no signal is sent, so the two
    // handlers cannot call each other endlessly.
    connect(ThumbB, &QToolButton::toggled, this, [this](bool si) {
        if (si) OutlineB->setChecked(false);
        PantallaPrincipalfrxPreview->MuestraMiniaturas(si);
    });
    connect(OutlineB, &QToolButton::toggled, this, [this](bool si) {
        if (si) ThumbB->setChecked(false);
        PantallaPrincipalfrxPreview->MuestraIndice(si);
    });
    connect(FirstB, &QToolButton::clicked, p, [p] { p->Primera(); });
    connect(PriorB, &QToolButton::clicked, p, [p] { p->Anterior(); });
    connect(NextB, &QToolButton::clicked, p, [p] { p->Siguiente(); });
    connect(LastB, &QToolButton::clicked, p, [p] { p->Ultima(); });
    connect(CancelB, &QToolButton::clicked, this, [this] { FijaResultadoModal(plataforma::mrCancel); });
    connect(p, &plataforma::VistaPreviaInforme::CambioPagina, this, [this](int n) { CambioPagina(n); });
    // This signal comes only from a choice by the user, so TraduceControles can fill the list and
    // set 100% without moving the zoom.
    connect(ZoomCB, &QComboBox::activated, this, [this](int) { ZoomCBClick(); });
    connect(PageE, &QLineEdit::returnPressed, this, [this] { PageEClick(); });
    connect(PlanoSpeedButton, &QToolButton::clicked, this, [this] { PlanoSpeedButtonClick(kVistaPlana); });
    connect(FormatoSpeedButton, &QToolButton::clicked, this, [this] { PlanoSpeedButtonClick(kVistaFormato); });
    // Setting the font from code sends this signal too; the handler ignores it while Ocupado is
    // set, as it is throughout FormCreate.
    connect(FuentesfrxFontComboBox, &QFontComboBox::currentFontChanged, this, [this] { FuentesfrxFontComboBoxChange(); });
    // The arrows are caught by the value and typed text by the end of the edit. One change can
    // arrive by both ways; TamanoFuentePlanoChange drops the second.
    connect(TamanoFuentePlano, &QSpinBox::valueChanged, this, [this] { TamanoFuentePlanoChange(); });
    connect(TamanoFuentePlano, &QSpinBox::editingFinished, this, [this] { TamanoFuentePlanoChange(); });
    // Enter in the zoom and page boxes is the window's, as every key is first.
    ZoomCB->installEventFilter(this);
    // While the user types, the focus is in the combo's inner line edit, so the filter is needed
    // on both objects.
    ZoomCB->lineEdit()->installEventFilter(this);
    PageE->installEventFilter(this);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    EligeFuente = [this](const FuenteListado& actual) -> std::optional<FuenteListado> {
        bool aceptado = false;
        QFont f(AQString(actual.Nombre), actual.Tamano);
        const QFont elegida = QFontDialog::getFont(&aceptado, f, this);
        if (!aceptado) return std::nullopt;
        // A font measured in pixels reports a point size of -1; the lower bound keeps the stored
        // size usable.
        return FuenteListado{DeQString(elegida.family()), std::max(1, elegida.pointSize())};
    };
    // Cancelling gives no value, while accepting an empty box gives an empty string; BuscaClick
    // searches in neither case.
    PideTextoBusqueda = [this]() -> std::optional<std::string> {
        bool aceptado = false;
        const QString t = QInputDialog::getText(this, AQString(plataforma::TextosGlobalesInforme().Texto(300)),
                                                AQString(plataforma::TextosGlobalesInforme().Texto(301)), QLineEdit::Normal, {}, &aceptado);
        if (!aceptado) return std::nullopt;
        return DeQString(t);
    };
}

// Runs once, at the end of construction. The texts come first, then the captions, then the menus,
// whose entries are copied from the buttons' tool tips; the listing is opened last, with the
// stored font already in place.
void TPrincipalEditorTextos::FormCreate() {
    Ocupado = true;
    // The layer's dialogs speak Spanish; a text the table lacks shows as its key.
    std::vector<std::string> lineas;
    plataforma::CargaTextosInforme(lineas);
    plataforma::TextosGlobalesInforme().Vacia();
    plataforma::TextosGlobalesInforme().Carga(lineas);
    TraduceControles();
    CreaMenus();
    std::string nombre;
    int tamano = 0;
    // A result of 0 together with a name counts as a stored font; otherwise the members keep their
    // starting values.
    if (LeeConfiguracionTextoRegistro(kNombreFuentePlano, nombre, tamano) == 0 && !nombre.empty()) {
        NombreFuentePlano = nombre.substr(0, kLargoNombreFuente);
        // Clearing this flag makes TamanoFuentePlanoChange go through its checks even if the
        // stored size equals the current one, so a size out of range in the settings is corrected
        // too.
        TamanoPlanoFijado = false;
        FuentesfrxFontComboBox->setCurrentFont(QFont(AQString(NombreFuentePlano)));
        // The size goes into the editor as text because that is what TamanoFuentePlanoChange
        // reads.
        TamanoFuentePlano->Editor()->setText(QString::number(tamano));
        TamanoFuentePlanoChange();
    } else {
        // The box shows the font the plain view is drawn in.
        FuentesfrxFontComboBox->setCurrentFont(QFont(AQString(NombreFuentePlano)));
    }
    RestauraPosicionVentana(this);
    // The web page is a setting; without one the entry is not offered.
    std::string web;
    LeeConfiguracion("PaginaWebFerrisca", web);
    // A setting with nothing but blanks counts as none.
    PginadeFerrisca1->setVisible(!Recorta(web).empty());
    AbreListado(FicheroListado);
    ::AjustaPanelesBarraEstado(BarraEstado, this);
    Ocupado = false;
}

// Called from the destructor, while the window still exists; the counterpart of
// RestauraPosicionVentana in FormCreate.
void TPrincipalEditorTextos::FormDestroy() { GrabaPosicionVentana(this, false); }

// Fills the window's own table, Textos, which is apart from the global one loaded in FormCreate.
// CambioPagina and BuscaClick read it later.
void TPrincipalEditorTextos::TraduceControles() {
    Textos.Vacia();
    std::vector<std::string> lineas;
    plataforma::CargaTextosInforme(lineas);
    Textos.Carga(lineas);
    struct Etiqueta {
        QToolButton* boton;
        int titulo, pista;
    };
    // Each row gives the number of the caption and of the tool tip; 0 means there is none, and
    // what Construye set stays. PdfB, for one, keeps its "PDF" and gets only tip 151.
    const Etiqueta etiquetas[] = {
        {PrintB, 101, 102},       {ExportB, 107, 108},   {FindB, 109, 110},          {ZoomWholePageB, 111, 112},
        {ZoomPageWidthB, 113, 114}, {Zoom100B, 115, 116}, {Zoom50B, 117, 118},        {PageSettingsB, 120, 121},
        {OutlineB, 122, 123},     {ZoomToolB, 124, 125}, {HandToolB, 126, 127},      {NewPageB, 128, 129},
        {DelPageB, 130, 131},     {DesignerB, 132, 133}, {FirstB, 134, 135},         {PriorB, 136, 137},
        {NextB, 138, 139},        {LastB, 140, 141},     {CancelB, 20, 0},           {FullScreenBtn, 0, 150},
        {PdfB, 0, 151},           {EmailB, 0, 152}};
    for (const Etiqueta& e : etiquetas) {
        if (e.titulo) e.boton->setText(AQString(TextoTraducido(e.titulo)));
        if (e.pista) e.boton->setToolTip(AQString(TextoTraducido(e.pista)));
    }
    // A button that shows text only would be blank without a caption, so these two borrow their
    // tool tips.
    if (FullScreenBtn->text().isEmpty()) FullScreenBtn->setText(FullScreenBtn->toolTip());
    if (EmailB->text().isEmpty()) EmailB->setText(EmailB->toolTip());
    ZoomCB->setToolTip(AQString(TextoTraducido(119)));
    PageE->setToolTip(AQString(TextoTraducido(142)));
    ZoomCB->clear();
    // The order is fixed: the percentages take places 0 to 5, with 100% at 3, and the two entries
    // added below take 6 and 7, where ZoomCBClick looks for them.
    for (const char* z : {"25%", "50%", "75%", "100%", "150%", "200%"}) ZoomCB->addItem(z);
    ZoomCB->addItem(AQString(Textos.Texto("zmPageWidth")));
    ZoomCB->addItem(AQString(Textos.Texto("zmWholePage")));
    ZoomCB->setCurrentIndex(3);
    ZoomCB->setEditText("100%");
    PantallaPrincipalfrxPreview->setFocus();
}

void TPrincipalEditorTextos::CreaMenus() {
    ExportPopup->clear();
    const auto& filtros = plataforma::FiltrosExportacion();
    for (std::size_t i = 0; i < filtros.size(); ++i) {
        QAction* a = ExportPopup->addAction(AQString(std::string(filtros[i].Leyenda) + "..."));
        a->setData(static_cast<int>(i));
        // i is copied, so each entry keeps its own place in the filter list after the loop ends.
        connect(a, &QAction::triggered, this, [this, i] { ExportaConFiltro(static_cast<int>(i)); });
    }
    delete RightMenu;
    RightMenu = new QMenu(this);
    RightMenu->setObjectName("RightMenu");
    // The right-button menu is derived from the bar, so it has no list of its own to keep up.
    // Separators and boxes fail the cast; checkable, hidden and tipless buttons are skipped.
    // CancelB has no tip and so stays out.
    for (QAction* a : ToolBarPrincipal->actions()) {
        auto* b = qobject_cast<QToolButton*>(ToolBarPrincipal->widgetForAction(a));
        if (!b || b->isCheckable() || !a->isVisible() || b->toolTip().isEmpty()) continue;
        if (b->menu()) {
            QMenu* sub = RightMenu->addMenu(b->toolTip());
            for (QAction* x : b->menu()->actions()) {
                QAction* c = sub->addAction(x->text());
                c->setData(x->data());
                // The copy fires the original entry instead of exporting by itself, so the link
                // from entry to filter is made in one place only.
                connect(c, &QAction::triggered, x, &QAction::trigger);
            }
        } else {
            QAction* c = RightMenu->addAction(b->toolTip());
            connect(c, &QAction::triggered, b, &QToolButton::click);
        }
    }
    // With this policy the preview sends a signal instead of handling the event, and the position
    // comes in its own coordinates, hence the mapping.
    PantallaPrincipalfrxPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PantallaPrincipalfrxPreview, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { RightMenu->popup(PantallaPrincipalfrxPreview->mapToGlobal(p)); });
}

// Serves right clicks that reach the window itself; the preview's go through the signal connected
// in CreaMenus.
void TPrincipalEditorTextos::contextMenuEvent(QContextMenuEvent* e) {
    if (RightMenu) RightMenu->popup(e->globalPos());
}

// Changes the mode and the bar but draws nothing: the caller has to run MuestraListado afterwards,
// as PlanoSpeedButtonClick and FormCreate do.
void TPrincipalEditorTextos::PonVista(int modo) {
    if (modo == Vista) return;
    Vista = modo;
    ActualizaBarraVista();
}

// The plain view has one font and size for the whole text, and the formatted one has four styles,
// so the second bar shows the controls of one or the other.
void TPrincipalEditorTextos::ActualizaBarraVista() {
    const bool plana = Vista == kVistaPlana;
    Oculta(ToolBar3, FuentesfrxFontComboBox, !plana);
    Oculta(ToolBar3, TamanoFuentePlano, !plana);
    for (int t = 1; t <= 4; ++t) Oculta(ToolBar3, PresetB[t], plana);
    PlanoSpeedButton->setChecked(plana);
    FormatoSpeedButton->setChecked(!plana);
}

void TPrincipalEditorTextos::PlanoSpeedButtonClick(int tag) {
    if (Ocupado) return;
    Ocupado = true;
    PonVista(tag);
    MuestraListado();
    Ocupado = false;
}

// The extension is looked for in capitals and anywhere in the path, so "obra.sim" passes. A path
// without it is passed over silently and a failed read shows its message; in both cases the
// preview is not redrawn. The result is true on every path, so it does not tell whether a listing
// was shown.
bool TPrincipalEditorTextos::AbreListado(const std::string& fichero) {
    if (plataforma::AMayusculas(fichero).find(".SIM") == std::string::npos) return true;
    try {
        Conversor.AbreFicheroSIM(fichero);
    } catch (const std::exception& e) {
        plataforma::MuestraMensaje(e.what(), "Visualizador de resultados");
        return true;
    }
    MuestraListado();
    return true;
}

std::string TPrincipalEditorTextos::TextoPlanofrxReportGetValue(const std::string& variable, int registro,
                                                                std::string& indice, bool& salto) const {
    // Both outputs are cleared before any return, so a caller never sees values left from another
    // row.
    indice.clear();
    salto = false;
    if (!plataforma::IgualSinCaso(variable, "elemento") || registro < 0 || registro >= static_cast<int>(Lineas.size()))
        return {};
    std::string entrada = Lineas[static_cast<std::size_t>(registro)];
    // A line that is just a form feed is a page break: it draws no text and asks for a new page
    // after its band.
    if (entrada == "\f") {
        salto = true;
        return {};
    }
    if (!entrada.empty() && entrada.back() == '\n') entrada.pop_back();
    // For a title line "###MARCATITULO###  Cargas" the text drawn is "  Cargas", with its indent,
    // and the index entry is "Cargas".
    if (entrada.find(kMarcaTitulo) != std::string::npos) {
        entrada = SinMarcas(entrada);
        indice = Recorta(entrada);
    }
    return entrada;
}

// Here each element of Lineas is the RTF of a whole page, so there is no line end to cut and no
// index entry to give.
std::string TPrincipalEditorTextos::RTFfrxReportGetValue(const std::string& variable, int registro) const {
    if (!plataforma::IgualSinCaso(variable, "elemento") || registro < 0 || registro >= static_cast<int>(Lineas.size()))
        return {};
    return SinMarcas(Lineas[static_cast<std::size_t>(registro)]);
}

plataforma::DisenoInforme TPrincipalEditorTextos::DisenoPlano() const {
    plataforma::DisenoInforme d;
    d.Titulo = FicheroListado;
    d.AltoPie = 4;
    plataforma::MemoInforme pie;
    pie.Nombre = "Memo2";
    pie.X = 154;
    // 154 + 36 = 190, so the page number ends at the right edge of the text.
    pie.Ancho = 36;
    pie.Alto = 4;
    pie.Texto = "[Page]/[TotalPages]";
    pie.Fuente = {"Courier New", 8, false};
    pie.Alineacion = plataforma::AlineacionInforme::Derecha;
    d.Pie.push_back(pie);
    return d;
}

plataforma::DisenoInforme TPrincipalEditorTextos::DisenoFormato(double anchoTexto) const {
    plataforma::DisenoInforme d = DisenoPlano();
    // A wide table's listing is set on its side, as wide as the RTF page, so
    // that its rows and the page number at the right keep to one line.
    const double ancho = std::max(190.0, anchoTexto);
    // Text up to 190 mm wide keeps the default paper. At 250 mm the paper becomes 250 plus the two
    // margins by 210 high, and the page number moves to 250 - 37 = 213.
    if (ancho > 190) {
        d.AltoPapel = 210;
        d.AnchoPapel = ancho + d.MargenIzquierdo + d.MargenDerecho;
    }
    d.AltoPie = 7;
    d.Pie[0].X = ancho - 37;
    d.Pie[0].Y = 2;
    return d;
}

// Rebuilds Lineas and the whole report from what Conversor holds, so it can be called after any
// change of font, size or view. Each view converts afresh, because Lineas holds lines in one and
// RTF pages in the other.
void TPrincipalEditorTextos::MuestraListado() {
    // The formatted view hides these two buttons, so they are brought back before each drawing.
    Oculta(ToolBarPrincipal, OutlineB, false);
    Oculta(ToolBarPrincipal, ThumbB, false);
    auto* vista = PantallaPrincipalfrxPreview;
    if (Vista == kVistaPlana) {
        Conversor.ConvierteALista(Lineas);
        // A listing never begins with an empty page: blank lines and page
        // breaks before its first text are not shown.
        const auto primera = std::find_if(Lineas.begin(), Lineas.end(), [](const std::string& l) {
            return l.find_first_not_of(" \t\r\n\f") != std::string::npos;
        });
        // Done before the sizes are worked out, since the bands use the same index for Lineas and
        // for the sizes. A listing without any text ends up with no lines at all.
        Lineas.erase(Lineas.begin(), primera);
        // The text spans the page between its margins (190 mm of A4), less a millimetre for the font's rounding.
        const std::vector<double> tamanos = TamanosPlano(Lineas, TamanoPlano, 189);
        // A larger font than the band was drawn for gets a taller band, so that lines never overlap.
        const double alto = std::max(4.2, TamanoPlano * 25.4 / 72.0 * 1.18);
        vista->Muestra(plataforma::Informe::Prepara(DisenoPlano(), static_cast<int>(Lineas.size()), [&](int r) {
            plataforma::BandaInforme b;
            // All bands share the height of the size asked for, even on pages drawn smaller, so
            // line spacing is the same throughout. At 10 points the font needs 4.16 mm and 4.2 is
            // used; at 12 points it is 5.0.
            b.Alto = alto;
            plataforma::MemoInforme m;
            m.Nombre = "TextoPlanoMemo";
            m.Ancho = 190;
            m.Alto = alto - 0.2;
            m.Fuente = {NombreFuentePlano, tamanos[static_cast<std::size_t>(r)], false};
            bool salto = false;
            m.Texto = TextoPlanofrxReportGetValue("Elemento", r, b.Indice, salto);
            // The break follows the band of the form feed line, so the next line opens the new
            // page.
            b.SaltoDespues = salto;
            b.Memos.push_back(std::move(m));
            return b;
        }));
        // Thumbnails unless the outline is asked for.
        vista->MuestraIndice(true);
        vista->MuestraMiniaturas(true);
        if (OutlineB->isChecked()) vista->MuestraIndice(true);
        if (ThumbB->isChecked()) vista->MuestraMiniaturas(true);
    } else {
        Conversor.ConvierteRTFPorPaginas(Lineas);
        // Nor with an empty page in this view: listing pages without text before the first one with it.
        while (Lineas.size() > 1) {
            QTextDocument d;
            plataforma::LeeRTF(Lineas.front(), d);
            if (!d.toPlainText().trimmed().isEmpty()) break;
            Lineas.erase(Lineas.begin());
        }
        Oculta(ToolBarPrincipal, OutlineB, true);
        Oculta(ToolBarPrincipal, ThumbB, true);
        plataforma::OpcionesLectorRTF opciones;
        opciones.FuentesGriegas = {4};  // the listing's Greek style
        // A twip is 1/1440 of an inch: 14400 twips are 10 inches, or 254 mm.
        const double anchoTexto = Conversor.AnchoTextoTwips() / 1440.0 * 25.4;
        vista->Muestra(plataforma::Informe::Prepara(DisenoFormato(anchoTexto), static_cast<int>(Lineas.size()), [&](int r) {
            plataforma::BandaInforme b;
            b.Alto = 10;
            // Each element starts its own page, except the first, which would otherwise leave an
            // empty one before it.
            b.SaltoAntes = r > 0;
            b.Documento = std::make_shared<QTextDocument>();
            plataforma::LeeRTF(RTFfrxReportGetValue("Elemento", r), *b.Documento, opciones);
            b.DocX = 0;
            b.DocY = 1;
            // The same width DisenoFormato uses for the paper; the two have to change together.
            b.DocAncho = std::max(190.0, anchoTexto);
            return b;
        }));
        vista->MuestraIndice(false);
        vista->MuestraMiniaturas(false);
    }
    // Written here as well because a redraw can change the number of pages while the current page
    // stays the same.
    CambioPagina(vista->PaginaActual());
    // A redraw from the font box leaves the focus there, so the user can go on through the list.
    // The size box and the presets do not set Ocupado, so after them the focus goes to the
    // preview.
    if (!Ocupado) vista->setFocus();
}

void TPrincipalEditorTextos::CambioPagina(int pagina) {
    std::string formato = Textos.Texto("clPageOf");
    // The table's "%d" places, filled without printf's locale.
    std::string r;
    int k = 0;
    for (std::size_t i = 0; i < formato.size(); ++i) {
        // The first "%d" takes the page and any later one the total: "%d / %d" on page 3 of 12
        // gives "3 / 12". compare stops at the end of the string, so a lone "%" in last place is
        // copied as it is.
        if (formato.compare(i, 2, "%d") == 0) {
            r += std::to_string(k++ == 0 ? pagina : PantallaPrincipalfrxPreview->Paginas());
            ++i;
        } else {
            r += formato[i];
        }
    }
    BarraEstado->FijaTextoPanel(0, r);
    PageE->setText(QString::number(pagina));
}

void TPrincipalEditorTextos::ZoomCBClick() {
    auto* vista = PantallaPrincipalfrxPreview;
    vista->setFocus();
    const QString t = ZoomCB->currentText();
    // The captions are compared as text, so typing one works like choosing it. This comes before
    // the number is read, which would make 0 of a caption.
    if (t == ZoomCB->itemText(6)) {
        vista->FijaModoZoom(plataforma::VistaPreviaInforme::ModoZoom::AnchoPagina);
        return;
    }
    if (t == ZoomCB->itemText(7)) {
        vista->FijaModoZoom(plataforma::VistaPreviaInforme::ModoZoom::PaginaCompleta);
        return;
    }
    std::string s = DeQString(t);
    // "75 %" becomes "75" and then a zoom of 0.75. An empty box changes nothing, and text that is
    // not a number goes on as 0.
    if (const auto p = s.find('%'); p != std::string::npos) s[p] = ' ';
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    if (s.empty()) return;
    vista->FijaZoom(NumeroDecimal(s) / 100.0);
}

void TPrincipalEditorTextos::PageEClick() {
    // An empty box asks for no page.
    const std::string t = Recorta(DeQString(PageE->text()));
    if (!t.empty()) PantallaPrincipalfrxPreview->IrAPagina(Entero(t));
    // The box is rewritten with the page the preview is really on, whatever was asked for.
    PageE->setText(QString::number(PantallaPrincipalfrxPreview->PaginaActual()));
    PantallaPrincipalfrxPreview->setFocus();
}

// Ocupado is set during the change so that nothing here starts a second one.
void TPrincipalEditorTextos::FuentesfrxFontComboBoxChange() {
    if (Ocupado) return;
    Ocupado = true;
    NombreFuentePlano = DeQString(FuentesfrxFontComboBox->currentFont().family()).substr(0, kLargoNombreFuente);
    // Name and size share one setting, so the current size is written along with the new name.
    GrabaConfiguracionTextoRegistro(kNombreFuentePlano, NombreFuentePlano, TamanoPlano);
    MuestraListado();
    Ocupado = false;
}

void TPrincipalEditorTextos::TamanoFuentePlanoChange() {
    // The text is read, not the box's value, so that what was typed is judged as it stands.
    // Anything that is not a whole number gives 0 and is treated as too small.
    const int v = Entero(Recorta(DeQString(TamanoFuentePlano->Editor()->text())));
    // Stops repeated signals, such as the end of the edit that comes when MuestraListado moves the
    // focus to the preview.
    if (v == TamanoPlano && TamanoPlanoFijado) return;
    if (v < kTamanoMinimo || v > kTamanoMaximo) {
        plataforma::MuestraMensaje("El número debe estar entre 1 y 1638.", "Visualizador de resultados");
        const int cota = v < kTamanoMinimo ? kTamanoMinimo : kTamanoMaximo;
        TamanoFuentePlano->Editor()->setText(QString::number(cota));
        // The second pass reads the bound just written, which is in range, and so stores and draws
        // it, or returns at once if that was already the size.
        TamanoFuentePlanoChange();
        return;
    }
    TamanoPlano = v;
    TamanoPlanoFijado = true;
    {
        // Without the blocker setValue would send valueChanged and enter this method again.
        const QSignalBlocker b(TamanoFuentePlano);
        TamanoFuentePlano->setValue(v);
    }
    GrabaConfiguracionTextoRegistro(kNombreFuentePlano, NombreFuentePlano, TamanoPlano);
    MuestraListado();
}

void TPrincipalEditorTextos::EligeFuentePreseleccionada(int tag) {
    // A reference into the converter: the font assigned below is the one the next conversion uses,
    // and Graba is called on that same entry.
    Fuentes_RTF& entrada = Conversor.DaFuente(tag);
    // With no chooser assigned the result is the same as a cancelled dialog: nothing changes.
    const std::optional<FuenteListado> f = EligeFuente ? EligeFuente(entrada.Fuente) : std::nullopt;
    if (!f) return;
    entrada.Fuente = *f;
    entrada.Graba();
    MuestraListado();
}

void TPrincipalEditorTextos::AbrirClick() {
    plataforma::DialogoFichero d(plataforma::DialogoFichero::Tipo::Abrir, this);
    d.FijaFiltro("Fichero simbólico (*.SIM)|*.SIM");
    d.setDefaultSuffix("SIM");
    if (!FicheroListado.empty()) d.FijaCarpeta(std::filesystem::path(FicheroListado).parent_path().string());
    if (!d.Ejecuta()) return;
    // Set before opening because the report takes its title from it, through DisenoPlano; the
    // export receives it too.
    FicheroListado = d.Fichero();
    AbreListado(FicheroListado);
}

void TPrincipalEditorTextos::SalirClick() {
    // This window's exit: the program that opened it goes on, with whatever is typed in it.
    FijaResultadoModal(plataforma::mrCancel);
}

void TPrincipalEditorTextos::PaginaWebClick() {
    std::string web;
    LeeConfiguracion("PaginaWebFerrisca", web);
    web = Recorta(web);
    // Only a web address is opened: the setting never starts a program.
    if (web.rfind("http://", 0) != 0 && web.rfind("https://", 0) != 0) return;
    plataforma::AbreDocumento(plataforma::AUtf8(web));
}

void TPrincipalEditorTextos::ImprimeClick() {
    std::string destino;
    LeeConfiguracion("Impresora", destino);
    // Prints the report the preview holds, so the paper follows the view and fonts on screen.
    plataforma::ImprimeInformeConDialogo(this, PantallaPrincipalfrxPreview->InformeActual(), destino);
}

void TPrincipalEditorTextos::BuscaClick() {
    const std::optional<std::string> t = PideTextoBusqueda ? PideTextoBusqueda() : std::nullopt;
    if (!t || t->empty()) return;
    if (!PantallaPrincipalfrxPreview->Busca(*t, false)) {
        std::string m = Textos.Texto("clNotFound");
        // Only the first "%s" is filled; a text without one is shown as it is.
        if (const auto p = m.find("%s"); p != std::string::npos) m.replace(p, 2, "\"" + *t + "\"");
        plataforma::Notificacion().Muestra(Textos.Texto("mbInfo"), m, plataforma::TipoMensaje::Informacion);
    }
}

// The index is the place in FiltrosExportacion, the same number CreaMenus gives each entry.
void TPrincipalEditorTextos::ExportaConFiltro(int indice) {
    plataforma::ExportaInformeConDialogo(this, PantallaPrincipalfrxPreview->InformeActual(), indice, FicheroListado);
}

void TPrincipalEditorTextos::resizeEvent(QResizeEvent* e) {
    plataforma::Formulario::resizeEvent(e);
    ::AjustaPanelesBarraEstado(BarraEstado, this);
}

// Returning true ends the key here. Otherwise the box would also handle Enter and, through its own
// signal, apply the same entry a second time.
bool TPrincipalEditorTextos::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (objeto == ZoomCB || objeto == ZoomCB->lineEdit()) {
                ZoomCBClick();
                return true;
            }
            if (objeto == PageE) {
                PageEClick();
                return true;
            }
        }
    }
    return plataforma::Formulario::eventFilter(objeto, e);
}

void TPrincipalEditorTextos::keyPressEvent(QKeyEvent* e) {
    // Enter does not close the window: it applies the box that has the focus.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (ZoomCB->hasFocus() || ZoomCB->lineEdit()->hasFocus()) ZoomCBClick();
        else if (PageE->hasFocus()) PageEClick();
        return;
    }
    // Every other key keeps the base form's handling.
    plataforma::Formulario::keyPressEvent(e);
}

// Blocks until the window is closed. The constructor already loads and draws the listing, so
// prepara receives a filled window that is not yet on screen and can change it before the user
// sees it.
void MuestraFicheroResultados(QWidget* owner, int vista, const std::string& fichero,
                              const std::function<void(TPrincipalEditorTextos&)>& prepara) {
    if (!ExisteFichero(fichero)) {
        plataforma::Notificacion().Muestra("", "No existe fichero de resultados", plataforma::TipoMensaje::Informacion);
        return;
    }
    TPrincipalEditorTextos ventana(owner, fichero, vista);
    // Over the main window, whatever placement was stored for the window itself.
    if (owner) ventana.setGeometry(owner->geometry());
    if (prepara) prepara(ventana);
    ventana.MuestraModal();
}
