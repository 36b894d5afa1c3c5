/*
 * Reorders the entities of one phase by swapping slots of the drawing's array, and shifts phases
 * up to make room for a new one. The list holds no pointers to entities: column 0 of a row carries
 * the handle, and PosicionEntidad turns it back into an array position before the drawing is
 * touched. After a reorder or a phase change LlenaLista rebuilds the rows from the array. Mouse
 * dragging arrives through eventFilter, which arms, starts and finishes a drag by way of
 * ListView1MouseDown and ListView1DragDrop.
 */
#include "cad/editor/dialogos/Reestructura.h"
#include "cad/editor/dialogos/Botones.h"

#include "cad/editor/nucleo/Quillar.h"
#include "cad/editor/nucleo/Registro.h"
#include "cad/editor/dialogos/EdEntidad.h"
#include "platform/ui/Texto.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace cad {

using plataforma::AQString;
using plataforma::Boton;

namespace {

// A drop passes over at most this many rows, both ends counted.
constexpr int kMaximoFilasArrastre = 1999;

}  // namespace

TReestructura_F::TReestructura_F(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("Reestructura_F");
    FijaTitulo("Reestructuraci\xF3n");
    resize(519, 473);
    setMinimumSize(450, 350);
    auto* columna = new QVBoxLayout(this);
    PanelFase = new QLabel(AQString("Fase"), this);
    PanelFase->setObjectName("PanelFase");
    PanelFase->setAlignment(Qt::AlignCenter);
    columna->addWidget(PanelFase);
    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(27, 0, 27, 0);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setHeaderLabels({AQString("Num."), AQString("Tipo"), AQString("Capa"), AQString("Duraci\xF3n")});
    const int anchos[] = {64, 122, 81, 80};
    for (int i = 0; i < 4; ++i) ListView1->setColumnWidth(i, anchos[i]);
    // Mouse events of an item view go to its viewport, so a filter on ListView1 itself would miss
    // the drag.
    ListView1->viewport()->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1Click(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    centro->addWidget(ListView1);
    columna->addLayout(centro, 1);
    auto* botones = new QHBoxLayout;
    auto Nuevo = [&](Boton*& b, const char* nombre, const char* texto, int resultado, void (TReestructura_F::*h)()) {
        b = new Boton(texto, this, resultado);
        b->setObjectName(nombre);
        if (h) connect(b, &Boton::Click, this, h);
        botones->addWidget(b);
    };
    Nuevo(Button2, "Button2", "^", plataforma::mrNone, &TReestructura_F::Button2Click);
    Nuevo(Button3, "Button3", "V", plataforma::mrNone, &TReestructura_F::Button3Click);
    Nuevo(Button4, "Button4", "Comprobaci\xF3n", plataforma::mrNone, &TReestructura_F::Button4Click);
    botones->addStretch(1);
    // Without a handler the button acts through its modal result alone; the swaps are already in
    // the drawing by then.
    Nuevo(Button1, "Button1", "Aceptar", plataforma::mrOk, nullptr);
    Nuevo(Button5, "Button5", "<", plataforma::mrNone, &TReestructura_F::Button5Click);
    Nuevo(Button6, "Button6", ">", plataforma::mrNone, &TReestructura_F::Button6Click);
    Button1->setDefault(true);
    columna->addLayout(botones);
    Resaltada = -1;
    // Fase must be set before LlenaLista, which filters the entities by it.
    Fase = DibujoActual().FASE_ACTUAL;
    LlenaLista();
    LeeTamanoVentana(*this);
}

TReestructura_F::~TReestructura_F() { GrabaTamanoVentana(*this); }

void TReestructura_F::LlenaLista() {
    ListView1->clear();
    // clear() deletes the row items, so a pointer kept from an armed drag would dangle.
    Arrastrada = nullptr;
    const DIBUJO& d = DibujoActual();
    // Array positions count from 1. Rows of one phase may be far apart in the array, so a row
    // index is never an array position.
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) {
        const BASE_ENTIDAD* e = d[i];
        if (e->Fase != Fase) continue;
        new QTreeWidgetItem(ListView1, {QString::number(e->Handle), AQString(e->NOMBRE()),
                                        AQString(d.CAPAS.DaNombre(e->Capa)), QString::number(e->Duracion)});
    }
    PanelFase->setText(QString::number(Fase));
}

