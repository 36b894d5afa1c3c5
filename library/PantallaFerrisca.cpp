#include "library/PantallaFerrisca.h"

#include "platform/ui/Aplicacion.h"

#include <QtWidgets/QApplication>

#include "platform/base/Texto1252.h"

#include <cstdio>
#include <string>
#include <stdexcept>

namespace ferrisca {

namespace {
bool consola = false;
}  // namespace

void FijaConsola(bool c) { consola = c; }

bool HayVentanas() {
    if (consola) return false;
    // An application object of the caller serves when it is a widget application.
    if (QCoreApplication::instance()) return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (!plataforma::HayPantalla()) return false;
    static int argc = 1;
    static char nombre[] = "lignova";
    static char* argv[] = {nombre, nullptr};
    try {
        // Never freed: the application object must outlive every window, and the
        // process ends without unloading the library.
        new plataforma::Aplicacion(argc, argv, "Lignova");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PuedeMostrarFormulario(const char* formulario) {
    if (HayVentanas()) return true;
    std::fprintf(stderr, "FerriscaDLL8: %s\n",
                 plataforma::AUtf8(std::string("no hay pantalla donde mostrar el formulario \"") + formulario + "\".").c_str());
    std::fflush(stderr);
    return false;
}

}  // namespace ferrisca
