/*
 * Registers the measurement and cost stages by name and sets the roof and foundation plan
 * functions in the engine's services, for callers to reach them there.
 */
#include "engine/listings/EtapasMediciones.h"

#include "engine/listings/MEDIPORW.h"
#include "engine/listings/PLANDXF1.h"
#include "engine/listings/VALOPTIW.h"

namespace motor {

void RegistraEtapasMediciones(TablaEtapas& tabla) {
    tabla.Registra("MEDIPORM", MEDIPORW::MEDIPORM);
    tabla.Registra("VALOPTIM", VALOPTIW::VALOPTIM);
}

void RegistraPlanos(ServiciosMotor& servicios) {
    servicios.planoCubierta = PLANDXF1::Plancubierta;
    servicios.planoCimentacion = PLANDXF1::Plancimen;
}

}  // namespace motor
