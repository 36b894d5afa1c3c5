/*
 * Shows a structure's schematic in a modal window where the user can change the view, copy it,
 * print it or save it as DXF. Actions, keys and mouse events reach the form, which changes the
 * state of Esquema or the window limits in EscritorDXF's static members and then redraws an
 * off-screen canvas that Image1 only paints. The canvas follows the size of Image1, and
 * NivelDibujo stops one redraw from starting inside another. EnOrientacion and EnZoom are modes
 * that change what keys and mouse do. The schematic is generated before the window is shown.
 */
#include "drawings/schematic/ventanas/Trazel2F.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "platform/base/Biblioteca.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Texto.h"

using plataforma::AQString;

// Shared by all the forms. While it is empty, the About action does nothing.
std::function<void(QWidget*)> TTrazel2Formulario::MuestraAcercaDe;

namespace {

// An action with its caption, its hint ("short|long": the short one on the
// button, the long one in the status bar) and its short cut.
QAction* Accion(QObject* duenio, const char* titulo, const char* pista = "", const char* atajo = nullptr)
{
    auto* a = new QAction(AQString(titulo), duenio);
    const std::string p = pista;
    const std::size_t barra = p.find('|');
    // With no bar in the hint, substr takes the whole text, so "Muestra ayuda" serves both as tool
    // tip and as status text. "Salir|Cierra el visor" gives "Salir" on the button and the rest in
    // the status bar.
    a->setToolTip(AQString(p.substr(0, barra)));
    a->setStatusTip(AQString(barra == std::string::npos ? p : p.substr(barra + 1)));
    if (atajo) a->setShortcut(QKeySequence(QString::fromLatin1(atajo)));
    return a;
}

}  // namespace

// ------------------------------------------------------------------ Image1

TImagenTrazel::TImagenTrazel(TTrazel2Formulario* formulario) : QWidget(formulario), formulario_(formulario)
{
    // Move events then arrive with no button held too. RatonMovido has to ignore them until a
    // press has set the first corner.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(100, 80);
}

void TImagenTrazel::paintEvent(QPaintEvent*)
{
    // Nothing is drawn anew here: repainting copies the stored picture, so uncovering the window
    // costs no redraw of the schematic. Before the first resize there is no canvas and the widget
    // stays empty.
    QPainter p(this);
    if (const plataforma::LienzoImagen* i = formulario_->Imagen()) p.drawImage(0, 0, i->Imagen());
}

void TImagenTrazel::resizeEvent(QResizeEvent*)
{
    // The child widget outlives the form's own members during destruction, so a late resize must
    // not reach a canvas or schematic that is already gone.
    if (!formulario_->Cerrando) formulario_->FijaTamanoImagen(width(), height());
}

