// Compound purlin sections against hand values worked from catalogue figures of
// the single profiles (UPN 100: A 13.5 cm², Iy 206 cm⁴, Iz 29.3 cm⁴, flange 50 mm,
// centroid 1.55 cm from the back; IPE 200: A 28.5 cm², Iy 1943 cm⁴, Wy 194 cm³,
// Iz 142 cm⁴, flange 100 mm), read from the program's own section tables.
#include "generators/CorreasCubierta.h"

#include "model/Barra.h"
#include "model/CaracteristicasMaterial.h"
#include "model/Estructura.h"
#include "model/RutinasAuxiliares2002.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

namespace {

const TamanoCorrea* Busca(const SeriePerfilBarra& s, const std::string& nombre) {
    for (const TamanoCorrea& t : s.tamanos)
        if (t.nombre == nombre) return &t;
    return nullptr;
}

TEST(SeriePerfilBarra, PerfilesDoblesDeLasTablas) {
    struct Caso {
        const char* que;
        int tabla, sepperf;
        const char* nombre;
        const char* tamano;
        double A, Iy, Iz, Wz, b;
    };
    const Caso casos[] = {
        // Iz = 2·29.3 + 27·(0.5 + 1.55)² = 172.07, width 2·50 + 10 mm, Wz = Iz/5.5 cm
        {"UPN espalda con espalda a 10 mm", 2, 10, "2 * UPN espalda con espalda (A)", "100", 27, 412, 172.07, 31.28, 110},
        // toes together: Iz = 58.6 + 27·(5 − 1.55)² = 379.97 over the whole width of 10 cm
        {"UPN en cajón", 1, 0, "2 * UPN en cajón (E)", "100", 27, 412, 379.97, 38.0, 100},
        // backs 12 cm apart outside: Iz = 58.6 + 27·(6 − 1.55)² = 593.27, Wz = Iz/6
        {"UPN en cajón separados", 1, 120, "2 * UPN en cajón (E)", "100", 27, 412, 593.27, 98.88, 120},
        // turned 90°: the boxed pair's weak axis becomes the strong one
        {"UPN en cajón girados", 3, 0, "2 * UPN en cajón girados (E)", "100", 27, 379.97, 412, 82.4, 100},
        // webs 200 + 100/10 = 30 cm apart: Iz = 284 + 57·15² = 13109, width 400 mm, Wz = Iz/20
        {"IPE con presillas", 6, 200, "2 * IPE con presillas (S)", "200", 57, 3886, 13109, 655.4, 400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TTablaPerfil tabla(TABLAS_PROGRAMA "/");
        ASSERT_EQ(tabla.Lee(c.tabla, 1), 1);
        TBarra barra;
        barra.TIPO = c.tabla;
        barra.SEPPERF = c.sepperf;
        const SeriePerfilBarra s = DaSeriePerfilBarra(barra, tabla);
        EXPECT_EQ(s.nombre, c.nombre);
        const TamanoCorrea* t = Busca(s, c.tamano);
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->A, c.A, 0.01 * c.A);
        EXPECT_NEAR(t->Iy, c.Iy, 0.01 * c.Iy);
        EXPECT_NEAR(t->Iz, c.Iz, 0.01 * c.Iz);
        EXPECT_NEAR(t->Wz, c.Wz, 0.01 * c.Wz);
        EXPECT_NEAR(c.tabla == 3 ? t->h : t->b, c.b, 0.5);
    }
    // A table of single profiles is left as it is.
    TTablaPerfil upn(TABLAS_PROGRAMA "/");
    ASSERT_EQ(upn.Lee(10, 1), 1);
    TBarra barra;
    barra.TIPO = 10;
    barra.SEPPERF = 10;
    const SeriePerfilBarra s = DaSeriePerfilBarra(barra, upn);
    EXPECT_EQ(s.nombre, "UPN");
    ASSERT_NE(Busca(s, "100"), nullptr);
    EXPECT_NEAR(Busca(s, "100")->A, 13.5, 0.1);
    EXPECT_NEAR(Busca(s, "100")->Iz, 29.3, 0.3);
}

TEST(SeriePerfilBarra, RectanguloDeMaderaYPresillas) {
    // No series: every size is the bar's own 100 × 200 mm rectangle.
    TTablaPerfil vacia;
    TBarra madera;
    madera.TIPO = 0;
    madera.ANCHO = 100;
    madera.CANTO = 200;
    SeriePerfilBarra s = DaSeriePerfilBarra(madera, vacia);
    ASSERT_EQ(s.tamanos.size(), 25u);
    for (const TamanoCorrea& t : s.tamanos) {
        EXPECT_NEAR(t.A, 200, 1e-9);
        EXPECT_NEAR(t.Iy, 6666.67, 0.01);
        EXPECT_NEAR(t.Wy, 666.67, 0.01);
        EXPECT_NEAR(t.Iz, 1666.67, 0.01);
    }
    // A variable depth 150 to 250 mm is taken at its mean.
    madera.TIPOCANTOMADERA = 1;
    madera.CANTOMAYORMADERA = 250;
    madera.CANTOMENORMADERA = 150;
    EXPECT_NEAR(DaSeriePerfilBarra(madera, vacia).tamanos[0].Iy, 6666.67, 0.01);
    // Two pieces turned 90°: side by side (A), then the strong axis lies across them.
    madera.TIPOCANTOMADERA = 0;
    madera.PIEZADOBLEMADERA = 2;
    TTablaPerfil pieza;
    pieza.NumeroPerfiles = 1;
    pieza.NombrePerfil[0] = "100x200";
    pieza.Datos.Descripcion = "Madera";
    pieza.Valores[vpArea][0] = 200;
    pieza.Valores[vpInerciaZ][0] = 6666.67f;
    pieza.Valores[vpModuloZ][0] = 666.67f;
    pieza.Valores[vpInerciaY][0] = 1666.67f;
    pieza.Valores[vpModuloY][0] = 333.33f;
    pieza.Valores[vpAncho][0] = 100;
    pieza.Valores[vpCanto][0] = 200;
    pieza.Datos.Dimensiones[12][0] = 5;  // centroid 5 cm from the side
    madera.TIPO = 23;
    s = DaSeriePerfilBarra(madera, pieza);
    EXPECT_EQ(s.nombre, "2 * Madera (A)");
    ASSERT_EQ(s.tamanos.size(), 1u);
    // Side by side: 2·1666.67 + 400·5² = 13333 (a 200 × 200 block), swapped to the strong axis.
    EXPECT_NEAR(s.tamanos[0].Iy, 13333.3, 0.5);
    EXPECT_NEAR(s.tamanos[0].Iz, 13333.3, 0.5);
    EXPECT_NEAR(s.tamanos[0].A, 400, 1e-3);

    // Battens 200 × 150 × 8 mm every 800 mm on a profile of Iz 142 cm⁴, depth 200, web 5.6 mm:
    // K = (800·200/12)·(1600/(142·40000) + 2400/(150³·8)) = 4.9411, v = 300·K/2.6 + 400/5.6 = 641.55,
    // torsion term 4·200·200·0.001/v = 0.2494 cm⁴ for each profile of a pair with none of its own.
    TTablaPerfil ipe;
    ipe.NumeroPerfiles = 1;
    ipe.NombrePerfil[0] = "200";
    ipe.Datos.Derivada = true;
    ipe.Datos.NumeroPiezas = 2;
    ipe.Datos.Disposicion = "S";
    ipe.Valores[vpArea][0] = 28.5f;
    ipe.Valores[vpInerciaY][0] = 142;
    ipe.Datos.Dimensiones[0][0] = 200;
    ipe.Datos.Dimensiones[1][0] = 100;
    ipe.Datos.Dimensiones[5][0] = 5.6f;
    TBarra presillas;
    presillas.TIPO = 6;
    presillas.LARGOPRESILLA = 200;
    presillas.ALTOPRESILLA = 150;
    presillas.ESPESORPRESILLA = 8;
    presillas.SEPPRES = 800;
    s = DaSeriePerfilBarra(presillas, ipe);
    ASSERT_EQ(s.tamanos.size(), 1u);
    EXPECT_NEAR(s.tamanos[0].It, 2 * 0.2494, 1e-3);
    // Incomplete batten data adds nothing.
    presillas.ESPESORPRESILLA = 0;
    EXPECT_EQ(DaSeriePerfilBarra(presillas, ipe).tamanos[0].It, 0);
}

}  // namespace

