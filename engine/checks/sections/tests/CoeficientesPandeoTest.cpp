#include "engine/checks/sections/IMTE.h"
#include "engine/trabajo/ErrorMotor.h"

#include "SeccionPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace motor;
using IMTE::Omega;

// ω of the EA-95 table (steel A42, σ = 2600, and A37, σ = 2400 kp/cm²).
TEST(Omega, PuntosDeLaTabla) {
    struct Caso { float lambda, sigma, omega; };
    const Caso casos[] = {
        {20, 2600, 1.02f}, {50, 2600, 1.13f}, {100, 2600, 2.01f}, {150, 2400, 3.68f},
        {10, 2600, 1.0f}, {5, 2600, 1.0f}, {0, 2600, 1.0f},
    };
    for (const auto& c : casos) EXPECT_NEAR(Omega(c.lambda, c.sigma, -10), c.omega, 1e-6) << c.lambda;
}

// Only a compression buckles: N at or above −0.00001 gives 1.
TEST(Omega, SoloLaCompresionPandea) {
    EXPECT_EQ(Omega(100, 2600, 0), 1);
    EXPECT_EQ(Omega(100, 2600, 5), 1);
    EXPECT_EQ(Omega(100, 2600, -0.000005f), 1);
    EXPECT_NEAR(Omega(100, 2600, -0.0001f), 2.01f, 1e-6);
}

// Mcr of a double-T under uniform moment in the textbook form
// Mcr = C1·π²·E·Iz/L² · √(Iw/Iz + L²·G·It/(π²·E·Iz)).
double MomentoCriticoLibro(double C1, double L, double E, double Iz, double It, double Iw) {
    const double pi2 = std::numbers::pi * std::numbers::pi;
    return C1 * pi2 * E * Iz / (L * L) * std::sqrt(Iw / Iz + L * L * (E / 2.6) * It / (pi2 * E * Iz));
}

// IPE 300 over 6 m, C1 = 1: about 9.0 t·m.
TEST(MomentoCritico, IPE300DeSeisMetros) {
    const double Mcr = IMTE::MomentoCritico(1, 600, 2100000, 604, 20.1, 126000);
    EXPECT_NEAR(Mcr, MomentoCriticoLibro(1, 600, 2100000, 604, 20.1, 126000), 1e-6 * Mcr);
    EXPECT_NEAR(Mcr / 1e5, 9.04, 0.01);  // t·m
    EXPECT_NEAR(IMTE::MomentoCritico(1.3, 600, 2100000, 604, 20.1, 126000), 1.3 * Mcr, 1e-6 * Mcr);
}

// A section without warping constant keeps Saint-Venant's term; one without
// torsion constant the warping term: both finite, no division by zero.
TEST(MomentoCritico, SinAlabeoOSinTorsion) {
    const double E = 2100000, G = E / 2.6, L = 500, Iy = 604;
    EXPECT_NEAR(IMTE::MomentoCritico(1, L, E, Iy, 20.1, 0), std::numbers::pi / L * std::sqrt(E * Iy * G * 20.1), 1e-3);
    const double soloAlabeo = std::numbers::pi * std::numbers::pi * E * std::sqrt(Iy * 126000) / (L * L);
    EXPECT_NEAR(IMTE::MomentoCritico(1, L, E, Iy, 0, 126000), soloAlabeo, 1e-6 * soloAlabeo);
    EXPECT_EQ(IMTE::MomentoCritico(1, 0, E, Iy, 20.1, 126000), 1e20f);
}

// χ of the buckling curves a, b, c, d of EN 1993-1-1 at λ = 1.0 (its table).
TEST(CoeficienteReduccion, CurvasDeLaNorma) {
    struct Caso { float alfa, chi; };
    const Caso casos[] = {{0.21f, 0.6656f}, {0.34f, 0.5970f}, {0.49f, 0.5399f}, {0.76f, 0.4671f}};
    for (const auto& c : casos) EXPECT_NEAR(IMTE::CoeficienteReduccion(1.0f, c.alfa), c.chi, 5e-5) << c.alfa;
    EXPECT_EQ(IMTE::CoeficienteReduccion(0.2f, 0.76f), 1.0f);
    EXPECT_EQ(IMTE::CoeficienteReduccion(0.01f, 0.34f), 1.0f);  // capped at 1
}

// Curves of EN 1993-1-1 Table 6.4: rolled I a for h/b ≤ 2 (IPE 300 is exactly 2), b above;
// welded I c and d on the same limit; other sections d.
TEST(CoeficienteReduccion, FactorDeImperfeccion) {
    struct Caso { int16_t tipo; float h, b, alfa; };
    const Caso casos[] = {
        {1, 300, 150, 0.21f}, {1, 299, 150, 0.21f}, {1, 301, 150, 0.34f}, {1, 500, 200, 0.34f},
        {2, 400, 200, 0.49f}, {2, 401, 200, 0.76f}, {2, 380, 200, 0.49f}, {6, 100, 50, 0.76f}, {-1, 100, 100, 0.76f},
    };
    for (const auto& c : casos) EXPECT_FLOAT_EQ(IMTE::FactorImperfeccionVuelco(c.tipo, c.h, c.b), c.alfa) << c.tipo;
}

