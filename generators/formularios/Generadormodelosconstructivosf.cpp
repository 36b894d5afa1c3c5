/*
 * Runs a three-step wizard that turns a chosen timber element, its dimensions and its surface
 * loads into a generated structure. The stack holds the type page at index 0, the general page
 * with the load grid at 1 and the six element pages at 2 to 7, but the user walks them as 0, then
 * type + 1, then 1. The element models share one climatic record, which carries the span and the
 * slope between the pages, the checks and the load calculation. Loads are kept in t/m² and appear
 * in the grid in the user's unit, so the grid text is the working copy of the loads until the last
 * button press. That press checks the model, adds the load cases, and hands the loads and general
 * data to the model, which generates the structure.
 */
#include "generators/formularios/Generadormodelosconstructivosf.h"

#include "generators/CargasNormaCTE.h"
#include "generators/formularios/AccionesClimaticasFormulario.h"
#include "generators/formularios/ComboValores.h"
#include "generators/formularios/LineaInclinada.h"
#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/Parametros.h"
#include "model/Unidades.h"
#include "model/norma/AccionesAE.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/Texto.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

using plataforma::AQString;
using plataforma::DeQString;
using plataforma::EditorColumna;

namespace {

// Degrees to radians: the slope is held in degrees, while std::cos and std::tan take radians.
constexpr double kGrado = M_PI / 180;
// Load rows handed to a model when building. The climatic generator fills the same number:
// permanent, maintenance and snow, plus five wind pressures and five suctions, 3 + 5 + 5 = 13.
constexpr int kFilas = 13;
// Grid columns count from 1, in the order in which CreaPaginaGeneral defines them; moving a column
// there means moving it here.
enum Columna { cNumero = 1, cDescripcion, cIntensidad, cDuracion, cCategoria };

// Gives at most two decimals. The element pages are filled with this text and read back from it,
// so a value of 5.678 returns to the model as 5.68 once the page has been read.
std::string Numero(double v) { return plataforma::FormateaNumero("0.##", v); }

// Takes the raw text of an edit; turning it into a number is left to TextoAReal at the call.
std::string Texto(const QLineEdit* e) { return DeQString(e->text()); }

// The element's outline on the type page and on its own page, with the
// dimension lines of its edits.
class TDibujoModelo : public QWidget {
public:
    // The type is the wizard's number from 1 to 6, not the radio button's id, which starts at 0.
    TDibujoModelo(int tipo, QWidget* padre) : QWidget(padre), tipo_(tipo) {
        setMinimumSize(360, 220);
        auto* cota = new TLineaInclinada(this);
        cota->CambiaTipo(TLineaInclinada::Tipos::Horizontal);
        cota->CambiaConFlecha(true);
        cota->CambiaColor(QColor(0, 0, 160));
        // The dimension line runs from x = 30 to 330, the same ends as x0 and x1 in paintEvent.
        // The sketch has a fixed size in pixels, so a change to one place must be made in the
        // other.
        cota->setGeometry(30, 186, 300, 12);
        auto* luz = new QLabel("L", this);
        luz->setGeometry(176, 198, 20, 16);
    }

protected:
    // Draws the element for the type between fixed ends and then the two supports common to the
    // six sketches. A type outside 1 to 6 would show the supports alone.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(255, 255, 240));
        p.setPen(QPen(QColor(120, 70, 20), 3));
        p.setBrush(QColor(222, 184, 135));
        const double x0 = 30, x1 = 330, y0 = 170;
        switch (tipo_) {
        case 1:  // joist on two supports, the boards above
            p.drawRect(QRectF(x0, y0 - 24, x1 - x0, 18));
            p.setPen(QPen(Qt::gray, 1));
            // Six boards of 50 px fill the 300 px between the supports exactly.
            for (int i = 0; i < 6; ++i) p.drawRect(QRectF(x0 + i * 50, y0 - 34, 50, 8));
            break;
        case 2: {  // rafter from the ridge down to the eaves
            const QPointF a(x0, 40), b(x1, y0 - 10);
            // A wide light stroke gives the timber its thickness and a thin dark one over it marks
            // the axis; in the opposite order the axis would be covered.
            p.setPen(QPen(QColor(222, 184, 135), 12));
            p.drawLine(a, b);
            p.setPen(QPen(QColor(120, 70, 20), 2));
            p.drawLine(a, b);
            p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
            p.drawLine(QPointF(x0, y0 - 10), b);
            p.drawText(QPointF(x1 - 70, y0 - 16), QString::fromUtf8("\xCE\xB1"));
            break;
        }
        case 3: {  // duo-pitch glulam beam
            const QPolygonF v{{x0, y0 - 10}, {x0, y0 - 40}, {(x0 + x1) / 2, y0 - 80},
                              {x1, y0 - 40}, {x1, y0 - 10}};
            p.drawPolygon(v);
            break;
        }
        case 4: {  // curved glulam beam
            QPainterPath c;
            c.moveTo(x0, y0 - 10);
            c.lineTo(x0 + 100, y0 - 50);
            c.quadTo((x0 + x1) / 2, y0 - 80, x1 - 100, y0 - 50);
            c.lineTo(x1, y0 - 10);
            // Without this the brush set at the top would fill the area enclosed between the curve
            // and its chord, and the beam would look like a solid segment.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(222, 184, 135), 14));
            p.drawPath(c);
            p.setPen(QPen(QColor(120, 70, 20), 2));
            p.drawPath(c);
            break;
        }
        case 5: {  // king-post truss
            const QPointF a(x0, y0 - 10), b(x1, y0 - 10), c((x0 + x1) / 2, 40), m((x0 + x1) / 2, y0 - 40),
                d((x0 + x1) / 2, y0 - 10), e1(x0 + 95, y0 - 70), e2(x1 - 95, y0 - 70);
            const std::pair<QPointF, QPointF> barras[] = {{a, c}, {c, b}, {a, b}, {c, m}, {m, d}, {e1, m}, {e2, m}};
            for (const auto& [u, v] : barras) p.drawLine(u, v);
            break;
        }
        case 6:  // purlins on a roof slope, seen from the side
            p.drawLine(QPointF(x0, y0 - 10), QPointF(x1, 50));
            for (int i = 0; i < 5; ++i) {
                // The purlins sit at 10, 30, 50, 70 and 90 % of the slope. The line rises 110 px,
                // which is y0 - 60, so at t = 0.5 it passes through (180, 105) and the 22 px
                // purlin spans 83 to 105, standing on it.
                const double t = 0.1 + 0.2 * i;
                p.drawRect(QRectF(x0 + t * (x1 - x0) - 8, y0 - 10 - t * (y0 - 60) - 22, 16, 22));
            }
            break;
        }
        // Supports.
        p.setPen(QPen(Qt::black, 1));
        // The element's brown brush is still set here; clearing it leaves the support triangles as
        // outlines.
        p.setBrush(Qt::NoBrush);
        for (double x : {x0, x1}) p.drawPolygon(QPolygonF{{x, y0 - 6}, {x - 8, y0 + 6}, {x + 8, y0 + 6}});
    }

private:
    int tipo_;
};

}  // namespace

