// The whole structure: general data, the element lists it owns, the
// combination table and the design records; deep copy and the KSE file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/Barra.h"
#include "model/Cargas.h"
#include "model/Combinaciones.h"
#include "model/Elementos.h"
#include "model/geometria/Punto.h"
#include "model/RegistrosDiseno.h"
#include "model/Unidades.h"

// Strengths, safety coefficients and unit prices of the foundations and costs.
class TValoresCalculoPrecio : public Base_Estructuras {
public:
    struct {
        float HORMIGON = 0, ACERO = 0, TERRENO = 0;
    } Resistencias;
    struct {
        float HORMIGON = 0, ACERO = 0, ROZAMIENTO = 0, ACCIONES = 0, VUELCO = 0, DESLIZAMIENTO = 0;
    } Coeficientes;
    struct {
        float EXCAVACION = 0, HORMIGON = 0, ACERO = 0, PORTICO = 0, CORREAS = 0, VIGACARRIL = 0;
    } Precios;

    void Inicializa();
    bool Asigna(const Base_Estructuras& otro) override;
    // Appends RESISTENCIAS, COEFICIENTES and PRECIOS, each only when its values are not all 0.
    void Graba(TListaTextos& lista) const;
};

// The stretch of a bar among the bars of one roof slope (LongitudTramo).
struct TDatosTramo {
    double LongitudAnterior = 0;
    double LongitudHasta = 0;
    double XInicioBarra = 0;
    double XFinBarra = 0;
    double XFinTramo = 0;
    double LongitudTotalTramo = 0;
};

template <class T>
using TListaPropia = std::vector<std::unique_ptr<T>>;

class TTodaLaEstructura {
public:
    std::string DESCRIPCION;
    std::string PROGRAMA;
    bool ESTRUCTURAESPACIAL = false;
    bool ResultadoKSESegundoOrden = false;
    TListaPropia<TNudo> Nudos;
    TListaPropia<TBarra> Barras;
    TListaPropia<TCargaBarra> CargasBarras;
    TListaPropia<TCargaNudo> CargasNudos;
    TListaPropia<TPlacaZapata> PlacasZapatas;
    TListaPropia<THipotesisCarga> ListaHipotesis;
    TListaPropia<TEsfuerzoTransversal> EsfuerzosTransversales;
    TListaPropia<TTipoFlecha> FlechasNudosLibres;
    TListaPropia<TPUNTODEVISTA> PuntosDeVista;
    TListaPropia<TLinea> EntidadesGraficas;
    TListaTextos CoeficientesCriticosPandeo;  // "modo;valor"
    TListaTextos FrecuenciasNaturales;        // "modo;valor"
    bool SoloGeometria = false;
    TCombinacionHipotesis Combinaciones;
    int MODOCALCULO = 0;  // 0 EA-95, 1 CTE primer orden, 2 CTE segundo orden
    TFechaCalculo Fecha{};
    int VERSION = 0;
    int NUMERODETABLADEMATERIALGENERAL = 0;
    int CC6 = 0;
    int H6 = 0;
    int CLASEDESERVICIO = 0;  // 1 interior, 2 semiexterior, 3 exterior
    int Y24 = 0;              // pandeo en el plano: 1 translacional, 2 intranslacional
    int Y29 = 0;              // pandeo transversal, mismos códigos
    bool PESOPROPIO = false;
    bool API = false;
    int FUEGO = 0;          // 0 situación normal, 1 incendio
    int DURACIONFUEGO = 0;  // minutes
    int BETA0FUEGO = 0;     // tenths of mm/min
    std::string COEFICIENTESCOMBINACIONESPESOPROPIO;
    TValoresCalculoPrecio ValoresCalculoPrecio;
    TTemperatura Temperatura;
    TDatosNaves DatosNaves;
    TVigaCarril VigaCarril;
    TTodasLasCargasCorreas CargasCorreas;
    TCoeficientesCorreas CoeficientesCorreas;
    TGeneracionDatosNaves GeneracionDatosNaves;
    std::unique_ptr<TAccionesClimaticas> AccionesClimaticas;
    std::string ES4;

