/*
 * Implements an editable grid whose cells live in celdas_, while the model, the delegate and the
 * table view read and write them through Rejilla. Rows and columns count from 1 in Rejilla and its
 * signals and from 0 in Qt's indexes. A user's edit goes from the delegate's editor to
 * ModeloRejilla::setData, which stores the text, looks up its code and raises the signals;
 * EditaCelda enters by the same door. The Fija methods raise no edit signals. Between
 * IniciaActualizacion and FinActualizacion the cell and row notices are held back, and one model
 * reset replaces them.
 */
#include "platform/ui/Rejilla.h"

#include "platform/ui/Texto.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace plataforma {

namespace {

// Celda and ListaDe return references, so their empty results must outlive the call.
const std::string kVacio;
const ListaCodigos kSinLista;
// Marks the layout bytes of a grid, so that another grid's bytes are refused.
constexpr quint32 kMarcaDisposicion = 0x524A4C31;  // "RJL1"

// Other columns can open a list too, when ListaDe finds one for the cell, so createEditor and
// setData ask both.
bool TieneLista(EditorColumna e) { return e == EditorColumna::Lista || e == EditorColumna::ListaValores; }

}  // namespace

// ------------------------------------------------------------------ model

ModeloRejilla::ModeloRejilla(Rejilla* rejilla) : QAbstractTableModel(rejilla), r(rejilla) {}

int ModeloRejilla::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : r->Filas(); }
int ModeloRejilla::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : r->Columnas(); }

