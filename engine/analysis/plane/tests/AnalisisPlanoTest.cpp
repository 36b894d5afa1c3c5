// Plane frame analysis against closed forms: fixed-end actions, beams,
// portal frames, thermal restraint, equilibrium, renumbering and P-Δ.
#include "engine/analysis/plane/AnalisisPlano.h"
#include "engine/analysis/plane/tests/PlanoPrueba.h"
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <functional>
#include <numbers>
#include <optional>
#include <random>

using namespace motor;
using namespace pruebas_plano;
namespace fs = std::filesystem;
using enum FicheroTrabajo;

namespace {

constexpr double EI = 10.0 * kAcero * 10000 / 1e8;  // t·m² of the default bar (2100)

// The chain, its results and the data-error texts (PlanoPrueba.h), in folders "plano<n>".
class Plano : public pruebas_plano::PlanoPrueba {
protected:
    Plano() : PlanoPrueba("plano") {}
};

}  // namespace

// Fixed-end values against the beam tables (Roark; Kleinlogel for the hinged cases).
TEST(Empotramiento, CasosDeTabla) {
    RegistroBarra b;
    b.LONGITUD = 6;
    b.MATERIAL.MODULOELASTICIDAD = kAcero;
    b.AREA = 100;
    b.INERCIA = 10000;
    struct Caso {
        const char* nombre;
        int16_t tipo;
        float q, a, c, articulacion;
        std::array<double, 6> esperado;  // N1 V1 M1 N2 V2 M2
    };
    const double P = 2, a = 2, L = 6, bb = L - a;
    const Caso casos[] = {
        {"uniforme", 0, 1, 0, 0, 0, {0, 3, -3, 0, -3, 3}},
        {"uniforme con rotula en MENOR", 0, 1, 0, 0, 1, {0, 2.25, 0, 0, -3.75, 4.5}},
        {"uniforme con rotula en MAYOR", 0, 1, 0, 0, 2, {0, 3.75, -4.5, 0, -2.25, 0}},
        {"puntual", 1, float(P), float(a), 0, 0,
         {0, P * bb * bb * (L + 2 * a) / (L * L * L), -P * a * bb * bb / (L * L), 0,
          P * bb * bb * (L + 2 * a) / (L * L * L) - P, P * a * a * bb / (L * L)}},
        {"puntual en el centro", 1, 1, 3, 0, 0, {0, 0.5, -0.75, 0, -0.5, 0.75}},
        {"repartida parcial igual a total", 2, 1, 0, 6, 0, {0, 3, -3, 0, -3, 3}},
        {"momento en el extremo MENOR", 5, 2, 0, 0, 0, {0, 0, 2, 0, 0, 0}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        b.ARTICULACION = k.articulacion;
        RegistroCargaBarra q;
        q.TIPO = k.tipo, q.INTENSIDAD = k.q, q.DISTANCIA = k.a, q.LAP = k.c;
        const auto r = VECPORW::ValoresEmpotramiento(b, q);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(r[i], k.esperado[i], 1e-5) << i;
    }
    // A short triangle tends to a point load of its resultant at its start.
    RegistroCargaBarra t;
    t.TIPO = 3, t.INTENSIDAD = 2000, t.DISTANCIA = 2, t.LAP = 0.001f;
    RegistroCargaBarra p;
    p.TIPO = 1, p.INTENSIDAD = 1, p.DISTANCIA = 2;
    b.ARTICULACION = 0;
    const auto rt = VECPORW::ValoresEmpotramiento(b, t), rp = VECPORW::ValoresEmpotramiento(b, p);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(rt[i], rp[i], 2e-3) << i;
}

TEST(Empotramiento, CartelasSinRigidizarSeAcercanAlPrisma) {
    RegistroBarra b;
    b.LONGITUD = 10;
    b.MATERIAL.MODULOELASTICIDAD = kAcero;
    b.AREA = 100, b.INERCIA = 10000;
    b.TRABAJO78 = {20, 0, 200, 0, 0, 0};  // 20 % haunch, no inertia change, double area
    EXPECT_NEAR(VECPORW::FactorAxialCartelas(b), 1 / 0.9, 1e-9);
    RegistroCargaBarra q;
    q.TIPO = 0, q.INTENSIDAD = 1;
    const auto r = VECPORW::ValoresEmpotramiento(b, q);
    EXPECT_NEAR(r[1], 5, 1e-4);
    EXPECT_NEAR(r[2], -100.0 / 12, 0.1);  // 10 point forces, 20 strips: close, not equal
    EXPECT_NEAR(r[5], 100.0 / 12, 0.1);
    // A moment at the MENOR end stays on the bar (it was a force outside it).
    q.TIPO = 5, q.INTENSIDAD = 2, q.DISTANCIA = 0;
    const auto m = VECPORW::ValoresEmpotramiento(b, q);
    EXPECT_NEAR(m[2], 2, 0.05);
    EXPECT_NEAR(m[5], 0, 0.05);
    // A temperature gradient on a haunched bar is not dropped: with β = 1 it is the prismatic restraint.
    q.TIPO = 6, q.INTENSIDAD = 1.2e-5f, q.ANGULOLOCAL = 20, q.DISTANCIA = 0, q.LAP = 0.5f;
    const auto th = VECPORW::ValoresEmpotramiento(b, q);
    EXPECT_NEAR(th[2], EI * 1.2e-5 * 20 / 0.5, 1e-4);
    EXPECT_NEAR(th[5], -th[2], 1e-6);
}

// Weight per metre of the bar as the engine takes it: area × density, 3 % more
// for steel joints, timber never lighter than 600 kg/m³; kept to the gram.
TEST(Empotramiento, PesoPropioDeAceroYMadera) {
    RegistroBarra b;
    b.AREA = 10;  // cm²
    b.MATERIAL.TIPOMATERIAL = 1;
    b.MATERIAL.DENSIDAD = 7850;
    EXPECT_NEAR(VECPORW::PesoPropio(b), 0.008085, 1e-12);  // 7.85 kg/m × 1.03 = 8.0855, to the gram
    // Timber weighs its own density, the one its purlins weigh too, with the 3 %: GL24h at its mean
    // 420 kg/m³ (4.2 kN/m³, within DB SE-AE table C.1's 3.7 to 4.4 for glued laminated timber).
    b.AREA = 100;
    b.MATERIAL.TIPOMATERIAL = 2;
    b.MATERIAL.TMA = 1;
    b.MATERIAL.DENSIDAD = 420;
    EXPECT_NEAR(VECPORW::PesoPropio(b), 0.004326, 1e-12);  // 0.01 m² × 420 kg/m³ × 1.03
    b.MATERIAL.DENSIDAD = 700;
    EXPECT_NEAR(VECPORW::PesoPropio(b), 0.00721, 1e-12);
    // A material without a density takes the code's: glued laminated 440, sawn 500, steel 7850 kg/m³.
    b.MATERIAL.DENSIDAD = 0;
    EXPECT_NEAR(VECPORW::PesoPropio(b), 0.004532, 1e-12);
    b.MATERIAL.TMA = 2;
    EXPECT_NEAR(VECPORW::PesoPropio(b), 0.00515, 1e-12);
    b.MATERIAL.TIPOMATERIAL = 1;
    EXPECT_NEAR(VECPORW::PesoPropio(b), 0.080855, 1e-12);
}

// Triangular loads over the whole bar (Roark): the heavy end takes qL²/20 and
// 7qL/20, the light end qL²/30 and 3qL/20; a triangle rising and one falling
// over the same stretch add up to the uniform load there; with one end hinged
// the fixed end of a triangle heavy at it takes qL²/15, light at it 7qL²/120.
TEST(Empotramiento, TriangulosYTemperaturaEnBarraPrismatica) {
    RegistroBarra b;
    const double L = 6, q = 2;
    b.LONGITUD = L;
    b.MATERIAL.MODULOELASTICIDAD = kAcero;
    b.AREA = 100, b.INERCIA = 10000;
    auto fijo = [&](int16_t tipo, float a, float c, float articulacion, float angulo = 0) {
        b.ARTICULACION = articulacion;
        RegistroCargaBarra r;
        r.TIPO = tipo, r.INTENSIDAD = float(q), r.DISTANCIA = a, r.LAP = c, r.ANGULOLOCAL = angulo;
        return VECPORW::ValoresEmpotramiento(b, r);
    };
    const auto baja = fijo(4, 0, float(L), 0);  // q at MENOR, 0 at MAYOR
    const std::array<double, 6> esperadoBaja = {0, 7 * q * L / 20, -q * L * L / 20, 0, -3 * q * L / 20, q * L * L / 30};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(baja[i], esperadoBaja[i], 1e-4) << "tipo 4, " << i;
    const auto sube = fijo(3, 0, float(L), 0);
    const std::array<double, 6> esperadoSube = {0, 3 * q * L / 20, -q * L * L / 30, 0, -7 * q * L / 20, q * L * L / 20};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(sube[i], esperadoSube[i], 1e-4) << "tipo 3, " << i;

    for (float angulo : {0.f, 35.f}) {
        const auto s = fijo(3, 1.5f, 3, 0, angulo), f = fijo(4, 1.5f, 3, 0, angulo), u = fijo(2, 1.5f, 3, 0, angulo);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(s[i] + f[i], u[i], 1e-4) << "parcial " << angulo << ", " << i;
    }
    EXPECT_NEAR(fijo(4, 0, float(L), 2)[2], -q * L * L / 15, 1e-4);
    EXPECT_NEAR(fijo(4, 0, float(L), 2)[5], 0, 1e-9);
    EXPECT_NEAR(fijo(3, 0, float(L), 2)[2], -7 * q * L * L / 120, 1e-4);
    const auto biarticulada = fijo(4, 0, float(L), 3);
    EXPECT_NEAR(biarticulada[1], q * L / 3, 1e-4);  // simply supported: 2/3 of qL/2 at the heavy end
    EXPECT_NEAR(biarticulada[2], 0, 1e-9);

    // Temperature: uniform part restrained axially (EAα(T1+T2)/2), gradient
    // restrained in bending (EIα(T1−T2)/h), 1.5 times that with one end hinged.
    RegistroCargaBarra t;
    t.TIPO = 6, t.INTENSIDAD = 1.2e-5f, t.ANGULOLOCAL = 30, t.DISTANCIA = 10, t.LAP = 0.4f;
    b.ARTICULACION = 0;
    const auto r = VECPORW::ValoresEmpotramiento(b, t);
    const double EA = 10.0 * kAcero * 100 / 1e4, k = 1.2e-5 * 20 / 0.4;
    EXPECT_NEAR(r[0], EA * 1.2e-5 * 20, 1e-4);
    EXPECT_NEAR(r[3], r[0], 1e-6);
    EXPECT_NEAR(r[2], EI * k, 1e-4);
    EXPECT_NEAR(r[5], -EI * k, 1e-4);
    EXPECT_NEAR(r[1], 0, 1e-9);
    b.ARTICULACION = 1;
    const auto h = VECPORW::ValoresEmpotramiento(b, t);
    EXPECT_NEAR(h[2], 0, 1e-9);
    EXPECT_NEAR(h[5], -1.5 * EI * k, 1e-4);
    EXPECT_NEAR(h[1], 1.5 * EI * k / L, 1e-4);  // the support reactions of the propped bar: 3EIκ/2L
    EXPECT_NEAR(h[1], h[4], 1e-9);
}

// A rigid motion of a bar strains nothing, whatever its hinges and haunches.
TEST(Rigidez, MovimientoRigidoSinEsfuerzos) {
    for (float articulacion : {0.f, 1.f, 2.f, 3.f})
        for (double grados : {0.0, 30.0, 90.0, 215.0})
            for (int16_t cartela : {0, 25}) {
                RegistroBarra b;
                b.MATERIAL.MODULOELASTICIDAD = kAcero;
                b.AREA = 50, b.INERCIA = 8000, b.ARTICULACION = articulacion;
                b.TRABAJO78 = {cartela, 250, 150, 0, 0, 0};
                const double L = 4.5, t = grados * std::numbers::pi / 180;
                b.LONGITUD = L, b.COSENO = -std::cos(t), b.SENO = -std::sin(t);  // MENOR at the origin
                const double xo = L * std::cos(t), yo = L * std::sin(t);
                const auto K = MATPORW::RigidezBarra(b, MATPORW::DaFactores(b));
                const std::array<std::array<double, 6>, 3> rigidos{{{1, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 1, 0},
                                                                    {0, 0, 1, -yo, xo, 1}}};
                for (const auto& u : rigidos)
                    for (int i = 0; i < 6; ++i) {
                        double f = 0;
                        for (int j = 0; j < 6; ++j) f += K[i][j] * u[j];
                        EXPECT_NEAR(f, 0, 1e-6 * (K[0][0] + K[2][2] + 1)) << articulacion << " " << grados << " " << i;
                    }
                for (int i = 0; i < 6; ++i) EXPECT_GE(K[i][i], -1e-9);
            }
}

// Beams through the whole chain, against the closed forms of the laws.
TEST_F(Plano, VigasContraFormulasCerradas) {
    {
        SCOPED_TRACE("biempotrada, q = 1, L = 6");
        PorticoPrueba p;
        p.Nudo(0, 0, 111), p.Nudo(6, 0, 111);
        p.Barra(0, 1);
        p.CargaBarra(0, 1, 0, 1);
        p.Combinacion({1});
        EXPECT_EQ(Calcula(p), "IMPRPORM");
        const auto M = Envolvente(MOMEN1, 0);
        EXPECT_NEAR(M[0], -3, 1e-4);          // -qL²/12
        EXPECT_NEAR(M[10], 1.5, 1e-4);        // qL²/24
        EXPECT_NEAR(M[21 + 10], 1.5, 1e-4);   // one combination: maximum = minimum
        auto l = AbreTexto(c, DEFORMA, {"prueba"});
        EXPECT_EQ(l->Entero16(), 0);
        EXPECT_EQ(l->Entero16(), 1);
        std::vector<double> y;
        for (int s = 0; s < 21; ++s) y.push_back(l->Numero());
        EXPECT_NEAR(y[10], 1296 / (384 * EI), 0.01 * 1296 / (384 * EI));  // qL⁴/384EI
        EXPECT_NEAR(y[0], 0, 1e-12);
    }
    {
        SCOPED_TRACE("empotrada y apoyada, q = 1, L = 6");
        PorticoPrueba p;
        p.Nudo(0, 0, 111), p.Nudo(6, 0, 10);
        p.Barra(0, 1);
        p.CargaBarra(0, 1, 0, 1);
        p.Combinacion({1});
        Calcula(p);
        const auto M = Envolvente(MOMEN1, 0);
        EXPECT_NEAR(M[0], -4.5, 1e-3);  // -qL²/8
        EXPECT_NEAR(M[20], 0, 1e-3);
        const auto V = Envolvente(CORTA1, 0);
        EXPECT_NEAR(std::fabs(V[20]), 2.25, 1e-3);  // prop reaction 3qL/8
    }
    {
        SCOPED_TRACE("continua de dos vanos, q = 2, L = 5");
        PorticoPrueba p;
        p.Nudo(0, 0, 110), p.Nudo(5, 0, 10), p.Nudo(10, 0, 10);
        p.Barra(0, 1), p.Barra(1, 2);
        p.CargaBarra(0, 1, 0, 2), p.CargaBarra(1, 1, 0, 2);
        p.Combinacion({1});
        Calcula(p);
        EXPECT_NEAR(Envolvente(MOMEN1, 0)[20], -6.25, 1e-3);  // -qL²/8 over the middle support
        EXPECT_NEAR(Envolvente(MOMEN1, 1)[0], -6.25, 1e-3);
    }
    {
        SCOPED_TRACE("voladizo con carga en punta, P = 1, L = 4");
        PorticoPrueba p;
        p.Nudo(0, 0, 111), p.Nudo(4, 0);
        p.Barra(0, 1);
        p.CargaNudo(1, 1, 0, -1);
        p.Combinacion({1});
        Calcula(p);
        int casos = 0;
        const auto u = Despnudo(casos);
        ASSERT_EQ(casos, 1);
        EXPECT_NEAR(u[4], -64 / (3 * EI), 1e-6);   // PL³/3EI downward
        EXPECT_NEAR(u[5], -16 / (2 * EI), 1e-6);   // PL²/2EI
        EXPECT_NEAR(std::fabs(Envolvente(MOMEN1, 0)[0]), 4, 1e-4);
    }
}

// Kleinlogel, fixed-base portal under a horizontal force H at the beam:
// k = I_beam h / (I_col L), M_base = H h (3k + 1) / (2 (6k + 1)), M_corner = H h 3k / (2 (6k + 1)).
// A first-order pass that a second one follows writes its envelopes but not
// DEFORMA, which only the drawings read after the calculation: an older file
// goes, and the second pass writes it whole.
TEST_F(Plano, PasadaPreviaNoEscribeDeforma) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(6, 0, 111);
    p.Barra(0, 1);
    p.CargaBarra(0, 1, 0, 1);
    p.Combinacion({1});
    pruebas::EscribeBytes(c.Ruta(DEFORMA), "de un c\xE1lculo anterior");
    c.pasadaPrevia = true;
    EXPECT_EQ(Calcula(p), "IMPRPORM");
    EXPECT_FALSE(fs::exists(c.Ruta(DEFORMA)));
    EXPECT_NEAR(Envolvente(MOMEN1, 0)[0], -3, 1e-4);  // -qL²/12
    c.pasadaPrevia = false;
    EXPECT_EQ(Calcula(p), "IMPRPORM");
    auto l = AbreTexto(c, DEFORMA, {"prueba"});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Entero16(), 0);
    EXPECT_EQ(l->Entero16(), 1);
}

