/*
 * Turns the values typed on five pages of controls into a structure and shows it at once in a
 * preview. A change in a control reaches Genera, which reads the current page, runs that page's
 * generator on the structure and, on a result of 0, redraws it; another result gives a message and
 * bars the standalone form from closing. The pages share one data record, so a page is read just
 * before its generator runs. The form works either on a structure and tables of its own, saved to
 * a file on closing, or on those of a caller.
 */
#include "generators/formularios/Tipologiagenerador.h"

#include "model/Configuracion.h"
#include "model/Estructura.h"
#include "model/Parametros.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"
#include "platform/ui/VentanasRegistro.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <filesystem>
#include <iterator>

using plataforma::AQString;
using plataforma::DeQString;
using plataforma::EditorColumna;

namespace {

constexpr char kIncorrecto[] = "Algun valor es incorrecto. Compruébelo";
// Up to ten digits, then optionally a separator and up to two decimals: "12,5" and "1.50" match,
// "1.255" and "-3" do not. The empty text matches too.
constexpr char kNumeroReal[] = "^[0-9]{0,10}([.,;][0-9]{0,2})?$";

std::string Texto(const QLineEdit* e) { return DeQString(e->text()); }

QLineEdit* Edit(QWidget* padre, const char* nombre, const char* texto) {
    auto* e = new QLineEdit(AQString(texto), padre);
    e->setObjectName(nombre);
    e->setMaximumWidth(90);
    return e;
}

QSpinBox* Contador(QWidget* padre, const char* nombre, int valor, int minimo, int paso = 1) {
    auto* s = new QSpinBox(padre);
    s->setObjectName(nombre);
    // The range goes before the value because setValue clamps to it. Callers connect the signal
    // afterwards, so the starting value sets off no generation.
    s->setRange(minimo, 999);
    s->setSingleStep(paso);
    s->setValue(valor);
    s->setMaximumWidth(90);
    return s;
}

// Returned empty. FormCreate fills the section combos in one pass once the pages exist.
QComboBox* ComboTablas(QWidget* padre, const char* nombre) {
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setMinimumWidth(220);
    return c;
}

// A two-column grid of lengths: the row's number, then its length in m.
plataforma::Rejilla* RejillaLongitudes(QWidget* padre, const char* nombre, const char* titulo) {
    auto* g = new plataforma::Rejilla(padre);
    g->setObjectName(nombre);
    g->FijaColumnas({{titulo, EditorColumna::SoloLectura, "", {}, true, 50},
                     {"l (m.)", EditorColumna::Texto, kNumeroReal, {}, true, 70}});
    g->FijaColumnasFijas(1);
    g->verticalHeader()->hide();
    g->setMinimumHeight(110);
    return g;
}

// Sets the grid to n rows; rows added get their number and the default length.
void AjustaFilas(plataforma::Rejilla* g, int n, const char* porDefecto) {
    // Cells are addressed column first, then row, both from 1. Going from 2 rows to 4 writes rows
    // 3 and 4 and leaves the lengths in 1 and 2 alone. Going down to 2 and back to 4 gives rows 3
    // and 4 the default again, not what was typed there before.
    const int antes = g->Filas();
    g->FijaFilas(n);
    for (int f = antes + 1; f <= n; ++f) {
        g->FijaCelda(1, f, std::to_string(f));
        g->FijaCelda(2, f, porDefecto);
    }
}

// One length per row, in row order. A grid without rows gives an empty vector, which is the normal
// case for the distances of a building with a single frame.
std::vector<double> Longitudes(const plataforma::Rejilla* g) {
    std::vector<double> l;
    for (int f = 1; f <= g->Filas(); ++f) l.push_back(TextoARealLocal(g->Celda(2, f)));
    return l;
}

}  // namespace

TGeneradorTipologias::TGeneradorTipologias(QWidget* propietario)
    : Formulario(propietario), autonomo_(true), estructura_(nullptr), tablas_(nullptr) {
    // The raw pointers estructura_ and tablas_ are what the rest of the form uses, whoever owns
    // the objects. They must be set, and the tables looked up, before FormCreate, which fills the
    // combos from the tables and generates a first structure.
    propia_ = std::make_unique<TTodaLaEstructura>();
    estructura_ = propia_.get();
    tablasPropias_ = std::make_unique<TTodasLasTablas>(DISPBBB().DirectorioTablas());
    tablasPropias_->BuscaTablas();
    tablas_ = tablasPropias_.get();
    FormCreate(nullptr);
}

TGeneradorTipologias::TGeneradorTipologias(TTodaLaEstructura& destino, QWidget* propietario, const TRizivOZU* visor,
                                           TTodasLasTablas& tablas)
    : Formulario(propietario), autonomo_(false), estructura_(&destino), tablas_(&tablas) {
    // Both the structure and the tables are borrowed and must outlive the form. The structure is
    // written by every generation, beginning with the one at the end of FormCreate, not just when
    // the user finishes.
    FormCreate(visor);
}

