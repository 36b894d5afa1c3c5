// Painting a spatial structure of 5,000 bars (a grid of columns and beams)
// with a uniform load on every bar and stress bands (200 slices per bar) on
// the image canvas at 1280 × 800: the time per frame. A plain timed program;
// it prints its figures and is never run as a test. With a number N as its
// argument it then paints the full view N times more (for a profiler); with a
// path P after it, it writes the three pictures as P-estructura.png,
// P-cargas.png and P-bandas.png, to show that a faster paint paints the same.
// It prints the machine's load average with the times. The frames for a
// profiler are painted in PintaParaPerfil, so that a count of instructions
// can be limited to them
// (valgrind --tool=callgrind --toggle-collect='PintaParaPerfil*').
// Last, on the same structure in a shown window, the popup menu: from the
// right click to its first paint, the first opening and a later one, in wall
// and in CPU time (target 50 ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <ctime>

#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMenu>

#include "platform/ui/Aplicacion.h"
#include "platform/ui/LienzoQt.h"
#include "viewer/RizivOZU.h"

namespace {

double TiempoCPU()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Stops the clock at the menu's first paint.
class PrimerPintado : public QObject {
public:
    bool pintado = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) pintado = true;
        return false;
    }
};

// A right click on the shown viewer until the menu has painted: wall and CPU milliseconds.
std::pair<double, double> AbreMenu(TRizivOZU& visor)
{
    PrimerPintado filtro;
    visor.MenuEmergente->installEventFilter(&filtro);
    QElapsedTimer reloj;
    const double cpu0 = TiempoCPU();
    reloj.start();
    const QPoint p(200, 200);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, p, visor.mapToGlobal(p));
    QCoreApplication::sendEvent(&visor, &ev);
    while (!filtro.pintado && reloj.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const std::pair<double, double> t{reloj.nsecsElapsed() / 1e6, TiempoCPU() - cpu0};
    visor.MenuEmergente->removeEventFilter(&filtro);
    visor.MenuEmergente->hide();
    QCoreApplication::processEvents();
    return t;
}

}  // namespace

// Kept out of line: the function a profiler is told to count.
[[gnu::noinline]] void PintaParaPerfil(TRizivOZU& visor, plataforma::LienzoImagen& lienzo, int veces)
{
    for (int i = 0; i < veces; ++i) {
        visor.Pinta(lienzo, 1280, 800);
        (void)lienzo.Referencia();
    }
}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Display settings of its own, not the user's.
    const std::string registro = "/tmp/bench_visor_registro_" + std::to_string(getpid());
    setenv("FERRISCA_REGISTRO", registro.c_str(), 1);
    plataforma::Aplicacion aplicacion(argc, argv, "bench_visor");
    TTodaLaEstructura e;
    e.ESTRUCTURAESPACIAL = true;
    // 25 × 20 columns, 5 storeys of 1,000 bars each (500 columns, 500 beams along X).
    const int nx = 25, nz = 20, pisos = 5;
    const auto numero = [&](int i, int k, int p) { return 1 + i + nx * (k + nz * p); };
    for (int p = 0; p <= pisos; ++p)
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) {
                TNudo n;
                n.NUMERO = numero(i, k, p);
                n.X = 5.0 * i, n.Y = 3.0 * p, n.Z = 5.0 * k;
                n.TIPOCOACCION = p == 0 ? 111111 : 0;
                e.AnadeNudo(&n);
            }
    int barras = 0;
    const auto barra = [&](int a, int b) {
        TBarra t;
        t.NUMERO = ++barras;
        t.NudoI = e.NudoPorNumero(a);
        t.NudoJ = e.NudoPorNumero(b);
        TBarra* nueva = e.AnadeBarra(&t);
        std::array<TPunto, EstacionesBarra> s{};
        for (int j = 0; j < EstacionesBarra; ++j) s[static_cast<std::size_t>(j)].Y = 0.05 * j;
        nueva->AsignaResultados(8, 1, s);
        TCargaBarra c;
        c.HIPOTESIS = 1;
        c.TIPO = 0;
        c.CY = -1;
        c.Barra = nueva;
        e.AnadeCargaBarra(&c);
    };
    for (int p = 1; p <= pisos; ++p)
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i) {
                barra(numero(i, k, p - 1), numero(i, k, p));
                barra(numero(i, k, p), numero((i + 1) % nx, k, p));
            }
    TRizivOZU visor;
    visor.PuntoDeVista.ROTX = -25;
    visor.PuntoDeVista.ROTY = 35;
    visor.AsignaEstructura(&e);
    visor.Hipotesis = 1;
    visor.PonFactorCargas(1);
    visor.PonMostrarBetaBarras(false);
    plataforma::LienzoImagen lienzo(1280, 800);
    // The mean and the best of several frames (the machine may be busy), for
    // the model alone, with the loads, and with loads and stress bands.
    const std::string salida = argc > 2 ? argv[2] : "";
    const auto mide = [&](const char* que, const char* nombre) {
        constexpr int cuadros = 16;
        double mejor = 1e30, suma = 0;
        for (int i = 0; i < cuadros; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            visor.Pinta(lienzo, 1280, 800);
            (void)lienzo.Referencia();  // the frame is done when the picture is
            const double t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            mejor = std::min(mejor, t);
            suma += t;
        }
        std::printf("%-32s %7.2f ms por cuadro de media (mejor %.2f)\n", que, suma / cuadros, mejor);
        if (!salida.empty()) lienzo.GuardaPNG(salida + "-" + nombre + ".png");
    };
    std::printf("%d barras, %zu cargas, 1280 x 800, objetivo 16 ms por cuadro de media\n", barras, e.CargasBarras.size());
    // The machine may be shared: its load says how far the times can be trusted.
    if (double carga[1]; getloadavg(carga, 1) == 1) std::printf("carga media del sistema (1 min): %.2f\n", carga[0]);
    mide("estructura", "estructura");
    visor.PonCargasBarras(true);
    mide("con cargas", "cargas");
    visor.MostrarTensiones = true;
    mide("con cargas y bandas de tensiones", "bandas");
    PintaParaPerfil(visor, lienzo, argc > 1 ? std::atoi(argv[1]) : 0);

    // The popup menu on the frame, the viewer shown as a window. What the
    // viewer now does ahead, once after its first show, is what a first
    // opening used to pay: timed on a viewer of its own (the first menu of
    // the process, as at a program's start), then the openings after it.
    visor.MostrarTensiones = false;
    {
        TRizivOZU otro;
        otro.AsignaEstructura(&e);
        QElapsedTimer reloj;
        const double cpu0 = TiempoCPU();
        reloj.start();
        otro.PreparaMenu();
        std::printf("preparacion del menu (una vez)    %7.2f ms (CPU %7.2f ms)\n", reloj.nsecsElapsed() / 1e6,
                    TiempoCPU() - cpu0);
    }
    visor.resize(1280, 800);
    visor.show();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    const auto [primera, primeraCPU] = AbreMenu(visor);
    const auto [segunda, segundaCPU] = AbreMenu(visor);
    std::printf("menu emergente, primera apertura  %7.2f ms (CPU %7.2f ms), objetivo 50 ms\n", primera, primeraCPU);
    std::printf("menu emergente, segunda apertura  %7.2f ms (CPU %7.2f ms)\n", segunda, segundaCPU);
    std::remove(registro.c_str());
    return 0;
}