// Builds the models first, then the pages, then the buttons. The order matters: the general page
// needs the materials and the unit factor, and MuestraPagina touches the stack and both buttons,
// so it comes after them.
TGeneradorModelosConstructivosFormulario::TGeneradorModelosConstructivosFormulario(QWidget* propietario,
                                                                                   std::string texto,
                                                                                   const TUnidades& unidades,
                                                                                   std::string carpetaTablas)
    : Formulario(propietario), texto_(std::move(texto)), carpetaTablas_(std::move(carpetaTablas)), unidades_(unidades) {
    setObjectName("TGeneradorModelosConstructivosFormulario");
    FijaTitulo("Generador de Modelos Constructivos");
    // Factor from t/m² to the unit shown: 10 gives kN/m² and 1000 gives kg/m². A load of 0.07 t/m²
    // is shown as 0.7 or as 70. Other methods compare this value with 10 to choose the unit's
    // heading and its decimals.
    f_ = unidades_.Sistema == 1 ? 10 : 1000;
    materiales_ = std::make_unique<TTodosLosMateriales>(1, carpetaTablas_);
    acciones_ = std::make_unique<TAccionesClimaticas>();
    estructura_ = std::make_unique<TTodaLaEstructura>();
    estructura_->Inicializa();
    estructura_->NUMERODETABLADEMATERIALGENERAL = 10;
    estructura_->CLASEDESERVICIO = 1;
    // The six models are built on the same climatic record, so the span or slope set for one type
    // is what another would find. Prepara therefore reloads the defaults whenever a type is
    // chosen.
    forjado_ = std::make_unique<TForjado>(*acciones_);
    parecillo_ = std::make_unique<TParecillo>(*acciones_);
    dosAguas_ = std::make_unique<TVigaADosAguas>(*acciones_);
    curva_ = std::make_unique<TVigaCurva>(*acciones_);
    cercha_ = std::make_unique<TCerchaEspanola>(*acciones_);
    correa_ = std::make_unique<TCorrea>(*acciones_);
    // The models' defaults moved the shared span and angle: a fresh record (20 m, 10°) for the first choice.
    *acciones_ = TAccionesClimaticas();

    // The climatic dialog is reached through this callable member, which returns the modal result;
    // the click handler goes on only when that is mrOk, and reads the dialog's answers from the
    // structure passed in.
    MuestraAccionesClimaticas = [this](TTodaLaEstructura& e) {
        TAccionesClimaticasFormulario f(this, e, unidades_, carpetaTablas_);
        return f.MuestraModal();
    };

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName("PageControl1");
    // The order of these three calls fixes the page indices: type at 0, general at 1, elements
    // from 2. MuestraPagina and SiguienteButtonClick rely on those numbers.
    CreaPaginaTipo();
    CreaPaginaGeneral();
    CreaPaginasModelos();

    AnteriorButton = new plataforma::Boton("Anterior", this);
    AnteriorButton->setObjectName("AnteriorButton");
    SiguienteButton = new plataforma::Boton("Siguiente", this);
    SiguienteButton->setObjectName("SiguienteButton");
    SiguienteButton->setDefault(true);
    connect(AnteriorButton, &plataforma::Boton::Click, this, [this] { AnteriorButtonClick(); });
    connect(SiguienteButton, &plataforma::Boton::Click, this, [this] { SiguienteButtonClick(); });
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(AnteriorButton);
    botones->addWidget(SiguienteButton);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1, 1);
    l->addLayout(botones);
    MuestraPagina(0);
    resize(760, 560);
}

TGeneradorModelosConstructivosFormulario::~TGeneradorModelosConstructivosFormulario() = default;

// Maps a type number to its model. The floor has no case of its own: it is the default, so an
// unknown number yields the floor too. The reference is writable although the method is const.
TClaseBasicaModelosConstructivos& TGeneradorModelosConstructivosFormulario::Modelo(int tipo) const {
    switch (tipo) {
    case tParecillo: return *parecillo_;
    case tVigaADosAguas: return *dosAguas_;
    case tVigaCurva: return *curva_;
    case tCerchaEspanola: return *cercha_;
    case tCorrea: return *correa_;
    default: return *forjado_;
    }
}

// Finds an edit by type and field key. A key that the type's page does not have gives null, which
// the callers that loop over field names must test.
QLineEdit* TGeneradorModelosConstructivosFormulario::EditModelo(int tipo, const std::string& campo) const {
    const auto i = edits_.find({tipo, campo});
    return i == edits_.end() ? nullptr : i->second;
}

