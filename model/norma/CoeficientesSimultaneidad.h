// Combination factors ψ0, ψ1, ψ2 of the load-case categories (DB SE, table
// 4.2), one table that the main window's combination generator and the
// engine's timber and fire routines share. Header only and Qt-free, so the
// engine uses it without linking the model.
#pragma once

#include <initializer_list>

struct CoeficientesSimultaneidad {
    float psi0, psi1, psi2;
};

// The factors of a category; false (nothing set) for a category without them.
inline bool DaCoeficientesSimultaneidadCTE(int categoria, CoeficientesSimultaneidad& psi) {
    struct Fila {
        std::initializer_list<int> categorias;
        CoeficientesSimultaneidad psi;
    };
    // 1 permanent; 2, 3, 8 residential and offices; 4, 5, 7 public and
    // commercial areas and traffic; 6 storage; 9, 14 roofs; 10 snow above
    // 1000 m, 11 below; 12 wind (ψ1 0.5 as DB SE says, not EN 1990's 0.2);
    // 13 temperature.
    static const Fila kFilas[] = {
        {{1}, {1, 1, 1}},          {{2, 3, 8}, {0.7f, 0.5f, 0.3f}}, {{4, 5, 7}, {0.7f, 0.7f, 0.6f}},
        {{6}, {1, 0.9f, 0.8f}},    {{9}, {0.7f, 0, 0}},             {{10}, {0.7f, 0.5f, 0.2f}},
        {{11}, {0.5f, 0.2f, 0}},   {{12}, {0.6f, 0.5f, 0}},         {{13}, {0.6f, 0.5f, 0}},
        {{14}, {0, 0, 0}},
    };
    for (const Fila& f : kFilas)
        for (int k : f.categorias)
            if (k == categoria) {
                psi = f.psi;
                return true;
            }
    return false;
}

// The same into three values, left as they are for a category without factors.
inline void DaCoeficientesSimultaneidadCTE(int categoria, float& psi0, float& psi1, float& psi2) {
    CoeficientesSimultaneidad psi{};
    if (!DaCoeficientesSimultaneidadCTE(categoria, psi)) return;
    psi0 = psi.psi0;
    psi1 = psi.psi1;
    psi2 = psi.psi2;
}
