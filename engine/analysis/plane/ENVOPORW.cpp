// Force laws of the bars at 21 sections, deflections relative to the chord
// and the envelopes of N, V and M over the combinations.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/VigaColumna.h"
#include "engine/trabajo/ImpresionNumeros.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMUNPOM.h"


#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace motor::ENVOPORW {

// The result files hold Intel-order singles, as this machine does in memory.
static_assert(std::endian::native == std::endian::little);

using enum FicheroTrabajo;

namespace {

constexpr double kGrado = 0.0174532925;
constexpr double kPi2 = 9.8696044010893586;  // π²
constexpr int S = kSecciones;

struct Leyes {
    std::array<double, S> N{}, V{}, M{};
};

// ΔN, ΔV, ΔM of one load at section x (measured from MENOR); cf, sf: cosine
// and sine of the load's local angle.
// Always inlined: in the laws' loop it was, and a call of its own there took 2.3 M instructions
// more of the bench hall's 0.60 G once the second-order law called it as well.
[[gnu::always_inline]] inline void SumaCarga(const RegistroCargaBarra& q, double cf, double sf, double x, Leyes& l, int s) {
    const double Q = q.INTENSIDAD, a = q.DISTANCIA, c = q.LAP;
    const float af = q.DISTANCIA, xf = static_cast<float>(x), ef = q.DISTANCIA + q.LAP;
    double dN = 0, dV = 0, dM = 0;
    const double R = 0.5 * cf * c * Q, X = a + 2 * c / 3;
    auto entre = [&](double p) { return c != 0 ? p : 0.0; };  // terms divided by c vanish with it
    switch (q.TIPO) {
        case 0: dN = sf * Q * x, dV = cf * Q * x, dM = -0.5 * cf * Q * x * x; break;
        case 1:
            if (af >= xf) return;
            dN = sf * Q, dV = cf * Q, dM = -cf * Q * (x - a);
            break;
        case 2:
            if (af >= xf) return;
            if (ef >= xf) dN = sf * Q * (x - a), dV = cf * Q * (x - a), dM = -cf * Q * (x - a) * (x - a) / 2;
            else dN = sf * c * Q, dV = cf * c * Q, dM = -cf * c * Q * (x - a - c / 2);
            break;
        case 3:
            if (af >= xf) return;
            if (ef >= xf) {
                const double u = x - a;
                dN = entre(sf * Q * u * u / (2 * c)), dV = entre(cf * Q * u * u / (2 * c)), dM = entre(-cf * Q * u * u * u / (6 * c));
            } else {
                dN = 0.5 * sf * c * Q, dV = R, dM = -R * (x - X);
            }
            break;
        case 4:
            if (af >= xf) return;
            if (ef >= xf) {
                const double u = x - a;
                dN = sf * Q * u - entre(sf * Q * u * u / (2 * c));
                dV = cf * Q * u - entre(cf * Q * u * u / (2 * c));
                dM = -cf * Q * u * u / 2 + entre(cf * Q * u * u * u / (6 * c));
            } else {
                dN = 0.5 * sf * c * Q, dV = R, dM = -cf * c * Q * (x - a - c / 2) + R * (x - X);
            }
            break;
        case 5:
            if (af >= xf) return;
            dM = -Q;
            break;
        default: return;  // temperature acts through the end forces and the free curvature
    }
    l.N[s] += dN, l.V[s] += dV, l.M[s] += dM;
}

// G(s, j) = s (20 - j) for s <= j, j (20 - s) beyond: the influence of the
// curvature at section s on the deflection at section j (times L² / 8000).
constexpr auto kG = [] {
    std::array<std::array<double, S>, S> g{};
    for (int s = 0; s < S; ++s)
        for (int j = 0; j < S; ++j) g[s][j] = s <= j ? s * (20.0 - j) : j * (20.0 - s);
    return g;
}();

// The five loops below (the envelope sums, the end-force laws, the curvatures,
// the finiteness check and the deflections) are built twice, for 256-bit vectors
// and for the processor without them, each value still summed in its order and
// rounded as written: against the same loops built once, in instructions of the
// whole run (callgrind, bench/ObjetivosMotor.sh's base figures), 27 M less of
// the EA-95 hall's 0.473 G (5.8 %) and 9 M less of the bench hall's 0.620 G
// (1.5 %): kept for the EA-95 hall, and it slows neither hall.

// Σ_m k_m law_m over the load cases given, section by section in their order,
// and the envelopes widened by the sums.
__attribute__((target_clones("avx2", "default"))) void Envuelve(const Leyes* hip, const int* casos, int cuantos,
                                                                 const float* coeficientes, Leyes& minimo, Leyes& maximo) {
    Leyes suma{};
    for (int c = 0; c < cuantos; ++c) {
        const int m = casos[c];
        const double k = coeficientes[m];
        for (int s = 0; s < S; ++s) suma.N[s] += k * hip[m].N[s];
        for (int s = 0; s < S; ++s) suma.V[s] += k * hip[m].V[s];
        for (int s = 0; s < S; ++s) suma.M[s] += k * hip[m].M[s];
    }
    for (int s = 0; s < S; ++s) {
        minimo.M[s] = std::min(minimo.M[s], suma.M[s]), maximo.M[s] = std::max(maximo.M[s], suma.M[s]);
        minimo.V[s] = std::min(minimo.V[s], suma.V[s]), maximo.V[s] = std::max(maximo.V[s], suma.V[s]);
        minimo.N[s] = std::min(minimo.N[s], suma.N[s]), maximo.N[s] = std::max(maximo.N[s], suma.N[s]);
    }
}

// The laws of the end forces alone: N_s = N, V_s = V, M_s = -V x_s - M.
__attribute__((target_clones("avx2", "default"))) void LeyesDeExtremos(float N, float V, float M,
                                                                        const std::array<double, S>& x, Leyes& l) {
    const double menosV = -V, m = M;
    l.N.fill(N), l.V.fill(V);
    for (int s = 0; s < S; ++s) l.M[s] = menosV * x[s] - m;
}

// k_s = M_s / (EI β_s) - κ at every section.
__attribute__((target_clones("avx2", "default"))) void Curvaturas(const std::array<double, S>& M,
                                                                   const std::array<double, S>& rigidez, double kappa,
                                                                   std::array<double, S>& k) {
    for (int s = 0; s < S; ++s) k[s] = M[s] / rigidez[s] - kappa;
}

// Whether none of the n values is infinite or NaN: either makes x·0 NaN, and a
// NaN carries through the sum.
__attribute__((target_clones("avx2", "default"))) bool Finitos(const double* v, size_t n) {
    double s = 0;
    for (size_t i = 0; i < n; ++i) s += v[i] * 0;
    return s == 0;
}

}  // namespace

