/*
 * Edits a single bar load in a one-row grid and redraws it below the grid. The constructor builds
 * a private structure with copies of the bar, its two nodes and the load, then fills the row from
 * the caller's load. After a cell edit the row goes to the caller's load through FilaACarga, and
 * from there to the drawn copy. Closing stores the row too, so the form offers no way to discard
 * edits. Forces are multiplied by factor_ towards the grid and divided by it on the way back; the
 * angle and the lengths pass unscaled.
 */
#include "tools/formularios/CargaBarraF.h"

#include "tools/formularios/DibujosFormularios.h"

#include "model/Parametros.h"
#include "platform/base/FormatoNumero.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QVBoxLayout>

using plataforma::ColumnaRejilla;
using plataforma::EditorColumna;
using plataforma::ListaCodigos;

namespace {

const ListaCodigos kEjes{{0, "Eje General X", ""}, {1, "Eje Local", ""}};
// Each code equals its position in the list: the drop-down asks for its icons by position, while
// the load keeps the code in TIPO. A new kind goes at the end with the next number.
const ListaCodigos kTipos{{0, "Uniforme", ""},           {1, "Puntual", ""},
                          {2, "Parcial Uniforme", ""},   {3, "Triangular N. Menor", ""},
                          {4, "Triangular N. Mayor", ""}, {5, "Momento", ""}};

ColumnaRejilla Col(const char* titulo, EditorColumna editor = EditorColumna::Texto, ListaCodigos lista = {},
                   int ancho = 80)
{
    ColumnaRejilla c;
    c.Titulo = titulo;
    c.Editor = editor;
    c.Lista = std::move(lista);
    c.Ancho = ancho;
    return c;
}

std::string Numero(double v, const char* mascara) { return plataforma::FormateaNumeroUsuario(mascara, v); }

}  // namespace