TGeneradorTipologias::~TGeneradorTipologias() {
    // The preview shows our structure: let it go before the structure does.
    RizivOZU1->AsignaEstructura(nullptr);
    // Counterpart of RestauraPosicionVentana in FormCreate. A form opened over a caller takes its
    // size and place from its owner instead.
    if (autonomo_) GrabaPosicionVentana(this, false);
}

// Builds the form in an order that matters: the preview, the buttons and the pages first, then the
// combos' items, then the page signal, and the first generation last. Genera touches the preview,
// both count labels and the finish button, and reads the table numbers from the combos, so none of
// these may come after it.
void TGeneradorTipologias::FormCreate(const TRizivOZU* visor) {
    setObjectName("TGeneradorTipologias");
    FijaTitulo("Generador de estructuras");
    datos_ = std::make_unique<TDatosTipologia>();

    RizivOZU1 = new TRizivOZU(this);
    RizivOZU1->setObjectName("RizivOZU1");
    // The caller's view settings are copied first, so that the calls below have the last word.
    if (visor) RizivOZU1->Ajustes = visor->Ajustes;
    RizivOZU1->PonMostrarTextoSeccionesBarras(false);
    RizivOZU1->PonNumeraBarras(false);
    RizivOZU1->PonNumeraNudos(false);
    RizivOZU1->MostrarNumeroHipotesis = false;
    RizivOZU1->PonMostrarGruposBarras(false);
    RizivOZU1->PonMostrarTipoVisualizacion(13);
    RizivOZU1->PonOcultarEjes(true);
    RizivOZU1->setMinimumSize(480, 320);

    // Left panel: the counters of each page, the numbering switches, "Terminar".
    auto* izquierda = new QWidget(this);
    auto* li = new QVBoxLayout(izquierda);
    PaginasIzquierda = new QStackedWidget(izquierda);
    PaginasIzquierda->setObjectName("PaginasIzquierda");
    li->addWidget(PaginasIzquierda);
    NudosPanel = new QLabel(izquierda);
    NudosPanel->setObjectName("NudosPanel");
    BarrasPanel = new QLabel(izquierda);
    BarrasPanel->setObjectName("BarrasPanel");
    NudosPanel->hide();
    BarrasPanel->hide();
    li->addWidget(NudosPanel);
    li->addWidget(BarrasPanel);
    NudosCheckBox = new QCheckBox("Nudos", izquierda);
    NudosCheckBox->setObjectName("NudosCheckBox");
    NudosCheckBox->setToolTip(AQString("Muestra/Oculta la numeración de los nudos"));
    BarrasCheckBox = new QCheckBox("Barras", izquierda);
    BarrasCheckBox->setObjectName("BarrasCheckBox");
    BarrasCheckBox->setToolTip(AQString("Muestra/Oculta la numeración de las barras"));
    li->addWidget(NudosCheckBox);
    li->addWidget(BarrasCheckBox);
    li->addStretch(1);
    TerminarButton = new plataforma::Boton("Terminar", izquierda);
    TerminarButton->setObjectName("TerminarButton");
    TerminarButton->setToolTip(AQString("Guarda la estructura y vuelve al Ferrisca"));
    // Off until a generation returns 0, and off again after one that fails. The toolbar action
    // stays enabled and relies on the check made in the lambda below.
    TerminarButton->setEnabled(false);
    TerminarButton->setVisible(autonomo_);
    li->addWidget(TerminarButton);
    auto* version = new QLabel("V 1.14", izquierda);
    version->setObjectName("VersionLabel");
    li->addWidget(version);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    CreaPaginas();

    auto* barra = new QToolBar(this);
    CancelarAction = barra->addAction(AQString("Cancelar"));
    CancelarAction->setObjectName("CancelarAction");
    CancelarAction->setToolTip(AQString("Se cancela la edición de las tipologías"));
    TerminarAction = barra->addAction(AQString("Terminar"));
    TerminarAction->setObjectName("TerminarAction");
    TerminarAction->setToolTip(AQString("Se guardan los cambios y se vuelve al programa"));
    connect(CancelarAction, &QAction::triggered, this, [this] { FijaResultadoModal(plataforma::mrCancel); });
    // The structure handed over is the one the values typed now give: with a
    // value that is not valid, the message and nothing handed over.
    const auto terminar = [this] {
        if (Genera() == 0) FijaResultadoModal(plataforma::mrOk);
    };
    connect(TerminarAction, &QAction::triggered, this, terminar);
    connect(TerminarButton, &plataforma::Boton::Click, this, terminar);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(RizivOZU1, 1);
    derecha->addWidget(PageControl);
    auto* centro = new QHBoxLayout;
    centro->addWidget(izquierda);
    centro->addLayout(derecha, 1);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(barra);
    todo->addLayout(centro, 1);
    todo->addWidget(StatusBar1);
    // Hints of the controls go to the status line.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->toolTip().isEmpty()) w->setStatusTip(w->toolTip());
    // Actions are not widgets, so the search above does not reach them.
    for (QAction* a : {CancelarAction, TerminarAction}) a->setStatusTip(a->toolTip());

    // The section combos: "number   : name", one item per table in order.
    const std::pair<QComboBox*, int> combos[] = {
        {PilaresPorticoComboBox, 8}, {ComboBoxPilares, 8},     {VigasPorticoComboBox, 11}, {ComboBoxVigas, 11},
        {ComboBoxVigaContinua, 11},  {CordonesComboBox, 20},   {MontantesComboBox, 20},    {DiagonalesComboBox, 20},
        {TorreComboBox, 22}};
    // Every page starts in steel: a default that falls on a solid rectangle
    // (a timber table) moves on to the next table of another kind.
    for (const auto& [combo, elegido] : combos) {
        // Runs parallel to the combo's items. Null tables are left out of both, so a position here
        // is an item's index and may differ from the table's index in tablas_.
        std::vector<int> numeros;
        for (int i = 0; i < tablas_->TotalTablas(); ++i)
            if (const TTablaPerfil* t = tablas_->Tabla(i)) {
                // The number must come first in the text, because TablaDe reads it back from
                // there.
                combo->addItem(AQString(std::to_string(t->Datos.NumeroTabla) + "   : " + t->Datos.Descripcion));
                numeros.push_back(t->Datos.NumeroTabla);
            }
        const auto maciza = [&](int i) {
            // The kind of section is in the table's extra file, read on first use.
            const TTablaPerfil* t = tablas_->TablaPorNumero(numeros[static_cast<size_t>(i)]);
            // A table that is not found counts as not solid, which ends the search at that item.
            return t && t->Datos.TipoSeccion == static_cast<int>(TipoSeccionPerfil::RectangularMaciza);
        };
        // If items 8 and 9 are solid and 10 is not, a default of 8 becomes 10. The search stops at
        // the last item even if that one is solid, and the bound is tested first so that numeros
        // is never read past its end. With fewer items than the default, the combo keeps the first
        // item, which Qt selects on filling.
        int i = elegido;
        while (i + 1 < combo->count() && maciza(i)) ++i;
        if (i < combo->count()) combo->setCurrentIndex(i);
    }

    if (!autonomo_) {
        if (auto* dueno = qobject_cast<QWidget*>(parent())) {
            resize(dueno->size());
            // The form has just taken its owner's size, so it lands right over it: for an owner at
            // x = 100 and 800 wide, the centres are 499 and 399, and the form moves to 100.
            move(dueno->geometry().center() - rect().center());
        }
    } else {
        resize(980, 720);
        RestauraPosicionVentana(this);
    }
    PageControl->setCurrentIndex(pPorticos);
    PaginasIzquierda->setCurrentIndex(pPorticos);
    // Connected after the starting page is chosen, so that choice does not count as a change of
    // page.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) { CambiaPagina(i); });
    // Until here Regenera does nothing, so signals sent while the controls are being set up cannot
    // generate from a half-built form.
    iniciando_ = false;
    // The default frame shown at once rather than an empty preview.
    Genera();
}

