// The roof purlin of a hall in the main program: the sizes of its series, the
// timber factors, and the one purlin design of the climatic-action record
// (norma::correa, the engine's own), which the code-load generator, the hall
// data form and the purlin listing share. No Qt.
#pragma once

#include "model/norma/CorreaMadera.h"

#include <array>
#include <string>
#include <vector>

class TTodaLaEstructura;
class TAccionesClimaticas;
class TTodosLosMateriales;
class TTablaPerfil;
struct TCARACTERISTICASMATERIAL;

// One size of the purlin series, in the units of the section tables.
struct TamanoCorrea {
    std::string nombre;          // empty: the size is skipped
    double A = 0;                // cm²
    double Iy = 0, Iz = 0;       // strong and weak axes, cm⁴
    double Wy = 0, Wz = 0;       // elastic moduli, cm³
    double It = 0;               // torsion constant, cm⁴
    double Wply = 0, Wplz = 0;   // plastic moduli, cm³ (0: 1.15·W for a class 1 or 2 section)
    int claseY = 0, claseZ = 0;  // section classes, 0 unknown
    double tanEjes = 0;          // tangent of the principal axes' angle (angles)
    double b = 0, h = 0;         // width and depth, mm
    double Iw = 0;               // warping constant, cm⁶ (0 unknown)
    int tipo = 0;                // the table's section kind (TipoSeccionPerfil), 0 unknown
};

// The first 25 sizes of a section table as purlin sizes, each profile on its
// own, with the warping constant and section kind of its extra file. The
// plastic moduli and classes are left unknown: steel is then checked with the
// elastic moduli.
std::vector<TamanoCorrea> SerieCorrea(const TTablaPerfil& tabla);

// The series of a bar: with no series number (TIPO < 1) 25 times the bar's own
// timber rectangle (ANCHO × CANTO); otherwise the sizes of `tabla` (read with
// its extra file, for the flange width and the centroid of each profile) made
// into the compound member that the table's header (a table of two profiles:
// its count, arrangement "A", "E" or "S" and orientation) or the bar's double
// timber piece asks for, at the bar's separation SEPPERF, with its battens. A
// table of two profiles takes the name "2 * name (arrangement)".
class TBarra;
struct SeriePerfilBarra {
    std::string nombre;
    std::vector<TamanoCorrea> tamanos;
};
SeriePerfilBarra DaSeriePerfilBarra(const TBarra& barra, const TTablaPerfil& tabla);
// The purlins' series `numero` of the tables folder, for a purlin bar of that
// series; empty (no name, no sizes) when the table does not exist.
SeriePerfilBarra SerieCorreas(const std::string& carpetaTablas, int numero);
// Swaps the strong and the weak values of one size (a profile turned 90°).
void GiraSeccion(TamanoCorrea& t);

// ---------------------------------------------------------------- timber factors

// Load durations of the load cases: 1 permanent, 2 long, 3 medium, 4 short, 5 instantaneous.
// kmod of timber (tipoMaterial 2) by service class and duration; 1 for any
// other material, with fire, or an unknown class or duration.
double DaKmod(int tipoMaterial, int claseServicio, bool fuego, int duracion);
// kdef of timber by service class (1 0.6, 2 0.8, 3 2.0); 0 otherwise.
double DaKdef(int claseServicio, int tipoMaterial);
// Size factor of a timber depth or width in mm: solid (tma 2) min((150/h)^0.2, 1.3),
// glued laminated (tma 1) min((600/h)^0.1, 1.1), never below 1; 1 otherwise.
double FactorTamano(int tma, double h);
// γM of timber: 1 with fire, 1.25 glued laminated, 1.3 solid.
double DaGammaMadera(int tma, bool fuego);
// kfi of the 20 % fractile strength in fire: 1.25 solid, 1.15 glued laminated; 1 without fire.
double DaFactorFuegoMadera(int tma, bool fuego);
// Effective charring depth (mm) of one exposed face after `minutos` of fire
// behind a protection of `proteccion` minutes, β0 in tenths of mm per minute
// (norma::ProfundidadEficaz).
double ProfundidadCarbonizada(int minutos, int proteccion, int beta0Decimas);
// A timber size after fire exposed on its four faces: the residual rectangle.
TamanoCorrea SeccionMaderaFuego(const TamanoCorrea& t, double reduccion);

// ---------------------------------------------------------------- design

