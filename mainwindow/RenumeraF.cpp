/*
 * Numbers the nodes or bars of a private copy of the structure from the order in which grid rows
 * are displayed. The view and the grid share that copy: a dragged row rewrites NUMERO in its
 * elements, a chosen row marks its element in the view, and a click in the view looks up the
 * matching row. A row finds its element through the list position stored in its hidden first
 * column, which stays the same while the numbers change.
 */
#include "mainwindow/RenumeraF.h"

#include "model/Estructura.h"
#include "platform/ui/Rejilla.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

using plataforma::Rejilla;

TRenumeraFormulario::TRenumeraFormulario(QWidget* propietario, int modo, const TRizivOZU& vistaPrincipal,
                                         QRect rectangulo, const TTodaLaEstructura& estructura)
    : Formulario(propietario), Modo(modo), copia(std::make_unique<TTodaLaEstructura>()) {
    setObjectName("RenumeraFormulario");
    FijaTitulo("Renumeración de Nudos / Barras");
    setMinimumWidth(450);
    // The copy is filled before the view is attached to it, so the view draws the numbers being
    // edited and the caller's structure stays untouched.
    copia->Copia(estructura);
    RizivOZU1 = new TRizivOZU;
    RizivOZU1->setObjectName("RizivOZU1");
    RizivOZU1->Ajustes = vistaPrincipal.Ajustes;
    RizivOZU1->PuntoDeVista = vistaPrincipal.PuntoDeVista;
    RizivOZU1->QuitaMostrarTodo();
    RizivOZU1->AsignaEstructura(copia.get());
    // These overrides must follow the copying of the main view's settings, which would otherwise
    // replace them.
    RizivOZU1->Ajustes.Escala = true;
    RizivOZU1->Ajustes.TamanoNudos = 5;
    RizivOZU1->MostrarTitulo = false;
    if (modo == 1) {
        RizivOZU1->PonNumeraNudos(true);
        FijaTitulo("Renumeración de nudos");
    } else {
        RizivOZU1->PonNumeraBarras(true);
        FijaTitulo("Renumeración de barra");
    }
    tsGrid1 = new Rejilla;
    tsGrid1->setObjectName("tsGrid1");
    plataforma::ColumnaRejilla elemento;
    elemento.Titulo = "";
    elemento.Ancho = 46;
    plataforma::ColumnaRejilla numero;
    numero.Titulo = "Número";
    numero.Ancho = 53;
    numero.Editor = plataforma::EditorColumna::SoloLectura;
    tsGrid1->FijaColumnas({elemento, numero});
    // Dragging moves header sections only: stored rows keep their index and contents, and just
    // their displayed place changes.
    tsGrid1->PermiteMoverFilas(true);
    tsGrid1->verticalHeader()->setFixedWidth(32);
    tsGrid1->setMaximumWidth(140);
    Button1 = new plataforma::Boton("Aceptar", nullptr, plataforma::mrOk);
    Button4 = new plataforma::Boton("Cancelar", nullptr, plataforma::mrCancel);
    auto* l = new QVBoxLayout(this);
    auto* centro = new QHBoxLayout;
    centro->addWidget(RizivOZU1, 1);
    centro->addWidget(tsGrid1);
    l->addLayout(centro, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Button1);
    botones->addWidget(Button4);
    l->addLayout(botones);
    // The given rectangle can enlarge the dialog but not shrink it below 692 by 400: 1000 by 300
    // gives 1000 by 400.
    resize(std::max(692, rectangulo.width()), std::max(400, rectangulo.height()));
    // The signal's first argument is the zero-based logical section, which is the stored row,
    // while grid rows count from 1.
    connect(tsGrid1->verticalHeader(), &QHeaderView::sectionMoved, this,
            [this](int fila, int, int) { tsGrid1RowMoved(fila + 1); });
    connect(tsGrid1, &Rejilla::FilaCambiada, this, [this](int, int nueva) { tsGrid1ClickCell(nueva); });
    RizivOZU1->OnMouseDown = [this](TRizivOZU&, plataforma::BotonRaton, int, int x, int y) { RizivOZU1MouseDown(x, y); };
    FormCreate();
}

// The view is a child widget, destroyed by the base class after the copy has gone, so it must let
// go of both the callback and the structure here.
TRenumeraFormulario::~TRenumeraFormulario() {
    RizivOZU1->OnMouseDown = nullptr;
    RizivOZU1->AsignaEstructura(nullptr);
}