// Each block adds one page to the left stack and one to the tabs. A single index drives both, and
// Genera's switch picks the generator by it, so a new page needs the same position in the two and
// a case there. Starting values are set before the signals are connected.
void TGeneradorTipologias::CreaPaginas() {
    // The helpers below hold this lambda by reference, but connect stores a copy, so the
    // connections do not depend on this method's locals after it returns.
    auto regenera = [this] { Regenera(); };
    auto conectaEdit = [&](QLineEdit* e) { connect(e, &QLineEdit::textChanged, this, regenera); };
    auto conectaContador = [&](QSpinBox* s) { connect(s, &QSpinBox::valueChanged, this, regenera); };
    // A grid regenerates when the edit of a cell ends, whereas the line edits do so at each change
    // of their text.
    auto conectaRejilla = [&](plataforma::Rejilla* g) {
        connect(g, &plataforma::Rejilla::FinEdicionCelda, this, regenera);
    };
    auto paginaIzquierda = [this](const char* nombre) {
        auto* p = new QWidget(PaginasIzquierda);
        p->setObjectName(nombre);
        PaginasIzquierda->addWidget(p);
        return new QFormLayout(p);
    };
    auto paginaAbajo = [this](const char* titulo) {
        auto* p = new QWidget(PageControl);
        PageControl->addTab(p, AQString(titulo));
        return p;
    };

    // 0 frames
    {
        auto* f = paginaIzquierda("Porticos");
        PorticoVanosEdit = Contador(this, "PorticoVanosEdit", 1, 1);
        PorticoVanosEdit->setToolTip(AQString("Número total de vanos"));
        f->addRow(AQString("NºPorticos"), PorticoVanosEdit);
        conectaContador(PorticoVanosEdit);
        auto* p = paginaAbajo("Pórticos");
        auto* l = new QHBoxLayout(p);
        PorticosGrid = new plataforma::Rejilla(p);
        PorticosGrid->setObjectName("PorticosGrid");
        PorticosGrid->FijaColumnas({{"Definición", EditorColumna::SoloLectura, "", {}, true, 170},
                                    {"Valor", EditorColumna::Texto, kNumeroReal, {}, true, 80}});
        PorticosGrid->FijaColumnasFijas(1);
        PorticosGrid->verticalHeader()->hide();
        // The purlins brace the rafters across the frame and laterally at their spacing.
        const char* filas[][2] = {{"Luz (m.)", "20"},          {"Altura Paredes (m.)", "5"},
                                  {"Pendiente cubierta (%)", "20"}, {"Con Pilar Central", ""},
                                  {"Nº Pilares Intermedios", ""}, {"Separación correas (m.)", "1.5"}};
        // LeePorticos fetches these cells by row number: 1 for the span, 2 for the wall height, 3
        // for the slope and 6 for the purlin spacing. Changing the order of the rows means
        // changing it there too. Rows 4 and 5 have no text of their own because a check box and a
        // counter are laid over them.
        PorticosGrid->FijaFilas(static_cast<int>(std::size(filas)));
        for (int i = 0; i < static_cast<int>(std::size(filas)); ++i) {
            PorticosGrid->FijaCelda(1, i + 1, filas[i][0]);
            PorticosGrid->FijaCelda(2, i + 1, filas[i][1]);
        }
        PilarCentralCheckBox = new QCheckBox(PorticosGrid);
        PilarCentralCheckBox->setObjectName("PilarCentralCheckBox");
        // Model indexes count from 0 and take the row first: (3, 1) is the cell that FijaCelda
        // calls column 2, row 4.
        PorticosGrid->setIndexWidget(PorticosGrid->model()->index(3, 1), PilarCentralCheckBox);
        // Intermediate columns in pairs, one each side of the ridge.
        PilaresIntermediosSpin = Contador(PorticosGrid, "PilaresIntermediosSpin", 0, 0, 2);
        // Replaces the upper limit of 999 that Contador sets.
        PilaresIntermediosSpin->setRange(0, 16);
        PorticosGrid->setIndexWidget(PorticosGrid->model()->index(4, 1), PilaresIntermediosSpin);
        conectaRejilla(PorticosGrid);
        // clicked comes from the user's action only, so a setChecked from code would not
        // regenerate.
        connect(PilarCentralCheckBox, &QCheckBox::clicked, this, regenera);
        conectaContador(PilaresIntermediosSpin);
        l->addWidget(PorticosGrid);
        auto* c = new QFormLayout;
        PilaresPorticoComboBox = ComboTablas(p, "PilaresPorticoComboBox");
        VigasPorticoComboBox = ComboTablas(p, "VigasPorticoComboBox");
        c->addRow(AQString("Tipo de perfil de los pilares"), PilaresPorticoComboBox);
        c->addRow(AQString("Tipo de perfil de las vigas"), VigasPorticoComboBox);
        // The section combos must already exist, because ComboMaterial keeps their pointers in
        // order to enable and disable them.
        MaterialPorticoComboBox = ComboMaterial(p, "MaterialPorticoComboBox", "Material de pilares y vigas",
                                                {PilaresPorticoComboBox, VigasPorticoComboBox});
        c->addRow(AQString("Material"), MaterialPorticoComboBox);
        l->addLayout(c);
    }
    // 1 buildings
    {
        auto* f = paginaIzquierda("Edificios");
        Edit1 = Contador(this, "Edit1", 1, 1);
        Edit2 = Contador(this, "Edit2", 1, 1);
        Edit3 = Contador(this, "Edit3", 1, 1);
        f->addRow(AQString("NºVanos"), Edit1);
        f->addRow(AQString("NºAlturas"), Edit2);
        f->addRow(AQString("Pórticos"), Edit3);
        for (QSpinBox* s : {Edit1, Edit2, Edit3}) conectaContador(s);
        auto* p = paginaAbajo("Edificios");
        auto* l = new QHBoxLayout(p);
        VanosGrid = RejillaLongitudes(p, "VanosGrid", "Vano");
        AlturasGrid = RejillaLongitudes(p, "AlturasGrid", "Altura");
        PorticosEdificioGrid = RejillaLongitudes(p, "PorticosEdificioGrid", "Distancia");
        // One bay and one storey, as in the counters. The grid of distances gets no rows here: n
        // frames leave n - 1 gaps between them, none for a single frame.
        AjustaFilas(VanosGrid, 1, "5");
        AjustaFilas(AlturasGrid, 1, "3");
        for (auto* g : {VanosGrid, AlturasGrid, PorticosEdificioGrid}) {
            l->addWidget(g);
            conectaRejilla(g);
        }
        auto* c = new QFormLayout;
        ComboBoxPilares = ComboTablas(p, "ComboBoxPilares");
        ComboBoxVigas = ComboTablas(p, "ComboBoxVigas");
        c->addRow(AQString("Tipo de perfil de los pilares"), ComboBoxPilares);
        c->addRow(AQString("Tipo de perfil de las vigas"), ComboBoxVigas);
        l->addLayout(c);
    }
    // 2 continuous beam or arch
    {
        auto* f = paginaIzquierda("Viga");
        VigaVanosEdit = Contador(this, "VigaVanosEdit", 5, 1);
        f->addRow(AQString("NºVanos"), VigaVanosEdit);
        conectaContador(VigaVanosEdit);
        auto* p = paginaAbajo("Arcos / Viga continua");
        auto* l = new QHBoxLayout(p);
        VigaContinuaGrid = RejillaLongitudes(p, "VigaContinuaGrid", "Tramo");
        // One row to begin with although the counter says 5. LeeVigaContinua brings the grid to
        // the counter's number when the page is first read.
        AjustaFilas(VigaContinuaGrid, 1, "5");
        conectaRejilla(VigaContinuaGrid);
        l->addWidget(VigaContinuaGrid);
        auto* c = new QFormLayout;
        ComboBoxVigaContinua = ComboTablas(p, "ComboBoxVigaContinua");
        c->addRow(AQString("Tipo de perfil"), ComboBoxVigaContinua);
        MaterialVigaComboBox =
            ComboMaterial(p, "MaterialVigaComboBox", "Material de la viga o del arco", {ComboBoxVigaContinua});
        c->addRow(AQString("Material"), MaterialVigaComboBox);
        FlechaSpinEdit = new QDoubleSpinBox(p);
        FlechaSpinEdit->setObjectName("FlechaSpinEdit");
        FlechaSpinEdit->setRange(0, 2000);
        FlechaSpinEdit->setSingleStep(0.5);
        FlechaSpinEdit->setDecimals(2);
        FlechaSpinEdit->setValue(3.0);
        connect(FlechaSpinEdit, &QDoubleSpinBox::valueChanged, this, regenera);
        c->addRow(AQString("Flecha (m.)"), FlechaSpinEdit);
        l->addLayout(c);
    }
    // 3 truss
    {
        auto* f = paginaIzquierda("Celosia");
        VanosCelosiaEdit = Contador(this, "VanosCelosiaEdit", 2, 1, 2);
        LuzCelosiaEdit = Edit(this, "LuzCelosiaEdit", "1");
        AlturaCelosiaEdit = Edit(this, "AlturaCelosiaEdit", "1");
        UpDown6 = Contador(this, "UpDown6", 10, 1);
        // Tenths of the height: 1 to 200 stands for 0.1 to 20.0, and the starting 10 agrees with
        // the "1" in the edit.
        UpDown6->setRange(1, 200);
        UpDown6->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        UpDown6->setMaximumWidth(40);
        auto* altura = new QHBoxLayout;
        altura->addWidget(AlturaCelosiaEdit);
        altura->addWidget(UpDown6);
        f->addRow(AQString("Módulos"), VanosCelosiaEdit);
        f->addRow(AQString("Longitud"), LuzCelosiaEdit);
        f->addRow(AQString("Altura"), altura);
        conectaContador(VanosCelosiaEdit);
        conectaEdit(LuzCelosiaEdit);
        conectaEdit(AlturaCelosiaEdit);
        connect(UpDown6, &QSpinBox::valueChanged, this, [this] { UpDown6Click(); });
        auto* p = paginaAbajo("Celosías");
        auto* l = new QHBoxLayout(p);
        auto* tipo = new QGroupBox(AQString("Tipo"), p);
        auto* lt = new QVBoxLayout(tipo);
        TipoRadioGroup = new QButtonGroup(tipo);
        TipoRadioGroup->setObjectName("TipoRadioGroup");
        int i = 0;
        for (const char* t : {"Pratt", "Howe", "Warren con montantes", "Warren sin montantes", "Cruz de San Andrés"}) {
            auto* r = new QRadioButton(AQString(t), tipo);
            // The ids follow the order of the list from 0, and LeeCelosia passes the id on as the
            // type of truss, so the order of these names is part of what the generator receives.
            TipoRadioGroup->addButton(r, i++);
            lt->addWidget(r);
        }
        // With one button checked from the start, checkedId gives a real type and not -1.
        TipoRadioGroup->button(0)->setChecked(true);
        connect(TipoRadioGroup, &QButtonGroup::idClicked, this, regenera);
        l->addWidget(tipo);
        auto* c = new QFormLayout;
        ArticuladaCheckBox = new QCheckBox(AQString("Montantes y diagonales articulados"), p);
        ArticuladaCheckBox->setObjectName("ArticuladaCheckBox");
        connect(ArticuladaCheckBox, &QCheckBox::clicked, this, regenera);
        c->addRow(ArticuladaCheckBox);
        CordonesComboBox = ComboTablas(p, "CordonesComboBox");
        MontantesComboBox = ComboTablas(p, "MontantesComboBox");
        DiagonalesComboBox = ComboTablas(p, "DiagonalesComboBox");
        c->addRow(AQString("Tipo de perfil de los cordones"), CordonesComboBox);
        c->addRow(AQString("Tipo de perfil de los montantes"), MontantesComboBox);
        c->addRow(AQString("Tipo de perfil de las diagonales"), DiagonalesComboBox);
        MaterialCelosiaComboBox = ComboMaterial(p, "MaterialCelosiaComboBox", "Material de la celosía",
                                                {CordonesComboBox, MontantesComboBox, DiagonalesComboBox});
        c->addRow(AQString("Material"), MaterialCelosiaComboBox);
        l->addLayout(c);
        auto* pandeo = new QGroupBox(AQString("Pandeo Sentido Transversal"), p);
        auto* lp = new QFormLayout(pandeo);
        PandeoSuperiorEdit = Edit(pandeo, "PandeoSuperiorEdit", "1");
        PandeoInferiorEdit = Edit(pandeo, "PandeoInferiorEdit", "1");
        lp->addRow(AQString("Cordón Superior (m.)"), PandeoSuperiorEdit);
        lp->addRow(AQString("Cordón Inferior (m.)"), PandeoInferiorEdit);
        conectaEdit(PandeoSuperiorEdit);
        conectaEdit(PandeoInferiorEdit);
        l->addWidget(pandeo);
    }
    // 4 tower
    {
        // Nothing goes on this left page, as the tower's counter sits with its other values. The
        // page is still added so that both sets have the same number of pages and index 4 is valid
        // in the left stack.
        paginaIzquierda("Torre");
        auto* p = paginaAbajo("Torre");
        auto* l = new QHBoxLayout(p);
        auto* c = new QFormLayout;
        LargoBaseEdit = Edit(p, "LargoBaseEdit", "10");
        AnchoBaseEdit = Edit(p, "AnchoBaseEdit", "8");
        LargoSuperiorEdit = Edit(p, "LargoSuperiorEdit", "4");
        AnchoSuperiorEdit = Edit(p, "AnchoSuperiorEdit", "4");
        AlturaTorreEdit = Edit(p, "AlturaTorreEdit", "20");
        TramosTorreEdit = Contador(p, "TramosTorreEdit", 4, 1);
        c->addRow(AQString("Largo base"), LargoBaseEdit);
        c->addRow(AQString("Ancho base"), AnchoBaseEdit);
        c->addRow(AQString("Largo superior"), LargoSuperiorEdit);
        c->addRow(AQString("Ancho superior"), AnchoSuperiorEdit);
        c->addRow(AQString("Altura"), AlturaTorreEdit);
        c->addRow(AQString("Tramos"), TramosTorreEdit);
        for (QLineEdit* e : {LargoBaseEdit, AnchoBaseEdit, LargoSuperiorEdit, AnchoSuperiorEdit, AlturaTorreEdit})
            conectaEdit(e);
        conectaContador(TramosTorreEdit);
        l->addLayout(c);
        auto* tri = new QGroupBox(AQString("Triangulación"), p);
        auto* lt = new QVBoxLayout(tri);
        TriangulacionRadioGroup = new QButtonGroup(tri);
        TriangulacionRadioGroup->setObjectName("TriangulacionRadioGroup");
        int i = 0;
        for (const char* t : {"Cruz de San Andrés", "K"}) {
            auto* r = new QRadioButton(AQString(t), tri);
            // Ids are 0 and 1 here, while the generator is given 1 and 2: LeeTorre adds the one.
            TriangulacionRadioGroup->addButton(r, i++);
            lt->addWidget(r);
        }
        TriangulacionRadioGroup->button(0)->setChecked(true);
        connect(TriangulacionRadioGroup, &QButtonGroup::idClicked, this, regenera);
        l->addWidget(tri);
        auto* cc = new QFormLayout;
        TorreComboBox = ComboTablas(p, "TorreComboBox");
        cc->addRow(AQString("Tipo de perfil de las barras"), TorreComboBox);
        MaterialTorreComboBox = ComboMaterial(p, "MaterialTorreComboBox", "Material de la torre", {TorreComboBox});
        cc->addRow(AQString("Material"), MaterialTorreComboBox);
        l->addLayout(cc);
    }
    // The numbering switches go through a whole generation, since RedibujaEstructura, which reads
    // them, runs at the end of a successful Genera.
    connect(NudosCheckBox, &QCheckBox::clicked, this, regenera);
    connect(BarrasCheckBox, &QCheckBox::clicked, this, regenera);
}

