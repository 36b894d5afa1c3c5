// The footing analysis: the loads at the footing base, soil pressure,
// overturning and sliding, the internal forces on a 50 × 50 grid, plain or
// reinforced concrete with shear and punching, and the search of the cheapest
// footing that passes. Units: m, t, t·m, soil pressures t/m², concrete and
// steel strengths kp/cm², areas m².
#pragma once

#include "engine/foundations/TABLASZAP.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/comun/COMMESUP.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace motor::Zapamet2 {

inline constexpr int kCombinaciones = kRanurasHipotesis;  // 41
// Reinforced concrete weighs 25 kN/m³ (DB SE-AE table C.1): 2.5 t/m³ with
// the program's factor 10, one value for the soil pressure, the footing's
// forces, and its favourable weight against overturning and sliding.
inline constexpr double kPesoHormigon = 2.5, kPesoTierra = 1.8;  // t/m³
inline constexpr double kRecubrimiento = 0.08;                   // m, from the face to the bars
inline constexpr int kCeldasRejilla = 50;
inline constexpr int kFallos = 9;

// The design values of the ZAPATA file.
struct ValoresDiseno {
    double fck = 250, gc = 1.5, fyk = 4100, gs = 1.15;  // kp/cm²
    double sadm = 2.5;                                  // kp/cm²
    double mu = 0.5, gf = 1.6, gV = 1.5, gD = 1.5;
    double pe = 0, pc = 0, ps = 0;                      // prices: excavation, concrete (per m³), steel (per kg)
    // Design tensile strength of plain concrete, kp/cm²: fctk,0.05/γc = 0.21·fck^(2/3)/γc (MPa).
    double fctd() const;
};
ValoresDiseno LeeValoresDiseno(const COMMESUP::TextosZapata& textos);

// The three soil-pressure tables, filled once per run.
struct Tablas {
    TABLASZAP::TablaZapata T1{}, T2{}, T3{};
};
std::unique_ptr<Tablas> LlenaTablas();

// Support forces of every combination in the plate axes (unfactored).
struct EsfuerzosApoyo {
    int combinaciones = 0;
    std::array<double, kCombinaciones> N{}, Vy{}, Vz{}, Mz{}, My{};
    int cMinN = 0;      // combination of the least N
    double maxMz = 0;   // largest |Mz|
    int cMaxMz = 0;
};

// Per load case or combination slot, six components F0..F5 (forces X, Y, Z, moments X, Y, Z).
using Componentes = TablaComponentes;

// How the load cases of the support-force file make the combinations.
struct ReglaCombinacion {
    int hipotesis = 0;  // load cases
    int combinaciones = 0;
    const TablaCombinaciones* tabla = nullptr;
};

// Footings take the characteristic loads: load case h enters combination c with
// the sign of its coefficient (1, −1, or 0 when it has none).
double SignoCaso(const ReglaCombinacion& regla, int c, int h);
// That set of combination c as the listing names it: "H1 + H2 - H3".
std::string ConjuntoCaracteristico(const ReglaCombinacion& regla, int c);

// Effective plate size (m): the mean of plate and column, or the plate alone.
struct PlacaEfectiva {
    double Lepy = 0, Lepz = 0;
};
PlacaEfectiva LecturaPlacaAnclaje(const RegistroPlacaZapata& r);

// The support reactions F combined by the signs of the coefficients (unfactored loads).
EsfuerzosApoyo CombinaEsfuerzos(const RegistroPlacaZapata& r, const Componentes& F, const ReglaCombinacion& regla);
// Reads the node's reaction record (the load applied on the node included) and combines it.
EsfuerzosApoyo DeterminacionEsfuerzosenPlaca(const ContextoTrabajo& c, const RegistroPlacaZapata& r,
                                             const ReglaCombinacion& regla);

// One footing as it is analysed.
struct Zapata {
    double LY = 0, LZ = 0, HX = 0, DepY = 0;
    double Lepy = 0, Lepz = 0, vy = 0, vz = 0;
    int desplaza = 0;  // DESPLAZAPLACA
    double P1 = 0, DP1 = 0, Htierra = 0;
    bool rigida = false;
    double d() const { return HX - kRecubrimiento; }
};
// Plate position at the footing edge (DESPLAZAPLACA ±1), cantilevers and the rigid flag.
void SituaPlaca(Zapata& z, double dimensionYPilar);

