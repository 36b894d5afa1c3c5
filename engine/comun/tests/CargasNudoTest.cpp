#include "engine/comun/COMMESUP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using motor::kRanurasCargasNudo;
using motor::RegistroCargasNudo;

// A slot carries a load when any of its six components is not zero: -0 is
// none, a NaN is one (the user's file gave something there). RanurasConCarga
// answers for every slot what ExisteCargaNudo answers for one.
TEST(CargasNudo, RanurasConCargaComoExisteCargaNudo) {
    struct Valor {
        int componente, ranura;
        float valor;
    };
    struct Caso {
        const char* nombre;
        std::vector<Valor> valores;
        std::vector<int> conCarga;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Caso casos[] = {
        {"sin cargas", {}, {}},
        {"ceros negativos", {{0, 0, -0.0f}, {5, 100, -0.0f}}, {}},
        {"primera y última ranura", {{0, 0, 2.5f}, {5, 100, -1e-30f}}, {0, 100}},
        {"varias componentes de una ranura", {{1, 7, 3}, {4, 7, -3}}, {7}},
        {"un NaN", {{3, 40, nan}}, {40}},
        {"un cero junto a una carga", {{2, 12, 0.0f}, {2, 13, 1}}, {13}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RegistroCargasNudo r{};
        for (const Valor& v : c.valores) r.CARGAS[v.componente][v.ranura] = v.valor;
        const auto hay = motor::COMMESUP::RanurasConCarga(r);
        for (int s = 0; s < kRanurasCargasNudo; ++s) {
            const bool esperada = std::find(c.conCarga.begin(), c.conCarga.end(), s) != c.conCarga.end();
            EXPECT_EQ(hay[s], esperada) << "ranura " << s;
            EXPECT_EQ(motor::COMMESUP::ExisteCargaNudo(r, s), esperada) << "ranura " << s;
        }
    }
}

}  // namespace
