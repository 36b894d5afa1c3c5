/*
 * Edits the apex-zone data of a timber bar in a modal form working on a copy of the bar's fields.
 * MuestraVerticeBarra fills the record, shows the form and copies the record back only when the
 * result is OK. The constructor builds the controls and loads the record through Carga; from then
 * on the clicks change controls alone, until btnCerrarClick parses the texts and writes the
 * record. AplicaTipo holds the rule that ties the beam type to the other boxes, and loading, type
 * clicks and reopening the zone go through it.
 */
#include "tools/formularios/Vertice.h"

#include "tools/formularios/DibujosFormularios.h"

#include "platform/base/FormatoNumero.h"
#include "platform/ui/Texto.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <charconv>
#include <cstring>
#include <initializer_list>

using plataforma::AQString;
using plataforma::DeQString;

namespace {

// Written into boxes a type does not use and recognised again by TextoONulo, so both sides must
// share this exact text.
constexpr char kNoProcede[] = "no procede";

// General format: the shortest exact form.
std::string General(float v)
{
    // The shortest form of a float fits well within 32 characters. to_chars adds no terminating
    // zero, so the string is built up to r.ptr. A float 0.1 gives "0.1", not the longer digits of
    // its double value.
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

// "no procede" and an empty box read as 0.
std::string TextoONulo(const QLineEdit* e)
{
    // The match is exact: other wording or added spaces pass through unchanged to the number
    // check.
    const std::string t = DeQString(e->text());
    return t.empty() || t == kNoProcede ? std::string("0") : t;
}

}  // namespace

// Keeps a reference to the record, not a copy, so the record must outlive the form.
TfrmVertice::TfrmVertice(TDatosVertice& datos, QWidget* propietario)
    : plataforma::Formulario(propietario), datos_(datos)
{
    setObjectName("frmVertice");
    // Accented letters are single-byte escapes. A hex escape runs on while hex digits follow, so
    // it must be followed by a character outside 0-9 and a-f, as the "r" is here.
    FijaTitulo("Zona de v\xE9rtice");
    // The customised hints leave a title bar without a close button, so the form is left through
    // its own buttons or the keyboard.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const auto radio = [this](const char* nombre, const char* texto) {
        auto* r = new QRadioButton(AQString(texto), this);
        r->setObjectName(nombre);
        return r;
    };
    const auto casilla = [this](const char* nombre, const char* texto) {
        auto* c = new QCheckBox(AQString(texto), this);
        c->setObjectName(nombre);
        return c;
    };
    const auto caja = [this](const char* nombre, bool coma) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nombre);
        e->setMaximumWidth(110);
        herramientas::FiltraTeclasNumero(e, coma);
        return e;
    };
    // The two radio buttons exclude each other because they share a parent; moving one into
    // another container would break that.
    rbNoVertice = radio("rbNoVertice", "No es zona de v\xE9rtice");
    rbVertice = radio("rbVertice", "S\xED es zona de v\xE9rtice");
    rbNoVertice->setChecked(true);
    cbTipo1 = casilla("cbTipo1", "Tipo 1");
    cbTipo2 = casilla("cbTipo2", "Tipo 2");
    cbTipo3 = casilla("cbTipo3", "Tipo 3");
    txtRi = caja("txtRi", false);
    txtEspesor = caja("txtEspesor", false);
    txtAlfa = caja("txtAlfa", true);
    txtVertice = caja("txtVertice", false);
    txtVolumen = caja("txtVolumen", true);
    cbCv1 = casilla("cbCv1", "Intrad\xF3s comprimido con M+ en i    (Cv = 1)");
    cbCv2 = casilla("cbCv2", "Intrad\xF3s traccionado con M+ en i    (Cv = 2)");
    // Carries no modal result of its own, unlike the cancel button: btnCerrarClick decides whether
    // the form may end.
    btnCerrar = new plataforma::Boton("&Aceptar", this);
    btnCerrar->setObjectName("btnCerrar");
    Button1 = new plataforma::Boton("&Cancelar", this, plataforma::mrCancel);
    Button1->setObjectName("Button1");
    ImprimirBoton = new plataforma::Boton("&Imprimir", this);
    ImprimirBoton->setObjectName("ImprimirBoton");
    ImprimirBoton->setAutoDefault(false);

    auto* l = new QVBoxLayout(this);
    auto* zona = new QHBoxLayout;
    zona->addWidget(rbNoVertice);
    zona->addWidget(rbVertice);
    l->addLayout(zona);
    auto* tipos = new QGroupBox(this);
    auto* lt = new QHBoxLayout(tipos);
    // Each beam type pictured above its box.
    const auto conImagen = [this](QBoxLayout* fila, QCheckBox* c, const QPixmap& p, const char* nombre) {
        // The label and box start as children of the form; adding their layout to a row hands them
        // to the widget that owns the row, here the group box for the types.
        auto* imagen = new QLabel(this);
        imagen->setObjectName(nombre);
        imagen->setPixmap(p);
        auto* v = new QVBoxLayout;
        v->addWidget(imagen);
        v->addWidget(c);
        fila->addLayout(v);
    };
    conImagen(lt, cbTipo1, herramientas::DibujoVertice(1), "Tipo1Imagen");
    conImagen(lt, cbTipo2, herramientas::DibujoVertice(2), "Tipo2Imagen");
    conImagen(lt, cbTipo3, herramientas::DibujoVertice(3), "Tipo3Imagen");
    l->addWidget(tipos);
    auto* f = new QFormLayout;
    f->addRow(AQString("Radio de curvatura interior, Ri (mm)"), txtRi);
    f->addRow(AQString("Espesor de l\xE1mina, t (mm)"), txtEspesor);
    f->addRow(AQString("\xC1ngulo, alfa (\xBAsex)"), txtAlfa);
    f->addRow(AQString("Nudo del v\xE9rtice"), txtVertice);
    f->addRow(AQString("Volumen del v\xE9rtice, V (m3)"), txtVolumen);
    l->addLayout(f);
    auto* clases = new QHBoxLayout;
    conImagen(clases, cbCv1, herramientas::DibujoCurvatura(1), "Cv1Imagen");
    conImagen(clases, cbCv2, herramientas::DibujoCurvatura(2), "Cv2Imagen");
    l->addLayout(clases);
    auto* botones = new QHBoxLayout;
    botones->addWidget(ImprimirBoton);
    botones->addStretch();
    botones->addWidget(btnCerrar);
    botones->addWidget(Button1);
    l->addLayout(botones);

    // The handlers listen to clicked, which setChecked does not emit, so loading the record in
    // code does not run them.
    connect(rbNoVertice, &QRadioButton::clicked, this, &TfrmVertice::rbNoVerticeClick);
    connect(rbVertice, &QRadioButton::clicked, this, &TfrmVertice::rbVerticeClick);
    connect(cbTipo1, &QCheckBox::clicked, this, [this] { TipoClick(1); });
    connect(cbTipo2, &QCheckBox::clicked, this, [this] { TipoClick(2); });
    connect(cbTipo3, &QCheckBox::clicked, this, [this] { TipoClick(3); });
    connect(cbCv1, &QCheckBox::clicked, this, [this] { CvClick(1); });
    connect(cbCv2, &QCheckBox::clicked, this, [this] { CvClick(2); });
    connect(btnCerrar, &plataforma::Boton::Click, this, &TfrmVertice::btnCerrarClick);
    connect(ImprimirBoton, &plataforma::Boton::Click, this,
            [this] { herramientas::ImprimeFormulario(*this, "Zona de v\xE9rtice"); });
    // Must come last, since it touches the controls created above.
    Carga();
}

