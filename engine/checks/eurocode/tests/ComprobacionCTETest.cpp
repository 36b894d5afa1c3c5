// The code checks of a steel bar against hand figures from EN 1993-1-1 and
// EN 1993-1-5 and published worked examples: class of an IPE 300, χ of a
// pinned column, Cm of the usual moment shapes, k factors, the effective
// class-4 web, shear resistance and the governing values of a bar.
#include "engine/checks/eurocode/ComprobacionCTE.h"
#include "engine/checks/sections/tests/SeccionPrueba.h"
#include "engine/trabajo/EstadoCalculo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using namespace motor;
using namespace motor::COMPSECW2;

constexpr float kFy275 = 275 / 0.0980665f;  // 275 N/mm² in kp/cm²

struct Barra {
    pruebas::Series serie = pruebas::SerieIPE300();
    RegistroBarra b;
    LeyesEsfuerzos F{kColumnasCombinacion};
    IMTE::PropiedadesEstaciones pe;
    Barra() {
        b.TAMANO = pruebas::kTamano;
        b.LONGITUD = 5;
        b.MATERIAL.MODULOELASTICIDAD = 2100000;
        b.MATERIAL.LIMITEELASTICO = 2750;
        serie.ds.NumeroPerfiles = 1;
        serie.ds.ClaseCompresion[pruebas::kTamano] = 3;  // not in the table: worked out
        pe = IMTE::CalculoCaracteristicasPerfil(b, serie.cp, serie.ds);
    }
    // The check's input for bar 3 in S275 (fy 2750 kp/cm²).
    EntradaCTE Entrada() const {
        EntradaCTE e;
        e.barra = 3;
        e.b = &b;
        e.cp = &serie.cp;
        e.ds = &serie.ds;
        e.F = &F;
        e.pe = &pe;
        e.fy = 2750;
        return e;
    }
    void Uniforme(int c, float N, float MZ) {
        for (int i = 0; i < kEstaciones; ++i) {
            F(i, c, kAxil) = N;
            F(i, c, kMomentoPlano) = MZ;
        }
    }
};

// IPE 300 in S275: web d/tw = 248.6/7.1 = 35.0; bending 72ε: class 1;
// compression 33ε = 30.5 < 35.0 ≤ 38ε = 35.1: class 2; flange b/2tf = 7.0 ≤ 10ε: class 1.
TEST(ClaseSeccion, IPE300EnS275) {
    Barra x;
    x.Uniforme(0, 0, 10);      // pure bending
    x.Uniforme(1, -50, 0);     // pure compression
    x.Uniforme(2, 30, 0.1f);   // tension with a small moment
    ClasesSeccion k;
    CalculoClaseDeSeccion(1, x.b, kFy275, x.F, x.serie.cp, x.serie.ds, x.pe, 3, k);
    const double eps = std::sqrt(235.0 / 275);
    EXPECT_NEAR(Epsilon(kFy275), eps, 1e-6);
    EXPECT_EQ(k.fuerte[10][0], 1);
    EXPECT_EQ(k.debil[10][0], 1);
    EXPECT_EQ(k.fuerte[10][1], 2);
    EXPECT_NEAR(k.limitesAlma[10][1][1], 38 * eps, 1e-4);
    EXPECT_NEAR(k.limitesAlma[10][1][1], 35.1, 0.05);
    EXPECT_EQ(k.fuerte[10][2], 1);
    EXPECT_EQ(k.limitesAlma[10][2][0], 10000);
    // Pure bending: α = 0.5 gives 72ε and 83ε, ψ = −1 gives 124ε.
    EXPECT_NEAR(k.limitesAlma[10][0][0], 72 * eps, 0.3);
    EXPECT_NEAR(k.limitesAlma[10][0][2], 124 * eps, 0.3);
    // The class does not improve at a lower stress: ε is that of fy.
    x.Uniforme(1, -0.5f, 0);
    CalculoClaseDeSeccion(1, x.b, kFy275, x.F, x.serie.cp, x.serie.ds, x.pe, 3, k);
    EXPECT_EQ(k.fuerte[10][1], 2);
}

// The tables give class 2 to an IPE 300 (its web in compression in S355).
// In S275 by Table 5.2: in bending web 72ε, flange 9ε: class 1; in
// compression d/tw = 35.0 between 33ε = 30.5 and 38ε = 35.1: class 2, the table's.
TEST(ClaseSeccion, LaClase2DeLaTablaEsClase1EnFlexion) {
    Barra x;
    x.serie.ds.ClaseCompresion[pruebas::kTamano] = 2;
    x.Uniforme(0, 0, 10);    // pure bending
    x.Uniforme(1, -50, 0);   // pure compression
    x.Uniforme(2, -5, 20);   // bending with a little compression
    ClasesSeccion k;
    CalculoClaseDeSeccion(1, x.b, kFy275, x.F, x.serie.cp, x.serie.ds, x.pe, 3, k);
    const struct {
        int combinacion;
        int16_t fuerte, debil;
    } casos[] = {{0, 1, 1}, {1, 2, 1}, {2, 1, 1}};
    for (const auto& c : casos) {
        EXPECT_EQ(k.fuerte[10][c.combinacion], c.fuerte) << c.combinacion;
        EXPECT_EQ(k.debil[10][c.combinacion], c.debil) << c.combinacion;
    }
    // In S355 too the bending class is 1: 35.0 ≤ 72ε = 58.6.
    CalculoClaseDeSeccion(1, x.b, 355 / 0.0980665f, x.F, x.serie.cp, x.serie.ds, x.pe, 3, k);
    EXPECT_EQ(k.fuerte[10][0], 1);
}

TEST(ClaseSeccion, ClaseDeTablaSinCalcular) {
    Barra x;
    x.Uniforme(0, -500, 0);
    ClasesSeccion k;
    x.serie.ds.ClaseCompresion[pruebas::kTamano] = 1;
    CalculoClaseDeSeccion(1, x.b, kFy275, x.F, x.serie.cp, x.serie.ds, x.pe, 1, k);
    EXPECT_EQ(k.fuerte[3][0], 1);
    // A size without a class: elastic, never plastic.
    x.serie.ds.ClaseCompresion[pruebas::kTamano] = 0;
    x.serie.ds.TipoSeccion = 9;
    CalculoClaseDeSeccion(1, x.b, kFy275, x.F, x.serie.cp, x.serie.ds, x.pe, 1, k);
    EXPECT_EQ(k.fuerte[3][0], 3);
    EXPECT_EQ(k.debil[3][0], 3);
}

// Angles in compression, EN 1993-1-1 Table 5.2 sheet 3: class 3 when h/t ≤ 15ε
// and (b + h)/2t ≤ 11.5ε, else 4, with the ε of the bar's steel (the tables
// hold the class for S355). L 80×8: 10 ≤ 11.5·0.924 = 10.63 in S275, > 9.36 in S355.
TEST(ClaseSeccion, AngularesConElEpsilonDeSuAcero) {
    const struct {
        float h, b, t, fyNmm2;
        int16_t clase;
    } casos[] = {
        {80, 80, 8, 275, 3},    {80, 80, 8, 235, 3},   {80, 80, 8, 355, 4},
        {120, 120, 10, 275, 4},  // (b + h)/2t = 12 > 10.63
        {60, 60, 8, 355, 3},     // 7.5 ≤ 9.36
        {150, 90, 10, 275, 4},   // h/t = 15 > 13.86
        {100, 100, 10, 275, 3},  // exactly 10, below 10.63
    };
    for (const auto& k : casos) {
        Barra x;
        x.Uniforme(0, -10, 0);
        const int s = pruebas::kTamano;
        x.serie.ds.TipoSeccion = static_cast<int16_t>(TipoSeccionSerie::Angulo);
        x.serie.ds.CantoTotal[s] = k.h;
        x.serie.ds.AnchoAla[s] = k.b;
        x.serie.ds.EspesorAla[s] = x.serie.ds.EspesorAlma[s] = k.t;
        x.serie.ds.ClaseCompresion[s] = 4;  // as the tables hold L 80×8
        ClasesSeccion c;
        CalculoClaseDeSeccion(1, x.b, k.fyNmm2 / 0.0980665f, x.F, x.serie.cp, x.serie.ds, x.pe, 1, c);
        EXPECT_EQ(c.fuerte[5][0], k.clase) << k.h << "x" << k.b << "x" << k.t << " S" << k.fyNmm2;
        EXPECT_EQ(c.debil[5][0], k.clase) << k.h << "x" << k.b << "x" << k.t << " S" << k.fyNmm2;
        EXPECT_EQ(ClaseAngulo(k.h, k.b, k.t, k.fyNmm2 / 0.0980665), k.clase);
    }
}

