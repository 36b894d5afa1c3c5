// Base plates: the worked cases by hand and against the codes, the support
// forces in both calculation modes, the pin, the formula texts, the check of
// chosen and given plates and the record fields.
#include "engine/foundations/PLACMET1.h"
#include "engine/foundations/PLACMET2_Placas.h"
#include "engine/comun/COMMESUP.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace motor;
using namespace motor::PLACMET1;

// ---------------------------------------------------------------- worked cases

// A rigid, centred plate B 0.40 × L 0.60 m under a column 200 mm deep.
GeometriaPlaca Placa(float a) { return GeometriaPlaca{0.40f, 0.60f, 200, a, 1.5f, 0, false, 0}; }

TEST(PlacaCasosResueltos, ApoyoSobreElHormigon) {
    struct Caso {
        const char* que;
        float N, Mz, a;
        float sigma, T;  // t/m², t of one anchor row
    };
    const Caso casos[] = {
        // σ = |N|/A ± 6M/(BL²) = 250 ± 125.
        {"compresión total", -60, 3, 0.06f, 375, 0},
        // e = 0.133 between L/6 and L/4: σ = 2|N|/(3B(L/2 − e)).
        {"bloque triangular", -60, 8, 0.06f, 600, 0},
        // e = 0.5 > L/4: C − T = 20, C·0.225 + T·0.24 = 10 give C = 31.83, T = 11.83; σ = 4C/(B·L)·… = 530.5.
        {"anclajes traccionados", -20, 10, 0.06f, 530.5f, 11.83f},
        // Uplift: T = N/2 + M/(L − 2a) = 2.5 + 4.17, σ = 4M/(B·L·(0.875L − a)).
        {"levantamiento", 5, 2, 0.06f, 71.7f, 6.67f},
    };
    for (const Caso& c : casos) {
        const AnalisisCombinacion r = AnalizaCombinacion(Placa(c.a), Esfuerzos{c.N, 0, 0, c.Mz, 0});
        EXPECT_NEAR(r.sigma, c.sigma, 0.06f) << c.que;
        EXPECT_NEAR(r.T, c.T, 0.01f) << c.que;
    }
    // The equilibrium of the anchor case: C = T + 20 and C·(L/2 − L/8 ... ) about the centre.
    const AnalisisCombinacion r = AnalizaCombinacion(Placa(0.06f), Esfuerzos{-20, 0, 0, 10, 0});
    const float C = r.T + 20;
    EXPECT_NEAR(C * 0.225f + r.T * 0.24f, 10, 0.01f);
}

TEST(PlacaCasosResueltos, EspesorAnclajeYPasadorContraLasNormas) {
    // Plate thickness t = v·√(3σ/fy) (EN 1993-1-8 6.2.5(4)): v 10 cm, σ 37.5 kp/cm², fy 2600.
    const DatosProyecto ea95 = DatosDeProyecto(2600, false, 250, true);
    const DatosProyecto cte = DatosDeProyecto(2600, true, 250, true);
    const float M = CalculoMomentoLimitePlaca(0, false, true, 10, 375, 0, 2);
    EXPECT_NEAR(std::sqrt(6 * M / ea95.Fyd(1.5f)), 2.08f, 0.005f);
    EXPECT_NEAR(std::sqrt(6 * M / cte.Fyd(1.5f)), 2.13f, 0.005f);  // with γM0 = 1.05
    // Bond of plain bars 0.36·√fck/γc and the concrete's bearing 9·fck.
    EXPECT_NEAR(ea95.tauB, 12.02f, 0.01f);
    EXPECT_FLOAT_EQ(ea95.sigmaAdm, 2250);
    // Anchorage of 5 t on a bar of 2.0 cm: l = 0.7·T/(π·d·τb) = 46.4 cm, at least 15 d = 30 cm.
    float maxima = 0;
    const Anclaje l = LongitudAnclaje(5, ea95.tauB, 2600, 2.0f, 2.75f, maxima);
    EXPECT_FLOAT_EQ(l.minima, 30);
    EXPECT_NEAR(maxima, 46.4f, 0.06f);
    // The pin of N = −20 t, Vx = 4 t on a column 200 mm wide: F_p = 2·√(10² + 2²) = 20.40 t.
    const float Fp = FuerzaPasador({Esfuerzos{-20, 4, 0, 0, 0}}, 200);
    EXPECT_NEAR(Fp, 20.40f, 0.005f);
    const auto& t = ea95.tablas;
    const PLACMET2::ResultadoArticulada p = PLACMET2::CalculaPlacaArticulada(
        Fp / 2, 2600, std::vector<float>(t.diametros.begin() + 1, t.diametros.end()),
        std::vector<float>(t.espesores.begin() + 1, t.espesores.end()), 0);
    ASSERT_TRUE(p.encontrada);
    EXPECT_FLOAT_EQ(p.d, 3.0f);
    EXPECT_FLOAT_EQ(p.r, 0.7f);
    EXPECT_FLOAT_EQ(p.s, 1.2f);
    EXPECT_NEAR(p.x, 0.874f, 0.001f);
    EXPECT_NE(p.textos[0].find("=11232 kp."), std::string::npos) << p.textos[0];
    EXPECT_NE(p.textos[1].find("=13104 kp."), std::string::npos) << p.textos[1];
    EXPECT_EQ(p.textos[2].substr(p.textos[2].size() - 9), "= .87 < 1") << p.textos[2];
    // The same pin in the second unit system: found, with no texts.
    const PLACMET2::ResultadoArticulada q = PLACMET2::CalculaPlacaArticulada(
        Fp / 2, 2600, std::vector<float>(t.diametros.begin() + 1, t.diametros.end()),
        std::vector<float>(t.espesores.begin() + 1, t.espesores.end()), 1);
    EXPECT_TRUE(q.encontrada);
    EXPECT_TRUE(q.textos[0].empty() && q.textos[1].empty() && q.textos[2].empty());
}

