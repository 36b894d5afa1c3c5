// Batten sizing of built-up bars against hand calculations: the spacing rules,
// the plate search, the given battens, and the shear of a battened column by
// EN 1993-1-1 6.4.1(7) where it exceeds the ideal shear A·f/80.
#include "engine/trabajo/ErrorMotor.h"
#include "engine/comun/PROVIS.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motor;

namespace {

// Two channels 200 (one chord: A 32.2 cm², least radius 2.14 cm) with their
// backs 200 mm apart, battens on both faces (letter "A").
struct Columna {
    RegistroBarra b;
    CaracteristicasPerfil cp;
    DatosSeriePerfil ds;
    DatosGenerales g;

    Columna(double longitud, int16_t sepperf) {
        b.NUMERO = 4;
        b.TIPO = 2;
        b.TAMANO = 5;
        b.SEPPERF = sepperf;
        b.LONGITUD = longitud;
        cp.Area[5] = 32.2f;
        cp.RadioGiroMinimo[5] = 2.14f;
        ds.NumeroPerfiles = 2;
        ds.PosicionPresillas = "A";
        g.T7 = 1;
    }
};

}  // namespace

TEST(Presillas, SerieDeDosPerfilesConPresillas) {
    EXPECT_FALSE(PROVIS::EsTipoEntre50y56(49));
    EXPECT_TRUE(PROVIS::EsTipoEntre50y56(50));
    EXPECT_TRUE(PROVIS::EsTipoEntre50y56(56));
    EXPECT_FALSE(PROVIS::EsTipoEntre50y56(57));

    Columna c(6, 0);  // profiles together: no battens, spacing cleared
    c.b.SEPPRES = 500;
    PROVIS::CalculaPresillas(c.b, c.cp, c.ds, -60, 2400, 0, c.g);
    EXPECT_EQ(c.b.SEPPRES, 0);
    EXPECT_EQ(c.b.LARGOPRESILLA, 0);
}

// Column of 6 m, N = 60 t, f = 2400 kg/cm²: fields of 50·i = 107 cm → 6 fields
// of 100 cm. Ideal shear V = A·f/80 = 966 kg (u = 16.2/42.8 → 1); by EN 1993
// (Ncr 387.7 t, Sv 611.3 t, e0 = L/500) only 504.6 kg, so 966 governs.
// T = 966·100/16.2/2 = 2981.5 kg, M = T·18/2 = 26833 kg·cm: 7 mm × 90 gives
// σ 2839 > 2400, 7 mm × 100 gives 2300: battens 180 × 100 × 7 every 1000 mm.
TEST(Presillas, ColumnaCortaEligePresillasPorElCortanteIdeal) {
    Columna c(6, 200);
    const auto r = PROVIS::CalculaPresillas(c.b, c.cp, c.ds, -60, 2400, 0, c.g);
    EXPECT_NEAR(r.V, 966.0, 0.1);
    EXPECT_NEAR(r.T, 2981.5, 0.5);
    EXPECT_NEAR(r.M, 26833.3, 2);
    EXPECT_NEAR(r.sigma, 2300.0, 0.5);
    EXPECT_NEAR(r.tau, 1.5 * 2981.5 / (0.7 * 10), 0.5);
    EXPECT_EQ(c.b.LARGOPRESILLA, 180);
    EXPECT_EQ(c.b.ALTOPRESILLA, 100);
    EXPECT_EQ(c.b.ESPESORPRESILLA, 7);
    EXPECT_EQ(c.b.SEPPRES, 1000);
}

// Column of 8 m, N = 80 t: 7 fields of 114 cm; λ = 78.2 → μ = 0.957,
// Ieff 6722 cm⁴, Ncr 217.7 t. The battens' flexibility lowers the shear
// stiffness below its rigid bound 2π²E·Ich/a² = 470.4 t (6.4.3.1(2), n = 2
// planes): a 7 × 110 batten (Ib 77.6 cm⁴) gives Sv 429.0 t, 1 − N/Ncr − N/Sv =
// 0.4460, V = π·N·(L/500)/0.4460/L = 1127 kg, T 3965 kg, σ 2528 > 2400: too
// weak; 7 × 120 (Ib 100.8 cm⁴): Sv 455.1 t, 0.4567, V = 1100.6 kg > 966 (the
// old rule alone would take a 110 mm batten, short of the code's shear).
// T = 1100.6·114/16.2/2 = 3872.4 kg, M = 34851 kg·cm, σ = 2074.
TEST(Presillas, ColumnaEsbeltaTomaElCortanteDelEurocodigo) {
    Columna c(8, 200);
    const auto r = PROVIS::CalculaPresillas(c.b, c.cp, c.ds, -80, 2400, 0, c.g);
    EXPECT_NEAR(r.V, 1100.6, 1.0);
    EXPECT_NEAR(r.T, 3872.4, 4);
    EXPECT_NEAR(r.sigma, 2074.5, 3);
    EXPECT_EQ(c.b.ALTOPRESILLA, 120);
    EXPECT_EQ(c.b.ESPESORPRESILLA, 7);
    EXPECT_EQ(c.b.SEPPRES, 1140);
}

