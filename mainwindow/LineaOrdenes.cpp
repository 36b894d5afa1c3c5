// The prompt line: its states, what it reads, and the frame every editing
// command follows (refused while another runs, grids taken first, Escape
// ends it with nothing applied).
#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "model/Parametros.h"
#include "platform/base/Notificacion.h"
#include "platform/ui/Texto.h"
#include "viewer/HintFormF.h"
#include "viewer/RizivOZU.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

using plataforma::AQString;
using plataforma::DeQString;

namespace {

// Only the visible label carries this suffix; PonEtiqueta leaves it out of the tooltip, which
// holds the bare message.
constexpr char kAnula[] = " (<Escape> = Anula orden)";

// Upper-cases before trimming, so the parsers below compare against capitals only: "  nudo:12 "
// becomes "NUDO:12". Text of nothing but blanks and tabs comes back empty.
std::string Recorta(std::string t) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // accented bytes are wherever char is signed.
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t a = t.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = t.find_last_not_of(" \t");
    return t.substr(a, b - a + 1);
}

}  // namespace

// Tries the forms in a fixed order, and the first separator found decides: ';' for coordinates,
// '<' for modulus and angle, "NUDO:" for a node, then a lone axis letter. Anything else, empty
// text included, gives nullopt, which EnterPunto takes as "ask again".
std::optional<TPunto> LeePuntoPeticion(const std::string& texto, const TPunto& ultimo,
                                       const TTodaLaEstructura& estructura) {
    const std::string t = Recorta(texto);
    if (const size_t p = t.find(';'); p != std::string::npos) {
        // The rest still holds the third coordinate when Y is read from it: for "1;2;3" TextoAReal
        // receives "2;3" and has to stop at the ';'. With only two coordinates, as in "1;2", Z
        // stays 0.
        const std::string resto = t.substr(p + 1);
        TPunto r = TPunto::Con(TextoAReal(t.substr(0, p)), TextoAReal(resto), 0);
        if (const size_t q = resto.find(';'); q != std::string::npos) r.Z = TextoAReal(resto.substr(q + 1));
        return r;
    }
    if (const size_t p = t.find('<'); p != std::string::npos) {
        const float m = TextoAReal(t.substr(0, p));
        const float a = TextoAReal(t.substr(p + 1));
        // The angle is typed in degrees and measured from the X axis. The result starts at the
        // origin, not at the last point, which lends only its Z: "100<90" gives X about 0, Y 100
        // and the Z of ultimo.
        const double rad = a * std::numbers::pi / 180.0;
        return TPunto::Con(m * std::cos(rad), m * std::sin(rad), ultimo.Z);
    }
    if (t.find("NUDO:") != std::string::npos) {
        // The number is a node's NUMERO, looked up in the structure, so a number that no node has
        // is refused just like bad syntax.
        const int n = TextoAEntero(t.substr(t.find(':') + 1));
        const TNudo* nudo = estructura.NudoPorNumero(n);
        if (!nudo) return std::nullopt;
        return TPunto::Con(nudo->X, nudo->Y, nudo->Z);
    }
    // An axis letter stands for its unit vector, which is how PidePunto's axis mode gets a
    // direction through the same parser.
    if (t == "X") return TPunto::Con(1, 0, 0);
    if (t == "Y") return TPunto::Con(0, 1, 0);
    if (t == "Z") return TPunto::Con(0, 0, 1);
    return std::nullopt;
}

// Rounds the magnitude and puts the sign back, so v and -v land symmetrically. With s = 5, 12.5 is
// 2.5 steps and gives 10, while -7.5 is 1.5 steps and gives -10.
double RedondeaAPaso(double v, float s) {
    // Written as a negation so that a NaN step, as well as zero or a negative one, returns v
    // untouched instead of dividing by it.
    if (!(s > 0)) return v;
    // nearbyint follows the default rounding: halves go to the even neighbour.
    const double pasos = std::nearbyint(std::fabs(v) / s);
    return (v < 0 ? -1.0 : 1.0) * s * pasos;
}

// ---------------------------------------------------------------- prompt

void TEdicion::PonEtiqueta(const std::string& mensaje) {
    MensajePeticionLabel->setText(AQString(mensaje + kAnula));
    MensajePeticionLabel->setToolTip(AQString(mensaje));
}

// Starts a request that needs a fresh selection in the given mode. Steps that must keep what is
// already selected call PonEtiqueta alone, as SigueSeleccionando does.
void TEdicion::IniciaPeticion(const std::string& mensaje, int modo) {
    PanelPeticion->show();
    PonEtiqueta(mensaje);
    AnadeSuprimeSpeedButton->setChecked(true);
    visor.InicializaSeleccion(modo);
}

