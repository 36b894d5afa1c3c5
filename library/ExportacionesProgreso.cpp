// The progress window, the hint window, the status window and message boxes
// of the engine. The library keeps one of each window between calls. Without
// windows, progress is a one-line bar on standard output and messages go to
// standard error.
#include "library/FerriscaDLL8.h"
#include "library/PantallaFerrisca.h"

#include "mainwindow/ProgresoF.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::string Texto(const char* t) { return t ? std::string(t) : std::string(); }

// The project line as the progress window shows it: from behind the marker
// "Estructura :20" on, unless the line starts with it.
std::string ReescribeLineaProyecto(const std::string& linea) {
    constexpr std::string_view kMarca = "Estructura :20";
    const size_t p = linea.find(kMarca);
    if (p == 0) return linea;
    // Not found: the rest from the 14th character on, as the system does.
    const size_t desde = p == std::string::npos ? kMarca.size() - 1 : p + kMarca.size();
    std::string resto = desde < linea.size() ? linea.substr(desde) : std::string();
    const size_t a = resto.find_first_not_of(' ');
    const size_t b = resto.find_last_not_of(' ');
    resto = a == std::string::npos ? std::string() : resto.substr(a, b - a + 1);
    return "Estructura : " + resto;
}

// ------------------------------------------------------------ terminal bar

// Progress on the terminal. On a terminal: one line redrawn in place. On a
// file or a pipe: one plain line per stage, written when the stage changes.
// The overall percentage never goes back: a lower percentage than the one
// reached is the stage's own progress (a listing stage starts its own at 0),
// shown beside it.
class BarraTerminal {
public:
    void Abre() {
        abierta = true;
        enTerminal = isatty(STDOUT_FILENO) != 0;
        programa.clear();
        mensaje.clear();
        linea.clear();
        escrito.clear();
        general = 0;
        etapa = -1;
        Dibuja();
    }
    void Cierra() {
        if (abierta && enTerminal) std::fputc('\n', stdout);
        std::fflush(stdout);
        abierta = false;
    }
    void Titulo(int pos, const std::string& prog, const std::string& proyecto) {
        pos = std::clamp(pos, 0, 100);
        if (pos >= general) {
            general = pos;
            etapa = -1;
        } else {
            etapa = pos;
        }
        if (prog != programa) mensaje.clear();
        programa = prog;
        linea = proyecto;
        Dibuja();
    }
    void Mensaje(const std::string& m) {
        mensaje = m;
        if (enTerminal) Dibuja();
    }
    bool Abierta() const { return abierta; }
    // Ends the bar's line before another text is written to the terminal.
    void CortaLinea() {
        if (abierta && enTerminal) std::fputc('\n', stdout);
    }

private:
    void Dibuja() {
        std::string pct = std::to_string(general);
        std::string t = std::string(3 - std::min<size_t>(3, pct.size()), ' ') + pct + "%";
        if (!linea.empty()) t += "  " + plataforma::AUtf8(linea);
        if (!programa.empty()) t += "  " + plataforma::AUtf8(programa);
        if (enTerminal) {
            constexpr int kAncho = 20;
            const int llenos = general * kAncho / 100;
            t = "[" + std::string(static_cast<size_t>(llenos), '#') + std::string(static_cast<size_t>(kAncho - llenos), ' ') +
                "] " + t;
            if (etapa >= 0) t += " (" + std::to_string(etapa) + "%)";
            if (!mensaje.empty()) t += "  " + plataforma::AUtf8(mensaje);
            std::fprintf(stdout, "\r%s\x1b[K", t.c_str());
        } else {
            // One line per stage: a stage's own steps and progress write nothing new.
            if (programa.empty() || programa == escrito || etapa >= 0) return;
            escrito = programa;
            std::fprintf(stdout, "%s\n", t.c_str());
        }
        std::fflush(stdout);
    }
    bool abierta = false;
    bool enTerminal = false;
    std::string programa, mensaje, linea, escrito;
    int general = 0;
    int etapa = -1;
};

// ------------------------------------------------------------ status window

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

// ------------------------------------------------------------ the library's state

struct Estado {
    std::unique_ptr<TProgreso_F> progreso;
    std::unique_ptr<QLabel> hint;
    std::unique_ptr<MensajeF> estado;
    BarraTerminal barra;
    bool estadoEnTerminal = false;
};

