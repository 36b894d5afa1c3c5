/*
 * Builds the main window and turns Qt's events into input for the drawing commands. Menu items and
 * tool buttons come from tables of name, caption and command word, and a click on one with a word
 * reaches OrdenesClick, which interprets it as a typed order. Mouse and key events go through
 * Entrada into the shared state of QUILLAR() and EDITOR(), where a running command can read them.
 * Commands let messages run while they wait, so handlers can be entered again; counters and flags
 * such as OrdenEnCurso, areaPendiente and CierrePendiente keep that in order. Tool bars must be
 * built before the menus, and both before the stored settings are read.
 */
#include "cad/editor/Principal.h"

#include "cad/core/files/Ficheros.h"
#include "cad/editor/dialogos/Acerca.h"
#include "cad/fonts/TipoLetra.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Texto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

#include <charconv>
#include <cstdio>
#include <tuple>

namespace cad {

using plataforma::AQString;

namespace {

// Menu items and tool buttons: form name, caption, command word.
struct Elemento {
    // A null name marks a separator in the menu tables. Menu in CreaMenus tests it before it
    // touches the other two fields, which are null as well.
    const char* nombre;
    const char* texto;
    const char* palabra;
};

// The accented letters here are one-byte escapes, which AQString converts for Qt. The names are
// keys of the Acciones map, so a new entry needs a name no other item or button uses.
const Elemento kDibujo[] = {
    {"Arco1", "&Arco", "ARCO"},       {"Linea1", "&L\xEDnea", "LINEA"},   {"Circulo1", "&C\xEDrculo", "CIRCULO"},
    {"Flecha1", "&Flecha", "FLECHA"}, {"Insert1", "&Insert", "INSERT"},   {"Polilinea1", "P&olilinea", "POL"},
    {"Punto1", "&Punto", "PUNTO"},    {"Texto1", "&Texto", "TEXTO"},      {"Solido1", "&Solido", "SOLIDO"},
    {nullptr, nullptr, nullptr},      {"DobleTangente1", "&DobleTangente", "DOBLETANGENTE"},
};
const Elemento kBloques[] = {
    {"insertarbloque1", "&Insertar bloque", "INSERT"},
    {"Crearbloque2", "&Crear bloque", "BLOQUE"},
    {nullptr, nullptr, nullptr},
    {"InsertarPresentacion1", "Insertar Presentaci\xF3n", "PRESENTACION"},
    {"InsertarImagen1", "Insertar imagen", "IMAGEN"},
};
const Elemento kEdicion[] = {
    {"Alarga1", "&Alarga", "ALARGA"},
    {"Borra1", "&Borra", "BORRA"},
    {"Copia1", "&Copia", "COPIA"},
    {"Desplaza1", "&Desplaza", "DESPLAZA"},
    {"Empalme1", "&Empalme", "EMPALME"},
    {"Escala1", "Esca&la", "ESCALA"},
    {"Estira1", "Es&tira", "ESTIRA"},
    {"Gira1", "&Gira", "GIRA"},
    {"Matriz1", "&Matriz", "MATRIZ"},
    {"Matrizr1", "Matriz Rec&tangular", "MATRIZR"},
    {"Paralela1", "&Paralela", "PARALELA"},
    {"Parte1", "Parte", "PARTE"},
    {"Recorta1", "&Recorta", "RECORTA"},
    {"Simetria1", "&Simetria", "SIMETRIA"},
    {"List1", "&List", "LIST"},
    {nullptr, nullptr, nullptr},
    {"Crearbloque1", "&Crear bloque", "BLOQUE"},
    {nullptr, nullptr, nullptr},
    {"Editartexto1", "Editar Entidad", "EDENTIDAD"},
    {"Redondearpolilnea1", "Redondear polil\xEDnea", "REDPOL"},
    {nullptr, nullptr, nullptr},
    {"Deshacer1", "Des&hacer", "REVOCA"},
    {"Rehacer1", "Rehacer", "INVOCA"},
};
const Elemento kVisualiza[] = {
    {"Redibuja1", "&Redibuja", "REDIBUJA"},
    {"ZoomLimites1", "Zoom &Limites", "ZL"},
    {"ZoomAnterior1", "Zoom &Anterior", "ZA"},
    {"Encuadre1", "&Encuadre", "ENCUADRE"},
    {"ZoomX1", "Zoom &X", "ZX"},
    {nullptr, nullptr, nullptr},
    {"AlmacenaVista1", "Almacena  &Vista", "AV"},
};

// Tool buttons: form name, hint (shown as the button's text too), command word.
const Elemento kBotonesDibujo[] = {{"Arco", "Arco", "ARCO"},          {"Circulo", "C\xEDrculo", "CIRCULO"},
                                   {"Linea", "L\xEDnea", "LINEA"},     {"PoliLinea", "Polil\xEDnea", "POL"},
                                   {"Punto", "Punto", "PUNTO"},        {"Texto", "Texto", "TEXTO"}};
// The last hint is written as two joined literals because a hex escape takes every hex digit that
// follows: without the break the final "a" would be read as part of the escape.
const Elemento kBotonesEdicion[] = {
    {"Alarga", "Alarga", "ALARGA"},       {"Borra", "Borra", "BORRA"},       {"Copia", "Copia", "COPIA"},
    {"Desplaza", "Desplaza", "DESPLAZA"}, {"Empalme", "Empalme", "EMPALME"}, {"Escala", "Escala", "ESCALA"},
    {"Estira", "Estira", "ESTIRA"},       {"Gira", "Gira", "GIRA"},          {"Matriz", "Matriz circular", "MATRIZ"},
    {"Paralela", "Paralela", "PARALELA"}, {"Parte", "Parte", "PARTE"},       {"Recorta", "Recorta", "RECORTA"},
    {"Simetria", "Simetr\xED" "a", "SIMETRIA"}};
const Elemento kBotonesZoom[] = {{"RedibujaBoton", "Redibuja", "REDIBUJA"}, {"Encuadre", "Encuadre", "ENCUADRE"},
                                 {"Za", "Zoom anterior", "ZA"},            {"Zoom", "Zoom", "ZOOM"},
                                 {"Zl", "Zoom L\xEDmites", "ZL"},           {"Zx", "Zoom X", "ZX"}};
// These buttons do not start an order. CreaBarras connects them to DesignacionClick, which types a
// word into the command that is already waiting for a point.
const Elemento kBotonesDesignacion[] = {
    {"Centro", "Centro de", "CENTRO"},
    {"Cerca", "Cercano a", "CERCA"},
    {"Final", "Final de", "FINAL"},
    {"Medio", "Medio de", "MEDIO"},
    {"Intersec", "Intersecci\xF3n de", "INTERSECCION"},
    {"Insercion", "Inserci\xF3n de", "INSERCION"},
    {"Perpendicular", "Perpendicular a", "PERPENDICULAR"},
    {"PuntoPunto", "Punto", "PTO"},
    {"Tangente", "Tangente a", "TANGENTE"},
};

// "%7.2f %7.2f" whatever the locale: Qt takes the user's, which may write a comma.
std::string Coordenada(double v) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 2);
    std::string s(b, r.ptr);
    // Pads on the left to seven characters so the figures do not jump about as the crosshair
    // moves: 3.14159 becomes "3.14" with three spaces before it, while 12345.678 gives "12345.68",
    // already eight long, and is left as it is.
    return s.size() < 7 ? std::string(7 - s.size(), ' ') + s : s;
}

}  // namespace

