/*
 * Lets the user change an entity's properties on a copy held by a modal form.
 * EDITA_PROPIEDADES_ENTIDAD picks the form from the entity's TIPO, fills the form's copy with
 * ASIGNA, shows it, and passes the copy to MODIFICA only when the result is mrOk. The two forms
 * defined here write the copy into their fields when they are shown, so the copy has to be
 * assigned before MuestraModal. They are read back differently: the text form reads itself on the
 * Aceptar click and can refuse to close, while the common form is read by the opener once the
 * dialog has ended.
 */
#include "cad/editor/dialogos/EdEntidad.h"
#include "cad/editor/dialogos/EdPresentacionF.h"
#include "cad/editor/dialogos/Botones.h"

#include "cad/editor/nucleo/Quillar.h"
#include "cad/editor/dialogos/TipoLinF.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "platform/ui/UtilidadesUI.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cad {

using plataforma::AQString;
using plataforma::DeQString;

namespace {

QLineEdit* Campo(QFormLayout* f, QWidget* padre, const char* nombre, const char* etiqueta) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    f->addRow(AQString(etiqueta), e);
    return e;
}

// Qt's parent chain owns what is made here: the combo belongs to its group box and the box to
// 'padre'. The form keeps a bare pointer that it must not delete.
QComboBox* Combo(QBoxLayout* columna, QWidget* padre, const char* nombre, const char* grupo, bool editable) {
    auto* g = new QGroupBox(AQString(grupo), padre);
    auto* l = new QVBoxLayout(g);
    auto* c = new QComboBox(g);
    c->setObjectName(nombre);
    c->setEditable(editable);
    l->addWidget(c);
    columna->addWidget(g);
    return c;
}

// Strips blanks and tabs at both ends. An all-blank text is caught through i == npos, since substr
// would throw on that start. For "  12 " i is 2 and j is 3, so two characters are kept.
std::string Recortado(const std::string& s) {
    const size_t i = s.find_first_not_of(" \t"), j = s.find_last_not_of(" \t");
    return i == std::string::npos ? std::string() : s.substr(i, j - i + 1);
}

}  // namespace

// Rewrites the text into the form std::from_chars reads, which knows neither a local separator nor
// a leading plus. Where the separator is a comma, " +2,5" becomes "2.5" and gives 2.5.
std::optional<double> RealDelUsuario(const std::string& texto) {
    std::string s = Recortado(texto);
    const char separador = plataforma::SeparadorDecimal();
    for (char& c : s)
        if (c == separador) c = '.';
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    double v = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The parse must end at the last character, so "12abc" is refused instead of read as 12. The
    // isfinite test is needed because from_chars also accepts words such as "inf" and "nan".
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string RealParaUsuario(double valor) {
    char b[40];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is shown as 0.3. The longest
    // result, with sign and exponent, fits well within 40 characters. to_chars writes no closing
    // zero, so the string is bounded by r.ptr.
    const auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::general, 15);
    std::string s(b, r.ptr);
    for (char& c : s)
        if (c == '.') c = plataforma::SeparadorDecimal();
    return s;
}

int FaseTecleada(const std::string& texto) { return std::max(EnteroInicial(texto), 1); }

// ---- Common fields ----------------------------------------------------------------

TEditaEntidadF::TEditaEntidadF(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("EditaEntidadF");
    FijaTitulo("Editor de Entidades");
    FijaTamanoCliente(376, 362);
    auto* columna = new QVBoxLayout(this);
    auto* datos = new QGroupBox(AQString("Datos"), this);
    auto* formulario = new QFormLayout(datos);
    Label1 = new QLabel(datos);
    Label2 = new QLabel(datos);
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    formulario->addRow(Label1);
    formulario->addRow(Label2);
    DuracionFaseEdit = Campo(formulario, datos, "DuracionFaseEdit", "Duracion Fase");
    DuracionEdit = Campo(formulario, datos, "DuracionEdit", "Duracion");
    // The phase travels through this hidden field: FormShow writes it and FormClose reads it back.
    // Without it the entity's phase could not survive an edit.
    FaseEdit = new QLineEdit(datos);
    FaseEdit->setObjectName("FaseEdit");
    FaseEdit->hide();
    X = new QLineEdit(datos);
    Y = new QLineEdit(datos);
    X->hide(), Y->hide();
    columna->addWidget(datos);
    CapasCombo = Combo(columna, this, "CapasCombo", "Capa", false);
    columna->addLayout(FilaAceptarCancelar(this, Aceptar, Cancelar, "&Aceptar", "&Cancelar"));
}

