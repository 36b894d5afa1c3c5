// The tangential stresses of the EA-95 check of a spatial bar: torsion and
// shear of every section family per unit force, and the listing lines that
// tell them, the forces a section cannot check and the bar's verdict.
#include "engine/checks/spatial/COSMETW.h"

#include "engine/checks/eurocode/ComprobacionCTE.h"
#include "engine/shell/CALCULO.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "model/norma/Aprovechamiento.h"

#include <algorithm>
#include <cmath>

namespace motor::COSMETW {

namespace {

using COMPSECW::BarraComprobada;

constexpr int kFibra = static_cast<int>(PuntoTangencial::Fibra);
constexpr int kEjeVy = static_cast<int>(PuntoTangencial::EjeVy);
constexpr int kEjeVz = static_cast<int>(PuntoTangencial::EjeVz);

// A force below this (t, t·m) is not worth a line: the listing shows hundredths.
constexpr float kFuerzaVisible = 0.005f;

}  // namespace

SeccionTangencial TangencialesDeSeccion(const BarraComprobada& x) {
    SeccionTangencial t;
    const auto& cp = x.cp;
    const auto& ds = x.ds;
    const int s = x.s;
    if (s < 0 || s >= kTamanosSerie) {
        t.sinTorsion = t.sinCortanteY = t.sinCortanteZ = COMPSECW::kSeccionSinDimensiones;
        return t;
    }
    // Plates in mm, properties in cm.
    const double h = ds.CantoTotal[s] > 0 ? ds.CantoTotal[s] : cp.Canto[s];
    const double b = ds.AnchoAla[s] > 0 ? ds.AnchoAla[s] : cp.Ancho[s];
    const double tf = ds.EspesorAla[s], tw = ds.EspesorAlma[s];

    // ---- torsion: τt per t·m at each point
    t.paredes = ParedesDeCajon(x.b.TIPO, ds, s);
    const COMPSECW2::SeccionTorsion st = COMPSECW2::ModuloTorsion(cp, ds, s);
    const auto todas = [&](double Wt, const char* forma) {
        t.Wt = Wt;
        t.formaWt = forma;
        t.torsion.fill(1e5 / Wt);
    };
    if (st.Wt > 0 && st.cerrada) {
        todas(st.Wt, st.D > 0 ? "2xIt/D" : "2xAmxt");
        t.Am = st.Am;
        if (t.paredes.Cajon() && t.Am > 0) {
            t.torsion[kEjeVy] = 1e5 / (2 * t.Am * t.paredes.t1 / 10);
            t.torsion[kEjeVz] = 1e5 / (2 * t.Am * t.paredes.t2 / 10);
        }
    } else if (st.Wt > 0 && st.alfa > 0) {
        todas(st.Wt, "alfa x h x b\xFD");
    } else if (st.Wt > 0) {
        todas(st.Wt, "It/tmax");
        // Open: the plate the axis crosses, T·t/It: the web (a leg) along the depth, the flanges across.
        const double alma = std::min(tw > 0 ? tw / 10 : st.tmax, st.tmax), ala = std::min(tf > 0 ? tf / 10 : st.tmax, st.tmax);
        t.torsion[kEjeVy] = 1e5 * alma / st.It;
        t.torsion[kEjeVz] = 1e5 * ala / st.It;
    } else if (t.paredes.Cajon() && b > t.paredes.t1 && h > t.paredes.t2) {
        // A welded box without section data: the mid-line of the walls of its series.
        t.Am = (b - t.paredes.t1) * (h - t.paredes.t2) / 100;
        todas(2 * t.Am * std::min(t.paredes.t1, t.paredes.t2) / 10, "2xAmxt");
        t.torsion[kEjeVy] = 1e5 / (2 * t.Am * t.paredes.t1 / 10);
        t.torsion[kEjeVz] = 1e5 / (2 * t.Am * t.paredes.t2 / 10);
    } else {
        t.sinTorsion = "la serie no da It ni los espesores de la secci\xA2n";
    }

    // ---- shear: τ per t at the axis of each (a welded box without section data: its walls' mean, as at the fibre)
    const COMPSECW::CortantesSeccion v = COMPSECW::CortantesDeSeccion(x);
    t.cortante[kEjeVy] = v.y;
    t.cortante[kEjeVz] = v.z;
    t.sinCortanteY = v.sinY;
    t.sinCortanteZ = v.sinZ;
    if (t.paredes.Cajon() && v.y == 0 && h > 0) {
        t.cortante[kEjeVy] = 1000.0 / (2 * h * t.paredes.t1 / 100);
        t.sinCortanteY.clear();
    }
    if (t.paredes.Cajon() && v.z == 0 && b > 0) {
        t.cortante[kEjeVz] = 1000.0 / (2 * b * t.paredes.t2 / 100);
        t.sinCortanteZ.clear();
    }
    return t;
}

std::vector<std::string> LineasTangenciales(const ResultadoEspacial& r, double fy, const UnidadesListado& u) {
    const GobernanteEspacial& g = r.maximo;
    const TangencialCombinacion& c = r.tangenciales[static_cast<size_t>(std::clamp(g.combinacion, 0, kColumnasCombinacion - 1))];
    const SeccionTangencial& sec = r.seccion;
    const int p = static_cast<int>(g.punto);
    const auto ent = [](double v) { return std::to_string(static_cast<long long>(std::trunc(v))); };
    const auto dos = [](double v) { return Recorta(CALCULO::RedondeaATexto(static_cast<float>(v), 2)); };
    const std::string uM = u.uF + ".m";
    std::vector<std::string> lineas;

    const bool cortante = (p == kEjeVy && c.Vy > kFuerzaVisible) || (p == kEjeVz && c.Vz > kFuerzaVisible) ||
                          (p == kFibra && sec.paredes.Cajon() && (c.Vy > kFuerzaVisible || c.Vz > kFuerzaVisible));
    const bool torsion = sec.Wt > 0 && TangencialVisible(static_cast<float>(c.T * sec.torsion[kFibra]), u);
    const bool tangencial = TangencialVisible(g.tau, u);
    if (tangencial) {
        std::string t = "Se ha considerado una tensi\xA2n tangencial de :" + ent(u.kS * g.tau) + " " + u.uS;
        if (p == kFibra && sec.paredes.Cajon()) t += "  (cortante y torsi\xA2n de las paredes)";
        else if (p == kFibra) t += "  (torsi\xA2n)";
        else {
            const float V = p == kEjeVy ? c.Vy : c.Vz;
            t += std::string("  (eje de ") + (p == kEjeVy ? "Vy" : "Vz") + ": cortante " + ent(u.kS * V * sec.cortante[p]);
            if (torsion) t += " + torsi\xA2n " + ent(u.kS * c.T * sec.torsion[p]);
            t += ")";
        }
        lineas.push_back(t);
    }
    if (torsion)
        lineas.push_back("Torsi\xA2n : T =" + dos(u.kF * c.T) + " " + uM + "   Wt = " + sec.formaWt + " =" + dos(sec.Wt) +
                         " cm3   tau t =" + ent(u.kS * c.T * sec.torsion[kFibra]) + " " + u.uS);
    if (r.T > kFuerzaVisible && !sec.sinTorsion.empty())
        lineas.push_back("Torsi\xA2n de " + dos(u.kF * r.T) + " " + uM + " no comprobada: " + sec.sinTorsion);
    if (r.Vy > kFuerzaVisible && !sec.sinCortanteY.empty())
        lineas.push_back("Cortante Vy de " + dos(u.kF * r.Vy) + " " + u.uF + " no comprobado: " + sec.sinCortanteY);
    if (r.Vz > kFuerzaVisible && !sec.sinCortanteZ.empty())
        lineas.push_back("Cortante Vz de " + dos(u.kF * r.Vz) + " " + u.uF + " no comprobado: " + sec.sinCortanteZ);

    // What makes the governing stress, by its terms at the point.
    std::vector<std::string> causas;
    if (std::fabs(g.N) > kFuerzaVisible / 10)
        causas.push_back(g.ranura > 0 ? "compresi\xA2n con pandeo" : g.N < 0 ? "compresi\xA2n" : "tracci\xA2n");
    if (std::fabs(g.MZ) > kFuerzaVisible / 10 && p != kEjeVy) causas.push_back("flexi\xA2n Mz");
    if (std::fabs(g.MY) > kFuerzaVisible / 10 && p != kEjeVz) causas.push_back("flexi\xA2n My");
    if (tangencial && cortante) causas.push_back(p == kEjeVy ? "cortante Vy" : p == kEjeVz ? "cortante Vz" : "cortante");
    if (tangencial && torsion) causas.push_back("torsi\xA2n");
    std::string causa;
    for (const std::string& k : causas) causa += (causa.empty() ? "" : ", ") + k;
    const double uso = fy > 0 ? g.valor / fy : 0;
    std::string v = "Tensi\xA2n de comparaci\xA2n \xE5" "co = raiz(\xE5\xFD + 3 tau\xFD) =" + std::to_string(std::llround(u.kS * g.valor)) + " " + u.uS +
                    "   Aprovechamiento : " + std::to_string(PorcentajeAprovechamiento(uso)) + "%";
    if (!causa.empty()) v += "  (" + causa + ")";
    if (uso > 1) v += std::string("  ") + kNoCumple;
    lineas.push_back(v);
    return lineas;
}

}  // namespace motor::COSMETW
