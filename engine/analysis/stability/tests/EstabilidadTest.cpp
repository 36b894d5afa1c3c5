// Global buckling and natural modes of plane frames against closed forms
// (Euler columns, portal frames, beams, the sway of a portal), the dense
// reference against the band whatever the numbering, and the cases that the
// stages must survive (no compression, no mass, singular stiffness, no
// convergence). The frames go through the plane analysis first.
#include "engine/analysis/plane/tests/PorticoPrueba.h"
#include "engine/analysis/stability/Estabilidad.h"
#include "engine/analysis/stability/tests/ReferenciaDensa.h"
#include "engine/impresion/IMPRESWI.h"
#include "engine/trabajo/AccesoTrabajo.h"
#include "engine/shell/BibliotecaFerrisca.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/DisposicionCarpetas.h"
#include "engine/kse/EXPORTA.h"
#include "engine/shell/tests/DisposicionPrueba.h"
#include "platform/base/FormatoNumero.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

using namespace motor;
using namespace pruebas_plano;
namespace fs = std::filesystem;

namespace {

// IPE 300 about its strong axis: E I = 2.1e7 t/m² × 8356e-8 m⁴ = 1754.76 t·m².
constexpr float kArea = 53.8f, kInercia = 8356;
constexpr double EI = 1754.76;
constexpr double kPi2 = std::numbers::pi * std::numbers::pi;

// One combination's records of PANDEOD.
struct CombinacionPandeo {
    int p = 0, nudos = 0, barras = 0, convergido = 0;
    double lambda = 0;
    std::vector<std::array<double, 3>> modo;
    std::vector<std::array<double, 3>> barra;  // Lk, β, λ̄
};

// One combination's records of DINAMICO.
struct CombinacionModal {
    int p = 0, n = 0, m = 0, estado = 0;
    std::vector<double> modo;
    double omega = 0, masa = 0;
};

class Estabilidad : public ::testing::Test {
protected:
    void SetUp() override {
        FerriscaDLL8::FijaRuta(FERRISCA_DLL8);
        FerriscaDLL8::FijaModoConsola(true);
        plataforma::FijaSeparadorDecimal('.');
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        carpeta = (pruebas::CarpetaTemporal() / ("estabilidad_" + std::string(info->name()))).string() + "/";
        fs::remove_all(carpeta);
        for (const char* sub : {"TABLAS", "TEMP", "PROYEC1"}) fs::create_directories(carpeta + sub);
        fs::remove(pruebas::CarpetaTemporal() / "registro");
        pruebas_motor::GrabaDisposicionPrueba(carpeta, "1");
        FERRISWIN::LEEDISPBBB(c);
        c.FijaExtensionPortico(1);
        analisis_plano::FijaAvisoDatoErroneo([this](const ContextoTrabajo&, const std::string& t) { avisos.push_back(t); });
    }
    void TearDown() override {
        IMPRESWI::CierraImpresora();
        analisis_plano::FijaAvisoDatoErroneo(nullptr);
    }

    void Escribe(PorticoPrueba& p, const std::string& opciones) {
        p.Escribe(c);
        c.generales.ES[3] = opciones;
        COMMESUP::GrabaDatos1(c);
    }
    // The analysis, then both stages; their next names kept.
    void Calcula(PorticoPrueba& p, const std::string& opciones = "SSSSSSSSSSSSSSSSSS") {
        Escribe(p, opciones);
        ASSERT_EQ(Tradpor2::GestionSegundoOrden(c), "ENVOPORM") << (avisos.empty() ? "" : avisos[0]);
        trasPandeo = Pandeo::PANDEOW(c);
        trasDinamico = Dinamico::DINAMICO(c);
    }

    std::vector<CombinacionPandeo> LeePandeo() {
        std::vector<CombinacionPandeo> r;
        auto l = LectorCampos::Abre(EXPORTA::DaFicheroPandeo(c), {"prueba"});
        if (!l) return r;
        while (l->HayDatos()) {
            CombinacionPandeo k;
            k.p = l->Entero16(), k.nudos = l->Entero32(), k.barras = l->Entero32();
            k.lambda = l->Doble(), k.convergido = l->Entero16();
            for (int i = 0; i < k.nudos; ++i) {
                l->Entero16();
                k.modo.push_back({l->Doble(), l->Doble(), l->Doble()});
            }
            for (int i = 0; i < k.barras; ++i) {
                l->Entero16();
                k.barra.push_back({l->Doble(), l->Doble(), l->Doble()});
            }
            r.push_back(k);
        }
        return r;
    }
    std::vector<CombinacionModal> LeeModal() {
        std::vector<CombinacionModal> r;
        auto l = LectorCampos::Abre(c.Ruta(FicheroTrabajo::DINAMICO), {"prueba"});
        if (!l) return r;
        while (l->HayDatos()) {
            CombinacionModal k;
            k.p = l->Entero16(), k.n = l->Entero32(), k.m = l->Entero32(), k.estado = l->Entero32();
            if (k.m == 0) {
                r.push_back(k);
                continue;
            }
            for (int i = 0; i < k.n; ++i) k.modo.push_back(l->Doble());
            k.omega = l->Doble(), k.masa = l->Doble();
            r.push_back(k);
        }
        return r;
    }
    std::string Listado() { return pruebas::LeeBytes(IMPRESWI::DaFicheroTexto(".1")); }

