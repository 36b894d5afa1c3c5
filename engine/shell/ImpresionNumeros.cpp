#include "engine/shell/ImpresionNumeros.h"

#include "engine/shell/TextoTrabajo.h"

#include <immintrin.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace motor::ImpresionNumeros {

namespace {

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
// 10^j for j = 0..22, every one exact in a double.
constexpr auto kPotencias10 = Potencias<double, 23>(10);
// 10^j for j = 0..19 as integers.
constexpr auto kEnteros10 = Potencias<uint64_t, 20>(10);

// "00" .. "99".
constexpr auto kPares = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) t[2 * i] = static_cast<char>('0' + i / 10), t[2 * i + 1] = static_cast<char>('0' + i % 10);
    return t;
}();

// The 8 decimal digits of x < 10^8 as the bytes of a word, the first in the
// lowest byte (the order in memory), as binary digits 0..9: x split into halves
// of 4 digits, quarters of 2, then digits, every lane at once (no lane's product
// reaches the next).
[[gnu::always_inline]] inline uint64_t CifrasEnPalabra(uint32_t x) {
    const uint64_t alto = x / 10000, bajo = x % 10000;
    uint64_t w = alto | bajo << 32;
    const uint64_t c = ((w * 10486) >> 20) & 0x0000007F0000007Full;  // floor(y/100) below 10^4
    w = c | (w - c * 100) << 16;
    const uint64_t d = ((w * 103) >> 10) & 0x000F000F000F000Full;  // floor(y/10) below 100
    return d | (w - d * 10) << 8;
}

// The same 8 digits, leading zeros included, as text at p.
[[gnu::always_inline]] inline void OchoCifras(char* p, uint32_t x) {
    const uint64_t texto = CifrasEnPalabra(x) | 0x3030303030303030ull;
    std::memcpy(p, &texto, 8);
}

// A finite non-zero |v| = m·2^e rounded to P significant digits: |v| ≈ D·10^(X - P + 1),
// 10^(P-1) <= D < 10^P, the exact value rounded to the nearest D (halves to the even
// one), as the correctly rounded conversions do.
struct Decimal {
    uint64_t D = 0;
    int X = 0;
};

// The rounding's last step: q = floor(|v|·10^k) of P or P + 1 digits and the
// fraction left, resto against mitad (mitad = 0: no fraction), give D of P
// digits (halves to the even one) and its exponent from X0 = P - 1 - k.
template <int P, class U> [[gnu::always_inline]] inline void Termina(uint64_t q, U resto, U mitad, int X0, Decimal& r) {
    constexpr uint64_t kBajo = kEnteros10[P - 1], kAlto = kEnteros10[P];
    uint64_t D;
    if (q >= kAlto) {
        // One digit fewer: |v|·10^(k-1) = (q + resto/2^s) / 10, its fraction against 1/2.
        const uint64_t t = q % 10;
        D = q / 10;
        if (t > 5 || (t == 5 && (resto != 0 || (D & 1)))) ++D;
        r.X = X0 + 1;
    } else {
        D = q;
        if (resto > mitad || (resto == mitad && mitad != 0 && (D & 1))) ++D;
        r.X = X0;
    }
    if (D == kAlto) D = kBajo, ++r.X;
    r.D = D;
}

// The general road in 128 bits. False where it does not reach (|v|·10^k past
// 2^128, or too small): the caller converts instead.
template <int P, int kMaximo> bool Redondea(uint64_t m, int e, Decimal& r) {
    constexpr uint64_t kBajo = kEnteros10[P - 1], kAlto = kEnteros10[P];
    const int bits = 64 - std::countl_zero(m);
    // 2^(e + bits - 1) <= |v|: X0 = floor((e + bits - 1)·log10 2) is X or X - 1.
    const int X0 = ((e + bits - 1) * 78913) >> 18;
    for (int X = X0; X <= X0 + 1; ++X) {
        const int k = P - 1 - X;  // |v|·10^k = m·5^k·2^(e + k), between 10^(P-1) and 10^P
        if (k < 0 || k > kMaximo) return false;
        const u128 N = u128(m) * kPotencias5[static_cast<size_t>(k)];
        const int s = e + k;
        u128 q, resto = 0, mitad = 0;
        if (s >= 0) {
            if (s >= 64) return false;
            q = N << s;
        } else {
            if (-s >= 127) return false;
            q = N >> -s;
            resto = N & ((u128(1) << -s) - 1);
            mitad = u128(1) << (-s - 1);
        }
        if (q >= kAlto) continue;  // X0 was one too low
        if (q < kBajo) return false;  // cannot happen: guards the estimate
        uint64_t D = static_cast<uint64_t>(q);
        if (resto > mitad || (resto == mitad && mitad != 0 && (D & 1))) ++D;
        r.X = X;
        if (D == kAlto) D = kBajo, ++r.X;
        r.D = D;
        return true;
    }
    return false;
}

// A single, P digits: in 64 bits where m·5^k fits (m < 2^24, k <= 17, that is
// 10^(P-18) <= |v| < 10^P), else the 128-bit road. False for zero, infinities and NaN.
template <int P> [[gnu::noinline]] bool DecimalSencilloGeneral(float v, Decimal& r) {
    constexpr uint64_t kBajo = kEnteros10[P - 1], kAlto = kEnteros10[P];
    const uint32_t b = std::bit_cast<uint32_t>(v);
    const uint32_t be = (b >> 23) & 0xFF, f = b & 0x7FFFFF;
    if (be == 0xFF || (be == 0 && f == 0)) return false;
    const uint64_t m = be == 0 ? f : f | 0x800000u;
    const int e = be == 0 ? -149 : static_cast<int>(be) - 150;
    const int X0 = ((e + 63 - std::countl_zero(m)) * 78913) >> 18;  // X or X - 1, as in Redondea
    const int k = P - 1 - X0, s = -(e + k);
    if (k < 0 || k > 17 || s >= 64) return Redondea<P, 44>(m, e, r);
    const uint64_t N = m * static_cast<uint64_t>(kPotencias5[static_cast<size_t>(k)]);
    uint64_t q, resto = 0, mitad = 0;
    if (s > 0) {
        q = N >> s;
        resto = N & ((uint64_t{1} << s) - 1), mitad = uint64_t{1} << (s - 1);
    } else {
        if (std::countl_zero(N) < -s) return Redondea<P, 44>(m, e, r);
        q = N << -s;  // |v|·10^k is a whole number
    }
    if (q >= 10 * kAlto || q < kBajo) return Redondea<P, 44>(m, e, r);  // guards the estimate
    Termina<P>(q, resto, mitad, X0, r);
    return true;
}

