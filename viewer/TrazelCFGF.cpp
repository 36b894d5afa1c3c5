/*
 * Builds and runs the display settings dialog on working copies of a viewer's settings. The
 * constructor makes the colour buttons from a table of rows and loads the current values into the
 * controls. While the dialog is open, colours are kept in Selectores, the font in the font button
 * and the sizes in the settings of the two preview viewers. AceptarClick gathers the three into
 * the viewer, saves them and redraws it. Configura is the viewer's way in: it shows the dialog
 * modally and returns the result.
 */
#include "viewer/TrazelCFGF.h"

#include <QtGui/QScreen>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <string>
#include <utility>
#include <vector>

#include "model/Estructura.h"
#include "platform/ui/LienzoQt.h"
#include "platform/ui/Texto.h"
#include "viewer/RizivOZU.h"

using plataforma::AQString;

namespace {

// The rows of the dialog: label, colour-table entry, and the names of its
// selectors (line colour, text colour; none: the row has no text colour).
struct Fila {
    std::string texto;
    int entrada;
    std::string linea, textoColor;
};
// The order here is the order of rows on screen and of the buttons in Selectores. Load cases 1 to
// 9 use the entries of the same number; entry 12 has no row.
std::vector<Fila> Filas()
{
    std::vector<Fila> f{{"Fondo", 0, "FondoLabel", ""}};
    for (int i = 1; i <= 9; ++i) {
        const std::string n = std::to_string(i);
        f.push_back({"Hipótesis " + n, i, "HipotesisLabel" + n, "HipotesisTextoLabel" + n});
    }
    for (const auto& [nombre, entrada] : {std::pair{"Estructura", 10}, {"Nudos", 11}, {"Articulaciones", 13}, {"Coacciones", 14}})
        f.push_back({nombre, entrada, std::string(nombre) + "Label", std::string(nombre) + "TextoLabel"});
    f.push_back({"Indicador Beta", 15, "BetaLabel", ""});
    return f;
}

// Returns a reference into the table, so the constructor reads a colour through it and
// AceptarClick writes one. The entry is not checked against the table: it must be a valid index,
// as those of Filas are meant to be.
TColor& Color(TTrazelRizivOZU& a, int entrada, int cual)
{
    TParColores& p = a.Colores[static_cast<std::size_t>(entrada)];
    return cual == 1 ? p.Color1 : p.Color2;
}

QScrollBar* Barra(QWidget* padre, int minimo, int maximo, int paso, int pagina)
{
    auto* b = new QScrollBar(Qt::Horizontal, padre);
    b->setRange(minimo, maximo);
    b->setSingleStep(paso);
    b->setPageStep(pagina);
    return b;
}

// Two nodes and one bar between them, for a preview.
std::unique_ptr<TTodaLaEstructura> Previa(TPunto a, TPunto b, int articulacion, bool espacial)
{
    // The raw node and bar pointers belong to the structure returned, which must outlive their
    // use.
    auto e = std::make_unique<TTodaLaEstructura>();
    TNudo* n0 = e->AnadeNudo();
    n0->NUMERO = 0;
    n0->X = a.X, n0->Y = a.Y, n0->Z = a.Z;
    TNudo* n1 = e->AnadeNudo();
    n1->NUMERO = 1;
    n1->X = b.X, n1->Y = b.Y, n1->Z = b.Z;
    TBarra* barra = e->AnadeBarra();
    barra->NUMERO = 0;
    barra->NudoI = n0;
    barra->NudoJ = n1;
    barra->ARTICULACION = articulacion;
    e->ESTRUCTURAESPACIAL = espacial;
    return e;
}

void PreparaPrevia(TRizivOZU* v, const TTrazelRizivOZU& ajustes, TTodaLaEstructura* e)
{
    // The viewer's settings go in first, since the assignment would wipe out the overrides that
    // follow.
    v->Ajustes = ajustes;
    v->Ajustes.TipoVisualizacion = 13;  // wire frame
    v->Ajustes.Escala = false;
    v->Ajustes.NumeracionNudos = v->Ajustes.NumeracionBarras = v->Ajustes.MostrarTextoSeccionesBarras = false;
    v->OcultarEjes = true;
    // The preview gets a plain pointer; the dialog keeps the structure in nudos_ or beta_.
    v->AsignaEstructura(e);
}

}  // namespace