TPrincipal1::TPrincipal1(const std::vector<std::string>& argumentos, const std::filesystem::path& carpetaEstado) {
    setObjectName("Principal1");
    RegistraOrdenesQuillar();
    ESTADO_QUILLAR& q = QUILLAR();
    q.Ventana = this;
    OrdenEnCurso = 0;
    setWindowTitle("Quillar");
    setWindowIcon(QIcon(IconoQuillar()));
    resize(780, 479);
    // The bars come first because CreaMenus takes their show/hide actions. LeeBarras comes after
    // both, since Qt's restoreState finds each bar by its object name; renaming a bar loses its
    // stored place.
    CreaBarras();
    CreaMenus();
    HerramientaFase->hide();
    // The stored settings: the window's size, the bars' places, the replay
    // settings (step by step always starts off) and the recent files.
    LeeTamanoVentana(*this);
    LeeBarras();
    LeeAjustesAnimacion();
    // Set after the stored settings are read, which could have turned it on, and before
    // AjustaMenu, which copies it to the check mark of the menu item.
    EDITOR().DibujoPasoAPaso = false;
    LeeUltimos(UltimosFicheros());
    AjustaMenu();

    auto* central = new QWidget(this);
    auto* columna = new QVBoxLayout(central);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    AreaDibujo = new plataforma::AreaImagen(central);
    AreaDibujo->setObjectName("AreaDibujo");
    AreaDibujo->setMinimumSize(100, 80);
    columna->addWidget(AreaDibujo, 1);
    Panel1 = new QWidget(central);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(33);
    auto* lineas = new QVBoxLayout(Panel1);
    lineas->setContentsMargins(4, 0, 4, 0);
    lineas->setSpacing(0);
    Label2 = new QLabel(Panel1);
    Label1 = new QLabel(Panel1);
    Label2->setObjectName("Label2");
    Label1->setObjectName("Label1");
    // A long prompt or message is cut at the window's edge, never widens it.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lineas->addWidget(Label2);
    lineas->addWidget(Label1);
    columna->addWidget(Panel1);
    setCentralWidget(central);
    auto* barra = new QStatusBar(this);
    barra->setObjectName("StatusBar1");
    setStatusBar(barra);

    AreaDibujo->AlPulsar = [this](int b, int x, int y) { Entrada([&] { ImagenDibujo1MouseDown(b, x, y); }); };
    AreaDibujo->AlMover = [this](int x, int y) { Entrada([&] { ImagenDibujo1MouseMove(x, y); }); };
    AreaDibujo->AlSoltar = [this](int b, int x, int y) { Entrada([&] { ImagenDibujo1MouseUp(b, x, y); }); };
    // The area is rebuilt from the message loop, never inside the resize: the
    // redraw lets messages run, which must not happen while Qt lays out or
    // shows the window.
    // The canvas of the new size takes the old one's place at once: the old
    // one is gone, and a waiting command may draw before the rebuild runs.
    AreaDibujo->AlCambiarTamano = [this] {
        // The pointer is moved only if a canvas was already set. During construction Creada is
        // still false, so no rebuild is asked from here; the constructor asks for one itself at
        // the end.
        if (EDITOR().Lienzo) EDITOR().Lienzo = &AreaDibujo->LienzoArea();
        if (Creada) PideArea();
    };
    // Installed on the whole application, so keys reach the command line whichever child of the
    // window has the focus. The destructor removes it.
    qApp->installEventFilter(this);

    // Start-up.
    DibujoActual().TamanoTrazo = 10;
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) setGeometry(pantalla->availableGeometry());
    // Gives the editor its canvas and area size before the calls below, which clear, read and
    // draw.
    CreaAreaDibujo();
    q.DibujoLibre = true;
    PON_ETIQUETA(1, "Orden :");
    PON_ETIQUETA(2, "");
    PON_ETIQUETA(4, "");
    q.NombreDibujo.clear();
    BORRA_DIBUJO();
    LlenaListaCapas();
    PintaColorCapa(CAPAS().DaColor(0));
    PreparaCopiasRevoca(carpetaEstado);
    // A file is opened only when there is exactly one argument; with none or several the drawing
    // stays as it is. LEE_DIBUJO gets a copy of the name, and the argument as given becomes the
    // drawing's name.
    if (argumentos.size() == 1) {
        std::string nombre = argumentos[0];
        if (LEE_DIBUJO(nombre)) q.NombreDibujo = argumentos[0], argumentoLeido = true;
    }
    // Filled a second time because the file just read may have brought its own layers.
    // LlenaListaCapas selects layer 0, so its colour is the one to paint.
    LlenaListaCapas();
    PintaColorCapa(CAPAS().DaColor(0));
    // The view is drawn once, from the message loop, at the size the window
    // takes when shown (there the file's window is fitted to the area's shape).
    OCULTA_CURSOR(q.CursorDibujo);
    INICIA_CURSOR(q.CursorDibujo);
    PideArea();
    PonTitulo(q.NombreDibujo);
    // From here on a change of size asks for a rebuild by itself.
    Creada = true;
    MUESTRA_CURSOR(q.CursorDibujo);
}

