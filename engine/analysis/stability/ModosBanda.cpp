// The dominant eigenpair of B φ = μ K φ on the band of the plane analysis:
// K factored once, Lanczos in the K inner product (K⁻¹B is self-adjoint there).
#include "engine/analysis/stability/Estabilidad.h"

#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace motor::ModosBanda {

namespace {

constexpr double kApoyoRigido = 1e20;

// The non-zero terms of a symmetric matrix in upper band storage, row by row.
// The band of a frame is mostly zeros (a bar couples two nodes; the band spans
// the numbering's widest gap): on the bench frame, cut for buckling, walking
// the whole band took 42 % of the buckling run, these lists (built and walked) 6 %.
struct Dispersa {
    int n = 0;
    std::vector<int> inicio, columna;  // row i: terms inicio[i] .. inicio[i + 1] − 1
    std::vector<double> valor;
};

Dispersa Comprime(const MATPORW::MatrizBanda& A) {
    Dispersa d;
    d.n = A.neq;
    d.inicio.reserve(static_cast<size_t>(A.neq) + 1);
    for (int i = 0; i < A.neq; ++i) {
        d.inicio.push_back(static_cast<int>(d.valor.size()));
        const int alcance = std::min(A.bw, A.neq - i);
        for (int j = 0; j < alcance; ++j)
            if (const double v = A.K(i, j); v != 0) d.columna.push_back(i + j), d.valor.push_back(v);
    }
    d.inicio.push_back(static_cast<int>(d.valor.size()));
    return d;
}

// y = A x, A symmetric, its upper terms in `A`.
void Producto(const Dispersa& A, const std::vector<double>& x, std::vector<double>& y) {
    y.assign(static_cast<size_t>(A.n), 0.0);
    for (int i = 0; i < A.n; ++i) {
        const double xi = x[i];
        double s = 0;
        for (int t = A.inicio[i]; t < A.inicio[i + 1]; ++t) {
            const int j = A.columna[t];
            s += A.valor[t] * x[j];
            if (j != i) y[j] += A.valor[t] * xi;
        }
        y[i] += s;
    }
}

double Punto(const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

// Eigenvalues and vectors of a small symmetric matrix by cyclic Jacobi rotations.
// Columns of V are the vectors.
void Jacobi(std::vector<std::vector<double>>& A, std::vector<std::vector<double>>& V) {
    const int n = static_cast<int>(A.size());
    V.assign(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) V[i][i] = 1;
    for (int barrido = 0; barrido < 100; ++barrido) {
        double fuera = 0, total = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) (i == j ? total : fuera) += A[i][j] * A[i][j];
        if (fuera <= 1e-30 * (total + fuera) || fuera == 0) return;
        for (int p = 0; p < n - 1; ++p)
            for (int q = p + 1; q < n; ++q) {
                if (A[p][q] == 0) continue;
                const double theta = (A[q][q] - A[p][p]) / (2 * A[p][q]);
                const double t = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double co = 1 / std::sqrt(t * t + 1), si = t * co;
                for (int k = 0; k < n; ++k) {
                    const double akp = A[k][p], akq = A[k][q];
                    A[k][p] = co * akp - si * akq;
                    A[k][q] = si * akp + co * akq;
                }
                for (int k = 0; k < n; ++k) {
                    const double apk = A[p][k], aqk = A[q][k];
                    A[p][k] = co * apk - si * aqk;
                    A[q][k] = si * apk + co * aqk;
                }
                for (int k = 0; k < n; ++k) {
                    const double vkp = V[k][p], vkq = V[k][q];
                    V[k][p] = co * vkp - si * vkq;
                    V[k][q] = si * vkp + co * vkq;
                }
            }
    }
}

// A reproducible start: every free freedom gets its own value in (-1, 1), so
// that no mode is orthogonal to it by the symmetry of the frame.
std::vector<double> Arranque(const std::vector<char>& coaccionado) {
    std::vector<double> x(coaccionado.size(), 0.0);
    uint64_t s = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < x.size(); ++i) {
        s += 0x9E3779B97F4A7C15ull;
        uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        if (!coaccionado[i]) x[i] = 2.0 * (static_cast<double>(z >> 11) / 9007199254740992.0) - 1.0;
    }
    return x;
}

}  // namespace

int Rigidez::Libres() const {
    return static_cast<int>(std::count(coaccionado.begin(), coaccionado.end(), 0));
}

bool IniciaEtapa(ContextoTrabajo& c, int letra) {
    FERRISWIN::LEEDISPBBB(c);
    FERRISWIN::LeePornumBBB(c);
    c.FijaExtensionPortico(c.numeroPortico);
    COMMESUP::LEEDATOS1(c);
    const DatosGenerales& g = c.generales;
    analisis_plano::MuestraProgreso(c, "PROGRAMA 2. CICLO DE CALCULO " + TextoImpresion(g.DD[7], 7));
    return g.MODOCALCULO < 1 && !LISTADOSPORTICO::OpcionesListado{g.ES[3]}.EsLetra(letra, 'N');
}

