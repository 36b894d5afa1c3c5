/*
 * Builds the main window's small forms and the floating list of load cases. The constructors lay
 * out the widgets and load the current values, and the forms with an Aceptar and Cancelar pair
 * share helpers for that row and for radio groups. Control then runs through button clicks: a
 * handler copies the widgets into a public member or straight into the structure, and the modal
 * result tells the opener whether to use it. Setting that result to mrNone in a handler keeps the
 * form open, which is how the new structure form refuses bad input. The load-case list has no
 * result and only shows what Refresca was last given.
 */
#include "mainwindow/DialogosVentana.h"

#include "model/Estructura.h"
#include "model/Parametros.h"
#include "model/Registro.h"
#include "platform/base/Notificacion.h"
#include "platform/base/Texto1252.h"
#include "platform/ui/Texto.h"

#include <QtGui/QEnterEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <initializer_list>

using plataforma::AQString;

namespace {

// One restraint button: its code as a plane structure uses it, and its caption. ToolButton1Click
// turns the codes that differ in a spatial structure into their longer form.
struct Coaccion {
    int tag;
    const char* nombre;
};
// The position here is the button's position in ToolButton, and both the constructor and
// FormCreate index this table by it, so it needs at least as many entries as that array.
constexpr Coaccion kCoacciones[] = {
    {0, "Nudo libre"}, {111, "Empotramiento"}, {110, "Articulación"}, {10, "Deslizadera horizontal"},
    {100, "Deslizadera vertical"},
};

// The buttons name the restraint under the mouse in the panel.
class BotonCoaccion : public QToolButton {
public:
    BotonCoaccion(TPeticionCoaccionFormulario* f, int tag) : f_(f), tag_(tag) { setMouseTracking(true); }

protected:
    // The base class goes first so the button keeps its own hover behaviour. Nothing clears the
    // panel when the mouse leaves, so the last name stays shown.
    void enterEvent(QEnterEvent* e) override {
        QToolButton::enterEvent(e);
        f_->ToolButton1MouseMove(tag_);
    }

private:
    // Not owned: the form becomes the button's parent through its layout and so outlives it.
    TPeticionCoaccionFormulario* f_;
    int tag_;
};

// Appends the Aceptar and Cancelar row to the form's layout and hands both buttons back through
// the references. They are created without a parent and get one when their row joins `l`, so `l`
// must already belong to the form. A form that has to store or check something connects its own
// handler to `ok` afterwards.
void Botones(QBoxLayout* l, plataforma::Boton*& ok, plataforma::Boton*& cancela) {
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    ok = new plataforma::Boton("Aceptar", nullptr, plataforma::mrOk);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    cancela = new plataforma::Boton("Cancelar", nullptr, plataforma::mrCancel);
    cancela->setObjectName("CancelBtn");
    fila->addWidget(ok);
    fila->addWidget(cancela);
    l->addLayout(fila);
}

// A captioned group of radio buttons, ids from 0 in the order given, the
// first chosen; its box is named as the system names the group.
QButtonGroup* GrupoRadio(QWidget* formulario, QBoxLayout* l, const char* nombre, const char* titulo,
                         std::initializer_list<const char*> opciones, bool horizontal = false) {
    auto* caja = new QGroupBox(AQString(titulo));
    caja->setObjectName(nombre);
    QBoxLayout* lc = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(caja)) : new QVBoxLayout(caja);
    // The group only keeps the buttons exclusive and numbered, and the form owns it; the box owns
    // the buttons themselves.
    auto* grupo = new QButtonGroup(formulario);
    int i = 0;
    for (const char* t : opciones) {
        auto* b = new QRadioButton(AQString(t));
        // The ids are given explicitly because Qt would otherwise hand out negative ones, and
        // Sistema, Opcion and Espacial rely on checkedId being the item's position.
        grupo->addButton(b, i++);
        lc->addWidget(b);
    }
    // With one button always chosen, checkedId never gives -1. This needs at least one option in
    // the list, as button(0) would otherwise be null.
    grupo->button(0)->setChecked(true);
    l->addWidget(caja);
    return grupo;
}

}  // namespace

// ------------------------------------------------------------ restraint

