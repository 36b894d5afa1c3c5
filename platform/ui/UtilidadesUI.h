// Helpers that many windows share: the wait cursor, the status bar of panels
// with its keyboard indicators and clock, and grid columns whose pick-list
// items carry a hidden number ("text@number").
#pragma once

#include <QtCore/QDateTime>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTableWidget>

#include <string>
#include <vector>

class QLabel;

namespace plataforma {

// A status bar of fixed-width text panels, counted from 0 on the left.
class BarraEstadoPaneles : public QStatusBar {
    Q_OBJECT
public:
    explicit BarraEstadoPaneles(QWidget* padre = nullptr);
    void AnadePanel(int ancho);
    int NumeroPaneles() const { return static_cast<int>(paneles.size()); }
    // Texts in code page 1252.
    std::string TextoPanel(int i) const;
    void FijaTextoPanel(int i, const std::string& texto);
    int AnchoPanel(int i) const;
    void FijaAnchoPanel(int i, int ancho);
    // Panel i takes up to `ancho` and gives way when the window narrows:
    // neither its width nor its text ever asks the window to grow.
    void FijaAnchoMaximoPanel(int i, int ancho);
    // The panel under a point of the bar; -1 when none.
    int PanelEn(const QPoint& punto) const;
    // What the bar takes beyond its panels' widths (its margins and spacing).
    int Margen() const { return margen; }

signals:
    // A click with any button on panel i.
    void PanelPulsado(int i);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::vector<QLabel*> paneles;
    int margen = 0;
};

// A grid whose columns may offer a pick list, each cell holding a hidden
// number (its object slot) beside its text.
class RejillaColumnas : public QTableWidget {
    Q_OBJECT
public:
    explicit RejillaColumnas(int filas, int columnas, QWidget* padre = nullptr);
    // The pick-list items of a column (code page 1252); empty when it has none.
    std::vector<std::string>& ListaSeleccion(int columna);
    const std::vector<std::string>& ListaSeleccion(int columna) const;
    long long Objeto(int columna, int fila) const;
    void FijaObjeto(int columna, int fila, long long valor);

private:
    std::vector<std::vector<std::string>> listas;
};

}  // namespace plataforma

// ---------------------------------------------------------------- wait cursor

// Shows a cursor (the hourglass for Qt::ArrowCursor, 0) for its lifetime and
// puts the one before it back when it goes.
class TRelojArena {
public:
    explicit TRelojArena(Qt::CursorShape cursor = Qt::ArrowCursor);
    ~TRelojArena();
    TRelojArena(const TRelojArena&) = delete;
    TRelojArena& operator=(const TRelojArena&) = delete;
};

namespace plataforma {

// While the program waits for another program its windows take no input:
// from EsperaSinEntrada(true) to EsperaSinEntrada(false) the hourglass shows
// over the application and every key, click, wheel turn and shortcut the user
// gives to a window there was when the wait began is dropped as it arrives
// (an event loop run meanwhile delivers their paint and timer events only).
// The end drops what arrived up to then, so nothing typed during the wait
// acts afterwards.
void EsperaSinEntrada(bool espera);

// Shows a window and returns once the display has it on screen, painted (a
// second at most): a window whose caller then works for seconds without an
// event loop is seen at once, with what it says, not as an empty frame.
void MuestraEnPantalla(QWidget& ventana);

}  // namespace plataforma

// ------------------------------------------------------------------ status bar

// The lock keys as the keyboard shows them.
struct EstadoTeclado {
    bool Insercion = false;
    bool BloqueoNumerico = false;
    bool Mayusculas = false;
};
// Caps Lock and Num Lock from the keyboard lights the system exposes (off when
// it exposes none); Linux keeps no Insert toggle, so it reads off.
EstadoTeclado LeeEstadoTeclado();

// From the last panel back: clock "hh:mm", date in the user's short format
// and two blanks, "Bloq.Num.", "Mayúsc", "Ins."; each set only when it changes.
void ActualizaBarraEstado(plataforma::BarraEstadoPaneles* barra);
void ActualizaBarraEstado(plataforma::BarraEstadoPaneles* barra, const EstadoTeclado& teclado, const QDateTime& ahora);
// The first panel takes the form's width less the widths of the other panels.
void AjustaPanelesBarraEstado(plataforma::BarraEstadoPaneles* barra, const QWidget* formulario);

// --------------------------------------------------- identified pick lists

// The leading integer of a text as atol reads it (0 when there is none).
int EnteroInicial(const std::string& texto);
// "Pilar@12" gives 12 and "Pilar" (trimmed); an item without "@" gives 0 and the whole item.
void SeparaIdentificador(const std::string& elemento, int& numero, std::string& texto);
// Stores in cell (columna, fila) the number of the column's first pick-list
// item whose text is `texto` (its own "@number" part ignored); nothing when none matches.
void AsignaIdentificadorCelda(plataforma::RejillaColumnas* rejilla, int fila, int columna, const std::string& texto);
// The text of the column's first pick-list item whose number is the cell's; empty when none.
std::string TextoIdentificadorCelda(int columna, int fila, const plataforma::RejillaColumnas* rejilla);
