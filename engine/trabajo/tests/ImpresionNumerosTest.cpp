// The engine's number printer against the general conversions it stands for
// (std::to_chars and the reader LeeNumero): the same bytes, the same bits.
#include "engine/comun/Formatos.h"
#include "engine/trabajo/ImpresionNumeros.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/FormatoNumero.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace motor;

namespace {

using Lim = std::numeric_limits<float>;
using LimD = std::numeric_limits<double>;

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

template <class T> std::string General(T v, int digitos) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digitos).ptr);
}

std::string Impresion(float v) {
    char buf[ImpresionNumeros::kLargoImpresion];
    return std::string(buf, ImpresionNumeros::ImprimeImpresion(buf, v));
}
std::string Impresion(double v, int digitos) {
    char buf[ImpresionNumeros::kLargoImpresion];
    return std::string(buf, ImpresionNumeros::ImprimeImpresion(buf, v, digitos));
}
// The print form built here from printf's "%.*E", a conversion of its own:
// the reference the printer is checked against.
std::string PorConversion(double v, int digitos) {
    if (v == 0) return " 0";
    std::string r(1, v < 0 ? '-' : ' ');
    if (!std::isfinite(v)) return r + "1E+99";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", digitos - 1, std::fabs(v));
    const char* pe = std::strchr(buf, 'E');
    std::string m;  // the digits, without the point and the trailing zeros
    for (const char* k = buf; k < pe; ++k)
        if (*k != '.') m += *k;
    while (m.size() > 1 && m.back() == '0') m.pop_back();
    const int e = std::atoi(pe + 1);
    if (e >= digitos || e < -4) {
        char x[16];
        std::snprintf(x, sizeof x, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
        return r + m[0] + (m.size() > 1 ? "." + m.substr(1) : "") + x;
    }
    if (e < 0) return r + "." + std::string(static_cast<size_t>(-e - 1), '0') + m;
    const size_t enteros = static_cast<size_t>(e) + 1;
    if (m.size() <= enteros) return r + m + std::string(enteros - m.size(), '0');
    return r + m.substr(0, enteros) + "." + m.substr(enteros);
}

// The cases where a printer goes wrong first: zeros, the switch to exponent
// form at 1e-5 and 1e7, rounding that carries into a new digit (9999999.5,
// 0.99999995), ties that go to the even digit, the ends of the range.
std::vector<float> SencillosDificiles() {
    std::vector<float> v{0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.0125f, 1.5e-5f, -2.5e-5f, 1e-4f, 9.999999e-5f,
                         0.00010000001f, 1e-5f, 123456.7f, 1234567.0f, 9999999.0f, 9999999.5f, 1e7f, 1.0000001e7f,
                         0.99999995f, 0.099999994f, 8388608.5f, 8388609.5f, 16777215.0f, 3.1415927f, 1e-11f, 1e-12f,
                         Lim::max(), Lim::min(), Lim::denorm_min(), -Lim::denorm_min(), Lim::infinity(),
                         -Lim::infinity(), Lim::quiet_NaN(), 1e38f, 1e-38f, 4.5e-44f, 1234567.5f, 1234566.5f,
                         -273.15f, 100.0f, 0.125f, -0.5f};
    for (float x = 1e-12f; x < 1e9f; x *= 10) v.push_back(x), v.push_back(std::nextafter(x, 0.0f)),
                                               v.push_back(std::nextafter(x, 1e30f));
    return v;
}

std::vector<double> DoblesDificiles() {
    std::vector<double> casos{0.0, -0.0, 1.0, 0.1, -0.1, 1e-13, 1e15, 1e16, 123456789012345.5, 123456789012346.5,
                              1234567890123455.0, 0.30000000000000004, 5e-324, LimD::max(), -LimD::max(),
                              LimD::min(), LimD::infinity(), -LimD::infinity(), LimD::quiet_NaN(), 1e300, 1e-300,
                              999999999999999.5, 999999999999999.4, 99999999999999.95, 1e14, 1e-4, 0.99999999999999994,
                              std::nextafter(1e-4, 0.0), std::nextafter(1e15, 0.0), 120.00000000000001, 3.0000000000000004,
                              9999999.5, 9999999.4999999, 1e-5, 0.000099999995, 1e22, 1e23, 1e-30};
    // Node coordinates with their displacements, translations, and random bit patterns of every exponent.
    std::mt19937_64 g(23);
    std::uniform_real_distribution<double> coordenada(-200.0, 200.0), flecha(-0.05, 0.05);
    for (int i = 0; i < 100000; ++i) {
        casos.push_back(coordenada(g) + static_cast<float>(flecha(g)));
        casos.push_back(std::fabs(flecha(g)));
        casos.push_back(std::bit_cast<double>(g()));
    }
    // Halves at the 16th and at the 8th digit: ties that go to the even digit.
    for (int i = 0; i < 1000; ++i) {
        casos.push_back(std::floor(std::fabs(coordenada(g)) * 1e12) + 0.5);
        casos.push_back((std::floor(std::fabs(coordenada(g)) * 1e4) + 0.5) / 1024.0);
    }
    return casos;
}

}  // namespace

