// The code load cases, their combination rows and the continuous purlin's
// coefficients against the code's tables and the continuous beam's.
#include "model/norma/CoeficientesSimultaneidad.h"
#include "generators/CargasNormaCTE.h"

#include "model/Estructura.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

TEST(CargasNormaCTE, CoeficientesSimultaneidad) {
    struct Caso {
        int categoria;
        float psi0, psi1, psi2;
    };
    // DB SE Table 4.2.
    const Caso casos[] = {
        {2, 0.7f, 0.5f, 0.3f}, {6, 1, 0.9f, 0.8f}, {9, 0.7f, 0, 0}, {10, 0.7f, 0.5f, 0.2f},
        {11, 0.5f, 0.2f, 0},   {12, 0.6f, 0.5f, 0}, {14, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.categoria);
        float a = -1, b = -1, d = -1;
        DaCoeficientesSimultaneidadCTE(c.categoria, a, b, d);
        EXPECT_FLOAT_EQ(a, c.psi0);
        EXPECT_FLOAT_EQ(b, c.psi1);
        EXPECT_FLOAT_EQ(d, c.psi2);
    }
    for (int sin : {0, 15}) {  // no factors: the caller's values stay
        float a = 9, b = 8, d = 7;
        DaCoeficientesSimultaneidadCTE(sin, a, b, d);
        EXPECT_EQ(a, 9);
        EXPECT_EQ(b, 8);
        EXPECT_EQ(d, 7);
    }
}

TEST(CargasNormaCTE, HipotesisYCombinacionesPorAltitud) {
    struct Caso {
        int altitud, categoriaNieve;
        float s;
    };
    // At 1000 m the snow takes category 10 (DB SE-M's medium term) and with it ψ0 0.7, above DB SE's
    // 0.5 up to 1000 m: on the safe side.
    for (const Caso& c : {Caso{660, 11, 0.75f}, Caso{1000, 10, 1.05f}, Caso{1200, 10, 1.05f}}) {
        SCOPED_TRACE(c.altitud);
        TTodaLaEstructura e;
        THipotesisCarga vieja;
        vieja.NUMERO = 9;
        e.AnadeHipotesis(&vieja);
        GeneraHipotesisCargaCTE(e, c.altitud);
        ASSERT_EQ(e.TotalHipotesis(), 7);
        const char* nombres[] = {"Permanente",           "Mantenimiento",         "Nieve",
                                 "Viento transversal A", "Viento transversal B", "Viento longitudinal B",
                                 "Viento longitudinal A"};
        const int categorias[] = {1, 14, c.categoriaNieve, 12, 12, 12, 12};
        // DB SE-M Table 2.2: permanent; maintenance and wind short-term; snow short-term below
        // 1000 m of altitude, medium-term from there.
        const int duraciones[] = {1, 4, c.altitud >= 1000 ? 3 : 4, 4, 4, 4, 4};
        for (int i = 0; i < 7; ++i) {
            const THipotesisCarga* h = e.ListaHipotesis[i].get();
            EXPECT_EQ(h->NUMERO, i + 1);
            EXPECT_EQ(h->DESCRIPCION, nombres[i]);
            EXPECT_EQ(h->CATEGORIA, categorias[i]);
            EXPECT_EQ(h->DURACION, duraciones[i]);
        }

        // An old table goes; the snow accompanies at 1.5·ψ0 of its category (10: 0.7, 11: 0.5).
        e.Combinaciones.Tabla.Coeficiente(30, 9) = 2;
        e.Combinaciones.Tabla.AsignaNumeroCombinaciones(30);
        e.MODOCALCULO = 1;
        ASSERT_EQ(EscribeCombinacionesCTE(e), "");
        const TCombinacionHipotesisBasica& t = e.Combinaciones.Tabla;
        ASSERT_EQ(t.NumeroCombinaciones, 21);
        EXPECT_EQ(t.Coeficiente(30, 9), 0);
        // Rows by hand: 1 the permanent load alone; 2 to 7 each variable case leading alone; 8 to 11
        // snow leading with one wind each; 12 to 15 each wind leading with the snow; 16 to 21 each
        // variable case with the permanent load favourable. No two winds together.
        const float filas[21][7] = {
            {1.35f, 0, 0, 0, 0, 0, 0},       {1.35f, 1.5f, 0, 0, 0, 0, 0},    {1.35f, 0, 1.5f, 0, 0, 0, 0},
            {1.35f, 0, 0, 1.5f, 0, 0, 0},    {1.35f, 0, 0, 0, 1.5f, 0, 0},    {1.35f, 0, 0, 0, 0, 1.5f, 0},
            {1.35f, 0, 0, 0, 0, 0, 1.5f},    {1.35f, 0, 1.5f, 0.9f, 0, 0, 0}, {1.35f, 0, 1.5f, 0, 0.9f, 0, 0},
            {1.35f, 0, 1.5f, 0, 0, 0.9f, 0}, {1.35f, 0, 1.5f, 0, 0, 0, 0.9f}, {1.35f, 0, c.s, 1.5f, 0, 0, 0},
            {1.35f, 0, c.s, 0, 1.5f, 0, 0},  {1.35f, 0, c.s, 0, 0, 1.5f, 0},  {1.35f, 0, c.s, 0, 0, 0, 1.5f},
            {0.8f, 1.5f, 0, 0, 0, 0, 0},     {0.8f, 0, 1.5f, 0, 0, 0, 0},     {0.8f, 0, 0, 1.5f, 0, 0, 0},
            {0.8f, 0, 0, 0, 1.5f, 0, 0},     {0.8f, 0, 0, 0, 0, 1.5f, 0},     {0.8f, 0, 0, 0, 0, 0, 1.5f},
        };
        for (int f = 0; f < 21; ++f) {
            for (int h = 0; h < 7; ++h) EXPECT_FLOAT_EQ(t.Coeficiente(f + 1, h + 1), filas[f][h]) << f + 1 << "," << h + 1;
            for (int h = 8; h <= 20; ++h) EXPECT_EQ(t.Coeficiente(f + 1, h), 0);
        }
    }
}

