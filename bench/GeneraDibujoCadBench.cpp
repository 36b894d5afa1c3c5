// Writes the large drawing of the CAD benchmarks as a DXF file (the first
// argument), for QuillarW's start-up bench and for trying the program by hand.
#include "bench/DibujoGrandeCad.h"
#include "cad/core/files/Ficheros.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: genera_dibujo_cad_bench fichero.dxf\n");
        return 2;
    }
    cad::GeneraDibujo(cad::DibujoActual());
    cad::AJUSTA_VENTANA(cad::DibujoActual(), 0, 1.0f);
    return cad::SALVA_DIBUJO(argv[1]) == 1 ? 0 : 1;
}
