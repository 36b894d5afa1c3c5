/*
 * Runs a dialog over a private copy of a structure's saved views, so listing, renaming, reordering
 * and deleting leave the source structure alone until the user accepts. The constructor builds the
 * widgets, copies the structure and fills the grid. From then on each row finds its view through
 * the index stored as its cell code, not through its position. Clicks go to EligeVista, which
 * records the choice and feeds the preview. Accepting rebuilds the source's list of views from the
 * rows in displayed order.
 */
#include "viewer/RestauraVistasF.h"

#include "platform/base/Notificacion.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <set>

using plataforma::AQString;

TRestauraVistasFormulario::TRestauraVistasFormulario(TTodaLaEstructura* estructura, QWidget* propietario)
    : plataforma::Formulario(propietario), EstructuraOrigen(estructura)
{
    FijaTitulo("Gestor de vistas");
    FijaTamanoCliente(562, 388);
    RestauraVistaListView = new plataforma::Rejilla(this);
    plataforma::ColumnaRejilla columna;
    columna.Titulo = "Vista";
    columna.Ancho = 270;
    RestauraVistaListView->FijaColumnas({columna});
    RestauraVistaListView->PermiteMoverFilas(true);
    RestauraVistaListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    RestauraVistaListView->setSelectionMode(QAbstractItemView::SingleSelection);
    RestauraVistaListView->setFixedWidth(290);

    RizivOZU1 = new TRizivOZU(this);
    RizivOZU1->MenuReducido = true;
    RizivOZU1->PonFactorCoacciones(1.5f);
    RizivOZU1->PonTamBetaBarras(10);
    RizivOZU1->PonEscala(true);

    AceptarButton = new plataforma::Boton("Aceptar", this);
    Button2 = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    connect(AceptarButton, &plataforma::Boton::Click, this, [this] { AceptarButtonClick(); });

    BorrarVistaAction1 = new QAction(AQString("Borrar Vista"), this);
    RestaurarVistasInicialesAction = new QAction(AQString("Restaurar Vistas Iniciales"), this);
    connect(BorrarVistaAction1, &QAction::triggered, this, [this] { BorrarVistaAction1Execute(); });
    connect(RestaurarVistasInicialesAction, &QAction::triggered, this, [this] { RestaurarVistasInicialesActionExecute(); });
    // With ActionsContextMenu, Qt builds the right-click menu from the actions attached to the
    // widget, so adding them here is enough and no menu object is needed.
    RestauraVistaListView->addAction(BorrarVistaAction1);
    RestauraVistaListView->addAction(RestaurarVistasInicialesAction);
    RestauraVistaListView->setContextMenuPolicy(Qt::ActionsContextMenu);

    // QModelIndex rows count from 0 and the grid's rows from 1, hence the + 1: a click on model
    // row 0 chooses row 1.
    connect(RestauraVistaListView, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { RestauraVistaListViewClickCell(i.row() + 1); });
    connect(RestauraVistaListView, &plataforma::Rejilla::DobleClicCelda, this,
            [this](int, int fila) { RestauraVistaListViewDblClickCell(fila); });
    connect(RestauraVistaListView, &plataforma::Rejilla::FinEdicionCelda, this,
            [this](int, int fila) { RestauraVistaListViewEndCellEdit(fila); });

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(RestauraVistaListView);
    arriba->addWidget(RizivOZU1, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(AceptarButton);
    abajo->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(arriba, 1);
    l->addLayout(abajo);

    // What FormCreate did: a copy of the structure in the preview, a plain picture, the list.
    EstructuraLocal = std::make_unique<TTodaLaEstructura>();
    // With no source structure the copy stays empty but still exists, which CargaVistas needs
    // because it dereferences it unconditionally.
    if (EstructuraOrigen) EstructuraLocal->Copia(*EstructuraOrigen);
    RizivOZU1->AsignaEstructura(EstructuraLocal.get());
    RizivOZU1->MostrarBarrasFueraNorma = false;
    RizivOZU1->PonCargasBarras(false);
    RizivOZU1->PonCargasNudos(false);
    RizivOZU1->PonMostrarTensionesTexto(false);
    RizivOZU1->PonMostrarBetaBarras(false);
    RizivOZU1->PonMostrarTextoSeccionesBarras(false);
    RizivOZU1->PonNumeraBarras(false);
    RizivOZU1->PonNumeraNudos(false);
    RizivOZU1->PonMostrarTipoVisualizacion(13);
    CargaVistas();
}

TRestauraVistasFormulario::~TRestauraVistasFormulario() = default;

// Rebuilds both lists and the grid from EstructuraLocal, whose views the dialog's edits never
// touch. That is why calling it again brings back deleted rows, old names and the first order.
void TRestauraVistasFormulario::CargaVistas()
{
    Vistas.clear();
    ocultas.clear();
    nombres.clear();
    for (const auto& v : EstructuraLocal->PuntosDeVista) {
        const TFiltroPuntoDeVista& f = v->Filtro;
        // The plane's nodes matter only when the view filters by them.
        const bool listada = !f.FILTRONUDOS || (EstructuraLocal->NudoPorNumero(f.FILTRONUDO1) &&
                                                EstructuraLocal->NudoPorNumero(f.FILTRONUDO2) &&
                                                EstructuraLocal->NudoPorNumero(f.FILTRONUDO3));
        (listada ? Vistas : ocultas).push_back(std::make_unique<TPUNTODEVISTA>(*v));
    }
    plataforma::Rejilla& g = *RestauraVistaListView;
    g.IniciaActualizacion();
    g.FijaFilas(0);
    g.FijaFilas(static_cast<int>(Vistas.size()));
    for (std::size_t k = 0; k < Vistas.size(); ++k) {
        g.FijaCelda(1, static_cast<int>(k) + 1, Vistas[k]->DESCRIPCION);
        // The code is the 0-based index into Vistas while rows start at 1. With three views of
        // which the second is hidden, rows 1 and 2 carry codes 0 and 1, the third view being
        // Vistas[1].
        g.FijaCodigo(1, static_cast<int>(k) + 1, static_cast<long long>(k));
        nombres.push_back(Vistas[k]->DESCRIPCION);
    }
    g.FinActualizacion();
}

// Returns false and leaves the earlier choice and preview as they were when the row is out of
// range or its code matches no view.
bool TRestauraVistasFormulario::EligeVista(int fila)
{
    plataforma::Rejilla& g = *RestauraVistaListView;
    if (fila < 1 || fila > g.Filas()) return false;
    const long long k = g.Codigo(1, fila);
    if (k < 0 || k >= static_cast<long long>(Vistas.size())) return false;
    const TPUNTODEVISTA& v = *Vistas[static_cast<std::size_t>(k)];
    FilaElegida = fila;
    VistaElegida = v;
    RizivOZU1->PuntoDeVista = v;
    // The preview keeps its window limits apart from PuntoDeVista, so the saved window is copied
    // as well.
    RizivOZU1->MinX = v.Ventana.MINX;
    RizivOZU1->MinY = v.Ventana.MINY;
    RizivOZU1->MaxX = v.Ventana.MAXX;
    RizivOZU1->MaxY = v.Ventana.MAXY;
    RizivOZU1->Invalida();
    RizivOZU1->repaint();
    return true;
}

void TRestauraVistasFormulario::RestauraVistaListViewDblClickCell(int fila)
{
    // Choosing comes first so that VistaElegida already holds the double-clicked view when the
    // dialog ends.
    EligeVista(fila);
    AceptarButtonClick();
}

void TRestauraVistasFormulario::BorrarVistaAction1Execute()
{
    if (FilaElegida <= 0 || FilaElegida > RestauraVistaListView->Filas()) return;
    // Only the row goes. Its entries in Vistas and nombres stay, because erasing them would shift
    // the indices that the remaining rows carry as codes.
    RestauraVistaListView->BorraFilas({FilaElegida});
    FilaElegida = -1;
    // The deleted view is no longer a choice to hand back.
    VistaElegida = TPUNTODEVISTA();
}

void TRestauraVistasFormulario::RestauraVistaListViewEndCellEdit(int fila)
{
    plataforma::Rejilla& g = *RestauraVistaListView;
    const long long k = g.Codigo(1, fila);
    if (k < 0 || k >= static_cast<long long>(nombres.size())) return;
    std::set<QString> vistos;
    bool repetido = false;
    for (int f = 1; f <= g.Filas() && !repetido; ++f)
        repetido = !vistos.insert(AQString(g.Celda(1, f)).toLower()).second;
    if (repetido) {
        plataforma::Notificacion().Muestra("", "Nombre existente. No se puede renombrar",
                                           plataforma::TipoMensaje::Informacion);
        // nombres still holds the last accepted name, since it is updated only when a rename
        // passes.
        g.FijaCelda(1, fila, nombres[static_cast<std::size_t>(k)]);
    } else {
        nombres[static_cast<std::size_t>(k)] = g.Celda(1, fila);
    }
}

void TRestauraVistasFormulario::AceptarButtonClick()
{
    if (EstructuraOrigen) {
        // The source can be emptied before it is refilled because Vistas and ocultas own separate
        // copies of the views.
        EstructuraOrigen->BorraPuntosDeVista();
        plataforma::Rejilla& g = *RestauraVistaListView;
        for (int mostrada = 1; mostrada <= g.Filas(); ++mostrada) {
            // Codes and names are read by stored row, while the loop follows the displayed order.
            // If stored row 3 was dragged to the top, mostrada 1 gives fila 3 and that view is
            // written first.
            const int fila = g.FilaAlmacenada(mostrada);
            const long long k = g.Codigo(1, fila);
            if (k < 0 || k >= static_cast<long long>(Vistas.size())) continue;
            TPUNTODEVISTA& v = *Vistas[static_cast<std::size_t>(k)];
            // A name left blank does not overwrite the description the view already had.
            if (!g.Celda(1, fila).empty()) v.DESCRIPCION = g.Celda(1, fila);
            EstructuraOrigen->AnadePuntoDeVista(&v);
        }
        // The hidden views go after all the listed ones, whatever place they held among them
        // before.
        for (const auto& v : ocultas) EstructuraOrigen->AnadePuntoDeVista(v.get());
    }
    FijaResultadoModal(plataforma::mrOk);
}