QVariant ModeloRejilla::data(const QModelIndex& i, int rol) const {
    if (!i.isValid()) return {};
    const int c = i.column() + 1, f = i.row() + 1;
    const ColumnaRejilla& col = r->Columna(c);
    switch (rol) {
    case Qt::DisplayRole:
        // A check box column shows only its mark; the "1" or "0" behind it would otherwise be
        // drawn beside it.
        if (col.Editor == EditorColumna::Casilla) return {};
        return AQString(r->Celda(c, f));
    case Qt::EditRole: return AQString(r->Celda(c, f));
    case Qt::CheckStateRole:
        if (col.Editor != EditorColumna::Casilla) return {};
        return r->Celda(c, f) == "1" ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole: {
        // The cell's own colour wins over that of the fixed columns, and that one over the
        // alternate colour, which falls on rows 2, 4, 6.
        const QColor propio = r->ColorCelda(c, f);
        if (propio.isValid()) return propio;
        if (c <= r->ColumnasFijas()) return r->ColorFijas;
        if (r->ColorAlterno.isValid() && f % 2 == 0) return r->ColorAlterno;
        return {};
    }
    case Qt::ForegroundRole: {
        const QColor texto = r->ColorTextoCelda(c, f);
        return texto.isValid() ? QVariant(texto) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return col.Editor == EditorColumna::Texto || col.Editor == EditorColumna::SoloLectura
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

bool ModeloRejilla::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    if (!i.isValid()) return false;
    const int c = i.column() + 1, f = i.row() + 1;
    if (rol == Qt::CheckStateRole && r->Columna(c).Editor == EditorColumna::Casilla) {
        r->FijaCelda(c, f, valor.toInt() == Qt::Checked ? "1" : "0");
        r->EdicionUsuario(c, f);
        emit r->FinEdicionCelda(c, f);
        return true;
    }
    if (rol != Qt::EditRole) return false;
    const std::string texto = DeQString(valor.toString());
    r->FijaCelda(c, f, texto);
    // The code is looked up before the edit signals go out, so their handlers already read the
    // code that belongs to a picked text.
    if (r->Columna(c).Editor == EditorColumna::Lista || !r->ListaDe(c, f).empty()) r->SincronizaCodigoCelda(c, f);
    r->EdicionUsuario(c, f);
    if (TieneLista(r->Columna(c).Editor) || !r->ListaDe(c, f).empty()) emit r->ListaCerrada(c, f);
    emit r->FinEdicionCelda(c, f);
    return true;
}

QVariant ModeloRejilla::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    // The vertical header shows the stored row number, which a row keeps when it is dragged
    // elsewhere.
    if (o == Qt::Vertical) return seccion + 1;
    if (seccion < 0 || seccion >= r->Columnas()) return {};
    return AQString(r->Columna(seccion + 1).Titulo);
}

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = i.column() + 1;
    const EditorColumna e = r->Columna(c).Editor;
    if (c <= r->ColumnasFijas() || e == EditorColumna::SoloLectura || e == EditorColumna::Boton) return f;
    // Asked before the check box case, so a read-only row cannot be ticked either. An unset
    // FilaSoloLectura locks no row.
    if (r->FilaSoloLectura && r->FilaSoloLectura(i.row() + 1)) return f;
    if (e == EditorColumna::Casilla) return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

// --------------------------------------------------------------- delegate

DelegadoRejilla::DelegadoRejilla(Rejilla* rejilla) : QStyledItemDelegate(rejilla), r(rejilla) {}

QWidget* DelegadoRejilla::createEditor(QWidget* padre, const QStyleOptionViewItem& o, const QModelIndex& i) const {
    const int c = i.column() + 1, f = i.row() + 1;
    const ColumnaRejilla& col = r->Columna(c);
    const ListaCodigos& lista = r->ListaDe(c, f);
    QValidator* validador = nullptr;
    if (!col.Patron.empty()) {
        const QRegularExpression re(QRegularExpression::anchoredPattern(AQString(col.Patron)));
        validador = new QRegularExpressionValidator(re, padre);
    }
    if (TieneLista(col.Editor) || !lista.empty()) {
        auto* combo = new QComboBox(padre);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(25);
        // The visible entry is the text, three spaces and the description, and the bare text rides
        // along as item data: an entry A described as B shows "A   B" and carries A. setModelData
        // relies on this pair.
        for (const ElementoLista& e : lista)
            combo->addItem(AQString(e.Descripcion.empty() ? e.Texto : e.Texto + "   " + e.Descripcion),
                           AQString(e.Texto));
        if (validador) combo->setValidator(validador);
        emit r->ListaAbierta(c, f);
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(padre, o, i);
    if (auto* linea = qobject_cast<QLineEdit*>(editor); linea && validador) linea->setValidator(validador);
    return editor;
}

void DelegadoRejilla::setEditorData(QWidget* editor, const QModelIndex& i) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setEditText(i.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, i);
}

void DelegadoRejilla::setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A picked entry gives its value; a typed text stays as typed.
        QString texto = combo->currentText();
        // Picking "A   B" finds the entry and stores A; typing A finds no such entry and is stored
        // as it is, so both reach setData as A.
        const int elegido = combo->findText(texto, Qt::MatchExactly);
        if (elegido >= 0) texto = combo->itemData(elegido).toString();
        m->setData(i, texto, Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, m, i);
}

void DelegadoRejilla::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
    // Button columns have no widget in the cell: the button is only painted, and the clicked
    // connection in the constructor raises BotonPulsado.
    if (r->Columna(i.column() + 1).Editor != EditorColumna::Boton) {
        QStyledItemDelegate::paint(p, o, i);
        return;
    }
    QStyleOptionButton boton;
    boton.rect = o.rect.adjusted(1, 1, -1, -1);
    boton.text = i.data(Qt::DisplayRole).toString();
    if (boton.text.isEmpty()) boton.text = QStringLiteral("...");
    boton.state = QStyle::State_Enabled | QStyle::State_Raised;
    QWidget* w = r->viewport();
    w->style()->drawControl(QStyle::CE_PushButton, &boton, p, w);
}

// ------------------------------------------------------------------ grid

