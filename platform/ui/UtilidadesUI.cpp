// Wait cursor, status bar panels and identified pick lists.
#include "platform/ui/UtilidadesUI.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "platform/ui/Texto.h"

namespace plataforma {

// ------------------------------------------------------- BarraEstadoPaneles

BarraEstadoPaneles::BarraEstadoPaneles(QWidget* padre) : QStatusBar(padre) { setSizeGripEnabled(false); }

void BarraEstadoPaneles::AnadePanel(int ancho)
{
    auto* panel = new QLabel(this);
    panel->setFixedWidth(std::max(0, ancho));
    panel->setFrameShape(QFrame::StyledPanel);
    addWidget(panel);
    paneles.push_back(panel);
    // Measured now, while the bar's layout is freshly built: later its size
    // hint may still hold the widths from before a change.
    int suma = 0;
    for (const QLabel* p : paneles) suma += p->width();
    margen = std::max(0, sizeHint().width() - suma);
}

std::string BarraEstadoPaneles::TextoPanel(int i) const { return DeQString(paneles.at(static_cast<size_t>(i))->text()); }

void BarraEstadoPaneles::FijaTextoPanel(int i, const std::string& texto)
{
    paneles.at(static_cast<size_t>(i))->setText(AQString(texto));
}

int BarraEstadoPaneles::PanelEn(const QPoint& punto) const {
    for (size_t i = 0; i < paneles.size(); ++i)
        if (paneles[i]->isVisible() && paneles[i]->geometry().contains(paneles[i]->parentWidget()->mapFrom(this, punto)))
            return static_cast<int>(i);
    return -1;
}

void BarraEstadoPaneles::mousePressEvent(QMouseEvent* e) {
    QStatusBar::mousePressEvent(e);
    if (const int i = PanelEn(e->position().toPoint()); i >= 0) emit PanelPulsado(i);
}

int BarraEstadoPaneles::AnchoPanel(int i) const { return paneles.at(static_cast<size_t>(i))->width(); }

void BarraEstadoPaneles::FijaAnchoPanel(int i, int ancho)
{
    paneles.at(static_cast<size_t>(i))->setFixedWidth(std::max(0, ancho));
}

void BarraEstadoPaneles::FijaAnchoMaximoPanel(int i, int ancho)
{
    paneles.at(static_cast<size_t>(i))->setFixedWidth(std::max(0, ancho));
    // The bar's own minimum, not the sum of its panels, is what the window
    // must respect: a narrower window clips the bar until its next resize
    // event fits the panel again.
    setMinimumWidth(1);
}

// ---------------------------------------------------------- RejillaColumnas

RejillaColumnas::RejillaColumnas(int filas, int columnas, QWidget* padre) : QTableWidget(filas, columnas, padre) {}

std::vector<std::string>& RejillaColumnas::ListaSeleccion(int columna)
{
    if (columna < 0 || columna >= columnCount()) throw std::out_of_range("Indice fuera de rango");
    if (listas.size() < static_cast<size_t>(columnCount())) listas.resize(static_cast<size_t>(columnCount()));
    return listas[static_cast<size_t>(columna)];
}

const std::vector<std::string>& RejillaColumnas::ListaSeleccion(int columna) const
{
    if (columna < 0 || columna >= columnCount()) throw std::out_of_range("Indice fuera de rango");
    static const std::vector<std::string> sinLista;
    return static_cast<size_t>(columna) < listas.size() ? listas[static_cast<size_t>(columna)] : sinLista;
}

long long RejillaColumnas::Objeto(int columna, int fila) const
{
    const QTableWidgetItem* celda = item(fila, columna);
    return celda ? celda->data(Qt::UserRole).toLongLong() : 0;
}

void RejillaColumnas::FijaObjeto(int columna, int fila, long long valor)
{
    if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= columnCount()) return;
    QTableWidgetItem* celda = item(fila, columna);
    if (!celda) {
        celda = new QTableWidgetItem;
        setItem(fila, columna, celda);
    }
    celda->setData(Qt::UserRole, QVariant::fromValue(valor));
}

}  // namespace plataforma

