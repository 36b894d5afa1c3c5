#include "engine/trabajo/ImpresionNumeros.h"

#include "engine/trabajo/TextoTrabajo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace motor::ImpresionNumeros {

namespace {

constexpr auto kEnteros10 = [] {
    std::array<uint64_t, 20> t{};
    t[0] = 1;
    for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();
// 10^0 .. 10^15, exact in a double.
constexpr auto kDobles10 = [] {
    std::array<double, 16> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<double>(kEnteros10[i]);
    return t;
}();

// ---- the fast road of a single's 7 digits ----
// The work files and the results file print singles by the million, and
// to_chars with a precision takes many times as long per number: the bench
// frame's whole run took 1.77 s (1.47 s of processor time) with this road and
// 2.05 s (1.77 s) with the singles through to_chars (medians of 4, interleaved).
using u128 = unsigned __int128;

// base^0 .. base^(N-1).
template <class T, size_t N> constexpr std::array<T, N> Potencias(T base) {
    std::array<T, N> p{};
    p[0] = 1;
    for (size_t k = 1; k < N; ++k) p[k] = p[k - 1] * base;
    return p;
}
// 5^k for k = 0..44: m·5^k stays below 2^128 for a 53-bit m up to k = 27 and a 24-bit m up to k = 44.
constexpr auto kPotencias5 = Potencias<u128, 45>(5);

// The 4 decimal digits of 0..9999 in the bytes of a word, the first in the
// lowest byte (the order in memory), as binary digits 0..9: a single's 7 digits
// are two loads, where splitting the number into lanes of digits takes a dozen
// instructions more a number (part of the single's road, below).
constexpr auto kCuatroCifras = [] {
    std::array<uint32_t, 10000> t{};
    for (uint32_t n = 0; n < t.size(); ++n) t[n] = n / 1000 | (n / 100 % 10) << 8 | (n / 10 % 10) << 16 | (n % 10) << 24;
    return t;
}();

// The two text forms differ only in their sign, the "0" before a leading point and the exponent's letter.
enum class Forma { Fichero, Impresion };

// ---- the fast road of a single's 7 digits ----
// For a normal single |v| = m·2^e (2^23 <= m < 2^24) its binary exponent and
// whether m reaches the next power of ten fix its decade X (10^X <= |v| <
// 10^(X+1)) exactly; then q = floor(|v|·10^(6-X)) = floor(m·5^k / 2^s), k = 6 - X,
// s = -(e + k), has exactly 7 digits, and one 64-bit product gives it with its
// fraction. Rows where k or s leave 0..17 and 1..63 (|v| below about 10^-11 or
// from 10^7 up, subnormals, zero, infinities, NaN) take the exact road. With
// every single through the conversion instead, the bench hall's run took 195 M
// instructions more of its 0.628 G (31 %).
struct PasoRapido {
    uint64_t potencia5 = 0;  // 5^k; 0 where the row is not on the fast road
    uint64_t medio = 0;      // 2^(s-1) - 1
    int8_t s = 0, X = 0;
};
constexpr auto kPotencias10Anchas = Potencias<u128, 39>(10);

// m·2^e >= 10^j, exactly, where both sides stay below 2^128 (m·2^e·10^-j and
// 10^j·2^-e, as the rows that may be fast ask).
constexpr bool AlMenosPotencia10(uint64_t m, int e, int j) {
    u128 izquierda = m, derecha = 1;
    if (e >= 0) izquierda <<= e;
    else derecha <<= -e;
    if (j >= 0) derecha *= kPotencias10Anchas[static_cast<size_t>(j)];
    else izquierda *= kPotencias10Anchas[static_cast<size_t>(-j)];
    return izquierda >= derecha;
}

// The decade X0 of 2^(e+p), the least value of the binade of (p + 1)-bit
// mantissas m, and the threshold: the least m reaching 10^(X0+1) (2^(p+1) where none).
struct Decada {
    int X0;
    uint64_t umbral;
};
constexpr Decada DecadaDeBinada(int p, int e) {
    int X0 = -20;
    while (AlMenosPotencia10(uint64_t{1} << p, e, X0 + 1)) ++X0;
    uint64_t bajo = uint64_t{1} << p, alto = uint64_t{1} << (p + 1);
    while (bajo < alto) {
        const uint64_t medio = bajo + (alto - bajo) / 2;
        if (AlMenosPotencia10(medio, e, X0 + 1)) alto = medio;
        else bajo = medio + 1;
    }
    return {X0, bajo};
}

struct TablaRapida {
    std::array<PasoRapido, 512> pasos{};   // row 2·be for m below the threshold, 2·be + 1 from it on
    std::array<uint32_t, 256> umbral{};    // the least m with |v| >= 10^(X0+1); 2^24 where none
};
constexpr TablaRapida kRapida = [] {
    TablaRapida t;
    for (int be = 0; be < 256; ++be) t.umbral[static_cast<size_t>(be)] = 1u << 24;
    for (int be = 1; be < 255; ++be) {
        const int e = be - 150;
        if (e + 23 < -50 || e + 23 > 28) continue;
        const auto [X0, umbral] = DecadaDeBinada(23, e);
        t.umbral[static_cast<size_t>(be)] = static_cast<uint32_t>(umbral);
        for (int sup = 0; sup < 2; ++sup) {
            const int X = X0 + sup, k = 6 - X, s = -(e + k);
            if (k < 0 || k > 17 || s < 1 || s > 63) continue;
            t.pasos[static_cast<size_t>(2 * be + sup)] = {static_cast<uint64_t>(kPotencias5[static_cast<size_t>(k)]),
                                                          (uint64_t{1} << (s - 1)) - 1, static_cast<int8_t>(s),
                                                          static_cast<int8_t>(X)};
        }
    }
    return t;
}();

// The exponent's text for X = -64..63: "e-05", "E+07" (a single's |X| stays below 100).
template <char L> constexpr auto kExponentes = [] {
    std::array<uint32_t, 128> t{};
    for (int X = -64; X < 64; ++X) {
        const int a = X < 0 ? -X : X;
        const uint32_t c0 = static_cast<uint8_t>(L), c1 = X < 0 ? '-' : '+';
        const uint32_t c2 = static_cast<uint32_t>('0' + a / 10 % 10), c3 = static_cast<uint32_t>('0' + a % 10);
        t[static_cast<size_t>(X + 64)] = c0 | c1 << 8 | c2 << 16 | c3 << 24;  // bytes in text order (little-endian)
    }
    return t;
}();

// "%.7g" (Fichero) or the print form (Impresion) of a single on the fast road;
// nullptr where the row is not on it.
template <Forma F> [[gnu::always_inline]] inline char* ImprimeSencilloRapido(char* p, float v) {
    const uint32_t b = std::bit_cast<uint32_t>(v);
    const uint32_t be = (b >> 23) & 0xFF, m = (b & 0x7FFFFF) | 0x800000u;
    const PasoRapido& paso = kRapida.pasos[2 * be + (m >= kRapida.umbral[be] ? 1 : 0)];
    if (paso.potencia5 == 0) return nullptr;
    // D: q rounded at its last digit, halves to the even one (q's parity added to the fraction).
    const uint64_t N = m * paso.potencia5;
    uint32_t D = static_cast<uint32_t>((N + paso.medio + ((N >> paso.s) & 1)) >> paso.s);
    int X = paso.X;
    if (D == 10'000'000) D = 1'000'000, ++X;  // 9.9999996 rounds up to 10
    // The 7 digits in the bytes 0..6 of g, byte 7 zero; n: the digits without the trailing zeros.
    // D from 10^6 to below 10^7: its first three digits, then four.
    const uint64_t g = kCuatroCifras[D / 10000] >> 8 | uint64_t{kCuatroCifras[D % 10000]} << 24;
    const int n = 8 - static_cast<int>(static_cast<unsigned>(__builtin_clzll(g)) >> 3);  // g > 0: its first digit is not 0
    const uint64_t cifras = g | 0x3030303030303030ull;
    if (F == Forma::Impresion) *p++ = static_cast<char>(b >> 31 ? '-' : ' ');
    else *p = '-', p += b >> 31;
    if (X < -4 || X >= 7) {  // "d.dddddde-XX"
        const uint64_t resto = cifras >> 8;
        *p = static_cast<char>(cifras);
        p[1] = '.';
        std::memcpy(p + 2, &resto, 8);
        p += n > 1 ? n + 1 : 1;
        const uint32_t exponente = kExponentes<F == Forma::Impresion ? 'E' : 'e'>[static_cast<size_t>(X + 64)];
        std::memcpy(p, &exponente, 4);
        return p + 4;
    }
    if (X < 0) {  // "0.000ddd", ".000ddd"
        constexpr uint64_t kCeros = F == Forma::Fichero ? 0x3030303030302E30ull : 0x303030303030302Eull;
        std::memcpy(p, &kCeros, 8);
        p += (F == Forma::Fichero ? 1 : 0) - X;
        std::memcpy(p, &cifras, 8);
        return p + n;
    }
    const int enteros = X + 1;  // "ddd.dddd"
    std::memcpy(p, &cifras, 8);
    if (n <= enteros) return p + enteros;
    p[enteros] = '.';
    const uint64_t decimales = cifras >> (8 * enteros);
    std::memcpy(p + enteros + 1, &decimales, 8);
    return p + n + 1;
}

// ---- the fast road of a double's 15 digits ----
// The reactions and node files print doubles by the ten thousand, and to_chars
// with a precision takes some 750 instructions a number. As the single's road:
// for a normal |v| = m·2^e from 10^-18 to below 10^15, the binary exponent and
// whether m reaches the next power of ten fix the decade X exactly, and
// q = floor(m·5^k / 2^s), k = 14 - X, s = -(e + k), has exactly 15 digits; m·5^k
// stays below 2^128 (k <= 32) and s falls in 1..127. One 128-bit product and a
// table of 4 digits give the text: the bench hall's run takes 27 M instructions
// less of its 0.628 G (4.3 %) than with every double through to_chars.
struct PasoDoble {
    u128 potencia5 = 0;  // 5^k; 0 where the row is not on the fast road
    u128 medio = 0;      // 2^(s-1) - 1
    int8_t s = 0, X = 0;
};
// The rows: biased exponents from 2^-61 (below 10^-18) to 2^49 (10^15 lies in it).
constexpr int kPrimeraFilaDoble = 1023 - 61, kFilasDoble = 61 + 50;
struct TablaDoble {
    std::array<PasoDoble, 2 * kFilasDoble> pasos{};  // row 2·f for m below the threshold, 2·f + 1 from it on
    std::array<uint64_t, kFilasDoble> umbral{};      // the least m with |v| >= 10^(X0+1); 2^53 where none
};
constexpr uint64_t k10a14 = 100'000'000'000'000ull, k10a15 = 1'000'000'000'000'000ull;
constexpr TablaDoble kRapidaDoble = [] {
    TablaDoble t;
    for (int f = 0; f < kFilasDoble; ++f) {
        const int e = kPrimeraFilaDoble + f - 1075;
        const auto [X0, umbral] = DecadaDeBinada(52, e);
        t.umbral[static_cast<size_t>(f)] = umbral;
        for (int sup = 0; sup < 2; ++sup) {
            const int X = X0 + sup, k = 14 - X, s = -(e + k);
            if (k < 0 || k > 32 || s < 1 || s > 127) continue;
            t.pasos[static_cast<size_t>(2 * f + sup)] = {kPotencias5[static_cast<size_t>(k)],
                                                         (static_cast<u128>(1) << (s - 1)) - 1, static_cast<int8_t>(s),
                                                         static_cast<int8_t>(X)};
        }
    }
    return t;
}();

char* ImprimeDobleRapido(char* p, double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    const auto fila = static_cast<unsigned>((b >> 52) & 0x7FF) - static_cast<unsigned>(kPrimeraFilaDoble);
    if (fila >= static_cast<unsigned>(kFilasDoble)) return nullptr;  // zero, subnormals, infinities, NaN too
    const uint64_t m = (b & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
    const PasoDoble& paso = kRapidaDoble.pasos[2 * fila + (m >= kRapidaDoble.umbral[fila] ? 1 : 0)];
    if (paso.potencia5 == 0) return nullptr;
    // D: q rounded at its last digit, halves to the even one (q's parity added to the fraction).
    const u128 N = paso.potencia5 * m;
    uint64_t D = static_cast<uint64_t>((N + paso.medio + ((N >> paso.s) & 1)) >> paso.s);
    int X = paso.X;
    if (D == k10a15) D = k10a14, ++X;  // 9.99...995 rounds up to 10
    // The 15 digits: D's first 7 (D >= 10^14) in the bytes 0..6 of g, its last 8 in those of l;
    // n: the digits without the trailing zeros.
    const auto alto = static_cast<uint32_t>(D / 100'000'000), bajo = static_cast<uint32_t>(D % 100'000'000);
    const uint64_t g = kCuatroCifras[alto / 10000] >> 8 | uint64_t{kCuatroCifras[alto % 10000]} << 24;
    const uint64_t l = kCuatroCifras[bajo / 10000] | uint64_t{kCuatroCifras[bajo % 10000]} << 32;
    const int n = l != 0 ? 15 - static_cast<int>(static_cast<unsigned>(__builtin_clzll(l)) >> 3)
                         : 8 - static_cast<int>(static_cast<unsigned>(__builtin_clzll(g)) >> 3);
    // The digits from d[0], with room behind them: the parts move by fixed-size copies.
    char d[32];
    const uint64_t altoTexto = g | 0x3030303030303030ull, bajoTexto = l | 0x3030303030303030ull;
    std::memcpy(d, &altoTexto, 8);
    std::memcpy(d + 7, &bajoTexto, 8);
    std::memset(d + 15, 0, 17);
    if (b >> 63) *p++ = '-';
    if (X < -4 || X >= 15) {  // "d.ddde-XX", and "1e+15" where D carried into a 16th digit
        p[0] = d[0], p[1] = '.';
        std::memcpy(p + 2, d + 1, 16);
        p += n > 1 ? n + 1 : 1;
        const uint32_t exponente = kExponentes<'e'>[static_cast<size_t>(X + 64)];
        std::memcpy(p, &exponente, 4);
        return p + 4;
    }
    if (X < 0) {  // "0.000ddd"
        std::memcpy(p, "0.000000", 8);
        p += 1 - X;
        std::memcpy(p, d, 16);
        return p + n;
    }
    std::memcpy(p, d, 16);  // "ddd.ddd": at most 32 bytes written from the sign on
    if (n <= X + 1) return p + X + 1;
    p[X + 1] = '.';
    std::memcpy(p + X + 2, d + X + 1, 15);
    return p + n + 1;
}

template <class T> char* General(char* p, size_t largo, T v, int digitos) {
    return std::to_chars(p, p + largo, v, std::chars_format::general, digitos).ptr;
}

// |v| with `digitos` significant digits: the digits without the point (trailing
// zeros kept) and the decade of the first one. False for a value that is not finite.
bool Cifras(double v, int digitos, char (&m)[32], int& e) {
    if (!std::isfinite(v)) return false;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, digitos - 1);
    const char* pe = std::find(buf, r.ptr, 'e');
    std::from_chars(pe + 1 + (pe[1] == '+'), r.ptr, e);
    size_t n = 0;
    for (const char* k = buf; k < pe; ++k)
        if (*k != '.') m[n++] = *k;
    return true;
}

// |v| rounded to `decimales` decimals, half away from zero, after its rounding
// to 15 significant digits: R·10^-decimales. False where R would pass 10^19.
[[gnu::noinline]] bool RedondeaMascara(double v, int decimales, uint64_t& R) {
    if (v == 0) return R = 0, true;
    char m[32];
    int X;
    if (!Cifras(v, 15, m, X)) return false;
    uint64_t D = 0;
    std::from_chars(m, m + 15, D);
    const int t = (14 - X) - decimales;  // digits of D dropped
    if (t > 15) {
        R = 0;
    } else if (t > 0) {
        const uint64_t u = kEnteros10[static_cast<size_t>(t)];
        R = D / u + (D % u >= u / 2 ? 1 : 0);
    } else if (t >= -4) {
        R = D * kEnteros10[static_cast<size_t>(-t)];
    } else {
        return false;
    }
    return true;
}

// The same R from the double x = |v|·10^decimales where x shows it: x is within
// half an ulp of the exact product and the 15-digit rounding moves it by at most
// 5·10^-15·x, so a fraction of x farther than 10^-14·x from one half rounds the
// same both ways. False near a half, below 10^-12 and from 2^43 up: RedondeaMascara
// decides those. The listings print most of their numbers by this road: the
// bench frame's whole run took 2.04 s (1.82 s of processor time) with it and
// 2.70 s (2.52 s) with the masks through to_chars (medians of 3, interleaved).
[[gnu::always_inline]] inline bool RedondeaMascaraDirecta(double v, int decimales, uint64_t& R) {
    const double a = std::fabs(v);
    const double x = a * kDobles10[static_cast<size_t>(decimales)];
    if (!(a >= 1e-12 && x < 0x1p43)) return false;  // NaN too
    const int64_t entero = static_cast<int64_t>(x);
    const double fraccion = x - static_cast<double>(entero);
    if (std::fabs(fraccion - 0.5) <= x * 1e-14) return false;
    R = static_cast<uint64_t>(entero) + (fraccion > 0.5 ? 1 : 0);
    return true;
}

}  // namespace

// ---- the plain decimal text of the work files ----

namespace {

// ImprimeSencillo, also inside the loops of lines of singles and the table of
// texts, without a call a number.
[[gnu::always_inline]] inline char* Sencillo(char* p, float v) {
    if (char* fin = ImprimeSencilloRapido<Forma::Fichero>(p, v)) return fin;
    return General(p, kLargoSencillo, v, 7);
}

}  // namespace

char* ImprimeSencillo(char* p, float v) { return Sencillo(p, v); }

char* ImprimeDoble(char* p, double v) {
    if (char* fin = ImprimeDobleRapido(p, v)) return fin;
    return General(p, kLargoDoble, v, 15);
}

void AnadeSencillo(std::string& texto, float v) {
    char buf[kLargoSencillo];
    texto.append(buf, static_cast<size_t>(ImprimeSencillo(buf, v) - buf));
}

double LeidoDoble(double v) {
    char buf[kLargoDoble];
    return LeeNumero(std::string_view(buf, static_cast<size_t>(ImprimeDoble(buf, v) - buf)));
}

double LeidoSencillo(float v) {
    char buf[kLargoSencillo];
    return LeeNumero(std::string_view(buf, static_cast<size_t>(ImprimeSencillo(buf, v) - buf)));
}

char* ImprimeLineasSencillos(char* p, const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        p = Sencillo(p, v[i]);
        *p++ = '\r', *p++ = '\n';
    }
    return p;
}

