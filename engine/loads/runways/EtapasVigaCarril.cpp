// The runway stages in the engine's stage table.
#include "engine/loads/runways/TIPVC13W.h"
#include "engine/loads/runways/TIPVC45W.h"
#include "engine/loads/runways/TIPVC6W.h"
#include "engine/loads/runways/VIGCAR.h"

namespace motor {

void RegistraEtapasVigaCarril(TablaEtapas& tabla) {
    tabla.Registra("GENCARVC", VIGCAR::GENCARGVC);
    tabla.Registra("VECVC", VIGCAR::VECVC);
    tabla.Registra("TIPVC13", TIPVC13W::TIP13VC);
    tabla.Registra("TIPVC45", TIPVC45W::TIP45VC);
    tabla.Registra("TIPVC6", TIPVC6W::TIP6VC);
}

}  // namespace motor
