// The timber factors against EN 1995-1-1 and worked examples: buckling,
// lateral buckling, size, modification and partial factors, spaced columns,
// apex and tapered-edge factors, and the charring depth of EN 1995-1-2.
#include "engine/comun/IMTE_Series.h"
#include "engine/checks/timber/ComseMAD.h"
#include "engine/checks/timber/Madera.h"
#include "engine/checks/timber/PiezaDobleMadera.h"
#include "engine/checks/timber/Singumad1.h"
#include "engine/checks/timber/tests/MaterialGL24h.h"
#include "engine/comun/MENU1_Diseno.h"
#include "model/tests/MaderaC24.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motor;

namespace {

RegistroMaterial C24() { return pruebas::MaterialC24<RegistroMaterial>(); }

using pruebas_madera::GL24h;

// A b × h (mm) rectangle: A (cm²), Iz, Iy (cm⁴).
struct Rect {
    double A, Iz, Iy;
};
Rect Rectangulo(double b, double h) {
    b /= 10;
    h /= 10;
    return {b * h, b * h * h * h / 12, h * b * b * b / 12};
}

}  // namespace

// C24 100 × 200 mm column pinned at both ends over 3 m: about the weak axis
// λ = 3000/(100/√12) = 103.9, λrel = 1.762, k = 2.198, kc = 0.285.
TEST(FactoresMadera, PilarC24ComoEjemploResuelto) {
    RegistroBarra b;
    b.LONGITUD = 3;
    b.PEX = b.PEY = 1;
    const Rect r = Rectangulo(100, 200);
    const ComseMAD::ValoresMadera v = ComseMAD::FactoresBarra(b, C24(), r.A, r.Iz, r.Iy, 100, 200);
    EXPECT_NEAR(v.lambdaY, 103.9, 0.05);
    EXPECT_NEAR(Madera::EsbeltezRelativa(v.lambdaY, 210, 74000), 1.762, 0.001);
    EXPECT_NEAR(v.kcy, 0.285, 0.001);
    EXPECT_NEAR(v.lambdaZ, 52.0, 0.05);
    EXPECT_NEAR(v.kcz, 0.774, 0.001);  // λrel 0.881: k = 0.946
}

// GL24h 120 × 600 mm beam with lef = 6 m: σm,crit = 0.78·b²·E0.05/(h·lef) = 29.3 N/mm²,
// λrel,m = √(24/29.3) = 0.905, kcrit = 1.56 − 0.75·0.905 = 0.882.
TEST(FactoresMadera, VuelcoVigaGL24hComoEjemploResuelto) {
    RegistroBarra b;
    b.LONGITUD = 6;
    b.VUELCO = 6;
    const Rect r = Rectangulo(120, 600);
    const ComseMAD::ValoresMadera v = ComseMAD::FactoresBarra(b, GL24h(), r.A, r.Iz, r.Iy, 120, 600);
    EXPECT_NEAR(Madera::EsbeltezRelativaVuelco(240, 0.6, 6, 0.12, 94000), 0.905, 0.001);
    EXPECT_NEAR(v.kcrit, 0.882, 0.001);
    EXPECT_DOUBLE_EQ(v.kh, 1);
    // The three ranges of kcrit.
    EXPECT_DOUBLE_EQ(Madera::FactorVuelco(0.75), 1);
    EXPECT_NEAR(Madera::FactorVuelco(1.4), 0.51, 1e-12);
    EXPECT_NEAR(Madera::FactorVuelco(2), 0.25, 1e-12);
}

// kc = 1 only up to λrel = 0.3: at 0.45 with βc = 0.2, k = 0.616 and kc = 0.964.
TEST(FactoresMadera, PandeoReduceDesdeEsbeltezRelativa03) {
    struct Caso {
        double lambdaRel;
        int tma;
        double kc;
    } casos[] = {{0.3, 2, 1}, {0.45, 2, 0.9641}, {0.45, 1, 0.9816}, {1.0, 2, 0.6893}, {1.0, 1, 0.7681}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lambdaRel);
        const double betac = c.tma == 1 ? 0.1 : 0.2, l = c.lambdaRel;
        const double k = 0.5 * (1 + betac * (l - 0.3) + l * l);
        const double exacto = l <= 0.3 ? 1 : 1 / (k + std::sqrt(k * k - l * l));
        EXPECT_NEAR(exacto, c.kc, 1e-4);
        EXPECT_NEAR(Madera::FactorPandeo(c.lambdaRel, c.tma), c.kc, 1e-4);
    }
}

