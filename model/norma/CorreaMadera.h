// The timber purlin of a hall roof, one routine for every road that sizes it:
// the check of one size by DB SE-M (bending about both axes with km 0.7,
// shear, per combination of DB SE 4.2.2 with its kmod, kh and γM; the
// deflections of characteristic loads with creep against DB SE 4.3.3). The engine's purlin design and chapter and the
// main program's code loads both call it, so one hall gets one purlin. No Qt.
//
// Units as the steel purlin's (CorreaAcero.h): kp and metres, sections in cm,
// strengths and moduli in kp/cm².
#pragma once

#include "model/norma/CorreaAcero.h"

#include <array>

namespace norma::correa {

// What the check takes of the timber: kind 1 glued laminated, 2 sawn; E0,mean,
// fm,k and fv,k.
struct MaderaCorrea {
    int tma = 0;
    float E = 0, fmk = 0, fvk = 0;
};

// The purlin's load cases (permanent, snow, wind, maintenance) combined by the
// code: the coefficients of each combination.
inline constexpr int kCombinacionesMadera = 7;
struct CombinacionMadera {
    float g = 0, s = 0, w = 0, p = 0;  // coefficients on permanent, snow, wind, maintenance
    bool succion = false;              // w is the suction wmin, else the pressure wmax
};
std::array<CombinacionMadera, kCombinacionesMadera> CombinacionesMadera(float altitud);

struct IndicesMadera {
    float My = 0, Mz = 0, Vy = 0, Vz = 0;     // kp·m, kp
    float kmod = 0, fmyd = 0, fmzd = 0, fvd = 0;
    float flexion1 = 0, flexion2 = 0, cortante = 0;
};

// Deflections (serviceability, characteristic loads, E0,mean; DB SE-M 2.2.3 with the
// limits of DB SE 4.3.3), each about the strong axis y (normal to the slope, the purlin
// as a simple span) and the weak axis z (between sag rods), in cm:
//   u_inst  = u_G + u_Q1 + Σ ψ0,i·u_Qi                             instantaneous, limit l/N
//   u_fin   = u_G·(1 + kdef) + u_Q1·(1 + ψ2,1·kdef) + Σ u_Qi·(ψ0,i + ψ2,i·kdef)
//   u_act   = u_fin − u_G     (what follows the cladding: integrity, l/max(N, 300))
//   u_cp    = (u_G + Σ ψ2,i·u_Qi)·(1 + kdef) − camber  (quasi-permanent: appearance, l/300)
// with snow, wind pressure and wind suction leading in turn (the suction against the permanent load).
inline constexpr float kLimiteIntegridad = 300, kLimiteApariencia = 300;

struct ComprobacionMadera {
    std::array<float, 3> fy{}, fz{};  // u_inst, u_act, u_cp (cm)
    std::array<float, 3> ry{}, rz{};  // span/deflection ratios
    std::array<float, 3> limites{};   // N, max(N, 300), 300
    float finY = 0, finZ = 0;         // u_fin (cm)
    float kdef = 0;
    float lz = 0;                     // weak-axis span between sag rods (m)
    float khy = 0, khz = 0, gammaM = 0;
    std::array<IndicesMadera, kCombinacionesMadera> combinaciones{};
    std::array<float, 3> indice{};    // largest bending 1, bending 2, shear
    std::array<int, 3> gobierna{};    // its combination, 1 to 7
    bool valeFlecha = false, valeTension = false;
    bool Vale() const { return valeFlecha && valeTension; }
};

// Size factor kh of a depth or width x (mm), DB SE-M 2.2.1.2: sawn
// (150/x)^0.2 ≤ 1.3, glued laminated (600/x)^0.1 ≤ 1.1, never below 1.
float FactorAltura(int tma, float x);

// The check of one size (a timber of known kind, 1 or 2).
ComprobacionMadera CompruebaMadera(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s,
                                   const MaderaCorrea& m, int claseServicio, bool fuego);

// Charring depth (mm) of one exposed face after `minutos` of fire with the
// first `proteccion` minutes protected, β0 in tenths of mm per minute:
// β·t + 7 past 20 minutes (the zero-strength layer), β·t + 0.35·t before.
float ProfundidadCarbonizada(int minutos, int proteccion, int beta0Decimas);
// A timber rectangle after fire on its four faces, `c` mm off each: the
// residual section (none, all zeros, when burnt through).
SeccionCorrea SeccionResidual(const SeccionCorrea& s, float c);

// One size of a timber purlin series tried for the hall: the permanent load
// with its own weight (`cubierta` the cladding, kp/m²; density kg/m³), the
// loads on it with the snow `nieve` and the winds `viento` (kp/m² of slope),
// and its check. In fire the strengths are those of the section left after
// charring `carbonizada` mm off its four faces, which still weighs whole; the
// deflections, a service check, the whole section's.
struct PruebaMadera {
    float permanente = 0;  // kp/m² of slope
    CargasLinea q;
    ComprobacionMadera r;
};
PruebaMadera PruebaCorreaMadera(const DatosNave& d, float cubierta, float nieve, const std::array<float, 4>& viento,
                                const SeccionCorrea& s, const MaderaCorrea& m, float densidad, int claseServicio,
                                bool fuego, float carbonizada = 0);

}  // namespace norma::correa