TEST(PlacaCasosResueltos, ResistenciaDeCalculoDelAcero) {
    // DB SE-A table 4.1 for S275 (kp/cm²): t ≤ 16 mm 2750, 16 < t ≤ 40 mm 2650,
    // 40 < t ≤ 63 mm 2550; in the code modes over γM0 = 1.05 (2750/1.05 = 2619,
    // 2650/1.05 = 2524, 2550/1.05 = 2429); the EA-95 mode keeps the table values.
    struct Caso {
        float t;  // cm
        float ea95, cte;
    } casos[] = {
        {1.5f, 2750, 2619.05f}, {1.6f, 2750, 2619.05f}, {2.2f, 2650, 2523.81f}, {2.5f, 2650, 2523.81f},
        {4.0f, 2650, 2523.81f}, {4.5f, 2550, 2428.57f},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.t);
        EXPECT_NEAR(DatosDeProyecto(2750, false, 250, false).Fyd(k.t), k.ea95, 0.01f);
        EXPECT_NEAR(DatosDeProyecto(2750, true, 250, false).Fyd(k.t), k.cte, 0.01f);
    }
    EXPECT_FLOAT_EQ(DatosDeProyecto(0, false, 250, false).fy, 2600);
}

// ---------------------------------------------------------------- support forces

// Reactions of two load cases: slot 0 gravity (up 10 t), slot 1 wind (horizontal H, moment).
TablaComponentes Reacciones(float H) {
    TablaComponentes F{};
    F[1][0] = 10;
    F[0][1] = H;
    F[5][1] = 0;  // a pin carries no moment
    return F;
}

TEST(EsfuerzosPlaca, RanurasDeHipotesisYDeCombinaciones) {
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1.35f;
    t.COEFICIENTES[1][0] = 1.5f;
    t.COEFICIENTES[0][1] = 0.8f;
    t.COEFICIENTES[1][1] = 1.5f;
    TablaComponentes F = Reacciones(2);
    F[5][1] = 3;
    // Mode 0: load case k sits in slot k − 1 and enters with its coefficient.
    const auto e = FormaEsfuerzos(F, t, 2, 2, false, {});
    ASSERT_EQ(e.size(), 2u);
    EXPECT_FLOAT_EQ(e[0].N, -13.5f);
    EXPECT_FLOAT_EQ(e[0].Vx, 3);
    EXPECT_FLOAT_EQ(e[0].Mz, 4.5f);
    EXPECT_FLOAT_EQ(e[1].N, -8);
    // Results per combination: combination c is slot c, coefficient 1.
    TablaComponentes G{};
    for (int c = 0; c < 3; ++c) G[1][c] = static_cast<float>(10 * (c + 1));
    const auto p = FormaEsfuerzos(G, t, 2, 3, true, {});
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FLOAT_EQ(p[0].N, -10);
    EXPECT_FLOAT_EQ(p[2].N, -30);
}