// kh of EN 3.2 and 3.3; kmod of table 3.1 by duration and service class; γM 1.3, 1.25, 1 in fire.
TEST(FactoresMadera, FactoresDeAlturaModificacionYParcial) {
    EXPECT_NEAR(Madera::FactorTamano(Madera::kAserrada, 100), 1.0845, 1e-4);
    EXPECT_NEAR(Madera::FactorTamano(Madera::kAserrada, 50), 1.2457, 1e-4);
    EXPECT_DOUBLE_EQ(Madera::FactorTamano(Madera::kAserrada, 30), 1.3);
    EXPECT_DOUBLE_EQ(Madera::FactorTamano(Madera::kAserrada, 200), 1);
    EXPECT_NEAR(Madera::FactorTamano(Madera::kLaminada, 300), 1.0718, 1e-4);
    EXPECT_DOUBLE_EQ(Madera::FactorTamano(Madera::kLaminada, 100), 1.1);
    EXPECT_DOUBLE_EQ(Madera::FactorTamano(Madera::kLaminada, 800), 1);

    // Combinations: 0 permanent only, 1 with a short-term load, 2 with an instantaneous one.
    std::array<RegistroHipotesis, kRanurasHipotesis> h{};
    h[1].DURACION = 1;
    h[2].DURACION = 4;
    h[3].DURACION = 5;
    TablaCombinaciones t{};
    t.COEFICIENTES[0] = {1.35f, 1.35f, 1.35f};
    t.COEFICIENTES[1][1] = 1.5f;
    t.COEFICIENTES[2][2] = 1.5f;
    struct Caso {
        int16_t clase;
        float kmod[3];
    } casos[] = {{1, {0.6f, 0.9f, 1.1f}}, {2, {0.6f, 0.9f, 1.1f}}, {3, {0.5f, 0.7f, 0.9f}}};
    for (const Caso& c : casos) {
        MENU1::FactoresMadera f;
        MENU1::CalculaCoeficientesMadera(3, 3, c.clase, false, h, t, f);
        for (int m = 0; m < 3; ++m) EXPECT_FLOAT_EQ(f.kmod[m], c.kmod[m]) << "clase " << c.clase << " comb " << m;
    }
    RegistroBarra b;
    b.MATERIAL = C24();
    EXPECT_FLOAT_EQ(CALCULO::DaGammaMaterialMadera(b, false), 1.3f);
    b.MATERIAL = GL24h();
    EXPECT_FLOAT_EQ(CALCULO::DaGammaMaterialMadera(b, false), 1.25f);
    EXPECT_FLOAT_EQ(CALCULO::DaGammaMaterialMadera(b, true), 1);
}