TEST_F(Plano, PorticoBiempotradoDeKleinlogelYEquilibrio) {
    PorticoPrueba p;
    const double h = 4, L = 6, H = 1;
    p.Nudo(0, 0, 111), p.Nudo(0, h), p.Nudo(L, h), p.Nudo(L, 0, 111);
    p.Barra(0, 1, 1e6f, 10000), p.Barra(1, 2, 1e6f, 20000), p.Barra(2, 3, 1e6f, 10000);
    p.CargaNudo(1, 1, float(H), 0);
    p.Combinacion({1});
    Calcula(p);
    const double k = 20000 * h / (10000 * L);
    const auto e = Esfuerzos();
    EXPECT_NEAR(std::fabs(e[0][2]), H * h * (3 * k + 1) / (2 * (6 * k + 1)), 2e-3);
    EXPECT_NEAR(std::fabs(e[0][5]), H * h * 3 * k / (2 * (6 * k + 1)), 2e-3);
    EXPECT_NEAR(std::fabs(e[2][5]), H * h * (3 * k + 1) / (2 * (6 * k + 1)), 2e-3);
    // The column shears carry H to the ground, and each column is in moment equilibrium.
    EXPECT_NEAR(std::fabs(e[0][1] + e[2][1]), H, 1e-4);
    for (int b : {0, 2}) EXPECT_NEAR(std::fabs(e[b][2] + e[b][5]), std::fabs(e[b][1]) * h, 1e-3);  // M2 = -V1 h - M1
    // The beam's end moments balance the column tops.
    EXPECT_NEAR(std::fabs(e[1][2]), std::fabs(e[0][5]), 1e-3);
}

// The progress window follows the bar loads: each by its place among the
// frame's loads and its bar.
TEST_F(Plano, ProgresoDeLasCargasDeBarra) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(4, 0), p.Nudo(8, 0, 111);
    p.Barra(0, 1), p.Barra(1, 2);
    p.CargaBarra(1, 1, 0, 1);
    p.CargaBarra(0, 1, 0, 2);
    p.Combinacion({1});
    std::vector<std::string> textos;
    c.muestraProgreso = [&](const std::string& t) { textos.push_back(t); };
    Calcula(p);
    std::vector<std::string> cargas;
    for (const std::string& t : textos)
        if (t.starts_with("Procesando carga =")) cargas.push_back(t);
    EXPECT_EQ(cargas, (std::vector<std::string>{"Procesando carga =0 de 1.  Barra =1", "Procesando carga =1 de 1.  Barra =0"}));
}

TEST_F(Plano, RestriccionTermicaAxil) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(5, 0, 111);
    p.Barra(0, 1);
    p.barras[0].dilatacion = 1.2e-5f;
    p.temperatura = {30, 1};
    p.Combinacion({1});
    Calcula(p);
    const auto e = Esfuerzos();
    const double N = 10.0 * kAcero * 100 / 1e4 * 1.2e-5 * 30;  // EAαΔT = 75.6 t, compression
    EXPECT_NEAR(e[0][0], -N, 1e-3);
    EXPECT_NEAR(e[0][3], -N, 1e-3);
    EXPECT_NEAR(e[0][2], 0, 1e-6);
}

// The same portal numbered in two ways gives the same forces bar by bar.
TEST_F(Plano, InvarianteAlRenumerar) {
    auto portico = [](bool invertido) {
        PorticoPrueba p;
        const double xs[5] = {0, 0, 5, 10, 10}, ys[5] = {0, 4, 5, 4, 0};
        const int codigos[5] = {111, 0, 0, 0, 110};
        for (int i = 0; i < 5; ++i) {
            const int j = invertido ? 4 - i : i;
            p.Nudo(xs[j], ys[j], codigos[j]);
        }
        auto n = [&](int j) { return invertido ? 4 - j : j; };
        for (int j = 0; j < 4; ++j) p.Barra(n(j), n(j + 1));
        // Global-axis loads: the local axes turn round with the numbering, the loads must not.
        p.CargaBarra(1, 1, 0, 1.5f, 0, 0, 90, 0), p.CargaBarra(2, 1, 0, 1.5f, 0, 0, 90, 0);
        p.CargaNudo(n(1), 2, 0.8f, 0);
        p.Combinacion({1, 1});
        return p;
    };
    PorticoPrueba a = portico(false), b = portico(true);
    Calcula(a);
    const auto ea = Esfuerzos();
    Calcula(b);
    const auto eb = Esfuerzos();
    ASSERT_EQ(ea.size(), eb.size());
    for (int bar = 0; bar < 4; ++bar)
        for (int h = 0; h < 2; ++h) {
            const auto& x = ea[bar * 2 + h];
            const auto& y = eb[bar * 2 + h];  // same bar, its ends swapped with the numbering
            const float escala = 1 + std::fabs(x[2]) + std::fabs(x[5]);
            EXPECT_NEAR(x[0], y[3], 1e-4 * escala) << bar << " " << h;  // N keeps its sign
            // law(0) = -M1 and law(L) = M2, and the law changes sign with the bar's own axes.
            EXPECT_NEAR(x[2], y[5], 1e-4 * escala) << bar << " " << h;
            EXPECT_NEAR(x[5], y[2], 1e-4 * escala) << bar << " " << h;
        }
}

TEST_F(Plano, MecanismoTerminaLaCadena) {
    PorticoPrueba p;
    p.Nudo(0, 0, 110), p.Nudo(3, 0), p.Nudo(6, 0, 110);
    p.Barra(0, 1, 100, 10000, 2), p.Barra(1, 2, 100, 10000, 1);  // both bars hinged at node 1
    p.CargaNudo(1, 1, 0, -1);
    p.Combinacion({1});
    EXPECT_EQ(Calcula(p), "MENU");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("MECANISMO"), std::string::npos);
    EXPECT_NE(avisos[0].find("Nudo 1, giro"), std::string::npos);
    EXPECT_FALSE(fs::exists(c.Ruta(DESPNUDO)));  // no inf or NaN written as results
}