// The work files' "%.7g", and the value it reads back to.
TEST(ImpresionNumeros, SencillosImpresosYLeidosComoSuTexto) {
    std::vector<float> casos = SencillosDificiles();
    // And a stride through every bit pattern (all exponents, both signs).
    for (uint64_t b = 0; b <= 0xFFFFFFFFull; b += 4099) casos.push_back(std::bit_cast<float>(static_cast<uint32_t>(b)));
    size_t distintos = 0;
    for (float v : casos) {
        std::string t;
        ImpresionNumeros::AnadeSencillo(t, v);
        const std::string general = General(v, 7);
        const double leido = LeeNumero(general), propio = ImpresionNumeros::LeidoSencillo(v);
        if ((t != general || TextoFichero(v) != general || Bits(leido) != Bits(propio)) && ++distintos < 10)
            ADD_FAILURE() << std::hexfloat << v << ": \"" << t << "\" / \"" << general << "\", " << propio << " / "
                          << leido;
    }
    EXPECT_EQ(distintos, 0u) << "de " << casos.size();
}

// The work files' "%.15g" of doubles, and the value it reads back to.
TEST(ImpresionNumeros, DoblesImpresosYLeidosComoSuTexto) {
    size_t distintos = 0;
    const std::vector<double> casos = DoblesDificiles();
    for (double v : casos) {
        const std::string general = General(v, 15);
        char buf[ImpresionNumeros::kLargoDoble];
        const std::string texto(buf, ImpresionNumeros::ImprimeDoble(buf, v));
        const double leido = LeeNumero(general), propio = ImpresionNumeros::LeidoDoble(v);
        if ((texto != general || TextoFichero(v) != general || Bits(leido) != Bits(propio)) && ++distintos < 10)
            ADD_FAILURE() << std::hexfloat << v << ": \"" << texto << "\" / \"" << general << "\", " << propio << " / "
                          << leido;
    }
    EXPECT_EQ(distintos, 0u) << "de " << casos.size();
}

// A double's fast road (15 digits from one 128-bit product, its decade found
// from the binary exponent) against the general conversion, byte for byte:
// powers of ten and their neighbours (the decade's guess and its steps), the
// ends of the road (10^-18, 10^15), carries into a new decade (999...95 -> 1e+15,
// 9.99999999999999950 -> 10), halves at the 15th digit and next to them, the
// switch to exponent form at 10^-5, both signs, and values of every decade.
TEST(ImpresionNumeros, DobleRapidoComoLaConversionGeneral) {
    std::vector<double> casos{999999999999999.5, 999999999999999.4, 99999999999999.95, 9.9999999999999995,
                              0.000099999999999999995, 0.0001, 0.00001, 1e-18, 1e-19, 1e15, 1e14, 5e-5, 1.5e-5,
                              123456789012345.5, 0.5, 2.5, 1234.5, 0x1.c6bf52633fffcp+49};
    for (int j = -22; j <= 17; ++j) {
        const double x = std::pow(10.0, j);
        for (double w : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300)}) casos.push_back(w);
        // 15 digits and a half at this decade: the nearest double and both neighbours.
        for (double D : {100000000000000.5, 123456789012345.5, 999999999999999.5, 500000000000000.5}) {
            const double h = D * std::pow(10.0, j - 14);
            for (double w : {h, std::nextafter(h, 0.0), std::nextafter(h, 1e300)}) casos.push_back(w);
        }
    }
    std::mt19937_64 g(43);
    std::uniform_real_distribution<double> exponente(-20.0, 16.0);
    for (int i = 0; i < 200000; ++i) casos.push_back(std::pow(10.0, exponente(g)));
    const size_t n = casos.size();
    for (size_t i = 0; i < n; ++i) casos.push_back(-casos[i]);
    size_t distintos = 0;
    for (double v : casos) {
        // Nothing written past the room it is given.
        char buf[ImpresionNumeros::kLargoDoble + 8];
        std::memset(buf, 'Z', sizeof buf);
        const std::string propio(buf, ImpresionNumeros::ImprimeDoble(buf, v)), general = General(v, 15);
        if (std::string_view(buf + ImpresionNumeros::kLargoDoble, 8) != "ZZZZZZZZ") ADD_FAILURE() << v;
        if (propio != general && ++distintos < 10)
            ADD_FAILURE() << std::hexfloat << v << ": \"" << propio << "\" / \"" << general << "\"";
    }
    EXPECT_EQ(distintos, 0u) << "de " << casos.size();
}

