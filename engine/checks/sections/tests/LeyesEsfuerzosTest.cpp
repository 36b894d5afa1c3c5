#include "engine/checks/sections/COMPSEC2.h"
#include "engine/checks/sections/ELSEPORW.h"
#include "engine/checks/sections/ENVOLPAN.h"
#include "engine/checks/sections/tests/EsfuerzosPrueba.h"
#include "engine/comun/COMUNMET.h"
#include "engine/trabajo/AlmacenTrabajo.h"
#include "engine/comun/COMUNPOM.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/ImpresionNumeros.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/tests/Entorno.h"

#include "SeccionPrueba.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>

namespace {

using namespace motor;
namespace fs = std::filesystem;

RegistroCargaBarra Carga(int16_t barra, int16_t h, int16_t tipo, float q, float a, float c, float angulo = 0) {
    RegistroCargaBarra r;
    r.BARRA = barra; r.HIPOTESIS = h; r.TIPO = tipo; r.INTENSIDAD = q;
    r.DISTANCIA = a; r.LAP = c; r.ANGULO = angulo; r.ANGULOLOCAL = angulo;
    return r;
}

// The lines the results file prints of a bar's laws, through the record ESFUERZOS keeps of them.
std::string LineasDeBarra(int16_t barra, int H, const LeyesEsfuerzos& leyes) {
    std::string registro;
    LeyesResultados::AnadeRegistro(registro, barra, ColumnasPorHipotesis(H),
                                   {&leyes(0, 0, 0), static_cast<size_t>(leyes.Columnas()) * kComponentes});
    return pruebas_esfuerzos::Lineas(registro);
}

// Shear and moment of the loads left of x by integrating the load intensity:
// V(x) = ∫ p(s) ds, M(x) = −∫ p(s)·(x − s) ds over 0 < s < x.
struct Integrado {
    double V, M;
};
Integrado IntegraCarga(const std::function<double(double)>& p, double x) {
    const int n = 400000;
    const double ds = x / n;
    double V = 0, M = 0;
    for (int i = 0; i < n; ++i) {
        const double s = (i + 0.5) * ds;
        V += p(s) * ds;
        M -= p(s) * (x - s) * ds;
    }
    return {V, M};
}

// Every distributed load kind at all 21 stations against its integrated
// intensity: the check law is M = M1 + V1·x − Ml, V = V1 + Vl, N = N1 + Nl.
TEST(Envolesfues, CargasRepartidasContraIntegracion) {
    const double L = 8;
    struct Caso {
        const char* nombre;
        RegistroCargaBarra carga;
        std::function<double(double)> intensidad;  // per unit length, at s
    };
    const Caso casos[] = {
        {"uniforme", Carga(0, 1, 0, 2, 0, 0), [](double) { return 2.0; }},
        {"parcial", Carga(0, 1, 2, 3, 1.5f, 4), [](double s) { return s > 1.5 && s < 5.5 ? 3.0 : 0.0; }},
        {"triangulo creciente", Carga(0, 1, 3, 4, 2, 5),
         [](double s) { return s > 2 && s < 7 ? 4.0 * (s - 2) / 5 : 0.0; }},
        {"triangulo decreciente", Carga(0, 1, 4, 4, 1, 6),
         [](double s) { return s > 1 && s < 7 ? 4.0 * (7 - s) / 6 : 0.0; }},
        {"triangulo hasta el extremo", Carga(0, 1, 3, 1, 3, 0),
         [](double s) { return s > 3 ? (s - 3) / 5 : 0.0; }},
    };
    EsfuerzosExtremos extremos(ColumnasPorHipotesis(1));
    extremos.i[0] = {1.5f, -2, 0, 0, 0, 3};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        LeyesEsfuerzos leyes;
        const RegistroCargaBarra cargas[] = {c.carga};
        ENVOLPAN::Envolesfues(0, L, 1, 0, cargas, leyes, extremos, nullptr);
        for (int k = 0; k < kEstaciones; ++k) {
            const double x = L * k / 20;
            const Integrado e = IntegraCarga(c.intensidad, x);
            EXPECT_NEAR(leyes(k, 0, kCortantePlano), -2 + e.V, 1e-3) << k;
            EXPECT_NEAR(leyes(k, 0, kMomentoPlano), 3 - 2 * x - e.M, 2e-3) << k;
            EXPECT_NEAR(leyes(k, 0, kAxil), 1.5, 1e-6) << k;
        }
        EXPECT_EQ(c.carga.LAP, cargas[0].LAP);  // the load record is left as it was
    }
}

