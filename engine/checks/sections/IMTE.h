// Section properties at the 21 stations of a reinforced bar, the buckling
// coefficient ω of EA-95 and the lateral-torsional buckling data of a bar.
#pragma once

#include "engine/checks/sections/ENVOLPAN.h"
#include "engine/comun/SeccionesPerfil.h"
#include "model/norma/CorreaAcero.h"

#include <array>
#include <cstdint>
#include <functional>

namespace motor::IMTE {

using ValoresEstacion = std::array<float, kEstaciones>;

// The section at each station: h, tf (mm), A (cm²), Iz, Iy (cm⁴), Wpz, Wpy, Wz, Wy (cm³).
struct PropiedadesEstaciones {
    ValoresEstacion h{}, tf{}, A{}, Iz{}, Iy{}, Wpz{}, Wpy{}, Wz{}, Wy{};
};

// End reinforcement kinds of TIREFI / TIREFD.
enum RefuerzoExtremo : int16_t { kSinRefuerzo = 0, kPlatabanda = 1, kCartela = 2, kCantoVariable = 3 };

// The reinforcement case of a pair (TIREFI, TIREFD): 1 cover plates, 2 haunches,
// 3 variable depth, 4 plate at i and haunch at j, 5 haunch at i and plate at j, 0 none.
int CasoRefuerzo(int16_t tirefi, int16_t tirefd);

// Properties at stations 0 to 20 of bar `b` of size TAMANO. Only a single,
// unrotated double-T follows its reinforcement; any other series gives the
// table's values everywhere. A variable depth with equal end depths
// (RELACIONHMAXHMIN 1) is prismatic. Failures: ErrorMotor "ErrCalculoCaracteristicasPerfil".
PropiedadesEstaciones CalculoCaracteristicasPerfil(const RegistroBarra& b, const CaracteristicasPerfil& cp,
                                                   const DatosSeriePerfil& ds);

// EA-95 buckling coefficient of slenderness λ under the reference stress σ
// (kp/cm²); 1 unless the axial force N is a compression (below −0.00001).
float Omega(float lambda, float sigma, float N);

// Section class of each station in each combination: [station][combination].
using ClasesEstaciones = std::array<std::array<int16_t, kColumnasCombinacion>, kEstaciones>;

// Strong-axis bending modulus W (cm³) of a station in a combination, as the
// checks take it for the station's class (the code checks' real section properties).
using ModuloFlexionEstacion = std::function<float(int estacion, int combinacion)>;

// The elastic critical moment, the lateral buckling curve's imperfection factor
// and the reduction factor χ of DB SE-A 6.3.3.2, shared with the purlin check.
using norma::correa::MomentoCritico;
using norma::correa::FactorImperfeccionVuelco;
using norma::correa::CoeficienteReduccion;

struct ResultadosVuelco {
    double momentoCritico = 0;                                  // Mcr, kp·cm
    std::array<float, kColumnasCombinacion> momentoMaximo{};    // largest |Mz| per combination, t·m
    std::array<float, kColumnasCombinacion + 1> coeficientes{}; // slot c: λLT of combination c; slot 41: least χLT
};
inline constexpr int kRanuraChiVuelco = kColumnasCombinacion;

// Lateral-torsional buckling of bar `barra` under the laws per combination:
// VUELCO 0 or a closed section gives slot 41 = 1 and leaves the rest as it was.
// Failures: ErrorMotor "CalculaCoeficienteVuelcoLateral" with the bar.
void CalculaCoeficienteVuelcoLateral(int16_t barra, const RegistroBarra& b, const CaracteristicasPerfil& cp,
                                     const DatosSeriePerfil& ds, const LeyesEsfuerzos& porCombinacion,
                                     const ModuloFlexionEstacion& W, ResultadosVuelco& r);
}  // namespace motor::IMTE
