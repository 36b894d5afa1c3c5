/*
 * Shows the tip of the day and the about box. TTips holds the texts and the user's choice; its
 * Execute builds a TTipFormulario, loads the choice from the registry store into the check box,
 * shows the form and stores the box's state afterwards. The form keeps its own copy of the tips
 * and picks one at random, at the start and on each press of Next. The about box is independent of
 * this and refreshes its memory figures with a timer.
 */
#include "mainwindow/Consejos.h"

#include "model/Registro.h"
#include "platform/base/AlmacenRegistro.h"
#include "platform/base/Sistema.h"
#include "platform/ui/Texto.h"
#include "tools/informes/AcercaCeltoro.h"
#include "viewer/RizivOZU.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <charconv>
#include <fstream>
#include <sstream>

using plataforma::AQString;

// ------------------------------------------------------------ tip form

TTipFormulario::TTipFormulario(QWidget* propietario, std::vector<std::string> consejos)
    : plataforma::Formulario(propietario), consejos_(std::move(consejos)) {
    setObjectName("TipFormulario");
    FijaTamanoCliente(438, 245);
    auto* l = new QVBoxLayout(this);
    Header = new QLabel;
    // The label hands out its font read-only, so a copy is changed and set back.
    QFont grande = Header->font();
    grande.setPointSize(16);
    grande.setBold(true);
    Header->setFont(grande);
    l->addWidget(Header);
    auto* panel = new QWidget;
    panel->setObjectName("Panel1");
    // A plain child widget does not paint its own background unless this is on, and the pale
    // yellow set below would not be seen.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    panel->setPalette(p);
    auto* lp = new QVBoxLayout(panel);
    TipHelp = new QLabel;
    QFont negrita = TipHelp->font();
    negrita.setBold(true);
    TipHelp->setFont(negrita);
    TipText = new QLabel;
    TipText->setWordWrap(true);
    lp->addWidget(TipHelp);
    lp->addWidget(TipText, 1);
    l->addWidget(panel, 1);
    auto* fila = new QHBoxLayout;
    ShowAtStart = new QCheckBox;
    ShowAtStart->setChecked(true);
    Next = new plataforma::Boton("&Siguiente >");
    CloseBtn = new plataforma::Boton("&Cerrar", nullptr, plataforma::mrOk);
    fila->addWidget(ShowAtStart, 1);
    fila->addWidget(Next);
    fila->addWidget(CloseBtn);
    l->addLayout(fila);
    connect(Next, &plataforma::Boton::Click, this, &TTipFormulario::NextClick);
    // NextClick divides by the number of tips, so an empty list gets a filler sentence before the
    // first call. With that single entry the Next button is disabled as well.
    if (consejos_.empty()) consejos_.assign(1, std::string("No hay consejos !"));
    Next->setEnabled(consejos_.size() > 1);
    // Picks the first tip, so the form has its text and a valid Mostrado before it is shown.
    NextClick();
}

void TTipFormulario::NextClick() {
    // At random, as the tip of the day always was: the same tip may come twice.
    Mostrado = static_cast<int>(azar_() % consejos_.size());
    TipText->setText(AQString(consejos_[static_cast<size_t>(Mostrado)]));
}

// ------------------------------------------------------------- TTips

bool TTips::Execute(QWidget* propietario) {
    TTipFormulario f(propietario, Tips);
    f.FijaTitulo(Title);
    f.Header->setText(AQString(Header));
    f.ShowAtStart->setText(AQString(AppName.empty() ? "&Mostrar este diálogo en el próximo comienzo"
                                                    : "&Mostar este diálogo en el próximo comienzo del " + AppName));
    f.TipHelp->setText(AQString(TipHelp));
    // Loading also overwrites the ShowAtStart member, so a stored choice takes precedence over the
    // value set by the caller.
    f.ShowAtStart->setChecked(LoadFromRegistry());
    // The form has to be finished when Muestra returns, because its check box is read next. The
    // choice is kept and saved whatever the result was; the result decides the return value alone.
    const int r = Muestra(f);
    ShowAtStart = f.ShowAtStart->isChecked();
    SaveToRegistry(ShowAtStart);
    return r != 0;
}

void TTips::SaveToRegistry(bool mostrar) {
    // Without a key, or with saving switched off, the choice lives only in the ShowAtStart member.
    // LoadFromRegistry does not look at SaveShowAtStart, so a stored choice is still read when
    // saving is off.
    if (!SaveShowAtStart || SaveKey.empty()) return;
    try {
        plataforma::AlmacenRegistro().EscribeEntero(SaveKey, "ConsejoDelDia", mostrar ? 1 : 0);
    } catch (const std::exception&) {
        // Not reported: the tip shows again next time.
    }
}

