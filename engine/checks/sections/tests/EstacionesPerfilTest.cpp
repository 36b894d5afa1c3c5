/*
 * Checks the section properties that CalculoCaracteristicasPerfil gives at the 21 stations of a
 * bar, with plates, haunches or variable depth at its ends. Each test takes the IPE 300 series,
 * sets the end reinforcement on a bar and compares the result either with the series' table values
 * or with a double-T integrated apart. Stations are equally spaced from end i (0) to end j (20),
 * so a 10 m bar has one every 0.5 m, and the expected indices follow from that. Bar and series
 * must point at the same table row, pruebas::kTamano.
 */
#include "engine/checks/sections/IMTE.h"
#include "engine/trabajo/ErrorMotor.h"

#include "SeccionPrueba.h"

#include <gtest/gtest.h>

namespace {

using motor::RegistroBarra;
using motor::IMTE::CalculoCaracteristicasPerfil;
using motor::IMTE::PropiedadesEstaciones;

// L is in metres, while the plate and haunch lengths the tests add are in millimetres: LPLATABI =
// 1000 covers 1 m of a bar with L = 10.
RegistroBarra Barra(double L, int16_t tirefi, int16_t tirefd) {
    RegistroBarra b;
    // The error test expects this number back in ErrorMotor::barra.
    b.NUMERO = 7;
    b.TAMANO = pruebas::kTamano;
    b.LONGITUD = L;
    b.TIREFI = tirefi;
    b.TIREFD = tirefd;
    return b;
}

// The comparison is to float precision, so a station without reinforcement has to carry the
// table's own figures; values rebuilt from the plate dimensions would differ slightly.
void EsperaTabla(const PropiedadesEstaciones& p, const pruebas::Series& s, int i) {
    const int t = pruebas::kTamano;
    EXPECT_FLOAT_EQ(p.h[i], s.ds.CantoTotal[t]) << i;
    EXPECT_FLOAT_EQ(p.tf[i], s.ds.EspesorAla[t]) << i;
    EXPECT_FLOAT_EQ(p.A[i], s.cp.Area[t]) << i;
    EXPECT_FLOAT_EQ(p.Iz[i], s.cp.InerciaZ[t]) << i;
    EXPECT_FLOAT_EQ(p.Iy[i], s.cp.InerciaY[t]) << i;
    EXPECT_FLOAT_EQ(p.Wpz[i], s.ds.ModuloPlasticoZ[t]) << i;
    EXPECT_FLOAT_EQ(p.Wpy[i], s.ds.ModuloPlasticoY[t]) << i;
    EXPECT_FLOAT_EQ(p.Wz[i], s.cp.ModuloZ[t]) << i;
    EXPECT_FLOAT_EQ(p.Wy[i], s.cp.ModuloY[t]) << i;
}

// The station's strong-axis values against the section integrated strip by
// strip. The tables leave out the flanges' own inertia 2·b·tf³/12.
void EsperaExactas(const PropiedadesEstaciones& p, int i, double h, double tf, double b = 150) {
    const auto e = pruebas::IntegraDobleT(h, b, tf, 7.1, 15);
    // Dividing by 10000 takes mm⁴ to cm⁴. For a 150 x 10.7 flange the term is 3.06 cm⁴, for 200 x
    // 30.7 it is 96.4, so it has to come off before comparing at a relative 2e-4.
    const double Iz = e.Iz - 2 * b * std::pow(tf, 3) / 12 / 10000;
    EXPECT_NEAR(p.A[i], e.A, 2e-4 * e.A) << i;
    EXPECT_NEAR(p.Iz[i], Iz, 2e-4 * Iz) << i;
    EXPECT_NEAR(p.Wpz[i], e.Wpz, 2e-4 * e.Wpz) << i;
    // h/20 is half the depth in centimetres: h = 600 mm gives 30 cm.
    EXPECT_NEAR(p.Wz[i], Iz / (h / 20), 2e-4 * Iz / (h / 20)) << i;
}

// Codes 1 and 2 give their own case from one end or both, and 3 only when the other end has 0.
// Mixing 1 and 2 depends on the order: 4 with the plate at i, 5 with it at j. The other pairs
// tried, such as 3 at both ends, fall back to 0.
TEST(EstacionesPerfil, CasosDeRefuerzo) {
    struct Caso { int16_t i, j; int caso; };
    const Caso casos[] = {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2},
                          {3, 0, 3}, {0, 3, 3}, {1, 2, 4}, {2, 1, 5}, {3, 3, 0}, {3, 1, 0}, {4, 0, 0}};
    for (const auto& c : casos) EXPECT_EQ(motor::IMTE::CasoRefuerzo(c.i, c.j), c.caso) << c.i << "," << c.j;
}

