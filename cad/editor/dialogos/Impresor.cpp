/*
 * Shows the current drawing on a scaled picture of the printer's page and prints it. The form
 * borrows global state: the editor's canvas and area, the drawing's world window and the layers'
 * drawing weights. Most controls change that state and call Invalida, which queues a single
 * FormPaint. DibujoLibre is lowered while the form measures, draws or has certain dialogs open,
 * and FormPaint does nothing while it is down. Printing sends the same world window to the
 * printer's page instead of the picture. FormClose brings the screen weights back.
 */
#include "cad/editor/dialogos/Impresor.h"

#include "cad/editor/nucleo/Quillar.h"
#include "cad/editor/dialogos/Ajustes.h"
#include "cad/editor/dialogos/Grosor.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Impresora.h"
#include "platform/ui/Texto.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace cad {

using plataforma::AQString;
using plataforma::Boton;

namespace {

// Client area and the panels around the sheet.
constexpr int kAncho = 612, kAlto = 396;
constexpr int kAltoPanel2 = 33, kAnchoPanel4 = 105, kAnchoPanel1 = 148, kAltoPanel3 = 35;
// The longer side of the sheet in pixels. The space between the panels is 359 by 328, so the sheet
// fits either way round.
constexpr int kLadoHoja = 297;

const char* const kEscalas[] = {"1:10", "1:2", "1:1", "2:1", "10:1", "Def"};
// How much drawing fits on the paper for each entry of kEscalas: "1:10" shows ten times the
// sheet's size, "2:1" half of it. "Def", index 5, has no factor and uses the typed ratio.
constexpr float kFactores[] = {10.0f, 2.0f, 1.0f, 0.5f, 0.1f};

// An A4 page at 600 dots per inch, measured when no printer can be: the
// preview still shows the sheet and the printer can be chosen from it.
constexpr plataforma::MetricasPagina kPaginaA4{4960, 7014, 600, 600};

}  // namespace