// ---------------------------------------------------------------- wait cursor

TRelojArena::TRelojArena(Qt::CursorShape cursor)
{
    QGuiApplication::setOverrideCursor(QCursor(cursor == Qt::ArrowCursor ? Qt::WaitCursor : cursor));
    // Shows the cursor at once; the user's clicks wait until the operation ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TRelojArena::~TRelojArena()
{
    QGuiApplication::restoreOverrideCursor();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace plataforma {

namespace {

// Drops the user's input to the windows there were when the wait began:
// keys, clicks and the like, and shortcuts, which a key triggers before its
// own event arrives. Nothing of the program sends such events while it waits
// for another program; a window opened during the wait (a dialog a timer
// opens) takes its input as usual.
class DescartaEntrada final : public QObject {
public:
    DescartaEntrada() {
        for (QWidget* w : QApplication::topLevelWidgets()) ventanas_.push_back(w);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            if (!EnEspera(objeto)) return false;
            // Taken by "the focus widget": the key triggers no shortcut.
            e->accept();
            return true;
        case QEvent::Shortcut:
            // Sent to the action, not to a window: the active window tells.
            return EnEspera(QApplication::activeWindow());
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return EnEspera(objeto);
        default:
            return false;
        }
    }

private:
    // Whether `objeto` is a widget of a window that waits (no window: the program's own).
    bool EnEspera(QObject* objeto) const {
        const QWidget* w = qobject_cast<QWidget*>(objeto);
        if (!w) return objeto == nullptr;
        const QWidget* ventana = w->window();
        return std::any_of(ventanas_.begin(), ventanas_.end(), [&](const QPointer<QWidget>& v) { return v == ventana; });
    }
    std::vector<QPointer<QWidget>> ventanas_;
};

DescartaEntrada* filtroEspera = nullptr;

}  // namespace

void EsperaSinEntrada(bool espera) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (espera == (filtroEspera != nullptr)) return;
    if (espera) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        filtroEspera = new DescartaEntrada;
        QCoreApplication::instance()->installEventFilter(filtroEspera);
        return;
    }
    QCoreApplication::processEvents();
    delete filtroEspera;
    filtroEspera = nullptr;
    QGuiApplication::restoreOverrideCursor();
}