// Without reinforcement, or for a series whose reinforcement the checks do not
// follow, every station keeps the table's values.
TEST(EstacionesPerfil, SeriesSinRefuerzoSeguidoDanLaTabla) {
    struct Caso { const char* nombre; int16_t tirefi; int16_t orientacion; int16_t perfiles; int16_t tipo; };
    const Caso casos[] = {
        {"sin refuerzo", 0, 0, 1, 1}, {"girada", 2, 90, 1, 1}, {"compuesta", 2, 0, 2, 1},
        {"en U", 2, 0, 1, 6}, {"sin tabla extra", 1, 0, 1, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto s = pruebas::SerieIPE300();
        s.ds.Orientacion = c.orientacion;
        s.ds.NumeroPerfiles = c.perfiles;
        s.ds.TipoSeccion = c.tipo;
        RegistroBarra b = Barra(10, c.tirefi, 0);
        // Set for every case, even the one with code 0, so the test also shows that plate data
        // alone change nothing.
        b.LPLATABI = 1000; b.APLATABI = 300; b.EPLATABI = 10;
        const auto p = CalculoCaracteristicasPerfil(b, s.cp, s.ds);
        for (int i = 0; i < motor::kEstaciones; ++i) EsperaTabla(p, s, i);
    }
}

// The haunch depth falls linearly to zero over its length: 300 + 300 = 600 at station 0, 300 + 150
// = 450 at station 1 (0.5 m), and back to 300 at station 2, where the haunch ends.
TEST(EstacionesPerfil, CartelaEnElExtremoI) {
    const auto s = pruebas::SerieIPE300();
    RegistroBarra b = Barra(10, 2, 0);
    b.LPLATABI = 1000; b.APLATABI = 300;
    const auto p = CalculoCaracteristicasPerfil(b, s.cp, s.ds);
    EXPECT_FLOAT_EQ(p.h[0], 600);
    EXPECT_FLOAT_EQ(p.h[1], 450);
    for (int i = 2; i < motor::kEstaciones; ++i) EXPECT_FLOAT_EQ(p.h[i], 300) << i;
    // A haunch deepens only the web, so the flange thickness stays the table's at every station.
    for (int i = 0; i < motor::kEstaciones; ++i) EXPECT_FLOAT_EQ(p.tf[i], 10.7f) << i;
    EsperaExactas(p, 0, 600, 10.7);
    EsperaExactas(p, 1, 450, 10.7);
    EsperaExactas(p, 10, 300, 10.7);
    // The weak axis hardly changes: the web adds its own small inertia.
    EXPECT_NEAR(p.Iy[0], p.Iy[10] + (600 - 300) * std::pow(7.1, 3) / 12 / 10000, 1e-3);
}

// Mirror of the haunch at end i: distances count back from station 20, so station 18 is already at
// the plain depth.
TEST(EstacionesPerfil, CartelaEnElExtremoJ) {
    const auto s = pruebas::SerieIPE300();
    RegistroBarra b = Barra(10, 0, 2);
    b.LPLATABD = 1000; b.APLATABD = 300;
    const auto p = CalculoCaracteristicasPerfil(b, s.cp, s.ds);
    EXPECT_FLOAT_EQ(p.h[20], 600);
    EXPECT_FLOAT_EQ(p.h[19], 450);
    EXPECT_FLOAT_EQ(p.h[18], 300);
    EXPECT_FLOAT_EQ(p.h[0], 300);
}

// A cover plate 200 x 10 on a flange 200 wide thickens each flange by 10 mm.
TEST(EstacionesPerfil, PlatabandasEnAmbosExtremos) {
    auto s = pruebas::SerieIPE300();
    s.ds.AnchoAla[pruebas::kTamano] = 200;
    RegistroBarra b = Barra(10, 1, 1);
    b.LPLATABI = 2000; b.APLATABI = 200; b.EPLATABI = 10;
    b.LPLATABD = 1000; b.APLATABD = 200; b.EPLATABD = 20;
    const auto p = CalculoCaracteristicasPerfil(b, s.cp, s.ds);
    for (int i = 0; i <= 4; ++i) {  // 2 m from end i: stations 0 to 4
        EXPECT_FLOAT_EQ(p.h[i], 320) << i;
        EXPECT_FLOAT_EQ(p.tf[i], 20.7f) << i;
    }
    // The station right at a plate's end still counts as reinforced, which puts the change between
    // 4 and 5 here and between 17 and 18 at the other end (1 m from j).
    for (int i = 5; i <= 17; ++i) {
        EXPECT_FLOAT_EQ(p.h[i], 300) << i;
        EXPECT_FLOAT_EQ(p.tf[i], 10.7f) << i;
    }
    for (int i = 18; i <= 20; ++i) EXPECT_FLOAT_EQ(p.h[i], 340) << i;
    EsperaExactas(p, 0, 320, 20.7, 200);
    EsperaExactas(p, 20, 340, 30.7, 200);
}

// Each end must read its own data: with the two mixed up, the plate's 15 mm or the haunch's 400 mm
// would show at the wrong end.
TEST(EstacionesPerfil, PlatabandaYCartelaCruzadas) {
    const auto s = pruebas::SerieIPE300();
    RegistroBarra b = Barra(10, 1, 2);  // case 4: plate at i, haunch at j
    b.LPLATABI = 1000; b.APLATABI = 150; b.EPLATABI = 15;
    b.LPLATABD = 2000; b.APLATABD = 400;
    const auto p = CalculoCaracteristicasPerfil(b, s.cp, s.ds);
    EXPECT_FLOAT_EQ(p.h[0], 330);
    EXPECT_FLOAT_EQ(p.tf[0], 25.7f);
    EXPECT_FLOAT_EQ(p.h[20], 700);
    EXPECT_FLOAT_EQ(p.h[18], 500);  // 1 m into a 2 m haunch
    EsperaExactas(p, 18, 500, 10.7);
    EXPECT_FLOAT_EQ(p.h[10], 300);

    RegistroBarra c = Barra(10, 2, 1);  // case 5: haunch at i, plate at j
    c.LPLATABI = 2000; c.APLATABI = 400;
    c.LPLATABD = 1000; c.APLATABD = 150; c.EPLATABD = 15;
    const auto q = CalculoCaracteristicasPerfil(c, s.cp, s.ds);
    EXPECT_FLOAT_EQ(q.h[0], 700);
    EXPECT_FLOAT_EQ(q.h[20], 330);
    EXPECT_FLOAT_EQ(q.tf[20], 25.7f);
}

// ρ = 2 about a mean depth of 300 mm: from 400 to 200 mm.
TEST(EstacionesPerfil, CantoVariable) {
    const auto s = pruebas::SerieIPE300();
    RegistroBarra b = Barra(8, 3, 0);
    b.RELACIONHMAXHMIN = 2;
    const auto p = CalculoCaracteristicasPerfil(b, s.cp, s.ds);
    // With the mean kept, the depths are 2·300·2/(1 + 2) = 400 and 2·300/(1 + 2) = 200; the end
    // that carries code 3 is the deeper one.
    EXPECT_FLOAT_EQ(p.h[0], 400);
    EXPECT_FLOAT_EQ(p.h[10], 300);
    EXPECT_FLOAT_EQ(p.h[20], 200);
    EsperaExactas(p, 0, 400, 10.7);
    EsperaExactas(p, 20, 200, 10.7);

    // TIREFI has to return to 0, because code 3 at both ends is case 0.
    b.TIREFI = 0; b.TIREFD = 3;
    const auto q = CalculoCaracteristicasPerfil(b, s.cp, s.ds);
    EXPECT_FLOAT_EQ(q.h[0], 200);
    EXPECT_FLOAT_EQ(q.h[20], 400);
}

// Equal end depths are a prismatic bar, as the analysis takes them.
TEST(EstacionesPerfil, CantoVariableConExtremosIgualesEsPrismatico) {
    const auto s = pruebas::SerieIPE300();
    RegistroBarra b = Barra(8, 3, 0);
    b.RELACIONHMAXHMIN = 1;
    const auto p = CalculoCaracteristicasPerfil(b, s.cp, s.ds);
    for (int i = 0; i < motor::kEstaciones; ++i) EsperaTabla(p, s, i);
}

TEST(EstacionesPerfil, DatosImposiblesSonErrorDeLaBarra) {
    auto s = pruebas::SerieIPE300();
    RegistroBarra b = Barra(10, 1, 0);
    b.LPLATABI = 1000; b.APLATABI = 200; b.EPLATABI = 10;
    s.ds.AnchoAla[pruebas::kTamano] = 0;
    try {
        CalculoCaracteristicasPerfil(b, s.cp, s.ds);
        // Without this a call that returns normally would pass the test; FAIL leaves the function
        // by returning, so the catch below does not swallow it.
        FAIL();
    } catch (const motor::ErrorMotor& e) {
        EXPECT_EQ(e.modulo, "ErrCalculoCaracteristicasPerfil");
        EXPECT_EQ(e.barra, 7);
    }
    RegistroBarra fuera = Barra(10, 0, 0);
    fuera.TAMANO = 31;
    EXPECT_THROW(CalculoCaracteristicasPerfil(fuera, s.cp, s.ds), motor::ErrorMotor);
    // A fresh series, so that the zero flange width set above cannot be what throws. With ρ = −1
    // the divisor 1 + ρ of the end depths is zero.
    auto t = pruebas::SerieIPE300();
    RegistroBarra negativa = Barra(10, 3, 0);
    negativa.RELACIONHMAXHMIN = -1;
    EXPECT_THROW(CalculoCaracteristicasPerfil(negativa, t.cp, t.ds), motor::ErrorMotor);
}

}  // namespace