namespace {

// A purlin of two UPN back to back is checked as the pair: held by the cladding, its deflection
// under the permanent load and snow (0.06 t/m² of plan on 20 %) takes twice the inertia and the
// weight of both: over 7 purlins a slope on 6 spacings of 1.5 m, normal to the slope in
// proportion to 1.5·15 + 7·w/6 + 1.5·60·cos α kp/m, w = 1.05·7850·A.
TEST(SeriePerfilBarra, LaCorreaDeDosPerfilesSeCompruebaComoPareja) {
    TAccionesClimaticas a;
    a.LUZLONGITUDINAL = 40;
    a.NUMEROVANOSCORREA = 8;
    a.SEPARACIONCORREAS = 1.5f;
    a.PENDIENTEFALDON = 20;
    a.CARGANIEVE = 0.06f;
    a.CARGAMANTENIMIENTO = 0.04f;
    a.CONCENTRADAMANTENIMIENTO = 0;
    a.MAYORPRESION = a.MAYORSUCCION = 0;
    a.TIRANTILLASPORVANO = 1000;
    TCARACTERISTICASMATERIAL acero;
    acero.TIPOMATERIAL = 1;
    acero.LIMITEELASTICO = 2750;
    acero.MODULOELASTICIDAD = 2100000;
    acero.DENSIDAD = 7850;
    TTodaLaEstructura e;
    double flecha[2] = {0, 0}, area[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const SeriePerfilBarra s = SerieCorreas(TABLAS_PROGRAMA "/", k == 0 ? 10 : 2);
        int i = 0;
        while (i < static_cast<int>(s.tamanos.size()) && s.tamanos[static_cast<size_t>(i)].nombre != "100") ++i;
        ASSERT_LT(i, static_cast<int>(s.tamanos.size()));
        ResultadoCorreas r;
        TAccionesClimaticas copia = a;
        CompruebaCorreas(e, copia, s.tamanos, &acero, i, r);
        flecha[k] = r.flechaActiva;
        area[k] = s.tamanos[static_cast<size_t>(i)].A;
    }
    EXPECT_GT(flecha[0], 0);
    EXPECT_NEAR(area[1], 2 * area[0], 1e-4);
    const double alfa = std::atan(0.2), nieve = 1.5 * 60 * std::cos(alfa);
    const auto carga = [&](double A) { return 1.5 * 15 + 7 * 1.05 * 0.785 * A / 6 + nieve; };
    EXPECT_NEAR(flecha[1], flecha[0] / 2 * carga(area[1]) / carga(area[0]), 1e-6);
    // A table that is not there gives no series.
    EXPECT_TRUE(SerieCorreas(TABLAS_PROGRAMA "/", 997).tamanos.empty());
}

}  // namespace