Estado& Unico() {
    static Estado e;
    return e;
}

}  // namespace

extern "C" {

int FijaModoConsola(int consola) {
    ferrisca::FijaConsola(consola != 0);
    return 1;
}

int MuestraProgreso() {
    Estado& e = Unico();
    if (!ferrisca::HayVentanas()) {
        e.barra.Abre();
        return 1;
    }
    // One window per process: a second call reuses the one that is shown.
    if (!e.progreso) e.progreso = std::make_unique<TProgreso_F>();
    e.progreso->show();
    e.progreso->repaint();
    QCoreApplication::processEvents();
    return 1;
}

int MuestraTituloProyecto(int posicion, const char* programa, const char* lineaProyecto) {
    Estado& e = Unico();
    const std::string linea = ReescribeLineaProyecto(Texto(lineaProyecto));
    if (e.progreso)
        e.progreso->MuestraTitulo(posicion, Texto(programa), linea);
    else if (e.barra.Abierta())
        e.barra.Titulo(posicion, Texto(programa), linea);
    return 1;
}

int MuestraMensajeProceso(const char* mensaje) {
    Estado& e = Unico();
    if (e.progreso)
        e.progreso->MuestraMensaje(Texto(mensaje));
    else if (e.barra.Abierta())
        e.barra.Mensaje(Texto(mensaje));
    return 1;
}

int ActivaProgresoAuto() {
    // On the terminal there is no timer: the bar moves with the engine's own steps.
    if (Estado& e = Unico(); e.progreso) e.progreso->ActivaAuto();
    return 1;
}

int OcultaProgreso() {
    Estado& e = Unico();
    if (e.progreso) {
        e.progreso->hide();
        e.progreso.reset();
    }
    e.barra.Cierra();
    return 1;
}

int MuestraHint(void*, int x, int y, const char* texto) {
    if (!ferrisca::HayVentanas()) return 1;
    Estado& e = Unico();
    if (!e.hint) {
        e.hint = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
        e.hint->setObjectName(QStringLiteral("Hint"));
        e.hint->setWordWrap(true);
        e.hint->setMargin(2);
    }
    e.hint->setText(plataforma::AQString(Texto(texto)));
    e.hint->setMaximumWidth(400);
    e.hint->adjustSize();
    e.hint->move(x, y);
    e.hint->show();
    return 1;
}

int OcultaHint() {
    Unico().hint.reset();
    return 1;
}

int MuestraMensajeFerrisca(const char* texto, const char* titulo, int icono) {
    const plataforma::TipoMensaje tipo = icono == 2   ? plataforma::TipoMensaje::Error
                                         : icono == 1 ? plataforma::TipoMensaje::Aviso
                                                      : plataforma::TipoMensaje::Informacion;
    if (ferrisca::HayVentanas()) {
        plataforma::Notificacion().Muestra(Texto(titulo), Texto(texto), tipo);
        return 1;
    }
    Unico().barra.CortaLinea();
    const std::string t = Texto(titulo);
    std::fprintf(stderr, "%s%s\n", t.empty() ? "" : (plataforma::AUtf8(t) + ": ").c_str(),
                 plataforma::AUtf8(Texto(texto)).c_str());
    std::fflush(stderr);
    return 1;
}

int MuestraEstado(const char* texto, int izquierda, int arriba) {
    Estado& e = Unico();
    if (!ferrisca::HayVentanas()) {
        e.barra.CortaLinea();
        std::fprintf(stdout, "Estado: %s\n", plataforma::AUtf8(Texto(texto)).c_str());
        std::fflush(stdout);
        e.estadoEnTerminal = true;
        return 1;
    }
    const bool nueva = !e.estado;
    if (nueva) e.estado = std::make_unique<MensajeF>();
    e.estado->Label1->setText(plataforma::AQString(Texto(texto)));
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
    return 1;
}

int OcultaEstado(int* izquierda, int* arriba, int* ancho, int* alto) {
    Estado& e = Unico();
    e.estadoEnTerminal = false;
    if (!e.estado) return 0;
    const QRect r = e.estado->geometry();
    if (izquierda) *izquierda = e.estado->x();
    if (arriba) *arriba = e.estado->y();
    if (ancho) *ancho = r.width();
    if (alto) *alto = r.height();
    e.estado->hide();
    e.estado.reset();
    return 1;
}

int AtiendeEventosFerrisca() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    return 1;
}

}  // extern "C"