void TfrmVertice::showEvent(QShowEvent* e)
{
    plataforma::Formulario::showEvent(e);
    herramientas::CentraEnPantalla(*this);
}

// Checks just the box of the given type and opens or closes the rest. Type 1 always puts the
// marker in Ri and t and clears the curvature class, even with textos false. Types 2 and 3 empty
// Ri and t only with textos true, and only type 3 leaves the angle open. Any other value unchecks
// the three boxes and changes nothing else.
void TfrmVertice::AplicaTipo(int tipo, bool textos)
{
    {
        const QSignalBlocker b1(cbTipo1), b2(cbTipo2), b3(cbTipo3);
        cbTipo1->setChecked(tipo == 1);
        cbTipo2->setChecked(tipo == 2);
        cbTipo3->setChecked(tipo == 3);
    }
    if (tipo == 1) {
        for (QLineEdit* e : {txtRi, txtEspesor}) {
            e->setText(AQString(kNoProcede));
            e->setEnabled(false);
        }
        txtAlfa->setEnabled(true);
        for (QCheckBox* c : {cbCv1, cbCv2}) {
            c->setChecked(false);
            c->setEnabled(false);
        }
    } else if (tipo == 2 || tipo == 3) {
        for (QLineEdit* e : {txtRi, txtEspesor}) {
            if (textos) e->clear();
            e->setEnabled(true);
        }
        if (tipo == 2 && textos) txtAlfa->setText("0");
        txtAlfa->setEnabled(tipo == 3);
        for (QCheckBox* c : {cbCv1, cbCv2}) c->setEnabled(true);
    }
}

