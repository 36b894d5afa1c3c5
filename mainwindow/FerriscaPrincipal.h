// The main window of Lignova2008: the structure in the viewer above and in
// grid pages below, the actions of its menus with the rules that enable them,
// the status bar, undo, the window layout files and the recent files.
//
// The grids are a view of the structure: EstructuraARejillas writes every
// grid from it and RejillasAEstructura rebuilds it from the grids. Grid rows
// refer to their elements by number (cell code of column 1), never by
// address, so a rebuild leaves no reference behind.
#pragma once

#include "mainwindow/Consejos.h"
#include "mainwindow/EjecutaPrograma.h"
#include "mainwindow/ListaDeshacer.h"
#include "platform/ui/Formulario.h"
#include "model/Clases.h"
#include "model/Configuracion.h"
#include "model/Materiales.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/ui/Rejilla.h"
#include "platform/ui/UtilidadesUI.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TRizivOZU;
class QMessageBox;
class TEdicion;
class TAccionesVista;
class TPanelesLaterales;
class FicherosEstructura;
class PuenteVentanaPrincipal;

// The name a structure bears until it is saved.
inline constexpr char NombreSinNombre[] = "Sin Nombre.kse";
// The two window layout files, in the tables folder.
inline constexpr char FicheroDisposicionRejillas[] = "NudosE.ini";
inline constexpr char FicheroDisposicionVentana[] = "Lignova2008.ini";
inline constexpr int VersionDisposicionRejillas = 24;
inline constexpr int MaximoFicherosRecientes = 5;

// The calculation mode of a structure made in the window or by a generator:
// "C.T.E. en Primer Orden" (0 is the withdrawn EA-95).
inline constexpr int kModoCalculoNuevas = 1;

class TFerriscaPrincipalFormulario : public QMainWindow {
    Q_OBJECT
public:
    // `conShift`: the start-up found the left Shift key held (the layout is reset).
    explicit TFerriscaPrincipalFormulario(bool conShift = false, QWidget* padre = nullptr);
    ~TFerriscaPrincipalFormulario() override;

    // ---- the structure and its grids
    TTodaLaEstructura& Estructura() { return *estructura_; }
    void EstructuraARejillas();
    // Rebuilds the structure from the grids; false (structure untouched, the
    // user told why) when the grids cannot be taken.
    bool RejillasAEstructura();
    // The text of an open cell editor into its grid.
    void TerminaEdicionRejillas();
    void VaciaRejillas();
    void AjustaRejillasPlanoEspacial();
    void PonUnidadesEnCabeceras();
    void PonUnidadesCargasBarras();
    void InicializaCombosRejillas();
    void AsignaSistemaUnidades(int n);
    void RellenaComboTamanos(int fila, int tabla);
    const TUnidades& Unidades() const { return unidades_; }

    // ---- file (the structure file commands build on these)
    // Before anything replaces the structure (another file, a new one, a
    // generator, an import, closing): the typed cells into the structure and,
    // when something the user did is unsaved, "¿Guardar la estructura
    // actual?" (Sí saves, No lets it go, Cancelar keeps it). True when the
    // structure may go.
    bool PermiteSustituirEstructura(const std::string& titulo = "");
    // Asks as above, then reads the structure; false when it was kept or
    // could not be read (the message said why).
    bool AbreFichero(const std::string& ruta);
    void NuevaEstructura();
    // "Nueva Estructura": asks before a structure with nodes goes, then the
    // new-structure form; on OK an empty plane or spatial structure under the
    // chosen name (nothing is written until it is saved).
    void NuevaEstructuraActionExecute();
    // The "Archivo" menu opening: the recent files as its entries MRU1 to MRU5.
    void Archivo1Click();
    // Entry k (from 0) of the recent files, moved to the head and opened; a
    // file that is gone leaves the list.
    void MRU1Click(int k);
    const std::string& NombreFichero() const { return nombreFichero_; }
    void PonNombreFichero(const std::string& nombre);
    std::vector<std::string> FicherosRecientes;
    void LeeFicherosRecientes();
    void GrabaFicherosRecientes() const;
    void AnadeFicheroReciente(const std::string& ruta);