void TRenumeraFormulario::FormCreate() {
    RizivOZU1->MenuReducido = true;
    RizivOZU1->PonNumeraNudos(Modo == 1);
    RizivOZU1->PonNumeraBarras(Modo == 2);
    const int n = Modo == 1 ? copia->TotalNudos() : copia->TotalBarras();
    tsGrid1->FijaFilas(n);
    for (int i = 0; i < n; ++i) {
        // Each element first takes its list position as number.
        if (Modo == 1) copia->Nudo(i)->NUMERO = i;
        else copia->Barra(i)->NUMERO = i;
        // The code keeps the list position that ElementoFila reads back; column 2 shows the number
        // that changes.
        tsGrid1->FijaCeldaCodigo(1, i + 1, i);
        tsGrid1->FijaCelda(1, i + 1, std::to_string(i));
        tsGrid1->FijaCelda(2, i + 1, std::to_string(i));
    }
    tsGrid1->FijaVisible(1, false);
    RizivOZU1->MostrarBarrasFueraNorma = false;
    RizivOZU1->PonCargasBarras(false);
    RizivOZU1->PonCargasNudos(false);
    RizivOZU1->PonMostrarGruposBarras(false);
    RizivOZU1->PonMostrarTipoVisualizacion(13);
    if (copia->ESTRUCTURAESPACIAL) {
        RizivOZU1->PuntoDeVista.CABALLERA = true;
        RizivOZU1->ZoomLimites(false);
    }
}

// Looks up by list position, not by NUMERO, so the result stays right in the middle of a
// renumbering. The row must lie between 1 and Filas().
Base_Estructuras* TRenumeraFormulario::ElementoFila(int fila) const {
    const int i = static_cast<int>(tsGrid1->Codigo(1, fila));
    return Modo == 1 ? static_cast<Base_Estructuras*>(copia->Nudo(i)) : copia->Barra(i);
}

void TRenumeraFormulario::tsGrid1RowMoved(int fila) {
    // One move shifts every row in between, so all are renumbered. With four rows, dragging the
    // first to the end gives stored row 1 visual index 3 and NUMERO 3, while rows 2, 3 and 4 get
    // 0, 1 and 2.
    for (int f = 1; f <= tsGrid1->Filas(); ++f) {
        const int mostrada = tsGrid1->verticalHeader()->visualIndex(f - 1) + 1;
        Base_Estructuras* e = ElementoFila(f);
        if (auto* n = dynamic_cast<TNudo*>(e)) n->NUMERO = mostrada - 1;
        else if (auto* b = dynamic_cast<TBarra*>(e)) b->NUMERO = mostrada - 1;
        tsGrid1->FijaCelda(2, f, std::to_string(mostrada - 1));
    }
    // The view keeps its highlight by number, which now names another element:
    // the dragged row's element is highlighted under its new number.
    if (fila >= 1 && fila <= tsGrid1->Filas()) {
        tsGrid1->SeleccionaFila(fila);
        RizivOZU1->MarcaEntidad(ElementoFila(fila), 0);
    } else if (RizivOZU1->UltimaMarca.Marcada == 1) {
        RizivOZU1->Desmarca();
    }
    RizivOZU1->Invalida();
}

void TRenumeraFormulario::tsGrid1ClickCell(int fila) {
    if (fila < 1 || fila > tsGrid1->Filas()) return;
    RizivOZU1->Marca(nullptr, 0);
    RizivOZU1->MarcaEntidad(ElementoFila(fila), 0);
}

// Comparing pointers works because the view and the grid use the same copy. A click on empty space
// just clears the grid selection.
void TRenumeraFormulario::RizivOZU1MouseDown(int x, int y) {
    tsGrid1->clearSelection();
    int posicion = 0;
    Base_Estructuras* e = Modo == 1 ? static_cast<Base_Estructuras*>(RizivOZU1->NudoPorCoordenadas(x, y))
                                    : RizivOZU1->BarraPorCoordenadas(x, y, posicion);
    if (!e) return;
    for (int f = 1; f <= tsGrid1->Filas(); ++f)
        if (ElementoFila(f) == e) {
            tsGrid1->SeleccionaFila(f);
            tsGrid1ClickCell(f);
            return;
        }
}