ModeloPlano LeeModelo(ContextoTrabajo& c, Etiqueta e) {
    ModeloPlano m;
    const int n0 = c.generales.Barras(), n1 = c.generales.Nudos();
    m.nudos = Tradpor2::TablasNudosVacias(n1);
    FERRISWIN::Leenudos1(c, m.nudos);
    m.barras = analisis_plano::LeeBarras(c.Ruta(FicheroTrabajo::BARRAS), n0, e);
    for (auto& b : m.barras) VECPORW::CorrigeRefuerzos(b);
    m.numeroCombinaciones = std::clamp<int>(COMMESUP::Leecombi(c, m.combinaciones), 0, kRanurasHipotesis);
    return m;
}

std::string TextoSingular(int ecuacion) {
    return ECUPORW::TextoMecanismo(ecuacion) + " No se analizan el pandeo ni los modos de vibración.";
}

MATPORW::MatrizBanda EnsamblaRigidez(ContextoTrabajo& c, const TablasNudos& nudos,
                                     const std::vector<RegistroBarra>& barras, const std::vector<int>& orden) {
    // The general data keep the analysis's band figures and node count: the
    // assembly takes the count of these tables (a mesh may hold inner nodes).
    const float D = c.generales.D, D1 = c.generales.D1, N1 = c.generales.N1;
    c.generales.N1 = static_cast<float>(orden.size());
    MATPORW::MatrizBanda K = MATPORW::Ensambla(c, nudos, barras, orden);
    c.generales.D = D, c.generales.D1 = D1, c.generales.N1 = N1;
    return K;
}

Rigidez FactorizaRigidez(ContextoTrabajo& c, const TablasNudos& nudos, const std::vector<RegistroBarra>& barras,
                         const std::vector<int>& orden) {
    Rigidez k;
    k.orden = orden;
    k.K = EnsamblaRigidez(c, nudos, barras, orden);
    k.coaccionado.assign(static_cast<size_t>(k.K.neq), 0);
    for (int i = 0; i < k.K.neq; ++i) k.coaccionado[i] = k.K.K(i, 0) >= kApoyoRigido;
    k.factor = k.K;
    const ECUPORW::ResultadoSolucion r = ECUPORW::Factoriza(k.factor);
    if (r.mecanismo) {
        k.singular = true;
        const int posicion = r.ecuacion / 3;
        for (size_t n = 0; n < orden.size(); ++n)
            if (orden[n] == posicion) k.ecuacion = 3 * static_cast<int>(n) + r.ecuacion % 3;
    }
    return k;
}

MATPORW::MatrizBanda BandaVacia(const Rigidez& k) {
    MATPORW::MatrizBanda B;
    B.neq = k.K.neq;
    B.bw = k.K.bw;
    B.a.assign(k.K.a.size(), 0.0);
    return B;
}

void SumaBloque(MATPORW::MatrizBanda& B, const std::vector<int>& orden, int menor, int mayor, const Bloque6& b) {
    const int ec[6] = {3 * orden[menor], 3 * orden[menor] + 1, 3 * orden[menor] + 2,
                       3 * orden[mayor], 3 * orden[mayor] + 1, 3 * orden[mayor] + 2};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            if (ec[j] >= ec[i] && b[i][j] != 0) B.K(ec[i], ec[j] - ec[i]) += b[i][j];
}

