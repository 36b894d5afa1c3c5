// The structure viewer control: draws a structure projected for a point of
// view, fits, zooms, pans and turns it. All drawing goes through the canvas
// (Lienzo), so the screen, an image or a recording canvas get the same paint.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/Clases.h"
#include "model/Geometria.h"
#include "model/RutinasAuxiliares2002.h"
#include "model/TrazelRizivOZU.h"
#include "model/Unidades.h"
#include "platform/ui/ControlLienzo.h"
#include "viewer/FiltroDinamico.h"

class TFiltroDinamicoFormulario;
class QMenu;
class QAction;

// A clock reading as the C run time's `time` record keeps it: minutes,
// hours, hundredths of a second, seconds.
struct TLecturaReloj {
    unsigned char ti_min = 0, ti_hour = 0, ti_hund = 0, ti_sec = 0;
};

// The builds of the viewer: the main program's, and the older one (1.19) that
// the component control carries: no stored settings, a short popup menu,
// every name read as a KSE file without results, the window fitted to every
// node, and every double click left to its owner.
enum class VarianteVisor { Programa, Control };

class TRizivOZU : public plataforma::ControlLienzo {
public:
    explicit TRizivOZU(QWidget* padre = nullptr, VarianteVisor variante = VarianteVisor::Programa);
    ~TRizivOZU() override;

    // ---- structure
    // Draws a structure of its owner (never freed here); refits the window
    // and keeps the previous views. Null lets go of the owner's structure
    // for an empty one of the viewer's own (nothing changes while it shows its own).
    void AsignaEstructura(TTodaLaEstructura* e);
    // Reads a structure file into a structure of its own and empties the
    // previous views; returns the reader's result (0 read cleanly). A results
    // name ("obra.RFI") reads the structure file beside it ("obra.kse") with
    // those results; a structure name reads the results beside it too in the
    // program's build, alone in the control's. A name that names no file, or
    // a results file without its structure, changes nothing (result 1).
    int AsignaNombreFichero(const std::filesystem::path& nombre);
    TTodaLaEstructura* Estructura() const { return estructura; }
    TTodaLaEstructura* DaEstructura() const { return estructura; }
    const std::string& DaNombreFichero() const { return NombreFichero; }
    // Loads only the header, nodes and bars of a file (its name in code
    // page 1252, as dialogs give it); true when the
    // structure then has nodes (false on any failure while reading).
    bool LoadFromFile(const std::string& nombre);
    bool SoloGeometria = false;
    std::string NombreFichero;
    static constexpr float Version = 2.3f;
    static constexpr float VersionControl = 1.19f;
    const VarianteVisor Variante;
    float DaVersion() const { return Variante == VarianteVisor::Control ? VersionControl : Version; }
    // Line mode of the control's build: a band then changes no window.
    bool Rayo = false;

    // ---- projection, scaling and zoom
    TPUNTODEVISTA PuntoDeVista;
    TTrazelRizivOZU Ajustes;
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool ConZoomDinamico = true;
    bool Congelado = false;

    // Fits the window to the structure; no repaint.
    void Limites();
    TLIMITESZOOM DaLimitesZoom() const;
    // The window the drawing takes below the header band; `reservado`: the band's height in pixels.
    TLIMITESZOOM VentanaBajoTitulo(int& reservado) const;
    // Equal scale over the view less `reservado` pixels at its top.
    TLIMITESZOOM& AjustaEscala(TLIMITESZOOM& w, int reservado = 0) const;
    void InicializaZooms() { ListaZooms.clear(); }
    // Pushes v, or a copy of the point of view carrying the live window.
    void AlmacenaZoom(std::unique_ptr<TPUNTODEVISTA> v = nullptr);
    void ZoomAnterior();
    void ZoomLimites(bool almacena);
    void ZoomX(float factor);
    int DaNivelZoom() const { return static_cast<int>(ListaZooms.size()); }
    void Arrastre(TPunto d);