// Results of one combination.
struct ResultadoCombinacion {
    bool analizada = false;
    double gamma = 0;  // load factor of the combination
    double Nb = 0, Vy = 0, Vz = 0, MZb = 0, MYb = 0, ey = 0, ez = 0;
    double CSVy = 0, CSVz = 0, CSV = 0, CSD = 0;
    double smedia = 0, smax = 0;
    std::array<double, 4> esquinas{};  // σa, σb, σc, σd (t/m², signed)
    std::array<double, 4> plano{};     // A, B, C, D with A·z + B·y + C·σ + D = 0
    double MFym = 0, MFyp = 0, MFzm = 0, MFzp = 0;  // face moments − and +
    double Qym = 0, Qyp = 0, Qzm = 0, Qzp = 0;      // shears beyond d
    std::array<double, 2> F{};                      // load outside the punching perimeters at 2d, 0.5d
    double Mby = 0, Mty = 0, Mbz = 0, Mtz = 0;      // design moments bottom and top face
    double sby = 0, sty = 0, sbz = 0, stz = 0;      // plain-concrete bending stresses, kp/cm²
    double Aiy = 0, Asy = 0, Aiz = 0, Asz = 0;      // m²
    double Vymax = 0, Vzmax = 0;
    double ty = 0, tz = 0, tp0 = 0, tp1 = 0;        // shear and punching stresses, kp/cm²
    bool masa = false;                              // within fctd on all four faces
    std::array<bool, kFallos> fallo{};
};

// The combination that governs each listed quantity; −1 for none.
struct Gobierno {
    int Aiz = -1, Asz = -1, Mby = -1, Mty = -1, cortante = -1, vuelco = -1, deslizamiento = -1, smedia = -1, smax = -1;
};

enum class Modo { Tanteo, Comprobacion };

struct Analisis {
    std::vector<ResultadoCombinacion> c;
    bool aceptada = true;   // trial mode: every check passed
    bool masa = false;      // plain concrete: every combination needs no reinforcement
    bool cantoInsuficiente = false;  // HX too small to analyse
    double rhoy = 0, rhoz = 0, fcvZ = 0, fcvY = 0, fcv = 0;
    std::array<double, 2> areaPunz{}, beta{1, 1};
    Gobierno g;
    // The four areas written back: each at its governing combination, 0 without one.
    std::array<double, 4> Areas() const;  // Aiy, Asy, Aiz, Asz
};

// The smallest depth the analysis accepts: d − 0.08 > 0 for the compression
// steel lever and 1000·HX − 80 > 0 in the size factor ξ.
inline constexpr double kCantoMinimo = 0.16;

Analisis AnalizaZapata(const Zapata& z, const EsfuerzosApoyo& e, const ValoresDiseno& v, const Tablas& t, Modo modo);

// Reinforcement of one face (m²) for the design moment Md (t·m), width b and depth HX (m).
double AreaArmadura(double Md, double b, double HX, const ValoresDiseno& v);

// ---------------------------------------------------------------- sizing

// A footing group: one size for all its members.
struct Grupo {
    bool resuelto = false;
    double LY = 0, LZ = 0, HX = 0, DepY = 0;  // DepY: the largest |DepY|
    std::array<double, 4> areas{};           // largest Aiy, Asy, Aiz, Asz
};
using Grupos = std::map<int, Grupo>;

struct DimensionMinima {
    bool valida = false;
    double Dmin = 0, LYmin = 0;
};
// The side of a square that carries the support at the allowable pressure, enlarged for the moments.
DimensionMinima DeterminacionDimensionMinimaZapata(const RegistroPlacaZapata& r, double HX, double DepY,
                                                  const EsfuerzosApoyo& e, const ValoresDiseno& v, const Grupo* grupo);

struct ResultadoTanteo {
    bool encontrada = false;
    double LY = 0, LZ = 0, HX = 0, DepY = 0;
    std::array<double, 4> areas{};
    double coste = 0;
    int candidatos = 0;  // analysed
};
// The cheapest footing that passes every check, by depth, side ratio and side.
ResultadoTanteo DimensionaZapata(RegistroPlacaZapata& r, const EsfuerzosApoyo& e, const ValoresDiseno& v,
                                 const Tablas& t, const Grupo* grupo,
                                 const std::function<void(const std::string&)>& progreso = {});

// Cost of a footing with its four areas at their governing combinations.
double CosteZapata(const Zapata& z, const std::array<double, 4>& areas, const ValoresDiseno& v);

}  // namespace motor::Zapamet2
