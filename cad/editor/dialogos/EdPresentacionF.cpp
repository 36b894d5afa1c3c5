/*
 * Edits the working copy Presentacion through fields placed at fixed positions. Showing the form
 * runs FormShow, which copies the entity into the fields; ending it goes through done, which calls
 * FormClose to convert the fields and write them back. If a number cannot be converted, done does
 * not reach the base class and the form stays open. The copy must therefore be filled before the
 * form is shown.
 */
#include "cad/editor/dialogos/EdPresentacionF.h"

#include "platform/base/FormatoNumero.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/DialogoFichero.h"
#include "platform/ui/Texto.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <charconv>
#include <optional>

namespace cad {

namespace {

// Places a 16 pixel label at y and the edit 18 below it, 24 high, so a field takes 42 pixels. The
// file field at y = 20 has its edit at 38, which is why the "..." button also sits at 38.
QLineEdit* Campo(QWidget* padre, const char* titulo, int x, int y, int ancho) {
    auto* l = new QLabel(plataforma::AQString(titulo), padre);
    l->setGeometry(x, y, ancho, 16);
    auto* e = new QLineEdit(padre);
    e->setGeometry(x, y + 18, ancho, 24);
    return e;
}

std::string Texto(const QLineEdit* e) { return plataforma::DeQString(e->text()); }

// A decimal number as the user writes it (the user's separator, or a point);
// nothing unless the whole text is one number.
std::optional<double> RealUsuario(std::string t) {
    // For a text of blanks alone the search gives npos and this erases everything. In the next
    // line npos + 1 wraps to 0, which leaves the empty text as it is.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    std::replace(t.begin(), t.end(), plataforma::SeparadorDecimal(), '.');
    double v = 0.0;
    const char* fin = t.data() + t.size();
    const auto r = std::from_chars(t.data(), fin, v);
    // Both the error code and the end position are tested. With a comma as separator "3,5" gives
    // 3.5, but "3,5 m" stops early and gives nothing.
    if (t.empty() || r.ec != std::errc() || r.ptr != fin) return std::nullopt;
    return v;
}

std::optional<int> EnteroUsuario(std::string t) {
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    // from_chars takes a minus but no plus, so "+3" is read as "3".
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    int v = 0;
    const char* fin = t.data() + t.size();
    const auto r = std::from_chars(t.data(), fin, v);
    // A value too large for an int, such as "3000000000", sets r.ec and is refused like any other
    // bad text.
    if (t.empty() || r.ec != std::errc() || r.ptr != fin) return std::nullopt;
    return v;
}

// Leading blanks, one sign, then digits; 0 when no digit follows.
int EnteroInicial(const std::string& t) {
    size_t i = t.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negativo = false;
    // Reads the sign and steps past it at once. "-7b" gives -7, while "+-7" gives 0 because the
    // second sign is no digit.
    if (t[i] == '+' || t[i] == '-') negativo = t[i++] == '-';
    long long v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && v < 1000000000; ++i) v = v * 10 + (t[i] - '0');
    return static_cast<int>(negativo ? -v : v);
}

}  // namespace

TEditaPresentacionF::TEditaPresentacionF(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("EditaPresentacionF");
    FijaTitulo("Editor de Presentaciones");
    FijaTamanoCliente(470, 293);
    auto* datos = new QGroupBox(plataforma::AQString("Datos"), this);
    datos->setGeometry(8, 8, 454, 150);
    Edit1 = Campo(datos, "Fichero", 12, 20, 380);
    Button3 = new plataforma::Boton("...", datos);
    Button3->setGeometry(400, 38, 40, 24);
    X = Campo(datos, "Coord. X", 12, 76, 130);
    Y = Campo(datos, "Coord. Y", 156, 76, 130);
    Indice = Campo(datos, "Indice", 300, 76, 80);
    auto* capa = new QGroupBox(plataforma::AQString("Capa"), this);
    capa->setGeometry(8, 166, 300, 60);
    CapasCombo = new QComboBox(capa);
    CapasCombo->setGeometry(12, 24, 276, 24);
    // The phase field sits in a panel that is hidden below, yet FormShow and FormClose still use
    // it to carry the phase through the edit.
    FasePanel = new QWidget(this);
    FasePanel->setGeometry(320, 166, 140, 60);
    FaseEdit = Campo(FasePanel, "Fase", 4, 4, 120);
    FasePanel->hide();
    Button1 = new plataforma::Boton("&Aceptar", this, plataforma::mrOk);
    Button1->setGeometry(120, 244, 100, 32);
    Button1->setDefault(true);
    Button2 = new plataforma::Boton("&Cancelar", this, plataforma::mrCancel);
    Button2->setGeometry(250, 244, 100, 32);
    connect(Button3, &plataforma::Boton::Click, this, [this] { Button3Click(); });
}

void TEditaPresentacionF::FormShow() {
    Edit1->setText(plataforma::AQString(Presentacion.Fichero));
    X->setText(plataforma::AQString(plataforma::FormateaNumeroUsuario("", Presentacion.Punto.X)));
    Y->setText(plataforma::AQString(plataforma::FormateaNumeroUsuario("", Presentacion.Punto.Y)));
    Indice->setText(QString::number(Presentacion.Indice));
    CapasCombo->clear();
    // Rows are added in table order so that a row's number is the layer's number. The selection
    // below and FormClose both depend on it.
    for (int i = 0; i < CAPAS().NumeroCapas(); ++i) CapasCombo->addItem(plataforma::AQString(CAPAS().DaNombre(i)));
    CapasCombo->setCurrentIndex(Presentacion.Capa);
    FaseEdit->setText(QString::number(Presentacion.Fase));
}

bool TEditaPresentacionF::FormClose() {
    const auto x = RealUsuario(Texto(X)), y = RealUsuario(Texto(Y));
    const auto indice = EnteroUsuario(Texto(Indice));
    // Picks the first bad field in the order X, Y, Indice. Null means that all three hold a value,
    // which the dereferences below need. Nothing has been written to Presentacion at this point.
    const QLineEdit* malo = !x ? X : !y ? Y : !indice ? Indice : nullptr;
    if (malo) {
        plataforma::MuestraMensaje("'" + Texto(malo) + "' no es un valor v\xE1lido", "Quillar");
        return false;
    }
    Presentacion.Fichero = Texto(Edit1);
    Presentacion.Punto = {*x, *y};
    Presentacion.Indice = *indice;
    Presentacion.Capa = CapasCombo->currentIndex();
    // Any phase below 1, or a text with no leading digits, is stored as 1.
    Presentacion.Fase = std::max(EnteroInicial(Texto(FaseEdit)), 1);
    return true;
}

void TEditaPresentacionF::Button3Click() {
    plataforma::DialogoFichero OpenDialog1(plataforma::DialogoFichero::Tipo::Abrir, this);
    OpenDialog1.FijaFiltro("Ficheros Powerpoint (*.ppt)|*.ppt|Todos los ficheros|*.*");
    // Only the field changes here; the copy gets the path later in FormClose. If the dialog is not
    // accepted, the field keeps its text.
    if (OpenDialog1.Ejecuta()) Edit1->setText(plataforma::AQString(OpenDialog1.Fichero()));
}

void TEditaPresentacionF::showEvent(QShowEvent* e) {
    plataforma::Formulario::showEvent(e);
    FormShow();
}

void TEditaPresentacionF::done(int r) {
    // FormClose has to succeed before the base class ends the dialog, because the opener uses
    // Presentacion as soon as the dialog returns.
    if (!FormClose()) return;
    plataforma::Formulario::done(r);
}

}  // namespace cad
