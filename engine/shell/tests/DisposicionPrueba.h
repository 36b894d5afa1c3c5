// The folder layout that the main program leaves in the registry store before
// a run, pointed at a test's folder: what every engine test starts from.
#pragma once

#include "platform/base/AlmacenRegistro.h"

#include <string>

namespace pruebas_motor {

// `carpeta` ends in "/" and holds TABLAS/, TEMP/ and the PROYEC<n> folders.
// With `numero`, the printer and the project and frame numbers are stored too.
inline void GrabaDisposicionPrueba(const std::string& carpeta, const char* numero = nullptr) {
    plataforma::AlmacenRegistro r;
    const std::string k = "\\Software\\Ferrisca";
    r.EscribeTexto(k, "Definido", "Definido");
    if (numero) r.EscribeTexto(k, "Disp", "LPT1:");
    r.EscribeTexto(k, "SUBPRO", carpeta);
    r.EscribeTexto(k, "SUBTAB", carpeta + "TABLAS/");
    r.EscribeTexto(k, "SUBDIR", carpeta + "TEMP/");
    r.EscribeTexto(k, "SUBNUM", carpeta + "PROYEC");
    if (numero) {
        r.EscribeTexto(k, "Numpro", numero);
        r.EscribeTexto(k, "Numpor", numero);
    }
}

}  // namespace pruebas_motor