// The print form: a table of the texts themselves (the reference conversion is
// checked here as well, since it is the reference below), then the printer
// against it on singles, on doubles with 7 and 15 digits, and on other digit counts.
TEST(ImpresionNumeros, FormaDeImpresionComoLaConversionGeneral) {
    struct Caso {
        double v;
        int digitos;
        const char* texto;
    };
    const Caso tabla[] = {
        {0.0, 7, " 0"},           {-0.0, 7, " 0"},           {1.0, 7, " 1"},          {-0.5, 7, "-.5"},
        {0.125, 7, " .125"},      {1234567.0, 7, " 1234567"}, {1234567.5, 7, " 1234568"}, {1234566.5, 7, " 1234566"},
        {9999999.0, 7, " 9999999"}, {9999999.5, 7, " 1E+07"},  {0.0001, 7, " .0001"},  {1e-5, 7, " 1E-05"},
        {-1.5e-5, 7, "-1.5E-05"}, {12345678.0, 7, " 1.234568E+07"}, {1e100, 7, " 1E+100"}, {-273.15, 7, "-273.15"},
        {100.0, 7, " 100"},       {LimD::infinity(), 7, " 1E+99"}, {-LimD::infinity(), 15, "-1E+99"},
        {LimD::quiet_NaN(), 7, " 1E+99"}, {0.1, 15, " .1"},   {0.1, 17, " .10000000000000001"},
        {123456789012345.0, 15, " 123456789012345"}, {1234567890123456.0, 15, " 1.23456789012346E+15"},
        {0.1f, 7, " .1"},         {9.9999997e-5f, 7, " .0001"},
        {2.5, 1, " 2"},           {3.5, 1, " 4"},            {0.30000001192092896, 7, " .3"},
    };
    for (const Caso& c : tabla) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Impresion(c.v, c.digitos), c.texto);
        EXPECT_EQ(PorConversion(c.v, c.digitos), c.texto);
        float f = static_cast<float>(c.v);
        if (c.digitos == 7 && (static_cast<double>(f) == c.v || std::isnan(c.v))) {
            EXPECT_EQ(Impresion(f), c.texto);
        }
    }
    size_t distintos = 0;
    const auto compara = [&](double v, const std::string& propio, int digitos) {
        const std::string general = PorConversion(v, digitos);
        if (propio != general && ++distintos < 10)
            ADD_FAILURE() << std::hexfloat << v << " (" << digitos << "): \"" << propio << "\" / \"" << general << "\"";
    };
    std::vector<float> sencillos = SencillosDificiles();
    for (uint64_t b = 0; b <= 0xFFFFFFFFull; b += 997) sencillos.push_back(std::bit_cast<float>(static_cast<uint32_t>(b)));
    for (float v : sencillos) {
        compara(v, Impresion(v), 7);
        compara(v, Impresion(static_cast<double>(v), 7), 7);
    }
    for (double v : DoblesDificiles())
        for (int digitos : {7, 15, 6, 17}) compara(v, Impresion(v, digitos), digitos);
    EXPECT_EQ(distintos, 0u);
}

namespace {

// The lines "v\r\n" one value at a time: what the batch must write.
std::string LineasUnaAUna(const float* v, size_t n) {
    std::string t;
    for (size_t i = 0; i < n; ++i) ImpresionNumeros::AnadeSencillo(t, v[i]), t += "\r\n";
    return t;
}

}  // namespace

// Lines of many singles at once against one at a time, byte for byte: the
// roads' borders (zeros, subnormals, not finite, NaN payloads, powers of ten
// and their neighbours, carries into the next decade, the switches to exponent
// form, the ends of the fast rows) among deflections and random bit patterns;
// then every batch length up to 40 at every alignment of text and values, with
// nothing written before the text nor past the room it is given.
TEST(ImpresionNumeros, LineasDeSencillosComoUnaAUna) {
    std::vector<float> casos = SencillosDificiles();
    for (uint32_t b : {0x00000001u, 0x007FFFFFu, 0x00400000u, 0x00800000u, 0x7F800000u, 0x7FC00000u, 0x7F800001u,
                       0x7FBFFFFFu, 0x7FC12345u, 0x7FFFFFFFu})
        casos.push_back(std::bit_cast<float>(b)), casos.push_back(std::bit_cast<float>(b | 0x80000000u));
    for (float x : {9.9999996e-05f, 9.9999996e-06f, 0.00099999998f, 9999999.5f, 999999.94f, 99999.996f, 1e-5f, 1e-4f,
                    1e6f, 1e7f, 1.0000001e7f, 9.99e-12f, 1e-11f, 1.01e-11f, 0.5f, 2.5f, 123456.75f})
        casos.push_back(x), casos.push_back(-x);
    for (int j = -13; j <= 9; ++j) {
        const float x = static_cast<float>(std::pow(10.0, j));
        for (float w : {x, std::nextafter(x, 0.0f), std::nextafter(x, 1e30f)}) casos.push_back(w), casos.push_back(-w);
    }
    const size_t bordes = casos.size();
    std::mt19937_64 g(41);
    std::uniform_real_distribution<double> exponente(-8.0, -2.0);
    for (int i = 0; i < 100000; ++i) {
        casos.push_back(std::bit_cast<float>(static_cast<uint32_t>(g())));
        casos.push_back(i % 9 == 0 ? 0.0f : static_cast<float>(((g() & 1) ? -1 : 1) * std::pow(10.0, exponente(g))));
    }
    const auto lineas = [](const float* v, size_t n) {
        std::vector<char> buf(n * (ImpresionNumeros::kLargoSencillo + 2));
        return std::string(buf.data(), ImpresionNumeros::ImprimeLineasSencillos(buf.data(), v, n));
    };
    EXPECT_TRUE(lineas(casos.data(), casos.size()) == LineasUnaAUna(casos.data(), casos.size()));
    std::string anadido = "previo\r\n";
    ImpresionNumeros::AnadeLineasSencillos(anadido, casos.data(), casos.size());
    EXPECT_TRUE(anadido == "previo\r\n" + LineasUnaAUna(casos.data(), casos.size()));

    // Each window of the border cases in turn, as a batch of every length at every alignment.
    constexpr size_t kMaximo = 40, kEspacio = kMaximo * (ImpresionNumeros::kLargoSencillo + 2);
    alignas(64) float valores[kMaximo + 16];
    alignas(64) char texto[64 + kEspacio + 64];
    size_t distintos = 0, inicio = 0;
    for (size_t n = 0; n <= kMaximo; ++n)
        for (size_t av = 0; av < 16; ++av)
            for (size_t ap = 0; ap < 64; ++ap, inicio = (inicio + 7) % (bordes - kMaximo)) {
                std::copy_n(casos.begin() + static_cast<std::ptrdiff_t>(inicio), n, valores + av);
                std::memset(texto, 0x55, sizeof texto);
                char* p = texto + ap;
                const std::string esperado = LineasUnaAUna(valores + av, n);
                char* fin = ImpresionNumeros::ImprimeLineasSencillos(p, valores + av, n);
                const size_t espacio = n * (ImpresionNumeros::kLargoSencillo + 2);
                const bool intacto = std::all_of(texto, p, [](char c) { return c == 0x55; }) &&
                                     std::all_of(p + espacio, texto + sizeof texto, [](char c) { return c == 0x55; });
                if ((std::string(p, fin) != esperado || !intacto) && ++distintos < 10)
                    ADD_FAILURE() << n << " valores desde " << inicio << ", alineados " << av << "/" << ap << ": \""
                                  << std::string(p, fin) << "\" / \"" << esperado << "\"";
            }
    EXPECT_EQ(distintos, 0u);
}

