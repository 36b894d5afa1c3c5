// The spatial node-load file kept open, the support reactions and the design
// tables of plates and anchors.
#pragma once

#include "engine/comun/COMUNPOM.h"
#include "engine/comun/SeccionesPerfil.h"

#include <span>
#include <string_view>

namespace motor::PROVIS {

// CARNU11 + ext, opened for binary access and kept open by the caller.
FicheroAbierto AbreCarnu11(const ContextoTrabajo& c);
void LeeCarnu1Doravex(const FicheroAbierto& f, int32_t registro, TablaComponentes& t);
void GrabaCarnu1Doravex(const FicheroAbierto& f, int32_t registro, const TablaComponentes& t);

// FUAPO1 + ext (work folder): node n is record n + 1.
void GrabaFuapo1(const ContextoTrabajo& c, int32_t registro, const TablaComponentes& t);
// Prefix "Z" reads the saved copy; spatial runs always read the current file.
void LeeFuapo1(const ContextoTrabajo& c, int32_t registro, TablaComponentes& t, std::string_view prefijo);
void CopiaFuapo1(const ContextoTrabajo& c);

// The design tables: plates up to index 12, anchors up to 15 (given in mm, kept in cm).
TablasPlacas DaTablasPlacasAnclajes();

// Resistant area of the first table diameter not smaller than `diametro`.
// A diameter above the largest gives the largest entry's area and sets `fueraDeTabla`.
float AsociaAreaResistenteaDiametro(float diametro, int ultimo, std::span<const float> diametros,
                                    std::span<const float> areas, bool* fueraDeTabla = nullptr);

}  // namespace motor::PROVIS

namespace motor::PROVIS {

// What the battens of one bar carry: shear of the battens (kg), force (kg) and
// moment (kg·cm) in one batten, its shear and bending stresses (kg/cm²).
struct ResultadoPresillas {
    float V = 0, T = 0, M = 0, tau = 0, sigma = 0;
};

// 50 ≤ valor ≤ 56: the series of two profiles joined by battens of the tables.
bool EsTipoEntre50y56(int valor);

// Sizes or checks the battens of a built-up bar for one loading state:
// a = the bar's governing axial force (t, compression negative), f = design
// stress (kg/cm²), s = additional shear (t). Chosen battens are written into
// the bar record; given ones are checked only. Failures raise ErrorMotor
// ("CalculaPresillas").
ResultadoPresillas CalculaPresillas(RegistroBarra& barra, const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds,
                                    float a, float f, float s, const DatosGenerales& g);

}  // namespace motor::PROVIS