TEST(EsfuerzosPlaca, PalancaDelPasadorConSuSignoYPlacaDesplazada) {
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1;
    t.COEFICIENTES[1][0] = 1;
    ParametrosEsfuerzos p;
    p.palanca = 0.105f;
    // Opposite winds give opposite moments at the plate: M = −e·H, whatever the (zero) pin moment.
    const float izquierda = FormaEsfuerzos(Reacciones(4), t, 2, 1, false, p)[0].Mz;
    const float derecha = FormaEsfuerzos(Reacciones(-4), t, 2, 1, false, p)[0].Mz;
    EXPECT_FLOAT_EQ(izquierda, -0.42f);
    EXPECT_FLOAT_EQ(derecha, 0.42f);
    // A shear out of the plane raises Mx with the same lever.
    TablaComponentes F = Reacciones(0);
    F[2][1] = 2;
    EXPECT_FLOAT_EQ(FormaEsfuerzos(F, t, 2, 1, false, p)[0].Mx, 0.21f);
    // A plate displaced +1: N = −10 t, L = 0.8 m, h_c = 200 mm add −10·(0.4 − 0.2) = −2 t·m.
    ParametrosEsfuerzos d;
    d.desplaza = 1;
    d.L = 0.8f;
    d.hc = 200;
    EXPECT_FLOAT_EQ(FormaEsfuerzos(Reacciones(0), t, 2, 1, false, d)[0].Mz, -2);
    // Out of the pin's plane: strictly above 0.5.
    EXPECT_FALSE(FueraDePlano({Esfuerzos{-1, 0, 0.5f, 0, 0.5f}}));
    EXPECT_TRUE(FueraDePlano({Esfuerzos{-1, 0, 0, 0, -0.51f}}));
    EXPECT_THROW(FuerzaPasador({Esfuerzos{-1, 0, 0, 0, 0}}, 0), NoCalculable);
}

