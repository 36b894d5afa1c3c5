// The solid modeller on the bench frame (20 bays × 100 storeys: 2,121 nodes,
// 4,100 bars) shown in a window and turned a degree per frame: frames per
// second on the display it runs on (Mesa's software renderer under
// xvfb-run). And the viewer's right-click menu on the same frame: the time
// from the click to the menu on the screen. A plain timed program that
// prints its figures; never run as a test.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/bench_modelador [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <QtGui/QContextMenuEvent>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include "platform/base/Texto1252.h"
#include "platform/ui/Aplicacion.h"
#include "platform/ui/PanelOpenGL.h"
#include "viewer/ModeladorEstructurasPrincipal.h"
#include "viewer/RizivOZU.h"

namespace {

constexpr int kVanos = 20, kPlantas = 100;
constexpr double kLuz = 6, kAltura = 3;

// The bench frame's geometry as a spatial structure: columns and beams in the XZ plane.
void Portico(TTodaLaEstructura& e)
{
    e.ESTRUCTURAESPACIAL = true;
    const auto numero = [](int i, int j) { return j * (kVanos + 1) + i; };
    for (int j = 0; j <= kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i) {
            TNudo n;
            n.NUMERO = numero(i, j);
            n.X = i * kLuz;
            n.Z = j * kAltura;
            e.AnadeNudo(&n);
        }
    int b = 0;
    const auto barra = [&](int a, int z) {
        TBarra t;
        t.NUMERO = b++;
        t.NudoI = e.NudoPorNumero(a);
        t.NudoJ = e.NudoPorNumero(z);
        t.CANTO = 300;
        t.ANCHO = 150;
        e.AnadeBarra(&t);
    };
    for (int j = 0; j < kPlantas; ++j)
        for (int i = 0; i <= kVanos; ++i) barra(numero(i, j), numero(i, j + 1));
    for (int j = 1; j <= kPlantas; ++j)
        for (int i = 0; i < kVanos; ++i) barra(numero(i, j), numero(i + 1, j));
}

double Segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string registro = "/tmp/bench_modelador_registro_" + std::to_string(getpid());
    setenv("FERRISCA_REGISTRO", registro.c_str(), 1);
    plataforma::Aplicacion aplicacion(argc, argv, "bench_modelador");
    const int cuadros = argc > 1 ? std::max(1, std::atoi(argv[1])) : 120;
    TTodaLaEstructura e;
    Portico(e);
    std::printf("%s", plataforma::AUtf8("Pórtico: " + std::to_string(e.TotalNudos()) + " nudos, " +
                                         std::to_string(e.TotalBarras()) + " barras\n")
                          .c_str());

    TModeladorEstructurasFormulario m(nullptr, nullptr, &e);
    m.RealistaRadio->setChecked(true);
    m.Distancia = 450;
    m.resize(1024, 768);
    m.show();
    QApplication::processEvents();
    m.OpenGLPanel1->repaint();
    for (const char* vista : {"Normal", "Realista"}) {
        (std::string(vista) == "Normal" ? static_cast<QWidget*>(m.NormalRadio) : m.RealistaRadio)
            ->setProperty("checked", true);
        // Each frame drawn at once in the panel's context and waited for
        // (a repaint request would only queue it).
        m.OpenGLPanel1->makeCurrent();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < cuadros; ++i) {
            m.RotacionY = static_cast<float>((static_cast<int>(m.RotacionY) + 1) % 360);
            m.OpenGLPanel1Paint();
            m.OpenGLPanel1->context()->functions()->glFinish();
        }
        m.OpenGLPanel1->doneCurrent();
        const double s = Segundos(t0);
        std::printf("%s: %d cuadros en %.3f s: %.1f cuadros por segundo (%.2f ms por cuadro)\n", vista, cuadros, s,
                    cuadros / s, 1000 * s / cuadros);
    }
    m.hide();

    TRizivOZU visor;
    visor.AsignaEstructura(&e);
    visor.resize(1024, 768);
    visor.show();
    QApplication::processEvents();
    double peor = 0, total = 0;
    constexpr int kAperturas = 20;
    for (int i = 0; i < kAperturas; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(100, 100), visor.mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(&visor, &clic);
        QApplication::processEvents();
        const double s = Segundos(t0);
        peor = std::max(peor, s), total += s;
        visor.MenuEmergente->hide();
        QApplication::processEvents();
    }
    std::printf("%s: %.2f ms de media, %.2f ms el peor (%d aperturas)\n", plataforma::AUtf8("Menú emergente").c_str(),
                1000 * total / kAperturas, 1000 * peor, kAperturas);
    std::remove(registro.c_str());
    return 0;
}