char* ImprimeGruposSencillos(char* p, const float* v, size_t n, const Grupos& grupos) {
    if (grupos.grupo == 0) return ImprimeLineasSencillos(p, v, n);
    for (size_t i = 0; i < n; i += grupos.grupo) {
        p = grupos.cabecera(p, i / grupos.grupo, grupos.contexto);
        p = ImprimeLineasSencillos(p, v + i, std::min(grupos.grupo, n - i));
    }
    return p;
}

void AnadeLineasSencillos(std::string& texto, const float* v, size_t n) {
    constexpr size_t kTanda = 512;
    char buf[kTanda * (kLargoSencillo + 2)];
    for (size_t i = 0; i < n; i += kTanda) {
        const size_t cuantos = std::min(n - i, kTanda);
        texto.append(buf, static_cast<size_t>(ImprimeLineasSencillos(buf, v + i, cuantos) - buf));
    }
}

void Lineas::Anade(const char* campo, const char* fin) {
    if (enLinea_) t_ += ',';
    enLinea_ = true;
    t_.append(campo, fin);
}

Lineas& Lineas::Entero(long long v) {
    char b[24];
    Anade(b, std::to_chars(b, b + sizeof b, v).ptr);
    return *this;
}

// Room for what the fast roads write past a number's end.
Lineas& Lineas::Numero(float v) {
    char b[64];
    Anade(b, ImprimeSencillo(b, v));
    return *this;
}