// For a normal single the binary exponent alone fixes X0, k and the shift: one
// row a exponent for the common road (the shift strictly inside 1..63).
struct PasoSencillo {
    uint64_t potencia5 = 0;
    int s = 0, X0 = 0;
    bool directo = false;
};
template <int P> constexpr auto kPasosSencillo = [] {
    std::array<PasoSencillo, 256> t{};
    for (int be = 1; be < 255; ++be) {
        const int e = be - 150, X0 = ((e + 23) * 78913) >> 18, k = P - 1 - X0, s = -(e + k);
        if (k < 0 || k > 17 || s <= 0 || s >= 64) continue;
        t[static_cast<size_t>(be)] = {static_cast<uint64_t>(kPotencias5[static_cast<size_t>(k)]), s, X0, true};
    }
    return t;
}();

template <int P> [[gnu::always_inline]] inline bool DecimalSencillo(float v, Decimal& r) {
    const uint32_t b = std::bit_cast<uint32_t>(v);
    const PasoSencillo& paso = kPasosSencillo<P>[(b >> 23) & 0xFF];
    if (!paso.directo) return DecimalSencilloGeneral<P>(v, r);
    const uint64_t N = ((b & 0x7FFFFF) | 0x800000u) * paso.potencia5;
    const uint64_t q = N >> paso.s, resto = N & ((uint64_t{1} << paso.s) - 1), mitad = uint64_t{1} << (paso.s - 1);
    Termina<P>(q, resto, mitad, paso.X0, r);
    return true;
}

template <int P, int kMaximo> bool DecimalDoble(double v, Decimal& r) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    const uint64_t be = (b >> 52) & 0x7FF, f = b & 0xFFFFFFFFFFFFFull;
    if (be == 0x7FF || (be == 0 && f == 0)) return false;
    return be == 0 ? Redondea<P, kMaximo>(f, -1074, r)
                   : Redondea<P, kMaximo>(f | (uint64_t{1} << 52), static_cast<int>(be) - 1075, r);
}

// A normal double with 15 digits the same way: its exponent fixes X0, k
// (5^k < 2^63) and the shift; m·5^k is one 64 × 64 → 128-bit product.
struct PasoDoble {
    uint64_t potencia5 = 0;
    int s = 0, X0 = 0;
    bool directo = false;
};
constexpr auto kPasosDoble = [] {
    std::array<PasoDoble, 2048> t{};
    for (int be = 1; be < 2047; ++be) {
        const int e = be - 1075, X0 = ((e + 52) * 78913) >> 18, k = 14 - X0, s = -(e + k);
        if (k < 0 || k > 27 || s <= 0 || s >= 128) continue;
        t[static_cast<size_t>(be)] = {static_cast<uint64_t>(kPotencias5[static_cast<size_t>(k)]), s, X0, true};
    }
    return t;
}();

[[gnu::always_inline]] inline bool DecimalDoble15(double v, Decimal& r) {
    constexpr uint64_t kBajo = kEnteros10[14], kAlto = kEnteros10[15];
    const uint64_t b = std::bit_cast<uint64_t>(v);
    const PasoDoble& paso = kPasosDoble[(b >> 52) & 0x7FF];
    if (!paso.directo) return DecimalDoble<15, 27>(v, r);
    const u128 N = u128((b & 0xFFFFFFFFFFFFFull) | (uint64_t{1} << 52)) * paso.potencia5;
    const u128 q128 = N >> paso.s, resto = N & ((u128(1) << paso.s) - 1), mitad = u128(1) << (paso.s - 1);
    if (q128 >= 10 * kAlto || q128 < kBajo) return DecimalDoble<15, 27>(v, r);  // guards the estimate
    Termina<15>(static_cast<uint64_t>(q128), resto, mitad, paso.X0, r);
    return true;
}

// The single a double holds exactly, if it holds one.
bool EsSencillo(double v, float& f) {
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;
    f = static_cast<float>(v);
    return static_cast<double>(f) == v;
}

// D·10^(X - P + 1) as from_chars reads its decimal text: one correctly rounded
// product or quotient of two exact doubles is the nearest double to it.
template <int P> bool Valor(const Decimal& d, bool negativo, double& v) {
    const int j = d.X - (P - 1);
    if (j < -22 || j > 22) return false;
    const double D = static_cast<double>(d.D);
    v = j >= 0 ? D * kPotencias10[static_cast<size_t>(j)] : D / kPotencias10[static_cast<size_t>(-j)];
    if (negativo) v = -v;
    return true;
}