TPrincipal1::~TPrincipal1() {
    qApp->removeEventFilter(this);
    // The globals are cleared only if they still belong to this window. The canvas lives in the
    // drawing area, which goes away with the window, so the pointer must not outlive it.
    if (QUILLAR().Ventana == this) {
        QUILLAR().Ventana = nullptr;
        EDITOR().Lienzo = nullptr;
    }
}

// Joins many requests into one: while a rebuild is waiting, further calls return at once, so ten
// resize events in a row lead to a single redraw. The timer is tied to the window, and Qt drops it
// if the window is destroyed first.
void TPrincipal1::PideArea() {
    if (areaPendiente) return;
    areaPendiente = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, not after: the redraw lets messages run, and a resize that
        // arrives then must be able to queue another rebuild.
        areaPendiente = false;
        Entrada([&] {
            AREA_DIBUJO& a = EDITOR().Area;
            a.margenIzquierdo = a.margenSuperior = a.margenDerecho = a.margenInferior = 0;
            EDITOR().Area.ancho = static_cast<float>(AreaDibujo->Ancho());
            EDITOR().Area.alto = static_cast<float>(AreaDibujo->Alto());
            // The first size the window really takes: a drawing named on the
            // command line is shown whole, as "&Abre" shows it (the extents a
            // file records are often stale); a restored one keeps its window,
            // fitted to this size so that x and y keep one scale.
            if (primerTamano) AJUSTA_VENTANA(DibujoActual(), argumentoLeido ? 0 : 1, 1.0f);
            // The fitting is done once. Later rebuilds only take the new size and draw again.
            primerTamano = false;
            CreaAreaDibujo();
        });
    });
}

