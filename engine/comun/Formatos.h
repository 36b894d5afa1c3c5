// Numbers formatted for listings, with the decimals of the unit system.
#pragma once

#include <string>

namespace motor::Formatos {

// At least one integer digit, no thousands separator, "." as decimal mark.
// Unit system 0: `decimales` decimals; 1: one more; any other: no decimal
// point, the decimal digits become further integer digits.
std::string FormateaDecimales(float valor, int decimales, int sistemaUnidades);
// The first "," becomes "."; a text starting with "." gets a "0" in front.
void PuntoDecimal(std::string& texto);

}  // namespace motor::Formatos
