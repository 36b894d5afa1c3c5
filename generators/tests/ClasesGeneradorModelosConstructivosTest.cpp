// The timber models against hand values: geometry from trigonometry, loads
// from spacing × surface load, combinations by DB SE 4.2.2 and Table 4.2.
#include "generators/ClasesGeneradorModelosConstructivos.h"

#include "model/Estructura.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

constexpr double kGrado = M_PI / 180;

TCargasModelo Cargas(const TDatosGeneralesGenerador& d) {
    TCargasModelo R{};
    for (int i = 1; i <= 13; ++i) R[i] = d.Intensidades[i];
    return R;
}

// The roof's five load cases, as the wizard adds them before the build.
void CasosCubierta(TTodaLaEstructura& e, const TDatosGeneralesGenerador& d) {
    const int filas[] = {1, 2, 3, 4, 9};
    for (int i = 0; i < 5; ++i) {
        THipotesisCarga h;
        h.NUMERO = i + 1;
        h.DESCRIPCION = d.Descripciones[filas[i]];
        h.DURACION = d.Duraciones[filas[i]];
        h.CATEGORIA = d.Categorias[filas[i]];
        e.AnadeHipotesis(&h);
    }
}

std::vector<const TCargaBarra*> CargasDe(const TTodaLaEstructura& e, int hipotesis, const TBarra* b = nullptr) {
    std::vector<const TCargaBarra*> r;
    for (const auto& c : e.CargasBarras)
        if (c->HIPOTESIS == hipotesis && (!b || c->Barra == b)) r.push_back(c.get());
    return r;
}

TEST(ModelosConstructivos, ForjadoCargasYCombinaciones) {
    TAccionesClimaticas a;
    a.LUZTRANSVERSAL = 5;
    a.CodigoMaterial = 31;
    a.ClaseServicio = 2;
    TForjado f(a);
    TTodaLaEstructura e;
    e.Inicializa();
    ASSERT_TRUE(f.GeneraEstructura(e, Cargas(f.Datos)));
    ASSERT_EQ(e.TotalNudos(), 2);
    EXPECT_EQ(e.Nudo(0)->TIPOCOACCION, 110);
    EXPECT_EQ(e.Nudo(1)->TIPOCOACCION, 10);
    EXPECT_EQ(e.Nudo(1)->X, 5);
    EXPECT_EQ(e.NUMERODETABLADEMATERIALGENERAL, 31);
    EXPECT_EQ(e.CLASEDESERVICIO, 2);
    EXPECT_EQ(e.Descripcion(), "Generador modelos constructivos. Forjado");
    const TBarra* b = e.Barra(0);
    EXPECT_EQ(b->CANTO, 150);
    EXPECT_EQ(b->ANCHO, 60);
    EXPECT_EQ(b->PFLECHATOTAL, 300);
    // Spacing 0.5 m: 0.5 × 0.27 and 0.5 × 0.2 t/m, downwards.
    ASSERT_EQ(e.TotalCargasBarras(), 2);
    EXPECT_NEAR(e.CargaBarra(0)->INTENSIDAD, 0.135, 1e-6);
    EXPECT_NEAR(e.CargaBarra(1)->INTENSIDAD, 0.1, 1e-6);
    EXPECT_EQ(e.CargaBarra(0)->ANGULO, 90);
    EXPECT_EQ(e.TotalCombinaciones(), 2);
    const auto& c = e.Combinaciones.Tabla;
    EXPECT_FLOAT_EQ(c.Coeficiente(1, 1), 1.35f);
    EXPECT_FLOAT_EQ(c.Coeficiente(1, 2), 0);
    EXPECT_FLOAT_EQ(c.Coeficiente(2, 2), 1.5f);
}