// A load at an angle splits into q·cos α across and q·sin α along the bar.
TEST(Envolesfues, CargaInclinadaYAxil) {
    const RegistroCargaBarra cargas[] = {Carga(0, 1, 0, 2, 0, 0, 30)};
    LeyesEsfuerzos leyes;
    ENVOLPAN::Envolesfues(0, 10, 1, 0, cargas, leyes, EsfuerzosExtremos(3), nullptr);
    EXPECT_NEAR(leyes(20, 0, kCortantePlano), 20 * std::cos(std::numbers::pi / 6), 1e-4);
    EXPECT_NEAR(leyes(20, 0, kAxil), 10.0, 1e-4);
    EXPECT_NEAR(leyes(10, 0, kMomentoPlano), 25 * std::cos(std::numbers::pi / 6), 1e-4);
}

TEST(Envolesfues, CasosDeLosBordes) {
    EsfuerzosExtremos extremos(ColumnasPorHipotesis(2));
    extremos.i[0] = {0, 2, 0, 0, 0, -5};
    extremos.i[1] = {0, 2, 0, 0, 0, -5};
    LeyesEsfuerzos leyes;
    // End forces alone: M at x = 5 is −5 + 5·2.
    ENVOLPAN::Envolesfues(0, 10, 2, -1, {}, leyes, extremos, nullptr);
    EXPECT_FLOAT_EQ(leyes(10, 0, kMomentoPlano), 5);

    // Uniform load 1 on 10 m: station 0 nothing, station 20 Ml = −50 and Vl = 10.
    const RegistroCargaBarra uniforme[] = {Carga(0, 1, 0, 1, 0, 0)};
    ENVOLPAN::Envolesfues(0, 10, 2, 0, uniforme, leyes, extremos, nullptr);
    EXPECT_FLOAT_EQ(leyes(0, 0, kMomentoPlano), -5);
    EXPECT_FLOAT_EQ(leyes(20, 0, kMomentoPlano), -5 + 20 + 50);
    EXPECT_FLOAT_EQ(leyes(20, 0, kCortantePlano), 12);
    EXPECT_FLOAT_EQ(leyes(20, 1, kMomentoPlano), -5 + 20);  // load case 2 has no load

    // A point load at 5 m acts from station 11; a point moment likewise.
    const RegistroCargaBarra puntuales[] = {Carga(0, 1, 1, 4, 5, 0), Carga(0, 2, 5, 3, 5, 0)};
    ENVOLPAN::Envolesfues(0, 10, 2, 1, puntuales, leyes, extremos, nullptr);
    EXPECT_FLOAT_EQ(leyes(10, 0, kCortantePlano), 2);
    EXPECT_FLOAT_EQ(leyes(11, 0, kCortantePlano), 6);
    EXPECT_FLOAT_EQ(leyes(11, 0, kMomentoPlano), -5 + 5.5f * 2 + 4 * 0.5f);
    EXPECT_FLOAT_EQ(leyes(10, 1, kMomentoPlano), 5);
    EXPECT_FLOAT_EQ(leyes(11, 1, kMomentoPlano), -5 + 5.5f * 2 + 3);

    // Loads of another bar, of a load case above H, or past the last index are left out.
    const RegistroCargaBarra ajenas[] = {Carga(1, 1, 0, 9, 0, 0), Carga(0, 3, 0, 9, 0, 0), Carga(0, 1, 0, 9, 0, 0)};
    ENVOLPAN::Envolesfues(0, 10, 2, 1, ajenas, leyes, extremos, nullptr);
    EXPECT_FLOAT_EQ(leyes(20, 0, kCortantePlano), 2);
}