// P-Δ: a cantilever column (8 bars) under H and P = 0.3 Pcr sways about 1/(1 - P/Pcr) more.
TEST_F(Plano, AmplificacionPDelta) {
    const double L = 5, H = 0.1, Pcr = std::numbers::pi * std::numbers::pi * EI / (4 * L * L), P = 0.3 * Pcr;
    PorticoPrueba p;
    p.modo = 2;
    p.Nudo(0, 0, 111);
    for (int i = 1; i <= 8; ++i) {
        p.Nudo(0, L * i / 8);
        p.Barra(i - 1, i, 1e5f, 10000);
    }
    p.CargaNudo(8, 1, float(H), 0);
    p.CargaNudo(8, 2, 0, float(-P));
    p.Combinacion({1, 0});
    p.Combinacion({1, 1});
    EXPECT_EQ(Calcula(p), "IMPRPORM");
    EXPECT_TRUE(avisos.empty());
    int casos = 0;
    const auto u = Despnudo(casos);
    ASSERT_EQ(casos, 2);
    const double d1 = u[3 * 8 * 2 + 0], d2 = u[3 * 8 * 2 + 1];  // node 8, x, combinations 1 and 2
    EXPECT_NEAR(d1, H * L * L * L / (3 * EI), 1e-3 * d1);
    EXPECT_NEAR(d2 / d1, 1 / (1 - 0.3), 0.04 * d2 / d1);
    // The base moment of combination 2 carries P·Δ.
    const auto e = Esfuerzos();
    EXPECT_NEAR(std::fabs(e[0 * 2 + 1][2]), H * L + P * d2, 0.02 * (H * L + P * d2));
}

// Second order bends the compressed bar itself, not only its ends' sway: a cantilever HEB 200
// (I 5696 cm⁴, EI = 1196.16 t·m²) 4 m high under N = 76.8 t (αcr = π²EI/(4L²N) = 2.40) and
// H = 1.35 t at its top. Closed form with k = √(N/EI): base moment H·tan(kL)/k = 8.550 t·m,
// top sway (H/N)·(tan(kL)/k − L) = 4.102 cm (the sway of the nodes alone gave 8.163 and 3.634);
// at mid-height H·sin(kL/2)/(k·cos kL) = 4.889 t·m, where the law of the end forces alone gives 4.275.
// The same in one bar, in four, and in one bar hinged at its top (the hinge condensed out; the top
// node's rotation held, which the hinge leaves out of the bar).
TEST_F(Plano, SegundoOrdenDentroDeLaBarraComprimida) {
    const double L = 4, H = 1.35, N = 76.8, EIh = 10.0 * kAcero * 5696 / 1e8, k = std::sqrt(N / EIh);
    const double M = H * std::tan(k * L) / k, d = H / N * (std::tan(k * L) / k - L);
    EXPECT_NEAR(std::numbers::pi * std::numbers::pi * EIh / (4 * L * L * N), 2.40, 0.005);
    EXPECT_NEAR(M, 8.550, 0.001);
    EXPECT_NEAR(d, 0.04102, 0.00001);
    struct Caso {
        int barras;
        float articulacion;
    };
    for (const Caso& x : {Caso{1, 0}, Caso{4, 0}, Caso{1, 2}}) {
        SCOPED_TRACE(x.barras * 10 + int(x.articulacion));
        SetUp();
        PorticoPrueba p;
        p.modo = 2;
        p.Nudo(0, 0, 111);
        for (int i = 1; i <= x.barras; ++i) {
            p.Nudo(0, L * i / x.barras, i == x.barras && x.articulacion != 0 ? 1 : 0);
            p.Barra(i - 1, i, 78.1f, 5696, i == x.barras ? x.articulacion : 0);
        }
        p.CargaNudo(x.barras, 1, float(H), float(-N));
        p.Combinacion({1});
        EXPECT_EQ(Calcula(p), "IMPRPORM");
        EXPECT_TRUE(avisos.empty());
        int casos = 0;
        const auto u = Despnudo(casos);
        ASSERT_EQ(casos, 1);
        EXPECT_NEAR(u[3 * x.barras], d, 0.01 * d);
        EXPECT_NEAR(std::fabs(Esfuerzos()[0][2]), M, 0.01 * M);
        if (x.barras == 1) {
            const double Mmedio = H * std::sin(k * L / 2) / (k * std::cos(k * L));
            const auto ley = Envolvente(MOMEN1, 0);
            EXPECT_NEAR(std::fabs(ley[10]), Mmedio, 0.01 * Mmedio);
            EXPECT_NEAR(std::fabs(ley[0]), M, 0.01 * M);
        }
    }
}

// Second order, one pass: each combination's self weight with its own factor, and
// DESPNUDO with each combination's own displacements.
TEST_F(Plano, SegundoOrdenPesoPropioYDesplazamientosPorCombinacion) {
    PorticoPrueba p;
    p.modo = 1;
    p.pesoPropio = 1;
    p.Nudo(0, 0, 111), p.Nudo(6, 0, 10);
    p.Barra(0, 1, 10);
    p.barras[0].densidad = 7850;
    p.Combinacion({1});
    p.Combinacion({2});
    EXPECT_EQ(Calcula(p), "IMPRPORM");
    std::vector<RegistroCargaBarra> cargas;
    Tradpor2::Leecarba1(c, cargas);
    ASSERT_EQ(cargas.size(), 2u);
    EXPECT_NEAR(cargas[0].INTENSIDAD, 0.008085, 1e-7);
    EXPECT_NEAR(cargas[1].INTENSIDAD, 2 * 0.008085, 1e-7);
    int casos = 0;
    const auto u = Despnudo(casos);
    ASSERT_EQ(casos, 2);
    const float g1 = u[(3 * 1 + 2) * 2], g2 = u[(3 * 1 + 2) * 2 + 1];  // rotation of node 1
    ASSERT_NE(g1, 0);
    EXPECT_NEAR(g2 / g1, 2, 1e-4);
    // The laws of the envelope stage use the same self weight: M(0) = -wL²/8 and -2wL²/8.
    const auto M = Envolvente(MOMEN1, 0);
    EXPECT_NEAR(M[0], -2 * 0.008085 * 36 / 8, 1e-5);
    EXPECT_NEAR(M[21], -0.008085 * 36 / 8, 1e-5);
}

TEST_F(Plano, BarraAnuladaIntactaYSinLeyes) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(6, 0, 111), p.Nudo(6, 3, 111);
    p.Barra(0, 1);
    p.Barra(1, 2, 55);
    p.barras[1].anula = -1;
    p.CargaBarra(0, 1, 0, 1);
    p.Combinacion({1});
    p.Escribe(c);
    c.generales.Y28 = 2;
    COMMESUP::GrabaDatos1(c);
    Tradpor2::GestionSegundoOrden(c);
    ENVOPORW::ENVOPORM(c);
    RegistroBarra b;
    COMMESUP::Leebarra(c, 1, b);
    EXPECT_EQ(b.AREA, 55.0f);
    const auto M = Envolvente(MOMEN1, 1);
    for (float v : M) EXPECT_EQ(v, 0.0f);
}

// A load case without coefficient in any combination adds nothing to the
// envelopes while its laws are finite (the largest finite value too); an
// infinite or NaN law in it makes every sum of that bar NaN, as when it is
// added in, and NaN sums leave that bar's envelopes at their starting ±99999.
TEST_F(Plano, LeyNoFinitaSinCoeficienteEnLaEnvolvente) {
    for (const float valor : {1e30f, std::numeric_limits<float>::max(), INFINITY, -INFINITY, NAN}) {
        SCOPED_TRACE(valor);
        PorticoPrueba p;
        p.Nudo(0, 0, 111), p.Nudo(6, 0, 111), p.Nudo(12, 0, 111);
        p.Barra(0, 1), p.Barra(1, 2);
        p.CargaBarra(0, 1, 0, 1), p.CargaBarra(1, 1, 0, 1);
        p.CargaBarra(0, 2, 0, 3), p.CargaBarra(1, 2, 0, 3);
        p.Combinacion({1.35f, 0});
        p.Escribe(c);
        ASSERT_EQ(Tradpor2::GestionSegundoOrden(c), "ENVOPORM");
        ASSERT_EQ(ENVOPORW::ENVOPORM(c), "IMPRPORM");
        const auto referencia = Envolvente(MOMEN1, 0), otra = Envolvente(MOMEN1, 1);
        ASSERT_NE(referencia[10], 99999.0f);
        // Bar 0's end moment in load case 2 (record 0·2 + 1), which no combination takes.
        auto esf = Esfuerzos();
        esf[1][2] = valor;
        analisis_plano::GrabaEsfuerzosTodos(c.Ruta(ESFUE1), esf, {"prueba"});
        ASSERT_EQ(ENVOPORW::ENVOPORM(c), "IMPRPORM");
        const auto M = Envolvente(MOMEN1, 0);
        for (int s = 0; s < 42; ++s) {
            if (std::isfinite(valor))
                EXPECT_EQ(std::bit_cast<uint32_t>(M[s]), std::bit_cast<uint32_t>(referencia[s])) << s;
            else
                EXPECT_EQ(M[s], s < 21 ? 99999.0f : -99999.0f) << s;
        }
        EXPECT_EQ(Envolvente(MOMEN1, 1), otra);  // the other bar as before
    }
}

TEST_F(Plano, SinCopiaDeDatosGeneralesEsError) {
    try {
        ESFPORW::ESFPOR(c);
        FAIL() << "sin DATOS no hay cálculo";
    } catch (const ErrorMotor& x) {
        EXPECT_TRUE(x.Es(CodigoError::FicheroNoExiste));
        EXPECT_NE(std::string(x.what()).find("DATOS"), std::string::npos);
    }
}

namespace {
// The frame written again and its load vectors made, for the stages run by name.
void VectoresDeNuevo(ContextoTrabajo& c, PorticoPrueba& p) {
    p.Escribe(c);
    Tradpor2::Tradpor2(c, 0);
    auto entrada = VECPORW::LeeEntradaVectores(c);
    TablasNudos nudos;
    Tradpor2::Leenudos1Calculo(c, nudos, -1);
    VECPORW::VECPORM(c, -1, entrada, nudos);
}
}  // namespace

// The separate stages agree with the driver: stiffness to MATK, band solution, end forces.
TEST_F(Plano, EtapasSueltasMatporEcuporEsfpor) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(0, 4), p.Nudo(6, 4), p.Nudo(6, 0, 110);
    p.Barra(0, 1), p.Barra(1, 2), p.Barra(2, 3);
    p.CargaBarra(1, 1, 0, 2);
    p.CargaNudo(1, 1, 0.5f, 0);
    p.Combinacion({1});
    Calcula(p);
    const auto esperado = Esfuerzos();
    // Rebuild the load vectors, then run the stages by name.
    VectoresDeNuevo(c, p);
    TablaEtapas tabla;
    RegistraEtapasAnalisisPlano(tabla);
    ASSERT_NE(tabla.Busca("MATPORM"), nullptr);
    EXPECT_EQ(MATPORW::MATPOR(c, -1), "ECUPORM");
    Tradpor2::LEEDATOS1Calculo(c);
    EXPECT_EQ(c.generales.D, 1.0f);
    EXPECT_EQ(c.generales.D1, 6.0f);
    EXPECT_EQ(fs::file_size(c.Ruta(MATK)), 12u * 6 * 8);
    EXPECT_EQ(tabla.Busca("ECUPORM")(c), "ESFPORM");
    EXPECT_FALSE(fs::exists(c.Ruta(MATK)));
    EXPECT_EQ(tabla.Busca("ESFPORM")(c), "ENVOPORM");
    const auto e = Esfuerzos();
    for (size_t i = 0; i < e.size(); ++i)
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(e[i][j], esperado[i][j], 1e-4);
}

// The end-force stage names its cycle; the last one (11, marked by the
// load-vector stage) it names also as the final one, and only that one.
TEST_F(Plano, CicloFinalDeEsfuerzosConSuTitulo) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(0, 4), p.Nudo(6, 4), p.Nudo(6, 0, 110);
    p.Barra(0, 1), p.Barra(1, 2), p.Barra(2, 3);
    p.CargaBarra(1, 1, 0, 2);
    p.Combinacion({1});
    std::vector<std::string> titulos;
    c.muestraProgreso = [&](const std::string& t) {
        if (t.starts_with("PROGRAMA 4.")) titulos.push_back(t);
    };
    for (const float ciclo : {11.0f, 3.0f}) {
        SCOPED_TRACE(ciclo);
        VectoresDeNuevo(c, p);
        ASSERT_EQ(MATPORW::MATPOR(c, -1), "ECUPORM");
        TablaEtapas tabla;
        RegistraEtapasAnalisisPlano(tabla);
        ASSERT_EQ(tabla.Busca("ECUPORM")(c), "ESFPORM");
        Tradpor2::LEEDATOS1Calculo(c);
        ASSERT_EQ(c.generales.DD[7], 11.0f);  // every cycle of a first-order run is the last
        c.generales.DD[7] = ciclo;
        Tradpor2::GrabaDatos1Calculo(c);
        titulos.clear();
        ASSERT_EQ(tabla.Busca("ESFPORM")(c), "ENVOPORM");
        if (ciclo == 11)
            EXPECT_EQ(titulos, (std::vector<std::string>{"PROGRAMA 4. CICLO DE CALCULO  11",
                                                         "PROGRAMA 4. CICLO DE CALCULO FINAL. "}));
        else
            EXPECT_EQ(titulos, std::vector<std::string>{"PROGRAMA 4. CICLO DE CALCULO  3"});
    }
}