    // ---- rubber band (driven by the host's mouse handlers)
    int RatonX = 0, RatonY = 0;  // last mouse position, client pixels
    bool EnZoom = false, ZoomRectangulo = true, PrimerTrazo = true;
    bool SeleccionVentana = false;  // the band selects: the window is kept
    int SeleccionCaptura = 0;       // 0 dragged rightwards (window), 1 leftwards (crossing)
    bool ZoomBloqueado = false;
    TPunto InicioBanda, FinBanda;
    void IniciaZoom(bool rectangulo = true, const TNudo* nudo = nullptr);
    // Redraws the band to the last mouse position.
    void GestionaZoom();
    // Ends the band: its corners in drawing coordinates, p1 top-left, p2 bottom-right.
    void FinalizaZoom(TPunto& p1, TPunto& p2);
    // Client pixels of p to drawing coordinates, in place.
    TPunto& DaCoordenadasPantalla(TPunto& p) const;
    // The drawing rectangle: the control, or the picture of an output.
    TRectanguloPantalla DaRectanguloCliente() const;

    // ---- painting
    int Hipotesis = 0;
    bool MostrarEntidadesGraficas = false;
    bool OcultarEjes = false;
    bool Girando = false;
    bool MostrarBarrasFueraNorma = false;
    bool MostrarNumeroHipotesis = false;
    bool MenuReducido = false;
    // The title line over the view; a host that captions the view itself
    // (or a picture compared across machines, whose fonts differ) goes without.
    bool MostrarTitulo = true;
    // The results drawn are those of the structure before its last change:
    // the title line says so first (AvisoResultadosAnteriores).
    bool ResultadosAnteriores = false;
    // Position of the host's snap marker; X = −9999 none (reset by every paint).
    TPunto PuntoAuxiliar = TPunto::Con(-9999, 0, 0);
    // Section tables for section widths and names; loaded at the first need.
    TTodasLasTablas* Tablas = nullptr;

    void Pinta(plataforma::Lienzo& lienzo, int ancho, int alto) override;
    void Paint();
    // Load case n drawn with colour entry n reduced by 9 until it is 9 or less.
    static int TransformaColorHipotesis(int n);
    // Plain preview: no numbers, texts, loads, beta marks or grid; wire-frame.
    void QuitaMostrarTodo();
    void LeeTablas();
    // The title line as Paint writes it (empty when none is drawn).
    std::string TextoTitulo() const;
    // Pixels of the header band at the top of the view; 0 without header.
    int AltoTitulo() const;

