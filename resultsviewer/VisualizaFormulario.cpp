/*
 * Runs the main window of a results viewer, where each listing opens as a child window of an MDI
 * area. Construction builds the actions, menus, toolbar and find dialog, then reads the stored
 * placement and font; the first showing opens the file given to the constructor or on the command
 * line. Edit, find and font commands look up the current listing through VentanaActiva at the
 * moment they run and do nothing without one. The font chosen last is kept in two fields, applied
 * to listings opened later and stored in the settings.
 */
#include "resultsviewer/VisualizaFormulario.h"

#include "resultsviewer/AcercaPalmetta.h"
#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VentanasRegistro.h"

#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <filesystem>

namespace palmetta {
int DaVersionFerriscaDLL() { return 65; }
}  // namespace palmetta

namespace {

constexpr int kLargoNombreFuente = 255;  // the longest face name the setting may hold

// The help text has the form "short|long": the part before the bar becomes the tooltip and the
// rest the status bar text. "Nuevo|Crea un fichero nuevo" gives "Nuevo" and "Crea un fichero
// nuevo"; a text without a bar serves for both. The action belongs to duenio, which deletes it.
QAction* Accion(QObject* duenio, const char* titulo, const char* ayuda, const char* atajo = nullptr) {
    auto* a = new QAction(plataforma::AQString(titulo), duenio);
    const QString pista = plataforma::AQString(ayuda);
    a->setToolTip(pista.section('|', 0, 0));
    a->setStatusTip(pista.contains('|') ? pista.section('|', 1) : pista);
    if (atajo) a->setShortcut(QKeySequence(atajo));
    return a;
}

}  // namespace

// Kept in a replaceable function so that the start-up check need not depend on the real keyboard;
// FormCreate takes an empty one as Shift not pressed.
std::function<bool()> TPalmettaPrincipal::MayusculasPulsadas = [] {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
};

TPalmettaPrincipal::TPalmettaPrincipal(QWidget* owner) : QMainWindow(owner) {
    Construye();
    FormCreate();
}

TPalmettaPrincipal::TPalmettaPrincipal(QWidget* owner, const std::string& fichero) : QMainWindow(owner) {
    // Must be set before the window is first shown, since FormShow falls back on the command line
    // when it is empty.
    FicheroInicial = fichero;
    Construye();
    FormCreate();
}

TPalmettaPrincipal::~TPalmettaPrincipal() { GrabaPosicionVentana(this, true); }