    TTodaLaEstructura();
    ~TTodaLaEstructura();
    TTodaLaEstructura(const TTodaLaEstructura&) = delete;
    TTodaLaEstructura& operator=(const TTodaLaEstructura&) = delete;

    void Inicializa();

    void AsignaDescripcion(const std::string& d) { DESCRIPCION = d; }
    const std::string& Descripcion() const { return DESCRIPCION; }
    int DaModoCalculo() const { return MODOCALCULO; }

    int TotalNudos() const { return static_cast<int>(Nudos.size()); }
    int TotalBarras() const { return static_cast<int>(Barras.size()); }
    int TotalCargasNudos() const { return static_cast<int>(CargasNudos.size()); }
    int TotalCargasBarras() const { return static_cast<int>(CargasBarras.size()); }
    int TotalPlacasZapatas() const { return static_cast<int>(PlacasZapatas.size()); }
    int TotalCombinaciones() const { return Combinaciones.Tabla.NumeroCombinaciones; }
    int TotalPuntosDeVista() const { return static_cast<int>(PuntosDeVista.size()); }
    int TotalEntidadesGraficas() const { return static_cast<int>(EntidadesGraficas.size()); }
    int TotalHipotesis() const { return static_cast<int>(ListaHipotesis.size()); }
    int TotalEsfuerzosTransversales() const { return static_cast<int>(EsfuerzosTransversales.size()); }
    int TotalFlechasNudosLibres() const { return static_cast<int>(FlechasNudosLibres.size()); }
    int MayorNudo() const;
    int MayorBarra() const;
    float MinX() { CalculaLimites(); return MinX_; }
    float MinY() { CalculaLimites(); return MinY_; }
    float MinZ() { CalculaLimites(); return MinZ_; }
    float MaxX() { CalculaLimites(); return MaxX_; }
    float MaxY() { CalculaLimites(); return MaxY_; }
    float MaxZ() { CalculaLimites(); return MaxZ_; }
    void CalculaLimites();

    // Lookups by position (0-based); none out of range.
    TNudo* Nudo(int i) const;
    TBarra* Barra(int i) const;
    TPlacaZapata* PlacaZapata(int i) const;
    TCargaNudo* CargaNudo(int i) const;
    TCargaBarra* CargaBarra(int i) const;
    THipotesisCarga* Hipotesis(int i) const;
    TEsfuerzoTransversal* EsfuerzoTransversal(int i) const;
    TTipoFlecha* FlechaNudoLibre(int i) const;
    TPUNTODEVISTA* PuntoDeVista(int i) const;
    TLinea* EntidadGrafica(int i) const;
    TNudo* NudoPorNumero(int numero) const;
    TBarra* BarraPorNumero(int numero) const;
    TCargaNudo* CargaNudoPorNudoEHipotesis(int nudo, int hipotesis) const;
    TCargaBarra* BuscaCargaBarra(int barra, int hipotesis, int eje, int tipo, float intensidad,
                                 float angulo, float distancia, float lap) const;

    // Additions: the new element is a copy of the template (a default one when none).
    TNudo* AnadeNudo(const TNudo* plantilla = nullptr);
    TBarra* AnadeBarra(const TBarra* plantilla = nullptr);
    TCargaNudo* AnadeCargaNudo(const TCargaNudo* plantilla = nullptr);
    TCargaBarra* AnadeCargaBarra(const TCargaBarra* plantilla = nullptr);
    TPlacaZapata* AnadePlacaZapata(const TPlacaZapata* plantilla = nullptr);
    THipotesisCarga* AnadeHipotesis(const THipotesisCarga* plantilla = nullptr);
    TEsfuerzoTransversal* AnadeEsfuerzoTransversal(const TEsfuerzoTransversal* plantilla = nullptr);
    TTipoFlecha* AnadeFlechaNudoLibre(const TTipoFlecha* plantilla = nullptr);
    TPUNTODEVISTA* AnadePuntoDeVista(const TPUNTODEVISTA* plantilla = nullptr);
    TLinea* AnadeEntidadGrafica(const TLinea* plantilla = nullptr);

