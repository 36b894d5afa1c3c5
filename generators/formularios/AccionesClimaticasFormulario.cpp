/*
 * Loads the climatic record of the structure into the widgets, lets the user change them freely,
 * and writes them back in one go. The constructor builds and names the widgets, connects the
 * signals and ends with FormCreate, which fills them from the record. Button1Click goes the other
 * way: it parses and checks the edits first and assigns to the record only after the last check
 * has passed. Several combo boxes map a record field to an item index, so the item order and the
 * offsets used in FormCreate and Button1Click must change together.
 */
#include "generators/formularios/AccionesClimaticasFormulario.h"

#include "generators/CargasNormaCTE.h"
#include "generators/formularios/ComboValores.h"
#include "generators/formularios/DibujoNave.h"
#include "model/Estructura.h"
#include "model/Geometria.h"
#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/Unidades.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "tools/Asignacionesespeciales.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

using plataforma::AQString;
using plataforma::DeQString;

namespace {

constexpr char kTitulo[] = "Acciones Climáticas";

std::string Texto(const QLineEdit* e) { return DeQString(e->text()); }

// A number typed in a form: the whole text, "," or "." as the decimal mark.
std::optional<double> Numero(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    // Only spaces are trimmed, at both ends; a tab or other character stays in the text and makes
    // the parse fail.
    size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    // For a text of nothing but spaces i equals the size, which substr accepts, giving the empty
    // string refused below.
    t = t.substr(i);
    // Every comma becomes a point, so grouped digits are refused instead of misread: "1.234,5"
    // turns into "1.234.5", where the parse stops at the second point.
    for (char& c : t)
        if (c == ',') c = '.';
    double v = 0;
    // from_chars ignores the locale, so the point is the decimal mark on any machine. It takes no
    // leading plus sign: "+5" is refused.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The pointer test demands that the whole text was used, so "12abc" is no number. The finite
    // test is needed because from_chars also accepts "inf" and "nan".
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Items keep the order of the list. Callers store or compare the item index for most of these
// boxes, so reordering a list changes the meaning of stored records.
QComboBox* Combo(QWidget* padre, const char* nombre, std::initializer_list<const char*> elementos) {
    auto* c = new QComboBox(padre);
    c->setObjectName(nombre);
    for (const char* e : elementos) c->addItem(AQString(e));
    return c;
}

QLineEdit* Edit(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setMaximumWidth(90);
    return e;
}

// Hands the button group back through `grupo`; the group is a child of the returned box and is
// deleted with it.
QGroupBox* Radios(QWidget* padre, const char* titulo, const char* nombre, QButtonGroup*& grupo,
                  std::initializer_list<const char*> opciones) {
    auto* g = new QGroupBox(AQString(titulo), padre);
    // The box takes the name with "Box" added, so that the plain name stays free for the button
    // group.
    g->setObjectName(std::string(nombre).append("Box").c_str());
    grupo = new QButtonGroup(g);
    grupo->setObjectName(nombre);
    auto* l = new QVBoxLayout(g);
    int i = 0;
    for (const char* o : opciones) {
        auto* r = new QRadioButton(AQString(o), g);
        // The ids are given explicitly as 0, 1, 2 in list order, since they are stored in the
        // record and passed to CargaMantenimiento. Without an id Qt would hand out negative ones.
        grupo->addButton(r, i++);
        l->addWidget(r);
    }
    return g;
}

}  // namespace

// An option outside 0 to 2 gives no load; this covers −1, the id a button group reports when
// nothing is checked.
float TAccionesClimaticasFormulario::CargaMantenimiento(int opcion) {
    constexpr float kCargas[] = {0, 0.04f, 0.10f};
    return opcion >= 0 && opcion < 3 ? kCargas[opcion] : 0;
}

// The structure and the units are held by reference and must outlive the form. Nothing in the
// structure is written here. The widgets get a Qt parent, directly or when a layout or the page
// stack takes them, so they need no explicit deletion.
TAccionesClimaticasFormulario::TAccionesClimaticasFormulario(QWidget* propietario, TTodaLaEstructura& estructura,
                                                             const TUnidades& unidades, std::string carpetaTablas)
    : Formulario(propietario), estructura_(estructura), unidades_(unidades), carpetaTablas_(std::move(carpetaTablas)) {
    setObjectName("TAccionesClimaticasFormulario");
    FijaTitulo(kTitulo);

    // The sketch with its dimension lines and the geometry edits around it.
    auto* dibujo = new TDibujoNave(this);
    dibujo->setObjectName("DibujoNave");
    LuzTransversalEdit = Edit(this, "LuzTransversalEdit");
    LuzLongitudinalEdit = Edit(this, "LuzLongitudinalEdit");
    AlturaParedEdit = Edit(this, "AlturaParedEdit");
    AlturaCumbreraEdit = Edit(this, "AlturaCumbreraEdit");
    PendienteFaldonEdit = Edit(this, "PendienteFaldonEdit");
    // Created without a parent; it gets its owner when it is added to the row `arriba` further
    // down.
    auto* geometria = new QFormLayout;
    geometria->addRow(AQString("Luz (m.):"), LuzTransversalEdit);
    geometria->addRow(AQString("Luz Long."), LuzLongitudinalEdit);
    geometria->addRow(AQString("Altura (m.):"), AlturaParedEdit);
    geometria->addRow(AQString("Alt. Cumbrera (m.):"), AlturaCumbreraEdit);
    geometria->addRow(AQString("Pendiente faldón (%) :"), PendienteFaldonEdit);
    GenerarDatosGeometriaButton = new plataforma::Boton("Generar Datos Geometría", this);
    GenerarDatosGeometriaButton->setObjectName("GenerarDatosGeometriaButton");
    // Keeps the button from taking the default role when it has the focus in a Qt dialog, so that
    // Enter stays with Aceptar.
    GenerarDatosGeometriaButton->setAutoDefault(false);
    geometria->addRow(GenerarDatosGeometriaButton);
    GenerarHipotesisCheckBox = new QCheckBox(AQString("Generar hipótesis y combinaciones"), this);
    GenerarHipotesisCheckBox->setObjectName("GenerarHipotesisCheckBox");
    // Checked although hidden: Button1Click looks only at the check mark, so the load cases are
    // also written when the box was never shown. FormCreate shows it when the structure already
    // has nodes, where the user may prefer to leave the existing cases alone.
    GenerarHipotesisCheckBox->setChecked(true);
    GenerarHipotesisCheckBox->setVisible(false);
    geometria->addRow(GenerarHipotesisCheckBox);

    // Page 1: snow, wind, maintenance (and the openings, kept hidden: the hall is taken as closed).
    auto* pagina1 = new QWidget;
    auto* nieve = new QGroupBox(AQString("Nieve"), pagina1);
    // The record counts zones from 1 and the box from 0: "Zona 3" is index 2 and is stored as 3.
    // The roughness grades below work the same way.
    ZonaNievewwDBComboBox =
        Combo(nieve, "ZonaNievewwDBComboBox", {"Zona 1", "Zona 2", "Zona 3", "Zona 4", "Zona 5", "Zona 6", "Zona 7"});
    AltitudNieveEdit = Edit(nieve, "AltitudNieveEdit");
    auto* ln = new QFormLayout(nieve);
    ln->addRow(AQString("Zona"), ZonaNievewwDBComboBox);
    ln->addRow(AQString("Altitud (m.)"), AltitudNieveEdit);
    auto* viento = new QGroupBox(AQString("Viento"), pagina1);
    GradoAsperezawwDBComboBox =
        Combo(viento, "GradoAsperezawwDBComboBox", {"Grado I", "Grado II", "Grado III", "Grado IV", "Grado V"});
    // Unlike the zone and the roughness, this index is stored as it is: "Zona A" is 0.
    VelocidadVientowwDBComboBox = Combo(viento, "VelocidadVientowwDBComboBox", {"Zona A", "Zona B", "Zona C"});
    auto* lv = new QFormLayout(viento);
    lv->addRow(AQString("Aspereza"), GradoAsperezawwDBComboBox);
    lv->addRow(AQString("Velocidad"), VelocidadVientowwDBComboBox);
    lv->addRow(new QLabel(AQString("Se considera la construcción sin grandes huecos"), viento));
    MantenimientoGroupBox = Radios(pagina1, "Mantenimiento", "MantenimientoRadioGroup", MantenimientoRadioGroup,
                                   {"Sin mantenimiento", "Cubierta ligera ", "Otras Cubiertas"});
    HuecosGroupBox = Radios(pagina1, "Huecos en la edificación", "HuecosRadioGroup", HuecosRadioGroup,
                            {"Sin Huecos", "Con huecos", "Con huecos (Valores máximos)"});
    // While this box is hidden, HuecosRadioGroupClick keeps the percentages hidden too. The stored
    // type of openings still passes through the hidden radio buttons and back to the record.
    HuecosGroupBox->setVisible(false);
    PorcentajesHuecosGroupBox = new QGroupBox(pagina1);
    PorcentajesHuecosGroupBox->setObjectName("PorcentajesHuecosGroupBox");
    auto porcentajes = [&](const char* nombre) {
        auto* c = new QComboBox(PorcentajesHuecosGroupBox);
        c->setObjectName(nombre);
        // Eleven items in steps of ten. The record holds the item index and not the percentage:
        // "30 %" is stored as 3.
        for (int p = 0; p <= 100; p += 10) c->addItem(QString::number(p) + " %");
        return c;
    };
    BarloventowwDBComboBox = porcentajes("BarloventowwDBComboBox");
    SotaventowwDBComboBox = porcentajes("SotaventowwDBComboBox");
    FrontalwwDBComboBox = porcentajes("FrontalwwDBComboBox");
    auto* lp = new QFormLayout(PorcentajesHuecosGroupBox);
    lp->addRow(AQString("Barlovento"), BarloventowwDBComboBox);
    lp->addRow(AQString("Sotavento"), SotaventowwDBComboBox);
    lp->addRow(AQString("Frontal"), FrontalwwDBComboBox);
    PorcentajesHuecosGroupBox->setVisible(false);
    auto* l1 = new QGridLayout(pagina1);
    l1->addWidget(nieve, 0, 0);
    l1->addWidget(viento, 0, 1);
    l1->addWidget(MantenimientoGroupBox, 1, 0);
    l1->addWidget(HuecosGroupBox, 1, 1);
    l1->addWidget(PorcentajesHuecosGroupBox, 2, 1);

    // Page 2: purlins and other data.
    auto* pagina2 = new QWidget;
    auto* correas = new QGroupBox(AQString("Correas"), pagina2);
    MaterialwwDBComboBox = new TComboValores(correas);
    MaterialwwDBComboBox->setObjectName("MaterialwwDBComboBox");
    TipoSeccionwwDBComboBox = new TComboValores(correas);
    TipoSeccionwwDBComboBox->setObjectName("TipoSeccionwwDBComboBox");
    // Here the item text itself is the stored number, the denominator of the deflection limit:
    // "250" stands for 1/250. New limits can therefore be added without regard to their position.
    FlechaTotalwwDBComboBox = Combo(correas, "FlechaTotalwwDBComboBox", {"200", "250", "300"});
    FlechaActivawwDBComboBox = Combo(correas, "FlechaActivawwDBComboBox", {"200", "250", "300"});
    auto* lc = new QFormLayout(correas);
    lc->addRow(AQString("Material"), MaterialwwDBComboBox);
    lc->addRow(AQString("Tipo sección"), TipoSeccionwwDBComboBox);
    lc->addRow(AQString("Flecha Total 1/"), FlechaTotalwwDBComboBox);
    lc->addRow(AQString("Flecha Activa 1/"), FlechaActivawwDBComboBox);
    auto* otros = new QGroupBox(AQString("Otros datos"), pagina2);
    PesoMaterialCubiertawwDBComboBox = new TComboValores(otros);
    PesoMaterialCubiertawwDBComboBox->setObjectName("PesoMaterialCubiertawwDBComboBox");
    // A weight outside the list may be typed, so Button1Click reads the text of the box and not
    // the value of a chosen item.
    PesoMaterialCubiertawwDBComboBox->setEditable(true);
    PosicionPorticowwDBComboBox = Combo(otros, "PosicionPorticowwDBComboBox", {"Inicial / Final", "Tipo"});
    NumeroVanoswwDBComboBox = new QComboBox(otros);
    NumeroVanoswwDBComboBox->setObjectName("NumeroVanoswwDBComboBox");
    // The index is one less than the number of spans: the item "4" has index 3.
    for (int i = 1; i <= 13; ++i) NumeroVanoswwDBComboBox->addItem(QString::number(i));
    auto* lo = new QFormLayout(otros);
    lo->addRow(AQString("Peso mat. cubierta"), PesoMaterialCubiertawwDBComboBox);
    lo->addRow(AQString("Posición pórtico"), PosicionPorticowwDBComboBox);
    lo->addRow(AQString("Nº Vanos"), NumeroVanoswwDBComboBox);
    auto* l2 = new QHBoxLayout(pagina2);
    l2->addWidget(correas);
    l2->addWidget(otros);

    // addWidget makes the stack the owner of both pages, which were created without a parent.
    // SiguienteButtonClick relies on the order 0 and 1 given here.
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName("PageControl");
    PageControl->addWidget(pagina1);
    PageControl->addWidget(pagina2);

    CancelarButton = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    CancelarButton->setObjectName("CancelarButton");
    SiguienteButton = new plataforma::Boton("Siguiente", this);
    SiguienteButton->setObjectName("SiguienteButton");
    SiguienteButton->setAutoDefault(false);
    // The button carries mrOk, but Button1Click decides the outcome: it sets mrNone when a value
    // is refused and mrOk once the record is written.
    AceptarButton = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    AceptarButton->setObjectName("AceptarButton");
    AceptarButton->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CancelarButton);
    botones->addWidget(SiguienteButton);
    botones->addWidget(AceptarButton);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(dibujo, 1);
    arriba->addLayout(geometria);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(PageControl);
    todo->addLayout(botones);

