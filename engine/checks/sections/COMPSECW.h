// Buckling lengths of the bars of a plane frame: effective lengths, and for
// columns the buckling length in the frame's plane and across it from the
// stiffness of the beams, columns and out-of-plane restraints at their ends
// (the EA-95 formulas in the EA-95 mode, those of DB SE-A 6.3.2.5 in the code modes).
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/EstadoCalculo.h"
#include "engine/comun/SeccionesPerfil.h"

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

// The results of one bar. k1, k2 are written for columns that choose their
// in-plane length, u1, u2 for those that choose their out-of-plane length; the
// other entries keep the caller's values. In the code modes a coefficient is
// 1 − η of DB SE-A 6.3.2.5 (1 rigid, 0 free to turn, as in the EA-95 mode).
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

// DB SE-A 6.3.2.5 of the distribution coefficients η1, η2 (0 rigid, 1 free to turn):
// non-sway β = (1 + 0.145(η1+η2) − 0.265η1η2)/(2 − 0.364(η1+η2) − 0.247η1η2),
// sway β = √[(1 − 0.2(η1+η2) − 0.12η1η2)/(1 − 0.8(η1+η2) + 0.6η1η2)]; a sway
// column free to turn at both ends has none: nothing is returned.
double BetaIntraslacionalCTE(double eta1, double eta2);
std::optional<double> BetaTraslacionalCTE(double eta1, double eta2);

// What the lengths need beyond the bars: the support code of each node
// (100·x + 10·y + rotation, 1 where restrained), the sway options, the weak
// inertia (cm⁴) of a bar's size and where a data error is reported. `codigo`
// takes the rules of DB SE-A 6.3.2.5 (the code modes) in place of the EA-95 ones.
struct EntornoPandeo {
    std::span<const int> codigosApoyo;
    int Y24 = kTraslacional, Y29 = kTraslacional;
    bool codigo = false;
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
// inertia from the bar's series (the whole section, as the analysis takes it,
// in a fire check too), data errors through the engine's notice.
void LongitudesEficacesPandeosColumnas(const ContextoTrabajo& c, const EstadoCalculo& e,
                                       std::span<const int> codigosApoyo, std::vector<LongitudesPandeo>& resultado);
// The same for bars 0 to N0 − 1 already read from BARRAS.
void LongitudesEficacesPandeosColumnas(const ContextoTrabajo& c, const EstadoCalculo& e,
                                       std::span<const RegistroBarra> barras, std::span<const int> codigosApoyo,
                                       std::vector<LongitudesPandeo>& resultado);

}  // namespace motor::COMPSECW