    // ---- undo
    TListaDeshacer ListaDeshacer;
    // The structure as last opened or saved: closing asks to save only when it changed.
    void MarcaGuardada();
    bool Modificada() const;
    void GuardaEstadoDeshacer();
    void DeshacerActionExecute();
    void RehacerActionExecute();

    // ---- actions, named as the menus name them; the rules below enable them
    std::map<std::string, QAction*> Acciones;
    QAction* Accion(const std::string& nombre) const;
    void ActualizaAcciones();

    // Actions whose work lives in other units (calculation, check, the file
    // dialogs); until they are there each says so in a message.
    void CalcularActionExecute();
    void ValidarEstructuraActionExecute();
    // Result and listing commands (OrdenesResultados.cpp).
    void MuestraFinCalculo();
    // After an edit the results on show are those of the structure before it:
    // the status line and the results window say so until a new calculation.
    bool ResultadosAnteriores() const;
    void AvisaResultadosAnteriores();
    void OlvidaCalculo();
    std::string TituloVentanaResultados(const std::string& titulo) const;
    void VisualizacionDeformadasCargasActionExecute();
    void VisualizaResultadosSinFormatoActionExecute();
    void MemoriaResultadosConFormatoActionExecute();
    void PalmettaBlockActionExecute();
    void ListadosSinCabeceraActionExecute();
    // View commands (OrdenesVista.cpp): grids into the structure, repaint,
    // and a refit: always until the user zooms, afterwards when a node left the window.
    void RedibujaActionExecute();
    // A typed value reaches the structure and the drawing as "Redibuja" does
    // (while grid events are handled): ending a cell of the node and bar
    // grids, leaving an edited row.
    void AplicaEdicion();
    // The note that ends a calculation (non-modal), once created.
    QMessageBox* NotaCalculo = nullptr;
    // The schematic window on the structure as the grids hold it; its DXF is written on request.
    void EsquemaDeLaEstructurayCargasActionExecute();
    void GuardarFicheroActionExecute();
    void GuardarComoActionExecute();
    void AbrirFicheroActionExecute();
    // The viewer's saved views and the solid modeller (OrdenesVisor.cpp).
    void RestauraVistaActionExecute();
    void ModeladorEstructurasActionExecute();