    connect(AceptarButton, &plataforma::Boton::Click, this, [this] { Button1Click(); });
    connect(SiguienteButton, &plataforma::Boton::Click, this, [this] { SiguienteButtonClick(); });
    connect(GenerarDatosGeometriaButton, &plataforma::Boton::Click, this, [this] { GenerarDatosGeometriaButtonClick(); });
    // idClicked reports clicks only, not setChecked from code, which is why FormCreate calls the
    // handler itself.
    connect(HuecosRadioGroup, &QButtonGroup::idClicked, this, [this] { HuecosRadioGroupClick(); });
    // textChanged also fires for setText, so the tool tip follows the pitch filled in by
    // GenerarDatosGeometriaButtonClick.
    connect(PendienteFaldonEdit, &QLineEdit::textChanged, this, [this] { PendienteFaldonEditChange(); });
    // Must stay last: it uses the widgets, groups and pages created above.
    FormCreate();
}

// Copies the record into the widgets, undoing the offsets and units that Button1Click applies when
// it stores them. The structure must already have its climatic record, as the pointer is used
// without a test.
void TAccionesClimaticasFormulario::FormCreate() {
    const TAccionesClimaticas& a = *estructura_.AccionesClimaticas;
    if (estructura_.TotalNudos() > 0) {
        GenerarHipotesisCheckBox->setVisible(true);
        GenerarHipotesisCheckBox->setChecked(true);
    }
    {
        // The libraries live only inside this block. The combo boxes keep their own copies of the
        // texts and codes, so nothing refers to the libraries afterwards.
        TTodosLosMateriales materiales(1, carpetaTablas_);
        RellenaComboMateriales(*MaterialwwDBComboBox, materiales);
        TTodasLasTablas tablas(carpetaTablas_);
        tablas.BuscaTablas();
        RellenaComboTablas(*TipoSeccionwwDBComboBox, tablas);
    }
    // Needs the filled list, because filling clears the choice. A stored code absent from the
    // library leaves the box without a choice; Valor is then empty and Button1Click keeps the
    // stored code.
    MaterialwwDBComboBox->FijaValor(TextoDeEntero(a.MATERIALCORREAS));
    TipoSeccionwwDBComboBox->FijaValor(TextoDeEntero(a.TIPOSECCIONCORREAS));

    // Factor from kg/m² to the unit shown to the user. Button1Click divides by the same factor, so
    // both places must use the same index.
    const double superficie = unidades_.Factor(6);
    const std::string unidad = unidades_.UnidadCargaSuperficial;
    std::vector<std::string> pesos;
    for (int kg : {5, 7, 10, 15, 20, 25, 30, 40, 50, 100}) {
        // Each line is the text shown, a tab and the bare number. With a factor of 1 the weight 15
        // gives "15", a blank and the unit before the tab, and "15" after it.
        const std::string v = plataforma::FormateaNumero("0.##", kg * superficie);
        pesos.push_back(v + " " + unidad + "\t" + v);
    }
    PesoMaterialCubiertawwDBComboBox->FijaElementos(pesos);
    // Set as text, since the stored weight need not be one of the listed ones. The record is in
    // t/m², hence the 1000: 0.015 with a factor of 1 is shown as 15.
    PesoMaterialCubiertawwDBComboBox->setEditText(
        AQString(plataforma::FormateaNumero("0.##", a.PESOMATERIALCUBIERTA * 1000 * superficie) + " " + unidad));

    auto real = [](QLineEdit* e, double v, const char* mascara) { e->setText(AQString(plataforma::FormateaNumero(mascara, v))); };
    real(LuzTransversalEdit, a.LUZTRANSVERSAL, "0.##");
    real(LuzLongitudinalEdit, a.LUZLONGITUDINAL, "0.##");
    real(AlturaParedEdit, a.ALTURAPAREDES, "0.##");
    real(AlturaCumbreraEdit, a.ALTURACUMBRERA, "0.##");
    real(PendienteFaldonEdit, a.PENDIENTEFALDON, "0.###");
    AltitudNieveEdit->setText(QString::number(a.ALTITUDNIEVE));
    // A stored 0 gives index −1, a box without a choice, and Button1Click turns that back into 0.
    ZonaNievewwDBComboBox->setCurrentIndex(a.ZONANIEVE - 1);
    GradoAsperezawwDBComboBox->setCurrentIndex(a.GRADOASPEREZA - 1);
    VelocidadVientowwDBComboBox->setCurrentIndex(a.VELOCIDADVIENTO);
    // button() returns null for an id that no button has; the group then stays unchecked.
    if (QAbstractButton* b = HuecosRadioGroup->button(a.TIPOHUECOS)) b->setChecked(true);
    // The record already holds the item index, 0 to 10, as a float; it is rounded and not divided
    // by ten.
    BarloventowwDBComboBox->setCurrentIndex(static_cast<int>(std::lround(a.PORCENTAJEHUECOSBARLOVENTO)));
    SotaventowwDBComboBox->setCurrentIndex(static_cast<int>(std::lround(a.PORCENTAJEHUECOSSOTAVENTO)));
    FrontalwwDBComboBox->setCurrentIndex(static_cast<int>(std::lround(a.PORCENTAJEHUECOSFRONTAL)));
    NumeroVanoswwDBComboBox->setCurrentIndex(a.NUMEROVANOSCORREA - 1);
    FlechaTotalwwDBComboBox->setCurrentText(QString::number(a.FLECHATOTALCORREAS));
    FlechaActivawwDBComboBox->setCurrentText(QString::number(a.FLECHAACTIVACORREAS));
    PosicionPorticowwDBComboBox->setCurrentIndex(a.PORTICOINICIALTIPOFINAL);
    // The maintenance choice that gives the stored load; a load of the user's own shows no choice and is kept.
    mantenimientoInicial_ = -1;
    // The tolerance absorbs the rounding of stored floats while keeping 0, 0.04 and 0.10 well
    // apart. A stored 0.04 gives choice 1; a stored 0.05 matches none and leaves −1.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.CARGAMANTENIMIENTO - CargaMantenimiento(i)) < 1e-5f) mantenimientoInicial_ = i;
    // No button has the id −1, so a load of the user's own leaves the three buttons unchecked.
    if (QAbstractButton* b = MantenimientoRadioGroup->button(mantenimientoInicial_)) b->setChecked(true);
    HuecosRadioGroupClick();
    PendienteFaldonEditChange();
    PageControl->setCurrentIndex(0);
}