TImpresoraForma::TImpresoraForma(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("ImpresoraForma");
    FijaTitulo("Visualizaci\xF3n preliminar");
    setFixedSize(kAncho, kAlto);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(fondo);

    auto Panel = [&](const char* nombre, int x, int y, int w, int h) {
        auto* p = new QWidget(this);
        p->setObjectName(nombre);
        p->setGeometry(x, y, w, h);
        // The panels keep the usual light face; only the sheet's surround is navy.
        QPalette claro = QApplication::palette();
        // Giving a role its own colour looks idle, but it marks the role as set in the palette.
        // Otherwise the panel would inherit the form's navy.
        claro.setColor(QPalette::Window, claro.color(QPalette::Window));
        claro.setColor(QPalette::WindowText, claro.color(QPalette::WindowText));
        p->setAutoFillBackground(true);
        p->setPalette(claro);
        return p;
    };
    Panel2 = Panel("Panel2", 0, 0, kAncho, kAltoPanel2);
    Panel3 = Panel("Panel3", 0, kAlto - kAltoPanel3, kAncho, kAltoPanel3);
    Panel4 = Panel("Panel4", 0, kAltoPanel2, kAnchoPanel4, kAlto - kAltoPanel2 - kAltoPanel3);
    Panel1 = Panel("Panel1", kAncho - kAnchoPanel1, kAltoPanel2, kAnchoPanel1, kAlto - kAltoPanel2 - kAltoPanel3);

    Label1 = new QLabel(AQString("Dimensi\xF3n"), Panel2);
    Label1->setObjectName("Label1");
    Label1->setGeometry(0, 0, kAncho, kAltoPanel2);
    Label1->setAlignment(Qt::AlignCenter);

    RadioGroup1 = new QGroupBox(AQString("Escala"), Panel4);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setGeometry(4, 4, kAnchoPanel4 - 8, 150);
    auto* radios = new QVBoxLayout(RadioGroup1);
    radios->setSpacing(1);
    GrupoEscalas = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(AQString(kEscalas[i]), RadioGroup1);
        // The button's id is its index in kEscalas and kFactores, and Escala() returns it.
        GrupoEscalas->addButton(r, i);
        radios->addWidget(r);
        Escalas.push_back(r);
    }
    connect(GrupoEscalas, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });

    PanelEscalaUsuario = new QWidget(Panel4);
    PanelEscalaUsuario->setObjectName("PanelEscalaUsuario");
    PanelEscalaUsuario->setGeometry(4, 158, kAnchoPanel4 - 8, 26);
    Numerador = new QLineEdit("1", PanelEscalaUsuario);
    Numerador->setObjectName("Numerador");
    Numerador->setGeometry(0, 2, 30, 22);
    auto* dosPuntos = new QLabel(":", PanelEscalaUsuario);
    dosPuntos->setGeometry(32, 2, 6, 22);
    Denominador = new QLineEdit("1", PanelEscalaUsuario);
    Denominador->setObjectName("Denominador");
    Denominador->setGeometry(40, 2, 30, 22);
    SpeedButton1 = new QToolButton(PanelEscalaUsuario);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText("Ok");
    SpeedButton1->setGeometry(72, 2, 25, 22);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    PanelEscalaUsuario->hide();

    auto BotonEn = [&](QWidget* panel, const char* nombre, const char* texto, int y, int resultado,
                       void (TImpresoraForma::*manejador)()) {
        auto* b = new Boton(texto, panel, resultado);
        b->setObjectName(nombre);
        b->setGeometry(8, y, panel->width() - 16, 25);
        // "&Cerrar" passes no handler; its modal result mrOk is enough to end the form.
        if (manejador) connect(b, &Boton::Click, this, manejador);
        return b;
    };
    Button4 = BotonEn(Panel4, "Button4", "Grosor", 192, plataforma::mrNone, &TImpresoraForma::Button4Click);
    Button5 = BotonEn(Panel4, "Button5", "Origen", 222, plataforma::mrNone, &TImpresoraForma::Button5Click);
    Button3 = BotonEn(Panel1, "Button3", "C&onfigurar", 8, plataforma::mrNone, &TImpresoraForma::Button3Click);
    Button6 = BotonEn(Panel1, "Button6", "Punto", 38, plataforma::mrNone, &TImpresoraForma::Button6Click);
    Button7 = BotonEn(Panel1, "Button7", "Vistas", 68, plataforma::mrNone, &TImpresoraForma::Button7Click);
    Button1 = BotonEn(Panel1, "Button1", "&Imprimir", 230, plataforma::mrNone, &TImpresoraForma::Button1Click);
    Button2 = BotonEn(Panel1, "Button2", "&Cerrar", 260, plataforma::mrOk, nullptr);
    Button2->setDefault(true);
    Button1->setFixedWidth(Panel1->width() - 40), Button2->setFixedWidth(Panel1->width() - 40);

    BarraVertical = new QScrollBar(Qt::Vertical, Panel1);
    BarraVertical->setObjectName("BarraVertical");
    BarraVertical->setGeometry(kAnchoPanel1 - 24, 100, 18, 120);
    BarraHorizontal = new QScrollBar(Qt::Horizontal, Panel3);
    BarraHorizontal->setObjectName("BarraHorizontal");
    BarraHorizontal->setGeometry(kAnchoPanel4, 8, kAncho - kAnchoPanel4 - kAnchoPanel1, 18);
    for (QScrollBar* b : {BarraVertical, BarraHorizontal}) {
        // Range and value are set before the signals are connected, so this setup does not move
        // the window. The middle, 50, leaves equal travel both ways.
        b->setRange(0, 100);
        b->setValue(50);
        // The window moves once, when the thumb is let go (or an arrow or the
        // track is clicked): no redraw while it is dragged.
        b->setTracking(false);
        connect(b, &QScrollBar::sliderPressed, this, [this, b] { BarraVerticalScroll(b, false); });
        connect(b, &QScrollBar::valueChanged, this, [this, b] { BarraVerticalScroll(b, true); });
    }

    // The print weights stand in for the screen widths while the preview is open.
    ESTADO_QUILLAR& q = QUILLAR();
    // Measuring may show a notice and replaces the picture; FormPaint must not draw in the
    // meantime.
    q.DibujoLibre = false;
    MideImpresora();
    q.DibujoLibre = true;
    // The copy must be taken before the loop overwrites the screen weights, as FormClose restores
    // them from it.
    CapasPantalla.Copia(CAPAS());
    for (int i = 0; i < CAPAS().NumeroCapas(); ++i) CAPAS().PonGrosor(i, CAPAS().DaGrosorImpresion(i));
}

TImpresoraForma::~TImpresoraForma() {
    // Covers a form destroyed without a close event; after one, 'cerrado' makes this call do
    // nothing.
    FormClose();
    // Image1 is a child of the form and goes with it, so the editor must not keep its canvas. A
    // canvas set by someone else is left alone.
    if (EDITOR().Lienzo == (Image1 ? &Image1->LienzoArea() : nullptr)) EDITOR().Lienzo = nullptr;
}