Lineas& Lineas::Numero(double v) {
    char b[64];
    Anade(b, ImprimeDoble(b, v));
    return *this;
}

Lineas& Lineas::FinLinea() {
    t_ += "\r\n";
    enLinea_ = false;
    return *this;
}

void Lineas::Reserva(size_t bytes) { t_.reserve(bytes); }

std::string Lineas::Toma() && { return std::move(t_); }

// ---- the engine's print form ----

namespace {

// ImprimeImpresion of a single, also inside the table of texts.
[[gnu::always_inline]] inline char* Impresion(char* p, float v) {
    if (char* fin = ImprimeSencilloRapido<Forma::Impresion>(p, v)) return fin;
    return ImprimeImpresionPorConversion(p, static_cast<double>(v), 7);
}

}  // namespace

char* ImprimeImpresion(char* p, float v) { return Impresion(p, v); }

char* ImprimeImpresion(char* q, double v, int digitos) {
    // A single held in a double takes the single's road.
    if (const float f = static_cast<float>(v); digitos == 7 && static_cast<double>(f) == v) {
        if (char* fin = ImprimeSencilloRapido<Forma::Impresion>(q, f)) return fin;
    }
    return ImprimeImpresionPorConversion(q, v, digitos);
}

char* ImprimeImpresionPorConversion(char* q, double v, int digitos) {
    if (v == 0) return std::memcpy(q, " 0", 2), q + 2;
    *q++ = v < 0 ? '-' : ' ';
    char m[32];
    int e = 0;
    if (!Cifras(v, digitos, m, e)) return std::memcpy(q, "1E+99", 5), q + 5;
    size_t n = static_cast<size_t>(digitos);
    while (n > 1 && m[n - 1] == '0') --n;
    const auto copia = [&q](const char* x, size_t largo) { q = std::copy(x, x + largo, q); };
    if (e >= digitos || e < -4) {
        *q++ = m[0];
        if (n > 1) {
            *q++ = '.';
            copia(m + 1, n - 1);
        }
        *q++ = 'E';
        *q++ = e < 0 ? '-' : '+';
        const int a = std::abs(e);
        if (a < 10) *q++ = '0';
        q = std::to_chars(q, q + 8, a).ptr;
    } else if (e >= 0) {
        const size_t enteros = static_cast<size_t>(e) + 1;
        if (n <= enteros) {
            copia(m, n);
            q = std::fill_n(q, enteros - n, '0');
        } else {
            copia(m, enteros);
            *q++ = '.';
            copia(m + enteros, n - enteros);
        }
    } else {
        *q++ = '.';
        q = std::fill_n(q, static_cast<size_t>(-e - 1), '0');
        copia(m, n);
    }
    return q;
}

