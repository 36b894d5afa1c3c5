/*
 * Builds two dialogs with fixed layouts and the mail link that one of them offers. The about box
 * creates its labels first and then fills two of them in FormCreate, taking the address from the
 * settings through DireccionSugerencias. A click on that address reaches Label5Click through an
 * event filter, and the label's current text becomes a mailto link for xdg-open. The conditions
 * box has no logic beyond its accepting button.
 */
#include "cad/editor/dialogos/Acerca.h"

#include "cad/editor/nucleo/Registro.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Ejecutor.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

// The picture is a resource of a static library: registered by hand, outside
// any namespace as Qt asks.
static void RegistraRecursosQuillar() { Q_INIT_RESOURCE(quillar); }

namespace cad {

using plataforma::AQString;

QString IconoQuillar() {
    // The comma expression registers the resource while a static is initialised, so it happens
    // once, on the first call. Take the path from this function rather than writing it elsewhere:
    // it resolves only after the registration.
    static const bool registrados = (RegistraRecursosQuillar(), true);
    (void)registrados;
    return QStringLiteral(":/quillar/quillarw.svg");
}

namespace {
constexpr const char* kDireccionPorDefecto = "sugerencias@quillar.invalid";
}

// The built-in address is the answer in three cases: the setting is missing, it is empty, or
// reading it throws ErrorRegistro. Other exceptions pass on to the caller.
std::string DireccionSugerencias() {
    try {
        const auto d = plataforma::AlmacenRegistro().LeeTexto(CLAVE_QUILLAR, "DireccionSugerencias");
        if (d && !d->empty()) return *d;
    } catch (const plataforma::ErrorRegistro&) {
    }
    return kDireccionPorDefecto;
}

TAcercaBox::TAcercaBox(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("AcercaBox");
    FijaTitulo("Acerca");
    // No title bar; it stays above the other windows.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(297, 272);
    auto* columna = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    auto* dentro = new QVBoxLayout(panel);
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel(panel);
    icono->setObjectName("ProgramIcon");
    icono->setFixedSize(65, 57);
    // The reader gets the target size before decoding, so the SVG is rendered at 65 by 57 instead
    // of being resampled afterwards. If reading fails the image is null and the icon stays blank.
    QImageReader imagen(IconoQuillar());
    imagen.setScaledSize(QSize(65, 57));
    icono->setPixmap(QPixmap::fromImage(imagen.read()));
    ProductName = new QLabel("Quillar", panel);
    ProductName->setObjectName("ProductName");
    QFont negrita("Arial");
    negrita.setPixelSize(15);
    negrita.setBold(true);
    ProductName->setFont(negrita);
    cabecera->addWidget(icono);
    cabecera->addWidget(ProductName, 1);
    dentro->addLayout(cabecera);
    Version = new QLabel(AQString("Version 1.57 para Windows."), panel);
    Version->setObjectName("Version");
    dentro->addWidget(Version);
    Comments = new QLabel(panel);
    Comments->setObjectName("Comments");
    Comments->setAlignment(Qt::AlignCenter);
    Comments->setWordWrap(true);
    dentro->addWidget(Comments, 1);
    auto* sugerencias = new QHBoxLayout;
    Label4 = new QLabel(AQString("Sugerencias:"), panel);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5 = new QLabel(panel);
    Label5->setObjectName("Label5");
    Label5->setStyleSheet("color: blue;");
    Label5->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the box watches the label's events itself, in eventFilter.
    Label5->installEventFilter(this);
    sugerencias->addWidget(Label4);
    sugerencias->addWidget(Label5, 1);
    dentro->addLayout(sugerencias);
    columna->addWidget(panel, 1);
    OKButton = new plataforma::Boton("OK", this, plataforma::mrOk);
    OKButton->setDefault(true);
    columna->addWidget(OKButton, 0, Qt::AlignHCenter);
    // Must stay last: it writes to Comments and Label5, which have to exist by then.
    FormCreate();
}

void TAcercaBox::FormCreate() {
    // The hex escape stops at the n only because n is not a hex digit. A letter from a to f there
    // would be read as part of it, and the literal would have to be split.
    Comments->setText(AQString("Edici\xF3n de dibujos DXF y QXF de Lignova"));
    Label5->setText(AQString(DireccionSugerencias()));
}

void TAcercaBox::Label5Click() {
    // The address is a setting: it goes into the mail link encoded, as an
    // address and nothing more.
    QUrl enlace;
    enlace.setScheme("mailto");
    // setPath takes decoded text, so a question mark in the address becomes %3F and cannot start
    // the query, which carries only the subject.
    enlace.setPath(Label5->text());
    QUrlQuery consulta;
    consulta.addQueryItem("subject", "Quillar");
    enlace.setQuery(consulta);
    const plataforma::ResultadoEjecucion r =
        plataforma::Ejecuta({"xdg-open", enlace.toString(QUrl::FullyEncoded).toStdString()});
    if (!r.Correcto())
        plataforma::Notificacion().Muestra("Quillar", "No se ha podido enviar el mensaje",
                                           plataforma::TipoMensaje::Informacion);
}

bool TAcercaBox::eventFilter(QObject* objeto, QEvent* evento) {
    // Any mouse button counts, on release rather than on press. Returning true ends the event
    // here; the rest go on to the base class.
    if (objeto == Label5 && evento->type() == QEvent::MouseButtonRelease) {
        Label5Click();
        return true;
    }
    return plataforma::Formulario::eventFilter(objeto, evento);
}

TCondiciones::TCondiciones(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("Condiciones");
    FijaTitulo("Condiciones");
    resize(420, 300);
    auto* columna = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet("background-color: #c0c0c0;");
    Memo1->setPlainText(AQString(
        "Quillar se entrega como parte de Lignova.\n"
        "El programa edita, imprime y traza dibujos DXF y QXF. Compruebe los dibujos "
        "antes de usarlos en obra: el usuario es responsable de su contenido."));
    columna->addWidget(Memo1, 1);
    Button1 = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    Button1->setDefault(true);
    columna->addWidget(Button1, 0, Qt::AlignHCenter);
}

}  // namespace cad
