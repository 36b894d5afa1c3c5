#include "engine/analysis/plane/NumerosTexto.h"

#include "engine/shell/TextoTrabajo.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace motor::NumerosTexto {

namespace {

using u128 = unsigned __int128;

// 5^k for k = 0..44: m·5^k stays below 2^128 for a 53-bit m up to k = 27 and a 24-bit m up to k = 44.
constexpr auto kPotencias5 = [] {
    std::array<u128, 45> p{};
    p[0] = 1;
    for (size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 5;
    return p;
}();
// 10^j for j = 0..22, every one exact in a double.
constexpr auto kPotencias10 = [] {
    std::array<double, 23> p{};
    p[0] = 1;
    for (size_t j = 1; j < p.size(); ++j) p[j] = p[j - 1] * 10;
    return p;
}();
constexpr uint64_t Potencia10(int j) {
    uint64_t p = 1;
    while (j-- > 0) p *= 10;
    return p;
}

// A finite non-zero |v| = m·2^e rounded to P significant digits: |v| ≈ D·10^(X - P + 1),
// 10^(P-1) <= D < 10^P, the exact value rounded to the nearest D (halves to the even
// one), as the correctly rounded printers do. False where the exact arithmetic
// below does not reach (|v| >= 10^P, or too small): the caller prints instead.
struct Decimal {
    uint64_t D = 0;
    int X = 0;
};
template <int P, int kMaximo> bool Redondea(uint64_t m, int e, Decimal& r) {
    constexpr uint64_t kBajo = Potencia10(P - 1), kAlto = Potencia10(P);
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

// The common singles (10^-11 <= |v| < 10^7) in 64 bits: m < 2^24 and 5^k <= 5^17 < 2^40.
bool DecimalSencillo(float v, Decimal& r) {
    const uint32_t b = std::bit_cast<uint32_t>(v);
    const uint32_t be = (b >> 23) & 0xFF, f = b & 0x7FFFFF;
    if (be == 0xFF || (be == 0 && f == 0)) return false;
    const uint64_t m = be == 0 ? f : f | 0x800000u;
    const int e = be == 0 ? -149 : static_cast<int>(be) - 150;
    const int X0 = ((e + 63 - std::countl_zero(m)) * 78913) >> 18;  // X or X - 1, as in Redondea
    const int k = 6 - X0, s = -(e + k);
    if (k < 0 || k > 17 || s <= 0 || s >= 64) return Redondea<7, 44>(m, e, r);
    const uint64_t N = m * static_cast<uint64_t>(kPotencias5[static_cast<size_t>(k)]);
    uint64_t q = N >> s, D;
    const uint64_t resto = N & ((uint64_t{1} << s) - 1), mitad = uint64_t{1} << (s - 1);
    if (q >= 100'000'000 || q < 1'000'000) return Redondea<7, 44>(m, e, r);  // guards the estimate
    if (q >= 10'000'000) {
        // One digit fewer: |v|·10^(k-1) = (q + resto/2^s) / 10, its fraction against 1/2.
        const uint64_t t = q % 10;
        D = q / 10;
        if (t > 5 || (t == 5 && (resto != 0 || (D & 1)))) ++D;
        r.X = X0 + 1;
    } else {
        D = q;
        if (resto > mitad || (resto == mitad && (D & 1))) ++D;
        r.X = X0;
    }
    if (D == 10'000'000) D = 1'000'000, ++r.X;
    r.D = D;
    return true;
}

bool DecimalDoble(double v, Decimal& r) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    const uint64_t be = (b >> 52) & 0x7FF, f = b & 0xFFFFFFFFFFFFFull;
    if (be == 0x7FF || (be == 0 && f == 0)) return false;
    return be == 0 ? Redondea<15, 27>(f, -1074, r)
                   : Redondea<15, 27>(f | (uint64_t{1} << 52), static_cast<int>(be) - 1075, r);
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

// "00" .. "99".
constexpr auto kPares = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) t[2 * i] = static_cast<char>('0' + i / 10), t[2 * i + 1] = static_cast<char>('0' + i % 10);
    return t;
}();

// The "%.Pg" text of ±D·10^(X-P+1) (D of P digits) at p: the digits without
// their trailing zeros, in exponent form below 10^-4 and from 10^P up.
template <int P> char* Imprime(char* p, bool negativo, const Decimal& d) {
    // The digits, two at a time from the right, in a block of 16 so that they move as one.
    char cifras[16];
    uint64_t D = d.D;
    for (int i = P; i >= 2; i -= 2, D /= 100) std::memcpy(cifras + i - 2, &kPares[2 * (D % 100)], 2);
    if (P % 2) cifras[0] = static_cast<char>('0' + D);
    std::memset(cifras + P, '0', sizeof cifras - P);
    int n = P;  // significant digits without the trailing zeros
    while (n > 1 && cifras[n - 1] == '0') --n;
    if (negativo) *p++ = '-';
    if (d.X < -4 || d.X >= P) {  // "d.dddde-XX"
        *p = cifras[0];
        p[1] = '.';
        std::memcpy(p + 2, cifras + 1, P - 1);
        p += n > 1 ? n + 1 : 1;
        const int x = d.X < 0 ? -d.X : d.X;
        *p++ = 'e', *p++ = d.X < 0 ? '-' : '+';
        if (x >= 100) *p++ = static_cast<char>('0' + x / 100);
        std::memcpy(p, &kPares[2 * (x % 100)], 2);
        p += 2;
    } else if (d.X < 0) {  // "0.000ddd"
        std::memcpy(p, "0.0000", 6);
        p += 2 + (-d.X - 1);
        std::memcpy(p, cifras, 16);
        p += n;
    } else {  // "ddd.dddd"
        const int enteros = d.X + 1;
        std::memcpy(p, cifras, 16);
        if (n > enteros) {
            p[enteros] = '.';
            std::memcpy(p + enteros + 1, cifras + enteros, 16 - static_cast<size_t>(enteros));
            p += n + 1;
        } else {
            p += enteros;
        }
    }
    return p;
}

}  // namespace

