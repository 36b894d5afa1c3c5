// The footing analysis on hand-worked cases: soil pressure and stability of a
// 2.0 × 1.5 m footing inside and outside the kern, the grid forces, bending
// steel, shear and punching of a flexible 3 × 3 m footing and a rigid 2 × 2 m
// one, the loads from the support forces, and the faults a run must survive.
#include "engine/foundations/Zapamet2.h"
#include "engine/listings/BRISVANW.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace motor;
using namespace motor::Zapamet2;

const Tablas& LasTablas() {
    static const std::unique_ptr<Tablas> t = LlenaTablas();
    return *t;
}

// A support with one combination of the given forces (t, t·m).
EsfuerzosApoyo Una(double N, double Vy = 0, double Mz = 1E-7, double Vz = 0, double My = 1E-7) {
    EsfuerzosApoyo e;
    e.combinaciones = 1;
    e.N[0] = N, e.Vy[0] = Vy, e.Mz[0] = Mz, e.Vz[0] = Vz, e.My[0] = My;
    e.maxMz = std::fabs(Mz);
    return e;
}

Zapata Centrada(double LY, double LZ, double HX, double Lep = 0.4) {
    Zapata z;
    z.LY = LY, z.LZ = LZ, z.HX = HX, z.Lepy = Lep, z.Lepz = Lep;
    SituaPlaca(z, 0);
    return z;
}

bool Finito(const ResultadoCombinacion& R) {
    for (double x : {R.Nb, R.ey, R.ez, R.CSV, R.CSD, R.smedia, R.smax, R.MFym, R.Qym, R.F[0], R.Aiy, R.ty, R.tp0})
        if (!std::isfinite(x)) return false;
    for (double x : R.esquinas)
        if (!std::isfinite(x)) return false;
    return true;
}

std::vector<int> Fallos(const ResultadoCombinacion& R) {
    std::vector<int> f;
    for (int k = 0; k < kFallos; ++k)
        if (R.fallo[k]) f.push_back(k);
    return f;
}

// 2.0 × 1.5 × 0.5 m, N = −39.775 t, Vy = 2 t, σadm 2.5 kp/cm², μ 0.5. Pressures in t/m².
// The footing at 25 kN/m³ (DB SE-AE table C.1), 2.5 t/m³ with the program's factor 10: W = 3.75 t,
// Nb = −43.525 t, for the soil and for overturning and sliding alike: CSV = (LY/2)·43.525/MZb,
// CSD = 0.5·43.525/2 = 10.88. Where the edge lifts, the triangle of pressure 3·(LY/2 − e) long
// carries Nb: σmax = 2|Nb|/(3·LZ·(LY/2 − e)), the far corners on its plane 2 m from the peak.
TEST(ZapataCasos, PresionesVuelcoYDeslizamiento) {
    struct Caso {
        double Mz;
        double MZb, ey, smax, CSV;
        double sa, sb, sc, sd;  // corners a (+z,+y) b (+z,−y) c (−z,−y) d (−z,+y)
        std::vector<int> fallos;
    };
    const auto pico = [](double MZb) { return 2 * 43.525 / (3 * 1.5 * (1 - MZb / 43.525)); };
    const auto lejos = [&](double MZb) { return pico(MZb) * (1 - 2 / (3 * (1 - MZb / 43.525))); };
    const Caso casos[] = {
        // Inside the kern: σ = |Nb|/A ± 6·MZb/(LZ·LY²) = 14.508 ± 8.72.
        {-7.72, 8.72, -8.72 / 43.525 / 2, 23.228, 4.9914, 5.788, 23.228, 23.228, 5.788, {}},
        // The edge lifts over 0.5 m: e = 0.5009 m, σmax = 38.756, the far corners −13.01.
        {-20.8, 21.8, -21.8 / 43.525 / 2, pico(21.8), 1.99656, lejos(21.8), pico(21.8), pico(21.8), lejos(21.8), {0}},
        // |ey| + |ez| = 0.34 > 1/3: e = 0.6812 m, σmax = 60.67, the far corners −66.19.
        {-28.648, 29.648, -29.648 / 43.525 / 2, pico(29.648), 1.46805, lejos(29.648), pico(29.648), pico(29.648),
         lejos(29.648), {0, 2, 3}},
    };
    ValoresDiseno v;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.Mz);
        const Zapata z = Centrada(2.0, 1.5, 0.5);
        const Analisis a = AnalizaZapata(z, Una(-39.775, 2, k.Mz), v, LasTablas(), Modo::Comprobacion);
        const ResultadoCombinacion& R = a.c[0];
        EXPECT_NEAR(R.Nb, -43.525, 1e-9);
        EXPECT_NEAR(R.MZb, k.MZb, 1e-9);
        EXPECT_NEAR(R.ey, k.ey, 1e-9);
        EXPECT_NEAR(R.smax, k.smax, 0.005);
        EXPECT_NEAR(R.CSVy, k.CSV, 0.005);
        EXPECT_NEAR(R.CSD, 10.88125, 1e-9);
        const double esq[4] = {k.sa, k.sb, k.sc, k.sd};
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(R.esquinas[c], esq[c], 0.05) << c;
        EXPECT_EQ(Fallos(R), k.fallos);
    }
}

