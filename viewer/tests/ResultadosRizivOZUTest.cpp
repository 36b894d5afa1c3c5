// Result drawing: force diagrams summed over every load case with results,
// envelopes, stress bands coloured by ratio and the deformed shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/ui/LienzoGrabador.h"
#include "viewer/RizivOZU.h"

namespace {

struct Resultados : ::testing::Test {
    TRizivOZU v;
    TTodaLaEstructura e;
    TBarra* b = nullptr;

    void SetUp() override
    {
        for (auto [n, x] : {std::pair{1, 0.0}, {2, 10.0}}) {
            TNudo nudo;
            nudo.NUMERO = n;
            nudo.X = x;
            e.AnadeNudo(&nudo);
        }
        TBarra barra;
        barra.NUMERO = 1;
        barra.NudoI = e.NudoPorNumero(1);
        barra.NudoJ = e.NudoPorNumero(2);
        b = e.AnadeBarra(&barra);
        v.AsignaEstructura(&e);
        v.ModoDXF = true;
    }

    void Valores(int tipo, int clave, double y)
    {
        std::array<TPunto, EstacionesBarra> s{};
        for (auto& p : s) p.Y = y;
        b->AsignaResultados(tipo, clave, s);
    }

    // The Y of the second corner (the top at the start) of each SOLID written.
    std::vector<std::string> AlturasInicio() const
    {
        std::vector<std::string> r;
        const auto& d = v.LineasDXF;
        for (std::size_t i = 0; i + 10 < d.size(); ++i)
            if (d[i] == "SOLID") r.push_back(d[i + 10]);
        return r;
    }
};

}  // namespace

TEST_F(Resultados, EsfuerzosSumanTodasLasHipotesisConResultados)
{
    e.MODOCALCULO = 0;
    e.Combinaciones.Tabla.AsignaNumeroCombinaciones(2);
    e.Combinaciones.Tabla.Coeficiente(1, 1) = 1;
    e.Combinaciones.Tabla.Coeficiente(1, 25) = 2;  // a load case beyond 20
    e.Combinaciones.Tabla.Coeficiente(2, 1) = -1;
    Valores(4, 1, 1);
    Valores(4, 25, 3);
    v.DEsfuerzos(1, 1);
    const auto h = AlturasInicio();
    ASSERT_EQ(h.size(), 20u);
    EXPECT_EQ(h[0], "7.000000");  // 1·1 + 2·3

    // Envelope over both combinations: from −1 (combination 2) to 7.
    v.LineasDXF.clear();
    v.DEnvolventes(0, 1);
    const auto& d = v.LineasDXF;
    const auto solido = std::find(d.begin(), d.end(), std::string("SOLID"));
    ASSERT_NE(solido, d.end());
    EXPECT_EQ(*(solido + 6), "-1.000000");
    EXPECT_EQ(*(solido + 10), "7.000000");
}

TEST_F(Resultados, EsfuerzosDeLaCombinacionGuardadaFueraDeRango)
{
    e.MODOCALCULO = 1;  // results kept under the combination's number
    Valores(4, 3, 2.5);
    v.DEsfuerzos(3, 2);
    EXPECT_EQ(AlturasInicio()[0], "5.000000");
    e.MODOCALCULO = 0;
    v.LineasDXF.clear();
    v.DEsfuerzos(500, 1);  // no such combination: a flat diagram, no failure
    EXPECT_EQ(AlturasInicio()[0], "0.000000");
}

