// Steel in a standard fire, bare or behind a protection: the gas and steel
// temperatures and the reduction of strength and stiffness that the member checks apply.
#pragma once

#include "engine/trabajo/RegistrosTrabajo.h"
#include "engine/comun/SeccionesPerfil.h"

namespace motor::FuegoAcero {

// Standard fire curve θg = 20 + 345·log10(8t + 1), °C, t in minutes (EN 1991-1-2 3.2.1).
double TemperaturaGas(double minutos);

// Specific heat of carbon steel ca(θ), J/(kg·K) (EN 1993-1-2 3.4.1.2).
double CalorEspecifico(double temperatura);

// Unprotected steel of section factor Am/V (m⁻¹, ksh = 1) after t minutes of
// standard fire, °C, by the incremental method (EN 1993-1-2 4.2.5.1).
// A factor ≤ 0 (perimeter unknown) gives the gas temperature: the safe side.
double TemperaturaAcero(double masividad, double minutos);

// Section factor Am/V = heated perimeter / area of size s, m⁻¹; 0 when the
// series does not tell the perimeter (compound arrangements, unknown shapes).
// `caras` are the exposed faces (CARASAFECTADASFUEGO: bits 1 and 4 the faces
// across the depth, 2 and 8 the sides; 0 every face): a shielded face of a
// box outline, or a flange face of an I or channel, takes no heat.
double FactorMasividad(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s, int caras = 0);

// ky,θ and kE,θ of EN 1993-1-2 Table 3.1, linear between its rows.
double FactorLimiteElastico(double temperatura);
double FactorModuloElastico(double temperatura);

struct Reduccion {
    bool enFuego = false;
    double temperatura = 20;  // °C
    double ky = 1, kE = 1;
    // Minutes of a protection the bar has that the temperature does not count:
    // known by its minutes alone, it is taken as bare steel (see ReduccionBarra).
    int proteccionNoContada = 0;
    // λ̄θ = λ̄·√(ky,θ/kE,θ) (EN 1993-1-2 4.2.3.2).
    double FactorEsbeltez() const;
};

// The steel of a bar in the fire the general data set, DURACIONFUEGO minutes on
// its exposed faces; no fire gives 20 °C and 1, 1. A protection known by its
// minutes alone (DURACIONRECUBRIMIENTOFUEGO) does not tell how hot the steel
// under it gets, nor from what temperature it heats once it fails: its board's
// thickness, conductivity and density would (EN 1993-1-2 4.2.5.2). Bare steel
// is hotter than protected steel at every moment, so the bar is taken bare for
// the whole fire, and the reduction says the protection was not counted.
Reduccion ReduccionBarra(const DatosFuego& fuego, const RegistroBarra& b, const CaracteristicasPerfil& cp,
                         const DatosSeriePerfil& ds, int s);

// Flexural buckling in fire χfi = 1/(φ + √(φ² − λ̄θ²)), φ = ½(1 + αλ̄θ + λ̄θ²),
// α = 0.65·√(235/fy), fy in kp/cm² (EN 1993-1-2 4.2.3.2).
double ChiFuego(double lambdaTheta, double fy);

}  // namespace motor::FuegoAcero
