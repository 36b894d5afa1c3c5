// Palmetta: shows the calculation's listings, the first argument at the first show.
#include "platform/ui/Aplicacion.h"
#include "resultsviewer/VisualizaFormulario.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    try {
        plataforma::Aplicacion aplicacion(argc, argv, "Palmetta");
        TPalmettaPrincipal principal;
        principal.show();
        return aplicacion.Ejecuta();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