// Builds the choice of element. Button id, picture index and type number run in step, as id =
// picture = type - 1, so a new element must take the same position in the captions, the drawings
// and the field lists.
void TGeneradorModelosConstructivosFormulario::CreaPaginaTipo() {
    auto* p = new QWidget(PageControl1);
    auto* l = new QHBoxLayout(p);
    auto* grupo = new QGroupBox(AQString("Tipo de estructura"), p);
    auto* lg = new QVBoxLayout(grupo);
    TipoRadioGroup = new QButtonGroup(grupo);
    TipoRadioGroup->setObjectName("TipoRadioGroup");
    ImagenesPageControl = new QStackedWidget(p);
    ImagenesPageControl->setObjectName("ImagenesPageControl");
    int i = 0;
    for (const char* t : {"Forjado", "Parecillos", "Viga a dos aguas", "Viga curva", "Cercha Española", "Correas"}) {
        auto* r = new QRadioButton(AQString(t), grupo);
        TipoRadioGroup->addButton(r, i);
        lg->addWidget(r);
        ImagenesPageControl->addWidget(new TDibujoModelo(i + 1, ImagenesPageControl));
        ++i;
    }
    lg->addStretch(1);
    // One button starts checked because checkedId() returns -1 when none is, and the type computed
    // from it would then be 0.
    TipoRadioGroup->button(0)->setChecked(true);
    // The button's id goes straight in as the picture's index, which works because both are added
    // in the same loop.
    connect(TipoRadioGroup, &QButtonGroup::idClicked, ImagenesPageControl, &QStackedWidget::setCurrentIndex);
    l->addWidget(grupo);
    l->addWidget(ImagenesPageControl, 1);
    PageControl1->addWidget(p);
}

// Builds the general page. Its widgets are shared by the six types and start without the model's
// data; Prepara fills them through MuestraGenerales once a type is known.
void TGeneradorModelosConstructivosFormulario::CreaPaginaGeneral() {
    auto* p = new QWidget(PageControl1);
    auto* l = new QGridLayout(p);
    auto* datos = new QFormLayout;
    MaterialwwDBComboBox = new TComboValores(p);
    MaterialwwDBComboBox->setObjectName("MaterialwwDBComboBox");
    RellenaComboMateriales(*MaterialwwDBComboBox, *materiales_);
    datos->addRow(AQString("Material"), MaterialwwDBComboBox);
    ClaseServicioComboBox = new QComboBox(p);
    ClaseServicioComboBox->setObjectName("ClaseServicioComboBox");
    for (const char* c : {"1. Interior", "2. Semiexterior", "3. Exterior"}) ClaseServicioComboBox->addItem(AQString(c));
    datos->addRow(AQString("Clase de Servicio"), ClaseServicioComboBox);
    l->addLayout(datos, 0, 0);

    auto* pandeo = new QGroupBox(AQString("Coeficientes de pandeo"), p);
    auto* lp = new QFormLayout(pandeo);
    auto edit = [](QWidget* padre, const char* nombre) {
        auto* e = new QLineEdit(padre);
        e->setObjectName(nombre);
        e->setMaximumWidth(80);
        return e;
    };
    PandeoPlanoEdit = edit(pandeo, "PandeoPlanoEdit");
    PandeoTransversalEdit = edit(pandeo, "PandeoTransversalEdit");
    VuelcoEdit = edit(pandeo, "VuelcoEdit");
    lp->addRow(AQString("En el plano"), PandeoPlanoEdit);
    lp->addRow(AQString("Fuera del plano"), PandeoTransversalEdit);
    lp->addRow(AQString("Longitud Eficaz vuelco (m)"), VuelcoEdit);
    l->addWidget(pandeo, 0, 1);

    auto* flechas = new QGroupBox(AQString("Flechas Vanos"), p);
    auto* lf = new QFormLayout(flechas);
    auto combo = [](QWidget* padre, const char* nombre) {
        auto* c = new QComboBox(padre);
        c->setObjectName(nombre);
        // The list offers the usual limits, but others may be typed, so the value is read from the
        // current text and not from the index.
        c->setEditable(true);
        for (const char* v : {"100", "150", "200", "250", "300", "400", "500"}) c->addItem(v);
        return c;
    };
    FlechaActivaComboBox = combo(flechas, "FlechaActivaComboBox");
    FlechaPermanenteComboBox = combo(flechas, "FlechaPermanenteComboBox");
    lf->addRow(AQString("Activa l/"), FlechaActivaComboBox);
    lf->addRow(AQString("Permanente l/"), FlechaPermanenteComboBox);
    l->addWidget(flechas, 0, 2);

    auto* cargas = new QGroupBox(AQString("Cargas"), p);
    auto* lc = new QVBoxLayout(cargas);
    CargasAdvColumnGrid = new plataforma::Rejilla(cargas);
    CargasAdvColumnGrid->setObjectName("CargasAdvColumnGrid");
    // The code stored for a list entry is its position counted from 1. Saved durations and
    // categories are these numbers, so inserting or reordering an entry changes the meaning of the
    // existing ones.
    plataforma::ListaCodigos sugerencias, duraciones, categorias;
    long long k = 0;
    for (const char* s : {"Permanente", "Sobrecarga de uso", "Sobrecarga alternada 1", "Sobrecarga alternada 2", "Nieve",
                          "Viento transversal A", "Viento transversal B", "Viento sobrepresión interior",
                          "Viento longitudinal", "Puente grúa", "Sismo transversal", "Sismo longitudinal",
                          "Temperatura", "Mantenimiento"})
        sugerencias.push_back({++k, s, ""});
    k = 0;
    // The order fixes the codes: Media is 3 and Corta is 4, the two values the climatic generator
    // writes for snow.
    for (const char* s : {"Permanente", "Larga", "Media", "Corta", "Instantánea"}) duraciones.push_back({++k, s, ""});
    k = 0;
    for (const char* s : {"Permanente", "Categoría A : Sobrecarga uso en viviendas",
                          "Categoría B : Sobrecarga uso en oficinas",
                          "Categoría C : Sobrecarga uso en locales de reunión",
                          "Categoría D : Sobrecarga uso en áreas comerciales", "Categoría E :  Areas de almacenamiento",
                          "Categoría F :  Area de tráfico de vehículos. Peso <= 30 kN.",
                          "Categoría G : Area de tráfico de vehículos. Peso > 30 kN y menor de 160 kN.",
                          "Categoría H : Cubiertas", "Nieve: Altitud >= 1000 m. sobre el nivel del mar",
                          "Nieve: Altitud < 1000 m. sobre el nivel del mar", "Viento: Cargas en edificación",
                          "Temperatura (no incendio) en edificación", "Mantenimiento"})
        categorias.push_back({++k, s, ""});
    // The heading must agree with the factor used by Intensidad and TextoIntensidad, or the
    // figures would be read in the wrong unit.
    const std::string unidad = f_ == 10 ? "Intensidad (kN/m ² )" : "Intensidad (kg/m ² )";
    CargasAdvColumnGrid->FijaColumnas({{"", EditorColumna::SoloLectura, "", {}, true, 30},
                                       {"Descripción", EditorColumna::ListaValores, "", sugerencias, true, 190},
                                       {unidad, EditorColumna::Texto, "^-?[0-9]*([.,][0-9]{0,3})?$", {}, true, 140},
                                       {"Duración", EditorColumna::Lista, "", duraciones, true, 90},
                                       {"Categoría", EditorColumna::Lista, "", categorias, true, 260}});
    CargasAdvColumnGrid->FijaColumnasFijas(1);
    CargasAdvColumnGrid->verticalHeader()->hide();
    lc->addWidget(CargasAdvColumnGrid);
    GeneradorAccionesClimaticas = new plataforma::Boton("Generador", cargas);
    GeneradorAccionesClimaticas->setObjectName("GeneradorAccionesClimaticas");
    connect(GeneradorAccionesClimaticas, &plataforma::Boton::Click, this, [this] { GeneradorAccionesClimaticasClick(); });
    lc->addWidget(GeneradorAccionesClimaticas, 0, Qt::AlignLeft);
    l->addWidget(cargas, 1, 0, 1, 3);
    l->setRowStretch(1, 1);
    PageControl1->addWidget(p);
}