// A 2.4 × 2.4 × 0.7 m footing under a 4 m column carrying 8 t and a horizontal
// load H at its top: Nb = 8 + 2.4²·0.7·2.5 = 18.08 t, MZb = H·(4 + 0.7). Outside
// the kern the pressure is the triangle's, σmax = 2N/(3B(L/2 − e)), whatever e:
// H 2 / 3 / 3.5 / 4 t, e/L 0.217 / 0.325 / 0.379 / 0.433, σmax 0.7385 / 1.1954 /
// 1.7309 / 3.1354 kp/cm² (the tables, read at e rounded to hundredths, gave
// 0.75 / 1.16 / 1.74 / 2.99). Against σadm 0.94 kp/cm² the edge may reach
// 1.25·0.94 = 1.175: the footing under H 3 t is refused, under H 2 t not.
// Overturning (L/2)/e and sliding μ·N/H are exact.
TEST(ZapataCasos, FueraDelNucleoLaPresionDelTriangulo) {
    struct Caso {
        double H, smax;  // t, kp/cm²
        bool excede;     // beyond 1.25·σadm
    };
    ValoresDiseno v;
    v.sadm = 0.94;
    for (const Caso k : {Caso{2, 0.7385, false}, Caso{3, 1.1954, true}, Caso{3.5, 1.7309, true}, Caso{4, 3.1354, true}}) {
        SCOPED_TRACE(k.H);
        const Zapata z = Centrada(2.4, 2.4, 0.7);
        const Analisis a = AnalizaZapata(z, Una(-8, k.H, -4 * k.H), v, LasTablas(), Modo::Comprobacion);
        ASSERT_FALSE(a.c.empty());
        const ResultadoCombinacion& R = a.c[0];
        ASSERT_TRUE(R.analizada);
        EXPECT_NEAR(R.Nb, -18.08, 1e-9);
        const double e = 4.7 * k.H / 18.08;
        EXPECT_NEAR(R.smax / 10, k.smax, 0.00015);
        EXPECT_NEAR(R.CSVy, 1.2 / e, 1e-6);
        EXPECT_NEAR(R.CSD, 0.5 * 18.08 / k.H, 1e-6);
        EXPECT_EQ(R.fallo[0], k.excede);
        // The sizing refuses it as well.
        if (k.excede) {
            EXPECT_FALSE(AnalizaZapata(z, Una(-8, k.H, -4 * k.H), v, LasTablas(), Modo::Tanteo).aceptada);
        }
    }
}

