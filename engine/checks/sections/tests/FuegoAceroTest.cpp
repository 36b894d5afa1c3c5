#include "engine/checks/sections/FuegoAcero.h"

#include "engine/comun/IMTE_Series.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

using namespace FuegoAcero;

// Standard fire curve: the tabulated 842 °C at 30 min and 945 °C at 60 min.
TEST(FuegoAcero, CurvaNormalizada) {
    EXPECT_NEAR(TemperaturaGas(0), 20, 1e-9);
    EXPECT_NEAR(TemperaturaGas(30), 842, 0.5);
    EXPECT_NEAR(TemperaturaGas(60), 945, 0.5);
    EXPECT_NEAR(TemperaturaGas(90), 1006, 0.5);
}

// EN 1993-1-2 Table 3.1 rows, and halfway between two of them.
TEST(FuegoAcero, FactoresDeReduccionDeLaTabla) {
    struct Caso {
        double t, ky, kE;
    };
    for (const Caso& c : {Caso{20, 1, 1}, Caso{400, 1, 0.7}, Caso{500, 0.78, 0.60}, Caso{600, 0.47, 0.31},
                          Caso{700, 0.23, 0.13}, Caso{800, 0.11, 0.09}, Caso{550, 0.625, 0.455},
                          Caso{842, 0.089, 0.08055}, Caso{1200, 0, 0}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(FactorLimiteElastico(c.t), c.ky, 1e-4);
        EXPECT_NEAR(FactorModuloElastico(c.t), c.kE, 1e-4);
    }
}

// ca at 20 °C is 440 J/(kg·K); the peak of the phase change at 735 °C is 5000; 650 above 900.
TEST(FuegoAcero, CalorEspecifico) {
    EXPECT_NEAR(CalorEspecifico(20), 439.8, 0.1);
    EXPECT_NEAR(CalorEspecifico(735), 5000, 1);
    EXPECT_NEAR(CalorEspecifico(1000), 650, 1e-9);
}

// IPE 300 of the program tables, unprotected on all four sides: Am/V from the
// handbook outline h = 300, b = 150, tw = 7.1 mm, A = 53.8 cm² without root radii:
// (2·300 + 4·150 − 2·7.1) mm / 53.8 cm² = 220 m⁻¹.
// Steel temperature checked against a hand estimate of the quasi-steady lag
// behind the gas: late in the fire the steel follows dθg/dt, so
// ḣnet = (ρa·ca/(Am/V))·dθg/dt and the lag is ḣnet/(αc + 4εσT³).
// 30 min: dθg/dt = 345·8/(ln10·241) = 4.97 K/min, ca(830) = 725 → ḣnet = 2180 W/m²,
//         h = 25 + 4·0.7·5.67e-8·1113³ = 244 W/(m²·K) → lag 9 K, θa ≈ 833 °C.
// 60 min: dθg/dt = 2.49 K/min, ca = 650 → ḣnet = 960 W/m², h = 312 → lag 3 K, θa ≈ 942 °C.
TEST(FuegoAcero, IPE300SinProteccion) {
    RegistroBarra b;
    b.TIPO = 12;
    ContextoTrabajo c;
    c.carpetaTablas = CARPETA_TABLAS_PROGRAMA;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::FORTAPOM(c, {}, b, cp, ds);
    int s = -1;
    for (int i = 0; i < cp.NumeroTamanos; ++i)
        if (cp.Denominacion[static_cast<size_t>(i)] == "300") s = i;
    ASSERT_GE(s, 0);
    const double masividad = FactorMasividad(cp, ds, s);
    EXPECT_NEAR(masividad, 220, 3);
    EXPECT_NEAR(TemperaturaAcero(masividad, 30), 833, 6);
    EXPECT_NEAR(TemperaturaAcero(masividad, 60), 942, 3);
    // Behind the gas, never ahead of it.
    for (double t : {5.0, 15.0, 30.0, 60.0}) EXPECT_LT(TemperaturaAcero(masividad, t), TemperaturaGas(t));

    // The bar: 30 min of fire, none of it kept off by protection, and fully protected.
    b.TAMANO = static_cast<int16_t>(s);
    const Reduccion r = ReduccionBarra({1, 30, 7}, b, cp, ds, s);
    EXPECT_TRUE(r.enFuego);
    EXPECT_NEAR(r.ky, FactorLimiteElastico(r.temperatura), 1e-12);
    EXPECT_LT(r.ky, 0.11);
    EXPECT_GT(r.FactorEsbeltez(), 1);
    EXPECT_EQ(r.proteccionNoContada, 0);
    EXPECT_FALSE(ReduccionBarra({0, 30, 7}, b, cp, ds, s).enFuego);
}

// IPE 300 S275 under a slab, three faces exposed (the top flange's shielded:
// CARASAFECTADASFUEGO 2 + 4 + 8): Am/V = (2·300 + 3·150 − 2·7.1)/53.8 cm² = 192.5 m⁻¹
// (EN 1993-1-2 Table 4.2). Its steel by the step method of EN 1993-1-2 4.2.5.1,
// worked apart in 5 s steps: 827.1 °C at 30 min, 941.7 °C at 60 min. A
// protection of 30 min known only by its minutes is not counted: were it
// credited as a fire that starts when it fails, from 20 °C at minute 30, the
// steel would meet the gas of minutes 30 to 60 (842 to 945 °C) and reach
// 941.6 °C all the same; meeting the gas of minutes 0 to 30 would give 831 °C
// (unsafe), and 20 °C under the protection more so. At 941.7 °C, ky,θ = 0.06 − 0.02·0.417 =
// 0.0517; the 6 m beam of G 0.2 + ψ1·Q 0.5·0.18 t/m, M = 130 500 kp·cm:
// 130 500/(628.4·0.0517·2750) = 1.461, out of code.
TEST(FuegoAcero, IPE300TresCarasConRecubrimientoSinDatos) {
    RegistroBarra b;
    b.TIPO = 12;
    ContextoTrabajo c;
    c.carpetaTablas = CARPETA_TABLAS_PROGRAMA;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    IMTE::FORTAPOM(c, {}, b, cp, ds);
    int s = -1;
    for (int i = 0; i < cp.NumeroTamanos; ++i)
        if (cp.Denominacion[static_cast<size_t>(i)] == "300") s = i;
    ASSERT_GE(s, 0);
    b.TAMANO = static_cast<int16_t>(s);
    b.CARASAFECTADASFUEGO = 2 + 4 + 8;
    EXPECT_NEAR(FactorMasividad(cp, ds, s, b.CARASAFECTADASFUEGO), 192.5, 0.5);
    // Either flange face shielded is the same; a shielded side of an I takes nothing off.
    EXPECT_NEAR(FactorMasividad(cp, ds, s, 1 + 2 + 8), 192.5, 0.5);
    EXPECT_NEAR(FactorMasividad(cp, ds, s, 1 + 4 + 8), FactorMasividad(cp, ds, s), 1e-9);

    struct Caso {
        int fuego, proteccion;
        double temperatura, ky;
    };
    for (const Caso k : {Caso{60, 30, 941.7, 0.0517}, Caso{60, 0, 941.7, 0.0517}, Caso{30, 30, 827.1, 0.0965},
                         Caso{30, 60, 827.1, 0.0965}}) {
        SCOPED_TRACE(std::to_string(k.fuego) + " / " + std::to_string(k.proteccion));
        b.DURACIONRECUBRIMIENTOFUEGO = k.proteccion;
        const Reduccion r = ReduccionBarra({1, static_cast<int16_t>(k.fuego), 7}, b, cp, ds, s);
        EXPECT_NEAR(r.temperatura, k.temperatura, 1.5);
        EXPECT_NEAR(r.ky, k.ky, 0.0008);
        EXPECT_EQ(r.proteccionNoContada, k.proteccion);
    }
    // A closed outline against a wall on one side and a slab on top: 2·(h + b) less h and b.
    ds.TipoSeccion = static_cast<int16_t>(TipoSeccionSerie::HuecaLaminada);
    cp.Area[0] = 50;
    ds.CantoTotal[0] = 200;
    ds.AnchoAla[0] = 100;
    EXPECT_NEAR(FactorMasividad(cp, ds, 0, 2 + 4), 0.3 / 50e-4, 1e-6);
}

// A heavier section heats more slowly; one whose perimeter is unknown takes the gas temperature.
TEST(FuegoAcero, MasividadOrdenaYSinPerimetroVaDelLadoSeguro) {
    EXPECT_LT(TemperaturaAcero(50, 30), TemperaturaAcero(100, 30));
    EXPECT_LT(TemperaturaAcero(100, 30), TemperaturaAcero(220, 30));
    EXPECT_NEAR(TemperaturaAcero(0, 30), TemperaturaGas(30), 1e-9);
    EXPECT_NEAR(TemperaturaAcero(220, 0), 20, 1e-9);
    EXPECT_NEAR(TemperaturaAcero(220, -10), 20, 1e-9);
    // Thin plates (Am/V 2000 m⁻¹) stay stable and close behind the gas.
    const double delgada = TemperaturaAcero(2000, 30);
    EXPECT_LT(delgada, TemperaturaGas(30));
    EXPECT_GT(delgada, TemperaturaGas(30) - 5);

    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    cp.Area[0] = 50;
    ds.CantoTotal[0] = 200;
    ds.AnchoAla[0] = 100;
    ds.TipoSeccion = static_cast<int16_t>(TipoSeccionSerie::Otras);
    EXPECT_EQ(FactorMasividad(cp, ds, 0), 0);
    ds.TipoSeccion = static_cast<int16_t>(TipoSeccionSerie::HuecaLaminada);
    EXPECT_NEAR(FactorMasividad(cp, ds, 0), 0.6 / 50e-4, 1e-6);  // outside 2·(200 + 100) mm
    ds.NumeroPerfiles = 2;  // two profiles together: the heated outline is not recorded
    EXPECT_EQ(FactorMasividad(cp, ds, 0), 0);
}

// Fire buckling curve, S235 (fy = 235 N/mm² = 2396 kp/cm², α = 0.65):
// λ̄θ = 1: φ = ½(1 + 0.65 + 1) = 1.325, χ = 1/(1.325 + √(1.7556 − 1)) = 0.456.
// λ̄θ = 0.5: φ = ½(1 + 0.325 + 0.25) = 0.7875, χ = 1/(0.7875 + √(0.6202 − 0.25)) = 1/1.3959 = 0.716.
TEST(FuegoAcero, CurvaDePandeoAFuego) {
    const double fy235 = 235 / 0.0980665;
    EXPECT_NEAR(ChiFuego(0, fy235), 1, 1e-12);
    EXPECT_NEAR(ChiFuego(0.5, fy235), 0.716, 1e-3);
    EXPECT_NEAR(ChiFuego(1, fy235), 0.456, 1e-3);
    // S355: α = 0.65·√(235/355) = 0.529, a higher curve.
    EXPECT_GT(ChiFuego(1, 355 / 0.0980665), ChiFuego(1, fy235));
}

}  // namespace
}  // namespace motor