void TImagenTrazel::mousePressEvent(QMouseEvent* e)
{
    formulario_->RatonPulsado(e->button() == Qt::LeftButton, e->modifiers() & Qt::ShiftModifier,
                              static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
}

void TImagenTrazel::mouseMoveEvent(QMouseEvent* e)
{
    formulario_->RatonMovido(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
}

void TImagenTrazel::mouseReleaseEvent(QMouseEvent* e)
{
    // The release is passed on with its position because that point, not the last move, becomes
    // the second corner of the zoom.
    formulario_->RatonSoltado(e->button() == Qt::LeftButton, static_cast<int>(e->position().x()),
                              static_cast<int>(e->position().y()));
}

// ------------------------------------------------------------------- form

TTrazel2Formulario::TTrazel2Formulario(QWidget* propietario, const std::string& opciones)
    : plataforma::Formulario(propietario), Opciones(opciones)
{
    FijaTitulo("Trazel");
    FileExit = Accion(this, "&Salir", "Salir|Cierra el visor");
    EditCopy = Accion(this, "&Copiar", "Copia|Copia la imagen y la coloca en el portapapeles", "Ctrl+C");
    HelpAbout = Accion(this, "&Acerca...", "Acerca|Muestra información acerca del programa");
    AyudaAction = Accion(this, "&Ayuda", "Muestra ayuda");
    DXFAction = Accion(this, "Generar DXF", "DXF|Almacena el dibujo en formato DXF");
    EscalaAction = Accion(this, "Escala", "Escala|Activa/Desactiva la visualización a Escala", "Ctrl+J");
    NumeraNudosyBarrasAction =
        Accion(this, "Numera Nudos y Barras", "Numera|Activa/Desactiva la numeración de nudos y barras", "Ctrl+N");
    DeformacionAction = Accion(this, "Deformacion",
                               "Deformación|Activa/Desactiva la visualización de la estructura deformada", "Ctrl+D");
    CargasAction = Accion(this, "Cargas", "Cargas |Muestra/Oculta las cargas en la hipótesis actual", "Ctrl+A");
    HipotesisAction = Accion(this, "Hipótesis", "Hipótesis|Incrementa la hipótesis actual", "Ctrl+H");
    MasAction = Accion(this, "+");
    MenosAction = Accion(this, "-");
    CoaccionMasAction = Accion(this, "Coacción +", "Coacciones|Incrementa la representación de las coacciones ");
    CoaccionMenosAction = Accion(this, "Coacción -", "Coacciones|Reduce la representación de las coacciones");
    ArticulacionMasAction = Accion(this, "Articulación +",
                                   "Articulaciones|Incrementa la representación de las articulaciones en barras");
    ArticulacionMenosAction =
        Accion(this, "Articulación -", "Articulaciones|Reduce la representación de las articulaciones en barras");
    LimitesAction = Accion(this, "Zoom Límites", "Zoom Límites|Zoom Límites", "Ctrl+L");
    ImpresoraAction = Accion(this, "Imprimir");
    FileSaveAs = Accion(this, "Guardar DXF como ...");
    // Qt flips the check mark by itself when such an action is triggered. The handlers call
    // ActualizaBotones afterwards so that the mark shows the real option, for instance when the
    // deformed shape is refused for lack of results.
    for (QAction* a : {NumeraNudosyBarrasAction, EscalaAction, DeformacionAction, CargasAction}) a->setCheckable(true);

    connect(FileExit, &QAction::triggered, this, [this] { FijaResultadoModal(plataforma::mrOk); });
    connect(EditCopy, &QAction::triggered, this, [this] { EditCopyExecute(); });
    connect(HelpAbout, &QAction::triggered, this, [this] { HelpAboutExecute(); });
    connect(AyudaAction, &QAction::triggered, this, [this] { AyudaActionExecute(); });
    connect(DXFAction, &QAction::triggered, this, [this] { DXFActionExecute(); });
    connect(EscalaAction, &QAction::triggered, this, [this] { CambiaEscala(); });
    connect(NumeraNudosyBarrasAction, &QAction::triggered, this, [this] { CambiaNumeracion(); });
    connect(DeformacionAction, &QAction::triggered, this, [this] { CambiaDeformacion(); });
    connect(CargasAction, &QAction::triggered, this, [this] { CambiaCargas(); });
    connect(HipotesisAction, &QAction::triggered, this, [this] { SiguienteHipotesis(); });
    connect(MasAction, &QAction::triggered, this, [this] { Aumenta(); });
    connect(MenosAction, &QAction::triggered, this, [this] { Disminuye(); });
    // Supports scale by a factor, and 2 and 0.5 undo each other. Hinges change by a fixed amount
    // instead, so they can go down to 0 and come back.
    connect(CoaccionMasAction, &QAction::triggered, this, [this] { CambiaCoaccion(2); });
    connect(CoaccionMenosAction, &QAction::triggered, this, [this] { CambiaCoaccion(0.5f); });
    connect(ArticulacionMasAction, &QAction::triggered, this, [this] { CambiaArticulacion(0.05f); });
    connect(ArticulacionMenosAction, &QAction::triggered, this, [this] { CambiaArticulacion(-0.05f); });
    connect(LimitesAction, &QAction::triggered, this, [this] { ZoomLimites(); });
    connect(ImpresoraAction, &QAction::triggered, this, [this] { ImpresoraActionExecute(); });

    MainMenu1 = new QMenuBar(this);
    QMenu* archivo = MainMenu1->addMenu(AQString("&Archivo"));
    archivo->addActions({DXFAction, ImpresoraAction, FileExit});
    MainMenu1->addMenu(AQString("&Edición"))->addAction(EditCopy);
    MainMenu1->addMenu(AQString("&Visualizar"))
        ->addActions({EscalaAction, NumeraNudosyBarrasAction, DeformacionAction, CargasAction, LimitesAction});
    MainMenu1->addMenu(AQString("A&yuda"))->addActions({AyudaAction, HelpAbout});

    ToolBar1 = new QToolBar(this);
    ToolBar1->addActions({EditCopy, DXFAction, FileExit});
    ToolBar1->addSeparator();
    ToolBar1->addActions({NumeraNudosyBarrasAction, EscalaAction, DeformacionAction, CargasAction});
    ToolBar1->addSeparator();
    ToolBar1->addAction(LimitesAction);
    EtiquetaHipotesis = new QLabel(AQString("Hipótesis  "), this);
    ToolBar1->addWidget(EtiquetaHipotesis);
    ToolBar1->addActions({HipotesisAction, MasAction, MenosAction});
    EtiquetaArticulacion = new QLabel(AQString("Articulación "), this);
    ToolBar1->addWidget(EtiquetaArticulacion);
    ToolBar1->addActions({ArticulacionMasAction, ArticulacionMenosAction});
    EtiquetaCoacciones = new QLabel(AQString("Coacciones "), this);
    ToolBar1->addWidget(EtiquetaCoacciones);
    ToolBar1->addActions({CoaccionMasAction, CoaccionMenosAction});

    Image1 = new TImagenTrazel(this);
    StatusBar = new QStatusBar(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->setMenuBar(MainMenu1);
    l->addWidget(ToolBar1);
    // The stretch of 1 gives Image1 the spare height. Its resize event is what creates the canvas.
    l->addWidget(Image1, 1);
    l->addWidget(StatusBar);
    // The single-letter commands are handled in keyPressEvent, so the form itself has to be able
    // to take the focus.
    setFocusPolicy(Qt::StrongFocus);
    // This size holds only when there is no owner that is a window; otherwise the block below
    // replaces it.
    FijaTamanoCliente(630, 447);
    // Centred on the owner, with its size, when the owner is a form.
    if (propietario && propietario->isWindow()) {
        resize(propietario->size());
        move(propietario->geometry().center() - rect().center());
    }
}

// Set before the members are destroyed, so that TImagenTrazel stops passing on its resizes.
TTrazel2Formulario::~TTrazel2Formulario() { Cerrando = true; }

// The title and the check marks are read from Esquema, so they come after GeneraEsquema has
// processed the option words. The result is 1 in every case.
int TTrazel2Formulario::Genera()
{
    GeneraEsquema(Esquema, Opciones);
    FijaTitulo(Esquema.Titulo);
    ActualizaBotones();
    return 1;
}

void TTrazel2Formulario::showEvent(QShowEvent* e)
{
    plataforma::Formulario::showEvent(e);
    ActualizaBotones();
}

// Replaces the canvas when the image area changes size. The old picture is lost with it, so the
// schematic is drawn again at the new size instead of being stretched.
void TTrazel2Formulario::FijaTamanoImagen(int ancho, int alto)
{
    if (ancho <= 0 || alto <= 0) return;
    // An equal size keeps the canvas and whatever is on it.
    if (imagen_ && imagen_->Ancho() == ancho && imagen_->Alto() == alto) return;
    imagen_ = std::make_unique<plataforma::LienzoImagen>(ancho, alto);
    // In orientation mode the canvas belongs to the axes, so the schematic must not be drawn on
    // it.
    if (!EnOrientacion) RedibujaEsquema();
}

// The result points to the canvas without owning it and is valid only until FijaTamanoImagen makes
// another, so each drawing asks for it again. Without a canvas it is empty, and callers check
// imagen_ first.
TImagenEsquema TTrazel2Formulario::Destino() const
{
    if (!imagen_) return {};
    return {imagen_.get(), imagen_->Ancho(), imagen_->Alto()};
}

// ---------------------------------------------------------------- drawing

void TTrazel2Formulario::RedibujaEsquema()
{
    // A redraw asked for during a redraw is dropped.
    if (NivelDibujo >= 1 || !imagen_) return;
    // Raised for the whole drawing, so a call to either redraw method from inside Dibuja returns
    // at once. It must come down again, or no later redraw would run.
    ++NivelDibujo;
    TImagenEsquema d = Destino();
    Esquema.Dibuja(d);
    --NivelDibujo;
    Image1->update();
}

void TTrazel2Formulario::DibujaSoloEstructura()
{
    if (NivelDibujo >= 1 || !imagen_) return;
    ++NivelDibujo;
    TImagenEsquema d = Destino();
    // Dibuja takes the loads from the options, so the switch is cleared for this one drawing and
    // then restored. The Cargas button and later redraws see the user's choice unchanged.
    const std::uint8_t cargas = Esquema.Opciones.Cargas;
    Esquema.Opciones.Cargas = 0;
    Esquema.Dibuja(d);
    Esquema.Opciones.Cargas = cargas;
    --NivelDibujo;
    Image1->update();
}

void TTrazel2Formulario::ActualizaBotones()
{
    NumeraNudosyBarrasAction->setChecked(Esquema.Opciones.Numeracion);
    EscalaAction->setChecked(Esquema.Opciones.EscalaIgual);
    DeformacionAction->setChecked(Esquema.Opciones.Deformada);
    CargasAction->setChecked(Esquema.Opciones.Cargas);
}

void TTrazel2Formulario::CambiaEscala()
{
    Esquema.Opciones.EscalaIgual = !Esquema.Opciones.EscalaIgual;
    // The limits are worked out between the change and the redraw, so that the picture uses the
    // new scale mode. A zoom made with the mouse is lost here.
    Esquema.CalculaLimites();
    RedibujaEsquema();
    ActualizaBotones();
}

void TTrazel2Formulario::CambiaNumeracion()
{
    Esquema.Opciones.Numeracion = !Esquema.Opciones.Numeracion;
    RedibujaEsquema();
    ActualizaBotones();
}

void TTrazel2Formulario::CambiaCargas()
{
    Esquema.Opciones.Cargas = !Esquema.Opciones.Cargas;
    RedibujaEsquema();
    ActualizaBotones();
}

void TTrazel2Formulario::CambiaDeformacion()
{
    // Without the engine's results the shape cannot be shown.
    Esquema.Opciones.Deformada = Esquema.HayDeformada() ? !Esquema.Opciones.Deformada : 0;
    // The loads are missing from this picture even if Cargas is on; the next RedibujaEsquema
    // brings them back.
    DibujaSoloEstructura();
    ActualizaBotones();
}

// Moves to the next load case marked with 1 in HipotesisConCargas and wraps round to 1. Case 1 is
// accepted with or without loads, which also guarantees that the loop ends. With ultima 9 and only
// case 5 marked, going on from 2 skips 3 and 4 and stops at 5; from 5 it passes 6 to 9 and stops
// at 1.
void TTrazel2Formulario::SiguienteHipotesis()
{
    const int ultima = std::max(9, Esquema.UltimaHipotesis());
    int h = Esquema.HipotesisActual;
    do {
        // Numbers beyond the end of HipotesisConCargas count as cases without loads, and the size
        // is tested before the element is read.
        h = h + 1 > ultima ? 1 : h + 1;
    } while (h != 1 && (h >= static_cast<int>(Esquema.HipotesisConCargas.size()) ||
                        Esquema.HipotesisConCargas[static_cast<std::size_t>(h)] != 1));
    Esquema.HipotesisActual = h;
    RedibujaEsquema();
    ActualizaBotones();
}

void TTrazel2Formulario::Aumenta() { CambiaEscalas(2); }

void TTrazel2Formulario::Disminuye() { CambiaEscalas(0.5f); }

// Acts on whatever is being shown. With both the deformed shape and the loads on, both scales
// change and the second, full drawing replaces the first one; with neither on, nothing happens.
void TTrazel2Formulario::CambiaEscalas(float factor)
{
    if (Esquema.Opciones.Deformada) {
        Esquema.Ajustes.EscalaDeformada *= factor;
        DibujaSoloEstructura();
    }
    if (Esquema.Opciones.Cargas) {
        Esquema.Ajustes.EscalaCargas *= factor;
        RedibujaEsquema();
    }
}

void TTrazel2Formulario::CambiaCoaccion(float factor)
{
    Esquema.Ajustes.TamanoCoaccion *= factor;
    RedibujaEsquema();
}

void TTrazel2Formulario::CambiaArticulacion(float incremento)
{
    // Steps down stop at 0: from 0.1 two steps reach 0 and a third stays there. Since the change
    // is added, a step up from 0 still gives 0.05.
    Esquema.TamanoArticulacion = std::max(0.0f, Esquema.TamanoArticulacion + incremento);
    // A step down from 0.05 lands on a rounding residue: that is 0.
    if (Esquema.TamanoArticulacion < 1e-6f) Esquema.TamanoArticulacion = 0;
    RedibujaEsquema();
}

// A mouse zoom changes only the window limits, so working them out again from the structure undoes
// it.
void TTrazel2Formulario::ZoomLimites()
{
    Esquema.CalculaLimites();
    RedibujaEsquema();
}

// ---------------------------------------------------------------- outputs

void TTrazel2Formulario::EditCopyExecute()
{
    // What is copied is the canvas as it stands, at its size in pixels and with the current zoom.
    if (!imagen_) return;
    if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(imagen_->Imagen());
}

void TTrazel2Formulario::DXFActionExecute()
{
    std::string ruta;
    // A chooser set from outside replaces the dialog, and its path is used exactly as given. The
    // extension is added only to names from the dialog.
    if (EligeFicheroDXF) {
        ruta = EligeFicheroDXF();
    } else {
        ruta = plataforma::DeQString(QFileDialog::getSaveFileName(
            this, AQString("Generar DXF"), QString(), AQString("Ficheros DXF (*.dxf);;Todos los ficheros (*)")));
        // The dot is looked for after the last slash, so a folder such as "/a.b/" does not count:
        // "/a.b/plano" becomes "/a.b/plano.dxf", while "plano.txt" stays as it is. With no slash,
        // npos + 1 wraps to 0 and the whole name is searched.
        if (!ruta.empty() && ruta.find('.', ruta.find_last_of('/') + 1) == std::string::npos) ruta += ".dxf";
    }
    // An empty path means the user cancelled, so no message is shown.
    if (ruta.empty()) return;
    // A failed write ends in a message, and the viewer stays open with its schematic.
    try {
        Esquema.GrabaDXF(ruta);
    } catch (const std::exception& e) {
        plataforma::MuestraMensaje(e.what(), "Generar DXF");
    }
}

// Returns true only when the document was opened and finished. The two failures show a message; a
// missing canvas returns false silently.
bool TTrazel2Formulario::ImprimeImagen(const std::string& destino)
{
    if (!imagen_) return false;
    plataforma::DocumentoImpresion doc(destino, "Trazel");
    if (!doc.Abierto()) {
        plataforma::MuestraMensaje(doc.Error(), "Imprimir");
        return false;
    }
    // The picture scaled to the page, keeping its proportions; drawn again
    // on the page rather than stretched, so lines stay sharp.
    const double cw = imagen_->Ancho(), ch = imagen_->Alto();
    // The smaller ratio makes both sides fit. A canvas of 600 by 400 on a page of 2400 by 3000
    // gives ratios 4 and 7.5, so f is 4 and the drawing takes 2400 by 1600.
    const double f = std::min(doc.Ancho() / cw, doc.Alto() / ch);
    TImagenEsquema pagina{&doc.Pagina(), static_cast<int>(cw * f), static_cast<int>(ch * f)};
    // Dibuja is called directly on the page here, so the level is raised by hand to drop any
    // redraw of the window asked for meanwhile.
    ++NivelDibujo;
    Esquema.Dibuja(pagina);
    --NivelDibujo;
    const bool bien = doc.Termina();
    if (!bien) plataforma::MuestraMensaje("No se ha podido imprimir el esquema.", "Imprimir");
    return bien;
}

void TTrazel2Formulario::ImpresoraActionExecute()
{
    // An optional without a value means the user cancelled the choice. With no chooser set,
    // printing goes ahead without asking.
    const std::optional<std::string> destino = EligeImpresora ? EligeImpresora() : std::optional<std::string>("");
    if (destino) ImprimeImagen(*destino);
}

void TTrazel2Formulario::HelpAboutExecute()
{
    if (MuestraAcercaDe) MuestraAcercaDe(this);
}

std::filesystem::path TTrazel2Formulario::PaginaAyuda()
{
    return std::filesystem::path(plataforma::CarpetaPrograma()) / "ayuda" / "esquema.html";
}

void TTrazel2Formulario::AyudaActionExecute()
{
    const std::filesystem::path pagina = PaginaAyuda();
    // A missing page is told apart from one that cannot be opened, because the first points to an
    // incomplete installation.
    if (!std::filesystem::is_regular_file(pagina)) {
        plataforma::Notificacion().Muestra("", "No encuentro " + plataforma::DeUtf8(pagina.string()) +
                                                   ": la instalación no está completa.",
                                           plataforma::TipoMensaje::Aviso);
        return;
    }
    const bool abierta = AbrePaginaAyuda ? AbrePaginaAyuda(pagina) : plataforma::AbreDocumento(pagina);
    if (!abierta)
        plataforma::Notificacion().Muestra("", "No se puede mostrar la ayuda " + plataforma::DeUtf8(pagina.string()),
                                           plataforma::TipoMensaje::Aviso);
}

// ----------------------------------------------------------- keys and mouse

void TTrazel2Formulario::keyPressEvent(QKeyEvent* e)
{
    // The keypad flag is passed on because plus and minus change the scales only from the numeric
    // keypad.
    Tecla(e->key(), e->modifiers() & Qt::KeypadModifier);
}

void TTrazel2Formulario::Tecla(int tecla, bool numerico)
{
    // Must come first: in orientation mode letters such as D and Z have another meaning, and the
    // commands below must not run.
    if (EnOrientacion) {
        TeclaOrientacion(tecla);
        return;
    }
    if (numerico && tecla == Qt::Key_Plus) return Aumenta();
    if (numerico && tecla == Qt::Key_Minus) return Disminuye();
    switch (tecla) {
    case Qt::Key_C: CambiaCargas(); break;
    case Qt::Key_D: CambiaDeformacion(); break;
    case Qt::Key_E: CambiaArticulacion(0.05f); break;
    case Qt::Key_G:
        // From here on the keys go to TeclaOrientacion until D or Z ends the mode.
        EnOrientacion = true;
        DibujaOrientacion();
        break;
    case Qt::Key_H: SiguienteHipotesis(); break;
    case Qt::Key_J: CambiaEscala(); break;
    case Qt::Key_L: ZoomLimites(); break;
    case Qt::Key_N: CambiaNumeracion(); break;
    case Qt::Key_O: CambiaCoaccion(2); break;
    case Qt::Key_P: CambiaCoaccion(0.5f); break;
    case Qt::Key_R: RedibujaEsquema(); break;
    case Qt::Key_V:
        Esquema.Opciones.CargasSinFlechas = !Esquema.Opciones.CargasSinFlechas;
        // The loads with their arrows over the picture as it stands.
        if (Esquema.Opciones.Cargas && !Esquema.Opciones.CargasSinFlechas && imagen_) {
            TImagenEsquema d = Destino();
            // This drawing goes only to the canvas and has no DXF writer, so DXF output is
            // switched off around it and then restored. Dibuja is not used here, hence the
            // separate call to AplicaEstado, made after the switch is cleared.
            const std::uint8_t dxf = Esquema.Opciones.SalidaDXF;
            Esquema.Opciones.SalidaDXF = 0;
            Esquema.AplicaEstado();
            Esquema.DibujaCargas(&d, nullptr, Esquema.HipotesisActual);
            Esquema.Opciones.SalidaDXF = dxf;
            Image1->update();
        }
        break;
    case Qt::Key_W: CambiaArticulacion(-0.05f); break;
    // Only arms the zoom: the next left press sets the first corner. Pressing with Shift held does
    // both at once.
    case Qt::Key_Z: EnZoom = true; break;
    default: break;
    }
}

// The axes under the view's rotations in the window (−1.5, −1.5)–(1.5, 1.5).
void TTrazel2Formulario::DibujaOrientacion()
{
    if (!imagen_) return;
    // These limits are shared with the schematic, so its own are overwritten here and have to be
    // worked out again before it is drawn.
    EscritorDXF::XMinimo = EscritorDXF::YMinimo = -1.5f;
    EscritorDXF::XMaximo = EscritorDXF::YMaximo = 1.5f;
    TImagenEsquema d = Destino();
    // The window is 3 units wide and high, from -1.5 to 1.5, so a canvas 600 pixels wide gives 200
    // pixels per unit.
    DibujoEsquema::EscalaPixelX = static_cast<float>(d.Ancho) / 3;
    DibujoEsquema::EscalaPixelY = static_cast<float>(d.Alto) / 3;
    DibujoEsquema::BorraImagen(d);
    // Default options, so that the switches chosen for the schematic do not affect the axes.
    ParametrosEstructura op;
    // The origin and the unit ends go through the schematic's own projection, so the axes show the
    // rotation that it will have.
    const TPunto O = Esquema.ProyectaPuntoEsquema(0, 0, 0);
    const TPunto ejes[3] = {Esquema.ProyectaPuntoEsquema(1, 0, 0), Esquema.ProyectaPuntoEsquema(0, 1, 0),
                            Esquema.ProyectaPuntoEsquema(0, 0, 1)};
    const char* letras[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        DibujoEsquema::DibujaLineaEsquema(&d, nullptr, false, op, 14, O, ejes[i]);
        std::string t = letras[i];
        DibujoEsquema::DibujaTextoEsquema(&d, nullptr, static_cast<float>(ejes[i].X), static_cast<float>(ejes[i].Y), t,
                                          11, "", op);
    }
    char texto[64];
    std::snprintf(texto, sizeof texto, "X :%4d   Y : %4d   Z : %4d", static_cast<int>(std::lround(Esquema.GiroX)),
                  static_cast<int>(std::lround(Esquema.GiroY)), static_cast<int>(std::lround(Esquema.GiroZ)));
    std::string t = texto;
    // The point (-1.5, 1.5) is the top left corner of the window.
    DibujoEsquema::DibujaTextoEsquema(&d, nullptr, -1.5f, 1.5f, t, 11, "", op);
    Image1->update();
}

void TTrazel2Formulario::TeclaOrientacion(int tecla)
{
    // Brings an angle into the range from 0 up to 360. fmod keeps the sign, so the negative case
    // needs the addition: 370 gives 10 and -15 gives 345.
    const auto normaliza = [](float& a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360;
    };
    switch (tecla) {
    case Qt::Key_PageUp: Esquema.GiroX += PasoGiro; break;
    case Qt::Key_Home: Esquema.GiroX -= PasoGiro; break;
    case Qt::Key_Right: Esquema.GiroY += PasoGiro; break;
    case Qt::Key_Left: Esquema.GiroY -= PasoGiro; break;
    case Qt::Key_PageDown: Esquema.GiroZ += PasoGiro; break;
    case Qt::Key_End: Esquema.GiroZ -= PasoGiro; break;
    // The step: up and down arrows, 5 degrees a press, between 1 and 90.
    case Qt::Key_Up: PasoGiro = std::min(90.0f, PasoGiro + 5); break;
    // Going down from 5 gives 1, not 0, so a turn always has some effect. Going up from there
    // continues with 6 and 11.
    case Qt::Key_Down: PasoGiro = std::max(1.0f, PasoGiro - 5); break;
    // DibujaOrientacion left its own limits in place, so they are recalculated for the turned
    // structure before drawing. The return skips the drawing of the axes at the end.
    case Qt::Key_D:
        EnOrientacion = false;
        Esquema.CalculaLimites();
        RedibujaEsquema();
        return;
    case Qt::Key_Z: EnOrientacion = false; return;
    default: break;
    }
    normaliza(Esquema.GiroX);
    normaliza(Esquema.GiroY);
    normaliza(Esquema.GiroZ);
    DibujaOrientacion();
}

// Converts a pixel with the limits in force at the time of the call. With X from 0 to 10 and a
// width of 500, pixel 250 gives 5. Without a canvas the sizes count as 1, which avoids a division
// by zero.
TPunto TTrazel2Formulario::PuntoPantallaAMundo(int px, int py) const
{
    const double w = imagen_ ? imagen_->Ancho() : 1, h = imagen_ ? imagen_->Alto() : 1;
    const double x = EscritorDXF::XMinimo + (EscritorDXF::XMaximo - EscritorDXF::XMinimo) * px / w;
    // Pixels count downwards and the drawing upwards, so py is taken from the height: row 0 gives
    // YMaximo and row h gives YMinimo.
    const double y = EscritorDXF::YMinimo + (h - py) * (EscritorDXF::YMaximo - EscritorDXF::YMinimo) / h;
    return TPunto::Con(x, y, 0);
}

void TTrazel2Formulario::PintaRectanguloZoom(int x0, int y0, int x1, int y1)
{
    if (!imagen_) return;
    plataforma::Lienzo& l = *imagen_;
    // Inverting makes the rectangle its own eraser: painting the same corners a second time
    // restores the picture without redrawing the schematic.
    l.pluma.modo = plataforma::ModoPluma::Invierte;
    const plataforma::PuntoPixel p[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    l.Polyline(p);
    // Restored at once, or later drawing on this canvas would be inverted too.
    l.pluma.modo = plataforma::ModoPluma::Copia;
    Image1->update();
}

void TTrazel2Formulario::RatonPulsado(bool izquierdo, bool mayusculas, int x, int y)
{
    if (!izquierdo) return;
    if (!EnZoom && mayusculas) EnZoom = true;
    if (EnZoom) {
        // Both corners start at the press point, so the first move has a previous rectangle to
        // work from.
        ZoomX0 = ZoomX1 = x;
        ZoomY0 = ZoomY1 = y;
    }
}

void TTrazel2Formulario::RatonMovido(int x, int y)
{
    // The value -9999 marks that no corner is set: after Z the mode is on, but moves must draw
    // nothing until the button goes down.
    if (!EnZoom || ZoomX0 == -9999) return;
    // The old rectangle has to be painted again with exactly the stored corners to remove it. Only
    // then is the new one drawn and its corner kept.
    PintaRectanguloZoom(ZoomX0, ZoomY0, ZoomX1, ZoomY1);
    PintaRectanguloZoom(ZoomX0, ZoomY0, x, y);
    ZoomX1 = x;
    ZoomY1 = y;
}

void TTrazel2Formulario::RatonSoltado(bool izquierdo, int x, int y)
{
    if (!izquierdo || !EnZoom) return;
    // Both corners are converted before any limit changes, because the conversion reads those same
    // limits.
    const TPunto a = PuntoPantallaAMundo(ZoomX0, ZoomY0), b = PuntoPantallaAMundo(x, y);
    // Taking the minimum and maximum lets the user drag in any direction.
    EscritorDXF::XMinimo = static_cast<float>(std::min(a.X, b.X));
    EscritorDXF::XMaximo = static_cast<float>(std::max(a.X, b.X));
    EscritorDXF::YMinimo = static_cast<float>(std::min(a.Y, b.Y));
    EscritorDXF::YMaximo = static_cast<float>(std::max(a.Y, b.Y));
    // A click without dragging gives a window of no width or height; 0.1 is added so that the
    // scales never divide by zero.
    if (EscritorDXF::XMaximo == EscritorDXF::XMinimo) EscritorDXF::XMaximo += 0.1f;
    if (EscritorDXF::YMaximo == EscritorDXF::YMinimo) EscritorDXF::YMaximo += 0.1f;
    // The full redraw also removes the zoom rectangle, so it needs no erasing.
    RedibujaEsquema();
    EnZoom = false;
    // Sets the marker again, so that a later zoom armed with Z waits for its own press.
    ZoomX0 = -9999;
}

// ------------------------------------------------------------------ entry

int MuestraTrazel2(const std::string& opciones, QWidget* propietario)
{
    TTrazel2Formulario f(propietario, opciones);
    f.Genera();
    // With DXF output asked for in the options, the file is written while generating and no window
    // appears. Otherwise the call does not return until the viewer is closed.
    if (!f.Esquema.Opciones.SalidaDXF) f.MuestraModal();
    return 1;
}
