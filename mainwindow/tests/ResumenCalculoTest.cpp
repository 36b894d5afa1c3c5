// The line that ends a calculation, read from the bars' stress ratios.
#include "mainwindow/CalculoEstructura.h"

#include "mainwindow/tests/VentanaPrueba.h"
#include "model/Estructura.h"

#include <gtest/gtest.h>

namespace {

using namespace pruebas_ventana;

// A bar whose stress ratio runs linearly from `a` at node I to `b` at node J
// over its 21 sections.
void Ratios(TBarra* barra, double a, double b) {
    std::array<TPunto, EstacionesBarra> e{};
    for (int i = 0; i <= 20; ++i) e[static_cast<size_t>(i)].Y = a + (b - a) * i / 20;
    barra->AsignaResultados(8, 1, e);
}

}  // namespace

TEST(ResumenCalculo, CuentaLasBarrasQueNoCumplen) {
    const struct {
        double ratios[3][2];
        const char* texto;
        int fallan;
    } casos[] = {
        {{{0.2, 0.72}, {0.1, 0.3}, {0.72, 0.1}}, "C\xE1lculo terminado. Mayor aprovechamiento: 72 % en la barra 0", 0},
        // 100.4 % reads 100 % in the listing: it passes.
        {{{0.2, 1.004}, {0.1, 0.3}, {0.5, 0.1}}, "C\xE1lculo terminado. Mayor aprovechamiento: 100 % en la barra 0", 0},
        {{{0.2, 0.5}, {1.2, 0.3}, {0.5, 0.1}},
         "C\xE1lculo terminado. 1 barra no cumple. Mayor aprovechamiento: 120 % en la barra 1", 1},
        {{{76.75, 0.5}, {1.2, 0.3}, {0.5, 1.01}},
         "C\xE1lculo terminado. 3 barras no cumplen. Mayor aprovechamiento: 7675 % en la barra 0", 3},
    };
    for (const auto& c : casos) {
        TTodaLaEstructura s;
        TNudo* a = Nudo(s, 0, 0);
        TNudo* b = Nudo(s, 0, 3);
        TNudo* d = Nudo(s, 4, 3);
        TNudo* e = Nudo(s, 4, 0);
        Ratios(Barra(s, a, b), c.ratios[0][0], c.ratios[0][1]);
        Ratios(Barra(s, b, d), c.ratios[1][0], c.ratios[1][1]);
        Ratios(Barra(s, d, e), c.ratios[2][0], c.ratios[2][1]);
        const Resumen r = ResumenCalculo(s);
        EXPECT_EQ(r.Texto(), c.texto);
        EXPECT_EQ(r.fallan, c.fallan) << c.texto;
    }
    TTodaLaEstructura sin;
    Barra(sin, Nudo(sin, 0, 0), Nudo(sin, 0, 3));
    EXPECT_EQ(ResumenCalculo(sin).Texto(), "C\xE1lculo terminado.");
}