// In groups, each group's own line comes before its first value, wherever the
// group starts within the printer's batches (groups shorter and longer than a
// batch, values of the exact road among them), and a group of 0 adds none.
TEST(ImpresionNumeros, GruposDeSencillosConSuLinea) {
    std::vector<float> v;
    std::mt19937_64 g(7);
    for (int i = 0; i < 400; ++i)
        v.push_back(i % 13 == 0 ? std::bit_cast<float>(static_cast<uint32_t>(g()))  // NaNs, subnormals, large ones too
                                : static_cast<float>(((g() & 1) ? -1 : 1) * std::pow(10.0, -8.0 + 6.0 * (g() % 1000) / 1000)));
    const auto cabecera = [](char* p, size_t k, const void* c) {
        const int n = std::snprintf(p, 32, "%s%zu,\r\n", static_cast<const char*>(c), k);
        return p + n;
    };
    for (size_t grupo : {size_t{0}, size_t{1}, size_t{3}, size_t{8}, size_t{9}, size_t{21}, size_t{40}})
        for (size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{21}, size_t{63}, size_t{400}}) {
            SCOPED_TRACE("grupo " + std::to_string(grupo) + ", " + std::to_string(n) + " valores");
            std::string esperado;
            for (size_t i = 0; i < n; ++i) {
                if (grupo && i % grupo == 0) esperado += "barra 7," + std::to_string(i / grupo) + ",\r\n";
                esperado += LineasUnaAUna(v.data() + i, 1);
            }
            std::vector<char> buf(n * (ImpresionNumeros::kLargoSencillo + 2 + 32) + 32);
            const ImpresionNumeros::Grupos grupos{grupo, cabecera, "barra 7,"};
            EXPECT_EQ(std::string(buf.data(), ImpresionNumeros::ImprimeGruposSencillos(buf.data(), v.data(), n, grupos)),
                      esperado);
        }
}

// The table of texts by bits gives each value's own text between its
// surroundings, whether the value is printed anew or found in its slot: the
// hard singles and their negatives (-0, NaN with its sign, subnormals, the
// longest texts), each asked twice in a row, then a second round after random
// values have taken the slots over; and values that share a slot, one after
// the other (the slot printed anew each time). More than 3 bytes around are refused.
TEST(ImpresionNumeros, TablaDeSencillosComoLaImpresionDeCadaUno) {
    using ImpresionNumeros::FormaSencillo;
    std::vector<float> casos = SencillosDificiles();
    for (size_t i = 0, n = casos.size(); i < n; ++i) casos.push_back(-casos[i]);
    casos.push_back(std::bit_cast<float>(0xFFC00000u));                        // -NaN
    casos.push_back(-1.234567e-38f), casos.push_back(-1.4e-45f);               // 13 bytes each
    // Bits that fall in the slot of 1.0 (the slot is the hash's 14 highest bits).
    const auto ranura = [](uint32_t b) { return (b * 0x9E3779B1u) >> 18; };
    std::vector<float> mismaRanura;
    for (uint32_t b = 0x3F800000u; mismaRanura.size() < 4; ++b)
        if (ranura(b) == ranura(0x3F800000u)) mismaRanura.push_back(std::bit_cast<float>(b));
    std::mt19937_64 g(11);
    std::vector<float> otros(100000);
    for (float& x : otros) x = std::bit_cast<float>(static_cast<uint32_t>(g()));

    for (const auto forma : {FormaSencillo::Fichero, FormaSencillo::Impresion})
        for (const auto& [antes, despues] : {std::pair<std::string, std::string>{"", "\r\n"}, {";", " "}, {"", ";  "},
                                             {"", ""}, {"abc", ""}}) {
            SCOPED_TRACE("forma " + std::to_string(static_cast<int>(forma)) + ", [" + antes + "] [" + despues + "]");
            const auto tabla = ImpresionNumeros::TablaSencillos::Crea(forma, antes, despues);
            const auto esperado = [&](float v) {
                char buf[ImpresionNumeros::kLargoImpresion];
                char* fin = forma == FormaSencillo::Fichero ? ImpresionNumeros::ImprimeSencillo(buf, v)
                                                            : ImpresionNumeros::ImprimeImpresion(buf, v);
                return antes + std::string(buf, fin) + despues;
            };
            const auto impreso = [&](float v) {
                char buf[32];
                return std::string(buf, tabla->Imprime(buf, v));
            };
            for (int vuelta = 0; vuelta < 2; ++vuelta) {
                for (float v : casos) {
                    EXPECT_EQ(impreso(v), esperado(v)) << std::bit_cast<uint32_t>(v);
                    EXPECT_EQ(impreso(v), esperado(v)) << std::bit_cast<uint32_t>(v);
                }
                for (float v : otros) ASSERT_EQ(impreso(v), esperado(v)) << std::bit_cast<uint32_t>(v);
            }
            for (int vuelta = 0; vuelta < 2; ++vuelta)
                for (float v : mismaRanura) EXPECT_EQ(impreso(v), esperado(v)) << std::bit_cast<uint32_t>(v);
        }
    EXPECT_THROW(ImpresionNumeros::TablaSencillos::Crea(FormaSencillo::Fichero, ";;", "  "), std::invalid_argument);
}