// Out-of-plane components: M4 = E4 − x·E2, component 3 always 0.
TEST(Envolesfues, ComponentesFueraDelPlano) {
    EsfuerzosExtremos extremos(3);
    extremos.i[0] = {0, 0, 0.5f, 9, 2, 0};
    LeyesEsfuerzos leyes;
    ENVOLPAN::Envolesfues(0, 4, 1, -1, {}, leyes, extremos, nullptr);
    for (int k = 0; k < kEstaciones; ++k) {
        EXPECT_FLOAT_EQ(leyes(k, 0, kCortanteFuera), 0.5f);
        EXPECT_NEAR(leyes(k, 0, kMomentoFuera), 2 - 0.2 * k * 0.5, 1e-6);
        EXPECT_EQ(leyes(k, 0, kTorsor), 0);
    }
}

// 40 load cases use columns 0 to 41: the arrays hold H + 2 columns.
TEST(Envolesfues, CuarentaHipotesisYSusDosColumnasExtra) {
    EsfuerzosExtremos extremos(ColumnasPorHipotesis(40));
    extremos.i[41] = {3, 0, 0, 0, 0, 0};
    LeyesEsfuerzos leyes;
    const RegistroCargaBarra cargas[] = {Carga(0, 40, 0, 1, 0, 0)};
    ENVOLPAN::Envolesfues(0, 10, 40, 0, cargas, leyes, extremos, nullptr);
    EXPECT_EQ(leyes.Columnas(), 42);
    EXPECT_FLOAT_EQ(leyes(20, 39, kCortantePlano), 10);
    EXPECT_FLOAT_EQ(leyes(5, 41, kAxil), 3);
}

// The loads sorted by bar once give each bar the laws of a pass over all the
// frame's loads, to the bit: bars interleaved, a load case beyond H, loads past
// the last index, a negative bar, laws reused from a bar with more columns.
TEST(Envolesfues, CargasPorBarraComoLaPasadaCompleta) {
    const RegistroCargaBarra cargas[] = {
        Carga(2, 1, 0, 2, 0, 0),       Carga(0, 2, 1, 4, 1.5f, 0), Carga(2, 1, 1, -3, 2, 0),
        Carga(-1, 1, 0, 5, 0, 0),      Carga(0, 1, 3, 1, 1, 2),    Carga(2, 3, 0, 7, 0, 0),
        Carga(1, 0, 0, 6, 0, 0),       Carga(2, 2, 4, 2, 0.5f, 3, 20), Carga(0, 2, 2, 1, 1, 1),
        Carga(1, 2, 5, 2, 2, 0),       Carga(2, 1, 0, 9, 0, 0),    // past the last index
    };
    const int32_t ultima = 9;
    const ENVOLPAN::CargasPorBarra porBarra(cargas, ultima);
    const auto posiciones = [&](int16_t b) { const auto s = porBarra.De(b); return std::vector<uint32_t>(s.begin(), s.end()); };
    EXPECT_EQ(posiciones(0), (std::vector<uint32_t>{1, 4, 8}));
    EXPECT_EQ(posiciones(1), (std::vector<uint32_t>{6, 9}));
    EXPECT_EQ(posiciones(2), (std::vector<uint32_t>{0, 2, 5, 7}));
    EXPECT_TRUE(porBarra.De(3).empty());
    EXPECT_TRUE(porBarra.De(-1).empty());

    const int H = 2;
    EsfuerzosExtremos extremos(ColumnasPorHipotesis(H));
    extremos.i[0] = {1, -2, 0.5f, 0, 1, 3};
    extremos.i[1] = {-0.0f, 0.25f, 0, 0, -0.0f, -1};
    extremos.i[3] = {4, 0, 0, 0, 0, 0};
    for (int16_t b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        LeyesEsfuerzos completa, ordenada(40);
        ordenada(3, 1, kAxil) = 99;  // left from an earlier bar
        ENVOLPAN::Envolesfues(b, 6, H, ultima, cargas, completa, extremos, nullptr);
        ENVOLPAN::Envolesfues(b, 6, H, cargas, porBarra.De(b), ordenada, extremos, nullptr);
        ASSERT_EQ(ordenada.Columnas(), completa.Columnas());
        for (int k = 0; k < kEstaciones; ++k)
            for (int j = 0; j < completa.Columnas(); ++j)
                for (int m = 0; m < kComponentes; ++m)
                    ASSERT_EQ(std::bit_cast<uint32_t>(ordenada(k, j, m)), std::bit_cast<uint32_t>(completa(k, j, m)))
                        << k << " " << j << " " << m;
    }
    // An end force of −0 in a bar without loads: N = −0 + 0 = +0, as with a zero effect added.
    LeyesEsfuerzos leyes;
    ENVOLPAN::Envolesfues(3, 6, H, cargas, porBarra.De(3), leyes, extremos, nullptr);
    EXPECT_FALSE(std::signbit(leyes(0, 1, kAxil)));
}