// Creates one page per element from a table of field keys and captions. The key ties three places
// together: the edit's object name, its entry in edits_, and the names used in LlenaPagina and
// LeePagina. With a mismatched key the fill skips the field and the read takes it as 0, with no
// message from either lambda.
void TGeneradorModelosConstructivosFormulario::CreaPaginasModelos() {
    struct Campo {
        const char* clave;
        const char* titulo;
    };
    // Outer position k belongs to type k + 1, so the lists must keep the order of the type
    // numbers.
    const std::vector<std::vector<Campo>> paginas = {
        {{"Luz", "Luz (m.)"}, {"Canto", "h (mm.)"}, {"Ancho", "b (mm.)"}, {"Separacion", "s (mm.)"}},
        {{"Luz", "Luz (m.)"}, {"Angulo", "Angulo (° Sex.)"}, {"Canto", "h (mm.)"}, {"Ancho", "b (mm.)"},
         {"Separacion", "s(mm.)"}},
        {{"Luz", "Luz  (m.)"}, {"CantoMenor", "Canto menor  (mm.)"}, {"CantoMayor", "Canto mayor  (mm.)"},
         {"Ancho", "Ancho  (mm.)"}, {"Separacion", "Separación  (mm.)"}},
        {{"Luz", "Luz  (m.)"}, {"Angulo", "Angulo faldón  (° Sex.)"}, {"Canto", "Canto  (mm.)"},
         {"Ancho", "Ancho  (mm.)"}, {"Separacion", "Separación  (mm.)"}, {"LuzRecta", "Luz  T. Recto(m.)"},
         {"EspesorLamina", "Esp. Lamina (mm.)"}},
        {{"AnchoTirante", "Tirante: Ancho  (mm.)"}, {"CantoTirante", "Tirante: Canto  (mm.)"},
         {"AnchoPar", "Par: Ancho  (mm.)"}, {"CantoPar", "Par: Canto  (mm.)"},
         {"AnchoPendolon", "Pendolón: Ancho  (mm.)"}, {"CantoPendolon", "Pendolón: Canto  (mm.)"},
         {"AnchoTornapunta", "Tornapunta: Ancho  (mm.)"}, {"CantoTornapunta", "Tornapunta: Canto  (mm.)"},
         {"Luz", "Luz (m.)"}, {"AlturaNudoPendolon", "h1 (m.)"}, {"AlturaNudoPar", "h2 (m.)"},
         {"LongitudArriostramiento", "Long. Arriostramiento t.  (m.)"}, {"Separacion", "Separación (mm.)"},
         {"Angulo", "Angulo faldón  (° Sex.)"}},
        {{"Angulo", "Angulo (° Sex.)"}, {"Canto", "h (mm.)"}, {"Ancho", "b (mm.)"}, {"Tirantillas", "Nº Tirantillas"},
         {"Luz", "Luz (m.)"}, {"Separacion", "Separación (mm.)"}},
    };
    for (int k = 0; k < 6; ++k) {
        const int tipo = k + 1;
        auto* p = new QWidget(PageControl1);
        p->setObjectName(QString("PaginaModelo%1").arg(tipo));
        auto* l = new QHBoxLayout(p);
        l->addWidget(new TDibujoModelo(tipo, p), 1);
        auto* campos = new QFormLayout;
        for (const Campo& c : paginas[static_cast<size_t>(k)]) {
            auto* e = new QLineEdit(p);
            // The type number keeps names apart between pages that share a key: the floor's span
            // is "Luz1Edit" and the rafter's "Luz2Edit".
            e->setObjectName(QString("%1%2Edit").arg(c.clave).arg(tipo));
            e->setMaximumWidth(90);
            campos->addRow(AQString(c.titulo), e);
            edits_[{tipo, c.clave}] = e;
        }
        if (tipo == tCorrea) {
            PosicionCorreaComboBox = new QComboBox(p);
            PosicionCorreaComboBox->setObjectName("PosicionCorreaComboBox");
            PosicionCorreaComboBox->addItem(AQString("Normal al faldón"));
            PosicionCorreaComboBox->addItem(AQString("Vertical"));
            // Row 1 counts from 0, which puts the position just under the slope, the first field
            // in the purlin's list.
            campos->insertRow(1, AQString("Posición Correa"), PosicionCorreaComboBox);
        }
        l->addLayout(campos);
        PageControl1->addWidget(p);
    }
    // The floor's page starts with its own values: span, depth, width, spacing.
    const std::pair<const char*, const char*> forjado[] = {
        {"Luz", "5"}, {"Canto", "150"}, {"Ancho", "60"}, {"Separacion", "500"}};
    // LlenaPagina has no case for the floor, so these texts are what its page shows, and what the
    // user types there stays when the type is chosen again.
    for (const auto& [clave, valor] : forjado) EditModelo(tForjado, clave)->setText(valor);
}