    ContextoTrabajo c;
    std::string carpeta, trasPandeo, trasDinamico;
    std::vector<std::string> avisos;
};

// A vertical member of 5 m in `n` bars with the given support codes, 1 t down at its top.
PorticoPrueba Columna(int n, int base, int cabeza) {
    PorticoPrueba p;
    for (int i = 0; i <= n; ++i) p.Nudo(0, 5.0 * i / n, i == 0 ? base : i == n ? cabeza : 0);
    for (int i = 0; i < n; ++i) p.Barra(i, i + 1, kArea, kInercia);
    p.CargaNudo(n, 1, 0, -1);
    p.Combinacion({1});
    p.combinaciones.PANDEO[0] = 1;
    return p;
}

// A portal h = 5 m, span 10 m, `n` bars per member; eaves at nodes 1 and 2 + ...
struct Portico {
    PorticoPrueba p;
    int aleroIzquierdo = 0, aleroDerecho = 0;
};
Portico PorticoIPE(int n, int base) {
    Portico r;
    PorticoPrueba& p = r.p;
    auto miembro = [&](int desde, double x0, double y0, double x1, double y1, int codigoFin) {
        int anterior = desde;
        for (int i = 1; i <= n; ++i) {
            const int nudo = p.Nudo(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, i == n ? codigoFin : 0);
            p.Barra(anterior, nudo, kArea, kInercia);
            anterior = nudo;
        }
        return anterior;
    };
    const int pie = p.Nudo(0, 0, base);
    r.aleroIzquierdo = miembro(pie, 0, 0, 0, 5, 0);
    // The beam ends at the right eave, which the right column reaches from its foot.
    const int pieDerecho = p.Nudo(10, 0, base);
    r.aleroDerecho = miembro(pieDerecho, 10, 0, 10, 5, 0);
    int anterior = r.aleroIzquierdo;
    for (int i = 1; i <= n; ++i) {
        const int nudo = i == n ? r.aleroDerecho : p.Nudo(10.0 * i / n, 5, 0);
        p.Barra(anterior, nudo, kArea, kInercia);
        anterior = nudo;
    }
    return r;
}

// Root of f in [a, b] by bisection.
double Raiz(const std::function<double(double)>& f, double a, double b) {
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2;
        (f(a) * f(m) <= 0 ? b : a) = m;
    }
    return (a + b) / 2;
}

}  // namespace

// Euler columns of 5 m: λcr = π²EI/(βL)², Lk = βL; the mesh converges on them.
TEST_F(Estabilidad, ColumnasDeEuler) {
    struct Caso {
        const char* nombre;
        int base, cabeza;
        double beta;
    };
    const double bEmpotradaArticulada = std::numbers::pi / 4.493409457909064;
    const Caso casos[] = {{"articulada-articulada", 110, 100, 1},
                          {"empotrada-empotrada", 111, 101, 0.5},
                          {"empotrada-articulada", 111, 100, bEmpotradaArticulada},
                          {"ménsula", 111, 0, 2}};
    const double esperado[] = {692.8, 2771, 1417, 173.2};  // the hand figures
    for (size_t k = 0; k < std::size(casos); ++k) {
        const Caso& caso = casos[k];
        SCOPED_TRACE(caso.nombre);
        PorticoPrueba p = Columna(8, caso.base, caso.cabeza);
        Calcula(p);
        EXPECT_EQ(trasPandeo, "DINAMICO");
        const auto r = LeePandeo();
        ASSERT_EQ(r.size(), 1u);
        const double exacto = kPi2 * EI / std::pow(caso.beta * 5, 2);
        EXPECT_NEAR(exacto, esperado[k], 0.0005 * esperado[k]);
        EXPECT_EQ(r[0].convergido, 1);
        EXPECT_NEAR(r[0].lambda / exacto, 1, 1e-3);
        // Each of the 8 bars lists 8 times the member's β with the member's Lk.
        ASSERT_EQ(r[0].barras, 8);
        for (const auto& b : r[0].barra) {
            EXPECT_NEAR(b[0], caso.beta * 5, 1e-3 * caso.beta * 5);
            EXPECT_NEAR(b[1], 8 * caso.beta, 1e-3 * 8 * caso.beta);
            // λ̄ = Lk / i, i = √(I/A) = 12.46 cm.
            EXPECT_NEAR(b[2], std::trunc(b[0] / std::sqrt(kInercia / 1e8 / (kArea / 1e4))), 1.0);
        }
        // The mode: Euclidean norm 1, largest component positive, the base's fixed freedoms 0.
        double norma = 0, mayor = 0;
        for (const auto& n : r[0].modo)
            for (double v : n) {
                norma += v * v;
                if (std::fabs(v) > std::fabs(mayor)) mayor = v;
            }
        EXPECT_NEAR(norma, 1, 1e-6);
        EXPECT_GT(mayor, 0);
        EXPECT_EQ(r[0].modo[0][0], 0);
        EXPECT_EQ(r[0].modo[0][1], 0);
    }
}

