#include "engine/checks/sections/COMPSECW.h"
#include "engine/comun/COMMESUP.h"
#include "engine/trabajo/ErrorMotor.h"
#include "platform/base/tests/Entorno.h"
#include "engine/trabajo/tests/ContextoPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace motor;
using COMPSECW::LongitudesPandeo;

// β of the textbook end conditions (1 clamped, 0 free to turn).
TEST(LongitudesPandeo, FormulasEnLosCasosDeLibro) {
    struct Caso { double a, b, intraslacional, traslacional; };
    const Caso casos[] = {
        {1, 1, 0.5, 1.0},  // clamped both ends
        {1, 0, 0.7, 2.0},  // clamped and pinned; sway: a cantilever
        {0, 1, 0.7, 2.0},
    };
    for (const auto& c : casos) {
        EXPECT_NEAR(COMPSECW::BetaIntraslacional(c.a, c.b), c.intraslacional, 1e-12);
        EXPECT_NEAR(*COMPSECW::BetaTraslacional(c.a, c.b), c.traslacional, 1e-12);
    }
    EXPECT_NEAR(COMPSECW::BetaIntraslacional(0, 0), 1.0, 1e-12);  // pinned both ends
    EXPECT_FALSE(COMPSECW::BetaTraslacional(0, 0).has_value());
}

// The same end conditions by DB SE-A 6.3.2.5, whose η is 0 where the EA-95's k is 1.
TEST(LongitudesPandeo, FormulasDelCodigoEnLosCasosDeLibro) {
    struct Caso { double eta1, eta2, intraslacional, traslacional; };
    const Caso casos[] = {{0, 0, 0.5, 1.0}, {0, 1, 0.7, 2.0}, {1, 0, 0.7, 2.0}};
    for (const auto& c : casos) {
        EXPECT_NEAR(COMPSECW::BetaIntraslacionalCTE(c.eta1, c.eta2), c.intraslacional, 1e-3);
        EXPECT_NEAR(*COMPSECW::BetaTraslacionalCTE(c.eta1, c.eta2), c.traslacional, 1e-12);
    }
    EXPECT_NEAR(COMPSECW::BetaIntraslacionalCTE(1, 1), 1.0, 1e-12);
    EXPECT_FALSE(COMPSECW::BetaTraslacionalCTE(1, 1).has_value());
}

// Exact buckling factors of a column whose ends are held against rotation by
// beams, from the slope-deflection equations of the regular frame (the
// alignment-chart equations): G = ΣKc/ΣKb at each end with K = I/L, the beams
// in double curvature when the frame sways and in single curvature when it
// does not; a beam hinged at its far end counts 0.5 (sway) or 1.5 (non-sway)
// times its I/L. G → 0 is a clamped end, G → ∞ a pinned one.
double Biseccion(const std::function<double(double)>& f, double a, double b) {
    double fa = f(a);
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2, fm = f(m);
        if ((fm > 0) == (fa > 0)) a = m, fa = fm;
        else b = m;
    }
    return (a + b) / 2;
}
double BetaExactoTraslacional(double GA, double GB) {
    return Biseccion([&](double K) {
        const double x = M_PI / K;
        return (GA * GB * x * x - 36) / (6 * (GA + GB)) - x / std::tan(x);
    }, 1 + 1e-9, 20);
}
double BetaExactoIntraslacional(double GA, double GB) {
    return Biseccion([&](double K) {
        const double x = M_PI / K;
        return GA * GB / 4 * x * x + (GA + GB) / 2 * (1 - x / std::tan(x)) + 2 * std::tan(x / 2) / x - 1;
    }, 0.5 + 1e-9, 1 - 1e-9);
}

