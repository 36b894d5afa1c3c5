// An independent second-order solver for plane frames, written apart from the
// engine: every member cut into 40 cubic sub-elements (more where a load starts
// or ends), each with its elastic and its consistent geometric stiffness
// (P-Δ and P-δ), solved densely and iterated on the axial forces until they
// settle. Member loads act across the member, positive along the engine's
// local y (the direction (−sin, cos) of the member's axis from its higher node
// to its lower one).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace referencia {

struct Nudo {
    double x = 0, y = 0;
    bool fijoX = false, fijoY = false, fijoGiro = false;
    double Fx = 0, Fy = 0, M = 0;
};
// 0 uniform q over the member, 1 point load q at a, 2 uniform q over a..a+c.
struct CargaTramo {
    int tipo = 0;
    double q = 0, a = 0, c = 0;
};
struct Barra {
    int i = 0, j = 0;  // the member runs from the lower node number to the higher
    double EA = 0, EI = 0;
    bool rotulaMenor = false, rotulaMayor = false;
    std::vector<CargaTramo> cargas;
};
struct Resultado {
    std::vector<double> u, v, giro;                // each node's
    std::vector<std::array<double, 21>> momentos;  // each member's at s·L/20 from its lower node
    std::vector<double> compresion;                // each member's
    bool converge = false;
};

namespace detalle {
struct Elemento {
    std::array<int, 6> gdl{};  // global freedoms u1 v1 θ1 u2 v2 θ2
    double l = 0, c = 0, s = 0, EA = 0, EI = 0, w = 0;  // w: uniform load along the standard local y
    double N = 0;                                        // axial force, tension positive
};
using M6 = std::array<std::array<double, 6>, 6>;
inline M6 RigidezLocal(const Elemento& e) {
    const double l = e.l, EI = e.EI, k = e.EA / l, N = e.N;
    M6 K{};
    K[0][0] = K[3][3] = k, K[0][3] = K[3][0] = -k;
    const double a = 12 * EI / (l * l * l) + 6 * N / (5 * l), b = 6 * EI / (l * l) + N / 10;
    const double cc = 4 * EI / l + 2 * N * l / 15, d = 2 * EI / l - N * l / 30;
    K[1][1] = K[4][4] = a, K[1][4] = K[4][1] = -a;
    K[1][2] = K[2][1] = K[1][5] = K[5][1] = b;
    K[2][4] = K[4][2] = K[4][5] = K[5][4] = -b;
    K[2][2] = K[5][5] = cc;
    K[2][5] = K[5][2] = d;
    return K;
}
// Local end forces of the element on the nodes' displacements (forces the nodes put on it).
inline std::array<double, 6> FuerzasLocales(const Elemento& e, const std::vector<double>& x) {
    std::array<double, 6> ug{}, ul{};
    for (int k = 0; k < 6; ++k) ug[k] = e.gdl[k] >= 0 ? x[e.gdl[k]] : 0.0;
    for (int n = 0; n < 2; ++n) {
        ul[3 * n] = e.c * ug[3 * n] + e.s * ug[3 * n + 1];
        ul[3 * n + 1] = -e.s * ug[3 * n] + e.c * ug[3 * n + 1];
        ul[3 * n + 2] = ug[3 * n + 2];
    }
    const M6 K = RigidezLocal(e);
    const double l = e.l, w = e.w;
    const std::array<double, 6> fe{0, w * l / 2, w * l * l / 12, 0, w * l / 2, -w * l * l / 12};
    std::array<double, 6> f{};
    for (int r = 0; r < 6; ++r) {
        for (int k = 0; k < 6; ++k) f[r] += K[r][k] * ul[k];
        f[r] -= fe[r];
    }
    return f;
}
inline std::vector<double> ResuelveDenso(std::vector<double> A, std::vector<double> b, int n) {
    for (int p = 0; p < n; ++p) {
        int f = p;
        for (int r = p + 1; r < n; ++r)
            if (std::fabs(A[size_t(r) * n + p]) > std::fabs(A[size_t(f) * n + p])) f = r;
        if (A[size_t(f) * n + p] == 0) throw std::runtime_error("referencia: sistema singular");
        if (f != p) {
            for (int k = 0; k < n; ++k) std::swap(A[size_t(p) * n + k], A[size_t(f) * n + k]);
            std::swap(b[p], b[f]);
        }
        for (int r = p + 1; r < n; ++r) {
            const double q = A[size_t(r) * n + p] / A[size_t(p) * n + p];
            if (q == 0) continue;
            for (int k = p; k < n; ++k) A[size_t(r) * n + k] -= q * A[size_t(p) * n + k];
            b[r] -= q * b[p];
        }
    }
    std::vector<double> x(n);
    for (int p = n - 1; p >= 0; --p) {
        double v = b[p];
        for (int k = p + 1; k < n; ++k) v -= A[size_t(p) * n + k] * x[k];
        x[p] = v / A[size_t(p) * n + p];
    }
    return x;
}
}  // namespace detalle

