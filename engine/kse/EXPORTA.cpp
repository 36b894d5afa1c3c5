/*
 * Clears part of a bar record by separate assignments, so a reused record keeps its old value in
 * any field not named here.
 */
#include "engine/kse/EXPORTA.h"

namespace motor::EXPORTA {

void InicializaBarra(RegistroBarra& b) {
    b.MENOR = b.MAYOR = 0;
    b.ARTICULACION = 0;
    b.ANULA = b.GRUPO = b.CLASE = 0;
    b.LONGITUD = b.COSENO = b.SENO = 0;
    b.TIPO = b.TAMANO = b.SEPPERF = b.SEPPRES = 0;
    b.PEX = b.PEY = 0;
    b.PREFI = b.PREFD = 0;
    b.TRABAJO78 = {};
    b.PFLECHAVARIABLE = b.PFLECHATOTAL = 0;
    b.TRABAJO98 = 0;
    b.BETA = 0;
    b.TRABAJO106 = 0;
    b.ATADOI = b.ATADOD = b.AREA = b.INERCIA = 0;
    b.TIREFI = b.TIREFD = 0;
    // The zero passes from right to left through each field, so a different default would need its
    // own statement.
    b.LPLATABI = b.APLATABI = b.EPLATABI = b.LPLATABD = b.APLATABD = b.EPLATABD = 0;
}

}  // namespace motor::EXPORTA