// One bar a member gives the member's own buckling, not the element's: a pinned
// HEB 200 column of 4 m under 13.5 t has π²EI/L² / N = 54.66 (one cubic element
// alone says 12EI/L² / N = 66.46, β 0.907), a fixed one 4 × 54.66; a portal of
// HEB 200 columns of 5 m fixed at their feet and an IPE 300 beam of 10 m under
// 1.35 × 3 t/m has αcr 15.485 (one element a member: 15.648).
TEST_F(Estabilidad, UnaBarraPorMiembroDaElPandeoDelMiembro) {
    constexpr float kAreaHEB = 78.1f, kInerciaHEB = 5696;  // HEB 200, strong axis
    const double EIheb = 2.1e7 * kInerciaHEB / 1e8;        // 1196.16 t·m²
    struct Caso {
        const char* nombre;
        std::function<PorticoPrueba()> modelo;
        double alfa, beta;  // hand values; β of bar 0
    };
    auto columna = [&](int base) {
        return [=] {
            PorticoPrueba p;
            p.Nudo(0, 0, base);
            p.Nudo(0, 4, 100);
            p.Barra(0, 1, kAreaHEB, kInerciaHEB);
            p.CargaNudo(1, 1, 0, -13.5f);
            p.Combinacion({1});
            p.combinaciones.PANDEO[0] = 1;
            return p;
        };
    };
    auto portico = [&] {
        PorticoPrueba p;
        p.Nudo(0, 0, 111), p.Nudo(0, 5, 0), p.Nudo(10, 5, 0), p.Nudo(10, 0, 111);
        p.Barra(0, 1, kAreaHEB, kInerciaHEB);
        p.Barra(1, 2, kArea, kInercia);
        p.Barra(3, 2, kAreaHEB, kInerciaHEB);
        p.CargaBarra(1, 1, 0, 3);
        p.Combinacion({1.35f});
        p.combinaciones.PANDEO[0] = 1;
        return p;
    };
    const double alfaArticulada = kPi2 * EIheb / 16 / 13.5;
    EXPECT_NEAR(alfaArticulada, 54.66, 0.005);
    // The portal's αcr: the columns' x tan-free sway equation solved by hand gives 15.485.
    const Caso casos[] = {{"HEB 200 articulado", columna(110), 54.66, 1.0},
                          {"HEB 200 empotrado-articulado", columna(111), 54.66 * 2.0457, 0.6992},
                          {"pórtico HEB 200 + IPE 300", portico, 15.485, 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        PorticoPrueba p = k.modelo();
        Calcula(p);
        const auto r = LeePandeo();
        ASSERT_EQ(r.size(), 1u);
        ASSERT_EQ(r[0].convergido, 1);
        EXPECT_NEAR(r[0].lambda / k.alfa, 1, 2e-3);
        if (k.beta > 0) {
            EXPECT_NEAR(r[0].barra.at(0)[1], k.beta, 2e-3);
            EXPECT_NEAR(r[0].barra[0][0], 4 * k.beta, 8e-3);  // Lk = β L
        }
    }
}

// A haunch is a piece of its own: a pinned column of 5 m whose lowest metre has
// twice the inertia and 1.5 times the area buckles as the same column drawn as two
// bars (1 m of 2I, 4 m of I), within the mesh's error: 2.4 % above the plain column.
TEST_F(Estabilidad, CartelaComoTramoPropio) {
    PorticoPrueba dos;
    dos.Nudo(0, 0, 110), dos.Nudo(0, 1, 0), dos.Nudo(0, 5, 100);
    dos.Barra(0, 1, 1.5f * kArea, 2 * kInercia);
    dos.Barra(1, 2, kArea, kInercia);
    dos.CargaNudo(2, 1, 0, -1);
    dos.Combinacion({1});
    dos.combinaciones.PANDEO[0] = 1;
    Calcula(dos);
    const double explicita = LeePandeo().at(0).lambda;

    PorticoPrueba una = Columna(1, 110, 100);
    Calcula(una);
    TablasNudos nudos = Tradpor2::TablasNudosVacias(c.generales.Nudos());
    FERRISWIN::Leenudos1(c, nudos);
    std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c.Ruta(FicheroTrabajo::BARRAS), 1, {"prueba"});
    TRADPORW::FijaRefuerzoInicio(barras[0], {20, 200, 150});
    const std::vector<std::vector<double>> axiles{{-1.0}};
    const std::vector<Pandeo::ResultadoPandeo> r = Pandeo::AnalizaCombinaciones(c, nudos, barras, axiles);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_TRUE(r[0].convergido);
    EXPECT_NEAR(r[0].lambda / explicita, 1, 3e-3);
    EXPECT_GT(explicita, 1.02 * kPi2 * EI / 25);
}

// Portal frames with P at both eaves: x/tan x = −3 (fixed bases), x tan x = 3 (pinned); Pcr = EI x²/h².
TEST_F(Estabilidad, PorticoConCargasEnLosAleros) {
    const double xEmpotrado = Raiz([](double x) { return x / std::tan(x) + 3; }, 2.0, 3.0);
    const double xArticulado = Raiz([](double x) { return x * std::tan(x) - 3; }, 0.5, 1.5);
    struct Caso {
        int base;
        double x, cifra, beta;
    };
    for (const Caso& k : {Caso{111, xEmpotrado, 423.3, 1.279}, Caso{110, xArticulado, 99.81, 2.635}}) {
        SCOPED_TRACE(k.base);
        Portico q = PorticoIPE(4, k.base);
        q.p.CargaNudo(q.aleroIzquierdo, 1, 0, -1);
        q.p.CargaNudo(q.aleroDerecho, 1, 0, -1);
        q.p.Combinacion({1});
        q.p.combinaciones.PANDEO[0] = 1;
        Calcula(q.p);
        const double Pcr = EI * k.x * k.x / 25;
        EXPECT_NEAR(Pcr, k.cifra, 0.0005 * k.cifra);
        EXPECT_NEAR(std::numbers::pi / k.x, k.beta, 1e-3);
        const auto r = LeePandeo();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_NEAR(r[0].lambda / Pcr, 1, 2e-3);
        // A column bar (the first): β of the column times its 4 bars; the beam carries no force: 0.
        EXPECT_NEAR(r[0].barra[0][1], 4 * std::numbers::pi / k.x, 4 * 2e-3 * std::numbers::pi / k.x);
        EXPECT_EQ(r[0].barra[8][1], 0);
        EXPECT_EQ(r[0].barra[8][0], 0);
    }
}

