// What the plate line of the node drawing data (DATOSPLA) holds, shared by
// the main window's writer (from the structure) and the engine's (from its
// work files): one reader of the drawing programs takes both.
#pragma once

#include <array>

// The values of a base plate that its drawing needs (mm, counts; the two
// lug thicknesses of a pinned base in cm, as the base-plate record keeps them).
struct PlacaDibujo {
    float BPOPLACA = 0, HPOPLACA = 0, EPOPLACA = 0;
    float ALTURACARTELA = 0, ECPLACA = 0;
    float ESPESORCARTELASPILARARTICULADO = 0, BULON = 0, ESPESORCARTELASPLACABASEARTICULADA = 0;
    float NRAOPLACA = 0, NRTOPLACA = 0, DIAMOPLACA = 0, LANCOPLACA = 0, DIAMOTPLACA = 0, LANCOTPLACA = 0;
};

// A support drawn as pinned: plane pin and the two sliding supports.
inline bool ApoyoArticuladoDibujo(int tipoCoaccion) {
    return tipoCoaccion == 110 || tipoCoaccion == 10 || tipoCoaccion == 100;
}

// Items 0 to 15 of the line, each truncated to an integer. A pinned base
// packs pairs as a·100 + b (gusset height and thickness, pin and plate
// gusset thickness), which the drawing splits again; so do both anchor counts.
std::array<int, 16> ElementosPlacaDibujo(const PlacaDibujo& p, bool articulado);