    // ---- tool commands (OrdenesHerramientas.cpp)
    void PlantaDeCubiertaActionExecute();
    void PlantaDeCimentacionActionExecute();
    // The node detail drawing of the structure; `pregunta`: ask before showing it.
    void AlzadoEstructuraActionExecute(bool pregunta = true);
    void CargasNormaMotorActionExecute();
    // Code loads in this process: the climatic actions, the generator and the hall data; and the code's load cases.
    void CargasNormaActionExecute();
    void GeneraHipotesisActionExecute();
    void CalculoRapidoCorreasActionExecute();
    // The listing's general data and purlin sections rewritten from the model after a calculation.
    void CompletaListadoCalculo();
    void GeneraCombinacionesActionExecute();
    void ExportaEsquemaDXFActionExecute();
    // Small dialogs (OrdenesHerramientas.cpp, forms in DialogosVentana.h).
    void TemperaturaActionExecute();
    void VentanaHipotesisActionExecute();
    void SeleccionListadosActionExecute();
    // A click on status-bar panel 1: the unit-system dialog.
    void BarraEstadoPanelClick(int panel);
    // Grids into the structure, then the settings, viewer, headings and grids in the new system.
    void CambiaSistemaUnidades(int sistema);
    // The floating load-case list (none when closed) and where it was last.
    QWidget* VentanaHipotesis = nullptr;
    int IzquierdaVentanaHipotesis = -1, ArribaVentanaHipotesis = -1;
    void RefrescaVentanaHipotesis();
    // Help (OrdenesAyuda.cpp): the tip of the day, the about box, the version check.
    TTips Consejos;
    QTimer* TipTimer = nullptr;
    void TipTimerTimer();
    void AcercaActionExecute();
    void ComprobarActualizacionesActionExecute();
    // "&General", "Manual 2D", "Manual 3D": a page or manual of the help folder
    // in the desktop's viewer (xdg-open).
    void HelpContents2Execute();
    void Manual2DActionExecute();
    void Manual3DActionExecute();
    // The help pages and manuals (the program folder's "ayuda/" when empty).
    std::string CarpetaAyuda;
    // "Configurar Colores": the view's display settings.
    void ConfigurarActionExecute();
    // The library the version check asks (beside the program when empty).
    std::string BibliotecaFerrisca;
    // Shows a DXF drawing in the CAD program, asking first when `pregunta`.
    void VisualizaDXF(const std::string& fichero, bool pregunta);
    // Every form a command opens is shown through this (tests answer it);
    // the default shows it modally. Returns the modal result.
    std::function<int(plataforma::Formulario&)> MuestraFormulario;
    void ImportarLumbrixActionExecute();
    void ExportaLumbrixActionExecute();
    // Data commands and the grids' form buttons (OrdenesDatos.cpp).
    void DXFActionExecute();
    void ExportaAcisActionExecute();
    void ConfiguracionFicherosDXFActionExecute();
    void ConfiguraDirectoriosActionExecute();
    // The section tables and materials of the window read again from the stored tables folder.
    void RecargaCarpetaTablas();
    // A cabinet of section tables the user chooses, installed into the layout's tables folder.
    void InstalarTablasCabinetActionExecute();
    void BotonRejilla(plataforma::Rejilla* r, int columna, int fila);
    // The data-table files of the combinations, design values, prices and load
    // cases pages (OrdenesTablasDatos.cpp): open and save as, each through the
    // file dialogs below.
    void CombinacionFileOpenAccept();
    void CombinacionFileSaveAsAccept();
    void ValoresCalculoFileOpenAccept();
    void ValoresCalculoFileSaveAsAccept();
    void PreciosFileOpenAccept();
    void PreciosFileSaveAsAccept();
    void HipotesisLeeAccept();
    void HipotesisGrabaAccept();
    void CargaBarraRejilla(int fila);
    // The merge editor on an imported structure; on OK its result replaces it.
    void EditaImportada(TTodaLaEstructura& importada);
    // An imported structure replaces the current one, with its grids and view.
    void TomaImportada(const TTodaLaEstructura& importada);
    // The file dialogs of the import and export commands (tests answer them):
    // title, filter and the name offered; empty: cancelled.
    using DialogoFicheros =
        std::function<std::string(const std::string& titulo, const std::string& filtro, const std::string& nombre)>;
    DialogoFicheros PideFicheroAbrir;
    DialogoFicheros PideFicheroGuardar;
    // Where the engine and the other programs are looked for (defaults when empty).
    CarpetasProgramas CarpetasEjecutables;

    // ---- grid rows (events and row commands)
    void AnadirNudoAction();
    void BarrasAnadirAction();
    void AnadirHipotesisAction();
    void AnadirCargaNudoAction();
    void AnadirCargaAction();
    void AnadirCombinacionAction();
    void AnadirZapataAction();
    void AnadirEsfuerzoTransversalAction();
    void AnadirFlechaAction();
    void BorrarNudoAction();
    void BarrasBorrarAction();
    void BorrarHipotesisAction();
    void BorrarCargaNudoAction();
    void BorrarCargaAction();
    void BorrarCombinacion();
    void BorrarZapataAction();
    void BorrarEsfuerzoTransversalAction();
    void BorrarFlechasAction();
    void Refresca();

    // ---- layout files and start-up
    std::string CarpetaTablas() const { return carpetaTablas_; }
    void GrabaDisposicionVentanas();
    void LeeDisposicionVentanas();
    // The view's and the pages' stored heights into the splitter, once the window is laid out.
    void RestauraDivisor();
    // The start with Shift held: our own layout files go, none is read.
    void BorraDisposicionVentanas();

    // ---- flags of the window
    bool OrdenEnCurso = false;
    bool PeticionPendiente = false;
    bool OrdenAnulada = false;
    bool EventosRejillaActivos = true;
    bool NudoPendiente = false, BarraPendiente = false, CargaNudoPendiente = false, CargaBarraPendiente = false,
         ZapataPendiente = false;
    // The rows those flags wait for are gone (undo, redo, another structure):
    // the next click on the view must not write over the grid's last row.
    void AnulaFilasPendientes();
    QDateTime InstanteCambioPagina;