    // Deletions by identity; false when the element is not in this structure.
    bool BorraNudo(const TNudo* nudo);
    bool BorraBarra(const TBarra* barra);
    bool BorraCargaNudo(const TCargaNudo* carga);
    bool BorraCargaBarra(const TCargaBarra* carga);
    void BorraCargasProcedenciaBarra(const TBarra* barra);
    bool BorraHipotesis(const THipotesisCarga* hipotesis);
    void BorraNudos();
    void BorraBarras();
    void BorraCargasNudos();
    void BorraCargasBarras();
    void BorraHipotesisTodas();
    void BorraPuntosDeVista();
    void BorraEntidadesGraficas();
    void EliminaCargasNudosNulas();
    void EliminaCargasBarrasNulas();

    void OrdenaNudos();
    void OrdenaBarras();
    void OrdenaCargasNudos();
    void OrdenaCargasBarras();

    // Deep copy; elements are matched across structures by NUMERO.
    void Copia(const TTodaLaEstructura& s);
    void CopiaHipotesis(const TTodaLaEstructura& s);
    void CopiaCargasNudos(const TTodaLaEstructura& s);
    void CopiaCargasBarras(const TTodaLaEstructura& s);
    void CopiaCombinaciones(const TTodaLaEstructura& s);
    void CopiaPuntosDeVista(const TTodaLaEstructura& s);
    void CopiaEntidadesGraficas(const TTodaLaEstructura& s);
    void CopiaCargas(const TTodaLaEstructura& s);

    // KSE file (FicheroKSE.cpp).
    void GrabaCabecera(TListaTextos& lista);
    // A bar without both ends cannot be written: it is left out with a complaint.
    void GrabaEnLista(TListaTextos& lista, TListaTextos* quejas = nullptr);
    // 0 saved, 1 not written (the original file is left as it was); complaints go to error.log.
    int GrabaFichero(const std::filesystem::path& nombre);
    // 0 read without complaint; non-zero for complaints, a failed read or a missing file.
    int LeeFichero(const std::filesystem::path& nombre);
    // Text of a structure file given as lines (pasted from the clipboard): read
    // as a file is, after the same check. A refused text is not read at all,
    // the structure stays as it was, result 2 and the located message alone in `quejas`.
    unsigned char LeeLineas(const TListaTextos& lineas, TListaTextos& quejas);
    // The name a refusal of pasted text gives it in place of a file's.
    static constexpr const char* kTextoPegado = "del portapapeles";
    // The records of lines one to an item, without the check of the whole
    // text: for lines already checked, or made by the program itself.
    unsigned char LeeRegistros(const TListaTextos& lineas, TListaTextos& quejas);