// The shear Vz at the pin, e = 0.1 m over the plate, raises each load case's Mx by
// e·|Vz| with the case's own sign, + for a moment of exactly 0; statics (Mx + e·Vz)
// would lessen it where Vz turns against the moment. Mz keeps statics (Mz − e·Vx).
TEST(EsfuerzosPlaca, PalancaDelPasadorEnMxConElSignoDeCadaHipotesis) {
    struct Caso {
        float Mx, Vz, k;
        float esperado, estatica;
    };
    const Caso casos[] = {
        {1, -2, 1, 1.2f, 0.8f},        // statics would lessen it: 1 − 0.2
        {1, 2, 1, 1.2f, 1.2f},         // statics agrees
        {-1, 2, 1, -1.2f, -0.8f},      // a negative moment grows negative
        {-1, -2, 1, -1.2f, -1.2f},
        {0, -2, 1, 0.2f, -0.2f},       // a moment of 0 counts as positive
        {0, 2, 1.5f, 0.3f, 0.3f},      // with the coefficient: 1.5·(0 + 0.2)
        {-2, -3, 1.35f, -3.105f, -3.105f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("Mx = " + std::to_string(c.Mx) + ", Vz = " + std::to_string(c.Vz));
        TablaCombinaciones t{};
        t.COEFICIENTES[0][0] = c.k;
        TablaComponentes F{};
        F[1][0] = 10;
        F[3][0] = c.Mx;
        F[2][0] = c.Vz;
        ParametrosEsfuerzos p;
        p.palanca = 0.1f;
        const Esfuerzos e = FormaEsfuerzos(F, t, 1, 1, false, p)[0];
        EXPECT_NEAR(e.Mx, c.esperado, 1e-6f);
        EXPECT_NEAR(c.k * (c.Mx + 0.1f * c.Vz), c.estatica, 1e-6f);
        EXPECT_FLOAT_EQ(e.Vz, c.k * c.Vz);
        // Results per combination take the same rule with coefficient 1.
        EXPECT_NEAR(FormaEsfuerzos(F, t, 1, 1, true, p)[0].Mx, c.esperado / c.k, 1e-6f);
    }
    {
        // Two cases of opposite moments, e = 0.1 m: the rule case by case gives
        // 1.35·(1 + 0.1) + 1.5·(−0.5 − 0.1) = 0.585; statics of the combination gives
        // 1.35 − 0.75 + 0.1·(1.35 + 1.5) = 0.885, and the larger holds.
        TablaCombinaciones t{};
        t.COEFICIENTES[0][0] = 1.35f;
        t.COEFICIENTES[1][0] = 1.5f;
        TablaComponentes F{};
        F[3][0] = 1, F[2][0] = 1;
        F[3][1] = -0.5f, F[2][1] = 1;
        ParametrosEsfuerzos p;
        p.palanca = 0.1f;
        EXPECT_NEAR(FormaEsfuerzos(F, t, 2, 1, false, p)[0].Mx, 0.885f, 1e-5f);
    }
    // In the plane of the plate statics stays, whatever the sign of the case's moment.
    TablaCombinaciones t{};
    t.COEFICIENTES[0][0] = 1;
    TablaComponentes F{};
    F[5][0] = 1;
    F[0][0] = -2;
    ParametrosEsfuerzos p;
    p.palanca = 0.1f;
    EXPECT_FLOAT_EQ(FormaEsfuerzos(F, t, 1, 1, false, p)[0].Mz, 1.2f);
    F[0][0] = 2;
    EXPECT_FLOAT_EQ(FormaEsfuerzos(F, t, 1, 1, false, p)[0].Mz, 0.8f);
}

TEST(EsfuerzosPlaca, EnvolventeDeGrupoConSuMayorTraccion) {
    EnvolventeGrupo g;
    g.Acumula({Esfuerzos{-30, 0, 0, 2, 0}, Esfuerzos{-5, 0, 0, -6, 0.1f}});
    g.Acumula({Esfuerzos{4, 0, 0, 1.5f, 0}, Esfuerzos{-10, 0, 0, 6, 0}});  // equal |Mz|: the first stays
    const auto c = g.Combinaciones();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FLOAT_EQ(c[0].Mz, -6);
    EXPECT_FLOAT_EQ(c[0].N, -5);
    EXPECT_FLOAT_EQ(c[1].N, -30);
    EXPECT_FLOAT_EQ(c[2].N, 4);
    EXPECT_FLOAT_EQ(c[2].Mz, 1.5f);
    // A group that never lifts gets a neutral third combination.
    EnvolventeGrupo h;
    h.Acumula({Esfuerzos{-30, 0, 0, 2, 0}});
    EXPECT_FLOAT_EQ(h.Combinaciones()[2].N, -1);
}

// ---------------------------------------------------------------- plate moment and texts

TEST(MomentoPlaca, VoladizoAnclajesYGeometriasNoCalculables) {
    // Cantilever v²/2·σ: 10²/2·37.5.
    EXPECT_FLOAT_EQ(CalculoMomentoLimitePlaca(0, false, false, 10, 375, 0, 2), 1875);
    // A pinned plate without stiffeners is not exempt: its cantilever bends it too.
    EXPECT_GT(CalculoMomentoLimitePlaca(0, true, false, 10, 375, 200, 2), 0);
    // The anchor moment 1000·T1/(3.5 − 1.5·d/v) governs a small bearing.
    EXPECT_FLOAT_EQ(CalculoMomentoLimitePlaca(2, false, false, 10, 1, 0, 2), 1000 * 2 / (3.5f - 0.3f));
    EXPECT_FLOAT_EQ(CalculoMomentoLimitePlaca(2, false, true, 10, 1, 0, 2), 5);  // API: left out
    // An overhang of 1.5·d/3.5 or less leaves no lever for the anchors: not computable.
    EXPECT_THROW(CalculoMomentoLimitePlaca(2, false, false, 1.5f * 2 / 3.5f, 100, 0, 2), NoCalculable);
    EXPECT_THROW(CalculoMomentoLimitePlaca(2, false, false, 0.5f, 100, 0, 2), NoCalculable);
    EXPECT_NO_THROW(CalculoMomentoLimitePlaca(0, false, false, 0.5f, 100, 0, 2));
    // A bar without diameter or a bond of zero is a fault of the run, reported under the routine's name.
    float maxima = 0;
    try {
        LongitudAnclaje(1, 0, 2600, 2, 2.75f, maxima);
        ADD_FAILURE() << "sin error";
    } catch (const ErrorMotor& x) {
        EXPECT_EQ(x.modulo, "LongitudAnclaje");
    }
    EXPECT_THROW(AnalizaCombinacion(GeometriaPlaca{0.4f, 0.1f, 200, 0.06f, 4, 0, false, 0}, Esfuerzos{-1, 0, 0, 1, 0}),
                 NoCalculable);
}

// The value of a listed formula: numbers (".5"), + − x / ^, brackets, and a bracket right after a
// number multiplying it ("40(0.875x40-6)").
class Formula {
public:
    explicit Formula(std::string t) : t_(std::move(t)) {}
    double Valor() {
        const double v = Suma();
        EXPECT_EQ(i_, t_.size()) << t_;
        return v;
    }

private:
    void Blancos() {
        while (i_ < t_.size() && t_[i_] == ' ') ++i_;
    }
    double Suma() {
        double v = Producto();
        for (Blancos(); i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-'); Blancos()) {
            const char op = t_[i_++];
            const double w = Producto();
            v = op == '+' ? v + w : v - w;
        }
        return v;
    }
    double Producto() {
        double v = Potencia();
        for (Blancos(); i_ < t_.size() && (t_[i_] == 'x' || t_[i_] == '/' || t_[i_] == '('); Blancos()) {
            const char op = t_[i_] == '(' ? 'x' : t_[i_++];
            const double w = Potencia();
            v = op == 'x' ? v * w : v / w;
        }
        return v;
    }
    double Potencia() {
        const double v = Factor();
        if (i_ < t_.size() && t_[i_] == '^') {
            ++i_;
            return std::pow(v, Factor());
        }
        return v;
    }
    double Factor() {
        Blancos();
        if (i_ < t_.size() && t_[i_] == '(') {
            ++i_;
            const double v = Suma();
            Blancos();
            EXPECT_EQ(t_[i_], ')') << t_;
            ++i_;
            return v;
        }
        if (i_ < t_.size() && t_[i_] == '-') {
            ++i_;
            return -Factor();
        }
        const size_t desde = i_;
        while (i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) || t_[i_] == '.')) ++i_;
        EXPECT_GT(i_, desde) << t_ << " en " << desde;
        return std::stod("0" + t_.substr(desde, i_ - desde));
    }
    std::string t_;
    size_t i_ = 0;
};

