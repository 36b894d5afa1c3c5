// The fixed 52-byte records in which the schematic keeps the bars and bar
// loads of its structure while it draws.
#pragma once

#include <cstddef>
#include <cstdint>

// One bar. The first node's number doubles as its index in the node table.
struct RegistroBarraEsquema {
    std::int32_t NudoMenor = 0;     // 0
    std::int32_t NudoMayor = 0;     // 4
    std::int32_t NudoMenor2 = 0;    // 8: the first node again
    std::int32_t Articulacion = 0;  // 12: hinge code, 0 = none
    std::int32_t Dibujada = 0;      // 16: set by the drawing pass
    std::int32_t Reservado = 0;     // 20
    std::int32_t Clase = 0;         // 24: 1 column, 2 beam, 3 web, 4 top chord, 5 bottom chord
    std::int32_t Tipo = 0;          // 28: section series
    std::int32_t SepPerf = 0;       // 32
    std::int32_t Grupo = 0;         // 36
    std::int32_t Tamano = 0;        // 40
    float Factor = 1;               // 44: 1 in use, 1e-20 annulled
    float Factor2 = 1;              // 48
};
static_assert(sizeof(RegistroBarraEsquema) == 52);
static_assert(offsetof(RegistroBarraEsquema, Articulacion) == 12);
static_assert(offsetof(RegistroBarraEsquema, Clase) == 24);
static_assert(offsetof(RegistroBarraEsquema, Tamano) == 40);
static_assert(offsetof(RegistroBarraEsquema, Factor2) == 48);

// One bar load that is not zero.
struct RegistroCargaEsquema {
    std::int32_t Barra = 0;        // 0: number of the loaded bar
    std::int32_t Hipotesis = 0;    // 4
    std::int32_t Tipo = 0;         // 8
    std::int32_t Eje = 0;          // 12
    std::int32_t Procedencia = 0;  // 16
    float Angulo = 0;              // 20
    float AnguloLocal = 0;         // 24
    float Intensidad = 0;          // 28
    float CX = 0, CY = 0, CZ = 0;  // 32, 36, 40
    float Distancia = 0;           // 44
    float Longitud = 0;            // 48: LAP
};
static_assert(sizeof(RegistroCargaEsquema) == 52);
static_assert(offsetof(RegistroCargaEsquema, Intensidad) == 28);
static_assert(offsetof(RegistroCargaEsquema, Longitud) == 48);