// ---- singles printed once, by their bits ----

std::unique_ptr<TablaSencillos> TablaSencillos::Crea(FormaSencillo forma, std::string_view antes, std::string_view despues) {
    if (antes.size() + despues.size() > 3) throw std::invalid_argument("TablaSencillos: más de 3 caracteres alrededor del número");
    return std::unique_ptr<TablaSencillos>(new TablaSencillos(forma, antes, despues));
}

TablaSencillos::TablaSencillos(FormaSencillo forma, std::string_view antes, std::string_view despues)
    : llena_(forma == FormaSencillo::Fichero ? &Llena<FormaSencillo::Fichero> : &Llena<FormaSencillo::Impresion>) {
    std::memcpy(antes_, antes.data(), antes.size());
    std::memcpy(despues_, despues.data(), despues.size());
    largoAntes_ = static_cast<uint32_t>(antes.size());
    largoDespues_ = static_cast<uint32_t>(despues.size());
    Texto cero;
    llena_(*this, cero, 0);
    textos_.fill(cero);
}

// Printed into a room of its own, then into the slot.
template <FormaSencillo F> void TablaSencillos::Llena(const TablaSencillos& tabla, Texto& t, uint32_t bits) {
    char buf[sizeof antes_ + kLargoImpresion + sizeof despues_];
    std::memcpy(buf, tabla.antes_, 4);
    char* p = buf + tabla.largoAntes_;
    const float v = std::bit_cast<float>(bits);
    p = F == FormaSencillo::Fichero ? Sencillo(p, v) : Impresion(p, v);
    std::memcpy(p, tabla.despues_, 4);
    t.largo = static_cast<uint32_t>(p - buf) + tabla.largoDespues_;
    std::memcpy(t.texto, buf, sizeof t.texto);
    t.bits = bits;
}

