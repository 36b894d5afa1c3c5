#include "generators/CargasNormaCTE.h"

#include "model/Estructura.h"
#include "model/norma/CargasPortico.h"
#include "model/norma/CoeficientesSimultaneidad.h"
#include "model/norma/VigaContinua.h"

#include <string>
#include <vector>

int CategoriaNieve(int altitud) { return altitud >= 1000 ? 10 : 11; }

void DaCoeficientesSimultaneidadCTE(int categoria, float& psi0, float& psi1, float& psi2) {
    CoeficientesSimultaneidad psi{};
    if (!DaCoeficientesSimultaneidadCTE(categoria, psi)) return;
    psi0 = psi.psi0;
    psi1 = psi.psi1;
    psi2 = psi.psi2;
}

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
        {"Viento longitudinal", 12, CasoNave::Viento90B},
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

constexpr int kFilasCTE = 11;

// The code's combination rows; with `opuesto` three more for case 7. The
// maintenance load of a roof reached only for upkeep acts with no other
// variable action (DB SE-AE 3.1.1): it has its row of its own and
// accompanies none.
void Combinaciones(TTodaLaEstructura& estructura, int altitud, bool opuesto) {
    // Snow accompanying at ψ0·1.5: ψ0 0.5 up to 1000 m, 0.7 above; wind at 0.6·1.5.
    const std::string s = altitud > 1000 ? "1,05" : "0,75";
    std::vector<std::string> filas = {
        "1,35;1,5;0;0;0;0",
        "1,35;0;1,5;0;0;0",         "1,35;0;1,5;0,9;0;0",       "1,35;0;1,5;0;0,9;0",  "1,35;0;1,5;0;0;0,9",
        "1,35;0;" + s + ";1,5;0;0", "1,35;0;" + s + ";0;1,5;0", "1,35;0;" + s + ";0;0;1,5",
        "0,8;0;0;1,5;0;0",          "0,8;0;0;0;1,5;0",          "0,8;0;0;0;0;1,5",
    };
    for (std::string& f : filas) f += ";0";
    if (opuesto) {
        const std::string viento[] = {"1,35;0;1,5;0;0;0;0,9", "1,35;0;" + s + ";0;0;0;1,5", "0,8;0;0;0;0;0;1,5"};
        filas.insert(filas.end(), std::begin(viento), std::end(viento));
    }
    TListaTextos lineas;
    for (const std::string& f : filas) lineas.push_back(f + ";0;0;0;0;0;0;0;0;0;0;0;0;0");
    estructura.Combinaciones.LeeDeLista(lineas);
}

}  // namespace

void EscribeCombinacionesCTE(TTodaLaEstructura& estructura, int altitud) { Combinaciones(estructura, altitud, false); }

void AnadeVientoOpuestoCTE(TTodaLaEstructura& estructura, int altitud) {
    for (int i = 0; i < estructura.TotalHipotesis(); ++i)
        if (estructura.Hipotesis(i)->NUMERO == 7) return;
    THipotesisCarga h;
    h.NUMERO = 7;
    h.DURACION = norma::DuracionCaso(norma::CasoNave::VientoOpuesto, altitud);
    h.CATEGORIA = 12;
    h.AsignaDescripcion("Viento transversal opuesto");
    estructura.AnadeHipotesis(&h);
    if (estructura.TotalCombinaciones() == kFilasCTE) Combinaciones(estructura, altitud, true);
}

void DaCoeficientesVigaContinua(int vanos, int tipoPortico, int tirantillas, double& R, double& flecha,
                                double& debil, double& fuerte) {
    // δ = f·q·L⁴/(E·I) with q in t/m, L in m, I in cm⁴ and E = 2 100 000 kp/cm², in m.
    constexpr double kFlechaAcero = 1e9 / 2.1e6 / 100 / 0.01;
    const int n = tipoPortico == 0 ? 1 : vanos;
    // Zero or no spans given: the many-span beam.
    const norma::VigaContinua v = norma::CoeficientesVigaContinua(n >= 1 ? n : 6);
    fuerte = v.M;
    R = v.R;
    flecha = v.f * kFlechaAcero;
    // Tie rods split every span into t + 1 segments: about the weak axis the
    // purlin is a beam of (t + 1)·n of them. Five or more: the roof holds it.
    if (tirantillas >= 0 && tirantillas <= 4) {
        const int segmentos = (tirantillas + 1) * (n >= 1 ? n : 6);
        debil = norma::CoeficientesVigaContinua(segmentos).M;
    } else {
        debil = 0;
    }
}
