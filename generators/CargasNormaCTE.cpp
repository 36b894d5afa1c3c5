/*
 * Builds the load cases of a hall under the CTE, fills the structure's combination table from
 * them, and gives the bending, reaction and deflection coefficients of a purlin. The cases come
 * first, because the combinations are worked out from the numbers and categories already in the
 * structure's list. The opposite wind is an optional eighth case; adding it rewrites the table
 * only if that table still matches one of the two rule sets. The purlin coefficients stand apart
 * and share no state with the rest.
 */
#include "generators/CargasNormaCTE.h"

#include "model/Estructura.h"
#include "model/norma/CargasPortico.h"
#include "model/norma/CombinacionesCTE.h"
#include "model/norma/CoeficientesSimultaneidad.h"
#include "model/norma/VigaContinua.h"

#include <algorithm>
#include <string>
#include <vector>

int CategoriaNieve(int altitud) { return norma::CategoriaNieve(altitud); }

// Replaces every load case in the structure with seven, numbered 1 to 7 in the order of the array.
// It leaves writing the combination table to a separate call. Altitude affects the snow category
// and is also passed on for each case's duration.
void GeneraHipotesisCargaCTE(TTodaLaEstructura& estructura, int altitud) {
    struct Caso {
        const char* descripcion;
        int categoria;
        norma::CasoNave generada;  // for its load-duration class
    };
    using norma::CasoNave;
    const Caso casos[] = {
        {"Permanente", 1, CasoNave::Permanente},
        {"Mantenimiento", 14, CasoNave::Mantenimiento},
        {"Nieve", CategoriaNieve(altitud), CasoNave::Nieve},
        {"Viento transversal A", 12, CasoNave::VientoA},
        {"Viento transversal B", 12, CasoNave::VientoB},
        {"Viento longitudinal B", 12, CasoNave::Viento90B},
        {"Viento longitudinal A", 12, CasoNave::Viento90A},
    };
    estructura.BorraHipotesisTodas();
    int numero = 0;
    for (const Caso& c : casos) {
        THipotesisCarga h;
        h.NUMERO = ++numero;
        h.DURACION = norma::DuracionCaso(c.generada, altitud);
        h.CATEGORIA = c.categoria;
        h.AsignaDescripcion(c.descripcion);
        estructura.AnadeHipotesis(&h);
    }
}

namespace {

// Real altitudes are clamped to 0 or more before they reach Reglas, so a negative input such as -1
// cannot select the general rule by accident.
constexpr int kGeneral = -1;  // the altitude that asks for the general rule, not the hall's

std::vector<norma::Combinacion> Reglas(const TTodaLaEstructura& e, int altitud) {
    std::vector<norma::CasoCombinable> casos;
    for (const auto& h : e.ListaHipotesis) casos.push_back({h->NUMERO, h->CATEGORIA});
    const bool cte = e.DaModoCalculo() > 0;
    return altitud == kGeneral ? norma::CombinacionesELU(casos, cte) : norma::CombinacionesNave(casos, altitud, cte);
}

// Rebuilds the expected table through the same Coeficiente calls that Escribe uses, which is why
// exact comparison of the factors works. The whole table is compared, so a stray coefficient
// beyond the last combination also counts as a difference.
bool Iguales(const TCombinacionHipotesisBasica& t, const std::vector<norma::Combinacion>& k) {
    if (t.NumeroCombinaciones != static_cast<int>(k.size())) return false;
    TCombinacionHipotesisBasica otra;
    // Combinations count from 0 in the vector but from 1 in the table: k[0] goes to row 1.
    for (size_t c = 0; c < k.size(); ++c)
        for (const norma::FactorCaso& f : k[c]) otra.Coeficiente(static_cast<int>(c) + 1, f.numero) = f.factor;
    for (int c = 1; c <= MaximoCombinaciones; ++c)
        for (int h = 1; h <= MaximoHipotesis; ++h)
            if (t.Coeficientes[c][h] != otra.Coeficientes[c][h]) return false;
    return true;
}

// Returns an empty string on success, otherwise the message for the user. Both checks come before
// Inicializa, so a refusal leaves the existing table untouched.
std::string Escribe(TTodaLaEstructura& e, int altitud) {
    // The case number serves directly as an index into the table, so it must lie within 1 to
    // MaximoHipotesis.
    for (const auto& h : e.ListaHipotesis)
        if (h->NUMERO < 1 || h->NUMERO > MaximoHipotesis)
            return "La hip\xF3tesis " + std::to_string(h->NUMERO) + " est\xE1 fuera de la tabla de combinaciones (1 a " +
                   std::to_string(MaximoHipotesis) + "). No se han generado.";
    const std::vector<norma::Combinacion> k = Reglas(e, altitud);
    if (k.size() > static_cast<size_t>(MaximoCombinaciones))
        return "Con " + std::to_string(e.TotalHipotesis()) + " hip\xF3tesis salen " + std::to_string(k.size()) +
               " combinaciones y la tabla admite " + std::to_string(MaximoCombinaciones) + ". No se han generado.";
    TCombinacionHipotesisBasica& t = e.Combinaciones.Tabla;
    t.Inicializa();
    for (size_t c = 0; c < k.size(); ++c)
        for (const norma::FactorCaso& f : k[c]) t.Coeficiente(static_cast<int>(c) + 1, f.numero) = f.factor;
    t.AsignaNumeroCombinaciones(static_cast<int>(k.size()));
    return {};
}

}  // namespace