// A factor of 0 or less becomes 1, because FilaACarga divides by it. The load and the bar are held
// by reference and must outlive the form.
TCargaBarraFormulario::TCargaBarraFormulario(TCargaBarra& carga, QWidget* propietario, bool espacial,
                                             const TRizivOZU* origen, const std::string&, float factor,
                                             TBarra& barra, TNudo& nudoJ, TNudo& nudoI)
    : plataforma::Formulario(propietario),
      carga_(carga),
      barra_(barra),
      espacial_(espacial),
      factor_(factor > 0 ? factor : 1),
      vista_(std::make_unique<TTodaLaEstructura>())
{
    setObjectName("CargaBarraFormulario");
    FijaTitulo("Cargas en Barra");
    RejillaCargasBarras = new plataforma::Rejilla(this);
    RejillaCargasBarras->setObjectName("RejillaCargasBarras");
    RejillaCargasBarras->FijaColumnas({Col("Barra"), Col("...", EditorColumna::Boton), Col("Hip\xF3tesis"),
                                       Col("Ejes", EditorColumna::Lista, kEjes, 110),
                                       Col("Tipo", EditorColumna::Lista, kTipos, 150), Col("Intensidad"), Col("Comp. X"),
                                       Col("Comp. Y"), Col("Comp. Z"), Col("Angulo"), Col("Distancia"), Col("L.Ap."),
                                       Col("Procedencia")});
    RejillaCargasBarras->FijaFilas(1);
    // Column 13 is hidden but still in use: it carries PROCEDENCIA from the load to the row and
    // back again.
    for (int c : {1, 2, 13}) RejillaCargasBarras->FijaVisible(c, false);
    // A spatial load is given by its three components, a plane one by its intensity and angle.
    for (int c : {7, 8, 9}) RejillaCargasBarras->FijaVisible(c, espacial);
    for (int c : {6, 10}) RejillaCargasBarras->FijaVisible(c, !espacial);
    RejillaCargasBarras->setFixedHeight(70);

    RizivOZU1 = new TRizivOZU;
    RizivOZU1->setObjectName("RizivOZU1");
    // With no source view, the drawing keeps the settings of a new TRizivOZU.
    if (origen) {
        RizivOZU1->Ajustes = origen->Ajustes;
        RizivOZU1->SistemaUnidades = origen->SistemaUnidades;
    }
    RizivOZU1->PonCargasBarras(true);
    RizivOZU1->PonNumeraNudos(true);
    RizivOZU1->PonCargasNudos(false);
    RizivOZU1->PonMostrarTextoSeccionesBarras(false);
    RizivOZU1->PonMostrarTipoVisualizacion(13);
    RizivOZU1->setMinimumSize(360, 240);
    vista_->ESTRUCTURAESPACIAL = espacial;
    // The view gets nodes of its own. The bar and the load added below are tied to these copies,
    // not to the caller's nodes and bar.
    TNudo* i = vista_->AnadeNudo(&nudoI);
    TNudo* j = vista_->AnadeNudo(&nudoJ);
    TBarra plantilla;
    plantilla.Copia(barra);
    plantilla.NUMERO = barra.NUMERO;
    plantilla.NudoI = i;
    plantilla.NudoJ = j;
    TBarra* b = vista_->AnadeBarra(&plantilla);
    TCargaBarra c;
    c.Copia(carga);
    // The load must point at the view's bar, the one just added, since the caller's bar is not
    // part of the drawn structure.
    c.Barra = b;
    vista_->AnadeCargaBarra(&c);
    RizivOZU1->AsignaEstructura(vista_.get());

    MasBoton = new plataforma::Boton("+", this);
    MasBoton->setObjectName("MasBoton");
    MenosBoton = new plataforma::Boton("-", this);
    MenosBoton->setObjectName("MenosBoton");
    ImprimirBoton = new plataforma::Boton("&Imprimir", this);
    ImprimirBoton->setObjectName("ImprimirBoton");
    CerrarBoton = new plataforma::Boton("&Cerrar", this, plataforma::mrOk);
    CerrarBoton->setObjectName("CerrarBoton");
    auto* botones = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(MasBoton), static_cast<QWidget*>(MenosBoton)}) botones->addWidget(w);
    botones->addStretch();
    botones->addWidget(ImprimirBoton);
    botones->addWidget(CerrarBoton);
    // The load kinds pictured beside the bar, and beside each kind in the "Tipo" drop-down.
    TiposCargaImagen = new QLabel(this);
    TiposCargaImagen->setObjectName("TiposCargaImagen");
    TiposCargaImagen->setPixmap(herramientas::DibujoTiposCarga());
    TiposCargaImagen->setAlignment(Qt::AlignTop);
    connect(RejillaCargasBarras, &plataforma::Rejilla::ListaAbierta, this, [this](int c, int) {
        // Only column 5, "Tipo", has pictures. They are set at each opening, on the combo boxes
        // found inside the grid at that moment.
        if (c != 5) return;
        for (auto* combo : RejillaCargasBarras->viewport()->findChildren<QComboBox*>())
            for (int k = 0; k < combo->count(); ++k)
                combo->setItemIcon(k, QIcon(herramientas::DibujoTipoCarga(k)));
    });
    auto* l = new QVBoxLayout(this);
    l->addWidget(RejillaCargasBarras);
    auto* centro = new QHBoxLayout;
    centro->addWidget(RizivOZU1, 1);
    centro->addWidget(TiposCargaImagen);
    l->addLayout(centro, 1);
    l->addLayout(botones);
    resize(900, 440);

    connect(MasBoton, &plataforma::Boton::Click, this, [this] {
        RizivOZU1->PonFactorCargas(RizivOZU1->LeeFactorCargas() * 1.2f);
        RizivOZU1->Invalida();
    });
    connect(MenosBoton, &plataforma::Boton::Click, this, [this] {
        // The number is 1 / 1.2, so one press of each button cancels out but for rounding: a
        // factor of 1 goes to 1.2 and back to 1.
        RizivOZU1->PonFactorCargas(static_cast<float>(RizivOZU1->LeeFactorCargas() * 0.8333333333333334));
        RizivOZU1->Invalida();
    });
    connect(ImprimirBoton, &plataforma::Boton::Click, this,
            [this] { herramientas::ImprimeFormulario(*this, "Cargas en Barra"); });
    connect(CerrarBoton, &plataforma::Boton::Click, this, &TCargaBarraFormulario::FilaACarga);
    connect(RejillaCargasBarras, &plataforma::Rejilla::FinEdicionCelda, this,
            &TCargaBarraFormulario::RejillaCargasBarrasEndCellEdit);

    CargaAFila();
    // The view starts on the load's own hypothesis, and the zoom is fitted last, when the
    // structure is already assigned.
    RizivOZU1->AlmacenaHipotesisActual(carga.HIPOTESIS);
    RizivOZU1->ZoomLimites(true);
}

// Members are destroyed before the child widgets, which the base class deletes later. The view
// must let go of vista_ here, or it would outlive the structure it points to.
TCargaBarraFormulario::~TCargaBarraFormulario() { RizivOZU1->AsignaEstructura(nullptr); }