    // ---- display settings, kept in Ajustes (the registry's)
    bool LeeNumeraNudos() const { return Ajustes.NumeracionNudos; }
    void PonNumeraNudos(bool v) { CambiaAjuste(Ajustes.NumeracionNudos, v); }
    bool LeeNumeraBarras() const { return Ajustes.NumeracionBarras; }
    void PonNumeraBarras(bool v) { CambiaAjuste(Ajustes.NumeracionBarras, v); }
    bool LeeMostrarGruposBarras() const { return Ajustes.MostrarGruposBarras; }
    void PonMostrarGruposBarras(bool v) { CambiaAjuste(Ajustes.MostrarGruposBarras, v); }
    bool LeeMostrarTextoSeccionesBarras() const { return Ajustes.MostrarTextoSeccionesBarras; }
    void PonMostrarTextoSeccionesBarras(bool v) { CambiaAjuste(Ajustes.MostrarTextoSeccionesBarras, v); }
    bool LeeCargasNudos() const { return Ajustes.DibujaCargasNudos; }
    void PonCargasNudos(bool v) { CambiaAjuste(Ajustes.DibujaCargasNudos, v); }
    bool LeeCargasBarras() const { return Ajustes.DibujoCargas; }
    void PonCargasBarras(bool v) { CambiaAjuste(Ajustes.DibujoCargas, v); }
    // The load texts take effect at the next repaint.
    bool LeeMostrarTextosCargasNudos() const { return Ajustes.NumeracionCargasNudos; }
    void PonMostrarTextosCargasNudos(bool v) { Ajustes.NumeracionCargasNudos = v; }
    bool LeeMostrarTextosCargasBarras() const { return Ajustes.NumeracionCargas; }
    void PonMostrarTextosCargasBarras(bool v) { Ajustes.NumeracionCargas = v; }
    // The values of bar and node loads together, as the main window's menu switches them.
    bool LeeMostrarTextosCargas() const { return Ajustes.NumeracionCargas || Ajustes.NumeracionCargasNudos; }
    void PonMostrarTextosCargas(bool v)
    {
        if (Ajustes.NumeracionCargas == v && Ajustes.NumeracionCargasNudos == v) return;
        Ajustes.NumeracionCargas = Ajustes.NumeracionCargasNudos = v;
        Invalida();
    }
    bool LeeMostrarBetaBarras() const { return Ajustes.MostrarBetaBarras; }
    void PonMostrarBetaBarras(bool v) { CambiaAjuste(Ajustes.MostrarBetaBarras, v); }
    // 13 wire-frame, 14 timber reinforcements, 15 section widths.
    int LeeMostrarTipoVisualizacion() const { return Ajustes.TipoVisualizacion; }
    void PonMostrarTipoVisualizacion(int v) { CambiaAjuste(Ajustes.TipoVisualizacion, v); }
    bool LeeEscala() const { return Ajustes.Escala; }
    void PonEscala(bool v) { CambiaAjuste(Ajustes.Escala, v); }
    int LeeTamNudos() const { return Ajustes.TamanoNudos; }
    void PonTamNudos(int v)
    {
        Ajustes.TamanoNudos = v;
        Invalida();
    }
    float LeeFactorCoacciones() const { return Ajustes.FactorCoacciones; }
    // A factor not above 0 is refused with a beep.
    void PonFactorCoacciones(float v);
    void PonFactorCargas(float v);
    TColor LeeColorDeFondo() const { return Color(0); }
    void PonColorDeFondo(TColor c)
    {
        Ajustes.Colores[0].Color1 = c;
        Invalida();
    }
    // Colours of the settings' pairs; they take effect at the next repaint.
    TColor LeeColorBarras() const { return Ajustes.Colores[10].Color1; }
    void PonColorBarras(TColor c) { Ajustes.Colores[10].Color1 = c; }
    TColor LeeColorTextoBarras() const { return Ajustes.Colores[10].Color2; }
    void PonColorTextoBarras(TColor c) { Ajustes.Colores[10].Color2 = c; }
    TColor LeeColorNudos() const { return Ajustes.Colores[11].Color1; }
    void PonColorNudos(TColor c) { Ajustes.Colores[11].Color1 = c; }
    TColor LeeColorTextoNudos() const { return Ajustes.Colores[11].Color2; }
    void PonColorTextoNudos(TColor c) { Ajustes.Colores[11].Color2 = c; }
    TColor LeeColorArticulaciones() const { return Ajustes.Colores[13].Color1; }
    void PonColorArticulaciones(TColor c) { Ajustes.Colores[13].Color1 = c; }
    TColor LeeColorCoacciones() const { return Ajustes.Colores[14].Color1; }
    void PonColorCoacciones(TColor c) { Ajustes.Colores[14].Color1 = c; }
    int LeeTamArticulacionesBarras() const { return Ajustes.TamanoArticulacionesBarras; }
    void PonTamArticulacionesBarras(int v) { Ajustes.TamanoArticulacionesBarras = v; }
    int LeeTamBetaBarras() const { return Ajustes.TamanoBetaBarras; }
    void PonTamBetaBarras(int v) { Ajustes.TamanoBetaBarras = v; }
    // The point of view's angles and cavalier switch; plain stores.
    float DaRotX() const { return PuntoDeVista.ROTX; }
    void PonRotX(float v) { PuntoDeVista.ROTX = v; }
    float DaRotY() const { return PuntoDeVista.ROTY; }
    void PonRotY(float v) { PuntoDeVista.ROTY = v; }
    float DaRotZ() const { return PuntoDeVista.ROTZ; }
    void PonRotZ(float v) { PuntoDeVista.ROTZ = v; }
    float DaAlfa() const { return PuntoDeVista.ALFA; }
    void PonAlfa(float v) { PuntoDeVista.ALFA = v; }
    float DaReduccion() const { return PuntoDeVista.REDUCCION; }
    void PonReduccion(float v) { PuntoDeVista.REDUCCION = v; }
    bool DaCaballera() const { return PuntoDeVista.CABALLERA; }
    void PonCaballera(bool v) { PuntoDeVista.CABALLERA = v; }
    bool LeeOcultarEjes() const { return OcultarEjes; }
    void PonOcultarEjes(bool v) { CambiaAjuste(OcultarEjes, v); }
    bool LeeMostrarEntidadesGraficas() const { return MostrarEntidadesGraficas; }
    void PonMostrarEntidadesGraficas(bool v) { CambiaAjuste(MostrarEntidadesGraficas, v); }

