// End forces of a plane frame in second order: every combination on its own
// deformed geometry, and the converged displacements of all combinations.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/CombinacionesFuego.h"

#include "engine/trabajo/AccesoTrabajo.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace motor::ESFPORW2 {

using enum FicheroTrabajo;

static_assert(sizeof(RegistroEsfuerzosBarra) == kLargoEsfuerzos);

namespace {
std::string EsfuerzosSegundoOrden(ContextoTrabajo& c) {
    Tradpor2::LEEDATOS1Calculo(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 4. CICLO DE CALCULO " + TextoImpresion(c.generales.DD[7], 7));
    // The copies: the combinations, then their fire twins when the run has them.
    const int n0 = c.generales.Barras(), t7 = Tradpor2::CopiasCalculo(c), combinaciones = c.generales.T7;
    if (t7 < 0 || t7 > kRanurasHipotesis) throw ErrorMotor("ESFPOR2. Segundo Orden", CodigoError::FueraDeRango);

    std::vector<RegistroEsfuerzosBarra> esf(static_cast<size_t>(n0) * t7);
    Tradpor2::TablaDesplazamientos u;
    std::vector<std::vector<analisis_plano::BarraCopia>> copias(t7);
    // The copies' ESFUE.k the driver handed on in memory (none: they are read from their files).
    Tradpor2::EsfuerzosCopias entregados = std::exchange(c.memoria->De<Tradpor2::EsfuerzosCopias>(), {});
    int n1 = 0;
    for (int k = 0; k < t7; ++k) {
        const Tradpor2::EsfuerzosCopia* e = k < static_cast<int>(entregados.copias.size()) ? &entregados.copias[k] : nullptr;
        if (e && e->hay && e->hipotesis == t7 && e->propios.size() == static_cast<size_t>(n0)) {
            // A file of t7 slots a bar: record i·t7 + k is bar i's own value.
            for (int i = 0; i < n0; ++i) esf[static_cast<size_t>(i) * t7 + k] = e->propios[i];
        } else if (n0 > 0 && t7 > 0) {
            // Only the copy's own combination is taken: its records are picked from the bytes read.
            if (e) Tradpor2::GrabaEsfuerzosCopia(c, k, *e);
            const AlmacenTrabajo::Vista leidos =
                VeBloque(c.Ruta(ESFUENumerado, k), 0, kLargoEsfuerzos * static_cast<size_t>(n0) * t7, {"LeeEsfueNumerado"});
            const std::string_view fijos = leidos.bytes;
            for (int i = 0; i < n0; ++i) {
                const size_t r = static_cast<size_t>(i) * t7 + k;
                std::memcpy(esf[r].data(), fijos.data() + kLargoEsfuerzos * r, kLargoEsfuerzos);
            }
        }
        Tradpor2::LeeDesplazamiento1Calculo(c, u, k);
        n1 = std::max(n1, c.generales.Nudos());
        copias[k] = analisis_plano::LeeBarrasCopia(c, k, n0, {"LeebarraCalculo"});
    }
    for (auto& fila : u) fila.resize(3 * static_cast<size_t>(n1), 0.0f);
    c.generales.N1 = static_cast<float>(n1);

    const std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c, BARRAS, n0, {"Leebarra"});
    const bool segundoOrden = c.generales.MODOCALCULO == 2;
    for (int i = 0; i < n0; ++i) {
        RegistroBarra b = barras[i];
        VECPORW::CorrigeRefuerzos(b);
        analisis_plano::MuestraProgreso(c, "C\xA0lculo de esfuerzos de la barra " + std::to_string(i));
        if (b.ANULA != 0) continue;
        CompruebaIndice(b.MENOR, n1, {"ESFPOR2. Segundo Orden", i});
        CompruebaIndice(b.MAYOR, n1, {"ESFPOR2. Segundo Orden", i});
        const MATPORW::FactoresBarra f = MATPORW::DaFactores(b);
        RegistroBarra g = barras[i];  // the copy's bar: its geometry, section and modulus below
        for (int k = 0; k < t7; ++k) {
            analisis_plano::PonBarraCopia(copias[k][i], g);
            if (g.ANULA != 0 || g.LONGITUD <= 0) continue;  // ends coincide in this copy
            const std::array<double, 6> ud{u[k][3 * b.MENOR], u[k][3 * b.MENOR + 1], u[k][3 * b.MENOR + 2],
                                           u[k][3 * b.MAYOR], u[k][3 * b.MAYOR + 1], u[k][3 * b.MAYOR + 2]};
            auto& r = esf[static_cast<size_t>(i) * t7 + k];
            // Mode 2 solved the bars as beam-columns; mode 1's single pass, as plain bars.
            r = segundoOrden ? ESFPORW::EsfuerzosSegundoOrden(b, g, ud, r).r
                             : ESFPORW::EsfuerzosExtremos(g, f, b.ARTICULACION, ud, r);
        }
    }
    if (t7 > combinaciones) {
        // Every copy for the member checks in fire; the combinations alone for the rest.
        analisis_plano::GrabaEsfuerzosTodos(Tradpor2::FicheroEsfuerzosIncendio(c), esf, {"GrabaEsfue1"});
        std::vector<RegistroEsfuerzosBarra> frio(static_cast<size_t>(n0) * combinaciones);
        for (int i = 0; i < n0; ++i)
            for (int k = 0; k < combinaciones; ++k)
                frio[static_cast<size_t>(i) * combinaciones + k] = esf[static_cast<size_t>(i) * t7 + k];
        esf = std::move(frio);
    }
    analisis_plano::GrabaEsfuerzosTodos(c.Ruta(ESFUE1), esf, {"GrabaEsfue1"});
    // Each combination's own converged displacements, in DESPNUDO as in CARNU1.
    ESFPORW::GrabaDesplazamientosProyecto(c, u, combinaciones, n1);
    return "ENVOPORM";
}
}  // namespace

std::string ESFPOR2(ContextoTrabajo& c) {
    try {
        return EsfuerzosSegundoOrden(c);
    } catch (...) {
        // The first-order DESPNUDO that this pass was to replace stays.
        try {
            ESFPORW::GrabaDesplazamientosAplazados(c);
        } catch (...) {
            // An error is on its way already: this one is not reported over it.
        }
        throw;
    }
}

}  // namespace motor::ESFPORW2
