// Second order with loads along compressed bars: the beam-column's fixed-end
// values, node rotations and force laws, against hand values (the closed forms
// of EI·w'''' + N·w'' = q) and against a sub-element solver written apart.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/VigaColumna.h"
#include "engine/analysis/plane/tests/PlanoPrueba.h"
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/analysis/plane/tests/ReferenciaSubelementos.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

using namespace motor;
using namespace pruebas_plano;
using enum FicheroTrabajo;

namespace {

constexpr double kPi = std::numbers::pi;

// Sections (cm², cm⁴).
struct Perfil {
    float A, I;
};
constexpr Perfil kIPE200{28.5f, 1943}, kHEB200{78.1f, 5696}, kIPE300{53.8f, 8356};
double RigidezFlexion(const Perfil& p) { return 10.0 * kAcero * p.I / 1e8; }
double RigidezAxil(const Perfil& p) { return 10.0 * kAcero * p.A / 1e4; }

class SegundoOrdenCargas : public PlanoPrueba {
protected:
    SegundoOrdenCargas() : PlanoPrueba("segundo_orden_cargas") {}
    // DESPNUDO of the one combination: [node][x, y, rotation].
    std::vector<float> Desplazamientos() {
        int casos = 0;
        std::vector<float> v = Despnudo(casos);
        EXPECT_EQ(casos, 1);
        return v;
    }
    // The moment law of a bar (one combination: its minima are its values).
    std::array<float, 21> Momentos(int barra) {
        const std::array<float, 42> v = Envolvente(MOMEN1, barra);
        std::array<float, 21> m;
        std::copy(v.begin(), v.begin() + 21, m.begin());
        return m;
    }
    static double MaximoAbsoluto(const std::array<float, 21>& m) {
        double r = 0;
        for (float v : m) r = std::max(r, std::fabs(double(v)));
        return r;
    }
};

}  // namespace

// The beam-column's fixed-end values tend to the prismatic bar's as N vanishes,
// and against the closed forms of the uniform and the central point load:
// M = qL²/u²·(1 − (u/2)/tan(u/2)) and M = PL/8·(2(1 − cos(u/2)))/((u/2)·sin(u/2)).
TEST(VigaColumna, EmpotramientoContraFormasCerradas) {
    const double L = 6;
    for (int tipo = 0; tipo <= 5; ++tipo) {
        SCOPED_TRACE(tipo);
        const auto v0 = VECPORW::EmpotramientoPrismatico(tipo, L, 1.5, 2.5, 0.3, 2);
        const auto v = viga_columna::Empotramiento(tipo, L, 1.5, 2.5, 0.3, 2, 1e-4);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], v0[i], 1e-6 * (1 + std::fabs(v0[i]))) << i;
    }
    for (double u : {0.5, 2.0, kPi, 4.0, 5.5}) {
        SCOPED_TRACE(u);
        const double q = 2, P = 3;
        const auto w = viga_columna::Empotramiento(0, L, 0, 0, 0, q, u);
        const double Mq = q * L * L / (u * u) * (1 - (u / 2) / std::tan(u / 2));
        EXPECT_NEAR(-w[2], Mq, 1e-9 * Mq);
        EXPECT_NEAR(w[5], Mq, 1e-9 * Mq);
        EXPECT_NEAR(w[1], q * L / 2, 1e-9);
        const auto p = viga_columna::Empotramiento(1, L, L / 2, 0, 0, P, u);
        const double h = u / 2, Mp = P * L / 8 * 2 * (1 - std::cos(h)) / (h * std::sin(h));
        EXPECT_NEAR(-p[2], Mp, 1e-9 * Mp);
        EXPECT_NEAR(p[5], Mp, 1e-9 * Mp);
        // A hinge at MENOR: the propped beam-column, M2 = qL²·(tan u − u)/(u²·(tan u − u)… ) by the carry-over.
        auto a = w;
        viga_columna::CorrigeArticulacion(1, L, u, a);
        const double t = (u - std::sin(u)) / (std::sin(u) - u * std::cos(u));
        EXPECT_NEAR(a[5], Mq + t * Mq, 1e-9 * Mq);
        EXPECT_EQ(a[2], 0);
        EXPECT_NEAR(a[1] + a[4], w[1] + w[4] + 2 * (1 + t) * w[2] / L, 1e-9);
    }
}

