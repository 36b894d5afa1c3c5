// Free-node deformations split into permanent and variable parts, with and
// without creep, and the plane displacements in the six-component layout.
#include "engine/checks/ea95/COMPSECW.h"

#include "engine/trabajo/AccesoTrabajo.h"

#include <cmath>

namespace motor {

namespace COSMET2W {

DesplazamientosNudos ExpandeDesplazamientosNudos(int nudos, int H, const std::array<std::vector<float>, kRanurasHipotesis>& D) {
    DesplazamientosNudos r(static_cast<size_t>(std::max(nudos, 0)));
    H = std::clamp(H, 0, kRanurasHipotesis);
    for (int d = 0; d < nudos; ++d)
        for (int e = 0; e < H; ++e) {
            const auto valor = [&](int k) {
                const size_t i = static_cast<size_t>(3 * d + k);
                return i < D[e].size() ? D[e][i] : 0.0f;
            };
            r[d][0][e] = valor(0);
            r[d][1][e] = valor(1);
            r[d][5][e] = valor(2);
        }
    return r;
}

}  // namespace COSMET2W


namespace COMPSECW2 {

namespace {
int Signo(float x) { return (x > 0) - (x < 0); }
// Factors of 1 and above 1.3 count fully, the others (0.9, 1.2 …) with 0.7.
double Peso(float g) { return (std::fabs(g) == 1 || std::fabs(g) > 1.3f) ? 1 : 0.7; }

void Mayor(float v, int16_t comb, float& valor, int16_t& combinacion) {
    if (std::fabs(v) > std::fabs(valor)) {
        valor = v;
        combinacion = comb;
    }
}
}  // namespace

std::vector<DeformacionNudo> DeformacionesDeNudos(const std::vector<FlechaNudoLibre>& definiciones,
                                                  const DesplazamientosNudos& desp, const CoordenadasNudos& xyz,
                                                  const std::vector<RegistroBarra>& barras, int T, int H,
                                                  const TablaCombinaciones& tabla,
                                                  const std::array<float, kRanurasHipotesis>& fluencia) {
    std::vector<DeformacionNudo> r;
    const int n = static_cast<int>(desp.size());
    T = std::clamp(T, 0, kRanurasHipotesis);
    H = std::clamp(H, 0, kRanurasHipotesis);
    for (size_t i = 0; i < definiciones.size(); ++i) {
        const FlechaNudoLibre& d = definiciones[i];
        const Etiqueta e{"DeformacionesDeNudos", static_cast<int32_t>(i)};
        DeformacionNudo x;
        x.definicion = d;
        CompruebaIndice(d.NUDO, n, e);
        CompruebaIndice(d.MENOR, n, e);
        CompruebaIndice(d.MAYOR, n, e);
        if (d.DIRECCION < 1 || d.DIRECCION > 3) {
            r.push_back(x);
            continue;
        }
        const bool acero = d.BARRA >= 0 && d.BARRA < static_cast<int>(barras.size())
                               ? barras[d.BARRA].MATERIAL.TIPOMATERIAL == 1
                               : true;
        const int comp = d.DIRECCION - 1;
        const double t = static_cast<int>(xyz.size()) >= n
                             ? FlechasNudosLibres::PosicionEnCuerda(xyz[d.NUDO], xyz[d.MENOR], xyz[d.MAYOR])
                             : 0.5;
        const auto relativo = [&](int l) {
            const double a = desp[d.MENOR][comp][l], b = desp[d.MAYOR][comp][l];
            return desp[d.NUDO][comp][l] - (a + t * (b - a));
        };
        for (int k = 0; k < T; ++k) {
            double permCon = 0, permSin = 0, varCon = 0, varSin = 0, permSinP = 0;
            for (int l = 0; l < H; ++l) {
                const float g = tabla.COEFICIENTES[l][k];
                if (g == 0) continue;
                const double f = acero ? 1 : fluencia[l];
                const double base = Signo(g) * Peso(g) * 100 * relativo(l);
                if (l == 0) {
                    permCon += base * f;
                    permSin += base;
                    permSinP += Signo(g) * Peso(g) * 100 * desp[d.NUDO][comp][l];
                } else {
                    varCon += base * f;
                    varSin += base;
                }
            }
            const auto c = static_cast<int16_t>(k + 1);
            if (k == 0) {
                x.permanenteConFluencia = static_cast<float>(permCon);
                x.permanenteSinFluencia = static_cast<float>(permSin);
                x.combinacionPermanente = 1;
            }
            Mayor(static_cast<float>(varCon), c, x.variableConFluencia, x.combinacionVariableCon);
            Mayor(static_cast<float>(varSin), c, x.variableSinFluencia, x.combinacionVariableSin);
            Mayor(static_cast<float>(permCon + varCon), c, x.totalConFluencia, x.combinacionTotalCon);
            Mayor(static_cast<float>(permCon + varCon - permSinP), c, x.totalMenosPermanente,
                  x.combinacionTotalMenosPermanente);
            Mayor(static_cast<float>(permSin + varSin), c, x.totalSinFluencia, x.combinacionTotalSin);
        }
        r.push_back(x);
    }
    return r;
}

namespace {
std::string Texto(double x) { return Recorta(TextoImpresion(x, 7)); }
// Centimetres cut to two decimals, in the single precision the values are stored in.
std::string Centimetros(float metros) { return Texto(std::trunc(10000.0f * metros) / 100); }
}  // namespace

bool ImprimeFlechaBarra(const ContextoTrabajo& c, int16_t barra, const RegistroBarra& b, int16_t modoCalculo,
                        InfoBarra& info, BanderasBarra& banderas) {
    info.LineaFlecha1.clear();
    info.LineaFlecha2.clear();
    const int16_t nt = b.PFLECHATOTAL, na = b.PFLECHAVARIABLE;
    if (nt == 0 && na == 0) return false;
    RegistroFlechaVano f;
    COMPSECW::LeeFlechasVigas(c, barra, f);
    if (f.TOTAL == 0 && f.ACTIVA == 0) return false;
    const double L = b.LONGITUD;
    if (nt != 0) {
        if (std::fabs(f.TOTAL) > L / nt) banderas[2] = static_cast<int16_t>(banderas[2] | 16);
        // The code's modes take the quasi-permanent combination, and so does timber in mode 0
        // (G and ψ2·Q with creep); steel in mode 0 the user's combination as it is (G + Q).
        const bool casiPermanente = modoCalculo > 0 || b.MATERIAL.TIPOMATERIAL == 2;
        info.LineaFlecha1 = std::string(casiPermanente ? "Flecha total vano en combinación casi permanente "
                                                       : "Flecha total vano en combinación ") +
                            (b.PCONTRAFLECHA != 0 ? " (Inc. contraflecha)" : "") + "(" +
                            std::to_string(f.COMBINACIONTOTAL) + "):" + Centimetros(f.TOTAL) + " cm.   adm.=" + "l/" +
                            std::to_string(nt) + " = " + Centimetros(static_cast<float>(L / nt)) + " cm.";
    }
    if (na != 0 && (modoCalculo > 0 || !info.LineaFlecha1.empty())) {
        if (std::fabs(f.ACTIVA) > L / na) banderas[2] = static_cast<int16_t>(banderas[2] | 16);
        info.LineaFlecha2 = "Flecha activa vano en combinación característica (" + std::to_string(f.COMBINACIONACTIVA) +
                            ") :" + Centimetros(f.ACTIVA) + " cm." + "   adm.=" + "l/" + std::to_string(na) + " = " +
                            Centimetros(static_cast<float>(L / na)) + " cm.";
    }
    return true;
}

}  // namespace COMPSECW2
}  // namespace motor