// The hall's road: its seven cases and its rows (the hall's table with both winds along the ridge,
// 6 and 7, in turn), s = 0.75 up to 1000 m and 1.05 above, then the general rule's combinations
// that are not rows. Written over an old table; the general builder's table for the same cases is
// the other test's.
TEST(CargasNormaCTE, FilasDeLaNavePorAltitud) {
    for (int altitud : {999, 1000, 1001}) {
        SCOPED_TRACE(altitud);
        const float s = altitud > 1000 ? 1.05f : 0.75f;
        TTodaLaEstructura e;
        e.MODOCALCULO = 1;
        GeneraHipotesisCargaCTE(e, altitud);
        e.Combinaciones.Tabla.Coeficiente(40, 3) = 2;
        e.Combinaciones.Tabla.AsignaNumeroCombinaciones(40);
        ASSERT_EQ(EscribeCombinacionesCTE(e, altitud), "");
        std::vector<std::array<float, 7>> filas = {
            {1.35f, 1.5f, s, 0, 0, 0, 0},       {1.35f, 1.5f, s, 0.9f, 0, 0, 0},    {1.35f, 1.5f, s, 0, 0.9f, 0, 0},
            {1.35f, 1.5f, s, 0, 0, 0.9f, 0},    {1.35f, 1.5f, s, 0, 0, 0, 0.9f},    {1.35f, 0, 1.5f, 0, 0, 0, 0},
            {1.35f, 0, 1.5f, 0.9f, 0, 0, 0},    {1.35f, 0, 1.5f, 0, 0.9f, 0, 0},    {1.35f, 0, 1.5f, 0, 0, 0.9f, 0},
            {1.35f, 0, 1.5f, 0, 0, 0, 0.9f},    {1.35f, 0, s, 1.5f, 0, 0, 0},       {1.35f, 0, s, 0, 1.5f, 0, 0},
            {1.35f, 0, s, 0, 0, 1.5f, 0},       {1.35f, 0, s, 0, 0, 0, 1.5f},       {0.8f, 0, 0, 1.5f, 0, 0, 0},
            {0.8f, 0, 0, 0, 1.5f, 0, 0},        {0.8f, 0, 0, 0, 0, 1.5f, 0},        {0.8f, 0, 0, 0, 0, 0, 1.5f},
            // The general rule's others: the permanent load alone, maintenance and each wind leading
            // without the snow, then maintenance and snow with the permanent load favourable.
            {1.35f, 0, 0, 0, 0, 0, 0},          {1.35f, 1.5f, 0, 0, 0, 0, 0},       {1.35f, 0, 0, 1.5f, 0, 0, 0},
            {1.35f, 0, 0, 0, 1.5f, 0, 0},       {1.35f, 0, 0, 0, 0, 1.5f, 0},       {1.35f, 0, 0, 0, 0, 0, 1.5f},
            {0.8f, 1.5f, 0, 0, 0, 0, 0},        {0.8f, 0, 1.5f, 0, 0, 0, 0},
        };
        // At 1000 m the snow's category 10 (ψ0 0.7) also has each wind leading with the snow at 1.05.
        if (altitud == 1000)
            filas.insert(filas.begin() + 24, {{1.35f, 0, 1.05f, 1.5f, 0, 0, 0},
                                              {1.35f, 0, 1.05f, 0, 1.5f, 0, 0},
                                              {1.35f, 0, 1.05f, 0, 0, 1.5f, 0},
                                              {1.35f, 0, 1.05f, 0, 0, 0, 1.5f}});
        const TCombinacionHipotesisBasica& t = e.Combinaciones.Tabla;
        ASSERT_EQ(t.NumeroCombinaciones, static_cast<int>(filas.size()));
        EXPECT_EQ(t.Coeficiente(40, 3), 0);
        for (size_t f = 0; f < filas.size(); ++f) {
            const int c = static_cast<int>(f) + 1;
            for (int h = 1; h <= 7; ++h) EXPECT_FLOAT_EQ(t.Coeficiente(c, h), filas[f][h - 1]) << c << "," << h;
            for (int h = 8; h <= 20; ++h) EXPECT_EQ(t.Coeficiente(c, h), 0) << c << "," << h;
        }
    }
}

