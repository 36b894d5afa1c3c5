// QuillarW: the CAD program, on the drawing named by its one argument.
#include "cad/editor/Principal.h"
#include "platform/base/OpcionesPrograma.h"

int main(int argc, char** argv) {
    if (const auto estado = plataforma::OpcionInformativa(
            argc, argv, "quillarw",
            "Uso: quillarw [ruta/dibujo.dxf]\n"
            "Abre el dibujo en QuillarW, el programa de dibujo de Lignova.\n"))
        return *estado;
    return cad::QuillarMain(argc, argv);
}
