// QuillarW at 1920 × 1080 on the large drawing written by
// genera_dibujo_cad_bench (the first argument): start-up (read and first
// redraw), pan and zoom (each a full redraw), a crosshair step and a rubber-
// band step, and the processor time of a prompt that waits idle for 2 s.
// A plain timed program, never run as a test; times are processor time, best
// of five where the machine is shared. Run it under xvfb-run or offscreen.
#include "bench/TiempoBench.h"
#include "cad/core/files/Ficheros.h"
#include "cad/editor/Principal.h"
#include "platform/ui/Aplicacion.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace cad;
using bench::Mejor;
using bench::Reloj;
using bench::TiempoProceso;


int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: bench_quillar dibujo.dxf\n");
        return 2;
    }
    plataforma::Aplicacion aplicacion(argc, argv, "bench_quillar");
    ReiniciaQuillar();
    std::unique_ptr<TPrincipal1> v;
    {
        // The parts of the start-up: the file read, and the window on an empty drawing.
        std::string nombre = argv[1];
        const double l0 = TiempoProceso();
        LEE_DIBUJO(nombre);
        std::printf("lectura del dibujo: %.3f s\n", TiempoProceso() - l0);
        const double v0 = TiempoProceso();
        v = std::make_unique<TPrincipal1>(std::vector<std::string>{}, std::filesystem::temp_directory_path() / "bench_quillar");
        v->setGeometry(0, 0, 1920, 1080 + 150);
        v->show();
        QCoreApplication::processEvents();
        std::printf("ventana sin dibujo: %.3f s\n", TiempoProceso() - v0);
        v.reset();
        BorraCopiasRevoca();
        ReiniciaQuillar();
    }
    const double t0 = TiempoProceso(), r0 = Reloj();
    v = std::make_unique<TPrincipal1>(std::vector<std::string>{argv[1]}, std::filesystem::temp_directory_path() / "bench_quillar");
    v->setGeometry(0, 0, 1920, 1080 + 150);  // the drawing area about 1920 x 1080
    v->show();
    QCoreApplication::processEvents();
    std::printf("arranque con %d entidades (lectura, ventana y primer redibujo): %.3f s de proceso, %.3f s de reloj\n",
                NUMERO_ENTIDADES(), TiempoProceso() - t0, Reloj() - r0);
    std::printf("area de dibujo: %.0f x %.0f\n", EDITOR().Area.ancho, EDITOR().Area.alto);
    const double sRedibujo = Mejor(5, [] { REDIBUJA_DIBUJO(0); });
    std::printf("redibujo completo: %.1f ms\n", sRedibujo * 1e3);

    VENTANA_MUNDO& w = DibujoActual().VentanaMundo;
    const double sEncuadre = Mejor(5, [&] {
        GUARDA_VENTANA();
        const float dx = (w.XMAX - w.XMIN) * 0.1f;
        w.XMIN -= dx, w.XMAX -= dx;
        REDIBUJA_DIBUJO(0);
        QCoreApplication::processEvents();
    });
    std::printf("encuadre (todo a la vista): %.1f ms\n", sEncuadre * 1e3);
    const double sZoom = Mejor(5, [&] {
        GUARDA_VENTANA();
        const PUNTO_PLANO a{w.XMIN + (w.XMAX - w.XMIN) * 0.4, w.YMIN + (w.YMAX - w.YMIN) * 0.4};
        const PUNTO_PLANO b{w.XMIN + (w.XMAX - w.XMIN) * 0.6, w.YMIN + (w.YMAX - w.YMIN) * 0.6};
        PON_VENTANA(a, b);
        QCoreApplication::processEvents();
        ZOOM_VENTANA(1);
        QCoreApplication::processEvents();
    });
    std::printf("ventana de zoom y zoom anterior (dos redibujos): %.1f ms\n", sZoom * 1e3);

    // A crosshair step: the old crosshair off, the new one on, and the touched
    // strips copied to the window.
    CURSOR_PANTALLA& c = QUILLAR().CursorDibujo;
    INICIA_CURSOR(c);
    MUEVE_CURSOR(c, 100, 100);
    int x = 100;
    const double sCruz = Mejor(200, [&] {
        x = x == 100 ? 101 : 100;
        MUEVE_CURSOR(c, x, 500);
        QCoreApplication::processEvents();
    });
    std::printf("paso de la cruz: %.3f ms\n", sCruz * 1e3);
    // A rubber-band step: the line drawn away and drawn again.
    plataforma::Lienzo& l = *EDITOR().Lienzo;
    const double sBanda = Mejor(200, [&] {
        PON_MODO_DIBUJO(15);
        DIBUJA_LINEA(l, false, 10, 10, 1800, 900);
        DIBUJA_LINEA(l, false, 10, 10, 1801, 901);
        PON_MODO_DIBUJO(4);
        QCoreApplication::processEvents();
    });
    std::printf("paso de la banda elastica: %.3f ms\n", sBanda * 1e3);

    // A prompt waiting with nothing happening, then Escape after 2 s.
    QTimer::singleShot(2000, [] { INTRODUCE_TECLAS(std::string(1, static_cast<char>(TECLA_CANCELAR))); });
    const double p0 = TiempoProceso(), q0 = Reloj();
    PUNTO_PLANO p;
    PIDE_PUNTO("Punto :", p, nullptr, 1);
    const double proceso = TiempoProceso() - p0, reloj = Reloj() - q0;
    std::printf("pregunta en reposo: %.3f s de proceso en %.3f s (%.2f %% de un nucleo)\n", proceso, reloj,
                100.0 * proceso / reloj);
    v.reset();
    BorraCopiasRevoca();
    return 0;
}