// Points Entidad at the member of the matching concrete type, then copies through the base
// interface. The pointer leads into the form itself and is valid only as long as the form lives.
// It is cleared first so that an unsupported type does not leave an earlier choice standing.
void TEditaEntidadF::AsignaEntidad(const BASE_ENTIDAD& e) {
    Entidad = nullptr;
    TipoEntidad = e.TIPO();
    switch (TipoEntidad) {
        case 1: Entidad = &Linea; break;
        case 3: Entidad = &Punto; break;
        case 4: Entidad = &Circulo; break;
        case 5: Entidad = &Arco; break;
        case 6: Entidad = &Solido; break;
        case 8: Entidad = &Polilinea; break;
        default: return;
    }
    Entidad->ASIGNA(e);
}

void TEditaEntidadF::showEvent(QShowEvent* e) {
    plataforma::Formulario::showEvent(e);
    FormShow();
}

void TEditaEntidadF::FormShow() {
    if (!Entidad) return;
    LlenaComboCapas(CapasCombo, Entidad->Capa);
    FaseEdit->setText(QString::number(Entidad->Fase));
    DuracionFaseEdit->setText(QString::number(Entidad->DuracionFase));
    DuracionEdit->setText(QString::number(Entidad->Duracion));
    Label1->clear();
    Label2->setText(AQString("Handle :" + std::to_string(Entidad->Handle)));
}

void TEditaEntidadF::FormClose() {
    if (!Entidad) return;
    // The row number is stored as the layer number, so the combo's rows must stay in layer order.
    Entidad->Capa = CapasCombo->currentIndex();
    Entidad->Fase = FaseTecleada(DeQString(FaseEdit->text()));
    Entidad->Duracion = EnteroInicial(DeQString(DuracionEdit->text()));
    Entidad->DuracionFase = EnteroInicial(DeQString(DuracionFaseEdit->text()));
}

// ---- Texts ------------------------------------------------------------------------

TEditaTextoF::TEditaTextoF(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("EditaTextoF");
    FijaTitulo("Editor de Texto");
    FijaTamanoCliente(376, 333);
    auto* columna = new QVBoxLayout(this);
    auto* datos = new QGroupBox(AQString("Datos"), this);
    auto* formulario = new QFormLayout(datos);
    Edit1 = Campo(formulario, datos, "Edit1", "Texto");
    X = Campo(formulario, datos, "X", "Coord. X");
    Y = Campo(formulario, datos, "Y", "Coord. Y");
    Altura = Campo(formulario, datos, "Altura", "Altura");
    Alfa = Campo(formulario, datos, "Alfa", "Angulo");
    DuracionFaseEdit = Campo(formulario, datos, "DuracionFaseEdit", "Duracion Fase");
    FaseEdit = new QLineEdit(datos);
    FaseEdit->setObjectName("FaseEdit");
    FaseEdit->hide();
    columna->addWidget(datos);
    CapasCombo = Combo(columna, this, "CapasCombo", "Capa", false);
    EstilosCombo = Combo(columna, this, "EstilosCombo", "Estilo", true);
    columna->addLayout(FilaAceptarCancelar(this, Aceptar, Cancelar, "&Aceptar", "&Cancelar"));
    // Only "&Aceptar" reads the fields, and a field that is no number keeps the form open.
    connect(Aceptar, &plataforma::Boton::Click, this, [this] {
        if (!FormClose()) FijaResultadoModal(plataforma::mrNone);
    });
}

void TEditaTextoF::showEvent(QShowEvent* e) {
    plataforma::Formulario::showEvent(e);
    FormShow();
}