class Portico : public ::testing::Test {
protected:
    int Nudo(int codigo) {
        codigos.push_back(codigo);
        return static_cast<int>(codigos.size()) - 1;
    }
    int Barra(int menor, int mayor, int16_t clase, double L, float I = 8356, float articulacion = 0) {
        RegistroBarra b;
        b.MENOR = static_cast<int16_t>(std::min(menor, mayor));
        b.MAYOR = static_cast<int16_t>(std::max(menor, mayor));
        b.CLASE = clase;
        b.LONGITUD = L;
        b.INERCIA = I;
        b.ARTICULACION = articulacion;
        b.MATERIAL.MODULOELASTICIDAD = 2100000;
        b.PEX = 1; b.PEY = 1;
        barras.push_back(b);
        return static_cast<int>(barras.size()) - 1;
    }
    int Pilar(int menor, int mayor, double L = 4) {
        const int i = Barra(menor, mayor, COMPSECW::kClasePilar, L);
        barras[i].ELIGEPANDEOZ = -1;
        barras[i].ELIGEPANDEOY = -1;
        return i;
    }
    void Calcula(int Y24, int Y29 = COMPSECW::kIntraslacional) {
        COMPSECW::EntornoPandeo e;
        e.codigosApoyo = codigos;
        e.Y24 = Y24;
        e.Y29 = Y29;
        e.inerciaDebil = [](int, const RegistroBarra&) { return 604.0f; };
        e.datoErroneo = [this](const std::string& t) { avisos.push_back(t); };
        e.codigo = codigo;
        resultado.assign(barras.size(), LongitudesPandeo{0, 0, 0, -7, -7, -7, -7});
        COMPSECW::LongitudesEficacesPandeosColumnas(barras, e, resultado);
    }
    std::vector<int> codigos;
    std::vector<RegistroBarra> barras;
    std::vector<LongitudesPandeo> resultado;
    std::vector<std::string> avisos;
    bool codigo = false;  // the rules of the code modes
};

// A column on its own between two supports: the support decides each end.
TEST_F(Portico, PilarEntreApoyos) {
    struct Caso { int abajo, arriba, Y24; double beta; };
    const Caso casos[] = {
        {111, 111, COMPSECW::kIntraslacional, 0.5}, {111, 111, COMPSECW::kTraslacional, 1.0},
        {111, 110, COMPSECW::kIntraslacional, 0.7}, {111, 0, COMPSECW::kTraslacional, 2.0},  // a cantilever
        {110, 10, COMPSECW::kIntraslacional, 1.0},
    };
    for (const auto& c : casos) {
        codigos.clear(); barras.clear(); avisos.clear();
        const int p = Pilar(Nudo(c.abajo), Nudo(c.arriba), 5);
        Calcula(c.Y24);
        EXPECT_NEAR(resultado[p].enPlano, c.beta * 5, 1e-5) << c.abajo << "/" << c.arriba << " Y24 " << c.Y24;
        EXPECT_EQ(resultado[p].eficaz, 5);
        EXPECT_TRUE(avisos.empty());
    }
}

// A sway column pinned at both ends is a mechanism: reported, the run goes on,
// and its length is unbounded so that its check fails.
TEST_F(Portico, PilarTraslacionalSinCoaccionEsDatoErroneo) {
    const int p = Pilar(Nudo(110), Nudo(10), 5);
    const int q = Pilar(Nudo(111), Nudo(0), 5);
    for (bool enCodigo : {false, true}) {
        codigo = enCodigo;
        avisos.clear();
        Calcula(COMPSECW::kTraslacional);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0], "  EL PILAR 0 ESTA MAL CONCEBIDO.DEBE UNIR RIGIDAMENTE LAS VIGAS O PROYECTAR EL PORTICO "
                             "COMO INTRASLACIONAL.");
        EXPECT_GT(resultado[p].enPlano, 1e5f);
        EXPECT_NEAR(resultado[q].enPlano, 10, 1e-5);
    }
}