template <class T> double LeidoPorTexto(T v, int digitos) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digitos);
    return LeeNumero(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// The two text forms differ only in their sign, the "0" before a leading point and the exponent's letter.
enum class Forma { Fichero, Impresion };

// The text of ±D·10^(X-P+1) (D of P digits) at p: the digits without their
// trailing zeros, in exponent form below 10^-4 and from 10^P up.
template <int P, Forma F> [[gnu::always_inline]] inline char* Imprime(char* p, bool negativo, const Decimal& d) {
    static_assert(P == 7 || P == 15);
    // The digits in blocks of 8 (the first a leading zero) that move as one:
    // kBloque bytes copied where fewer are needed, the rest written over after.
    constexpr size_t kBloque = P < 8 ? 8 : 16;
    char bloque[P < 8 ? 16 : 32];
    // n: the significant digits without the trailing zeros, from the zero bytes
    // at the top of the digits' block less "0"s (the leading digit is never 0).
    constexpr uint64_t kCeros = 0x3030303030303030u;
    int n;
    if (P < 8) {
        OchoCifras(bloque, static_cast<uint32_t>(d.D));
        std::memcpy(bloque + 8, &kCeros, 8);
        uint64_t x;
        std::memcpy(&x, bloque, 8);
        n = 7 - std::countl_zero(x ^ kCeros) / 8;
    } else {
        OchoCifras(bloque, static_cast<uint32_t>(d.D / 100'000'000));
        OchoCifras(bloque + 8, static_cast<uint32_t>(d.D % 100'000'000));
        std::memcpy(bloque + 16, &kCeros, 8), std::memcpy(bloque + 24, &kCeros, 8);
        uint64_t alto, bajo;
        std::memcpy(&alto, bloque, 8), std::memcpy(&bajo, bloque + 8, 8);
        n = (bajo ^ kCeros) != 0 ? 15 - std::countl_zero(bajo ^ kCeros) / 8 : 7 - std::countl_zero(alto ^ kCeros) / 8;
    }
    const char* cifras = bloque + 1;
    if (F == Forma::Impresion) *p++ = negativo ? '-' : ' ';
    else if (negativo) *p++ = '-';
    if (d.X < -4 || d.X >= P) {  // "d.dddde-XX"
        *p = cifras[0];
        p[1] = '.';
        std::memcpy(p + 2, cifras + 1, kBloque);
        p += n > 1 ? n + 1 : 1;
        const int x = d.X < 0 ? -d.X : d.X;
        *p++ = F == Forma::Impresion ? 'E' : 'e', *p++ = d.X < 0 ? '-' : '+';
        if (x >= 100) *p++ = static_cast<char>('0' + x / 100);
        std::memcpy(p, &kPares[2 * (x % 100)], 2);
        p += 2;
    } else if (d.X < 0) {  // "0.000ddd", ".000ddd"
        if (F == Forma::Fichero) *p++ = '0';
        std::memcpy(p, ".0000", 5);
        p += -d.X;
        std::memcpy(p, cifras, kBloque);
        p += n;
    } else {  // "ddd.dddd"
        const int enteros = d.X + 1;
        std::memcpy(p, cifras, kBloque);
        if (n > enteros) {
            p[enteros] = '.';
            std::memcpy(p + enteros + 1, cifras + enteros, kBloque);
            p += n + 1;
        } else {
            p += enteros;
        }
    }
    return p;
}

// ---- the fast road of a single's 7 digits ----
// For a normal single |v| = m·2^e (2^23 <= m < 2^24) its binary exponent and
// whether m reaches the next power of ten fix its decade X (10^X <= |v| <
// 10^(X+1)) exactly; then q = floor(|v|·10^(6-X)) = floor(m·5^k / 2^s), k = 6 - X,
// s = -(e + k), has exactly 7 digits, and one 64-bit product gives it with its
// fraction. Rows where k or s leave 0..17 and 1..63 (|v| below about 10^-11 or
// from 10^7 up, subnormals, zero, infinities, NaN) take the exact road.
struct PasoRapido {
    uint64_t potencia5 = 0;  // 5^k; 0 where the row is not on the fast road
    uint64_t medio = 0;      // 2^(s-1) - 1
    int8_t s = 0, X = 0;
};
constexpr auto kPotencias10Anchas = Potencias<u128, 39>(10);

// m·2^e >= 10^j, exactly, for 2^-50 < m·2^e < 2^30 (the rows that may be fast).
constexpr bool AlMenosPotencia10(uint64_t m, int e, int j) {
    u128 izquierda = m, derecha = 1;
    if (e >= 0) izquierda <<= e;
    else derecha <<= -e;
    if (j >= 0) derecha *= kPotencias10Anchas[static_cast<size_t>(j)];
    else izquierda *= kPotencias10Anchas[static_cast<size_t>(-j)];
    return izquierda >= derecha;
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
        int X0 = -20;  // the decade of 2^(e+23), the least value of the binade
        while (AlMenosPotencia10(uint64_t{1} << 23, e, X0 + 1)) ++X0;
        uint32_t bajo = 1u << 23, alto = 1u << 24;  // the threshold: the least m reaching 10^(X0+1)
        while (bajo < alto) {
            const uint32_t medio = bajo + (alto - bajo) / 2;
            if (AlMenosPotencia10(medio, e, X0 + 1)) alto = medio;
            else bajo = medio + 1;
        }
        t.umbral[static_cast<size_t>(be)] = bajo;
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
    const uint64_t g = CifrasEnPalabra(D) >> 8;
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

char* Cero(char* p, bool impresion, bool negativo) {
    if (impresion) return std::memcpy(p, " 0", 2), p + 2;
    return negativo ? (std::memcpy(p, "-0", 2), p + 2) : (*p = '0', p + 1);
}

// |v| rounded to `decimales` decimals, half away from zero, after its rounding
// to 15 significant digits: R·10^-decimales. False where R would pass 10^19.
[[gnu::always_inline]] inline bool RedondeaMascara(double v, int decimales, uint64_t& R) {
    if (v == 0) return R = 0, true;
    Decimal d;
    float f;
    if (!(EsSencillo(v, f) ? DecimalSencillo<15>(f, d) : DecimalDoble15(v, d))) return false;
    const int t = (14 - d.X) - decimales;  // digits of D dropped
    if (t > 15) {
        R = 0;
    } else if (t > 0) {
        const uint64_t u = kEnteros10[static_cast<size_t>(t)];
        R = d.D / u + (d.D % u >= u / 2 ? 1 : 0);
    } else if (t >= -4) {
        R = d.D * kEnteros10[static_cast<size_t>(-t)];
    } else {
        return false;
    }
    return true;
}

// The same R from the double x = |v|·10^decimales where x shows it: x is within
// half an ulp of the exact product and the 15-digit rounding moves it by at most
// 5·10^-15·x, so a fraction of x farther than 10^-14·x from one half rounds the
// same both ways. False near a half, and where the exact road may not reach
// (|v| < 10^-12) or R could pass 2^43: the exact road decides those.
[[gnu::always_inline]] inline bool RedondeaMascaraDirecta(double v, int decimales, uint64_t& R) {
    const double a = std::fabs(v);
    const double x = a * kPotencias10[static_cast<size_t>(decimales)];
    if (!(a >= 1e-12 && x < 0x1p43)) return false;  // NaN too
    // x's whole part (by the signed conversion, one instruction: x < 2^43) and fraction, both exact below 2^52.
    const uint64_t entero = static_cast<uint64_t>(static_cast<int64_t>(x));
    const double fraccion = x - static_cast<double>(entero);
    if (std::fabs(fraccion - 0.5) <= x * 1e-14) return false;
    R = entero + (fraccion > 0.5 ? 1 : 0);
    return true;
}

}  // namespace

// ---- the plain decimal text of the work files ----

char* ImprimeSencillo(char* p, float v) {
    if (char* fin = ImprimeSencilloRapido<Forma::Fichero>(p, v)) return fin;
    return ImprimeSencilloExacto(p, v);
}

char* ImprimeSencilloExacto(char* p, float v) {
    if (v == 0) return Cero(p, false, std::signbit(v));
    Decimal d;
    if (!DecimalSencillo<7>(v, d)) return std::to_chars(p, p + kLargoSencillo, v, std::chars_format::general, 7).ptr;
    return Imprime<7, Forma::Fichero>(p, std::signbit(v), d);
}

char* ImprimeDoble(char* p, double v) {
    if (v == 0) return Cero(p, false, std::signbit(v));
    Decimal d;
    if (!DecimalDoble15(v, d)) return std::to_chars(p, p + kLargoDoble, v, std::chars_format::general, 15).ptr;
    return Imprime<15, Forma::Fichero>(p, std::signbit(v), d);
}

void AnadeSencillo(std::string& texto, float v) {
    char buf[kLargoSencillo];
    texto.append(buf, static_cast<size_t>(ImprimeSencillo(buf, v) - buf));
}

double LeidoDoble(double v) {
    if (v == 0) return v;  // "0" and "-0" read back as they are
    Decimal d;
    double r;
    if (DecimalDoble15(v, d) && Valor<15>(d, std::signbit(v), r)) return r;
    return LeidoPorTexto(v, 15);
}

double LeidoSencillo(float v) {
    if (v == 0) return v;
    Decimal d;
    double r;
    if (DecimalSencillo<7>(v, d) && Valor<7>(d, std::signbit(v), r)) return r;
    return LeidoPorTexto(v, 7);
}

void ReservaTexto(std::string& texto, size_t bytes) {
    texto.reserve(bytes);
    constexpr uintptr_t kPagina = uintptr_t{2} << 20;
    if (texto.capacity() < 2 * kPagina) return;
    const auto inicio = reinterpret_cast<uintptr_t>(texto.data());
    const uintptr_t desde = (inicio + kPagina - 1) & ~(kPagina - 1), hasta = (inicio + texto.capacity()) & ~(kPagina - 1);
    if (hasta > desde) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);  // a hint: no error matters
}

