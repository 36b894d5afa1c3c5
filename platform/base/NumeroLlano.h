// The plain decimal form that almost every number of the suite's files has
// ("-12.5", "1.5e-05", "3"), read exactly and without regard to the locale.
// One reader for the engine's work files and the structure file's check.
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace plataforma {

namespace detalle {
// 10^0 .. 10^22, every one exact in a double.
inline constexpr std::array<double, 23> kPotencias10 = [] {
    std::array<double, 23> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
    return p;
}();
inline bool EsCifra(char c) { return static_cast<unsigned char>(c - '0') < 10; }
// The digits from `p` on, added to `m` (m·10 + digit each, wrapping past
// 2^64 as the callers allow): where they end.
inline const char* Cifras(const char* p, const char* const fin, std::uint64_t& m) {
    while (p < fin && EsCifra(*p)) m = m * 10 + static_cast<unsigned>(*p++ - '0');
    return p;
}
}  // namespace detalle

// Sign, digits, point, digits, an "e" or "E" exponent with digits, read from
// `p`: gives where the number ends, or nothing for any other form (".5", "5.",
// "1e", a "D" exponent, no digits), which the caller reads its own way; what
// follows the number is the caller's. Up to 19 digits m (m < 2^53) and
// 10^|e| (|e| <= 22) are exact doubles, and one correctly rounded product or
// quotient of two exact doubles is the nearest double to m·10^e, as from_chars
// gives it; the rest is from_chars on the text, and nothing when it is out of range.
[[gnu::always_inline]] inline const char* LeeNumeroLlano(const char* p, const char* const fin, double& v) {
    using detalle::EsCifra;
    const char* const signo = p;
    const bool negativo = p < fin && *p == '-';
    if (p < fin && (*p == '+' || *p == '-')) ++p;
    const char* const cifras = p;
    std::uint64_t m = 0;
    p = detalle::Cifras(p, fin, m);
    const long enteras = p - cifras;
    long decimales = 0;
    if (p < fin && *p == '.') {
        const char* const d = ++p;
        p = detalle::Cifras(p, fin, m);
        decimales = p - d;
        if (decimales == 0) return nullptr;  // "5."
    }
    if (enteras == 0) return nullptr;  // ".5", "-", ""
    long exponente = 0;
    if (p < fin && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool menos = p < fin && *p == '-';
        if (p < fin && (*p == '+' || *p == '-')) ++p;
        const char* const x = p;
        while (p < fin && EsCifra(*p)) exponente = exponente < 100000 ? exponente * 10 + (*p - '0') : exponente, ++p;
        if (p == x) return nullptr;  // a letter without digits
        if (menos) exponente = -exponente;
    }
    const char* const final = p;
    const long e = exponente - decimales;
    if (enteras + decimales <= 19 && m <= (std::uint64_t{1} << 53) && e >= -22 && e <= 22) {
        const double x = static_cast<double>(m);
        v = e >= 0 ? x * detalle::kPotencias10[static_cast<std::size_t>(e)]
                   : x / detalle::kPotencias10[static_cast<std::size_t>(-e)];
        if (negativo) v = -v;
        return final;
    }
    // from_chars takes no "+".
    const char* const desde = negativo ? signo : cifras;
    const auto r = std::from_chars(desde, final, v);
    return r.ec == std::errc() && r.ptr == final ? final : nullptr;
}

// For a decimal text (sign, digits, point, digits, an exponent after "e",
// "E", "d" or "D") that from_chars found out of range: whether it lies below
// the smallest double rather than above the largest. Such a value is nearer
// to 0 than any number a file can hold, and reads as 0 as 1e-50 does in a
// single; only a value too large for a double is out of every range.
inline bool BajoElMinimo(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    long orden = 0;  // the value lies in [10^(orden-1), 10^orden) before the exponent
    bool visto = false, punto = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '.') {
            punto = true;
            continue;
        }
        if (!detalle::EsCifra(c)) break;
        if (!visto && c != '0') visto = true;
        if (visto && !punto) ++orden;
        if (!visto && punto) --orden;
    }
    if (!visto) return true;  // all zeros
    long exponente = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        ++i;
        const bool menos = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        for (; i < t.size() && detalle::EsCifra(t[i]); ++i)
            exponente = exponente < 100000000 ? exponente * 10 + (t[i] - '0') : exponente;
        if (menos) exponente = -exponente;
    }
    return orden + exponente <= 0;
}

}  // namespace plataforma