// Outside the kern both ways the tables answer, at the cell of the next larger
// eccentricities: never below the exact pressure, which grows with either.
// e1 = 0.295, e2 = 0.045 read at (0.30, 0.05), 1000·σmean/σmax = 259.
TEST(ZapataCasos, FueraDelNucleoEnDosDireccionesDelLadoSeguro) {
    ValoresDiseno v;
    const Zapata z = Centrada(2.0, 2.0, 0.5);
    // Nb = −20 − 5 = −25 t; MZb = 0.295·25·2 = 14.75 t·m, MYb = 0.045·25·2 = 2.25 t·m.
    const double MZb = 0.295 * 25 * 2, MYb = 0.045 * 25 * 2;
    const Analisis a = AnalizaZapata(z, Una(-20, 0, -MZb, 0, -MYb), v, LasTablas(), Modo::Comprobacion);
    const ResultadoCombinacion& R = a.c[0];
    EXPECT_NEAR(R.Nb, -25, 1e-9);
    EXPECT_NEAR(std::fabs(R.ey), 0.295, 1e-6);
    EXPECT_NEAR(std::fabs(R.ez), 0.045, 1e-6);
    EXPECT_NEAR(R.smax, 25 / 4.0 * 1000 / 259, 1e-6);
}

// 3.0 × 3.0 × 0.5 m, plate 0.4 × 0.4 m, N = −150 t: q = 1.2 − 160.8/9 t/m² upward.
TEST(ZapataCasos, RejillaArmaduraCortanteYPunzonamiento) {
    ValoresDiseno v;  // fck 250, fyk 4100, γc 1.5, γs 1.15, γf 1.6
    const Zapata z = Centrada(3.0, 3.0, 0.5);
    ASSERT_FALSE(z.rigida);
    const Analisis a = AnalizaZapata(z, Una(-150), v, LasTablas(), Modo::Comprobacion);
    const ResultadoCombinacion& R = a.c[0];
    const double q = 1.2 - 160.8 / 9;
    EXPECT_NEAR(q * 3 * 1.3 * 1.3 / 2, -42.25, 0.005);  // the face moment by hand
    EXPECT_NEAR(R.MFym, -42.24, 0.005);
    EXPECT_NEAR(R.MFyp, R.MFym, 1e-6);
    EXPECT_NEAR(R.MFzm, R.MFym, 1e-6);
    EXPECT_NEAR(q * 3 * 0.88, -44.0, 0.005);  // shear 0.2 + d = 0.62 m from the centre
    EXPECT_NEAR(R.Qym, -45.0, 0.005);
    EXPECT_NEAR(R.F[0], -88.80, 0.005);
    EXPECT_NEAR(a.areaPunz[0], 2.889, 0.0005);
    EXPECT_NEAR(R.Aiy * 1e4, 47.4, 0.05);
    EXPECT_NEAR(R.Aiz, R.Aiy, 1e-9);
    EXPECT_NEAR(a.fcv, 1.87, 0.005);
    EXPECT_NEAR(R.ty, 4.80, 0.005);
    EXPECT_NEAR(R.tp0 * a.beta[0], 5.66, 0.005);
    EXPECT_EQ(Fallos(R), (std::vector<int>{4, 5}));
    EXPECT_EQ(a.g.Mby, 0);
    EXPECT_FALSE(AnalizaZapata(z, Una(-150), v, LasTablas(), Modo::Tanteo).aceptada);
}

// The shear strength kept for reinforced footings lies on the safe side of
// EN 1992-1-1 6.2.2: it checks V/(b·HX) ≤ fcv where the code checks V/(b·d) ≤
// vRd,c = max(0.18/γc·k·(100·ρl·fck)^(1/3), 0.035·k^1.5·√fck), k = 1 + √(200/d) ≤ 2,
// ρl = As/(b·d) ≤ 0.02 (MPa, mm). So fcv·HX ≤ vRd,c·d on every footing.
TEST(ZapataCasos, CortanteDentroDelDelCodigo) {
    const double kMPa = 10.19716;  // kp/cm² per N/mm²
    int comprobadas = 0;
    for (double lado : {3.0, 5.0})
    for (double fck : {200.0, 250.0, 350.0})
        for (double HX : {0.3, 0.5, 0.8, 1.1})
            for (double N : {-40.0, -150.0, -400.0}) {
                ValoresDiseno v;
                v.fck = fck;
                const Zapata z = Centrada(lado, lado, HX);
                if (z.rigida) continue;
                const Analisis a = AnalizaZapata(z, Una(N), v, LasTablas(), Modo::Comprobacion);
                if (a.masa) continue;
                const double d = HX - 0.08, dmm = 1000 * d, fckM = fck / kMPa;
                const double k = std::min(2.0, 1 + std::sqrt(200 / dmm));
                const double rho = std::min(0.02, (a.rhoy == 0 ? 0.0018 : a.rhoy) * HX / d);
                const double vRdc = std::max(0.18 / 1.5 * k * std::cbrt(100 * rho * fckM), 0.035 * std::pow(k, 1.5) * std::sqrt(fckM));
                EXPECT_LE(a.fcvZ * HX, vRdc * kMPa * d) << "fck " << fck << " HX " << HX << " N " << N;
                EXPECT_GT(a.fcvZ, 0);
                ++comprobadas;
            }
    EXPECT_GE(comprobadas, 30);
}