TEST(ModelosConstructivos, ParecilloGeometriaYBordes) {
    TAccionesClimaticas a;
    TParecillo p(a);
    a.LUZTRANSVERSAL = 4;
    a.PENDIENTEFALDON = 45;
    a.ALTURACUMBRERA = 7;
    TTodaLaEstructura e;
    TCargasModelo R = Cargas(p.Datos);
    R[fPresionG] = 0.05f;  // edge zone G above H's 0.01
    R[fPresionH] = 0.01f;
    ASSERT_TRUE(p.GeneraEstructura(e, R));
    EXPECT_NEAR(e.Nudo(0)->Y, 4, 1e-6);
    EXPECT_EQ(e.Nudo(1)->Y, 0);
    EXPECT_EQ(e.Nudo(0)->TIPOCOACCION, 110);
    EXPECT_EQ(e.Nudo(1)->TIPOCOACCION, 110);
    // Snow of 0 still gives the rafter its load of case 3.
    EXPECT_EQ(CargasDe(e, 3).size(), 1u);
    // e = min(2 × 7, 4) = 4: the edge strip is the bar's last 0.4 m.
    const auto viento = CargasDe(e, 4);
    ASSERT_EQ(viento.size(), 2u);
    EXPECT_EQ(viento[1]->TIPO, 2);
    EXPECT_NEAR(viento[1]->LAP, 0.4, 1e-6);
    EXPECT_NEAR(viento[1]->DISTANCIA, 4 * std::sqrt(2.0) - 0.4, 1e-5);
    EXPECT_NEAR(viento[1]->INTENSIDAD, 0.04, 1e-6);
    EXPECT_EQ(viento[0]->EJE, 1);
    // Equal G and H: no edge load.
    R[fPresionG] = R[fPresionH];
    e.Inicializa();
    p.GeneraEstructura(e, R);
    EXPECT_EQ(CargasDe(e, 4).size(), 1u);
}

TEST(ModelosConstructivos, CombinacionesDeCubiertaPorAltitudDeLaNieve) {
    TAccionesClimaticas a;
    TParecillo p(a);
    struct Caso {
        int categoria;
        float nieve;  // 1.5·ψ0 of snow, DB SE Table 4.2
    } casos[] = {{11, 0.75f}, {10, 1.05f}};
    for (const Caso& c : casos) {
        p.Datos.Categorias[fNieve] = c.categoria;
        TTodaLaEstructura e;
        ASSERT_TRUE(p.GeneraEstructura(e, Cargas(p.Datos)));
        const auto& t = e.Combinaciones.Tabla;
        // 1 G; 2 to 5 each variable case alone; 6, 7 snow leading with the pressure or the suction;
        // 8, 9 each wind leading with the snow; 10 to 13 each with the permanent load favourable.
        ASSERT_EQ(t.NumeroCombinaciones, 13);
        EXPECT_FLOAT_EQ(t.Coeficiente(6, 3), 1.5f);
        EXPECT_FLOAT_EQ(t.Coeficiente(6, 4), 0.9f);  // wind: 1.5 × 0.6
        EXPECT_FLOAT_EQ(t.Coeficiente(7, 5), 0.9f);
        EXPECT_FLOAT_EQ(t.Coeficiente(8, 3), c.nieve);
        EXPECT_FLOAT_EQ(t.Coeficiente(9, 3), c.nieve);
        EXPECT_FLOAT_EQ(t.Coeficiente(13, 1), 0.8f);  // suction with the favourable permanent load
        EXPECT_FLOAT_EQ(t.Coeficiente(13, 5), 1.5f);
        // Maintenance alone, the pressure and the suction never together.
        for (int k = 1; k <= 13; ++k) {
            if (t.Coeficiente(k, 2) != 0)
                for (int h : {3, 4, 5}) EXPECT_EQ(t.Coeficiente(k, h), 0) << k << "," << h;
            EXPECT_FALSE(t.Coeficiente(k, 4) != 0 && t.Coeficiente(k, 5) != 0) << k;
        }
    }
}

TEST(ModelosConstructivos, VigaADosAguas) {
    TAccionesClimaticas a;
    TVigaADosAguas v(a);
    a.LUZTRANSVERSAL = 20;
    TTodaLaEstructura e;
    ASSERT_TRUE(v.GeneraEstructura(e, Cargas(v.Datos)));
    // atan(0.6 / 10) = 3.434°.
    EXPECT_NEAR(v.AnguloVertice(), 3.4336, 1e-3);
    EXPECT_FLOAT_EQ(e.Barra(0)->ANGULOVERTICEMADERA, 3.43f);
    EXPECT_NEAR(e.Nudo(0)->Y, 0.3, 1e-9);
    EXPECT_NEAR(e.Nudo(1)->Y, 0.6, 1e-9);
    EXPECT_EQ(e.Nudo(1)->TIPOCOACCION, 0);
    EXPECT_EQ(e.Barra(0)->NUDOVERTICEMADERA, 1);
    EXPECT_EQ(e.NUMERODETABLADEMATERIALGENERAL, a.CodigoMaterial);
    // L/300 of 20 m: 66 mm, total then active, on the apex between the supports.
    ASSERT_EQ(e.TotalFlechasNudosLibres(), 2);
    for (int i = 0; i < 2; ++i) {
        const TTipoFlecha* f = e.FlechaNudoLibre(i);
        EXPECT_EQ(f->DESPLAZAMIENTO, 66);
        EXPECT_EQ(f->CRITERIO, i == 0 ? 2 : 1);
        EXPECT_EQ(f->Nudo, e.Nudo(1));
        EXPECT_EQ(f->NudoMenor, e.Nudo(0));
        EXPECT_EQ(f->NudoMayor, e.Nudo(2));
        EXPECT_EQ(f->DIRECCION, 2);
    }
    EXPECT_TRUE(CargasDe(e, 3).empty());  // no snow row, no snow load
    // A divisor of 0 adds no limit.
    v.Datos.FlechaActiva = 0;
    e.Inicializa();
    v.GeneraEstructura(e, Cargas(v.Datos));
    EXPECT_EQ(e.TotalFlechasNudosLibres(), 1);
}