// Given battens are flexible as they are: 180 × 60 × 7 mm every 1140 mm on
// the same column, Ib = 0.7·6³/12 = 12.6 cm⁴, Sv = 24E·Ich/(a²·(1 + 2Ich·h0/(2Ib·a)))
// = 187.3 t (the rigid bound would say 470.4 t), 1 − N/Ncr − N/Sv = 0.2054,
// V = 2447 kg, T = 2447·114/16.2/2 = 8610 kg, M = 77494 kg·cm.
TEST(Presillas, PresillasDadasFlexiblesAtraenMasCortante) {
    Columna c(8, 200);
    c.b.LARGOPRESILLA = 180;
    c.b.ALTOPRESILLA = 60;
    c.b.ESPESORPRESILLA = 7;
    c.b.SEPPRES = 1140;
    const auto r = PROVIS::CalculaPresillas(c.b, c.cp, c.ds, -80, 2400, 0, c.g);
    EXPECT_NEAR(r.V, 2447.2, 2);
    EXPECT_NEAR(r.T, 8610.5, 8);
    EXPECT_NEAR(r.tau, 3075.2, 3);
    EXPECT_NEAR(r.sigma, 18451, 20);
    EXPECT_EQ(c.b.ALTOPRESILLA, 60);
}

TEST(Presillas, ReglasDeSeparacion) {
    struct Caso {
        double longitud;
        float radio, axil;
        int16_t seppres, esperado;
    };
    const Caso kCasos[] = {
        {6, 2, -10, 0, 1000},    // compressed, B = 100: six fields of 100 cm
        {6, 2, -10, 2500, 1000}, // cut to B and kept (6 fields ≥ 3)
        {2, 3, 5, 1000, 1000},   // not compressed, B = 300: 100 stays, 2 fields
        {1, 3, 5, 5000, 330},    // cut to 300, then L/3 = 33.3: 3 fields of 33 cm
    };
    for (const auto& k : kCasos) {
        Columna c(k.longitud, 300);
        c.cp.RadioGiroMinimo[5] = k.radio;
        c.b.SEPPRES = k.seppres;
        PROVIS::CalculaPresillas(c.b, c.cp, c.ds, k.axil, 2400, 0, c.g);
        EXPECT_EQ(c.b.SEPPRES, k.esperado) << k.longitud << " m, " << k.seppres << " mm";
        EXPECT_EQ(c.b.LARGOPRESILLA, 280);  // h = 300/10 − 2 = 28 cm
    }
}

TEST(Presillas, PresillasDadasSoloSeComprueban) {
    Columna c(2, 300);
    c.b.LARGOPRESILLA = 200;
    c.b.ALTOPRESILLA = 150;
    c.b.ESPESORPRESILLA = 10;
    c.b.SEPPRES = 500;
    // Not compressed: only the additional shear of 1 t. T = 1000·50/18/2, M = T·20/2.
    const auto r = PROVIS::CalculaPresillas(c.b, c.cp, c.ds, 5, 2400, 1, c.g);
    const double T = 1000.0 * 50 / 18 / 2;
    EXPECT_NEAR(r.T, T, 0.01);
    EXPECT_NEAR(r.tau, 1.5 * T / (15 * 1), 0.01);
    EXPECT_NEAR(r.sigma, T * 10 / (15 * 15 * 1 / 6.0), 0.05);
    EXPECT_EQ(c.b.ALTOPRESILLA, 150);
    EXPECT_EQ(c.b.SEPPRES, 500);

    // CC6 3 chooses every bar's battens again; 2 only those of a size not fixed.
    for (int16_t cc6 : {2, 3}) {
        Columna d(2, 300);
        d.g.CC6 = cc6;
        d.b.BARRATAMANOFIJO = 1;
        d.b.LARGOPRESILLA = 200;
        d.b.ALTOPRESILLA = 150;
        d.b.ESPESORPRESILLA = 10;
        d.b.SEPPRES = 500;
        PROVIS::CalculaPresillas(d.b, d.cp, d.ds, 5, 2400, 1, d.g);
        EXPECT_EQ(d.b.LARGOPRESILLA, cc6 == 3 ? 280 : 200) << cc6;
    }
}

TEST(Presillas, NingunaPlacaBastaYColumnaQueNoResiste) {
    // A shear no plate of the list carries: 30 mm and the height one above 2·l.
    Columna c(2, 300);
    PROVIS::CalculaPresillas(c.b, c.cp, c.ds, 5, 2400, 100, c.g);
    EXPECT_EQ(c.b.ESPESORPRESILLA, 30);
    EXPECT_EQ(c.b.ALTOPRESILLA, 290);  // heights 14 to 28 cm tried

    // A column beyond its buckling load: no batten passes, no inf reaches the caller.
    Columna d(8, 200);
    const auto r = PROVIS::CalculaPresillas(d.b, d.cp, d.ds, -300, 2400, 0, d.g);
    EXPECT_TRUE(std::isfinite(r.V) && std::isfinite(r.sigma));
    EXPECT_EQ(d.b.ESPESORPRESILLA, 30);

    // Battened only by its series number, with closed battens: no lever arm.
    Columna e(2, 300);
    e.ds.PosicionPresillas = "C";
    e.b.TIPO = 52;
    EXPECT_THROW(PROVIS::CalculaPresillas(e.b, e.cp, e.ds, 5, 2400, 0, e.g), ErrorMotor);
}