// 2.0 × 2.0 × 0.5 m, N = −80 t: net load exactly −20 t/m², cantilever 0.8 m.
TEST(ZapataCasos, RigidaMomentoExactoYCuantiaMinima) {
    ValoresDiseno v;
    const Zapata z = Centrada(2.0, 2.0, 0.5);
    ASSERT_TRUE(z.rigida);
    const Analisis a = AnalizaZapata(z, Una(-80), v, LasTablas(), Modo::Comprobacion);
    const ResultadoCombinacion& R = a.c[0];
    EXPECT_NEAR(R.Mby, -12.80, 1e-6);  // exact but for the 1E-7 placeholder moments
    EXPECT_FALSE(a.masa);
    // Unreduced As = 13.97 cm²; the minimum of B400 governs: 0.002·b·HX.
    EXPECT_NEAR(R.Aiy * 1e4, 20.0, 1e-9);
    EXPECT_EQ(R.ty, 0);  // a rigid reinforced footing has no shear or punching check
    EXPECT_TRUE(Fallos(R).empty());
    // The minimum by steel grade (EHE-08 Table 42.3.5, slabs and footings): 2.0 per
    // thousand for B400, 1.8 for B500. B400 is 400 N/mm² = 4079 kp/cm² and is still
    // given as 4100 kp/cm² (AEH 400): both take the B400 row. Recorded departure: a
    // threshold at 4000 kp/cm² would give 4100 the B500 row and 10 % less steel than
    // the concrete code asks of that steel; the rows part between B400 and B500 (4500).
    struct Acero {
        double fyk, minimo;
    };
    for (const Acero& s : {Acero{3999, 20.0}, Acero{4079, 20.0}, Acero{4100, 20.0}, Acero{4499, 20.0}, Acero{4500, 18.0},
                           Acero{5100, 18.0}}) {
        ValoresDiseno w;
        w.fyk = s.fyk;
        EXPECT_NEAR(AreaArmadura(1.6 * 12.8, 2.0, 0.5, w) * 1e4, s.minimo, 1e-9) << s.fyk;
    }
    // Above the minimum: K = 0.68·fcd·b, x from K·x·(d − 0.4x) = Md, As = K·x/fyd.
    EXPECT_NEAR(AreaArmadura(1.6 * 42.2433, 3.0, 0.5, v) * 1e4, 47.4, 0.05);
}

// Plain concrete: a thick footing whose faces stay within fctd; one combination
// that needs steel makes the footing reinforced.
TEST(ZapataCasos, HormigonEnMasaYZapataMixta) {
    ValoresDiseno v;
    const Zapata z = Centrada(1.4, 1.4, 0.6);
    Analisis a = AnalizaZapata(z, Una(-20), v, LasTablas(), Modo::Comprobacion);
    EXPECT_TRUE(a.masa);
    EXPECT_EQ(a.c[0].Aiy, 0);
    EXPECT_NEAR(a.fcv, 0.8 * v.fctd(), 1e-12);  // fctd,pl in shear
    EXPECT_NEAR(v.fctd(), 2.1 * std::pow(625.0, 0.333333) / 1.5, 1e-12);
    EsfuerzosApoyo dos = Una(-20);
    dos.combinaciones = 2;
    dos.N[1] = -150, dos.Mz[1] = dos.My[1] = 1E-7;
    a = AnalizaZapata(z, dos, v, LasTablas(), Modo::Comprobacion);
    EXPECT_TRUE(a.c[0].masa);
    EXPECT_FALSE(a.c[1].masa);
    EXPECT_FALSE(a.masa);
    EXPECT_GT(a.c[1].Aiy, 0);
    // Between fctd,pl = 0.8·fctd and fctd the face needs steel.
    a = AnalizaZapata(z, Una(-63.5), v, LasTablas(), Modo::Comprobacion);
    EXPECT_GT(a.c[0].sby, 0.8 * v.fctd());
    EXPECT_LT(a.c[0].sby, v.fctd());
    EXPECT_FALSE(a.masa);
    EXPECT_GT(a.c[0].Aiy, 0);
}