Rejilla::Rejilla(QWidget* padre) : QTableView(padre), modelo_(new ModeloRejilla(this)) {
    setModel(modelo_);
    setItemDelegate(new DelegadoRejilla(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // This stops the user's dragging only; RestauraDisposicion still moves columns with
    // moveSection.
    horizontalHeader()->setSectionsMovable(false);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && Columna(i.column() + 1).Editor == EditorColumna::Boton)
            emit BotonPulsado(i.column() + 1, i.row() + 1);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) emit DobleClicCelda(i.column() + 1, i.row() + 1);
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { emit CabeceraPulsada(s + 1); });
}

// Existing rows keep their cells by position: new columns start empty on the right and surplus
// ones are cut off. Widths and visibility are set after the reset because the header builds its
// sections then.
void Rejilla::FijaColumnas(std::vector<ColumnaRejilla> columnas) {
    modelo_->beginResetModel();
    columnas_ = std::move(columnas);
    for (auto& fila : celdas_) fila.resize(columnas_.size());
    modelo_->endResetModel();
    for (int c = 1; c <= Columnas(); ++c) {
        setColumnHidden(c - 1, !Columna(c).Visible);
        setColumnWidth(c - 1, Columna(c).Ancho);
    }
}

void Rejilla::FijaTitulo(int c, const std::string& titulo) {
    Columna(c).Titulo = titulo;
    emit modelo_->headerDataChanged(Qt::Horizontal, c - 1, c - 1);
}

void Rejilla::FijaVisible(int c, bool visible) {
    Columna(c).Visible = visible;
    setColumnHidden(c - 1, !visible);
}

// Adds or removes rows at the end; a negative count means 0. Qt wants the range announced before
// the data changes: from 3 rows to 5 the new indexes are 3 and 4, and from 5 to 3 the same two go.
// Inside an update block the pending reset covers the change.
void Rejilla::FijaFilas(int n) {
    n = std::max(n, 0);
    if (n == Filas()) return;
    if (actualizando_ == 0) {
        if (n > Filas()) modelo_->beginInsertRows({}, Filas(), n - 1);
        else modelo_->beginRemoveRows({}, n, Filas() - 1);
    }
    const bool crece = n > Filas();
    celdas_.resize(static_cast<size_t>(n), std::vector<CeldaRejilla>(columnas_.size()));
    if (!crece) {
        // These entries go with their rows, or a row added later under the same number would
        // inherit them.
        std::erase_if(listasCelda_, [n](const auto& e) { return e.first.second > n; });
        std::erase_if(colores_, [n](const auto& e) { return e.first.second > n; });
    }
    if (actualizando_ == 0) {
        if (crece) modelo_->endInsertRows();
        else modelo_->endRemoveRows();
    }
}

void Rejilla::AnadeFila() { FijaFilas(Filas() + 1); }

void Rejilla::BorraFilas(std::vector<int> filas) {
    // Works from the bottom up and without repeats, so a deletion never shifts a row still to be
    // deleted: 2, 5, 2 becomes 5, 2.
    std::sort(filas.begin(), filas.end(), std::greater<>());
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    for (int f : filas) {
        if (f < 1 || f > Filas()) continue;
        if (actualizando_ == 0) modelo_->beginRemoveRows({}, f - 1, f - 1);
        celdas_.erase(celdas_.begin() + (f - 1));
        // Cell lists and colours of the rows below move up with them.
        auto baja = [f](auto& mapa) {
            // A new map is built because keys cannot be changed in place; with row 5 deleted, an
            // entry of row 7 gets the key of row 6.
            std::remove_reference_t<decltype(mapa)> nuevo;
            for (auto& [clave, valor] : mapa) {
                if (clave.second == f) continue;
                nuevo[{clave.first, clave.second > f ? clave.second - 1 : clave.second}] = std::move(valor);
            }
            mapa = std::move(nuevo);
        };
        baja(listasCelda_);
        baja(colores_);
        if (actualizando_ == 0) modelo_->endRemoveRows();
    }
    if (filaEditada_ > Filas()) filaEditada_ = 0;
}

