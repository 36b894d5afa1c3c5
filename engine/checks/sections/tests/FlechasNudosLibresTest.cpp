#include "engine/checks/sections/FlechasNudosLibres.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "engine/trabajo/tests/ContextoPrueba.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace motor;
using pruebas_trabajo::Contexto;

// FCNL.TXT holds, for every node and combination, the displacements that the
// single-node rule gives, whatever the node's values: 12 load cases of which
// the combinations take every fourth; zero and −0 values, signs that cancel,
// a factor of 0 for a case a combination takes; and in a load case that no
// combination takes, a value that is not finite (it spoils the node's sums)
// or one whose product with a factor overflows.
TEST(FlechasNudosLibres, DesplazamientosCombinadosComoLosDeCadaNudo) {
    constexpr int H = 12, T = 3;
    TablaCombinaciones tabla{};
    std::mt19937 azar(77);
    std::uniform_real_distribution<float> valor(-0.02f, 0.02f);
    for (int m = 0; m < T; ++m)
        for (int h = 0; h < H; h += 4) tabla.COEFICIENTES[h][m] = m == 1 && h == 4 ? -1.5f : 1.35f;
    // Factors of every load case, those the combinations leave out too (as a ψ rule gives them).
    const CoeficienteFlecha coeficiente = [](int k, int c, int h) {
        return c == 2 && h == 8 ? 0.0f : h == 5 ? 1e30f : 1.0f + 0.25f * static_cast<float>(k + h % 3);
    };
    const float especiales[] = {0, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                1e10f, -0.0f};
    DesplazamientosNudos desp(10);
    for (size_t n = 0; n < desp.size(); ++n) {
        for (int comp = 0; comp < 3; ++comp)
            for (int h = 0; h < H; ++h) desp[n][comp][h] = (n + h) % 5 == 0 ? 0.0f : valor(azar);
        desp[n][1][4] = -desp[n][1][0];  // cancels against load case 1
        if (n < std::size(especiales)) desp[n][2][5] = especiales[n];
    }

    auto c = Contexto("fcnl");
    FlechasNudosLibres::GeneraDesplazamientosCombinadosNudosLibres(c, desp, T, H, tabla, coeficiente);
    EscritorTexto esperado;
    for (size_t n = 0; n < desp.size(); ++n)
        for (int m = 0; m < T; ++m) {
            const auto d = FlechasNudosLibres::CalculaDesplazamientoCombinadoNudo(desp[n], m, H, tabla, coeficiente);
            for (int k = 0; k < 2; ++k)
                esperado.Entero(static_cast<long long>(n)).Entero(m + 1).Entero(k).Numero(d[k][0]).Numero(d[k][1])
                    .Numero(d[k][2]).FinLinea();
        }
    EXPECT_EQ(pruebas::LeeBytes(c.Ruta(FicheroTrabajo::FCNLTXT)), esperado.Contenido());
    // The node whose unused load case is not a number has no finite displacement left.
    const auto d = FlechasNudosLibres::CalculaDesplazamientoCombinadoNudo(desp[1], 0, H, tabla, coeficiente);
    EXPECT_TRUE(std::isnan(d[0][2]));
    EXPECT_FALSE(std::isnan(d[0][1]));
}