// The loads: the reactions, plate axes, signs of the coefficients.
TEST(ZapataCasos, CargasPorCombinacion) {
    RegistroPlacaZapata r;
    r.POSICIONPLACA = 90;  // plate turned: y along global −Z, z along X
    Componentes F{};
    F[1][0] = 30, F[0][0] = 2;  // case 1: 30 t up, 2 t along X
    F[1][1] = 10, F[5][1] = 4;  // case 2: 10 t up, 4 t·m about Z
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1.35f, t.COEFICIENTES[1][0] = 0.5f;   // both enter with +1
    t.COEFICIENTES[0][1] = 0.8f, t.COEFICIENTES[1][1] = -1.35f;  // case 2 enters with −1
    ReglaCombinacion regla{2, 2, &t};
    EsfuerzosApoyo e = CombinaEsfuerzos(r, F, regla);
    EXPECT_NEAR(e.N[0], -40, 1e-9);
    EXPECT_NEAR(e.N[1], -20, 1e-6);
    EXPECT_NEAR(e.Vz[0], 2, 1e-6);   // F0·sin θ
    EXPECT_NEAR(e.Vy[0], 0, 1e-6);
    EXPECT_NEAR(e.My[1], 4, 1e-6);   // −F5·sin θ, entered with −1
    EXPECT_EQ(e.cMinN, 0);
    // A pinned base, the pin 0.5 m over the footing: Mz − 0.5·Vy by statics, so a shear
    // that turns the same way as the moment adds to it; My grows by 0.5·|Vz| with its sign.
    RegistroPlacaZapata p;
    p.DISTANCIAROTULA = 0.5;
    Componentes G{};
    G[0][0] = 2, G[5][0] = 3;
    e = CombinaEsfuerzos(p, G, {1, 1, &t});
    EXPECT_NEAR(e.Mz[0], 3 - 2 * 0.5, 1e-9);
    G[0][0] = -2;
    e = CombinaEsfuerzos(p, G, {1, 1, &t});
    EXPECT_NEAR(e.Mz[0], 3 + 2 * 0.5, 1e-9);
    G = {};
    G[2][0] = -2, G[3][0] = 1;  // Vz = −2 against My = +1
    e = CombinaEsfuerzos(p, G, {1, 1, &t});
    EXPECT_NEAR(e.My[0], 1 + 2 * 0.5, 1e-9);
    G[3][0] = 0;  // a moment of 0 counts as positive
    e = CombinaEsfuerzos(p, G, {1, 1, &t});
    EXPECT_NEAR(e.My[0], 2 * 0.5, 1e-6);
    // Two cases of opposite moments in one combination: case by case the rule gives
    // (1 + 0.5) + (−0.5 − 0.5) = 0.5, statics 1 − 0.5 + 0.5·(1 + 1) = 1.5, and the larger holds.
    G = {};
    G[2][0] = 1, G[3][0] = 1;
    G[2][1] = 1, G[3][1] = -0.5;
    e = CombinaEsfuerzos(p, G, {2, 1, &t});
    EXPECT_NEAR(e.My[0], 1.5, 1e-9);
    // Effective plate: mean of plate and column; full plate for a pin; plate − 0.1 at the edge.
    RegistroPlacaZapata q;
    q.BPOPLACA = 300, q.HPOPLACA = 500, q.DIMENSIONYPILAR = 300, q.DIMENSIONZPILAR = 150;
    PlacaEfectiva pe = LecturaPlacaAnclaje(q);
    EXPECT_NEAR(pe.Lepy, 0.4, 1e-12);
    EXPECT_NEAR(pe.Lepz, 0.225, 1e-12);
    q.DESPLAZAPLACA = 1;
    EXPECT_NEAR(LecturaPlacaAnclaje(q).Lepy, 0.4, 1e-12);
    q.DISTANCIAROTULA = 0.2;
    EXPECT_NEAR(LecturaPlacaAnclaje(q).Lepy, 0.5, 1e-12);
}