    // The mouse on the view, the prompt and the editing commands.
    TEdicion* Edicion = nullptr;
    // The view's other commands: sizes, filters, outputs, copy and paste.
    TAccionesVista* AccionesVista = nullptr;
    TPanelesLaterales* PanelesLaterales = nullptr;

    // ---- controls, named as the system names them
    TRizivOZU* RizivOZU1;
    QSplitter* Divisor;
    QTabWidget* PageControl1;
    plataforma::BarraEstadoPaneles* BarraEstado;
    QLabel* DeshacerPanel;  // the number of undo snapshots
    QSpinBox* HipotesiswwDBSpinEdit1;  // the viewer's load case
    // Makes load case n the viewer's; 0 becomes 20 and above 20 becomes 1 (the box wraps round 1..20).
    void FijaHipotesisVista(int n);
    QTimer* Temporizador;
    QLineEdit* TituloEdit;
    // The project's title: the heading "Proyecto :" of the listings.
    QLineEdit* ProyectoEdit;
    QDateEdit* FechaDateTimePicker;
    QCheckBox* EspacialwwCheckBox;
    QCheckBox* PesoPropioCheckBox;
    QCheckBox* APICheckBox;
    QComboBox* MaterialwwDBComboBox;
    QComboBox* ModoCalculowwDBComboBox;
    QButtonGroup* OpcionRadioGroup;
    QButtonGroup* PandeoPlanoRadioGroup;
    QButtonGroup* ClaseDeServicioRadioGroup;
    QButtonGroup* NormalFuegoRadioGroup;
    QWidget* PanelFuego;
    // Shows or hides the fire situation's values, the page's layouts measured again.
    void MuestraPanelFuego(bool visible);
    QComboBox* TiempoFuegowwDBComboBox;
    QComboBox* Beta0wwDBComboBox;
    QCheckBox* HayCorreaswwCheckBox;
    QWidget* CorreasPanel;
    QComboBox* FlechaTotalCorreawwDBComboBox;
    QComboBox* FlechaActivaCorreawwDBComboBox;
    QComboBox* PosicionPorticoCorreawwDBComboBox;
    QComboBox* NumeroVanosCorreawwDBComboBox;
    QLineEdit* LuzLongitudinalEdit;
    QLineEdit* PendienteFaldonEdit;
    plataforma::Rejilla* RejillaNudos;
    plataforma::Rejilla* RejillaBarras;
    plataforma::Rejilla* RejillaHipotesisCarga;
    plataforma::Rejilla* RejillaCargasNudos;
    plataforma::Rejilla* RejillaCargasBarras;
    plataforma::Rejilla* RejillaCombinaciones;
    plataforma::Rejilla* RejillaZapatas;
    plataforma::Rejilla* RejillaValoresCalculo;
    plataforma::Rejilla* RejillaEsfuerzosTransversales;
    plataforma::Rejilla* RejillaPrecios;
    plataforma::Rejilla* RejillaFlechas;
    // The crane runway page: its box enables the page and the crane loads.
    QCheckBox* VigaCarrilwwCheckBox;
    QWidget* VigaCarrilPanel;
    plataforma::Rejilla* RejillaVigaCarril;
    // The nine grids of the layout file, in its order.
    std::vector<plataforma::Rejilla*> RejillasDisposicion() const;

    // Page indices of PageControl1.
    enum Pagina : int {
        pGeneral = 0, pNudos, pBarras, pHipotesis, pCargasNudos, pCargasBarras, pCombinaciones, pZapatas,
        pValoresCalculo, pEsfuerzosTransversales, pPrecios, pFlechas, pVigaCarril, pCorreas
    };
    void PageControl1Change(int pagina);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    friend class PuenteVentanaPrincipal;
    friend class TEdicion;
    friend class TPanelesLaterales;
    std::unique_ptr<TTodaLaEstructura> estructura_;
    // The file commands and the engine runs see the window through this bridge.
    std::unique_ptr<PuenteVentanaPrincipal> puente_;
    std::unique_ptr<FicherosEstructura> ficheros_;
    FicherosEstructura& Ficheros();
    // AbreFichero without its question, for a road that asked it already.
    bool LeeFicheroEstructura(const std::string& ruta);
    // After a file command or a run: the window's name, recent list and undo follow.
    void TrasOrdenFichero();
    // A listing in the report window, plain view.
    void MuestraListado(const std::string& listado);
    TUnidades unidades_;
    TTrazelCFG ajustes_;
    std::string carpetaTablas_;
    std::unique_ptr<TTodosLosMateriales> materiales_;
    std::unique_ptr<TTodasLasTablas> tablas_;
    std::string nombreFichero_;
    std::vector<std::string> guardada_;
    // The structure as its last calculation in this window left it, and that run's summary.
    std::vector<std::string> calculada_;
    std::string resumenCalculo_;
    // Heights read from the layout file, waiting for the window's first show.
    std::optional<std::pair<int, int>> divisorGuardado_;
    QTimer* temporizadorAcciones_;

