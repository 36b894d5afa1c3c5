#include "model/ResumenCalculo.h"

#include "model/Estructura.h"
#include "model/Materiales.h"
#include "model/norma/AnalisisPrimerOrden.h"
#include "model/norma/Aprovechamiento.h"
#include "model/RutinasAuxiliares2002.h"
#include "platform/base/FormatoNumero.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

Resumen ResumenCalculo(const TTodaLaEstructura& s, TTodosLosMateriales* materiales, TTodasLasTablas* tablas) {
    // The verdict's bits: 1 stress, 2 slenderness, 4 deflection, then the timber checks'.
    constexpr int kEsbeltez = 2;
    const auto madera = [&](const TBarra& b) {
        if (!materiales) return false;
        const int codigo = b.Material.CODIGO != 0 ? b.Material.CODIGO : s.NUMERODETABLADEMATERIALGENERAL;
        const TCARACTERISTICASMATERIAL* m = materiales->MaterialPorCodigo(codigo);
        return m && m->TIPOMATERIAL == 2;
    };
    // The bar of the largest ratio as the listing prints it: timber to its
    // thousandths, steel in whole per cent (of two that read the same, a
    // symmetric frame, the first).
    // A bar the check takes as braced when it has no lateral-torsional length:
    // timber, and steel of an I or H section (a series missing from the tables counts as one).
    const auto seVuelca = [&](const TBarra& b) {
        if (madera(b)) return true;
        if (!tablas) return false;
        const TTablaPerfil* t = tablas->TablaPorNumero(b.TIPO);
        if (!t) return true;
        const int tipo = t->Datos.TipoSeccion;
        return tipo == static_cast<int>(TipoSeccionPerfil::DobleTLaminada) ||
               tipo == static_cast<int>(TipoSeccionPerfil::DobleTSoldada);
    };
    Resumen r;
    long long mayor = -1;  // thousandths
    for (const auto& b : s.Barras) {
        if (b->ANULA != 0) continue;
        if (b->CODIGOFUERANORMA == kEsbeltez && madera(*b)) ++r.esbeltas;
        else if (b->CODIGOFUERANORMA != 0) ++r.fallan;
        const auto v = b->IndicesAprovechamiento();
        if (!v) continue;
        if (b->VUELCO <= 0 && seVuelca(*b)) r.sinVuelco.push_back(b->NUMERO);
        const double deBarra = std::max(*std::max_element(v->begin(), v->end()), 0.0);
        const long long milesimas = madera(*b) ? PartesAprovechamiento(deBarra, 1000) : 10 * PorcentajeAprovechamiento(deBarra);
        if (milesimas > mayor) {
            mayor = milesimas;
            r.mayor = PorcentajeAprovechamiento(deBarra);
            r.mayorNoCumple = deBarra > 1;
            r.barra = b->NUMERO;
        }
    }
    // The critical load factors the results file carries ("combination;factor"): those the buckling
    // chapter found, and in the first-order code mode those not proved to reach 10.
    if (s.MODOCALCULO == 1)
        for (const std::string& l : s.CoeficientesCriticosPandeo) {
            const int p = std::atoi(l.c_str());
            const double alfa = s.CoeficienteCriticoPandeo(p);
            if (PrimerOrdenInsuficiente(alfa)) r.primerOrdenInsuficiente.push_back({p, alfa});
        }
    return r;
}

std::vector<std::string> Resumen::Frases() const {
    std::vector<std::string> f{"C\xE1lculo terminado."};
    // First, where a narrow status line still shows it: the whole analysis may not stand.
    if (!primerOrdenInsuficiente.empty()) {
        std::string t = "Atenci\xF3n: coeficiente cr\xEDtico menor que 10 en la combinaci\xF3n ";
        for (size_t i = 0; i < primerOrdenInsuficiente.size(); ++i) {
            const AlfaCritico& a = primerOrdenInsuficiente[i];
            if (i > 0) t += i + 1 == primerOrdenInsuficiente.size() ? " y en la " : ", en la ";
            // To its thousandths as the listing gives it, but a factor below 10 never reads 10.000.
            const double alfa = std::min(std::round(1000 * a.alfa) / 1000, 9.999);
            t += std::to_string(a.combinacion) + " (" + plataforma::FormateaNumeroUsuario("0.000", alfa) + ")";
        }
        f.push_back(t + ": " + kConsejoPrimerOrden + ".");
    }
    if (fallan == 1) f.push_back("1 barra no cumple.");
    else if (fallan > 1) f.push_back(std::to_string(fallan) + " barras no cumplen.");
    if (esbeltas == 1) f.push_back("1 barra con esbeltez superior a 170.");
    else if (esbeltas > 1) f.push_back(std::to_string(esbeltas) + " barras con esbeltez superior a 170.");
    if (mayor >= 0)
        f.push_back("Mayor aprovechamiento: " + std::to_string(mayor) + " % en la barra " + std::to_string(barra) +
                    (mayorNoCumple ? std::string(" (") + kNoCumple + ")" : ""));
    if (!sinVuelco.empty()) {
        std::string t = sinVuelco.size() == 1 ? "Barra " : "Barras ";
        for (size_t i = 0; i < sinVuelco.size(); ++i)
            t += (i == 0 ? "" : i + 1 == sinVuelco.size() ? " y " : ", ") + std::to_string(sinVuelco[i]);
        f.push_back(t + " sin comprobar a pandeo lateral (sin longitud de vuelco, tomada" +
                    (sinVuelco.size() == 1 ? "" : "s") + " como arriostrada" + (sinVuelco.size() == 1 ? "" : "s") + ").");
    }
    return f;
}

std::string Resumen::Texto() const {
    std::string t;
    for (const std::string& f : Frases()) t += (t.empty() ? "" : " ") + f;
    return t;
}