// What would divide by zero or take a negative root ends as a failure, never as inf or NaN.
TEST(ZapataCasos, FallosSinInfinitosNiNaN) {
    ValoresDiseno v;
    // Net uplift: the base takes no compression; later combinations are not analysed.
    EsfuerzosApoyo e = Una(8);
    e.combinaciones = 2;
    e.N[1] = -50;
    Analisis a = AnalizaZapata(Centrada(1.0, 1.0, 0.5), e, v, LasTablas(), Modo::Comprobacion);
    EXPECT_TRUE(Finito(a.c[0]));
    EXPECT_EQ(Fallos(a.c[0]), (std::vector<int>{2, 3, 8}));
    EXPECT_FALSE(a.c[1].analizada);
    EXPECT_FALSE(AnalizaZapata(Centrada(1.0, 1.0, 0.5), e, v, LasTablas(), Modo::Tanteo).aceptada);
    // Beyond the tables: the pass ends there.
    a = AnalizaZapata(Centrada(2.0, 1.5, 0.5), Una(-40, 0, -40), v, LasTablas(), Modo::Comprobacion);
    EXPECT_EQ(Fallos(a.c[0]), (std::vector<int>{2, 3}));
    EXPECT_TRUE(Finito(a.c[0]));
    // Depth at or below 0.16 m: d − 0.08 and 1000·HX − 80 leave no lever.
    for (double HX : {0.16, 0.08, 0.05}) {
        a = AnalizaZapata(Centrada(1.0, 1.0, HX), Una(-10), v, LasTablas(), Modo::Comprobacion);
        EXPECT_TRUE(a.cantoInsuficiente) << HX;
    }
    a = AnalizaZapata(Centrada(1.0, 1.0, 0.17), Una(-10), v, LasTablas(), Modo::Comprobacion);
    EXPECT_TRUE(Finito(a.c[0]));
    EXPECT_TRUE(std::isfinite(a.fcv));
    // Soil weaker than the footing's own weight, and soil that never takes the
    // edge pressure: no minimum size, no footing, and the search ends.
    RegistroPlacaZapata r;
    r.BPOPLACA = r.HPOPLACA = 300;
    r.OPCIONZAPATA = 2;
    for (double sadm : {0.05, 0.11}) {
        ValoresDiseno w;
        w.sadm = sadm;
        EXPECT_FALSE(DeterminacionDimensionMinimaZapata(r, 0.4, 0, Una(-10), w, nullptr).valida) << sadm;
        RegistroPlacaZapata s = r;
        EXPECT_FALSE(DimensionaZapata(s, Una(-10), w, LasTablas(), nullptr).encontrada) << sadm;
    }
    // Three collinear points have no plane.
    BRISVANW::Plano p;
    EXPECT_FALSE(BRISVANW::Plano3Puntos({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, p));
    EXPECT_TRUE(BRISVANW::Plano3Puntos({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, p));
    EXPECT_NEAR(-(p.A * 5 + p.B * 7 + p.D) / p.C, 1, 1e-12);
    // z = 2x + 3y + 1 through three of its points gives its value at a fourth.
    ASSERT_TRUE(BRISVANW::Plano3Puntos({0, 0, 1}, {1, 0, 3}, {0, 2, 7}, p));
    EXPECT_NEAR(-(p.A * -1.5 + p.B * 0.25 + p.D) / p.C, 2 * -1.5 + 3 * 0.25 + 1, 1e-12);
}

// Anchors of 500 mm ask for 0.65 m: the search starts at 0.7 m, never at 0.6.
TEST(ZapataCasos, CantoMinimoRedondeadoHaciaArriba) {
    ValoresDiseno v;
    v.pe = 12, v.pc = 90, v.ps = 1.1;
    RegistroPlacaZapata r;
    r.BPOPLACA = r.HPOPLACA = 300;
    r.LANCOPLACA = 500;
    r.OPCIONZAPATA = 2;
    r.RELACIONLARGOANCHOZAPATA = 1;
    const ResultadoTanteo t = DimensionaZapata(r, Una(-10), v, LasTablas(), nullptr);
    ASSERT_TRUE(t.encontrada);
    EXPECT_NEAR(t.HX, 0.7, 1e-9);
    EXPECT_EQ(t.LY, t.LZ);
}

// The search against every square footing of whole tenths: no square at a
// shallower depth passes, and none at the chosen depth is cheaper.
TEST(ZapataCasos, DimensionadoComoBusquedaExhaustiva) {
    ValoresDiseno v;
    v.pe = 12, v.pc = 90, v.ps = 1.1;
    RegistroPlacaZapata r;
    r.BPOPLACA = r.HPOPLACA = 300;
    r.DIMENSIONYPILAR = r.DIMENSIONZPILAR = 200;
    r.OPCIONZAPATA = 2;
    r.RELACIONLARGOANCHOZAPATA = 1;  // squares only
    EsfuerzosApoyo e = Una(-60, 3, -8);
    e.combinaciones = 2;
    e.N[1] = -25, e.Vy[1] = -4, e.Mz[1] = 12, e.My[1] = 1E-7;
    e.maxMz = 12, e.cMaxMz = 1;
    RegistroPlacaZapata s = r;
    const ResultadoTanteo t = DimensionaZapata(s, e, v, LasTablas(), nullptr);
    ASSERT_TRUE(t.encontrada);
    const PlacaEfectiva pe = LecturaPlacaAnclaje(r);
    double mejor = 1E30, LYmejor = 0;
    int primera = -1;
    for (int h = 4; h <= 12 && primera < 0; ++h)
        for (int l = 5; l <= 60; ++l) {
            Zapata z;
            z.LY = z.LZ = l / 10.0;
            z.HX = h / 10.0;
            z.Lepy = pe.Lepy, z.Lepz = pe.Lepz;
            SituaPlaca(z, r.DIMENSIONYPILAR);
            if (z.vy > 3 * z.HX || z.vz > 3 * z.HX) continue;
            const Analisis a = AnalizaZapata(z, e, v, LasTablas(), Modo::Tanteo);
            if (!a.aceptada) continue;
            primera = h;
            const double coste = CosteZapata(z, a.Areas(), v);
            if (coste < mejor) mejor = coste, LYmejor = z.LY;
        }
    EXPECT_NEAR(t.HX, primera / 10.0, 1e-9);
    EXPECT_NEAR(t.LY, LYmejor, 1e-9);
    EXPECT_NEAR(t.coste, mejor, 1e-9);
    EXPECT_GT(t.LY, 1.0);
}

}  // namespace

// Each block of the footing listing names the characteristic load cases its
// combination sums, each with the sign of its factor: 1.35 G + 1.5 W and
// 0.8 G + 1.5 W are the same set, G − W another, a combination without factors none.
TEST(ZapataConjuntos, CadaCombinacionDiceSusAccionesCaracteristicas) {
    TablaCombinaciones t{};
    const float factores[4][3] = {{1.35f, 1.5f, 0}, {0.8f, 1.5f, 0}, {1, -1.5f, 0}, {0, 0, 0}};
    for (int c = 0; c < 4; ++c)
        for (int h = 0; h < 3; ++h) t.COEFICIENTES[h][c] = factores[c][h];
    t.COEFICIENTES[2][0] = 0.9f;
    ReglaCombinacion regla{3, 4, &t};
    const char* esperado[] = {"H1 + H2 + H3", "H1 + H2", "H1 - H2", ""};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(ConjuntoCaracteristico(regla, c), esperado[c]) << c;
    t.COEFICIENTES[0][2] = -1;
    EXPECT_EQ(ConjuntoCaracteristico(regla, 2), "- H1 - H2");
}