namespace {

// ImprimeDecimalesFijos, also the end of every mask's number: R's digits, the
// whole part those before the last `decimales`.
inline char* DecimalesFijos(char* p, bool negativo, uint64_t R, int decimales, int enterasFijas, int decimalesFijos,
                            char decimal) {
    char c[24];
    const int n = R == 0 ? 0 : static_cast<int>(std::to_chars(c, c + sizeof c, R).ptr - c);
    const auto cifra = [&](int k) { return k >= 0 ? c[k] : '0'; };  // k-th digit from R's first, zeros before
    const int L = std::max(n - decimales, 0);
    if (negativo) *p++ = '-';
    for (int k = L; k < std::min(enterasFijas, 40); ++k) *p++ = '0';
    p = std::copy(c, c + L, p);
    // The decimals cut after the last fixed place where they are zeros.
    int F = decimales;
    while (F > decimalesFijos && cifra(n - decimales + F - 1) == '0') --F;
    if (F == 0) return p;
    *p++ = decimal;
    for (int k = 0; k < F; ++k) *p++ = cifra(n - decimales + k);
    return p;
}

}  // namespace


// ---- the listings' masks ----

char* ImprimeMascara(char* p, const MascaraFija& m, double v, char decimal) {
    uint64_t R;
    // Past this reach the caller formats with the general formatter.
    // Zeros, many in a listing's tables, without the exact road's call.
    if (m.decimales > 15 ||
        !(RedondeaMascaraDirecta(v, m.decimales, R) || (v == 0 && (R = 0, true)) || RedondeaMascara(v, m.decimales, R)))
        return nullptr;
    return DecimalesFijos(p, v < 0 && R != 0, R, m.decimales, m.enterasFijas, m.decimalesFijos, decimal);
}

