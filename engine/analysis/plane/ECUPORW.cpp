// Band Gauss elimination without pivot search on the upper band of the
// symmetric stiffness matrix, all load cases at once.
#include "engine/analysis/plane/AnalisisPlano.h"

#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <type_traits>

namespace motor::ECUPORW {

using enum FicheroTrabajo;

namespace {

constexpr double kApoyoRigido = 1e20;
constexpr double kCero = 9.999999e-21;  // results this small are stored as 0
// A pivot that has lost this share of its original diagonal leaves the
// structure free to move: the frame is a mechanism (or nearly one).
constexpr double kPivoteRelativo = 1e-11;

double Limpia(double v) { return std::fabs(v) <= kCero ? 0.0 : v; }

const char* const kGradosPlano[3] = {"desplazamiento X", "desplazamiento Y", "giro"};
const char* const kGradosEspacio[6] = {"desplazamiento X", "desplazamiento Y", "desplazamiento Z",
                                       "giro X",           "giro Y",           "giro Z"};

}  // namespace

std::string TextoMecanismo(int ecuacion, int gradosPorNudo) {
    std::string t = " POSIBLEMENTE LA ESTRUCTURA PROPUESTA SEA UN MECANISMO.REVISELA.";
    const char* const* grados = gradosPorNudo == 6 ? kGradosEspacio : kGradosPlano;
    const int g = gradosPorNudo == 6 ? 6 : 3;
    if (ecuacion >= 0) t += " Nudo " + std::to_string(ecuacion / g) + ", " + grados[ecuacion % g] + ".";
    return t;
}

namespace {

// Row r (pointer at absolute column 0: A[c] = K(r, c - r)) loses f times the
// pivot row P (P[c] = K(p, c - p)) over the columns [desde, hasta].
[[gnu::always_inline]] inline void RestaFila(double* __restrict A, const double* __restrict P, double f, int desde, int hasta) {
    for (int c = desde; c <= hasta; ++c) A[c] -= f * P[c];
}

// Rows p + j, j in [desde, alcance), lose f_j times the pivot row p (f_j = 0
// where the pivot row has a zero: that row is passed over).
[[gnu::always_inline]] inline void EliminaConPivote(MATPORW::MatrizBanda& K, int p, const double* fila, const double* f, int desde, int alcance) {
    for (int j = desde; j < alcance; ++j)
        if (fila[j] != 0) RestaFila(&K.a[static_cast<size_t>(p + j) * K.bw] - j, fila, f[j], j, alcance - 1);
}

// Rows f1 and f1 + 1 (A1, A2) lose their shares of pivots p and p + 1 (rows P
// and Q, quotients p1, p2 and q1, q2): entry by entry the first pivot's and then
// the second's, over the first's columns (to finP) and the second's (to finQ).
[[gnu::always_inline]] inline void DosFilasDosPivotes(double* __restrict A1, double* __restrict A2, const double* __restrict P,
                               const double* __restrict Q, double p1, double p2, double q1, double q2, int f1, int finP,
                               int finQ) {
    A1[f1] -= p1 * P[f1];
    A1[f1] -= q1 * Q[f1];
    for (int col = f1 + 1; col <= finP; ++col) {
        const double a1 = A1[col] - p1 * P[col];
        const double a2 = A2[col] - p2 * P[col];
        A1[col] = a1 - q1 * Q[col];
        A2[col] = a2 - q2 * Q[col];
    }
    for (int col = finP + 1; col <= finQ; ++col) {
        A1[col] -= q1 * Q[col];
        A2[col] -= q2 * Q[col];
    }
}

}  // namespace

// Where the processor has them, the elimination runs on 512- or 256-bit vectors: the
// same products and differences, element by element, eight or four at a time (no fused multiply-add: the
// file is built without contraction, so every clone rounds as the plain loop).
// The six functions cloned so (this one, EliminaColumna, Sustituye,
// ProductoColumna, SustituyeFilas, ErroresFilas), with this file's -O3 (see
// CMakeLists.txt), against the plain -O2 build, in instructions of the whole
// run (callgrind, the 256-bit clones): the bench hall 46 M less of its 0.620 G
// (7.4 %), the EA-95 hall 20 M less of its 0.473 G (4.3 %).
__attribute__((target_clones("avx512f", "avx2", "default"))) ResultadoSolucion Factoriza(MATPORW::MatrizBanda& K,
                                                                               std::vector<double>* multiplicadores) {
    ResultadoSolucion r;
    const int n = K.neq, bw = K.bw;
    std::vector<double> diagonal(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) diagonal[p] = K.K(p, 0);
    if (multiplicadores) multiplicadores->resize(K.a.size());
    // Each pivot row's quotients f_j = G_j / d (0 where G_j is 0), and the next one's.
    std::vector<double> cocientes(static_cast<size_t>(std::max(bw, 1))), siguientes(cocientes.size());
    auto elimina = [&](int p) { return !(K.K(p, 0) >= kApoyoRigido); };
    auto pivoteValido = [&](int p) {
        const double d = K.K(p, 0);
        return d > 0 && std::isfinite(d) && d > kPivoteRelativo * diagonal[p];
    };
    // The pivot row p is final here: its vanishing values are stored as 0, then
    // its quotients are taken (and kept when asked).
    auto preparaPivote = [&](int p, double* f) {
        double* fila = &K.a[static_cast<size_t>(p) * bw];
        const int alcance = std::min(bw, n - p);
        for (int j = 0; j < alcance; ++j) fila[j] = Limpia(fila[j]);
        const double d = fila[0];
        double* mult = multiplicadores ? &(*multiplicadores)[static_cast<size_t>(p) * bw] : nullptr;
        const bool apoyo = d >= kApoyoRigido;
        if (!apoyo && !(d > 0 && std::isfinite(d) && d > kPivoteRelativo * diagonal[p])) return;
        // A support eliminates nothing, yet the substitution still carries its row:
        // its quotients are kept all the same. A zero's quotient is +0 (the row
        // holds no -0 after cleaning, and d > 0), which the elimination passes over.
        for (int j = 1; j < alcance; ++j) f[j] = fila[j] / d;
        if (mult) std::copy(f + 1, f + alcance, mult + 1);
    };
    for (int p = 0; p < n; ++p) {
        double* fila = &K.a[static_cast<size_t>(p) * bw];
        const int alcance = std::min(bw, n - p);
        preparaPivote(p, cocientes.data());
        if (!elimina(p)) continue;
        if (!pivoteValido(p)) {
            r.mecanismo = true;
            r.ecuacion = p;
            return r;
        }
        // Row p + 1 first: when it is a pivot that eliminates, both pivots go
        // down the rows below together, each entry losing this pivot's share and
        // then the next one's, as one pivot after the other leaves it.
        const int q = p + 1;
        if (q >= n || alcance < 2) {
            EliminaConPivote(K, p, fila, cocientes.data(), 1, alcance);
            continue;
        }
        if (fila[1] != 0) RestaFila(&K.a[static_cast<size_t>(q) * bw] - q, fila - p, cocientes[1], q, p + alcance - 1);
        const int alcanceQ = std::min(bw, n - q);
        preparaPivote(q, siguientes.data());
        if (!elimina(q) || !pivoteValido(q)) {
            EliminaConPivote(K, p, fila, cocientes.data(), 2, alcance);
            continue;  // the next pivot on its own, as it stands
        }
        const double* P = fila - p;
        const double* Q = &K.a[static_cast<size_t>(q) * bw] - q;
        const int finP = p + alcance - 1, finQ = q + alcanceQ - 1;  // last row and column of each pivot
        auto fila_ = [&](int fi) { return &K.a[static_cast<size_t>(fi) * bw] - fi; };
        // One row: this pivot's share over its columns, then the next one's.
        auto unaFila = [&](int fi) {
            double* A = fila_(fi);
            if (fi <= finP && P[fi] != 0) RestaFila(A, P, cocientes[fi - p], fi, finP);
            if (Q[fi] != 0) RestaFila(A, Q, siguientes[fi - q], fi, finQ);
        };
        int f1 = p + 2;
        for (; f1 + 1 <= finQ; f1 += 2) {
            const int f2 = f1 + 1;
            if (f2 > finP || P[f1] == 0 || P[f2] == 0 || Q[f1] == 0 || Q[f2] == 0) {
                unaFila(f1);
                unaFila(f2);
                continue;
            }
            DosFilasDosPivotes(fila_(f1), fila_(f2), P, Q, cocientes[f1 - p], cocientes[f2 - p], siguientes[f1 - q],
                               siguientes[f2 - q], f1, finP, finQ);
        }
        if (f1 <= finQ) unaFila(f1);
        ++p;  // the next pivot is done
    }
    return r;
}

namespace {
// Forward elimination of one column with the row multipliers that Factoriza
// kept (fila[j] / fila[0], the same quotients): b[p + j] -= f b[p] where f is
// not 0, as the loop that divides, on vectors where the processor has them.
__attribute__((target_clones("avx512f", "avx2", "default"))) void EliminaColumna(const double* multiplicadores, int n, int bw,
                                                                      double* b) {
    for (int p = 0; p < n; ++p) {
        const double* __restrict f = &multiplicadores[static_cast<size_t>(p) * bw];
        double* __restrict q = b + p + 1;
        const int alcance = std::min(bw, n - p) - 1;
        const double bp = b[p];
        for (int j = 0; j < alcance; ++j) {
            const double t = q[j] - f[j + 1] * bp;
            const double limpio = std::fabs(t) <= kCero ? 0.0 : t;
            q[j] = f[j + 1] == 0 ? q[j] : limpio;
        }
    }
}
}  // namespace

// The column loops of several load cases run on 512- or 256-bit vectors where the processor has them.
__attribute__((target_clones("avx512f", "avx2", "default"))) void Sustituye(const MATPORW::MatrizBanda& U, double* b, int m,
                                                                 const std::vector<double>* multiplicadores) {
    const int n = U.neq, bw = U.bw;
    if (m == 1 && multiplicadores && multiplicadores->size() == U.a.size()) {
        EliminaColumna(multiplicadores->data(), n, bw, b);
    } else if (m == 1) {  // one column (a second-order copy): the same operations without the column loops
        for (int p = 0; p < n; ++p) {
            const double* fila = &U.a[static_cast<size_t>(p) * bw];
            const int alcance = std::min(bw, n - p);
            const double bp = b[p];
            for (int j = 1; j < alcance; ++j) {
                const double f = fila[j] / fila[0];
                if (f == 0) continue;
                b[p + j] = Limpia(b[p + j] - f * bp);
            }
        }
    }
    if (m == 1) {
        for (int l = n - 1; l >= 0; --l) {
            const double* fila = &U.a[static_cast<size_t>(l) * bw];
            const int alcance = std::min(bw, n - l);
            double x = b[l];
            for (int j = 1; j < alcance; ++j) {
                if (fila[j] == 0) continue;
                x -= fila[j] * b[l + j];
            }
            b[l] = Limpia(x / fila[0]);
        }
        return;
    }
    for (int p = 0; p < n; ++p) {
        const double* fila = &U.a[static_cast<size_t>(p) * bw];
        const int alcance = std::min(bw, n - p);
        const double* bp = &b[static_cast<size_t>(p) * m];
        for (int j = 1; j < alcance; ++j) {
            const double f = fila[j] / fila[0];
            if (f == 0) continue;
            double* bq = &b[static_cast<size_t>(p + j) * m];
            for (int h = 0; h < m; ++h) bq[h] = Limpia(bq[h] - f * bp[h]);
        }
    }
    for (int l = n - 1; l >= 0; --l) {
        const double* fila = &U.a[static_cast<size_t>(l) * bw];
        const int alcance = std::min(bw, n - l);
        double* bl = &b[static_cast<size_t>(l) * m];
        for (int j = 1; j < alcance; ++j) {
            if (fila[j] == 0) continue;
            const double* xj = &b[static_cast<size_t>(l + j) * m];
            for (int h = 0; h < m; ++h) bl[h] -= fila[j] * xj[h];
        }
        for (int h = 0; h < m; ++h) bl[h] = Limpia(bl[h] / fila[0]);
    }
}

ResultadoSolucion Resuelve(const MATPORW::MatrizBanda& K0, std::vector<std::vector<double>>& columnas) {
    MATPORW::MatrizBanda K = K0;
    const ResultadoSolucion r = Factoriza(K);
    if (r.mecanismo) return r;
    return ResuelveConFactor(K0, K, columnas);
}

namespace {
using Cuatro = double __attribute__((vector_size(32)));

// K x of one column from the upper band of the symmetric K, each product added
// where and when the loop over the band's rows adds it: row i's own entries to
// Kx[i], then its mirrored ones to the rows below (a zero of the band adds
// nothing), these four at a time where the processor has 256-bit vectors.
__attribute__((target_clones("avx512f", "avx2", "default"))) void ProductoColumna(const MATPORW::MatrizBanda& K0, const double* x,
                                                                       double* Kx) {
    const int n = K0.neq, bw = K0.bw;
    for (int i = 0; i < n; ++i) {
        const double* k = &K0.a[static_cast<size_t>(i) * bw];
        const int alcance = std::min(bw, n - i);
        double s = Kx[i];
        for (int j = 0; j < alcance; ++j)
            if (k[j] != 0) s += k[j] * x[i + j];
        Kx[i] = s;
        const double xi = x[i];
        const Cuatro xi4 = {xi, xi, xi, xi};
        int j = 1;
        for (; j + 4 <= alcance; j += 4) {
            Cuatro kj, antes;
            std::memcpy(&kj, k + j, sizeof kj);
            std::memcpy(&antes, Kx + i + j, sizeof antes);
            const Cuatro despues = antes + kj * xi4;
            const Cuatro r = kj == 0 ? antes : despues;
            std::memcpy(Kx + i + j, &r, sizeof r);
        }
        for (; j < alcance; ++j)
            if (k[j] != 0) Kx[i + j] += k[j] * xi;
    }
}
// ProductoColumna over the offsets where K may hold values: the same products
// added in the same order (a zero of the band adds nothing in either).
void ProductoColumnaHuecos(const MATPORW::MatrizBanda& K0, const HuecosBanda& e, const double* x, double* Kx) {
    const int n = K0.neq, bw = K0.bw;
    for (int i = 0; i < n; ++i) {
        const double* k = &K0.a[static_cast<size_t>(i) * bw];
        const int* j0 = e.desplazamientos.data() + e.inicio[i];
        const int* j1 = e.desplazamientos.data() + e.inicio[i + 1];
        double s = Kx[i];
        for (const int* j = j0; j != j1; ++j)
            if (k[*j] != 0) s += k[*j] * x[i + *j];
        Kx[i] = s;
        const double xi = x[i];
        for (const int* j = j0; j != j1; ++j)
            if (*j > 0 && k[*j] != 0) Kx[i + *j] += k[*j] * xi;
    }
}
}  // namespace

HuecosBanda EstructuraBarras(const std::vector<RegistroBarra>& barras, const std::vector<int>& orden, int bw) {
    const int nudos = static_cast<int>(orden.size()), neq = 3 * nudos;
    // Each node's partners in the numbering: itself and the other end of its bars.
    std::vector<std::vector<int>> socios(static_cast<size_t>(nudos));
    for (int n = 0; n < nudos; ++n) socios[orden[n]].push_back(orden[n]);
    for (const RegistroBarra& b : barras) {
        if (b.MENOR < 0 || b.MAYOR < 0 || b.MENOR >= nudos || b.MAYOR >= nudos) continue;
        socios[orden[b.MENOR]].push_back(orden[b.MAYOR]);
        socios[orden[b.MAYOR]].push_back(orden[b.MENOR]);
    }
    HuecosBanda h;
    h.inicio.assign(static_cast<size_t>(neq) + 1, 0);
    for (int p = 0; p < nudos; ++p) {
        std::vector<int>& s = socios[p];
        std::sort(s.begin(), s.end());
        s.erase(std::unique(s.begin(), s.end()), s.end());
        for (int d = 0; d < 3; ++d) {
            const int r = 3 * p + d, alcance = std::min(bw, neq - r);
            for (int q : s)
                for (int e = 0; e < 3; ++e) {
                    const int j = 3 * q + e - r;
                    if (j >= 0 && j < alcance) h.desplazamientos.push_back(j);
                }
            h.inicio[r + 1] = static_cast<int>(h.desplazamientos.size());
        }
    }
    return h;
}

namespace {
// Several columns solved together lie side by side in rows of a multiple of
// kBloque doubles (zeros past the last column): the loops over the columns run
// on whole vectors, without a remainder.
constexpr int kBloque = 8;
int Ancho(int m) { return (m + kBloque - 1) / kBloque * kBloque; }

constexpr int kGrupo = 6;  // blocks worked together, at most

// G blocks of columns from b (rows of s doubles): the forward elimination row by
// row, then the back substitution a row at a time, each row taking its products
// in the same order from the rows below, final by then. Plain loops over the
// columns, which the compiler turns into vectors of the clone's width.
template <int G>
[[gnu::always_inline]] inline void SustituyeGrupo(const MATPORW::MatrizBanda& U, double* b, int s,
                                                  const double* multiplicadores) {
    constexpr int w = G * kBloque;
    const int n = U.neq;
    for (int p = 0; p < n; ++p) {
        const double* fila = &U.a[static_cast<size_t>(p) * U.bw];
        const double* cocientes = multiplicadores ? &multiplicadores[static_cast<size_t>(p) * U.bw] : nullptr;
        const int alcance = std::min(U.bw, n - p);
        const double* __restrict bp = &b[static_cast<size_t>(p) * s];
        for (int j = 1; j < alcance; ++j) {
            const double f = cocientes ? cocientes[j] : fila[j] / fila[0];
            if (f == 0) continue;
            double* __restrict bq = &b[static_cast<size_t>(p + j) * s];
            for (int h = 0; h < w; ++h) {
                const double v = bq[h] - f * bp[h];
                bq[h] = std::fabs(v) <= kCero ? 0.0 : v;
            }
        }
    }
    for (int l = n - 1; l >= 0; --l) {
        const double* fila = &U.a[static_cast<size_t>(l) * U.bw];
        const int alcance = std::min(U.bw, n - l);
        double* __restrict bl = &b[static_cast<size_t>(l) * s];
        double x[w];
        for (int h = 0; h < w; ++h) x[h] = bl[h];
        for (int j = 1; j < alcance; ++j) {
            const double u = fila[j];
            if (u == 0) continue;
            const double* __restrict xj = &b[static_cast<size_t>(l + j) * s];
            for (int h = 0; h < w; ++h) x[h] -= u * xj[h];
        }
        for (int h = 0; h < w; ++h) {
            const double v = x[h] / fila[0];
            bl[h] = std::fabs(v) <= kCero ? 0.0 : v;
        }
    }
}

// K x of G blocks of columns against b, and each column's largest |K x - b| over the free equations.
template <int G>
[[gnu::always_inline]] inline void ErroresGrupo(const MATPORW::MatrizBanda& K0, const double* x, const double* b, int s,
                                                double* errores) {
    constexpr int w = G * kBloque;
    const int n = K0.neq, bw = K0.bw;
    for (int r = 0; r < n; ++r) {
        if (!(K0.K(r, 0) < kApoyoRigido)) continue;
        double kx[w] = {};
        auto suma = [&](double k, int i) {
            const double* __restrict xi = &x[static_cast<size_t>(i) * s];
            for (int h = 0; h < w; ++h) kx[h] += k * xi[h];
        };
        for (int i = std::max(0, r - bw + 1); i < r; ++i)
            if (const double k = K0.K(i, r - i); k != 0) suma(k, i);
        const int alcance = std::min(bw, n - r);
        for (int j = 0; j < alcance; ++j)
            if (const double k = K0.K(r, j); k != 0) suma(k, r + j);
        const double* __restrict br = &b[static_cast<size_t>(r) * s];
        for (int h = 0; h < w; ++h) errores[h] = std::max(errores[h], std::fabs(kx[h] - br[h]));
    }
}

// f(G, c) for the columns in groups of up to kGrupo blocks, G (an
// integral_constant) the blocks of the group from column c: each group is
// worked on its own (a column's values depend on no other column).
template <class F> [[gnu::always_inline]] inline void PorGrupos(int s, F&& f) {
    for (int c = 0; c < s; c += kBloque * kGrupo) {
        switch (std::min(kGrupo, (s - c) / kBloque)) {
            case 1: f(std::integral_constant<int, 1>{}, c); break;
            case 2: f(std::integral_constant<int, 2>{}, c); break;
            case 3: f(std::integral_constant<int, 3>{}, c); break;
            case 4: f(std::integral_constant<int, 4>{}, c); break;
            case 5: f(std::integral_constant<int, 5>{}, c); break;
            default: f(std::integral_constant<int, kGrupo>{}, c); break;
        }
    }
}

// On 512- or 256-bit vectors where the processor has them.
__attribute__((target_clones("avx512f", "avx2", "default"))) void SustituyeFilas(const MATPORW::MatrizBanda& U, double* b,
                                                                      int s, const double* multiplicadores) {
    PorGrupos(s, [&](auto G, int c) __attribute__((always_inline)) {
        SustituyeGrupo<G()>(U, b + c, s, multiplicadores);
    });
}
__attribute__((target_clones("avx512f", "avx2", "default"))) void ErroresFilas(const MATPORW::MatrizBanda& K0, const double* x,
                                                                    const double* b, int s, double* errores) {
    PorGrupos(s, [&](auto G, int c) __attribute__((always_inline)) {
        ErroresGrupo<G()>(K0, x + c, b + c, s, errores + c);
    });
}

// K x = b on rows of s doubles (s = Ancho(m)) for m > 1 columns, or s = m = 1;
// b becomes x. The quality: each column's residual over the free equations
// against the original matrix, relative to its largest load.
ResultadoSolucion ResuelveFilas(const MATPORW::MatrizBanda& K0, const MATPORW::MatrizBanda& K, double* b, int m, int s,
                                const std::vector<double>* multiplicadores, const HuecosBanda* estructura) {
    const int n = K.neq;
    ResultadoSolucion r;
    if (m == 0) return r;
    const size_t total = static_cast<size_t>(n) * s;
    std::unique_ptr<double[]> original(new double[total]);
    std::copy(b, b + total, original.get());
    std::vector<double> escala(static_cast<size_t>(s), 0.0), error(static_cast<size_t>(s), 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) escala[j] = std::max(escala[j], std::fabs(original[static_cast<size_t>(i) * s + j]));
    const bool conCocientes = multiplicadores && multiplicadores->size() == K.a.size();
    if (m == 1) {
        Sustituye(K, b, 1, multiplicadores);
        std::vector<double> Kx(static_cast<size_t>(n), 0.0);
        if (estructura && estructura->inicio.size() == static_cast<size_t>(n) + 1)
            ProductoColumnaHuecos(K0, *estructura, b, Kx.data());
        else
            ProductoColumna(K0, b, Kx.data());
        for (int i = 0; i < n; ++i)
            if (K0.K(i, 0) < kApoyoRigido) error[0] = std::max(error[0], std::fabs(Kx[i] - original[i]));
    } else {
        SustituyeFilas(K, b, s, conCocientes ? multiplicadores->data() : nullptr);
        ErroresFilas(K0, b, original.get(), s, error.data());
    }
    for (int j = 0; j < m; ++j) r.errorEquilibrio = std::max(r.errorEquilibrio, error[j] / (escala[j] + 1e-30));
    return r;
}
}  // namespace

// K x = b, b[r·m + h] for m columns; only the columns that carry a load are worked.
ResultadoSolucion ResuelveConFactor(const MATPORW::MatrizBanda& K0, const MATPORW::MatrizBanda& K,
                                    std::vector<std::vector<double>>& columnas, const std::vector<double>* multiplicadores,
                                    const HuecosBanda* estructura) {
    const int n = K.neq;
    std::vector<int> activas;
    for (size_t h = 0; h < columnas.size(); ++h)
        if (std::any_of(columnas[h].begin(), columnas[h].end(), [](double v) { return v != 0; }))
            activas.push_back(static_cast<int>(h));
    const int m = static_cast<int>(activas.size());
    const int s = m == 1 ? 1 : Ancho(m);
    std::vector<double> b(static_cast<size_t>(n) * s, 0.0);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) b[static_cast<size_t>(i) * s + j] = columnas[activas[j]][i];
    const ResultadoSolucion r = ResuelveFilas(K0, K, b.data(), m, s, multiplicadores, estructura);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i) columnas[activas[j]][i] = b[static_cast<size_t>(i) * s + j];
    return r;
}

