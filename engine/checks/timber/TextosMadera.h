// The texts of the timber check of one bar: its information record, its
// block of the member-check listing and its out-of-code verdict.
#pragma once

#include "engine/checks/timber/ComseMAD.h"
#include "engine/checks/timber/Madera.h"
#include "engine/checks/timber/PiezaDobleMadera.h"

#include <array>
#include <string>
#include <vector>

namespace motor::ComseMAD {

// The stresses, strengths and ratios of one station in one combination.
struct Estado {
    double sN = 0, smz = 0, smy = 0;              // kp/cm²
    std::array<double, 5> R{};                    // fm,z,d, fm,y,d, ft,0,d, fc,0,d, fv,d
    std::array<double, 5> r{};                    // ratios 0..4
    bool compresion = false;
    double tau = 0, V = 0;                        // shear stress (kp/cm²) and force (t)
    // Torsion: the torque (t·m), its stress on one piece (kp/cm²), the piece's
    // sides (cm, h the longer), kshape, and the ratios of torsion and of shear.
    double T = 0, tauT = 0, hT = 0, bT = 0, kforma = 1, rT = 0, rV = 0;
};

// A governing ratio: its value, station, combination (0-based) and formula
// (0 to 3 the interaction formulas, 4 lateral buckling, 5 shear, 6 torsion,
// 7 shear with torsion).
struct Gobierno {
    double valor = 0;
    int estacion = 0, combinacion = 0, formula = 0;
    Estado e;
};

// Everything the check worked out for the texts.
struct Calculo {
    bool vigaPura = false, conVuelco = false, variable = false, doble = false, redonda = false, conFlecha = false;
    std::array<double, kEstaciones> A{}, Wz{}, Wy{}, h{}, kh{}, kcrit{};  // h in mm
    std::vector<double> kcz, kcy;                 // per combination
    ValoresMadera v;
    Madera::SeccionVariableMadera seccion;
    Madera::ResultadoPiezaDoble dobles;
    Gobierno estacion, vuelco, cortante, torsion, cortanteTorsion;
    std::array<Gobierno, 2> extremo;
    const CaracteristicasPerfil* cp = nullptr;
    const DatosSeriePerfil* ds = nullptr;
    const RegistroBarra* w = nullptr;             // the bar with its class normalised
};

namespace TextosMadera {

struct Contexto {
    const ContextoTrabajo& c;
    const DatosMadera& d;
    BarraMadera& x;
    PaginaListado& p;
    std::vector<std::string>& fueraDeNorma;
};

// Fills the information record, prints the bar's block and its verdict,
// writes the bar record with CODIGOFUERANORMA.
void ListaBarra(Contexto& t, const Calculo& k, ResultadoMadera& r);

// A section that the fire burns away: the bar fails with a message.
void SeccionCarbonizada(Contexto& t, ResultadoMadera& r);

// The out-of-code code of the flags: 1 stresses, 2 slenderness, 4 deflection, 16 shear or torsion.
int16_t CodigoFueraDeNorma(const BanderasMadera& f);

}  // namespace TextosMadera
}  // namespace motor::ComseMAD
