// Editing in the main window: the mouse on the view, the prompt line under
// it, and the commands on nodes, bars and loads that talk through the two.
//
// A command never waits in a loop of its own. The prompt is a small state
// machine: a command shows a message and leaves the step that follows as the
// prompt's continuation; Enter (or the first pick of a first-pick prompt)
// runs it, Escape or an outside cancel (closing, opening a file, calculating)
// ends the command without running it. The selection is remembered by
// element number, so that a grid transfer in the meantime (which rebuilds the
// structure) leaves no address behind.
#pragma once

#include "model/Clases.h"

#include <QtCore/QObject>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;
class QWidget;
class TFerriscaPrincipalFormulario;
class TRizivOZU;
class THintFormFormulario;
namespace plataforma {
class Rejilla;
}

// ---- what the prompt reads (free functions: the tests read them as a table)

// A point typed at the prompt: "x;y[;z]", "modulo<alfa" (degrees, z of the
// last point), "NUDO:n", or "X", "Y", "Z" (the unit vectors). Upper-cased and
// trimmed first. Nothing for a text that is none of these or a node number
// that no node has.
std::optional<TPunto> LeePuntoPeticion(const std::string& texto, const TPunto& ultimo,
                                       const TTodaLaEstructura& estructura);
// s × sign(v) × round(|v| / s), halves to the even neighbour; v itself for s ≤ 0.
double RedondeaAPaso(double v, float s);

// ---- the crane runway loads, apart from the window so they can be checked by hand
struct TCargasPuenteGrua {
    float V = 0, H = 0, M = 0;     // column I
    float V2 = 0, H2 = 0, M2 = 0;  // column J
};
// Empty (and `mensaje` set) when the runway cannot give loads.
std::optional<TCargasPuenteGrua> CalculaCargasPuenteGrua(const TVigaCarril& v, std::string& mensaje);
// The floor of 100 × v, times 0.01: what the load record keeps.
float RedondeaCentesimaAbajo(float v);

// ---- the two geometric bar routines; the merge editor calls them with its viewer
void UneBarrasABarra(TBarra* base, TRizivOZU& visor);
void PonNudosCruceBarras(TBarra* base, TRizivOZU& visor);

class TEdicion : public QObject {
public:
    explicit TEdicion(TFerriscaPrincipalFormulario& ventana);
    ~TEdicion() override;

    // ---- prompt controls (under the view)
    QWidget* PanelPeticion = nullptr;
    QLabel* MensajePeticionLabel = nullptr;
    QLineEdit* TextoPeticionEdit = nullptr;
    QComboBox* PeticionPuntoComboBox = nullptr;
    QToolButton* AnadeSuprimeSpeedButton = nullptr;
    // ---- view controls
    QScrollBar* HorizontalScrollBar = nullptr;
    QScrollBar* VerticalScrollBar = nullptr;
    QScrollBar* ZoomDinamicoScrollBar = nullptr;
    QLabel* CoordenadasLabel = nullptr;
    QLineEdit* SnapwwDBEdit = nullptr;
    QCheckBox* EscalaCheckBox = nullptr;
    QCheckBox* RejillaCheckBox = nullptr;
    QCheckBox* ArrastreCheckBox = nullptr;
    QToolButton* ZoomToolButton = nullptr;
    THintFormFormulario* VentanaInformacion = nullptr;

    // ---- prompt state
    TPunto UltimoPunto;  // the last point typed, for the whole run
    void IniciaPeticion(const std::string& mensaje, int modo);
    void FinalizaPeticion();
    // Enter and Escape while the prompt waits; true when they were the prompt's.
    bool Tecla(int tecla);
    // Cancels a running command as Escape would (before closing, opening a file or calculating).
    void AnulaOrdenEnCurso();
    void AnadeSuprimeSpeedButtonClick();

    // ---- view
    void RizivOZU1MouseDown(int teclas, int x, int y);
    void RizivOZU1MouseMove(int teclas, bool izquierdo, int x, int y);
    void RizivOZU1MouseUp();
    // A scroll of a bar to position p; `arrastre`: the thumb is being dragged (preview only).
    void HorizontalScrollBarScroll(int p, bool arrastre);
    void VerticalScrollBarScroll(int p, bool arrastre);
    void ZoomDinamicoScrollBarScroll(int p, bool arrastre);
    void FormMouseWheel(int delta);
    float PasoSnap() const;
    void FijaPasoSnap(float s);
    // The text of the information window for the pixel, by the active page.
    std::string TextoInformacionEntidad(int x, int y);
    bool VentanaInformacionVisible = false;
    bool ArrastreEnCurso = false;
    int UltimaX = 0, UltimaY = 0;
    // The bar being placed by clicks: its grid row and first node, by number.
    int FilaBarraNueva = 0;
    int PrimerNudoBarraNueva = -1;
    void AlmacenaVistaActionExecute();
    // Asks the name of a stored view (an input box unless a test answers); nothing when cancelled.
    std::function<std::optional<std::string>(const std::string& propuesto)> PideNombreVista;

