// What `make run` opens the main window on: a folder layout of its own in the
// registry store named by FERRISCA_REGISTRO, with the program folder, the
// tables, the work folder and the projects all inside one scratch folder.
// The window and the engine it starts then store and write there only, never
// in the build's program folder or in the user's settings.
//
//   disposicion_ejemplo <carpeta>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "model/Configuracion.h"
#include "platform/base/Texto1252.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Uso: disposicion_ejemplo <carpeta>\n");
        return 1;
    }
    if (!std::getenv("FERRISCA_REGISTRO")) {
        std::fprintf(stderr, "disposicion_ejemplo: falta FERRISCA_REGISTRO, el registro propio de la carpeta\n");
        return 1;
    }
    try {
        const fs::path carpeta = fs::absolute(argv[1]);
        const std::string base = plataforma::DeUtf8(carpeta.string()) + "/";
        DISPBBB d;
        d.SUBPRO = base;
        d.SUBTAB = base + "TABLAS/";
        d.SUBDIR = base + "TEMP/";
        d.SUBPOM = base + "PROYEC20/";
        d.SUBNUM = base + "PROYEC";
        d.Graba();
        for (const char* sub : {"TABLAS", "TEMP", "PROYEC20"}) fs::create_directories(carpeta / sub);
        return 0;
    } catch (const std::exception& x) {
        std::fprintf(stderr, "disposicion_ejemplo: %s\n", x.what());
        return 1;
    }
}