// Switches between the two pages with one button, whose caption names the way it leads next. From
// page 0 the next index is 1, so the caption becomes "Anterior"; from page 1 it would be 2, so the
// form returns to page 0.
void TAccionesClimaticasFormulario::SiguienteButtonClick() {
    const int siguiente = PageControl->currentIndex() + 1;
    if (siguiente < 2) {
        PageControl->setCurrentIndex(siguiente);
        SiguienteButton->FijaTexto("Anterior");
    } else {
        PageControl->setCurrentIndex(0);
        SiguienteButton->FijaTexto("Siguiente");
    }
}

// The percentages matter only for id 1, "Con huecos". isVisible is also false while the form
// itself is not shown, as during construction.
void TAccionesClimaticasFormulario::HuecosRadioGroupClick() {
    PorcentajesHuecosGroupBox->setVisible(HuecosGroupBox->isVisible() && HuecosRadioGroup->checkedId() == 1);
}

// Fills the edits from the nodes and bars already drawn. It changes no record field; the values
// count only after Aceptar. The longitudinal span is left for the user to type.
void TAccionesClimaticasFormulario::GenerarDatosGeometriaButtonClick() {
    TTodaLaEstructura copia;
    // DaGeometriaNave works on a copy, which keeps its work away from the structure being edited.
    copia.Copia(estructura_);
    TGeometriaNave g;
    // When no hall geometry can be found the edits keep what they had.
    if (!DaGeometriaNave(copia, g)) return;
    LuzTransversalEdit->setText(AQString(plataforma::FormateaNumero("0.##", g.Luz)));
    AlturaParedEdit->setText(AQString(plataforma::FormateaNumero("0.##", g.AlturaParedes)));
    AlturaCumbreraEdit->setText(AQString(plataforma::FormateaNumero("0.##", g.AlturaCumbrera)));
    // The pitch of the rafters themselves: a hall of several spans rises less over its whole width.
    PendienteFaldonEdit->setText(
        AQString(plataforma::FormateaNumero("0.###", std::tan(g.Angulo * std::numbers::pi / 180) * 100)));
}