// Writes the plane and the spatial values alike, hidden columns included. With a factor of 10, an
// INTENSIDAD of 2.5 shows as 25, and FilaACarga gets 25 / 10 = 2.5 back. A change of column order
// here must be repeated in FilaACarga and in the constructor.
void TCargaBarraFormulario::CargaAFila()
{
    plataforma::Rejilla* r = RejillaCargasBarras;
    const TCargaBarra& c = carga_;
    r->FijaCelda(1, 1, std::to_string(barra_.NUMERO));
    r->FijaCelda(3, 1, std::to_string(c.HIPOTESIS));
    r->FijaCeldaCodigo(4, 1, c.EJE);
    r->FijaCeldaCodigo(5, 1, c.TIPO);
    r->FijaCelda(6, 1, Numero(c.INTENSIDAD * factor_, "0.###"));
    r->FijaCelda(7, 1, Numero(c.CX * factor_, "0.###"));
    r->FijaCelda(8, 1, Numero(c.CY * factor_, "0.###"));
    r->FijaCelda(9, 1, Numero(c.CZ * factor_, "0.###"));
    r->FijaCelda(10, 1, Numero(c.ANGULO, "0.##"));
    r->FijaCelda(11, 1, Numero(c.DISTANCIA, "0.##"));
    r->FijaCelda(12, 1, Numero(c.LAP, "0.##"));
    r->FijaCelda(13, 1, std::to_string(c.PROCEDENCIA));
}

void TCargaBarraFormulario::FilaACarga()
{
    const plataforma::Rejilla* r = RejillaCargasBarras;
    TCargaBarra& c = carga_;
    c.Barra = &barra_;
    c.HIPOTESIS = TextoAEntero(r->Celda(3, 1));
    c.EJE = static_cast<int>(r->Codigo(4, 1));
    c.TIPO = static_cast<int>(r->Codigo(5, 1));
    // Only the group of columns on show is read back. A spatial load thus keeps its INTENSIDAD and
    // ANGULO as they were.
    if (espacial_) {
        c.CX = TextoAReal(r->Celda(7, 1)) / factor_;
        c.CY = TextoAReal(r->Celda(8, 1)) / factor_;
        c.CZ = TextoAReal(r->Celda(9, 1)) / factor_;
    } else {
        c.INTENSIDAD = TextoAReal(r->Celda(6, 1)) / factor_;
        c.AsignaAngulo(TextoAReal(r->Celda(10, 1)));
    }
    c.DISTANCIA = TextoAReal(r->Celda(11, 1));
    c.LAP = TextoAReal(r->Celda(12, 1));
    c.PROCEDENCIA = TextoAEntero(r->Celda(13, 1));
}

void TCargaBarraFormulario::RejillaCargasBarrasEndCellEdit(int, int)
{
    FilaACarga();
    if (TCargaBarra* vista = vista_->CargaBarra(0)) {
        // FilaACarga has just set the caller's bar in carga_. The view's bar is put aside and
        // restored after the copy, so the drawn load stays on the drawn bar.
        TBarra* b = vista->Barra;
        vista->Copia(carga_);
        vista->Barra = b;
    }
    // The edit may have changed the hypothesis itself, so the view is moved to the new one before
    // it is redrawn.
    RizivOZU1->AlmacenaHipotesisActual(carga_.HIPOTESIS);
    RizivOZU1->Invalida();
}

void TCargaBarraFormulario::reject()
{
    // The close box keeps the edits as "Cerrar" does.
    FilaACarga();
    // Ends with the same modal result as "Cerrar", so the caller cannot tell the two apart.
    FijaResultadoModal(plataforma::mrOk);
}

void TCargaBarraFormulario::closeEvent(QCloseEvent* e)
{
    // The row is stored before the base class handles the closing.
    FilaACarga();
    plataforma::Formulario::closeEvent(e);
}

int MuestraCargasBarra(TCargaBarra& carga, TNudo& nudoI, TNudo& nudoJ, TBarra& barra, float factor,
                       const std::string& unidad, const TRizivOZU* visor, bool espacial, QWidget* propietario,
                       const herramientas::MostradorFormulario& muestra)
{
    // The constructor takes node J before node I, the reverse of this function's own order.
    TCargaBarraFormulario f(carga, propietario, espacial, visor, unidad, factor, barra, nudoJ, nudoI);
    muestra(f);
    // The way of showing the form is supplied by the caller and may return without passing through
    // a closing handler, so the row is stored once more. Repeating it does no harm: the same row
    // is read again.
    f.FilaACarga();
    return 1;
}