void TPalmettaPrincipal::Construye() {
    setObjectName("PalmettaPrincipal");
    setWindowTitle("Visualizador de Resultados");
    // Wide enough for a listing's 100-odd columns and a page of its lines,
    // within the screen.
    resize(1000, 720);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect pantalla = s->availableGeometry();
        // Nine tenths of the available screen is the upper limit: 1024 by 768 available gives 921
        // by 691. Without a screen the size above stands.
        resize(std::min(1000, pantalla.width() * 9 / 10), std::min(720, pantalla.height() * 9 / 10));
        // Uses the size just set, so it has to follow the resize.
        move(pantalla.center() - rect().center());
    }
    Area = new QMdiArea(this);
    setCentralWidget(Area);

    FileNew1 = Accion(this, "&Nuevo", "Nuevo|Crea un fichero nuevo", "Ctrl+N");
    FileOpen1 = Accion(this, "&Abrir", "Abrir|Abre un fichero", "Ctrl+O");
    FileClose1 = Accion(this, "&Cerrar", "Cerrar|Cierra el fichero actual");
    FileExit1 = Accion(this, "S&alir", "Salir|Salir del programa");
    EditCut1 = Accion(this, "Cor&tar", "Corta|Corta el texto y lo pone en el portapapeles", "Ctrl+X");
    EditCopy1 = Accion(this, "&Copiar", "Copiar|Copia el texto seleccionado y lo pone en el portapapeles", "Ctrl+C");
    EditPaste1 = Accion(this, "&Pegar", "Pegar|Introduce el contenido del portapapeles", "Ctrl+V");
    SeleccionarTodoAction = Accion(this, "Seleccionar todo", "", "Ctrl+E");
    BuscarAction = Accion(this, "Buscar", "Buscar|Buscar Texto", "Ctrl+B");
    CambiaFuenteAction = Accion(this, "&Cambiar Fuente", "Cambiar fuente|Cambia la fuente y el tamaño de la ventana");
    WindowCascade1 = Accion(this, "&Cascada", "Cascada");
    WindowTileHorizontal1 = Accion(this, "Apilar &horizontalmente", "Apilar horizontalmente");
    WindowTileVertical1 = Accion(this, "Apilar &verticalmente", "Apilar verticalmente");
    WindowMinimizeAll1 = Accion(this, "&Minimizar todo", "Minimizar todo");
    WindowArrangeAll1 = Accion(this, "&Reubicar todo", "Reubicar todo");
    HelpAbout1 = Accion(this, "&Acerca...", "About|Muestra información del programa");

    connect(FileNew1, &QAction::triggered, this, [this] { FileNew1Execute(); });
    connect(FileOpen1, &QAction::triggered, this, [this] { FileOpen1Execute(); });
    connect(FileClose1, &QAction::triggered, Area, &QMdiArea::closeActiveSubWindow);
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);
    // Takes the QTextEdit operation as a member pointer, so cut, copy and paste share one lookup
    // of the current listing. The lookup happens on each trigger, not when the connection is made.
    const auto enVista = [this](void (QTextEdit::*f)()) {
        if (TMDIChildPalmetta* v = VentanaActiva()) (v->Memo1->*f)();
    };
    // The helper is captured by copy because it is a local of Construye and the connections
    // outlive it.
    connect(EditCut1, &QAction::triggered, this, [enVista] { enVista(&QTextEdit::cut); });
    connect(EditCopy1, &QAction::triggered, this, [enVista] { enVista(&QTextEdit::copy); });
    connect(EditPaste1, &QAction::triggered, this, [enVista] { enVista(&QTextEdit::paste); });
    connect(SeleccionarTodoAction, &QAction::triggered, this, [this] { SeleccionarTodoActionExecute(); });
    connect(BuscarAction, &QAction::triggered, this, [this] { BuscarActionExecute(); });
    connect(CambiaFuenteAction, &QAction::triggered, this, [this] { CambiaFuenteActionExecute(); });
    connect(WindowCascade1, &QAction::triggered, Area, &QMdiArea::cascadeSubWindows);
    connect(WindowTileHorizontal1, &QAction::triggered, this, [this] { ApilaHorizontal(); });
    connect(WindowTileVertical1, &QAction::triggered, this, [this] { ApilaVertical(); });
    connect(WindowMinimizeAll1, &QAction::triggered, this, [this] {
        for (QMdiSubWindow* w : Area->subWindowList()) w->showMinimized();
    });
    connect(WindowArrangeAll1, &QAction::triggered, this, [this] { ReubicaMinimizadas(); });
    connect(HelpAbout1, &QAction::triggered, this, [this] { HelpAbout1Execute(); });

    const auto menu = [this](const char* titulo, const char* ayuda) {
        QMenu* m = menuBar()->addMenu(plataforma::AQString(titulo));
        m->setStatusTip(plataforma::AQString(ayuda));
        m->setFont(QFont("Tahoma", 8));
        return m;
    };
    QMenu* archivo = menu("&Archivo", "Ordenes relativas a archivos");
    archivo->addActions({FileNew1, FileOpen1, FileClose1});
    archivo->addSeparator();
    archivo->addAction(FileExit1);
    QMenu* edicion = menu("&Edición", "Comandos de edición");
    edicion->addActions({EditCut1, EditCopy1, EditPaste1});
    edicion->addSeparator();
    edicion->addAction(SeleccionarTodoAction);
    edicion->addSeparator();
    edicion->addAction(BuscarAction);
    menu("&Visualización", "Cambiar fuente")->addAction(CambiaFuenteAction);
    MenuVentana = menu("&Ventana", "Organización de ventanas");
    connect(MenuVentana, &QMenu::aboutToShow, this, [this] { RellenaMenuVentana(); });
    // The list of open windows changes, so the menu is rebuilt on each opening; this first call
    // gives it its fixed entries at once.
    RellenaMenuVentana();
    menu("&Ayuda", "Ayuda")->addAction(HelpAbout1);

    QToolBar* barra = addToolBar("Herramientas");
    barra->setObjectName("BarraHerramientas");
    barra->setIconSize(QSize(22, 22));
    barra->addActions({FileNew1, FileOpen1, FileClose1});
    barra->addSeparator();
    barra->addActions({EditCut1, EditCopy1, EditPaste1});
    barra->addSeparator();
    barra->addAction(BuscarAction);
    barra->addSeparator();
    barra->addAction(CambiaFuenteAction);
    barra->addSeparator();
    barra->addActions({WindowCascade1, WindowTileHorizontal1, WindowTileVertical1});
    barra->addSeparator();
    barra->addAction(FileExit1);
    statusBar()->setFixedHeight(24);

    // The find dialog: forward only, case ignored, no options shown.
    FindDialog1 = new QDialog(this);
    FindDialog1->setWindowTitle("Buscar");
    TextoBuscado = new QLineEdit(FindDialog1);
    auto* siguiente = new QPushButton("&Buscar siguiente", FindDialog1);
    auto* cancelar = new QPushButton("Cancelar", FindDialog1);
    auto* capa = new QHBoxLayout(FindDialog1);
    capa->addWidget(TextoBuscado);
    capa->addWidget(siguiente);
    capa->addWidget(cancelar);
    siguiente->setDefault(true);
    connect(siguiente, &QPushButton::clicked, this,
            [this] { FindDialog1Find(plataforma::DeQString(TextoBuscado->text())); });
    // Cancelling only hides the dialog, which is built once and keeps the last text typed for the
    // next search.
    connect(cancelar, &QPushButton::clicked, FindDialog1, &QDialog::hide);

    // Both choosers are held as functions that can be replaced, and their callers check for an
    // empty one. Here an empty string means that the user cancelled.
    EligeFichero = [this] {
        QFileDialog d(this, "Abrir");
        d.setNameFilters({"Ficheros de resultados (*.rtd *.RTD *.Rtd)",
                          "Ficheros de resultados (Resultad.* RESULTAD.* resultad.*)", "Todos los ficheros (*)"});
        d.setDefaultSuffix("rtd");
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::string();
        return plataforma::DeQString(d.selectedFiles().front());
    };
    EligeFuente = [this](const QFont& inicial) -> std::optional<QFont> {
        bool aceptado = false;
        const QFont f = QFontDialog::getFont(&aceptado, inicial, this, "Fuente");
        // On cancel getFont hands back the initial font, so only the flag tells a refusal from
        // choosing the same font again; nullopt carries that to the caller.
        if (!aceptado) return std::nullopt;
        return f;
    };
}