namespace {
using analisis_plano::MismosBits;

// The mechanism message of a copy, its equation named in the model's numbering.
void ReportaMecanismo(ContextoTrabajo& c, const ResultadoSolucion& r, const std::vector<int>& orden, int n1) {
    int ecuacion = -1;
    if (r.ecuacion >= 0) {
        for (int n = 0; n < n1; ++n)
            if (orden[n] == r.ecuacion / 3) ecuacion = 3 * n + r.ecuacion % 3;
    }
    analisis_plano::MuestraDatoErroneo(c, TextoMecanismo(ecuacion));
}
}  // namespace

bool FactorCompartido::Sirve(const TablasNudos& nudos, const std::vector<RegistroBarra>& barras, int n1,
                             const std::vector<double>* c) const {
    if (c ? *c != compresiones : !compresiones.empty()) return false;
    if (!hay || n1 != nudosMatriz || barras.size() != geometria.size() || 3 * static_cast<size_t>(n1) > nudos.coordenadas.size() ||
        static_cast<size_t>(n1) > nudos.muelles.size())
        return false;
    if (!MismosBits(nudos.coordenadas.data(), coordenadas.data(), 3 * static_cast<size_t>(n1)) ||
        !MismosBits(nudos.muelles.data(), muelles.data(), static_cast<size_t>(n1)))
        return false;
    for (size_t b = 0; b < barras.size(); ++b) {
        const auto& g = geometria[b];
        if (barras[b].ANULA != g.ANULA || !MismosBits(&barras[b].LONGITUD, &g.LONGITUD, 1) ||
            !MismosBits(&barras[b].COSENO, &g.COSENO, 1) || !MismosBits(&barras[b].SENO, &g.SENO, 1))
            return false;
    }
    return true;
}


