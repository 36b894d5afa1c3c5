// Warping torsion of thin-walled open sections (EN 1993-1-1 6.2.7): the section's
// warping constants and the bimoment that a torque law leaves along a bar whose
// ends restrain warping or leave it free.
#include "engine/checks/eurocode/ComprobacionCTE.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace motor::COMPSECW2 {

namespace {

constexpr double kGsobreE = 1 / 2.6;  // G/E = 1/(2·(1 + ν)), ν = 0.3

}  // namespace

SeccionAlabeo DatosAlabeo(const CaracteristicasPerfil& cp, const DatosSeriePerfil& ds, int s) {
    SeccionAlabeo a;
    if (s < 0 || s >= kTamanosSerie || ds.NumeroPerfiles > 1) return a;
    const auto tipo = static_cast<TipoSeccionSerie>(ds.TipoSeccion);
    const bool dobleT = tipo == TipoSeccionSerie::DobleTLaminada || tipo == TipoSeccionSerie::DobleTSoldada;
    if (!dobleT && tipo != TipoSeccionSerie::SeccionU) return a;
    // Plates in cm.
    const double h = (ds.CantoTotal[s] > 0 ? ds.CantoTotal[s] : cp.Canto[s]) / 10;
    const double b = (ds.AnchoAla[s] > 0 ? ds.AnchoAla[s] : cp.Ancho[s]) / 10;
    const double tf = ds.EspesorAla[s] / 10, tw = ds.EspesorAlma[s] / 10;
    const double It = ds.InerciaTorsionSerie[s] > 0 ? ds.InerciaTorsionSerie[s] : cp.InerciaTorsion[s];
    if (!(h > tf) || !(b > tw) || !(tf > 0) || !(tw > 0) || !(It > 0)) return a;
    const double hs = h - tf;  // between the flanges' mid-planes
    double Iw = ds.ModuloAlabeo[s];
    if (dobleT) {
        // ω at the flange tips, from the shear centre at mid-web; Iw = Iz·hs²/4 (weak-axis inertia).
        a.omega = hs * b / 4;
        if (!(Iw > 0)) Iw = cp.InerciaY[s] * hs * hs / 4;
    } else {
        // A channel: shear centre e beyond the web's mid-plane, b' the flange to that plane;
        // ω is hs·e/2 at the web's corners and hs·(b' − e)/2 at the flange tips.
        const double bp = b - tw / 2;
        const double e = 3 * bp * bp * tf / (6 * bp * tf + hs * tw);
        a.omega = hs / 2 * std::max(bp - e, e);
        if (!(Iw > 0)) Iw = tf * bp * bp * bp * hs * hs / 12 * (3 * bp * tf + 2 * hs * tw) / (6 * bp * tf + hs * tw);
    }
    if (!(Iw > 0)) return a;
    a.Iw = Iw;
    a.k = std::sqrt(kGsobreE * It / Iw);
    a.hay = true;
    return a;
}

std::array<double, kEstaciones> Bimomento(const std::array<double, kEstaciones>& T, double L, double k,
                                          std::array<bool, 2> libre) {
    std::array<double, kEstaciones> B{};
    if (!(L > 0) || !(k > 0)) return B;
    // Finite differences on a mesh fine against the decay length 1/k (k·h ≤ 0.01, the
    // stations on its nodes): Tt − (Tt[i−1] − 2Tt[i] + Tt[i+1])/(k·h)² = T[i].
    constexpr int kTramos = kEstaciones - 1;
    const double kL = k * L;
    const int porTramo = std::clamp(static_cast<int>(std::ceil(100 * kL / kTramos)), 10, 2000);
    const int n = kTramos * porTramo;
    const double h = L / n, a = 1 / (k * h * k * h);
    std::vector<double> sub(n + 1, -a), diag(n + 1, 1 + 2 * a), sup(n + 1, -a), x(n + 1);
    for (int j = 0; j <= n; ++j) {
        const int t = std::min(j / porTramo, kTramos - 1);
        const double f = static_cast<double>(j - t * porTramo) / porTramo;
        x[j] = T[t] + f * (T[t + 1] - T[t]);
    }
    // A restrained end: Tt = 0. A free end: Tt' = 0, its mirror node.
    if (libre[0]) sup[0] = -2 * a;
    else diag[0] = 1, sup[0] = 0, x[0] = 0;
    if (libre[1]) sub[n] = -2 * a;
    else diag[n] = 1, sub[n] = 0, x[n] = 0;
    // Thomas: diagonally dominant, no pivoting needed.
    for (int j = 1; j <= n; ++j) {
        const double m = sub[j] / diag[j - 1];
        diag[j] -= m * sup[j - 1];
        x[j] -= m * x[j - 1];
    }
    x[n] /= diag[n];
    for (int j = n - 1; j >= 0; --j) x[j] = (x[j] - sup[j] * x[j + 1]) / diag[j];
    // B = −Tt'/k²: central differences inside, one-sided of second order at a restrained end.
    const double c = 1 / (2 * h * k * k);
    for (int i = 0; i < kEstaciones; ++i) {
        const int j = i * porTramo;
        if (j == 0) B[i] = libre[0] ? 0 : -c * (-3 * x[0] + 4 * x[1] - x[2]);
        else if (j == n) B[i] = libre[1] ? 0 : -c * (3 * x[n] - 4 * x[n - 1] + x[n - 2]);
        else B[i] = -c * (x[j + 1] - x[j - 1]);
    }
    return B;
}

}  // namespace motor::COMPSECW2