std::string EscribeCombinacionesCTE(TTodaLaEstructura& e) { return Escribe(e, kGeneral); }

std::string EscribeCombinacionesCTE(TTodaLaEstructura& e, int altitud) { return Escribe(e, std::max(altitud, 0)); }

// Does nothing if a case numbered 8 exists, whatever its description, so a repeated call adds no
// duplicate.
void AnadeVientoOpuestoCTE(TTodaLaEstructura& estructura, int altitud) {
    for (int i = 0; i < estructura.TotalHipotesis(); ++i)
        if (estructura.Hipotesis(i)->NUMERO == 8) return;
    // A table that is the hall's or the general rule's own for the cases before follows them; one of
    // the user's stays.
    const bool deLaNave = Iguales(estructura.Combinaciones.Tabla, Reglas(estructura, std::max(altitud, 0)));
    const bool deLaRegla = !deLaNave && Iguales(estructura.Combinaciones.Tabla, Reglas(estructura, kGeneral));
    THipotesisCarga h;
    h.NUMERO = 8;
    h.DURACION = norma::DuracionCaso(norma::CasoNave::VientoOpuesto, altitud);
    h.CATEGORIA = 12;
    h.AsignaDescripcion("Viento transversal opuesto");
    estructura.AnadeHipotesis(&h);
    if (deLaNave) EscribeCombinacionesCTE(estructura, altitud);
    else if (deLaRegla) EscribeCombinacionesCTE(estructura);
}

// Returns its results through the references: fuerte and debil are moment coefficients about the
// strong and weak axes, R the reaction and flecha the scaled deflection coefficient.
void DaCoeficientesVigaContinua(int vanos, int tipoPortico, int tirantillas, double& R, double& flecha,
                                double& debil, double& fuerte) {
    // δ = f·q·L⁴/(E·I) with q in t/m, L in m, I in cm⁴ and E = 2 100 000 kp/cm², in m.
    constexpr double kFlechaAcero = 1e9 / 2.1e6 / 100 / 0.01;
    // Type 0 is treated as a single span, whatever vanos says.
    const int n = tipoPortico == 0 ? 1 : vanos;
    // Zero or no spans given: the many-span beam.
    const norma::VigaContinua v = norma::CoeficientesVigaContinua(n >= 1 ? n : 6);
    fuerte = v.M;
    R = v.R;
    flecha = v.f * kFlechaAcero;
    // Tie rods split every span into t + 1 segments: about the weak axis the
    // purlin is a beam of (t + 1)·n of them. Five or more: the roof holds it.
    if (tirantillas >= 0 && tirantillas <= 4) {
        // With 2 spans and 1 tie rod this gives (1 + 1)·2 = 4 segments. Without tie rods the count
        // equals the spans, so debil equals fuerte.
        const int segmentos = (tirantillas + 1) * (n >= 1 ? n : 6);
        debil = norma::CoeficientesVigaContinua(segmentos).M;
    } else {
        // A negative number of tie rods also ends here, with no weak-axis moment.
        debil = 0;
    }
}