// A single's fast road (its decade from the binary exponent and a threshold,
// one 64-bit product) against the general conversions, both text forms, byte
// for byte: halves at the 7th digit, powers of ten and their neighbours (the
// thresholds), carries (9.9999996 -> 10), the switches to exponent form,
// negatives, -0, subnormals, not finite, the ends of the fast rows (10^-11,
// 10^7), every binade, and a million random values (bit patterns and the engine's range).
TEST(ImpresionNumeros, SencilloRapidoComoLaConversionGeneral) {
    std::vector<float> casos = SencillosDificiles();
    for (float x : {0.5f, 1.5f, 2.5f, 1234567.5f, 1234566.5f, 8388607.5f, 123456.75f, 0.125f, 9999999.0f, 9999999.5f,
                    0.99999994f, 0.099999994f, 9.9999994e-5f, 9.999999e-5f, 9.99999974e-6f, 0.000999999931f, 999999.94f,
                    99999.99f, 1e-11f, 9.99e-12f, 1.01e-11f, 1e7f, 9999999.0f, 1.0e-10f, -0.0f, 0.0f,
                    Lim::denorm_min(), Lim::min(), Lim::max(), Lim::infinity(), Lim::quiet_NaN(), 3.4e38f, 1.17e-38f})
        casos.push_back(x);
    // Powers of ten and their neighbours, halves of 7 digits at every decade (exact
    // in a single up to 2^24), and the first and last single of every binade.
    for (int j = -45; j <= 38; ++j) {
        const float x = static_cast<float>(std::pow(10.0, j));
        for (float w : {x, std::nextafter(x, 0.0f), std::nextafter(x, Lim::infinity())}) casos.push_back(w);
    }
    for (uint32_t D = 1000000; D < 10000000; D += 7919) {
        const float mitad = static_cast<float>(D) + 0.5f;
        for (int j = -12; j <= 12; ++j) casos.push_back(static_cast<float>(mitad * std::pow(10.0, j)));
        casos.push_back(mitad);
    }
    for (uint32_t be = 0; be < 256; ++be)
        for (uint32_t f : {0u, 1u, 0x400000u, 0x7FFFFEu, 0x7FFFFFu}) casos.push_back(std::bit_cast<float>(be << 23 | f));
    std::mt19937_64 g(31);
    std::uniform_real_distribution<double> exponente(-13.0, 9.0);
    for (int i = 0; i < 400000; ++i) {
        casos.push_back(std::bit_cast<float>(static_cast<uint32_t>(g())));
        casos.push_back(static_cast<float>(std::pow(10.0, exponente(g))));
    }
    const size_t n = casos.size();
    for (size_t i = 0; i < n; ++i) casos.push_back(-casos[i]);
    size_t distintos = 0;
    for (float v : casos) {
        char a[ImpresionNumeros::kLargoImpresion];
        const std::string rapido(a, ImpresionNumeros::ImprimeSencillo(a, v));
        const std::string general = General(v, 7);
        const std::string impresion(a, ImpresionNumeros::ImprimeImpresion(a, v));
        const std::string impresionGeneral = PorConversion(v, 7);
        if ((rapido != general || impresion != impresionGeneral) && ++distintos < 10)
            ADD_FAILURE() << std::hexfloat << v << ": \"" << rapido << "\" / \"" << general << "\", \"" << impresion
                          << "\" / \"" << impresionGeneral << "\"";
    }
    EXPECT_EQ(distintos, 0u) << "de " << casos.size();
}

