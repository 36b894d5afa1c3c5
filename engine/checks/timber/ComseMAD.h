// The check of one timber bar (material type 2) to CTE DB SE-M / EN 1995-1-1:
// design strengths with kmod, γM and kh, column buckling kc, combined bending
// and axial force at the ends and at 21 stations, lateral buckling kcrit,
// shear (the resultant of both shears), torsion, the slenderness limit, spaced two-piece columns, variable depth and
// fire (charred section). It fills the bar's information record, prints the
// bar's block of the member-check listing and marks the bar out of code.
//
// The one entry point for every member-check stage: a stage that meets a
// timber bar builds the bar's force laws per combination as it does for a
// steel bar and calls `ComseMAD::Comsemad` with
//   - the run's data (`DatosMadera`: combination count, kmod per combination,
//     fire data, listing units and options, page length, the page heading of
//     its own chapter and, optionally, its span-deflection routine);
//   - the bar (`BarraMadera`: index, the bar record as read from BARRAS, its
//     material from the run's material table, the laws per combination at the
//     21 stations, the bar's information record);
//   - the page state of its listing and its out-of-code list.
// The routine fills the bar's information record and writes the bar record itself (only the results:
// SEPPRES, the connector fields, CODIGOFUERANORMA; the normalised class stays
// in memory) and returns the flags and the per-station maxima that the stage
// writes to its ratio file.
#pragma once

#include "engine/checks/sections/ENVOLPAN.h"
#include "engine/checks/sections/InformacionBarra.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/comun/SeccionesPerfil.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace motor::ComseMAD {

// The page state of a listing: page number, lines printed on it, whether its chapter began.
struct PaginaListado {
    int16_t numero = 0, lineas = 0;
    bool empezada = false;
};

// What a stage's span-deflection routine is given: the bar's stiffness along its length.
struct SeccionFlecha {
    double L = 0;                          // m
    double E = 0;                          // E mean, kp/cm²
    double Iz = 0;                         // cm⁴ of the section (mid-length for variable depth)
    std::array<double, kEstaciones> IzEstaciones{};
};
// Computes and stores the bar's span deflections with the creep factors of
// timber, writes the two deflection lines into the record and returns the
// deflection flag (0 within the limits); false when there is nothing to show.
using FlechaVano = std::function<bool(int16_t barra, const RegistroBarra& b, const SeccionFlecha& s, InfoBarra& info,
                                      int16_t& bandera)>;

struct DatosMadera {
    int T = 0;                        // combinations
    std::vector<float> kmod;          // per combination
    std::vector<int> duracion;        // largest load-duration class per combination (two-piece bars)
    DatosFuego fuego;
    UnidadesListado u;                // kS ≠ 1: the SI listing (N/mm2)
    int16_t sistemaUnidades = 0;
    int16_t modoCalculo = 0;
    bool detallado = true;            // letter 12 of ES4 is "S"
    bool listaCabecera = true;        // the first bar prints the chapter heading
    int lineasPorPagina = 60;
    std::function<void(PaginaListado&)> cabecera;  // the chapter's page heading; sets the line count
    FlechaVano flecha;                // empty: no span deflection
};

struct BarraMadera {
    int16_t barra = 0;
    RegistroBarra b;                  // as read from BARRAS
    // The buckling-length factors the stage took for each axis (the program's
    // choice where the bar asks for it); none: the bar's PEX, PEY.
    std::optional<float> PEX, PEY;
    RegistroMaterial material;
    const LeyesEsfuerzos* leyes = nullptr;  // per combination, stations 0..20
    InfoBarra info;
};

// Flags: 0 stresses, 1 slenderness over 170, 2 deflections (bits), 3 torsion (alone or with shear), 4 shear.
using BanderasMadera = std::array<int16_t, 5>;

struct ResultadoMadera {
    bool comprobada = false;          // false for an annulled bar
    BanderasMadera banderas{};
    std::array<float, kEstaciones> estaciones{};  // largest ratio per station
    float aprovechamiento = 0;        // largest ratio
    double esbeltez = 0;              // largest slenderness
};

// The design values of one combination, and the end and station ratios (public for the tests).
struct ValoresMadera {
    double kh = 1, khb = 1;           // size factors of depth and width
    double kcz = 1, kcy = 1;          // buckling factors
    double lambdaZ = 0, lambdaY = 0;
    double kcrit = 1;
};

// kmod and the largest load-duration class of each combination of the user's
// table, in any mode: in the CTE modes every combination is a load case of the
// analysis, so the durations come from the load cases of the model (HIPOTE)
// and the combinations from COMBI1E.
struct FactoresCombinacion {
    std::vector<float> kmod;
    std::vector<int> duracion;
};
FactoresCombinacion FactoresCombinaciones(ContextoTrabajo& c, bool fuego);

// Checks and lists bar `x`; fills x.info and writes the bar record. Failures: ErrorMotor "Comsemad" with the bar.
ResultadoMadera Comsemad(const ContextoTrabajo& c, const DatosMadera& d, BarraMadera& x, PaginaListado& p,
                         std::vector<std::string>& fueraDeNorma);

// text & "\n[20]" & second: the listing continues the second text at column 20.
std::string AnadeLineaListado(const std::string& texto, const std::string& segundo);

// The factors of a constant-depth bar (for the reference cases): kh, kc and kcrit.
ValoresMadera FactoresBarra(const RegistroBarra& b, const RegistroMaterial& m, double area, double Iz, double Iy,
                            double ancho, double canto);

}  // namespace motor::ComseMAD