// Measures the current printer and builds a new picture in the page's proportions. It runs at the
// start and after a change of printer. The page sizes it stores are in printer dots, and the dots
// per millimetre turn them into paper size.
void TImpresoraForma::MideImpresora() {
    plataforma::MetricasPagina m;
    std::string error;
    // Sizes and resolutions of zero or less are refused too, because they serve as divisors below.
    if (!plataforma::MideImpresoraActual(m, error) || m.ancho <= 0 || m.alto <= 0 || m.puntosPorPulgadaX <= 0 ||
        m.puntosPorPulgadaY <= 0) {
        if (!error.empty()) plataforma::Notificacion().Muestra("Quillar", error, plataforma::TipoMensaje::Aviso);
        m = kPaginaA4;
    }
    delete Image1;
    Image1 = new plataforma::AreaImagen(this);
    Image1->setObjectName("Image1");
    // The constant is one millimetre in inches, 1/25.4. At 600 dots per inch it gives 23.62 dots
    // per millimetre, so the A4 page of 4960 by 7014 dots is labelled 209x296.
    PuntosPorMmX = static_cast<float>(m.puntosPorPulgadaX * 0.039370078740157);
    PuntosPorMmY = static_cast<float>(m.puntosPorPulgadaY * 0.039370078740157);
    AnchoPagina = static_cast<float>(m.ancho);
    AltoPagina = static_cast<float>(m.alto);
    Label1->setText(AQString("Area \xFAtil " + std::to_string(static_cast<long>(std::floor(AnchoPagina / PuntosPorMmX))) +
                             "x" + std::to_string(static_cast<long>(std::floor(AltoPagina / PuntosPorMmY))) + "mm2."));
    int ancho, alto;
    // The longer side gets kLadoHoja and the other follows the page's ratio. For the A4 page the
    // height is 297 and the width 297 * 4960 / 7014, cut to 210.
    if (AnchoPagina > AltoPagina) ancho = kLadoHoja, alto = static_cast<int>(kLadoHoja * AltoPagina / AnchoPagina);
    else alto = kLadoHoja, ancho = static_cast<int>(kLadoHoja * AnchoPagina / AltoPagina);
    // Centres the sheet between the panels. With a width of 210 the left edge is 105 + (464 - 105
    // - 210) / 2 = 179.
    const int izquierda = Panel4->width() + (Panel1->x() - Panel4->width() - ancho) / 2;
    const int arriba = Panel2->height() + (Panel3->y() - Panel2->height() - alto) / 2;
    Image1->setGeometry(izquierda, arriba, ancho, alto);
    Image1->show();
    // The previous picture has been deleted, so the editor has to be pointed at the new canvas
    // before anything draws.
    EDITOR().Lienzo = &Image1->LienzoArea();
    EDITOR().Area.ancho = static_cast<float>(Image1->Ancho());
    EDITOR().Area.alto = static_cast<float>(Image1->Alto());
}

// Gives -1 while no scale is checked, which AplicaEscala takes as nothing to do.
int TImpresoraForma::Escala() const { return GrupoEscalas->checkedId(); }

void TImpresoraForma::EligeEscala(int indice) {
    Escalas[static_cast<size_t>(indice)]->setChecked(true);
    // setChecked does not emit idClicked, so the handler is called by hand.
    RadioGroup1Click();
}

// Resizes the world window to the paper size in millimetres times the scale, taking one drawing
// unit as one millimetre at 1:1. The corner XMIN, YMIN stays fixed and only the opposite one
// moves. On a sheet 210 wide, "1:2" makes the window 420 wide.
void TImpresoraForma::AplicaEscala() {
    const int k = Escala();
    if (k < 0) return;
    float w = AnchoPagina / PuntosPorMmX, h = AltoPagina / PuntosPorMmY;
    if (k < 5) {
        w *= kFactores[k], h *= kFactores[k];
    } else {
        const double denominador = LeeRealInicial(plataforma::DeQString(Denominador->text()));
        const double numerador = LeeRealInicial(plataforma::DeQString(Numerador->text()));
        // A ratio that is no positive number would leave a window of no size
        // or turned inside out: it is ignored as a zero denominator is.
        if (denominador == 0.0 || !(numerador / denominador > 0.0)) return;
        // Typed ratios work by division: 1 and 50 give 0.02, and dividing by it makes the window
        // fifty times the sheet.
        const float razon = static_cast<float>(numerador / denominador);
        w /= razon, h /= razon;
    }
    VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    v.XMAX = v.XMIN + w;
    v.YMAX = v.YMIN + h;
    Invalida();
}