// Masks straight, without the listing's wrapping, against the general mask
// formatter, on the values where rounding twice (to 15 digits, then to the
// mask) goes wrong first, and on values of every exponent.
TEST(ImpresionNumeros, MascarasComoLaConversionGeneral) {
    const char* mascaras[] = {"0", "0.0", "##0", "####0.000", "##0.00", "0.0#", "#.##", ".000", "00.00",
                              "0.000000", "#0#.#0#", "0.000000000000000", "0.0000000000000000", "#########0"};
    // The hard doubles and every 10th of the spread ones.
    const std::vector<double> dobles = DoblesDificiles();
    std::vector<double> casos(dobles.begin(), dobles.begin() + 40);
    for (size_t i = 40; i < dobles.size(); i += 10) casos.push_back(dobles[i]);
    for (float v : SencillosDificiles()) casos.push_back(v);
    // 15-digit halves: 0.0012345 and its neighbours, exact in a double only as the nearest.
    for (double base : {0.0005, 0.0015, 0.12345, 2.5, 1234.5, 99.995, 9.9995, 0.00049999999999999995})
        for (double v : {base, std::nextafter(base, 0.0), std::nextafter(base, 1.0), -base}) casos.push_back(v);
    std::mt19937 azar(5);
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 30000; ++i) casos.push_back(std::bit_cast<float>(bits(azar)));
    size_t distintos = 0;
    for (const char* texto : mascaras) {
        const auto m = ImpresionNumeros::AnalizaMascara(texto);
        ASSERT_TRUE(m) << texto;
        for (double v : casos) {
            if (!std::isfinite(v)) continue;
            std::string propio = "x";
            // The buffer form writes the same bytes and nothing past its room.
            char b[ImpresionNumeros::kLargoMascara + 8];
            std::memset(b, 'Z', sizeof b);
            const char* fin = ImpresionNumeros::ImprimeMascara(b, *m, v, ',');
            if (std::string_view(b + ImpresionNumeros::kLargoMascara, 8) != "ZZZZZZZZ") ADD_FAILURE() << texto << " " << v;
            if (!ImpresionNumeros::AnadeMascara(propio, *m, v, ',')) {
                EXPECT_EQ(fin, nullptr) << texto << " " << v;
                continue;  // past its reach: the caller formats
            }
            if (fin == nullptr || std::string_view(b, static_cast<size_t>(fin - b)) != std::string_view(propio).substr(1))
                ADD_FAILURE() << texto << " " << v << ": buffer form differs";
            const std::string general = "x" + plataforma::FormateaNumero(texto, v, ',', '.');
            if (propio != general && ++distintos < 10)
                ADD_FAILURE() << texto << " " << std::hexfloat << v << ": \"" << propio << "\" / \"" << general << "\"";
        }
    }
    EXPECT_EQ(distintos, 0u);
    for (const char* otra : {"", "##0.00E+00", "#,##0.00", "0..0", "0.0\"m\""})
        EXPECT_FALSE(ImpresionNumeros::AnalizaMascara(otra)) << otra;
}

// A mask's road from the scaled double, and the 15-digit one near a half,
// against the general mask formatter, byte for byte: halves and their
// neighbours, decimals that are not exact in binary (0.x5), negatives that
// round to zero, the ends of the direct road (10^-12, 2^43), values past every
// road, not finite, subnormal, and a random spread.
TEST(ImpresionNumeros, MascaraEnLosCasosDificilesComoElFormateadorGeneral) {
    const char* mascaras[] = {"0", "0.0", "##0.00", "####0.000", "0.0#", "#.##", "0.000000", "0.000000000000000",
                              "#########0", "00.00"};
    std::vector<double> casos{0.5, 1.5, 2.5, 0.125, 0.375, 0.015, 0.025, 1.005, 2.675, 1.0049999999999999, 99.995,
                              9.9995, 0.0005, 0.00049999999999999995, 1234.5, 2.345, 0.045, 1.115, 8.125, 10.5,
                              -0.004, -0.005, -0.0049, -0.0004, -0.04, -0.4, -0.5, -0.05, -0.06, -1e-9, 1e-12,
                              9.99e-13, 1.0000001e-12, 0x1p43, std::nextafter(0x1p43, 0.0), 8.8e12, 1e13, 1e15, 1e18,
                              1e19, 1e20, 1e300, 5e-324, 1e-310, 2.2250738585072014e-308, 1e-30, 0.0, -0.0,
                              LimD::infinity(), -LimD::infinity(), LimD::quiet_NaN(), Lim::denorm_min(), Lim::min(),
                              Lim::max(), 0.1f, 0.3f, 1.45f, 2.05f, 0.005f, 1.005f, -2.675f, 123456.785f};
    for (size_t i = 0, n = casos.size(); i < n; ++i)
        for (double w : {std::nextafter(casos[i], 0.0), std::nextafter(casos[i], 1e308), -casos[i]}) casos.push_back(w);
    // Halves at every decimal place, exact or the nearest double, and both neighbours.
    for (int d = 0; d <= 15; ++d)
        for (double k : {0.0, 1.0, 7.0, 12.0, 99.0, 12345.0, 999999.0}) {
            const double v = (k + 0.5) / std::pow(10.0, d);
            for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1.0), v * (1 + 4e-15), v * (1 - 4e-15)})
                casos.push_back(w), casos.push_back(-w);
        }
    std::mt19937_64 g(17);
    std::uniform_real_distribution<double> exponente(-14.0, 14.0);
    for (int i = 0; i < 100000; ++i) {
        casos.push_back(std::bit_cast<float>(static_cast<uint32_t>(g())));
        casos.push_back(((g() & 1) ? -1 : 1) * std::pow(10.0, exponente(g)));
        casos.push_back(static_cast<float>(std::pow(10.0, exponente(g))));
    }
    size_t distintos = 0, impresos = 0;
    for (const char* texto : mascaras) {
        const auto m = ImpresionNumeros::AnalizaMascara(texto);
        ASSERT_TRUE(m) << texto;
        for (double v : casos) {
            char a[ImpresionNumeros::kLargoMascara];
            const char* const ia = a;
            const char* fa = ImpresionNumeros::ImprimeMascara(a, *m, v, ',');
            if (!std::isfinite(v)) {
                if (fa) ADD_FAILURE() << texto << " " << v << ": a value that is not finite is the caller's";
                continue;
            }
            if (!fa) continue;  // past its reach: the caller formats
            const std::string propio(ia, fa), general = plataforma::FormateaNumero(texto, v, ',', '.');
            if (propio != general && ++distintos < 10)
                ADD_FAILURE() << texto << " " << std::hexfloat << v << ": \"" << propio << "\" / \"" << general << "\"";
            ++impresos;
        }
    }
    EXPECT_EQ(distintos, 0u);
    EXPECT_GT(impresos, 0u);
    // A negative that rounds to zero prints without its sign, as it did.
    const auto m = ImpresionNumeros::AnalizaMascara("0.00");
    std::string r;
    ASSERT_TRUE(ImpresionNumeros::AnadeMascara(r, *m, -0.004, '.'));
    EXPECT_EQ(r, "0.00");
}

