// What the bench structure generators share.
#pragma once

#include "model/Clases.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace bench {

// What the bench structures share: the settings of a structure calculated as
// users do (sway frame in plane, braced out of it, self weight by hand, every
// listing chapter but measurements and buckling modes, footing and plate values).
inline void AjustesComunes(TTodaLaEstructura& e) {
    e.CLASEDESERVICIO = 1;
    e.Y24 = 1;
    e.Y29 = 2;
    e.PESOPROPIO = false;
    e.Fecha = {1, 3, 2025};
    e.ES4 = "SSSSSSSSSSSSSSSNNN";
    e.ValoresCalculoPrecio.Resistencias = {250, 5100, 2};
    e.ValoresCalculoPrecio.Coeficientes = {1.5f, 1.15f, 0.5f, 1.6f, 1.5f, 1.5f};
    e.ValoresCalculoPrecio.Precios = {12, 90, 1.1f, 1.6f, 1.6f, 2.4f};
}

// The generators' common end: the structure built by `construye`, written to
// `fichero` with the model's own KSE writer (its folder made first). 0, or 1
// after a message on stderr naming the program.
template <class Construye> int GrabaEstructura(const char* programa, const char* fichero, Construye construye) {
    try {
        TTodaLaEstructura e;
        construye(e);
        const std::filesystem::path f(fichero);
        if (f.has_parent_path()) std::filesystem::create_directories(f.parent_path());
        if (e.GrabaFichero(f) != 0) {
            std::fprintf(stderr, "%s: no se pudo escribir %s\n", programa, fichero);
            return 1;
        }
    } catch (const std::exception& x) {
        std::fprintf(stderr, "%s: %s\n", programa, x.what());
        return 1;
    }
    return 0;
}

}  // namespace bench