// Undoes whatever any of the request kinds may have shown or noted, so it can run from every
// state. The selection and its keys go together; keys left behind would be selected again by
// TrasReconstruccion in a later command.
void TEdicion::FinalizaPeticion() {
    visor.BorraListaSeleccion();
    visor.Invalida();
    PanelPeticion->hide();
    TextoPeticionEdit->hide();
    PeticionPuntoComboBox->hide();
    v.PeticionPendiente = false;
    clavesSeleccion_.clear();
    clavePatron_.reset();
}

// The sign of ModoSeleccion tells adding from removing, so one click switches and the next
// switches back.
void TEdicion::AnadeSuprimeSpeedButtonClick() { visor.ModoSeleccion = -visor.ModoSeleccion; }

// Nothing may be asked of the user unless this returns true. A false return leaves no command
// open: either another one was running, and is left as it was, or the grids were refused and
// TerminaOrden has already put everything back.
bool TEdicion::EmpiezaOrden(bool paraTemporizador) {
    if (v.OrdenEnCurso) return false;
    v.OrdenEnCurso = true;
    // Remembers whether the timer was really running, so that TerminaOrden does not start one that
    // was already off.
    temporizadorParado_ = paraTemporizador && v.Temporizador->isActive();
    if (temporizadorParado_) v.Temporizador->stop();
    if (VentanaInformacion) VentanaInformacion->Oculta();
    VentanaInformacionVisible = false;
    // OrdenEnCurso is already set and the timer may be stopped by now, so a refusal must leave
    // through TerminaOrden and not by a bare return.
    if (!v.RejillasAEstructura()) {
        TerminaOrden();
        return false;
    }
    v.EstructuraARejillas();
    visor.Desmarca();
    return true;
}

// The single way out for finished, cancelled and refused commands. The closing action is taken out
// of its member first, so it runs once even if it leads back here, and it runs while the selection
// still exists and OrdenEnCurso still blocks other commands. The timer restarts last.
void TEdicion::TerminaOrden() {
    auto fin = std::exchange(alTerminar_, nullptr);
    espera_ = Espera::Nada;
    continuacion_ = nullptr;
    alPunto_ = nullptr;
    if (fin) fin();
    FinalizaPeticion();
    v.OrdenEnCurso = false;
    if (temporizadorParado_) v.Temporizador->start();
    temporizadorParado_ = false;
}

// Cancels from outside the keyboard path, and also when a dialog is open and no request is
// pending, a state in which Tecla ignores Escape.
void TEdicion::AnulaOrdenEnCurso() {
    if (!v.OrdenEnCurso) return;
    v.OrdenAnulada = true;
    v.PeticionPendiente = false;
    if (DialogoAbierto) {
        // The dialog's end would run the rest of the command: it goes without it.
        QWidget* d = std::exchange(DialogoAbierto, nullptr);
        d->disconnect(this);
        d->close();
        d->deleteLater();
    }
    TerminaOrden();
}

// Commands do not block: each step stores the next one here and returns to the event loop, and
// Tecla runs it on Enter. Clearing OrdenAnulada means a step only sees a cancellation made after
// its own request.
void TEdicion::Espera_(Espera e, std::function<void()> siguiente) {
    espera_ = e;
    continuacion_ = std::move(siguiente);
    v.PeticionPendiente = true;
    v.OrdenAnulada = false;
}

// Enter with nothing selected ends the command here, so siguiente can count on at least one
// entity.
void TEdicion::Selecciona(const std::string& mensaje, int modo, std::function<void()> siguiente) {
    IniciaPeticion(mensaje, modo);
    Espera_(Espera::Seleccion, [this, siguiente = std::move(siguiente)] {
        if (visor.DaTotalListaSeleccion() == 0) return TerminaOrden();
        siguiente();
    });
}

void TEdicion::SigueSeleccionando(const std::string& mensaje, std::function<void()> siguiente) {
    PonEtiqueta(mensaje);
    Espera_(Espera::Seleccion, [this, siguiente = std::move(siguiente)] {
        if (visor.DaTotalListaSeleccion() == 0) return TerminaOrden();
        siguiente();
    });
}

// Unlike Selecciona, an empty pick still calls siguiente, with null. The caller must then end the
// command itself, or OrdenEnCurso stays set.
void TEdicion::PrimerPick(const std::string& mensaje, int modo, std::function<void(Base_Estructuras*)> siguiente) {
    IniciaPeticion(mensaje, modo);
    Espera_(Espera::PrimerPick, [this, siguiente = std::move(siguiente)] {
        siguiente(visor.DaTotalListaSeleccion() > 0 ? visor.EntidadSeleccionada(0) : nullptr);
    });
}

