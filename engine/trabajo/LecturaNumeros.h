// Numbers read from text whatever the decimal separator: the stored layout,
// the model readers and the stages read them alike.
#pragma once

#include <string>
#include <string_view>

namespace motor::MENU1 {

// Turns the first "," of the text into "." (in the caller's text) and reads the number at its start.
double ConvierteANumero(std::string& texto);

// A value read through its text form: singles keep their seven significant
// digits (0.1f reads as 0.1), doubles fifteen. Keeps the last text and value read.
double DaValorNumerico(float v);
double DaValorNumerico(double v);
double DaValorNumerico(std::string_view texto);
struct UltimoValor {
    std::string texto;
    double valor = 0;
};
const UltimoValor& UltimoValorLeido();

}  // namespace motor::MENU1
