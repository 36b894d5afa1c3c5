// CAD drawing core: 200,000 stores (time and memory), and a generated drawing
// of 100,000 entities (mostly lines; arcs, circles, texts, polylines and 3 %
// inserts of a 20-member block) redrawn on a 1920 × 1080 image canvas,
// measured for its extents and tested against a crossing window; then 10,000
// texts of 20 characters in three alternating styles. A plain timed program,
// never run as a test. Times are processor time.
#include "cad/core/entities/Entidades.h"
#include "cad/core/files/Ficheros.h"
#include "bench/DibujoGrandeCad.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/LienzoQt.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <string>

using namespace cad;

namespace {

long MemoriaResidenteKB() {
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind("VmRSS:", 0) == 0) return std::stol(linea.substr(6));
    return 0;
}

// Processor time of the process: on a machine shared with other builds it is
// what the work costs, where the wall clock also counts the waits for a core.
double TiempoProceso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

template <typename F>
double Segundos(const F& f) {
    const double t0 = TiempoProceso();
    f();
    return TiempoProceso() - t0;
}

}  // namespace

int main(int argc, char** argv) {
    plataforma::Aplicacion aplicacion(argc, argv, "bench_dibujo_cad");
    {
        CambiaDibujo(std::make_unique<DIBUJO>());
        LINEAD l({0, 0}, {1, 1});
        const long antes = MemoriaResidenteKB();
        const double s = Segundos([&] {
            for (int i = 0; i < MAXIMO_ENTIDADES; ++i) ALMACENA_ENTIDAD(l);
        });
        std::printf("200000 almacenamientos: %.1f ms, %.1f MB\n", s * 1e3, (MemoriaResidenteKB() - antes) / 1024.0);
    }

    CambiaDibujo(std::make_unique<DIBUJO>());
    DIBUJO& d = DibujoActual();
    GeneraDibujo(d);
    plataforma::LienzoImagen lienzo(1920, 1080);
    EDITOR().Lienzo = &lienzo;
    EDITOR().Area.ancho = 1920, EDITOR().Area.alto = 1080;

    // Best of five: the machine is shared.
    double sLimites = 1e9;
    for (int vez = 0; vez < 5; ++vez) sLimites = std::min(sLimites, Segundos([&] { AJUSTA_VENTANA(d, 0, 1.0f); }));
    std::printf("limites de %d entidades: %.1f ms\n", d.NUMERO_ENTIDADES(), sLimites * 1e3);

    const VENTANA_MUNDO v = d.VentanaMundo;
    const PUNTO_PLANO w1{v.XMIN + (v.XMAX - v.XMIN) * 0.3, v.YMIN + (v.YMAX - v.YMIN) * 0.3};
    const PUNTO_PLANO w2{v.XMIN + (v.XMAX - v.XMIN) * 0.6, v.YMIN + (v.YMAX - v.YMIN) * 0.6};
    int dentro = 0;
    const double sVentana = Segundos([&] {
        for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
            if (d[i]->Bloque == ESPACIO_MODELO) dentro += d[i]->EN_VENTANA(w1, w2, 1);
    });
    std::printf("ventana de cruce sobre todas: %.1f ms (%d dentro)\n", sVentana * 1e3, dentro);

    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const double s = Segundos([&] {
            LIMPIA_AREA(lienzo);
            for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i)
                if (d[i]->Bloque == ESPACIO_MODELO) d[i]->REPRESENTA(-1);
        });
        std::printf("redibujo completo en 1920 x 1080%s: %.3f s\n", vuelta ? "" : " (primera vez, con fuentes)", s);
    }

    // The same drawing as a DXF file: written (text in memory) and read back
    // into a new drawing.
    std::string dxf;
    const double sGraba = Segundos([&] { dxf = TextoDibujo(0); });
    std::printf("escritura DXF: %.3f s, %.1f MB\n", sGraba, dxf.size() / 1048576.0);
    EDITOR().Lienzo = nullptr;
    const long antesLectura = MemoriaResidenteKB();
    const double sLee = Segundos([&] { LEE_DIBUJO_TEXTO(dxf, true, "bench.dxf"); });
    std::printf("lectura DXF: %.3f s, %d entidades, %.1f MB más\n", sLee, NUMERO_ENTIDADES(),
                (MemoriaResidenteKB() - antesLectura) / 1024.0);
    EDITOR().Lienzo = &lienzo;
    const double sAbre = Segundos([&] {
        AJUSTA_VENTANA(DibujoActual(), 0, 1.0f);
        LIMPIA_AREA(lienzo);
        DIBUJO& r = DibujoActual();
        for (int i = 1; i <= r.NUMERO_ENTIDADES(); ++i)
            if (r[i]->Bloque == ESPACIO_MODELO) r[i]->REPRESENTA(-1);
    });
    std::printf("lectura, ajuste y redibujo: %.3f s\n", sLee + sAbre);

    CambiaDibujo(std::make_unique<DIBUJO>());
    DIBUJO& t = DibujoActual();
    t.ESTILOS.AnadeEstilo("ROMANS", "");
    t.ESTILOS.AnadeEstilo("GOTHICG", "");
    EDITOR().Lienzo = nullptr;
    TEXTOD texto;
    texto.Altura = 2.5f, texto.Angulo = 30.0f, texto.FactorAncho = 0.8f;
    texto.AsignaMensaje("Seccion HEB-200 x 12");
    const double sTextos = Segundos([&] {
        for (int i = 0; i < 10000; ++i) {
            texto.Estilo = i % 3;
            texto.Insercion = {static_cast<double>(i % 100) * 19.2, static_cast<double>(i / 100) * 10.8};
            texto.REPRESENTA(-1);
        }
    });
    std::printf("10000 textos de 20 caracteres en 3 estilos alternos (sin lienzo): %.3f s\n", sTextos);
    return 0;
}
