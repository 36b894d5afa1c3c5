// The data-entry grid of the forms: a table model and its view. Columns and
// rows count from 1, as the forms address them. Every cell holds its text
// (code page 1252) and an integer code; a pick-list column (or a single cell)
// pairs hidden codes with texts and keeps the code of the entry the user
// picked or typed. Columns may carry an input pattern, be check boxes,
// buttons or read-only, be hidden, and the first ones are fixed (read-only,
// coloured). Rows may be dragged; the stored-to-shown mapping is kept.
#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtGui/QColor>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plataforma {

// One entry of a pick list: the hidden code and the text the user sees.
// A list of values (ListaValores) may add a description shown beside the value.
struct ElementoLista {
    long long Codigo = 0;
    std::string Texto;
    std::string Descripcion{};  // most lists show the text alone
};
using ListaCodigos = std::vector<ElementoLista>;

enum class EditorColumna : int {
    Texto,       // typed text, optionally checked against the column's pattern
    Lista,       // pick list; typing is allowed and matched against the list texts
    ListaValores,// pick list whose text is the value (no code kept)
    Casilla,     // check box: text "1" or "0"
    Boton,       // a button; a click raises BotonPulsado
    SoloLectura,
};

struct ColumnaRejilla {
    std::string Titulo;
    EditorColumna Editor = EditorColumna::Texto;
    // A regular expression the whole text must match while typing (empty: any text).
    std::string Patron{};
    ListaCodigos Lista{};  // for the list editors
    bool Visible = true;
    int Ancho = 80;
};

class Rejilla;

class ModeloRejilla : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloRejilla(Rejilla* rejilla);
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol) override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

private:
    friend class Rejilla;
    Rejilla* r;
};

class DelegadoRejilla : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoRejilla(Rejilla* rejilla);
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    void setEditorData(QWidget* editor, const QModelIndex& i) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;

private:
    Rejilla* r;
};

class Rejilla : public QTableView {
    Q_OBJECT
public:
    explicit Rejilla(QWidget* padre = nullptr);

    // ---- columns (from 1)
    void FijaColumnas(std::vector<ColumnaRejilla> columnas);
    int Columnas() const { return static_cast<int>(columnas_.size()); }
    ColumnaRejilla& Columna(int c) { return columnas_.at(static_cast<size_t>(c - 1)); }
    const ColumnaRejilla& Columna(int c) const { return columnas_.at(static_cast<size_t>(c - 1)); }
    void FijaTitulo(int c, const std::string& titulo);
    void FijaVisible(int c, bool visible);
    bool Visible(int c) const { return Columna(c).Visible; }
    // The first n columns are fixed: read-only and painted in ColorFijas.
    void FijaColumnasFijas(int n) { fijas_ = n; }
    int ColumnasFijas() const { return fijas_; }
    QColor ColorFijas{0xFF, 0xFF, 0x00};
    // Every other row painted in this colour (invalid: none).
    QColor ColorAlterno;
    // When set, a stored row (from 1) for which it answers true cannot be edited.
    std::function<bool(int fila)> FilaSoloLectura;

    // ---- rows (from 1)
    int Filas() const { return static_cast<int>(celdas_.size()); }
    // Sets the row count only when it differs (kept rows keep their cells).
    void FijaFilas(int n);
    void AnadeFila();
    // Deletes the rows (any order, repeats ignored) and their cell lists and colours.
    void BorraFilas(std::vector<int> filas);
    // Rows with a selected cell, ascending.
    std::vector<int> FilasSeleccionadas() const;
    int FilaActual() const;
    void SeleccionaFila(int fila);

    // Rows may be dragged by their heading.
    void PermiteMoverFilas(bool si);
    // The stored row shown at position `mostrada` (both from 1); the identity
    // until a row is dragged.
    int FilaAlmacenada(int mostrada) const;

    // ---- cells
    const std::string& Celda(int c, int f) const;
    void FijaCelda(int c, int f, std::string texto);
    // A number shown rounded: the cell keeps the exact value behind its text
    // (with the unit factor it was shown in) for as long as the text stays as
    // written, so reading the grid back does not round what the user never touched.
    void FijaCeldaNumero(int c, int f, std::string texto, double valor, double factor);
    // The exact value behind an untouched cell shown with `factor`; none when
    // the text was changed since or the cell was shown in another unit.
    std::optional<double> ValorCelda(int c, int f, double factor) const;
    long long Codigo(int c, int f) const;
    void FijaCodigo(int c, int f, long long codigo);
    // Code and the text of its list entry (empty text when none has the code).
    void FijaCeldaCodigo(int c, int f, long long codigo);
    // A cell's own pick list, which wins over the column's (empty: none).
    void FijaListaCelda(int c, int f, ListaCodigos lista);
    const ListaCodigos& ListaDe(int c, int f) const;
    void FijaColorCelda(int c, int f, QColor color);
    QColor ColorCelda(int c, int f) const;
    // The colour of a cell's text (invalid: the view's own).
    void FijaColorTextoCelda(int c, int f, QColor color);
    QColor ColorTextoCelda(int c, int f) const;
    // Copies every text and code of row `desde` into row `hacia`.
    void CopiaFila(int desde, int hacia);

    // Looks the cell's text up in its list; the first entry with that text
    // gives the code; none keeps the code. True when an entry matched.
    bool SincronizaCodigoCelda(int c, int f);

    // Many cell writes at once: one reset of the view at the end.
    void IniciaActualizacion();
    void FinActualizacion();

    // As the user would: writes the text (and, for a list, the code) and
    // raises CeldaEditada and FinEdicionCelda. Tests drive edits through it.
    void EditaCelda(int c, int f, const std::string& texto);
    // Ends the edit of the current row (leaving it raises FinEdicionFila).
    void TerminaEdicionFila();

    // ---- layout: column widths and order, and row heights; bytes of our own.
    std::string GuardaDisposicion() const;
    // False (nothing changed) when the bytes are not a layout of this grid.
    bool RestauraDisposicion(const std::string& bytes);

signals:
    void CeldaEditada(int columna, int fila);
    void ListaCerrada(int columna, int fila);
    void ListaAbierta(int columna, int fila);
    void FinEdicionCelda(int columna, int fila);
    void FinEdicionFila(int fila);
    void FilaCambiada(int anterior, int nueva);
    void BotonPulsado(int columna, int fila);
    void CabeceraPulsada(int columna);
    void DobleClicCelda(int columna, int fila);

protected:
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class ModeloRejilla;
    friend class DelegadoRejilla;
    struct CeldaRejilla {
        std::string Texto;
        long long Codigo = 0;
        std::optional<double> Valor;
        double Factor = 1;
    };
    ModeloRejilla* modelo_;
    std::vector<ColumnaRejilla> columnas_;
    std::vector<std::vector<CeldaRejilla>> celdas_;
    std::map<std::pair<int, int>, ListaCodigos> listasCelda_;
    std::map<std::pair<int, int>, QColor> colores_;
    std::map<std::pair<int, int>, QColor> coloresTexto_;
    int fijas_ = 0;
    int actualizando_ = 0;
    int filaEditada_ = 0;  // row with an edit not yet ended; 0 none

    CeldaRejilla* Busca(int c, int f);
    void Cambio(int c, int f);
    void EdicionUsuario(int c, int f);
};

}  // namespace plataforma