// The code modes against the exact factors of a portal: columns 4 m with
// I = 8356 cm⁴ on clamped or pinned bases, one beam at the top with r times
// the columns' I/L, held at both ends or hinged at its far end (over a pinned
// support), the frame free to sway or braced. DB SE-A's formulas are close
// fits: within 2.5 % of the exact values. The EA-95 rules, which take a beam
// hinged at its far end as stiff as one held there, give 1.163 for the sway
// case of 1.279 (9 % short).
TEST_F(Portico, ModosDelCodigoContraLaSolucionExacta) {
    struct Caso { int base; double r; bool articuladaLejos; int Y24; };
    const Caso casos[] = {
        {111, 1e4, false, COMPSECW::kTraslacional},    // rigid beam: 1.0
        {110, 1e4, false, COMPSECW::kTraslacional},    // pinned base, rigid beam: 2.0
        {111, 1, false, COMPSECW::kTraslacional},      // 1.157
        {110, 1, false, COMPSECW::kTraslacional},      // 2.33
        {111, 0.2, false, COMPSECW::kTraslacional},    // 1.50
        {111, 1, true, COMPSECW::kTraslacional},       // 1.279
        {110, 1, true, COMPSECW::kTraslacional},       // 2.63
        {111, 1, false, COMPSECW::kIntraslacional},    // 0.626
        {110, 1, false, COMPSECW::kIntraslacional},    // 0.875
        {111, 0.2, true, COMPSECW::kIntraslacional},   // 0.67
        {110, 1e4, false, COMPSECW::kIntraslacional},  // 0.70
    };
    codigo = true;
    for (const auto& c : casos) {
        codigos.clear(); barras.clear(); avisos.clear();
        const double Lb = 6, Ib = c.r * 8356 * Lb / 4;
        const int a = Nudo(c.base), b = Nudo(0), d = Nudo(c.articuladaLejos ? 110 : 0);
        const int p = Pilar(a, b);
        if (!c.articuladaLejos) Pilar(Nudo(c.base), d);
        Barra(b, d, COMPSECW::kClaseViga, Lb, static_cast<float>(Ib), c.articuladaLejos ? 2.0f : 0.0f);
        Calcula(c.Y24);
        const bool traslacional = c.Y24 == COMPSECW::kTraslacional;
        const double GA = c.base == 111 ? 1e-9 : 1e9;
        const double GB = 1 / (c.r * (c.articuladaLejos ? (traslacional ? 0.5 : 1.5) : 1.0));
        const double exacto = traslacional ? BetaExactoTraslacional(GA, GB) : BetaExactoIntraslacional(GA, GB);
        const double beta = resultado[p].enPlano / 4;
        EXPECT_NEAR(beta / exacto, 1, 0.025) << "base " << c.base << " r " << c.r << " articulada "
                                             << c.articuladaLejos << " Y24 " << c.Y24 << ": " << beta << " / "
                                             << exacto;
        EXPECT_TRUE(avisos.empty());
    }
}

// A column between two beams weak enough to give η1 = η2 = 0.8 (ΣKb = ΣKc/6 at
// each end): the regular sway frame buckles at 2.40 L, which DB SE-A gives
// (2.41); the EA-95 formula of the same stiffnesses gives the same, since its k
// is 1 − η with the beams at 1.5·E·I/L.
TEST_F(Portico, VigasDebilesEnUnPorticoTraslacional) {
    const int a = Nudo(0), b = Nudo(0);
    const int p = Pilar(a, b, 4);
    for (int n : {a, b}) Barra(n, Nudo(111), COMPSECW::kClaseViga, 6, static_cast<float>(8356 * 6.0 / 4 / 6));
    const double exacto = BetaExactoTraslacional(6, 6);
    EXPECT_NEAR(exacto, 2.40, 0.01);
    for (bool enCodigo : {true, false}) {
        codigo = enCodigo;
        Calcula(COMPSECW::kTraslacional);
        EXPECT_NEAR(resultado[p].enPlano / 4, 2.408, 0.002) << enCodigo;
        EXPECT_NEAR(resultado[p].enPlano / 4 / exacto, 1, 0.01);
    }
    // Listed as 1 − η in the code modes, as the EA-95's k otherwise.
    codigo = true;
    Calcula(COMPSECW::kTraslacional);
    EXPECT_NEAR(resultado[p].k1, 200, 1);
    codigo = false;
    Calcula(COMPSECW::kTraslacional);
    EXPECT_NEAR(resultado[p].k1, 142, 1);  // (1/6)/(1/6 + 1)
}

// A pinned-base portal with a beam far stiffer than the columns: k2 → 1.
TEST_F(Portico, PorticoConVigaRigida) {
    const int a = Nudo(110), b = Nudo(0), c = Nudo(0), d = Nudo(110);
    const int p1 = Pilar(a, b), p2 = Pilar(d, c);
    Barra(b, c, COMPSECW::kClaseViga, 6, 1e9f);
    Calcula(COMPSECW::kTraslacional);
    EXPECT_NEAR(resultado[p1].enPlano, 2 * 4, 1e-3);
    EXPECT_NEAR(resultado[p2].enPlano, 2 * 4, 1e-3);
    EXPECT_EQ(resultado[p1].k1, 0);
    EXPECT_EQ(resultado[p1].k2, 999);  // Int(1000·k) of a k just below 1
    Calcula(COMPSECW::kIntraslacional);
    EXPECT_NEAR(resultado[p1].enPlano, 0.7 * 4, 1e-3);
}