TTrazelCFGFormulario::TTrazelCFGFormulario(QWidget* propietario, TRizivOZU* visor)
    : plataforma::Formulario(propietario), visor_(visor)
{
    FijaTitulo("Configuración Pantalla Gráfica");
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(AQString("Estructura"), this), 0, 1);
    l->addWidget(new QLabel(AQString("Texto"), this), 0, 2);
    int fila = 1;
    for (const Fila& f : Filas()) {
        l->addWidget(new QLabel(AQString(f.texto), this), fila, 0);
        // A row without a text colour gets one button; cual also serves as the grid column, under
        // "Estructura" or "Texto".
        for (int cual = 1; cual <= (f.textoColor.empty() ? 1 : 2); ++cual) {
            auto* b = new QPushButton(this);
            b->setObjectName(QString::fromStdString(cual == 1 ? f.linea : f.textoColor));
            b->setFixedSize(40, 18);
            // The click handler keeps the index, not the address, of its selector: later push_back
            // calls may move the elements of the vector.
            const std::size_t i = Selectores.size();
            Selectores.push_back({b, f.entrada, cual, Color(visor->Ajustes, f.entrada, cual)});
            connect(b, &QPushButton::clicked, this, [this, i] { PulsaSelector(i); });
            l->addWidget(b, fila, cual);
        }
        ++fila;
    }
    l->addWidget(new QLabel(AQString("Fuente de Pantalla "), this), fila, 0);
    FuentePanel = new QPushButton(AQString("0123456789 ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"), this);
    FuentePanel->setObjectName("FuentePanel");
    // The viewer's own font is the base; a stored family or size replaces it only when not empty
    // or above 0.
    QFont fuente = visor->font();
    if (!visor->Ajustes.FuenteTexto.empty()) fuente.setFamily(AQString(visor->Ajustes.FuenteTexto));
    if (visor->Ajustes.FuenteTamano > 0) fuente.setPointSize(visor->Ajustes.FuenteTamano);
    FuentePanel->setFont(fuente);
    connect(FuentePanel, &QPushButton::clicked, this, [this] { FuentePanelClick(); });
    l->addWidget(FuentePanel, fila++, 1, 1, 4);

    TamNudosScrollBar = Barra(this, 2, 20, 2, 4);
    TamArticuScrollBar = Barra(this, 2, 20, 1, 4);
    TamBetaScrollBar = Barra(this, 5, 70, 5, 10);
    TamNudosScrollBar->setObjectName("TamNudosScrollBar");
    TamArticuScrollBar->setObjectName("TamArticuScrollBar");
    TamBetaScrollBar->setObjectName("TamBetaScrollBar");
    const std::pair<const char*, QScrollBar*> barras[] = {
        {"Tamaño Nudos", TamNudosScrollBar}, {"Tamaño Articu", TamArticuScrollBar}, {"Tamaño Beta", TamBetaScrollBar}};
    for (const auto& [texto, barra] : barras) {
        l->addWidget(new QLabel(AQString(texto), this), fila, 0);
        l->addWidget(barra, fila++, 1, 1, 2);
        connect(barra, &QScrollBar::valueChanged, this, [this] { CambiaTamano(); });
    }

    nudos_ = Previa(TPunto::Con(-3, 0, 0), TPunto::Con(3, 0, 0), 3, false);
    // The beta preview must be spatial, because DBeta draws nothing for a plane structure.
    beta_ = Previa(TPunto::Con(0, 0, 0), TPunto::Con(0, 0, 1), 0, true);
    RizivOZUAuxiliar = new TRizivOZU(this);
    BetaRizivOZU = new TRizivOZU(this);
    RizivOZUAuxiliar->setObjectName("RizivOZUAuxiliar");
    BetaRizivOZU->setObjectName("BetaRizivOZU");
    PreparaPrevia(RizivOZUAuxiliar, visor->Ajustes, nudos_.get());
    PreparaPrevia(BetaRizivOZU, visor->Ajustes, beta_.get());
    // Has to follow PreparaPrevia, which overwrites all of Ajustes.
    BetaRizivOZU->Ajustes.MostrarBetaBarras = true;
    for (TRizivOZU* v : {RizivOZUAuxiliar, BetaRizivOZU}) v->setFixedSize(160, 120);
    l->addWidget(RizivOZUAuxiliar, 1, 4, 6, 1);
    l->addWidget(BetaRizivOZU, 7, 4, 6, 1);

    {
        // With signals on, each setValue could call CambiaTamano while the other bars still lacked
        // their values. The blockers end with this scope.
        const QSignalBlocker a(TamNudosScrollBar), b(TamArticuScrollBar), c(TamBetaScrollBar);
        TamNudosScrollBar->setValue(visor->Ajustes.TamanoNudos);
        TamArticuScrollBar->setValue(visor->Ajustes.TamanoArticulacionesBarras);
        TamBetaScrollBar->setValue(visor->Ajustes.TamanoBetaBarras);
    }
    // Passes the sizes to the previews once, in place of the blocked signals. The values are those
    // the bars hold, so a beta size of 80 arrives as 70, the top of its range, and is stored as 70
    // on accepting.
    CambiaTamano();

    Aceptar = new plataforma::Boton("Aceptar", this, plataforma::mrOk);
    Cancelar = new plataforma::Boton("Cancelar", this, plataforma::mrCancel);
    connect(Aceptar, &plataforma::Boton::Click, this, [this] { AceptarClick(); });
    l->addWidget(Aceptar, fila, 1);
    l->addWidget(Cancelar, fila, 2);
    // A fixed border: the dialog keeps the size its controls need.
    setSizeGripEnabled(false);
    l->setSizeConstraint(QLayout::SetFixedSize);
    PintaSelectoresColor();
}