// A fixed-base IPE 200 column 7 m high, its top held (free to turn), under N and
// q = 0.5 t/m along it: the closed forms of the propped beam-column.
TEST_F(SegundoOrdenCargas, ColumnaEmpotradaConCargaRepartida) {
    struct Caso {
        double N, base, vano, giro;
    };
    for (const Caso& k : {Caso{67.2, 4.397, 2.978, 1.467e-2}, Caso{33.6, 3.571, 2.191, 1.097e-2}}) {
        SCOPED_TRACE(k.N);
        SetUp();
        const double L = 7, EI = RigidezFlexion(kIPE200);
        EXPECT_NEAR(20.19 * EI / (L * L) / k.N, k.N > 50 ? 2.50 : 5.0, 0.01);
        PorticoPrueba p;
        p.modo = 2;
        p.Nudo(0, 0, 111);
        p.Nudo(0, L, 100);
        p.Barra(0, 1, kIPE200.A, kIPE200.I);
        p.CargaNudo(1, 1, 0, float(-k.N));
        p.CargaBarra(0, 1, 0, 0.5f);
        p.Combinacion({1});
        ASSERT_EQ(Calcula(p), "IMPRPORM");
        EXPECT_TRUE(avisos.empty()) << ::testing::PrintToString(avisos);
        EXPECT_NEAR(std::fabs(Esfuerzos()[0][2]), k.base, 0.01 * k.base);
        EXPECT_NEAR(std::fabs(Desplazamientos()[5]), k.giro, 0.01 * k.giro);
        const auto M = Momentos(0);
        EXPECT_NEAR(std::fabs(M[0]), k.base, 0.01 * k.base);
        EXPECT_NEAR(M[20], 0, 0.005 * k.base);
        // The span's maximum lies at 4.375 m, between the sections at 4.2 and 4.55 m, of
        // the other sign than the base's.
        EXPECT_NEAR(std::max(std::fabs(M[12]), std::fabs(M[13])), k.vano, 0.01 * k.vano);
        EXPECT_LT(M[0] * M[12], 0);
    }
}

// The pinned IPE 200 column 8 m high with H = 1 t at mid-height (a load on the
// bar) under N = 25 t: M = H/(2k)·tan(kL/2), θ = H/N·(1/(2 cos(kL/2)) − ½).
TEST_F(SegundoOrdenCargas, ColumnaArticuladaConCargaPuntual) {
    const double L = 8, N = 25, H = 1, EI = RigidezFlexion(kIPE200), k = std::sqrt(N / EI);
    const double M = H / (2 * k) * std::tan(k * L / 2), giro = H / N * (1 / (2 * std::cos(k * L / 2)) - 0.5);
    EXPECT_NEAR(M, 3.0785, 1e-4);
    EXPECT_NEAR(giro, 1.6457e-2, 1e-6);
    EXPECT_NEAR(kPi * kPi * EI / (L * L * N), 2.52, 0.01);
    PorticoPrueba p;
    p.modo = 2;
    p.Nudo(0, 0, 110);
    p.Nudo(0, L, 100);
    p.Barra(0, 1, kIPE200.A, kIPE200.I);
    p.CargaNudo(1, 1, 0, float(-N));
    p.CargaBarra(0, 1, 1, float(H), float(L / 2));
    p.Combinacion({1});
    ASSERT_EQ(Calcula(p), "IMPRPORM");
    EXPECT_TRUE(avisos.empty()) << ::testing::PrintToString(avisos);
    const auto u = Desplazamientos();
    EXPECT_NEAR(std::fabs(u[2]), giro, 0.01 * giro);
    EXPECT_NEAR(std::fabs(u[5]), giro, 0.01 * giro);
    EXPECT_NEAR(std::fabs(Momentos(0)[10]), M, 0.01 * M);
}

// The hall: fixed-base portal, HEB 200 columns 6 m, IPE 300 beam 12 m, q = 9 t/m
// on the beam, wind 0.5 and 0.3 t/m on the columns.
TEST_F(SegundoOrdenCargas, PorticoDeNave) {
    PorticoPrueba p;
    p.modo = 2;
    p.Nudo(0, 0, 111);
    p.Nudo(0, 6);
    p.Nudo(12, 6);
    p.Nudo(12, 0, 111);
    p.Barra(0, 1, kHEB200.A, kHEB200.I);
    p.Barra(1, 2, kIPE300.A, kIPE300.I);
    p.Barra(2, 3, kHEB200.A, kHEB200.I);
    p.CargaBarra(1, 1, 0, 9);
    p.CargaBarra(0, 1, 0, 0.5f);
    p.CargaBarra(2, 1, 0, -0.3f);  // the leeward column's local y points against the wind
    p.Combinacion({1});
    ASSERT_EQ(Calcula(p), "IMPRPORM");
    EXPECT_TRUE(avisos.empty()) << ::testing::PrintToString(avisos);
    const auto e = Esfuerzos();
    EXPECT_NEAR(std::fabs(e[0][2]), 38.781, 0.01 * 38.781);
    EXPECT_NEAR(std::fabs(e[2][5]), 51.345, 0.01 * 51.345);
    EXPECT_NEAR(std::fabs(e[0][5]), 81.161, 0.01 * 81.161);
    EXPECT_NEAR(std::fabs(e[2][2]), 86.521, 0.01 * 86.521);
    EXPECT_NEAR(std::fabs(Momentos(1)[10]), 92.03, 0.01 * 92.03);
    const auto u = Desplazamientos();
    EXPECT_NEAR(std::fabs(u[3]), 0.03380, 0.01 * 0.03380);
}