// Forces scaled by c divide λcr by c and keep the mode: λcr is the factor on the design forces.
TEST_F(Estabilidad, FactorSobreLosEsfuerzosDeCalculo) {
    Portico q = PorticoIPE(2, 111);
    q.p.CargaNudo(q.aleroIzquierdo, 1, 0, -1);
    q.p.CargaNudo(q.aleroDerecho, 1, 0, -1);
    q.p.CargaNudo(q.aleroIzquierdo, 2, 0.1f, -0.5f);
    q.p.Combinacion({1, 0});
    q.p.Combinacion({1.35f, 0});
    q.p.Combinacion({1.35f, 1.5f});
    q.p.Combinacion({1, -0.5f});  // a negative coefficient relieves by its size, not by its sign
    for (int k = 0; k < 4; ++k) q.p.combinaciones.PANDEO[k] = 1;
    q.p.Combinacion({0, 1});
    Calcula(q.p);
    const auto r = LeePandeo();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_NEAR(r[1].lambda, r[0].lambda / 1.35, 1e-6 * r[0].lambda);
    for (size_t i = 0; i < r[0].modo.size(); ++i)
        for (int d = 0; d < 3; ++d) EXPECT_NEAR(r[1].modo[i][d], r[0].modo[i][d], 1e-6);
    // c·N of both cases: 1.35 + 1.5 × 0.5 at the left eave.
    EXPECT_LT(r[2].lambda, r[1].lambda);
    EXPECT_GT(r[3].lambda, r[0].lambda);
    EXPECT_LT(r[3].lambda, 1.5 * r[0].lambda);
}

// Simply supported beam of 6 m, q = 1 t/m as mass: ω₁ = (π/L)² √(EI/m).
TEST_F(Estabilidad, VigaBiapoyadaYMensula) {
    const double m = 1 / Dinamico::kGravedad;
    struct Caso {
        const char* nombre;
        int barras;
        double L;
        int fin;
        double esperado;
    };
    const double viga = std::pow(std::numbers::pi / 6, 2) * std::sqrt(EI / m);
    const double mensula = std::pow(1.8751040687 / 3, 2) * std::sqrt(EI / m);
    EXPECT_NEAR(viga, 35.96, 0.005);
    EXPECT_NEAR(mensula, 51.25, 0.005);
    const Caso casos[] = {{"una barra", 1, 6, 10, 39.92}, {"cuatro barras", 4, 6, 10, 35.97},
                          {"ocho barras", 8, 6, 10, viga}, {"ménsula", 8, 3, 0, mensula}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        PorticoPrueba p;
        for (int i = 0; i <= k.barras; ++i)
            p.Nudo(k.L * i / k.barras, 0, i == 0 ? (k.fin == 0 ? 111 : 110) : i == k.barras ? k.fin : 0);
        for (int i = 0; i < k.barras; ++i) {
            p.Barra(i, i + 1, kArea, kInercia);
            p.CargaBarra(i, 1, 0, 1);
        }
        p.Combinacion({1});
        p.combinaciones.DINAMICO[0] = 1;
        Calcula(p, "SSSSSSSSSSSSSSSSNS");
        EXPECT_EQ(trasDinamico, "RODPORM");
        EXPECT_FALSE(fs::exists(EXPORTA::DaFicheroPandeo(c)) && !LeePandeo().empty());
        const auto r = LeeModal();
        ASSERT_EQ(r.size(), 1u);
        ASSERT_EQ(r[0].m, 1);
        EXPECT_NEAR(r[0].omega, k.esperado, k.barras == 8 ? 1e-3 * k.esperado : 0.005);
        // Largest component exactly 1; generalised mass φᵀMφ > 0.
        EXPECT_EQ(*std::max_element(r[0].modo.begin(), r[0].modo.end(),
                                    [](double a, double b) { return std::fabs(a) < std::fabs(b); }), 1.0);
        EXPECT_GT(r[0].masa, 0);
    }
}

// The generated self weight w is a mass too: ω falls by √(1 + w/q).
TEST_F(Estabilidad, PesoPropioEnLasMasas) {
    double omega[2] = {};
    for (int16_t peso : {0, 1}) {
        PorticoPrueba p;
        p.pesoPropio = peso;
        for (int i = 0; i <= 4; ++i) p.Nudo(1.5 * i, 0, i == 0 ? 110 : i == 4 ? 10 : 0);
        for (int i = 0; i < 4; ++i) {
            p.Barra(i, i + 1, kArea, kInercia);
            p.barras.back().densidad = 7850;
            p.CargaBarra(i, 1, 0, 1);
        }
        p.Combinacion({1});
        p.combinaciones.DINAMICO[0] = 1;
        Calcula(p);
        omega[peso] = LeeModal().at(0).omega;
    }
    const double w = 0.043501;  // t/m: 53.8 cm² × 7850 kg/m³ × 1.03
    EXPECT_NEAR(omega[0] / omega[1], std::sqrt(1 + w / 1), 1e-6);
}

