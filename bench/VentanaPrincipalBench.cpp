// The main window on a plane structure of 2,500 nodes and 5,000 bars (a
// 50 × 50 grid of nodes with its horizontal and vertical bars) with a load
// on every bar: the time to fill every grid from the structure and the time
// of one transfer of the grids back into it (undo snapshot included), each
// the median of a few runs. A plain timed program; it prints its figures and
// is never run as a test. The target is 200 ms for each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mainwindow/FerriscaPrincipal.h"
#include "platform/ui/Aplicacion.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plataforma::Aplicacion aplicacion(argc, argv, "bench_ventana_principal");
    TTodaLaEstructura e;
    const int lado = 50;
    for (int j = 0; j < lado; ++j)
        for (int i = 0; i < lado; ++i) {
            TNudo n;
            n.NUMERO = i + lado * j;
            n.X = 2.0 * i, n.Y = 3.0 * j;
            n.TIPOCOACCION = j == 0 ? 111 : 0;
            e.AnadeNudo(&n);
        }
    int barras = 0;
    const auto barra = [&](int a, int b) {
        TBarra t;
        t.NUMERO = barras++;
        t.NudoI = e.NudoPorNumero(a);
        t.NudoJ = e.NudoPorNumero(b);
        t.CLASE = 1;
        t.TIPO = 4;
        t.TAMANO = 10;
        TBarra* nueva = e.AnadeBarra(&t);
        TCargaBarra c;
        c.HIPOTESIS = 1;
        c.INTENSIDAD = 0.5f;
        c.ANGULO = 270;
        c.Barra = nueva;
        e.AnadeCargaBarra(&c);
    };
    // 4,900 columns and beams, and 100 braces in the lowest bays.
    for (int j = 0; j < lado; ++j)
        for (int i = 0; i < lado; ++i) {
            if (j + 1 < lado) barra(i + lado * j, i + lado * (j + 1));
            if (i + 1 < lado) barra(i + lado * j, i + 1 + lado * j);
        }
    for (int k = 0; barras < 5000; ++k) barra(k, k + lado + 1);

    TFerriscaPrincipalFormulario ventana;
    ventana.Estructura().Copia(e);
    using reloj = std::chrono::steady_clock;
    const auto ms = [](reloj::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::vector<double> llenado, transferencia;
    for (int k = 0; k < 5; ++k) {
        auto t0 = reloj::now();
        ventana.EstructuraARejillas();
        auto t1 = reloj::now();
        ventana.RejillasAEstructura();
        auto t2 = reloj::now();
        llenado.push_back(ms(t1 - t0));
        transferencia.push_back(ms(t2 - t1));
    }
    std::sort(llenado.begin(), llenado.end());
    std::sort(transferencia.begin(), transferencia.end());
    std::printf("%d nudos, %d barras, %d cargas en barras\n", ventana.Estructura().TotalNudos(),
                ventana.Estructura().TotalBarras(), ventana.Estructura().TotalCargasBarras());
    std::printf("Estructura a rejillas: %.1f ms (mediana de 5; objetivo 200 ms)\n", llenado[2]);
    std::printf("Rejillas a estructura: %.1f ms (mediana de 5, con la instantanea de deshacer; objetivo 200 ms)\n",
                transferencia[2]);
    return 0;
}