// Steel S-275 (the first choice) or GL24h; in timber the bars take rectangles
// sized from their lengths, so the section combos are disabled.
QComboBox* TGeneradorTipologias::ComboMaterial(QWidget* padre, const char* nombre, const char* pista,
                                               std::initializer_list<QComboBox*> series) {
    auto* m = new QComboBox(padre);
    m->setObjectName(nombre);
    // The material travels as the item's data and is read with currentData, so the visible text
    // can change without affecting the readers.
    m->addItem(AQString("Acero S-275"), kAceroS275);
    m->addItem(AQString("Madera laminada GL24h"), kMaderaGL24h);
    m->setToolTip(AQString(pista));
    // The list is copied because the array behind an initializer_list ends with the call, while
    // the lambda below runs at later changes of the material.
    const std::vector<QComboBox*> combos(series);
    // Connected after the items are added: the first addItem already moves the index from -1 to 0
    // and would set off the signal.
    connect(m, &QComboBox::currentIndexChanged, this, [this, m, combos](int) {
        const bool acero = m->currentData().toInt() == kAceroS275;
        for (QComboBox* c : combos) c->setEnabled(acero);
        Regenera();
    });
    return m;
}

// Gives the table's number, not its position in the combo: "12   : name" gives 12. It depends on
// the item text that FormCreate writes.
int TGeneradorTipologias::TablaDe(const QComboBox* combo) { return TextoAEntero(DeQString(combo->currentText())); }