// Column d enters combination c with COEFICIENTES[d][c]: with the identity
// table every combination is its own load case.
TEST(Combinaciones, TablaIdentidad) {
    const int H = 3, T = 3;
    TablaCombinaciones t;
    for (int i = 0; i < kRanurasHipotesis; ++i) t.COEFICIENTES[i][i] = 1;
    LeyesEsfuerzos porHipotesis(ColumnasPorHipotesis(H));
    EsfuerzosExtremos extremos(ColumnasPorHipotesis(H));
    for (int d = 0; d < H; ++d) {
        for (int k = 0; k < kEstaciones; ++k)
            for (int m = 0; m < kComponentes; ++m) porHipotesis(k, d, m) = 100.0f * d + 10 * m + k;
        extremos.i[d] = {float(d), 1, 2, 3, 4, 5};
        extremos.j[d] = {float(-d), 1, 2, 3, 4, 5};
    }
    LeyesEsfuerzos porCombinacion;
    ENVOLPAN::Combenvol(t, H, T, porHipotesis, porCombinacion);
    EsfuerzosExtremos extremosCombinados;
    ENVOLPAN::CombinaEsfuerzosExtremos(T, H, extremos, extremosCombinados, t);
    for (int c = 0; c < T; ++c) {
        for (int k = 0; k < kEstaciones; ++k)
            for (int m = 0; m < kComponentes; ++m) EXPECT_EQ(porCombinacion(k, c, m), porHipotesis(k, c, m));
        EXPECT_EQ(extremosCombinados.i[c], extremos.i[c]);
        EXPECT_EQ(extremosCombinados.j[c], extremos.j[c]);
    }
}

TEST(Combinaciones, SumaPonderadaConLasColumnasExtra) {
    const int H = 2;
    TablaCombinaciones t;
    t.COEFICIENTES[0][0] = 1.35f; t.COEFICIENTES[1][0] = 1.5f;
    t.COEFICIENTES[0][1] = 1.0f; t.COEFICIENTES[3][1] = 2.0f;  // column H + 1 (transverse efforts)
    LeyesEsfuerzos porHipotesis(ColumnasPorHipotesis(H));
    for (int k = 0; k < kEstaciones; ++k) {
        porHipotesis(k, 0, kMomentoPlano) = 2;
        porHipotesis(k, 1, kMomentoPlano) = -1;
        porHipotesis(k, 3, kMomentoPlano) = 0.25f;
    }
    LeyesEsfuerzos porCombinacion;
    ENVOLPAN::Combenvol(t, H, 2, porHipotesis, porCombinacion);
    EXPECT_FLOAT_EQ(porCombinacion(7, 0, kMomentoPlano), 1.35f * 2 - 1.5f);
    EXPECT_FLOAT_EQ(porCombinacion(7, 1, kMomentoPlano), 2 + 0.5f);
    EXPECT_THROW(ENVOLPAN::Combenvol(t, H, 42, porHipotesis, porCombinacion), ErrorMotor);
}