// Shows a page and adapts the buttons to it. Page 1 is the last step in spite of its index, so it
// carries the "Terminar" caption; page 0 has nothing before it and hides the back button.
void TGeneradorModelosConstructivosFormulario::MuestraPagina(int pagina) {
    PageControl1->setCurrentIndex(pagina);
    AnteriorButton->setVisible(pagina != 0);
    SiguienteButton->FijaTexto(pagina == 1 ? "Terminar" : "Siguiente");
}

// Returns a row's load in t/m², undoing the display factor: "0.7" in kN/m² gives 0.07. A row
// beyond the end of the grid counts as no load, which lets Construye ask for 13 rows whatever the
// grid holds.
float TGeneradorModelosConstructivosFormulario::Intensidad(int fila) const {
    if (fila > CargasAdvColumnGrid->Filas()) return 0;
    return static_cast<float>(TextoAReal(CargasAdvColumnGrid->Celda(cIntensidad, fila)) / f_);
}

// Takes t/m² and writes the text in the user's unit. The grid grows when the row does not exist
// yet, so the generator can fill wind rows that the model's data did not bring.
void TGeneradorModelosConstructivosFormulario::FijaIntensidad(int fila, float tm2) {
    if (fila > CargasAdvColumnGrid->Filas()) CargasAdvColumnGrid->FijaFilas(fila);
    CargasAdvColumnGrid->FijaCelda(cIntensidad, fila, TextoIntensidad(tm2));
}

// Puts a model's general data into the page, replacing what was there. The service class is stored
// from 1 and the list counts from 0, with values outside 1 to 3 brought to the nearest end.
void TGeneradorModelosConstructivosFormulario::MuestraGenerales(const TDatosGeneralesGenerador& g) {
    MaterialwwDBComboBox->FijaValor(std::to_string(g.CodigoMaterial));
    ClaseServicioComboBox->setCurrentIndex(std::clamp(g.ClaseServicio - 1, 0, 2));
    FlechaActivaComboBox->setEditText(QString::number(g.FlechaActiva));
    FlechaPermanenteComboBox->setEditText(QString::number(g.FlechaPermanente));
    PandeoPlanoEdit->setText(AQString(Numero(g.PandeoPlano)));
    PandeoTransversalEdit->setText(AQString(Numero(g.PandeoTransversal)));
    VuelcoEdit->setText(AQString(Numero(g.LongitudVuelco)));
    auto* r = CargasAdvColumnGrid;
    // Opens a batch of changes that FinActualizacion closes at the end; a return added between the
    // two would leave it open.
    r->IniciaActualizacion();
    // Going through zero rows drops the previous rows before the new ones are made. The count then
    // leaves one row more than the loads, for the user to type in another.
    r->FijaFilas(0);
    r->FijaFilas(g.NumeroCargas + 1);
    for (int i = 1; i <= r->Filas(); ++i) {
        // The generator may have hidden this row for an earlier choice. Qt counts rows from 0
        // here, while the grid's own cell calls count from 1.
        r->setRowHidden(i - 1, false);
        r->FijaCelda(cNumero, i, std::to_string(i));
        // The data arrays are used from slot 1 to MaximoCargasGenerador - 1; the spare row may
        // fall past that and must not index them.
        if (i >= MaximoCargasGenerador) continue;
        r->FijaCelda(cDescripcion, i, g.Descripciones[i]);
        // The spare row gets an empty text instead of "0", so it reads as unfilled.
        r->FijaCelda(cIntensidad, i, i <= g.NumeroCargas ? TextoIntensidad(g.Intensidades[i]) : "");
        r->FijaCeldaCodigo(cDuracion, i, g.Duraciones[i]);
        r->FijaCeldaCodigo(cCategoria, i, g.Categorias[i]);
    }
    r->FinActualizacion();
}

// The reverse of MuestraGenerales: collects the page into the model's data, with loads turned back
// into t/m².
void TGeneradorModelosConstructivosFormulario::LeeGenerales(TDatosGeneralesGenerador& g) const {
    g.CodigoMaterial = TextoAEntero(MaterialwwDBComboBox->Valor());
    g.ClaseServicio = ClaseServicioComboBox->currentIndex() + 1;
    g.PandeoPlano = TextoAReal(Texto(PandeoPlanoEdit));
    g.PandeoTransversal = TextoAReal(Texto(PandeoTransversalEdit));
    g.LongitudVuelco = TextoAReal(Texto(VuelcoEdit));
    g.FlechaActiva = TextoAEntero(DeQString(FlechaActivaComboBox->currentText()));
    g.FlechaPermanente = TextoAEntero(DeQString(FlechaPermanenteComboBox->currentText()));
    // The rows, whether shown or hidden: the combinations take ψ0 by their categories.
    const auto* r = CargasAdvColumnGrid;
    // The cap keeps the loop inside the arrays, whose slot 0 is not used; rows beyond it are left
    // out.
    g.NumeroCargas = std::min(r->Filas(), MaximoCargasGenerador - 1);
    for (int i = 1; i <= g.NumeroCargas; ++i) {
        g.Descripciones[i] = Recorta(r->Celda(cDescripcion, i));
        g.Intensidades[i] = Intensidad(i);
        g.Duraciones[i] = static_cast<int>(r->Codigo(cDuracion, i));
        g.Categorias[i] = static_cast<int>(r->Codigo(cCategoria, i));
    }
}