// Above S355 the tables' classes (worked out for S355) are unsafe: the class comes
// from the dimensions with the bar's ε (EN 1993-1-1 Table 5.2); up to S355 the
// table stands. S460: ε = 0.7148; S355: ε = 0.8136.
TEST(ClaseSeccion, PorEncimaDelS355ConLasDimensiones) {
    const struct {
        const char* que;
        TipoSeccionSerie tipo;
        float h, b, tw, tf, r;
        int16_t tabla;              // the table's class (S355)
        float fyNmm2;
        int16_t clase;
    } casos[] = {
        // (200 − 3·6.3)/6.3 = 28.75: 38ε = 30.92 in S355 (class 2); 27.16 < 28.75 ≤ 42ε = 30.02 in S460.
        {"SHS 200x6.3 S355", TipoSeccionSerie::HuecaLaminada, 200, 200, 6.3f, 6.3f, 0, 2, 355, 2},
        {"SHS 200x6.3 S460", TipoSeccionSerie::HuecaLaminada, 200, 200, 6.3f, 6.3f, 0, 2, 460, 3},
        // D/t = 48.69: 70ε² = 46.3 < 48.69 ≤ 90ε² = 59.6 in S355; above 90ε² = 46.0 in S460.
        {"CHS 219.1x4.5 S460", TipoSeccionSerie::Circular, 219.1f, 219.1f, 4.5f, 4.5f, 0, 3, 460, 4},
        // Stem (30 − 4)/4 = 6.5 ≤ 9ε = 7.32 in S355; 9ε = 6.43 < 6.5 ≤ 10ε = 7.15 in S460.
        {"T 30x4 S460", TipoSeccionSerie::SeccionT, 30, 30, 4, 4, 4, 1, 460, 2},
        // Web (300 − 2·16 − 2·16)/10 = 23.6 > 33ε = 23.59 in S460; flange (100 − 10 − 16)/16 = 4.6.
        {"UPN 300 S460", TipoSeccionSerie::SeccionU, 300, 100, 10, 16, 16, 1, 460, 2},
        {"UPN 300 S420", TipoSeccionSerie::SeccionU, 300, 100, 10, 16, 16, 1, 420, 1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        Barra x;
        x.Uniforme(0, -10, 0);
        const int s = pruebas::kTamano;
        auto& ds = x.serie.ds;
        ds.TipoSeccion = static_cast<int16_t>(k.tipo);
        ds.CantoTotal[s] = k.h;
        ds.AnchoAla[s] = k.b;
        ds.EspesorAlma[s] = k.tw;
        ds.EspesorAla[s] = k.tf;
        ds.RadioAcuerdo[s] = k.r;
        ds.ClaseCompresion[s] = k.tabla;
        ClasesSeccion c;
        CalculoClaseDeSeccion(1, x.b, k.fyNmm2 / 0.0980665f, x.F, x.serie.cp, ds, x.pe, 1, c);
        EXPECT_EQ(c.fuerte[5][0], k.clase);
        EXPECT_EQ(c.debil[5][0], k.clase);
    }
    // A double-T whose table class is 2 is worked out station by station in S460:
    // the IPE 300 web in compression, 35.0 > 42ε = 30.0, is class 4; in S275 the table's 2 stands.
    {
        Barra x;
        x.Uniforme(0, -50, 0);
        x.serie.ds.ClaseCompresion[pruebas::kTamano] = 2;
        ClasesSeccion c;
        CalculoClaseDeSeccion(1, x.b, 460 / 0.0980665f, x.F, x.serie.cp, x.serie.ds, x.pe, 1, c);
        EXPECT_EQ(c.fuerte[10][0], 4);
        CalculoClaseDeSeccion(1, x.b, kFy275, x.F, x.serie.cp, x.serie.ds, x.pe, 1, c);
        EXPECT_EQ(c.fuerte[10][0], 2);
    }
    // A series without the dimensions: refused above S355 with a message, its table class up to S355.
    {
        Barra x;
        auto& ds = x.serie.ds;
        ds.TipoSeccion = static_cast<int16_t>(TipoSeccionSerie::CajonDobleU);
        ds.ClaseCompresion[pruebas::kTamano] = 1;
        ds.Descripcion = "UPN en caj\xF3n";
        ClasesSeccion c;
        CalculoClaseDeSeccion(4, x.b, 355 / 0.0980665f, x.F, x.serie.cp, ds, x.pe, 1, c);
        EXPECT_EQ(c.fuerte[0][0], 1);
        try {
            CalculoClaseDeSeccion(4, x.b, 4600, x.F, x.serie.cp, ds, x.pe, 1, c);
            FAIL();
        } catch (const ErrorArranque& e) {
            const std::string t = e.what();
            EXPECT_NE(t.find("La barra 4 es de un acero de fy = 4600 kp/cm2, superior al S355"), std::string::npos) << t;
            EXPECT_NE(t.find("UPN en caj\xF3n"), std::string::npos) << t;
        }
    }
}

// Pinned 5 m IPE 300, fy 2750 kp/cm², E 2100000: λ̄z = 0.462 (curve a) → χ 0.936,
// λ̄y = 1.719 (curve b) → χ 0.273.
TEST(ReduccionPandeo, PilarArticuladoIPE300) {
    const pruebas::Series s = pruebas::SerieIPE300();
    const int t = pruebas::kTamano;
    const double iz = std::sqrt(s.cp.InerciaZ[t] / s.cp.Area[t]), iy = std::sqrt(s.cp.InerciaY[t] / s.cp.Area[t]);
    const ReduccionPandeo r = OmegaSegundoOrden(500 / iz, 500 / iy, 2750, s.ds, t);
    EXPECT_FLOAT_EQ(r.alfaZ, 0.21f);
    EXPECT_FLOAT_EQ(r.alfaY, 0.34f);
    EXPECT_NEAR(r.lambdaZ, 0.462, 0.001);
    EXPECT_NEAR(r.chiZ, 0.936, 0.001);
    EXPECT_NEAR(r.lambdaY, 1.719, 0.001);
    EXPECT_NEAR(r.chiY, 0.273, 0.001);
    EXPECT_FLOAT_EQ(OmegaSegundoOrden(0, 0, 2750, s.ds, t).chiZ, 1);
}

TEST(ReduccionPandeo, CurvasPorTipoDeSeccion) {
    pruebas::Series s = pruebas::SerieIPE300();
    const int t = pruebas::kTamano;
    struct Caso {
        int16_t tipo;
        float tf, h;
        int16_t orientacion;
        float z, y;
    };
    const Caso casos[] = {
        {1, 10.7f, 300, 0, 0.21f, 0.34f},  // rolled I, h/b 2: a, b
        {1, 10.7f, 300, 90, 0.34f, 0.21f}, // rotated: the curves change places
        {1, 40, 300, 0, 0.34f, 0.49f},     // tf 40: b, c
        {1, 10.7f, 180, 0, 0.34f, 0.49f},  // h/b 1.2: b, c
        {2, 20, 300, 0, 0.34f, 0.49f},     // welded: b, c
        {3, 10, 300, 0, 0.21f, 0.21f},     // hot-finished hollow: a
        {4, 10, 300, 0, 0.49f, 0.49f},     // cold-formed hollow: c
        {7, 10, 300, 0, 0.34f, 0.34f},     // angle: b
    };
    for (const Caso& c : casos) {
        s.ds.TipoSeccion = c.tipo;
        s.ds.EspesorAla[t] = c.tf;
        s.ds.CantoTotal[t] = c.h;
        s.ds.Orientacion = c.orientacion;
        const ReduccionPandeo r = OmegaSegundoOrden(100, 100, 2750, s.ds, t);
        EXPECT_FLOAT_EQ(r.alfaZ, c.z) << c.tipo << " " << c.tf << " " << c.orientacion;
        EXPECT_FLOAT_EQ(r.alfaY, c.y) << c.tipo << " " << c.tf << " " << c.orientacion;
    }
    // λ = 100, fy 2750: λ̄ = 1.1519, χ of curve b 0.5049.
    s.ds.TipoSeccion = 7;
    EXPECT_NEAR(OmegaSegundoOrden(100, 100, 2750, s.ds, t).chiZ, 0.5049, 2e-4);
}

// Annex B Table B.3 (uniform-load column).
TEST(FactorMomento, FormasDeLaLeyDeMomentos) {
    const auto ley = [](auto f) {
        std::array<float, kEstaciones> M{};
        for (int k = 0; k < kEstaciones; ++k) M[k] = static_cast<float>(f(k / 20.0));
        return M;
    };
    struct Caso {
        const char* forma;
        std::array<float, kEstaciones> M;
        float Cm;
    };
    const Caso casos[] = {
        {"uniforme", ley([](double) { return 5.0; }), 1.0f},
        {"lineal a cero", ley([](double t) { return 5 * (1 - t); }), 0.6f},
        {"lineal doble curvatura", ley([](double t) { return 5 * (1 - 2 * t); }), 0.4f},
        {"lineal con signo cambiado", ley([](double t) { return -5 * t; }), 0.6f},
        {"vano apoyado con carga repartida", ley([](double t) { return 4 * t * (1 - t); }), 0.95f},
        // Fixed ends: Mh = −qL²/12, Ms = qL²/24, αs = −0.5, ψ = 1: 0.1 + 0.4.
        {"empotrada con carga repartida", ley([](double t) { return -1.0 / 12 + t * (1 - t) / 2; }), 0.5f},
        // End moment 1, the other 0, span peak 1.5625 at t = 0.375: αh = 0.64, ψ = 0.
        {"momento de vano mayor", ley([](double t) { return 1 + 3 * t - 4 * t * t; }), 0.95f + 0.05f / 1.5625f},
    };
    for (const Caso& c : casos) EXPECT_NEAR(FactorMomentoUniforme(c.M), c.Cm, 0.003) << c.forma;
}

TEST(FactorMomento, PorticoTraslacional) {
    LeyesEsfuerzos F(kColumnasCombinacion);
    for (int k = 0; k < kEstaciones; ++k) {
        F(k, 0, kMomentoPlano) = 5 * (1 - k / 10.0f);   // 0.4
        F(k, 0, kMomentoFuera) = 2;                    // 1.0
    }
    FactoresMomento m = CalculaFactorDeMomentoFlectorUniforme(F, 1, 1, 1, false, false);
    EXPECT_NEAR(m.CmZ[0], 0.4, 1e-5);
    EXPECT_NEAR(m.CmY[0], 1.0, 1e-5);
    // Sway in the frame's plane raises the strong-axis factor to 0.9; the weak axis keeps its own.
    m = CalculaFactorDeMomentoFlectorUniforme(F, 1, 1, 1, true, false);
    EXPECT_NEAR(m.CmZ[0], 0.9, 1e-5);
    EXPECT_NEAR(m.CmY[0], 1.0, 1e-5);
    m = CalculaFactorDeMomentoFlectorUniforme(F, 1, 1.2f, 1, false, false);
    EXPECT_NEAR(m.CmZ[0], 0.9, 1e-5);
}

// Table B.1, classes 1 and 2, IPE 300 pinned 5 m under 40 t: n = N/(χ·A·fy/γM1).
TEST(FactoresInteraccion, TablaB1) {
    Barra x;
    x.Uniforme(0, -40, 2);
    x.serie.ds.ClaseCompresion[pruebas::kTamano] = 1;
    ClasesSeccion k;
    CalculoClaseDeSeccion(1, x.b, 2750, x.F, x.serie.cp, x.serie.ds, x.pe, 2, k);
    const ReduccionPandeo r{0.936f, 0.273f, 0.462f, 1.719f, 0.21f, 0.34f};
    const FactoresInteraccion f = CalculoKzKyFuturo(x.serie.ds, 2750, x.F, k, x.pe, r, 2);
    const double NRd = x.pe.A[10] * 2750 / 1.05;
    const double nz = 40000 / (0.936 * NRd), ny = 40000 / (0.273 * NRd);
    EXPECT_NEAR(f.kZ[0], std::min(1 + (0.462 - 0.2) * nz, 1 + 0.8 * nz), 1e-4);
    EXPECT_NEAR(f.kY[0], std::min(1 + (2 * 1.719 - 0.6) * ny, 1 + 1.4 * ny), 1e-4);
    EXPECT_FLOAT_EQ(f.kZ[1], 1);  // no compression
    EXPECT_FLOAT_EQ(f.kY[1], 1);
    EXPECT_FLOAT_EQ(CalculaAlfaZAlfaY(x.serie.ds, pruebas::kTamano).alfaZ, 0.6f);
    // Table B.2: kzy of a member free to twist, λ̄ 1.719, class 1.
    const float n = 0.3f, CmLT = 0.95f;
    EXPECT_NEAR(KzyTorsional(1.719f, n, CmLT, 1), std::max(1 - 0.1 * 1.719 * n / 0.7, 1 - 0.1 * n / 0.7), 1e-5);
    EXPECT_NEAR(KzyTorsional(0.2f, 0.3f, 1, 1), 0.8, 1e-5);
}

// EN 1993-1-5: a welded I 600 × 200 × 12, web 5 mm, fy 2750 kp/cm² (ε 0.9335).
TEST(SeccionEficaz, AlmaDeClase4) {
    const DobleT d{600, 200, 12, 5, 0};
    const double eps = Epsilon(2750), hw = 576;
    // Uniform compression: kσ 4, λp = (576/5)/(28.4·ε·2) = 2.173, ρ = (λp − 0.22)/λp².
    const double lp = hw / 5 / (28.4 * eps * 2);
    EXPECT_NEAR(lp, 2.173, 0.001);
    const double rho = (lp - 0.055 * 4) / (lp * lp);
    const SeccionEficaz e = PropiedadesEficaces(d, 2750, false, true);
    EXPECT_NEAR(e.Aeff, (2 * 200 * 12 + rho * hw * 5) / 100, 1e-3);
    // Pure bending: ψ = −1, kσ 23.9, be1 = 0.4·beff next to the compressed flange, 0.6·beff + hw/2 below.
    const double lb = hw / 5 / (28.4 * eps * std::sqrt(23.9));
    const double rb = (lb - 0.055 * 2) / (lb * lb);
    const double beff = rb * hw / 2, be1 = 0.4 * beff, be2 = 0.6 * beff + hw / 2;
    const double A[] = {200 * 12, 200 * 12, be1 * 5, be2 * 5};
    const double y[] = {294, -294, 288 - be1 / 2, -288 + be2 / 2};
    const double I0[] = {200 * 12 * 12 * 12 / 12.0, 200 * 12 * 12 * 12 / 12.0, 5 * be1 * be1 * be1 / 12,
                         5 * be2 * be2 * be2 / 12};
    double At = 0, S = 0;
    for (int k = 0; k < 4; ++k) At += A[k], S += A[k] * y[k];
    const double yc = S / At;
    double I = 0;
    for (int k = 0; k < 4; ++k) I += I0[k] + A[k] * (y[k] - yc) * (y[k] - yc);
    EXPECT_NEAR(rb, 0.9858, 5e-4);
    EXPECT_NEAR(e.Weffz, I / (300 - yc) / 1000, 0.15);  // kσ 23.9 of the table, 23.88 of its formula
    // The gross section where nothing is class 4.
    const SeccionEficaz b = PropiedadesEficaces(d, 2750, false, false);
    EXPECT_NEAR(b.Aeff, (2 * 200 * 12 + 576 * 5) / 100.0, 1e-6);
    EXPECT_NEAR(b.Weffz, (200 * 600.0 * 600 * 600 - 195 * 576.0 * 576 * 576) / 12 / 300 / 1000, 0.01);
}

// Nothing reduced, the fillet approximation gives the IPE 300 of the tables:
// A 53.8 cm², Wz 557 cm³, Wy 80.5 cm³ (four fillets of 0.2146·r² each about the weak axis).
TEST(SeccionEficaz, SeccionBrutaIPE300) {
    const SeccionEficaz e = PropiedadesEficaces({300, 150, 10.7, 7.1, 15}, 2750, false, false);
    EXPECT_NEAR(e.Aeff, 53.8, 0.05);
    EXPECT_NEAR(e.Weffz, 557, 1);
    EXPECT_NEAR(e.Weffy, 80.5, 0.1);
}

TEST(SeccionEficaz, CoeficientesDeAbolladura) {
    EXPECT_DOUBLE_EQ(CoeficienteAbolladuraInterno(1), 4);
    EXPECT_NEAR(CoeficienteAbolladuraInterno(0), 7.81, 1e-9);
    EXPECT_NEAR(CoeficienteAbolladuraInterno(-1), 23.9, 0.03);
    EXPECT_NEAR(CoeficienteAbolladuraInterno(-2), 53.82, 1e-9);
    EXPECT_DOUBLE_EQ(ReduccionInterno(0.6, 1), 1);
    EXPECT_NEAR(ReduccionInterno(1, 1), 0.78, 1e-9);
}

// A class-4 section that is not a double-T is refused with a message.
TEST(SeccionEficaz, ClaseCuatroSinDobleTSeRechaza) {
    Barra x;
    x.serie.ds.TipoSeccion = 4;
    x.serie.ds.ClaseCompresion[pruebas::kTamano] = 4;
    ClasesSeccion k;
    CalculoClaseDeSeccion(1, x.b, 2750, x.F, x.serie.cp, x.serie.ds, x.pe, 1, k);
    try {
        CalculoPropiedadesRealesSeccion(7, x.b, 2750, x.serie.ds, x.pe, k, 0, 0);
        FAIL();
    } catch (const ErrorArranque& e) {
        EXPECT_NE(std::string(e.what()).find("La barra 7 tiene una secci"), std::string::npos);
    }
}

// IPE 300: Av = A − 2·b·tf + (tw + 2r)·tf = 25.67 cm² (tables: 25.7); Vpl,Rd = Av·fy/(√3·1.05).
TEST(Cortante, ResistenciaPlasticaEInteraccion) {
    const pruebas::Series s = pruebas::SerieIPE300();
    const double Av = AreaCortante(s.cp, s.ds, pruebas::kTamano);
    EXPECT_NEAR(Av, 25.67, 0.01);
    const double V = ResistenciaCortante(Av, 2750);
    EXPECT_NEAR(V, Av * 2750 / (std::sqrt(3.0) * 1.05) / 1000, 0.01);
    EXPECT_DOUBLE_EQ(ReduccionCortante(0.5 * V, V), 0);
    EXPECT_NEAR(ReduccionCortante(0.75 * V, V), 0.25, 1e-9);
}

// A pinned 5 m IPE 300 column under 40 t and 2 t·m: governing values by hand.
TEST(ComprobacionBarra, PilarConFlexion) {
    Barra x;
    x.serie.ds.ClaseCompresion[pruebas::kTamano] = 1;
    x.Uniforme(0, -40, 2);
    for (int i = 0; i < kEstaciones; ++i) x.F(i, 0, kCortantePlano) = 1;
    EntradaCTE e = x.Entrada();
    e.T = 1;
    e.lz = 500 / std::sqrt(8356 / 53.8);
    e.ly = 500 / std::sqrt(604 / 53.8);
    auto r = std::make_unique<ResultadoCTE>();
    ComprobacionBarraCTE(e, *r);
    const float A = x.pe.A[10], Wp = x.pe.Wpz[10];
    EXPECT_NEAR(r->S[10][0][0], 1.05 * (40000 / A + 200000 / Wp), 0.5);
    const double kz = r->k.kZ[0];
    EXPECT_NEAR(r->cm.CmZ[0], 1.0, 1e-6);
    EXPECT_NEAR(r->S[10][0][1], 1.05 * (40000 / (r->chi.chiZ * A) + kz * 200000 / Wp), 0.5);
    EXPECT_NEAR(r->S[10][0][2], 1.05 * (40000 / (r->chi.chiY * A) + 0.6 * kz * 200000 / Wp), 0.5);
    EXPECT_FALSE(r->excedeCortante);
    EXPECT_EQ(r->g[0].combinacion, 0);
    EXPECT_FLOAT_EQ(r->chiLT, 1);  // no lateral-buckling length

    // Unbraced over 5 m: χLT from Mcr with Wpl (class 1), curve a of the rolled I (h/b 2);
    // the member can twist, so kzy of Table B.2 replaces 0.6·kyy.
    x.b.VUELCO = 5;
    ComprobacionBarraCTE(e, *r);
    const double Mcr = IMTE::MomentoCritico(1, 500, 2100000, 604, 20.1, 126000);
    const float chiLT = IMTE::CoeficienteReduccion(static_cast<float>(std::sqrt(2750 * Wp / Mcr)), 0.21f);
    EXPECT_NEAR(r->chiLT, chiLT, 1e-5);
    EXPECT_LT(r->chiLT, 0.8f);
    EXPECT_NEAR(r->S[10][0][1], 1.05 * (40000 / (r->chi.chiZ * A) + kz * 200000 / (chiLT * Wp)), 0.5);
    const double n = 40000 / (r->chi.chiY * A * 2750 / 1.05);
    EXPECT_NEAR(r->kzy[0], std::max(1 - 0.1 * r->chi.lambdaY * n / 0.75, 1 - 0.1 * n / 0.75), 1e-4);
    x.b.VUELCO = 0;
    // Shear beyond the plastic resistance is reported.
    for (int i = 0; i < kEstaciones; ++i) x.F(i, 0, kCortantePlano) = 60;
    ComprobacionBarraCTE(e, *r);
    EXPECT_TRUE(r->excedeCortante);
    const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
    EXPECT_NE(t.cortante.find("Cortante superior a la resistencia pl"), std::string::npos) << t.cortante;
    // Beyond it the station's ratio is the shear's, and the text says so.
    EXPECT_EQ(t.resistencia.rfind("fy x Ved/Vpl,Rd = 2750x60/38.8", 0), 0u) << t.resistencia;
}

// The utilisation a bar reports is its largest ratio, shear included, and names
// its check. IPE 300 beam, S275 (fy 2750): Vpl,Rd = 25.67·2750/(√3·1.05) = 38.82 t in
// the plane of the web; across it Av = A − hw·tw = 53.8 − 27.86·0.71 = 34.02 cm², Vpl,Rd = 51.44 t.
TEST(ComprobacionBarra, AprovechamientoConElCortante) {
    const double VplRd = 25.67 * 2750 / (std::sqrt(3.0) * 1.05) / 1000;
    const struct {
        float V, Vf, MZ;    // t, t, t·m
        const char* linea;
        double seccion;     // ratio of the resistance check at a station (what TENSIONBARRA carries)
        const char* texto;  // start of the resistance text
    } casos[] = {
        // V = 0.795·Vpl,Rd: ρ = (2·0.795 − 1)² = 0.348 on the web's 137.8 cm³ (below):
        // bending 1.05·611200/(628 − 0.348·137.8)/2750 = 0.402.
        {static_cast<float>(0.795 * VplRd), 0, 6.112f, "Aprovechamiento : 79%  (cortante)", 0.402, "1.05x(0/53.8 + "},
        // V = 0.9·Vpl,Rd: ρ = 0.8² = 0.64 reduces the web's part of the modulus, Aw²/(4·tw) =
        // 27.86²·0.71/4 = 137.8 cm³ (EN 1993-1-1 6.2.8(5)): 1.05·611200/(628 − 0.64·137.8)/2750
        // = 0.432, and the shear's 0.9 governs.
        {static_cast<float>(0.9 * VplRd), 0, 6.112f, "Aprovechamiento : 90%  (cortante)", 0.432,
         "1.05x(0/53.8 + 611200/(628-0.64x138)) ="},
        // Little shear: bending 1.05·611200/628/2750 = 0.372 governs.
        {1, 0, 6.112f, "Aprovechamiento : 37%  (resistencia)", 0.372, "1.05x(0/53.8 + "},
        // Beyond Vpl,Rd (ρ = 1 leaves no bending strength): the shear ratio 60/38.82 = 1.546
        // at every station, not the stress of a nil modulus (ρ = 1 gave 37 times the bending).
        {60, 0, 6.112f, "Aprovechamiento : 155%  (cortante)  NO CUMPLE", 1.546, "fy x Ved/Vpl,Rd = 2750x60/38.8"},
        // The same shear across the web (a spatial frame): 60/51.44 = 1.166.
        {1, 60, 6.112f, "Aprovechamiento : 117%  (cortante)  NO CUMPLE", 1.166, "fy x Ved/Vpl,Rd = 2750x60/51.44 =3208"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linea);
        Barra x;
        x.serie.ds.ClaseCompresion[pruebas::kTamano] = 1;
        x.Uniforme(0, 0, k.MZ);
        for (int i = 0; i < kEstaciones; ++i) {
            x.F(i, 0, kCortantePlano) = k.V;
            x.F(i, 0, kCortanteFuera) = k.Vf;
        }
        EntradaCTE e = x.Entrada();
        e.T = 1;
        auto r = std::make_unique<ResultadoCTE>();
        ComprobacionBarraCTE(e, *r);
        // The per-station values (TENSIONBARRA) carry the shear ratio as fy·V/Vpl,Rd.
        EXPECT_NEAR(r->S[10][0][kRanuraCortante] / 2750, std::max(k.V / VplRd, k.Vf / 51.44), 0.002);
        EXPECT_NEAR(r->S[10][0][0] / 2750, k.seccion, 0.002);
        const COMPSECW::Maximos m = COMPSECW::BuscaMaximos(r->S, 1, 0, 20);
        EXPECT_EQ(LineaAprovechamiento(m, *r, 2750), k.linea);
        const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
        EXPECT_EQ(t.resistencia.rfind(k.texto, 0), 0u) << t.resistencia;
        EXPECT_EQ(t.cortante.find("fuera del plano: Ved =60 t   Vpl,Rd =51.44 t   (117%)") != std::string::npos,
                  k.Vf > 0) << t.cortante;
    }
}

// Lateral-torsional buckling of a simply supported IPE 300 in S275 over 6 m under
// 1.35 × 1.6 t/m (M_Ed = 2.16·6²/8 = 9.72 t·m), unbraced over its span, C1 = 1.13. By hand:
// Mcr = C1·(π/L)·√(E·Iz·(G·It + π²·E·Iw/L²)) (EN 1993-1-1 6.3.2.2 / DB SE-A 6.3.3.2, the classical formula of a doubly symmetric I)
//     = 1.13·(π/600)·√(2.1e6·604·(807692·20.1 + π²·2.1e6·126000/600²)) = 1 021 258 kp·cm = 10.21 t·m;
// λ̄LT = √(Wpl·fy/Mcr) = √(628·2750/1021258) = 1.300; curve a (rolled I, h/b = 2.0, Table 6.4), α = 0.21:
// Φ = 0.5·(1 + 0.21·1.100 + 1.691) = 1.461, χLT = 0.470; M_b,Rd = 0.470·628·2750/1.05 = 7.73 t·m;
// M_Ed/M_b,Rd = 1.26, where the section alone gives 1.05·972000/628/2750 = 0.59.
TEST(ComprobacionBarra, VuelcoLateralDeVigaYTirante) {
    const struct {
        const char* que;
        float N;              // t
        float vuelco;         // m
        double ratioVuelco;   // M_Ed/M_b,Rd, 0: not checked
        const char* linea;
        const char* texto;    // start of the lateral-buckling line
    } casos[] = {
        {"viga", 0, 6, 1.257, "Aprovechamiento : 126%  (pandeo lateral)  NO CUMPLE",
         "Pandeo lateral :  Mcr =10.21 t\xB7m   lambda LT =1.3   chi LT =0.47   Mb,Rd =7.73 t\xB7m"},
        // In tension the bending still buckles the compressed flange: the same check.
        {"tirante", 10, 6, 1.257, "Aprovechamiento : 126%  (pandeo lateral)  NO CUMPLE", "Pandeo lateral :  Mcr =10.21"},
        // Braced along its span: the section alone, and the listing says why.
        {"arriostrada", 0, 0, 0, "Aprovechamiento : 59%  (resistencia)",
         "Pandeo lateral :  no se comprueba, barra arriostrada (sin longitud de vuelco)"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        Barra x;
        x.serie.ds.ClaseCompresion[pruebas::kTamano] = 1;
        x.b.LONGITUD = 6;
        x.b.VUELCO = k.vuelco;
        x.b.COEFICIENTEC1VUELCO = 1.13f;
        for (int i = 0; i < kEstaciones; ++i) {
            const float s = 0.3f * i;  // m
            x.F(i, 0, kAxil) = k.N;
            x.F(i, 0, kMomentoPlano) = 2.16f * s * (6 - s) / 2;
            x.F(i, 0, kCortantePlano) = 2.16f * (3 - s);
        }
        EntradaCTE e = x.Entrada();
        e.T = 1;
        auto r = std::make_unique<ResultadoCTE>();
        ComprobacionBarraCTE(e, *r);
        EXPECT_NEAR(r->S[10][0][0] / 2750, k.N > 0 ? 1.05 * (10000 / 53.8 + 972000 / 628.0) / 2750 : 0.591, 0.002);
        EXPECT_EQ(r->conVuelco, k.ratioVuelco > 0);
        EXPECT_NEAR(r->S[10][0][kRanuraVuelco] / 2750, k.ratioVuelco, 0.002);
        if (k.ratioVuelco > 0) {
            EXPECT_NEAR(r->Mcr / 1e5, 10.21, 0.01);
            EXPECT_NEAR(r->lambdaLT, 1.300, 0.001);
            EXPECT_NEAR(r->chiLT, 0.470, 0.001);
            EXPECT_EQ(r->vuelco.estacion, 10);
        }
        const COMPSECW::Maximos m = COMPSECW::BuscaMaximos(r->S, 1, 0, 20);
        EXPECT_EQ(LineaAprovechamiento(m, *r, 2750), k.linea);
        const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
        EXPECT_EQ(t.vuelco.rfind(k.texto, 0), 0u) << t.vuelco;
        EXPECT_EQ(t.comprobacionVuelco.empty(), k.ratioVuelco == 0) << t.comprobacionVuelco;
    }
}

// αZ of the weak-axis check follows the class the check gives the section under
// its N and MZ (Table B.1: 0.6 for classes 1 and 2), not the tables' class in pure
// compression for S355: an IPE 300 under 40 t and 2 t·m is class 1 or 2 in S275.
TEST(ComprobacionBarra, AlfaZDeLaClaseDeLaBarra) {
    for (int16_t tabla : {1, 3, 4}) {
        SCOPED_TRACE(tabla);
        Barra x;
        x.serie.ds.ClaseCompresion[pruebas::kTamano] = tabla;
        x.Uniforme(0, -40, 2);
        EntradaCTE e = x.Entrada();
        e.T = 1;
        e.lz = 40;
        e.ly = 120;
        auto r = std::make_unique<ResultadoCTE>();
        ComprobacionBarraCTE(e, *r);
        ASSERT_LE(r->clases.fuerte[10][0], 2);
        EXPECT_NEAR(r->kzy[0], 0.6 * r->cm.CmZ[0] * r->k.kZ[0], 1e-5);
        const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
        EXPECT_NE(t.pandeoY.find(")) + 0.6"), std::string::npos) << t.pandeoY;
    }
}

// In fire the partial factors are γM,fi = 1 (EN 1993-1-2 2.3): 10 t of tension on
// the IPE 300 at ky = 0.102 give 10000/53.8 = 185.9 kp/cm², not 1.05 times it.
TEST(ComprobacionBarra, FuegoSinCoeficienteParcial) {
    Barra x;
    x.serie.ds.ClaseCompresion[pruebas::kTamano] = 1;
    x.Uniforme(0, 10, 0);
    EntradaCTE e = x.Entrada();
    e.T = 1;
    e.fuego.enFuego = true;
    e.fuego.temperatura = 816;
    e.fuego.ky = 0.102;
    e.fuego.kE = 0.0868;
    e.fy = static_cast<float>(2750 * e.fuego.ky);
    auto r = std::make_unique<ResultadoCTE>();
    ComprobacionBarraCTE(e, *r);
    EXPECT_NEAR(r->S[10][0][0], 10000 / x.pe.A[10], 0.05);
    EXPECT_NEAR(r->VplRd, 25.67 * 2750 * 0.102 / std::sqrt(3.0) / 1000, 0.01);
    const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
    EXPECT_EQ(t.resistencia.rfind("1.00x(10000/", 0), 0u) << t.resistencia;
}

}  // namespace

namespace {

// The ratios written for the results file, station by station, on a column
// whose moment changes sign (+M at the foot, −0.75 M at the head, zero at
// station 11.43), braced about its weak axis: high at both ends (there the
// section governs; Cm = 0.4 keeps the member's bending term low), the least
// where M is nil (buckling under N alone, N/(χ·A)), the largest the bar's
// largest check. With more than three times the moment the bar fails only
// near its ends.
TEST(ComprobacionBarra, IndicesPorEstacionSiguenElMomento) {
    Barra x;
    x.serie.ds.ClaseCompresion[pruebas::kTamano] = 1;
    EntradaCTE e = x.Entrada();
    e.T = 1;
    e.lz = 500 / std::sqrt(8356 / 53.8);
    e.ly = 100 / std::sqrt(604 / 53.8);  // braced about the weak axis every metre
    auto r = std::make_unique<ResultadoCTE>();
    for (const float M : {6.0f, 20.0f}) {
        SCOPED_TRACE(M);
        for (int i = 0; i < kEstaciones; ++i) {
            x.F(i, 0, kAxil) = -40;
            x.F(i, 0, kMomentoPlano) = M * (1 - 1.75f * i / 20);
        }
        ComprobacionBarraCTE(e, *r);
        const std::array<float, kEstaciones> v = IndicesEstaciones(*r, 1, 2750);
        float mayor = 0, miembro = 0;
        for (int i = 0; i < kEstaciones; ++i) {
            mayor = std::max(mayor, v[i]);
            for (int k = 0; k < 5; ++k) miembro = std::max(miembro, r->S[i][0][k]);
        }
        EXPECT_FLOAT_EQ(mayor, miembro / 2750);
        EXPECT_FLOAT_EQ(v[0], mayor);
        EXPECT_GT(v[20], v[11]);
        EXPECT_LT(v[11], 0.5f * v[0]);
        // Without its moment the member's value (which holds Cm·k·M) would be
        // more than 1.3 times the axial part: the mid-height ratio is that part.
        const double A = x.pe.A[11], axil = 1.05 * 40000 / (std::min(r->chi.chiZ, r->chi.chiY) * A) / 2750;
        EXPECT_GT(r->S[11][0][1] / 2750, 1.3 * axil);
        EXPECT_GE(v[11], 0.99 * axil);
        EXPECT_LT(v[11], 1.3 * axil);
        if (M > 10) {
            EXPECT_GT(v[0], 1);
            EXPECT_GT(v[20], 1);
            EXPECT_LT(v[11], 1);
        }
    }
}

// A result reused after a check of three combinations holds, after a check of
// one, exactly what a new result holds: the columns the first check wrote are
// cleared, not left behind.
TEST(ComprobacionBarra, ResultadoReusadoComoNuevo) {
    Barra x;  // class worked out: the web limits and ψ of every column are written
    x.Uniforme(0, -40, 2);
    x.Uniforme(1, -80, -6);
    x.Uniforme(2, 20, 9);
    for (int i = 0; i < kEstaciones; ++i)
        for (int c = 0; c < 3; ++c) x.F(i, c, kCortantePlano) = 70.0f * c;  // ρ and a shear beyond resistance
    x.b.VUELCO = 5;
    EntradaCTE e = x.Entrada();
    e.lz = 60;
    e.ly = 120;
    e.T = 3;
    auto reusado = std::make_unique<ResultadoCTE>();
    ComprobacionBarraCTE(e, *reusado);
    ASSERT_TRUE(reusado->excedeCortante);
    ASSERT_GT(reusado->rhoMaximo, 0);
    ASSERT_NE(reusado->clases.psi[10][1], 0);
    ASSERT_NE(reusado->S[10][2][0], 0);

    e.T = 1;
    ComprobacionBarraCTE(e, *reusado);
    auto nuevo = std::make_unique<ResultadoCTE>();
    ComprobacionBarraCTE(e, *nuevo);
    const auto igual = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    EXPECT_TRUE(igual(reusado->S, nuevo->S));
    EXPECT_TRUE(igual(reusado->P, nuevo->P));
    EXPECT_TRUE(igual(reusado->clases.fuerte, nuevo->clases.fuerte));
    EXPECT_TRUE(igual(reusado->clases.debil, nuevo->clases.debil));
    EXPECT_TRUE(igual(reusado->clases.limitesAlma, nuevo->clases.limitesAlma));
    EXPECT_TRUE(igual(reusado->clases.psi, nuevo->clases.psi));
    EXPECT_TRUE(igual(reusado->kzy, nuevo->kzy));
    EXPECT_TRUE(igual(reusado->cm, nuevo->cm));
    EXPECT_TRUE(igual(reusado->k, nuevo->k));
    EXPECT_TRUE(igual(reusado->pandeoEstacion, nuevo->pandeoEstacion));
    EXPECT_EQ(reusado->chiLT, nuevo->chiLT);
    EXPECT_EQ(reusado->chi.chiZ, nuevo->chi.chiZ);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(reusado->g[k].hay, nuevo->g[k].hay);
        EXPECT_EQ(reusado->g[k].valor, nuevo->g[k].valor);
        EXPECT_EQ(reusado->g[k].combinacion, nuevo->g[k].combinacion);
        EXPECT_EQ(reusado->g[k].estacion, nuevo->g[k].estacion);
    }
    EXPECT_EQ(reusado->VEd, nuevo->VEd);
    EXPECT_EQ(reusado->rhoMaximo, nuevo->rhoMaximo);
    EXPECT_EQ(reusado->excedeCortante, nuevo->excedeCortante);
    EXPECT_FALSE(reusado->excedeCortante);
}

// IPE 200 (catalogue): h 200, b 100, tw 5.6, tf 8.5, r 12 mm; A 28.5 cm², Iz 1943, Iy 142 cm⁴,
// Wz 194, Wy 28.5, Wpl,z 221, Wpl,y 44.6 cm³, It 6.98 cm⁴, Iw 12990 cm⁶; class 1 in compression in S275.
pruebas::Series SerieIPE200() {
    pruebas::Series s;
    auto& cp = s.cp;
    auto& ds = s.ds;
    const int t = pruebas::kTamano;
    cp.Area[t] = 28.5f; cp.InerciaZ[t] = 1943; cp.ModuloZ[t] = 194; cp.InerciaY[t] = 142; cp.ModuloY[t] = 28.5f;
    cp.Ancho[t] = 100; cp.Canto[t] = 200; cp.EspesorAlmaTabla[t] = 5.6f; cp.InerciaTorsion[t] = 6.98f;
    cp.NumeroTamanos = 5;
    ds.TipoSeccion = 1;
    ds.NumeroPerfiles = 1;
    ds.ClaseCompresion[t] = 1;
    ds.CantoTotal[t] = 200; ds.AnchoAla[t] = 100; ds.EspesorAla[t] = 8.5f; ds.AlturaLibreAlma[t] = 183;
    ds.EspesorAlma[t] = 5.6f; ds.RadioAcuerdo[t] = 12; ds.ModuloPlasticoZ[t] = 221; ds.ModuloPlasticoY[t] = 44.6f;
    ds.ModuloAlabeo[t] = 12990; ds.InerciaTorsionSerie[t] = 6.98f;
    return s;
}

// A bar typed as a beam that carries compression is checked for flexural buckling
// as any other bar (DB SE-A 6.3.2, 6.3.4): a pinned IPE 200 strut of 4 m in S275
// (fy 2750, E 2.1e6 kp/cm²). Where the program chooses β, or none was given, β = 1;
// a β the user gave stays. By hand, λ̄ = (β·L/i)/(π·√(E/fy)) = (β·L/i)/86.81:
// strong axis i 8.257 cm, λ 48.44, λ̄ 0.558, curve a (rolled I, h/b 2): χ 0.9052;
// weak axis i 2.232 cm, λ 179.2, λ̄ 2.064, curve b: Φ = 0.5·(1 + 0.34·1.864 + 2.064²)
// = 2.947, χ 0.1980; with βy 0.5: λ 89.6, λ̄ 1.032, χ 0.5768.
// N = 10 t: N/N_b,Rd = 1.05·10000/(χ·28.5)/2750 = 0.148 (strong), 0.677 (weak).
// N = 5 t with 2 t·m uniform about the strong axis (Cm 1, Annex B, class 1):
// n = 5/(0.9052·74.64) = 0.0740, kyy = 1 + (0.558 − 0.2)·0.0740 = 1.0265, kzy = 0.6·kyy;
// M/Wpl = 200000/221 = 905.0 kp/cm²: strong 1.05·(193.8 + 1.0265·905.0)/2750 = 0.4287,
// weak 1.05·(886.2 + 0.6·1.0265·905.0)/2750 = 0.5512.
// In tension the beam keeps the section check alone: 1.05·(10000/28.5 + 905.0)/2750 = 0.4795.
TEST(ComprobacionBarra, VigaComprimidaPandeaComoCualquierBarra) {
    const struct {
        const char* que;
        int16_t clase;
        bool elige;
        float PEX, PEY;
        float N, MZ;                     // t, t·m
        double cz, cy;                   // β the check takes
        double pandeoZ, pandeoY;         // ratios of the buckling checks, 0: none
        double seccion;                  // ratio of the section check
    } casos[] = {
        {"el programa elige (PEX de antes 2)", 2, true, 2, 2, -10, 0, 1, 1, 0.1480, 0.6767, 1.05 * 10000 / 28.5 / 2750},
        {"sin coeficientes", 2, false, 0, 0, -10, 0, 1, 1, 0.1480, 0.6767, 1.05 * 10000 / 28.5 / 2750},
        {"coeficientes propios", 2, false, 1, 0.5f, -10, 0, 1, 0.5, 0.1480, 0.2323, 1.05 * 10000 / 28.5 / 2750},
        {"compresión y flexión", 2, true, 1, 1, -5, 2, 1, 1, 0.4287, 0.5512, 0.4125},
        {"traccionada", 2, false, 0, 0, 10, 2, 0, 0, 0, 0, 0.4795},
        // A column keeps the factors its stage gave it, 0 included.
        {"pilar", 1, false, 1, 0.5f, -10, 0, 1, 0.5, 0.1480, 0.2323, 1.05 * 10000 / 28.5 / 2750},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        Barra x;
        x.serie = SerieIPE200();
        x.b.LONGITUD = 4;
        x.pe = IMTE::CalculoCaracteristicasPerfil(x.b, x.serie.cp, x.serie.ds);
        x.Uniforme(0, k.N, k.MZ);
        // The bar as the stage prepared it: β as typed, λ = 100·β·L/i.
        COMPSECW::BarraComprobada v;
        v.b = x.b;
        v.b.CLASE = k.clase;
        v.b.ELIGEPANDEOZ = v.b.ELIGEPANDEOY = k.elige;
        v.b.PEX = k.PEX;
        v.b.PEY = k.PEY;
        v.viga = k.clase == 2;
        v.cp = x.serie.cp;
        v.ds = x.serie.ds;
        v.s = pruebas::kTamano;
        v.L = 4;
        v.menorAxil = std::min(k.N, 0.0f);
        v.iz = std::sqrt(1943 / 28.5);
        v.iy = std::sqrt(142 / 28.5);
        v.cz = k.PEX;
        v.cy = k.PEY;
        v.lz = 100 * v.cz * v.L / v.iz;
        v.ly = 100 * v.cy * v.L / v.iy;
        PandeoDeViga(v);
        EXPECT_DOUBLE_EQ(v.cz, k.cz);
        EXPECT_DOUBLE_EQ(v.cy, k.cy);
        EXPECT_NEAR(v.lz, 48.44 * k.cz, 0.01);
        EXPECT_NEAR(v.ly, 179.20 * k.cy, 0.01);

        EntradaCTE e = x.Entrada();
        e.b = &v.b;
        e.T = 1;
        e.lz = v.lz;
        e.ly = v.ly;
        auto r = std::make_unique<ResultadoCTE>();
        ComprobacionBarraCTE(e, *r);
        EXPECT_NEAR(r->S[10][0][1] / 2750, k.pandeoZ, 5e-4);
        EXPECT_NEAR(r->S[10][0][2] / 2750, k.pandeoY, 5e-4);
        EXPECT_EQ(r->g[1].hay, k.N < 0);
        EXPECT_NEAR(r->S[10][0][0] / 2750, k.seccion, 5e-4);
        if (k.N < 0) {
            EXPECT_NEAR(r->chi.chiZ, 0.9052, 1e-4);
            EXPECT_NEAR(r->chi.chiY, k.cy == 1 ? 0.1980 : 0.5768, 1e-4);
        }
    }
}

// A single section whose least radius is below both axis radii (an angle) buckles
// about it: a compressed beam without factors takes β = 1 on that radius, 400/1.5 = 266.7.
TEST(ComprobacionBarra, VigaComprimidaDeEjesGiradosPandeaConElRadioMinimo) {
    COMPSECW::BarraComprobada v;
    v.viga = true;
    v.cp = SerieIPE200().cp;
    v.ds = SerieIPE200().ds;
    v.s = pruebas::kTamano;
    v.cp.RadioGiroMinimo[v.s] = 1.5f;
    v.L = 4;
    v.menorAxil = -1;
    v.iz = 8.257;
    v.iy = 2.232;
    PandeoDeViga(v);
    EXPECT_NEAR(v.lz, 266.67, 0.01);
    EXPECT_NEAR(v.ly, 266.67, 0.01);
    EXPECT_EQ(v.lambda, 267);
}

}  // namespace