namespace {

// A generated frame: the engine's model and the reference's, side by side.
struct Familia {
    PorticoPrueba motor;
    std::vector<referencia::Nudo> nudos;
    std::vector<referencia::Barra> barras;
    std::string nombre;

    int Nudo(double x, double y, int codigo) {
        motor.Nudo(x, y, codigo);
        referencia::Nudo n;
        n.x = x, n.y = y;
        n.fijoX = codigo / 100 % 10 == 1, n.fijoY = codigo / 10 % 10 == 1, n.fijoGiro = codigo % 10 == 1;
        nudos.push_back(n);
        return static_cast<int>(nudos.size()) - 1;
    }
    int Barra(int a, int b, const Perfil& p, int articulacion = 0) {
        motor.Barra(a, b, p.A, p.I, float(articulacion));
        referencia::Barra r;
        r.i = a, r.j = b, r.EA = RigidezAxil(p), r.EI = RigidezFlexion(p);
        r.rotulaMenor = articulacion == 1 || articulacion == 3;
        r.rotulaMayor = articulacion == 2 || articulacion == 3;
        barras.push_back(r);
        return static_cast<int>(barras.size()) - 1;
    }
    void Carga(int barra, int tipo, double q, double a = 0, double c = 0) {
        motor.CargaBarra(barra, 1, static_cast<int16_t>(tipo), float(q), float(a), float(c));
        barras[barra].cargas.push_back({tipo, double(float(q)), double(float(a)), double(float(c))});
    }
    void CargaNudo(int n, double fx, double fy) {
        motor.CargaNudo(n, 1, float(fx), float(fy));
        nudos[n].Fx += double(float(fx)), nudos[n].Fy += double(float(fy));
    }
    // The loads times f (the reference's and the engine's alike).
    void Escala(double f) {
        for (auto& q : motor.cargas) q.INTENSIDAD = float(q.INTENSIDAD * f);
        for (auto& n : motor.cargasNudo)
            for (auto& fila : n.CARGAS)
                for (float& v : fila) v = float(v * f);
        for (auto& b : barras)
            for (auto& q : b.cargas) q.q = double(float(q.q * f));
        for (auto& n : nudos) n.Fx = double(float(n.Fx * f)), n.Fy = double(float(n.Fy * f));
    }
};

// The elastic critical factor of the reference model's first-order axial
// forces: the least λ at which K + λ·Kg stops being positive definite (bisection
// on a coarse mesh, enough to place a family within its α band).
double FactorCritico(const Familia& f) {
    const referencia::Resultado r1 = referencia::Resuelve(f.nudos, f.barras, 8);
    auto estable = [&](double lambda) { return referencia::Estable(f.nudos, f.barras, r1.compresion, lambda, 8); };
    double bajo = 0, alto = 1;
    while (estable(alto) && alto < 1e4) bajo = alto, alto *= 2;
    for (int i = 0; i < 40; ++i) {
        const double medio = (bajo + alto) / 2;
        (estable(medio) ? bajo : alto) = medio;
    }
    return bajo;
}

}  // namespace