// Writes the chosen model's values into its page. Span and slope come from the shared climatic
// record and the rest from the model itself. The floor falls to the default and is left as it is.
void TGeneradorModelosConstructivosFormulario::LlenaPagina() {
    auto fija = [this](const char* campo, double v) {
        // A field that this type's page lacks is skipped without a message.
        if (QLineEdit* e = EditModelo(tipo_, campo)) e->setText(AQString(Numero(v)));
    };
    const TAccionesClimaticas& a = *acciones_;
    switch (tipo_) {
    case tParecillo:
        fija("Luz", a.LUZTRANSVERSAL), fija("Angulo", a.PENDIENTEFALDON);
        fija("Canto", parecillo_->Canto), fija("Ancho", parecillo_->Ancho), fija("Separacion", parecillo_->Separacion);
        break;
    case tVigaADosAguas:
        fija("Luz", a.LUZTRANSVERSAL), fija("CantoMenor", dosAguas_->CantoMenor);
        fija("CantoMayor", dosAguas_->CantoMayor), fija("Ancho", dosAguas_->Ancho);
        fija("Separacion", dosAguas_->Separacion);
        break;
    case tVigaCurva:
        fija("Luz", a.LUZTRANSVERSAL), fija("Angulo", a.PENDIENTEFALDON), fija("Canto", curva_->Canto);
        fija("Ancho", curva_->Ancho), fija("Separacion", curva_->Separacion), fija("LuzRecta", curva_->LuzRecta);
        fija("EspesorLamina", curva_->EspesorLamina);
        break;
    case tCerchaEspanola: {
        const TCerchaEspanola& c = *cercha_;
        fija("AnchoTirante", c.AnchoTirante), fija("CantoTirante", c.CantoTirante), fija("AnchoPar", c.AnchoPar);
        fija("CantoPar", c.CantoPar), fija("AnchoPendolon", c.AnchoPendolon), fija("CantoPendolon", c.CantoPendolon);
        fija("AnchoTornapunta", c.AnchoTornapunta), fija("CantoTornapunta", c.CantoTornapunta);
        fija("Luz", a.LUZTRANSVERSAL), fija("AlturaNudoPendolon", c.AlturaNudoPendolon);
        fija("AlturaNudoPar", c.AlturaNudoPar), fija("LongitudArriostramiento", c.LongitudArriostramiento);
        fija("Separacion", c.Separacion), fija("Angulo", a.PENDIENTEFALDON);
        break;
    }
    case tCorrea:
        fija("Angulo", a.PENDIENTEFALDON), fija("Canto", correa_->Canto), fija("Ancho", correa_->Ancho);
        fija("Tirantillas", correa_->Tirantillas), fija("Luz", a.LUZTRANSVERSAL);
        fija("Separacion", correa_->Separacion);
        PosicionCorreaComboBox->setCurrentIndex(correa_->Posicion);
        break;
    default: break;
    }
}

// Reads the element page into the model and the shared record, then lets the model judge the
// result. Returns false after showing its complaint, and the wizard stays on the page. The values
// are already stored by then; the next attempt overwrites them.
bool TGeneradorModelosConstructivosFormulario::LeePagina() {
    auto valor = [this](const char* campo) {
        const QLineEdit* e = EditModelo(tipo_, campo);
        return e ? TextoAReal(Texto(e)) : 0.0f;
    };
    TAccionesClimaticas& a = *acciones_;
    a.PENDIENTEFALDON = TextoAReal(Texto(EditModelo(tParecillo, "Angulo")));
    a.LUZTRANSVERSAL = valor("Luz");
    switch (tipo_) {
    case tForjado:
        forjado_->Canto = valor("Canto"), forjado_->Ancho = valor("Ancho"), forjado_->Separacion = valor("Separacion");
        break;
    case tParecillo:
        a.PENDIENTEFALDON = valor("Angulo");
        parecillo_->Canto = valor("Canto"), parecillo_->Ancho = valor("Ancho");
        parecillo_->Separacion = valor("Separacion");
        break;
    case tVigaADosAguas:
        dosAguas_->CantoMenor = valor("CantoMenor"), dosAguas_->CantoMayor = valor("CantoMayor");
        dosAguas_->Ancho = valor("Ancho"), dosAguas_->Separacion = valor("Separacion");
        // This page has no slope field, so the angle comes from the beam's geometry. The depths
        // and the span have to be stored first, and the guard leaves the calculation out for a
        // span of zero or less.
        if (a.LUZTRANSVERSAL > 0) a.PENDIENTEFALDON = static_cast<float>(dosAguas_->AnguloVertice());
        break;
    case tVigaCurva:
        a.PENDIENTEFALDON = valor("Angulo");
        curva_->Canto = valor("Canto"), curva_->Ancho = valor("Ancho"), curva_->Separacion = valor("Separacion");
        curva_->LuzRecta = valor("LuzRecta"), curva_->EspesorLamina = valor("EspesorLamina");
        break;
    case tCerchaEspanola: {
        TCerchaEspanola& c = *cercha_;
        a.PENDIENTEFALDON = valor("Angulo");
        c.AnchoTirante = valor("AnchoTirante"), c.CantoTirante = valor("CantoTirante");
        c.AnchoPar = valor("AnchoPar"), c.CantoPar = valor("CantoPar");
        c.AnchoPendolon = valor("AnchoPendolon"), c.CantoPendolon = valor("CantoPendolon");
        c.AnchoTornapunta = valor("AnchoTornapunta"), c.CantoTornapunta = valor("CantoTornapunta");
        c.AlturaNudoPendolon = valor("AlturaNudoPendolon"), c.AlturaNudoPar = valor("AlturaNudoPar");
        c.LongitudArriostramiento = valor("LongitudArriostramiento"), c.Separacion = valor("Separacion");
        break;
    }
    case tCorrea:
        a.PENDIENTEFALDON = valor("Angulo");
        correa_->Canto = valor("Canto"), correa_->Ancho = valor("Ancho"), correa_->Separacion = valor("Separacion");
        correa_->Tirantillas = static_cast<int>(valor("Tirantillas"));
        // Index 1, "Vertical", is stored as 1; index 0, or no selection, as 0.
        correa_->Posicion = static_cast<std::uint8_t>(PosicionCorreaComboBox->currentIndex() == 1);
        break;
    }
    // A typo would build a section of 0 mm or a span of nothing: say which field.
    const std::string queja = Modelo(tipo_).Comprueba();
    if (!queja.empty()) {
        plataforma::Notificacion().Muestra("", queja, plataforma::TipoMensaje::Aviso);
        return false;
    }
    return true;
}