namespace detalle {
struct Malla {
    std::vector<double> t;           // abscissas from the lower node
    std::vector<int> primero;        // the element of each gap
    std::array<int, 21> estacion{};  // mesh point of each station
};
struct Puntual {
    int g;
    double fx, fy;
};
struct Modelo {
    int gdl = 0;
    std::vector<Elemento> elementos;
    std::vector<Malla> mallas;
    std::vector<Puntual> puntuales;
    std::vector<char> fijo;
};
inline Modelo Discretiza(const std::vector<Nudo>& nudos, const std::vector<Barra>& barras, int cortes);
// K + Kg of the elements' axial forces, with supports; the loads in b.
inline void Ensambla(const Modelo& m, const std::vector<Nudo>& nudos, std::vector<double>& A, std::vector<double>& b) {
    const int n = m.gdl;
    A.assign(size_t(n) * n, 0.0), b.assign(n, 0.0);
    for (size_t k = 0; k < nudos.size(); ++k) b[3 * k] += nudos[k].Fx, b[3 * k + 1] += nudos[k].Fy, b[3 * k + 2] += nudos[k].M;
    for (const Puntual& p : m.puntuales) b[p.g] += p.fx, b[p.g + 1] += p.fy;
    for (const Elemento& e : m.elementos) {
        const M6 Kl = RigidezLocal(e);
        std::array<std::array<double, 6>, 6> T{};
        for (int q = 0; q < 2; ++q) {
            T[3 * q][3 * q] = e.c, T[3 * q][3 * q + 1] = e.s;
            T[3 * q + 1][3 * q] = -e.s, T[3 * q + 1][3 * q + 1] = e.c;
            T[3 * q + 2][3 * q + 2] = 1;
        }
        const double l = e.l, w = e.w;
        const std::array<double, 6> fe{0, w * l / 2, w * l * l / 12, 0, w * l / 2, -w * l * l / 12};
        for (int p = 0; p < 6; ++p) {
            double fg = 0;
            for (int q = 0; q < 6; ++q) fg += T[q][p] * fe[q];
            b[e.gdl[p]] += fg;
            for (int q = 0; q < 6; ++q) {
                double v = 0;
                for (int i = 0; i < 6; ++i)
                    for (int j = 0; j < 6; ++j) v += T[i][p] * Kl[i][j] * T[j][q];
                A[size_t(e.gdl[p]) * n + e.gdl[q]] += v;
            }
        }
    }
    for (int k = 0; k < n; ++k) {
        if (m.fijo[k]) {
            for (int j = 0; j < n; ++j) A[size_t(k) * n + j] = A[size_t(j) * n + k] = 0;
            A[size_t(k) * n + k] = 1, b[k] = 0;
        } else if (A[size_t(k) * n + k] == 0) {
            A[size_t(k) * n + k] = 1;  // a rotation that no member holds
        }
    }
}
}  // namespace detalle