// Creates an action owned by the window and records it under its name, by which other methods find
// it later. With a command word, a trigger runs that order; with an empty one the caller has to
// connect the action. A repeated name would replace the earlier entry in the map.
QAction* TPrincipal1::Accion(const std::string& nombre, const std::string& texto, const std::string& palabra) {
    auto* a = new QAction(AQString(texto), this);
    a->setObjectName(QString::fromLatin1(nombre.c_str()));
    if (!palabra.empty()) connect(a, &QAction::triggered, this, [this, palabra] { OrdenesClick(palabra); });
    Acciones[nombre] = a;
    return a;
}

void TPrincipal1::CreaMenus() {
    auto Menu = [&](const char* titulo, const Elemento* elementos, size_t n) {
        QMenu* m = menuBar()->addMenu(AQString(titulo));
        for (size_t i = 0; i < n; ++i) {
            if (!elementos[i].nombre) m->addSeparator();
            else m->addAction(Accion(elementos[i].nombre, elementos[i].texto, elementos[i].palabra));
        }
        return m;
    };
    CreaMenuFichero(menuBar()->addMenu(AQString("&Fichero")));
    Menu("&Dibujo", kDibujo, std::size(kDibujo));
    Menu("&Bloques", kBloques, std::size(kBloques));
    Menu("&Edici\xF3n", kEdicion, std::size(kEdicion));

    QMenu* asiste = menuBar()->addMenu(AQString("&Asiste"));
    Rejilla1 = Accion("Rejilla1", "&Rejilla", "");
    Orto1 = Accion("Orto1", "&Orto", "");
    Forzcoor1 = Accion("Forzcoor1", "&Forzcoor", "");
    QAction* definir = Accion("DefinirSalto1", "&Definir Salto", "");
    Rejilla1->setShortcut(Qt::Key_F7);
    Orto1->setShortcut(Qt::Key_F8);
    Forzcoor1->setShortcut(Qt::Key_F9);
    // Checkable, so Qt flips the mark itself on a click; ActualizaAyudas then sets it from the
    // real state.
    for (QAction* a : {Rejilla1, Orto1, Forzcoor1}) a->setCheckable(true);
    // These handlers are connected to triggered, which setChecked does not emit, so refreshing the
    // marks cannot start the toggle again.
    connect(Rejilla1, &QAction::triggered, this, [this] { Asiste("REJILLA"); });
    connect(Orto1, &QAction::triggered, this, [this] { Asiste("ORTO"); });
    connect(Forzcoor1, &QAction::triggered, this, [this] { Asiste("FORZCOOR"); });
    connect(definir, &QAction::triggered, this, [this] { Asiste("SALTO"); });
    QAction* estilo = Accion("Estilo1", "&Estilo", "");
    QAction* punto = Accion("Tamaodelpunto1", "Tama\xF1o del punto", "");
    connect(estilo, &QAction::triggered, this, [this] { Estilo1Click(); });
    connect(punto, &QAction::triggered, this, [this] { Tamaodelpunto1Click(); });
    asiste->addActions({estilo, punto});
    asiste->addSeparator();
    asiste->addActions({Rejilla1, Orto1, Forzcoor1});
    asiste->addSeparator();
    asiste->addAction(definir);

    Menu("&Visualiza", kVisualiza, std::size(kVisualiza));
    QMenu* controles = menuBar()->addMenu(AQString("&Controles"));
    QMenu* ventanas = controles->addMenu(AQString("&Ventanas"));
    const std::tuple<const char*, const char*, QToolBar*> barras[] = {
        {"Dibujo1", "&Dibujo", HerramientasDibujo},
        {"Edicion11", "&Edici\xF3n", HerramientasEdicion1},
        {"Zoom1", "&Zoom", HerramientasZoom},
        {"Designacion1", "Desi&gnaci\xF3n", HerramientasDesignacion},
        {"Vistas1", "&Vistas", HerramientasVistas}};
    // Qt keeps each of these check marks in step with its bar, also when the user closes the bar
    // by other means.
    for (const auto& [nombre, texto, barra] : barras) {
        QAction* a = barra->toggleViewAction();
        a->setText(AQString(texto));
        a->setObjectName(nombre);
        ventanas->addAction(a);
    }
    CreaMenuFases(ventanas);
}