// Entry point for the controls' signals. The first generation, the finish buttons and the closing
// call Genera directly, as they need it to run whatever the flag says.
void TGeneradorTipologias::Regenera() {
    if (!iniciando_) Genera();
}

// Generating here replaces the structure with that of the page just opened, so what is handed over
// belongs to the page in view.
void TGeneradorTipologias::CambiaPagina(int indice) {
    PaginasIzquierda->setCurrentIndex(indice);
    Regenera();
}

void TGeneradorTipologias::UpDown6Click() {
    // A value of 25 writes "2.5", and the change of text then regenerates through the edit's own
    // signal. The link goes one way: with the counter at 10 and 3.7 typed in the edit, the next
    // step up writes 1.1.
    AlturaCelosiaEdit->setText(QString::number(UpDown6->value() * 0.1, 'f', 1));
}

// The record's fields change meaning with the page. Altura is the wall height here, the rise of
// the arch in LeeVigaContinua and the height of the truss in LeeCelosia, so values read for one
// page must not be used by another page's generator.
void TGeneradorTipologias::LeePorticos() {
    TDatosTipologia& d = *datos_;
    d.NumeroVanos = PorticoVanosEdit->value();
    d.Luz = TextoARealLocal(PorticosGrid->Celda(2, 1));
    d.Altura = TextoARealLocal(PorticosGrid->Celda(2, 2));
    d.Pendiente = TextoARealLocal(PorticosGrid->Celda(2, 3));
    d.PilaresIntermedios = PilaresIntermediosSpin->value();
    d.PilarCentral = PilarCentralCheckBox->isChecked() ? 1 : 0;
    d.SeparacionCorreas = TextoARealLocal(PorticosGrid->Celda(2, 6));
    d.TablaPilares = TablaDe(PilaresPorticoComboBox);
    d.TablaVigas = TablaDe(VigasPorticoComboBox);
    d.Material = MaterialPorticoComboBox->currentData().toInt();
}