// A diagram's values carry their unit: moments (result kinds 4, 5 and the
// torsor 1) t·m or kN·m, axial and shear forces t or kN, per the view's system.
TEST_F(Resultados, ValoresDelDiagramaConSuUnidad)
{
    e.MODOCALCULO = 1;
    const struct {
        int tipo, sistema;
        const char* texto;
    } casos[] = {{4, 0, "2.50 tm"}, {4, 1, "25.00 kNm"}, {5, 0, "2.50 tm"}, {1, 1, "25.00 kNm"},
                 {0, 0, "2.50 t"},  {0, 1, "25.00 kN"},  {3, 0, "2.50 t"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        Valores(c.tipo, 1, 2.5);
        v.AxilCortanteFlector = c.tipo;
        v.SistemaUnidades = c.sistema;
        v.LineasDXF.clear();
        v.DEsfuerzos(1, 1);
        const auto& d = v.LineasDXF;
        EXPECT_NE(std::find(d.begin(), d.end(), std::string(c.texto)), d.end());
    }
}

TEST_F(Resultados, BandasDeTensionEnRojoPorEncimaDelCien)
{
    Valores(8, 1, 1.2);
    v.ModoDXF = false;
    v.OcultarEjes = true;
    v.MostrarTensiones = true;
    v.FactorTension = 1;
    plataforma::LienzoGrabador g;
    v.Pinta(g, 200, 100);
    const auto& L = g.Lineas();
    // All slices red (0x0000FF); slices shorter than a pixel are joined on a
    // picture; then the 11 boxes of the scale ending in ">100%", and the title.
    const auto poligonos = std::count_if(L.begin(), L.end(), [](const std::string& l) { return l.rfind("Polygon", 0) == 0; });
    EXPECT_GT(poligonos, 0);
    EXPECT_LE(poligonos, 200);
    EXPECT_NE(std::find(L.begin(), L.end(), "Brocha $000000FF solido"), L.end());
    const auto escala = std::find_if(L.begin(), L.end(), [](const std::string& l) { return l.find("\">100%\"") != std::string::npos; });
    ASSERT_NE(escala, L.end());
    EXPECT_EQ(escala->rfind("TextOut", 0), 0u);
    EXPECT_NE(L.back().find("Indices de tensiones"), std::string::npos);
    // The DXF output keeps every one of the 200 slices of the bar.
    v.ModoDXF = true;
    v.LineasDXF.clear();
    v.Pinta(g, 200, 100);
    EXPECT_EQ(std::count(v.LineasDXF.begin(), v.LineasDXF.end(), "SOLID"), 200);
}

// Colours station by station: a ratio running from 1.5 at both ends down to
// 0.2 at mid-span (a moment that changes sign) is red only where it is 1 or
// more, near the ends, and light at mid-span. The colour scale goes as far
// as the bars: up to 150 % here, with that largest ratio in its last box;
// to 45 % only for a structure that uses 45 % at most.
TEST_F(Resultados, ColoresPorEstacionYEscalaHastaLoQueHay)
{
    std::array<TPunto, EstacionesBarra> s{};
    for (int i = 0; i <= 20; ++i) s[static_cast<std::size_t>(i)].Y = 0.2 + 0.13 * std::abs(i - 10);
    b->AsignaResultados(8, 1, s);
    v.ModoDXF = false;
    v.OcultarEjes = true;
    v.MostrarTensiones = true;
    v.FactorTension = 0.1f;
    // Wide enough for every slice to be a pixel or more: 200 slices.
    plataforma::LienzoGrabador g;
    v.Pinta(g, 4000, 600);
    std::vector<std::string> colores;
    std::string brocha;
    for (const std::string& l : g.Lineas()) {
        if (l.rfind("Brocha ", 0) == 0) brocha = l.substr(7, l.find(' ', 7) - 7);
        if (l.rfind("Polygon", 0) == 0) colores.push_back(brocha);
    }
    ASSERT_EQ(colores.size(), 200u);
    for (std::size_t j = 1; j <= 200; ++j) {
        const double t = j / 10.0, e = 0.2 + 0.13 * std::fabs(t - 10);  // the ratio at the slice's end
        if (std::fabs(e - 1) < 0.01) continue;  // on the edge of red
        EXPECT_EQ(colores[j - 1] == "$000000FF", e > 1) << "tramo " << j << ", índice " << e;
    }
    EXPECT_NE(colores[0], colores[99]);
    EXPECT_NE(colores[99], colores[199]);
    const auto texto = [](const plataforma::LienzoGrabador& l, const std::string& t) {
        return l.Texto().find("\"" + t + "\"") != std::string::npos;
    };
    EXPECT_TRUE(texto(g, ">100%"));
    EXPECT_TRUE(texto(g, "150%"));

    for (auto& p : s) p.Y *= 0.3;  // at most 45 %
    b->AsignaResultados(8, 1, s);
    plataforma::LienzoGrabador bajo;
    v.Pinta(bajo, 4000, 600);
    EXPECT_TRUE(texto(bajo, "45%"));
    EXPECT_FALSE(texto(bajo, "55%"));
    EXPECT_FALSE(texto(bajo, ">100%"));
}

// A failing structure's ratios run to tens: its bands are scaled so that the
// largest stands at a tenth of the view (within the 1-2-5 rounding), not
// tens of metres high over everything.
TEST_F(Resultados, LaAlturaDeLasBandasSeAjustaAlMayorIndice)
{
    for (const double mayor : {0.72, 76.75}) {
        SCOPED_TRACE(mayor);
        Valores(8, 1, mayor);
        const double lado = std::max(std::fabs(v.MaxX - v.MinX), std::fabs(v.MaxY - v.MinY));
        const double alto = mayor * v.FactorTensionAjustado();
        EXPECT_LE(alto, 0.1 * lado + 1e-6);
        EXPECT_GE(alto, 0.04 * lado);
    }
}

TEST_F(Resultados, DeformadaDesplazaNudosYEstaciones)
{
    e.NudoPorNumero(2)->AsignaDesplazamiento(1, 0, 0, -0.5f, 0);
    Valores(6, 1, 0.25);
    v.MostrarDeformaciones = true;
    v.Hipotesis = 1;
    v.FactorDeformacion = 2;
    v.OcultarEjes = true;
    plataforma::LienzoGrabador g;
    v.Pinta(g, 200, 100);
    // 20 segments; the last ends at the displaced node (10, −1) moved by 0.25·2
    // across the chord, to its left: (10 + 0.5 sin a, −1 + 0.5 cos a), tan a = 1/10.
    const auto& d = v.LineasDXF;
    EXPECT_EQ(std::count(d.begin(), d.end(), std::string("LINE")), 20);
    const double a = std::atan(0.1);
    ASSERT_GE(d.size(), 12u);
    EXPECT_NEAR(std::stod(d[d.size() - 3]), 10 + 0.5 * std::sin(a), 1e-5);
    EXPECT_NEAR(std::stod(d[d.size() - 1]), -1 + 0.5 * std::cos(a), 1e-5);
}

// Each bar's band follows its own ratios, whatever bars lie before it: 70
// parallel bars one above the other (1 m apart, every fifth one switched
// off), bar k with a constant ratio of (k + 1) %, each slice's width the
// ratio times the factor. Every SOLID's top at its start lies that far above
// its own bar, and the switched-off bars have none.
TEST_F(Resultados, CadaBandaConLosIndicesDeSuBarra)
{
    const int barras = 70;
    std::vector<TBarra*> todas{b};
    for (int k = 1; k < barras; ++k) {
        for (auto [n, x] : {std::pair{2 * k + 1, 0.0}, {2 * k + 2, 10.0}}) {
            TNudo nudo;
            nudo.NUMERO = n;
            nudo.X = x;
            nudo.Y = k;
            e.AnadeNudo(&nudo);
        }
        TBarra barra;
        barra.NUMERO = k + 1;
        barra.NudoI = e.NudoPorNumero(2 * k + 1);
        barra.NudoJ = e.NudoPorNumero(2 * k + 2);
        barra.ANULA = k % 5 == 4 ? 1 : 0;
        todas.push_back(e.AnadeBarra(&barra));
    }
    for (int k = 0; k < barras; ++k) {
        std::array<TPunto, EstacionesBarra> s{};
        for (auto& p : s) p.Y = 0.01 * (k + 1);
        todas[static_cast<std::size_t>(k)]->AsignaResultados(8, 1, s);
    }
    v.AsignaEstructura(&e);
    v.MostrarTensiones = true;
    v.OcultarEjes = true;
    v.DTensiones(1, 10);  // ratio × 10 m: (k + 1) / 10 m above bar k
    const std::vector<std::string> alturas = AlturasInicio();
    std::vector<std::string> esperadas;
    for (int k = 0; k < barras; ++k) {
        if (k % 5 == 4) continue;
        char t[32];
        const auto r = std::to_chars(t, t + sizeof t, k + 0.1 * (k + 1), std::chars_format::fixed, 6);
        esperadas.insert(esperadas.end(), 200, std::string(t, r.ptr));
    }
    ASSERT_EQ(alturas.size(), esperadas.size());
    for (std::size_t i = 0; i < alturas.size(); i += 200) EXPECT_EQ(alturas[i], esperadas[i]) << "tramo " << i;
    EXPECT_EQ(alturas, esperadas);
}