// A table's number right-aligned at the end of its field: where the common
// road takes a value, its text is ImprimeMascara's, byte for byte, and the
// bytes it writes around the text, 8 before the point and, with decimals, 8
// from it, are blanks; outside them nothing is touched. Masks of every width of places and
// decimals it takes, values of every size near the ends of its reach (8
// digits, halves, 10^-12) and signs; a mask it does not take, never.
TEST(ImpresionNumeros, MascaraHastaSuFinComoImprimeMascara) {
    const char* cortas[] = {"0", "##0", "####0.000", "####0.00", "0.0", ".000", "0.0000000", "#0.000000", "00000000",
                            "########", "#######0", "0000.0000", "###.0", "0.00"};
    std::vector<float> valores{0.0f, -0.0f, 0.5f, -0.5f, 1.5f, 2.5f, 9.5f, 0.004f, -0.004f, -0.0005f, 0.0005f, 12.345f,
                               -12.345f, 99999.99f, 99999.996f, 99999999.0f, 100000000.0f, -9999999.0f, 1e-12f, 9e-13f,
                               123456.78f, -1234567.9f, 1e20f, Lim::infinity(), -Lim::infinity(), Lim::quiet_NaN(),
                               Lim::denorm_min(), 0.125f, 0.375f, 2.675f, 1.005f};
    std::mt19937 azar(41);
    std::uniform_real_distribution<double> exponente(-13.0, 9.0);
    for (int i = 0; i < 20000; ++i) {
        const float v = static_cast<float>((i % 2 ? -1 : 1) * std::pow(10.0, exponente(azar)));
        valores.push_back(v), valores.push_back(std::nextafter(v, 0.0f));
    }
    for (int k = 0; k < 2000; ++k) valores.push_back(static_cast<float>(k) / 8.0f - 125.0f);  // exact halves and quarters
    size_t tomados = 0;
    for (const char* texto : cortas) {
        const auto m = ImpresionNumeros::AnalizaMascara(texto);
        ASSERT_TRUE(m && m->corta) << texto;
        for (float v : valores) {
            char b[64];
            std::memset(b, 'Z', sizeof b);
            char* const fin = b + 32;
            const char* inicio = ImpresionNumeros::ImprimeMascaraHasta(fin, *m, v, ',');
            char a[ImpresionNumeros::kLargoMascara];
            const char* fa = ImpresionNumeros::ImprimeMascara(a, *m, v, ',');
            if (!inicio) {
                EXPECT_EQ(std::string(b, sizeof b), std::string(sizeof b, 'Z')) << texto << " " << v;
                continue;
            }
            ++tomados;
            ASSERT_NE(fa, nullptr) << texto << " " << v;
            EXPECT_EQ(std::string_view(inicio, static_cast<size_t>(fin - inicio)), std::string_view(a, static_cast<size_t>(fa - a)))
                << texto << " " << v;
            char* const punto = fin - (m->decimales > 0 ? m->decimales + 1 : 0);
            for (char* c = b; c < b + sizeof b; ++c) {
                const bool escrito = c >= punto - 8 && c < (m->decimales > 0 ? punto + 8 : fin);
                if (c >= inicio && c < fin) continue;
                if (escrito ? *c != ' ' : *c != 'Z') ADD_FAILURE() << texto << " " << v << ": byte " << (c - fin);
            }
        }
    }
    EXPECT_GT(tomados, valores.size() * std::size(cortas) / 2);
    // Masks it does not take: decimals cut where they are zeros, more than 7 decimals or 8 fixed places.
    for (const char* texto : {"0.0#", "#.##", "0.00000000", "000000000", "00000.0000"}) {
        const auto m = ImpresionNumeros::AnalizaMascara(texto);
        ASSERT_TRUE(m) << texto;
        EXPECT_FALSE(m->corta) << texto;
        char b[64];
        EXPECT_EQ(ImpresionNumeros::ImprimeMascaraHasta(b + 32, *m, 1.5f, '.'), nullptr) << texto;
    }
}