float TGeneradorTipologias::Inercia(const QComboBox* combo, bool debil) const {
    const TTablaPerfil* t = tablas_->TablaPorNumero(TablaDe(combo));
    // A missing table or one without profiles gives 0 instead of reading a first profile that is
    // not there.
    if (!t || t->NumeroPerfiles < 1) return 0;
    // Only the first profile of the series is looked at, whichever size the bars may take later.
    return t->Valor(debil ? vpInerciaY : vpInerciaZ, 0);
}

void TGeneradorTipologias::LeeEdificios() {
    if (Edit1->value() > 0) AjustaFilas(VanosGrid, Edit1->value(), "5");
    if (Edit2->value() > 0) AjustaFilas(AlturasGrid, Edit2->value(), "3");
    // Four frames give three distances, and one frame gives none. The rows are adjusted before the
    // lengths are read, so Genera must call this method ahead of Longitudes.
    if (Edit3->value() - 1 >= 0) AjustaFilas(PorticosEdificioGrid, Edit3->value() - 1, "5");
    datos_->TablaPilares = TablaDe(ComboBoxPilares);
    datos_->TablaVigas = TablaDe(ComboBoxVigas);
    // This page offers no choice of material, so steel is written each time. Otherwise the record
    // would keep the timber chosen on another page.
    datos_->Material = kAceroS275;
    datos_->InerciaPilares = Inercia(ComboBoxPilares, false);
    datos_->InerciaPilaresDebil = Inercia(ComboBoxPilares, true);
    datos_->InerciaVigas = Inercia(ComboBoxVigas, false);
}

