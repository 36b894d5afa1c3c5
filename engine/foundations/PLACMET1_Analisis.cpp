// Support forces, bearing and bending analysis of a plate, anchorage length and
// plate moment.
#include "engine/foundations/PLACMET1.h"

#include "engine/trabajo/ErrorMotor.h"
#include "engine/comun/PROVIS.h"
#include "engine/listings/EtapasListadosEspaciales.h"
#include "engine/listings/FUAPORW.h"

#include <algorithm>
#include <cmath>

namespace motor::PLACMET1 {

namespace {

float Signo(float x) { return x < 0 ? -1.0f : 1.0f; }

constexpr int16_t kDivisionPorCero = 11;

}  // namespace

// ---------------------------------------------------------------- project values

float DatosProyecto::Fyd(float espesorCm) const {
    // The rows of the table are 16 < t ≤ 40 and 40 < t ≤ 63: a plate of exactly
    // 40 mm is in the first (the tolerance keeps 4.0 cm in float on its row).
    const float mm = 10 * espesorCm;
    float f = fy;
    if (mm > 40.001f) f -= 200;
    else if (mm > 16.001f) f -= 100;
    return cte ? f / 1.05f : f;
}

DatosProyecto DatosDeProyecto(float fy, bool cte, float fck, bool api) {
    DatosProyecto p;
    p.fy = fy != 0 ? fy : 2600;
    p.cte = cte;
    p.fck = fck;
    p.sigmaAdm = 9 * fck;
    p.tauB = 1.14f * std::sqrt(std::max(fck, 0.0f)) / 1.5f;
    p.api = api;
    p.tablas = PROVIS::DaTablasPlacasAnclajes();
    return p;
}

// ---------------------------------------------------------------- support forces

std::vector<TablaComponentes> CargasDeLasReacciones(const ContextoTrabajo& c) {
    const int nudos = std::max(c.generales.Nudos(), 0);
    std::vector<TablaComponentes> q(static_cast<size_t>(nudos), TablaComponentes{});
    if (c.espacial) {
        // IMPMET3 took all six components of the node-load file off the sums.
        q = LISTADOSESPACIALES::LeeCargasNudos(c, nudos);
    } else {
        // FUAPORM took X, Y and the moment of the calculation copy's loads off the sums.
        const std::vector<RegistroCargasNudo> cargas = FUAPORW::LeeCargasNudos(c);
        for (size_t n = 0; n < q.size() && n < cargas.size(); ++n)
            for (size_t m : {0u, 1u, 5u})
                for (size_t s = 0; s < static_cast<size_t>(kRanurasHipotesis); ++s) q[n][m][s] = cargas[n].CARGAS[m][s];
    }
    for (TablaComponentes& t : q)
        for (auto& componente : t)
            for (float& x : componente)
                if (std::fabs(x) >= LISTADOSESPACIALES::kDesplazamientoForzado) x = 0;
    return q;
}

TablaComponentes LeeReacciones(const ContextoTrabajo& c, int nudo, const std::vector<TablaComponentes>& cargas) {
    TablaComponentes F{};
    PROVIS::LeeFuapo1(c, nudo + 1, F, "");
    // The reaction balances the load applied on the node as well; the column
    // hands the plate only the rest: R + P is the sum of the bar-end forces.
    if (nudo >= 0 && static_cast<size_t>(nudo) < cargas.size()) {
        const TablaComponentes& P = cargas[static_cast<size_t>(nudo)];
        for (size_t m = 0; m < F.size(); ++m)
            for (size_t s = 0; s < F[m].size(); ++s) F[m][s] += P[m][s];
    }
    return F;
}

std::vector<Esfuerzos> FormaEsfuerzos(const TablaComponentes& F, const TablaCombinaciones& t, int nh, int nc,
                                      bool porCombinacion, const ParametrosEsfuerzos& p) {
    nh = std::clamp(nh, 0, kRanurasHipotesis);
    nc = std::clamp(nc, 0, kRanurasHipotesis);
    const float co = std::cos(p.theta), si = std::sin(p.theta);
    // The forces of slot s in the plate axes: axial (compression negative), shears, moments.
    auto caso = [&](int s) {
        Esfuerzos e;
        e.N = -F[1][s];
        e.Vx = F[0][s] * co - F[2][s] * si;
        e.Vz = F[0][s] * si + F[2][s] * co;
        e.Mx = F[3][s] * co - F[5][s] * si;
        e.Mz = F[3][s] * si + F[5][s] * co;
        return e;
    };
    std::vector<Esfuerzos> r(static_cast<size_t>(nc));
    for (int c = 0; c < nc; ++c) {
        Esfuerzos& x = r[static_cast<size_t>(c)];
        // The shear Vz at the pin, `palanca` over the plate, raises each case's Mx by e·|Vz|
        // with that case's sign (+ for a moment of 0); where cases of opposite sign make the
        // sum smaller than statics (Mx + e·Vz of the combination), statics holds.
        float MxNudo = 0;
        auto suma = [&](const Esfuerzos& e, float k) {
            x.N += k * e.N;
            x.Vx += k * e.Vx;
            x.Vz += k * e.Vz;
            x.Mz += k * e.Mz;
            x.Mx += k * (e.Mx + Signo(e.Mx) * std::fabs(e.Vz * p.palanca));
            MxNudo += k * e.Mx;
        };
        if (porCombinacion) {
            suma(caso(c), 1);
        } else {
            for (int s = 0; s < nh; ++s)
                if (t.COEFICIENTES[s][c] != 0) suma(caso(s), t.COEFICIENTES[s][c]);
        }
        // A displaced plate: the axial force acts off the plate centre.
        if (p.desplaza == 1 || p.desplaza == -1)
            x.Mz += static_cast<float>(p.desplaza) * x.N * (p.L / 2 - (0.1f + p.hc / 2000));
        // The shear Vx at the pin, `palanca` over the plate, by statics: M_plate = M_node − r × H with r = (0, −e, 0).
        x.Mz -= p.palanca * x.Vx;
        const float MxEstatica = MxNudo + p.palanca * x.Vz;
        if (std::fabs(MxEstatica) > std::fabs(x.Mx)) x.Mx = MxEstatica;
    }
    return r;
}

bool FueraDePlano(const std::vector<Esfuerzos>& e) {
    return std::any_of(e.begin(), e.end(), [](const Esfuerzos& x) { return std::fabs(x.Mx) > 0.5f || std::fabs(x.Vz) > 0.5f; });
}

float FuerzaPasador(const std::vector<Esfuerzos>& e, float bcMm) {
    if (!(bcMm > 0)) throw NoCalculable{"SIN ANCHO DEL PILAR PARA EL PASADOR DE LA ARTICULACION."};
    const float b = bcMm / 1000;
    float Fp = 0;
    for (const Esfuerzos& x : e) {
        const float a = std::fabs(x.N) / 2 + std::fabs(x.Mx / b), v = x.Vx / 2;
        Fp = std::max(Fp, 2 * std::sqrt(a * a + v * v));
    }
    return Fp;
}

void EnvolventeGrupo::Acumula(const std::vector<Esfuerzos>& e) {
    for (const Esfuerzos& x : e) {
        if (std::fabs(x.Mz) > Mz) {
            signoMz = Signo(x.Mz);
            Mz = std::fabs(x.Mz);
            MxDeMz = x.Mx;
            NDeMz = x.N;
        }
        if (std::fabs(x.Mx) > Mx) {
            Mx = std::fabs(x.Mx);
            MzDeMx = x.Mz;
            NDeMx = x.N;
        }
        if (x.N < 0 && -x.N > compresion) {
            compresion = -x.N;
            MzDeCompresion = x.Mz;
            MxDeCompresion = x.Mx;
        }
        if (x.N >= 0 && x.N > traccion) {
            conTraccion = true;
            traccion = x.N;
            MzDeTraccion = x.Mz;
            MxDeTraccion = x.Mx;
        }
    }
}

std::vector<Esfuerzos> EnvolventeGrupo::Combinaciones() const {
    std::vector<Esfuerzos> r;
    r.push_back({NDeMz, 0, 0, signoMz * Mz, MxDeMz});
    r.push_back({-compresion, 0, 0, MzDeCompresion, MxDeCompresion});
    // The largest tension governs the anchors; a group never lifted gets a neutral combination.
    if (conTraccion) r.push_back({traccion, 0, 0, MzDeTraccion, MxDeTraccion});
    else r.push_back({-1, 0, 0, 0.001f, 0.001f});
    return r;
}

// ---------------------------------------------------------------- bearing and bending

namespace {

// A bearing block on an overhang of length o (m) from the face to the plate end: the stress
// σe at the end falls linearly to zero over the block length bl. Resultant R (t, width B) and
// its moment about the face: the trapezoid from the face when the block reaches it, else the
// whole triangle.
struct Resultante {
    float R = 0, M = 0;
};
Resultante BloqueTriangular(float B, float sigmaE, float bl, float o) {
    Resultante r;
    if (!(bl > 0) || !(o > 0)) return r;
    if (bl <= o) {
        r.R = B * sigmaE * bl / 2;
        r.M = r.R * (o - bl / 3);
        return r;
    }
    const float sigmaF = sigmaE * (bl - o) / bl;
    r.R = B * o * (sigmaF + sigmaE) / 2;
    const float z = (sigmaE + sigmaF) != 0 ? o * (2 * sigmaE + sigmaF) / (3 * (sigmaE + sigmaF)) : 0;
    r.M = r.R * z;
    return r;
}

// The lever of a trapezoid of end stress σe and face stress σf over o from the face, as the
// full-compression case takes it.
float BrazoTrapecio(float o, float sigmaE, float sigmaF) {
    const float suma = sigmaE + sigmaF;
    if (suma == 0) return 0;
    return sigmaF > sigmaE ? o * (2 * sigmaE + sigmaF) / (3 * suma) : o * (sigmaE + 2 * sigmaF) / (3 * suma);
}

}  // namespace

AnalisisCombinacion AnalizaCombinacion(const GeometriaPlaca& g, const Esfuerzos& f) {
    AnalisisCombinacion r;
    const float B = g.B, L = g.L, hc = g.hc / 1000, hh = g.hc / 2000, a = g.a;
    if (!(B > 0) || !(L > 0) || !(L - 2 * a > 0) || !(0.875f * L - a > 0))
        throw NoCalculable{"LAS DIMENSIONES DE LA PLACA NO PERMITEN EL CALCULO."};
    float Mz = f.Mz, N = f.N;
    // Biaxial bending: the moment about the other axis adds 0.8·ρ·|Mx|, never less than |Mx|.
    if (std::fabs(f.Mx) > 0.0001f)
        Mz = Signo(Mz) * std::max(std::fabs(Mz) + 0.8f * g.rho * std::fabs(f.Mx), std::fabs(f.Mx));
    if (N == 0) N = 0.001f;
    const float Nc = -N, e = std::fabs(Mz / N), M = std::fabs(Mz);
    r.M = M;
    r.e = e;
    const bool rigida = !g.articulada;
    const int D = rigida ? g.desplaza : 0;

    // Stiffener values of a base with anchors in tension (uplift or large eccentricity).
    auto cartelas = [&] {
        if (!rigida) return;
        float Lw = L;
        const PLACMET2::Vuelos v = PLACMET2::Selecciondevueloplaca(D, Lw, L, g.hc, Signo(Mz), Nc);
        r.vuelo = true;
        r.vb = v.vb;
        const float bl = (v.va > L / 4 && e > 3 * L / 8) ? L / 4 : v.va;
        const float C = std::fabs(r.sigma * B * bl);
        r.Vs = std::fabs(r.T) < C ? C : std::fabs(r.T);
        const float compresion = std::fabs((Lw / 2 - hh - bl / 2) * C), traccion = std::fabs((Lw / 2 - hh - a) * r.T);
        if (D == 0) {
            r.Ms = std::max(compresion, traccion);
        } else {
            const bool ladoLargo = Signo(Mz) == static_cast<float>(D);
            const float m1 = ladoLargo ? compresion : std::fabs(0.05f * C);
            const float m2 = ladoLargo ? std::fabs(0.05f * r.T) : traccion;
            r.Ms = m1 > m2 ? m1 : m2;
        }
    };

    if (N > 0) {  // uplift: T = N/2 + M/(L − 2a), compression block L/4 at the far end
        r.T = N / 2 + M / (L - 2 * a);
        r.sigma = 4 * M / (B * L * (0.875f * L - a));
        cartelas();
        return r;
    }
    if (e > L / 4) {  // anchors in tension: moments about the anchor row
        const float Mt = M + Nc * (0.5f * L - a);
        r.T = std::max(Mt / (0.875f * L - a) - Nc, 0.0f);
        r.sigma = 4 * Mt / (L * B * (0.875f * L - a));
        cartelas();
        return r;
    }
    // The whole of the plate presses: σ = N/A ± 6M/(B L²), or a triangular block 3(L/2 − e) long.
    const float A = B * L;
    const bool triangular = e >= L / 6;
    if (!rigida && g.modelo == 1) {
        if (!triangular) {
            const float e1 = N / A + 6 * Mz / (B * L * L), e2 = N / A - 6 * Mz / (B * L * L);
            r.sigma = e2 < e1 ? std::fabs(e2) : std::fabs(e1);
        } else {
            r.sigma = std::fabs(0.66666f * Nc / (B * (L / 2 - e)));
        }
        return r;
    }
    if (!triangular) {
        float x1 = hh, x2 = -hh, o1 = L / 2 - hh, o2 = L / 2 - hh;
        if (D == -1) {
            x1 = -(L / 2 - (0.1f + hc));
            x2 = -(L / 2 - 0.1f);
            o1 = L - 0.1f - hc;
            o2 = 0.1f;
        } else if (D == 1) {
            x1 = L / 2 - 0.1f;
            x2 = L / 2 - (0.1f + hc);
            o1 = 0.1f;
            o2 = L - 0.1f - hc;
        }
        const float se1 = N / A + 6 * Mz / (B * L * L), se2 = N / A - 6 * Mz / (B * L * L);
        if (rigida) {
            const float sf1 = N / A + 12 * x1 * Mz / (B * L * L * L), sf2 = N / A + 12 * x2 * Mz / (B * L * L * L);
            const float R1 = B * o1 * (se1 + sf1) / 2, R2 = B * o2 * (se2 + sf2) / 2;
            const float M1 = R1 * BrazoTrapecio(o1, se1, sf1), M2 = R2 * BrazoTrapecio(o2, se2, sf2);
            r.Ms = std::fabs(M1) > std::fabs(M2) ? std::fabs(M1) : std::fabs(M2);
            r.Vs = std::fabs(R1) > std::fabs(R2) ? std::fabs(R1) : std::fabs(R2);
        }
        r.sigma = std::fabs(se1) > std::fabs(se2) ? std::fabs(se1) : std::fabs(se2);
        return r;
    }
    // Triangular block of length bl = 3(L/2 − e) at the end that the moment presses.
    const float es = -Mz / N, ls = L / 2 - std::fabs(es), bl = 3 * ls;
    const float smax = std::fabs(0.66666f * N / (B * ls));
    const float s = rigida ? es * static_cast<float>(D) : 0;
    Resultante r1, r2;
    float sigma1 = 0, sigma2 = 0;
    if (s > 0 || s < 0) {
        // The block presses the long overhang (s > 0) or the 0.1 m one (s < 0); beyond the far
        // face of the column the rest of the block loads the other overhang.
        const float o = s > 0 ? L - (hc + 0.1f) : 0.1f;
        sigma1 = smax;
        r1 = BloqueTriangular(B, smax, bl, o);
        const float resto = bl - o - hc;
        if (resto > 0) {
            const float sf = resto * smax / bl;
            r2.R = B * sf * resto / 2;
            r2.M = r2.R * resto / 3;
        }
    } else {
        sigma2 = smax;
        if (rigida) r2 = BloqueTriangular(B, smax, bl, L / 2 - hh);
    }
    if (rigida) {
        r.Ms = std::fabs(r1.M) > std::fabs(r2.M) ? std::fabs(r1.M) : std::fabs(r2.M);
        r.Vs = std::fabs(r1.R) > std::fabs(r2.R) ? std::fabs(r1.R) : std::fabs(r2.R);
    }
    r.sigma = std::max(sigma1, sigma2);
    return r;
}

MaximosAnalisis AnalizaPlaca(const GeometriaPlaca& g, const std::vector<Esfuerzos>& e) {
    MaximosAnalisis m;
    for (const Esfuerzos& f : e) {
        const AnalisisCombinacion r = AnalizaCombinacion(g, f);
        m.sigma = std::max(m.sigma, std::fabs(r.sigma));
        m.T = std::max(m.T, r.T);
        if (!g.articulada && g.modelo != 1) {
            m.Ms = std::max(m.Ms, r.Ms);
            m.Vs = std::max(m.Vs, std::fabs(r.Vs));
        }
        if (r.vuelo) m.vo = r.vb;
    }
    return m;
}

// ---------------------------------------------------------------- anchorage and plate moment

Anclaje LongitudAnclaje(float T, float tauB, float fy, float d, float A, float& maxima) {
    if (!(d > 0) || !(tauB > 0) || !(A > 0) || !(fy > 0)) throw ErrorMotor("LongitudAnclaje", kDivisionPorCero);
    const float lb = 0.254f * fy * A / (d * tauB);
    const float c = 0.7f * lb;
    Anclaje r;
    r.minima = std::max({15.0f, c / 3, 15 * d});
    const float divisor = static_cast<float>(3.141592654 * d * tauB * lb / 1000);
    float l = T / divisor * c;
    if (r.minima >= l) l = r.minima;
    if (l >= maxima) maxima = l;
    return r;
}

float CalculoMomentoLimitePlaca(float T1, bool articulada, bool api, float v, float sigma, float bc, float d) {
    // σ/10 kp/cm², b_c/10 cm. The span between the faces: a pinned base as a plate fixed at the
    // stiffeners, otherwise the column face less the cantilever.
    const float s = sigma / 10, b = bc / 10;
    const float Mc = v * v / 2 * s;
    const float Mi = articulada ? b * b * s / 12 : std::fabs(s * (b + 1) * (b + 1) / 8 - Mc);
    float M = Mc > Mi ? Mc : Mi;
    if (!api && T1 > 0) {
        // The anchor force bends the plate over the lever left by the bolt head.
        const float divisor = v > 0 ? 3.5f - 1.5f * d / v : 0;
        if (!(divisor > 1e-4f)) throw NoCalculable{"EL VUELO DE LA PLACA NO DEJA SITIO A LOS ANCLAJES."};
        M = std::max(M, 1000 * T1 / divisor);
    }
    return M;
}

}  // namespace motor::PLACMET1
