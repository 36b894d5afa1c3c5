// Stage "VECVC": the runway beam by the displacement method, its span forces,
// deflection and reactions.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/loads/runways/TIPVC13W.h"
#include "engine/loads/runways/TIPVC45W.h"
#include "engine/loads/runways/TIPVC6W.h"
#include "engine/loads/runways/VIGCAR.h"
#include "engine/comun/SIMPLIF.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace motor {
namespace VIGCAR {

using namespace VIGCAWIN;
using namespace LISTADOSPORTICO;

namespace {

constexpr double kApoyo = 1e20;
constexpr int NHmax = static_cast<int>(kHipotesisVC);
// The rows of VCMOMEN1 and VCMOMENT the girder stages check: the envelope's.
constexpr int kFilasEnvolvente = 4;

struct Barra {
    int i = 0, j = 0;
    double EA = 0, EI = 0, L = 0, s = 0, c = 0;
};

Barra LeeBarra(const Valores& v, int b) {
    Barra r;
    const double codigo = V(v, 7 * b);
    r.i = static_cast<int>(std::floor(codigo));
    r.j = static_cast<int>(std::floor(1000 * (codigo - r.i) + 0.1));
    r.EA = V(v, 7 * b + 1);
    r.EI = V(v, 7 * b + 2);
    r.L = V(v, 7 * b + 3);
    r.s = V(v, 7 * b + 4);
    r.c = V(v, 7 * b + 5);
    return r;
}

struct Carga {
    int barra = 0, hipotesis = 0;  // hypothesis index from 0
    bool puntual = false;
    double P = 0, alfa = 0, a = 0;
};

// code = bar + hypothesis/100 + kind/1000 as a single.
Carga LeeCarga(const Valores& v, int k) {
    Carga r;
    const double x = static_cast<float>(V(v, 5 * k));
    r.barra = static_cast<int>(std::floor(x));
    r.hipotesis = static_cast<int>(std::floor(100 * (x - std::floor(x)) + 0.051)) - 1;
    const int clase = static_cast<int>(std::floor(10 * (100 * x - std::floor(100 * x + 0.001)) + 0.1));
    r.puntual = clase != 0;
    r.P = V(v, 5 * k + 1);
    r.alfa = V(v, 5 * k + 2) * 0.0174532925;
    r.a = V(v, 5 * k + 3);
    return r;
}

[[noreturn]] void FueraDeRango(int linea) { throw ErrorMotor("VECVC", CodigoError::FueraDeRango, linea); }

struct Cuentas {
    int NB, NN, NH, ultima;
};
Cuentas LeeCuentas(const Valores& celdas) {
    Cuentas k{static_cast<int>(V(celdas, 1)), static_cast<int>(V(celdas, 2)), static_cast<int>(V(celdas, 4)),
              static_cast<int>(V(celdas, 5))};
    if (k.NB < 1 || k.NB > kBarrasVC) FueraDeRango(1);
    if (k.NN < 2 || 3 * k.NN > static_cast<int>(kGradosVC) || 6 * k.NN > static_cast<int>(kValoresNudos)) FueraDeRango(2);
    if (k.NH < 1 || k.NH > NHmax) FueraDeRango(4);
    if (k.ultima < -1 || k.ultima >= kCargasVC) FueraDeRango(5);
    return k;
}

}  // namespace

double Coeficiente(int c, int h) { return h == 0 || (c < NHmax - 1 && h == c + 1) ? 1.5 : 0.0; }

Analisis Analiza(const ModeloViga& m) {
    const Cuentas k = LeeCuentas(m.celdas);
    Analisis r;
    r.barras.assign(static_cast<size_t>(k.NB), EsfuerzosBarra{});
    std::vector<Barra> barras;
    for (int b = 0; b < k.NB; ++b) {
        Barra x = LeeBarra(m.barras, b);
        if (x.i < 0 || x.j <= x.i || x.j >= k.NN || !(x.L > 0) || !(x.EI > 0) || !(x.EA > 0)) FueraDeRango(10 + b);
        barras.push_back(x);
        r.semibanda = std::max(r.semibanda, x.j - x.i);
    }

    // Fixed-end forces per load case (a point load P at a, b = L − a; a uniform load over the bar).
    for (int q = 0; q <= k.ultima; ++q) {
        const Carga w = LeeCarga(m.cargas, q);
        if (w.barra < 0 || w.barra >= k.NB || w.hipotesis < 0 || w.hipotesis >= k.NH) FueraDeRango(20);
        const double L = barras[w.barra].L;
        const double Pc = w.P * std::cos(w.alfa), Ps = w.P * std::sin(w.alfa);
        EsfuerzosBarra& e = r.barras[w.barra];
        const int h = w.hipotesis;
        if (w.puntual) {
            const double a = w.a, b = L - a;
            const double NA = Ps * b / L, VA = Pc * b * b * (L + 2 * a) / (L * L * L);
            e.NA[h] += NA;
            e.VA[h] += VA;
            e.MA[h] += -Pc * a * b * b / (L * L);
            e.NB[h] += NA - Ps;
            e.VB[h] += VA - Pc;
            e.MB[h] += Pc * a * a * b / (L * L);
        } else {
            e.NA[h] += Ps * L / 2;
            e.VA[h] += Pc * L / 2;
            e.MA[h] += -Pc * L * L / 12;
            e.NB[h] -= Ps * L / 2;
            e.VB[h] -= Pc * L / 2;
            e.MB[h] += Pc * L * L / 12;
        }
    }

    // Node loads: the fixed-end forces turned to global axes, reversed.
    const int neq = 3 * k.NN;
    std::vector<std::vector<double>> cargas(static_cast<size_t>(k.NH), std::vector<double>(static_cast<size_t>(neq), 0.0));
    for (int b = 0; b < k.NB; ++b) {
        const Barra& x = barras[b];
        const EsfuerzosBarra& e = r.barras[b];
        for (int h = 0; h < k.NH; ++h) {
            auto& f = cargas[h];
            f[3 * x.i] += x.c * e.NA[h] - x.s * e.VA[h];
            f[3 * x.i + 1] += x.c * e.VA[h] + x.s * e.NA[h];
            f[3 * x.i + 2] += e.MA[h];
            f[3 * x.j] += x.s * e.VB[h] - x.c * e.NB[h];
            f[3 * x.j + 1] += -(x.c * e.VB[h] + x.s * e.NB[h]);
            f[3 * x.j + 2] += e.MB[h];
        }
    }

    // Stiffness in band storage (upper band row by row), every bar's block added.
    MATPORW::MatrizBanda K;
    K.neq = neq;
    K.bw = 3 * (1 + r.semibanda);
    K.a.assign(static_cast<size_t>(neq) * K.bw, 0.0);
    auto suma = [&](int f, int col, double v) {
        if (col < f) std::swap(f, col);
        K.K(f, col - f) += v;
    };
    for (const Barra& x : barras) {
        const double A = x.EA, I = x.EI, L = x.L, s = x.s, c = x.c;
        const double L2 = L * L, L3 = L2 * L;
        const int ui = 3 * x.i, vi = ui + 1, ti = ui + 2, uj = 3 * x.j, vj = uj + 1, tj = uj + 2;
        const double kuu = A * c * c / L + 12 * I * s * s / L3, kuv = s * c * (A / L - 12 * I / L3);
        const double kvv = A * s * s / L + 12 * I * c * c / L3;
        for (auto [u, v, t, signo] : {std::tuple{ui, vi, ti, 1.0}, std::tuple{uj, vj, tj, -1.0}}) {
            suma(u, u, kuu);
            suma(u, v, kuv);
            suma(u, t, signo * 6 * I * s / L2);
            suma(v, v, kvv);
            suma(v, t, -signo * 6 * I * c / L2);
            suma(t, t, 4 * I / L);
        }
        suma(ui, uj, -kuu);
        suma(ui, vj, -kuv);
        suma(ui, tj, 6 * I * s / L2);
        suma(vi, uj, -kuv);
        suma(vi, vj, -kvv);
        suma(vi, tj, -6 * I * c / L2);
        suma(ti, uj, -6 * I * s / L2);
        suma(ti, vj, 6 * I * c / L2);
        suma(ti, tj, 2 * I / L);
    }
    // Supports: hundreds x, tens y, units rotation; 1 fixed, 0 free.
    for (int n = 0; n < k.NN; ++n) {
        const int codigo = static_cast<int>(std::lround(V(m.nudos, 6 * n + 2)));
        const int digitos[3] = {codigo / 100 % 10, codigo / 10 % 10, codigo % 10};
        for (int g = 0; g < 3; ++g) {
            if (digitos[g] == 1) K.K(3 * n + g, 0) = kApoyo;
            else if (digitos[g] != 0)
                ErrorDato("el apoyo del nudo " + std::to_string(n + 1) + " (código " + std::to_string(codigo) +
                          ") no es fijo ni libre: la viga carril no admite apoyos elásticos.");
        }
    }

    r.u = cargas;
    const ECUPORW::ResultadoSolucion sol = ECUPORW::Resuelve(K, r.u);
    if (sol.mecanismo) ErrorDato("la viga carril es un mecanismo: " + ECUPORW::TextoMecanismo(sol.ecuacion) + ".");
    r.errorEquilibrio = sol.errorEquilibrio;

    // Member end forces: stiffness times the end displacements less the fixed-end values.
    for (int b = 0; b < k.NB; ++b) {
        const Barra& x = barras[b];
        EsfuerzosBarra& e = r.barras[b];
        const double EI = x.EI, L = x.L;
        for (int h = 0; h < k.NH; ++h) {
            const auto& u = r.u[h];
            const double wi = u[3 * x.i + 1] * x.c - u[3 * x.i] * x.s, wj = u[3 * x.j + 1] * x.c - u[3 * x.j] * x.s;
            const double ti = u[3 * x.i + 2], tj = u[3 * x.j + 2];
            const double V = 12 * EI / (L * L * L) * (wi - wj) - 6 * EI / (L * L) * (ti + tj);
            e.VA[h] = V - e.VA[h];
            e.MA[h] = -6 * EI / (L * L) * wi + 4 * EI / L * ti + 6 * EI / (L * L) * wj + 2 * EI / L * tj - e.MA[h];
            e.VB[h] = V - e.VB[h];
            e.MB[h] = -6 * EI / (L * L) * wi + 2 * EI / L * ti + 6 * EI / (L * L) * wj + 4 * EI / L * tj - e.MB[h];
        }
    }
    return r;
}

namespace {

// Moment and shear of load case h at xs of a bar, the loads before xs taken from
// its start (a wheel at xs itself enters from just past it).
std::pair<double, double> EsfuerzosEn(const ModeloViga& m, const Analisis& a, int barra, int ultima, int h, double xs,
                                      double L) {
    double M0 = 0, V0 = 0;
    for (int q = 0; q <= ultima; ++q) {
        const Carga w = LeeCarga(m.cargas, q);
        if (w.barra != barra || w.hipotesis != h) continue;
        const double P = w.P * std::cos(w.alfa);
        if (!w.puntual) {
            M0 -= P * xs * xs / 2;
            V0 += P * xs;
        } else if (xs > w.a + 1e-6 * L) {
            M0 -= P * (xs - w.a);
            V0 += P;
        }
    }
    const EsfuerzosBarra& e = a.barras[barra];
    return {M0 - e.MA[h] - e.VA[h] * xs, V0 + e.VA[h]};
}

}  // namespace

SeccionesVano Secciones(const ModeloViga& m, const Analisis& a, int barra) {
    const Cuentas k = LeeCuentas(m.celdas);
    const Barra x = LeeBarra(m.barras, barra);
    SeccionesVano s;
    s.L = x.L;
    s.EI = x.EI;
    s.M.assign(static_cast<size_t>(k.NH), {});
    s.V.assign(static_cast<size_t>(k.NH), {});
    for (int h = 0; h < k.NH; ++h)
        for (int j = 0; j < 11; ++j) {
            const auto [M, V] = EsfuerzosEn(m, a, barra, k.ultima, h, j * x.L / 10, x.L);
            s.M[h][j] = M;
            s.V[h][j] = V;
        }
    return s;
}

namespace {

// The beam under its own weight (case 0) and the wheel pair (case 1) with the
// first wheel at x1: the pair in either order, a wheel past either end of the
// girder off it (on the next girder of the runway).
struct Posicion {
    ModeloViga m;
    Analisis a;
    std::array<double, 2> ruedas{};  // wheel places from the beam's start
    int orden = 0;                   // 0: the heavier wheel at x1, toward the start; 1: the lighter one
};

class Tren {
public:
    explicit Tren(const ModeloViga& m) : base_(m) {
        const Cuentas k = LeeCuentas(m.celdas);
        L_ = LeeBarra(m.barras, 0).L;
        largo_ = k.NB * L_;
        separacion_ = V(m.celdas, 81);
        for (int q = 0; q <= k.ultima; ++q) {
            const Carga w = LeeCarga(m.cargas, q);
            if (w.hipotesis == 0) propias_.push_back(q);
            else if (w.hipotesis == 1 && w.puntual) P_.push_back(w.P);
        }
        // The first crane step carries the pair, heavier wheel first.
        if (P_.size() != 2 || static_cast<int>(propias_.size()) + 2 > kCargasVC) FueraDeRango(20);
    }
    double Largo() const { return largo_; }
    double Separacion() const { return separacion_; }
    double L() const { return L_; }
    // The places of the first wheel while a wheel is on the girder.
    double Primera() const { return -separacion_; }
    double Ultima() const { return largo_; }
    // The orders that differ: equal wheels need one.
    int Ordenes() const { return P_[0] == P_[1] ? 1 : 2; }
    Posicion En(double x1, int orden) const {
        Posicion p{base_, {}, {x1, x1 + separacion_}, orden};
        ModeloViga& m = p.m;
        m.cargas.assign(kValoresCargas, 0.0);
        int n = 0;
        for (int q : propias_) {
            std::copy_n(base_.cargas.begin() + 5 * q, 5, m.cargas.begin() + 5 * n);
            ++n;
        }
        const double tolerancia = 1e-9 * L_;
        for (int r = 0; r < 2; ++r) {
            const double x = p.ruedas[r];
            if (x < -tolerancia || x > largo_ + tolerancia) continue;
            const auto [b, d] = Tramo(std::clamp(x, 0.0, largo_), L_);
            m.cargas[5 * n] = static_cast<float>(b + 0.02 + 0.001);
            m.cargas[5 * n + 1] = P_[orden == 0 ? r : 1 - r];
            m.cargas[5 * n + 3] = d;
            ++n;
        }
        m.celdas[3] = m.celdas[4] = 2;
        m.celdas[5] = n - 1;
        p.a = Analiza(m);
        return p;
    }
    // Factored moment and shear at xs of a bar: 1.5 on both cases; and the wheels' own, unfactored.
    struct EsfuerzosSeccion {
        double M = 0, V = 0, Mq = 0, Vq = 0, Mg = 0;
    };
    EsfuerzosSeccion EnSeccion(const Posicion& p, int barra, double xs) const {
        const int ultima = static_cast<int>(V(p.m.celdas, 5));
        const auto [Mg, Vg] = EsfuerzosEn(p.m, p.a, barra, ultima, 0, xs, L_);
        const auto [Mq, Vq] = EsfuerzosEn(p.m, p.a, barra, ultima, 1, xs, L_);
        return {Coeficiente(0, 0) * Mg + Coeficiente(0, 1) * Mq, Coeficiente(0, 0) * Vg + Coeficiente(0, 1) * Vq, Mq, Vq, Mg};
    }
    std::pair<double, double> Esfuerzos(const Posicion& p, int barra, double xs) const {
        const EsfuerzosSeccion e = EnSeccion(p, barra, xs);
        return {e.M, e.V};
    }
    // The places of the first wheel looked at: every hundredth of a span while a
    // wheel is on the girder, and each place where a wheel reaches a support or a
    // tenth of a span, with the places just before and after.
    std::vector<double> Lugares() const {
        std::vector<double> x;
        const double h = L_ / 100;
        const int desde = static_cast<int>(std::floor(Primera() / h + 1e-9)), hasta = static_cast<int>(std::ceil(Ultima() / h - 1e-9));
        for (int i = desde; i <= hasta; ++i) x.push_back(std::clamp(i * h, Primera(), Ultima()));
        const double d = 1e-5 * L_;
        for (int s = 0; s * L_ / 10 <= largo_ + d; ++s)
            for (double w : {s * L_ / 10, s * L_ / 10 - separacion_})
                for (double e : {-d, 0.0, d})
                    if (w + e >= Primera() && w + e <= Ultima()) x.push_back(w + e);
        std::sort(x.begin(), x.end());
        return x;
    }

private:
    const ModeloViga& base_;
    double L_ = 0, largo_ = 0, separacion_ = 0;
    std::vector<int> propias_;
    std::vector<double> P_;
};

// The largest factored moment of a bar in one position: under a wheel, or
// where the shear, linear between loads, changes sign; and its place.
std::pair<double, double> MomentoMayor(const Tren& t, const Posicion& p, int barra) {
    const double L = t.L(), inicio = barra * L;
    std::vector<double> puntos{0, L};
    for (double r : p.ruedas)
        if (r - inicio > 0 && r - inicio < L) puntos.push_back(r - inicio);
    std::sort(puntos.begin(), puntos.end());
    std::pair<double, double> mayor{-1e30, 0};
    auto mira = [&](double xs) {
        const double M = t.Esfuerzos(p, barra, xs).first;
        if (M > mayor.first) mayor = {M, xs};
    };
    for (size_t i = 0; i < puntos.size(); ++i) {
        mira(puntos[i]);
        if (i + 1 == puntos.size() || puntos[i + 1] - puntos[i] < 1e-9 * L) continue;
        const double a = puntos[i], b = puntos[i + 1], d = 1e-7 * L;
        const double Va = t.Esfuerzos(p, barra, a + d).second, Vb = t.Esfuerzos(p, barra, b - d).second;
        if ((Va > 0) != (Vb > 0)) mira(a + d + (b - a - 2 * d) * Va / (Va - Vb));
    }
    return mayor;
}

// Golden-section search of the largest f(x1) within h of x0 (f smooth between
// the places where a wheel passes a support, which are on the grid already).
template <class F> std::pair<double, double> Afina(const Tren& t, double x0, double h, F f) {
    double a = std::max(t.Primera(), x0 - h), b = std::min(t.Ultima(), x0 + h);
    const double r = (std::sqrt(5.0) - 1) / 2;
    double c = b - r * (b - a), d = a + r * (b - a), fc = f(c), fd = f(d);
    for (int i = 0; i < 40 && b - a > 1e-7 * t.L(); ++i) {
        if (fc >= fd) b = d, d = c, fd = fc, c = b - r * (b - a), fc = f(c);
        else a = c, c = d, fc = fd, d = a + r * (b - a), fd = f(d);
    }
    const double x = fc >= fd ? c : d;
    return {x, std::max(fc, fd)};
}

// A place of the pair: the first wheel's and the order.
struct Lugar {
    double x1 = 0;
    int orden = 0;
};

}  // namespace

ExtremosVano Extremos(const ModeloViga& m, int barra) {
    const Tren t(m);
    const double L = t.L();
    ExtremosVano e;
    e.Mmax = -1e30, e.Minicio = e.Mfin = e.Vinicio = 1e30, e.Vfin = -1e30;
    for (FilaEnvolvente& f : e.filas) {
        f.M.fill(0);
        f.V.fill(0);
        f.Mq.fill(0);
        f.Vq.fill(0);
    }
    std::array<std::array<bool, 11>, 4> visto{};
    Lugar lMmax, lMinicio, lMfin;
    const double EI = LeeBarra(m.barras, barra).EI;
    double Dg = 0, Dq = 0;  // mid-span deflections of the own weight and of the worst place of the pair
    for (int orden = 0; orden < t.Ordenes(); ++orden)
        for (double x1 : t.Lugares()) {
            const Posicion p = t.En(x1, orden);
            const auto [M, x] = MomentoMayor(t, p, barra);
            if (M > e.Mmax) e.Mmax = M, e.x = x, e.ordenMmax = orden, lMmax = {x1, orden};
            std::array<double, 11> Mg{}, Mq{};
            for (int j = 0; j <= 10; ++j) {
                const Tren::EsfuerzosSeccion s = t.EnSeccion(p, barra, j * L / 10);
                Mg[j] = s.Mg, Mq[j] = s.Mq;
                // Rows: largest and least moment, largest and least shear, each with what goes with it.
                const double clave[4] = {s.M, -s.M, s.V, -s.V};
                for (int f = 0; f < 4; ++f) {
                    FilaEnvolvente& fila = e.filas[f];
                    const double actual = f == 0 ? fila.M[j] : f == 1 ? -fila.M[j] : f == 2 ? fila.V[j] : -fila.V[j];
                    if (!visto[f][j] || clave[f] > actual) {
                        visto[f][j] = true;
                        fila.M[j] = s.M, fila.V[j] = s.V, fila.Mq[j] = s.Mq, fila.Vq[j] = s.Vq;
                    }
                }
                if (j == 0) {
                    if (s.M < e.Minicio) e.Minicio = s.M, lMinicio = {x1, orden};
                    e.Vinicio = std::min(e.Vinicio, s.V);
                }
                if (j == 10) {
                    if (s.M < e.Mfin) e.Mfin = s.M, lMfin = {x1, orden};
                    e.Vfin = std::max(e.Vfin, s.V);
                }
            }
            Dg = FlechaCentro(Mg, L, EI);
            Dq = std::max(Dq, FlechaCentro(Mq, L, EI));
        }
    e.flecha = Dg + Dq;
    // The moments between the grid's places.
    const double h = L / 100;
    const auto mayor =
        Afina(t, lMmax.x1, h, [&](double x1) { return MomentoMayor(t, t.En(x1, lMmax.orden), barra).first; });
    if (mayor.second > e.Mmax) e.Mmax = mayor.second, e.x = MomentoMayor(t, t.En(mayor.first, lMmax.orden), barra).second;
    e.Minicio = std::min(e.Minicio, -Afina(t, lMinicio.x1, h, [&](double x1) {
                                         return -t.Esfuerzos(t.En(x1, lMinicio.orden), barra, 0).first;
                                     }).second);
    e.Mfin = std::min(e.Mfin, -Afina(t, lMfin.x1, h, [&](double x1) {
                                   return -t.Esfuerzos(t.En(x1, lMfin.orden), barra, L).first;
                               }).second);
    e.ordenes = t.Ordenes();
    return e;
}

double Reaccion(const ModeloViga& m, const Analisis& a, int nudo, int h) {
    const int NB = static_cast<int>(V(m.celdas, 1));
    double R = 0;
    for (int b = 0; b < NB; ++b) {
        const Barra x = LeeBarra(m.barras, b);
        const EsfuerzosBarra& f = a.barras[b];
        if (x.i == nudo) R += x.s * f.NA[h] + x.c * f.VA[h];
        if (x.j == nudo) R -= x.s * f.NB[h] + x.c * f.VB[h];
    }
    return R;
}

ReaccionApoyo Reacciones(const ModeloViga& m, int nudo) {
    const Tren t(m);
    // The own weight's share is the same at every place of the pair.
    double Rg = 0, Rq = -1e30;
    Lugar l;
    for (int orden = 0; orden < t.Ordenes(); ++orden)
        for (double x1 : t.Lugares()) {
            const Posicion p = t.En(x1, orden);
            Rg = Reaccion(p.m, p.a, nudo, 0);
            const double r = Reaccion(p.m, p.a, nudo, 1);
            if (r > Rq) Rq = r, l = {x1, orden};
        }
    // Beside a support of a continuous beam the influence line can rise above its
    // value over it, so the largest reaction may stand with no wheel over a support.
    Rq = std::max(Rq, Afina(t, l.x1, t.L() / 100, [&](double x1) {
                          const Posicion p = t.En(x1, l.orden);
                          return Reaccion(p.m, p.a, nudo, 1);
                      }).second);
    return {Rg + Rq, Rq, l.orden, t.Ordenes()};
}

double FlechaCentro(const std::array<double, 11>& M, double L, double EI) {
    // δ = Σ M·m·Δx/EI with the unit load's m = x/2 on the first half (m).
    double D = 0;
    for (int j = 0; j <= 10; ++j) D += (j <= 5 ? j : 10 - j) * L * L * M[j] / (200 * EI);
    return D;
}


namespace {

// Displayed value: rounded down to hundredths in the listing's force unit; the
// round-off of a zero (a moment over an end support) shows as 0, not −.01.
double R(double F, double v) {
    const double x = F * v * 100;
    return std::fabs(x) < 1e-6 ? 0.0 : std::floor(x) / 100;
}

// Which wheel leads, where the two orders of the pair differ: the heavier one
// ahead when the crane runs toward the beam's start (order 0) or its end.
std::string Delante(int orden, int ordenes) {
    if (ordenes < 2) return {};
    return orden == 0 ? "  (rueda mayor delante, hacia el inicio de la viga)" : "  (rueda mayor delante, hacia el final de la viga)";
}

void EscribeBloques(const ContextoTrabajo& c, FicheroTrabajo f, int b, const std::vector<std::array<double, 11>>& M,
                    const std::vector<std::array<double, 11>>& V) {
    Valores v;
    v.reserve(2 * kHipotesisVC * 11);
    for (const auto* t : {&M, &V})
        for (size_t k = 0; k < kHipotesisVC; ++k)
            for (int j = 0; j < 11; ++j) v.push_back(k < t->size() ? (*t)[k][j] : 0.0);
    Graba(c, f, b, v, "VECVC");
}

}  // namespace

namespace {

// The own weight of the model: the value of its uniform loads of case 0 (t/m).
double PesoPropio(const ModeloViga& m) {
    const int ultima = static_cast<int>(V(m.celdas, 5));
    for (int q = 0; q <= ultima; ++q) {
        const Carga w = LeeCarga(m.cargas, q);
        if (w.hipotesis == 0 && !w.puntual) return w.P;
    }
    return 0;
}

void PonPesoPropio(ModeloViga& m, double g) {
    const int ultima = static_cast<int>(V(m.celdas, 5));
    for (int q = 0; q <= ultima; ++q) {
        const Carga w = LeeCarga(m.cargas, q);
        if (w.hipotesis == 0 && !w.puntual) m.cargas[5 * q + 1] = g;
    }
}

// The heaviest of the girders the girder stages will choose from the forces in the
// work files, over the types asked for (kg/m); 0 when none is asked for or none passes.
double PesoElegido(const ContextoTrabajo& c) {
    const Valores celdas = Lee(c, FicheroTrabajo::VCDATOS1, 0, kCeldasVC, "VECVC");
    auto pide = [&](int tipo) { return V(celdas, 70 + tipo) == 1; };
    if (!pide(1) && !pide(2) && !pide(3) && !pide(4) && !pide(5) && !pide(6)) return 0;
    const float fy = static_cast<float>(V(celdas, 64));
    const TIPVC13W::Esfuerzos E = TIPVC13W::LeeEsfuerzos(c, celdas, "VECVC");
    double G = 0;
    if (pide(1) || pide(2) || pide(3)) {
        const TIPVC13W::Elegidos elegidos = TIPVC13W::Elige(E, fy);
        for (int t = 0; t < 3; ++t)
            if (pide(t + 1) && elegidos[t]) G = std::max(G, TIPVC13W::PesoMetro(t, *elegidos[t]));
    }
    for (const auto& [tipo, primera, ultima] : {std::tuple{4, 0, 14}, std::tuple{5, 15, 26}})
        if (pide(tipo))
            if (const auto x = TIPVC45W::Busca(E, fy, primera, ultima)) G = std::max(G, TIPVC45W::PesoListado(*x));
    if (pide(6))
        if (const auto r = TIPVC6W::Busca(E, celdas, LeeTENSIO0(c), fy)) G = std::max(G, TIPVC6W::PesoListado(r->g));
    return G;
}

// The factored forces of one span and its extremes over every place of the wheel pair.
struct Vano {
    std::vector<std::array<double, 11>> MOM, SH, MT, ST;
    ExtremosVano ext;
};

}  // namespace

std::string VECVC(ContextoTrabajo& c) {
    return EjecutaEtapaViga("VECVC", [&]() -> std::string {
        Etapa e = Inicia(c, "Vigas carril. Programa 2");
        ModeloViga m;
        m.celdas = Lee(c, FicheroTrabajo::VCDATOS1, 0, kCeldasVC, "VECVC");
        m.barras = Lee(c, FicheroTrabajo::VCBAR1, 0, kValoresBarras, "VECVC");
        m.cargas = Lee(c, FicheroTrabajo::VCCARBA1, 0, kValoresCargas, "VECVC");
        m.nudos = Lee(c, FicheroTrabajo::VCNUDOS1, 0, kValoresNudos, "VECVC");
        Valores& celdas = m.celdas;
        const Cuentas k = LeeCuentas(celdas);
        const double empuje = V(celdas, 85), N = V(celdas, 79);
        const int pase = static_cast<int>(V(celdas, 36));

        analisis_plano::MuestraProgreso(c, "Vigas carril. Programa 3");
        analisis_plano::MuestraProgreso(c, "Vigas carril. Programa 4");
        // One file per bar from here on.
        for (int b = 0; b < kBarrasVC; ++b)
            Graba(c, FicheroTrabajo::VCBAR1, b, Valores(m.barras.begin() + 7 * b, m.barras.begin() + 7 * b + 7), "VECVC");

        const int vanos = k.NB < 2 ? 1 : 2;
        Analisis a;
        std::vector<Vano> resultados;
        // The own weight is an estimate until a girder is chosen: while the heaviest girder
        // chosen weighs more than the weight analysed, the beam is analysed again with it and
        // the girders chosen again. The weight analysed only grows, over the tables' finite
        // set of weights, so the loop ends.
        const double estimado = PesoPropio(m);
        for (;;) {
            a = Analiza(m);
            resultados.assign(static_cast<size_t>(vanos), Vano{});
            for (int b = 0; b < vanos; ++b) {
                Vano& r = resultados[b];
                // Every place of the wheel pair along the runway, in both orders, not only the crane
                // steps: the extremes stand under a wheel, and a wheel may have left the girder.
                r.ext = Extremos(m, b);
                celdas[110 + b] = r.ext.flecha * N / LeeBarra(m.barras, b).L;
                // The girder stages check the sections on the envelope's rows, each with the
                // forces of its own place of the pair.
                r.MOM.assign(kFilasEnvolvente, {});
                r.SH = r.MT = r.ST = r.MOM;
                for (int f = 0; f < kFilasEnvolvente; ++f) {
                    const FilaEnvolvente& x = r.ext.filas[f];
                    r.MOM[f] = x.M;
                    r.SH[f] = x.V;
                    if (pase != 2)
                        for (int j = 0; j < 11; ++j) {
                            r.MT[f][j] = Coeficiente(0, 1) * empuje * x.Mq[j];
                            r.ST[f][j] = Coeficiente(0, 1) * empuje * x.Vq[j];
                        }
                }
                // The girder is designed on the first span: its extremes over every place of the pair.
                if (b == 0) {
                    celdas[kCeldaMomentoExtremo] = std::max({r.ext.Mmax, -r.ext.Minicio, -r.ext.Mfin});
                    celdas[kCeldaCortanteExtremo] = std::max(-r.ext.Vinicio, r.ext.Vfin);
                }
                EscribeBloques(c, FicheroTrabajo::VCMOMEN1, b, r.MOM, r.SH);
                if (pase < 2) EscribeBloques(c, FicheroTrabajo::VCMOMENT, b, r.MT, r.ST);
            }
            celdas[6] = kFilasEnvolvente;
            celdas[37] = a.semibanda;
            Graba(c, FicheroTrabajo::VCDATOS1, 0, celdas, "VECVC");
            // The girders are chosen from the files as the girder stages read them.
            const double g = static_cast<float>(PesoElegido(c) / 1000);
            if (g <= PesoPropio(m)) break;
            PonPesoPropio(m, g);
        }
        if (PesoPropio(m) != estimado) Graba(c, FicheroTrabajo::VCCARBA1, 0, m.cargas, "VECVC");

        // End forces of every bar, node displacements.
        for (int b = 0; b < k.NB; ++b) {
            const EsfuerzosBarra& x = a.barras[b];
            Valores v;
            for (const Bloque* t : {&x.NA, &x.VA, &x.MA, &x.NB, &x.VB, &x.MB}) v.insert(v.end(), t->begin(), t->end());
            Graba(c, FicheroTrabajo::VCESFUE1, b, v, "VECVC");
        }
        Valores u(kGradosVC * kHipotesisVC, 0.0);
        for (int g = 0; g < 3 * k.NN; ++g)
            for (int h = 0; h < k.NH; ++h) u[g * kHipotesisVC + h] = a.u[h][g];
        Graba(c, FicheroTrabajo::VCCARNU1, 0, u, "VECVC");

        analisis_plano::MuestraProgreso(c, "Vigas carril. Programa 5");
        const bool lista = V(celdas, 99) == 0 || pase == 2 || V(celdas, 71) == 1 || V(celdas, 72) == 1 ||
                           V(celdas, 73) == 1 || V(celdas, 74) == 1 || V(celdas, 75) == 1;
        const float F = e.FactorFuerza();
        const std::string& u_ = e.UnidadFuerza();
        Saltos(3);
        for (int b = 0; b < vanos && lista; ++b) {
            const Barra x = LeeBarra(m.barras, b);
            const ExtremosVano& ext = resultados[b].ext;
            Saltos(2);
            IMPRESWI::Media();
            TextoEn(12, "Esfuerzos Vano n\xA3mero:" + Str(b + 1));
            Saltos(2);
            const double Mmax = std::max(0.0, ext.Mmax), M0 = ext.Minicio, M10 = ext.Mfin, V0 = ext.Vinicio,
                         V10 = ext.Vfin;
            IMPRESWI::Pequena();
            TextoEn(8, "MOMENTO MAX.:" + Str(R(F, Mmax)) + " " + u_ + "m.  a " + Recorta(Str(std::round(100 * ext.x) / 100)) +
                           " m. del apoyo " + Str(x.i + 1) + Delante(ext.ordenMmax, ext.ordenes));
            Saltos(2);
            if (b == 0) {
                TextoEn(8, "MOMENTO EN EL APOYO ," + Str(x.i + 1) + " : " + Str(R(F, M0)) + " " + u_ + "m.");
                TextoEn(53, "MOMENTO EN EL APOYO ," + Str(x.j + 1) + " : " + Str(R(F, M10)) + " " + u_ + "m.");
                Saltos(2);
                TextoEn(8, "ESF. CORTANTE APOYO ," + Str(x.i + 1) + " :" + Str(R(F, V0)) + " " + u_);
                TextoEn(43, "ESF. CORTANTE APOYO ," + Str(x.j + 1) + " :" + Str(R(F, V10)) + " " + u_);
                IMPRESWI::SaltaLinea();
            } else {
                TextoEn(8, "MOMENTO EN EL APOYO ," + Str(x.i + 1) + " : " + Str(R(F, M0)) + " " + u_ + "m.");
                TextoEn(43, "     ESF. CORTANTE APOYO ," + Str(x.i + 1) + " : " + Str(R(F, V0)) + u_);
                IMPRESWI::SaltaLinea();
            }
        }

        // Reactions of the first two supports, unfactored, over every place of the pair along the
        // runway in both orders: a wheel over the support or beside it.
        analisis_plano::MuestraProgreso(c, "Vigas carril. Programa 6");
        Saltos(2);
        IMPRESWI::Media();
        TextoEn(12, "REACCIONES :");
        Saltos(3);
        for (int n = 0; n < 2; ++n) {
            const ReaccionApoyo r = Reacciones(m, n);
            if (pase == 0) {
                IMPRESWI::Pequena();
                TextoEn(8, "Apoyo n\xA3mero:" + Str(n) + "    " + Str(R(F, std::max(0.0, r.V))) + " " + u_ + "    " +
                               Str(R(F, std::max(0.0, empuje * r.ruedas))) + " " + u_ + ". (empuje transversal)" +
                               Delante(r.orden, r.ordenes));
                IMPRESWI::SaltaLinea();
            }
        }
        IMPRESWI::Pagina(false);
        const std::string ultima = UltimaEtapa(celdas);
        std::string siguiente = ultima;
        if (ultima == "VECVC") {
            IMPRESWI::CierraApartado(kApartado);
            siguiente = EtapaTrasViga(c);
        } else if (V(celdas, 71) == 1 || V(celdas, 72) == 1 || V(celdas, 73) == 1) {
            siguiente = "TIPVC13";
        } else if (V(celdas, 74) == 1 || V(celdas, 75) == 1) {
            siguiente = "TIPVC45";
        }
        IMPRESWI::CierraImpresora();
        return siguiente;
    });
}

}  // namespace VIGCAR
}  // namespace motor