// A base with its anchors in tension (e > L/4): the listed formula of the bearing stress gives the listed
// stress, σ = 4·(M + N·(L/2 − a))/(L·B·(0.875·L − a)), in kp/cm² and in N/mm² (ten times less, the
// program's factor 10): a 40 × 30 cm plate, M = 29.4 t·m, N = 33 t, anchors 6.4 cm and 6 cm in.
TEST(TextosFormulas, LaFormulaDeLaTensionDaLaTensionListada) {
    for (const float a : {0.064f, 0.06f}) {
        SCOPED_TRACE(a);
        const AnalisisCombinacion r = AnalizaCombinacion(GeometriaPlaca{0.3f, 0.4f, 200, a, 1, 0, false, 0},
                                                         Esfuerzos{-33, 0, 0, 29.4f, 0});
        // By hand: Mt = 29.4 + 33·(0.2 − a) t·m over 0.4·0.3·(0.35 − a) m³, t/m².
        const double mano = 4 * (29.4 + 33 * (0.2 - a)) / (0.4 * 0.3 * (0.35 - a));
        ASSERT_NEAR(r.sigma, mano, 1e-3 * mano);
        DatosTexto d{33, r.M, r.e, 40, 0.3f, a, 0, 1, 1};
        const double kpcm2 = mano / 10;
        EXPECT_NEAR(Formula(TextoTensionHormigon(CasoApoyo::Traccion, d, 0)).Valor(), kpcm2, 5e-3 * kpcm2);
        d.g = 10;
        EXPECT_NEAR(Formula(TextoTensionHormigon(CasoApoyo::Traccion, d, 1)).Valor(), kpcm2 / 10, 5e-3 * kpcm2 / 10);
    }
}

TEST(TextosFormulas, CasosDeLaTensionEnElHormigonYEnLaPlaca) {
    DatosTexto d{12.3456f, 1.237f, 0, 60, 0.45f, 0.06f, 1234.9f, 1.2f, 1};
    EXPECT_EQ(TextoTensionHormigon(CasoApoyo::CompresionTotal, d, 0), " 12345/(60x45) + 100000x1.23x6/(45x60^2)");
    EXPECT_EQ(TextoTensionPlaca(d, 0), " 6x1234/1.2^2");
    d.e = 0.1333f;
    EXPECT_EQ(TextoTensionHormigon(CasoApoyo::Triangular, d, 0), " 12345x0.6666/(45x(30-13.3))");
    // Uplift: no compression enters the text.
    DatosTexto u{-5, 2, 0, 60, 0.4f, 0.06f, 0, 1, 1};
    EXPECT_EQ(TextoTensionHormigon(CasoApoyo::Traccion, u, 0), " 4x(100000x2+0x(.5x60-6))/(60x40(0.875x60-6))");
    DatosTexto k = d;
    k.g = 10;
    EXPECT_EQ(TextoTensionPlaca(k, 1), " 10x(6x0.001x12349/1.2^2)");
    EXPECT_EQ(TextoTensionHormigon(CasoApoyo::CompresionTotal, k, 2), "");
}