namespace {

// SHS 200×200×10 hot-finished (EN 10210-2: A 74.9 cm², I 4471 cm⁴, Wel 447 cm³,
// Wpl 531 cm³, It 7154 cm⁴; corners 1.5t outside, t inside), class 1 in S275.
// `radio` the outer corner radius (0: a series that does not give it).
pruebas::Series SerieTubo200x10(float radio) {
    pruebas::Series s;
    auto& cp = s.cp;
    auto& ds = s.ds;
    const int t = pruebas::kTamano;
    cp.Area[t] = 74.9f; cp.InerciaZ[t] = cp.InerciaY[t] = 4471; cp.ModuloZ[t] = cp.ModuloY[t] = 447;
    cp.Ancho[t] = cp.Canto[t] = 200; cp.EspesorAlmaTabla[t] = 10; cp.InerciaTorsion[t] = 7154;
    cp.NumeroTamanos = 5;
    ds.TipoSeccion = 3;
    ds.NumeroPerfiles = 1;
    ds.CantoTotal[t] = ds.AnchoAla[t] = 200; ds.EspesorAla[t] = ds.EspesorAlma[t] = 10; ds.RadioAcuerdo[t] = radio;
    ds.AlturaLibreAlma[t] = 180; ds.ModuloPlasticoZ[t] = ds.ModuloPlasticoY[t] = 531;
    ds.ClaseCompresion[t] = ds.ClaseFlexionZ[t] = ds.ClaseFlexionY[t] = 1;
    ds.InerciaTorsionSerie[t] = 7154;
    return s;
}

// τRd = fy/(√3·γM0) with fy 2750 kp/cm².
const double kTauRd = 2750 / (std::sqrt(3.0) * 1.05);

}  // namespace