// Fixed decimals of the timber listings (Formatos): the integer road gives the
// text the digit strings gave, over decimals, unit systems and values of every size.
TEST(ImpresionNumeros, DecimalesFijosComoLasCadenasDeCifras) {
    const auto cadenas = [](float valor, int decimales, int sistema) {
        if (decimales < 0) decimales = 0;
        const int d = sistema == 0 ? decimales : sistema == 1 ? decimales + 1 : 0;
        const int enteros = (sistema == 0 || sistema == 1) ? 1 : decimales + 1;
        const double r = std::floor(std::fabs(static_cast<double>(valor)) * std::pow(10.0, d) + 0.5);
        std::string cifras = std::to_string(static_cast<unsigned long long>(r));
        if (cifras.size() < static_cast<size_t>(d + enteros)) cifras.insert(0, static_cast<size_t>(d + enteros) - cifras.size(), '0');
        std::string t = d > 0 ? cifras.substr(0, cifras.size() - d) + "." + cifras.substr(cifras.size() - d) : cifras;
        if (valor < 0 && r != 0) t = "-" + t;
        return t;
    };
    std::vector<float> valores{0.0f, -0.0f, 0.5f, -0.5f, 0.049f, -0.004f, 1.005f, 2.5f, 99.995f, 123456.78f, 1e9f, -3.3e12f};
    std::mt19937 azar(3);
    std::uniform_real_distribution<double> exponente(-6.0, 12.0);
    for (int i = 0; i < 20000; ++i) valores.push_back(static_cast<float>((i % 2 ? -1 : 1) * std::pow(10.0, exponente(azar))));
    size_t distintos = 0;
    for (float v : valores)
        for (int decimales : {-1, 0, 1, 2, 3, 6})
            for (int sistema : {0, 1, 2}) {
                const std::string propio = Formatos::FormateaDecimales(v, decimales, sistema), general = cadenas(v, decimales, sistema);
                if (propio != general && ++distintos < 10)
                    ADD_FAILURE() << v << " " << decimales << " " << sistema << ": \"" << propio << "\" / \"" << general << "\"";
            }
    EXPECT_EQ(distintos, 0u);
}

// R·10^-decimales in the masks' fixed form against the same text built from
// R's decimal string: whole part padded to the fixed places, decimals cut after
// the last fixed place where they are zeros, over every count of decimals.
TEST(ImpresionNumeros, DecimalesFijosComoElTextoDelEntero) {
    const auto porTexto = [](bool negativo, uint64_t R, int decimales, int enterasFijas, int decimalesFijos) {
        std::string cifras = std::to_string(R);
        if (cifras.size() < static_cast<size_t>(decimales)) cifras.insert(0, static_cast<size_t>(decimales) - cifras.size(), '0');
        std::string entero = cifras.substr(0, cifras.size() - static_cast<size_t>(decimales));
        std::string fraccion = cifras.substr(cifras.size() - static_cast<size_t>(decimales));
        if (entero == "0" || entero.empty()) entero.clear();
        if (entero.size() < static_cast<size_t>(enterasFijas)) entero.insert(0, static_cast<size_t>(enterasFijas) - entero.size(), '0');
        while (fraccion.size() > static_cast<size_t>(decimalesFijos) && fraccion.back() == '0') fraccion.pop_back();
        return (negativo ? "-" : "") + entero + (fraccion.empty() ? "" : "," + fraccion);
    };
    std::vector<uint64_t> enteros{0, 1, 5, 9, 10, 50, 99, 100, 101, 1000, 12345678, 99999999, 100000000, 100000001,
                                  123456789012345678ull, 9999999999999999999ull, 10000000000000000000ull - 1};
    std::mt19937_64 g(29);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t R = g() % 10000000000000000000ull;
        enteros.push_back(R), enteros.push_back(R >> (g() % 64)), enteros.push_back(R / 1000 * 1000);
    }
    size_t distintos = 0;
    for (uint64_t R : enteros)
        for (int decimales = 0; decimales <= 15; ++decimales)
            for (int enterasFijas : {0, 1, 3, 40})
                for (int decimalesFijos : {0, decimales / 2, decimales}) {
                    const bool negativo = (R & 1) != 0;
                    char b[ImpresionNumeros::kLargoMascara];
                    const std::string propio(b, ImpresionNumeros::ImprimeDecimalesFijos(b, negativo, R, decimales, enterasFijas,
                                                                                        decimalesFijos, ','));
                    const std::string esperado = porTexto(negativo, R, decimales, enterasFijas, decimalesFijos);
                    if (propio != esperado && ++distintos < 10)
                        ADD_FAILURE() << R << " " << decimales << " " << enterasFijas << " " << decimalesFijos << ": \""
                                      << propio << "\" / \"" << esperado << "\"";
                }
    EXPECT_EQ(distintos, 0u);
}