// The table holds 100 combinations and cases 1 to 100: what does not fit is refused, the table kept.
TEST(CargasNormaCTE, CombinacionesQueNoCaben) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, int>> hipotesis;  // number, category
        const char* mensaje;
    };
    std::vector<std::pair<int, int>> muchas = {{1, 1}};
    for (int i = 2; i <= 34; ++i) muchas.push_back({i, 3});  // 1 + 33 + 33 + 33 = 100 fit
    std::vector<std::pair<int, int>> demasiadas = muchas;
    demasiadas.push_back({35, 3});  // 1 + 3·34 = 103
    const Caso casos[] = {
        {"100 caben", muchas, ""},
        {"103 no caben", demasiadas, "Con 35 hipótesis salen 103 combinaciones y la tabla admite 100. No se han generado."},
        {"hipótesis 101", {{1, 1}, {101, 12}},
         "La hipótesis 101 está fuera de la tabla de combinaciones (1 a 100). No se han generado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TTodaLaEstructura e;
        e.MODOCALCULO = 1;
        for (const auto& [numero, categoria] : c.hipotesis) {
            THipotesisCarga h;
            h.NUMERO = numero;
            h.CATEGORIA = categoria;
            e.AnadeHipotesis(&h);
        }
        e.Combinaciones.Tabla.Coeficiente(1, 1) = 2;
        e.Combinaciones.Tabla.AsignaNumeroCombinaciones(1);
        EXPECT_EQ(EscribeCombinacionesCTE(e), c.mensaje);
        if (*c.mensaje) {
            EXPECT_EQ(e.Combinaciones.Tabla.NumeroCombinaciones, 1);
            EXPECT_EQ(e.Combinaciones.Tabla.Coeficiente(1, 1), 2);
        } else {
            EXPECT_EQ(e.Combinaciones.Tabla.NumeroCombinaciones, 100);
        }
    }
}

// R, D (δ = D·0.01·q·L⁴/Iy in t, m, cm⁴ with steel) and the moment coefficients:
// the continuous beam's, never the lower figures of old purlin tables.
TEST(CargasNormaCTE, CoeficientesVigaContinua) {
    struct Caso {
        int vanos, tipoPortico, tirantillas;
        double R, D, debil, fuerte;
    };
    const Caso casos[] = {
        {1, 1, 0, 0.5, 6.20, 0.125, 0.125},    {2, 1, 0, 1.25, 2.58, 0.125, 0.125},
        {3, 1, 0, 1.10, 3.28, 0.100, 0.100},   {4, 1, 0, 1.143, 3.08, 0.107, 0.107},
        {5, 1, 0, 1.132, 3.13, 0.107, 0.107},  {6, 1, 0, 1.135, 3.12, 0.107, 0.107},
        {8, 1, 1000, 1.135, 3.12, 0, 0.107},   {8, 0, 1000, 0.5, 6.20, 0, 0.125},   // an end frame: one span
        {1, 1, 1, 0.5, 6.20, 0.125, 0.125},    // 2 segments
        {1, 1, 2, 0.5, 6.20, 0.100, 0.125},    // 3 segments
        {2, 1, 1, 1.25, 2.58, 0.107, 0.125},   // 4 segments
        {8, 1, 4, 1.135, 3.12, 0.107, 0.107},  {8, 1, 5, 1.135, 3.12, 0, 0.107},   // 5 and up: held by the roof
        {0, 1, 0, 1.135, 3.12, 0.107, 0.107},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.vanos << " vanos, pórtico " << c.tipoPortico << ", " << c.tirantillas);
        double R = -1, D = -1, debil = -1, fuerte = -1;
        DaCoeficientesVigaContinua(c.vanos, c.tipoPortico, c.tirantillas, R, D, debil, fuerte);
        EXPECT_NEAR(R, c.R, 0.0006);
        EXPECT_NEAR(D, c.D, 0.006);
        EXPECT_NEAR(debil, c.debil, 0.0005);
        EXPECT_NEAR(fuerte, c.fuerte, 0.0005);
    }
}

}  // namespace