void TfrmVertice::Carga()
{
    const TDatosVertice& d = datos_;
    const int tipo = d.Tipo;
    // Runs before the texts are filled, because with textos true it empties or resets boxes that
    // the lines below then set from the record.
    AplicaTipo(tipo, true);
    // A zero shows as the marker for type 1 and as "0" otherwise; a value of 250 shows as "250".
    const auto radioEspesor = [tipo](float v) { return v != 0 ? General(v) : tipo == 1 ? std::string(kNoProcede) : "0"; };
    txtRi->setText(AQString(radioEspesor(d.Ri)));
    txtEspesor->setText(AQString(radioEspesor(d.Espesor)));
    txtAlfa->setText(AQString(plataforma::FormateaNumeroUsuario("0.##", d.Alfa)));
    txtVertice->setText(QString::number(d.Nudo));
    txtVolumen->setText(AQString(plataforma::FormateaNumeroUsuario("0.000", d.Volumen)));
    cbCv1->setChecked(d.Cv == 1);
    cbCv2->setChecked(d.Cv == 2);
    if (tipo != 0) {
        rbVertice->setChecked(true);
        for (QWidget* w : std::initializer_list<QWidget*>{cbTipo1, cbTipo2, cbTipo3, txtVertice, txtVolumen})
            w->setEnabled(true);
        // Second pass, now keeping texts: for type 2 the stored angle stays visible but closed,
        // while for type 1 the marker replaces a nonzero Ri or t just loaded and the curvature
        // class is cleared.
        AplicaTipo(tipo, false);
        // AplicaTipo has no branch for such a type, so these boxes are opened here.
        if (tipo < 1 || tipo > 3)
            for (QWidget* w : std::initializer_list<QWidget*>{txtRi, txtEspesor, txtAlfa, cbCv1, cbCv2}) w->setEnabled(true);
    } else {
        rbNoVertice->setChecked(true);
        rbNoVerticeClick();
    }
}

void TfrmVertice::rbNoVerticeClick()
{
    // Only closes the boxes. Their texts and checks stay, so switching back to the apex zone finds
    // them as they were. The list type is spelled out because the pointers are of different
    // classes.
    for (QWidget* w : std::initializer_list<QWidget*>{cbTipo1, cbTipo2, cbTipo3, txtRi, txtEspesor, txtAlfa, txtVertice,
                                                      txtVolumen, cbCv1, cbCv2})
        w->setEnabled(false);
}

void TfrmVertice::rbVerticeClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cbTipo1, cbTipo2, cbTipo3, txtRi, txtEspesor, txtAlfa, txtVertice,
                                                      txtVolumen, cbCv1, cbCv2})
        w->setEnabled(true);
    // The chosen type keeps the boxes it does not use closed.
    const int tipo = cbTipo1->isChecked() ? 1 : cbTipo2->isChecked() ? 2 : cbTipo3->isChecked() ? 3 : 0;
    // Must follow the general opening above, which would otherwise reopen the closed boxes. With
    // textos false, an Ri typed earlier for type 2 or 3 survives the switch.
    if (tipo != 0) AplicaTipo(tipo, false);
}

// A click passes textos true, so choosing type 2 or 3 starts with empty Ri and t, and type 2 also
// sets the angle to 0.
void TfrmVertice::TipoClick(int tipo) { AplicaTipo(tipo, true); }

// Makes the pair behave like radio buttons: clicking the checked box checks it again, so a click
// never returns to class 0. Choosing type 1 does, by clearing both.
void TfrmVertice::CvClick(int cv)
{
    const QSignalBlocker b1(cbCv1), b2(cbCv2);
    cbCv1->setChecked(cv == 1);
    cbCv2->setChecked(cv == 2);
}