// Wt of St Venant torsion (DB SE-A 6.2.7). SHS 200×10: the mid-line of its walls
// encloses Am = (200 − 10)² = 36100 mm² = 361 cm² with square corners, Wt = 2·Am·t =
// 722 cm³; with the rolled corners (mid-line radius (15 + 10)/2 = 12.5 mm) Am =
// 36100 − (4 − π)·12.5² = 35965.9 mm², Wt = 719.3 cm³ (EN 10210-2's Ap). A cold-formed
// tube of outer radius 25 mm: Rc = 25 − 5 = 20 mm, Am = 36100 − (4 − π)·400 = 35756.6 mm².
// IPE 300, open: Wt = It/tmax = 20.1/1.07 = 18.79 cm³. CHS 168.3×8, at its outer fibre:
// It = π·(16.83⁴ − 15.23⁴)/32 = 2594.6 cm⁴, Wt = 2·It/D = 308.3 cm³.
TEST(Torsion, ModuloDeTorsionDeCadaSeccion) {
    const struct {
        const char* seccion;
        pruebas::Series serie;
        double Wt;
        bool cerrada, abierta;
    } casos[] = {
        {"tubo sin radio", SerieTubo200x10(0), 722.0, true, false},
        {"tubo laminado", SerieTubo200x10(15), 2 * 359.659, true, false},
        {"tubo conformado",
         [] {
             auto s = SerieTubo200x10(25);
             s.ds.TipoSeccion = 4;
             return s;
         }(),
         2 * 357.566, true, false},
        {"IPE 300", pruebas::SerieIPE300(), 20.1 / 1.07, false, true},
        {"tubo circular",
         [] {
             pruebas::Series s;
             s.ds.TipoSeccion = 8;
             s.ds.NumeroPerfiles = 1;
             s.ds.CantoTotal[pruebas::kTamano] = s.ds.AnchoAla[pruebas::kTamano] = 168.3f;
             s.ds.EspesorAla[pruebas::kTamano] = s.ds.EspesorAlma[pruebas::kTamano] = 8;
             return s;
         }(),
         308.33, true, false},
        // A series without its plates: nothing to check torsion with.
        {"sin datos", pruebas::Series{}, 0, false, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.seccion);
        const SeccionTorsion t = ModuloTorsion(k.serie.cp, k.serie.ds, pruebas::kTamano);
        EXPECT_NEAR(t.Wt, k.Wt, 0.001 * k.Wt + 1e-9);
        EXPECT_EQ(t.cerrada, k.cerrada);
        EXPECT_EQ(t.abierta, k.abierta);
    }
    EXPECT_NEAR(ModuloTorsion(SerieTubo200x10(0).cp, SerieTubo200x10(0).ds, pruebas::kTamano).Am, 361.0, 1e-3);
}

