// The code loads of a hall frame against values worked by hand from DB SE-AE:
// an end frame of a duopitch portal and a monopitch truss roof, the refusals,
// reruns, and the scaling by the hall data the user confirms.
#include "generators/GeneradorCargasNorma.h"

#include "generators/CargasNormaCTE.h"
#include "generators/tests/NavesPrueba.h"
#include "model/CaracteristicasMaterial.h"
#include "model/Estructura.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The loads of one bar and case, of one kind (0 whole bar, 2 edge strip).
std::vector<const TCargaBarra*> Cargas(const TTodaLaEstructura& e, int barra, int h, int tipo) {
    std::vector<const TCargaBarra*> r;
    for (int i = 0; i < e.TotalCargasBarras(); ++i) {
        const TCargaBarra* c = e.CargaBarra(i);
        if (c->Barra->NUMERO == barra && c->HIPOTESIS == h && c->TIPO == tipo) r.push_back(c);
    }
    return r;
}

// Hand values of the end frame (strip of 2.5 m), zone B, roughness IV, frame height 8 m:
// ce(8 m) = F(F + 7k), F = 0.22·ln(8/0.3): 1.6342; qb = 0.45 kN/m² = 0.045 t/m² (1 t = 10 kN);
// qe = 0.073540 t/m². cpe,10 at 11.31° (interpolated between 5° and 15°, same signs):
// H −0.411 / +0.126, F −1.195, I −0.474, J −0.852; walls at h/d 0.4: D +0.72, E −0.34.
// Zone F is smaller than 10 m² (one corner e/4 by e/10): its cpe,1 at 11.31° is −2.1845
// (−2.5 and −2.0 at 5° and 15°) and its cpe at A = 0.025·e² is −2.1845 + 0.9893·log10 A;
// e = 16 m: 6.4 m², −1.3870. Every other zone across the ridge has 10 m² or more.
// Case 4 (A) takes the largest cpe, case 5 (B) the smallest, as the engine's road.
constexpr double kQe = 0.0735395, kAncho = 2.5, kAlfa = 11.30993;