void TPrincipal1::CreaBarras() {
    Panel3 = new QWidget(this);
    Panel3->setObjectName("Panel3");
    Panel3->setFixedHeight(33);
    auto* fila = new QHBoxLayout(Panel3);
    fila->setContentsMargins(4, 2, 4, 2);
    ListaCapas = new QComboBox(Panel3);
    ListaCapas->setObjectName("ListaCapas");
    ListaCapas->setToolTip(AQString("Gestiona las capas del dibujo"));
    ListaCapas->setMinimumWidth(140);
    // The activated signal comes only from a choice by the user. LlenaListaCapas can therefore
    // clear, fill and select without ListaCapasChange being called.
    connect(ListaCapas, &QComboBox::activated, this, [this](int i) { ListaCapasChange(i); });
    ColorCapa = new QLabel(Panel3);
    ColorCapa->setObjectName("ColorCapa");
    ColorCapa->setFixedSize(20, 20);
    ColorCapa->setToolTip(AQString("Edita las propiedades de la capa actual"));
    // Makes one of the three toggles beside the layer list. The handler keeps only the pointer to
    // the word, so callers must pass a string literal or other text that lives as long as the
    // button.
    auto Conmutador = [&](const char* nombre, const char* texto, const char* pista, const char* ayuda) {
        auto* b = new QToolButton(Panel3);
        b->setObjectName(nombre);
        b->setText(AQString(texto));
        b->setToolTip(AQString(pista));
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, ayuda] { Asiste(ayuda); });
        return b;
    };
    RejillaBoton = Conmutador("RejillaBoton", "Rejilla", "Activa/Desactiva la rejilla", "REJILLA");
    OrtoBoton = Conmutador("OrtoBoton", "Orto", "Activa/Desactiva el modo ortogonal", "ORTO");
    ForzCoorBoton = Conmutador("ForzCoorBoton", "Forzcoor", "Activa/Desactiva el modo forzar coordenadas", "FORZCOOR");
    Label4 = new QLabel(Panel3);
    Label4->setObjectName("Label4");
    Label4->setFixedWidth(130);
    Label4->setAlignment(Qt::AlignCenter);
    QFont fija("Monospace");
    fija.setStyleHint(QFont::TypeWriter);
    Label4->setFont(fija);
    for (QWidget* w : std::initializer_list<QWidget*>{ListaCapas, ColorCapa, RejillaBoton, OrtoBoton, ForzCoorBoton, Label4})
        fila->addWidget(w);
    fila->addStretch(1);
    auto* barraCapas = addToolBar(AQString("Capas"));
    barraCapas->setObjectName("BarraCapas");
    barraCapas->setMovable(false);
    barraCapas->addWidget(Panel3);
    addToolBarBreak();

    // Makes a tool bar from a table. Unlike the menu builder it has no test for null names, so
    // these tables must not hold separators.
    auto Barra = [&](const char* nombre, const char* titulo, Qt::ToolBarArea zona, const Elemento* botones, size_t n) {
        auto* b = new QToolBar(AQString(titulo), this);
        b->setObjectName(nombre);
        addToolBar(zona, b);
        for (size_t i = 0; i < n; ++i) {
            QAction* a = Accion(botones[i].nombre, botones[i].texto, botones[i].palabra);
            a->setToolTip(AQString(botones[i].texto));
            b->addAction(a);
        }
        return b;
    };
    HerramientasDibujo = Barra("HerramientasDibujo", "Dibujo", Qt::TopToolBarArea, kBotonesDibujo, std::size(kBotonesDibujo));
    HerramientasEdicion1 =
        Barra("HerramientasEdicion1", "Edicion-1", Qt::TopToolBarArea, kBotonesEdicion, std::size(kBotonesEdicion));
    const Elemento list[] = {{"List", "List", "LIST"}};
    HerramientasInformacion = Barra("HerramientasInformacion", "Informacion", Qt::TopToolBarArea, list, 1);
    const Elemento vistas[] = {{"AlmacenaVistaBoton", "Almacena la vista actual", "AV"}, {"Vista", "Vistas", "VISTA"}};
    HerramientasVistas = Barra("HerramientasVistas", "Informacion", Qt::TopToolBarArea, vistas, 2);
    const Elemento fases[] = {{"RetrocedeFase", "Fase Anterior", "RETROCEDEFASE"},
                              {"FaseBoton", "1", ""},
                              {"AvanzaFase", "Siguiente Fase", "AVANZAFASE"}};
    HerramientaFase = Barra("HerramientaFase", "Fases", Qt::TopToolBarArea, fases, 3);
    // Kept as members because ActualizaFases enables the arrows and writes the phase number on the
    // middle button. The arrows get short captions here, while their tool tips keep the full text
    // set by Barra.
    RetrocedeFase = Acciones["RetrocedeFase"], FaseBoton = Acciones["FaseBoton"], AvanzaFase = Acciones["AvanzaFase"];
    RetrocedeFase->setText("<"), AvanzaFase->setText(">");
    HerramientasZoom = Barra("HerramientasZoom", "Zoom", Qt::LeftToolBarArea, kBotonesZoom, std::size(kBotonesZoom));
    HerramientasDesignacion = new QToolBar(AQString("Designaci\xF3n"), this);
    HerramientasDesignacion->setObjectName("HerramientasDesignacion");
    addToolBar(Qt::RightToolBarArea, HerramientasDesignacion);
    for (const Elemento& e : kBotonesDesignacion) {
        QAction* a = Accion(e.nombre, e.texto, "");
        const std::string boton = e.nombre;
        connect(a, &QAction::triggered, this, [this, boton] { DesignacionClick(boton); });
        HerramientasDesignacion->addAction(a);
    }
}