// The share of shear with torsion is 1 exactly where VEd = Vpl,T,Rd, and grows in
// proportion to the loads: at the loads divided by the share, VEd meets Vpl,T,Rd
// (found here by bisection on the load factor, EN 1993-1-1 6.2.7(9)).
TEST(Torsion, CortanteConTorsionEsLaParteQueAgotaLaSeccion) {
    const struct {
        double a, uT;  // VEd/Vpl,Rd, τt,Ed/τRd
        bool abierta;
    } casos[] = {{0.2576, 0.352, true}, {0.2146, 1.113, false}, {0.5, 0.2, false}, {0.9, 0.05, true}, {0, 0.6, true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << k.a << " " << k.uT << " " << k.abierta);
        const auto agota = [&](double lambda) {  // VEd − Vpl,T,Rd at λ times the loads, per Vpl,Rd
            const double uT = lambda * k.uT;
            const double VplT = k.abierta ? std::sqrt(std::max(0.0, 1 - uT / 1.25)) : std::max(0.0, 1 - uT);
            return k.a > 0 ? lambda * k.a - VplT : -VplT;
        };
        double lo = 0, hi = 100;
        for (int i = 0; i < 200; ++i) (agota(0.5 * (lo + hi)) < 0 ? lo : hi) = 0.5 * (lo + hi);
        EXPECT_NEAR(UsoCortanteTorsion(k.a, k.uT, k.abierta), 1 / lo, 1e-9);
    }
    // IPE 300 under 0.1 t·m and 10 t: Vpl,T,Rd = √(1 − 0.352/1.25)·38.82 = 32.90 t.
    EXPECT_NEAR(FactorCortanteTorsion(0.352, true) * 38.82, 32.90, 0.01);
    EXPECT_EQ(FactorCortanteTorsion(1.113, false), 0);
}

