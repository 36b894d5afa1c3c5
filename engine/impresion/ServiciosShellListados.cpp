/*
 * Turns numbers into listing text, where a leading blank takes the place of the minus sign, and
 * hands DOS letters to MENU1.
 */
#include "engine/impresion/ServiciosShellListados.h"

#include "engine/comun/MENU1.h"
#include "engine/trabajo/TextoTrabajo.h"

#include <charconv>
#include <cmath>

namespace ServiciosShellListados {

void ConvierteAcentosDOS(std::string& texto) { motor::MENU1::ConvierteAcentosDOS(texto); }

std::string TextoNumero(std::int64_t valor) {
    // The longest int64_t text is 20 characters with its sign, so to_chars always fits.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, valor);
    std::string t(buf, r.ptr);
    return valor < 0 ? t : " " + t;
}

std::string TextoEntero(double valor) {
    const double t = std::trunc(valor);
    // 2^63 is the first whole double that no int64_t holds.
    if (!std::isfinite(valor)) return TextoNumero(static_cast<float>(valor));
    if (!(std::fabs(t) < 0x1p63)) return motor::TextoImpresion(valor, 7);
    // The cast drops a negative zero: -0.4 truncates to -0.0 and prints \" 0\".
    return TextoNumero(static_cast<std::int64_t>(t));
}

std::string TextoNumero(float valor) {
    if (std::isnan(valor)) return " NaN";
    if (std::isinf(valor)) return std::signbit(valor) ? "-Inf" : " Inf";
    return motor::TextoImpresion(valor, 7);
}

}  // namespace ServiciosShellListados