    // ---- popup menu and view commands (MenuRizivOZU.cpp)
    // Items carry their tag as data; the menu opens on a right click.
    QMenu* MenuEmergente = nullptr;
    bool menuPreparado_ = false;
    // True while the mouse is over the control.
    bool ConFoco = false;
    std::function<void(TRizivOZU&)> OnMouseEnter, OnMouseLeave;
    // Check marks, enabled and visible items for the state of the control.
    void AjustaMenu();
    // The first item of the menu (submenus included) with that tag and caption; null when none.
    QAction* ElementoMenu(int etiqueta, const std::string& titulo = "") const;
    void CambiaEscala();
    void CambiaMostrarVisualizacionTipoBarras(int etiqueta);
    void CambiaNumeracionNudos();
    void CambiaNumeracionBarras();
    void CambiaMostrarGruposBarras();
    void CambiaNumeracionTextoBarras();
    void CambiaTextosTensionesBarras();
    void CambiaMostrarHipotesisActual();
    void CambiaMostrarCargasNudos();
    void CambiaMostrarCargasBarras();
    void CambiaTextosCargasNudos();
    void CambiaTextosCargasBarras();
    void CambiaMuestraEjesGenerales();
    void CambiaMuestraIndicadorBetaBarras();
    void CambiaCaballera();
    // The 3-D rotation dialog on a copy of the view; "Aceptar" adopts it. The modal result.
    int Menu3D();
    void MuestraAcerca();

    // ---- outputs (SalidasRizivOZU.cpp); each is one paint into another target
    bool ModoImpresora = false;
    bool ModoMetaarchivo = false;
    void CopiarPortapapeles();
    // One page on the program's current printer (a PDF file when it names
    // one); false, with the message shown, when the printer failed.
    bool CopiarPrinter();
    // Ask for a file and write it; false when cancelled or failed (a failure is shown).
    bool CopiarDXF();
    bool CopiarMetaFile();
    // The file writes themselves, with the naming rules; the message of a failure.
    bool EscribeDXF(const std::string& nombre, std::string& error);
    bool EscribeMetaarchivo(const std::string& nombre, std::string& error);
    // Names as the outputs complete them: ".dxf" / ".emf" added to a name
    // without extension; a ".wmf" in any case is the plain metafile.
    static std::string NombreDXF(const std::string& nombre);
    static std::string NombreMetaarchivo(const std::string& nombre, bool& wmf);
    void CopiarKSEPortapapeles();
    bool PegarKSEPortapapeles();

    // ---- node editing (EdicionNudosRizivOZU.cpp)
    bool EnCopia = false;
    Base_Estructuras* EntidadCopia = nullptr;
    bool AlineaNudos(std::string& mensaje);
    bool MergeNudos(std::string& mensaje);
    bool LlevarNudosAPlano(std::string& mensaje);
    void PonEnCopia(bool activo);
    bool Pega();
    void Freeze() { Congelado = true; }
    void UnFreeze();
    static float DiferenciaTiempo(const TLecturaReloj* t1, const TLecturaReloj* t2);