char* ImprimeSencillo(char* p, float v) {
    if (v == 0) return std::signbit(v) ? (std::memcpy(p, "-0", 2), p + 2) : (*p = '0', p + 1);
    Decimal d;
    if (!DecimalSencillo(v, d)) return std::to_chars(p, p + kLargoSencillo, v, std::chars_format::general, 7).ptr;
    return Imprime<7>(p, std::signbit(v), d);
}

char* ImprimeDoble(char* p, double v) {
    if (v == 0) return std::signbit(v) ? (std::memcpy(p, "-0", 2), p + 2) : (*p = '0', p + 1);
    Decimal d;
    if (!DecimalDoble(v, d)) return std::to_chars(p, p + kLargoDoble, v, std::chars_format::general, 15).ptr;
    return Imprime<15>(p, std::signbit(v), d);
}

void AnadeSencillo(std::string& texto, float v) {
    char buf[kLargoSencillo];
    texto.append(buf, ImprimeSencillo(buf, v));
}

void ReservaTexto(std::string& texto, size_t bytes) {
    texto.reserve(bytes);
    constexpr uintptr_t kPagina = uintptr_t{2} << 20;
    if (texto.capacity() < 2 * kPagina) return;
    const auto inicio = reinterpret_cast<uintptr_t>(texto.data());
    const uintptr_t desde = (inicio + kPagina - 1) & ~(kPagina - 1), hasta = (inicio + texto.capacity()) & ~(kPagina - 1);
    if (hasta > desde) madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);  // a hint: no error matters
}

void AnadeLineasSencillos(std::string& texto, const float* v, size_t n) {
    char buf[512 * (kLargoSencillo + 2)];
    for (size_t i = 0; i < n;) {
        char* p = buf;
        for (const size_t fin = std::min(n, i + 512); i < fin; ++i) {
            p = ImprimeSencillo(p, v[i]);
            *p++ = '\r', *p++ = '\n';
        }
        texto.append(buf, p);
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

double LeidoDoble(double v) {
    if (v == 0) return v;  // "0" and "-0" read back as they are
    Decimal d;
    double r;
    if (DecimalDoble(v, d) && Valor<15>(d, std::signbit(v), r)) return r;
    return LeidoPorTexto(v, 15);
}

double LeidoSencillo(float v) {
    if (v == 0) return v;
    Decimal d;
    double r;
    if (DecimalSencillo(v, d) && Valor<7>(d, std::signbit(v), r)) return r;
    return LeidoPorTexto(v, 7);
}

}  // namespace motor::NumerosTexto
