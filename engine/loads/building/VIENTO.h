// The wind table of an industrial hall: the wall pressure by wind zone and
// topographic situation from 3 to 24 m, and the value on a roof slope by
// pressure level and pitch for each openings case; the height cases that
// choose two pressure levels, and the interpolations in height and pitch.
// Values in kp/m². The table follows the former Spanish rules (NBE-AE-88,
// NTE-ECV); the roads that use it say so and let the user confirm the result.
#pragma once

#include <array>
#include <optional>

namespace motor::VIENTO {

// Wall row: pressures at 3, 6, ..., 24 m.
using Fila = std::array<float, 8>;
inline constexpr float kAlturaMaximaPared = 24;

// Roof groups: one per openings case and wind hypothesis.
enum class GrupoFaldon : int { SinHuecos = 2, PocosA = 3, PocosB = 4, MuchosA = 5, MuchosB = 6 };

// The wall row of a zone ("W", "X", "Y", "Z") and situation ("N", "E"); nothing for other letters.
std::optional<Fila> FilaPared(char zona, char situacion);
// Level 1..8 of a roof group: values at 0°, 10°, ..., 70°.
const Fila& FilaFaldon(GrupoFaldon grupo, int nivel);

// p(h) linear between the 3 m points, 0 at 0 m; h from 0 to 24 m.
float InterpolaPresionPared(const Fila& fila, float h);

// The two pressure levels for a height: value(H) = u − (u − l)·(tope − H)/ancho.
struct CasoAltura {
    int inferior = 0, superior = 0;
    float tope = 0, ancho = 0;
};
// The first case of the zone that holds H (bounds inclusive); nothing above the last one.
std::optional<CasoAltura> CasosAltura(char zona, char situacion, float H);
// The height up to which a zone and situation have cases (60, 40 or 20 m).
float AlturaMaximaFaldon(char zona, char situacion);

// A roof value at the pitch (windward slope) and at 0° (leeward slope).
struct ValoresFaldon {
    float pendiente = 0, cero = 0;
};
// Pitch capped at 60°; nothing when H has no case or the situation is unknown.
std::optional<ValoresFaldon> InterpolaFaldon(GrupoFaldon grupo, char zona, char situacion, float H, float alfa);

// The groups of hypotheses A and B for an openings letter ("S", "P", "M"); B is none without openings.
struct GruposHuecos {
    GrupoFaldon a;
    std::optional<GrupoFaldon> b;
};
std::optional<GruposHuecos> GruposDeHuecos(char huecos);

}  // namespace motor::VIENTO