// Loads the chosen type's model and shows it. Defaults go in first so that a saved text, if there
// is one, is read over them. Since this runs each time the type page is left, changes made on a
// non-floor element page are lost by going back to the type and forward again, but not by going
// back from the general page.
void TGeneradorModelosConstructivosFormulario::Prepara() {
    TClaseBasicaModelosConstructivos& m = Modelo(tipo_);
    m.AsignaValoresPorDefecto();
    for (QLineEdit* e : {PandeoPlanoEdit, PandeoTransversalEdit}) {
        e->setEnabled(false);
        e->setStyleSheet("background: silver;");
    }
    if (!texto_.empty()) m.Lee(texto_);
    if (tipo_ == tCerchaEspanola) {
        // The lateral buckling length is locked for the truss alone, so the lock has to be undone
        // when another type is chosen.
        VuelcoEdit->setEnabled(false);
        VuelcoEdit->setStyleSheet("background: silver;");
        MuestraGenerales(curva_->Datos);  // the truss has no load rows of its own
    } else {
        MuestraGenerales(m.Datos);
    }
    // The floor takes no snow or wind, so it loses the generator button; the other types have
    // their pages filled.
    if (tipo_ == tForjado) GeneradorAccionesClimaticas->hide();
    else LlenaPagina();
}

// Moves the wizard on according to the page shown: the type page prepares the model, an element
// page is read and checked, and the general page builds the structure and closes the form with
// mrOk. A failed check returns before anything is added to the history or built.
void TGeneradorModelosConstructivosFormulario::SiguienteButtonClick() {
    const int pagina = PageControl1->currentIndex();
    if (pagina == 0) {
        // Clears the state left by an earlier choice, namely the truss's locked edits and the
        // floor's hidden button. It must come before Prepara, which locks and hides again what the
        // new type requires.
        for (QLineEdit* e : {PandeoPlanoEdit, PandeoTransversalEdit, VuelcoEdit}) {
            e->setEnabled(true);
            e->setStyleSheet("");
        }
        GeneradorAccionesClimaticas->show();
        tipo_ = TipoRadioGroup->checkedId() + 1;
        Prepara();
        historial_.push_back(pagina);
        // Types 1 to 6 live at stack indices 2 to 7.
        MuestraPagina(tipo_ + 1);
    } else if (pagina >= 2) {
        if (!LeePagina()) return;
        TDatosGeneralesGenerador& g = Modelo(tipo_).Datos;
        g.FlechaActiva = TextoAEntero(DeQString(FlechaActivaComboBox->currentText()));
        g.FlechaPermanente = TextoAEntero(DeQString(FlechaPermanenteComboBox->currentText()));
        g.PandeoPlano = TextoAReal(Texto(PandeoPlanoEdit));
        g.PandeoTransversal = TextoAReal(Texto(PandeoTransversalEdit));
        g.LongitudVuelco = TextoAReal(Texto(VuelcoEdit));
        if (tipo_ != tForjado) {
            // DB SE-AE Table 3.1: roofs for maintenance only, 1 kN/m² on plan, reduced with the pitch, per m² of slope.
            const double alfa = acciones_->PENDIENTEFALDON;
            // 0.1 t/m² is 1 kN/m². At 10° with a coefficient of 1 the result is 0.1 × 0.985 =
            // 0.0985 t/m², shown as 0.985 kN/m². The row is rewritten on each pass through an
            // element page, so a figure typed there by hand does not survive going back and
            // forward.
            mantenimiento_ = static_cast<float>(0.1 * norma::CoeficienteMantenimiento(alfa) * std::cos(alfa * kGrado));
            FijaIntensidad(fMantenimiento, mantenimiento_);
        }
        historial_.push_back(pagina);
        MuestraPagina(1);
    } else {
        // Material and service class go into the shared record before the check, so that the model
        // is judged with the final choices of this page.
        acciones_->CodigoMaterial = TextoAEntero(MaterialwwDBComboBox->Valor());
        acciones_->ClaseServicio = ClaseServicioComboBox->currentIndex() + 1;
        if (!Modelo(tipo_).Comprueba().empty()) {
            plataforma::Notificacion().Muestra("", Modelo(tipo_).Comprueba(), plataforma::TipoMensaje::Aviso);
            return;
        }
        Construye();
        FijaResultadoModal(plataforma::mrOk);
    }
}

// Returns to the page recorded last and forgets it. Pages are only shown, not prepared again, so
// their fields keep what was typed.
void TGeneradorModelosConstructivosFormulario::AnteriorButtonClick() {
    if (historial_.empty()) return;
    MuestraPagina(historial_.back());
    historial_.pop_back();
}

// Builds the structure from the grid: load cases first, then the general data into the model, and
// last the model's own generation, which receives both the structure with its cases and the loads.
void TGeneradorModelosConstructivosFormulario::Construye() {
    TTodaLaEstructura& e = *estructura_;
    e.Inicializa();
    // Adds one load case from a grid row, taking its description, duration and category. The
    // case's value stays 0, since the intensities travel separately in R.
    auto caso = [&](int numero, int fila) {
        THipotesisCarga h;
        h.NUMERO = numero;
        h.DESCRIPCION = Recorta(CargasAdvColumnGrid->Celda(cDescripcion, fila)).substr(0, 50);
        h.DURACION = static_cast<int>(CargasAdvColumnGrid->Codigo(cDuracion, fila));
        h.CATEGORIA = static_cast<int>(CargasAdvColumnGrid->Codigo(cCategoria, fila));
        h.VALOR = 0;
        e.AnadeHipotesis(&h);
    };
    if (tipo_ == tForjado) {
        // Each row with a description becomes a case under its own row number, so blank rows leave
        // gaps: rows 1, 2 and 4 give cases 1, 2 and 4.
        for (int fila = 1; fila <= CargasAdvColumnGrid->Filas(); ++fila)
            if (!Recorta(CargasAdvColumnGrid->Celda(cDescripcion, fila)).empty()) caso(fila, fila);
    } else {
        // A roof has five cases numbered without gaps: rows 1 to 4 give cases 1 to 4 and row 9
        // gives case 5. The other rows create no case, but their intensities still reach the model
        // through R.
        const int filas[] = {1, 2, 3, 4, 9};
        for (int i = 0; i < 5; ++i) caso(i + 1, filas[i]);
    }
    TCargasModelo R{};
    // R is indexed by grid row from 1, with slot 0 left at zero.
    for (int i = 1; i <= kFilas; ++i) R[i] = Intensidad(i);
    TClaseBasicaModelosConstructivos& m = Modelo(tipo_);
    LeeGenerales(m.Datos);
    m.GeneraEstructura(e, R);
}