// A combined law is Σ coef·law taken in column order from 0, whatever the
// laws held before: 1 + 1e8 − 1e8 is 0 in floats (1 would show another order),
// a lone −0 term gives +0, a combination without coefficients is +0 even where
// the laws of the bar before held numbers.
TEST(Combinaciones, OrdenDeLaSumaYLeyesReutilizadas) {
    const int H = 3, T = 3;
    TablaCombinaciones t;
    t.COEFICIENTES[0][0] = 1; t.COEFICIENTES[1][0] = 1; t.COEFICIENTES[2][0] = 1;
    t.COEFICIENTES[0][1] = -0.0f; t.COEFICIENTES[4][1] = 1;  // a −0 coefficient counts as none
    LeyesEsfuerzos porHipotesis(ColumnasPorHipotesis(H));
    for (int k = 0; k < kEstaciones; ++k)
        for (int m = 0; m < kComponentes; ++m) {
            porHipotesis(k, 0, m) = 1;
            porHipotesis(k, 1, m) = 1e8f;
            porHipotesis(k, 2, m) = -1e8f;
            porHipotesis(k, 4, m) = -0.0f;
        }
    LeyesEsfuerzos porCombinacion(kColumnasCombinacion);
    for (int k = 0; k < kEstaciones; ++k)
        for (int c = 0; c < kColumnasCombinacion; ++c)
            for (int m = 0; m < kComponentes; ++m) porCombinacion(k, c, m) = 7;
    ENVOLPAN::Combenvol(t, H, T, porHipotesis, porCombinacion);
    ASSERT_EQ(porCombinacion.Columnas(), T);
    for (int k = 0; k < kEstaciones; ++k)
        for (int m = 0; m < kComponentes; ++m) {
            EXPECT_EQ(std::bit_cast<uint32_t>(porCombinacion(k, 0, m)), 0u) << k << " " << m;
            EXPECT_EQ(std::bit_cast<uint32_t>(porCombinacion(k, 1, m)), 0u) << k << " " << m;
            EXPECT_EQ(std::bit_cast<uint32_t>(porCombinacion(k, 2, m)), 0u) << k << " " << m;
        }
}

// The lines of a bar's laws in the results file: 6·(H + 2) per bar, numbers in
// the print form with a point as decimal mark whatever the locale.
TEST(Esfuerzos, LineasDeUnaBarra) {
    LeyesEsfuerzos leyes(ColumnasPorHipotesis(1));
    for (int k = 0; k < kEstaciones; ++k) leyes(k, 0, kMomentoPlano) = -0.5f + 0.125f * k;
    const char* antes = std::setlocale(LC_ALL, nullptr);
    const std::string guardado = antes ? antes : "C";
    std::setlocale(LC_ALL, "es_ES.UTF-8");
    std::string texto;
    texto = LineasDeBarra(3, 1, leyes);
    std::setlocale(LC_ALL, guardado.c_str());

    std::vector<std::string> lineas;
    for (size_t p = 0, q; (q = texto.find("\r\n", p)) != std::string::npos; p = q + 2) lineas.push_back(texto.substr(p, q - p));
    ASSERT_EQ(lineas.size(), 18u);
    EXPECT_EQ(lineas[0].substr(0, 12), " 3 ; 1 ; 0 ;");
    EXPECT_EQ(lineas[5].substr(0, 29), " 3 ; 1 ; 5 ;-.5 ;-.375 ;-.25 ");
    EXPECT_EQ(lineas[17].substr(0, 12), " 3 ; 3 ; 5 ;");
    EXPECT_EQ(texto.find(','), std::string::npos);
}