TPeticionCoaccionFormulario::TPeticionCoaccionFormulario(QWidget* propietario, const TTodaLaEstructura& estructura)
    : plataforma::Formulario(propietario), estructura_(estructura) {
    FijaTitulo("Petición de Coacciones");
    auto* l = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    for (size_t i = 0; i < ToolButton.size(); ++i) {
        // A local copy, so that the click lambda captures the value and not the loop's state.
        const int tag = kCoacciones[i].tag;
        ToolButton[i] = new BotonCoaccion(this, tag);
        ToolButton[i]->setObjectName(QString("ToolButton%1").arg(i + 1));
        ToolButton[i]->setText(AQString(kCoacciones[i].nombre));
        ToolButton[i]->setProperty("Etiqueta", tag);
        connect(ToolButton[i], &QToolButton::clicked, this, [this, tag] { ToolButton1Click(tag); });
        barra->addWidget(ToolButton[i]);
    }
    l->addLayout(barra);
    Panel1 = new QLabel;
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAlignment(Qt::AlignCenter);
    l->addWidget(Panel1);
    // Comes last because it shows and hides the buttons created above.
    FormCreate();
}

// Resets the choice and fits the buttons to the kind of structure: in a spatial one the codes 10
// and 100 are hidden, leaving free, fixed and pinned.
void TPeticionCoaccionFormulario::FormCreate() {
    Codigo = -1;
    // Sliders belong to plane frames.
    for (size_t i = 0; i < ToolButton.size(); ++i) {
        const int tag = kCoacciones[i].tag;
        ToolButton[i]->setVisible(!(estructura_.ESTRUCTURAESPACIAL && (tag == 10 || tag == 100)));
    }
}

// Looks the name up by code; a code that is not in the table leaves the panel as it was.
void TPeticionCoaccionFormulario::ToolButton1MouseMove(int tag) {
    for (const Coaccion& c : kCoacciones)
        if (c.tag == tag) Panel1->setText(AQString(c.nombre));
}

// Stores the code and closes the form with mrOk. A plane structure keeps the button's tag; a
// spatial one needs six digits, so 111 becomes 111111 and 110 becomes 111000, while 0 stays 0 for
// a free node. The opener should read Codigo only after mrOk.
void TPeticionCoaccionFormulario::ToolButton1Click(int tag) {
    Codigo = tag;
    if (estructura_.ESTRUCTURAESPACIAL) {
        if (tag == 111) Codigo = 111111;
        if (tag == 110) Codigo = 111000;
    }
    FijaResultadoModal(plataforma::mrOk);
}

// ----------------------------------------------------------- unit system

TPeticionSistemaUnidadesFormulario::TPeticionSistemaUnidadesFormulario(QWidget* propietario, int sistema)
    : plataforma::Formulario(propietario) {
    FijaTitulo("Sistema de unidades");
    auto* l = new QVBoxLayout(this);
    SistemaUnidadesRadioGroup = GrupoRadio(this, l, "SistemaUnidadesRadioGroup", "Sistema de unidades ",
                                           {"Sistema técnico", "Sistema internacional"});
    // Only 1 selects the international system; whatever else is passed, such as 0 or 2, selects
    // the technical one.
    if (QAbstractButton* b = SistemaUnidadesRadioGroup->button(sistema == 1 ? 1 : 0)) b->setChecked(true);
    Botones(l, OKBtn, CancelBtn);
}

int TPeticionSistemaUnidadesFormulario::Sistema() const { return SistemaUnidadesRadioGroup->checkedId(); }

// ----------------------------------------------------------- temperature

TVariacionUniformeTemperaturaFormulario::TVariacionUniformeTemperaturaFormulario(QWidget* propietario,
                                                                                 TTodaLaEstructura& estructura)
    : plataforma::Formulario(propietario), estructura_(estructura) {
    FijaTitulo("Variación uniforme de Temperatura");
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    TemperaturawwDBSpinEdit = new QLineEdit;
    TemperaturawwDBSpinEdit->setObjectName("TemperaturawwDBSpinEdit");
    HipotesiswwDBSpinEdit = new QLineEdit;
    HipotesiswwDBSpinEdit->setObjectName("HipotesiswwDBSpinEdit");
    f->addRow(AQString("Incremento de Temperatura (Grados centígrados) "), TemperaturawwDBSpinEdit);
    f->addRow(AQString("Hipótesis de Carga"), HipotesiswwDBSpinEdit);
    l->addLayout(f);
    Botones(l, OKBtn, CancelBtn);
    connect(OKBtn, &plataforma::Boton::Click, this, &TVariacionUniformeTemperaturaFormulario::OKBtnClick);
    // Shows whole degrees, cut towards zero: 12.7 appears as 12 and -3.5 as -3.
    TemperaturawwDBSpinEdit->setText(QString::number(static_cast<int>(std::trunc(estructura_.Temperatura.GRADOS))));
    HipotesiswwDBSpinEdit->setText(QString::number(estructura_.Temperatura.HIPOTESIS));
}