// y(x_j) = Σ_s κ_s G(s, j) L² / 8000, the sum over s in order for every j (each
// term rounded as written).
__attribute__((target_clones("avx2", "default"))) void Flechas(const double* curvatura, double L,
                                                                std::array<double, kSecciones>& flechas) {
    flechas.fill(0.0);
    for (int s = 0; s < S; ++s) {
        const double k = curvatura[s];
        for (int j = 0; j < S; ++j) flechas[j] += k * kG[s][j] * L * L / 8000;
    }
}

namespace {

// A key of a bar's curvatures for finding the same ones again: a few of their
// bits mixed (equal keys are then compared whole).
uint64_t ClaveCurvaturas(const std::array<double, kSecciones>& k) {
    return std::bit_cast<uint64_t>(k[5]) ^ std::rotl(std::bit_cast<uint64_t>(k[10]), 21) ^
           std::rotl(std::bit_cast<uint64_t>(k[15]), 42);
}

// DEFORMA's line "bar,case" before a load case's deflections (`contexto`: the bar).
char* CabeceraDeforma(char* p, size_t m, const void* contexto) {
    p = std::to_chars(p, p + 11, *static_cast<const int*>(contexto)).ptr;
    *p++ = ',';
    p = std::to_chars(p, p + 11, m + 1).ptr;
    *p++ = '\r', *p++ = '\n';
    return p;
}

// cos and sin of a load's local angle (degrees).
std::pair<double, double> CosenoSeno(float grados) { return {std::cos(kGrado * grados), std::sin(kGrado * grados)}; }

// Free thermal curvature of a temperature-difference load: α (T1 - T2) / h.
double CurvaturaTermica(const RegistroCargaBarra& q) {
    return q.TIPO == 6 && q.LAP != 0 ? q.INTENSIDAD * (q.ANGULOLOCAL - q.DISTANCIA) / q.LAP : 0.0;
}

}  // namespace