void MuestraEnPantalla(QWidget& ventana) {
    ventana.show();
    QElapsedTimer reloj;
    reloj.start();
    // Painting before the display exposed the window draws nothing the user sees.
    while (!(ventana.windowHandle() && ventana.windowHandle()->isExposed()) && reloj.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    ventana.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace plataforma

// ------------------------------------------------------------------ status bar

namespace {

constexpr char TextoInsercion[] = "Ins.";
constexpr char TextoBloqueoNumerico[] = "Bloq.Num.";
constexpr char TextoMayusculas[] = "Mayúsc";

// A keyboard light of the kind ("capslock", "numlock") that is on.
bool LuzEncendida(const std::string& tipo)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string sufijo = "::" + tipo;
    for (fs::directory_iterator i("/sys/class/leds", ec), fin; !ec && i != fin; i.increment(ec)) {
        const std::string nombre = i->path().filename().string();
        if (nombre.size() < sufijo.size() || nombre.compare(nombre.size() - sufijo.size(), sufijo.size(), sufijo) != 0)
            continue;
        std::ifstream f(i->path() / "brightness");
        int brillo = 0;
        if (f >> brillo && brillo > 0) return true;
    }
    return false;
}

void FijaSiCambia(plataforma::BarraEstadoPaneles* barra, int panel, const std::string& texto)
{
    if (panel < 0 || panel >= barra->NumeroPaneles()) return;
    if (barra->TextoPanel(panel) != texto) barra->FijaTextoPanel(panel, texto);
}

std::string Recorta(const std::string& s)
{
    size_t i = 0, j = s.size();
    while (i < j && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    while (j > i && static_cast<unsigned char>(s[j - 1]) <= ' ') --j;
    return s.substr(i, j - i);
}

}  // namespace

EstadoTeclado LeeEstadoTeclado()
{
    EstadoTeclado e;
    e.BloqueoNumerico = LuzEncendida("numlock");
    e.Mayusculas = LuzEncendida("capslock");
    return e;
}

void ActualizaBarraEstado(plataforma::BarraEstadoPaneles* barra)
{
    ActualizaBarraEstado(barra, LeeEstadoTeclado(), QDateTime::currentDateTime());
}

void ActualizaBarraEstado(plataforma::BarraEstadoPaneles* barra, const EstadoTeclado& teclado, const QDateTime& ahora)
{
    if (!barra) return;
    const int n = barra->NumeroPaneles();
    FijaSiCambia(barra, n - 5, teclado.Insercion ? TextoInsercion : "");
    FijaSiCambia(barra, n - 3, teclado.BloqueoNumerico ? TextoBloqueoNumerico : "");
    FijaSiCambia(barra, n - 4, teclado.Mayusculas ? TextoMayusculas : "");
    // The Spanish short date whatever the process locale is (a "C" or English
    // locale would name the month in English).
    FijaSiCambia(barra, n - 2, plataforma::DeQString(ahora.toString(QStringLiteral("dd/MM/yyyy"))) + "  ");
    FijaSiCambia(barra, n - 1, plataforma::DeQString(ahora.toString(QStringLiteral("hh:mm"))));
}

void AjustaPanelesBarraEstado(plataforma::BarraEstadoPaneles* barra, const QWidget* formulario)
{
    if (!barra || !formulario || barra->NumeroPaneles() == 0) return;
    barra->setUpdatesEnabled(false);
    int otros = 0;
    for (int i = 1; i < barra->NumeroPaneles(); ++i) otros += barra->AnchoPanel(i);
    // The bar's own margins and spacing come on top of the panels. Without
    // taking them off, the first panel would make the bar wider than the
    // window, the window would grow to hold it, and the next resize would
    // widen the panel again, without end.
    barra->FijaAnchoMaximoPanel(0, formulario->width() - otros - barra->Margen());
    barra->setUpdatesEnabled(true);
}

// --------------------------------------------------- identified pick lists

int EnteroInicial(const std::string& texto)
{
    size_t i = texto.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos) return 0;
    bool negativo = false;
    if (texto[i] == '+' || texto[i] == '-') negativo = texto[i++] == '-';
    long long v = 0;
    constexpr long long limite = std::numeric_limits<int>::max() + 1LL;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i)
        if (v < limite) v = v * 10 + (texto[i] - '0');
    if (negativo) v = -v;
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void SeparaIdentificador(const std::string& elemento, int& numero, std::string& texto)
{
    const size_t arroba = elemento.find('@');
    if (arroba == std::string::npos) {
        numero = 0;
        texto = elemento;
        return;
    }
    numero = EnteroInicial(elemento.substr(arroba + 1));
    texto = Recorta(elemento.substr(0, arroba));
}

void AsignaIdentificadorCelda(plataforma::RejillaColumnas* rejilla, int fila, int columna, const std::string& texto)
{
    if (!rejilla || columna < 0 || columna >= rejilla->columnCount()) return;
    std::string buscado = texto;
    if (texto.find('@') != std::string::npos) {
        int ignorado = 0;
        SeparaIdentificador(texto, ignorado, buscado);
    }
    for (const std::string& e : rejilla->ListaSeleccion(columna)) {
        int numero = 0;
        std::string t;
        SeparaIdentificador(e, numero, t);
        if (t == buscado) {
            rejilla->FijaObjeto(columna, fila, numero);
            return;
        }
    }
}

std::string TextoIdentificadorCelda(int columna, int fila, const plataforma::RejillaColumnas* rejilla)
{
    if (!rejilla || columna < 0 || columna >= rejilla->columnCount()) return {};
    const long long buscado = rejilla->Objeto(columna, fila);
    for (const std::string& e : rejilla->ListaSeleccion(columna)) {
        int numero = 0;
        std::string t;
        SeparaIdentificador(e, numero, t);
        if (numero == buscado) return t;
    }
    return {};
}