// A plan cantilever SHS 200×10 of 0.5 m twisted through a 1 m arm by 9 t × 1.35: T =
// 12.15 t·m, V = 12.15 t, M = 6.075 t·m at the root. τt = 1 215 000/(2·361·1.0) =
// 1683 kp/cm² against τRd = 1512: 1.113, failing. Vpl,Rd = 37.45·1512/1000 = 56.63 t,
// and the torsion leaves none: Vpl,T,Rd = (1 − 1.113)·Vpl,Rd < 0; the share of shear
// with torsion 12.15/56.63 + 1.113 = 1.328 governs, above the torsion alone.
// With the rolled corners τt = 1 215 000/719.3 = 1689, 1.117.
// In a space frame of such tubes, a beam twisted by 1.574 t·m and no shear: τt =
// 157 400/722 = 218.0 kp/cm², 0.144, which governs. An IPE 300 under 0.1 t·m:
// τt = 10 000/18.79 = 532.3 kp/cm², 0.352.
TEST(Torsion, VoladizoEnPlantaYVigaDeTubo) {
    const struct {
        const char* que;
        pruebas::Series serie;
        float T, V, M;        // t·m, t, t·m at the root
        double torsion;       // τt,Ed/τRd
        double cortante;      // share of shear with torsion
        const char* linea;
        const char* texto;    // in the torsion line
    } casos[] = {
        {"voladizo", SerieTubo200x10(0), 12.15f, 12.15f, 6.075f, 1.1129, 1.3275,
         "Aprovechamiento : 133%  (cortante con torsi\xF3n)  NO CUMPLE",
         "Wt = 2xAmxt = 2x361x1 =722 cm3   tau t =1683 kp/cm2   fy/(1.73x1.05) =1512 kp/cm2   (112%)"},
        {"voladizo con esquinas", SerieTubo200x10(15), 12.15f, 12.15f, 6.075f, 1.1171, 1.3317,
         "Aprovechamiento : 134%  (cortante con torsi\xF3n)  NO CUMPLE", "tau t =1689 kp/cm2"},
        {"viga de tubo", SerieTubo200x10(0), 1.574f, 0, 0, 0.1442, 0.1442, "Aprovechamiento : 14%  (torsi\xF3n)",
         "Torsi\xF3n : Ted =1.574 t\xB7m   Wt"},
        {"IPE 300", pruebas::SerieIPE300(), 0.1f, 0, 0, 0.3520, 0.3520 / 1.25, "Aprovechamiento : 35%  (torsi\xF3n)",
         "Wt = It/tmax = 20.1/1.07 =19 cm3   tau t =532 kp/cm2"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.que);
        Barra x;
        x.serie = k.serie;
        x.b.LONGITUD = 0.5;
        x.pe = IMTE::CalculoCaracteristicasPerfil(x.b, x.serie.cp, x.serie.ds);
        for (int i = 0; i < kEstaciones; ++i) {
            x.F(i, 0, kTorsor) = k.T;
            x.F(i, 0, kCortantePlano) = k.V;
            x.F(i, 0, kMomentoPlano) = k.M * (1 - i / 20.0f);
        }
        EntradaCTE e = x.Entrada();
        e.T = 1;
        auto r = std::make_unique<ResultadoCTE>();
        ComprobacionBarraCTE(e, *r);
        EXPECT_NEAR(r->usoTorsion, k.torsion, 5e-4);
        EXPECT_NEAR(r->S[0][0][kRanuraTorsion] / 2750, k.torsion, 5e-4);
        EXPECT_NEAR(r->S[0][0][kRanuraCortante] / 2750, k.cortante, 5e-4);
        EXPECT_NEAR(r->tauRd, kTauRd, 0.01);
        EXPECT_EQ(r->excedeCortante, k.cortante > 1);
        const COMPSECW::Maximos m = COMPSECW::BuscaMaximos(r->S, 1, 0, 20, kRanurasCTE);
        EXPECT_EQ(LineaAprovechamiento(m, *r, 2750), k.linea);
        // The stations' ratios (TENSIONBARRA) hold the governing one.
        const auto v = IndicesEstaciones(*r, 1, 2750);
        EXPECT_NEAR(*std::max_element(v.begin(), v.end()), std::max(k.torsion, k.cortante), 5e-4);
        const TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
        EXPECT_NE(t.torsion.find(k.texto), std::string::npos) << t.torsion;
        EXPECT_FALSE(t.situacionTorsion.empty());
        EXPECT_NE(t.cortanteTorsion.find("Cortante con torsi\xF3n"), std::string::npos) << t.cortanteTorsion;
    }
}