namespace {
// A cantilever column of 5 m in four bars, fixed at node 0, iterated to
// convergence; its critical load (free end) π²EI / (4 L²).
constexpr double kAlturaColumna = 5;
constexpr double kCriticaColumna = std::numbers::pi * std::numbers::pi * EI / (4 * kAlturaColumna * kAlturaColumna);
PorticoPrueba ColumnaEnMensula() {
    PorticoPrueba p;
    p.modo = 2;
    p.Nudo(0, 0, 111);
    for (int i = 1; i <= 4; ++i) {
        p.Nudo(0, kAlturaColumna * i / 4);
        p.Barra(i - 1, i, 1e5f, 10000);
    }
    return p;
}
// The column with one combination written to the work files, its general data read.
void EscribeColumna(ContextoTrabajo& c) {
    PorticoPrueba p = ColumnaEnMensula();
    p.Combinacion({1});
    p.Escribe(c);
    COMMESUP::LEEDATOS1(c);
}
}  // namespace

// Above the critical load the passes never settle: the chain stops with the
// non-convergence named, combination by combination; a mechanism (a singular
// stiffness) would be another fault and is not accepted for it.
TEST_F(Plano, SinConvergenciaDetieneLaCadena) {
    PorticoPrueba p = ColumnaEnMensula();
    p.CargaNudo(4, 1, 0.1f, float(-1.5 * kCriticaColumna));
    p.Combinacion({1});
    EXPECT_EQ(Calcula(p), "MENU");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "No hay convergencia en el c\xA0lculo en segundo orden tras 50 pasadas. "
                         "Combinaciones sin converger: 1.");
}

// Second order writes the project's displacements once, after its passes: a
// chain that stops before (here without convergence) leaves the first-order
// DESPNUDO on disk, byte for byte that of the same frame in first order.
TEST_F(Plano, SinConvergenciaQuedanLosDesplazamientosDePrimerOrden) {
    auto columna = [] {
        PorticoPrueba p = ColumnaEnMensula();
        p.CargaNudo(4, 1, 0.1f, float(-1.5 * kCriticaColumna));
        p.Combinacion({1});
        return p;
    };
    PorticoPrueba primerOrden = columna();
    primerOrden.modo = 0;
    ContextoTrabajo d = ContextoEn(pruebas::CarpetaTemporal() / "plano_despnudo_primer_orden");
    primerOrden.Escribe(d);
    ASSERT_EQ(Tradpor2::GestionSegundoOrden(d), "ENVOPORM");
    std::string esperado;
    ASSERT_EQ(AlmacenTrabajo::LeeEntero(d.Ruta(DESPNUDO), esperado), 0);

    PorticoPrueba segundoOrden = columna();
    EXPECT_EQ(Calcula(segundoOrden), "MENU");
    ASSERT_EQ(avisos.size(), 1u);
    std::string escrito;
    ASSERT_EQ(AlmacenTrabajo::LeeEntero(c.Ruta(DESPNUDO), escrito), 0);
    EXPECT_EQ(escrito, esperado);
    EXPECT_FALSE(c.memoria->De<ESFPORW::DesplazamientosAplazados>().hay);
}

// A second-order copy solves its own combination only: that column comes out
// bit for bit as when every column is solved, and the others are left alone.
TEST_F(Plano, CopiaResuelveSoloSuCombinacion) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(0, 4), p.Nudo(6, 4), p.Nudo(6, 0, 110), p.Nudo(12, 4);
    p.Barra(0, 1), p.Barra(1, 2, 80, 20000), p.Barra(2, 3), p.Barra(2, 4, 60, 5000);
    p.CargaNudo(1, 1, 0.7f, -0.2f);
    p.CargaNudo(4, 2, 0, -1.1f, 0.3f);
    p.CargaNudo(2, 3, -0.4f, 0, 1.5f);
    p.Escribe(c);
    COMMESUP::LEEDATOS1(c);
    TablasNudos nudos;
    Tradpor2::Leenudos1Calculo(c, nudos, -1);
    const std::vector<RegistroBarra> barras =
        analisis_plano::LeeBarras(c.Ruta(BARRAS), c.generales.Barras(), {"prueba"});
    std::vector<VectorHipotesis> cargas(3 * 5);
    for (int n = 0; n < 5; ++n)
        for (int h = 0; h < 3; ++h) {
            cargas[3 * n][h] = p.cargasNudo[n].CARGAS[0][h];
            cargas[3 * n + 1][h] = p.cargasNudo[n].CARGAS[1][h];
            cargas[3 * n + 2][h] = p.cargasNudo[n].CARGAS[5][h];
        }
    auto todas = cargas;
    ASSERT_TRUE(ECUPORW::ResuelveCopia(c, nudos, barras, todas, 3));
    for (int solo = 0; solo < 3; ++solo) {
        auto una = cargas;
        ASSERT_TRUE(ECUPORW::ResuelveCopia(c, nudos, barras, una, 3, solo));
        for (size_t e = 0; e < una.size(); ++e)
            for (int h = 0; h < 3; ++h) {
                const float esperado = h == solo ? todas[e][h] : cargas[e][h];
                EXPECT_EQ(std::memcmp(&una[e][h], &esperado, sizeof(float)), 0) << "fila " << e << ", caso " << h;
            }
    }
    EXPECT_NE(todas[3 * 4 + 1][1], cargas[3 * 4 + 1][1]);  // the columns were solved at all

    // Copies on the same nodes and bar geometry share one factor, bit for bit;
    // a bar of another length makes a factor of its own.
    ECUPORW::FactorCompartido compartido;
    const double* factor = nullptr;
    for (int solo = 0; solo < 3; ++solo) {
        auto una = cargas;
        ASSERT_TRUE(ECUPORW::ResuelveCopia(c, nudos, barras, una, 3, solo, &compartido));
        if (!factor) factor = compartido.factor.a.data();
        EXPECT_EQ(compartido.factor.a.data(), factor) << "caso " << solo;
        for (size_t e = 0; e < una.size(); ++e)
            EXPECT_EQ(std::memcmp(&una[e][solo], &todas[e][solo], sizeof(float)), 0) << "fila " << e << ", caso " << solo;
    }
    std::vector<RegistroBarra> otras = barras;
    otras[3].LONGITUD *= 1.1;
    auto propia = cargas, compartida = cargas;
    ASSERT_TRUE(ECUPORW::ResuelveCopia(c, nudos, otras, propia, 3, 1));
    ASSERT_TRUE(ECUPORW::ResuelveCopia(c, nudos, otras, compartida, 3, 1, &compartido));
    EXPECT_NE(propia[3 * 4 + 1][1], todas[3 * 4 + 1][1]);
    for (size_t e = 0; e < propia.size(); ++e) EXPECT_EQ(std::memcmp(&propia[e][1], &compartida[e][1], sizeof(float)), 0) << e;
    EXPECT_TRUE(avisos.empty());
}

// A copy that takes over the bars of the copy before gets the same bars, fixed-end
// values and load vector as from the project's bars: in the copy before, the
// ends of bar 0 coincide (annulled, no direction), and in this one they do not.
TEST_F(Plano, CopiaConLasBarrasDeLaAnteriorComoConLasDelProyecto) {
    PorticoPrueba p;
    p.modo = 1;
    p.pesoPropio = 1;
    p.Nudo(0, 0, 111), p.Nudo(0, 4), p.Nudo(6, 4), p.Nudo(6, 0, 111);
    p.Barra(0, 1), p.Barra(1, 2), p.Barra(2, 3);
    for (auto& b : p.barras) b.densidad = 7850;
    p.CargaBarra(0, 1, 0, 0.5f), p.CargaBarra(1, 2, 1, 2, 3), p.CargaBarra(2, 1, 0, -0.3f);
    p.Combinacion({1, 0.5f});
    p.Combinacion({1.35f, 1.5f});
    p.Escribe(c);
    COMMESUP::LEEDATOS1(c);
    Tradpor2::Tradpor2(c, -1);
    const VECPORW::EntradaVectores entrada = VECPORW::LeeEntradaVectores(c);
    TablasNudos recta;
    Tradpor2::Leenudos1Calculo(c, recta, -1);
    TablasNudos juntos = recta;
    juntos.coordenadas[3 * 1] = juntos.coordenadas[0], juntos.coordenadas[3 * 1 + 1] = juntos.coordenadas[1];

    const VECPORW::SalidaVectores propia = VECPORW::VECPORM(c, 1, entrada, recta, false);
    VECPORW::SalidaVectores anterior = VECPORW::VECPORM(c, 0, entrada, juntos, false);
    ASSERT_EQ(anterior.barras[0].ANULA, -1);
    ASSERT_NE(anterior.barras[0].LONGITUD, propia.barras[0].LONGITUD);
    const VECPORW::SalidaVectores heredada = VECPORW::VECPORM(c, 1, entrada, recta, false, true, &anterior.barras);
    EXPECT_EQ(analisis_plano::BytesBarras(heredada.barras), analisis_plano::BytesBarras(propia.barras));
    ASSERT_EQ(heredada.esfuerzos.size(), propia.esfuerzos.size());
    EXPECT_EQ(std::memcmp(heredada.esfuerzos.data(), propia.esfuerzos.data(), propia.esfuerzos.size() * sizeof(propia.esfuerzos[0])), 0);
    ASSERT_EQ(heredada.vector.size(), propia.vector.size());
    EXPECT_EQ(std::memcmp(heredada.vector.data(), propia.vector.data(), propia.vector.size() * sizeof(propia.vector[0])), 0);
    EXPECT_EQ(heredada.pesoPropio.size(), propia.pesoPropio.size());
}

namespace {
// A small linear congruential generator: the same matrices everywhere.
struct Azar {
    unsigned estado;
    double operator()() {
        estado = estado * 1103515245u + 12345u;
        return ((estado >> 8) & 0xFFFF) / 65536.0;
    }
};
// A band matrix of n equations and a band of bw, all zeros.
MATPORW::MatrizBanda BandaVacia(int n, int bw) {
    MATPORW::MatrizBanda K;
    K.neq = n, K.bw = bw;
    K.a.assign(static_cast<size_t>(n) * bw, 0.0);
    return K;
}
}  // namespace