class Vuelco : public ::testing::Test {
protected:
    void SetUp() override {
        barra.TAMANO = pruebas::kTamano;
        barra.VUELCO = 6;
        barra.MATERIAL.MODULOELASTICIDAD = 2100000;
        barra.MATERIAL.LIMITEELASTICO = 2750;
        leyes.Dimensiona(2);
        for (int k = 0; k < kEstaciones; ++k) {
            leyes(k, 0, kMomentoPlano) = 0.5f * k - 2;     // largest |M| 8 at station 20
            leyes(k, 1, kMomentoPlano) = -3.0f;
        }
        for (auto& fila : clases) fila.fill(1);
        resultado.coeficientes.fill(7);
        resultado.momentoMaximo.fill(7);
    }
    void Calcula() {
        estaciones = IMTE::CalculoCaracteristicasPerfil(barra, serie.cp, serie.ds);
        // Plastic modulus for classes 1 and 2, elastic for class 3, as the code checks give them.
        const auto W = [this](int k, int c) { return clases[k][c] <= 2 ? estaciones.Wpz[k] : estaciones.Wz[k]; };
        IMTE::CalculaCoeficienteVuelcoLateral(4, barra, serie.cp, serie.ds, leyes, W, resultado);
    }
    pruebas::Series serie = pruebas::SerieIPE300();
    RegistroBarra barra;
    LeyesEsfuerzos leyes;
    IMTE::ClasesEstaciones clases{};
    IMTE::PropiedadesEstaciones estaciones;
    IMTE::ResultadosVuelco resultado;
};

// IPE 300 (h/b = 2: curve a), 6 m, class 1: λLT = √(fy·Wpl/Mcr), χ from curve a.
TEST_F(Vuelco, IPE300ClasePlastica) {
    Calcula();
    const double Mcr = MomentoCriticoLibro(1, 600, 2100000, 604, 20.1, 126000);
    const double lambda = std::sqrt(2750.0 * 628 / Mcr);
    EXPECT_NEAR(resultado.momentoCritico, Mcr, 1e-5 * Mcr);
    EXPECT_NEAR(resultado.coeficientes[0], lambda, 1e-5);
    EXPECT_NEAR(resultado.coeficientes[1], lambda, 1e-5);
    // Curve a of the code's table: χ(1.3) = 0.4703, χ(1.4) = 0.4179; λ ≈ 1.38.
    const double chiTabla = 0.4703 + (lambda - 1.3) / 0.1 * (0.4179 - 0.4703);
    EXPECT_NEAR(resultado.coeficientes[IMTE::kRanuraChiVuelco], chiTabla, 3e-3);
    EXPECT_FLOAT_EQ(resultado.momentoMaximo[0], 8);
    EXPECT_FLOAT_EQ(resultado.momentoMaximo[1], 3);
    EXPECT_EQ(resultado.coeficientes[2], 7);  // beyond the combinations: untouched
}

// Class 3 takes the elastic modulus, so a smaller slenderness.
TEST_F(Vuelco, ClaseElastica) {
    clases[5][1] = 3;
    Calcula();
    const double Mcr = resultado.momentoCritico;
    EXPECT_NEAR(resultado.coeficientes[0], std::sqrt(2750.0 * 628 / Mcr), 1e-5);
    EXPECT_NEAR(resultado.coeficientes[1], std::sqrt(2750.0 * 628 / Mcr), 1e-5);  // the largest over the stations
    for (auto& fila : clases) fila[1] = 3;
    Calcula();
    EXPECT_NEAR(resultado.coeficientes[1], std::sqrt(2750.0 * 557 / Mcr), 1e-5);
}

TEST_F(Vuelco, SinLongitudDeVuelcoSoloChiUno) {
    barra.VUELCO = 0;
    Calcula();
    EXPECT_EQ(resultado.coeficientes[IMTE::kRanuraChiVuelco], 1);
    EXPECT_EQ(resultado.coeficientes[0], 7);
    EXPECT_EQ(resultado.momentoMaximo[0], 7);
    EXPECT_EQ(resultado.momentoCritico, 0);
}

TEST_F(Vuelco, LongitudMuyCortaNoReduce) {
    barra.VUELCO = 0.05f;
    Calcula();
    EXPECT_LT(resultado.coeficientes[0], 0.2f);
    EXPECT_EQ(resultado.coeficientes[IMTE::kRanuraChiVuelco], 1);
}

// A hollow section without warping constant: no lateral buckling, no failure.
TEST_F(Vuelco, SeccionCerradaNoVuelca) {
    serie.ds.TipoSeccion = 3;
    serie.ds.ModuloAlabeo[pruebas::kTamano] = 0;
    Calcula();
    EXPECT_EQ(resultado.coeficientes[IMTE::kRanuraChiVuelco], 1);
    EXPECT_EQ(resultado.coeficientes[0], 7);
}

// An open section whose table lacks It and Iw: reported, not divided by zero.
TEST_F(Vuelco, SeccionAbiertaSinRigidezTorsionalEsError) {
    serie.ds.ModuloAlabeo[pruebas::kTamano] = 0;
    Calcula();
    EXPECT_GT(resultado.coeficientes[0], 0);
    serie.ds.InerciaTorsionSerie[pruebas::kTamano] = 0;
    Calcula();  // the main table's torsion constant stands in
    EXPECT_GT(resultado.coeficientes[0], 0);
    serie.cp.InerciaTorsion[pruebas::kTamano] = 0;
    try {
        Calcula();
        FAIL();
    } catch (const ErrorMotor& e) {
        EXPECT_EQ(e.modulo, "CalculaCoeficienteVuelcoLateral");
        EXPECT_EQ(e.barra, 4);
    }
}

}  // namespace