// The portal's sway with massless bars and 10 t on each eave: ω = √(k/m).
TEST_F(Estabilidad, OscilacionLateralDelPortico) {
    const double m = 20 / Dinamico::kGravedad;
    struct Caso {
        int base;
        double k, cifra;
    };
    for (const Caso& caso : {Caso{111, 24 * EI / 125 * 4 / 7, 9.716}, Caso{110, 3 * EI / 125, 4.544}}) {
        SCOPED_TRACE(caso.base);
        EXPECT_NEAR(std::sqrt(caso.k / m), caso.cifra, 0.0005);
        Portico q = PorticoIPE(1, caso.base);
        q.p.CargaNudo(q.aleroIzquierdo, 1, 0, -10);
        q.p.CargaNudo(q.aleroDerecho, 1, 0, -10);
        q.p.Combinacion({1});
        q.p.combinaciones.DINAMICO[0] = 1;
        Calcula(q.p);
        const auto r = LeeModal();
        ASSERT_EQ(r.at(0).m, 1);
        EXPECT_NEAR(r[0].omega / std::sqrt(caso.k / m), 1, 1e-3);
        // Both eaves sway together: their x components are the largest, 1.
        EXPECT_NEAR(r[0].modo[3 * q.aleroIzquierdo], 1, 1e-3);
        EXPECT_NEAR(r[0].modo[3 * q.aleroDerecho], 1, 1e-3);
    }
}

// Masses come from the characteristic loads of the cases weighted positively; a negative
// coefficient adds no mass (never a negative one), its size plays no part.
TEST_F(Estabilidad, MasasDeLasHipotesisConCoeficientePositivo) {
    Portico q = PorticoIPE(1, 111);
    q.p.CargaNudo(q.aleroIzquierdo, 1, 0, -10);
    q.p.CargaNudo(q.aleroDerecho, 1, 0, -10);
    q.p.CargaNudo(q.aleroIzquierdo, 2, 0, -30);
    q.p.Combinacion({1, 0});
    q.p.Combinacion({1.35f, -0.9f});
    q.p.Combinacion({0.5f, 0});
    q.p.Combinacion({0, -1});
    for (int k = 0; k < 4; ++k) q.p.combinaciones.DINAMICO[k] = 1;
    Calcula(q.p);
    const auto r = LeeModal();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_NEAR(r[1].omega, r[0].omega, 1e-9 * r[0].omega);
    EXPECT_NEAR(r[2].omega, r[0].omega, 1e-9 * r[0].omega);
    // Only a negatively weighted case: no mass, no mode, a line in the listing that says why.
    EXPECT_EQ(r[3].m, 0);
    EXPECT_EQ(r[3].estado, static_cast<int>(Dinamico::Estado::SinMasas));
    EXPECT_NE(Listado().find("En esta combinaci\xF3n no hay masas: no tiene modos de vibraci\xF3n"), std::string::npos);
    const std::string d = pruebas::LeeBytes(EXPORTA::DaFicheroDinamico(c));
    EXPECT_NE(d.find("4,0,0,0\r\n"), std::string::npos) << d;
}

// No compression, or compressions that no free freedom feels: no buckling possible (1e20),
// and a bar not compressed in a combination lists 0, not the values of an earlier one.
TEST_F(Estabilidad, SinPandeoPosibleYBarrasSinCompresion) {
    PorticoPrueba p;
    const int a = p.Nudo(0, 0, 111), b = p.Nudo(0, 4, 111), t = p.Nudo(0, 8, 0), s = p.Nudo(4, 4, 110);
    p.Barra(a, b, kArea, kInercia);  // fixed at both ends: nothing it does moves a free freedom
    p.Barra(b, t, kArea, kInercia);
    p.Barra(b, s, kArea, kInercia);
    p.CargaBarra(0, 1, 0, 1, 0, 0, 90, 1);  // along bar 0: compresses it only
    p.CargaNudo(t, 2, 0, -1);                // compresses bar 1
    p.CargaNudo(t, 3, 0, 1);                 // pulls bar 1
    p.Combinacion({1, 0, 0});
    p.Combinacion({0, 1, 0});
    p.Combinacion({0, 0, 1});
    p.Combinacion({1, 0, 0});
    for (int k = 0; k < 3; ++k) p.combinaciones.PANDEO[k] = 1;
    Calcula(p);
    const auto r = LeePandeo();
    ASSERT_EQ(r.size(), 3u);
    for (int k : {0, 2}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r[k].lambda, 1e20);
        EXPECT_EQ(r[k].nudos, 0);
        EXPECT_EQ(r[k].barras, 0);
    }
    ASSERT_EQ(r[1].barras, 3);
    EXPECT_NEAR(r[1].lambda, kPi2 * EI / 64, 0.01 * kPi2 * EI / 64);  // the 4 m cantilever above b
    EXPECT_EQ(r[1].barra[0][0], 0);
    EXPECT_EQ(r[1].barra[0][1], 0);
    EXPECT_EQ(r[1].barra[2][1], 0);
    const std::string l = Listado();
    EXPECT_NE(l.find("En esta combinaci\xF3n no hay posibilidad de pandeo"), std::string::npos);
    EXPECT_NE(l.find("MAYORES COEFICIENTES BETA"), std::string::npos);
}