std::vector<int> TReestructura_F::Numeros() const {
    std::vector<int> r;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) r.push_back(ListView1->topLevelItem(i)->text(0).toInt());
    return r;
}

int TReestructura_F::PosicionEntidad(int numero) const {
    const DIBUJO& d = DibujoActual();
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Handle == numero) return i;
    return -1;
}

// Swaps the entities behind two rows, wherever they sit in the array. With phases 1, 2, 1 in
// positions 1 to 3, the two rows of phase 1 swap positions 1 and 3, and the phase 2 entity between
// them keeps its place.
void TReestructura_F::Intercambia(int fila, int otra) {
    const int a = PosicionEntidad(ListView1->topLevelItem(fila)->text(0).toInt());
    const int b = PosicionEntidad(ListView1->topLevelItem(otra)->text(0).toInt());
    if (a > 0 && b > 0) DibujoActual().Intercambia(a, b);
}

void TReestructura_F::SubeEntidad() {
    QTreeWidgetItem* fila = ListView1->currentItem();
    if (fila && fila->isSelected()) {
        const int i = ListView1->indexOfTopLevelItem(fila);
        if (i > 0) Intercambia(i, i - 1);
    }
    // The rebuild also drops the selection, so a row has to be selected again before the next
    // step.
    LlenaLista();
}

void TReestructura_F::BajaEntidad() {
    QTreeWidgetItem* fila = ListView1->currentItem();
    if (fila && fila->isSelected()) {
        const int i = ListView1->indexOfTopLevelItem(fila);
        if (i >= 0 && i < ListView1->topLevelItemCount() - 1) Intercambia(i, i + 1);
    }
    LlenaLista();
}

void TReestructura_F::Button2Click() { SubeEntidad(); }

void TReestructura_F::Button3Click() { BajaEntidad(); }

void TReestructura_F::Button4Click() {
    hide();
    REDIBUJA_DIBUJO(0);
    show();
}

void TReestructura_F::Button5Click() {
    DIBUJO& d = DibujoActual();
    // Phase 1 is the lowest. The step changes the drawing's own current phase, and Fase follows it
    // so that the list shows the same one.
    if (d.FASE_ACTUAL < 2) return;
    Fase = --d.FASE_ACTUAL;
    LlenaLista();
}

void TReestructura_F::Button6Click() {
    DIBUJO& d = DibujoActual();
    if (d.FASE_ACTUAL >= d.FASE_MAXIMA) return;
    Fase = ++d.FASE_ACTUAL;
    LlenaLista();
}

void TReestructura_F::ListView1Click() {
    QTreeWidgetItem* fila = ListView1->currentItem();
    if (!fila) return;
    // A full redraw removes the previous highlight before the new one is drawn; -1 means that no
    // row has been clicked yet. Resaltada keeps a handle rather than a position, so it still names
    // the same entity after a reorder.
    if (Resaltada != -1) REDIBUJA_DIBUJO(0);
    Resaltada = fila->text(0).toInt();
    if (const int p = PosicionEntidad(Resaltada); p > 0) DibujoActual()[p]->REPRESENTA(11);
}

void TReestructura_F::ListView1DblClick() {
    QTreeWidgetItem* fila = ListView1->currentItem();
    if (!fila || !fila->isSelected()) return;
    const int p = PosicionEntidad(fila->text(0).toInt());
    if (p > 0 && EDITA_PROPIEDADES_ENTIDAD(DibujoActual()[p]) == 1) LlenaLista();
}

void TReestructura_F::ListView1MouseDown(int y) {
    QTreeWidgetItem* fila = ListView1->currentItem();
    if (!fila || !fila->isSelected()) return;
    Arrastrada = fila;
    YPulsacion = y;
}