TEST(ModelosConstructivos, VigaCurvaGeometria) {
    TAccionesClimaticas a;
    TVigaCurva v(a);
    EXPECT_FLOAT_EQ(a.LUZTRANSVERSAL, 12);
    EXPECT_NEAR(v.LuzRecta, 4.2, 1e-6);
    TTodaLaEstructura e;
    ASSERT_TRUE(v.GeneraEstructura(e, Cargas(v.Datos)));
    // R = 1.8 / sin 10°; the straight ends rise 4.2·tan 10°; the apex R(1 − cos 10°) above them.
    EXPECT_NEAR(v.Radio(), 10.3658, 1e-3);
    ASSERT_EQ(e.TotalNudos(), 7);
    ASSERT_EQ(e.TotalBarras(), 6);
    const double y = 4.2 * std::tan(10 * kGrado);
    EXPECT_NEAR(e.Nudo(1)->X, 4.2, 1e-4);
    EXPECT_NEAR(e.Nudo(1)->Y, y, 1e-4);
    EXPECT_NEAR(e.Nudo(1)->Y, 0.741, 1e-3);
    EXPECT_NEAR(e.Nudo(5)->X, 7.8, 1e-4);
    EXPECT_NEAR(e.Nudo(3)->X, 6, 1e-6);
    EXPECT_NEAR(e.Nudo(3)->Y, 0.898, 1e-3);
    EXPECT_EQ(e.Nudo(6)->TIPOCOACCION, 10);
    const TBarra* apice = e.Barra(3);
    EXPECT_EQ(apice->NudoI, e.Nudo(3));
    EXPECT_EQ(apice->RADIOINTERIORMADERA, 10365);
    EXPECT_EQ(apice->TIPOVERTICEMADERA, 2);
    EXPECT_EQ(e.FlechaNudoLibre(0)->Barra, apice);
    // The straight parts are tangent to the arc: each bar meets the next at the slope.
    EXPECT_NEAR(std::atan2(e.Nudo(1)->Y, e.Nudo(1)->X) / kGrado, 10, 1e-3);
}

TEST(ModelosConstructivos, DatosImposiblesSeRechazanConElCampo) {
    TAccionesClimaticas a;
    TVigaCurva v(a);
    struct Caso {
        float angulo, recta;
        const char* campo;
    } casos[] = {{0, 4.2f, "Angulo faldón"}, {-5, 4.2f, "Angulo faldón"}, {10, 6, "Luz  T. Recto"},
                 {10, 7, "Luz  T. Recto"}};
    for (const Caso& c : casos) {
        a.PENDIENTEFALDON = c.angulo;
        v.LuzRecta = c.recta;
        TTodaLaEstructura e;
        EXPECT_NE(v.Comprueba().find(c.campo), std::string::npos) << v.Comprueba();
        EXPECT_FALSE(v.GeneraEstructura(e, Cargas(v.Datos)));
        EXPECT_EQ(e.TotalNudos(), 0);
    }
    TForjado f(a);
    a.LUZTRANSVERSAL = 5;
    f.Canto = 0;  // a typo that would build a section of 0 mm
    EXPECT_NE(f.Comprueba().find("h (mm.)"), std::string::npos);
    f.Canto = 150;
    f.Separacion = -1;
    EXPECT_NE(f.Comprueba().find("s (mm.)"), std::string::npos);
    TCerchaEspanola c(a);
    c.AnchoPar = 0;
    EXPECT_NE(c.Comprueba().find("del par"), std::string::npos);
}

