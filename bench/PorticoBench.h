// The bench frame: 20 bays × 100 storeys (2,121 nodes, 4,100 bars), 41 load
// cases and 41 combinations, numbered row by row or shuffled. Shared by the benchmarks.
#pragma once

#include "engine/analysis/plane/tests/PorticoPrueba.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace bench {

using namespace pruebas_plano;

constexpr int kVanos = 20, kPlantas = 100;
constexpr double kLuz = 6, kAltura = 3;

// Loads: 1 dead load on the beams, 2 live load on the beams, 3..41 a lateral
// load at every floor (a different height profile per case). Combination l
// takes 1.35 G, live load on the odd ones and the lateral case 3 + l (capped at 41).
inline PorticoPrueba Genera(bool barajado, int16_t modo) {
    const int nudos = (kVanos + 1) * (kPlantas + 1);
    std::vector<int> numero(nudos);
    std::iota(numero.begin(), numero.end(), 0);
    if (barajado) std::shuffle(numero.begin(), numero.end(), std::mt19937(12345));
    std::vector<int> lugar(nudos);  // row-wise index → node number
    for (int i = 0; i < nudos; ++i) lugar[i] = numero[i];
    PorticoPrueba p;
    p.modo = modo;
    p.nudos.resize(nudos);
    for (int j = 0; j <= kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i)
            p.nudos[lugar[j * (kVanos + 1) + i]] = {i * kLuz, j * kAltura, j == 0 ? 111 : 0};
    auto n = [&](int i, int j) { return lugar[j * (kVanos + 1) + i]; };
    for (int j = 0; j < kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i) p.Barra(n(i, j), n(i, j + 1), 600, 400000);
    for (int j = 1; j <= kPlantas; ++j)
        for (int i = 0; i < kVanos; ++i) {
            const int b = p.Barra(n(i, j), n(i + 1, j), 120, 80000);
            p.CargaBarra(b, 1, 0, 0.2f, 0, 0, 90, 0);
            p.CargaBarra(b, 2, 0, 0.1f, 0, 0, 90, 0);
        }
    for (int h = 3; h <= 41; ++h)
        for (int j = 1; j <= kPlantas; ++j) p.CargaNudo(n(0, j), h, 0.05f * (1 + (h * j) % 7) / 4, 0);
    for (int l = 0; l < 41; ++l) {
        std::array<float, 41> k{};
        k[0] = 1.35f;
        k[1] = l % 2 ? 1.5f : 0;
        k[std::min(2 + l, 40)] = 0.9f;
        for (int s = 0; s < 41; ++s) p.combinaciones.COEFICIENTES[s][p.numeroCombinaciones] = k[s];
        ++p.numeroCombinaciones;
    }
    return p;
}

}  // namespace bench