namespace {

// ---- lines of many singles at once ----
// A line of the fast road or a zero ("-0.0001234567\r\n", "-1.234567e-07\r\n")
// is at most 15 bytes: each is made in 16 bytes by one byte shuffle of a
// source of 16 bytes, the number's 7 digits and a "0", then ".", "-", the
// exponent "e-XX" and "\r\n"; a table gives the shuffle of each form.
constexpr uint8_t kFuenteCero = 7, kFuentePunto = 8, kFuenteMenos = 9, kFuenteExponente = 10, kFuenteFin = 14;
// The forms: 0..6 exponent form with 1..7 digits, 7 + 7·(X + 4) + (n - 1) the
// decade X = -4..6 with n digits, kFormaCero the zero.
constexpr int kFormaCero = 84, kFormas = 85;
struct TablaLineas {
    std::array<std::array<uint8_t, 16>, 2 * kFormas> control{};  // row 2·forma + sign
    std::array<uint8_t, 128> largo{};                             // row forma, without the sign
};
constexpr TablaLineas kLineas = [] {
    TablaLineas t;
    for (int forma = 0; forma < kFormas; ++forma)
        for (int negativo = 0; negativo < 2; ++negativo) {
            std::array<uint8_t, 16>& c = t.control[static_cast<size_t>(2 * forma + negativo)];
            size_t k = 0;
            const auto pon = [&](int fuente) { c[k++] = static_cast<uint8_t>(fuente); };
            if (negativo) pon(kFuenteMenos);
            if (forma == kFormaCero) {
                pon(kFuenteCero);
            } else if (forma < 7) {
                const int n = forma + 1;
                pon(0);
                if (n > 1) pon(kFuentePunto);
                for (int i = 1; i < n; ++i) pon(i);
                for (int i = 0; i < 4; ++i) pon(kFuenteExponente + i);
            } else {
                const int X = (forma - 7) / 7 - 4, n = (forma - 7) % 7 + 1;
                if (X < 0) {
                    pon(kFuenteCero), pon(kFuentePunto);
                    for (int i = 0; i < -X - 1; ++i) pon(kFuenteCero);
                    for (int i = 0; i < n; ++i) pon(i);
                } else {
                    for (int i = 0; i <= X; ++i) pon(i);
                    if (n > X + 1) pon(kFuentePunto);
                    for (int i = X + 1; i < n; ++i) pon(i);
                }
            }
            pon(kFuenteFin), pon(kFuenteFin + 1);
            if (!negativo) t.largo[static_cast<size_t>(forma)] = static_cast<uint8_t>(k);
            while (k < 16) pon(0x80);  // a zero byte, written over by the next line
        }
    return t;
}();
// The source's second 8 bytes, row (X + 11) mod 8: the exponent for X = -11..-5
// (the only ones of these rows); the other decades take only ".", "-" and "\r\n".
constexpr uint64_t FuenteAlta(int x) {
    const char b[8] = {'.', '-', 'e', '-', static_cast<char>('0' + x / 10), static_cast<char>('0' + x % 10), '\r', '\n'};
    uint64_t r = 0;
    for (int i = 7; i >= 0; --i) r = r << 8 | static_cast<uint8_t>(b[i]);
    return r;
}
constexpr auto kFuentesAltas = [] {
    std::array<uint64_t, 8> t{};
    for (int fila = 0; fila < 8; ++fila) t[static_cast<size_t>(fila)] = FuenteAlta(11 - fila);
    return t;
}();
// The fast road's rows without a table look-up, for the binary exponents be
// from kBinadaBaja to kBinadaAlta: the decade of the binade's least value
// X0 = floor((be - 127)·log10 2), k0 = 6 - X0 and s0 = 150 - be - k0; a value
// reaching the next decade (q = m·5^k0 / 2^s0 of 8 digits) takes k0 - 1 and
// s0 + 1 (both products made, one kept: the wait is the longest cost there).
constexpr int DecadaBinada(int be) { return ((be - 127) * 78913) >> 18; }
constexpr bool EnFilasCalculadas(int be) {
    const int k0 = 6 - DecadaBinada(be), s0 = 150 - be - k0;
    return k0 >= 0 && k0 <= 17 && s0 >= 1 && s0 <= 62;
}
constexpr int kBinadaBaja = [] { int be = 1; while (!EnFilasCalculadas(be)) ++be; return be; }();
constexpr int kBinadaAlta = [] { int be = kBinadaBaja; while (EnFilasCalculadas(be + 1)) ++be; return be; }();
constexpr bool FilasCalculadasComoLaTabla() {
    for (int be = 0; be < 256; ++be) {
        if ((be >= kBinadaBaja && be <= kBinadaAlta) != EnFilasCalculadas(be)) return false;  // one range
        if (!EnFilasCalculadas(be)) continue;
        const int X0 = DecadaBinada(be), k0 = 6 - X0, s0 = 150 - be - k0;
        for (int sup = 0; sup < 2 && k0 - sup >= 0; ++sup) {
            const PasoRapido& p = kRapida.pasos[static_cast<size_t>(2 * be + sup)];
            if (p.potencia5 != static_cast<uint64_t>(kPotencias5[static_cast<size_t>(k0 - sup)]) || p.s != s0 + sup ||
                p.X != X0 + sup || p.medio != (uint64_t{1} << (s0 + sup - 1)) - 1)
                return false;
        }
    }
    return true;
}
static_assert(FilasCalculadasComoLaTabla());
// Below 10^7 (the largest single of the rows is 2^23 - 1/2), so that X stays
// within -11..6: no row with k0 = 0 reaches the next decade (k0 - 1 would be
// -1), and no rounding carries into 10^7.
static_assert(kBinadaAlta == 149 && kRapida.umbral[kBinadaAlta] == 1u << 24);
// 5^k for k = 0..23, and 5^(k-1) (0 for k = 0).
constexpr auto kPotencias5Enteras = [] {
    std::array<uint64_t, 24> t{};
    for (size_t k = 0; k < 24; ++k) t[k] = static_cast<uint64_t>(kPotencias5[k]);
    return t;
}();
constexpr auto kPotencias5Previas = [] {
    std::array<uint64_t, 24> t{};
    for (size_t k = 1; k < 24; ++k) t[k] = kPotencias5Enteras[k - 1];
    return t;
}();

// GCC 12 takes the intrinsics' undefined first operands for uninitialised values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#define LIGNOVA_AVX512 "avx512f,avx512dq,avx512bw,avx512cd,avx512vl,avx512vbmi"

// m·p in 64 bits (m < 2^32, the product below 2^64) by two products of 32 bits: a shorter wait than one of 64.
[[gnu::always_inline, gnu::target(LIGNOVA_AVX512)]] inline __m512i Producto(__m512i m, __m512i p) {
    return _mm512_add_epi64(_mm512_mul_epu32(m, p), _mm512_slli_epi64(_mm512_mul_epu32(m, _mm512_srli_epi64(p, 32)), 32));
}
// 5^k (or 5^(k-1)) for k = 0..17 from its three registers.
[[gnu::always_inline, gnu::target(LIGNOVA_AVX512)]] inline __m512i Potencia5(__m512i k, __mmask8 alta, const __m512i (&t)[3]) {
    return _mm512_mask_permutexvar_epi64(_mm512_permutex2var_epi64(t[0], k, t[1]), alta, k, t[2]);
}

// Line j (0..3) of a block of four, stored at p; returns its end.
template <int j>
[[gnu::always_inline, gnu::target(LIGNOVA_AVX512)]] inline char* Linea(char* p, __m512i lineas, const uint64_t* largos) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm512_extracti32x4_epi32(lineas, j));
    return p + largos[j];
}

