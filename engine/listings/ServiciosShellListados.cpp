/*
 * Turns text and numbers into the form the listings print: DOS letters become Windows ones in
 * place, and a number becomes text with a leading blank or a minus sign. Both number overloads
 * keep that first column, so callers can join the result straight to a label, and the real
 * overload uses the integer one for its exponent.
 */
#include "engine/listings/ServiciosShellListados.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ServiciosShellListados {

namespace {

// DOS code page letters and the Windows letters they become.
constexpr std::array<std::pair<unsigned char, unsigned char>, 10> kAcentosDOS{{
    {130, 0xE9},  // é
    {160, 0xE1},  // á
    {161, 0xED},  // í
    {162, 0xF3},  // ó
    {163, 0xFA},  // ú
    {164, 0xF1},  // ñ
    {165, 0xD1},  // Ñ
    {167, 0xBA},  // º
    {253, 0xB2},  // ý -> ²
    {191, 0xAC},  // ¬
}};

}  // namespace

void ConvierteAcentosDOS(std::string& texto) {
    for (char& c : texto) {
        for (const auto& [dos, windows] : kAcentosDOS) {
            // Plain char may be signed, so without the cast 130 would read as −126 and match no
            // entry.
            if (static_cast<unsigned char>(c) == dos) {
                c = static_cast<char>(windows);
                break;
            }
        }
    }
}

std::string TextoNumero(std::int64_t valor) {
    // The longest value, −9223372036854775808, takes 20 characters; to_chars adds no terminator,
    // so the length comes from r.ptr.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, valor);
    std::string t(buf, r.ptr);
    return valor < 0 ? t : " " + t;
}

// The shortest text of a 4-byte real: seven significant digits, trailing zeros
// dropped, fixed notation for decimal exponents -4 to 6 and E notation outside.
std::string TextoNumero(float valor) {
    const std::string signo = std::signbit(valor) && valor != 0 ? "-" : " ";
    if (std::isnan(valor)) return " NaN";
    if (std::isinf(valor)) return signo + "Inf";
    if (valor == 0) return " 0";

    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(valor)),
                           std::chars_format::scientific, 6);
    const std::string cientifico(buf, r.ptr);  // d.dddddde±XX
    const auto posE = cientifico.find('e');
    // 1234.5 gives 1.234500e+03, so the digits are 1234500, trimmed to 12345 below, with exponent
    // 3.
    std::string cifras = cientifico.substr(0, 1) + cientifico.substr(2, posE - 2);
    int exponente = 0;
    // from_chars accepts a minus sign but not a plus, which is therefore skipped.
    std::from_chars(cientifico.data() + posE + (cientifico[posE + 1] == '+' ? 2 : 1),
                    cientifico.data() + cientifico.size(), exponente);
    while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();

    std::string t;
    if (exponente < -4 || exponente >= 7) {
        t = cifras.substr(0, 1);
        if (cifras.size() > 1) t += "." + cifras.substr(1);
        const int absExp = std::abs(exponente);
        t += exponente < 0 ? "E-" : "E+";
        if (absExp < 10) t += "0";
        t += TextoNumero(static_cast<std::int64_t>(absExp)).substr(1);
    } else if (exponente >= 0) {
        const auto enteras = static_cast<std::size_t>(exponente) + 1;
        if (cifras.size() <= enteras) {
            // 1200 has digits 12 and exponent 3: four whole places, so two zeros are added.
            t = cifras + std::string(enteras - cifras.size(), '0');
        } else {
            t = cifras.substr(0, enteras) + "." + cifras.substr(enteras);
        }
    } else {
        // 0.05 has exponent −2: one zero after the point gives .05.
        t = "." + std::string(static_cast<std::size_t>(-exponente - 1), '0') + cifras;
    }
    return signo + t;
}

}  // namespace ServiciosShellListados
