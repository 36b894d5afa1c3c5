// Force laws of the bars of a spatial frame at 21 sections for every load
// case, combined for every combination, and their minimum and maximum per
// section in the six envelope files (N, Vy, Vz, T, My, Mz).
#include "engine/analysis/spatial/AnalisisEspacial.h"

#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMMESUP.h"

#include <algorithm>
#include <filesystem>

namespace motor::ENVOLMEW {

using enum FicheroTrabajo;
using namespace analisis_espacial;

namespace {
// The envelope files in the order of the force components.
constexpr FicheroTrabajo kEnvolventes[6] = {AXILES, CORTA1Y, CORTA1Z, TORSORX, MOMEN1Y, MOMEN1Z};
// Start values of the minimum and maximum search: a force smaller than this in size replaces both.
// With no combination nothing does, and the files get 99999 as minimum and -99999 as maximum.
constexpr float kSinCombinacion = 99999;
}  // namespace

// Each load case is worked out once, from the forces at the bar's MENOR end plus the loads along
// it; the combinations are then weighted sums of those laws, so no load is integrated again per
// combination.
LeyesEsfuerzosBarra CalculaLeyesEsfuerzosBarra(const RegistroBarra& b, const std::vector<RegistroCargaBarra>& cargas,
                                               const std::vector<RegistroEsfuerzosBarra>& extremoI,
                                               const TablaCombinaciones& t, int combinaciones, bool segundoOrden) {
    const int H = static_cast<int>(extremoI.size());
    // Both counts index COEFICIENTES further down, and a negative number of combinations would
    // turn into a huge size in the cast to size_t.
    if (H > kRanurasHipotesis || combinaciones > kRanurasHipotesis || combinaciones < 0)
        throw ErrorMotor("CalculaLeyesEsfuerzosBarra", CodigoError::FueraDeRango, 0, b.NUMERO);
    const EjesLocales ejes = EjesLocalesBarra(b);
    LeyesEsfuerzosBarra r;
    r.hipotesis.resize(static_cast<size_t>(H));
    for (int h = 0; h < H; ++h) {
        LeyesBarra contribucion{};
        // HIPOTESIS counts from 1 and h from 0: the pass h = 0 takes the loads of case 1.
        for (const RegistroCargaBarra& q : cargas)
            if (q.HIPOTESIS == h + 1) SumaContribucionCarga(b, ejes, q, contribucion);
        r.hipotesis[static_cast<size_t>(h)] = LeyesHipotesis(b, extremoI[static_cast<size_t>(h)], contribucion);
        // Must follow the first-order laws, which it receives and modifies in place.
        if (segundoOrden) LeyesSegundoOrden(b, ejes, extremoI[static_cast<size_t>(h)], cargas, h + 1, r.hipotesis[static_cast<size_t>(h)]);
    }
    r.combinaciones.assign(static_cast<size_t>(combinaciones), LeyesBarra{});
    for (int m = 0; m < combinaciones; ++m)
        for (int h = 0; h < H; ++h) {
            // The row is the load case, the column the combination. Factors 1.35 and 1.5 on axial
            // forces 10 and 4 give 13.5 + 6 = 19.5.
            const double f = t.COEFICIENTES[static_cast<size_t>(h)][static_cast<size_t>(m)];
            if (f == 0) continue;
            for (size_t j = 0; j < 6; ++j)
                for (size_t s = 0; s < kSecciones; ++s)
                    r.combinaciones[static_cast<size_t>(m)][j][s] += f * r.hipotesis[static_cast<size_t>(h)][j][s];
        }
    return r;
}

// Runs after ESFUMET, which leaves the MENOR end forces in ESFUE1; the returned text names the
// next stage.
std::string ENVOLMET(ContextoTrabajo& c) {
    const char* etapa = "ENVOLMET";
    COMMESUP::LEEDATOS1(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 9");
    const int N = c.generales.Nudos(), H = CasosDeCarga(c, etapa);
    const std::vector<RegistroBarra> barras = LeeBarrasEspaciales(c, N, etapa);
    const std::vector<RegistroEsfuerzosBarra> e1 =
        analisis_plano::LeeEsfuerzosTodos(c.Ruta(ESFUE1), barras.size() * static_cast<size_t>(H), {"LeeEsfue1Doravex"});
    TablaCombinaciones t;
    // The upper limit is the one CalculaLeyesEsfuerzosBarra accepts, so the number of combinations
    // cannot make it throw.
    const int C = std::clamp<int>(COMMESUP::Leecombi(c, t), 0, kRanurasHipotesis);
    std::vector<RegistroCargaBarra> cargas;
    COMMESUP::Leecarba1(c, cargas);
    // The loads of each bar, in file order.
    std::vector<std::vector<RegistroCargaBarra>> porBarra(barras.size());
    // A load whose bar number lies outside the model is dropped here; the sign is tested before
    // the cast.
    for (const RegistroCargaBarra& q : cargas)
        if (q.BARRA >= 0 && static_cast<size_t>(q.BARRA) < barras.size()) porBarra[static_cast<size_t>(q.BARRA)].push_back(q);

    // Record b + 1 of each file: 21 minima, then 21 maxima (168 bytes).
    std::array<std::vector<float>, 6> registros;
    for (auto& r : registros) r.assign(barras.size() * 2 * kSecciones, 0.0f);
    for (size_t b = 0; b < barras.size(); ++b) {
        const RegistroBarra& r = barras[b];
        // An annulled bar gets zeros: nothing of an earlier run stays behind.
        if (r.ANULA != 0 || r.MENOR == r.MAYOR) continue;
        analisis_plano::MuestraProgreso(c, "DETERMINANDO ENVOLVENTES DE LA BARRA :" + std::to_string(b));
        // ESFUE1 runs bar by bar with H records each: with H = 3, bar 2 takes records 6 to 8.
        const std::vector<RegistroEsfuerzosBarra> extremo(e1.begin() + static_cast<std::ptrdiff_t>(b * H),
                                                          e1.begin() + static_cast<std::ptrdiff_t>((b + 1) * H));
        const LeyesEsfuerzosBarra l = CalculaLeyesEsfuerzosBarra(r, porBarra[b], extremo, t, C, c.generales.MODOCALCULO == 2);
        for (size_t j = 0; j < 6; ++j)
            for (size_t s = 0; s < kSecciones; ++s) {
                float menor = kSinCombinacion, mayor = -kSinCombinacion;
                for (const LeyesBarra& m : l.combinaciones) {
                    menor = std::min(menor, static_cast<float>(m[j][s]));
                    mayor = std::max(mayor, static_cast<float>(m[j][s]));
                }
                // Positions count floats, 42 per bar: bar 1, section 3 has its minimum at 45 and
                // its maximum at 66.
                registros[j][b * 2 * kSecciones + s] = menor;
                registros[j][b * 2 * kSecciones + kSecciones + s] = mayor;
            }
    }
    for (size_t j = 0; j < 6; ++j) {
        const std::filesystem::path f = c.Ruta(kEnvolventes[j]);
        // Deleted first, since writing from offset 0 could leave the tail of a longer file from a
        // run with more bars.
        AlmacenTrabajo::Borra(f);
        GrabaReales(f, 0, registros[j], {etapa});
    }
    return "IMPMET1";
}

}  // namespace motor::ENVOLMEW
