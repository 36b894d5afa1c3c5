/*
 * Finds the least axial force in a set of laws, and the station 30 per cent along a bar.
 */
#include "engine/checks/sections/ELSEPORW.h"

#include "engine/comun/PLACMET2.h"

#include <algorithm>

namespace motor::ELSEPORW {

float MenorAxil(const LeyesEsfuerzos& leyes, int combinacion) {
    float menor = 1e20f;
    // Any negative value selects every column; an index past the last leaves the range empty, so
    // 1e20 comes back.
    const int desde = combinacion < 0 ? 0 : combinacion;
    const int hasta = combinacion < 0 ? leyes.Columnas() : std::min(combinacion + 1, leyes.Columnas());
    for (int c = desde; c < hasta; ++c)
        for (int k = 0; k < kEstaciones; ++k) menor = std::min(menor, leyes(k, c, kAxil));
    return menor;
}

int TreintaPorCiento(int n) { return static_cast<int>(PLACMET2::Redondea(0.3f * static_cast<float>(n))); }

}  // namespace motor::ELSEPORW
