// Steel member checks to the code in force (CTE DB SE-A, after EN 1993-1-1):
// section class, effective class-4 properties, flexural and lateral-torsional
// buckling, the interaction of axial force and bending, shear, and the stage
// "COMPSEC2" that applies them to every bar of a plane frame.
#pragma once

#include "engine/checks/ea95/COMPSECW.h"
#include "engine/checks/sections/IMTE.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace motor {
namespace COMPSECW2 {

// Partial factors of DB SE-A 2.3.3: γM0 for the resistance of sections,
// γM1 for the member buckling checks (both 1.05).
inline constexpr double kGammaM0 = 1.05;
inline constexpr double kGammaM1 = 1.05;
inline constexpr double kModuloAcero = 2100000;  // kp/cm²
inline constexpr double kKpcm2aNmm2 = 0.0980665;

// ε = √(235/fy), fy in kp/cm².
double Epsilon(double fy);

// Class of every station in every combination, about the strong axis (the
// worse of flange and web) and the weak axis (the flange), with the web limits
// of d/tw for classes 1, 2 and 3 and the web's stress ratio ψ.
struct ClasesSeccion {
    IMTE::ClasesEstaciones fuerte{}, debil{};
    std::array<std::array<std::array<float, 3>, kColumnasCombinacion>, kEstaciones> limitesAlma{};
    std::array<std::array<float, kColumnasCombinacion>, kEstaciones> psi{};
};

// A single unrotated rolled or welded double-T: the only section whose class
// and effective properties are worked out here.
bool EsDobleTSimple(const DatosSeriePerfil& ds);

// Class of an angle in compression with the ε of its own steel (EN 1993-1-1
// Table 5.2, sheet 3): 3 when h/t ≤ 15ε and (b + h)/(2t) ≤ 11.5ε, else 4.
// The section tables classify angles for the strongest steel of the catalogue.
int16_t ClaseAngulo(double h, double b, double t, double fy);

// The section tables hold the classes for S355 (fy in kp/cm²), which also stand,
// on the safe side, for every weaker steel.
inline constexpr double kFyClasesTabla = 355 / kKpcm2aNmm2;

// Class in compression of size s from its dimensions with the ε of fy (EN 1993-1-1
// Table 5.2): rolled and welded double-T, channels, tees, rectangular and circular
// hollow sections and solid rectangles; 0 for another shape or a missing dimension.
int16_t ClaseCompresionDimensiones(const DatosSeriePerfil& ds, int s, double fy);

// Table class of the size (of an angle, for the bar's steel; of any section for
// a steel above S355, from its dimensions), or for a single double-T whose table class in
// compression is not 1 or 2 the class of its flange outstands and web under
// N and Mz of each station and combination (EN 1993-1-1 Table 5.2, ε from fy).
// In fire ε is 0.85·√(235/fy) (EN 1993-1-2 4.2.2), `fy` that at 20 °C; a series
// without the dimensions to classify with it is taken as class 3 at least.
void CalculoClaseDeSeccion(int16_t barra, const RegistroBarra& b, float fy, const LeyesEsfuerzos& F,
                           const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds,
                           const IMTE::PropiedadesEstaciones& pe, int T, ClasesSeccion& clases, bool fuego = false);

// A, Wz, Wy (cm², cm³) that the checks divide by, for the class of station i
// in combination c: plastic moduli for classes 1 and 2, elastic for class 3,
// effective for class 4 (EN 1993-1-5: Aeff under uniform compression, Weff
// under bending). A class-4 section that is not a single double-T is refused.
struct PropiedadesReales {
    float A = 0, Wz = 0, Wy = 0;
};
PropiedadesReales CalculoPropiedadesRealesSeccion(int16_t barra, const RegistroBarra& b, float fy,
                                                  const DatosSeriePerfil& ds, const IMTE::PropiedadesEstaciones& pe,
                                                  const ClasesSeccion& clases, int c, int i);

// Effective properties of a class-4 double-T at one station: h, tf, tw, r, b (mm).
struct DobleT {
    double h = 0, b = 0, tf = 0, tw = 0, r = 0;
};
struct SeccionEficaz {
    double Aeff = 0, Weffz = 0, Weffy = 0;  // cm², cm³
};
SeccionEficaz PropiedadesEficaces(const DobleT& d, double fy, bool alaClase4, bool almaClase4);

// EN 1993-1-5 Table 4.1: kσ of an internal plate with stress ratio ψ.
double CoeficienteAbolladuraInterno(double psi);
// ρ of an internal plate of relative slenderness λp and stress ratio ψ (EN 1993-1-5 4.4(2)).
double ReduccionInterno(double lambdaP, double psi);

// Flexural buckling: imperfection factors by section kind (EN 1993-1-1 Table 6.2),
// λ̄ = λ/λ1 with λ1 = π·√(E/fy), and χ (6.49).
struct ReduccionPandeo {
    float chiZ = 1, chiY = 1, lambdaZ = 0, lambdaY = 0;  // χ and λ̄ of both axes
    float alfaZ = 0, alfaY = 0;
};
std::array<float, 2> FactoresImperfeccion(const DatosSeriePerfil& ds, int s);
ReduccionPandeo OmegaSegundoOrden(double lz, double ly, double fy, const DatosSeriePerfil& ds, int s);

// Equivalent uniform moment factor Cm of a 21-station moment law (EN 1993-1-1
// Annex B Table B.3, uniform-load column).
float FactorMomentoUniforme(std::array<float, kEstaciones> M);
struct FactoresMomento {
    std::array<float, kColumnasCombinacion> CmZ{}, CmY{};
};
// Cm of both axes per combination; a sway axis (in the plane: Y24 or PEX > 1;
// across it: Y29 or PEY > 1) takes at least 0.9.
FactoresMomento CalculaFactorDeMomentoFlectorUniforme(const LeyesEsfuerzos& F, int T, float PEX, float PEY,
                                                      bool traslacionalPlano, bool traslacionalFuera);

// Interaction factors kzz (strong) and kyy (weak) per combination, without Cm
// (EN 1993-1-1 Annex B Table B.1); 1 without compression.
struct FactoresInteraccion {
    std::array<float, kColumnasCombinacion> kZ{}, kY{};
};
FactoresInteraccion CalculoKzKyFuturo(const DatosSeriePerfil& ds, float fy, const LeyesEsfuerzos& F,
                                      const ClasesSeccion& clases, const IMTE::PropiedadesEstaciones& pe,
                                      const ReduccionPandeo& r, int T);

// Factors of the cross terms: αZ multiplies kzz in the weak-axis check (kzy =
// αZ·kyy of Table B.1: 0.6 for classes 1 and 2, 0.8 for 3 and 4), αY multiplies
// kyy in the strong-axis check (kyz; 1, on the safe side of 0.6).
struct FactoresAlfa {
    float alfaZ = 1, alfaY = 1;
};
FactoresAlfa CalculaAlfaZAlfaY(const DatosSeriePerfil& ds, int s);
// αZ of a section of class 1 to 4 (0.6 for 1 and 2, 0.8 for 3 and 4; 1 for an unknown class).
float AlfaZ(int clase);

// kzy of a member susceptible to torsional deformation (Table B.2), n = NEd/(χy·NRk/γM1).
float KzyTorsional(float lambdaY, float n, float CmLT, int clase);

// COMPSECW2.ValorExtremoEnBarra: component 0 the least value (from 0), any
// other the value of largest magnitude (first kept on ties), sign kept.
float ValorExtremoEnBarra(const LeyesEsfuerzos& F, int componente, int c);

// Shear resistance Vpl,Rd = Av·fy/(√3·γM0) (t) with the shear area Av (cm²) of
// the section in the plane of bending, or across it (EN 1993-1-1 6.2.6); ρ of the
// M–V interaction (6.2.8).
double AreaCortante(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s, bool fueraDelPlano = false);
double ResistenciaCortante(double Av, double fy, double gammaM0 = kGammaM0);
double ReduccionCortante(double VEd, double VplRd);

// The stage "COMPSEC2": returns "PLACPORM".
std::string COMPSECEuroCodigo(ContextoTrabajo& c);

}  // namespace COMPSECW2

// Registers "COMPSEC2" in the engine's stage table.
void RegistraEtapasComprobacionCTE(TablaEtapas& tabla);

}  // namespace motor