// The one-column substitution with the factor's kept quotients, and the
// residual of one column, give the same bits as the column solved among
// others by the loops that divide: band matrices with rigid supports (a 1e20
// pivot whose row still carries entries), holes in the band, entries and loads
// that vanish below 1e-20, and a column that is not finite.
TEST(Solucion, UnaColumnaConCocientesGuardadosIgualQueEntreOtras) {
    struct Caso {
        int n, bw;
        unsigned semilla;
        bool apoyos, huecos, diminutos, infinito;
    };
    for (const Caso& caso : {Caso{12, 4, 1, false, false, false, false}, Caso{40, 7, 2, true, false, false, false},
                             Caso{40, 7, 3, true, true, false, false}, Caso{61, 10, 4, true, true, true, false},
                             Caso{61, 10, 5, true, true, true, true}, Caso{9, 9, 6, true, false, true, false}}) {
        SCOPED_TRACE(caso.semilla);
        Azar azar{caso.semilla};
        MATPORW::MatrizBanda K = BandaVacia(caso.n, caso.bw);
        for (int i = 0; i < caso.n; ++i) {
            K.K(i, 0) = 10 + 5 * azar();
            for (int j = 1; j < caso.bw && i + j < caso.n; ++j) {
                if (caso.huecos && azar() < 0.3) continue;
                K.K(i, j) = (azar() - 0.5) * 2 / caso.bw;
                if (caso.diminutos && azar() < 0.1) K.K(i, j) = 3e-21 * (azar() - 0.5);
            }
            if (caso.apoyos && i % 7 == 3) K.K(i, 0) = 1e20 + K.K(i, 0);
        }
        std::vector<double> carga(static_cast<size_t>(caso.n)), otra(static_cast<size_t>(caso.n));
        for (int i = 0; i < caso.n; ++i) {
            carga[i] = caso.diminutos && i % 5 == 1 ? 4e-21 : azar() - 0.5;
            otra[i] = azar();
        }
        if (caso.infinito) carga[caso.n / 2] = INFINITY;

        MATPORW::MatrizBanda U = K, V = K;
        std::vector<double> cocientes;
        ASSERT_FALSE(ECUPORW::Factoriza(U, &cocientes).mecanismo);
        ASSERT_FALSE(ECUPORW::Factoriza(V).mecanismo);
        ASSERT_EQ(U.a, V.a);  // keeping the quotients changes nothing of the factor
        // The factor is the plain elimination a row at a time, bit for bit: each
        // pivot row with its values under 1e-20 stored as 0, a support (1e20)
        // eliminating nothing, a zero of the pivot row passed over.
        MATPORW::MatrizBanda W = K;
        for (int p = 0; p < caso.n; ++p) {
            const int alcance = std::min(caso.bw, caso.n - p);
            for (int j = 0; j < alcance; ++j)
                if (std::fabs(W.K(p, j)) <= 9.999999e-21) W.K(p, j) = 0;
            const double d = W.K(p, 0);
            if (d >= 1e20) continue;
            for (int j = 1; j < alcance; ++j) {
                if (W.K(p, j) == 0) continue;
                const double f = W.K(p, j) / d;
                for (int i = j; i < alcance; ++i) W.K(p + j, i - j) -= f * W.K(p, i);
            }
        }
        EXPECT_EQ(std::memcmp(U.a.data(), W.a.data(), sizeof(double) * U.a.size()), 0);
        std::vector<std::vector<double>> sola{carga}, juntas{otra, carga, carga};
        const auto r1 = ECUPORW::ResuelveConFactor(K, U, sola, &cocientes);
        const auto r3 = ECUPORW::ResuelveConFactor(K, V, juntas);
        ASSERT_EQ(std::memcmp(sola[0].data(), juntas[1].data(), sizeof(double) * caso.n), 0);
        const double e1 = r1.errorEquilibrio, e3 = r3.errorEquilibrio;
        std::vector<std::vector<double>> sinOtra{carga, carga};
        const double e2 = ECUPORW::ResuelveConFactor(K, V, sinOtra).errorEquilibrio;
        EXPECT_EQ(std::memcmp(&e1, &e2, sizeof e1), 0) << e1 << " " << e2;
        // The residual over a list of the offsets that may hold values (every
        // value of K, and some of its zeros) gives the same bits.
        ECUPORW::HuecosBanda huecos;
        huecos.inicio.push_back(0);
        for (int i = 0; i < caso.n; ++i) {
            for (int j = 0; j < std::min(caso.bw, caso.n - i); ++j)
                if (K.K(i, j) != 0 || (i + j) % 3 == 0) huecos.desplazamientos.push_back(j);
            huecos.inicio.push_back(static_cast<int>(huecos.desplazamientos.size()));
        }
        std::vector<std::vector<double>> conHuecos{carga};
        const double e4 = ECUPORW::ResuelveConFactor(K, U, conHuecos, &cocientes, &huecos).errorEquilibrio;
        EXPECT_EQ(std::memcmp(&e1, &e4, sizeof e1), 0) << e1 << " " << e4;
        EXPECT_EQ(std::memcmp(conHuecos[0].data(), sola[0].data(), sizeof(double) * caso.n), 0);
        if (!caso.infinito) {
            EXPECT_LE(e1, e3);
            EXPECT_LT(e1, 1e-12);
        }
    }
}

// Many columns solved together give each column the bits it gets solved alone
// (the one-column loops), and the largest of their residuals: whatever the
// count of columns (a part of a vector, several, more than one group of them),
// columns without load left as they are, values that vanish below 1e-20 (a
// soft matrix: a load of 1e-21 gives displacements far above it), rigid
// supports, with or without the factor's kept quotients.
TEST(Solucion, VariasColumnasJuntasIgualQueCadaUnaSola) {
    struct Caso {
        int n, bw, columnas;
        unsigned semilla;
        double rigidez;
        bool infinito;
    };
    for (const Caso& caso : {Caso{30, 6, 2, 11, 1, false}, Caso{45, 9, 9, 12, 1e-4, false},
                             Caso{64, 12, 41, 13, 1, false}, Caso{50, 8, 57, 14, 1e-4, true}}) {
        SCOPED_TRACE(caso.columnas);
        Azar azar{caso.semilla};
        MATPORW::MatrizBanda K = BandaVacia(caso.n, caso.bw);
        for (int i = 0; i < caso.n; ++i) {
            K.K(i, 0) = i % 11 == 5 ? 1e20 + 12 : caso.rigidez * (10 + 5 * azar());
            for (int j = 1; j < caso.bw && i + j < caso.n; ++j)
                if (azar() > 0.25) K.K(i, j) = azar() < 0.05 ? 3e-21 : caso.rigidez * (azar() - 0.5) * 2 / caso.bw;
        }
        std::vector<std::vector<double>> b(static_cast<size_t>(caso.columnas), std::vector<double>(caso.n, 0.0));
        for (int h = 0; h < caso.columnas; ++h) {
            if (h % 7 == 3) continue;  // no load
            for (int i = 0; i < caso.n; ++i) b[h][i] = h % 5 == 1 ? (i % 3 == 0 ? 2e-21 : 7e-21 * (azar() - 0.5)) : azar() - 0.5;
        }
        if (caso.infinito) b[4][caso.n / 3] = INFINITY;
        MATPORW::MatrizBanda U = K;
        std::vector<double> cocientes;
        ASSERT_FALSE(ECUPORW::Factoriza(U, &cocientes).mecanismo);
        double esperado = 0;
        std::vector<std::vector<double>> solas = b;
        for (auto& columna : solas) {
            if (std::all_of(columna.begin(), columna.end(), [](double v) { return v == 0; })) continue;
            std::vector<std::vector<double>> una{columna};
            esperado = std::max(esperado, ECUPORW::ResuelveConFactor(K, U, una, &cocientes).errorEquilibrio);
            columna = una[0];
        }
        for (bool conCocientes : {false, true}) {
            std::vector<std::vector<double>> juntas = b;
            const double e = ECUPORW::ResuelveConFactor(K, U, juntas, conCocientes ? &cocientes : nullptr).errorEquilibrio;
            EXPECT_EQ(std::bit_cast<uint64_t>(e), std::bit_cast<uint64_t>(esperado)) << e << " " << esperado;
            for (int h = 0; h < caso.columnas; ++h)
                EXPECT_EQ(std::memcmp(juntas[h].data(), solas[h].data(), sizeof(double) * caso.n), 0) << h;
        }
    }
}

// A pivot that vanishes once the row above has been eliminated is a mechanism
// at that equation, whether the pivot above it goes down the rows alone or
// together with it.
TEST(Solucion, PivoteQueSeAnulaTrasLaFilaAnteriorEsMecanismo) {
    for (int m : {0, 3, 4, 6}) {
        MATPORW::MatrizBanda K;
        K.neq = 8, K.bw = 3;
        K.a.assign(static_cast<size_t>(K.neq) * K.bw, 0.0);
        for (int i = 0; i < K.neq; ++i) {
            K.K(i, 0) = 4;
            if (i + 1 < K.neq && i != m) K.K(i, 1) = 0.5;
        }
        K.K(m, 0) = 1, K.K(m, 1) = 1, K.K(m + 1, 0) = 1;  // [1 1; 1 1]: singular
        for (bool conCocientes : {false, true}) {
            MATPORW::MatrizBanda U = K;
            std::vector<double> cocientes;
            const auto r = ECUPORW::Factoriza(U, conCocientes ? &cocientes : nullptr);
            EXPECT_TRUE(r.mecanismo) << m;
            EXPECT_EQ(r.ecuacion, m + 1) << m;
        }
    }
}

// The copies write their bars, fixed-end values and displacements when the
// passes end, also when they end without convergence: the files are there to
// be looked at, each copy with its own combination only.
TEST_F(Plano, SinConvergenciaLasCopiasQuedanEnDisco) {
    PorticoPrueba p = ColumnaEnMensula();
    p.CargaNudo(4, 1, 0.1f, 0);
    p.CargaBarra(1, 1, 0, 0.5f);
    p.CargaNudo(4, 2, 0, float(-1.5 * kCriticaColumna));
    p.Combinacion({1, 0});
    p.Combinacion({1, 1});
    EXPECT_EQ(Calcula(p), "MENU");
    ASSERT_EQ(avisos.size(), 1u);
    for (int k : {0, 1}) {
        ASSERT_TRUE(fs::exists(c.Ruta(BARRASNumerado, k))) << k;
        ASSERT_TRUE(fs::exists(c.Ruta(DESPLAZ, k))) << k;
        const auto e = analisis_plano::LeeEsfuerzosTodos(c.Ruta(ESFUENumerado, k), 4 * 2, {"prueba"});
        EXPECT_EQ(fs::file_size(c.Ruta(ESFUENumerado, k)), 4u * 2 * kLargoEsfuerzos);
        for (size_t r = 0; r < e.size(); ++r) {
            if (static_cast<int>(r % 2) == k) continue;
            for (float v : e[r]) EXPECT_EQ(v, 0.0f) << k << " " << r;
        }
        EXPECT_NE(e[1 * 2 + k][1], 0.0f) << k;  // bar 1 carries its load in its own slot
        // The copy's bars follow its deformed nodes, not the project's.
        RegistroBarra b, proyecto;
        VECPORW::LeebarraCalculo(c, 3, b, false, k);
        COMMESUP::Leebarra(c, 3, proyecto);
        EXPECT_NE(b.SENO, proyecto.SENO) << k;
    }
}

