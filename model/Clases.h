// The structure model: every public type of the model in one include.
#pragma once

#include "model/Barra.h"
#include "model/CaracteristicasMaterial.h"
#include "model/Cargas.h"
#include "model/Combinaciones.h"
#include "model/ConsultaSecciones.h"
#include "model/Elementos.h"
#include "model/Estructura.h"
#include "model/Parametros.h"
#include "model/geometria/Punto.h"
#include "model/RegistrosDiseno.h"
#include "model/Resultados.h"
#include "model/Unidades.h"