void TEditaTextoF::FormShow() {
    Edit1->setText(AQString(Texto.DaMensaje()));
    X->setText(AQString(RealParaUsuario(Texto.Insercion.X)));
    Y->setText(AQString(RealParaUsuario(Texto.Insercion.Y)));
    Altura->setText(AQString(RealParaUsuario(Texto.Altura)));
    Alfa->setText(AQString(RealParaUsuario(Texto.Angulo)));
    LlenaComboCapas(CapasCombo, Texto.Capa);
    LlenaComboFuentes(EstilosCombo, Texto.Estilo);
    FaseEdit->setText(QString::number(Texto.Fase));
    DuracionFaseEdit->setText(QString::number(Texto.DuracionFase));
}

// Works in two passes: all four numbers are converted into 'valores' first, and the working text
// is written only after the last one succeeds. A bad third field therefore leaves the copy as it
// was. The order of 'numeros' fixes what each index of 'valores' means below.
bool TEditaTextoF::FormClose() {
    const std::pair<QLineEdit*, const char*> numeros[] = {{X, "X"}, {Y, "Y"}, {Altura, "Altura"}, {Alfa, "Alfa"}};
    double valores[4];
    for (int i = 0; i < 4; ++i) {
        const std::string texto = DeQString(numeros[i].first->text());
        const std::optional<double> v = RealDelUsuario(texto);
        if (!v) {
            plataforma::Notificacion().Muestra("Quillar", "'" + texto + "' no es un n\xFAmero v\xE1lido",
                                               plataforma::TipoMensaje::Error);
            // The focus goes to the first field that failed; later ones are not tested until the
            // next attempt.
            numeros[i].first->setFocus();
            return false;
        }
        valores[i] = *v;
    }
    Texto.AsignaMensaje(DeQString(Edit1->text()));
    Texto.Insercion = {valores[0], valores[1]};
    Texto.Altura = static_cast<float>(valores[2]);
    Texto.Angulo = static_cast<float>(valores[3]);
    Texto.Capa = CapasCombo->currentIndex();
    Texto.Fase = FaseTecleada(DeQString(FaseEdit->text()));
    Texto.DuracionFase = EnteroInicial(DeQString(DuracionFaseEdit->text()));
    // This combo is editable, so the name may be one the list does not offer. It is cut to 99
    // characters, and what AnadeEstilo returns becomes the text's style.
    Texto.Estilo = ESTILOS().AnadeEstilo(DeQString(EstilosCombo->currentText()).substr(0, 99), "");
    return true;
}

// ---- The opener ---------------------------------------------------------------------

int EDITA_PROPIEDADES_ENTIDAD(BASE_ENTIDAD* e) {
    if (!e) return 0;
    // The cast gives null when Ventana is no widget, and the form then has no parent.
    QWidget* dueno = dynamic_cast<QWidget*>(QUILLAR().Ventana);
    if (e->TIPO() == 2) {
        TEditaTextoF editor(dueno);
        editor.Texto.ASIGNA(*e);
        if (editor.MuestraModal() != plataforma::mrOk) return 0;
        e->MODIFICA(editor.Texto);
        return 1;
    }
    if (e->TIPO() == 12 || e->TIPO() == 13) {
        // Presentations and pictures share one editor.
        TEditaPresentacionF editor(dueno);
        editor.Presentacion.ASIGNA(*e);
        if (editor.MuestraModal() != plataforma::mrOk) return 0;
        e->MODIFICA(editor.Presentacion);
        return 1;
    }
    TEditaEntidadF editor(dueno);
    editor.AsignaEntidad(*e);
    // An unsupported type ends here, before a dialog with empty fields could appear.
    if (!editor.Entidad) return 0;
    if (editor.MuestraModal() != plataforma::mrOk) return 0;
    // This form does not read its own fields, so the call has to come before MODIFICA or the edits
    // would be lost. The widgets can still be read after the dialog closes because 'editor' is a
    // local object.
    editor.FormClose();
    e->MODIFICA(*editor.Entidad);
    return 1;
}

}  // namespace cad