// The second-order driver hands each copy's bars and own fixed-end values on
// in memory instead of writing its BARRAS.k and ESFUE.k: the end forces, the
// displacements and the envelopes are byte for byte those of the same run
// whose copies went through their files.
TEST_F(Plano, SegundoOrdenConLasCopiasEnMemoriaComoDesdeSusFicheros) {
    const auto portico = [] {
        PorticoPrueba p;
        p.modo = 2;
        p.pesoPropio = 1;
        p.Nudo(0, 0, 111), p.Nudo(0, 4), p.Nudo(6, 4), p.Nudo(6, 0, 110), p.Nudo(12, 4);
        p.Barra(0, 1), p.Barra(1, 2, 80, 20000), p.Barra(2, 3), p.Barra(2, 4, 60, 5000);
        p.CargaBarra(1, 1, 1, -2.5f);
        p.CargaBarra(3, 2, 2, -4, 1.5f);
        p.CargaBarra(0, 3, 1, 0.8f, 0, 0, 0, 2);
        p.CargaNudo(1, 3, 3, -20);
        p.CargaNudo(2, 1, 0, -30);
        p.Combinacion({1.35f, 0, 1.5f});
        p.Combinacion({1, 1.5f, 0});
        p.Combinacion({0.8f, 0.9f, 1.5f});
        return p;
    };
    std::map<std::string, std::string> bytes[2];
    for (int enFicheros : {0, 1}) {
        SCOPED_TRACE(enFicheros ? "copias desde sus ficheros" : "copias en memoria");
        ContextoTrabajo d = ContextoEn(pruebas::CarpetaTemporal() / ("copias_" + std::to_string(enFicheros)));
        PorticoPrueba p = portico();
        p.Escribe(d);
        ASSERT_EQ(Tradpor2::GestionSegundoOrden(d), "ESFPORM2");
        Tradpor2::EsfuerzosCopias& entregadas = d.memoria->De<Tradpor2::EsfuerzosCopias>();
        analisis_plano::BarrasCopias& barras = d.memoria->De<analisis_plano::BarrasCopias>();
        ASSERT_EQ(entregadas.copias.size(), 3u);
        ASSERT_EQ(barras.copias.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(entregadas.copias[k].hay) << k;
            ASSERT_TRUE(barras.copias[k].hay) << k;
            EXPECT_FALSE(fs::exists(d.Ruta(ESFUENumerado, k))) << k;
            EXPECT_FALSE(fs::exists(d.Ruta(BARRASNumerado, k))) << k;
            if (enFicheros) {
                Tradpor2::GrabaEsfuerzosCopia(d, k, entregadas.copias[k]);
                analisis_plano::GrabaGeometriaBarras(d.Ruta(BARRASNumerado, k), barras.modelo, barras.copias[k].geometria,
                                                     {"prueba"});
            }
        }
        if (enFicheros) {
            // The bars handed on are those the files give, bit for bit.
            for (int k = 0; k < 3; ++k) {
                const auto enMemoria = analisis_plano::BarrasEntregadas(d, k, 4);
                ASSERT_TRUE(enMemoria) << k;
                const auto leidas = analisis_plano::LeeBarras(d.Ruta(BARRASNumerado, k), 4, {"prueba"});
                for (int b = 0; b < 4; ++b)
                    EXPECT_EQ(binario::Bytes((*enMemoria)[b]), binario::Bytes(leidas[b])) << k << " " << b;
            }
            entregadas = {};
            barras = {};
            // Each file holds its copy's loads in its own slot alone.
            for (int k = 0; k < 3; ++k) {
                const auto e = analisis_plano::LeeEsfuerzosTodos(d.Ruta(ESFUENumerado, k), 4 * 3, {"prueba"});
                bool propios = false;
                for (size_t r = 0; r < e.size(); ++r)
                    for (float v : e[r]) {
                        if (static_cast<int>(r % 3) == k)
                            propios = propios || v != 0;
                        else
                            EXPECT_EQ(v, 0.0f) << k << " " << r;
                    }
                EXPECT_TRUE(propios) << k;
            }
        }
        ASSERT_EQ(ESFPORW2::ESFPOR2(d), "ENVOPORM");
        EXPECT_TRUE(d.memoria->De<Tradpor2::EsfuerzosCopias>().copias.empty());
        ASSERT_EQ(ENVOPORW::ENVOPORM(d), "IMPRPORM");
        for (FicheroTrabajo f : {ESFUE1, DESPNUDO, MOMEN1}) {
            std::string b;
            ASSERT_EQ(AlmacenTrabajo::LeeEntero(d.Ruta(f), b), 0);
            bytes[enFicheros][d.Ruta(f).filename().string()] = b;
        }
    }
    EXPECT_EQ(bytes[0], bytes[1]);
}

TEST_F(Plano, ImperfeccionesSoloEnLasCopiasDeSegundoOrden) {
    PorticoPrueba p;
    p.modo = 1;
    p.Nudo(0, 0, 111), p.Nudo(0, 3);
    p.Barra(0, 1);
    p.Combinacion({1});
    p.Combinacion({1});
    p.Escribe(c);
    FERRISWIN::GrabaImperfeccionesNudos(c, 1, {ImperfeccionNudo{1, 5, 0, 0}});
    Tradpor2::Tradpor2(c, 0);
    EXPECT_FALSE(fs::exists(c.Ruta(NUDOSNumerado, 0)));
    Tradpor2::Tradpor2(c, -1);
    for (int k : {0, 1}) {
        TablasNudos t;
        Tradpor2::Leenudos1Calculo(c, t, k);
        EXPECT_NEAR(t.coordenadas[3], 0.05, 1e-9) << k;
        EXPECT_NEAR(t.coordenadas[4], 3, 1e-9) << k;
        EXPECT_NEAR(t.coordenadas[0], 0, 1e-12) << k;
    }
}

namespace {
// A fixed-base portal with bar loads of three kinds in three load cases.
PorticoPrueba PorticoConCargasDeBarra() {
    PorticoPrueba p;
    p.Nudo(0, 0, 111), p.Nudo(0, 3), p.Nudo(5, 3), p.Nudo(5, 0, 111);
    p.Barra(0, 1), p.Barra(1, 2), p.Barra(2, 3);
    p.CargaBarra(1, 1, 0, 0.1f, 0, 0, 90, 0);
    p.CargaBarra(1, 2, 1, 1.3f, 2.2f, 0, 75, 0);
    p.CargaBarra(0, 3, 2, 0.37f, 0.5f, 1.7f);
    return p;
}
}  // namespace

// The second-order driver's combination copy of the bar loads: its text put
// off, the loads read from it meanwhile are those its text gives back, and
// the text written later is the one written at once; a copy written since
// (the copy with the self weight) is not overwritten by it.
TEST_F(Plano, CopiaDeCargasAplazadaComoEscritaAlMomento) {
    PorticoPrueba p = PorticoConCargasDeBarra();
    p.modo = 1;
    p.Combinacion({1.35f, 1.5f, 0});
    p.Combinacion({1.35f, 1.05f, 0.9f});
    p.Combinacion({0.8f, 0, 1.5f});
    const fs::path otra = pruebas::CarpetaTemporal() / "plano_carba_al_momento";
    ContextoTrabajo alMomento = ContextoEn(otra);
    p.Escribe(alMomento);
    Tradpor2::Tradpor2(alMomento, -1);
    const std::string escrita = LeeBloque(alMomento.Ruta(CARBA), 0, fs::file_size(alMomento.Ruta(CARBA)), {"prueba"});
    std::vector<RegistroCargaBarra> esperadas;
    Tradpor2::Leecarba1(alMomento, esperadas);  // the loads kept with the text: read, then forgotten
    ContextoTrabajo relectura = ContextoEn(pruebas::CarpetaTemporal() / "plano_carba_relectura");
    p.Escribe(relectura);
    EscribeBloque(relectura.Ruta(CARBA), 0, escrita, {"prueba"});
    Tradpor2::Leecarba1(relectura, esperadas);  // so these are parsed from the text
    ASSERT_EQ(esperadas.size(), 7u);
    auto iguales = [](const RegistroCargaBarra& a, const RegistroCargaBarra& b) {
        auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
        return a.BARRA == b.BARRA && a.TIPO == b.TIPO && a.HIPOTESIS == b.HIPOTESIS && a.EJE == b.EJE &&
               a.PROCEDENCIA == b.PROCEDENCIA && bits(a.INTENSIDAD) == bits(b.INTENSIDAD) &&
               bits(a.ANGULO) == bits(b.ANGULO) && bits(a.DISTANCIA) == bits(b.DISTANCIA) && bits(a.LAP) == bits(b.LAP) &&
               bits(a.ANGULOLOCAL) == bits(b.ANGULOLOCAL) && bits(a.CX) == bits(b.CX) && bits(a.CY) == bits(b.CY) &&
               bits(a.CZ) == bits(b.CZ);
    };

    p.Escribe(c);
    const bool habia = fs::exists(c.Ruta(CARBA));
    const std::string antes = habia ? LeeBloque(c.Ruta(CARBA), 0, fs::file_size(c.Ruta(CARBA)), {"prueba"}) : "";
    Tradpor2::NudosCopias nudos;
    Tradpor2::Tradpor2(c, -1, &nudos);
    ASSERT_EQ(fs::exists(c.Ruta(CARBA)), habia);
    if (habia) {
        EXPECT_EQ(LeeBloque(c.Ruta(CARBA), 0, fs::file_size(c.Ruta(CARBA)), {"prueba"}), antes);
    }
    std::vector<RegistroCargaBarra> leidas;
    ASSERT_EQ(Tradpor2::Leecarba1(c, leidas), 6);
    ASSERT_EQ(leidas.size(), esperadas.size());
    for (size_t i = 0; i < leidas.size(); ++i) EXPECT_TRUE(iguales(leidas[i], esperadas[i])) << i;
    Tradpor2::GrabaCarbaAplazada(c);
    EXPECT_EQ(LeeBloque(c.Ruta(CARBA), 0, fs::file_size(c.Ruta(CARBA)), {"prueba"}), escrita);
    Tradpor2::GrabaCarbaAplazada(c);  // written once
    EXPECT_EQ(LeeBloque(c.Ruta(CARBA), 0, fs::file_size(c.Ruta(CARBA)), {"prueba"}), escrita);
    // Its loads went to the driver's reading: a reader after the text is written reads them from it.
    leidas.clear();
    ASSERT_EQ(Tradpor2::Leecarba1(c, leidas), 6);
    for (size_t i = 0; i < leidas.size(); ++i) EXPECT_TRUE(iguales(leidas[i], esperadas[i])) << i;

    // Replaced before it is written: the later copy stays.
    Tradpor2::Tradpor2(c, -1, &nudos);
    Tradpor2::Tradpor2(c, 0);
    Tradpor2::Tradpor2(alMomento, 0);
    const std::string primerOrden = LeeBloque(alMomento.Ruta(CARBA), 0, fs::file_size(alMomento.Ruta(CARBA)), {"prueba"});
    ASSERT_NE(primerOrden, escrita);
    Tradpor2::GrabaCarbaAplazada(c);
    EXPECT_EQ(LeeBloque(c.Ruta(CARBA), 0, fs::file_size(c.Ruta(CARBA)), {"prueba"}), primerOrden);
}

// The loads of a calculation copy read again, while the store holds its file
// unchanged, are those of the first reading; a file changed since (by any
// writer), and a project whose loads changed, give their new loads.
TEST_F(Plano, LasCargasReleidasVenCadaCambioDelFichero) {
    PorticoPrueba p = PorticoConCargasDeBarra();
    p.Combinacion({1.35f, 1.5f, 0.9f});
    p.Escribe(c);
    AlmacenTrabajo::Sesion s({c.carpetaTrabajo, c.carpetaProyecto});
    auto texto = [&] { return LeeBloque(c.Ruta(CARBA), 0, *AlmacenTrabajo::Tamano(c.Ruta(CARBA)), {"prueba"}); };
    auto intensidades = [&] {
        std::vector<RegistroCargaBarra> v;
        const int32_t ultima = Tradpor2::Leecarba1(c, v);
        std::vector<float> q;
        for (int32_t i = 0; i <= ultima; ++i) q.push_back(v[i].INTENSIDAD);
        return q;
    };
    Tradpor2::Tradpor2(c, 0);
    const std::vector<float> primera = intensidades();
    EXPECT_EQ(primera, (std::vector<float>{0.1f, 1.3f, 0.37f}));
    EXPECT_EQ(intensidades(), primera);
    EXPECT_EQ(intensidades(), primera);
    // The first line alone, written over the copy.
    const std::string t = texto();
    GuardaBytes(c.Ruta(CARBA), t.substr(0, t.find('\n') + 1), {"prueba"});
    EXPECT_EQ(intensidades(), (std::vector<float>{0.1f}));
    EXPECT_EQ(intensidades(), (std::vector<float>{0.1f}));
    // The project's loads change: the next copy takes them.
    p.cargas[1].INTENSIDAD = 2.5f;
    p.Escribe(c);
    Tradpor2::Tradpor2(c, 0);
    EXPECT_EQ(intensidades(), (std::vector<float>{0.1f, 2.5f, 0.37f}));
}

