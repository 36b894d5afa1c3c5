#include "engine/listings/EtapasMediciones.h"

#include "engine/listings/MEDIPORW.h"
#include "engine/listings/VALOPTIW.h"

namespace motor {

void RegistraEtapasMediciones(TablaEtapas& tabla) {
    tabla.Registra("MEDIPORM", MEDIPORW::MEDIPORM);
    tabla.Registra("VALOPTIM", VALOPTIW::VALOPTIM);
}

}  // namespace motor