// Writes straight into the caller's structure, and only on Aceptar, so cancelling leaves the
// temperature record untouched.
void TVariacionUniformeTemperaturaFormulario::OKBtnClick() {
    // The comma is a decimal mark here as in every number of the window.
    estructura_.Temperatura.GRADOS = TextoAReal(plataforma::DeQString(TemperaturawwDBSpinEdit->text()));
    estructura_.Temperatura.HIPOTESIS = TextoAEntero(plataforma::DeQString(HipotesiswwDBSpinEdit->text()));
}

// ------------------------------------------------------ load-case window

TVentanaHipotesisCargaFormulario::TVentanaHipotesisCargaFormulario(QWidget* propietario)
    : QWidget(propietario, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("VentanaHipotesisCargaFormulario");
    setWindowTitle(AQString("Hipótesis Carga"));
    // Keeps the keyboard focus in the window the user is working in when the list appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    HipotesistsGrid = new QTableWidget(0, 2);
    HipotesistsGrid->setObjectName("HipotesistsGrid");
    HipotesistsGrid->horizontalHeader()->hide();
    HipotesistsGrid->verticalHeader()->hide();
    HipotesistsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both scroll bars stay off: the columns are fitted to the viewport in resizeEvent, and no
    // width is lost to a bar.
    HipotesistsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HipotesistsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HipotesistsGrid->setStyleSheet("QTableWidget { background: #FFFF00; }");
    HipotesistsGrid->setColumnWidth(0, 20);
    HipotesistsGrid->setColumnWidth(1, 87);
    l->addWidget(HipotesistsGrid);
    resize(120, 160);
    move(140, 196);
}

// Rebuilds the list from the structure passed in and keeps no reference to it, so later changes
// show only after another call. Each entry of ListaHipotesis must be non-null, since it is
// dereferenced here.
void TVentanaHipotesisCargaFormulario::Refresca(const TTodaLaEstructura& estructura) {
    const int n = static_cast<int>(estructura.ListaHipotesis.size());
    // Must precede the setItem calls, which need an existing row; it also drops surplus rows when
    // there are now fewer load cases.
    HipotesistsGrid->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const THipotesisCarga& h = *estructura.ListaHipotesis[static_cast<size_t>(i)];
        // The grid takes ownership of the new items and deletes the ones they replace.
        HipotesistsGrid->setItem(i, 0, new QTableWidgetItem(QString::number(h.NUMERO)));
        HipotesistsGrid->setItem(i, 1, new QTableWidgetItem(AQString(h.DESCRIPCION)));
    }
}

void TVentanaHipotesisCargaFormulario::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The description column takes what the number column leaves: a viewport of 118 with a first
    // column of 20 gives it 98. The lower bound of 0 avoids a negative width when the window is
    // narrower than the first column.
    HipotesistsGrid->setColumnWidth(1, std::max(0, HipotesistsGrid->viewport()->width() - HipotesistsGrid->columnWidth(0)));
}

// ------------------------------------------------------ listing selection

