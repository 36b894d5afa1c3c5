// Buckling lengths of the bars of a plane frame: effective lengths, and for
// columns the buckling length in the frame's plane and across it from the
// stiffness of the beams, columns and out-of-plane restraints at their ends
// (the EA-95 formulas for sway and non-sway frames).
#pragma once

#include "engine/shell/CatalogoTrabajo.h"
#include "engine/shell/EstadoCalculo.h"
#include "engine/shell/SeccionesPerfil.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace motor::COMPSECW {

// Bar classes and hinge codes that the buckling lengths read.
inline constexpr int16_t kClasePilar = 1;
inline constexpr int16_t kClaseViga = 2;
inline constexpr int kArticulacionSinCoaccion = 5;  // a bar that restrains nothing

// Sway option of the general data (Y24 in the plane, Y29 across it).
inline constexpr int kTraslacional = 1;
inline constexpr int kIntraslacional = 2;

// The results of one bar. k1, k2, u1, u2 are written only for columns that
// choose their out-of-plane length; the other entries keep the caller's values.
struct LongitudesPandeo {
    float eficaz = 0;      // Le, m
    float enPlano = 0;     // buckling length in the plane, m
    float fueraPlano = 0;  // buckling length across the plane, m
    int16_t k1 = 0, k2 = 0;  // in-plane restraint coefficients, thousandths
    int16_t u1 = 0, u2 = 0;  // out-of-plane restraint coefficients, thousandths
};

// β of restraint coefficients a and b (1 rigid, 0 free to turn).
double BetaIntraslacional(double a, double b);
// The sway β; a column free to turn at both ends has none (a + b + 5.5·a·b = 0): nothing is returned.
std::optional<double> BetaTraslacional(double a, double b);

// What the lengths need beyond the bars: the support code of each node
// (100·x + 10·y + rotation, 1 where restrained), the sway options, the weak
// inertia (cm⁴) of a bar's size and where a data error is reported.
struct EntornoPandeo {
    std::span<const int> codigosApoyo;
    int Y24 = kTraslacional, Y29 = kTraslacional;
    std::function<float(int barra, const RegistroBarra&)> inerciaDebil;
    std::function<void(const std::string&)> datoErroneo;
};

// Lengths of bars 0 to N0 − 1 (`resultado` is sized to the bars, keeping its entries).
// A sway column without restraint at either end is reported as a data error
// and takes an unbounded length, so that its check fails. Failures: ErrorMotor
// "LongitudesEficacesPandeosColumnas" with the bar.
void LongitudesEficacesPandeosColumnas(std::span<const RegistroBarra> barras, const EntornoPandeo& entorno,
                                       std::vector<LongitudesPandeo>& resultado);

// The same for the frame of the work files: bars read from BARRAS, the weak
// inertia from the bar's series, data errors through the engine's notice.
void LongitudesEficacesPandeosColumnas(const ContextoTrabajo& c, const EstadoCalculo& e, const DatosFuego& fuego,
                                       std::span<const int> codigosApoyo, std::vector<LongitudesPandeo>& resultado);

}  // namespace motor::COMPSECW