    void CreaAcciones();
    void CreaAccionesVista();
    void CreaMenus();
    QWidget* CreaPaginaGeneral();
    QWidget* CreaPaginaCorreas();
    // The crane runway page (PaginaVigaCarril.cpp).
    QWidget* CreaPaginaVigaCarril();
    void RellenaRejillaVigaCarril();
    // The page into the runway; an empty column cell keeps the column given.
    void FilasAVigaCarril(TBarra* pilarI, TBarra* pilarJ);
    plataforma::Rejilla* CreaRejilla(const char* nombre, std::vector<plataforma::ColumnaRejilla> columnas, int fijas);
    void AnchoCabeceras(plataforma::Rejilla* r);
    void ConectaEventosRejillas();
    void TemporizadorTimer();

    // Fillers (RellenaRejillas.cpp).
    void RellenaGenerales();
    void NudoAFila(int fila, const TNudo& n, bool espacial);
    void BarraAFila(int fila, const TBarra& b, bool espacial);
    void DatosMaderaAFila(int fila, const TBarra& b);
    void CargaNudoAFila(int fila, const TCargaNudo& c);
    void CargaBarraAFila(int fila, const TCargaBarra& c, bool espacial);
    void ZapataAFila(int fila, const TPlacaZapata& z);
    void RellenaDatosCorreas();
    void ColorHipotesisCelda(plataforma::Rejilla* r, int columna, int fila);
    std::string Numero(double v, const char* patron = "0.###") const;
    // Writes v × factor rounded by the pattern, the cell keeping v itself (see Rejilla::FijaCeldaNumero).
    void PonNumero(plataforma::Rejilla* r, int c, int f, double v, double factor = 1, const char* patron = "0.###") const;

    // Readers (LeeRejillas.cpp).
    struct Indices;
    void LeeGenerales();
    // A bar's or footing's row into `b` or `z`; what no column shows stays as it was there.
    void FilaABarra(int fila, TBarra& b, bool espacial, const Indices& ind);
    void FilaACargaBarra(int fila, TCargaBarra& c, bool espacial, TBarra* barra);
    bool FilaAZapata(int fila, TPlacaZapata& z, const Indices& ind);

    // Events (OrdenesRejillas.cpp).
    void RejillaNudosEndRowEdit(int fila);
    void RejillaBarrasEndCellEdit(int columna, int fila);
    // Any heading of the bar grid: every bar defined by bxh or by tables.
    void RejillaBarrasHeadingClick();
    // The view highlights the element of a grid's current row.
    void RejillaNudosRowChanged(plataforma::Rejilla* r, int fila);
    void RejillaCargasNudosEndCellEdit(plataforma::Rejilla* r, int columna, int fila);
    void BorraFilasSeleccionadas(plataforma::Rejilla* r, const char* sinSeleccion, const char* pregunta,
                                 bool renumera);
    void SinOrdenDisponible(const std::string& que) const;
    void ConectaOrdenesHerramientas();
    void ConectaOrdenesCargasNorma();
    void ConectaOrdenesAyuda();
    void ConectaOrdenesDatos();
    void ConectaOrdenesTablasDatos();
    // A help file in the desktop's viewer; `sinVisor`: what to say when no viewer starts.
    void AbreAyuda(const std::string& fichero, const std::string& sinVisor);
    int ticksConsejo = 0;
    // The engine's plan run: the frames dialog, then `lignova` with the switch.
    void PlantaNave(bool cubierta);
};