// A stiffness that cannot be factored: one data error naming node and freedom, the
// combinations written as not analysable, and the chain goes on.
TEST_F(Estabilidad, RigidezSingularNoDetieneLaCadena) {
    PorticoPrueba p;
    p.Nudo(0, 0, 110);
    p.Nudo(0, 5, 100);
    p.Barra(0, 1, kArea, kInercia, 3);  // hinged at both ends: no node has rotational stiffness
    p.CargaNudo(1, 1, 0, -1);
    p.Combinacion({1});
    p.combinaciones.PANDEO[0] = 1;
    p.combinaciones.DINAMICO[0] = 1;
    Escribe(p, "SSSSSSSSSSSSSSSSSS");
    // The analysis would stop on the mechanism: its end forces are written here.
    analisis_plano::GrabaEsfuerzosTodos(c.Ruta(FicheroTrabajo::ESFUE1), {{-1, 0, 0, -1, 0, 0}}, {"prueba"});
    EXPECT_EQ(Pandeo::PANDEOW(c), "DINAMICO");
    EXPECT_EQ(Dinamico::DINAMICO(c), "RODPORM");
    ASSERT_EQ(avisos.size(), 1u);  // one for the run, though both stages met it
    EXPECT_NE(avisos[0].find("MECANISMO"), std::string::npos);
    EXPECT_NE(avisos[0].find(", giro."), std::string::npos) << avisos[0];
    EXPECT_NE(avisos[0].find("Nudo "), std::string::npos);
    const auto r = LeePandeo();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].convergido, 0);
    EXPECT_EQ(r[0].lambda, 0);
    EXPECT_EQ(r[0].nudos, 0);
    EXPECT_EQ(LeeModal().at(0).estado, static_cast<int>(Dinamico::Estado::Singular));
    EXPECT_NE(Listado().find("En esta combinaci\xF3n no es posible analizar el pandeo"), std::string::npos);
    EXPECT_NE(Listado().find("La matriz de rigidez es singular"), std::string::npos);
    // The modes alone report it themselves.
    avisos.clear();
    c.generales.ES[3] = "SSSSSSSSSSSSSSSSNS";
    COMMESUP::GrabaDatos1(c);
    EXPECT_EQ(Dinamico::DINAMICO(c), "RODPORM");
    EXPECT_EQ(avisos.size(), 1u);
}

// An iteration that does not converge is flagged 0 and writes no node or bar values.
TEST_F(Estabilidad, SinConvergenciaSinValores) {
    PorticoPrueba p = Columna(8, 110, 100);
    Calcula(p);
    TablasNudos nudos = Tradpor2::TablasNudosVacias(c.generales.Nudos());
    FERRISWIN::Leenudos1(c, nudos);
    std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c.Ruta(FicheroTrabajo::BARRAS), 8, {"prueba"});
    const auto k = ModosBanda::FactorizaRigidez(c, nudos, barras, MATPORW::OrdenBanda(barras, 9));
    const std::vector<double> Nd(8, -1.0);
    const ModosBanda::Ajustes corto{2, 1, 1e-10};
    const Pandeo::ResultadoPandeo r = Pandeo::AnalizaCombinacion(k, barras, Nd, 0, corto);
    EXPECT_FALSE(r.convergido);
    EscritorTexto w;
    Pandeo::GrabaModoPandeo(w, r, 9, 8);
    EXPECT_EQ(w.Contenido(), "0,0,0,0,0\r\n");
    // The modes likewise: state 0, no components.
    Dinamico::Masas masas;
    masas.nudos.assign(9, 1.0);
    const Dinamico::ResultadoModal m = Dinamico::AnalizaCombinacion(k, masas, 0, corto);
    EXPECT_EQ(m.estado, Dinamico::Estado::NoConvergido);
    EscritorTexto d;
    Dinamico::GrabaModo(d, m);
    EXPECT_EQ(d.Contenido(), "0,0,0,0\r\n");
    EXPECT_EQ(Dinamico::AnalizaCombinacion(k, masas, 0).estado, Dinamico::Estado::Convergido);
    // With room to converge, the same call gives the column's factor.
    const Pandeo::ResultadoPandeo bien = Pandeo::AnalizaCombinacion(k, barras, Nd, 0);
    EXPECT_TRUE(bien.convergido);
    EXPECT_NEAR(bien.lambda, LeePandeo().at(0).lambda, 1e-6 * bien.lambda);  // forces of the file: singles
}