bool TTips::LoadFromRegistry() {
    // The current value is the default: it stays when there is no key, no stored entry, or the
    // store throws. Any stored number other than 0 means yes.
    bool mostrar = ShowAtStart;
    if (!SaveKey.empty()) {
        try {
            if (const auto v = plataforma::AlmacenRegistro().LeeEntero(SaveKey, "ConsejoDelDia")) mostrar = *v != 0;
        } catch (const std::exception&) {
        }
    }
    ShowAtStart = mostrar;
    return mostrar;
}

const std::vector<std::string>& ConsejosLignova() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> consejos = {
        "La información dinámica se puede conseguir pulsando <ALT> y el botón izquierdo del ratón",
        "La opción de guardar vistas puede resultar muy útil en el trabajo en 3D",
        "El menú contextual (Botón derecho del ratón) puede ayudar en muchas ocasiones",
        "<Ctrl> + A permite añadir nudos, barras, cargas, etc. dependiendo de donde se esté",
        "<Ctrl> + <ALT> + <BOTON IZDO RATON> permite girar dinámicamente una estructura 3D",
        "Se pueden copiar y pegar entidades con <Ctrl+C> y <Ctrl+V>",
        "Manteniendo pulsada la tecla <Shift> en el arranque permite borrar las configuraciones",
        "Es posible introducir en cargas y barras su distancia y longitud de aplicación en porcentaje añadiendo % al "
        "valor de éstas",
        "Es posible calcular correas sin necesidad de introducir toda la estructura",
    };
    return consejos;
}

// ------------------------------------------------------------ about box

TAcercaFerriscaFormulario::TAcercaFerriscaFormulario(QWidget* propietario) : plataforma::Formulario(propietario) {
    setObjectName("AcercaFerriscaFormulario");
    FijaTitulo("Acerca Lignova ...");
    auto* l = new QVBoxLayout(this);
    NameLbl = new QLabel(AQString("Lignova. Rev. 1"));
    QFont grande = NameLbl->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    NameLbl->setFont(grande);
    // The library's revision, then the viewer control's version ("0.00").
    char control[16];
    // to_chars writes no terminating zero, so the text is taken up to the returned pointer. Two
    // fixed decimals turn 1.5 into 1.50.
    const auto fin = std::to_chars(control, control + sizeof control, TRizivOZU::Version, std::chars_format::fixed, 2);
    VersionLabel = new QLabel(AQString("Lignova 2008. Revisión " + std::to_string(DaVersionFerriscaDLL()) +
                                       ".  Versión Control " + std::string(control, fin.ptr)));
    VersionLabel->setObjectName("VersionLabel");
    auto* fila = new QHBoxLayout;
    // These three captions stand beside the three lines that RefrescaSistema writes; a change in
    // the order of one needs the same change in the other.
    auto* etiquetas = new QLabel(AQString("Sistema\nMemoria física\nMemoria libre"));
    etiquetas->setObjectName("Memo1");
    SistemaMemo = new QPlainTextEdit;
    SistemaMemo->setObjectName("SistemaMemo");
    SistemaMemo->setReadOnly(true);
    SistemaMemo->setMaximumHeight(70);
    fila->addWidget(etiquetas);
    fila->addWidget(SistemaMemo, 1);
    OKButton = new plataforma::Boton("OK", nullptr, plataforma::mrOk);
    l->addWidget(NameLbl);
    l->addWidget(VersionLabel);
    l->addLayout(fila);
    l->addWidget(OKButton, 0, Qt::AlignHCenter);
    // The form owns the timer, so the timer is destroyed with it and cannot fire on a form that is
    // gone.
    Timer1 = new QTimer(this);
    Timer1->setInterval(800);
    connect(Timer1, &QTimer::timeout, this, &TAcercaFerriscaFormulario::RefrescaSistema);
    Timer1->start();
    // The first timeout comes 800 ms after the start; without this call the box would open empty.
    RefrescaSistema();
}

void TAcercaFerriscaFormulario::RefrescaSistema() {
    std::string sistema = plataforma::NombreSistema();
    if (sistema.empty()) sistema = "Linux";
    // The whole text is replaced on each tick, which also drops any selection the user made in it.
    // MemTotal and MemAvailable are field names of the Linux memory information.
    SistemaMemo->setPlainText(AQString(sistema + "\n" + std::to_string(MemoriaKB("MemTotal")) + " kb.\n" +
                                       std::to_string(MemoriaKB("MemAvailable")) + " kb."));
}