TEST(GeneradorCargasNorma, PorticoExtremoDosAguasAMano) {
    TTodaLaEstructura e;
    naves::PorticoDosAguas(e);
    GeneraHipotesisCargaCTE(e, 660);
    TAccionesClimaticas a;
    naves::DatosNave(a);
    const ResultadoCargasNorma r = GeneraCargasNormaCTE(e, a, {});
    ASSERT_TRUE(r.generadas) << r.mensaje;
    EXPECT_FALSE(r.unAgua);
    EXPECT_EQ(e.TotalHipotesis(), 7);
    // Ground snow of zone 4 at 660 m: 0.56 kN/m², 0.056 t/m².
    EXPECT_NEAR(a.CARGANIEVE, 0.056, 1e-7);
    EXPECT_TRUE(a.EXISTECORREA);

    struct Caso {
        const char* que;
        int barra, h, tipo;
        double intensidad, angulo, distancia, lap;
    };
    const double L = 10.198039, lap = 1.6;  // e = min(2·8, 40) = 16: strips of e/10
    const Caso casos[] = {
        {"permanente", 1, 1, 0, 0.015 * kAncho, 90, 0, 0},
        {"mantenimiento", 2, 2, 0, 0.04 * kAncho, 90, 0, 0},
        // 0.56·cos 11.31°·2.5 = 1.373 kN/m
        {"nieve", 1, 3, 0, 0.1373, 90, 0, 0},
        {"pilar de barlovento D", 0, 4, 0, 0.72 * kQe * kAncho, 0, 0, 0},
        {"pilar de sotavento E", 3, 4, 0, 0.34 * kQe * kAncho, 0, 0, 0},
        {"faldón de barlovento H, succión", 1, 5, 0, 0.411 * kQe * kAncho, 270 - kAlfa, 0, 0},
        // the end frame lies wholly in the corner zone F (e/4 = 4 m > 2.5 m)
        {"alero F - H", 1, 5, 2, (1.3870 - 0.411) * kQe * kAncho, 270 - kAlfa, 0, lap},
        {"faldón de sotavento I", 2, 5, 0, 0.474 * kQe * kAncho, 270 + kAlfa, 0, 0},
        // J along the ridge: the bar was drawn from the eave, the strip is at its far end
        {"cumbrera J - I", 2, 5, 2, (0.852 - 0.474) * kQe * kAncho, 270 + kAlfa, L - lap, lap},
        {"faldón de barlovento H, presión", 1, 4, 0, 0.126 * kQe * kAncho, 90 - kAlfa, 0, 0},
        // wind along the ridge on [0, 2.5] m from the gable, e = 16: walls in zone A, −1.2
        {"pared A a 90 grados", 0, 6, 0, 1.2 * kQe * kAncho, 180, 0, 0},
        {"pared A a 90 grados, derecha", 3, 6, 0, 1.2 * kQe * kAncho, 0, 0, 0},
        // 0.64 of the strip in F/G, 0.36 in H −0.637 (51 m² of rafter). F and G at their area,
        // min(0.025·e², 0.1·e·(d/2 − e/4)) = 6.4 m²: F cpe,10 −1.4107, cpe,1 −2.0738 (−2.2, −2.0 at 5°,
        // 15°): −2.0738 + 0.6631·log10 6.4 = −1.5392; G −2.0 + 0.7·0.80618 = −1.4357. 0.4 of the bar
        // in F: 0.4·(−1.5392) + 0.6·(−1.4357) = −1.4771; 0.64·(−1.4771) + 0.36·(−0.637) = −1.17466.
        {"cubierta a 90 grados", 1, 6, 0, 1.17466 * kQe * kAncho, 270 - kAlfa, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const auto q = Cargas(e, c.barra, c.h, c.tipo);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(q[0]->INTENSIDAD, c.intensidad, 2e-3 * c.intensidad);
        EXPECT_NEAR(q[0]->ANGULO, c.angulo, 0.01);
        EXPECT_EQ(q[0]->PROCEDENCIA, 3);
        EXPECT_NEAR(q[0]->DISTANCIA, c.distancia, 1e-3);
        EXPECT_NEAR(q[0]->LAP, c.lap, 1e-3);
    }
    // Columns carry no roof loads; the pressure set has no edge load (F, G, H alike, +0.126).
    for (int h : {1, 2, 3}) {
        EXPECT_TRUE(Cargas(e, 0, h, 0).empty());
        EXPECT_TRUE(Cargas(e, 3, h, 0).empty());
    }
    EXPECT_TRUE(Cargas(e, 1, 4, 2).empty());
    // Largest roof pressure and suction, back in t/m² over the strip the frame carries.
    EXPECT_NEAR(a.MAYORPRESION, 0.126 * kQe, 2e-3 * 0.126 * kQe);
    EXPECT_NEAR(a.MAYORSUCCION, 1.17466 * kQe, 2e-3 * kQe);
    // The stretches and the slope sides.
    EXPECT_EQ(e.BarraPorNumero(1)->Etiqueta2, 0);
    EXPECT_EQ(e.BarraPorNumero(2)->Etiqueta2, 1);
    EXPECT_NE(e.BarraPorNumero(1)->Etiqueta1, e.BarraPorNumero(2)->Etiqueta1);
}

// Wind along the ridge on the same end frame of a hall partly open (cpi +0.2 / −0.3, DB SE-AE
// 3.3.5): its two cases, B with internal pressure and A with internal suction, each net cpe − cpi
// on the frame's strip. Walls in zone A −1.2: B −1.4, A −0.9; the rafter's −1.17466 (above): B
// −1.37466, A −0.87466. Both outward, both columns alike.
TEST(GeneradorCargasNorma, VientoLongitudinalConPresionYConSuccionInterior) {
    TTodaLaEstructura e;
    naves::PorticoDosAguas(e);
    GeneraHipotesisCargaCTE(e, 660);
    TAccionesClimaticas a;
    naves::DatosNave(a);
    a.TIPOHUECOS = 1;
    ASSERT_TRUE(GeneraCargasNormaCTE(e, a, {}).generadas);
    ASSERT_EQ(e.TotalHipotesis(), 7);
    EXPECT_EQ(e.Hipotesis(5)->DESCRIPCION, "Viento longitudinal B");
    EXPECT_EQ(e.Hipotesis(6)->DESCRIPCION, "Viento longitudinal A");
    struct Caso {
        int h, barra;
        double cp, angulo;
    };
    for (const Caso& c : {Caso{6, 0, 1.4, 180}, Caso{6, 3, 1.4, 0}, Caso{6, 1, 1.37466, 270 - kAlfa},
                          Caso{7, 0, 0.9, 180}, Caso{7, 3, 0.9, 0}, Caso{7, 1, 0.87466, 270 - kAlfa}}) {
        SCOPED_TRACE(std::to_string(c.h) + ", barra " + std::to_string(c.barra));
        const auto q = Cargas(e, c.barra, c.h, 0);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(q[0]->INTENSIDAD, c.cp * kQe * kAncho, 2e-3 * c.cp * kQe * kAncho);
        EXPECT_NEAR(q[0]->ANGULO, c.angulo, 0.01);
    }
    // The strongest roof suction is case B's.
    EXPECT_NEAR(a.MAYORSUCCION, 1.37466 * kQe, 2e-3 * kQe);
}

// Frames 1 m apart: the windward column (6 m) loads 6 m², so zone D takes the code's rows of
// 5 and 10 m² at h/d 0.4 (0.82 and 0.72) by the logarithm of the area: 0.82 − 0.10·log(6/5)/log 2 = 0.7937.
TEST(GeneradorCargasNorma, PilarCortoConSuAreaDeCarga) {
    TTodaLaEstructura e;
    naves::PorticoDosAguas(e);
    TAccionesClimaticas a;
    naves::DatosNave(a);
    a.NUMEROVANOSCORREA = 40;
    ASSERT_TRUE(GeneraCargasNormaCTE(e, a, {}).generadas);
    const auto q = Cargas(e, 0, 4, 0);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0]->INTENSIDAD, 0.7937 * kQe * 0.5, 1e-3 * kQe);
    // The leeward wall's zone E is the same at every area.
    const auto s = Cargas(e, 3, 4, 0);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0]->INTENSIDAD, 0.34 * kQe * 0.5, 1e-3 * kQe);
}

