// Test fixture: GL24h glued laminated timber as the code's table gives it
// (DB SE-M, EN 1194): fm,k 24, ft,0,k 16.5, fc,0,k 24, fv,k 2.7, E0,mean 11 600,
// E0,05 9 400 N/mm², as a material record holds them (kp/cm², N/mm² × 10).
#pragma once

#include "engine/checks/timber/Madera.h"
#include "engine/trabajo/CatalogoTrabajo.h"

namespace pruebas_madera {

inline motor::RegistroMaterial GL24h() {
    motor::RegistroMaterial m;
    m.DESCRIPCION = "Madera GL24h";
    m.TIPOMATERIAL = 2;
    m.TMA = motor::Madera::kLaminada;
    m.MODULOELASTICIDAD = 116000;
    m.MODULOELASTICIDADCARACTERISTICO = 94000;
    m.RESISTENCIACARACTERISTICAFLEXION = 240;
    m.RESISTENCIACARACTERISTICATRACCION = 165;
    m.RESISTENCIACARACTERISTICACOMPRESION = 240;
    m.RESISTENCIACARACTERISTICACORTANTE = 27;
    return m;
}

}  // namespace pruebas_madera