namespace {

// A listing chapter's caption for each kind of structure, and whether it is offered there. The two
// kinds are hidden by different fields: a null `espacial` for spatial structures, `ocultoEnPlana`
// for plane ones.
struct Capitulo {
    const char* plana;
    const char* espacial;  // nullptr: hidden for spatial structures
    bool ocultoEnPlana = false;
};
// The position is the chapter's place in the selection text, so reordering entries changes the
// meaning of selections already made. "- MEDICIONES" is hidden for both kinds but still holds its
// place, which keeps the two chapters after it at theirs.
constexpr Capitulo kTitulos[TPeticionListadosFormulario::kCapitulos] = {
    {"- DATOS GENERALES ", "- DATOS GENERALES "},
    {"- CARACTERISTICAS DE NUDOS ", "- CARACTERISTICAS DE NUDOS "},
    {"- CARACTERISTICAS DE BARRAS", "- CARACTERISTICAS DE BARRAS"},
    {"- CARGAS EN NUDOS y MOMENTOS TRANSVERSALES", "- CARGAS EN NUDOS"},
    {"- CARGAS EN BARRAS", "- CARGAS EN BARRAS"},
    {"- COMBINACION DE HIPOTESIS y LIMITACIONES DE FLECHAS", "- COMBINACION DE HIPOTESIS y LIMITACIONES DE FLECHAS"},
    {"- DATOS DE CALCULO DE ZAPATAS y GENERACION DE CARGAS", "- DATOS DE CALCULO DE ZAPATAS"},
    {"- DESPLAZAMIENTOS DE LOS NUDOS", "- DESPLAZAMIENTOS DE LOS NUDOS"},
    {"- ESFUERZOS EN LOS EXTREMOS DE BARRAS ", "- ESFUERZOS EN LOS EXTREMOS DE BARRAS "},
    {"- REACCIONES EN LOS APOYOS .", "- REACCIONES EN LOS APOYOS ."},
    {"- ENVOLVENTES NUMERICAS DE ESFUERZOS DE BARRAS", "- ENVOLVENTES NUMERICAS DE ESFUERZOS DE BARRAS"},
    {"- COMPROBACION DE TENSIONES Y DEFORMACIONES DE BARRAS", "- COMPROBACION DE TENSIONES Y DEFORMACIONES DE BARRAS"},
    {"- PLACAS DE ANCLAJE Y ZAPATAS", "- PLACAS DE ANCLAJE Y ZAPATAS"},
    {"- CALCULO DE CORREAS", nullptr},
    {"- ESQUEMA DE LA ESTRUCTURA", nullptr},
    {"- MEDICIONES", nullptr, true},
    {"- PANDEO", nullptr},
    {"- DINAMICO", nullptr},
};

}  // namespace

TPeticionListadosFormulario::TPeticionListadosFormulario(QWidget* propietario, const std::string& seleccion,
                                                         const TTodaLaEstructura& estructura)
    : plataforma::Formulario(propietario), Seleccion(seleccion) {
    FijaTitulo("Selección de Listados");
    auto* l = new QVBoxLayout(this);
    auto* marco = new QGroupBox;
    marco->setObjectName("Bevel1");
    auto* lm = new QVBoxLayout(marco);
    const bool espacial = estructura.ESTRUCTURAESPACIAL;
    for (int k = 0; k < kCapitulos; ++k) {
        const Capitulo& c = kTitulos[k];
        // A chapter without a spatial caption falls back to the plane one, so a null pointer never
        // reaches AQString.
        auto* caja = new QCheckBox(AQString(espacial && c.espacial ? c.espacial : c.plana));
        caja->setObjectName(QString("CheckBoxListado%1").arg(k + 1));
        caja->setLayoutDirection(Qt::RightToLeft);  // caption on the left of the box
        caja->setVisible(!(espacial ? c.espacial == nullptr : c.ocultoEnPlana));
        // A selection shorter than the chapter list is accepted: the chapters past its end start
        // unticked, as does any character other than a capital S.
        caja->setChecked(static_cast<size_t>(k) < Seleccion.size() && Seleccion[static_cast<size_t>(k)] == 'S');
        CheckBoxListado[static_cast<size_t>(k)] = caja;
        lm->addWidget(caja);
    }
    l->addWidget(marco);
    auto* todos = new QHBoxLayout;
    SiTodosButton = new plataforma::Boton("Sí a todos");
    SiTodosButton->setObjectName("SiTodosButton");
    NoTodosButton = new plataforma::Boton("No a todos");
    NoTodosButton->setObjectName("NoTodosButton");
    connect(SiTodosButton, &plataforma::Boton::Click, this, [this] { SiTodosButtonClick(1); });
    connect(NoTodosButton, &plataforma::Boton::Click, this, [this] { SiTodosButtonClick(2); });
    todos->addWidget(SiTodosButton);
    todos->addWidget(NoTodosButton);
    todos->addStretch(1);
    l->addLayout(todos);
    Botones(l, OKBtn, CancelBtn);
    connect(OKBtn, &plataforma::Boton::Click, this, &TPeticionListadosFormulario::OKBtnClick);
}