// Points the editor at the area's present canvas and size, then redraws. The size is read anew on
// each call, so it must run again after the area changes size.
void TPrincipal1::CreaAreaDibujo() {
    EDITOR().Lienzo = &AreaDibujo->LienzoArea();
    EDITOR().Area.ancho = static_cast<float>(AreaDibujo->Ancho());
    EDITOR().Area.alto = static_cast<float>(AreaDibujo->Alto());
    REDIBUJA_DIBUJO(0);
}

// Rebuilds the list so that row and layer number agree, with "Nueva capa" after the last layer. It
// also makes layer 0 current in the drawing, whichever was current before.
void TPrincipal1::LlenaListaCapas() {
    ListaCapas->clear();
    const TCAPAS& capas = CAPAS();
    for (int i = 0; i < capas.NumeroCapas(); ++i) ListaCapas->addItem(AQString(capas.DaNombre(i)));
    ListaCapas->addItem(AQString("Nueva capa"));
    DibujoActual().CAPA_ACTUAL = 0;
    UltimaCapaElegida = 0;
    ListaCapas->setCurrentIndex(0);
}

void TPrincipal1::PonTitulo(const std::string& nombre) { setWindowTitle(AQString("Quillar - " + nombre)); }

void TPrincipal1::OrdenesClick(const std::string& palabra) {
    Entrada([&] {
        // A running command lets messages in, so another button can be clicked meanwhile. That
        // click is dropped here: two orders never run one inside the other by this route.
        if (OrdenEnCurso != 0) return;
        ESTADO_QUILLAR& q = QUILLAR();
        OCULTA_CURSOR(q.CursorDibujo);
        q.DibujoLibre = false;
        ++OrdenEnCurso;
        // Undoes the count and the busy flag in a destructor, so that they are restored even if
        // the order leaves by an exception. A count left at 1 would make the window ignore every
        // later click.
        struct Fin {
            TPrincipal1& v;
            ~Fin() {
                --v.OrdenEnCurso;
                QUILLAR().DibujoLibre = true;
            }
        } fin{*this};
        // Keys left over from before the click would otherwise be taken as the first answers to
        // the new command.
        q.ColaTeclas.Vacia();
        MUESTRA_CURSOR(q.CursorDibujo);
        std::string texto = palabra;
        INTERPRETA_ORDEN(texto);
        // The command's last line moves up, unless it left the line empty
        // (after a result such as "La distancia es 5"), which would push the
        // result off the two lines.
        ESCRIBE_MENSAJE("Orden :", 0, PIXEL_ENTERO(DA_ALTO_AREA()), q.Etiqueta[1].empty() ? 0 : 1);
    });
}

void TPrincipal1::DesignacionClick(const std::string& boton) {
    Entrada([&] {
        // A second click while the first is still being handled is ignored; the local struct takes
        // the count back on every way out.
        if (designando) return;
        ++designando;
        struct Fin {
            int& n;
            ~Fin() { --n; }
        } fin{designando};
        const std::string palabra = PalabraDesignacion(boton);
        // The word goes in through the same call that passes typed keys on, with a space after it.
        // An empty word types nothing.
        if (!palabra.empty()) INTRODUCE_TECLAS(palabra + " ");
    });
}

// Common end of the menu items, function keys and tool buttons. The grid goes from 1 to 0 and from
// any other value to 1. The marks are refreshed afterwards because Qt has already flipped the
// control that was clicked, while its twin still shows the old state.
void TPrincipal1::Asiste(const std::string& ayuda) {
    Entrada([&] {
        ESTADO_QUILLAR& q = QUILLAR();
        if (ayuda == "ORTO") CAMBIA_ORTO();
        else if (ayuda == "FORZCOOR") AJUSTA_SALTO(1);
        else if (ayuda == "SALTO") AJUSTA_SALTO(0);
        else if (ayuda == "REJILLA") DIBUJA_REJILLA(q.RejillaActiva == 1 ? 0 : 1);
        ActualizaAyudas();
    });
}