// k = ΣKb/(ΣKb + ΣKc) with K = E·I/L: equal stiffness gives k = 0.5.
TEST_F(Portico, CoeficienteDeRigidezRepartido) {
    const int a = Nudo(111), b = Nudo(0), c = Nudo(0), d = Nudo(111);
    const int p1 = Pilar(a, b, 4);
    Pilar(d, c, 4);
    Barra(b, c, COMPSECW::kClaseViga, 8, 2 * 8356);  // E·2I/8 = E·I/4
    Calcula(COMPSECW::kTraslacional);
    EXPECT_EQ(resultado[p1].k1, 1000);
    EXPECT_EQ(resultado[p1].k2, 500);
    EXPECT_NEAR(resultado[p1].enPlano, 4 * std::sqrt((1.6 + 2.4 * 1.5 + 1.1 * 0.5) / (1.5 + 5.5 * 0.5)), 1e-4);
}

// A beam hinged at both ends (3), one that restrains nothing (5) or an
// annulled one leaves the column end free to turn.
TEST_F(Portico, VigasQueNoCoaccionan) {
    for (float articulacion : {3.0f, 5.0f, 0.0f}) {
        codigos.clear(); barras.clear();
        const int a = Nudo(111), b = Nudo(0), c = Nudo(0);
        const int p = Pilar(a, b);
        Pilar(Nudo(111), c);
        const int v = Barra(b, c, COMPSECW::kClaseViga, 6, 1e9f, articulacion);
        if (articulacion == 0) barras[v].ANULA = -1;
        Calcula(COMPSECW::kTraslacional);
        EXPECT_NEAR(resultado[p].enPlano, 2 * 4, 1e-5) << articulacion;
        EXPECT_EQ(resultado[v].enPlano, 0);
        EXPECT_EQ(resultado[v].fueraPlano, 0);
    }
}

// Two rafters meeting at a free ridge without a column buckle together.
TEST_F(Portico, CumbreraLibreConDosDinteles) {
    const int a = Nudo(111), b = Nudo(0), c = Nudo(0), d = Nudo(0), e = Nudo(111);
    Pilar(a, b);
    Pilar(e, d);
    const int v1 = Barra(b, c, COMPSECW::kClaseViga, 6);
    const int v2 = Barra(c, d, COMPSECW::kClaseViga, 7.5);
    Calcula(COMPSECW::kTraslacional);
    EXPECT_NEAR(resultado[v1].eficaz, 13.5 / 0.75, 1e-5);
    EXPECT_NEAR(resultado[v2].eficaz, 13.5 / 0.75, 1e-5);
}

// A column standing on another column takes its lower restraint at the far
// end of the one below, with that column's hinge there.
TEST_F(Portico, PilarSobrePilar) {
    const int a = Nudo(110), b = Nudo(0), c = Nudo(0), d = Nudo(0);
    const int abajo = Pilar(a, b);
    const int arriba = Pilar(b, c);
    Barra(c, d, COMPSECW::kClaseViga, 6, 4 * 8356);
    Pilar(Nudo(111), d, 8);
    Calcula(COMPSECW::kTraslacional, COMPSECW::kTraslacional);
    // The upper column's lower end continues to node a (a pinned support): k1 = 0.
    EXPECT_EQ(resultado[arriba].k1, 0);
    // The lower column's upper end continues to node c: ΣKb = E·4I/6, ΣKc = E·I/4.
    const double k = (4.0 / 6) / (4.0 / 6 + 1.0 / 4);
    EXPECT_EQ(resultado[abajo].k2, static_cast<int16_t>(std::floor(1000 * k)));
    EXPECT_EQ(resultado[abajo].k1, 0);

    barras[arriba].ARTICULACION = 2;  // a hinge at the top of the upper column
    Calcula(COMPSECW::kTraslacional, COMPSECW::kTraslacional);
    EXPECT_EQ(resultado[abajo].k2, 0);
}

// Across the plane: the restraints ATADOI/ATADOD against ΣE·Iy/L of the columns.
TEST_F(Portico, FueraDelPlano) {
    const int a = Nudo(111), b = Nudo(0);
    const int p = Pilar(a, b, 5);
    const double Kcy = 10 * 2100000.0 * 604 / 1e8 / 5;
    barras[p].ATADOD = static_cast<float>(Kcy);  // u2 = 0.5
    Calcula(COMPSECW::kIntraslacional, COMPSECW::kIntraslacional);
    EXPECT_EQ(resultado[p].u1, 1000);
    EXPECT_EQ(resultado[p].u2, 500);
    EXPECT_NEAR(resultado[p].fueraPlano, 5 * COMPSECW::BetaIntraslacional(1, 0.5), 1e-4);

    barras[p].ATADOD = 2e7f;  // rigid
    Calcula(COMPSECW::kIntraslacional, COMPSECW::kTraslacional);
    EXPECT_EQ(resultado[p].u2, 1000);
    EXPECT_NEAR(resultado[p].fueraPlano, 5.0, 1e-5);
}

