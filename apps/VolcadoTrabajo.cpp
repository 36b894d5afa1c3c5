// volcado_trabajo: prints an engine work file as text (fields by name for
// the binary records), for those who follow the stages of a calculation.
#include "engine/trabajo/Volcado.h"
#include "platform/base/Texto1252.h"

#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Uso: volcado_trabajo FICHERO\n";
        return 2;
    }
    std::ostringstream s;
    bool bien = motor::VuelcaFichero(argv[1], s);
    std::cout << plataforma::AUtf8(s.str());
    return bien ? 0 : 1;
}