// A spaced column of two C24 pieces 60 × 200 mm with a 60 mm gap, 3 m long,
// nailed packs (η = 4 for permanent loads, table C.1): about the spaced axis
// Itot = 2·(200·60³/12 + 200·60·60²) = 93.6·10⁶ mm⁴, λ = 3000/√(Itot/A) = 48.04;
// packs every 1000 mm, λ1 = 1000/(60/√12) = 57.74, λef = √(λ² + η·λ1²) = 125.1 (C.10, C.11).
TEST(FactoresMadera, PiezaDobleAnejoC) {
    RegistroBarra b;
    b.LONGITUD = 3;
    b.PEX = b.PEY = 1;
    b.SEPPERF = 60;
    b.PIEZADOBLEMADERA = 1;
    b.TIPOCONECTORMADERA = 1;
    b.UNIONCONECTORESMADERA = 2;
    Madera::DatosPiezaDoble d;
    d.L = 3;
    d.area = 240;
    d.Iz = 2 * 6 * 20 * 20 * 20 / 12.0;
    d.Iy = 9360;
    d.radioGiroMinimo = 6 / std::sqrt(12.0);
    d.ancho = 60;
    d.canto = 200;
    d.fc0k = 210;
    d.E005 = 74000;
    d.menorAxil = {-5.0f, -3.0f};
    d.duracion = {1, 4};
    const Madera::ResultadoPiezaDoble r = Madera::CalculaPiezaDoble(b, d);
    EXPECT_EQ(b.SEPPRES, 1000);  // SEPPRES 0 on a compressed 3 m bar: three fields
    const double lambda = 300 / std::sqrt(9360 / 240.0), l1 = 100 / (6 / std::sqrt(12.0));
    EXPECT_NEAR(lambda, 48.04, 0.01);
    EXPECT_NEAR(r.lambdaY, std::sqrt(lambda * lambda + 4 * l1 * l1), 0.01);  // the largest η governs
    EXPECT_NEAR(r.lambdaY, 125.1, 0.05);
    const double lr3 = std::sqrt(lambda * lambda + 3 * l1 * l1);  // the short-term combination: η = 3
    EXPECT_NEAR(r.kc[1], Madera::FactorPandeo(Madera::EsbeltezRelativa(lr3, 210, 74000), 2), 1e-9);
    EXPECT_LT(r.kc[0], r.kc[1]);
    // Vd = Fc/(60·kc) for λef ≥ 60 (C.13); Td = Vd·l1/a1 with a1 = 12 cm (C.14).
    const double Vd = 5000 / (60 * r.kc[0]);
    EXPECT_NEAR(r.Tmax, Vd * 100 / 12, 0.5);
    EXPECT_NE(r.textoConectores.find(". Tacos:  200 x 150 x 60 cada: 1000 mm"), std::string::npos) << r.textoConectores;
    EXPECT_DOUBLE_EQ(Madera::FactorEta(2, 3, 1), 6);  // bolted gussets take the nailed ones' η
    EXPECT_DOUBLE_EQ(Madera::FactorEta(1, 3, 4), 2.5);
}

// A double-tapered beam with α = 10° (EN 6.4.3): kl = k1 = 1 + 1.4·tan α + 5.4·tan²α = 1.415
// and kp = 0.2·tan α = 0.0353 for a straight apex; a curved apex with hap/r = 0.1 at α = 0:
// kl = 1 + 0.35·0.1 + 0.6·0.01 = 1.041, kp = 0.025. kvol for V = 0.8 m³ = 0.416; kr by rin/t.
TEST(FactoresMadera, ZonaDeVerticeComoEN) {
    const Singumad1::FactoresVertice recto = Singumad1::FactoresApice(10, 0);
    EXPECT_NEAR(recto.kl, 1.4148, 1e-4);
    EXPECT_NEAR(recto.kp, 0.03527, 1e-5);
    const Singumad1::FactoresVertice curvo = Singumad1::FactoresApice(0, 0.1);
    EXPECT_NEAR(curvo.kl, 1.041, 1e-9);
    EXPECT_NEAR(curvo.kp, 0.025, 1e-9);
    EXPECT_NEAR(Singumad1::FactorVolumen(0.8), 0.4163, 1e-4);
    EXPECT_DOUBLE_EQ(Singumad1::FactorCurvatura(10000, 40), 1);        // rin/t = 250 ≥ 240
    EXPECT_NEAR(Singumad1::FactorCurvatura(6000, 40), 0.91, 1e-12);   // rin/t = 150
    EXPECT_DOUBLE_EQ(Singumad1::FactorCurvatura(6000, 0), 1);
    // Tapered edge, GL24h, α = 5.7° (tan 0.1): fm,d 16.6, fv,d 1.87, ft,90,d 0.28, fc,90,d 1.87 N/mm².
    const double kt = Singumad1::FactorBordeInclinado(0.1, true, 16.6, 1.87, 0.28);
    const double kc = Singumad1::FactorBordeInclinado(0.1, false, 16.6, 1.87, 1.87);
    EXPECT_NEAR(kt, 1 / std::sqrt(1 + std::pow(16.6 / (0.75 * 1.87) * 0.1, 2) + std::pow(16.6 / 0.28 * 0.01, 2)), 1e-12);
    EXPECT_NEAR(kt, 0.603, 0.001);
    EXPECT_NEAR(kc, 0.858, 0.001);
}

