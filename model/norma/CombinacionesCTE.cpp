/*
 * Sorts the load cases given into permanent and variable ones and passes each wanted mix of
 * factors to a local lambda that writes it out as a combination. CombinacionesNave makes its own
 * rows first, then calls CombinacionesELU and appends what Iguales does not find among those rows.
 * Both pick the permanent cases by the same rule, which that comparison relies on, and both tell
 * cases apart by `numero` alone, so the numbers must be distinct. An empty list of cases gives an
 * empty result.
 */
#include "model/norma/CombinacionesCTE.h"

#include "model/norma/CoeficientesSimultaneidad.h"

#include <algorithm>
#include <cmath>

namespace norma {

// With cte, permanent 1, snow 2 (category 11) and winds 3 and 4 give 11 combinations: the
// permanent alone, three leading alone, snow with 0.9 of each wind (2), each wind with 0.75 of the
// snow (2) and three on the favourable permanent.
std::vector<Combinacion> CombinacionesELU(const std::vector<CasoCombinable>& casos, bool cte) {
    std::vector<CasoCombinable> permanentes, variables;
    for (const CasoCombinable& c : casos) (c.categoria == kCategoriaPermanente ? permanentes : variables).push_back(c);
    if (permanentes.empty() && !casos.empty()) {
        permanentes.push_back(casos.front());
        // With no category 1 every case went to `variables`, so its first element is the one just
        // copied; left there it would also lead as a variable action.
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
            // Dropping zero factors here keeps the size of `juntos` a true count of companions for
            // the test below.
            if (c.numero == q.numero || mantenimiento(c) || acompanante(c) == 0) continue;
            if (viento(c)) {
                if (!viento(q)) vientos.push_back(c);
                continue;
            }
            juntos.push_back({c.numero, acompanante(c)});
        }
        // Either q is a wind or no wind accompanies it. With q alone in `juntos` the combination
        // would repeat the one already made for it leading alone.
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

namespace {

std::vector<int> Permanentes(const std::vector<CasoCombinable>& casos) {
    std::vector<int> r;
    for (const CasoCombinable& c : casos)
        if (c.categoria == kCategoriaPermanente) r.push_back(c.numero);
    if (r.empty() && !casos.empty()) r.push_back(casos.front().numero);
    return r;
}

// A case missing from one side counts as factor 0. Both directions are needed: 1.35·G lies within
// 1.35·G + 1.5·Q, but not the reverse.
bool Iguales(const Combinacion& a, const Combinacion& b) {
    auto factor = [](const Combinacion& k, int numero) {
        for (const FactorCaso& f : k)
            if (f.numero == numero) return f.factor;
        return 0.0f;
    };
    auto dentro = [&](const Combinacion& x, const Combinacion& y) {
        return std::all_of(x.begin(), x.end(),
                           [&](const FactorCaso& f) { return std::fabs(f.factor - factor(y, f.numero)) < 1e-4f; });
    };
    return dentro(a, b) && dentro(b, a);
}

}  // namespace

std::vector<Combinacion> CombinacionesNave(const std::vector<CasoCombinable>& casos, double altitud, bool cte) {
    const std::vector<int> permanentes = Permanentes(casos);
    std::vector<int> mantenimiento, nieve, vientos;
    for (const CasoCombinable& c : casos) {
        if (std::find(permanentes.begin(), permanentes.end(), c.numero) != permanentes.end()) continue;
        if (c.categoria == kCategoriaMantenimiento) mantenimiento.push_back(c.numero);
        else if (c.categoria == 10 || c.categoria == 11) nieve.push_back(c.numero);
        else if (c.categoria == kCategoriaViento) vientos.push_back(c.numero);
    }
    // At exactly 1000 m this is 0.75, while a snow case of category 10 accompanies at 1.05 in
    // CombinacionesELU; those combinations then differ from the rows and are appended too.
    const float s = NieveAcompananteNave(altitud), acompanaViento = 0.9f;

    std::vector<Combinacion> r;
    // The factors in the order of the cases given.
    auto anade = [&](float gammaG, std::vector<FactorCaso> variables) {
        Combinacion k;
        for (const CasoCombinable& c : casos) {
            if (std::find(permanentes.begin(), permanentes.end(), c.numero) != permanentes.end()) {
                k.push_back({c.numero, gammaG});
                continue;
            }
            for (const FactorCaso& f : variables)
                if (f.numero == c.numero) k.push_back(f);
        }
        r.push_back(std::move(k));
    };
    // `v` is taken by value, so calls can nest and `base` stays unchanged from one wind to the
    // next.
    auto con = [](std::vector<FactorCaso> v, const std::vector<int>& numeros, float factor) {
        for (int n : numeros) v.push_back({n, factor});
        return v;
    };
    // A leading action alone and then with each wind accompanying.
    auto conCadaViento = [&](const std::vector<FactorCaso>& base) {
        anade(kGammaGDesfavorable, base);
        for (int w : vientos) anade(kGammaGDesfavorable, con(base, {w}, acompanaViento));
    };
    // All maintenance cases act together here, and so do all snow cases, whereas CombinacionesELU
    // lets one case lead at a time. An empty `nieve` adds no term.
    if (!mantenimiento.empty()) conCadaViento(con(con({}, mantenimiento, kGammaQ), nieve, s));
    if (!nieve.empty()) conCadaViento(con({}, nieve, kGammaQ));
    for (int w : vientos) anade(kGammaGDesfavorable, con(con({}, nieve, s), {w}, kGammaQ));
    for (int w : vientos) anade(kGammaGFavorable, {{w, kGammaQ}});

    // Fixed before appending, so the general combinations are compared with the hall's rows and
    // not with each other.
    const size_t filas = r.size();
    for (const Combinacion& k : CombinacionesELU(casos, cte))
        if (std::none_of(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(filas),
                         [&](const Combinacion& f) { return Iguales(f, k); }))
            r.push_back(k);
    return r;
}

}  // namespace norma