TEST_F(Portico, FueraDelPlanoSinArriostramientoTraslacional) {
    const int p = Pilar(Nudo(0), Nudo(0), 5);
    barras[p].ELIGEPANDEOZ = 0;
    Calcula(COMPSECW::kIntraslacional, COMPSECW::kTraslacional);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("EL PILAR 0"), std::string::npos);
    EXPECT_GT(resultado[p].fueraPlano, 1e5f);
}

// Only ELIGEPANDEOZ: the in-plane length and k1, k2, the caller's u1, u2 kept.
// Braces take PEX·L and PEY·L; beams nothing.
TEST_F(Portico, ValoresSinEleccionYBarrasQueNoSonPilares) {
    const int a = Nudo(111), b = Nudo(110);
    const int p = Pilar(a, b, 5);
    barras[p].ELIGEPANDEOY = 0;
    barras[p].PEY = 0.8f;
    const int diagonal = Barra(a, b, 3, 5);
    barras[diagonal].PEX = 0.5f; barras[diagonal].PEY = 0.9f;
    const int q = Pilar(a, b, 5);
    barras[q].ELIGEPANDEOZ = 0; barras[q].ELIGEPANDEOY = 0; barras[q].PEX = 1.2f;
    Calcula(COMPSECW::kIntraslacional);
    EXPECT_NEAR(resultado[p].enPlano, 3.5, 1e-5);
    EXPECT_NEAR(resultado[p].fueraPlano, 4.0, 1e-5);
    EXPECT_EQ(resultado[p].k1, 1000);  // the in-plane choice lists its coefficients
    EXPECT_EQ(resultado[p].k2, 0);
    EXPECT_EQ(resultado[p].u2, -7);
    EXPECT_EQ(resultado[q].k1, -7);
    EXPECT_NEAR(resultado[diagonal].enPlano, 2.5, 1e-5);
    EXPECT_NEAR(resultado[diagonal].fueraPlano, 4.5, 1e-5);
    EXPECT_NEAR(resultado[q].enPlano, 6.0, 1e-5);
}

TEST_F(Portico, NudoFueraDeLaTablaEsError) {
    Pilar(Nudo(111), 5);
    try {
        Calcula(COMPSECW::kIntraslacional);
        FAIL();
    } catch (const ErrorMotor& e) {
        EXPECT_EQ(e.modulo, "LongitudesEficacesPandeosColumnas");
    }
}

}  // namespace


namespace {

// The frame of the work files: bars read from BARRAS, the weak inertia from
// the bar's series (a solid 100 x 200 mm section: Iy = 200·100³/120000 cm⁴).
TEST(LongitudesPandeoFichero, BarrasYSeriesDelTrabajo) {
    ContextoTrabajo c = pruebas_trabajo::Contexto("pandeofichero");
    c.generales.N0 = 1;
    c.generales.Y24 = COMPSECW::kIntraslacional;
    c.generales.Y29 = COMPSECW::kIntraslacional;
    RegistroBarra b;
    b.MENOR = 0; b.MAYOR = 1;
    b.CLASE = COMPSECW::kClasePilar;
    b.LONGITUD = 5;
    b.INERCIA = 6666.7f;
    b.TIPO = 0; b.ANCHO = 100; b.CANTO = 200;
    b.ELIGEPANDEOY = -1;
    b.MATERIAL.MODULOELASTICIDAD = 2100000;
    const double Kcy = 10 * 2100000.0 * (200 * 1e6 / 120000) / 1e8 / 5;
    b.ATADOD = static_cast<float>(Kcy);
    COMMESUP::Grababarra(c, 0, b);
    const std::vector<int> codigos{111, 0};
    std::vector<LongitudesPandeo> r;
    COMPSECW::LongitudesEficacesPandeosColumnas(c, EstadoCalculo{}, codigos, r);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].u1, 1000);
    EXPECT_NEAR(r[0].u2, 500, 1);
    EXPECT_NEAR(r[0].fueraPlano, 5 * COMPSECW::BetaIntraslacional(1, 0.5), 1e-3);
}

}  // namespace