namespace {

// A generated column or portal with loads along its compressed bars, its loads
// scaled to an elastic critical factor α between 1.5 and 10.
Familia Genera(std::mt19937& azar, int n) {
    std::uniform_real_distribution<double> u01(0, 1);
    auto entre = [&](double a, double b) { return a + (b - a) * u01(azar); };
    Familia f;
    const Perfil perfiles[] = {kIPE200, kHEB200, kIPE300};
    // A load along bar b of length L: uniform, partial or point, either way across it.
    auto cargaTramo = [&](int b, double L, double escala) {
        const int tipo = static_cast<int>(u01(azar) * 3);
        const double signo = u01(azar) < 0.5 ? -1 : 1;
        if (tipo == 0) f.Carga(b, 0, signo * escala);
        if (tipo == 1) f.Carga(b, 1, signo * escala * L / 2, std::round(entre(0.15, 0.85) * L * 20) / 20);
        if (tipo == 2) {
            const double a = std::round(entre(0, 0.5) * L * 20) / 20, c = std::round(entre(0.2, 0.45) * L * 20) / 20;
            f.Carga(b, 2, signo * escala * 2, a, c);
        }
    };
    if (n % 2 == 0) {
        // Columns: base fixed or pinned; top held and free to turn, held and clamped, or free.
        const int base = n % 4 == 0 ? 111 : 110;
        const int cabeza = base == 110 ? 100 : (n / 4) % 3 == 0 ? 100 : (n / 4) % 3 == 1 ? 101 : 0;
        const double L = entre(4, 9);
        const Perfil p = perfiles[n % 3];
        const int tramos = u01(azar) < 0.3 ? 2 : 1;
        f.nombre = "columna base " + std::to_string(base) + " cabeza " + std::to_string(cabeza) + " tramos " +
                   std::to_string(tramos);
        f.Nudo(0, 0, base);
        for (int t = 1; t <= tramos; ++t) {
            f.Nudo(0, L * t / tramos, t == tramos ? cabeza : 0);
            f.Barra(t - 1, t, p);
            cargaTramo(t - 1, L / tramos, 0.5);
        }
        f.CargaNudo(tramos, cabeza == 0 ? 0.5 : 0, -50);
    } else {
        // Portals: bases fixed or pinned, the beam rigid or pinned to the columns.
        const int base = n % 4 == 1 ? 111 : 110;
        // A beam pinned to pinned-base columns would make a mechanism.
        const int articulada = base == 111 && (n / 4) % 2 == 1 ? 3 : 0;
        const double h = entre(4, 8), luz = entre(8, 16);
        f.nombre = "portico base " + std::to_string(base) + (articulada ? " viga articulada" : " viga rigida");
        f.Nudo(0, 0, base);
        f.Nudo(0, h, 0);
        f.Nudo(luz, h, 0);
        f.Nudo(luz, 0, base);
        f.Barra(0, 1, kHEB200);
        f.Barra(1, 2, kIPE300, articulada);
        f.Barra(2, 3, kHEB200);
        cargaTramo(0, h, 0.5);
        cargaTramo(2, h, 0.3);
        f.Carga(1, 0, 2);
        f.CargaNudo(1, 0.3, -40);
        f.CargaNudo(2, 0, -40);
    }
    const double alfa = entre(1.5, 10);
    f.Escala(FactorCritico(f) / alfa);
    f.nombre += ", alfa " + std::to_string(alfa);
    f.motor.modo = 2;
    f.motor.Combinacion({1});
    return f;
}

}  // namespace

// The engine against the sub-element solver on generated columns and portals:
// end and span moments, node rotations and sways within 1 %.
TEST_F(SegundoOrdenCargas, ContraSolverDeSubelementos) {
    std::mt19937 azar(20261217);
    for (int n = 0; n < 48; ++n) {
        Familia f = Genera(azar, n);
        SCOPED_TRACE(f.nombre);
        SetUp();
        const referencia::Resultado r = referencia::Resuelve(f.nudos, f.barras);
        ASSERT_TRUE(r.converge);
        ASSERT_EQ(Calcula(f.motor), "IMPRPORM");
        ASSERT_TRUE(avisos.empty()) << ::testing::PrintToString(avisos);
        const auto e = Esfuerzos();
        const auto d = Desplazamientos();
        double mMax = 1e-9, uMax = 1e-12, gMax = 1e-12;
        for (const auto& m : r.momentos)
            for (double v : m) mMax = std::max(mMax, std::fabs(v));
        for (size_t k = 0; k < r.u.size(); ++k)
            uMax = std::max({uMax, std::fabs(r.u[k]), std::fabs(r.v[k])}), gMax = std::max(gMax, std::fabs(r.giro[k]));
        auto cerca = [](double motor, double ref, double escala) { return std::fabs(motor - ref) <= 0.01 * std::fabs(ref) + 0.005 * escala; };
        for (size_t b = 0; b < f.barras.size(); ++b) {
            SCOPED_TRACE("barra " + std::to_string(b));
            const auto& M = r.momentos[b];
            EXPECT_PRED3(cerca, std::fabs(e[b][2]), std::fabs(M[0]), mMax);
            EXPECT_PRED3(cerca, std::fabs(e[b][5]), std::fabs(M[20]), mMax);
            double vano = 0;
            for (double v : M) vano = std::max(vano, std::fabs(v));
            EXPECT_PRED3(cerca, MaximoAbsoluto(Momentos(static_cast<int>(b))), vano, mMax);
        }
        for (size_t k = 0; k < r.u.size(); ++k) {
            SCOPED_TRACE("nudo " + std::to_string(k));
            // The vertical translations are left out: the engine's deformed geometry
            // shortens a swayed column's chord, which the small-rotation reference does not.
            EXPECT_PRED3(cerca, d[3 * k], r.u[k], uMax);
            EXPECT_PRED3(cerca, d[3 * k + 2], r.giro[k], gMax);
        }
    }
}