void TPalmettaPrincipal::FormCreate() {
    // An empty name stands for no stored font, and AbreListado then leaves the listing's own font
    // alone. Both fields are reset first because the Shift path returns early and a rejected
    // setting never reaches them.
    NombreFuenteListados.clear();
    TamanoFuenteListados = 0;
    if (MayusculasPulsadas && MayusculasPulsadas()) {
        // Shift held: the designed placement and no stored font.
        plataforma::Pitido();
        return;
    }
    RestauraPosicionVentana(this);
    std::string nombre;
    int tamano = 0;
    // A stored face longer than the setting may hold is not one the font dialog gave: ignored.
    if (LeeConfiguracionTextoRegistro("Palmetta", nombre, tamano) == 0 && !nombre.empty() &&
        nombre.size() <= kLargoNombreFuente) {
        NombreFuenteListados = nombre;
        TamanoFuenteListados = tamano;
    }
}

void TPalmettaPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Qt may send more than one show event in the life of a window; the flag keeps the initial
    // file from being opened again.
    if (mostrada) return;
    mostrada = true;
    FormShow();
}

void TPalmettaPrincipal::FormShow() {
    if (FicheroInicial.empty()) {
        const QStringList argumentos = QCoreApplication::arguments();
        // Argument 0 is the program itself, so the file is argument 1. A file passed to the
        // constructor takes precedence.
        if (argumentos.size() > 1) FicheroInicial = plataforma::DeQString(argumentos.at(1));
    }
    if (!FicheroInicial.empty()) AbreListado(FicheroInicial);
}