// Lanczos on A = K⁻¹B in the K inner product <x, y> = xᵀ K y, restrained freedoms held at 0:
// α_j = q_jᵀ K A q_j = q_jᵀ B q_j, r_j = A q_j − α_j q_j − β_{j−1} q_{j−1}, β_j = |r_j|_K.
ModoDominante Dominante(const Rigidez& k, const MATPORW::MatrizBanda& B, const Ajustes& a) {
    ModoDominante res;
    const int n = k.K.neq;
    res.modo.assign(static_cast<size_t>(n), 0.0);
    if (k.singular) return res;
    const std::vector<char>& fijo = k.coaccionado;
    bool hayB = false;
    for (int i = 0; i < n && !hayB; ++i) {
        if (fijo[i]) continue;
        const int alcance = std::min(B.bw, n - i);
        for (int j = 0; j < alcance && !hayB; ++j) hayB = B.K(i, j) != 0 && !fijo[i + j];
    }
    if (!hayB || k.Libres() == 0) {
        res.nulo = true;
        res.convergido = true;
        return res;
    }
    const Dispersa Kd = Comprime(k.K), Bd = Comprime(B);
    std::vector<double> tmp;
    auto aplicaA = [&](const std::vector<double>& x, std::vector<double>& y) {
        Producto(Bd, x, y);
        for (int i = 0; i < n; ++i)
            if (fijo[i]) y[i] = 0;
        ECUPORW::Sustituye(k.factor, y.data(), 1);
        for (int i = 0; i < n; ++i)
            if (fijo[i]) y[i] = 0;
    };
    auto normaK = [&](const std::vector<double>& x) {
        Producto(Kd, x, tmp);
        return std::sqrt(std::max(0.0, Punto(x, tmp)));
    };

    std::vector<double> r, inicio = Arranque(fijo);
    if (a.inicio && a.inicio->size() == inicio.size()) {
        double mayor = 0;
        for (size_t i = 0; i < inicio.size(); ++i)
            if (!fijo[i]) mayor = std::max(mayor, std::fabs((*a.inicio)[i]));
        if (mayor > 0 && std::isfinite(mayor))
            for (size_t i = 0; i < inicio.size(); ++i)
                if (!fijo[i]) inicio[i] = (*a.inicio)[i] / mayor + 1e-3 * inicio[i];
    }
    aplicaA(inicio, r);  // into the range of A: null directions of B drop out
    const int pasosMax = std::max(1, std::min(a.pasosPorCiclo, k.Libres()));
    std::vector<double> x(static_cast<size_t>(n), 0.0);
    double theta = 0;
    for (int ciclo = 0; ciclo < a.ciclos; ++ciclo) {
        double beta = normaK(r);
        if (!(beta > 0) || !std::isfinite(beta)) {
            // The start lies in the null space of B: no eigenvalue but 0 on the free freedoms.
            if (ciclo == 0) {
                res.nulo = true;
                res.convergido = true;
                return res;
            }
            break;
        }
        std::vector<std::vector<double>> Q, KQ;
        std::vector<double> alfa, betas;
        std::vector<double> w;
        bool listo = false;
        double escala = 0;
        for (int j = 0; j < pasosMax; ++j) {
            std::vector<double> q(r);
            for (double& v : q) v /= beta;
            Producto(Kd, q, tmp);
            Q.push_back(q);
            KQ.push_back(tmp);
            aplicaA(q, w);
            ++res.pasos;
            const double al = Punto(KQ.back(), w);
            alfa.push_back(al);
            escala = std::max(escala, std::fabs(al));
            r = w;
            for (int i = 0; i < n; ++i) r[i] -= al * q[i];
            if (j > 0)
                for (int i = 0; i < n; ++i) r[i] -= beta * Q[j - 1][i];
            for (int vuelta = 0; vuelta < 2; ++vuelta)
                for (size_t m = 0; m < Q.size(); ++m) {
                    const double h = Punto(KQ[m], r);
                    for (int i = 0; i < n; ++i) r[i] -= h * Q[m][i];
                }
            beta = normaK(r);
            betas.push_back(beta);

            // Ritz values of the tridiagonal T_j, looked at every few steps.
            const int m = j + 1;
            const bool agotado = beta <= 1e-14 * escala || m == pasosMax;
            if (m % 5 != 0 && m > 3 && !agotado) continue;
            std::vector<std::vector<double>> T(m, std::vector<double>(m, 0.0)), V;
            for (int i = 0; i < m; ++i) {
                T[i][i] = alfa[i];
                if (i + 1 < m) T[i][i + 1] = T[i + 1][i] = betas[i];
            }
            Jacobi(T, V);
            int mayor = 0;
            for (int i = 1; i < m; ++i)
                if (T[i][i] > T[mayor][mayor]) mayor = i;
            theta = T[mayor][mayor];
            const double estimacion = std::fabs(beta * V[m - 1][mayor]);
            if (estimacion <= a.tolerancia * std::fabs(theta) || agotado) {
                std::fill(x.begin(), x.end(), 0.0);
                for (int i = 0; i < m; ++i)
                    for (int e = 0; e < n; ++e) x[e] += V[i][mayor] * Q[i][e];
                listo = estimacion <= a.tolerancia * std::fabs(theta) || beta <= 1e-14 * escala;
                break;
            }
        }
        if (!(theta > 0)) {
            res.nulo = true;
            res.convergido = true;
            return res;
        }
        // The true residual decides: |A x − θ x|_K ≤ tol·θ·|x|_K.
        aplicaA(x, w);
        std::vector<double> d(w);
        for (int i = 0; i < n; ++i) d[i] -= theta * x[i];
        const double nx = normaK(x);
        if (listo && normaK(d) <= std::sqrt(a.tolerancia) * theta * nx) {
            res.convergido = true;
            break;
        }
        r = x;  // restart on the Ritz vector
    }
    res.mu = theta;
    res.banda = x;
    for (size_t n1 = 0; n1 < k.orden.size(); ++n1)
        for (int d = 0; d < 3; ++d) res.modo[3 * n1 + d] = x[3 * static_cast<size_t>(k.orden[n1]) + d];
    return res;
}

}  // namespace motor::ModosBanda