namespace {

// The moment law of a prismatic bar compressed by N in one load case: the
// beam-column's exact law (viga_columna::SumaSegundoOrden) on the first-order
// law of its end forces F and its loads cargas[desde, hasta).
// What it asks for room, kept by a caller of many bars.
struct EspacioLey {
    std::vector<double> cortes, cosenos;
    Leyes una{};
};
void LeySegundoOrden(double N, double L, double EI, double kappa, const RegistroEsfuerzosBarra& F,
                     const std::vector<RegistroCargaBarra>& cargas, size_t desde, size_t hasta,
                     std::array<double, S>& M, EspacioLey& e) {
    std::vector<double>& cortes = e.cortes;
    cortes.clear();
    for (size_t j = desde; j < hasta; ++j) {
        const RegistroCargaBarra& q = cargas[j];
        if (q.TIPO < 1 || q.TIPO > 5) continue;
        cortes.push_back(q.DISTANCIA);
        if (q.TIPO >= 2 && q.TIPO <= 4) cortes.push_back(double(q.DISTANCIA) + q.LAP);
    }
    // The loads' directions once (only the moment of each is wanted below).
    std::vector<double>& cosenos = e.cosenos;
    cosenos.clear();
    for (size_t j = desde; j < hasta; ++j) cosenos.push_back(CosenoSeno(cargas[j].ANGULOLOCAL).first);
    Leyes& una = e.una;
    const double V = F[1], M1 = F[2];
    auto g = [&](double x) {
        double m = -V * x - M1 - EI * kappa;
        for (size_t j = desde; j < hasta; ++j) {
            una.M[0] = 0;
            SumaCarga(cargas[j], cosenos[j - desde], 0, x, una, 0);
            m += una.M[0];
        }
        return m;
    };
    viga_columna::SumaSegundoOrden(std::sqrt(N / EI), L, cortes, g, M.data());
}

// Second order in a bar of stepped inertia: the moments between the ends of a bar compressed by N carry N·y,
// y its deflection from the chord under those same moments (the end moments,
// already the frame's, stay): M = M1 + N·y(M/EIβ − κ). Solved by substitution,
// which shrinks the change by about N/N_E a round (N_E the bar's pinned Euler
// load); where that does not settle, as (I − N·A·diag(1/EIβ))·M = M1 − N·A·κ, A_js
// the deflection at j of a unit curvature at s (Flechas), by Gauss with pivoting.
void MomentosSegundoOrden(double N, double L, const std::array<double, S>& rigidez, double kappa,
                          std::array<double, S>& M) {
    const std::array<double, S> M1 = M;
    double escala = 1e-12;
    for (double v : M1) escala = std::max(escala, std::fabs(v));
    for (int ronda = 0; ronda < 30; ++ronda) {
        std::array<double, S> k, y;
        for (int s = 0; s < S; ++s) k[s] = M[s] / rigidez[s] - kappa;
        Flechas(k.data(), L, y);
        double cambio = 0;
        for (int s = 0; s < S; ++s) {
            const double v = M1[s] + N * y[s];
            cambio = std::max(cambio, std::fabs(v - M[s]));
            M[s] = v;
        }
        if (!std::isfinite(cambio)) break;
        if (cambio <= 1e-9 * escala) return;
    }
    M = M1;
    std::array<std::array<double, S>, S> A{};
    for (int s = 0; s < S; ++s) {
        std::array<double, S> unidad{}, y;
        unidad[static_cast<size_t>(s)] = 1;
        Flechas(unidad.data(), L, y);
        for (int j = 0; j < S; ++j) A[static_cast<size_t>(j)][static_cast<size_t>(s)] = y[static_cast<size_t>(j)];
    }
    std::array<std::array<double, S + 1>, S> K{};
    for (int j = 0; j < S; ++j) {
        double Ak = 0;
        for (int s = 0; s < S; ++s) {
            K[j][s] = (j == s ? 1.0 : 0.0) - N * A[j][s] / rigidez[s];
            Ak += A[j][s];
        }
        K[j][S] = M[j] - N * Ak * kappa;
    }
    for (int p = 0; p < S; ++p) {
        int f = p;
        for (int r = p + 1; r < S; ++r)
            if (std::fabs(K[r][p]) > std::fabs(K[f][p])) f = r;
        std::swap(K[p], K[f]);
        if (K[p][p] == 0) return;  // the bar itself at its buckling load: its first-order law stays
        for (int r = p + 1; r < S; ++r) {
            const double q = K[r][p] / K[p][p];
            for (int s = p; s <= S; ++s) K[r][s] -= q * K[p][s];
        }
    }
    std::array<double, S> x{};
    for (int p = S - 1; p >= 0; --p) {
        double v = K[p][S];
        for (int s = p + 1; s < S; ++s) v -= K[p][s] * x[s];
        x[p] = v / K[p][p];
    }
    if (std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); })) M = x;
}

}  // namespace

