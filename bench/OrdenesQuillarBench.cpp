// QuillarW's entity commands on the large drawing of the CAD benchmarks
// (100,000 model-space entities, bench/DibujoGrandeCad.h) in the real window at
// 1920 × 1080: a pick, a crossing window over everything with its highlights,
// LINEA with its undo snapshot, REVOCA, and COPIA of 10,000 entities with its
// redraw. Each command runs from an input script as a user would give it.
// A plain timed program, never run as a test; wall-clock and processor time,
// best of three. Run it under xvfb-run or offscreen.
#include "bench/DibujoGrandeCad.h"
#include "cad/editor/Principal.h"
#include "cad/editor/ordenes/Ordenes.h"
#include "platform/ui/Aplicacion.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>

using namespace cad;

namespace {

double Reloj(clockid_t reloj) {
    timespec t{};
    clock_gettime(reloj, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Paso {
    std::string teclas;
    bool clic = false;
    PUNTO_PLANO punto{};  // where the click falls
};
std::deque<Paso> guion;
TPrincipal1* ventana = nullptr;

void Raton(QEvent::Type tipo, const QPoint& p) {
    const Qt::MouseButtons botones = tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(tipo, QPointF(p), ventana->AreaDibujo->mapToGlobal(QPointF(p)), Qt::LeftButton, botones,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(ventana->AreaDibujo, &e);
}

// Each wait of a prompt takes one step of the script.
void Bombea(bool espera) {
    QCoreApplication::processEvents();
    if (!espera) return;
    if (guion.empty()) {
        std::fprintf(stderr, "una pregunta espera sin guion: %s\n", QUILLAR().Etiqueta[1].c_str());
        std::exit(1);
    }
    const Paso paso = guion.front();
    guion.pop_front();
    if (!paso.clic) return INTRODUCE_TECLAS(paso.teclas);
    PUNTO_PLANO p = paso.punto;
    MUNDO_A_PANTALLA(p);
    const QPoint pixel(PIXEL_ENTERO(p.X), PIXEL_ENTERO(p.Y));
    Raton(QEvent::MouseMove, pixel);
    Raton(QEvent::MouseButtonPress, pixel);
    Raton(QEvent::MouseButtonRelease, pixel);
}

void Teclas(std::initializer_list<const char*> t) {
    for (const char* k : t) guion.push_back({k});
}
void Clic(const PUNTO_PLANO& p) { guion.push_back({"", true, p}); }

// Runs the work three times (each after 'prepara'); the best wall-clock and processor times.
template <typename P, typename F>
void Mide(const char* que, const P& prepara, const F& trabajo) {
    double mejorReloj = 1e9, mejorProceso = 1e9;
    for (int i = 0; i < 3; ++i) {
        prepara();
        const double r0 = Reloj(CLOCK_MONOTONIC), p0 = Reloj(CLOCK_PROCESS_CPUTIME_ID);
        trabajo();
        mejorReloj = std::min(mejorReloj, Reloj(CLOCK_MONOTONIC) - r0);
        mejorProceso = std::min(mejorProceso, Reloj(CLOCK_PROCESS_CPUTIME_ID) - p0);
    }
    std::printf("%-60s %8.1f ms (%.1f ms de proceso)\n", que, mejorReloj * 1e3, mejorProceso * 1e3);
}

void Orden(const char* palabra) {
    std::string t = palabra;
    INTERPRETA_ORDEN(t);
}

}  // namespace

int main(int argc, char** argv) {
    plataforma::Aplicacion aplicacion(argc, argv, "bench_ordenes_quillar");
    ReiniciaQuillar();
    const auto estado = std::filesystem::temp_directory_path() / "bench_ordenes_quillar";
    auto v = std::make_unique<TPrincipal1>(std::vector<std::string>{}, estado);
    ventana = v.get();
    v->setGeometry(0, 0, 1920, 1080 + 150);
    v->show();
    QCoreApplication::processEvents();
    GeneraDibujo(DibujoActual());
    ZOOM_LIMITES(1);
    QUILLAR().Bombeo = Bombea;
    std::printf("%d entidades, area de dibujo %.0f x %.0f\n", NUMERO_ENTIDADES(), EDITOR().Area.ancho, EDITOR().Area.alto);

    // A pick of the oldest line: the scan runs from the newest entity down through all of them.
    const LINEAD* vieja = nullptr;
    for (int i = 1; i <= NUMERO_ENTIDADES() && !vieja; ++i)
        if (ENTIDADES()[i]->Bloque == ESPACIO_MODELO) vieja = dynamic_cast<const LINEAD*>(ENTIDADES()[i]);
    const PUNTO_PLANO medio{(vieja->Punto1.X + vieja->Punto2.X) / 2, (vieja->Punto1.Y + vieja->Punto2.Y) / 2};
    int n = 0;
    Mide("designacion de una entidad", [&] { Clic(medio); }, [&] { n = SELECCIONA_ENTIDADES(1, nullptr, nullptr, 0); });
    std::printf("  (%d seleccionada)\n", n);
    // Of which the scan of the store under the pick box alone.
    Mide("  recorrido del almacen bajo la caja de designacion", [] {}, [&] {
        const PUNTO_PLANO w1{medio.X - 0.5, medio.Y - 0.5}, w2{medio.X + 0.5, medio.Y + 0.5};
        n = 0;
        for (int i = NUMERO_ENTIDADES(); i >= 1; --i)
            if (ENTIDADES()[i]->Bloque == ESPACIO_MODELO && ENTIDADES()[i]->EN_VENTANA(w1, w2, 1)) ++n;
    });
    const VENTANA_MUNDO w = DibujoActual().VentanaMundo;
    const std::string c1 = std::to_string(w.XMIN) + "," + std::to_string(w.YMIN) + " ";
    const std::string c2 = std::to_string(w.XMAX) + "," + std::to_string(w.YMAX) + " ";
    Mide("ventana de captura sobre todo, resaltado incluido",
         [&] { guion.push_back({"C "}), guion.push_back({c1}), guion.push_back({c2}), guion.push_back({"\r"}); },
         [&] { n = SELECCIONA_ENTIDADES(0, nullptr, nullptr, 0); });
    std::printf("  (%d seleccionadas)\n", n);
    Mide("LINEA con su copia para deshacer", [] { Teclas({"0,0 ", "10,10 ", "\r"}); }, [] { Orden("LINEA"); });
    Mide("REVOCA", [] { Teclas({"0,0 ", "10,10 ", "\r"}), Orden("LINEA"); }, [] { Orden("REVOCA"); });
    // Rows 0 to 24 of the grid's 400 columns: 10,000 entities.
    Mide("COPIA de 10.000 entidades con su redibujo",
         [] { Teclas({"V ", "-3,-3 ", "1920,104.5 ", "\r", "0,0 ", "0,1200 "}); },
         [&] {
             const int antes = NUMERO_ENTIDADES();
             Orden("COPIA");
             n = NUMERO_ENTIDADES() - antes;
         });
    std::printf("  (%d copias)\n", n);
    QUILLAR().Bombeo = nullptr;
    v.reset();
    BorraCopiasRevoca();
    return 0;
}