// Whether the frame is stable under λ times the members' compressions given
// (their elastic and geometric stiffness positive definite).
inline bool Estable(const std::vector<Nudo>& nudos, const std::vector<Barra>& barras, const std::vector<double>& compresion,
                    double lambda, int cortes) {
    using namespace detalle;
    Modelo m = Discretiza(nudos, barras, cortes);
    size_t e = 0;
    for (size_t b = 0; b < m.mallas.size(); ++b)
        for (size_t k = 0; k < m.mallas[b].primero.size(); ++k, ++e) m.elementos[e].N = -lambda * compresion[b];
    std::vector<double> A, rhs;
    Ensambla(m, nudos, A, rhs);
    const int n = m.gdl;
    // Cholesky: every pivot positive.
    for (int p = 0; p < n; ++p) {
        double d = A[size_t(p) * n + p];
        for (int k = 0; k < p; ++k) d -= A[size_t(p) * n + k] * A[size_t(p) * n + k];
        if (!(d > 0)) return false;
        d = std::sqrt(d);
        A[size_t(p) * n + p] = d;
        for (int r = p + 1; r < n; ++r) {
            double v = A[size_t(r) * n + p];
            for (int k = 0; k < p; ++k) v -= A[size_t(r) * n + k] * A[size_t(p) * n + k];
            A[size_t(r) * n + p] = v / d;
        }
    }
    return true;
}

inline detalle::Modelo detalle::Discretiza(const std::vector<Nudo>& nudos, const std::vector<Barra>& barras, int cortes) {
    Modelo modelo;
    int& gdl = modelo.gdl;
    gdl = 3 * static_cast<int>(nudos.size());
    std::vector<Elemento>& elementos = modelo.elementos;
    auto nuevo = [&](int n) {
        const int g = gdl;
        gdl += n;
        return g;
    };
    std::vector<Malla>& mallas = modelo.mallas;
    mallas.resize(barras.size());
    std::vector<Puntual>& puntuales = modelo.puntuales;
    for (size_t m = 0; m < barras.size(); ++m) {
        const Barra& b = barras[m];
        const int a = std::min(b.i, b.j), z = std::max(b.i, b.j);
        const double dx = nudos[z].x - nudos[a].x, dy = nudos[z].y - nudos[a].y, L = std::hypot(dx, dy);
        const double c = dx / L, s = dy / L;
        // The engine's local y: (−sin, cos) of the axis from the higher node to the lower one.
        const double gy[2] = {s, -c};
        Malla& malla = mallas[m];
        for (int k = 0; k <= cortes; ++k) malla.t.push_back(L * k / cortes);
        for (const CargaTramo& q : b.cargas) {
            if (q.tipo == 1 || q.tipo == 2) malla.t.push_back(q.a);
            if (q.tipo == 2) malla.t.push_back(q.a + q.c);
        }
        std::sort(malla.t.begin(), malla.t.end());
        std::vector<double> t;
        for (double v : malla.t)
            if (v >= 0 && v <= L && (t.empty() || v - t.back() > 1e-9 * L)) t.push_back(v);
        t.back() = L;
        malla.t = t;
        for (int e = 0; e <= 20; ++e) {
            const double x = L * e / 20;
            int mejor = 0;
            for (size_t k = 0; k < t.size(); ++k)
                if (std::fabs(t[k] - x) < std::fabs(t[mejor] - x)) mejor = static_cast<int>(k);
            malla.estacion[e] = mejor;
        }
        // Freedoms of the mesh points: the end nodes' (a hinge gives the end its own rotation).
        const int P = static_cast<int>(t.size());
        std::vector<std::array<int, 3>> g(P);
        g[0] = {3 * a, 3 * a + 1, b.rotulaMenor ? nuevo(1) : 3 * a + 2};
        g[P - 1] = {3 * z, 3 * z + 1, b.rotulaMayor ? nuevo(1) : 3 * z + 2};
        for (int k = 1; k + 1 < P; ++k) {
            const int base = nuevo(3);
            g[k] = {base, base + 1, base + 2};
        }
        for (int k = 0; k + 1 < P; ++k) {
            Elemento e;
            e.gdl = {g[k][0], g[k][1], g[k][2], g[k + 1][0], g[k + 1][1], g[k + 1][2]};
            e.l = t[k + 1] - t[k], e.c = c, e.s = s, e.EA = b.EA, e.EI = b.EI;
            const double medio = (t[k] + t[k + 1]) / 2;
            for (const CargaTramo& q : b.cargas)
                if (q.tipo == 0 || (q.tipo == 2 && medio > q.a && medio < q.a + q.c)) e.w -= q.q;  // standard y = −engine's
            malla.primero.push_back(static_cast<int>(elementos.size()));
            elementos.push_back(e);
        }
        for (const CargaTramo& q : b.cargas)
            if (q.tipo == 1) {
                int k = 0;
                for (int p = 0; p < P; ++p)
                    if (std::fabs(t[p] - q.a) < std::fabs(t[k] - q.a)) k = p;
                puntuales.push_back({g[k][0], q.q * gy[0], q.q * gy[1]});
            }
    }
    modelo.fijo.assign(gdl, 0);
    for (size_t k = 0; k < nudos.size(); ++k) {
        modelo.fijo[3 * k] = nudos[k].fijoX, modelo.fijo[3 * k + 1] = nudos[k].fijoY, modelo.fijo[3 * k + 2] = nudos[k].fijoGiro;
    }
    return modelo;
}