// ---------------------------------------------------------------- check of a plate

struct ApoyoPrueba {
    RegistroPlacaZapata registro;
    Apoyo apoyo;
    Combinaciones k;
    explicit ApoyoPrueba(float N, float M, float H = 0, bool articulada = false) {
        apoyo.registro = &registro;
        apoyo.pilar = {200, 200, 8.5f};
        apoyo.articulada = articulada;
        registro.ARTICULACIONPLACA = articulada ? 1 : 0;
        apoyo.reacciones[1][0] = -N;
        apoyo.reacciones[5][0] = M;
        apoyo.reacciones[0][0] = H;
        k.tabla.COEFICIENTES[0][0] = 1;
        k.hipotesis = 1;
        k.cuantas = 1;
    }
};

TEST(ComprobacionPlaca, PlacaDadaQueNoVale) {
    ApoyoPrueba a(-20, 12);
    const DatosProyecto p = DatosDeProyecto(2600, false, 250, false);
    // A thin given plate with short anchors: plate, core and bond fail, and say so once each.
    PlacaTrabajo x{40, 60, 0.8f, 2, 1.2f, 20, 0.8f, 10, 0, 0, 0, 0, 0};
    const Comprobacion c = CompruebaPlaca(a.apoyo, a.k, p, x, false, 0, 1, nullptr);
    EXPECT_FALSE(c.encontrada);
    EXPECT_EQ(c.fallos & PLACMET2::kFalloPlaca, PLACMET2::kFalloPlaca);
    EXPECT_EQ(c.fallos & PLACMET2::kFalloNucleo, PLACMET2::kFalloNucleo);
    EXPECT_EQ(c.fallos & PLACMET2::kFalloAnclajes, PLACMET2::kFalloAnclajes);
    EXPECT_EQ(c.fallos & PLACMET2::kFalloCartela, PLACMET2::kFalloCartela);
    // The given plate is not resized.
    EXPECT_FLOAT_EQ(x.t, 0.8f);
    EXPECT_FLOAT_EQ(a.registro.EPOPLACA, 8);
    EXPECT_GT(a.registro.PESOPLACA, 0);
}

// A given plate 400 × 600 × 25 mm under a column 200 mm wide, 143 t centred: σ = 143/0.24 = 595.8 t/m²,
// cantilever v = (40 − 20 − 1)/2 = 9.5 cm, M = v²/2·σ/10 = 2688.7 kp·cm/cm, σp = 6M/2.5² = 2581 kp/cm².
// S275 at 25 mm: fy = 2650 passes in the EA-95 mode; fyd = 2650/1.05 = 2524 refuses it in the code modes.
TEST(ComprobacionPlaca, TensionEntreFydYFySegunElModo) {
    for (const bool cte : {false, true}) {
        SCOPED_TRACE(cte);
        ApoyoPrueba a(-143, 0);
        const DatosProyecto p = DatosDeProyecto(2750, cte, 250, false);
        PlacaTrabajo x{40, 60, 2.5f, 2, 2.0f, 60, 1.0f, 15, 0, 0, 0, 0, 0};
        const Comprobacion c = CompruebaPlaca(a.apoyo, a.k, p, x, false, 0, 1, nullptr);
        EXPECT_NEAR(c.sigmaP, 2581, 1);
        EXPECT_NEAR(c.limiteAcero, cte ? 2523.8f : 2650, 0.1f);
        EXPECT_EQ((c.fallos & PLACMET2::kFalloPlaca) != 0, cte);
    }
}