// Eight numbers at a time: row, product and rounding as the fast road does
// them, the digits as in CifrasEnPalabra, in 64-bit lanes; then the lines.
[[gnu::target(LIGNOVA_AVX512)]] char* LineasSencillos512(char* p, const float* v, size_t n, const Grupos* grupos) {
    // The index of the next group's first value, and that group.
    size_t siguiente = grupos ? 0 : n, grupo = 0;
    const __m512i potencias5[3] = {_mm512_loadu_si512(kPotencias5Enteras.data()),
                                   _mm512_loadu_si512(kPotencias5Enteras.data() + 8),
                                   _mm512_loadu_si512(kPotencias5Enteras.data() + 16)};
    const __m512i potencias5Previas[3] = {_mm512_loadu_si512(kPotencias5Previas.data()),
                                          _mm512_loadu_si512(kPotencias5Previas.data() + 8),
                                          _mm512_loadu_si512(kPotencias5Previas.data() + 16)};
    const __m512i uno = _mm512_set1_epi64(1), diezMillones = _mm512_set1_epi64(10'000'000);
    const __m512i fuentesAltas = _mm512_loadu_si512(kFuentesAltas.data());
    const __m512i largosA = _mm512_loadu_si512(kLineas.largo.data()), largosB = _mm512_loadu_si512(kLineas.largo.data() + 64);
    const __m512i pares = _mm512_set_epi64(3, 3, 2, 2, 1, 1, 0, 0), alternos = _mm512_set_epi64(1, 0, 1, 0, 1, 0, 1, 0);
    const __m512i bajos = _mm512_set_epi64(11, 3, 10, 2, 9, 1, 8, 0), altos = _mm512_set_epi64(15, 7, 14, 6, 13, 5, 12, 4);
    for (size_t i = 0; i < n; i += 8) {
        const size_t r = std::min<size_t>(8, n - i);
        const __m512i b = _mm512_cvtepu32_epi64(_mm256_maskz_loadu_epi32(static_cast<__mmask8>((1u << r) - 1), v + i));
        const __m512i be = _mm512_and_si512(_mm512_srli_epi64(b, 23), _mm512_set1_epi64(0xFF));
        const __m512i m = _mm512_or_si512(_mm512_and_si512(b, _mm512_set1_epi64(0x7FFFFF)), _mm512_set1_epi64(0x800000));
        const __m512i X0 =
            _mm512_srai_epi64(_mm512_mul_epi32(_mm512_sub_epi64(be, _mm512_set1_epi64(127)), _mm512_set1_epi64(78913)), 18);
        const __m512i k0 = _mm512_sub_epi64(_mm512_set1_epi64(6), X0);
        __m512i s = _mm512_sub_epi64(_mm512_sub_epi64(_mm512_set1_epi64(150), be), k0);
        const __mmask8 alta = _mm512_cmpge_epi64_mask(k0, _mm512_set1_epi64(16));
        __m512i N = Producto(m, Potencia5(k0, alta, potencias5));
        const __mmask8 sube = _mm512_cmpge_epu64_mask(_mm512_srlv_epi64(N, s), diezMillones);
        N = _mm512_mask_mov_epi64(N, sube, Producto(m, Potencia5(k0, alta, potencias5Previas)));
        s = _mm512_mask_add_epi64(s, sube, s, uno);
        __m512i X = _mm512_mask_add_epi64(X0, sube, X0, uno);
        const __mmask8 cero = _mm512_testn_epi64_mask(b, _mm512_set1_epi64(0x7FFFFFFF));
        const __mmask8 enRango = _mm512_cmple_epu64_mask(_mm512_sub_epi64(be, _mm512_set1_epi64(kBinadaBaja)),
                                                         _mm512_set1_epi64(kBinadaAlta - kBinadaBaja));
        const __mmask8 rapidos = enRango | cero;
        // D: q rounded at its last digit, halves to the even one.
        const __m512i medio = _mm512_srlv_epi64(_mm512_set1_epi64(-1), _mm512_sub_epi64(_mm512_set1_epi64(65), s));
        const __m512i impar = _mm512_and_si512(_mm512_srlv_epi64(N, s), uno);
        __m512i D = _mm512_srlv_epi64(_mm512_add_epi64(_mm512_add_epi64(N, medio), impar), s);
        const __mmask8 lleva = _mm512_cmpeq_epi64_mask(D, diezMillones);
        D = _mm512_mask_mov_epi64(D, lleva, _mm512_set1_epi64(1'000'000));
        X = _mm512_mask_add_epi64(X, lleva, X, uno);
        // The 8 digits of D, the first in the lowest byte: halves of 4 digits, quarters of 2, digits.
        const __m512i alto = _mm512_srli_epi64(_mm512_mul_epu32(D, _mm512_set1_epi64(3518437209)), 45);  // D / 10^4
        const __m512i bajo = _mm512_sub_epi64(D, _mm512_mul_epu32(alto, _mm512_set1_epi64(10000)));
        __m512i w = _mm512_or_si512(alto, _mm512_slli_epi64(bajo, 32));
        const __m512i c = _mm512_srli_epi16(_mm512_mulhi_epu16(w, _mm512_set1_epi16(5243)), 3);  // y/100 for y < 10^4
        w = _mm512_or_si512(c, _mm512_slli_epi32(_mm512_sub_epi32(w, _mm512_mullo_epi16(c, _mm512_set1_epi16(100))), 16));
        const __m512i d = _mm512_srli_epi16(_mm512_mullo_epi16(w, _mm512_set1_epi16(103)), 10);
        w = _mm512_or_si512(d, _mm512_slli_epi16(_mm512_sub_epi16(w, _mm512_mullo_epi16(d, _mm512_set1_epi16(10))), 8));
        // The 7 digits in bytes 0..6 and "0" in byte 7; lz/8 = 7 - n, n the digits without the trailing zeros.
        const __m512i g = _mm512_srli_epi64(w, 8);
        const __m512i cifras = _mm512_or_si512(g, _mm512_set1_epi64(0x3030303030303030));
        const __m512i sinCifras = _mm512_srli_epi64(_mm512_lzcnt_epi64(g), 3);
        // The form: 7·(X + 6) - lz/8, X taken as -5 in exponent form (below -4).
        const __m512i Xf = _mm512_add_epi64(_mm512_max_epi64(X, _mm512_set1_epi64(-5)), _mm512_set1_epi64(6));
        __m512i forma = _mm512_sub_epi64(_mm512_sub_epi64(_mm512_slli_epi64(Xf, 3), Xf), sinCifras);
        // The exact road's lanes as zeros too: every lane's row within the table.
        forma = _mm512_mask_mov_epi64(forma, cero | static_cast<__mmask8>(~rapidos), _mm512_set1_epi64(kFormaCero));
        const __m512i negativo = _mm512_srli_epi64(b, 31);
        alignas(64) uint64_t largos[8];
        const __m512i largo = _mm512_maskz_permutex2var_epi8(0x0101010101010101ull, largosA, forma, largosB);  // byte 0
        _mm512_store_si512(largos, _mm512_add_epi64(largo, negativo));
        // The sources, four lines a register, and their shuffles (two words of 8 bytes a line).
        const __m512i fuenteAlta = _mm512_permutexvar_epi64(_mm512_add_epi64(X, _mm512_set1_epi64(11)), fuentesAltas);
        const __m512i fila2 = _mm512_add_epi64(_mm512_slli_epi64(forma, 2), _mm512_add_epi64(negativo, negativo));
        const __m512i controlA = _mm512_i64gather_epi64(_mm512_add_epi64(_mm512_permutexvar_epi64(pares, fila2), alternos),
                                                        kLineas.control.data(), 8);
        const __m512i controlB = _mm512_i64gather_epi64(
            _mm512_add_epi64(_mm512_permutexvar_epi64(_mm512_add_epi64(pares, _mm512_set1_epi64(4)), fila2), alternos),
            kLineas.control.data(), 8);
        const __m512i lineasA = _mm512_shuffle_epi8(_mm512_permutex2var_epi64(cifras, bajos, fuenteAlta), controlA);
        const __m512i lineasB = _mm512_shuffle_epi8(_mm512_permutex2var_epi64(cifras, altos, fuenteAlta), controlB);
        if (rapidos == 0xFF && r == 8 && siguiente >= i + 8) {
            p = Linea<0>(p, lineasA, largos), p = Linea<1>(p, lineasA, largos);
            p = Linea<2>(p, lineasA, largos), p = Linea<3>(p, lineasA, largos);
            p = Linea<0>(p, lineasB, largos + 4), p = Linea<1>(p, lineasB, largos + 4);
            p = Linea<2>(p, lineasB, largos + 4), p = Linea<3>(p, lineasB, largos + 4);
            continue;
        }
        // The exact road's values among them, and the groups' lines, in order.
        alignas(64) char texto[128];
        _mm512_store_si512(texto, lineasA), _mm512_store_si512(texto + 64, lineasB);
        for (size_t j = 0; j < r; ++j) {
            if (i + j == siguiente) {
                p = grupos->cabecera(p, grupo++, grupos->contexto);
                siguiente += grupos->grupo;
            }
            if (rapidos >> j & 1) {
                std::memcpy(p, texto + 16 * j, 16);
                p += largos[j];
            } else {
                p = ImprimeSencilloExacto(p, v[i + j]);
                *p++ = '\r', *p++ = '\n';
            }
        }
    }
    return p;
}
#undef LIGNOVA_AVX512
#pragma GCC diagnostic pop