std::vector<int> Rejilla::FilasSeleccionadas() const {
    std::vector<int> filas;
    if (selectionModel())
        for (const QModelIndex& i : selectionModel()->selectedIndexes()) filas.push_back(i.row() + 1);
    std::sort(filas.begin(), filas.end());
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    return filas;
}

int Rejilla::FilaActual() const { return currentIndex().isValid() ? currentIndex().row() + 1 : 0; }

// The first visible column takes the current cell; moving it runs currentChanged, so FilaCambiada
// may follow. The row is selected whole here, although the user selects cell by cell. Numbers
// outside the grid are ignored.
void Rejilla::SeleccionaFila(int fila) {
    if (fila < 1 || fila > Filas()) return;
    int columna = 0;
    while (columna < Columnas() - 1 && isColumnHidden(columna)) ++columna;
    const QModelIndex i = modelo_->index(fila - 1, columna);
    setCurrentIndex(i);
    selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(i);
}

void Rejilla::PermiteMoverFilas(bool si) { verticalHeader()->setSectionsMovable(si); }

// With stored row 3 dragged to the top, position 1 gives 3. A position outside the grid gives 0,
// since logicalIndex returns -1 there.
int Rejilla::FilaAlmacenada(int mostrada) const { return verticalHeader()->logicalIndex(mostrada - 1) + 1; }

// Gives null outside the grid, which turns the setters built on it into no-ops. The pointer holds
// only until rows or columns change.
Rejilla::CeldaRejilla* Rejilla::Busca(int c, int f) {
    if (c < 1 || c > Columnas() || f < 1 || f > Filas()) return nullptr;
    return &celdas_[static_cast<size_t>(f - 1)][static_cast<size_t>(c - 1)];
}

const std::string& Rejilla::Celda(int c, int f) const {
    if (c < 1 || c > Columnas() || f < 1 || f > Filas()) return kVacio;
    return celdas_[static_cast<size_t>(f - 1)][static_cast<size_t>(c - 1)].Texto;
}

long long Rejilla::Codigo(int c, int f) const {
    if (c < 1 || c > Columnas() || f < 1 || f > Filas()) return 0;
    return celdas_[static_cast<size_t>(f - 1)][static_cast<size_t>(c - 1)].Codigo;
}

// Silent inside an update block, because the reset at its end makes the view read the cells again.
void Rejilla::Cambio(int c, int f) {
    if (actualizando_ > 0) return;
    const QModelIndex i = modelo_->index(f - 1, c - 1);
    emit modelo_->dataChanged(i, i);
}

void Rejilla::FijaCelda(int c, int f, std::string texto) {
    if (CeldaRejilla* celda = Busca(c, f)) {
        // An editor closed on the same text keeps the number behind the cell; a new text makes
        // that number stale, so it is dropped.
        if (celda->Texto != texto) celda->Valor.reset();
        celda->Texto = std::move(texto);
        Cambio(c, f);
    }
}

void Rejilla::FijaCeldaNumero(int c, int f, std::string texto, double valor, double factor) {
    if (CeldaRejilla* celda = Busca(c, f)) {
        celda->Texto = std::move(texto);
        celda->Valor = valor;
        celda->Factor = factor;
        Cambio(c, f);
    }
}

// The number comes back only for the very factor it was stored with, compared exactly; otherwise
// the caller gets none, as it does for a cell whose text has changed since.
std::optional<double> Rejilla::ValorCelda(int c, int f, double factor) const {
    if (c < 1 || c > Columnas() || f < 1 || f > Filas()) return std::nullopt;
    const CeldaRejilla& celda = celdas_[static_cast<size_t>(f - 1)][static_cast<size_t>(c - 1)];
    if (!celda.Valor || celda.Factor != factor) return std::nullopt;
    return celda.Valor;
}

// No notice goes out, since the model shows nothing of the code.
void Rejilla::FijaCodigo(int c, int f, long long codigo) {
    if (CeldaRejilla* celda = Busca(c, f)) celda->Codigo = codigo;
}

