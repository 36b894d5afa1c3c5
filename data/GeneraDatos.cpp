// Writes into the program's tables folder what an installation holds beside
// the section tables: the materials library (the built-in steels and timber
// classes, written by the model's own materials writer) and the default
// configuration files, each written by the writer that later reads and
// rewrites it, from a default object:
//   MATERIAL.DAT  materials library
//   TRAZEL2.CFG   the engine's output settings (unit system, listing styles and switches)
//   TRAZEL3.CFG   the main window's settings
//   BRISVAN.CFG   the DXF drawing settings
//   TENSIO0       reduced critical stresses of the runway girder's web buckling check
//
//   GeneraDatos <carpeta de tablas> <registro de trabajo>
//
// The model's writers find the tables folder through the folder layout in the
// registry store: they are pointed at the given folder through a store of
// their own (the second argument), never the user's.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/loads/runways/VIGCAWIN.h"
#include "engine/shell/ConfiguracionSalida.h"
#include "model/Configuracion.h"
#include "model/Materiales.h"
#include "model/Registro.h"
#include "model/Utilidades.h"
#include "platform/base/Texto1252.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Uso: GeneraDatos <carpeta de tablas> <registro de trabajo>\n");
        return 1;
    }
    try {
        const fs::path carpeta = fs::absolute(argv[1]);
        fs::create_directories(carpeta);
        const std::string tablas = plataforma::DeUtf8(carpeta.string()) + "/";
        ::setenv("FERRISCA_REGISTRO", argv[2], 1);
        fs::remove(argv[2]);
        GrabaCadenaRegistro("SUBTAB", tablas);

        // A file left from an earlier build would be read back into the defaults.
        const std::string trazel2 = motor::FicheroTrazel2();
        for (const char* f : {NombreFicheroMateriales, FicheroConfiguracionDXF, FicheroConfiguracionTrazel, trazel2.c_str()})
            fs::remove(carpeta / f);

        const TTodosLosMateriales materiales(1, tablas);
        bool bien = materiales.Graba();
        bien = TConfiguraDXF().Graba() && bien;
        bien = TTrazelCFG().Graba() && bien;
        bien = GrabaFicheroSeguro(tablas + trazel2, motor::MENU1::TextoTrazelCFG(motor::ConfiguracionSalida{})) &&
               bien;
        bien = GrabaFicheroSeguro(tablas + "TENSIO0", motor::VIGCAWIN::TextoTENSIO0()) && bien;
        fs::remove(argv[2]);
        if (!bien) {
            std::fprintf(stderr, "GeneraDatos: no se pudieron escribir los ficheros en %s\n", carpeta.c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& x) {
        std::fprintf(stderr, "GeneraDatos: %s\n", x.what());
        return 1;
    }
}