// The text is read when Enter arrives, not when the question is put. The panel is not shown here,
// so this has to follow a step that called IniciaPeticion.
void TEdicion::PideValor(const std::string& mensaje, const std::string& defecto, bool selecciona,
                         std::function<void(float)> siguiente) {
    PonEtiqueta(mensaje);
    PeticionPuntoComboBox->hide();
    TextoPeticionEdit->show();
    TextoPeticionEdit->setText(AQString(defecto));
    if (selecciona) TextoPeticionEdit->selectAll();
    TextoPeticionEdit->setFocus();
    Espera_(Espera::Valor, [this, siguiente = std::move(siguiente)] {
        siguiente(TextoAReal(DeQString(TextoPeticionEdit->text())));
    });
}

void TEdicion::PidePunto(const std::string& mensaje, bool modoEjes, std::function<void(TPunto)> siguiente) {
    PonEtiqueta(mensaje);
    PeticionPuntoComboBox->setToolTip(
        AQString("<p>Modos permitidos:</p><p>x;y;z</p><p>Modulo&lt;Alfa</p><p>Nudo:x</p>"));
    TextoPeticionEdit->hide();
    PeticionPuntoComboBox->clear();
    if (modoEjes) {
        PeticionPuntoComboBox->addItems({"X", "Y", "Z"});
    } else {
        // The first item is what a plain Enter answers: the origin here, the X axis in axis mode.
        // The nodes are offered as 0 to TotalNudos() - 1, which matches their numbers only while
        // the numbering has no gaps.
        QStringList l{"0;0;0"};
        for (int i = 0; i < E().TotalNudos(); ++i) l << QString("Nudo:%1").arg(i);
        PeticionPuntoComboBox->addItems(l);
    }
    PeticionPuntoComboBox->setCurrentIndex(0);
    PeticionPuntoComboBox->show();
    PeticionPuntoComboBox->setFocus();
    modoEjes_ = modoEjes;
    // Kept apart from continuacion_, which Tecla empties on each Enter: after an unreadable answer
    // EnterPunto must run again and still find whom to tell.
    alPunto_ = std::move(siguiente);
    Espera_(Espera::Punto, [this] { EnterPunto(); });
}

void TEdicion::EnterPunto() {
    const std::string texto = DeQString(PeticionPuntoComboBox->currentText());
    const std::optional<TPunto> p = LeePuntoPeticion(texto, UltimoPunto, E());
    if (!p) {
        // The prompt stays: a node number that no node has keeps its text to be mended.
        plataforma::Pitido();
        if (Recorta(texto).find("NUDO:") == std::string::npos) PeticionPuntoComboBox->setEditText({});
        // Tecla cleared the pending flag, the wait and the continuation before calling, so all
        // three are set again; otherwise the next Enter would be ignored.
        v.PeticionPendiente = true;
        espera_ = Espera::Punto;
        continuacion_ = [this] { EnterPunto(); };
        PeticionPuntoComboBox->setFocus();
        return;
    }
    PeticionPuntoComboBox->setToolTip({});
    PeticionPuntoComboBox->hide();
    TextoPeticionEdit->show();
    UltimoPunto = *p;
    // Taken out before the call because siguiente may ask for another point, which stores a new
    // alPunto_, or end the command, which clears it.
    auto siguiente = std::exchange(alPunto_, nullptr);
    siguiente(*p);
}

// Two requests in a row: the pattern bar, then the bars to work on. siguiente gets null when the
// pick was no bar or the pattern no longer exists, and an empty second selection is passed on too,
// so callers check both.
void TEdicion::PideEntidadPatron(const std::string& patron, const std::string& seleccion,
                                 std::function<void(TBarra*)> siguiente) {
    PrimerPick(patron, 2, [this, seleccion, siguiente = std::move(siguiente)](Base_Estructuras* e) {
        auto* barra = dynamic_cast<TBarra*>(e);
        if (!barra) return siguiente(nullptr);
        // The pattern leaves the selection before the second request; otherwise it would count as
        // one of the bars to change.
        visor.BorraListaSeleccion();
        clavesSeleccion_.clear();
        visor.AsignaEntidadBaseCopia(barra);
        clavePatron_ = ClaveDe(barra);
        IniciaPeticion(seleccion, 2);
        // Taken again by number at the end: the grids may have rebuilt the structure meanwhile.
        Espera_(Espera::Seleccion, [this, siguiente] {
            siguiente(clavePatron_ ? dynamic_cast<TBarra*>(Entidad(*clavePatron_)) : nullptr);
        });
    });
}