// Band and dense results agree to 1e-6 on a small irregular frame, whatever the numbering.
TEST_F(Estabilidad, BandaIgualADensaConCualquierNumeracion) {
    PorticoPrueba p;
    const int n0 = p.Nudo(0, 0, 111), n1 = p.Nudo(0, 4, 0), n2 = p.Nudo(5, 5.5, 0), n3 = p.Nudo(10, 4, 0);
    const int n4 = p.Nudo(10, 0, 110), n5 = p.Nudo(16, 4, 0), n6 = p.Nudo(16, 0, 0);
    p.nudos[n6].codigo = 10;
    p.nudos[n6].kx = 500;  // a spring across a roller
    p.Barra(n0, n1, kArea, kInercia);
    p.Barra(n1, n2, 40, 5000);
    p.Barra(n2, n3, 40, 5000);
    p.Barra(n3, n4, kArea, kInercia);
    p.Barra(n3, n5, 30, 3000, 1);  // hinged at its MENOR end
    p.Barra(n5, n6, kArea, kInercia);
    p.CargaBarra(1, 1, 0, 1.2f, 0, 0, 90, 0);
    p.CargaBarra(2, 1, 2, 0.8f, 1, 3, 90, 0);
    p.CargaBarra(4, 1, 0, 0.6f, 0, 0, 90, 0);  // uniform on the hinged bar: lumped pieces
    p.CargaBarra(4, 2, 1, 2, 2.5f, 0, 90, 0);
    p.CargaBarra(2, 2, 3, 1, 0.5f, 4, 90, 0);
    p.CargaBarra(1, 2, 4, 1, 0.5f, 4, 90, 0);
    p.CargaNudo(n1, 2, 0.4f, -3);
    p.CargaNudo(n5, 1, 0, -2);
    p.Combinacion({1.35f, 1.5f});
    p.combinaciones.PANDEO[0] = 1;
    p.combinaciones.DINAMICO[0] = 1;
    Calcula(p);
    const int N1 = 7, N0 = 6, n = 3 * N1;

    TablasNudos nudos = Tradpor2::TablasNudosVacias(c.generales.Nudos());
    FERRISWIN::Leenudos1(c, nudos);
    std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c.Ruta(FicheroTrabajo::BARRAS), N0, {"prueba"});
    const auto esf = analisis_plano::LeeEsfuerzosTodos(c.Ruta(FicheroTrabajo::ESFUE1), N0 * 2, {"prueba"});
    TablaCombinaciones t{};
    COMMESUP::Leecombi(c, t);
    const std::vector<double> Nd = Pandeo::AxilesCombinacion(esf, N0, 2, t, 0);
    std::vector<RegistroCargaBarra> cargas;
    cargas.resize(static_cast<size_t>(COMMESUP::Leecarba1(c, cargas) + 1));
    std::vector<RegistroCargasNudo> cargasNudo;
    COMMESUP::LeeNUDCA1(c, cargasNudo);
    const Dinamico::Masas masas = Dinamico::MasasCombinacion(barras, cargas, cargasNudo, t, 0, 2, false);

    // Dense: K by the written-out terms, Kg and M from the same bar blocks.
    referencia::Matriz K = referencia::Ceros(n, n), Kg = referencia::Ceros(n, n), M = referencia::Ceros(n, n);
    std::vector<int16_t> coaccion(static_cast<size_t>(n) + 1, 0);
    referencia::EnsamblaRigidezPandeo(barras, K, nudos, coaccion);
    const double Nmin = *std::min_element(Nd.begin(), Nd.end());
    ASSERT_LT(Nmin, 0);
    for (int b = 0; b < N0; ++b)
        if (Nd[b] < 0)
            referencia::SumaDensa(Kg, barras[b].MENOR, barras[b].MAYOR,
                                  Pandeo::RigidezGeometricaBarra(barras[b], Nd[b] / Nmin / (30 * barras[b].LONGITUD)));
    for (const auto& bloque : masas.barras) referencia::SumaDensa(M, bloque.menor, bloque.mayor, bloque.M);
    for (int i = 0; i < N1; ++i) M[3 * i + 1][3 * i + 1] += masas.nudos[i], M[3 * i + 2][3 * i + 2] += masas.nudos[i];
    const referencia::Dominante pandeo = referencia::IteracionVectorial(K, Kg, coaccion);
    const referencia::Dominante modal = referencia::IteracionVectorial(K, M, coaccion);
    const double lambda = 1 / (pandeo.mu * -Nmin), omega = std::sqrt(1 / modal.mu);

    std::vector<int> identidad(N1), inversa(N1), barajada(N1);
    for (int i = 0; i < N1; ++i) identidad[i] = i, inversa[i] = N1 - 1 - i, barajada[i] = i;
    std::shuffle(barajada.begin(), barajada.end(), std::mt19937(7));
    for (const auto& orden : {identidad, inversa, barajada, MATPORW::OrdenBanda(barras, N1)}) {
        const auto k = ModosBanda::FactorizaRigidez(c, nudos, barras, orden);
        const Pandeo::ResultadoPandeo rp = Pandeo::AnalizaCombinacion(k, barras, Nd, 0);
        ASSERT_TRUE(rp.convergido);
        EXPECT_NEAR(rp.lambda / lambda, 1, 1e-6);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(rp.modo[i], pandeo.v[i], 1e-6) << i;
        const Dinamico::ResultadoModal rm = Dinamico::AnalizaCombinacion(k, masas, 0);
        ASSERT_EQ(rm.estado, Dinamico::Estado::Convergido);
        EXPECT_NEAR(rm.omega / omega, 1, 1e-6);
        double mayor = 0;
        for (double v : modal.v)
            if (std::fabs(v) > std::fabs(mayor)) mayor = v;
        for (int i = 0; i < n; ++i) EXPECT_NEAR(rm.modo[i], modal.v[i] / mayor, 1e-6) << i;
    }
    // The stage wrote the same frequency; its factor, on the compressed bars cut in
    // pieces, lies under the one-element factor, an upper bound, by about 1 %.
    EXPECT_LT(LeePandeo().at(0).lambda, lambda);
    EXPECT_NEAR(LeePandeo().at(0).lambda / lambda, 1, 0.02);
    EXPECT_NEAR(LeeModal().at(0).omega / omega, 1, 1e-6);
}

// The dense routines the tests lean on behave as the reference says.
TEST(ReferenciaDensa, InversaProductoYApoyos) {
    referencia::Matriz A = referencia::Ceros(2, 2);
    A[1][2] = A[2][1] = 1;  // a zero pivot cured by the row below
    EXPECT_EQ(referencia::MatInversa(A), 0);
    EXPECT_EQ(A[1][1], 0);
    EXPECT_EQ(A[1][2], 1);
    EXPECT_EQ(A[2][1], 1);
    EXPECT_EQ(A[2][2], 0);
    referencia::Matriz S = referencia::Ceros(2, 2);
    S[1][1] = S[1][2] = S[2][1] = S[2][2] = 1;
    EXPECT_EQ(referencia::MatInversa(S), 55);
    referencia::Matriz B = referencia::Ceros(3, 2), C = referencia::Ceros(3, 3), D = referencia::Ceros(1, 1);
    EXPECT_EQ(referencia::MultiplicaMatrices(B, C, D), 1);
    EXPECT_EQ(referencia::Filas(D), 1);

    // A node fixed in x and y, free to rotate; a spring where the code also says fixed.
    TablasNudos t;
    t.coordenadas = {0, 0, 110, 0, 4, 100};
    t.muelles = {{}, {250, 0, 0, 0, 0, 0}};
    referencia::Matriz K = referencia::Ceros(6, 6);
    std::vector<int16_t> coaccion(7, 0);
    referencia::PenalizacionPandeo(t, K, coaccion);
    EXPECT_EQ(K[1][1], 1e20);
    EXPECT_EQ(K[2][2], 1e20);
    EXPECT_EQ(K[3][3], 0);
    EXPECT_EQ(K[4][4], 250);
    EXPECT_EQ(coaccion[1] + coaccion[2] + coaccion[3] + coaccion[4], 2);
}