void TfrmVertice::btnCerrarClick()
{
    // Nothing is written until every box holds a number.
    FijaResultadoModal(plataforma::mrNone);
    // Parsed values wait in locals, so a refusal at a later box leaves the record whole and the
    // result at mrNone. Closed boxes are read too; the marker in Ri or t counts as 0.
    const auto ri = herramientas::RealCompleto(TextoONulo(txtRi));
    if (!ri) return herramientas::AvisaCampoNoValido(txtRi, "Radio de curvatura interior, Ri (mm)");
    const auto t = herramientas::RealCompleto(TextoONulo(txtEspesor));
    if (!t) return herramientas::AvisaCampoNoValido(txtEspesor, "Espesor de l\xE1mina, t (mm)");
    const auto alfa = herramientas::RealCompleto(TextoONulo(txtAlfa));
    if (!alfa) return herramientas::AvisaCampoNoValido(txtAlfa, "\xC1ngulo, alfa (\xBAsex)");
    const auto nudo = herramientas::EnteroCompleto(TextoONulo(txtVertice));
    if (!nudo) return herramientas::AvisaCampoNoValido(txtVertice, "Nudo del v\xE9rtice");
    const auto v = herramientas::RealCompleto(TextoONulo(txtVolumen));
    if (!v) return herramientas::AvisaCampoNoValido(txtVolumen, "Volumen del v\xE9rtice, V (m3)");
    TDatosVertice& d = datos_;
    d.Tipo = cbTipo1->isChecked() ? 1 : cbTipo2->isChecked() ? 2 : 3;
    d.Ri = static_cast<float>(*ri);
    d.Espesor = static_cast<float>(*t);
    d.Alfa = static_cast<float>(*alfa);
    d.Nudo = *nudo;
    d.Volumen = static_cast<float>(*v);
    d.Cv = cbCv1->isChecked() ? 1 : cbCv2->isChecked() ? 2 : 0;
    // Overrides the type chosen above. The other values are still stored, so Tipo 0 alone marks
    // the bar as having no apex zone.
    if (!rbVertice->isChecked()) d.Tipo = 0;
    FijaResultadoModal(plataforma::mrOk);
}

TDatosVertice DatosVerticeBarra(const TBarra& b)
{
    TDatosVertice d;
    d.Tipo = b.TIPOVERTICEMADERA;
    d.Ri = b.RADIOINTERIORMADERA;
    // Copies the four bytes as they are, without a numeric conversion that could alter the bit
    // pattern; AsignaDatosVertice returns them the same way.
    std::memcpy(&d.Reservado, &b.RealInternoVertice, sizeof d.Reservado);
    d.Espesor = b.ESPESORLAMINAMADERA;
    d.Alfa = b.ANGULOVERTICEMADERA;
    d.Nudo = b.NUDOVERTICEMADERA;
    d.Volumen = b.VOLUMENVERTICEMADERA;
    d.Cv = b.CLASECURVATURAMADERA;
    return d;
}

void AsignaDatosVertice(TBarra& b, const TDatosVertice& d)
{
    b.TIPOVERTICEMADERA = d.Tipo;
    b.RADIOINTERIORMADERA = d.Ri;
    std::memcpy(&b.RealInternoVertice, &d.Reservado, sizeof d.Reservado);
    b.ESPESORLAMINAMADERA = d.Espesor;
    b.ANGULOVERTICEMADERA = d.Alfa;
    b.NUDOVERTICEMADERA = d.Nudo;
    b.VOLUMENVERTICEMADERA = d.Volumen;
    b.CLASECURVATURAMADERA = d.Cv;
}

int MuestraVerticeBarra(TBarra& barra, QWidget* propietario, const herramientas::MostradorFormulario& muestra)
{
    // Declared before the form, which refers to it, and so destroyed after it. The bar itself
    // stays untouched while the form is open.
    TDatosVertice d = DatosVerticeBarra(barra);
    TfrmVertice f(d, propietario);
    if (muestra(f) == plataforma::mrOk) AsignaDatosVertice(barra, d);
    // Returned after a cancel as well, so the caller cannot tell from it whether the bar changed.
    return 1;
}