bool ResuelveCopia(ContextoTrabajo& c, const TablasNudos& nudos, const std::vector<RegistroBarra>& barras,
                   std::vector<VectorHipotesis>& filas, int casos, int soloCaso, FactorCompartido* compartido,
                   const std::vector<double>* compresiones) {
    const int n1 = c.generales.Nudos();
    FactorCompartido propio;
    FactorCompartido& fc = compartido ? *compartido : propio;
    const bool nuevo = !fc.Sirve(nudos, barras, n1, compresiones);
    bool mismaNumeracion = false;
    HuecosBanda estructura;
    int bwAnterior = 0;
    if (!nuevo) {
        c.generales.D = fc.D, c.generales.D1 = fc.D1;  // as Ensambla leaves them
    } else {
        std::vector<double> multiplicadores = std::move(fc.multiplicadores);  // its room serves the new factor
        std::vector<int> orden = std::move(fc.orden);
        std::vector<std::array<int, 3>> topologia = std::move(fc.topologia);
        estructura = std::move(fc.estructura);
        const int nudosOrden = fc.nudosOrden;
        bwAnterior = fc.K.bw;
        fc = {};
        fc.multiplicadores = std::move(multiplicadores);
        // The numbering depends on the bars' ends only: a copy of the same model keeps the last one.
        std::vector<std::array<int, 3>> estaTopologia(barras.size());
        for (size_t b = 0; b < barras.size(); ++b) estaTopologia[b] = {barras[b].ANULA, barras[b].MENOR, barras[b].MAYOR};
        mismaNumeracion = nudosOrden == n1 && topologia == estaTopologia;
        fc.orden = mismaNumeracion ? std::move(orden) : MATPORW::OrdenBanda(barras, n1);
        fc.nudosOrden = n1;
        fc.topologia = std::move(estaTopologia);
        fc.K = MATPORW::Ensambla(c, nudos, barras, fc.orden, compresiones);
        if (compresiones) fc.compresiones = *compresiones;
    }
    const std::vector<int>& orden = fc.orden;
    const MATPORW::MatrizBanda& K = fc.K;
    std::vector<int> casosConCarga;
    for (int h = 0; h < casos; ++h)
        if (soloCaso < 0 || h == soloCaso)
            for (const auto& f : filas)
                if (f[h] != 0) {
                    casosConCarga.push_back(h);
                    break;
                }
    // The columns side by side in the matrix's numbering, each one a load case with loads.
    const int m = static_cast<int>(casosConCarga.size()), s = m == 1 ? 1 : Ancho(m);
    std::unique_ptr<double[]> b(new double[static_cast<size_t>(K.neq) * s]);
    for (int n = 0; n < n1; ++n)
        for (int d = 0; d < 3; ++d) {
            double* fila = &b[static_cast<size_t>(3 * orden[n] + d) * s];
            for (int j = 0; j < m; ++j) fila[j] = filas[3 * n + d][casosConCarga[j]];
            std::fill(fila + m, fila + s, 0.0);
        }
    auto devuelve = [&](const double* x) {
        for (int n = 0; n < n1; ++n)
            for (int d = 0; d < 3; ++d) {
                const double* fila = &x[static_cast<size_t>(3 * orden[n] + d) * s];
                for (int j = 0; j < m; ++j) filas[3 * n + d][casosConCarga[j]] = static_cast<float>(fila[j]);
            }
    };
    if (nuevo) {
        // The same bars' ends on the same numbering and band: the same offsets.
        if (mismaNumeracion && fc.K.bw == bwAnterior) fc.estructura = std::move(estructura);
        fc.factor = fc.K;
        const ResultadoSolucion r = Factoriza(fc.factor, &fc.multiplicadores);
        if (r.mecanismo) {
            fc.hay = false;
            ReportaMecanismo(c, r, fc.orden, n1);
            return false;
        }
        fc.hay = compartido != nullptr;
        if (fc.hay) {
            fc.nudosMatriz = n1;
            fc.coordenadas.assign(nudos.coordenadas.begin(), nudos.coordenadas.begin() + 3 * static_cast<std::ptrdiff_t>(n1));
            fc.muelles.assign(nudos.muelles.begin(), nudos.muelles.begin() + n1);
            fc.geometria = analisis_plano::Geometrias(barras);
            fc.D = c.generales.D, fc.D1 = c.generales.D1;
        }
    }
    // Only a one-column residual visits the offsets.
    if (m == 1 && fc.estructura.inicio.empty()) fc.estructura = EstructuraBarras(barras, orden, K.bw);
    const ResultadoSolucion r = ResuelveFilas(K, fc.factor, b.get(), m, s, &fc.multiplicadores, &fc.estructura);
    if (r.mecanismo || r.errorEquilibrio > 1e-6) {
        ReportaMecanismo(c, r, orden, n1);
        return false;
    }
    devuelve(b.get());
    return true;
}

