// The ultimate-limit-state combinations of a structure's load cases, from
// their categories (DB SE 4.2.2, expression 4.3): every variable action
// leading at γQ 1.5 with the others at γQ·ψ0, the permanent actions at
// γG 1.35, or 0.80 where they relieve. The rule of the main program's
// automatic combinations; a hall's code load cases take the hall's own rows
// first and this rule's combinations after them (CombinacionesNave). No Qt.
//
// What the categories say beyond ψ0:
// - the maintenance load of a roof reached only for upkeep (category 14)
//   acts with no other variable action (DB SE-AE 3.1.1): it leads alone and
//   accompanies nothing;
// - the wind cases (category 12) are alternatives of one action (directions,
//   internal pressure or suction): one of them at a time;
// - every other variable case may act with the rest.
#pragma once

#include <vector>

namespace norma {

inline constexpr int kCategoriaPermanente = 1, kCategoriaViento = 12, kCategoriaMantenimiento = 14;
inline constexpr float kGammaGDesfavorable = 1.35f, kGammaGFavorable = 0.8f, kGammaQ = 1.5f;
// The accompanying factor of the EA-95 mode, which has no ψ: 0.7·1.5.
inline constexpr float kAcompananteEA95 = 1.05f;

// The category of a snow load case at an altitude in m: 10 from 1000 m up (ψ0 0.7), else 11 (ψ0 0.5).
// At 1000 m itself DB SE's Table 4.2 still gives 0.5; the category follows DB SE-M's medium-term
// snow from 1000 m, on the safe side.
inline int CategoriaNieve(double altitud) { return altitud >= 1000 ? 10 : 11; }

struct CasoCombinable {
    int numero = 0;     // the load case's number
    int categoria = 0;  // its category (0 none: a variable case with ψ0 = 0)
};

// One combination: the factor of each load case it takes, in the order of the cases given.
struct FactorCaso {
    int numero = 0;
    float factor = 0;
};
using Combinacion = std::vector<FactorCaso>;

// The combinations, in this order: the permanent actions alone (1.35); each
// variable case leading alone (1.35 G + 1.5 Q); each leading with its
// accompanying cases (with every wind case in turn when the leading case is
// not wind), left out when nothing accompanies; each variable case alone
// with the permanent actions favourable (0.80 G + 1.5 Q). The permanent
// cases are those of category 1; with none, the first case given. `cte`
// false (the EA-95 mode): every accompanying case at 1.05 in place of 1.5·ψ0.
std::vector<Combinacion> CombinacionesELU(const std::vector<CasoCombinable>& casos, bool cte);

// The snow's factor where it accompanies in a hall's rows: 1.5·ψ0, ψ0 0.5 up
// to 1000 m of altitude and 0.7 above (DB SE Table 4.2), so 0.75 or 1.05.
inline float NieveAcompananteNave(double altitud) { return altitud > 1000 ? 1.05f : 0.75f; }

// The combinations of a hall's code load cases (the permanent cases, category 1
// or the first case; maintenance 14; snow 10 and 11; wind 12), which the
// climatic actions and the engine's "/carganorma" write. First the hall's rows,
// with s = NieveAcompananteNave(altitud) and every wind case in turn (W):
//   1.35·G + 1.5·M + s·S, and + 0.9·W;
//   1.35·G + 1.5·S,       and + 0.9·W;
//   1.35·G + s·S + 1.5·W;
//   0.80·G + 1.5·W.
// The roof maintenance is taken here with the snow and the wind, against DB
// SE-AE 3.1.1, which lets it act alone: more load, on the safe side. A group
// whose leading case the hall lacks is left out. Then every combination of
// CombinacionesELU(casos, cte) that is not one of the rows, so that nothing the
// general rule asks for goes: the permanent actions alone, each variable case
// leading without the others (they may relieve), the permanent actions
// favourable under maintenance or snow, the EA-95 mode's factors, and the
// cases of other categories.
std::vector<Combinacion> CombinacionesNave(const std::vector<CasoCombinable>& casos, double altitud, bool cte);

}  // namespace norma
