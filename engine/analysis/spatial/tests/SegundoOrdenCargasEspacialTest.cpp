// Spatial second order with loads along compressed bars: each bending plane's
// fixed-end values and moment law are the beam-column's. Against the closed
// forms and against the plane sub-element solver, plane by plane.
#include "engine/analysis/plane/tests/ReferenciaSubelementos.h"
#include "engine/analysis/spatial/tests/EstructuraPrueba.h"
#include "engine/shell/tests/PresentacionGrabada.h"

#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace motor {
namespace {

using pruebas_espacial::EstructuraPrueba;
constexpr double kPi = std::numbers::pi;

// HEB 200 (t, t·m²): EA, EI about its strong and its weak axis.
constexpr double kEA = 10 * 2100000.0 * 78.1 / 1e4, kEIf = 10 * 2100000.0 * 5696 / 1e8, kEId = 10 * 2100000.0 * 2003 / 1e8;
// IPE 300.
constexpr double kEAv = 10 * 2100000.0 * 53.8 / 1e4, kEIv = 10 * 2100000.0 * 8356 / 1e8, kEIvd = 10 * 2100000.0 * 604 / 1e8;

class SegundoOrdenEspacial : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        c = pruebas_espacial::ContextoEn(pruebas::CarpetaTemporal() / ("segundo_orden_espacial" + std::to_string(++n)));
        s = {};
        p = {};
        estado = {};
        pruebas_espacial::ServiciosEspacialesDePrueba(s);
        analisis_plano::FijaAvisoDatoErroneo([this](const ContextoTrabajo&, const std::string& t) { p.avisos.push_back(t); });
    }
    void TearDown() override { analisis_plano::FijaAvisoDatoErroneo(nullptr); }

    // The second-order chain up to the envelopes (the listings are not in this library).
    void Calcula(EstructuraPrueba& e) {
        e.Escribe(c);
        const FinCadena f = CALCULO::DispatchSegundoOrdenEspacial(c, estado, s, p);
        EXPECT_EQ(f.ultima, "IMPMET1") << ::testing::PrintToString(p.avisos);
    }
    // The law of a bar in one envelope file (one combination: its minima are its values).
    std::array<float, 21> Ley(FicheroTrabajo f, int barra) {
        std::array<float, 42> v{};
        LeeReales(c.Ruta(f), posicion::Registro(barra + 1, 168), v, {"prueba"});
        std::array<float, 21> m;
        std::copy(v.begin(), v.begin() + 21, m.begin());
        return m;
    }
    ContextoTrabajo c;
    EstadoCalculo estado;
    ServiciosMotor s;
    pruebas_motor::PresentacionGrabada p;
};

// HEB 200 8 m high, pinned in its strong plane (clamped in the weak one), N = 73.8 t
// (αcr 2.50) and H = 2 t on the bar at mid-height: M = H/(2k)·tan(kL/2) = 6.182 t·m,
// end rotation H/N·(1/(2 cos(kL/2)) − ½) = 1.128·10⁻².
TEST_F(SegundoOrdenEspacial, ColumnaArticuladaConCargaPuntual) {
    const double L = 8, N = 73.8, H = 2, k = std::sqrt(N / kEIf);
    const double M = H / (2 * k) * std::tan(k * L / 2), giro = H / N * (1 / (2 * std::cos(k * L / 2)) - 0.5);
    EXPECT_NEAR(kPi * kPi * kEIf / (L * L * N), 2.50, 0.005);
    EXPECT_NEAR(M, 6.182, 0.001);
    EXPECT_NEAR(giro, 1.128e-2, 1e-5);
    EstructuraPrueba e;
    e.modo = 2;
    e.Nudo(0, 0, 0, 111110);
    e.Nudo(0, L, 0, 101110);
    e.Barra(0, 1, kEA, kEIf, kEId, 400);
    e.CargaNudo(1, 1, {0, float(-N), 0, 0, 0, 0});
    e.CargaBarra(0, 1, 1, float(H), 0, 0, float(L / 2));
    e.Combinacion({1});
    Calcula(e);
    const auto d = pruebas_espacial::Desplazamientos(c);
    EXPECT_NEAR(std::fabs(d[0][5][0]), giro, 0.01 * giro);
    EXPECT_NEAR(std::fabs(d[1][5][0]), giro, 0.01 * giro);
    EXPECT_NEAR(std::fabs(Ley(FicheroTrabajo::MOMEN1Z, 0)[10]), M, 0.01 * M);
    // Nothing across the other plane.
    EXPECT_NEAR(std::fabs(Ley(FicheroTrabajo::MOMEN1Y, 0)[10]), 0, 1e-4);
}

