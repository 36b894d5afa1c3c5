// EA-95 stresses of a bar: the zone where the buckling coefficient ω
// applies, the station stresses, the governing values and the shear stress
// of each section family.
#include "engine/checks/ea95/COMPSECW.h"

#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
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

namespace {

// τ per t of a plate with a free tip: V·L·(c − L/2)/I (Jourawski over the plates
// between the tip and the axis), c and L in cm, I in cm⁴; kp/cm².
double PlacaLibre(double c, double L, double I) {
    if (!(c > 0) || !(L > 0) || !(I > 0)) return 0;
    L = std::min(L, c);
    return 1000.0 * L * (c - L / 2) / I;
}

// τ per t at the axis of a section symmetric about it: V·(Wpl/2)/(I·b0), b0 in cm; kp/cm².
double Simetrica(double Wpl, double I, double b0) {
    return Wpl > 0 && I > 0 && b0 > 0 ? 1000.0 * Wpl / 2 / (I * b0) : 0;
}

}  // namespace

CortantesSeccion CortantesDeSeccion(const BarraComprobada& x) {
    CortantesSeccion v;
    const auto& cp = x.cp;
    const auto& ds = x.ds;
    const int s = x.s;
    if (s < 0 || s >= kTamanosSerie) {
        v.sinY = v.sinZ = kSeccionSinDimensiones;
        return v;
    }
    // Plates in mm, properties in cm.
    const double h = ds.CantoTotal[s] > 0 ? ds.CantoTotal[s] : cp.Canto[s];
    const double b = ds.AnchoAla[s] > 0 ? ds.AnchoAla[s] : cp.Ancho[s];
    const double tf = ds.EspesorAla[s], tw = ds.EspesorAlma[s];
    const double Iz = cp.InerciaZ[s], Iy = cp.InerciaY[s];
    const double cz = cp.ModuloZ[s] > 0 ? Iz / cp.ModuloZ[s] : 0, cy = cp.ModuloY[s] > 0 ? Iy / cp.ModuloY[s] : 0;
    const int n = std::max<int>(ds.NumeroPerfiles, 1);
    // A profile turned by 90 degrees has its plates across the tables' axes.
    if (ds.Orientacion == 90) {
        v.sinY = v.sinZ = "perfil girado";
        return v;
    }
    switch (static_cast<TipoSeccionSerie>(ds.TipoSeccion)) {
    case TipoSeccionSerie::DobleTLaminada:
    case TipoSeccionSerie::DobleTSoldada:
        v.y = ENVOLPAN::TensionCortanteAlma(ds, s, 1) / n;
        // Welded side by side, the two profiles are one section across (the flanges' welds at the axis).
        v.z = n == 1 ? PlacaLibre(cy, b / 20, Iy) : Simetrica(ds.ModuloPlasticoY[s], Iy, 2 * tf / 10);
        break;
    case TipoSeccionSerie::SeccionU:
        v.y = ENVOLPAN::TensionCortanteAlma(ds, s, 1) / n;
        // The two flanges from their tips to the axis, which the centroid's place gives.
        v.z = PlacaLibre(ds.PosicionEjeY[s] > 0 ? b / 10 - ds.PosicionEjeY[s] : cy, (b - tw) / 10, Iy);
        break;
    case TipoSeccionSerie::Angulo: {
        const double e = tf > 0 ? tf : tw;
        v.y = PlacaLibre(cz, (h - e) / 10, Iz);
        v.z = PlacaLibre(cy, (b - e) / 10, Iy);
        break;
    }
    case TipoSeccionSerie::SeccionT:
        v.y = PlacaLibre(cz, (h - tf) / 10, Iz);
        v.z = PlacaLibre(cy, b / 20, Iy);
        break;
    case TipoSeccionSerie::HuecaLaminada:
    case TipoSeccionSerie::HuecaConformada:
    case TipoSeccionSerie::CajonSoldada:
        v.y = Simetrica(ds.ModuloPlasticoZ[s], Iz, 2 * tw / 10);
        v.z = Simetrica(ds.ModuloPlasticoY[s], Iy, 2 * tf / 10);
        break;
    case TipoSeccionSerie::Circular:
        v.y = Simetrica(ds.ModuloPlasticoZ[s], Iz, 2 * tf / 10);
        v.z = Simetrica(ds.ModuloPlasticoY[s], Iy, 2 * tf / 10);
        break;
    case TipoSeccionSerie::RectangularMaciza:
        // 1.5·V/A, the parabola of a rectangle.
        v.y = v.z = cp.Area[s] > 0 ? 1500.0 / cp.Area[s] : 0;
        break;
    default: break;
    }
    if (v.y == 0) v.sinY = kSeccionSinDimensiones;
    if (v.z == 0) v.sinZ = kSeccionSinDimensiones;
    // Battened profiles: the shear across the battens goes from one profile to the other through them.
    const std::string presillas = Recorta(ds.PosicionPresillas);
    const char* const porPresillas = "barra compuesta: lo transmiten las presillas entre los perfiles";
    if (n > 1 && presillas == "Y") v.sinZ = porPresillas;
    if (n > 1 && presillas == "X") v.sinY = v.sinZ = porPresillas;
    if (!v.sinY.empty()) v.y = 0;
    if (!v.sinZ.empty()) v.z = 0;
    return v;
}

}  // namespace motor::COMPSECW