// Tag 1 ticks the offered chapters and any other tag clears them all. The test is isHidden, which
// tells whether the box itself was hidden; isVisible would also be false while the form is not on
// screen.
void TPeticionListadosFormulario::SiTodosButtonClick(int tag) {
    for (QCheckBox* c : CheckBoxListado) c->setChecked(tag == 1 && !c->isHidden());
}

// Rebuilds the whole text from the boxes; until Aceptar is pressed, Seleccion stays as it was
// passed in.
void TPeticionListadosFormulario::OKBtnClick() {
    // The text is longer than the chapter list: 26 characters for 18 boxes, so the last 8 are N.
    // With only the first and third boxes ticked it becomes SNS followed by 23 N.
    Seleccion.assign(kLargoSeleccion, 'N');
    for (int k = 0; k < kCapitulos; ++k) {
        const QCheckBox* c = CheckBoxListado[static_cast<size_t>(k)];
        // Hidden chapters are written as N even if the incoming selection had them ticked.
        if (c->isChecked() && !c->isHidden()) Seleccion[static_cast<size_t>(k)] = 'S';
    }
}

// ---------------------------------------------------- two-way bar choice

TPeticionAutodimensionamientoBarrasFormulario::TPeticionAutodimensionamientoBarrasFormulario(QWidget* propietario)
    : plataforma::Formulario(propietario) {
    setObjectName("PeticionAutodimensionamientoBarrasFormulario");
    FijaTitulo("Autodimensionamiento / Comprobación");
    auto* l = new QVBoxLayout(this);
    RadioGroup1 = GrupoRadio(this, l, "RadioGroup1", "Opción ",
                             {"Se comprueban todas las barras", "Se Autodimensionan todas las barras"});
    Botones(l, OKBtn, CancelBtn);
}

// Changes only the texts; the ids stay 0 and 1, so the caller reads Opcion as before, with the
// meaning it gave each item.
void TPeticionAutodimensionamientoBarrasFormulario::CambiaTextos(const std::string& titulo, const std::string& opcion0,
                                                                 const std::string& opcion1) {
    FijaTitulo(titulo);
    RadioGroup1->button(0)->setText(AQString(opcion0));
    RadioGroup1->button(1)->setText(AQString(opcion1));
}

int TPeticionAutodimensionamientoBarrasFormulario::Opcion() const { return RadioGroup1->checkedId(); }

// ---------------------------------------------------------- new structure

namespace {

constexpr char kNombreNueva[] = "Nueva Estructura";
// One name for both the read in the constructor and the write in the destructor, so the folder
// comes back the next time.
constexpr char kValorCarpeta[] = "DirectorioTrabajo";

void Informa(const std::string& texto) {
    plataforma::Notificacion().Muestra("", texto, plataforma::TipoMensaje::Informacion);
}

}  // namespace