void TPrincipal1::ActualizaAyudas() {
    const bool orto = QUILLAR().OrtoActivo == 1, salto = EDITOR().Area.saltoActivo == 1,
               rejilla = QUILLAR().RejillaActiva == 1;
    Orto1->setChecked(orto), OrtoBoton->setChecked(orto);
    Forzcoor1->setChecked(salto), ForzCoorBoton->setChecked(salto);
    Rejilla1->setChecked(rejilla), RejillaBoton->setChecked(rejilla);
}

void TPrincipal1::Fin1Click() {
    // Sends the same character as Ctrl+C before asking for the close. The close itself goes
    // through closeEvent, which may still refuse it.
    Entrada([&] { INTRODUCE_TECLAS("\x03"); });
    close();
}

// Button 0 is the left one and 1 the right; 2 changes only the position. A press is marked as
// unread so that a quick release cannot wipe it out before a prompt has looked at it. With no
// order running, the right button types a space.
void TPrincipal1::ImagenDibujo1MouseDown(int boton, int x, int y) {
    ESTADO_RATON& r = QUILLAR().EstadoRaton;
    r.PosicionX = x, r.PosicionY = y;
    if (boton == 0) r.Izquierdo = 1;
    if (boton == 1) r.Derecho = 1;
    if (boton != 2) r.PulsacionSinLeer = true, r.SueltaPendiente = false;
    if (boton == 1 && OrdenEnCurso == 0) INTRODUCE_TECLAS(" ");
}

void TPrincipal1::ImagenDibujo1MouseMove(int x, int y) {
    ESTADO_RATON& r = QUILLAR().EstadoRaton;
    r.PosicionX = x, r.PosicionY = y;
    // Qt can report the same position again; the crosshair and the coordinates are then left
    // alone. The position in EstadoRaton is stored before this test.
    if (tieneUltimaPosicion && ultimaX == x && ultimaY == y) return;
    tieneUltimaPosicion = true, ultimaX = x, ultimaY = y;
    MUEVE_CURSOR(QUILLAR().CursorDibujo, x, y);
    PUNTO_PLANO p{static_cast<double>(x), static_cast<double>(y)};
    // Converts the point in place: from here on p holds drawing coordinates, not pixels.
    PANTALLA_A_MUNDO(p, 0);
    PON_ETIQUETA(4, Coordenada(p.X) + " " + Coordenada(p.Y));
}

void TPrincipal1::ImagenDibujo1MouseUp(int, int x, int y) {
    ESTADO_RATON& r = QUILLAR().EstadoRaton;
    r.PosicionX = x, r.PosicionY = y;
    // A release in the same round of messages as its press waits until a
    // waiting prompt has seen the press.
    if (r.PulsacionSinLeer && QUILLAR().EntradaActiva) r.SueltaPendiente = true;
    else r.Izquierdo = r.Derecho = 0, r.PulsacionSinLeer = false;
}

// Label 2 is the upper of the two text lines, 1 the lower, and 4 the coordinates beside the layer
// list. Other numbers are ignored.
void TPrincipal1::MuestraEtiqueta(int etiqueta, const std::string& texto) {
    QLabel* l = etiqueta == 1 ? Label1 : etiqueta == 2 ? Label2 : etiqueta == 4 ? Label4 : nullptr;
    if (l) l->setText(AQString(texto));
}