// Joins several requests into one repaint: while 'pintura' is set, further calls return at once.
// The zero timer runs it from the event loop, after the current handler has finished.
void TImpresoraForma::Invalida() {
    if (pintura) return;
    pintura = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before painting, so that a change made during the paint can queue another one.
        pintura = false;
        try {
            FormPaint();
        } catch (...) {
            // Exceptions are caught here because they must not pass through Qt's event loop.
            NotaExcepcion(std::current_exception());
        }
    });
}

void TImpresoraForma::showEvent(QShowEvent* e) {
    plataforma::Formulario::showEvent(e);
    Invalida();
}

void TImpresoraForma::FormPaint() {
    ESTADO_QUILLAR& q = QUILLAR();
    // A queued paint can arrive after the form has closed or while drawing is held back; it is
    // then dropped.
    if (!q.DibujoLibre || cerrado) return;
    q.DibujoLibre = false;
    // The editor's area is saved and put back around the paint, which needs the size of the
    // sheet's picture.
    const float ancho = EDITOR().Area.ancho, alto = EDITOR().Area.alto;
    EDITOR().Area.ancho = static_cast<float>(Image1->Ancho());
    EDITOR().Area.alto = static_cast<float>(Image1->Alto());
    EDITOR().Lienzo = &Image1->LienzoArea();
    AJUSTA_VENTANA(DibujoActual(), 1, 1.0f);
    ZOOM_LIMITES(0);
    EDITOR().Area.ancho = ancho, EDITOR().Area.alto = alto;
    q.DibujoLibre = true;
}

void TImpresoraForma::RadioGroup1Click() {
    // "Def" only opens the ratio fields; the window stays as it is until "Ok" applies them.
    if (Escala() == 5) {
        PanelEscalaUsuario->show();
        return;
    }
    PanelEscalaUsuario->hide();
    AplicaEscala();
}

void TImpresoraForma::SpeedButton1Click() { AplicaEscala(); }

// Moves the world window by the distance the thumb has travelled since its last position. A press
// only lowers DibujoLibre; the change of value raises it again and does the move.
void TImpresoraForma::BarraVerticalScroll(QScrollBar* barra, bool finDesplazamiento) {
    ESTADO_QUILLAR& q = QUILLAR();
    q.DibujoLibre = false;
    if (!finDesplazamiento) return;
    q.DibujoLibre = true;
    VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    const float recorrido = static_cast<float>(barra->maximum() - barra->minimum());
    if (barra == BarraHorizontal) {
        // Full travel of the bar equals one window width. Going from 50 to 60 with a window 400
        // wide gives d = 40, and both edges drop by 40, so the scale is kept and the drawing
        // slides right with the thumb.
        const float d = static_cast<float>(barra->value() - PosicionHorizontal) * (v.XMAX - v.XMIN) / recorrido;
        v.XMIN -= d, v.XMAX -= d;
        PosicionHorizontal = barra->value();
    } else {
        // The difference is taken the other way round: lowering the thumb raises the window, and
        // the drawing moves down with it.
        const float d = static_cast<float>(PosicionVertical - barra->value()) * (v.YMAX - v.YMIN) / recorrido;
        v.YMIN -= d, v.YMAX -= d;
        PosicionVertical = barra->value();
    }
    Invalida();
}

void TImpresoraForma::Button5Click() {
    // Makes the present window the new middle position. The stored positions and the thumbs must
    // agree, or the next scroll would start with a jump.
    PosicionHorizontal = PosicionVertical = 50;
    // The thumbs go back without moving the window.
    for (QScrollBar* b : {BarraHorizontal, BarraVertical}) {
        const QSignalBlocker bloqueo(b);
        b->setValue(50);
    }
}

void TImpresoraForma::Button3Click() {
    ESTADO_QUILLAR& q = QUILLAR();
    q.DibujoLibre = false;
    // The chooser works on a local string, so the current printer keeps its destination if none is
    // chosen.
    std::string destino = plataforma::ImpresoraActual().destino;
    const bool elegida = plataforma::EligeImpresora(this, destino);
    q.DibujoLibre = true;
    if (!elegida) return;
    // The order matters: the new destination must be stored before it is measured, and the scale
    // needs the new page size before the drawing is shown again.
    plataforma::ImpresoraActual().destino = destino;
    MideImpresora();
    AplicaEscala();
    REDIBUJA_DIBUJO(0);
    Invalida();
}

