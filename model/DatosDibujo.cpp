/*
 * Turns the dimensions of a base plate into the sixteen integers of its drawing line, with two
 * items packed differently for a pinned base.
 */
#include "model/DatosDibujo.h"

#include <cmath>

std::array<int, 16> ElementosPlacaDibujo(const PlacaDibujo& p, bool articulado) {
    auto E = [](float v) { return static_cast<int>(std::trunc(v)); };
    // Lug thicknesses are kept in cm; the line packs them in whole mm.
    auto Mm = [](float cm) { return static_cast<float>(std::lround(10 * cm)); };
    // Pinned, a gusset height of 150 and a thickness of 1.2 cm give 15000 + 12 = 15012.
    return {E(p.BPOPLACA),
            E(p.HPOPLACA),
            E(p.EPOPLACA),
            articulado ? E(std::trunc(100 * p.ALTURACARTELA) + Mm(p.ESPESORCARTELASPILARARTICULADO)) : E(p.ALTURACARTELA),
            articulado ? E(std::trunc(100 * p.BULON) + Mm(p.ESPESORCARTELASPLACABASEARTICULADA)) : E(p.ECPLACA),
            E(100 * p.NRAOPLACA + p.NRTOPLACA),
            E(10 * p.DIAMOPLACA),
            E(p.LANCOPLACA),
            E(p.DIAMOTPLACA),
            E(p.LANCOTPLACA),
            0, 0, 0, 0, 0, 0};
}
