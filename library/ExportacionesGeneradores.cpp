// The typology generator and the structure composer without an owner: the
// generator keeps its result as TEMP.KSE in the work folder, the composer
// saves it where the user says.
#include "library/FerriscaDLL8.h"
#include "library/PantallaFerrisca.h"

#include "generators/formularios/Compositorprincipal.h"
#include "generators/formularios/Tipologiagenerador.h"

extern "C" {

int CompositorEstructuras() {
    if (!ferrisca::PuedeMostrarFormulario("Compositor de Estructuras")) return 0;
    TCompositorPrincipalFormulario f(nullptr, 0, nullptr);
    f.MuestraModal();
    return 1;
}

int GeneradorDeTipologias() {
    if (!ferrisca::PuedeMostrarFormulario("Generador de estructuras")) return 0;
    TGeneradorTipologias f(nullptr);
    f.MuestraModal();
    return 1;
}

}  // extern "C"
