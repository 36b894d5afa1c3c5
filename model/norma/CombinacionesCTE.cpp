#include "model/norma/CombinacionesCTE.h"

#include "model/norma/CoeficientesSimultaneidad.h"

#include <algorithm>
#include <cmath>

namespace norma {

std::vector<Combinacion> CombinacionesELU(const std::vector<CasoCombinable>& casos, bool cte) {
    std::vector<CasoCombinable> permanentes, variables;
    for (const CasoCombinable& c : casos) (c.categoria == kCategoriaPermanente ? permanentes : variables).push_back(c);
    if (permanentes.empty() && !casos.empty()) {
        permanentes.push_back(casos.front());
        variables.erase(variables.begin());
    }
    auto acompanante = [cte](const CasoCombinable& c) {
        if (!cte) return kAcompananteEA95;
        CoeficientesSimultaneidad psi{0, 0, 0};
        DaCoeficientesSimultaneidadCTE(c.categoria, psi);
        // 1.5·0.6 is 0.9 as the code writes it, not the single-precision product 0.90000004.
        return static_cast<float>(std::round(1000.0 * kGammaQ * psi.psi0) / 1000);
    };
    auto viento = [](const CasoCombinable& c) { return c.categoria == kCategoriaViento; };
    auto mantenimiento = [](const CasoCombinable& c) { return c.categoria == kCategoriaMantenimiento; };

    std::vector<Combinacion> r;
    // The factors in the order of the cases given, whatever the order of the terms.
    auto anade = [&](float gammaG, std::vector<FactorCaso> variablesDe) {
        Combinacion k;
        for (const CasoCombinable& c : casos) {
            const bool permanente = std::any_of(permanentes.begin(), permanentes.end(),
                                                [&](const CasoCombinable& p) { return p.numero == c.numero; });
            if (permanente) {
                k.push_back({c.numero, gammaG});
                continue;
            }
            for (const FactorCaso& f : variablesDe)
                if (f.numero == c.numero && f.factor != 0) k.push_back(f);
        }
        r.push_back(std::move(k));
    };

    if (!permanentes.empty()) anade(kGammaGDesfavorable, {});
    for (const CasoCombinable& q : variables) anade(kGammaGDesfavorable, {{q.numero, kGammaQ}});
    for (const CasoCombinable& q : variables) {
        if (mantenimiento(q)) continue;
        // The other cases that act with it: never maintenance, no second wind.
        std::vector<FactorCaso> juntos = {{q.numero, kGammaQ}};
        std::vector<CasoCombinable> vientos;
        for (const CasoCombinable& c : variables) {
            if (c.numero == q.numero || mantenimiento(c) || acompanante(c) == 0) continue;
            if (viento(c)) {
                if (!viento(q)) vientos.push_back(c);
                continue;
            }
            juntos.push_back({c.numero, acompanante(c)});
        }
        if (vientos.empty()) {
            if (juntos.size() > 1) anade(kGammaGDesfavorable, juntos);
            continue;
        }
        for (const CasoCombinable& w : vientos) {
            std::vector<FactorCaso> con = juntos;
            con.push_back({w.numero, acompanante(w)});
            anade(kGammaGDesfavorable, con);
        }
    }
    if (!permanentes.empty())
        for (const CasoCombinable& q : variables) anade(kGammaGFavorable, {{q.numero, kGammaQ}});
    return r;
}

}  // namespace norma