// A stiffener refused prints the stress that refuses it: bending σ against fyd, or
// shear τ against fyd/√3, whichever ratio governs; never a stress below its limit.
TEST(ComprobacionPlaca, CartelaRechazadaMuestraLaTensionQueGobierna) {
    const DatosProyecto p = DatosDeProyecto(2750, true, 250, false);
    // σs falls with h², τs with h: a short stiffener fails in bending, a tall one in
    // shear while its bending stress stays below fyd, the tallest passes with shear governing.
    const struct {
        float hs;
        bool cortante, rechazada;
    } casos[] = {{6, false, true}, {40, true, true}, {100, true, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.hs);
        ApoyoPrueba a(-143, 0);
        PlacaTrabajo x{40, 60, 2.5f, 2, 2.0f, 60, 0.6f, k.hs, 0, 0, 0, 0, 0};
        const Comprobacion c = CompruebaPlaca(a.apoyo, a.k, p, x, false, 0, 1, nullptr);
        const float fyd = 2750 / 1.05f, fvd = fyd / std::sqrt(3.0f);
        EXPECT_EQ(c.cartelaCortante, k.cortante);
        EXPECT_EQ((c.fallos & PLACMET2::kFalloCartela) != 0, k.rechazada);
        EXPECT_FLOAT_EQ(c.limiteCartela, k.cortante ? fvd : fyd);
        EXPECT_FLOAT_EQ(c.tensionCartela, k.cortante ? c.tauS : c.sigmaS);
        EXPECT_EQ(c.tensionCartela > c.limiteCartela, k.rechazada);
    }
}

TEST(ComprobacionPlaca, PlacaElegidaSeCorrigeYNoReiniciaSinFin) {
    const DatosProyecto p = DatosDeProyecto(2600, false, 250, false);
    {
        ApoyoPrueba a(-20, 12);
        a.registro.OPCIONPLACAZAPATA = 2;
        PlacaTrabajo x{40, 60, 0.8f, 2, 1.2f, 20, 0.8f, 10, 0, 0, 0, 0, 0};
        const Comprobacion c = CompruebaPlaca(a.apoyo, a.k, p, x, true, 0, 1, nullptr);
        EXPECT_TRUE(c.encontrada) << c.fallos;
        EXPECT_GT(x.t, 0.8f);
        EXPECT_GT(x.d, 1.2f);          // a larger diameter for the anchor force
        EXPECT_GE(x.la, c.longitudRequerida - 0.5f);
        EXPECT_LE(c.sigmaP, p.Fyd(x.t));
        EXPECT_LE(c.indice, 1);
        EXPECT_FLOAT_EQ(a.registro.DIAMOPLACA, std::round(10 * x.d));
    }
    {
        // An anchor force that no diameter carries: the check ends, the plate is not found.
        ApoyoPrueba a(200, 300);
        a.registro.OPCIONPLACAZAPATA = 2;
        PlacaTrabajo x{40, 60, 4, 2, 1.2f, 20, 1, 30, 0, 0, 0, 0, 0};
        const Comprobacion c = CompruebaPlaca(a.apoyo, a.k, p, x, true, 0, 1, nullptr);
        EXPECT_FALSE(c.encontrada);
    }
}

// The sizing tells every trial plate it weighs. Column 200 × 200 mm: the first
// width step gives B = (200 + 20·7 + 10)/1000 = 0.35 m, the first length step
// L = (20 + 2·10)/100 = 0.40 m; the engine's number text drops the leading zero.
TEST(DimensionadoPlaca, MuestraCadaPlacaQuePrueba) {
    ApoyoPrueba a(-20, 2);
    const DatosProyecto p = DatosDeProyecto(2600, false, 250, false);
    std::vector<std::string> textos;
    const std::optional<PlacaTrabajo> x =
        DimensionaPlaca(a.apoyo, a.k, p, nullptr, [&](const std::string& t) { textos.push_back(t); });
    ASSERT_TRUE(x.has_value());
    ASSERT_FALSE(textos.empty());
    EXPECT_EQ(textos.front(), "Placa base de : .35x .4");
    EXPECT_EQ(textos[1], "Placa base de : .35x .42");
    for (const std::string& t : textos) EXPECT_EQ(t.rfind("Placa base de : ", 0), 0u) << t;
}

TEST(ComprobacionPlaca, BasaArticuladaEnElRegistro) {
    ApoyoPrueba a(-20, 0, 4, true);
    a.apoyo.pasador = {3.0f, 0.7f, 1.2f};
    const DatosProyecto p = DatosDeProyecto(2600, false, 250, false);
    PlacaTrabajo x{46, 38, 1.5f, 2, 2.0f, 30, 0.7f, 16.5f, 0, 0, 0, 1, 0};  // MODELOPLACA 1: no longitudinal stiffeners
    const Comprobacion c = CompruebaPlaca(a.apoyo, a.k, p, x, false, 0, 1, nullptr);
    EXPECT_GT(c.sigmaP, 0);  // its cantilever is checked
    const RegistroPlacaZapata& r = a.registro;
    // Pin and stiffener heights in mm, thicknesses in cm, the lever 3.5·d_p in m.
    EXPECT_FLOAT_EQ(r.BULON, 30);
    EXPECT_FLOAT_EQ(r.DIAMETROCARTELASPLACABASEARTICULADA, 330);
    EXPECT_FLOAT_EQ(r.DIMENSIONZPILAR, 330);
    EXPECT_FLOAT_EQ(r.ALTURACARTELA, 165);
    EXPECT_FLOAT_EQ(r.PROLONGACIONCARTELASPILARARTICULADO, 165);
    EXPECT_FLOAT_EQ(r.ESPESORCARTELASPLACABASEARTICULADA, 0.7f);
    EXPECT_FLOAT_EQ(r.DISTANCIAROTULA, 0.105f);
    // Read back, the plate is the same.
    const PlacaTrabajo y = LeePlaca(r);
    EXPECT_FLOAT_EQ(y.hs, 16.5f);
    EXPECT_FLOAT_EQ(y.L, 38);
}