    // ---- result modes: at most one is on
    bool LeeMostrarDeformaciones() const { return MostrarDeformaciones; }
    void PonMostrarDeformaciones(bool v) { CambiaModo(MostrarDeformaciones, v); }
    bool LeeMostrarTensiones() const { return MostrarTensiones; }
    void PonMostrarTensiones(bool v) { CambiaModo(MostrarTensiones, v); }
    bool LeeMostrarEsfuerzos() const { return MostrarEsfuerzos; }
    void PonMostrarEsfuerzos(bool v) { CambiaModo(MostrarEsfuerzos, v); }
    bool LeeMostrarEnvolventes() const { return MostrarEnvolventes; }
    void PonMostrarEnvolventes(bool v) { CambiaModo(MostrarEnvolventes, v); }
    bool LeeMostrarPandeo() const { return MostrarPandeo; }
    void PonMostrarPandeo(bool v) { CambiaModo(MostrarPandeo, v); }
    bool LeeMostrarDinamico() const { return MostrarDinamico; }
    void PonMostrarDinamico(bool v) { CambiaModo(MostrarDinamico, v); }
    bool LeeMostrarTensionesTexto() const { return MostrarTensionesTexto; }
    void PonMostrarTensionesTexto(bool v)
    {
        if (MostrarTensionesTexto == v) return;
        MostrarTensionesTexto = v;
        Invalida();
    }
    // The six result modes and the stress texts off; no repaint.
    void AnulaMostrarTodo();
    // Load case whose loads and results are drawn; clears the highlight.
    void AlmacenaHipotesisActual(int h);

    // ---- picking and selection (SeleccionRizivOZU.cpp)
    int ModoSeleccion = 6;  // 6 none; 1..4 add nodes, bars, node loads, bar loads; −1..−4 remove
    bool MarcarSeleccion = true;
    TEntidadAnterior UltimaMarca;
    Base_Estructuras* EntidadMarcada = nullptr;
    Base_Estructuras* EntidadBaseCopia = nullptr;

    TNudo* NudoPorCoordenadas(int x, int y);
    TBarra* BarraPorCoordenadas(int x, int y, int& posicion);
    TCargaBarra* CargaBarraEnPunto(int x, int y);
    void TransformaPuntosCuad(const TCuadrilatero& origen, TCuadrilatero& destino) const;
    void Desmarca();
    // Draws the xor highlight of e (of UltimaMarca when null); drawn twice it is gone.
    void Marca(const TEntidadAnterior* e, int extra);
    void MarcaEntidad(Base_Estructuras* e, int extra);
    TEntidadAnterior* ObjetoToEntidad(Base_Estructuras* e);
    void InicializaSeleccion(int modo);
    void AnadeSeleccion(Base_Estructuras* e);
    Base_Estructuras* EntidadSeleccionada(int i) const;
    int DaTotalListaSeleccion() const { return static_cast<int>(ListaSeleccion.size()); }
    void BorraListaSeleccion();
    void AsignaEntidadBaseCopia(Base_Estructuras* e)
    {
        EntidadBaseCopia = e;
        Invalida();
    }

    // ---- drawing primitives (drawing-space points)
    bool ModoDXF = false;
    std::vector<std::string> LineasDXF;

    void Linea(TPunto a, TPunto b, TColor color, int ancho);
    void Trapecio(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color);
    void CirculoEnPixels(TPunto centro, int radio, TColor color, bool relleno);
    void TextoPixels(plataforma::PuntoPixel p, const std::string& texto, TColor color, int separacion);
    void Texto(TPunto p, const std::string& texto, TColor color, int separacion);
    void Flecha(TPunto a, TPunto b, TColor color);
    // Flecha(desde[i], hacia[i], color) for each i, in order.
    void Flechas(std::span<const TPunto> desde, std::span<const TPunto> hacia, TColor color);
    void PuntaFlecha(TPunto punta, float angulo, float longitud, TColor color);
    void Flecha(TPunto punta, float angulo, float longitud, TColor color);
    void Rectangulo(TPunto p1, TPunto p2, TPunto p3, TPunto p4, TColor color);
    void Rectangulo(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                    TCuadrilatero& contorno);
    void TrianguloI(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                    TCuadrilatero& contorno);
    void TrianguloD(TPunto o, float angulo, float longitud, float ancho, TColor color, float inclinacion,
                    TCuadrilatero& contorno);
    void Arco(TPunto centro, float radio, float inicio, float fin, TColor color);
    void Circulo(TPunto centro, float radio, TColor color);

    // ---- results (ResultadosRizivOZU.cpp)
    bool MostrarDeformaciones = false;
    bool MostrarTensiones = false;
    bool MostrarEsfuerzos = false;
    bool MostrarEnvolventes = false;
    bool MostrarPandeo = false;
    bool MostrarDinamico = false;
    bool MostrarTensionesTexto = false;
    int Combinacion = 0;
    int TipoDeformacion = 0;
    int AxilCortanteFlector = 4;
    float FactorDeformacion = 1;
    float FactorTension = 1;
    float FactorEsfuerzo = 1;
    // Result drawings carry their value texts: a force diagram's values at
    // the ends and the extreme, the percentages of the stress colour scale.
    bool MostrarValoresResultados = true;

