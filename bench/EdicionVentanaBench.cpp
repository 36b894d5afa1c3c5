// Editing in the main window on the bench frame (20 bays × 100 storeys: 2,121
// nodes, 4,100 bars): a window selection of the bars of the lowest 25 storeys
// (1,025 bars), a move of the nodes of those storeys through the prompt, and
// its undo; each the median of a few runs, in milliseconds. The target is
// 100 ms for each. A plain timed program, never run as a test.
//
// Measured on the shared 8-core build machine under load (offscreen):
//   window selection of 1,025 bars  11.7 ms
//   move of the nodes (whole command from the Enter, grids refilled)  24.5 ms
//   undo  35.5 ms
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include "mainwindow/Edicion.h"
#include "mainwindow/FerriscaPrincipal.h"
#include "platform/ui/Aplicacion.h"
#include "viewer/FiltroDinamico.h"
#include "viewer/RizivOZU.h"

namespace {

constexpr int kVanos = 20, kPlantas = 100;

double Ms(std::chrono::steady_clock::time_point a) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plataforma::Aplicacion aplicacion(argc, argv, "bench_edicion_ventana");
    TFerriscaPrincipalFormulario w;
    w.resize(1200, 900);
    w.show();
    QApplication::processEvents();
    TTodaLaEstructura& e = w.Estructura();
    for (int j = 0; j <= kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i) {
            TNudo n;
            n.NUMERO = i + (kVanos + 1) * j;
            n.X = 6.0 * i, n.Y = 3.0 * j;
            n.TIPOCOACCION = j == 0 ? 111 : 0;
            e.AnadeNudo(&n);
        }
    int barras = 0;
    auto barra = [&](int a, int b) {
        TBarra t;
        t.NUMERO = barras++;
        t.NudoI = e.NudoPorNumero(a);
        t.NudoJ = e.NudoPorNumero(b);
        t.CLASE = 1;
        e.AnadeBarra(&t);
    };
    for (int j = 0; j < kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i) barra(i + (kVanos + 1) * j, i + (kVanos + 1) * (j + 1));
    for (int j = 1; j <= kPlantas; ++j)
        for (int i = 0; i < kVanos; ++i) barra(i + (kVanos + 1) * j, i + 1 + (kVanos + 1) * j);
    w.EstructuraARejillas();
    TRizivOZU& v = *w.RizivOZU1;
    TEdicion& ed = *w.Edicion;
    QApplication::processEvents();
    // A window of the whole frame: 0..120 m wide, 0..300 m high, plus a margin.
    v.Ajustes.Escala = false;
    v.MinX = -10, v.MaxX = 130, v.MinY = -10, v.MaxY = 310;
    // Pixels of the view as it stands (the prompt panel changes its height and fit).
    auto px = [&](double x, double y) {
        TPunto p = TPunto::Con(x, y, 0), s;
        ConviertePuntoAPantalla(v.DaLimitesZoom(), p, s, v.DaRectanguloCliente());
        return std::pair<int, int>{static_cast<int>(p.X), static_cast<int>(p.Y)};
    };
    auto enter = [&] {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &k);
    };
    // The lowest 25 storeys, from below the supports to just above storey 25.
    auto ventana = [&] {
        const auto [x0, y0] = px(-1, -1);
        const auto [x1, y1] = px(121, 75.5);
        ed.RizivOZU1MouseDown(plataforma::TeclaControl, x0, y0);
        ed.RizivOZU1MouseMove(plataforma::TeclaControl, true, x0 + 1, y0 - 1);
        ed.RizivOZU1MouseMove(plataforma::TeclaControl, true, x1, y1);
        ed.RizivOZU1MouseUp();
    };

    std::vector<double> seleccion, mover, deshacer;
    int seleccionadas = 0;
    for (int r = 0; r < 5; ++r) {
        w.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pBarras);
        ed.DividirBarrasActionExecute();
        QApplication::processEvents();
        auto t = std::chrono::steady_clock::now();
        ventana();
        seleccion.push_back(Ms(t));
        seleccionadas = v.DaTotalListaSeleccion();
        ed.AnulaOrdenEnCurso();

        w.PageControl1->setCurrentIndex(TFerriscaPrincipalFormulario::pNudos);
        ed.DesplazaNudosActionExecute();
        QApplication::processEvents();
        ventana();
        enter();
        ed.PeticionPuntoComboBox->setEditText("0.5;0");
        t = std::chrono::steady_clock::now();
        enter();
        mover.push_back(Ms(t));

        t = std::chrono::steady_clock::now();
        w.DeshacerActionExecute();
        deshacer.push_back(Ms(t));
        QApplication::processEvents();
    }
    std::printf("barras seleccionadas por ventana: %d de %d\n", seleccionadas, e.TotalBarras());
    std::printf("seleccion por ventana: %.1f ms\n", Mediana(seleccion));
    std::printf("mover los nudos (orden completa): %.1f ms\n", Mediana(mover));
    std::printf("deshacer: %.1f ms\n", Mediana(deshacer));
    return 0;
}