// Elastic supports (t/m, t·m/rad) against closed forms. A spring on a freedom
// replaces whatever the restraint code says of it.
TEST_F(Plano, ApoyosElasticos) {
    struct Caso {
        const char* nombre;
        PorticoPrueba p;
        int nudo, grado;  // the displacement looked at: node, freedom (0 x, 1 y, 2 rotation)
        double esperado;
        int barra, extremo;  // and one end moment (extremo 2 or 5): |M|
        double momento;
    };
    std::vector<Caso> casos;
    const double P = 1, k = 500;
    {
        // Simply supported, L = 6, P at the middle; one end on a vertical spring:
        // that end sinks R/k = P/2k, the middle PL³/48EI plus half of it.
        PorticoPrueba p;
        p.Nudo(0, 0, 110), p.Nudo(3, 0), p.Nudo(6, 0);
        p.nudos[2].ky = float(k);
        p.Barra(0, 1), p.Barra(1, 2);
        p.CargaNudo(1, 1, 0, float(-P));
        casos.push_back({"apoyo sobre muelle: el muelle", p, 2, 1, -P / (2 * k), 0, 2, 0});
        casos.push_back({"apoyo sobre muelle: el centro", p, 1, 1, -(P * 216 / (48 * EI) + P / (4 * k)), 0, 5, 1.5});
    }
    {
        // Cantilever, L = 4, propped by a spring as stiff as its tip: δ = P/(k + 3EI/L³) = PL³/6EI,
        // the spring takes P/2 and the root moment is PL/2.
        const double L = 4, kp = 3 * EI / (L * L * L);
        for (int codigo : {0, 10}) {
            PorticoPrueba p;
            p.Nudo(0, 0, 111), p.Nudo(L, 0, codigo);
            p.nudos[1].ky = float(kp);
            p.Barra(0, 1);
            p.CargaNudo(1, 1, 0, float(-P));
            casos.push_back({codigo ? "voladizo con muelle en lugar del apoyo" : "voladizo sobre muelle", p, 1, 1,
                             -P * L * L * L / (6 * EI), 0, 2, P * L / 2});
        }
    }
    {
        // Cantilever on a rotational spring at its pinned root: δ = PL³/3EI + PL·L/kθ.
        const double L = 4, kt = 1000;
        PorticoPrueba p;
        p.Nudo(0, 0, 110), p.Nudo(L, 0);
        p.nudos[0].kmz = float(kt);
        p.Barra(0, 1);
        p.CargaNudo(1, 1, 0, float(-P));
        casos.push_back({"muelle de giro: flecha", p, 1, 1, -(P * L * L * L / (3 * EI) + P * L * L / kt), 0, 2, P * L});
        casos.push_back({"muelle de giro: giro del apoyo", p, 0, 2, -P * L / kt, 0, 2, P * L});
    }
    {
        // Column, h = 3, head on a horizontal spring: δ = H/(k + 3EI/h³).
        const double h = 3, H = 2;
        PorticoPrueba p;
        p.Nudo(0, 0, 111), p.Nudo(0, h);
        p.nudos[1].kx = float(k);
        p.Barra(0, 1);
        p.CargaNudo(1, 1, float(H), 0);
        const double d = H / (k + 3 * EI / (h * h * h));
        casos.push_back({"muelle horizontal en cabeza", p, 1, 0, d, 0, 2, (H - k * d) * h});
    }
    for (Caso& caso : casos)
        for (int16_t modo : {0, 1}) {  // second order: the springs travel in the copies of each combination
            SCOPED_TRACE(std::string(caso.nombre) + (modo ? ", segundo orden" : ""));
            PorticoPrueba p = caso.p;
            p.modo = modo;
            p.Combinacion({1});
            ASSERT_EQ(Calcula(p), "IMPRPORM");
            ASSERT_TRUE(avisos.empty()) << avisos[0];
            int casosDespl = 0;
            const auto u = Despnudo(casosDespl);
            ASSERT_EQ(casosDespl, 1);
            EXPECT_NEAR(u[3 * caso.nudo + caso.grado], caso.esperado, 1e-3 * std::fabs(caso.esperado));
            const auto e = Esfuerzos();
            EXPECT_NEAR(std::fabs(e[caso.barra][caso.extremo]), caso.momento, 1e-3 * (caso.momento + 1));
        }
}

// The deflections from the curvatures take the bits of the one-by-one sum in
// every regime: ordinary curvatures, exact quotients, curvatures from 2^-900
// to 2^900 and beyond, zeros of either sign, subnormals and values that are
// not finite.
TEST(Flechas, ComoElSumatorioTerminoATermino) {
    constexpr int S = ENVOPORW::kSecciones;
    auto definicion = [](const std::array<double, S>& k, double L) {
        std::array<double, S> y{};
        for (int j = 0; j < S; ++j)
            for (int s = 0; s < S; ++s) y[j] += k[s] * (s <= j ? s * (20.0 - j) : j * (20.0 - s)) * L * L / 8000;
        return y;
    };
    std::mt19937_64 azar(20261215);
    auto uniforme = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); };
    auto potencia = [&](int e0, int e1) { return std::ldexp(uniforme(1, 2), std::uniform_int_distribution<int>(e0, e1)(azar)); };
    auto signo = [&](double v) { return azar() & 1 ? -v : v; };
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Regimen {
        const char* nombre;
        std::function<double()> curvatura;
        std::function<double()> longitud;
    };
    const std::vector<Regimen> regimenes = {
        {"ordinarias", [&] { return signo(potencia(-24, -4)); }, [&] { return uniforme(0.05, 40); }},
        {"cocientes exactos", [&] { return signo(125.0 * std::uniform_int_distribution<int>(1, 1 << 20)(azar)); }, [] { return 1.0; }},
        {"de 2^-900 a 2^900", [&] { return signo(potencia(-900, 899)); }, [&] { return potencia(-20, 19); }},
        {"bordes del camino", [&] {
             const double v[] = {0x1p-900, 0x1p900, 0x1.fffffffffffffp-901, 0x1.0000000000001p900, 0.0, -0.0};
             return signo(v[azar() % 6]);
         }, [&] { const double l[] = {0x1p-20, 0x1p20, 0x1.0000000000001p20, 0x1.fffffffffffffp-21, 3.0}; return l[azar() % 5]; }},
        {"ceros y subnormales", [&] {
             const double v[] = {0.0, -0.0, 4.9e-324, -2.2e-310, 1e-3};
             return v[azar() % 5];
         }, [&] { return uniforme(0.5, 10); }},
        {"no finitas", [&] {
             const double v[] = {inf, -inf, nan, 1e-3, -2e-4, 0.0};
             return v[azar() % 6];
         }, [&] { return uniforme(0.5, 10); }},
        // Ordinary curvatures but one, at any inner section, whose terms overflow.
        {"una que desborda", [&, i = 0, cual = 0]() mutable {
             if (i % S == 0) cual = 1 + static_cast<int>(azar() % (S - 2));
             return i++ % S == cual ? potencia(990, 1000) : signo(potencia(-24, -4));
         }, [&] { return potencia(12, 19); }},
        // One sign, so that a sum that overflows is an infinity, not a NaN.
        {"cerca del desbordamiento", [&] { return potencia(850, 999); }, [&] { return potencia(10, 19); }},
        {"cerca de los subnormales", [&] { return signo(potencia(-1000, -881)); }, [&] { return potencia(-20, -10); }},
        // Terms that are subnormal and halfway between two of them, (2K + 1)·2^-1075 for
        // K = 2^45 - 1, 2^45 - 2, ...: the division rounds them to the even one.
        {"empates entre subnormales", [&, k = 0]() mutable {
             return std::ldexp(125.0 * double((uint64_t{1} << 46) - 1 - 2 * (k++ % 1000)), -1029);
         }, [] { return 0x1p-20; }},
        {"longitud que desborda", [&] { return signo(potencia(800, 899)); }, [&] { return potencia(15, 19); }},
    };
    for (const Regimen& r : regimenes) {
        SCOPED_TRACE(r.nombre);
        for (int caso = 0; caso < 3000; ++caso) {
            std::array<double, S> k;
            for (double& v : k) v = r.curvatura();
            const double L = r.longitud();
            const std::array<double, S> esperada = definicion(k, L);
            std::array<double, S> flechas;
            ENVOPORW::Flechas(k.data(), L, flechas);
            for (int j = 0; j < S; ++j) {
                // A NaN's sign and payload follow the order of the operations that made it.
                if (std::isnan(esperada[j])) ASSERT_TRUE(std::isnan(flechas[j]));
                else
                    ASSERT_EQ(std::bit_cast<uint64_t>(flechas[j]), std::bit_cast<uint64_t>(esperada[j]))
                        << "seccion " << j << ", L = " << L << ", caso " << caso;
            }
        }
    }
}

// The project's node loads read in one block give each node what its own
// record gives; a file that ends inside the last record fails at that node,
// and a missing one at the first, as a read record by record does.
TEST_F(Plano, CargasNudoDelProyectoEnUnBloqueComoRegistroARegistro) {
    PorticoPrueba p = ColumnaEnMensula();
    p.CargaNudo(4, 1, 0.5f, -2, 0.25f);
    p.CargaNudo(2, 3, -1, 0, 7);
    p.CargaNudo(0, 41, 0, 3.5f);
    p.Combinacion({1});
    p.Escribe(c);
    COMMESUP::LEEDATOS1(c);
    const int n1 = c.generales.Nudos();
    for (bool almacen : {false, true}) {
        std::optional<AlmacenTrabajo::Sesion> s;
        if (almacen) s.emplace(std::vector<std::string>{c.carpetaTrabajo, c.carpetaProyecto});
        std::vector<RegistroCargasNudo> bloque;
        COMMESUP::LeeNUDCA1(c, bloque);
        ASSERT_EQ(bloque.size(), static_cast<size_t>(n1));
        for (int n = 0; n < n1; ++n) {
            RegistroCargasNudo uno;
            LeeRegistro(c.Ruta(CARGASNUDOS), posicion::Registro(n + 1, kLargoCargasNudo), kLargoCargasNudo, uno, {"prueba"});
            EXPECT_EQ(bloque[n].NUDO, uno.NUDO) << n;
            EXPECT_EQ(std::memcmp(bloque[n].CARGAS.data(), uno.CARGAS.data(), sizeof uno.CARGAS), 0) << n;
        }
    }
    // Cut inside the last node's record, then no file at all.
    const auto falla = [&](CodigoError codigo, int nudo) {
        try {
            std::vector<RegistroCargasNudo> nudos;
            COMMESUP::LeeNUDCA1(c, nudos);
            ADD_FAILURE() << "se ha leido un fichero corto o que falta";
        } catch (const ErrorMotor& x) {
            EXPECT_TRUE(x.Es(codigo)) << x.numero;
            EXPECT_EQ(x.barra, nudo);
        }
    };
    fs::resize_file(c.Ruta(CARGASNUDOS), fs::file_size(c.Ruta(CARGASNUDOS)) - 10);
    falla(CodigoError::LecturaTrasElFinal, n1 - 1);
    fs::remove(c.Ruta(CARGASNUDOS));
    falla(CodigoError::FicheroNoExiste, 0);
}

// A bar changed in BARRAS after the bars were read is read as it is now,
// whether the store holds the file or the disk does; unchanged, the bars read
// again are the bars decoded again.
TEST_F(Plano, LasBarrasReleidasVenCadaCambioDelFichero) {
    EscribeColumna(c);
    const int n0 = c.generales.Barras();
    for (bool almacen : {false, true}) {
        SCOPED_TRACE(almacen);
        std::optional<AlmacenTrabajo::Sesion> s;
        if (almacen) s.emplace(std::vector<std::string>{c.carpetaTrabajo, c.carpetaProyecto});
        const auto antes = analisis_plano::LeeBarras(c, BARRAS, n0, {"prueba"});
        ASSERT_EQ(antes.size(), static_cast<size_t>(n0));
        RegistroBarra b = antes[2];
        b.AREA += 1;
        COMMESUP::Grababarra(c, 2, b);
        const auto despues = analisis_plano::LeeBarras(c, BARRAS, n0, {"prueba"});
        EXPECT_EQ(despues[2].AREA, b.AREA);
        const auto otraVez = analisis_plano::LeeBarras(c, BARRAS, n0, {"prueba"});
        const auto decodificadas = analisis_plano::LeeBarras(c.Ruta(BARRAS), n0, {"prueba"});
        for (int i = 0; i < n0; ++i)
            EXPECT_EQ(binario::Bytes(otraVez[i]), binario::Bytes(decodificadas[i])) << i;
    }
}