    void DTensiones(int, float factor);
    void DibujoEscalaColoresTensiones();
    // The same for the largest ratio given.
    void DibujoEscalaColoresTensiones(double mayor);
    void DEsfuerzos(int combinacion, float factor);
    void DEnvolventes(int, float factor);
    // Default scales: the factor of the 1-2-5 series that draws the largest
    // force of any combination (`AxilCortanteFlector`) or the largest
    // displacement of any combination (`TipoDeformacion`) at `parte` of the
    // larger side of the view window; 1 without results.
    float FactorEsfuerzoAjustado(float parte = 0.12f) const;
    float FactorDeformacionAjustado(float parte = 0.08f) const;
    // The same for the stress bands: the largest ratio of any bar at `parte`.
    float FactorTensionAjustado(float parte = 0.1f) const;
    // A bar's stress ratios at its stations 0 to 20 (0 without results),
    // and the largest of every active bar.
    static std::array<double, 21> IndicesTension(const TBarra& b);
    double MayorIndiceTension() const;
    // Whether every node of the structure lies inside the view window, clear
    // of its edges by a twentieth of the window: a node on an edge would have
    // its symbol and number cut.
    bool TodoALaVista() const;
    // Where a node stands in the drawing: displaced in a result shape mode.
    TPunto PosicionNudo(const TNudo& n) const;
    void BarraModo(const TBarra& b);

    // ---- loads (CargasRizivOZU.cpp)
    int SistemaUnidades = 0;  // 1: SI, load values shown times 10