TEST(RegistroPlaca, DatplacIdaYVuelta) {
    ContextoTrabajo c;
    const auto carpeta = pruebas::CarpetaTemporal() / "datplac";
    std::filesystem::create_directories(carpeta);
    c.carpetaProyecto = c.carpetaTrabajo = carpeta.string() + "/";
    RegistroPlacaZapata r;
    r.NUDO = 5;
    r.OPCIONPLACAZAPATA = 2;
    r.ARTICULACIONPLACA = 1;
    Apoyo a;
    a.registro = &r;
    a.articulada = true;
    a.pilar = {200, 220, 9};
    a.pasador = {3.6f, 0.8f, 1.2f};
    PlacaTrabajo x{52, 45, 1.5f, 2, 2.0f, 30, 0.8f, 19.8f, 0, 0, 0, 0, 61.5f};
    EscribePlaca(r, x, a);
    r.PESOPLACA = 27.5f;
    std::vector<RegistroPlacaZapata> v{r};
    COMMESUP::GrabaDatosPLACAZAPATA(c, 1, v);
    const auto leidos = COMMESUP::LeeDatosPlacaZapata(c);
    ASSERT_EQ(leidos.size(), 1u);
    const RegistroPlacaZapata& l = leidos[0];
    EXPECT_FLOAT_EQ(l.BULON, 36);
    EXPECT_FLOAT_EQ(l.ALTURACARTELA, 198);
    EXPECT_FLOAT_EQ(l.DIAMETROCARTELASPILARARTICULADO, 396);
    EXPECT_FLOAT_EQ(l.HPOPLACA, 450);
    EXPECT_FLOAT_EQ(l.PESOPLACA, 27.5f);
    EXPECT_FLOAT_EQ(l.DISTANCIAROTULA, 0.126f);
    EXPECT_FLOAT_EQ(l.OPCIONZAPATA, 2);
}

// ---------------------------------------------------------------- column foot and overhangs

TEST(VuelosPlaca, CentradaYDesplazada) {
    float Lw = 0.6f;
    PLACMET2::Vuelos v = PLACMET2::Selecciondevueloplaca(0, Lw, 0.6f, 300, 1, 1);
    EXPECT_FLOAT_EQ(v.va, 0.15f);
    EXPECT_FLOAT_EQ(v.vb, 0.15f);
    Lw = 0.8f;
    v = PLACMET2::Selecciondevueloplaca(1, Lw, 0.8f, 300, -1, 1);
    EXPECT_FLOAT_EQ(Lw, 1.1f);
    EXPECT_FLOAT_EQ(v.vb, 0.4f);
    EXPECT_FLOAT_EQ(v.va, 0.1f);
    EXPECT_FLOAT_EQ(PLACMET2::Selecciondevueloplaca(1, Lw, 0.8f, 300, 1, 1).va, 0.4f);
    EXPECT_FLOAT_EQ(PLACMET2::Selecciondevueloplaca(1, Lw, 0.8f, 300, -1, 0).va, 0.4f);
}

TEST(TextosNumero, FormaDelMotor) {
    EXPECT_EQ(PLACMET2::S(0.57f), " .57");
    EXPECT_EQ(PLACMET2::S(12), " 12");
    EXPECT_EQ(PLACMET2::S(-2.5f), "-2.5");
    EXPECT_EQ(PLACMET2::SinPrimero(0.45f), ".45");
    EXPECT_FLOAT_EQ(PLACMET2::RedondeaPar(2.5f), 2);
    EXPECT_FLOAT_EQ(PLACMET2::RedondeaPar(3.5f), 4);
}

}  // namespace