std::string Ecuporm(ContextoTrabajo& c) {
    const DatosGenerales guardados = c.generales;
    Tradpor2::LEEDATOS1Calculo(c);
    analisis_plano::MuestraProgreso(c, "PROGRAMA 3. CICLO DE CALCULO " + TextoImpresion(c.generales.DD[7], 7));
    const int neq = 3 * c.generales.Nudos(), bw = static_cast<int>(c.generales.D1);
    const int casos = c.generales.HipotesisMaxima();
    Etiqueta e{"ECUPOR"};
    if (bw <= 0 || neq <= 0) throw ErrorMotor("ECUPOR", CodigoError::FueraDeRango, 0, -1, "Ecuporm");
    MATPORW::MatrizBanda K;
    K.neq = neq;
    K.bw = bw;
    K.a.resize(static_cast<size_t>(neq) * bw);
    {
        const AlmacenTrabajo::Vista bytes = VeBloque(c.Ruta(MATK), 0, 8 * K.a.size(), e);
        binario::Decodifica d(bytes.bytes);
        for (double& v : K.a) d("", v);
    }
    std::vector<VectorHipotesis> filas = analisis_plano::LeeCarnu1Todos(c, neq);
    std::vector<std::vector<double>> columnas(static_cast<size_t>(casos), std::vector<double>(neq));
    for (int i = 0; i < neq; ++i)
        for (int h = 0; h < casos; ++h) columnas[h][i] = filas[i][h];
    const ResultadoSolucion r = Resuelve(K, columnas);
    AlmacenTrabajo::Borra(c.Ruta(MATK));
    c.generales = guardados;
    if (r.mecanismo) {
        analisis_plano::MuestraDatoErroneo(c, TextoMecanismo(r.ecuacion));
        return "MENU";
    }
    for (int i = 0; i < neq; ++i)
        for (int h = 0; h < casos; ++h) filas[i][h] = static_cast<float>(columnas[h][i]);
    analisis_plano::GrabaCarnu1Todos(c, filas);
    return "ESFPORM";
}

}  // namespace motor::ECUPORW
