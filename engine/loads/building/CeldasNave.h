// The hall data cells of a frame (NAVTIP): numbers held as text, the letters
// of wind zone, situation, openings and frame position, and the 80-byte
// record through which the hall-data form sees them.
#pragma once

#include "engine/comun/SIMPLIF.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace motor::CeldasNave {

using Celdas = SIMPLIF::TextosNave;  // cell k in [k - 1]

inline constexpr int kTipoSeccion = 1, kSeparacion = 2, kLuzApoyos = 3, kFlecha = 4, kTirantillas = 5, kVanos = 6,
                     kAlturaCumbrera = 7, kAngulo = 8, kAlturaParedes = 9, kLuz = 10, kPesoCubierta = 11,
                     kAltitud = 12, kZona = 13, kSituacion = 14, kHuecos = 15, kPosicion = 16, kAspereza = 18,
                     kZonaNieve = 19, kMaterial = 54;

std::string& Celda(Celdas& c, int k);
const std::string& Celda(const Celdas& c, int k);
// The number of a cell: the first "," as the point, empty or not a number 0.
float Numero(const Celdas& c, int k);
// A number as the engine writes it into a cell: a blank before it when not negative, a point.
std::string TextoNumero(float v);
// The letter of a cell: its first character in upper case, 0 when empty.
char Letra(const Celdas& c, int k);

// The record of the hall-data form, little-endian, 4-byte fields.
struct RegistroCargasNorma {
    int32_t materialCorrea = 0;   // cell 54
    int32_t tipoSeccion = 0;      // cell 1
    float separacion = 0;         // cell 2, purlin spacing (m)
    float luzApoyos = 0;          // cell 3, frame spacing (m)
    int32_t flecha = 0;           // cell 4
    int32_t aspereza = 0;         // cell 18, roughness degree 1..5 (I..V), 0 none
    int32_t zonaNieve = 0;        // cell 19, snow zone 1..7, 0 none or a capital's name
    uint8_t libres[4] = {};       // not used
    int32_t tirantillas = 0;      // cell 5
    int32_t vanos = 0;            // cell 6
    float alturaCumbrera = 0;     // cell 7
    float angulo = 0;             // cell 8, degrees
    float alturaParedes = 0;      // cell 9
    float luz = 0;                // cell 10
    float pesoCubierta = 0;       // head value of NAVTIP, t/m²
    int32_t altitud = 0;          // cell 12
    int32_t zona = 0;             // 1 W, 2 X, 3 Y, 4 Z (older zones), 5 A, 6 B, 7 C, 0 none
    int32_t situacion = 0;        // 1 N, 2 E
    int32_t huecos = 0;           // 1 S, 2 P, 3 M
    int32_t posicion = 0;         // 1 I, 2 T, 3 F
};
static_assert(sizeof(RegistroCargasNorma) == 80);
static_assert(offsetof(RegistroCargasNorma, aspereza) == 20 && offsetof(RegistroCargasNorma, zonaNieve) == 24 &&
              offsetof(RegistroCargasNorma, tirantillas) == 32 && offsetof(RegistroCargasNorma, pesoCubierta) == 56 &&
              offsetof(RegistroCargasNorma, posicion) == 76);

// The record from the cells and the roof weight. A letter outside its set
// gives code 0 after the box "Error WXYZ", "Error NE", "Error SPM" or "Error ITF".
RegistroCargasNorma Registro(const Celdas& c, float pesoCubierta);
// The accepted record back into the cells (cell 11 the roof weight) and the
// codes into letters. When a code is not a valid choice, the name of its field
// (empty when all were accepted): the data are then refused and the cells
// must not be used. A roughness or snow zone code
// of 0 leaves its cell as it was (empty, or a capital's name for the snow).
std::string AplicaRegistro(const RegistroCargasNorma& r, Celdas& c, float& pesoCubierta);

}  // namespace motor::CeldasNave