// The text comes from the first list entry with that code. A code missing from the list is still
// stored, with an empty text.
void Rejilla::FijaCeldaCodigo(int c, int f, long long codigo) {
    CeldaRejilla* celda = Busca(c, f);
    if (!celda) return;
    celda->Codigo = codigo;
    celda->Valor.reset();
    celda->Texto.clear();
    for (const ElementoLista& e : ListaDe(c, f))
        if (e.Codigo == codigo) {
            celda->Texto = e.Texto;
            break;
        }
    Cambio(c, f);
}

// An empty list removes the cell's own one, and ListaDe falls back to the column's.
void Rejilla::FijaListaCelda(int c, int f, ListaCodigos lista) {
    if (lista.empty()) listasCelda_.erase({c, f});
    else listasCelda_[{c, f}] = std::move(lista);
}

// The reference points into the grid's own lists, so it must not be kept across a call that
// changes them.
const ListaCodigos& Rejilla::ListaDe(int c, int f) const {
    if (auto i = listasCelda_.find({c, f}); i != listasCelda_.end()) return i->second;
    if (c < 1 || c > Columnas()) return kSinLista;
    return Columna(c).Lista;
}

void Rejilla::FijaColorCelda(int c, int f, QColor color) {
    if (color.isValid()) colores_[{c, f}] = color;
    else colores_.erase({c, f});
    Cambio(c, f);
}

void Rejilla::FijaColorTextoCelda(int c, int f, QColor color) {
    if (color.isValid()) coloresTexto_[{c, f}] = color;
    else coloresTexto_.erase({c, f});
    Cambio(c, f);
}

QColor Rejilla::ColorTextoCelda(int c, int f) const {
    const auto i = coloresTexto_.find({c, f});
    return i == coloresTexto_.end() ? QColor() : i->second;
}

QColor Rejilla::ColorCelda(int c, int f) const {
    auto i = colores_.find({c, f});
    return i == colores_.end() ? QColor() : i->second;
}

// Copies text, code and stored number; cell lists and colours are keyed by position and stay where
// they are.
void Rejilla::CopiaFila(int desde, int hacia) {
    if (desde < 1 || desde > Filas() || hacia < 1 || hacia > Filas() || desde == hacia) return;
    celdas_[static_cast<size_t>(hacia - 1)] = celdas_[static_cast<size_t>(desde - 1)];
    for (int c = 1; c <= Columnas(); ++c) Cambio(c, hacia);
}

// Takes the code of the first entry whose text equals the cell's exactly; without a match Codigo
// stays as it was and the result is false.
bool Rejilla::SincronizaCodigoCelda(int c, int f) {
    CeldaRejilla* celda = Busca(c, f);
    if (!celda) return false;
    for (const ElementoLista& e : ListaDe(c, f))
        if (e.Texto == celda->Texto) {
            celda->Codigo = e.Codigo;
            return true;
        }
    return false;
}

// Blocks nest: two starts and two ends count 1, 2, 1, 0, and only the outermost pair opens and
// closes the reset.
void Rejilla::IniciaActualizacion() {
    if (actualizando_++ == 0) modelo_->beginResetModel();
}

void Rejilla::FinActualizacion() {
    if (actualizando_ == 0 || --actualizando_ > 0) return;
    // The reset loses the current cell: keep it where it was, without raising row events.
    const int fila = currentIndex().row(), columna = currentIndex().column();
    modelo_->endResetModel();
    if (fila >= 0 && fila < Filas()) {
        // The raised count makes currentChanged return before its row signals.
        ++actualizando_;
        setCurrentIndex(modelo_->index(fila, std::max(columna, 0)));
        --actualizando_;
    }
}

void Rejilla::EdicionUsuario(int c, int f) {
    filaEditada_ = f;
    emit CeldaEditada(c, f);
}