TEST(GeneradorCargasNorma, PorticoTipoLlevaLaReaccionDeLaCorreaContinua) {
    TTodaLaEstructura e;
    naves::PorticoDosAguas(e);
    TAccionesClimaticas a;
    naves::DatosNave(a);
    a.PORTICOINICIALTIPOFINAL = 1;
    ASSERT_TRUE(GeneraCargasNormaCTE(e, a, {}).generadas);
    // Eight spans: the largest support reaction of the continuous purlin is 1.135·q·w.
    const auto q = Cargas(e, 1, 1, 0);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0]->INTENSIDAD, 0.015 * 5 * 1.135, 1e-4);
    // The frame next to the gable carries [2.5, 7.5] m: 0.3 of it in the corner zone F (e/4 = 4 m).
    EXPECT_NEAR(FraccionZonaBorde(0, a, 16), 0.3, 1e-9);
    EXPECT_EQ(FraccionZonaBorde(1.6, a, 16), 0);
    a.PORTICOINICIALTIPOFINAL = 0;
    EXPECT_EQ(FraccionZonaBorde(0, a, 16), 1);
    EXPECT_NEAR(FraccionZonaBorde(0, a, 4), 0.4, 1e-9);
}

// The roof's permanent load on the frame is the cladding and the purlins' own weight, spread as the
// engine's road spreads it; by hand, on the end frame (2.5 m of roof), purlins 1 m apart, half span
// 10 m: 11 steel purlins on a slope's 10 spacings.
//   steel, A 10 cm², 7850 kg/m³: 1.05·0.785·10 = 8.2425 kp/m; 15 + 11·8.2425/10 = 24.0668 kp/m²,
//   0.0240668·2.5 = 0.0601669 t/m;
//   timber of 420 kg/m³, the table's density as the frame's own weight takes it, A 100 cm²:
//   1.05·0.042·100 = 4.41 kp/m, one per metre: 19.41 kp/m², 0.048525 t/m;
//   with no material: the cladding alone, 0.0375 t/m, and the road says so.
TEST(GeneradorCargasNorma, PesoDeLasCorreasEnLaPermanente) {
    TCARACTERISTICASMATERIAL acero{}, madera{};
    acero.TIPOMATERIAL = 1, acero.DENSIDAD = 7850, acero.LIMITEELASTICO = 2750, acero.MODULOELASTICIDAD = 2.1e6f;
    madera.TIPOMATERIAL = 2, madera.TMA = 2, madera.DENSIDAD = 420, madera.MODULOELASTICIDAD = 110000;
    madera.RESISTENCIACARACTERISTICAFLEXION = 240, madera.RESISTENCIACARACTERISTICACORTANTE = 40;
    // A size that passes the check of its material (timber needs the larger moduli).
    auto perfil = [](double A, double k) {
        TamanoCorrea t;
        t.nombre = "P";
        t.A = A, t.Iy = 300 * k, t.Iz = 30 * k, t.Wy = 50 * k, t.Wz = 10 * k, t.b = 60, t.h = 120;
        return t;
    };
    // The purlin data kept for the engine (kp/m²), the frame's strip 2.5 m wide, purlins every 1 m on
    // a 10 m half span: steel 1.05·7850·10 cm² = 8.2425 kp/m, 11 purlins on 10 spacings, CARGA1
    // 15 + 11·8.2425/10, CPERMA 15 + 8.2425; timber 1.05·420·100 cm² = 4.41 kp/m, one per spacing.
    // Without a material nothing is kept: the stale values go.
    struct Caso {
        const char* nombre;
        const TCARACTERISTICASMATERIAL* material;
        double area, permanente;
        bool aviso;
        double carga1, cperma;
    };
    const Caso casos[] = {
        {"acero", &acero, 10, 0.0601669, false, 24.06675, 23.2425},
        {"madera", &madera, 100, 0.048525, false, 19.41, 19.41},
        {"sin material", nullptr, 10, 0.0375, true, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TTodaLaEstructura e;
        naves::PorticoDosAguas(e);
        e.CLASEDESERVICIO = 2;
        GeneraHipotesisCargaCTE(e, 660);
        TAccionesClimaticas a;
        naves::DatosNave(a);
        a.SEPARACIONCORREAS = 1;
        CorreasNave correas;
        correas.serie = {perfil(c.area, c.material == &madera ? 100 : 1)};
        correas.material = c.material;
        e.GeneracionDatosNaves.CARGA1 = e.GeneracionDatosNaves.CPERMA = 99;
        e.GeneracionDatosNaves.TAMANOCORREA = 3;
        const ResultadoCargasNorma r = GeneraCargasNormaCTE(e, a, {}, correas);
        ASSERT_TRUE(r.generadas) << r.mensaje;
        const TGeneracionDatosNaves& g = e.GeneracionDatosNaves;
        EXPECT_NEAR(g.CARGA1, c.carga1, 1e-4);
        EXPECT_NEAR(g.CPERMA, c.cperma, 1e-4);
        EXPECT_EQ(g.TAMANOCORREA, 0);
        EXPECT_EQ(r.aviso.empty(), !c.aviso) << r.aviso;
        EXPECT_EQ(r.tamanoCorrea, c.aviso ? -1 : 0);
        for (int barra : {1, 2}) {
            const auto q = Cargas(e, barra, 1, 0);
            ASSERT_EQ(q.size(), 1u);
            EXPECT_NEAR(q[0]->INTENSIDAD, c.permanente, 2e-6);
        }
        // The cladding alone stays the hall's value the user sees.
        EXPECT_FLOAT_EQ(a.PESOMATERIALCUBIERTA, 0.015f);
        // Twice the cladding confirmed in the hall data: the cladding's share doubles, the purlins'
        // stays (steel: 0.0601669 + 0.0375). The kept purlin data follow: 15 kp/m² more, the snow
        // and the suction by the ratios confirmed with them.
        if (c.material != &acero) continue;
        TGeneracionDatosNaves antes;
        antes.Asigna(g);
        ASSERT_GT(antes.CARGA3, 0);
        ASSERT_GT(antes.PRESIONVIENTOABARLOVENTO, 0);
        ASSERT_LT(antes.SUCCIONVIENTOABARLOVENTO, 0);
        GeneraCargasNormaCTE(e, a, [](TAccionesClimaticas& b) {
            b.PESOMATERIALCUBIERTA *= 2;
            b.CARGANIEVE *= 1.5f;
            b.MAYORSUCCION *= 0.5f;
            return 1;
        }, correas);
        EXPECT_NEAR(Cargas(e, 1, 1, 0)[0]->INTENSIDAD, 0.0976669, 2e-6);
        EXPECT_NEAR(g.CARGA1, c.carga1 + 15, 1e-4);
        EXPECT_NEAR(g.CPERMA, c.cperma + 15, 1e-4);
        EXPECT_FLOAT_EQ(g.CARGA3, 1.5f * antes.CARGA3);
        EXPECT_FLOAT_EQ(g.CN, g.CARGA3);
        EXPECT_FLOAT_EQ(g.PRESIONVIENTOABARLOVENTO, antes.PRESIONVIENTOABARLOVENTO);
        EXPECT_FLOAT_EQ(g.SUCCIONVIENTOABARLOVENTO, 0.5f * antes.SUCCIONVIENTOABARLOVENTO);
    }
}

TEST(GeneradorCargasNorma, CerchaAUnAguaConHipotesisOcho) {
    TTodaLaEstructura e;
    naves::CerchaUnAgua(e);
    GeneraHipotesisCargaCTE(e, 660);
    e.MODOCALCULO = 1;
    EscribeCombinacionesCTE(e, 660);
    TAccionesClimaticas a;
    naves::DatosNave(a);
    const ResultadoCargasNorma r = GeneraCargasNormaCTE(e, a, {});
    ASSERT_TRUE(r.generadas) << r.mensaje;
    EXPECT_TRUE(r.unAgua);
    // Case 8 has its record and the hall's rows (five winds now, s 0.75 at 660 m): with maintenance
    // and snow (6), with the leading snow (12), leading with the snow (17), with the permanent load
    // favourable (22), and the general rule's leading alone (29); never with another wind.
    ASSERT_EQ(e.TotalHipotesis(), 8);
    EXPECT_EQ(e.Hipotesis(7)->NUMERO, 8);
    EXPECT_EQ(e.Hipotesis(7)->CATEGORIA, 12);
    const TCombinacionHipotesisBasica& t = e.Combinaciones.Tabla;
    ASSERT_EQ(e.TotalCombinaciones(), 31);
    const std::vector<std::pair<int, std::vector<float>>> filas = {
        {6, {1.35f, 1.5f, 0.75f, 0, 0, 0, 0, 0.9f}},
        {12, {1.35f, 0, 1.5f, 0, 0, 0, 0, 0.9f}},
        {17, {1.35f, 0, 0.75f, 0, 0, 0, 0, 1.5f}},
        {22, {0.8f, 0, 0, 0, 0, 0, 0, 1.5f}},
        {29, {1.35f, 0, 0, 0, 0, 0, 0, 1.5f}},
    };
    for (const auto& [c, f] : filas)
        for (int h = 1; h <= 8; ++h) EXPECT_FLOAT_EQ(t.Coeficiente(c, h), f[static_cast<size_t>(h - 1)]) << c << "," << h;
    // The general builder's table follows by its own rule: case 8 leading alone (8), with the leading
    // snow (13), leading with the snow (18), with the permanent load favourable (25).
    TTodaLaEstructura general;
    naves::CerchaUnAgua(general);
    GeneraHipotesisCargaCTE(general, 660);
    general.MODOCALCULO = 1;
    EscribeCombinacionesCTE(general);
    ASSERT_TRUE(GeneraCargasNormaCTE(general, a, {}).generadas);
    ASSERT_EQ(general.TotalCombinaciones(), 25);
    const std::vector<std::pair<int, std::vector<float>>> deLaRegla = {
        {8, {1.35f, 0, 0, 0, 0, 0, 0, 1.5f}},
        {13, {1.35f, 0, 1.5f, 0, 0, 0, 0, 0.9f}},
        {18, {1.35f, 0, 0.75f, 0, 0, 0, 0, 1.5f}},
        {25, {0.8f, 0, 0, 0, 0, 0, 0, 1.5f}},
    };
    for (const auto& [c, f] : deLaRegla)
        for (int h = 1; h <= 8; ++h)
            EXPECT_FLOAT_EQ(general.Combinaciones.Tabla.Coeficiente(c, h), f[static_cast<size_t>(h - 1)]) << c << "," << h;
    // A table of the user's own is left alone.
    TTodaLaEstructura propia;
    naves::CerchaUnAgua(propia);
    GeneraHipotesisCargaCTE(propia, 660);
    propia.Combinaciones.Tabla.Coeficiente(1, 1) = 1.35f;
    propia.Combinaciones.Tabla.AsignaNumeroCombinaciones(1);
    ASSERT_TRUE(GeneraCargasNormaCTE(propia, a, {}).generadas);
    EXPECT_EQ(propia.TotalHipotesis(), 8);
    EXPECT_EQ(propia.TotalCombinaciones(), 1);

    // Frame height 6 m: ce(6 m) = 1.4494, qe = 0.065225 t/m²; e = 12 m, edge strips of 1.2 m.
    // The walls at the frame's h/d = 6/10 = 0.6: D 0.7 + 0.1·0.35/0.75 = 0.74667, E −0.39333.
    const double qe = 0.045 * 1.449439;
    struct Caso {
        const char* que;
        int barra, h, tipo;
        double intensidad, angulo, distancia, lap;
    };
    const double L = 5.0990195, lap = 1.2;
    const Caso casos[] = {
        {"permanente en el cordón", 1, 1, 0, 0.015 * kAncho, 90, 0, 0},
        // wind on the low eave (θ = 0°): H −0.411, and F in the edge strip at its 3.6 m² (e = 12 m):
        // −2.1845 + 0.9893·log10 3.6 = −1.6342
        {"faldón H", 1, 5, 0, 0.411 * qe * kAncho, 270 - kAlfa, 0, 0},
        {"alero F - H", 1, 5, 2, (1.6342 - 0.411) * qe * kAncho, 270 - kAlfa, 0, lap},
        {"faldón H, segundo tramo", 2, 5, 0, 0.411 * qe * kAncho, 270 - kAlfa, 0, 0},
        // wind on the high eave (θ = 180°): H −0.863, F in the strip along the high eave: cpe,10
        // −2.4262, cpe,1 −2.6893 (−2.5, −2.8 at 5°, 15°), at 3.6 m² −2.6893 + 0.2631·0.5563 = −2.5429
        {"faldón H opuesto", 2, 8, 0, 0.8631 * qe * kAncho, 270 - kAlfa, 0, 0},
        {"borde alto F - H", 2, 8, 2, (2.5429 - 0.8631) * qe * kAncho, 270 - kAlfa, L - lap, lap},
        // the wind from the right: the right column is the windward wall
        {"pilar de barlovento", 3, 8, 0, 0.74667 * qe * kAncho, 180, 0, 0},
        {"pilar de sotavento", 0, 8, 0, 0.39333 * qe * kAncho, 180, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const auto q = Cargas(e, c.barra, c.h, c.tipo);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NEAR(q[0]->INTENSIDAD, c.intensidad, 3e-3 * c.intensidad);
        EXPECT_NEAR(q[0]->ANGULO, c.angulo, 0.01);
        EXPECT_NEAR(q[0]->DISTANCIA, c.distancia, 1e-3);
        EXPECT_NEAR(q[0]->LAP, c.lap, 1e-3);
    }
    // A bar starting beyond e/10 gets no edge load; lower chords and webs get nothing.
    EXPECT_TRUE(Cargas(e, 2, 5, 2).empty());
    EXPECT_TRUE(Cargas(e, 1, 8, 2).empty());
    for (int h = 1; h <= 8; ++h)
        for (int b : {4, 5, 6}) EXPECT_TRUE(Cargas(e, b, h, 0).empty()) << b << " " << h;
}

TEST(GeneradorCargasNorma, RepetirDaLasMismasCargasYAceptarLasEscala) {
    TTodaLaEstructura e;
    naves::PorticoDosAguas(e);
    TAccionesClimaticas a;
    naves::DatosNave(a);
    ASSERT_TRUE(GeneraCargasNormaCTE(e, a, {}).generadas);
    std::vector<std::pair<float, float>> primera;
    for (int i = 0; i < e.TotalCargasBarras(); ++i)
        primera.emplace_back(e.CargaBarra(i)->INTENSIDAD, e.CargaBarra(i)->ANGULO);
    const int correas = e.CargasCorreas.Total();

    // A rerun with the form cancelled: the same loads, the record as computed.
    int vistas = 0;
    const ResultadoCargasNorma r = GeneraCargasNormaCTE(e, a, [&](TAccionesClimaticas& b) {
        ++vistas;
        b.PESOMATERIALCUBIERTA = 1;  // edits of a cancelled form must not count
        return 2;
    });
    ASSERT_TRUE(r.generadas);
    EXPECT_EQ(vistas, 1);
    ASSERT_EQ(e.TotalCargasBarras(), static_cast<int>(primera.size()));
    for (int i = 0; i < e.TotalCargasBarras(); ++i) {
        EXPECT_FLOAT_EQ(e.CargaBarra(i)->INTENSIDAD, primera[static_cast<size_t>(i)].first);
        EXPECT_FLOAT_EQ(e.CargaBarra(i)->ANGULO, primera[static_cast<size_t>(i)].second);
    }
    EXPECT_EQ(e.CargasCorreas.Total(), correas);

    // Accepted with twice the cladding, 1.5 times the snow and half the suction:
    // each case scales by its own ratio, the pressures and the columns' wind stay.
    TAccionesClimaticas b = a;
    GeneraCargasNormaCTE(e, b, [](TAccionesClimaticas& c) {
        c.PESOMATERIALCUBIERTA *= 2;
        c.CARGANIEVE *= 1.5f;
        c.MAYORSUCCION *= 0.5f;
        return 1;
    });
    struct Caso {
        int barra, h, tipo;
        double razon;
    };
    const Caso casos[] = {{1, 1, 0, 2},   {1, 2, 0, 1},   {2, 3, 0, 1.5}, {1, 5, 0, 0.5},
                          {1, 5, 2, 0.5}, {1, 4, 0, 1},   {0, 4, 0, 1},   {3, 6, 0, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.barra) + " " + std::to_string(c.h));
        TTodaLaEstructura f;
        naves::PorticoDosAguas(f);
        TAccionesClimaticas d = a;
        GeneraCargasNormaCTE(f, d, {});
        ASSERT_EQ(Cargas(e, c.barra, c.h, c.tipo).size(), 1u);
        EXPECT_NEAR(Cargas(e, c.barra, c.h, c.tipo)[0]->INTENSIDAD,
                    c.razon * Cargas(f, c.barra, c.h, c.tipo)[0]->INTENSIDAD, 1e-6);
    }
}

TEST(GeneradorCargasNorma, DatosSinValorSeRechazanSinTocarNada) {
    struct Caso {
        const char* que;
        void (*cambia)(TAccionesClimaticas&);
        const char* mensaje;
    };
    const Caso casos[] = {
        // Table E.2 has no value for zone 1 above 1600 m: the mark must never become a load.
        {"nieve", [](TAccionesClimaticas& a) { a.ZONANIEVE = 1, a.ALTITUDNIEVE = 1700; }, "zona 1 a 1700 m"},
        {"zona eólica", [](TAccionesClimaticas& a) { a.VELOCIDADVIENTO = 3; }, "zona eólica"},
        {"aspereza", [](TAccionesClimaticas& a) { a.GRADOASPEREZA = 0; }, "aspereza"},
        {"vanos", [](TAccionesClimaticas& a) { a.NUMEROVANOSCORREA = 0; }, "vanos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TTodaLaEstructura e;
        naves::PorticoDosAguas(e);
        TCargaBarra propia;
        propia.Barra = e.BarraPorNumero(1);
        propia.HIPOTESIS = 1;
        propia.INTENSIDAD = 0.3f;
        e.AnadeCargaBarra(&propia);
        TAccionesClimaticas a;
        naves::DatosNave(a);
        c.cambia(a);
        const TAccionesClimaticas antes = a;
        const ResultadoCargasNorma r = GeneraCargasNormaCTE(e, a, {});
        EXPECT_FALSE(r.generadas);
        EXPECT_NE(r.mensaje.find(c.mensaje), std::string::npos) << r.mensaje;
        ASSERT_EQ(e.TotalCargasBarras(), 1);
        EXPECT_FLOAT_EQ(e.CargaBarra(0)->INTENSIDAD, 0.3f);
        EXPECT_EQ(a.CARGANIEVE, antes.CARGANIEVE);
        EXPECT_EQ(a.EXISTECORREA, antes.EXISTECORREA);
    }
    // A frame without an outline (no bars) is refused too.
    TTodaLaEstructura vacia;
    TAccionesClimaticas a;
    naves::DatosNave(a);
    EXPECT_FALSE(GeneraCargasNormaCTE(vacia, a, {}).generadas);
}

}  // namespace

// The purlins hold the bars the roof loads go on, at the spacing the user leaves in the hall form:
// rafters of 10.198 m, purlins at 1.2 m: β across the plane ⌈100·1.2/10.198⌉/100 = 0.12 and a
// lateral-torsional length of 1.2 m; at 2 m on a rerun, ⌈19.61⌉/100 = 0.2 and 2 m in their place.
// The β the user gave the right rafter stays; the columns keep their β, and nothing holding them
// between base and knee, get their own length (6 m; the truss's 4 m and 6 m) as lateral-torsional
// length. The truss's upper chords (5.099 m) at the hall's 1 m: ⌈19.61⌉/100 = 0.2 and 1 m; its lower
// chords and web untouched.
TEST(GeneradorCargasNorma, LasCorreasArriostranLaCubiertaQueCargan) {
    TTodaLaEstructura e;
    naves::PorticoDosAguas(e);
    e.BarraPorNumero(2)->PEY = 0.5;
    TAccionesClimaticas a;
    naves::DatosNave(a);
    auto separacion = [](float s) {
        return [s](TAccionesClimaticas& b) {
            b.SEPARACIONCORREAS = s;
            return 1;
        };
    };
    struct Pandeo {
        int barra;
        double pey;
        float vuelco;
    };
    auto comprueba = [&](const TTodaLaEstructura& x, std::initializer_list<Pandeo> esperado) {
        for (const Pandeo& p : esperado) {
            SCOPED_TRACE("barra " + std::to_string(p.barra));
            EXPECT_NEAR(x.BarraPorNumero(p.barra)->PEY, p.pey, 1e-9);
            EXPECT_FLOAT_EQ(x.BarraPorNumero(p.barra)->VUELCO, p.vuelco);
            EXPECT_EQ(x.BarraPorNumero(p.barra)->PEX, 0);
        }
    };
    ASSERT_TRUE(GeneraCargasNormaCTE(e, a, separacion(1.2f)).generadas);
    comprueba(e, {{0, 0, 6}, {1, 0.12, 1.2f}, {2, 0.5, 1.2f}, {3, 0, 6}});
    // A length the user gave a column stays (side rails at 2.5 m).
    e.BarraPorNumero(3)->VUELCO = 2.5f;
    ASSERT_TRUE(GeneraCargasNormaCTE(e, a, separacion(2)).generadas);
    comprueba(e, {{0, 0, 6}, {1, 0.2, 2}, {2, 0.5, 2}, {3, 0, 2.5f}});

    TTodaLaEstructura cercha;
    naves::CerchaUnAgua(cercha);
    TAccionesClimaticas c;
    naves::DatosNave(c);
    ASSERT_TRUE(GeneraCargasNormaCTE(cercha, c, {}).generadas);
    comprueba(cercha, {{0, 0, 4}, {1, 0.2, 1}, {2, 0.2, 1}, {3, 0, 6}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
}