// Moves the dragged row to the target's place by a chain of neighbour swaps, so the rows between
// shift by one and keep their order. Dragging A onto D in A B C D, held in positions 2, 5, 7 and
// 9, swaps 2 with 5, 5 with 7 and 7 with 9, which gives B C D A. Entities of other phases stay
// where they are.
void TReestructura_F::ListView1DragDrop(int x, int y) {
    QTreeWidgetItem* destino = ListView1->itemAt(x, y);
    if (destino && Arrastrada && destino != Arrastrada) {
        // The walk goes from the dragged row towards the target, whichever way
        // the list has scrolled meanwhile: the rows' own order decides it.
        const int desde = ListView1->indexOfTopLevelItem(Arrastrada), hasta = ListView1->indexOfTopLevelItem(destino);
        const int paso = hasta > desde ? 1 : -1;
        if (desde >= 0 && hasta >= 0 && std::abs(hasta - desde) < kMaximoFilasArrastre) {
            // The positions are collected before the first swap because they name slots, which
            // stay the same while the entities move through them.
            std::vector<int> posiciones;
            for (int i = desde;; i += paso) {
                posiciones.push_back(PosicionEntidad(ListView1->topLevelItem(i)->text(0).toInt()));
                if (i == hasta) break;
            }
            // One handle without an entity cancels the whole move, so the chain is never left half
            // done.
            if (std::find(posiciones.begin(), posiciones.end(), -1) == posiciones.end()) {
                DIBUJO& d = DibujoActual();
                for (size_t k = 0; k + 1 < posiciones.size(); ++k) d.Intercambia(posiciones[k], posiciones[k + 1]);
            }
        }
        LlenaLista();
    }
    // A drop on empty space or on the dragged row itself skips the rebuild, so the drag is
    // disarmed here.
    Arrastrada = nullptr;
}

bool TReestructura_F::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != ListView1->viewport()) return plataforma::Formulario::eventFilter(objeto, evento);
    const auto* raton = static_cast<QMouseEvent*>(evento);
    switch (evento->type()) {
        case QEvent::MouseButtonPress:
            // The press selects the row first, then arms the drag.
            arrastrando = false;
            ListView1->setCurrentItem(ListView1->itemAt(raton->position().toPoint()));
            if (QTreeWidgetItem* f = ListView1->currentItem()) f->setSelected(true);
            ListView1MouseDown(raton->position().toPoint().y());
            // The view still gets the press, which it needs to report clicks and double clicks.
            return false;
        case QEvent::MouseMove:
            // Only vertical travel counts: after a press at y 100, 104 is still a click and 105
            // starts the drag.
            if (Arrastrada && (raton->buttons() & Qt::LeftButton) &&
                std::abs(raton->position().toPoint().y() - YPulsacion) >= 5)
                arrastrando = true;
            // Once the drag has started, its moves are kept from the view, which would otherwise
            // change the selection under the mouse.
            return arrastrando;
        case QEvent::MouseButtonRelease:
            if (arrastrando) {
                arrastrando = false;
                const QPoint p = raton->position().toPoint();
                ListView1DragDrop(p.x(), p.y());
                // The view does not see the release that ends a drag, so a drop does not also
                // count as a click on a row.
                return true;
            }
            Arrastrada = nullptr;
            return false;
        default: return plataforma::Formulario::eventFilter(objeto, evento);
    }
}

// Only lays out the fields: the phase count is not filled in here, and accepting the form does not
// itself call InsertaFase.
TInsertarFasesF::TInsertarFasesF(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("InsertarFasesF");
    FijaTitulo("Insertar fases");
    auto* columna = new QVBoxLayout(this);
    auto* formulario = new QFormLayout;
    FasesActualesEdit = new QLineEdit(this);
    FasesActualesEdit->setObjectName("FasesActualesEdit");
    FasesActualesEdit->setReadOnly(true);
    InsertarAntesFaseEdit = new QLineEdit(this);
    InsertarAntesFaseEdit->setObjectName("InsertarAntesFaseEdit");
    formulario->addRow(AQString("Fases Actuales"), FasesActualesEdit);
    formulario->addRow(AQString("Insertar antes de la fase"), InsertarAntesFaseEdit);
    columna->addLayout(formulario);
    columna->addLayout(FilaAceptarCancelar(this, Button1, Button2));
}

// Raises the phase of the entities in place without changing their order in the array. With n = 3,
// phases 1, 3 and 4 become 1, 4 and 5; an n above the highest phase in use changes nothing.
void InsertaFase(int n) {
    DIBUJO& d = DibujoActual();
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
        if (d[i]->Fase >= n) ++d[i]->Fase;
}

}  // namespace cad