// Repeated values take the text of the last one printed, and a law of one
// value is kept as that value once: the lines are those of every number
// printed on its own, for runs of a value, +0 beside −0, a value that repeats
// from one line to the next, NaN and infinities, and laws of one value.
TEST(Esfuerzos, ValoresRepetidosComoImpresosUnoAUno) {
    const int H = 2;
    LeyesEsfuerzos leyes(ColumnasPorHipotesis(H));
    const float especiales[] = {0.0f, -0.0f, 1.5f, 1.5000001f, -2.25f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(), 1e-7f, 123456.7f, 8388606.0f, 8388607.0f};
    int n = 0;
    for (int j = 0; j < ColumnasPorHipotesis(H); ++j)
        for (int m = 0; m < kComponentes; ++m)
            for (int k = 0; k < kEstaciones; ++k, ++n)
                leyes(k, j, m) = (m == kTorsor) ? 0.0f : especiales[(n / 3 + m * j) % std::size(especiales)];
    // Laws of one value: −0 (beside the +0 of the torsion), NaN, and one that ends another way.
    for (int k = 0; k < kEstaciones; ++k) {
        leyes(k, 1, kAxil) = -0.0f;
        leyes(k, 2, kAxil) = std::numeric_limits<float>::quiet_NaN();
        leyes(k, 3, kAxil) = k + 1 < kEstaciones ? 2.5f : 2.5000002f;
    }
    const std::string texto = LineasDeBarra(12, H, leyes);

    std::string esperado;
    char b[ImpresionNumeros::kLargoImpresion + 2];
    const auto numero = [&](float v) { esperado.append(b, ImpresionNumeros::ImprimeImpresion(b, v)).push_back(' '); };
    for (int j = 0; j < ColumnasPorHipotesis(H); ++j)
        for (int m = 0; m < kComponentes; ++m) {
            numero(12);
            esperado += ';';
            numero(static_cast<float>(j + 1));
            esperado += ';';
            numero(static_cast<float>(m));
            for (int k = 0; k < kEstaciones; ++k) {
                esperado += ';';
                numero(leyes(k, j, m));
            }
            esperado += "\r\n";
        }
    EXPECT_EQ(texto, esperado);
}

class EsfuerzosExtremosFichero : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path base = pruebas::CarpetaTemporal() /
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(base / "P");
        fs::create_directories(base / "W");
        c.carpetaProyecto = (base / "P").string() + "/";
        c.carpetaTrabajo = (base / "W").string() + "/";
        c.FijaExtensionPortico(1);
    }
    ContextoTrabajo c;
};

// Plane bar 1 of 2, two load cases: ESFUE1 records b·H + k + 1, transverse
// efforts added; columns H and H + 1 carry the transverse efforts alone.
TEST_F(EsfuerzosExtremosFichero, PorticoPlano) {
    const int H = 2;
    for (int b = 0; b < 2; ++b)
        for (int k = 0; k < H; ++k)
            COMUNPOM::GrabaEsfue1(c, b * H + k + 1, {10.0f * b + k, 1, 2, 3, 4, 5});
    TablaEsfuerzosTransversales t;
    for (auto& fila : t) fila.assign(6, 0);
    t[1][3] = 0.5f; t[1][4] = 6; t[1][5] = 2;    // bar 1, load case 2
    t[3][3] = 1; t[3][4] = 4; t[3][5] = 0;       // bar 1, column H + 1
    RegistroBarra b;
    b.LONGITUD = 2;
    EsfuerzosExtremos e;
    COMPSEC2::Leesfuescompsec(c, 1, b, H, t, e);
    ASSERT_EQ(e.Columnas(), 4);
    EXPECT_EQ(e.i[0], (ComponentesEsfuerzo{10, 1, 0, 0, 0, 2}));
    EXPECT_EQ(e.i[1], (ComponentesEsfuerzo{11.5f, 1, 2, 0, 6, 2}));
    EXPECT_EQ(e.j[1], (ComponentesEsfuerzo{3.5f, 4, 2, 0, 2, 5}));
    EXPECT_EQ(e.i[3], (ComponentesEsfuerzo{1, 0, 2, 0, 4, 0}));
    EXPECT_EQ(e.j[3], (ComponentesEsfuerzo{1, 0, 2, 0, 0, 0}));
    EXPECT_EQ(e.i[2], ComponentesEsfuerzo{});

    // Laws of the bar, written as ESFUERZOS and read back.
    LeyesEsfuerzos leyes;
    {
        ENVOLPAN::FicheroEsfuerzos f(c);
        ENVOLPAN::Envolesfues(1, b.LONGITUD, H, -1, {}, leyes, e, &f);
        f.Guarda();
    }
    const std::string leido = pruebas_esfuerzos::Lineas(pruebas::LeeBytes(c.Ruta(FicheroTrabajo::ESFUERZOS)));
    std::istringstream lineas(leido);
    std::string linea;
    int n = 0;
    while (std::getline(lineas, linea)) {
        std::vector<double> v;
        for (size_t p = 0; p < linea.size();) {
            const size_t q = linea.find(';', p);
            v.push_back(LeeNumero(linea.substr(p, q == std::string::npos ? std::string::npos : q - p)));
            p = q == std::string::npos ? linea.size() : q + 1;
        }
        ASSERT_EQ(v.size(), 24u);
        const int col = static_cast<int>(v[1]) - 1, m = static_cast<int>(v[2]);
        EXPECT_EQ(v[0], 1);
        for (int k = 0; k < kEstaciones; ++k) EXPECT_FLOAT_EQ(static_cast<float>(v[3 + k]), leyes(k, col, m));
        ++n;
    }
    EXPECT_EQ(n, 6 * (H + 2));
}