// The end forces from a bar's terms taken once are, bit for bit, the formula
// on the bar itself for every set of displacements: each hinge code, a bar
// with haunches and an inclined one.
TEST(Esfuerzos, TerminosDeLaBarraUnaVezComoLaFormulaEntera) {
    const auto formula = [](const RegistroBarra& b, const MATPORW::FactoresBarra& fb, float articulacion,
                            const std::array<double, 6>& u, const RegistroEsfuerzosBarra& F) {
        const double E = b.MATERIAL.MODULOELASTICIDAD;
        const double EA = 10 * E * b.AREA / 1e4, EI = 10 * E * b.INERCIA / 1e8, L = b.LONGITUD;
        const double kN = fb.g * EA / L, kM = EI / L, kV = -6 * EI / (L * L), kW = 12 * EI / (L * L * L);
        const double c = b.COSENO, s = b.SENO;
        const double ea = c * u[0] + s * u[1], eb = c * u[3] + s * u[4];
        const double wa = c * u[1] - s * u[0], wb = c * u[4] - s * u[3];
        const double ta = u[2], tb = u[5];
        const auto& f = fb.f;
        const int art = static_cast<int>(articulacion);
        RegistroEsfuerzosBarra r;
        r[0] = float(kN * (ea - eb) - F[0]);
        r[1] = float(kW * f[1] * wa + kV * f[2] * ta - kW * f[3] * wb + kV * f[4] * tb - F[1]);
        r[2] = float(kV * f[2] * wa + 4 * kM * f[5] * ta - kV * f[6] * wb + 2 * kM * f[7] * tb - F[2]);
        r[3] = float(kN * (ea - eb) - F[3]);
        r[4] = float(kW * f[3] * wa + kV * f[6] * ta - kW * f[8] * wb + kV * f[9] * tb - F[4]);
        r[5] = float(kV * f[4] * wa + 2 * kM * f[7] * ta - kV * f[9] * wb + 4 * kM * f[10] * tb - F[5]);
        if (art == 1 || art == 3) r[2] = F[2];
        if (art == 2 || art == 3) r[5] = F[5];
        return r;
    };
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> x(-0.02, 0.02);
    for (int caso = 0; caso < 6; ++caso) {
        RegistroBarra b;
        b.MATERIAL.MODULOELASTICIDAD = kAcero;
        b.AREA = 53.8f + caso, b.INERCIA = 5790 + 300 * caso;
        b.LONGITUD = 3.7 + 0.9 * caso;
        b.COSENO = caso == 5 ? 0.6 : 0, b.SENO = caso == 5 ? 0.8 : 1;
        b.ARTICULACION = static_cast<float>(caso % 4);
        if (caso == 4) TRADPORW::FijaRefuerzoInicio(b, {20, 250, 180});
        const MATPORW::FactoresBarra f = MATPORW::DaFactores(b);
        const ESFPORW::RigidecesExtremos k = ESFPORW::Rigideces(b, f, b.ARTICULACION);
        for (int j = 0; j < 20; ++j) {
            std::array<double, 6> u;
            RegistroEsfuerzosBarra F;
            for (double& v : u) v = x(azar);
            for (float& v : F) v = static_cast<float>(x(azar));
            const RegistroEsfuerzosBarra esperado = formula(b, f, b.ARTICULACION, u, F);
            const RegistroEsfuerzosBarra unaVez = ESFPORW::EsfuerzosExtremos(k, u, F);
            const RegistroEsfuerzosBarra entera = ESFPORW::EsfuerzosExtremos(b, f, b.ARTICULACION, u, F);
            EXPECT_EQ(std::memcmp(unaVez.data(), esperado.data(), sizeof esperado), 0) << caso << " " << j;
            EXPECT_EQ(std::memcmp(entera.data(), esperado.data(), sizeof esperado), 0) << caso << " " << j;
        }
    }
}

// The project's nodes read again while their file is unchanged are the nodes a
// fresh reading gives; after a change (fewer nodes, one moved) the new ones,
// nothing left of the old beyond the new count.
TEST_F(Plano, LosNudosReleidosVenCadaCambioDelFichero) {
    EscribeColumna(c);
    AlmacenTrabajo::Sesion s({c.carpetaTrabajo, c.carpetaProyecto});
    auto lee = [&](float& n1) {
        TablasNudos t;
        c.generales.N1 = -1;  // the reading sets it
        Tradpor2::Leenudos1Calculo(c, t, -1);
        n1 = c.generales.N1;
        return t;
    };
    float n1 = 0, otraVez = 0;
    const TablasNudos primera = lee(n1), segunda = lee(otraVez);
    EXPECT_EQ(n1, 5.0f);
    EXPECT_EQ(otraVez, n1);
    // Tables of the frame's nodes, not of the largest frame.
    EXPECT_EQ(primera.muelles.size(), 5u);
    EXPECT_EQ(primera.coordenadas.size(), 15u);
    EXPECT_EQ(segunda.coordenadas, primera.coordenadas);
    EXPECT_EQ(segunda.muelles, primera.muelles);
    // Three nodes now, the last one moved.
    TablasNudos cambiada = primera;
    cambiada.coordenadas[3 * 2] = 0.75;
    c.generales.N1 = 3;
    FERRISWIN::Grabanudos1(c, cambiada);
    const TablasNudos tercera = lee(n1);
    EXPECT_EQ(n1, 3.0f);
    EXPECT_EQ(tercera.coordenadas[3 * 2], 0.75);
    EXPECT_EQ(tercera.coordenadas.size(), 9u);  // node 3 is no longer in the file
    EXPECT_EQ(tercera.muelles.size(), 3u);
    EXPECT_EQ(lee(otraVez).coordenadas, tercera.coordenadas);
    EXPECT_EQ(otraVez, 3.0f);
}

// The transversal forces of the copy: a line for each bar and load case whose
// three values are not all zero, bar by bar, as going through every load case
// gives them (negative values, a case at the last slot, a -0 that writes nothing).
TEST_F(Plano, EsfuerzosTransversalesDeLaCopiaSoloDeLosCasosConValores) {
    EscribeColumna(c);
    const int n0 = c.generales.Barras();
    TablaEsfuerzosTransversales t;
    for (auto& fila : t) fila.assign(3 * static_cast<size_t>(n0), 0.0f);
    t[2][3 * 1 + 1] = -0.5f;
    t[40][3 * 0] = 2.25f;
    t[40][3 * 3 + 2] = -1e-3f;
    t[5][3 * 2] = -0.0f;
    EscritorTexto esperado;
    for (int b = 0; b < n0; ++b)
        for (int j = 0; j < kRanurasHipotesis; ++j) {
            const float* x = &t[j][3 * b];
            if (std::fabs(x[0]) + std::fabs(x[1]) + std::fabs(x[2]) <= 0) continue;
            esperado.Entero(b).Entero(j + 1).Numero(x[0]).Numero(x[1]).Numero(x[2]).FinLinea();
        }
    c.generales.H6 = 1;
    Tradpor2::GrabaEsfuerzosTransversalesCalculo(c, t);
    EXPECT_EQ(LeeBloque(c.Ruta(ESFTRAN), 0, fs::file_size(c.Ruta(ESFTRAN)), {"prueba"}), esperado.Contenido());
    EXPECT_EQ(c.generales.H6, 41.0f);
}

// The node loads a copy hands to the next reader are what that reader decodes
// from NUDCA; once the file has changed since, or the node count asked for is
// another, the reader takes the file.
TEST_F(Plano, CargasNudoEntregadasComoLeidasDelFichero) {
    EscribeColumna(c);
    AlmacenTrabajo::Sesion s({c.carpetaTrabajo, c.carpetaProyecto});
    const int n1 = c.generales.Nudos();
    std::vector<RegistroCargasNudo> cargas(static_cast<size_t>(n1) + 2);  // more than the nodes: only theirs are written
    for (int n = 0; n < n1 + 2; ++n) {
        cargas[n].NUDO = static_cast<int16_t>(n);
        cargas[n].CARGAS[n % kComponentes][n] = 1.5f * (n + 1);
    }
    auto decodificadas = [&](int cuantos) {
        std::vector<RegistroCargasNudo> r(static_cast<size_t>(cuantos));
        const std::string bytes = LeeBloque(c.Ruta(NUDCA), 0, kLargoCargasNudo * r.size(), {"prueba"});
        for (int n = 0; n < cuantos; ++n)
            binario::DeBytes(std::string_view(bytes).substr(kLargoCargasNudo * n, kLargoCargasNudo), r[n]);
        return r;
    };
    auto iguales = [](const std::vector<RegistroCargasNudo>& a, const std::vector<RegistroCargasNudo>& b) {
        if (a.size() != b.size()) return false;
        for (size_t n = 0; n < a.size(); ++n)
            if (a[n].NUDO != b[n].NUDO || std::memcmp(a[n].CARGAS.data(), b[n].CARGAS.data(), sizeof a[n].CARGAS) != 0)
                return false;
        return true;
    };
    std::vector<RegistroCargasNudo> leidas;
    Tradpor2::GRABANUDCA1Calculo(c, std::vector<RegistroCargasNudo>(cargas));
    Tradpor2::LeeNUDCA1Calculo(c, leidas);
    EXPECT_TRUE(iguales(leidas, decodificadas(n1)));
    // Changed after the write: the file's bytes.
    Tradpor2::GRABANUDCA1Calculo(c, std::vector<RegistroCargasNudo>(cargas));
    RegistroCargasNudo otro = cargas[1];
    otro.CARGAS[0][0] = -7;
    std::string bytes;
    AnadeBytesCargasNudo(bytes, otro);
    EscribeBloque(c.Ruta(NUDCA), kLargoCargasNudo, bytes, {"prueba"});
    Tradpor2::LeeNUDCA1Calculo(c, leidas);
    EXPECT_EQ(leidas[1].CARGAS[0][0], -7.0f);
    EXPECT_TRUE(iguales(leidas, decodificadas(n1)));
    // Fewer nodes asked for than written.
    Tradpor2::GRABANUDCA1Calculo(c, std::vector<RegistroCargasNudo>(cargas));
    c.generales.N1 = static_cast<float>(n1 - 2);
    Tradpor2::LeeNUDCA1Calculo(c, leidas);
    EXPECT_TRUE(iguales(leidas, decodificadas(n1 - 2)));
}

// Fixed-end values handed on with their file are what its next reader would
// read; after a change of the file, or asked for another count, the file's.
TEST_F(Plano, EsfuerzosEntregadosComoLeidosDelFichero) {
    AlmacenTrabajo::Sesion s({c.carpetaTrabajo, c.carpetaProyecto});
    std::vector<RegistroEsfuerzosBarra> r(12);
    for (size_t i = 0; i < r.size(); ++i) r[i] = {float(i), -0.5f * i, 0, 1e-3f * i, 2, float(i * i)};
    const fs::path f = c.Ruta(ESFUE1);
    auto enDisco = [&](size_t n) {
        std::vector<RegistroEsfuerzosBarra> v(n);
        const std::string bytes = LeeBloque(f, 0, kLargoEsfuerzos * n, {"prueba"});
        std::memcpy(v.data(), bytes.data(), bytes.size());
        return v;
    };
    analisis_plano::GrabaEsfuerzosTodos(f, std::vector<RegistroEsfuerzosBarra>(r), {"prueba"});
    EXPECT_EQ(analisis_plano::LeeEsfuerzosTodos(f, r.size(), {"prueba"}), enDisco(r.size()));
    analisis_plano::GrabaEsfuerzosTodos(f, std::vector<RegistroEsfuerzosBarra>(r), {"prueba"});
    const RegistroEsfuerzosBarra otro{9, 9, 9, 9, 9, 9};
    EscribeBloque(f, 3 * kLargoEsfuerzos, std::string_view(reinterpret_cast<const char*>(otro.data()), kLargoEsfuerzos), {"prueba"});
    const auto cambiado = analisis_plano::LeeEsfuerzosTodos(f, r.size(), {"prueba"});
    EXPECT_EQ(cambiado[3], otro);
    EXPECT_EQ(cambiado, enDisco(r.size()));
    analisis_plano::GrabaEsfuerzosTodos(f, std::vector<RegistroEsfuerzosBarra>(r), {"prueba"});
    EXPECT_EQ(analisis_plano::LeeEsfuerzosTodos(f, 5, {"prueba"}), enDisco(5));
    // Read once: the next reading is the file's again, the same values.
    analisis_plano::GrabaEsfuerzosTodos(f, std::vector<RegistroEsfuerzosBarra>(r), {"prueba"});
    EXPECT_EQ(analisis_plano::LeeEsfuerzosTodos(f, r.size(), {"prueba"}), r);
    EXPECT_EQ(analisis_plano::LeeEsfuerzosTodos(f, r.size(), {"prueba"}), r);
}
