#include "engine/checks/sections/COMPSECW.h"
#include "engine/shell/COMMESUP.h"
#include "engine/shell/ErrorMotor.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cmath>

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
        resultado.assign(barras.size(), LongitudesPandeo{0, 0, 0, -7, -7, -7, -7});
        COMPSECW::LongitudesEficacesPandeosColumnas(barras, e, resultado);
    }
    std::vector<int> codigos;
    std::vector<RegistroBarra> barras;
    std::vector<LongitudesPandeo> resultado;
    std::vector<std::string> avisos;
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
    Calcula(COMPSECW::kTraslacional);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], "  EL PILAR 0 ESTA MAL CONCEBIDO.DEBE UNIR RIGIDAMENTE LAS VIGAS O PROYECTAR EL PORTICO COMO "
                         "INTRASLACIONAL.");
    EXPECT_GT(resultado[p].enPlano, 1e5f);
    EXPECT_NEAR(resultado[q].enPlano, 10, 1e-5);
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

// Only ELIGEPANDEOZ: the in-plane length, the caller's coefficients kept.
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
    EXPECT_EQ(resultado[p].k1, -7);
    EXPECT_EQ(resultado[p].u2, -7);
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
    namespace fs = std::filesystem;
    const fs::path base = pruebas::CarpetaTemporal() / "pandeofichero";
    fs::create_directories(base / "P");
    fs::create_directories(base / "W");
    ContextoTrabajo c;
    c.carpetaProyecto = (base / "P").string() + "/";
    c.carpetaTrabajo = (base / "W").string() + "/";
    c.carpetaTablas = (base / "T").string() + "/";
    c.FijaExtensionPortico(1);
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
    COMPSECW::LongitudesEficacesPandeosColumnas(c, EstadoCalculo{}, DatosFuego{}, codigos, r);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].u1, 1000);
    EXPECT_NEAR(r[0].u2, 500, 1);
    EXPECT_NEAR(r[0].fueraPlano, 5 * COMPSECW::BetaIntraslacional(1, 0.5), 1e-3);
}

}  // namespace