// Opens a child window under the given name whether or not such a file exists: FileNew1Execute
// relies on this to get an empty listing. The MDI area owns the window and closing it deletes it,
// so callers must not hold on to the returned pointer beyond that.
TMDIChildPalmetta* TPalmettaPrincipal::AbreListado(const std::string& fichero) {
    auto* ventana = new TMDIChildPalmetta;
    QMdiSubWindow* sub = Area->addSubWindow(ventana);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(plataforma::AQString(fichero));
    sub->showMaximized();
    Area->setActiveSubWindow(sub);
    std::error_code ec;
    // The error_code form returns false instead of throwing when the path cannot be examined, so
    // an unreadable path is handled like a missing file.
    if (std::filesystem::is_regular_file(fichero, ec)) {
        try {
            ventana->CargaListado(fichero);
        } catch (const std::exception& ex) {
            plataforma::MuestraMensaje(ex.what(), "Visualizador de Resultados");
        }
        ventana->MuestraListado();
    }
    // Applied after loading, on a copy of the view's current font, so that only family and size
    // change. A size of 0 or less keeps the view's size, as setPointSize needs a positive value.
    if (!NombreFuenteListados.empty()) {
        QFont f = ventana->Memo1->font();
        f.setFamily(plataforma::AQString(NombreFuenteListados));
        if (TamanoFuenteListados > 0) f.setPointSize(TamanoFuenteListados);
        ventana->MuestraListado(f);
    }
    return ventana;
}

TMDIChildPalmetta* TPalmettaPrincipal::VentanaActiva() const {
    QMdiSubWindow* sub = Area->activeSubWindow();
    if (!sub) {
        // With no active child, a single open window is still unambiguous and is used; with two or
        // more the result is null, and so it is when the child holds some other kind of widget.
        // Callers have to test for null.
        const auto lista = Area->subWindowList();
        if (lista.size() == 1) sub = lista.front();
    }
    return sub ? dynamic_cast<TMDIChildPalmetta*>(sub->widget()) : nullptr;
}

int TPalmettaPrincipal::VentanasAbiertas() const { return static_cast<int>(Area->subWindowList().size()); }

// The number comes from the windows open at this moment, not from a running count: with two open,
// the new one is "SIN NOMBRE3".
void TPalmettaPrincipal::FileNew1Execute() { AbreListado("SIN NOMBRE" + std::to_string(VentanasAbiertas() + 1)); }

void TPalmettaPrincipal::FileOpen1Execute() {
    const std::string f = EligeFichero ? EligeFichero() : std::string();
    if (!f.empty()) AbreListado(f);
}

void TPalmettaPrincipal::CambiaFuenteActionExecute() {
    TMDIChildPalmetta* v = VentanaActiva();
    if (!v || !EligeFuente) return;
    const std::optional<QFont> f = EligeFuente(v->Memo1->font());
    if (!f) return;
    // Only the current listing changes at once. Other open ones keep their font, while the fields
    // below pass the new one on to listings opened later, and the stored setting to later
    // sessions.
    v->MuestraListado(*f);
    NombreFuenteListados = plataforma::DeQString(f->family());
    TamanoFuenteListados = f->pointSize();
    GrabaConfiguracionTextoRegistro("Palmetta", NombreFuenteListados, TamanoFuenteListados);
}

void TPalmettaPrincipal::BuscarActionExecute() {
    // The dialog does not block the main window, so the current listing may change while it is
    // open; FindDialog1Find therefore looks it up again on each press.
    if (VentanaActiva()) FindDialog1->show();
}

void TPalmettaPrincipal::FindDialog1Find(const std::string& texto) {
    TMDIChildPalmetta* v = VentanaActiva();
    if (!v || texto.empty()) return;
    QTextCursor c = v->Memo1->textCursor();
    // Starts after the selection, which is normally the previous hit: a match selected from 10 to
    // 15 makes the next search begin at 15. Without a selection it begins at the top of the text,
    // wherever the cursor stands.
    const int desde = c.hasSelection() ? c.selectionEnd() : 0;
    const QString todo = v->Memo1->toPlainText();
    const QString buscado = plataforma::AQString(texto);
    const int p = todo.indexOf(buscado, desde, Qt::CaseInsensitive);
    // There is no wrap-around: after the last match the selection stays as it is, and pressing
    // again finds nothing until the selection is removed or moved.
    if (p < 0) return;
    v->Memo1->setFocus();
    // The first call moves cursor and anchor together to the start of the match; the second keeps
    // the anchor and stretches the selection to its end. The index in the plain text serves as
    // cursor position because a paragraph break counts as one character in both.
    c.setPosition(p);
    c.setPosition(p + static_cast<int>(buscado.size()), QTextCursor::KeepAnchor);
    v->Memo1->setTextCursor(c);
}