char* LineasUnaAUna(char* p, const float* v, size_t n, const Grupos* grupos) {
    for (size_t i = 0; i < n; ++i) {
        if (grupos && i % grupos->grupo == 0) p = grupos->cabecera(p, i / grupos->grupo, grupos->contexto);
        p = ImprimeSencillo(p, v[i]);
        *p++ = '\r', *p++ = '\n';
    }
    return p;
}

using FuncionLineas = char* (*)(char*, const float*, size_t, const Grupos*);
FuncionLineas EligeLineas() {
    __builtin_cpu_init();
    const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512cd") &&
                        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
    return avx512 ? LineasSencillos512 : LineasUnaAUna;
}

char* LineasElegidas(char* p, const float* v, size_t n, const Grupos* grupos) {
    static const FuncionLineas elegida = EligeLineas();
    return elegida(p, v, n, grupos);
}

}  // namespace

char* ImprimeLineasSencillos(char* p, const float* v, size_t n) { return LineasElegidas(p, v, n, nullptr); }

char* ImprimeGruposSencillos(char* p, const float* v, size_t n, const Grupos& grupos) {
    if (grupos.grupo == 0) return ImprimeLineasSencillos(p, v, n);
    return LineasElegidas(p, v, n, &grupos);
}

void AnadeLineasSencillos(std::string& texto, const float* v, size_t n) {
    constexpr size_t kTanda = 512;
    char buf[kTanda * (kLargoSencillo + 2)];
    for (size_t i = 0; i < n; i += kTanda) {
        const size_t cuantos = std::min(n - i, kTanda);
        texto.append(buf, static_cast<size_t>(ImprimeLineasSencillos(buf, v + i, cuantos) - buf));
    }
}