// A generated spatial frame and its two plane references: the x′y′ plane (X, Y)
// with EIz and the loads along X, and the x′z′ plane (Z, Y) with EIy and the loads along Z.
struct Familia {
    EstructuraPrueba motor;
    std::array<std::vector<referencia::Nudo>, 2> nudos;
    std::array<std::vector<referencia::Barra>, 2> barras;
    std::string nombre;
    bool biaxial = false;

    // Restraints by digit: X Y Z θX θY θZ.
    int Nudo(double x, double y, int codigo) {
        motor.Nudo(x, y, 0, codigo);
        auto digito = [&](int d) { return (codigo / static_cast<int>(std::pow(10, 5 - d))) % 10 == 1; };
        referencia::Nudo a, b;
        a.x = x, a.y = y, a.fijoX = digito(0), a.fijoY = digito(1), a.fijoGiro = digito(5);
        b.x = 0, b.y = y, b.fijoX = digito(2), b.fijoY = digito(1), b.fijoGiro = digito(3);
        nudos[0].push_back(a), nudos[1].push_back(b);
        return static_cast<int>(nudos[0].size()) - 1;
    }
    int Barra(int a, int b, double EA, double EIz, double EIy, float articulacion = 0) {
        motor.Barra(a, b, EA, EIz, EIy, 400);
        motor.barras.back().articulacion = articulacion;
        referencia::Barra r;
        r.i = a, r.j = b, r.EA = EA, r.EI = EIz;
        r.rotulaMenor = r.rotulaMayor = articulacion != 0;
        barras[0].push_back(r);
        r.EI = EIy;
        r.rotulaMenor = r.rotulaMayor = false;
        barras[1].push_back(r);
        return static_cast<int>(barras[0].size()) - 1;
    }
    // A load on bar b in global X and Z (and Y), kind 0, 1 or 2.
    void Carga(int b, int tipo, double X, double Y, double Z, double a = 0, double cc = 0) {
        motor.CargaBarra(b, 1, static_cast<int16_t>(tipo), float(X), float(Y), float(Z), float(a), float(cc));
        for (int plano = 0; plano < 2; ++plano) {
            const referencia::Barra& r = barras[plano][b];
            const auto& A = nudos[0][std::min(r.i, r.j)];
            const auto& B = nudos[0][std::max(r.i, r.j)];
            const double L = std::hypot(B.x - A.x, B.y - A.y), cx = (B.x - A.x) / L, sy = (B.y - A.y) / L;
            // Across the member, along (sin, −cos) of its axis (plane 1: the column along Y, Z across).
            const double q = plano == 0 ? double(float(X)) * sy - double(float(Y)) * cx : double(float(Z)) * sy;
            if (q != 0) barras[plano][b].cargas.push_back({tipo, q, double(float(a)), double(float(cc))});
        }
    }
    void CargaNudo(int n, double X, double Y, double Z) {
        motor.CargaNudo(n, 1, {float(X), float(Y), float(Z), 0, 0, 0});
        nudos[0][n].Fx += double(float(X)), nudos[0][n].Fy += double(float(Y));
        nudos[1][n].Fx += double(float(Z)), nudos[1][n].Fy += double(float(Y));
    }
    void Escala(double f) {
        for (auto& q : motor.cargas) {
            q.CX = float(q.CX * f), q.CY = float(q.CY * f), q.CZ = float(q.CZ * f);
            q.INTENSIDAD = std::fabs(q.CX) + std::fabs(q.CY) + std::fabs(q.CZ);
        }
        for (auto& n : motor.cargasNudo)
            for (auto& fila : n.CARGAS)
                for (float& v : fila) v = float(v * f);
        for (int plano = 0; plano < 2; ++plano) {
            for (auto& b : barras[plano])
                for (auto& q : b.cargas) q.q *= f;
            for (auto& n : nudos[plano]) n.Fx *= f, n.Fy *= f;
        }
    }
};

