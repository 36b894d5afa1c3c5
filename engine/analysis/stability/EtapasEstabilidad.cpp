/*
 * Ties each stability stage's name to the function that runs it in the table.
 */
#include "engine/analysis/stability/Estabilidad.h"

namespace motor {

void RegistraEtapasEstabilidad(TablaEtapas& tabla) {
    tabla.Registra("PANDEO", Pandeo::PANDEOW);
    tabla.Registra("PANDEOMET", Pandeo::PANDEOMET);
    tabla.Registra("DINAMICO", Dinamico::DINAMICO);
}

}  // namespace motor