char* Lineas::Campo(size_t largo) {
    const size_t n = t_.size();
    t_.resize(n + largo + 1);
    char* p = t_.data() + n;
    if (enLinea_) *p++ = ',';
    enLinea_ = true;
    return p;
}

Lineas& Lineas::Entero(long long v) {
    char* p = Campo(24);
    t_.resize(static_cast<size_t>(std::to_chars(p, p + 24, v).ptr - t_.data()));
    return *this;
}

Lineas& Lineas::Numero(float v) {
    char* p = Campo(kLargoSencillo);
    t_.resize(static_cast<size_t>(ImprimeSencillo(p, v) - t_.data()));
    return *this;
}

Lineas& Lineas::Numero(double v) {
    char* p = Campo(kLargoDoble);
    t_.resize(static_cast<size_t>(ImprimeDoble(p, v) - t_.data()));
    return *this;
}

Lineas& Lineas::FinLinea() {
    t_ += "\r\n";
    enLinea_ = false;
    return *this;
}

void Lineas::Reserva(size_t bytes) { ReservaTexto(t_, bytes); }

// ---- the engine's print form ----

char* ImprimeImpresion(char* p, float v) {
    if (char* fin = ImprimeSencilloRapido<Forma::Impresion>(p, v)) return fin;
    return ImprimeImpresionExacta(p, v);
}

char* ImprimeImpresionExacta(char* p, float v) {
    if (v == 0) return Cero(p, true, false);
    Decimal d;
    if (!DecimalSencillo<7>(v, d)) return ImprimeImpresionPorConversion(p, v, 7);
    return Imprime<7, Forma::Impresion>(p, v < 0, d);
}

char* ImprimeImpresion(char* p, double v, int digitos) {
    if (v == 0) return Cero(p, true, false);
    Decimal d;
    if (digitos == 7) {
        float f;
        if (EsSencillo(v, f)) return ImprimeImpresion(p, f);
        if (DecimalDoble<7, 32>(v, d)) return Imprime<7, Forma::Impresion>(p, v < 0, d);
    } else if (digitos == 15 && DecimalDoble15(v, d)) {
        return Imprime<15, Forma::Impresion>(p, v < 0, d);
    }
    return ImprimeImpresionPorConversion(p, v, digitos);
}

