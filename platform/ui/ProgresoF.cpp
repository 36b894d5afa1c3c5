/*
 * Builds a small progress window and keeps it laid out and painted while its caller works.
 * Positions come from the caller or, after ActivaAuto, from a timer that counts in contador; both
 * end in PonPosicion, which limits and paints them. The texts follow the same pattern of set and
 * repaint, since repaint() paints before it returns while update() would wait for the event loop.
 */
#include "platform/ui/ProgresoF.h"

#include "platform/ui/Texto.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>

namespace {

constexpr int kAnchoCliente = 692, kAltoCliente = 196;

// Geometry of the controls in the form description; each is anchored to the
// left, top and right edges, so its right margin stays as the form grows.
struct Colocacion {
    int izquierda, arriba, ancho, alto;
    // For kPrograma, 692 - 6 - 681 leaves a right margin of 5.
    int MargenDerecho() const { return kAnchoCliente - izquierda - ancho; }
};
constexpr Colocacion kPrograma{6, 7, 681, 26};
constexpr Colocacion kMensaje{16, 64, 671, 21};
constexpr Colocacion kBarra{16, 129, 663, 20};
constexpr Colocacion kProyecto{8, 167, 679, 20};

QFont Fuente(int altoPixels, bool negrita = false) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(altoPixels);
    f.setBold(negrita);
    return f;
}

// Both side margins stay fixed and the width takes the difference: kBarra has 13 on the right, so
// a form 792 wide gives it 792 - 16 - 13 = 763.
void Coloca(QWidget* w, const Colocacion& c, int anchoCliente) {
    w->setGeometry(c.izquierda, c.arriba, anchoCliente - c.izquierda - c.MargenDerecho(), c.alto);
}

}  // namespace

TProgreso_F::TProgreso_F(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName(QStringLiteral("TProgreso_F"));
    // Dialog border without system-menu buttons: the user cannot close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    FijaTitulo("Progreso");
    setFont(Fuente(10));
    FijaTamanoCliente(kAnchoCliente, kAltoCliente);

    ProgramaPanel = new QLabel(this);
    ProgramaPanel->setObjectName(QStringLiteral("ProgramaPanel"));
    ProgramaPanel->setFont(Fuente(15, true));
    ProgramaPanel->setAlignment(Qt::AlignCenter);

    ElMensaje = new QLabel(this);
    ElMensaje->setObjectName(QStringLiteral("ElMensaje"));
    ElMensaje->setFont(Fuente(15));

    Progreso1 = new QProgressBar(this);
    Progreso1->setObjectName(QStringLiteral("Progreso1"));
    Progreso1->setTextVisible(false);

    ElTituloProyecto = new QLabel(this);
    ElTituloProyecto->setObjectName(QStringLiteral("ElTituloProyecto"));
    ElTituloProyecto->setFont(Fuente(12));
    ElTituloProyecto->setAlignment(Qt::AlignCenter);

    ProgresoTimer = new QTimer(this);
    ProgresoTimer->setObjectName(QStringLiteral("ProgresoTimer"));
    ProgresoTimer->setInterval(500);
    connect(ProgresoTimer, &QTimer::timeout, this, &TProgreso_F::ProgresoTimerTimer);

    Coloca(ProgramaPanel, kPrograma, kAnchoCliente);
    Coloca(ElMensaje, kMensaje, kAnchoCliente);
    Coloca(Progreso1, kBarra, kAnchoCliente);
    Coloca(ElTituloProyecto, kProyecto, kAnchoCliente);
    // Comes last because it writes to Progreso1.
    FormCreate();
}

void TProgreso_F::FormCreate() {
    contador = 0;
    Progreso1->setRange(0, 100);
    Progreso1->setValue(0);
}

// A position of 130 shows as 100 and one of -5 as 0.
void TProgreso_F::PonPosicion(int posicion) {
    // The bar limits the position to its range.
    Progreso1->setValue(std::clamp(posicion, Progreso1->minimum(), Progreso1->maximum()));
    Progreso1->repaint();
}

void TProgreso_F::PonProgreso(int posicion, const std::string& mensaje) {
    MuestraMensaje(mensaje);
    PonPosicion(posicion);
}

void TProgreso_F::MuestraTitulo(int posicion, const std::string& programa, const std::string& lineaProyecto) {
    ElTituloProyecto->setText(plataforma::AQString(lineaProyecto));
    ElTituloProyecto->repaint();
    ProgramaPanel->setText(plataforma::AQString(programa));
    ProgramaPanel->repaint();
    PonPosicion(posicion);
}

void TProgreso_F::MuestraMensaje(const std::string& mensaje) {
    ElMensaje->setText(plataforma::AQString(mensaje));
    ElMensaje->repaint();
}

// The timer needs a running event loop. Nothing in this class stops it, and while it runs a
// position given through PonProgreso lasts only until the next tick.
void TProgreso_F::ActivaAuto() {
    contador = 0;
    ProgresoTimer->start();
}

void TProgreso_F::ProgresoTimerTimer() {
    contador += 1;
    // 101 becomes 0, so the bar shows 0 for one tick before it climbs again.
    if (contador > 100) contador = 0;
    PonPosicion(contador);
}

// close() is refused as well, so the creator takes the window away by hiding or destroying it.
void TProgreso_F::closeEvent(QCloseEvent* e) { e->ignore(); }

void TProgreso_F::showEvent(QShowEvent* e) {
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        // Done again at every show. On a free area of 1920 by 1040 at the origin the centres are
        // (959, 519) and (345, 97), so the window goes to (614, 422).
        move(r.center() - rect().center());
    }
    plataforma::Formulario::showEvent(e);
}

// Uses the four controls untested, so they must exist before the first resize event.
void TProgreso_F::resizeEvent(QResizeEvent* e) {
    const int ancho = width();
    Coloca(ProgramaPanel, kPrograma, ancho);
    Coloca(ElMensaje, kMensaje, ancho);
    Coloca(Progreso1, kBarra, ancho);
    Coloca(ElTituloProyecto, kProyecto, ancho);
    plataforma::Formulario::resizeEvent(e);
}
