// Services that the member-check stages share: the batten check of built-up
// bars, the heading of the check listing and the texts of a bar's check.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace motor {

// The texts of one bar's member check, listed as the check makes them.
struct InfoBarra {
    std::string LineaCabecera;
    std::string LineaComprobacionSecciones;
    std::string LineaComprobacionOrigen;
    std::string LineaComprobacionExtremo;
    std::string LineaSituacionSecciones;
    std::string LineaSituacionOrigen;
    std::string LineaSituacionExtremo;
    std::string LineaEsbelteces;
    std::string LineaPlacas;
    std::string LineaPresillas;
    std::string LineaPresillas2;
    std::array<std::string, 51> LineasFlechasNudos;  // from 1 to NumeroLineasFlechasNudos
    std::string LineaFlecha1, LineaFlecha2;
    int16_t NumeroLineasFlechasNudos = 0;
    std::string LineaAprovechamiento;
    std::string LineaCortanteMaximo;
    std::array<std::string, 3> LineasMadera;
};

// What the batten check takes from the bar's section series (size TAMANO).
struct SeccionPresillas {
    float RadioGiroMinimo = 0;   // i1, cm
    float Area = 0;              // cm²
    float PosicionEjeY = 0;      // e, cm
    float Ancho = 0, AnchoAla = 0, Canto = 0;  // mm
    char PosicionPresillas = ' ';  // 'X', 'Y', 'E', 'A', 'S'
};

// What the batten check gives back.
struct ResultadoPresillas {
    bool calculada = false;  // false: the bar was skipped (see `aviso`)
    float h0 = 0;            // distance between chord centroids, cm
    float a0 = 0;            // largest batten spacing, cm
    int n = 0;               // number of intervals
    float s = 0;             // batten spacing, cm
    float lb = 0;            // batten length, cm
    std::array<int16_t, 3> dimensiones{};  // length, height, thickness, mm
    std::array<std::string, 3> textos;
    std::string aviso;       // why the check was skipped
};

// Unit factors and captions of the listing: force kF·value/1000, stress kS·value.
struct UnidadesListado {
    float kF = 1, kS = 1;
    std::string uF = "t", uS = "kp/cm2";
};

namespace COMPSEC2 {

// The batten check of a built-up bar. `menorAxil` is the least axial force of
// all stations and combinations (t); `cortantes` and `axiles` the end values
// (station 0 and 20) of each combination. Updates SEPPRES of the record.
ResultadoPresillas CalculoPresillas(int16_t barra, RegistroBarra& b, const SeccionPresillas& s, float menorAxil,
                                    const std::vector<std::array<float, 2>>& cortantes,
                                    const std::vector<std::array<float, 2>>& axiles, float fy,
                                    const UnidadesListado& u);

// A bar without a lateral-torsional length: what its check says instead.
inline constexpr const char* kSinLongitudVuelco =
    "Pandeo lateral :  no se comprueba, barra arriostrada (sin longitud de vuelco)";

// The lateral-torsional length L_v a check used (m), for a bar of length L (m):
// one line with L_v; where L_v is shorter than the bar it holds the compressed
// flange (steel) or edge (timber) at points in between, which a roof's purlins
// give to the top one only: a second line says what a compressed bottom one
// needs, and what compresses it (`causa`, CausaBordeInferior; empty: the
// hogging moment, whatever gives it). None for L_v ≤ 0.
std::vector<std::string> LineasLongitudVuelco(double Lv, double L, bool madera, const std::string& causa = {});

// What compresses a roof bar's bottom flange or edge in combination
// `combinacion` (from 0) of the table, over the load cases `hipotesis` (slot
// k + 1 for column k): wind suction when the combination takes a wind case
// with the permanent load favourable (factor below 1), the hogging moment of
// the gravity loads at the knees when it takes no wind, else the hogging
// moment alone; with the combination's terms ("1.35 Permanente + 1.50 Nieve").
std::string CausaBordeInferior(const TablaCombinaciones& tabla, const std::array<RegistroHipotesis, kRanurasHipotesis>& hipotesis,
                               int casos, int combinacion);

}  // namespace COMPSEC2
}  // namespace motor
