// Palmetta: shows the calculation's listings, the first argument at the first show.
#include "platform/base/OpcionesPrograma.h"
#include "platform/ui/Aplicacion.h"
#include "resultsviewer/VisualizaFormulario.h"

#include <cstdio>
#include <exception>

// Answers an informational option without starting the interface; otherwise shows the main window
// and runs the event loop, whose result is the exit status.
int main(int argc, char** argv) {
    if (const auto estado = plataforma::OpcionInformativa(
            argc, argv, "palmetta",
            "Uso: palmetta [ruta/listado.sim]\n"
            "Muestra los listados del c\xE1lculo (.sim, .rtd, Resultad.*), cada uno en su ventana.\n"))
        return *estado;
    try {
        // Declared before the window, so it is also destroyed after it.
        plataforma::Aplicacion aplicacion(argc, argv, "Palmetta");
        TPalmettaPrincipal principal;
        principal.show();
        return aplicacion.Ejecuta();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