void TPalmettaPrincipal::SeleccionarTodoActionExecute() {
    if (TMDIChildPalmetta* v = VentanaActiva()) {
        v->Memo1->setFocus();
        v->Memo1->selectAll();
    }
}

void TPalmettaPrincipal::HelpAbout1Execute() {
    TAboutPalmettaFormulario acerca(this, palmetta::DaVersionFerriscaDLL());
    acerca.MuestraModal();
}

void TPalmettaPrincipal::ApilaHorizontal() {
    // One above the other, each the full width.
    QList<QMdiSubWindow*> ventanas;
    for (QMdiSubWindow* w : Area->subWindowList())
        if (!w->isMinimized()) ventanas << w;
    // Also keeps the division below from dividing by zero when no window is left to arrange.
    if (ventanas.isEmpty()) return;
    const QRect r = Area->viewport()->rect();
    // Whole pixels only: a height of 700 shared by 3 windows gives 233 each, at 0, 233 and 466,
    // with one pixel left over at the bottom.
    const int alto = r.height() / static_cast<int>(ventanas.size());
    for (int i = 0; i < ventanas.size(); ++i) {
        // Listings open maximised, so each is returned to its normal state before it gets its new
        // geometry; in the reverse order, leaving the maximised state could bring back the old
        // one.
        ventanas[i]->showNormal();
        ventanas[i]->setGeometry(0, i * alto, r.width(), alto);
    }
}

void TPalmettaPrincipal::ApilaVertical() {
    // Side by side, each the full height.
    QList<QMdiSubWindow*> ventanas;
    for (QMdiSubWindow* w : Area->subWindowList())
        if (!w->isMinimized()) ventanas << w;
    if (ventanas.isEmpty()) return;
    const QRect r = Area->viewport()->rect();
    // The same sharing out as in ApilaHorizontal, along the width: 1000 among 3 windows gives 333
    // each, at 0, 333 and 666.
    const int ancho = r.width() / static_cast<int>(ventanas.size());
    for (int i = 0; i < ventanas.size(); ++i) {
        ventanas[i]->showNormal();
        ventanas[i]->setGeometry(i * ancho, 0, ancho, r.height());
    }
}

void TPalmettaPrincipal::ReubicaMinimizadas() {
    // The minimised windows in a row along the bottom of the frame.
    const QRect r = Area->viewport()->rect();
    // Running left edge: each icon starts where the one before it ended, so widths of 160 give 0,
    // 160 and 320. Windows that are not minimised take up no room in the row.
    int x = 0;
    for (QMdiSubWindow* w : Area->subWindowList())
        if (w->isMinimized()) {
            const QSize s = w->size();
            w->move(x, r.height() - s.height());
            x += s.width();
        }
}

void TPalmettaPrincipal::RellenaMenuVentana() {
    // Clearing deletes the window entries, which the menu itself created, but not the arranging
    // actions, which belong to the main window and can be added again.
    MenuVentana->clear();
    MenuVentana->addActions({WindowCascade1, WindowTileHorizontal1, WindowTileVertical1, WindowMinimizeAll1,
                             WindowArrangeAll1});
    const auto lista = Area->subWindowList();
    if (lista.isEmpty()) return;
    MenuVentana->addSeparator();
    int n = 0;
    for (QMdiSubWindow* w : lista) {
        // The number doubles as the keyboard mnemonic through the ampersand, and the count starts
        // again at 1 on each rebuild.
        QAction* a = MenuVentana->addAction(QString("&%1 %2").arg(++n).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == Area->activeSubWindow());
        // The entry keeps a plain pointer to its window, which is why the list is rebuilt each
        // time the menu is about to show.
        connect(a, &QAction::triggered, this, [this, w] { Area->setActiveSubWindow(w); });
    }
}