// ESFUERZOS of a frame whose records span several blocks, with and without
// the work-file store: the finished file holds exactly the bars' laws in
// order, the previous ESFUERZOS stays until the end, and a stage that stops on
// the way leaves the previous file and nothing beside it.
TEST_F(EsfuerzosExtremosFichero, FicheroEsfuerzosPorBloques) {
    const int H = 40;
    const auto lee = [&](const fs::path& f) -> std::optional<std::string> {
        const auto n = AlmacenTrabajo::Tamano(f);
        if (!n) return std::nullopt;
        return pruebas_esfuerzos::Lineas(LeeBloque(f, 0, static_cast<size_t>(*n), {"prueba"}));
    };
    const fs::path fichero = c.Ruta(FicheroTrabajo::ESFUERZOS);
    fs::path temporal = fichero;
    temporal += ".tmp";
    for (const bool almacen : {false, true}) {
        SCOPED_TRACE(almacen ? "con almacén" : "sin almacén");
        std::optional<AlmacenTrabajo::Sesion> sesion;
        if (almacen) sesion.emplace(std::vector<std::string>{c.carpetaTrabajo, c.carpetaProyecto});
        // Laws of varied values: every bar's lines differ.
        LeyesEsfuerzos leyes(ColumnasPorHipotesis(H));
        const auto rellena = [&](int barra) {
            for (int k = 0; k < kEstaciones; ++k)
                for (int j = 0; j < ColumnasPorHipotesis(H); ++j)
                    for (int m = 0; m < kComponentes; ++m) leyes(k, j, m) = 1.37f * barra - 0.011f * k * j + 1e-3f * m;
        };
        {
            ENVOLPAN::FicheroEsfuerzos anterior(c);
            rellena(999);
            anterior.Anade(999, H, leyes);
            anterior.Guarda();
        }
        const std::string previo = LineasDeBarra(999, H, leyes);
        ASSERT_EQ(lee(fichero), previo);
        std::string esperado;
        {
            ENVOLPAN::FicheroEsfuerzos f(c);
            for (int barra = 0; barra < 200; ++barra) {
                rellena(barra);
                f.Anade(static_cast<int16_t>(barra), H, leyes);
                esperado += LineasDeBarra(static_cast<int16_t>(barra), H, leyes);
            }
            ASSERT_GT(200 * LeyesResultados::LargoMaximo(ColumnasPorHipotesis(H)), size_t{2} << 20);  // two blocks and more
            EXPECT_EQ(lee(fichero), previo);
            f.Guarda();
        }
        EXPECT_EQ(lee(fichero), esperado);
        EXPECT_FALSE(AlmacenTrabajo::Existe(temporal));

        // Stopped before its end: ESFUERZOS stays as it was, with nothing beside it.
        {
            ENVOLPAN::FicheroEsfuerzos f(c);
            rellena(7);
            f.Anade(7, H, leyes);
        }
        EXPECT_FALSE(AlmacenTrabajo::Existe(temporal));
        EXPECT_EQ(lee(fichero), esperado);
        if (sesion) sesion->Termina();
        EXPECT_EQ(pruebas_esfuerzos::Lineas(pruebas::LeeBytes(fichero)), esperado);
        EXPECT_FALSE(fs::exists(temporal));
    }
}