// The least elastic critical factor of the two planes (the reference's first-order axial forces).
double FactorCritico(const Familia& f, int planos) {
    double menor = 1e9;
    for (int plano = 0; plano < planos; ++plano) {
        const referencia::Resultado r1 = referencia::Resuelve(f.nudos[plano], f.barras[plano], 8);
        auto estable = [&](double l) { return referencia::Estable(f.nudos[plano], f.barras[plano], r1.compresion, l, 8); };
        double bajo = 0, alto = 1;
        while (estable(alto) && alto < 1e4) bajo = alto, alto *= 2;
        for (int i = 0; i < 40; ++i) {
            const double medio = (bajo + alto) / 2;
            (estable(medio) ? bajo : alto) = medio;
        }
        menor = std::min(menor, bajo);
    }
    return menor;
}

Familia Genera(std::mt19937& azar, int n) {
    std::uniform_real_distribution<double> u01(0, 1);
    auto entre = [&](double a, double b) { return a + (b - a) * u01(azar); };
    Familia f;
    // A load along bar b of length L, across in X and Z: uniform, partial or point.
    auto cargaTramo = [&](int b, double L, double X, double Z) {
        const int tipo = static_cast<int>(u01(azar) * 3);
        if (tipo == 0) f.Carga(b, 0, X, 0, Z);
        if (tipo == 1) f.Carga(b, 1, X * L / 2, 0, Z * L / 2, std::round(entre(0.15, 0.85) * L * 20) / 20);
        if (tipo == 2)
            f.Carga(b, 2, 2 * X, 0, 2 * Z, std::round(entre(0, 0.5) * L * 20) / 20, std::round(entre(0.2, 0.45) * L * 20) / 20);
    };
    if (n % 2 == 0) {
        // Columns along Y bent in both planes: base fixed or pinned; top held and free to turn,
        // held and clamped, or free (a fixed base only).
        const bool fija = n % 4 == 0;
        const int variante = (n / 4) % 3;
        const int base = fija ? 111111 : 111010;
        const int cabeza = !fija || variante == 0 ? 101010 : variante == 1 ? 101111 : 10;
        const double L = entre(4, 9);
        const int tramos = u01(azar) < 0.3 ? 2 : 1;
        f.nombre = "columna base " + std::to_string(base) + " cabeza " + std::to_string(cabeza) + " tramos " + std::to_string(tramos);
        f.Nudo(0, 0, base);
        for (int t = 1; t <= tramos; ++t) {
            f.Nudo(0, L * t / tramos, t == tramos ? cabeza : 10);
            f.Barra(t - 1, t, kEA, kEIf, kEId);
            cargaTramo(t - 1, L / tramos, u01(azar) < 0.5 ? 0.5 : -0.5, u01(azar) < 0.5 ? 0.2 : -0.2);
        }
        f.CargaNudo(tramos, cabeza == 10 ? 0.5 : 0, -50, cabeza == 10 ? 0.2 : 0);
        f.biaxial = true;
    } else {
        // Portals in the XY plane, held out of it: bases fixed or pinned, the beam rigid or pinned.
        const bool fija = n % 4 == 1;
        const bool articulada = fija && (n / 4) % 2 == 1;
        const double h = entre(4, 8), luz = entre(8, 16);
        f.nombre = std::string("portico base ") + (fija ? "empotrada" : "articulada") + (articulada ? ", viga articulada" : "");
        f.Nudo(0, 0, fija ? 111111 : 111110);
        f.Nudo(0, h, 1110);
        f.Nudo(luz, h, 1110);
        f.Nudo(luz, 0, fija ? 111111 : 111110);
        f.Barra(0, 1, kEA, kEIf, kEId);
        f.Barra(1, 2, kEAv, kEIv, kEIvd, articulada ? 1001 : 0);
        f.Barra(2, 3, kEA, kEIf, kEId);
        cargaTramo(0, h, 0.5, 0);
        cargaTramo(2, h, 0.3, 0);
        f.Carga(1, 0, 0, -2, 0);
        f.CargaNudo(1, 0.3, -40, 0);
        f.CargaNudo(2, 0, -40, 0);
    }
    const double alfa = entre(1.5, 10);
    f.Escala(FactorCritico(f, f.biaxial ? 2 : 1) / alfa);
    f.nombre += ", alfa " + std::to_string(alfa);
    f.motor.modo = 2;
    f.motor.Combinacion({1});
    return f;
}

}  // namespace