// The purlin of the hall of a climatic record, sized or checked by the routines the
// engine's purlin design calls (norma::correa): the code-load generator weighs it on
// the frame, the hall data form shows it and the engine's chapter lists it, so one
// hall gets one purlin. The climatic record gives the purlin data: spacing, span
// between frames and spans, limit L/FLECHATOTALCORREAS, sag rods, slope, hall span,
// altitude and cladding; the purlins normal to the roof.
struct CorreaNave {
    int tamano = -1;        // the size checked last (the one that passed, when any); −1 none
    bool vale = false;
    std::string motivo;     // why nothing was checked (data, material or series); empty otherwise
    bool madera = false;
    float permanente = 0;   // kp/m² of slope, cladding and the purlins' own weight
    float pesoPropio = 0;   // kp/m
    norma::correa::DatosNave nave;
    norma::correa::PruebaAcero acero;      // steel: the check of `tamano`
    norma::correa::PruebaMadera maderas;   // timber: the check of `tamano`
};
// `nieve` kp/m² of slope; `viento` the roof's winds (kp/m², suction negative) and
// `bordes` its edge strips and corners when known. `tamano` −1 walks the series until
// a size passes; another checks that size.
CorreaNave DisenaCorreaNave(const TTodaLaEstructura& estructura, const TAccionesClimaticas& acciones,
                            const std::vector<TamanoCorrea>& serie, const TCARACTERISTICASMATERIAL* material,
                            float nieve, const std::array<float, 4>& viento,
                            const norma::correa::DatosNave::VientoCubierta& bordes, int tamano = -1);

// ---------------------------------------------------------------- check

// What the hall data form and the purlin listing show of the one design (DisenaCorreaNave):
// the size, the largest strength index and the two deflection indices. Steel: σ/(fy/γM0)
// and lateral-torsional buckling under suction; one deflection, permanent and snow against
// L/N, which bounds the total and the active one alike. Timber: the largest of its bending
// and shear indices; total the worse of the instantaneous (L/N) and the quasi-permanent final
// (appearance), active the final less the permanent load's instantaneous (integrity).
struct ResultadoCorreas {
    int tamano = -1;              // size checked last (the one that passed, when any)
    bool vale = false;            // it passed every check
    double indiceTension = 0;     // the largest strength index
    double indiceFlechaTotal = 0; // δ/δadm
    double indiceFlechaActiva = 0;
    double flechaTotal = 0, flechaActiva = 0;  // m
    double flechaTotalAdmisible = 0, flechaActivaAdmisible = 0;  // m
    double tension = 0, resistencia = 0;       // σ and fd, kp/cm² (timber: fd without kmod and kh)
    int combinacion = 0;          // the governing combination: steel 1 to 3, timber 1 to 7
    bool mantenimiento = false;   // it is the maintenance load's (timber combination 7)
    double My = 0, Mz = 0;        // moments of the governing combination, t·m (timber: over kmod, kh)
    double Wy = 0, Wz = 0;        // the moduli they were divided by, cm³
    double kmod = 1;              // of the governing combination (1 for steel)
    double khy = 1, khz = 1;      // the size factors My and Mz were divided by
    bool debilReducido = false;   // timber: the 0.7 went on the strong-axis term (0.7·σy + σz governed)
    std::string mensaje;          // why nothing was checked or nothing passed; empty when a size passed
};

// Checks size `tamano` of `serie`, or with −1 searches it in order and stops
// at the first that passes, by DisenaCorreaNave under the record's snow
// (CARGANIEVE, per m² of plan) and largest roof pressure and suction. TAMANOVALIDO
// of `acciones` becomes the size that passed, the given size when one was given,
// and −1 when a search finds none (never a failed size as if it were valid).
// Nothing is checked without a material, or with neither steel nor timber of
// known kind; the message says why.
bool CompruebaCorreas(const TTodaLaEstructura& estructura, TAccionesClimaticas& acciones,
                      const std::vector<TamanoCorrea>& serie, const TCARACTERISTICASMATERIAL* material,
                      int tamano, ResultadoCorreas& resultado);
// The same with the material MATERIALCORREAS of the library.
bool CompruebaCorreas(const TTodaLaEstructura& estructura, TAccionesClimaticas& acciones,
                      const std::vector<TamanoCorrea>& serie, TTodosLosMateriales& materiales, int tamano,
                      ResultadoCorreas& resultado);