TNuevaEstructuraFormulario::TNuevaEstructuraFormulario(QWidget* propietario, int modo)
    : plataforma::Formulario(propietario) {
    setObjectName("NuevaEstructuraFormulario");
    FijaTitulo("Nueva Estructura");
    // Only its buttons close it.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    NombreFicheroEdit = new QLineEdit(AQString(kNombreNueva));
    NombreFicheroEdit->setObjectName("NombreFicheroEdit");
    NombreFicheroEdit->setMinimumWidth(320);
    f->addRow(AQString("Nombre del Fichero"), NombreFicheroEdit);
    l->addLayout(f);
    auto* directorio = new QGroupBox(AQString("Directorio del fichero de Datos de la Estructura"));
    auto* ld = new QHBoxLayout(directorio);
    DirectorioTrabajoEdit = new QLineEdit;
    DirectorioTrabajoEdit->setObjectName("DirectorioTrabajoEdit");
    DirectorioTrabajoBoton = new QPushButton("...");
    DirectorioTrabajoBoton->setObjectName("DirectorioTrabajoBoton");
    ld->addWidget(DirectorioTrabajoEdit, 1);
    ld->addWidget(DirectorioTrabajoBoton);
    l->addWidget(directorio);
    PlanaEspacialRadioGroup = GrupoRadio(this, l, "PlanaEspacialRadioGroup", "Tipo", {"Plana", "Espacial"}, true);
    // GrupoRadio returns only the button group, so the box around it is reached through its first
    // button.
    PlanaEspacialGrupo = PlanaEspacialRadioGroup->button(0)->parentWidget();
    // In mode 1 the question is not asked; "Plana" stays chosen in the hidden box, so Espacial
    // gives false.
    PlanaEspacialGrupo->setVisible(modo != 1);
    Botones(l, OKBtn, CancelBtn);
    connect(OKBtn, &plataforma::Boton::Click, this, &TNuevaEstructuraFormulario::OKBtnClick);
    connect(DirectorioTrabajoBoton, &QPushButton::clicked, this, &TNuevaEstructuraFormulario::DirectorioTrabajoBotonClick);
    // Kept in a replaceable member so that DirectorioTrabajoBotonClick does not depend on a real
    // dialog. Qt returns an empty string on cancel, which is the agreed sign for it.
    EligeCarpeta = [this](const std::string& inicial) {
        const QString c = QFileDialog::getExistingDirectory(this, AQString("Directorio de los ejecutables"),
                                                            QString::fromStdString(inicial));
        return c.toStdString();
    };
    std::string carpeta;
    LeeCadenaRegistro(kValorCarpeta, carpeta);
    DirectorioTrabajoEdit->setText(AQString(carpeta));
}

// Saves the folder as typed, whether the form was accepted or cancelled. The edit can still be
// read here because Qt deletes child widgets later, in the base class destructor.
TNuevaEstructuraFormulario::~TNuevaEstructuraFormulario() {
    GrabaCadenaRegistro(kValorCarpeta, plataforma::DeQString(DirectorioTrabajoEdit->text()));
}

bool TNuevaEstructuraFormulario::Espacial() const { return PlanaEspacialRadioGroup->checkedId() == 1; }

void TNuevaEstructuraFormulario::DirectorioTrabajoBotonClick() {
    const std::string c = EligeCarpeta(DirectorioTrabajoEdit->text().toStdString());
    // Cancelling the browse dialog keeps the folder already typed.
    if (!c.empty()) DirectorioTrabajoEdit->setText(QString::fromStdString(c));
}

// Checks the folder, then the name, then whether the file exists; the first failure sets mrNone
// and the form stays open with its texts for correction. NombreCompleto is filled before the
// overwrite question, so it counts only once the form has closed with mrOk.
void TNuevaEstructuraFormulario::OKBtnClick() {
    // Paths as the file system spells them; texts of the edits as typed.
    std::string carpeta = DirectorioTrabajoEdit->text().trimmed().toStdString();
    const std::string nombre = NombreFicheroEdit->text().trimmed().toStdString();
    while (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
    // With an error code, the file system queries below report a path they cannot examine as false
    // instead of throwing.
    std::error_code e;
    if (carpeta.empty() || !std::filesystem::is_directory(carpeta, e)) {
        Informa("Directorio no existente");
        FijaResultadoModal(plataforma::mrNone);
        return;
    }
    // A name that would lie in another folder or have no name at all.
    if (nombre.empty() || nombre.find('/') != std::string::npos) {
        Informa("Nombre no v\xE1lido");
        FijaResultadoModal(plataforma::mrNone);
        return;
    }
    // The root folder is dropped here because a slash is added anyway: "/" with "Nave" gives
    // "/Nave.kse", and "/obras//", already trimmed to "/obras", gives "/obras/Nave.kse".
    NombreCompleto = (carpeta == "/" ? "" : carpeta) + "/" + nombre + ".kse";
    // The first save writes this name: an existing file, whatever its name, goes only on the user's word.
    if (std::filesystem::exists(NombreCompleto, e) &&
        plataforma::Notificacion().Pregunta("", "El fichero existe. \xBF" "Sobreescribir?", plataforma::Respuesta::No) !=
            plataforma::Respuesta::Si) {
        // Any answer other than an explicit yes counts as a refusal, and the user can choose
        // another name.
        FijaResultadoModal(plataforma::mrNone);
        return;
    }
}