// Runs after the base class on each show. Subtracting the dialog's own centre gives its top left
// corner: 600 by 500 on a free area of 1920 by 1040 at the origin goes to (660, 270). Without a
// screen it stays where it is.
void TTrazelCFGFormulario::showEvent(QShowEvent* e)
{
    plataforma::Formulario::showEvent(e);
    // Centred on the desktop, not on the viewer that opened it.
    if (const QScreen* pantalla = screen()) move(pantalla->availableGeometry().center() - rect().center());
}

// Defined here because the unique_ptr members need the full TTodaLaEstructura to delete it, and
// the header only declares that class.
TTrazelCFGFormulario::~TTrazelCFGFormulario() = default;

// Repaints every button from the colour held in its selector, so call it after changing one.
void TTrazelCFGFormulario::PintaSelectoresColor()
{
    for (const Selector& s : Selectores)
        s.Boton->setStyleSheet(QString("background-color: %1; border: 1px solid gray;")
                                   .arg(plataforma::AQColor(s.Color).name()));
}

// Asks for a new colour through EligeColor when set, else through the Qt dialog. An index out of
// range does nothing, and a cancelled choice keeps the colour held.
void TTrazelCFGFormulario::PulsaSelector(std::size_t i)
{
    if (i >= Selectores.size()) return;
    Selector& s = Selectores[i];
    std::optional<TColor> c;
    if (EligeColor) {
        c = EligeColor(s.Color);
    } else {
        const QColor q = QColorDialog::getColor(plataforma::AQColor(s.Color), this);
        // Qt returns an invalid colour when the dialog is cancelled.
        if (q.isValid()) c = plataforma::DeQColor(q);
    }
    if (c) s.Color = *c;
    PintaSelectoresColor();
}

// The button's font is both the sample shown and the only record of the choice, which AceptarClick
// reads back; cancelling leaves it alone.
void TTrazelCFGFormulario::FuentePanelClick()
{
    std::optional<QFont> f;
    if (EligeFuente) {
        f = EligeFuente(FuentePanel->font());
    } else {
        bool bien = false;
        const QFont q = QFontDialog::getFont(&bien, FuentePanel->font(), this);
        if (bien) f = q;
    }
    if (f) FuentePanel->setFont(*f);
}

// Copies all three sizes whichever bar moved. The previews' settings then hold the values that
// AceptarClick takes, so both previews must exist before this is called.
void TTrazelCFGFormulario::CambiaTamano()
{
    RizivOZUAuxiliar->Ajustes.TamanoNudos = TamNudosScrollBar->value();
    RizivOZUAuxiliar->Ajustes.TamanoArticulacionesBarras = TamArticuScrollBar->value();
    BetaRizivOZU->Ajustes.TamanoBetaBarras = TamBetaScrollBar->value();
    RizivOZUAuxiliar->Invalida();
    BetaRizivOZU->Invalida();
}

void TTrazelCFGFormulario::AceptarClick()
{
    TTrazelRizivOZU& a = visor_->Ajustes;
    // Entrada and Cual lead each colour back to the place it was read from.
    for (const Selector& s : Selectores) Color(a, s.Entrada, s.Cual) = s.Color;
    a.TamanoArticulacionesBarras = RizivOZUAuxiliar->Ajustes.TamanoArticulacionesBarras;
    a.TamanoNudos = RizivOZUAuxiliar->Ajustes.TamanoNudos;
    a.TamanoBetaBarras = BetaRizivOZU->Ajustes.TamanoBetaBarras;
    visor_->setFont(FuentePanel->font());
    a.FuenteTexto = plataforma::DeQString(FuentePanel->font().family());
    // Qt gives −1 for a font sized in pixels; the constructor's test for a size above 0 then
    // passes over it next time.
    a.FuenteTamano = FuentePanel->font().pointSize();
    // Comes after the last assignment, so that what is saved includes every new value.
    a.Graba();
    visor_->Invalida();
}

// The viewer is both the dialog's parent and the one being set up. Any result but mrOk skips the
// save here.
int TRizivOZU::Configura()
{
    TTrazelCFGFormulario f(this, this);
    const int r = f.MuestraModal();
    if (r == plataforma::mrOk) Ajustes.Graba();
    return r;
}
