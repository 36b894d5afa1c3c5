#include "model/norma/CorreaAcero.h"

#include "model/norma/CoeficientesSimultaneidad.h"
#include "model/norma/CombinacionesCTE.h"
#include "model/norma/PesoCubierta.h"
#include "model/norma/VigaContinua.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norma::correa {

namespace {

constexpr double kEaG = 2.6;  // E/G of steel

float Psi0(int categoria) {
    CoeficientesSimultaneidad psi{};
    return DaCoeficientesSimultaneidadCTE(categoria, psi) ? psi.psi0 : 0;
}

bool DobleT(int16_t tipo) { return tipo == 1 || tipo == 2; }

bool Cerrada(int16_t tipo) {
    switch (tipo) {
        case 3: case 4: case 5: case 8: case 9: case 11: return true;
        default: return false;
    }
}

// Suction: Mb,Rd = χLT·Wy·fy/γM1, λLT = √(Wy·fy/Mcr), Mcr of the span L with C1 = 1
// (DB SE-A 6.3.3.2); with the weak-axis moment of 0.8 G: |M2|/Mb,Rd + Mz/Mz,Rd ≤ 1.
void CompruebaVuelco(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s, float fy, ComprobacionAcero& r) {
    if (Cerrada(s.tipo)) return;
    if (!DobleT(s.tipo)) {
        r.vuelco = ComprobacionAcero::Vuelco::NoComprobado;
        return;
    }
    r.vuelco = ComprobacionAcero::Vuelco::Comprobado;
    const double Mcr = MomentoCritico(1, 100.0 * d.L, r.E, s.Iz, s.It, s.Iw);  // kp·cm
    r.esbeltez = Mcr > 0 ? static_cast<float>(std::sqrt(s.Wy * fy / Mcr)) : 1e3f;
    r.chi = CoeficienteReduccion(r.esbeltez, FactorImperfeccionVuelco(s.tipo, s.h, s.b));
    r.Mcr = static_cast<float>(Mcr / 100000);
    r.MbRd = r.chi * s.Wy * fy / kGammaM1 / 100000;
    r.MzSuccion = r.kz * r.lz * r.lz * 0.001f * kGammaGFavorable * q.gt;
    r.MzRd = s.Wz * fy / kGammaM1 / 100000;
    r.indiceVuelco = (r.MbRd > 0 && r.MzRd > 0) ? std::abs(r.M2) / r.MbRd + std::abs(r.MzSuccion) / r.MzRd : 1e20f;
    r.valeVuelco = r.indiceVuelco <= 1;
}

}  // namespace

// Equal spans under a uniform load, by the three-moment equation: largest
// support or span moment, largest end-span support shear, largest deflection.
CoeficientesVanos DaCoeficientesVanos(int n) {
    const VigaContinua v = CoeficientesVigaContinua(n);
    return {static_cast<float>(v.M), static_cast<float>(v.V), static_cast<float>(v.f)};
}

CargasLinea CargasEnCorrea(const DatosNave& d, const CargasSuperficie& q) {
    CargasLinea r;
    const float alfa = d.Alfa(), c = std::cos(alfa), s = std::sin(alfa);
    const float g = d.a * q.permanente;
    r.gn = g * c;
    r.gt = g * s;
    r.sn = q.nieve * d.a * c;
    r.st = q.nieve * d.a * s;
    bool hay = false;
    for (size_t k = 0; k < 4; ++k) {
        r.w[k] = d.a * q.viento[k];
        if (r.w[k] == 0) continue;
        r.wmax = hay ? std::max(r.wmax, r.w[k]) : r.w[k];
        r.wmin = hay ? std::min(r.wmin, r.w[k]) : r.w[k];
        hay = true;
    }
    r.wmax = std::max({r.wmax, d.a * d.bordes.presion, 0.0f});
    r.wmin = std::min({r.wmin, d.a * d.bordes.succion, 0.0f});
    return r;
}

Psi0Correa CoeficientesAcompanamiento(float altitud) { return {Psi0(CategoriaNieve(altitud)), Psi0(12)}; }

double MomentoCritico(double C1, double Lb, double E, double Iz, double It, double Iw) {
    if (Lb == 0) return 1e20f;
    // Written without dividing by It or Iw: a section without warping
    // constant keeps Saint-Venant's term alone, and without torsion constant
    // the warping term alone.
    constexpr double kPi = std::numbers::pi, kPi2 = kPi * kPi;
    const double G = E / kEaG;
    return C1 * kPi / Lb * std::sqrt(E * Iz * (G * It + kPi2 * E * Iw / (Lb * Lb)));
}

// Lateral buckling curves of EN 1993-1-1 Table 6.4 (DB SE-A 6.3.3.2): rolled I a up to
// h/b = 2 and b above, welded I c and d, any other section d.
float FactorImperfeccionVuelco(int16_t tipoSeccion, float h, float b) {
    const bool esbelta = !(b > 0) || h / b > 2;
    switch (tipoSeccion) {
        case 1: return esbelta ? 0.34f : 0.21f;
        case 2: return esbelta ? 0.76f : 0.49f;
        default: return 0.76f;
    }
}

float CoeficienteReduccion(float lambda, float alfa) {
    const double l = lambda;
    const double phi = 0.5 * (1 + l * l + alfa * (l - 0.2));
    const double chi = 1 / (phi + std::sqrt(phi * phi - l * l));
    return static_cast<float>(std::min(chi, 1.0));
}