    bool LeeGeneralKSE(const TListaTextos& l, TListaTextos& q);
    bool LeeVariables(const TListaTextos& l, TListaTextos& q);
    bool LeeNudos(const TListaTextos& l, TListaTextos& q);
    bool LeeBarras(const TListaTextos& l, TListaTextos& q);
    bool LeeImperfeccionesNudo(const TListaTextos& l, TListaTextos& q);
    bool LeeCargasNudo(const TListaTextos& l, TListaTextos& q);
    bool LeeCargasBarra(const TListaTextos& l, TListaTextos& q);
    bool LeeHipotesisCarga(const TListaTextos& l, TListaTextos& q);
    bool LeeCombinaciones(const TListaTextos& l, TListaTextos& q);
    bool LeePandeo(const TListaTextos& l, TListaTextos& q);
    bool LeeDinamico(const TListaTextos& l, TListaTextos& q);
    bool LeeCoeficientesResistenciasPrecios(const TListaTextos& l, TListaTextos& q);
    bool LeePuntosDeVista(const TListaTextos& l, TListaTextos& q);
    bool LeePlacaZapata(const TListaTextos& l, TListaTextos& q);
    bool LeeEsfuerzoTransversal(const TListaTextos& l, TListaTextos& q);
    bool LeeFlechasNudosLibres(const TListaTextos& l, TListaTextos& q);
    bool LeeTemperatura(const TListaTextos& l, TListaTextos& q);
    bool LeeVigaCarril(const TListaTextos& l, TListaTextos& q);
    bool LeeDatosNaves(const TListaTextos& l, TListaTextos& q);
    bool LeeAccionesClimaticas(const TListaTextos& l, TListaTextos& q);
    bool LeeCoeficientesCorreas(const TListaTextos& l, TListaTextos& q);
    bool LeeGeneracionDatosNaves(const TListaTextos& l, TListaTextos& q);

    // Results (FicheroRFI.cpp): the structure, then the .RFI beside it when the
    // structure read cleanly. Returns LeeFichero's result. A damaged results
    // file is not read at all: its path and complaints are left below.
    int LeeResultados(const std::filesystem::path& nombre);
    // The result records of an .RFI file's lines into the nodes and bars.
    void LeeLineasResultados(const TListaTextos& lineas);
    // What makes the lines of an .RFI file damaged, each complaint with its
    // line: bytes that are not text, no RESULTADOS or FIN, an unknown record,
    // too few fields, a field that is not a number. Empty for a sound file.
    static std::vector<std::string> QuejasLineasResultados(const TListaTextos& lineas);
    std::filesystem::path ResultadosDanados;
    std::vector<std::string> QuejasResultados;

    // Structure-wide operations (OperacionesEstructura.cpp).
    void ConvierteAEspacial();
    void ConvierteCombinacionesEnHipotesis();
    void ConvierteDistanciasPorcentuales();
    void FusionaEstructura(TTodaLaEstructura& otra, float dx, float dy, float dz);
    bool SustituyeNudo(TNudo* a, TNudo* b);
    void UneNudosCoincidentes(float tolerancia);
    // False (nothing changed) for fewer than 2 parts or a bar with a triangular load.
    bool DivideBarra(TBarra* barra, int partes);
    void RenumeraNudos();
    void RenumeraBarras();
    void GiraEjeY(float grados);
    bool NudoTieneBarras(const TNudo* nudo) const;
    int BarrasDelNudo(const TNudo* nudo, std::vector<TBarra*>& lista) const;
    bool ExisteBarraIgual(const TBarra* barra) const;
    bool EsPilarIzquierdo(const TBarra* barra);
    int MayorGrupo() const;
    float LongitudTramo(const TBarra* barra, TDatosTramo& datos) const;
    void AnadeCoeficienteCriticoPandeo(int modo, float valor);
    double CoeficienteCriticoPandeo(int modo) const;
    void AnadeFrecuenciaNatural(int modo, float valor);
    double FrecuenciaNatural(int modo) const;

    // Partner timber-CAD text file (Lumbrix.cpp).
    static void LeeLineaLumbrix(const std::string& linea, double valores[9]);
    // Replaces the structure by the file's bars; on failure the structure is left
    // as it was and the complaints say why.
    bool ImportaLumbrix(const std::filesystem::path& nombre, TListaTextos* quejas = nullptr);
    // False when the file could not be written.
    bool ExportaLumbrix(const std::filesystem::path& nombre, bool ignoraGeometria);

private:
    float MinX_ = 0, MinY_ = 0, MinZ_ = 0, MaxX_ = 0, MaxY_ = 0, MaxZ_ = 0;

    // Clears every reference that other records hold to the node or bar.
    void SueltaReferencias(const TNudo* nudo);
    void SueltaReferencias(const TBarra* barra);
};