void TImpresoraForma::Button4Click() {
    // TGrosorF writes into its table at once, so it gets a copy that is taken over only after
    // mrOk.
    TCAPAS copia;
    copia.Copia(CAPAS());
    TGrosorF grosor(copia, this);
    if (grosor.MuestraModal() == plataforma::mrOk) {
        CAPAS().Copia(copia);
        Invalida();
    }
}

void TImpresoraForma::Button6Click() {
    ESTADO_QUILLAR& q = QUILLAR();
    q.DibujoLibre = false;
    DIBUJO& d = DibujoActual();
    if (EligeEstiloPunto(this, d.MODO_PUNTO_IMPRESORA, d.TAMANO_PUNTO_IMPRESORA)) {
        // The point style chosen for the printer also becomes the drawing's current one, so that
        // the redraw shows it.
        d.EstiloPunto = d.MODO_PUNTO_IMPRESORA;
        d.MedidaPunto = d.TAMANO_PUNTO_IMPRESORA;
        REDIBUJA_DIBUJO(0);
    }
    q.DibujoLibre = true;
}

void TImpresoraForma::Button7Click() { MUESTRA_VISTAS(); }

void TImpresoraForma::Button1Click() {
    ESTADO_QUILLAR& q = QUILLAR();
    Button1->setEnabled(false);
    q.DibujoLibre = false;
    plataforma::Lienzo* lienzo = EDITOR().Lienzo;
    const float ancho = EDITOR().Area.ancho, alto = EDITOR().Area.alto;
    // Restores canvas, area, DibujoLibre and the button on every way out, including the early
    // return when the document does not open.
    struct Restaura {
        TImpresoraForma& f;
        plataforma::Lienzo* lienzo;
        float ancho, alto;
        ~Restaura() {
            EDITOR().Lienzo = lienzo;
            EDITOR().Area.ancho = ancho, EDITOR().Area.alto = alto;
            QUILLAR().DibujoLibre = true;
            f.Button1->setEnabled(true);
        }
    } restaura{*this, lienzo, ancho, alto};
    // The area is now the page in printer dots. The world window is untouched, so the paper shows
    // the same part of the drawing as the preview, at full resolution.
    EDITOR().Area.ancho = std::trunc(AnchoPagina);
    EDITOR().Area.alto = std::trunc(AltoPagina);
    const plataforma::ImpresoraPrograma& impresora = plataforma::ImpresoraActual();
    plataforma::DocumentoImpresion documento(impresora.destino, "Quillar", impresora.orientacion);
    if (!documento.Abierto()) {
        plataforma::Notificacion().Muestra("Quillar", documento.Error(), plataforma::TipoMensaje::Error);
        return;
    }
    EDITOR().Lienzo = &documento.Pagina();
    REDIBUJA_DIBUJO(0);
    // The page belongs to 'documento', which is destroyed before 'restaura'. Taking the canvas
    // back here keeps the editor from pointing at a page that is finished or gone.
    EDITOR().Lienzo = lienzo;
    if (!documento.Termina())
        plataforma::Notificacion().Muestra("Quillar", "No se ha podido imprimir el dibujo",
                                           plataforma::TipoMensaje::Error);
}

void TImpresoraForma::FormClose() {
    // Both the close event and the destructor come here. A second run would take the restored
    // table for the one with the print weights, so only the first counts.
    if (cerrado) return;
    cerrado = true;
    // The screen widths come back; the print weights set here stay.
    TCAPAS impresion;
    // The current table is saved first, because the next line overwrites the print weights chosen
    // in the preview. The loop then puts them back, within the shorter of the two tables.
    impresion.Copia(CAPAS());
    CAPAS().Copia(CapasPantalla);
    for (int i = 0; i < CAPAS().NumeroCapas() && i < impresion.NumeroCapas(); ++i)
        CAPAS().PonGrosorImpresion(i, impresion.DaGrosorImpresion(i));
}

void TImpresoraForma::closeEvent(QCloseEvent* e) {
    plataforma::Formulario::closeEvent(e);
    FormClose();
}

}  // namespace cad