// The engine against the sub-element solver, plane by plane: end and span
// moments, node rotations and sways within 1 %.
TEST_F(SegundoOrdenEspacial, ContraSolverDeSubelementos) {
    std::mt19937 azar(1712);
    for (int n = 0; n < 24; ++n) {
        Familia f = Genera(azar, n);
        SCOPED_TRACE(f.nombre);
        SetUp();
        Calcula(f.motor);
        ASSERT_TRUE(p.avisos.size() <= 1) << ::testing::PrintToString(p.avisos);  // the missing listing stage's
        const auto d = pruebas_espacial::Desplazamientos(c);
        const auto e1 = pruebas_espacial::Esfuerzos(c, FicheroTrabajo::ESFUE1);
        const auto e2 = pruebas_espacial::Esfuerzos(c, FicheroTrabajo::ESFUE2);
        auto cerca = [](double motor, double ref, double escala) {
            return std::fabs(motor - ref) <= 0.01 * std::fabs(ref) + 0.005 * escala;
        };
        for (int plano = 0; plano < (f.biaxial ? 2 : 1); ++plano) {
            SCOPED_TRACE(plano == 0 ? "plano x'y'" : "plano x'z'");
            const referencia::Resultado r = referencia::Resuelve(f.nudos[plano], f.barras[plano]);
            ASSERT_TRUE(r.converge);
            double mMax = 1e-9, uMax = 1e-12, gMax = 1e-12;
            for (const auto& m : r.momentos)
                for (double v : m) mMax = std::max(mMax, std::fabs(v));
            for (size_t k = 0; k < r.u.size(); ++k) uMax = std::max(uMax, std::fabs(r.u[k])), gMax = std::max(gMax, std::fabs(r.giro[k]));
            // Mz (5) bends x′y′, My (4) x′z′.
            const size_t j = plano == 0 ? 5 : 4;
            for (size_t b = 0; b < f.barras[plano].size(); ++b) {
                SCOPED_TRACE("barra " + std::to_string(b));
                const auto& M = r.momentos[b];
                EXPECT_PRED3(cerca, std::fabs(e1[b][j]), std::fabs(M[0]), mMax);
                EXPECT_PRED3(cerca, std::fabs(e2[b][j]), std::fabs(M[20]), mMax);
                double vano = 0, motor = 0;
                for (double v : M) vano = std::max(vano, std::fabs(v));
                for (float v : Ley(plano == 0 ? FicheroTrabajo::MOMEN1Z : FicheroTrabajo::MOMEN1Y, static_cast<int>(b)))
                    motor = std::max(motor, std::fabs(double(v)));
                EXPECT_PRED3(cerca, motor, vano, mMax);
            }
            for (size_t k = 0; k < r.u.size(); ++k) {
                SCOPED_TRACE("nudo " + std::to_string(k));
                // Plane x′z′ is (Z, Y): its rotation turns about −X.
                EXPECT_PRED3(cerca, d[k][plano == 0 ? 0 : 2][0], r.u[k], uMax);
                EXPECT_PRED3(cerca, plano == 0 ? d[k][5][0] : -d[k][3][0], r.giro[k], gMax);
            }
        }
    }
}

}  // namespace motor