char* ImprimeImpresionPorConversion(char* q, double v, int digitos) {
    if (v == 0) return Cero(q, true, false);
    *q++ = v < 0 ? '-' : ' ';
    if (!std::isfinite(v)) return std::memcpy(q, "1E+99", 5), q + 5;
    // Scientific form with the digits asked for: "d.ddddddE±x"; the mantissa's
    // digits without the point and without trailing zeros, and the exponent.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, digitos - 1);
    const char* pe = std::find(buf, r.ptr, 'e');
    int e = 0;
    std::from_chars(pe + 1 + (pe[1] == '+'), r.ptr, e);
    char m[64];
    size_t n = 0;
    for (const char* k = buf; k < pe; ++k)
        if (*k != '.') m[n++] = *k;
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

// ---- the listings' masks ----

std::optional<MascaraFija> AnalizaMascara(std::string_view nucleo) {
    MascaraFija m;
    bool trasPunto = false;
    int primerCero = -1;
    for (char c : nucleo) {
        if (c == '.') {
            if (trasPunto) return std::nullopt;
            trasPunto = true;
        } else if (c == '0' || c == '#') {
            if (trasPunto) {
                ++m.decimales;
                if (c == '0') m.decimalesFijos = m.decimales;
            } else {
                if (c == '0' && primerCero < 0) primerCero = m.enteras;
                ++m.enteras;
            }
        } else {
            return std::nullopt;
        }
    }
    if (nucleo.empty() || m.enteras > 20 || m.decimales > 20) return std::nullopt;
    m.enterasFijas = primerCero < 0 ? 0 : m.enteras - primerCero;
    return m;
}

char* ImprimeMascaraExacta(char* p, const MascaraFija& m, double v, char decimal) {
    uint64_t R;
    // Past the integer road's reach the caller formats with the general formatter.
    if (m.decimales > 15 || !RedondeaMascara(v, m.decimales, R)) return nullptr;
    return ImprimeDecimalesFijos(p, v < 0 && R != 0, R, m.decimales, m.enterasFijas, m.decimalesFijos, decimal);
}

bool AnadeMascara(std::string& r, const MascaraFija& m, double v, char decimal) {
    char b[kLargoMascara];
    const char* fin = ImprimeMascara(b, m, v, decimal);
    if (!fin) return false;
    r.append(b, static_cast<size_t>(fin - b));
    return true;
}

void AnadeDecimalesFijos(std::string& r, bool negativo, uint64_t R, int decimales, int enterasFijas,
                         int decimalesFijos, char decimal) {
    char b[kLargoMascara];
    r.append(b, static_cast<size_t>(ImprimeDecimalesFijos(b, negativo, R, decimales, enterasFijas, decimalesFijos, decimal) - b));
}

namespace {

// The common masks, R below 10^8 (a whole part and decimals of 8 digits in
// all, the fixed integer places among them): R's 8 digits as one word, the
// whole part its first 8 - decimales bytes and the decimals the rest; the
// leading zeros and the decimals' trailing zeros counted from its zero bytes.
// nullptr for the others.
[[gnu::always_inline]] inline char* DecimalesFijosCortos(char* p, bool negativo, uint64_t R, int decimales, int enterasFijas,
                                                        int decimalesFijos, char decimal) {
    const int enteras = 8 - decimales;  // whole-part places in the word
    if (R >= 100'000'000 || enterasFijas > enteras) return nullptr;  // decimales > 8 too
    constexpr uint64_t kAscii = 0x3030303030303030ull;
    const uint64_t w = CifrasEnPalabra(static_cast<uint32_t>(R)), texto = w | kAscii;
    *p = '-';
    p += negativo;
    const int L = std::max(enteras - std::countr_zero(w) / 8, 0);  // the whole part's digits, 0 for none
    const int W = std::max(L, enterasFijas);
    if (W > 0) {
        const uint64_t cifras = texto >> (8 * (enteras - W));
        std::memcpy(p, &cifras, 8);
        p += W;
    }
    if (decimales == 0) return p;
    const uint64_t f = w >> (8 * enteras);  // the decimals, binary, the first in the lowest byte
    const int significativas = f == 0 ? 0 : (71 - std::countl_zero(f)) / 8;
    const int F = std::max(significativas, std::min(decimalesFijos, decimales));
    if (F == 0) return p;
    *p++ = decimal;
    const uint64_t cifras = texto >> (8 * enteras);
    std::memcpy(p, &cifras, 8);
    return p + F;
}

// Any R < 10^19 with up to 15 decimals and 40 fixed places.
[[gnu::noinline]] char* DecimalesFijosGeneral(char* p, bool negativo, uint64_t R, int decimales, int enterasFijas,
                                              int decimalesFijos, char decimal) {
    // R·10^-decimales: its whole part without leading zeros, padded to the fixed
    // places; its decimals cut after the last fixed place where they are zeros.
    const uint64_t unidad = kEnteros10[static_cast<size_t>(decimales)];
    const uint64_t entero = R / unidad, fraccion = R % unidad;
    // Fixed-size moves within the kLargoMascara bytes: at most 1 + 40 + 24 + 1 + 16 of them.
    static_assert(kLargoMascara >= 1 + 40 + 24 + 1 + 16);
    if (negativo) *p++ = '-';
    char cifras[48];  // the whole part's L digits end at cifras + 24 (24 bytes moved from there)
    int L;
    if (entero < 100'000'000) {
        OchoCifras(cifras + 16, static_cast<uint32_t>(entero));
        uint64_t x;
        std::memcpy(&x, cifras + 16, 8);
        constexpr uint64_t kCeros = 0x3030303030303030u;
        L = entero == 0 ? 0 : 8 - std::countr_zero(x ^ kCeros) / 8;  // less the leading "0"s
    } else {
        char* q = cifras + 24;
        for (uint64_t x = entero; x != 0; x /= 10) *--q = static_cast<char>('0' + x % 10);
        L = static_cast<int>(cifras + 24 - q);
    }
    if (enterasFijas > L) {
        std::memset(p, '0', 40);
        p += std::min(enterasFijas, 40) - L;
    }
    std::memcpy(p, cifras + 24 - L, 24);
    p += L;
    if (decimales > 0 && decimales <= 8) {
        // The decimals as 8 digits (fraccion < 10^8), the last `decimales` of them;
        // their trailing "0"s counted at once from the top bytes of the block.
        char d[24];
        OchoCifras(d, static_cast<uint32_t>(fraccion));
        uint64_t x;
        std::memcpy(&x, d, 8);
        constexpr uint64_t kCeros = 0x3030303030303030u;
        const int ceros = std::countl_zero(x ^ kCeros) / 8;  // 8 for a zero fraction
        const int F = std::max(decimales - ceros, std::min(decimalesFijos, decimales));
        if (F > 0) {
            *p++ = decimal;
            std::memcpy(p, d + 8 - decimales, 8);
            p += F;
        }
    } else if (decimales > 0) {
        // The decimals as 16 digits (fraccion < 10^15), the last `decimales` of them.
        char d[32];
        OchoCifras(d, static_cast<uint32_t>(fraccion / 100'000'000));
        OchoCifras(d + 8, static_cast<uint32_t>(fraccion % 100'000'000));
        const char* primera = d + 16 - decimales;
        int F = decimales;
        while (F > decimalesFijos && primera[F - 1] == '0') --F;
        if (F > 0) {
            *p++ = decimal;
            std::memcpy(p, primera, 16);
            p += F;
        }
    }
    return p;
}

}  // namespace

char* ImprimeMascara(char* p, const MascaraFija& m, double v, char decimal) {
    if (m.decimales > 15) return nullptr;  // the general formatter's
    uint64_t R;
    if (!RedondeaMascaraDirecta(v, m.decimales, R)) return ImprimeMascaraExacta(p, m, v, decimal);
    const bool negativo = v < 0 && R != 0;
    if (char* fin = DecimalesFijosCortos(p, negativo, R, m.decimales, m.enterasFijas, m.decimalesFijos, decimal)) return fin;
    return DecimalesFijosGeneral(p, negativo, R, m.decimales, m.enterasFijas, m.decimalesFijos, decimal);
}

char* ImprimeDecimalesFijos(char* p, bool negativo, uint64_t R, int decimales, int enterasFijas, int decimalesFijos,
                            char decimal) {
    if (char* fin = DecimalesFijosCortos(p, negativo, R, decimales, enterasFijas, decimalesFijos, decimal)) return fin;
    return DecimalesFijosGeneral(p, negativo, R, decimales, enterasFijas, decimalesFijos, decimal);
}

}  // namespace motor::ImpresionNumeros