void TPrincipal1::Bombea(bool espera) {
    // With espera true the call blocks until some event arrives, so a waiting prompt does not
    // spin; with false it handles what is pending and returns.
    QCoreApplication::processEvents(espera ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

void TPrincipal1::ActualizaFases(bool avanza, bool retrocede, int fase) {
    AvanzaFase->setEnabled(avanza);
    RetrocedeFase->setEnabled(retrocede);
    FaseBoton->setText(QString::number(fase));
}

void TPrincipal1::CursorEspera(bool activo) {
    // Qt stacks these cursors, so every call with true needs one with false, or the wait cursor
    // stays on.
    if (activo) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void TPrincipal1::OrdenTerminada() {
    // A close asked while a command ran goes on now that it has returned.
    if (QUILLAR().CierrePendiente) {
        // Cleared before the close is queued. The close runs from the message loop, once the
        // command's calls have left the stack, and closeEvent sets the flag again if an order is
        // still active.
        QUILLAR().CierrePendiente = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

bool TPrincipal1::eventFilter(QObject* objeto, QEvent* evento) {
    // The colour panel is a plain label with no click signal, so its mouse release is caught here.
    if (objeto == ColorCapa && evento->type() == QEvent::MouseButtonRelease) {
        ColorCapaClick();
        return true;
    }
    if (evento->type() != QEvent::KeyPress) return QMainWindow::eventFilter(objeto, evento);
    auto* w = qobject_cast<QWidget*>(objeto);
    // Key events for dialogs are left alone, as their widgets belong to another window. Objects
    // that are not widgets are passed on too.
    if (!w || w->window() != this) return QMainWindow::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    std::string bytes;
    if (tecla->key() == Qt::Key_Escape) bytes = "\x1b";
    else if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) bytes = "\r";
    else if (tecla->key() == Qt::Key_Backspace) bytes = "\b";
    else if (tecla->key() == Qt::Key_C && (tecla->modifiers() & Qt::ControlModifier)) bytes = "\x03";
    else if (!(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) bytes = plataforma::DeQString(tecla->text());
    if (bytes.empty()) return QMainWindow::eventFilter(objeto, evento);
    Entrada([&] {
        for (char c : bytes) FormKeyPress(c);
    });
    // The key is consumed, so the focused child, for instance the layer list, does not act on it
    // as well.
    return true;
}

bool TPrincipal1::FormCloseQuery() {
    ESTADO_QUILLAR& q = QUILLAR();
    INTRODUCE_TECLAS("\x03");
    // Zero means nothing has changed since the last save, and the window closes without a
    // question. Otherwise both questions offer No as the default answer.
    if (q.NivelRevoca == 0) return true;
    if (plataforma::Notificacion().Pregunta("Quillar", "\xBF Realmente quiere salir ?", plataforma::Respuesta::No) !=
        plataforma::Respuesta::Si)
        return false;
    if (plataforma::Notificacion().Pregunta("Quillar", "\xBF Desea guardar los cambios ?", plataforma::Respuesta::No) ==
        plataforma::Respuesta::Si) {
        q.NombreDibujo = GuardaDibujo(nullptr, q.NombreDibujo);
    }
    return true;
}

void TPrincipal1::MuestraInicial() {
    // The geometry is the client area's: the free area itself would put the
    // title bar above the screen's top. Maximized, the window manager fits
    // the frame in; without one there is no frame and the geometry serves.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) setGeometry(pantalla->availableGeometry());
    showMaximized();
}

// Runs only after FormCloseQuery has agreed. It stores what the constructor reads at the next
// start: recent files, replay settings, window size and the places of the bars.
void TPrincipal1::FormClose() {
    BORRA_DIBUJO();
    BorraCopiasRevoca();
    GrabaUltimos(UltimosFicheros());
    GrabaAjustesAnimacion();
    setWindowTitle("Quillar");
    GrabaTamanoVentana(*this);
    GrabaBarras();
}

void TPrincipal1::closeEvent(QCloseEvent* e) {
    // Starts false, so every early return below leaves the window open.
    bool cierra = false;
    Entrada([&] {
        if (QUILLAR().OrdenesActivas > 0) {
            // A command waits on the stack: it is cancelled first, and the
            // close follows when it has returned.
            QUILLAR().CierrePendiente = true;
            INTRODUCE_TECLAS("\x03");
            return;
        }
        if (!FormCloseQuery()) return;
        FormClose();
        cierra = true;
    });
    // Decided outside Entrada, from the flag alone. With a command active the first close is
    // refused, the command is cancelled, and OrdenTerminada asks for the close again.
    if (cierra) e->accept();
    else e->ignore();
}

int QuillarMain(int argc, char** argv) {
    // Declared outside the try block so that it is still alive in the handlers, where the message
    // box needs it. It is null there if creating the application was what failed.
    std::unique_ptr<plataforma::Aplicacion> aplicacion;
    try {
        aplicacion = std::make_unique<plataforma::Aplicacion>(argc, argv, "Quillar");
        ReiniciaQuillar();
        std::vector<std::string> argumentos;
        for (int i = 1; i < argc; ++i) argumentos.push_back(argv[i]);
        TPrincipal1 principal(argumentos, CarpetaEstadoQuillar());
        principal.MuestraInicial();
        const int resultado = aplicacion->Ejecuta();
        // An exception kept in Pendiente during the message loop is thrown again here, after the
        // loop has ended, so that the handlers below report it and the program returns 1 instead
        // of the loop's result.
        if (QUILLAR().Pendiente) std::rethrow_exception(QUILLAR().Pendiente);
        return resultado;
    } catch (const fuentes::ErrorFatal& e) {
        // The routine, code and cause; nothing more is written (the snapshots
        // stay for the next start).
        std::fprintf(stderr, "%s\n", plataforma::AUtf8(e.what()).c_str());
        if (aplicacion) plataforma::Notificacion().Muestra("Quillar", e.what(), plataforma::TipoMensaje::Error);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", plataforma::AUtf8(e.what()).c_str());
        return 1;
    }
}

}  // namespace cad