// Shows the typed percentage as degrees in the tool tip, the inverse of the conversion above: 10 %
// is the arctangent of 0.1, shown as 5.7.
void TAccionesClimaticasFormulario::PendienteFaldonEditChange() {
    // Runs at each keystroke, so an empty or half-typed text counts as 0 instead of raising a
    // message.
    const double p = Numero(Texto(PendienteFaldonEdit)).value_or(0);
    PendienteFaldonEdit->setToolTip(
        AQString(plataforma::FormateaNumero("0.#", std::atan(p / 100) * 180 / std::numbers::pi) + " º sex."));
}

// Works in two stages, checks and then assignments, so that a refused value leaves the whole
// record as it was and not half updated.
void TAccionesClimaticasFormulario::Button1Click() {
    // Every number is checked before anything is stored: a wrong one keeps the form open.
    struct Campo {
        QLineEdit* edit;
        const char* nombre;
        double minimo;
        bool cero;  // the minimum itself is allowed
        std::optional<double> valor;
    };
    // The later code refers to these rows by position, 0 for the span up to 5 for the altitude, so
    // a new row belongs at the end or the indexes must be adjusted.
    Campo campos[] = {
        {LuzTransversalEdit, "Luz", 0, false, {}},          {LuzLongitudinalEdit, "Luz Long.", 0, false, {}},
        {AlturaParedEdit, "Altura", 0, false, {}},          {AlturaCumbreraEdit, "Alt. Cumbrera", 0, false, {}},
        {PendienteFaldonEdit, "Pendiente faldón", 0, true, {}}, {AltitudNieveEdit, "Altitud", 0, true, {}},
    };
    for (Campo& c : campos) {
        c.valor = Numero(Texto(c.edit));
        // A span of 0 is refused because its minimum is excluded, while a pitch or an altitude of
        // 0 passes. The empty test comes first, as the others read the number.
        if (!c.valor || *c.valor < c.minimo || (!c.cero && *c.valor == c.minimo)) {
            plataforma::MuestraMensaje("El valor de \"" + std::string(c.nombre) + "\" (\"" + Texto(c.edit) +
                                           "\") no es válido: debe ser un número " +
                                           (c.cero ? "no negativo." : "mayor que 0."),
                                       kTitulo);
            c.edit->setFocus();
            // mrNone cancels the mrOk of the button, so the form stays open with the focus on the
            // wrong value.
            FijaResultadoModal(plataforma::mrNone);
            return;
        }
    }
    // Equal heights are accepted, which is the flat roof. Both numbers are known to exist once the
    // loop has finished.
    if (*campos[3].valor < *campos[2].valor) {
        plataforma::MuestraMensaje("La altura de cumbrera no puede ser menor que la altura de las paredes.", kTitulo);
        FijaResultadoModal(plataforma::mrNone);
        return;
    }
    std::string peso = DeQString(PesoMaterialCubiertawwDBComboBox->currentText());
    // Cuts the unit off at the first blank, so a list item or the text set by FormCreate leaves
    // its number alone. A bare number has no blank and stays whole.
    if (const size_t blanco = peso.find(' '); blanco != std::string::npos) peso.resize(blanco);
    const std::optional<double> pesoCubierta = Numero(peso);
    if (!pesoCubierta || *pesoCubierta < 0) {
        plataforma::MuestraMensaje("El peso del material de cubierta (\"" + peso + "\") no es un número válido.",
                                   kTitulo);
        FijaResultadoModal(plataforma::mrNone);
        return;
    }

    // The checks end here; from this point the record is written.
    TAccionesClimaticas& a = *estructura_.AccionesClimaticas;
    a.LUZTRANSVERSAL = static_cast<float>(*campos[0].valor);
    a.LUZLONGITUDINAL = static_cast<float>(*campos[1].valor);
    a.ALTURAPAREDES = static_cast<float>(*campos[2].valor);
    a.ALTURACUMBRERA = static_cast<float>(*campos[3].valor);
    a.PENDIENTEFALDON = static_cast<float>(*campos[4].valor);
    // The altitude is kept in whole metres, halves rounded away from zero: 650.5 becomes 651.
    a.ALTITUDNIEVE = static_cast<int>(std::lround(*campos[5].valor));
    a.ZONANIEVE = ZonaNievewwDBComboBox->currentIndex() + 1;
    a.GRADOASPEREZA = GradoAsperezawwDBComboBox->currentIndex() + 1;
    a.VELOCIDADVIENTO = VelocidadVientowwDBComboBox->currentIndex();
    // checkedId is −1 when no button is checked; the record then gets 0, "Sin Huecos".
    a.TIPOHUECOS = std::max(0, HuecosRadioGroup->checkedId());
    a.PORCENTAJEHUECOSBARLOVENTO = static_cast<float>(BarloventowwDBComboBox->currentIndex());
    a.PORCENTAJEHUECOSSOTAVENTO = static_cast<float>(SotaventowwDBComboBox->currentIndex());
    a.PORCENTAJEHUECOSFRONTAL = static_cast<float>(FrontalwwDBComboBox->currentIndex());
    a.NUMEROVANOSCORREA = NumeroVanoswwDBComboBox->currentIndex() + 1;
    a.FLECHATOTALCORREAS = FlechaTotalwwDBComboBox->currentText().toInt();
    a.FLECHAACTIVACORREAS = FlechaActivawwDBComboBox->currentText().toInt();
    a.PORTICOINICIALTIPOFINAL = static_cast<signed char>(PosicionPorticowwDBComboBox->currentIndex());
    // An empty value means that no item is chosen: the stored code is kept, and stoi, which throws
    // on an empty text, is not called.
    if (const std::string m = MaterialwwDBComboBox->Valor(); !m.empty()) a.MATERIALCORREAS = std::stoi(m);
    if (const std::string t = TipoSeccionwwDBComboBox->Valor(); !t.empty()) a.TIPOSECCIONCORREAS = std::stoi(t);
    // The reverse of the conversion in FormCreate, from the shown unit to t/m²: 15 with a factor
    // of 1 is stored as 0.015.
    a.PESOMATERIALCUBIERTA = static_cast<float>(*pesoCubierta * 0.001 / unidades_.Factor(6));
    // The maintenance load changes only when the user picked another choice.
    if (const int m = MantenimientoRadioGroup->checkedId(); m >= 0 && m != mantenimientoInicial_)
        a.CARGAMANTENIMIENTO = CargaMantenimiento(m);

    // Comes after the assignments, so the generators work with the new record. The load cases are
    // written before the combinations that join them.
    if (GenerarHipotesisCheckBox->isChecked()) {
        GeneraHipotesisCargaCTE(estructura_, a.ALTITUDNIEVE);
        // Seven cases make at most 30 combinations: they always fit.
        EscribeCombinacionesCTE(estructura_, a.ALTITUDNIEVE);
    }
    FijaResultadoModal(plataforma::mrOk);
}
