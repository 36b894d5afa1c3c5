/*
 * Turns a value into listing text by scaling it to a whole number, rounding that, and setting the
 * decimal point back in among its digits.
 */
#include "engine/comun/Formatos.h"

#include "engine/trabajo/ImpresionNumeros.h"

#include <cmath>
#include <string>

namespace motor::Formatos {

std::string FormateaDecimales(float valor, int decimales, int sistema) {
    if (decimales < 0) decimales = 0;
    // 3.14159 with 2 decimals gives "3.14" in system 0, "3.142" in system 1 and "003" in any
    // other.
    int d = sistema == 0 ? decimales : sistema == 1 ? decimales + 1 : 0;
    int enteros = (sistema == 0 || sistema == 1) ? 1 : decimales + 1;
    // Halves away from zero, as the listing format rounds.
    double escala = std::pow(10.0, d);
    double r = std::floor(std::fabs(static_cast<double>(valor)) * escala + 0.5);
    if (d <= 15 && enteros <= 40 && r < 1e19) {
        std::string t;
        // Testing r as well keeps the sign off a value that rounds to zero: -0.004 with 2 decimals
        // is "0.00".
        ImpresionNumeros::AnadeDecimalesFijos(t, valor < 0 && r != 0, static_cast<uint64_t>(r), d, enteros, d, '.');
        return t;
    }
    std::string cifras = std::to_string(static_cast<unsigned long long>(r));
    // Padded so that the split leaves an integer digit: "5" with d = 2 becomes "005", then "0.05".
    if (cifras.size() < static_cast<size_t>(d + enteros)) cifras.insert(0, static_cast<size_t>(d + enteros) - cifras.size(), '0');
    std::string t = d > 0 ? cifras.substr(0, cifras.size() - d) + "." + cifras.substr(cifras.size() - d) : cifras;
    if (valor < 0 && r != 0) t = "-" + t;
    PuntoDecimal(t);
    return t;
}

void PuntoDecimal(std::string& t) {
    size_t coma = t.find(',');
    if (coma != std::string::npos) t[coma] = '.';
    if (t.starts_with(".")) t = "0" + t;
}

}  // namespace motor::Formatos