// A bar without torsion keeps its numbers and lines; a series without its plates
// says that the torsion it carries is not checked.
TEST(Torsion, SinTorsionNadaCambiaYSinDatosSeDice) {
    Barra x;
    x.serie.ds.ClaseCompresion[pruebas::kTamano] = 1;
    x.Uniforme(0, -20, 5);
    EntradaCTE e = x.Entrada();
    e.T = 1;
    auto r = std::make_unique<ResultadoCTE>();
    ComprobacionBarraCTE(e, *r);
    EXPECT_EQ(r->usoTorsion, 0);
    EXPECT_EQ(r->S[10][0][kRanuraTorsion], 0);
    TextosCTE t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
    EXPECT_TRUE(t.torsion.empty());
    EXPECT_TRUE(t.cortanteTorsion.empty());

    // The twist of a frame's sway, 0.001 t·m: τt = 100/18.79 = 5.3 kp/cm², 0.35 % of τRd,
    // is checked but not listed.
    for (int i = 0; i < kEstaciones; ++i) x.F(i, 0, kTorsor) = 0.001f;
    ComprobacionBarraCTE(e, *r);
    EXPECT_NEAR(r->usoTorsion, 100 / (20.1 / 1.07) / kTauRd, 1e-5);
    t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
    EXPECT_TRUE(t.torsion.empty()) << t.torsion;
    EXPECT_TRUE(t.cortanteTorsion.empty()) << t.cortanteTorsion;
    EXPECT_EQ(LineaAprovechamiento(COMPSECW::BuscaMaximos(r->S, 1, 0, 20, kRanurasCTE), *r, 2750).find("torsi"),
              std::string::npos);

    x.serie.ds.TipoSeccion = 99;  // a shape the check has no torsion modulus for
    for (int i = 0; i < kEstaciones; ++i) x.F(i, 0, kTorsor) = 0.5f;
    ComprobacionBarraCTE(e, *r);
    t = TextosComprobacionCTE(e, *r, UnidadesTexto{});
    EXPECT_EQ(t.torsion, "Torsi\xF3n : Ted =0.5 t\xB7m sin comprobar: la serie no da las paredes ni el m\xF3" "dulo de "
                         "torsi\xF3n de su secci\xF3n");
}
