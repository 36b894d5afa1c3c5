// The base-plate helpers of PLACMET2 that need the work files and the listing:
// the column foot that a plate sees, the plate overhangs, the pin of a pinned
// base, the plain number texts of the plate listing and the listing block of
// one support. (Redondea, which the whole engine shares, is in engine/comun/PLACMET2.h.)
#pragma once

#include "engine/comun/PLACMET2.h"
#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <string>
#include <vector>

namespace motor::PLACMET2 {

// ---------------------------------------------------------------- number texts

// The engine's plain number text of a single: " 12", "-2.5", " .57".
std::string S(float x);
// The same without its first character (the blank of a non-negative number).
std::string SinPrimero(float x);
// The same with blanks trimmed.
std::string Recortado(float x);
// Whole number nearest to x, halves to the even one.
float RedondeaPar(float x);

// ---------------------------------------------------------------- column foot

struct DimensionesPilar {
    float b = 0, h = 0, tf = 0;  // width across the plate, depth along it, flange thickness (mm)
    bool falta = true;           // the bar's section gives no width or depth
};

// The column foot of the record's BARRAPATRON: width of its size, depth at the
// supported end (station 0 when MENOR is the support node, else 20), compound
// sections at 90 degrees and a plate turned on the column exchange them.
DimensionesPilar DaDimensionesPilar(const ContextoTrabajo& c, const RegistroPlacaZapata& r);

// The plate overhangs (m) beyond the column faces. A centred plate: both
// Lw/2 − hc/2000. A plate shifted to side D (±1): Lw becomes the centred
// length of the same long overhang, 2(L − hc/2000 − 0.1); vb the long
// overhang; va the overhang on the compressed side (0.1 m when the moment
// presses the short side and n > 0).
struct Vuelos {
    float va = 0, vb = 0;
};
Vuelos Selecciondevueloplaca(int desplaza, float& Lw, float L, float hc, float signoM, float n, float vaPrevio = 0);

// Clears the plate design fields of records 0 to n − 1 (the footing fields stay).
void BorraDatosPlaca(int n, std::vector<RegistroPlacaZapata>& r);

// ---------------------------------------------------------------- pin of a pinned base

struct ResultadoArticulada {
    bool encontrada = false;
    float d = 0, r = 0, s = 0;  // pin diameter, base-plate and column stiffener thicknesses (cm)
    float x = 0;                // interaction of bending and shear of the pin
    std::array<std::string, 3> textos;  // column and base-plate stiffener bearing, pin
};

// The smallest diameter of `diametros` (cm, ascending) whose pin carries the
// force Ft (t) of one column stiffener: bearing of the stiffeners
// 1.5·t·d·fy/1.25 against F and F/2, pin bending (M/Mr)² + shear (V/Vr)² < 1.
// A diameter for which no thickness of `espesores` bears is passed over.
// The texts are written only in the first unit system.
ResultadoArticulada CalculaPlacaArticulada(float Ft, float fy, const std::vector<float>& diametros,
                                           const std::vector<float>& espesores, int sistemaUnidades);

// ---------------------------------------------------------------- listing of one support

inline constexpr int kResultados = 21;
using TextosResultado = std::array<std::string, kResultados>;

// Failure bits of a checked plate.
enum BitsFallo : int {
    kFalloPlaca = 1,
    kFalloAnclajes = 2,
    kFalloCartela = 4,
    kFalloNucleo = 8,
    kFalloFueraDePlano = 32,
};

// What the block of one support shows.
struct BloqueListado {
    bool encontrada = false;
    bool comprobada = false;     // a check ran and its values stand
    std::string motivo;          // a support left without check: its reason, listed as it stands
    float limiteAnclaje = 1;     // the anchor index above which the anchors fail
    int nudo = 0;
    float L = 0;                 // plate length, cm
    float hc = 0;                // column depth, mm
    bool articulada = false;
    float tensionCartela = 0;    // the governing stiffener stress, kp/cm²: bending σ, or shear τ
    bool cartelaCortante = false;  // shear governs the stiffeners
    int anchoTextos = 0;
    float resistenciaPortante = 0;  // t/m² (tenths of kp/cm²)
    float adherencia = 0;           // kp/cm²
    float limiteAcero = 0;          // the plate's design strength, kp/cm²
    float limiteCartela = 0;        // the stiffeners' (their own thickness), kp/cm²
    std::string textoSigmaH, textoSigmaP;
    std::array<std::string, 3> textosArticulada;
    TextosResultado resultados;
    float longitudAnclaje = 0;   // cm
    bool posicionMala = false;
    int fallos = 0;
    int combinacionSigmaH = 0, combinacionSigmaP = 0, combinacionAnclaje = 0;
};

// The listing's counters, kept for the whole stage.
struct ContadoresListado {
    int bloque = 1;   // the next block's number, the first is 1
    int pagina = 0;
};

// Units of the listing: stress factor and unit text.
struct UnidadesPlaca {
    int sistema = 0;
    float factorTension = 1;
    std::string unidadTension = "kp/cm2";
};

// The block of one support; the last block and every third one end the page.
void ImpresionesPlacmet2(const BloqueListado& b, const RegistroPlacaZapata& r, const UnidadesPlaca& u, bool espacial,
                         bool ultimo, ContadoresListado& k);
// The plate is valid: no failure bit, no limit of results 10, 11, 12 exceeded.
bool PlacaValida(const BloqueListado& b);

}  // namespace motor::PLACMET2