// EN 1995-1-2 3.4.2: def = βn·t + k0·d0 with d0 = 7 mm, k0 = t/20 below 20 minutes; the
// protection delays the start; a protection longer than the fire chars nothing.
TEST(FactoresMadera, CarbonizacionEN1995_1_2) {
    RegistroBarra b;
    b.CARASAFECTADASFUEGO = 1 + 2 + 4;  // three faces: two on the depth, one on the width
    DatosFuego f{1, 30, 7};              // 30 min at 0.7 mm/min
    IMTE::PerdidaFuego p = IMTE::PerdidaSeccionFuego(b, f);
    EXPECT_NEAR(p.canto, 2 * (0.7 * 30 + 7), 1e-4);
    EXPECT_NEAR(p.ancho, 0.7 * 30 + 7, 1e-4);
    // A protection that fails at 20 min: 10 min at 2βn = 1.4 mm/min (under 25 mm), and
    // past the failure time the whole 7 mm zero-strength layer (k0 = 1).
    b.DURACIONRECUBRIMIENTOFUEGO = 20;
    p = IMTE::PerdidaSeccionFuego(b, f);
    EXPECT_NEAR(p.ancho, 2 * 0.7 * 10 + 7, 1e-4);
    // A protection that outlasts the fire: no char, the zero-strength layer grown to 7·t/tf.
    b.DURACIONRECUBRIMIENTOFUEGO = 45;
    p = IMTE::PerdidaSeccionFuego(b, f);
    EXPECT_NEAR(p.ancho, 7 * 30 / 45.0, 1e-4);
    EXPECT_NEAR(p.canto, 2 * 7 * 30 / 45.0, 1e-4);
}

// A round log in a square table: equal sides and under 95 % of b·h.
TEST(FactoresMadera, SeccionRedondaYClasificacion) {
    EXPECT_TRUE(Madera::SeccionRedonda(150, 150, 0.7f * 225));
    EXPECT_FALSE(Madera::SeccionRedonda(150, 150, 225));
    EXPECT_FALSE(Madera::SeccionRedonda(150, 200, 0.7f * 300));
    struct Caso {
        float pex, vuelco;
        int16_t clase, normalizada;
        bool vigaColumna;
    } casos[] = {{0, 0, 1, 2, false}, {0, 5, 1, 2, false}, {1, 0, 2, 1, false}, {1, 5, 3, 3, true}};
    for (const Caso& c : casos) {
        RegistroBarra b;
        b.PEX = c.pex;
        b.VUELCO = c.vuelco;
        b.CLASE = c.clase;
        EXPECT_EQ(Madera::ClasificaBarraMadera(b), c.vigaColumna);
        EXPECT_EQ(b.CLASE, c.normalizada);
    }
}

// Variable depth 400 → 600 mm, 20 mm charred off the depth: h0 = 38 cm, h1 = 58 cm;
// two pieces of overall width 250 mm with a 50 mm gap: b = 10 cm, centroids 7.5 cm off the axis.
TEST(FactoresMadera, SeccionVariableYDosPiezas) {
    RegistroBarra b;
    b.TAMANO = 0;
    b.CANTO = 500;
    b.CANTOMENORMADERA = 400;
    b.CANTOMAYORMADERA = 600;
    b.TIPOCANTOMADERA = 1;
    CaracteristicasPerfil cp;
    cp.Ancho[0] = 120;
    Madera::SeccionVariableMadera s = Madera::CaracteristicasPiezasSeccionVariableMadera(b, cp, {20, 0});
    EXPECT_DOUBLE_EQ(s.h0, 38);
    EXPECT_DOUBLE_EQ(s.h1, 58);
    EXPECT_DOUBLE_EQ(s.h[10], 48);
    EXPECT_NEAR(s.Wz[10], 12 * 48 * 48 / 6.0, 1e-9);
    EXPECT_FLOAT_EQ(cp.Area[0], 12 * 48);
    b.CANTOMENORMADERA = 0;
    s = Madera::CaracteristicasPiezasSeccionVariableMadera(b, cp, {});
    EXPECT_DOUBLE_EQ(s.h[0], s.h[20]);
    b.PIEZADOBLEMADERA = 1;
    b.SEPPERF = 50;
    cp.Ancho[0] = 250;
    s = Madera::CaracteristicasPiezasSeccionVariableMadera(b, cp, {});
    EXPECT_DOUBLE_EQ(s.b, 10);
    const double A = 2 * 10 * 50.0;
    EXPECT_NEAR(s.Iy[0], 2 * (50 * 1000 / 12.0 + (A / 2) * 7.5 * 7.5), 1e-6);
}