void TGeneradorTipologias::LeeVigaContinua() {
    const int n = VigaVanosEdit->value();
    // Rows are touched only when the counter has changed, so an edit of a length or of the rise
    // leaves the grid as it is.
    if (n > 0 && n != VigaContinuaGrid->Filas()) AjustaFilas(VigaContinuaGrid, n, "5");
    datos_->Altura = static_cast<float>(FlechaSpinEdit->value());
    datos_->TablaVigaContinua = TablaDe(ComboBoxVigaContinua);
    datos_->Material = MaterialVigaComboBox->currentData().toInt();
}

void TGeneradorTipologias::LeeCelosia() {
    TDatosTipologia& d = *datos_;
    // NumeroVanos carries the number of modules here, not of frames.
    d.NumeroVanos = VanosCelosiaEdit->value();
    d.Luz = TextoARealLocal(Texto(LuzCelosiaEdit));
    d.Altura = TextoARealLocal(Texto(AlturaCelosiaEdit));
    d.TipoCelosia = TipoRadioGroup->checkedId();
    d.TablaCordones = TablaDe(CordonesComboBox);
    d.TablaMontantes = TablaDe(MontantesComboBox);
    d.TablaDiagonales = TablaDe(DiagonalesComboBox);
    d.PandeoInferior = TextoARealLocal(Texto(PandeoInferiorEdit));
    d.PandeoSuperior = TextoARealLocal(Texto(PandeoSuperiorEdit));
    d.Articulada = ArticuladaCheckBox->isChecked() ? 1 : 0;
    d.Material = MaterialCelosiaComboBox->currentData().toInt();
}