namespace {

// The top k bytes of a word (k = 0..8), and blanks in its bytes from k on.
constexpr auto kBytesAltos = [] {
    std::array<uint64_t, 9> t{};
    for (int k = 1; k <= 8; ++k) t[static_cast<size_t>(k)] = ~uint64_t{0} << (8 * (8 - k));
    return t;
}();
constexpr auto kBlancosDesde = [] {
    std::array<uint64_t, 9> t{};
    for (int k = 0; k < 8; ++k) t[static_cast<size_t>(k)] = 0x2020202020202020ull << (8 * k);
    return t;
}();

}  // namespace

char* ImprimeMascaraHasta(char* fin, const MascaraFija& m, float v, char decimal) {
    const int d = m.decimales;
    uint64_t R;
    if (!m.corta || !(RedondeaMascaraDirecta(v, d, R) || (v == 0 && (R = 0, true))) || R >= 100'000'000) return nullptr;
    // R's 8 digits as letters, the first in the lowest byte: the integer part
    // is what stands before the last d, right-aligned in a word of blanks
    // before the point, the decimals in the word from it.
    constexpr uint64_t kCeros = 0x3030303030303030ull;
    const uint64_t w = (kCuatroCifras[R / 10000] | uint64_t{kCuatroCifras[R % 10000]} << 32) | kCeros;
    const int cifras = 8 - static_cast<int>(static_cast<unsigned>(std::countr_zero(w ^ kCeros)) / 8);  // none for 0
    const int I = std::max(cifras - d, m.enterasFijas);     // I + d <= 8
    const bool negativo = v < 0 && R != 0;
    if (negativo && I == 8) return nullptr;
    uint64_t entera = ((w << (8 * d)) & kBytesAltos[static_cast<size_t>(I)]) | (kBlancosDesde[0] & ~kBytesAltos[static_cast<size_t>(I)]);
    if (negativo) entera ^= uint64_t{'-' ^ ' '} << (8 * (7 - I));
    char* const punto = fin - (d > 0 ? d + 1 : 0);
    std::memcpy(punto - 8, &entera, 8);
    if (d > 0) {
        const uint64_t decimales =
            static_cast<unsigned char>(decimal) | (w >> (8 * (8 - d))) << 8 | kBlancosDesde[static_cast<size_t>(d + 1)];
        std::memcpy(punto, &decimales, 8);
    }
    return punto - I - negativo;
}

bool AnadeMascara(std::string& r, const MascaraFija& m, double v, char decimal) {
    char b[kLargoMascara];
    const char* fin = ImprimeMascara(b, m, v, decimal);
    if (!fin) return false;
    r.append(b, static_cast<size_t>(fin - b));
    return true;
}

char* ImprimeDecimalesFijos(char* p, bool negativo, uint64_t R, int decimales, int enterasFijas, int decimalesFijos,
                            char decimal) {
    return DecimalesFijos(p, negativo, R, decimales, enterasFijas, decimalesFijos, decimal);
}

void AnadeDecimalesFijos(std::string& r, bool negativo, uint64_t R, int decimales, int enterasFijas,
                         int decimalesFijos, char decimal) {
    char b[kLargoMascara];
    r.append(b, static_cast<size_t>(ImprimeDecimalesFijos(b, negativo, R, decimales, enterasFijas, decimalesFijos, decimal) - b));
}

}  // namespace motor::ImpresionNumeros