    // ---- commands (each the handler of its action)
    void RotarActionExecute();
    void PonCoaccionActionExecute();
    void DesplazaNudosActionExecute() { DesplazaNudosSeleccionados(1); }
    void DesplazarNudosDesdeHastaActionExecute() { DesplazaNudosSeleccionados(2); }
    void EscalarNudosActionExecute();
    void EstirarNudosActionExecute();
    void AlinearNudosActionExecute();
    void UnirNudosActionExecute();
    void LlevarNudosAPlanoActionExecute();
    void IgualarNudosActionExecute();
    void BorrarVariosNudosActionExecute();
    void EscalarCargasActionExecute();
    void IgualarCargasAction1Execute();
    void OrdenarCargasActionExecute();
    void EscalarTodasLasCargasEnNudosActionExecute();
    void EscalaCargaBarraActionExecute();
    void IgualaCargaBarraActionExecute();
    void OrdenarCargasBarraActionExecute();
    void EscalarTodasLasCargasBarrasActionExecute();
    void IgualarTodasCargasEnBarraActionExecute();
    void AplicarCargasActionExecute();
    void IGualaBarraActionExecute();
    void DividirBarrasActionExecute();
    void UneBarrasActionExecute();
    void PonerNudosCruceBarrasActionExecute();
    // A one-bar pick for another panel's use ("Datos Barra"): the continuation
    // gets the first element picked when it is a bar, null when Enter ended
    // the prompt without one; Escape calls nothing. Refused (false) while
    // another command runs.
    bool PideBarra(const std::string& mensaje, std::function<void(TBarra*)> siguiente);
    // Picks a base bar and the bars to act on, then runs the operation on them.
    void OrdenSobreBarraBase(const char* peticionBase, void (*operacion)(TBarra*, TRizivOZU&));
    void RenumeraActionExecute() { Renumera(1); }
    void RenumeraBarrasActionExecute() { Renumera(2); }

    // The open option dialog of the running command (null when none): tests answer it.
    QWidget* DialogoAbierto = nullptr;
    // After a grid transfer while a command waits: the selection again from its numbers.
    void TrasReconstruccion();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TFerriscaPrincipalFormulario& v;
    TRizivOZU& visor;
    TTodaLaEstructura& E() const;

    // The state machine of the prompt.
    enum class Espera { Nada, Seleccion, PrimerPick, Valor, Punto };
    Espera espera_ = Espera::Nada;
    std::function<void()> continuacion_;
    std::function<void()> alTerminar_;
    bool modoEjes_ = false;
    std::function<void(TPunto)> alPunto_;
    bool temporizadorParado_ = false;

    // Frame: refused while another command runs; else the grids are taken.
    bool EmpiezaOrden(bool paraTemporizador = false);
    void TerminaOrden();
    void Espera_(Espera e, std::function<void()> siguiente);
    // Waits for picks; the continuation runs on Enter when the selection is not empty.
    void Selecciona(const std::string& mensaje, int modo, std::function<void()> siguiente);
    // Ends at the first pick (or Enter); the continuation gets the first selected element.
    void PrimerPick(const std::string& mensaje, int modo, std::function<void(Base_Estructuras*)> siguiente);
    // The label only: a later prompt of the same command keeps the selection.
    void SigueSeleccionando(const std::string& mensaje, std::function<void()> siguiente);
    void PideValor(const std::string& mensaje, const std::string& defecto, bool selecciona,
                   std::function<void(float)> siguiente);
    void PidePunto(const std::string& mensaje, bool modoEjes, std::function<void(TPunto)> siguiente);
    void PideEntidadPatron(const std::string& patron, const std::string& seleccion,
                           std::function<void(TBarra*)> siguiente);
    void EnterPunto();
    void PonEtiqueta(const std::string& mensaje);

    // The selection by number: kind (1 node, 2 bar, 3 node load, 4 bar load), number, load case.
    struct Clave {
        int tipo, numero, hipotesis;
    };
    std::vector<Clave> clavesSeleccion_;
    std::optional<Clave> clavePatron_;
    void AnotaSeleccion();
    std::optional<Clave> ClaveDe(Base_Estructuras* e) const;
    Base_Estructuras* Entidad(const Clave& c) const;
    template <class T>
    std::vector<T*> Seleccionados() const;

    // View helpers.
    // The row a row command added (the last of r) completed by a click: a copy
    // of the row above, then the picked element's cells. False when r has no row.
    bool CompletaFilaPendiente(plataforma::Rejilla* r, std::initializer_list<std::pair<int, std::string>> celdas);
    void SeleccionaFilaPorNumero(int pagina, int columna, int numero);
    void SeleccionVentana(const TPunto& p1, const TPunto& p2);
    void MarcaPuntoAjustado(const TPunto& p);
    void RecuerdaVentana(float& x0, float& y0, float& x1, float& y1) const;
    void DesplazaScroll(bool horizontal, int p, bool arrastre);
    // The window a bar moved to, shown at once: a thumb drag only previews it
    // (the window (x0, y0)-(x1, y1) comes back); any other scroll keeps it,
    // pushes the window before it on the zoom stack and returns the bar to 50.
    void TerminaScroll(QScrollBar* barra, float x0, float y0, float x1, float y1, bool arrastre);
    QScrollBar* CreaBarra(bool horizontal);
    void CreaControles();
    void CreaAcciones();

    void DesplazaNudosSeleccionados(int modo);
    void OperacionVisor(const std::string& mensaje, bool (*operacion)(TRizivOZU&, std::string&), bool renumera);
    void Renumera(int modo);
    void RellenaTodo();
};

// A spatial structure whose nodes all share one coordinate may become plane:
// for each of X, Y, Z in turn whose extent is nil the user is asked
// " ¿ Desea suprimir la coordenada X ?" (Y, Z) until a Yes, which makes the
// other two coordinates the plane's X and Y. Returns the spatial flag afterwards.
bool SuprimeCoordenadaNula(TTodaLaEstructura& e);