// Unlike the other readers, this one also generates: the values go straight to TTorre, bound to
// the form's structure, without passing through datos_. The result follows the same rule, 0 for
// success.
int TGeneradorTipologias::LeeTorre() {
    TTorre torre(*estructura_);
    // The order is height, top width, top length, base width, base length, the reverse of the
    // order on the page. The five come from the same conversion, so the compiler would not notice
    // two of them swapped.
    return torre.Genera(TramosTorreEdit->value(), TablaDe(TorreComboBox), TriangulacionRadioGroup->checkedId() + 1,
                        TextoAReal(Texto(AlturaTorreEdit)), TextoAReal(Texto(AnchoSuperiorEdit)),
                        TextoAReal(Texto(LargoSuperiorEdit)), TextoAReal(Texto(AnchoBaseEdit)),
                        TextoAReal(Texto(LargoBaseEdit)), MaterialTorreComboBox->currentData().toInt());
}

// Rebuilds the structure from the page in view and returns 0 when it could be built. It is the one
// place where valido_ and the finish button change with the result, and callers that close or hand
// over the structure go by what it leaves there.
int TGeneradorTipologias::Genera() {
    // Starting at 1 makes an index without a case, such as -1 for no page, count as a failure.
    int r = 1;
    switch (PageControl->currentIndex()) {
    case pPorticos:
        LeePorticos();
        r = GeneraPorticos(*datos_, *estructura_);
        break;
    case pEdificios:
        LeeEdificios();
        r = GeneraEdificio(Longitudes(VanosGrid), Longitudes(AlturasGrid), Longitudes(PorticosEdificioGrid),
                           *estructura_, *datos_);
        break;
    case pViga:
        LeeVigaContinua();
        r = GeneraVigaContinua(Longitudes(VigaContinuaGrid), *datos_, *estructura_);
        break;
    case pCelosia:
        LeeCelosia();
        r = GeneraCelosia(*datos_, *estructura_);
        break;
    case pTorre:
        r = LeeTorre();
        break;
    }
    if (r != 0) {
        // The return below skips the redraw and the counts, and in the standalone form this flag
        // also keeps done from closing the window.
        valido_ = false;
        TerminarButton->setEnabled(false);
        plataforma::Notificacion().Muestra("", kIncorrecto, plataforma::TipoMensaje::Informacion);
        return r;
    }
    valido_ = true;
    RedibujaEstructura();
    NudosPanel->setText(AQString("Nudos " + std::to_string(estructura_->TotalNudos())));
    BarrasPanel->setText(AQString("Barras " + std::to_string(estructura_->TotalBarras())));
    TerminarButton->setEnabled(true);
    return r;
}

void TGeneradorTipologias::RedibujaEstructura() {
    // The pointer is the same each time but what it points to has been rebuilt, so the viewer is
    // given it again and its view is set up anew: the projection first, according to whether the
    // structure is spatial, then the limits and the scale.
    RizivOZU1->AsignaEstructura(estructura_);
    RizivOZU1->PonCaballera(estructura_->ESTRUCTURAESPACIAL);
    RizivOZU1->Limites();
    RizivOZU1->PonEscala(true);
    // Numbering was turned off in FormCreate; from here on the two check boxes decide it.
    RizivOZU1->PonNumeraNudos(NudosCheckBox->isChecked());
    RizivOZU1->PonNumeraBarras(BarrasCheckBox->isChecked());
    RizivOZU1->update();
}

// A form working for a caller may close at any time. The standalone one may close only if its last
// generation succeeded, because closing it writes the structure to a file.
bool TGeneradorTipologias::FormCloseQuery() const { return !autonomo_ || valido_; }

void TGeneradorTipologias::FormClose() {
    if (cerrado_) return;
    // Set before any work, so that a second call of done neither generates nor saves again.
    cerrado_ = true;
    // Generates once more so that the structure matches the values at the moment of closing. This
    // happens whatever result the form closes with.
    Genera();
    if (autonomo_) {
        const std::string carpeta = Recorta(DISPBBB().DirectorioTrabajo());
        // The path operator puts a separator between folder and name where one is needed. Anything
        // but 0 means the file was not written; the user is told and the closing goes on.
        if (estructura_->GrabaFichero(std::filesystem::path(carpeta) / "TEMP.KSE") != 0)
            plataforma::Notificacion().Muestra("", "No he podido grabar el fichero " + carpeta + "TEMP.KSE",
                                              plataforma::TipoMensaje::Aviso);
    }
}

// In Qt accept, reject and the window's close button all end up here, so the check and the saving
// apply to each way out.
void TGeneradorTipologias::done(int r) {
    if (!FormCloseQuery()) {
        // Clears the result that a button may have left, so the form stays open with none pending.
        FijaResultadoModal(plataforma::mrNone);
        return;
    }
    // Before the base call, which hides the dialog and ends its modal loop: whoever opened the
    // form finds the structure complete and, in the standalone form, the saving already attempted.
    FormClose();
    QDialog::done(r);
}