// The code's snow and wind on the roof models: DB SE-AE 3.5 (snow μ·sk on
// plan, per m² of slope ×cos α) and 3.3 (qb·ce(z) by the zone coefficients of
// Annex D, 10 m² values); loads in t/m² with 1 kN = 0.1 t, as the unit system.
void TGeneradorModelosConstructivosFormulario::GeneradorAccionesClimaticasClick() {
    // The angle in degrees is kept apart because the copy edited in the dialog holds its slope in
    // percent; the formulas below need the degrees.
    const double alfa = acciones_->PENDIENTEFALDON;
    permanente_ = 0.07f;
    // The dialog works on the structure's own copy, so neither cancelling nor accepting changes
    // the record shared by the models.
    estructura_->AccionesClimaticas->Copia(*acciones_);
    // The form takes the slope in percent and the span of the hall.
    TAccionesClimaticas& r = *estructura_->AccionesClimaticas;
    // A slope of 10° becomes tan 10° × 100 = 17.63 %.
    r.PENDIENTEFALDON = static_cast<float>(std::tan(alfa * kGrado) * 100);
    // Cancelling leaves the load rows as they were.
    if (MuestraAccionesClimaticas(*estructura_) != plataforma::mrOk) return;
    const auto nieve = norma::NieveTerreno(std::to_string(r.ZONANIEVE), r.ALTITUDNIEVE);
    // When no ground snow value is found for the zone and altitude, the snow load becomes 0 and
    // its row is hidden below.
    const double sk = nieve ? nieve->sk : 0;
    // Dividing by 10 turns kN/m² into t/m². With a shape coefficient of 1, sk = 0.6 and 10°, the
    // load is 0.6 × 0.985 / 10 = 0.0591 t/m², shown as 0.591 kN/m².
    const double s = norma::CoeficienteForma(alfa) * sk * std::cos(alfa * kGrado) / 10;
    const double w = r.PresionBasicaViento() * norma::CoeficienteExposicion(r.GRADOASPEREZA, r.ALTURACUMBRERA);
    // The zones F to J: pressure (down on the roof) and suction.
    double presion[5] = {}, succion[5] = {};
    if (tipo_ == tParecillo) {
        // The corner and the edge to windward are covered by one value, the larger, stored under
        // G; the F pressure stays at zero.
        presion[1] = std::max(norma::EsquinaBarlovento(alfa).maximo, norma::BordeBarlovento(alfa).maximo);
        presion[2] = norma::FaldonBarlovento(alfa).maximo;
        succion[0] = norma::EsquinaOpuesta(alfa).minimo;
        succion[1] = norma::BordeOpuesto(alfa).minimo;
        succion[2] = norma::FaldonOpuesto(alfa).minimo;
    } else {
        presion[1] = std::max(norma::EsquinaBarlovento(alfa).maximo, norma::BordeBarlovento(alfa).maximo);
        presion[2] = norma::FaldonBarlovento(alfa).maximo;
        presion[3] = norma::FaldonSotavento(alfa).maximo;
        presion[4] = norma::BordeSotavento(alfa).maximo;
        succion[3] = norma::CubiertaLongitudinal(alfa, false).H;
    }
    if (r.TIPOHUECOS != 0) {
        // Net pressure cpe − cpi: the inside suction adds to the pressures, the inside pressure to the suctions.
        if (auto i = norma::PresionInterior('M', r.RelacionAlturaLuz())) {
            for (int k = 0; k < 5; ++k) {
                // Slot 0 is adjusted only when it already has a value, so an unused F row stays at
                // zero and gets hidden; the other zones take the inside coefficient even from
                // zero. For example, 0.2 with an inside minimum of -0.3 becomes 0.5, and -0.6 with
                // an inside maximum of 0.2 becomes -0.8.
                if (k > 0 || presion[k] != 0) presion[k] -= i->minimo;
                if (k > 0 || succion[k] != 0) succion[k] -= i->maximo;
            }
        }
    }
    // Snow above 1000 m is a medium-term action of its own category (DB SE Table 4.2).
    CargasAdvColumnGrid->FijaCeldaCodigo(cCategoria, fNieve, CategoriaNieve(r.ALTITUDNIEVE));
    // Codes 3 and 4 are Media and Corta in the duration list; exactly 1000 m already counts as
    // Media.
    CargasAdvColumnGrid->FijaCeldaCodigo(cDuracion, fNieve, r.ALTITUDNIEVE >= 1000 ? 3 : 4);
    // Rows hidden by an earlier run may receive a load this time, so they are shown again before
    // the zeros are sorted out.
    for (int i = 1; i <= CargasAdvColumnGrid->Filas(); ++i) CargasAdvColumnGrid->setRowHidden(i - 1, false);
    FijaIntensidad(fPermanente, permanente_);
    FijaIntensidad(fMantenimiento, mantenimiento_);
    FijaIntensidad(fNieve, static_cast<float>(s));
    // Each zone has a pair of rows, at the same offset from the first pressure row and from the
    // first suction row.
    for (int k = 0; k < 5; ++k) {
        FijaIntensidad(fPresionF + k, static_cast<float>(w * presion[k]));
        FijaIntensidad(fSuccionF + k, static_cast<float>(w * succion[k]));
    }
    // Hides the rows without load, the blank spare one included. They keep their texts and
    // categories, and LeeGenerales and Construye still read them. The test works on the displayed
    // text, so a load that rounds to 0 there is hidden too.
    for (int i = CargasAdvColumnGrid->Filas(); i >= 1; --i)
        if (Intensidad(i) == 0) CargasAdvColumnGrid->setRowHidden(i - 1, true);
}

// Formats t/m² in the user's unit, with three decimals in kN/m² and two in kg/m²: 0.0591 gives
// "0.591" or "59.1". Intensidad reads this text back, so the rounding done here is carried into
// the structure.
std::string TGeneradorModelosConstructivosFormulario::TextoIntensidad(float tm2) const {
    return plataforma::FormateaNumero(f_ == 10 ? "0.###" : "0.##", tm2 * f_);
}