TEST_F(EsfuerzosExtremosFichero, PorticoEspacial) {
    c.espacial = true;
    const int H = 2;
    for (int k = 0; k < H; ++k) {
        COMUNMET::GrabaEsfue1Doravex(c, H + k + 1, {1, 2, 3, 4, 5, float(k)});
        COMUNMET::GrabaEsfue2Doravex(c, H + k + 1, {6, 7, 8, 9, 10, float(k)});
    }
    EsfuerzosExtremos e;
    COMPSEC2::LeeEsfuerzosExtremosEspacial(c, 1, H, e);
    EXPECT_EQ(e.i[1], (ComponentesEsfuerzo{1, 2, 3, 4, 5, 1}));
    EXPECT_EQ(e.j[1], (ComponentesEsfuerzo{6, 7, 8, 9, 10, 1}));
}

TEST(Extremos, MenorAxilYTreintaPorCiento) {
    LeyesEsfuerzos leyes(2);
    for (int k = 0; k < kEstaciones; ++k) {
        leyes(k, 0, kAxil) = 5.0f + k;       // tension everywhere
        leyes(k, 1, kAxil) = -1.0f * k;
    }
    EXPECT_FLOAT_EQ(ELSEPORW::MenorAxil(leyes, 0), 5);
    EXPECT_FLOAT_EQ(ELSEPORW::MenorAxil(leyes, 1), -20);
    EXPECT_FLOAT_EQ(ELSEPORW::MenorAxil(leyes, -1), -20);
    EXPECT_FLOAT_EQ(ELSEPORW::MenorAxil(LeyesEsfuerzos(0), -1), 1e20f);
    EXPECT_FLOAT_EQ(ELSEPORW::MenorAxil(leyes, 5), 1e20f);
    struct Caso { int n, estacion; };
    for (const Caso c : {Caso{20, 6}, Caso{0, 0}, Caso{5, 2}, Caso{15, 5}, Caso{10, 3}})
        EXPECT_EQ(ELSEPORW::TreintaPorCiento(c.n), c.estacion) << c.n;
}

// |1150·V/(0.01·tw·hw)| for a single double-T; the shear alone otherwise.
TEST(Extremos, MayorCortanteYTension) {
    auto s = pruebas::SerieIPE300();
    LeyesEsfuerzos leyes(2);
    leyes(3, 1, kCortantePlano) = -10;
    leyes(4, 0, kCortantePlano) = 4;
    leyes(5, 2 - 1, kCortantePlano) = -3;
    auto r = ENVOLPAN::CalculoMayorCortanteyTension(s.ds, pruebas::kTamano, 2, leyes);
    EXPECT_FLOAT_EQ(r.cortante, 10);
    EXPECT_NEAR(r.tension, 11500 / (7.1 * 278.6 / 100), 0.01);
    EXPECT_FLOAT_EQ(ENVOLPAN::CalculoMayorCortanteyTension(s.ds, pruebas::kTamano, 1, leyes).cortante, 4);
    s.ds.NumeroPerfiles = 2;
    r = ENVOLPAN::CalculoMayorCortanteyTension(s.ds, pruebas::kTamano, 2, leyes);
    EXPECT_FLOAT_EQ(r.cortante, 10);
    EXPECT_EQ(r.tension, 0);
}

}  // namespace
