// The solid modeller of a stored structure: the library's own build of the
// window, whose "Realista" view draws each bar as a double-T.
#include "library/FerriscaDLL8.h"
#include "library/PantallaFerrisca.h"

#include "model/Estructura.h"
#include "viewer/ModeladorEstructurasPrincipal.h"

extern "C" {

int ModeladorDeEstructuras(const char* fichero) {
    if (!ferrisca::PuedeMostrarFormulario("Modelador de Estructuras")) return 0;
    if (ModeladorSinOpenGL()) return 0;
    // A missing or unreadable file shows what could be read; the reader's
    // complaints go to its error file.
    TTodaLaEstructura estructura;
    if (fichero && *fichero) estructura.LeeFichero(fichero);
    TModeladorEstructurasFormulario f(nullptr, nullptr, &estructura);
    f.DobleT = true;
    f.MuestraModal();
    return 1;
}

}  // extern "C"