// Returns true only for keys it used up; with no request pending even Enter and Escape are left to
// others. Escape drops the stored continuation without running it.
bool TEdicion::Tecla(int tecla) {
    if (!v.PeticionPendiente) return false;
    if (tecla == Qt::Key_Escape) {
        v.OrdenAnulada = true;
        v.PeticionPendiente = false;
        TerminaOrden();
        return true;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
    // The state is cleared and the continuation moved to a local before the call: the step may arm
    // the next request through Espera_, or end the command, without being overwritten or destroyed
    // while it runs.
    v.PeticionPendiente = false;
    espera_ = Espera::Nada;
    if (auto c = std::exchange(continuacion_, nullptr)) c();
    return true;
}

// ------------------------------------------------------ selection by number

std::optional<TEdicion::Clave> TEdicion::ClaveDe(Base_Estructuras* e) const {
    // Gives a name that outlives the object: type and number for nodes and bars, node number and
    // hypothesis for node loads. Null or an entity of another type has no key.
    if (auto* n = dynamic_cast<TNudo*>(e)) return Clave{1, n->NUMERO, 0};
    if (auto* b = dynamic_cast<TBarra*>(e)) return Clave{2, b->NUMERO, 0};
    if (auto* c = dynamic_cast<TCargaNudo*>(e)) return Clave{3, c->Nudo ? c->Nudo->NUMERO : -1, c->HIPOTESIS};
    // Bar loads are named by their position in CargasBarras, so the key holds only while a rebuild
    // keeps their order.
    if (auto* c = dynamic_cast<TCargaBarra*>(e)) {
        const auto& l = E().CargasBarras;
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i].get() == c) return Clave{4, static_cast<int>(i), 0};
    }
    return std::nullopt;
}

// The inverse of ClaveDe, searched afresh on each call; callers must expect null for an entity
// that is gone.
Base_Estructuras* TEdicion::Entidad(const Clave& c) const {
    switch (c.tipo) {
    case 1: return E().NudoPorNumero(c.numero);
    case 2: return E().BarraPorNumero(c.numero);
    case 3: return E().CargaNudoPorNudoEHipotesis(c.numero, c.hipotesis);
    case 4: return E().CargaBarra(c.numero);
    default: return nullptr;
    }
}

void TEdicion::AnotaSeleccion() {
    clavesSeleccion_.clear();
    for (int i = 0; i < visor.DaTotalListaSeleccion(); ++i)
        if (auto c = ClaveDe(visor.EntidadSeleccionada(i))) clavesSeleccion_.push_back(*c);
}

// Replaces the viewer's pointers with the rebuilt entities, using the keys AnotaSeleccion noted
// beforehand. Without a waiting request there is nothing to restore.
void TEdicion::TrasReconstruccion() {
    if (espera_ == Espera::Nada) return;
    const int modo = visor.ModoSeleccion;
    visor.BorraListaSeleccion();
    // Entities are put back in adding mode even if the user was removing; the user's own mode
    // returns after the loop.
    visor.ModoSeleccion = 1;
    for (const Clave& c : clavesSeleccion_)
        if (Base_Estructuras* e = Entidad(c)) visor.AnadeSeleccion(e);
    visor.ModoSeleccion = modo;
    if (clavePatron_) visor.AsignaEntidadBaseCopia(Entidad(*clavePatron_));
    // Noted again so that keys whose entity has vanished are dropped.
    AnotaSeleccion();
    visor.Invalida();
}

// Entities of other types are skipped. The result is a separate vector, so a caller can clear the
// viewer's list while walking it; it does not own what it points to.
template <class T>
std::vector<T*> TEdicion::Seleccionados() const {
    std::vector<T*> r;
    for (int i = 0; i < visor.DaTotalListaSeleccion(); ++i)
        if (auto* e = dynamic_cast<T*>(visor.EntidadSeleccionada(i))) r.push_back(e);
    return r;
}

// The template's body is only in this source file, so each type used from other files needs its
// line here or linking fails.
template std::vector<TNudo*> TEdicion::Seleccionados<TNudo>() const;
template std::vector<TBarra*> TEdicion::Seleccionados<TBarra>() const;
template std::vector<TCargaNudo*> TEdicion::Seleccionados<TCargaNudo>() const;
template std::vector<TCargaBarra*> TEdicion::Seleccionados<TCargaBarra>() const;