inline Resultado Resuelve(const std::vector<Nudo>& nudos, const std::vector<Barra>& barras, int cortes = 40) {
    using namespace detalle;
    Modelo modelo = Discretiza(nudos, barras, cortes);
    std::vector<Elemento>& elementos = modelo.elementos;
    const std::vector<Malla>& mallas = modelo.mallas;
    const int n = modelo.gdl;
    Resultado r;
    std::vector<double> x(n, 0.0);
    for (int iter = 0; iter < 200; ++iter) {
        std::vector<double> A, b;
        Ensambla(modelo, nudos, A, b);
        x = ResuelveDenso(std::move(A), std::move(b), n);
        double cambio = 0, escala = 1e-12;
        for (Elemento& e : elementos) {
            const double N = FuerzasLocales(e, x)[3];
            cambio = std::max(cambio, std::fabs(N - e.N));
            escala = std::max(escala, std::fabs(N));
            e.N = N;
        }
        if (cambio <= 1e-9 * escala) {
            r.converge = true;
            break;
        }
    }
    for (size_t k = 0; k < nudos.size(); ++k) {
        r.u.push_back(x[3 * k]), r.v.push_back(x[3 * k + 1]), r.giro.push_back(x[3 * k + 2]);
    }
    for (size_t m = 0; m < barras.size(); ++m) {
        const Malla& malla = mallas[m];
        std::array<double, 21> M{};
        for (int e = 0; e <= 20; ++e) {
            const int p = malla.estacion[e];
            double suma = 0;
            int cuantos = 0;
            // Sagging positive along the standard local y: −M at an element's start, +M at its end.
            if (p < static_cast<int>(malla.primero.size())) suma -= FuerzasLocales(elementos[malla.primero[p]], x)[2], ++cuantos;
            if (p > 0) suma += FuerzasLocales(elementos[malla.primero[p - 1]], x)[5], ++cuantos;
            M[e] = suma / cuantos;
        }
        r.momentos.push_back(M);
        r.compresion.push_back(-elementos[malla.primero[0]].N);
    }
    return r;
}

}  // namespace referencia
