// A bar between two nodes: section, hinges, reinforcements and battens,
// buckling and deflection data, timber and fire data, its material and its
// result tables.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/CaracteristicasMaterial.h"
#include "model/ConsultaSecciones.h"
#include "model/Elementos.h"

// Result kinds of a bar: 0..5 forces and envelopes, 6 and 7 displacements,
// 8 stress ratios, 9 singular stress ratios.
constexpr int TiposResultadoBarra = 10;

class TBarra : public Base_Estructuras {
public:
    TPunto Auxiliar;
    std::array<TDeformacionesBarrasTensionesEnvolventes, TiposResultadoBarra> Resultados;

    int NUMERO = NumeroSinAsignar;
    TNudo* NudoI = nullptr;  // first end (not owned)
    TNudo* NudoJ = nullptr;  // second end (not owned)
    std::string Rotulo;      // shown instead of NUMERO when not empty; no file carries it
    int ARTICULACION = 0;
    int ANULA = 0;
    int GRUPO = 0;
    int CLASE = 0;
    int TIPO = 0;    // section series (table number)
    int TAMANO = 0;  // size: row of the series, 0..25
    int SEPPERF = 0;
    int LARGOPRESILLA = 0, ALTOPRESILLA = 0, ESPESORPRESILLA = 0;
    int SEPPRES = 0;
    double PEX = 0, PEY = 0;
    int PREFI = 0, PREFD = 0;
    int PFLECHATOTAL = 0, PFLECHAVARIABLE = 0, PCONTRAFLECHA = 0;
    double BETA = 0;  // degrees
    double ATADOI = 0, ATADOD = 0;
    double AREA = 0;
    double INERCIA = 0;
    int TIREFI = 0, TIREFD = 0;  // 0..3
    int LPLATABI = 0, APLATABI = 0, EPLATABI = 0;
    int LPLATABD = 0, APLATABD = 0, EPLATABD = 0;
    double RELACIONHMAXHMIN = 0;
    bool ELIGEPANDEOY = false, ELIGEPANDEOZ = false;
    bool BARRATAMANOFIJO = false;
    double ANCHO = 0, CANTO = 0;  // timber rectangle, mm; 0 when a series is used
    float ARRIOSTRAMIENTO = 0;
    float VUELCO = 0;
    float COEFICIENTEC1VUELCO = 1.0f;
    // Timber double piece with connectors.
    int PIEZADOBLEMADERA = 0, TIPOCONECTORMADERA = 0, UNIONCONECTORESMADERA = 0;
    int LONGITUDCONECTORESMADERA = 0, ALTURACONECTORESMADERA = 0, ESPESORCONECTORESMADERA = 0;
    // Timber tapered member.
    int TIPOCANTOMADERA = 0;
    float CANTOMAYORMADERA = 0, CANTOMENORMADERA = 0;
    int BORDETRACCIONADOMADERA = 0;
    // Timber curved or pitched member.
    int TIPOVERTICEMADERA = 0;
    float RADIOINTERIORMADERA = 0;
    float ESPESORLAMINAMADERA = 0, ANGULOVERTICEMADERA = 0;
    int NUDOVERTICEMADERA = 0;
    float VOLUMENVERTICEMADERA = 0;
    int CLASECURVATURAMADERA = 0;
    TCARACTERISTICASMATERIAL Material;
    int CARASAFECTADASFUEGO = 0;
    int DURACIONRECUBRIMIENTOFUEGO = 0;
    int CODIGOFUERANORMA = 0;
    std::string LUMBRIX;  // the bar's line of the partner timber-CAD file
    // Values that no file carries, kept for other parts of the program.
    std::array<int, 8> EnterosInternos{};
    std::array<double, 2> RealesInternos{};
    float RealInternoVertice = 0;

    TBarra();
    ~TBarra() override = default;

    void Inicializa();
    // Every data field and both end references; not the results, the outline or Rotulo.
    void Copia(const TBarra& otra);
    bool Asigna(const Base_Estructuras& otro) override;
    // Appends the BARRA record; a timber rectangle clears TIPO and TAMANO in
    // the bar itself. A bar without both ends writes nothing and gives false.
    bool Graba(TListaTextos& lista);

    double Longitud() const;
    double Seno() const;
    double Coseno() const;
    double AnguloEnPlano() const;
    bool EsVertical() const;
    double CotaMaxima() const;
    bool EsActiva() const;
    TPunto VectorDirector();
    // Depth of the section in m for drawing; 0.3 when it cannot be known.
    float CantoSeccion(const ConsultaSecciones* tablas) const;
    void AngulosDireccion(float& a, float& b);

    // Kind outside 0..9: std::out_of_range.
    TDeformacionesBarrasTensionesEnvolventes& TablaResultados(int tipo);
    const TDeformacionesBarrasTensionesEnvolventes& TablaResultados(int tipo) const;
    void AsignaResultados(int tipo, int clave, const std::array<TPunto, EstacionesBarra>& estaciones);
    TValoresPuntosBarra ValoresEnPuntos(int tipo, int clave, float f) const;
    int MaximoPorcentajeTension() const;
    // The check's ratio at each of the 21 stations: the member check's, and on a timber
    // bar of variable depth or with an apex the larger of it and its singular check's;
    // none without results.
    std::optional<std::array<double, 21>> IndicesAprovechamiento() const;
};

inline int DaMinimoEntero(int a, int b) { return a < b ? a : b; }
inline int DaMaximoEntero(int a, int b) { return a > b ? a : b; }
inline double DaMaximo(double a, double b) { return a > b ? a : b; }

// A buckling coefficient to two decimals, rounded up: the grid and the
// listing show what is used.
double BetaEnCentesimas(double beta);

// A rafter of length L held by purlins at spacing s along it: out-of-plane
// buckling coefficient β = s / L, rounded up to two decimals, and
// lateral-torsional length s, each at most the rafter's own (β 1, length L);
// with no purlins (s not above 0) β = 1 and the lateral-torsional length is L.
// The purlins hold the top flange or edge: where the bottom one is compressed
// (wind suction, the hogging zone at the eaves) the check lists what that needs.
void ArriostraConCorreas(TBarra& jacena, double separacion);

// The same purlins on a roof bar that already carries its data (the code loads
// of a hall, from either road), `anterior` the spacing the hall had before
// (0 unknown): β and the lateral-torsional length each become the purlins'
// only where the bar holds a default, which says nothing of its bracing (β 0
// or 1 or left to the program, ELIGEPANDEOY, which is then cleared; no
// lateral-torsional length or the whole bar), or what purlins gave it: the
// value of the spacing before, or the pair of some spacing v (β = ⌈100·v/L⌉/100
// with length v), so that a new spacing replaces an earlier one. Any other
// value was set by hand and stays, smaller or larger. Purlins not within the
// bar (s ≥ L, or no spacing) leave a default as it is and take back what
// purlins gave. True when the bar changed.
bool ArriostraConCorreasRespetandoDatos(TBarra& jacena, double separacion, double anterior = 0);
