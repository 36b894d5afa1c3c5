#include "model/DatosDibujo.h"

#include <cmath>

std::array<int, 16> ElementosPlacaDibujo(const PlacaDibujo& p, bool articulado) {
    auto E = [](float v) { return static_cast<int>(std::trunc(v)); };
    return {E(p.BPOPLACA),
            E(p.HPOPLACA),
            E(p.EPOPLACA),
            articulado ? E(std::trunc(100 * p.ALTURACARTELA) + p.ESPESORCARTELASPILARARTICULADO) : E(p.ALTURACARTELA),
            articulado ? E(std::trunc(100 * p.BULON) + p.ESPESORCARTELASPLACABASEARTICULADA) : E(p.ECPLACA),
            E(100 * p.NRAOPLACA + p.NRTOPLACA),
            E(10 * p.DIAMOPLACA),
            E(p.LANCOPLACA),
            E(p.DIAMOTPLACA),
            E(p.LANCOTPLACA),
            0, 0, 0, 0, 0, 0};
}
