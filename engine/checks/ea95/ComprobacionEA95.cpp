// EA-95 stresses of a plane-frame bar: the zone where the buckling
// coefficient ω applies, the station stresses and the governing values.
#include "engine/checks/ea95/COMPSECW.h"

#include <cmath>

namespace motor::COMPSECW {

namespace {
// Stations 6 to 14: the central 40 % of the bar (6 = 0.3·20 rounded, 14 = 20 − 6).
constexpr ZonaPandeo kZonaCentral{6, 14};
constexpr ZonaPandeo kZonaCompleta{0, 20};
}  // namespace

// The coefficients are effective-length factors β (Lk = β·L), never lengths:
// a computed buckling length must be divided by L before it comes here.
ZonaPandeo DaZonaPandeo(bool traslacional, double bz, double by, bool viga) {
    ZonaPandeo z = traslacional ? kZonaCompleta : kZonaCentral;
    if (bz <= 1 && bz != 0 && by <= 1 && by != 0) z = kZonaCentral;
    if ((bz > 1 || by > 1) && !viga) z = kZonaCompleta;
    return z;
}

namespace {
// The three terms |N|/A, |MZ|/WZ, |MY|/WY (N in t, M in t·m, A in cm², W in cm³; kp/cm²).
struct Terminos {
    double N = 0, Z = 0, Y = 0;
};
Terminos TerminosEstacion(float N, float MZ, float MY, float A, float WZ, float WY) {
    return {A > 0 ? std::fabs(1000.0 * N) / A : 0, WZ > 0 ? std::fabs(100000.0 * MZ) / WZ : 0,
            WY > 0 ? std::fabs(100000.0 * MY) / WY : 0};
}
}  // namespace

// σ = |N|/A + |MZ|/WZ + |MY|/WY; with buckling ω·|N|/A replaces the first term.
std::array<float, 6> TensionesEstacion(float N, float MZ, float MY, float A, float WZ, float WY, float omega,
                                       bool conPandeo) {
    std::array<float, 6> s{};
    const Terminos t = TerminosEstacion(N, MZ, MY, A, WZ, WY);
    s[0] = static_cast<float>(t.N + t.Z + t.Y);
    if (!conPandeo || !(N < kAxilCompresion)) return s;
    s[1] = static_cast<float>(omega * t.N);
    if (MY != 0 && MZ != 0) s[4] = static_cast<float>(omega * t.N + t.Z + t.Y);
    else if (MY != 0) s[3] = static_cast<float>(omega * t.N + t.Y);
    else s[2] = static_cast<float>(omega * t.N + t.Z);
    return s;
}

// σ* = ω·|N|/A + |MZ|/WZ + |MY|/WY with the ω of the plane of buckling that the moments leave.
std::array<float, 6> TensionesEstacionEspacial(float N, float MZ, float MY, float A, float WZ, float WY,
                                               const OmegasBarra& w, bool conPEX, bool conPEY) {
    std::array<float, 6> s{};
    const Terminos t = TerminosEstacion(N, MZ, MY, A, WZ, WY);
    s[0] = static_cast<float>(t.N + t.Z + t.Y);
    if (!(N < kAxilCompresion)) return s;
    if ((MY != 0) == (MZ != 0)) s[5] = static_cast<float>(w.m * t.N + t.Z + t.Y);
    else if (MY != 0) (conPEY ? s[4] : s[3]) = static_cast<float>((conPEY ? w.m : w.z) * t.N + t.Y);
    else (conPEX ? s[2] : s[1]) = static_cast<float>((conPEX ? w.m : w.y) * t.N + t.Z);
    return s;
}

bool DemasiadoEsbelta(double lambda, float menorAxil, bool viga) {
    return lambda > kEsbeltezMaxima && menorAxil < kAxilCompresion && !viga;
}

Maximos BuscaMaximos(const TensionesBarra& S, int T, int primera, int ultima, int ranuras) {
    Maximos m;
    T = std::clamp(T, 0, kRanurasHipotesis);
    ranuras = std::clamp(ranuras, 0, 6);
    const auto toma = [&](Maximo& x, int i, int c, int k) {
        if (S[i][c][k] > x.valor) x = {S[i][c][k], i, c + 1, k};
    };
    // Each maximum takes its stations in order, then combinations, then slots.
    for (int i = std::max(primera, 0); i <= std::min(ultima, kEstaciones - 1); ++i)
        for (int c = 0; c < T; ++c)
            for (int k = 0; k < ranuras; ++k) toma(m.barra, i, c, k);
    for (int c = 0; c < T; ++c)
        for (int k = 0; k < ranuras; ++k) {
            toma(m.origen, 0, c, k);
            toma(m.extremo, kEstaciones - 1, c, k);
        }
    return m;
}

}  // namespace motor::COMPSECW