std::array<CombinacionAcero, kCombinacionesAcero> CombinacionesAcero(float altitud) {
    const Psi0Correa psi = CoeficientesAcompanamiento(altitud);
    const float Q = kGammaQ, S0 = kGammaQ * psi.nieve, W0 = kGammaQ * psi.viento;
    std::array<CombinacionAcero, kCombinacionesAcero> c{};
    size_t n = 0;
    const auto anade = [&](float g, float s, float w, bool succion) { c[n++] = {g, s, w, succion}; };
    anade(kGammaGDesfavorable, Q, W0, false);  // snow leading, pressure accompanying
    anade(kGammaGDesfavorable, S0, Q, false);  // pressure leading, snow accompanying
    anade(kGammaGFavorable, 0, Q, true);       // suction alone on the favourable permanent load
    for (const float g : {kGammaGDesfavorable, kGammaGFavorable}) {
        if (g == kGammaGFavorable) {
            anade(g, Q, W0, false);
            anade(g, S0, Q, false);
        }
        anade(g, Q, 0, false);    // snow alone
        anade(g, Q, W0, true);    // snow leading, suction accompanying
        anade(g, 0, Q, false);    // pressure alone
        anade(g, S0, Q, true);    // suction leading, snow accompanying
        if (g == kGammaGDesfavorable) anade(g, 0, Q, true);
    }
    return c;
}

ComprobacionAcero CompruebaAcero(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s, float fy,
                                 float E) {
    ComprobacionAcero r;
    r.fuerte = DaCoeficientesVanos(d.vanos);
    r.E = E > 0 ? E : 2100000.0f;
    r.fyd = fy / kGammaM0;
    r.fAdmisible = d.N > 0 ? d.L / d.N : 0;
    // Weak axis: continuous over the sag rods of every span; held by the cladding, fixed between sevenths.
    if (d.tirantillas == kSujeta) {
        r.lz = d.L / 7;
        r.kz = 1.0f / 12;
    } else {
        const int t = std::clamp(d.tirantillas, 0, 5);
        r.lz = d.L / static_cast<float>(t + 1);
        r.kz = DaCoeficientesVanos(std::max(d.vanos, 1) * (t + 1)).kM;
    }
    if (!(s.Iy > 0 && s.Wy > 0 && s.Wz > 0)) return r;  // a size without properties never passes

    // f = kf·q·L⁴/(E·Iy), q kp/cm, L cm → cm; in m.
    const float L = d.L, kM = r.fuerte.kM;
    r.f = r.fuerte.kf * ((q.gn + q.sn) / 100) * std::pow(100 * L, 4.0f) / (r.E * s.Iy) / 100;
    // Moments in t·m: snow or wind leading, the other at ψ0 (DB SE 4.2.2), and
    // 0.8 G + 1.5 W under suction; each combination's σ = Mx/Wy + My/Wz (t·m →
    // kp·cm) with its own pair, the largest governs.
    r.combinaciones = CombinacionesAcero(d.altitud);
    const float kL2 = kM * L * L * 0.001f, kzl2 = r.kz * r.lz * r.lz * 0.001f;
    r.sigma = -1;
    for (size_t i = 0; i < r.combinaciones.size(); ++i) {
        CombinacionAcero& c = r.combinaciones[i];
        if (c.succion && !(q.wmin < 0)) continue;  // no suction: no such combination
        const float w = c.succion ? q.wmin : q.wmax;
        c.Mx = kL2 * (c.cG * q.gn + c.cS * q.sn + c.cW * w);
        c.My = kzl2 * (c.cG * q.gt + c.cS * q.st);
        c.sigma = 100000 * std::abs(c.Mx) / s.Wy + 100000 * std::abs(c.My) / s.Wz;
        if (c.succion) {
            if (i == 2) r.M2 = c.Mx;
        } else if (c.sigma > r.combinaciones[static_cast<size_t>(r.gravedad)].sigma || i == 0) {
            r.gravedad = static_cast<int>(i);
            r.M1 = c.Mx;
        }
        if (c.sigma <= r.sigma) continue;
        r.sigma = c.sigma;
        r.gobierna = static_cast<int>(i);
        r.succionGobierna = c.succion;
        r.My = std::abs(c.Mx);
        r.Mz = c.My;
        r.cNieve = c.cS;
        r.cViento = c.cW;
    }
    r.valeFlecha = r.f <= r.fAdmisible;
    r.valeTension = r.sigma <= r.fyd;
    if (r.M2 != 0) CompruebaVuelco(d, q, s, fy, r);
    return r;
}

PruebaAcero PruebaCorreaAcero(const DatosNave& d, float cubierta, float nieve, const std::array<float, 4>& viento,
                              const SeccionCorrea& s, float fy, float E, float densidad) {
    PruebaAcero p;
    p.permanente = static_cast<float>(
        PermanenteCubierta(cubierta, PesoPropioCorrea(densidad, s.A), d.a, d.luzNave / 2, false));
    p.q = CargasEnCorrea(d, {p.permanente, nieve, viento});
    p.r = CompruebaAcero(d, p.q, s, fy, E);
    return p;
}

}  // namespace norma::correa
