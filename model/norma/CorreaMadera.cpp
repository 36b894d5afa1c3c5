#include "model/norma/CorreaMadera.h"

#include "model/norma/CarbonizacionMadera.h"

#include "model/norma/CoeficientesSimultaneidad.h"
#include "model/norma/CombinacionesCTE.h"
#include "model/norma/FactoresMadera.h"
#include "model/norma/PesoCubierta.h"

#include <algorithm>
#include <cmath>

namespace norma::correa {

namespace {

// The purlin's load cases, permanent, snow and wind, as (duration, category)
// of DB SE-M Table 2.2 and DB SE Table 4.2: snow medium-term from 1000 m
// (category 10), else short-term (11); wind short-term.
struct CasoCorrea {
    int duracion, categoria;
};
std::array<CasoCorrea, 3> CasosCorrea(float altitud) {
    const bool alta = altitud >= 1000;
    return {{{1, 1}, {alta ? 3 : 4, CategoriaNieve(altitud)}, {4, 12}}};
}

float Razon(float luzCm, float f) { return f > 0 ? luzCm / f : 99999.0f; }

// ψ0 and ψ2 of a load case's category (DB SE Table 4.2).
CoeficientesSimultaneidad Psi(int categoria) {
    CoeficientesSimultaneidad psi{0, 0, 0};
    DaCoeficientesSimultaneidadCTE(categoria, psi);
    return psi;
}

// The deflections of ComprobacionMadera (cm): snow, wind pressure and wind suction leading
// in turn, the other variable load accompanying with ψ0 (a suction leads alone: snow would
// hold it down); both axes, the wind normal to the slope.
void CalculaFlechas(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s, float E, float kdef,
                    const std::array<CasoCorrea, 3>& casos, ComprobacionMadera& r) {
    r.kdef = kdef;
    r.limites = {d.N, std::max(d.N, kLimiteIntegridad), kLimiteApariencia};
    if (!(E > 0 && s.Iy > 0 && s.Iz > 0)) return;
    const bool sujeta = d.tirantillas == kSujeta;
    const int ns = sujeta ? 1 : std::clamp(d.tirantillas, 0, 5) + 1;
    const float L = d.L, lz = L / static_cast<float>(ns);
    r.lz = lz;
    // Unit deflections δ = k·(q/100)·l⁴/(E·I), cm per kp/m (l in cm): the strong axis as a
    // simple span, the weak one continuous over the segments between sag rods; none held by
    // the cladding.
    const float deltaY = 5.0f / 384 * 0.01f * std::pow(100 * L, 4.0f) / (E * s.Iy);
    const float deltaZ = sujeta ? 0.0f : DaCoeficientesVanos(ns).kf * 0.01f * std::pow(100 * lz, 4.0f) / (E * s.Iz);
    const CoeficientesSimultaneidad S = Psi(casos[1].categoria), W = Psi(casos[2].categoria);
    struct Lider {
        float s0, w0;  // snow and wind in u_inst (1 leading, ψ0 accompanying, 0 absent)
        float w;       // the wind: pressure or suction
    };
    const Lider lideres[] = {
        {1, W.psi0, q.wmax},                   // snow leading
        {S.psi0, 1, q.wmax},                   // wind pressure leading
        {0, 1, std::min(q.wmin, 0.0f)},        // wind suction leading
    };
    for (int eje = 0; eje < 2; ++eje) {
        const float delta = eje == 0 ? deltaY : deltaZ;
        std::array<float, 3>& f = eje == 0 ? r.fy : r.fz;
        float& fin = eje == 0 ? r.finY : r.finZ;
        for (const Lider& c : lideres) {
            // Normal to the slope permanent, snow and wind; along it permanent and snow.
            const float uG = delta * (eje == 0 ? q.gn : q.gt), uS = delta * (eje == 0 ? q.sn : q.st);
            const float uW = eje == 0 ? delta * c.w : 0;
            // ψ2 on an accompanying load as on the leading one: u_Q·(ψ0 + ψ2·kdef), u_Q1·(1 + ψ2·kdef).
            const float sFin = c.s0 > 0 ? c.s0 + S.psi2 * kdef : 0, wFin = c.w0 > 0 ? c.w0 + W.psi2 * kdef : 0;
            const float inst = uG + c.s0 * uS + c.w0 * uW;
            const float uFin = uG * (1 + kdef) + sFin * uS + wFin * uW;
            const float cp = (uG + (c.s0 > 0 ? S.psi2 : 0) * uS + (c.w0 > 0 ? W.psi2 : 0) * uW) * (1 + kdef);
            f[0] = std::max(f[0], std::abs(inst));
            f[1] = std::max(f[1], std::abs(uFin - uG));
            f[2] = std::max(f[2], std::abs(cp));
            fin = std::max(fin, std::abs(uFin));
        }
    }
    // The camber (mm) offsets the deflection the purlin's look is judged by, normal to the slope.
    const float camber = d.contraflecha / 10;
    for (size_t k = 0; k < 3; ++k) {
        r.ry[k] = Razon(100 * L, k == 2 ? r.fy[k] - camber : r.fy[k]);
        r.rz[k] = Razon(100 * lz, r.fz[k]);
    }
    r.valeFlecha = true;
    for (size_t k = 0; k < 3; ++k) r.valeFlecha = r.valeFlecha && r.ry[k] >= r.limites[k] && r.rz[k] >= r.limites[k];
}

}  // namespace

std::array<CombinacionMadera, kCombinacionesMadera> CombinacionesMadera(float altitud) {
    const Psi0Correa psi = CoeficientesAcompanamiento(altitud);
    const float psiS = psi.nieve, psiW = psi.viento;
    const float G = kGammaGDesfavorable, Q = kGammaQ;
    return {{
        {G, 0, 0, 0},
        {G, Q, 0, 0},
        {G, 0, Q, 0},
        {G, Q, Q * psiW, 0},                 // snow leading, wind accompanying
        {G, Q * psiS, Q, 0},                 // wind leading, snow accompanying
        {kGammaGFavorable, 0, Q, 0, true},   // suction on the favourable permanent load
        {G, 0, 0, Q},                        // maintenance point load at mid-span
    }};
}

float FactorAltura(int tma, float x) {
    if (!(x > 0)) return 1;
    if (tma == 1) return std::clamp(std::pow(600 / x, 0.1f), 1.0f, 1.1f);
    return std::clamp(std::pow(150 / x, 0.2f), 1.0f, 1.3f);
}

ComprobacionMadera CompruebaMadera(const DatosNave& d, const CargasLinea& q, const SeccionCorrea& s,
                                   const MaderaCorrea& m, int claseServicio, bool fuego) {
    ComprobacionMadera r;
    const float L = d.L, alfa = d.Alfa();
    const bool sujeta = d.tirantillas == kSujeta;
    const int ns = sujeta ? 1 : std::clamp(d.tirantillas, 0, 5) + 1;
    const float lz = L / static_cast<float>(ns);
    const float E = m.E;
    const bool conClase = claseServicio >= 1 && claseServicio <= 3;

    // kmod of each combination by its shortest load duration.
    const auto casos = CasosCorrea(d.altitud);
    const auto combinaciones = CombinacionesMadera(d.altitud);
    std::array<float, kCombinacionesMadera> kmod{};
    for (int c = 0; c < kCombinacionesMadera; ++c) {
        const auto& k = combinaciones[static_cast<size_t>(c)];
        const float factores[3] = {k.g, k.s, k.w};
        int duracion = 0;
        for (size_t h = 0; h < 3; ++h)
            if (factores[h] != 0) duracion = std::max(duracion, casos[h].duracion);
        kmod[static_cast<size_t>(c)] = fuego ? 1.0f : Kmod(claseServicio, duracion);
    }
    // The maintenance load is taken as of long duration (on the safe side of short).
    kmod[kCombinacionesMadera - 1] = fuego ? 1.0f : (claseServicio == 3 ? 0.55f : 0.7f);
    CalculaFlechas(d, q, s, E, conClase ? Kdef(claseServicio) : 0, casos, r);

    // Strengths and stresses per combination.
    r.khy = FactorAltura(m.tma, s.h);
    r.khz = FactorAltura(m.tma, s.b);
    r.gammaM = fuego ? 1.0f : (m.tma == 1 ? 1.25f : 1.3f);
    // Maintenance: 100 kp at mid-span as the uniform load of the same moment, 2P/L.
    const float pn = 200 * std::cos(alfa) / L, pt = 200 * std::sin(alfa) / L;
    const CoeficientesVanos fuerte = DaCoeficientesVanos(std::max(d.vanos, 1));
    const CoeficientesVanos debil = sujeta ? CoeficientesVanos{} : DaCoeficientesVanos(ns);
    r.indice.fill(-1e20f);
    const bool conSeccion = s.A > 0 && s.Wy > 0 && s.Wz > 0;
    for (int c = 0; c < kCombinacionesMadera; ++c) {
        const auto& k = combinaciones[static_cast<size_t>(c)];
        IndicesMadera& x = r.combinaciones[static_cast<size_t>(c)];
        const float wind = k.succion ? q.wmin : q.wmax;
        const float qn = std::abs(k.g * q.gn + k.s * q.sn + k.w * wind + k.p * pn);
        const float qt = std::abs(k.g * q.gt + k.s * q.st + k.p * pt);
        // Strong axis: the simple-span moment (not less than the continuous one) and the continuous-beam shear.
        x.My = qn * L * L / 8;
        x.Vy = fuerte.kV * qn * L;
        x.Mz = debil.kM * qt * lz * lz;
        x.Vz = debil.kV * qt * lz;
        x.kmod = kmod[static_cast<size_t>(c)];
        x.fmyd = x.kmod * r.khy * m.fmk / r.gammaM;
        x.fmzd = x.kmod * r.khz * m.fmk / r.gammaM;
        x.fvd = x.kmod * m.fvk / r.gammaM;
        if (conSeccion && x.fmyd > 0 && x.fmzd > 0 && x.fvd > 0) {
            // σm,y/fm,y,d + km·σm,z/fm,z,d and the reverse, km 0.7 for rectangles (DB SE-M 6.1.6).
            const float iy = 100 * x.My / (x.fmyd * s.Wy), iz = 100 * x.Mz / (x.fmzd * s.Wz);
            x.flexion1 = iy + 0.7f * iz;
            x.flexion2 = 0.7f * iy + iz;
            x.cortante = std::hypot(1.5f * x.Vy / s.A, 1.5f * x.Vz / s.A) / x.fvd;
        } else {
            x.flexion1 = x.flexion2 = x.cortante = 1e20f;
        }
        const float indices[3] = {x.flexion1, x.flexion2, x.cortante};
        for (size_t j = 0; j < 3; ++j)
            if (indices[j] > r.indice[j]) {
                r.indice[j] = std::trunc(1000 * std::min(indices[j], 1e9f)) / 1000;
                r.gobierna[j] = c + 1;
            }
    }
    r.valeTension = true;
    for (const IndicesMadera& x : r.combinaciones)
        r.valeTension = r.valeTension && x.flexion1 <= 1 && x.flexion2 <= 1 && x.cortante <= 1;
    return r;
}

float ProfundidadCarbonizada(int minutos, int proteccion, int beta0Decimas) {
    return static_cast<float>(ProfundidadEficaz(minutos, proteccion, 0.1 * beta0Decimas));
}

SeccionCorrea SeccionResidual(const SeccionCorrea& s, float c) {
    SeccionCorrea r;
    r.nombre = s.nombre;
    r.tipo = s.tipo;
    const float b = s.b - 2 * c, h = s.h - 2 * c;  // mm
    if (!(b > 0 && h > 0)) return r;  // burnt through: no section, the size cannot pass
    r.b = b;
    r.h = h;
    r.A = b * h / 100;
    r.Iy = b * h * h * h / 120000;
    r.Wy = b * h * h / 6000;
    r.Iz = h * b * b * b / 120000;
    r.Wz = h * b * b / 6000;
    return r;
}

PruebaMadera PruebaCorreaMadera(const DatosNave& d, float cubierta, float nieve, const std::array<float, 4>& viento,
                                const SeccionCorrea& s, const MaderaCorrea& m, float densidad, int claseServicio,
                                bool fuego, float carbonizada) {
    PruebaMadera p;
    p.permanente = static_cast<float>(
        PermanenteCubierta(cubierta, PesoPropioCorrea(densidad, s.A), d.a, d.luzNave / 2, true));
    p.q = CargasEnCorrea(d, {p.permanente, nieve, viento});
    p.r = CompruebaMadera(d, p.q, s, m, claseServicio, fuego);
    if (fuego && carbonizada > 0) {
        const ComprobacionMadera f = CompruebaMadera(d, p.q, SeccionResidual(s, carbonizada), m, claseServicio, true);
        p.r.khy = f.khy;
        p.r.khz = f.khz;
        p.r.gammaM = f.gammaM;
        p.r.combinaciones = f.combinaciones;
        p.r.indice = f.indice;
        p.r.gobierna = f.gobierna;
        p.r.valeTension = f.valeTension;
    }
    return p;
}

}  // namespace norma::correa
