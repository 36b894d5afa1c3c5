// The window part's progress, hint and status windows and message boxes: one
// of each window kept between calls. The core decides between these and the
// terminal (library/ExportacionesProgreso.cpp).
#include "library/ParteVentanas.h"
#include "library/PantallaFerrisca.h"

#include "platform/ui/ProgresoF.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "platform/ui/UtilidadesUI.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

#include <memory>
#include <string>

namespace ferrisca {
int Revision();
}

namespace {

// The engine's status window "Estado": one centred bold line, top-most.
class MensajeF : public QDialog {
public:
    MensajeF() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
        setObjectName(QStringLiteral("MensajeF"));
        setWindowTitle(QStringLiteral("Estado"));
        // 6840 x 795 twips at 15 twips a pixel.
        setFixedSize(456, 53);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        setFont(f);
        Label1 = new QLabel(this);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label1->setAlignment(Qt::AlignCenter);
        Label1->setGeometry(16, 8, 345, 33);
        Label1->setWordWrap(true);
    }
    QLabel* Label1;

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
    void reject() override {}
};

ferrisca::TablaNucleo nucleo{};

void ConoceNucleo(const ferrisca::TablaNucleo& n) { nucleo = n; }

struct Estado {
    std::unique_ptr<TProgreso_F> progreso;
    std::unique_ptr<QLabel> hint;
    std::unique_ptr<MensajeF> estado;
};

Estado& Unico() {
    static Estado e;
    return e;
}

void MuestraProgreso() {
    Estado& e = Unico();
    // One window per process: a second call reuses the one that is shown.
    if (!e.progreso) e.progreso = std::make_unique<TProgreso_F>();
    // On screen before the engine goes on: it yields to the event loop only
    // now and then, and each text it sends is painted at once from here on.
    plataforma::MuestraEnPantalla(*e.progreso);
}

bool TituloProyecto(int posicion, const std::string& programa, const std::string& linea) {
    Estado& e = Unico();
    if (!e.progreso) return false;
    e.progreso->MuestraTitulo(posicion, programa, linea);
    return true;
}

bool MensajeProceso(const std::string& mensaje) {
    Estado& e = Unico();
    if (!e.progreso) return false;
    e.progreso->MuestraMensaje(mensaje);
    return true;
}

void ProgresoAuto() {
    if (Estado& e = Unico(); e.progreso) e.progreso->ActivaAuto();
}

void OcultaProgreso() {
    Estado& e = Unico();
    if (!e.progreso) return;
    e.progreso->hide();
    e.progreso.reset();
}

void MuestraHint(int x, int y, const std::string& texto) {
    Estado& e = Unico();
    const bool nueva = !e.hint;
    if (nueva) {
        e.hint = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
        e.hint->setObjectName(QStringLiteral("Hint"));
        e.hint->setWordWrap(true);
        e.hint->setMargin(2);
    }
    const QString t = plataforma::AQString(texto);
    e.hint->setText(t);
    // The rectangle the text needs within 400 pixels, measured on the text
    // itself: a label left to size itself breaks a short text onto two lines.
    constexpr int kAnchoMaximo = 400;
    const int borde = 2 * (e.hint->margin() + e.hint->frameWidth());
    const QRect r = e.hint->fontMetrics().boundingRect(QRect(0, 0, kAnchoMaximo - borde, 0),
                                                       Qt::TextWordWrap | Qt::AlignLeft, t);
    e.hint->setGeometry(x, y, r.width() + borde, r.height() + borde);
    // Painted before the engine goes on, which yields to the event loop only now and then.
    if (nueva || !e.hint->isVisible()) plataforma::MuestraEnPantalla(*e.hint);
    else e.hint->repaint();
}

void OcultaHint() { Unico().hint.reset(); }

void Mensaje(const std::string& texto, const std::string& titulo, int icono) {
    const plataforma::TipoMensaje tipo = icono == 2   ? plataforma::TipoMensaje::Error
                                         : icono == 1 ? plataforma::TipoMensaje::Aviso
                                                      : plataforma::TipoMensaje::Informacion;
    plataforma::Notificacion().Muestra(titulo, texto, tipo);
}

void MuestraEstado(const std::string& texto, int izquierda, int arriba) {
    Estado& e = Unico();
    const bool nueva = !e.estado;
    if (nueva) e.estado = std::make_unique<MensajeF>();
    e.estado->Label1->setText(plataforma::AQString(texto));
    if (nueva) {
        QPoint sitio(izquierda, arriba);
        if (izquierda < 0 || arriba < 0) {
            const QScreen* pantalla = QGuiApplication::primaryScreen();
            const QRect r = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 800, 600);
            sitio = r.center() - e.estado->rect().center();
        }
        e.estado->move(sitio);
    }
    e.estado->show();
    e.estado->raise();
    e.estado->repaint();
}

bool OcultaEstado(int* izquierda, int* arriba, int* ancho, int* alto) {
    Estado& e = Unico();
    if (!e.estado) return false;
    const QRect r = e.estado->geometry();
    if (izquierda) *izquierda = e.estado->x();
    if (arriba) *arriba = e.estado->y();
    if (ancho) *ancho = r.width();
    if (alto) *alto = r.height();
    e.estado->hide();
    e.estado.reset();
    return true;
}

void AtiendeEventos() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

const ferrisca::TablaNucleo& ferrisca::Nucleo() { return nucleo; }

extern "C" const ferrisca::TablaVentanas* FerriscaTablaVentanas() {
    static const ferrisca::TablaVentanas tabla{ferrisca::Revision(), &ConoceNucleo, &ferrisca::FijaConsola, &ferrisca::HayVentanas,
                                               &MuestraProgreso, &TituloProyecto, &MensajeProceso, &ProgresoAuto,
                                               &OcultaProgreso, &MuestraHint, &OcultaHint, &Mensaje, &MuestraEstado,
                                               &OcultaEstado, &AtiendeEventos};
    return &tabla;
}