    float LeeFactorCargas() const { return Ajustes.FactorCargas > 0 ? Ajustes.FactorCargas : 1.0f; }
    // Screen height of the largest load of a kind (distributed, force,
    // moment) at load factor 1; the others of its kind in proportion.
    static constexpr int AlturaCargas = 50;
    float DaValorCarga(float v) const { return SistemaUnidades == 1 ? v * 10 : v; }
    void DCargas(int hipotesis, float factor);
    void DCargasN(int hipotesis, float factor);
    void DibujaCargaNudo(TCargaNudo* c);
    // Plane figures: origin (projected bar start), value, direction, start and
    // length along the bar, load case, bar angle, outline, texts.
    void Uniforme(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    void TriangularI(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    void TriangularD(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    void Puntual(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    void Momento(TPunto O, float q, float d, float s, float l, int h, float theta, TCuadrilatero& c, bool textos);
    // Spatial figures from model points.
    void Uniforme_Triangular(TPunto a, TPunto b, TCargaBarra* C, TCuadrilatero& c, bool textos);
    void Puntual(TPunto punta, TPunto cola, TCargaBase* C, TCuadrilatero& c, bool textos);
    void Momento(TPunto P, TCargaBase* C, TCuadrilatero& c, bool textos);

    // ---- symbols (SimbolosRizivOZU.cpp)
    void Empotramiento(const TNudo* nudo, float angulo);
    void Deslizadera(const TNudo* nudo, float angulo, bool espacial);
    void DibujaZapata(TPunto p, const TPlacaZapata* zapata);
    // Marks a reinforcement from p towards 'hacia' (kind 1 band, 2 short
    // wedge, 3 wedge to the far end) and moves p to its far end.
    TPunto& DibujaRefuerzo(int tipo, TPunto& p, TPunto hacia);
    void DBeta();
    void DibujaEjes();
    void DibujaRejilla();

    // ---- mouse: the host's events and the dynamic filter form
    // Fired by a press that the control does not take for itself.
    std::function<void(TRizivOZU&, plataforma::BotonRaton, int teclas, int x, int y)> OnMouseDown;
    // Fired by a double click on a plane structure (a spatial one opens the filter form).
    std::function<void(TRizivOZU&)> OnDblClick;
    // Fired when the left button, pressed in the control, is released inside it.
    std::function<void(TRizivOZU&)> OnClick;
    // The filter form while it is open; null otherwise.
    TFiltroDinamicoFormulario* FiltroDinamico = nullptr;
    // The display settings dialog on this control; on "Aceptar" the settings
    // are written to the store. The modal result.
    int Configura();

    // The popup menu's windows made, polished and sized, as its first opening
    // would (done once, when the viewer is first shown).
    void PreparaMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void RatonPulsado(plataforma::BotonRaton boton, int teclas, int x, int y) override;
    void DobleClic() override;
    void RatonMovido(int teclas, int x, int y) override;
    void RatonSoltado(plataforma::BotonRaton boton, int teclas, int x, int y) override;
    bool Rueda(int teclas, int delta) override;

private:
    std::unique_ptr<TTodasLasTablas> tablasPropias;
    std::vector<Base_Estructuras*> ListaSeleccion;
    // The screen mapping of the paint under way, worked out once per paint.
    std::optional<TMapaPantalla> mapa;
    std::optional<TProyeccion> proyeccion;
    TTodaLaEstructura* estructura = nullptr;
    std::unique_ptr<TTodaLaEstructura> propia;
    std::vector<std::unique_ptr<TPUNTODEVISTA>> ListaZooms;
    plataforma::Lienzo* lienzo = nullptr;
    int anchoDibujo = 0, altoDibujo = 0;
    int InicioGiroX = 0, InicioGiroY = 0;
    // The filter form finished: its view adopted on "Aceptar", the form let go.
    void TerminaFiltro(int resultado);
    float RotXInicial = 0, RotYInicial = 0, RotZInicial = 0;

    TColor Color(int entrada, int cual = 1) const;
    // Projection through the point of view (worked out once per paint).
    TPunto Proy(const TPunto& p) const { return proyeccion ? (*proyeccion)(p.X, p.Y, p.Z) : TProyeccion(PuntoDeVista)(p.X, p.Y, p.Z); }
    TPunto Proy(const TNudo& n) const { return proyeccion ? (*proyeccion)(n.X, n.Y, n.Z) : TProyeccion(PuntoDeVista)(n.X, n.Y, n.Z); }
    template <class T>
    void CambiaAjuste(T& campo, T v)
    {
        if (campo == v) return;
        campo = v;
        Invalida();
    }
    void CambiaModo(bool& modo, bool v);
    // Runs a drawing on the shown picture when no paint is under way (an
    // xor highlight from the host), or on the paint's own canvas.
    template <class F>
    void DibujaFuera(F&& dibujo);
    // The canvas, size, screen mapping and projection of one drawing.
    void EmpiezaDibujo(plataforma::Lienzo& l, int ancho, int alto);
    void AcabaDibujo();
    void Filtra();
    // The pen the band was drawn with last, to erase it with the same.
    plataforma::Pluma plumaBanda;
    void TrazaBanda();
    void PintaBarra(TBarra& b);
    void PintaTextosBarras();
    void PintaTitulo();
    void FuenteTitulo(plataforma::Fuente& f) const;
    void PintaMarcas();
    const TPlacaZapata* ZapataDe(const TNudo& n) const;
    // The pixel of a drawing point (its x and y, or the pair of them).
    plataforma::PuntoPixel Pixel(const TPunto& p) const { return Pixel(ParReales{p.X, p.Y}); }
    plataforma::PuntoPixel Pixel(ParReales p) const
    {
        return mapa ? Pixel(*mapa, p) : Pixel(TMapaPantalla(DaLimitesZoom(), DaRectanguloCliente()), p);
    }
    static plataforma::PuntoPixel Pixel(const TMapaPantalla& m, ParReales p)
    {
        const ParReales q = m.APantalla(p);
        return {Trunca(q[0]), Trunca(q[1])};
    }
    static plataforma::PuntoPixel Pixel(const TMapaPantalla& m, const TPunto& p) { return Pixel(m, ParReales{p.X, p.Y}); }
    // Truncated toward zero, never rounded; held within reach of an int
    // when the view is zoomed far in.
    static int Trunca(double v)
    {
        if (std::fabs(v) < 1e9) return static_cast<int>(v);  // the rule, asked per point (NaN fails it)
        return v != v ? 0 : v > 0 ? 1000000000 : -1000000000;
    }
    void LineaDXF(TPunto a, TPunto b, TColor color);
    void CreaMenu();
    // Paints once onto another canvas of the given size, the mode given on meanwhile.
    void PintaEn(plataforma::Lienzo& l, int ancho, int alto, bool& modo);
    // While a batch is open, lines of width 1 are gathered, one colour at a
    // time, and handed to the canvas in one call (the same MoveTo and LineTo
    // pairs); any other drawing first sends what is gathered, so the order on
    // the picture holds. A view draws tens of thousands of short load lines.
    struct TTandaLineas {
        explicit TTandaLineas(TRizivOZU& v) : visor(v) { ++visor.tandasAbiertas; }
        ~TTandaLineas()
        {
            if (--visor.tandasAbiertas == 0) visor.VaciaTanda();
        }
        TTandaLineas(const TTandaLineas&) = delete;
        TTandaLineas& operator=(const TTandaLineas&) = delete;
        TRizivOZU& visor;
    };
    std::vector<plataforma::PuntoPixel> tanda;
    TColor colorTanda = 0;
    int tandasAbiertas = 0;
    void LineaEnTanda(plataforma::PuntoPixel a, plataforma::PuntoPixel b, TColor color);
    // Readies the batch for lines of this colour: a new colour sends the
    // old one's lines first, and so does a full batch (the same pixels in
    // the same order; a batch small enough to stay in the cache).
    void PreparaTanda(TColor color);
    static constexpr std::size_t kTandaMaxima = 3072;
    void VaciaTanda();
    // The last arrow's direction (Flecha): its run and rise in single
    // precision, and {cos, sin} of the shaft and of the two barbs.
    struct DireccionFlecha {
        float dx = std::numeric_limits<float>::quiet_NaN(), dy = dx;
        ParReales eje{1, 0}, barba1{1, 0}, barba2{1, 0};
    };
    DireccionFlecha direccionFlecha;
    const DireccionFlecha& DireccionDe(const TPunto& a, const TPunto& b);
    void PuntasEnTanda(const TPunto& a, double L, const ParReales (&d)[3], TColor color);
    // A filled four-sided shape of one colour, its corners already pixels in
    // drawing order.
    void TrapecioPixeles(const plataforma::PuntoPixel (&v)[4], TColor color);
    void AnadeDXF(std::initializer_list<std::string> lineas);
    void PintaNudos();
    void PintaNumeros();
    void MarcaArticulaciones(const TBarra& b);
    void Triangular(bool creciente, TPunto O, float q, float d, float s, float l, int h, float theta,
                    TCuadrilatero& c, bool textos);
    // Drawing units per load unit of each kind (t/m, t, t·m) for the loads
    // being drawn, and the drawing height of AlturaCargas pixels; all 1
    // outside DCargas and DCargasN, so that a figure drawn alone is F·q.
    struct EscalasCargas {
        double repartida = 1, fuerza = 1, momento = 1, altura = 1;
    };
    EscalasCargas escalasCargas;
    EscalasCargas EscalasDeCargas() const;
    float FactorDibujoCarga(double escala) const { return LeeFactorCargas() * static_cast<float>(escala); }
    // What a load or diagram value measures, for its unit: t or kN, per metre, times a metre.
    enum class Magnitud { Repartida, Fuerza, Momento };
    std::string Unidad(Magnitud m) const;
    // A load's value with its prefix ("P", "M", "T" or none) and its unit.
    std::string TextoCarga(const char* prefijo, float v, Magnitud m) const;
    void BarraDeformada(const TBarra& b);
    // The force values of a bar for a combination, stations 0 to 20.
    std::array<double, 21> ValoresCombinacion(const TBarra& b, int combinacion) const;
    void ValoresDiagrama(const TBarra& b, const std::array<double, 21>& V, float factor, TColor color);
    double LadoVentana() const;
    void Banda(const TBarra& b, const std::array<double, 21>& desde, const std::array<double, 21>& hasta, float factor,
               TColor color);
};

// A text about results (the status line, the results window's caption, the
// heading of its picture) when the structure was changed after the
// calculation that gave them: the note before the text.
std::string AvisoResultadosAnteriores(const std::string& texto);