// The band's elastic stiffness is the written-out one (prismatic bars, every hinge code);
// an annulled bar adds nothing.
TEST_F(Estabilidad, RigidezDeBandaComoLaEscrita) {
    PorticoPrueba p;
    p.Nudo(0, 0, 111);
    p.Nudo(3, 4, 0);
    p.Nudo(7, 4, 0);
    p.Nudo(7, 0, 110);
    p.Barra(0, 1, kArea, kInercia, 0);
    p.Barra(1, 2, 30, 4000, 1);
    p.Barra(2, 3, kArea, kInercia, 2);
    p.Barra(0, 2, 10, 100, 3);
    p.Barra(1, 3, kArea, kInercia);
    p.barras.back().anula = -1;
    Escribe(p, "");
    TablasNudos nudos = Tradpor2::TablasNudosVacias(c.generales.Nudos());
    FERRISWIN::Leenudos1(c, nudos);
    std::vector<RegistroBarra> barras = analisis_plano::LeeBarras(c.Ruta(FicheroTrabajo::BARRAS), 5, {"prueba"});
    const auto k = ModosBanda::FactorizaRigidez(c, nudos, barras, MATPORW::OrdenBanda(barras, 4));
    referencia::Matriz K = referencia::Ceros(12, 12);
    std::vector<int16_t> coaccion(13, 0);
    referencia::EnsamblaRigidezPandeo(barras, K, nudos, coaccion);
    for (int i = 0; i < 12; ++i)
        for (int j = i; j < 12; ++j) {
            const int a = 3 * k.orden[i / 3] + i % 3, b = 3 * k.orden[j / 3] + j % 3;
            const int f = std::min(a, b), d = std::max(a, b) - f;
            const double banda = d < k.K.bw ? k.K.K(f, d) : 0.0;
            EXPECT_NEAR(banda, K[i + 1][j + 1], 1e-9 * (std::fabs(K[i + 1][j + 1]) + 1)) << i << "," << j;
        }
    for (int i = 0; i < 12; ++i) EXPECT_EQ(k.coaccionado[3 * k.orden[i / 3] + i % 3] != 0, coaccion[i + 1] != 0) << i;
}

// Second-order modes and letters 17/18 "N": the stages only pass on, touching nothing.
TEST_F(Estabilidad, ModosYLetrasQueSoloPasan) {
    for (const auto& [modo, opciones] : {std::pair<int16_t, std::string>{1, "SSSSSSSSSSSSSSSSSS"},
                                         {2, "SSSSSSSSSSSSSSSSSS"}, {0, "SSSSSSSSSSSSSSSSNN"}}) {
        SCOPED_TRACE(opciones + std::to_string(modo));
        PorticoPrueba p = Columna(2, 110, 100);
        p.modo = modo;
        p.combinaciones.DINAMICO[0] = 1;
        Escribe(p, opciones);
        fs::remove(EXPORTA::DaFicheroPandeo(c));
        fs::remove(c.Ruta(FicheroTrabajo::DINAMICO));
        EXPECT_EQ(Pandeo::PANDEOW(c), "DINAMICO");
        EXPECT_EQ(Dinamico::DINAMICO(c), "RODPORM");
        EXPECT_FALSE(fs::exists(EXPORTA::DaFicheroPandeo(c)));
        EXPECT_FALSE(fs::exists(c.Ruta(FicheroTrabajo::DINAMICO)));
    }
}

// A mode of ω = 2π prints 6.283 rad/s, 1 s and 1 cycle a second; DINAMICOD gets the
// combination from 1, the node count, one mode and the flag.
TEST_F(Estabilidad, ListadoModalYFicheroDeResultados) {
    PorticoPrueba p = Columna(1, 110, 100);
    Escribe(p, "SSSSSSSSSSSSSSSSSS");
    pruebas::EscribeBytes(c.Ruta(FicheroTrabajo::DINAMICO),
                          "0,6,1,1\r\n0\r\n0\r\n1\r\n-.5\r\n0\r\n-1\r\n6.283185308,2\r\n");
    Dinamico::ImpresionDinamico(c);
    const std::string l = Listado();
    EXPECT_NE(l.find("MODOS DE VIBRACION"), std::string::npos);
    EXPECT_NE(l.find("COMBINACION 1"), std::string::npos);
    EXPECT_NE(l.find("MODO : 1     FRECUENCIA NATURAL = 6.283      PERIODO =1.000000 seg.  Equivalente 1.00 ciclos/seg."),
              std::string::npos)
        << l;
    EXPECT_NE(l.find("+0.0000"), std::string::npos);
    EXPECT_NE(l.find("-0.5000"), std::string::npos);
    EXPECT_EQ(pruebas::LeeBytes(EXPORTA::DaFicheroDinamico(c)), "1,2,1,1\r\n6.283185\r\n0,0,0,1\r\n1,-0.5,0,-1\r\n");
}
