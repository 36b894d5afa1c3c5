// The real program under a virtual X display: quillarw on a drawing shows its
// window titled "Quillar - " and the name, and ends with 0 when the window is
// closed as a desktop closes it. Without a display the test is skipped.
#include "platform/base/Ejecutor.h"
#include "platform/base/tests/Entorno.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (Bool, Status ...) would break its declarations.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

using namespace pruebas;

namespace {

// The first top-level window (depth-first) whose name is exactly 'titulo'.
Window BuscaVentana(Display* d, Window w, const std::string& titulo) {
    XTextProperty p;
    if (XGetWMName(d, w, &p) && p.value) {
        const std::string nombre(reinterpret_cast<char*>(p.value), p.nitems);
        XFree(p.value);
        if (nombre == titulo) return w;
    }
    Window raiz, padre, *hijos = nullptr;
    unsigned n = 0;
    Window hallada = 0;
    if (XQueryTree(d, w, &raiz, &padre, &hijos, &n)) {
        for (unsigned i = 0; i < n && !hallada; ++i) hallada = BuscaVentana(d, hijos[i], titulo);
        if (hijos) XFree(hijos);
    }
    return hallada;
}

void PideCierre(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

// Windows come and go while the tree is read: an error on one that has gone
// is no failure (Xlib's own handler would end the test).
int IgnoraError(Display*, XErrorEvent*) { return 0; }

}  // namespace

TEST(QuillarwE2E, AbreElDibujoConSuTituloYTerminaConCeroAlCerrar) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) GTEST_SKIP() << "sin pantalla X";
    XSetErrorHandler(IgnoraError);
    const std::string dibujo = DatosPrueba("plano.dxf").string();
    const std::string titulo = "Quillar - " + dibujo;
    bool vista = false;
    const auto inicio = std::chrono::steady_clock::now();
    plataforma::OpcionesEjecucion o;
    o.argumentos = {QUILLARW, dibujo};
    o.entorno = {"QT_QPA_PLATFORM=xcb"};
    o.terminaConPadre = true;
    o.mientrasEspera = [&] {
        if (vista) return;
        const Window w = BuscaVentana(d, DefaultRootWindow(d), titulo);
        if (w) {
            vista = true;
            PideCierre(d, w);
        } else if (std::chrono::steady_clock::now() - inicio > std::chrono::seconds(60)) {
            ADD_FAILURE() << "la ventana no aparece";
            std::exit(1);
        }
    };
    const plataforma::ResultadoEjecucion r = plataforma::EjecutaConOpciones(o);
    XCloseDisplay(d);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(r.Correcto()) << r.estado << " " << r.senal;
}
