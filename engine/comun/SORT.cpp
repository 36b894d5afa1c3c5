#include "engine/comun/SORT.h"

#include "engine/trabajo/ErrorMotor.h"

#include <algorithm>
#include <tuple>

namespace motor::SORT {

int ComparaRegistros(const RegistroCargaBarra& a, const RegistroCargaBarra& b) {
    auto ka = std::tie(a.HIPOTESIS, a.BARRA, a.TIPO), kb = std::tie(b.HIPOTESIS, b.BARRA, b.TIPO);
    return ka < kb ? -1 : kb < ka ? 1 : 0;
}

namespace {
using Tabla = std::vector<RegistroCargaBarra>;

bool Menor(const Tabla& t, int a, int b) { return ComparaRegistros(t[a], t[b]) < 0; }

// Partition around the record that stands at the middle position; that record
// is read anew at each comparison, so it may change during the pass.
void ParticionaRegistros(Tabla& t, int lo, int hi) {
    int m = lo + (hi - lo) / 2;
    int i = lo, j = hi;
    while (i <= j) {
        while (i < hi && Menor(t, i, m)) ++i;
        while (j > lo && Menor(t, m, j)) --j;
        if (i <= j) {
            RegistroCargaBarra r = t[i];
            t[i] = t[j];
            t[j] = r;
            ++i;
            --j;
        }
    }
    if (lo < j) ParticionaRegistros(t, lo, j);
    if (i < hi) ParticionaRegistros(t, i, hi);
}

bool EnOrden(const Tabla& t, int lo, int hi) {
    for (int k = lo; k < hi; ++k)
        if (ComparaRegistros(t[k], t[k + 1]) > 0) return false;
    return true;
}
}  // namespace

int OrdenaRegistros(int primero, int ultimo, Tabla& t) {
    if (primero >= ultimo) return 0;
    if (primero < 0 || static_cast<size_t>(ultimo) >= t.size())
        throw ErrorMotor("OrdenaRegistros", CodigoError::FueraDeRango);
    int pasadas = 0;
    // The scan makes the final order exact; a few passes always suffice, and
    // a plain sort finishes a range that a moving middle record left unsorted.
    while (!EnOrden(t, primero, ultimo)) {
        if (pasadas == 32) {
            std::sort(t.begin() + primero, t.begin() + ultimo + 1,
                      [](const auto& a, const auto& b) { return ComparaRegistros(a, b) < 0; });
            break;
        }
        ParticionaRegistros(t, primero, ultimo);
        ++pasadas;
    }
    return pasadas;
}

}  // namespace motor::SORT