// Runs an edit as though the user had typed it, signals included. For a check box only "1" ticks;
// any other text unticks.
void Rejilla::EditaCelda(int c, int f, const std::string& texto) {
    if (!Busca(c, f)) return;
    modelo_->setData(modelo_->index(f - 1, c - 1),
                     Columna(c).Editor == EditorColumna::Casilla
                         ? QVariant(texto == "1" ? Qt::Checked : Qt::Unchecked)
                         : QVariant(AQString(texto)),
                     Columna(c).Editor == EditorColumna::Casilla ? Qt::CheckStateRole : Qt::EditRole);
}

void Rejilla::TerminaEdicionFila() {
    if (filaEditada_ == 0) return;
    const int f = filaEditada_;
    // Cleared before the signal, so a handler that comes back here does not raise it twice.
    filaEditada_ = 0;
    emit FinEdicionFila(f);
}

void Rejilla::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    QTableView::currentChanged(actual, anterior);
    if (actualizando_ > 0) return;
    const int antes = anterior.isValid() ? anterior.row() + 1 : 0;
    const int ahora = actual.isValid() ? actual.row() + 1 : 0;
    if (antes == ahora) return;
    // The edited row is closed before FilaCambiada announces the new one. Moving between columns
    // of one row has already returned above.
    if (filaEditada_ != 0 && filaEditada_ != ahora) TerminaEdicionFila();
    emit FilaCambiada(antes, ahora);
}

void Rejilla::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    // The editor of a cell takes the focus too; only leaving the grid ends the row.
    QWidget* foco = QApplication::focusWidget();
    if (foco && isAncestorOf(foco)) return;
    TerminaEdicionFila();
}

std::string Rejilla::GuardaDisposicion() const {
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_0);
    s << kMarcaDisposicion << static_cast<qint32>(Columnas());
    // A hidden column has width 0 in the view, so its Ancho is saved in its place.
    for (int c = 0; c < Columnas(); ++c)
        s << static_cast<qint32>(columnWidth(c) > 0 ? columnWidth(c) : Columna(c + 1).Ancho)
          << static_cast<qint32>(horizontalHeader()->visualIndex(c));
    s << static_cast<qint32>(verticalHeader()->defaultSectionSize());
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool Rejilla::RestauraDisposicion(const std::string& datos) {
    QByteArray bytes(datos.data(), static_cast<qsizetype>(datos.size()));
    QDataStream s(&bytes, QIODevice::ReadOnly);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 marca = 0;
    qint32 n = 0;
    s >> marca >> n;
    // The mark tells that the bytes are a layout, the column count that they can fit this grid.
    if (s.status() != QDataStream::Ok || marca != kMarcaDisposicion || n != Columnas()) return false;
    std::vector<std::pair<qint32, qint32>> valores(static_cast<size_t>(n));
    // Reading past the end leaves an error in the stream, so one check after the last value covers
    // them all. Nothing is applied until widths and positions pass, so refused bytes leave the
    // grid as it was.
    for (auto& [ancho, posicion] : valores) s >> ancho >> posicion;
    qint32 alto = 0;
    s >> alto;
    if (s.status() != QDataStream::Ok) return false;
    for (const auto& [ancho, posicion] : valores)
        if (ancho < 0 || ancho > 5000 || posicion < 0 || posicion >= n) return false;
    for (int c = 0; c < n; ++c) {
        setColumnWidth(c, valores[static_cast<size_t>(c)].first);
        Columna(c + 1).Ancho = valores[static_cast<size_t>(c)].first;
    }
    // Positions are filled from the left, so a move does not disturb those already done. Saved
    // positions 2, 0, 1 for columns 0, 1, 2 turn the order 0 1 2 into 1 0 2 and then 1 2 0.
    for (int posicion = 0; posicion < n; ++posicion)
        for (int c = 0; c < n; ++c)
            if (valores[static_cast<size_t>(c)].second == posicion)
                horizontalHeader()->moveSection(horizontalHeader()->visualIndex(c), posicion);
    // A row height outside 5 to 199 is ignored without refusing the rest.
    if (alto > 4 && alto < 200) verticalHeader()->setDefaultSectionSize(alto);
    return true;
}

}  // namespace plataforma