TEST(ModelosConstructivos, CerchaEspanola) {
    TAccionesClimaticas a;
    TCerchaEspanola c(a);
    TTodaLaEstructura e;
    ASSERT_TRUE(c.GeneraEstructura(e, Cargas(c.Datos)));
    // H = tan 30° × 4.5 = 2.598; h2 = 0.58 H over the rafter, h1 = 0.16 H on the king post.
    ASSERT_EQ(e.TotalNudos(), 7);
    EXPECT_NEAR(e.Nudo(2)->Y, 2.598, 1e-3);
    EXPECT_NEAR(e.Nudo(1)->X, 2.610, 1e-3);
    EXPECT_NEAR(e.Nudo(1)->Y, 1.507, 1e-3);
    EXPECT_NEAR(e.Nudo(5)->X, 4.5, 1e-6);
    EXPECT_NEAR(e.Nudo(5)->Y, 0.416, 1e-3);
    // Node 1 lies on the rafter's line from the support.
    EXPECT_NEAR(e.Nudo(1)->Y / e.Nudo(1)->X, std::tan(30 * kGrado), 1e-5);
    ASSERT_EQ(e.TotalBarras(), 10);
    EXPECT_EQ(e.Barra(4)->CLASE, 5);
    EXPECT_EQ(e.Barra(9)->TIPO, 18);
    EXPECT_EQ(e.Barra(9)->Material.CODIGO, 6);
    // Rafter bracing 1 m over bar 0, support to node 1 (0.58 × 4.5 = 2.61 m
    // along, on the 30° rafter): L = 2.61 / cos 30° = 3.014 m, 1 / 3.014 =
    // 0.3318, kept to two decimals downwards: 0.33.
    EXPECT_DOUBLE_EQ(e.Barra(0)->PEY, 0.33);
    EXPECT_EQ(e.FlechaNudoLibre(0)->Barra, e.Barra(2));
    // Only the four rafters carry loads.
    for (const auto& q : e.CargasBarras) EXPECT_EQ(q->Barra->CLASE, 4);
}

TEST(ModelosConstructivos, CorreaEspacialConComponentes) {
    TAccionesClimaticas a;
    TCorrea p(a);
    TTodaLaEstructura e;
    TCargasModelo R = Cargas(p.Datos);
    R[fPresionH] = 0.05f;
    ASSERT_TRUE(p.GeneraEstructura(e, R));
    EXPECT_TRUE(e.ESTRUCTURAESPACIAL);
    EXPECT_EQ(e.Nudo(0)->TIPOCOACCION, 111100);
    EXPECT_EQ(e.Nudo(1)->TIPOCOACCION, 111100);
    EXPECT_EQ(e.Nudo(1)->X, 5);
    EXPECT_FLOAT_EQ(e.Barra(0)->BETA, -20);
    const auto w = CargasDe(e, 4);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NEAR(w[0]->CY, -std::cos(20 * kGrado) * 0.05, 1e-6);
    EXPECT_NEAR(w[0]->CZ, -std::sin(20 * kGrado) * 0.05, 1e-6);
    EXPECT_EQ(w[0]->INTENSIDAD, 0);
    EXPECT_NEAR(CargasDe(e, 1)[0]->CY, -0.08, 1e-6);
    p.Posicion = 1;
    e.Inicializa();
    p.GeneraEstructura(e, R);
    EXPECT_EQ(e.Barra(0)->BETA, 0);
}

TEST(ModelosConstructivos, ModelosEnFicheroKSE) {
    TAccionesClimaticas a;
    TVigaCurva v(a);
    TTodaLaEstructura e;
    CasosCubierta(e, v.Datos);
    TCargasModelo R = Cargas(v.Datos);
    R[fMantenimiento] = 0.1f;
    R[fNieve] = 0.05f;
    R[fPresionI] = 0.02f;
    R[fSuccionI] = -0.03f;
    ASSERT_TRUE(v.GeneraEstructura(e, R));
    const auto f = std::filesystem::path(::testing::TempDir()) / "curva.KSE";
    ASSERT_EQ(e.GrabaFichero(f), 0);
    TTodaLaEstructura l;
    ASSERT_EQ(l.LeeFichero(f), 0);
    EXPECT_EQ(l.TotalNudos(), 7);
    EXPECT_EQ(l.TotalBarras(), 6);
    EXPECT_EQ(l.TotalHipotesis(), 5);
    EXPECT_EQ(l.TotalCombinaciones(), 13);
    EXPECT_EQ(l.TotalFlechasNudosLibres(), 2);
    EXPECT_EQ(l.Barra(3)->RADIOINTERIORMADERA, 10365);
    EXPECT_EQ(l.TotalCargasBarras(), e.TotalCargasBarras());
}

}  // namespace