std::array<double, kSecciones> IncrementoSegundoOrden(const RegistroBarra& b, const RegistroEsfuerzosBarra& F,
                                                      const std::vector<RegistroCargaBarra>& cargas) {
    std::array<double, S> M{};
    const double L = b.LONGITUD, EI = 10.0 * b.MATERIAL.MODULOELASTICIDAD * b.INERCIA / 1e8, N = ESFPORW::Compresion(F);
    if (!(N > 0) || !(L > 0) || !(EI > 0) || VECPORW::TieneCartelas(b)) return M;
    double kappa = 0;
    for (const RegistroCargaBarra& q : cargas) kappa += CurvaturaTermica(q);
    EspacioLey espacio;
    LeySegundoOrden(N, L, EI, kappa, F, cargas, 0, cargas.size(), M, espacio);
    return M;
}

std::string ENVOPORM(ContextoTrabajo& c) {
    Tradpor2::LEEDATOS1Calculo(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 7. CALCULO DE DEFORMADAS ");
    const DatosGenerales& d = c.generales;
    const int n0 = d.Barras(), h6 = d.HipotesisMaxima();
    const bool sinCargas = Recorta(d.C9) == "NO";
    // The second pass of second order: the copies' end forces, each combination a load case.
    const bool segundoOrden = d.MODOCALCULO == 2 && !c.pasadaPrevia;

    // Annulled bars stay as the user left them; they are skipped below.
    const std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c, BARRAS, n0, {"Leebarra"});
    std::vector<std::array<float, 3>> refuerzoI(n0), refuerzoD(n0);
    COMUNPOM::LeeREFUE(c, refuerzoI, refuerzoD);
    TablaCombinaciones combi{};
    const int t7 = Tradpor2::LeecombiCalculo(c, combi);
    std::vector<RegistroCargaBarra> cargas;
    Tradpor2::Leecarba1(c, cargas);
    // By bar and, within a bar, by load case: each load case's loads of a bar, in
    // their order, are one run of the list.
    std::stable_sort(cargas.begin(), cargas.end(), [](const auto& a, const auto& b) {
        return a.BARRA != b.BARRA ? a.BARRA < b.BARRA : a.HIPOTESIS < b.HIPOTESIS;
    });
    const std::vector<RegistroEsfuerzosBarra> esf =
        analisis_plano::LeeEsfuerzosTodos(c, ESFUE1, static_cast<size_t>(n0) * h6, {"LeeEsfue1"});

    // DEFORMA: a line "bar,case" and 21 deflections per bar and load case, as
    // EscritorTexto writes them, each bar's lines printed at once straight into
    // the file's batch; the file foreseen at the longest lines.
    constexpr size_t kLineaCaso = 2 * 11 + 3, kLineaFlecha = 15 + 2;
    const size_t largoBloque = static_cast<size_t>(std::max(h6, 0)) * (kLineaCaso + S * kLineaFlecha);
    // The room the printer asks for a bar's lines.
    const size_t largoImpreso =
        static_cast<size_t>(std::max(h6, 0)) * (kLineaCaso + S * (ImpresionNumeros::kLargoSencillo + 2));
    std::vector<float> flechas(static_cast<size_t>(std::max(h6, 0)) * S);
    // A bar's curvatures by load case; the earlier load case with the same ones (or -1); the
    // load cases with curvatures of their own, with their keys; where each one's lines are.
    std::vector<std::array<double, S>> curvaturas(static_cast<size_t>(std::max(h6, 0)));
    std::vector<int> igualQue(static_cast<size_t>(std::max(h6, 0)));
    std::vector<std::pair<uint64_t, int>> distinto(static_cast<size_t>(std::max(h6, 0)));
    std::vector<std::pair<const char*, size_t>> lineas(static_cast<size_t>(std::max(h6, 0)));
    // Only the drawings read DEFORMA, after the calculation: a first-order pass
    // that a second one follows leaves it to the second, which writes it whole.
    std::optional<EscritorEnTandas> deforma;
    if (c.pasadaPrevia) AlmacenTrabajo::Borra(c.Ruta(DEFORMA));
    else deforma.emplace(c.Ruta(DEFORMA), static_cast<uint64_t>(std::max(n0, 0)) * largoBloque, Etiqueta{"ENVOPORM"});
    // MOMEN1, CORTA1 and AXILES: a bar's 21 minima then 21 maxima as Intel-order singles.
    std::string momentos, cortantes, axiles;
    for (auto* f : {&momentos, &cortantes, &axiles}) f->reserve(static_cast<size_t>(std::max(n0, 0)) * 2 * S * 4);
    auto graba = [](std::string& f, const std::array<double, S>& mn, const std::array<double, S>& mx) {
        std::array<float, 2 * S> v;
        for (int s = 0; s < S; ++s) v[s] = float(mn[s]), v[S + s] = float(mx[s]);
        f.append(reinterpret_cast<const char*>(v.data()), sizeof v);
    };
    // The load cases with a coefficient in each combination, in their order;
    // every load case; each combination's coefficients by load case.
    std::vector<std::vector<int>> conCoeficiente(static_cast<size_t>(std::max(t7, 0)));
    for (int n = 0; n < t7; ++n)
        for (int m = 0; m < h6; ++m)
            if (combi.COEFICIENTES[m][n] != 0) conCoeficiente[n].push_back(m);
    std::vector<int> todos(static_cast<size_t>(std::max(h6, 0)));
    for (int m = 0; m < h6; ++m) todos[m] = m;
    std::vector<std::array<float, kRanurasHipotesis>> coeficientes(static_cast<size_t>(std::max(t7, 0)));
    for (int n = 0; n < t7; ++n)
        for (int m = 0; m < kRanurasHipotesis; ++m) coeficientes[n][m] = combi.COEFICIENTES[m][n];
    // Each bar's laws by load case (every value set below before it is read) and free curvatures.
    std::vector<Leyes> hip(static_cast<size_t>(std::max(h6, 0)));
    std::vector<double> kappa(static_cast<size_t>(std::max(h6, 0)));
    // Each load case's loads of the bar: cargas[first, second).
    std::vector<std::pair<size_t, size_t>> cargasCaso(static_cast<size_t>(std::max(h6, 0)));
    EspacioLey espacioLey;
    size_t primera = 0;  // first load of the current bar in the sorted list
    for (int i = 0; i < n0; ++i) {
        const RegistroBarra& b = barras[i];
        analisis_plano::MuestraProgreso(c, "C\xA0lculo de deformadas de la barra" + TextoImpresion(i, 7));
        while (primera < cargas.size() && cargas[primera].BARRA < i) ++primera;
        const double L = b.LONGITUD, EI = 10.0 * b.MATERIAL.MODULOELASTICIDAD * b.INERCIA / 1e8;
        if (b.ANULA != 0 || !(b.AREA > 1e-10) || L <= 0 || EI <= 0) {
            std::array<double, S> cero{};
            graba(momentos, cero, cero), graba(cortantes, cero, cero), graba(axiles, cero, cero);
            continue;
        }
        // Inertia zones: REFUE when it has them, else the bar's own end reinforcement.
        double l1 = refuerzoI[i][0], b1 = refuerzoI[i][1], l2 = refuerzoD[i][0], b2 = refuerzoD[i][1];
        if (l1 == 0 && l2 == 0) {
            l1 = PorcentajeLongitudRefuerzoI(b) / 100.0, b1 = PorcentajeInerciaRefuerzoI(b) / 100.0;
            l2 = PorcentajeLongitudRefuerzoD(b) / 100.0, b2 = PorcentajeInerciaRefuerzoD(b) / 100.0;
        }
        if (b1 == 0) b1 = 1;
        if (b2 == 0) b2 = 1;
        std::array<double, S> x{}, beta{};
        for (int s = 0; s < S; ++s) {
            x[s] = s * L / 20;
            beta[s] = l1 == 0 && l2 == 0 ? 1.0 : x[s] <= l1 * L ? b1 : x[s] >= (1 - l2) * L ? b2 : 1.0;
        }

        std::array<double, S> rigidez;  // EI β_s
        for (int s = 0; s < S; ++s) rigidez[s] = EI * beta[s];
        std::fill(kappa.begin(), kappa.end(), 0.0);
        size_t j = primera;  // the bar's loads of the load cases below m are behind
        for (int m = 0; m < h6; ++m) {
            const auto& F = esf[static_cast<size_t>(i) * h6 + m];
            Leyes& l = hip[m];
            LeyesDeExtremos(F[0], F[1], F[2], x, l);
            cargasCaso[static_cast<size_t>(m)] = {j, j};
            if (sinCargas) continue;
            auto deLaBarra = [&] { return j < cargas.size() && cargas[j].BARRA == i; };
            while (deLaBarra() && cargas[j].HIPOTESIS < m + 1) ++j;
            cargasCaso[static_cast<size_t>(m)].first = j;
            for (; deLaBarra() && cargas[j].HIPOTESIS == m + 1; ++j) {
                const auto [cf, sf] = CosenoSeno(cargas[j].ANGULOLOCAL);
                for (int s = 0; s < S; ++s) SumaCarga(cargas[j], cf, sf, x[s], l, s);
                kappa[m] += CurvaturaTermica(cargas[j]);
            }
            cargasCaso[static_cast<size_t>(m)].second = j;
        }
        if (segundoOrden) {
            const bool prismatica = std::all_of(beta.begin(), beta.end(), [](double v) { return v == 1; });
            for (int m = 0; m < h6; ++m) {
                const auto& F = esf[static_cast<size_t>(i) * h6 + m];
                const double N = ESFPORW::Compresion(F);
                if (!(N > 0)) continue;
                // Below 1e-5 of its pinned Euler load a bar's law gains less than its last printed digit.
                if (N * L * L < 1e-5 * kPi2 * EI) continue;
                if (prismatica) {
                    const auto [desde, hasta] = cargasCaso[static_cast<size_t>(m)];
                    LeySegundoOrden(N, L, EI, kappa[m], F, cargas, desde, hasta, hip[m].M, espacioLey);
                } else {
                    MomentosSegundoOrden(N, L, rigidez, kappa[m], hip[m].M);
                }
            }
        }

        // y(x_j) = Σ_s (M_s / (EI β_s) - κ) G(s, j) L² / 8000, the sum over s in order for every j.
        // A load case whose curvatures have the bits of an earlier one's of this bar has its
        // deflections and their lines: those are copied. In instructions of the whole run
        // against the base figures (bench/ObjetivosMotor.sh): the EA-95 hall, whose 40 load
        // cases give each bar 9 distinct ones, 38 M less (8 % of its 0.473 G), the first-order
        // bench 0.31 G less (55 % of its 0.563 G), the EA-95 frame 0.34 G less (9.6 % of its
        // 3.51 G); the bench hall's 5 load cases, all distinct, 0.45 M more (0.07 % of its 0.620 G).
        int propios = 0;  // the load cases with curvatures of their own so far, in `distinto`
        for (int m = 0; deforma && m < h6; ++m) {
            std::array<double, S>& curvatura = curvaturas[static_cast<size_t>(m)];
            Curvaturas(hip[m].M, rigidez, kappa[m], curvatura);
            const uint64_t clave = ClaveCurvaturas(curvatura);
            igualQue[static_cast<size_t>(m)] = -1;
            for (int k = 0; k < propios; ++k) {
                const auto [claveAnterior, anterior] = distinto[static_cast<size_t>(k)];
                if (claveAnterior == clave && std::memcmp(curvaturas[static_cast<size_t>(anterior)].data(), curvatura.data(),
                                                          sizeof curvatura) == 0) {
                    igualQue[static_cast<size_t>(m)] = anterior;
                    break;
                }
            }
            if (igualQue[static_cast<size_t>(m)] >= 0) continue;
            distinto[static_cast<size_t>(propios++)] = {clave, m};
            std::array<double, S> y;
            Flechas(curvatura.data(), L, y);
            for (int j = 0; j < S; ++j) flechas[static_cast<size_t>(m) * S + j] = static_cast<float>(y[j]);
        }
        if (deforma) {
            char* p = deforma->Espacio(largoImpreso);
            for (int m = 0; m < h6; ++m) {
                p = CabeceraDeforma(p, static_cast<size_t>(m), &i);
                auto& [desde, largo] = lineas[static_cast<size_t>(m)];
                if (const int anterior = igualQue[static_cast<size_t>(m)]; anterior >= 0) {
                    // Behind p in the same room: the copy does not overlap it.
                    std::memcpy(p, lineas[static_cast<size_t>(anterior)].first, lineas[static_cast<size_t>(anterior)].second);
                    p += lineas[static_cast<size_t>(anterior)].second;
                    continue;
                }
                // The lines "v\r\n" of the deflections, number by number: with the repeated load
                // cases copied, few of the values printed repeat (the EA-95 hall's 99 thousand hold
                // 89 thousand distinct ones), and a table of texts by their bits took 3.2 M
                // instructions more of its 0.46 G run, 1.9 M of the bench hall's 0.63 G.
                desde = p;
                p = ImpresionNumeros::ImprimeLineasSencillos(p, &flechas[static_cast<size_t>(m) * S], S);
                largo = static_cast<size_t>(p - desde);
            }
            deforma->Avanza(p);
        }

        Leyes minimo, maximo;
        minimo.M.fill(99999), minimo.V.fill(99999), minimo.N.fill(99999);
        maximo.M.fill(-99999), maximo.V.fill(-99999), maximo.N.fill(-99999);
        // A load case without coefficient adds ±0 to a sum that starts at +0: it is
        // left out, unless a law is not finite (0 × ∞ would make the sum NaN).
        // Every law of every load case, as the doubles lie.
        static_assert(sizeof(Leyes) == 3 * S * sizeof(double));
        const bool finitas = Finitos(hip.data()->N.data(), static_cast<size_t>(std::max(h6, 0)) * 3 * S);
        // Each section's sums over the load cases in their order, all sections at once.
        for (int n = 0; n < t7; ++n) {
            const std::vector<int>& casos = finitas ? conCoeficiente[n] : todos;
            Envuelve(hip.data(), casos.data(), static_cast<int>(casos.size()), coeficientes[n].data(), minimo, maximo);
        }
        graba(momentos, minimo.M, maximo.M), graba(cortantes, minimo.V, maximo.V), graba(axiles, minimo.N, maximo.N);
    }
    if (deforma) deforma->Termina();
    for (auto [f, bytes] : {std::pair{MOMEN1, &momentos}, std::pair{CORTA1, &cortantes}, std::pair{AXILES, &axiles}}) {
        AlmacenTrabajo::Borra(c.Ruta(f));
        if (!bytes->empty()) EscribeBloque(c.Ruta(f), 0, *bytes, {"ENVOPORM"});
    }
    return "IMPRPORM";
}

}  // namespace motor::ENVOPORW
