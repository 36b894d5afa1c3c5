// The engine's number printer (ImpresionNumeros) against the general
// conversions it stands for: the time per number of each entry point on values
// like those the engine prints (laws of forces, deflections, node coordinates,
// listing tables), and exhaustive runs over every single. A plain program,
// never a test.
//
//   bench_impresion_numeros                        times per number, new road and general conversion
//   bench_impresion_numeros instrucciones          each entry point alone, for callgrind
//                                                  (--toggle-collect='*Mide*': instructions / 200,000)
//   bench_impresion_numeros todos [desde hasta]    every single (bit patterns, hexadecimal): "%.7g"
//                                                  text, its read-back value and the print form
//   bench_impresion_numeros mascaras [desde hasta] every single through "####0.000" and "0.0#"
//                                                  against the general mask formatter (slow)
//   bench_impresion_numeros exhaustivo [hilos]     every single through the lines of many at once
//                                                  against one at a time, in batches that mix them
#include "engine/impresion/IMPRESWI.h"
#include "engine/trabajo/ImpresionNumeros.h"
#include "engine/trabajo/TextoTrabajo.h"
#include "platform/base/FormatoNumero.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace motor;
namespace IN = motor::ImpresionNumeros;

namespace {

double Procesador() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

template <class F> double NanosegundosPorNumero(size_t n, F f) {
    const double t0 = Procesador();
    f();
    return (Procesador() - t0) * 1e9 / static_cast<double>(n);
}

// Values as the engine prints them: singles of both signs from 10^-3 to 10^3
// (forces, moments, deflections, listing figures), doubles as node
// coordinates with a displacement.
struct Valores {
    std::vector<float> f;
    std::vector<double> d;
    std::vector<float> flechas;
    std::vector<float> deformadas;  // as the deflections file: 10^-8..10^-2, both signs, one in ten a zero
    explicit Valores(size_t n) {
        std::mt19937_64 g(11);
        std::uniform_real_distribution<double> exponente(-3.0, 3.0), coordenada(0.0, 120.0), flecha(-0.02, 0.02),
            exponenteFlecha(-8.0, -3.0);
        for (size_t i = 0; i < n; ++i) {
            f.push_back(static_cast<float>(((g() & 1) ? -1 : 1) * std::pow(10.0, exponente(g))));
            d.push_back(coordenada(g) + flecha(g));
            flechas.push_back(static_cast<float>(((g() & 1) ? -1 : 1) * std::pow(10.0, exponenteFlecha(g))));
        }
        std::uniform_real_distribution<double> exponenteDeformada(-8.0, -2.0);
        for (size_t i = 0; i < n; ++i)
            deformadas.push_back(g() % 10 == 0 ? 0.0f
                                                : static_cast<float>(((g() & 1) ? -1 : 1) * std::pow(10.0, exponenteDeformada(g))));
    }
};

Valores* V = nullptr;
std::string S;

// Each entry point alone over the same values (callgrind: --toggle-collect='*Mide*'),
// printing into one large buffer; the "Anade" ones as a caller appends to a text.
char* B = nullptr;
__attribute__((noinline)) void MideImpresionSencillo() {
    char* p = B;
    for (float v : V->f) p = IN::ImprimeImpresion(p, v);
}
__attribute__((noinline)) void MideImpresion15() {
    char* p = B;
    for (double v : V->d) p = IN::ImprimeImpresion(p, v, 15);
}
__attribute__((noinline)) void MideImpresionConversion7() {
    char* p = B;
    for (float v : V->f) p = IN::ImprimeImpresionPorConversion(p, v, 7);
}
__attribute__((noinline)) void MideAnadeImpresion7() {
    for (float v : V->f) AnadeImpresion(S, v, 7);
}
__attribute__((noinline)) void MideAnadeImpresion15() {
    for (double v : V->d) AnadeImpresion(S, v, 15);
}
// As the laws of forces print each number, a blank after it.
__attribute__((noinline)) void MideEsfuerzos() {
    for (float v : V->f) {
        char b[IN::kLargoImpresion + 1];
        char* p = IN::ImprimeImpresion(b, v);
        *p++ = ' ';
        S.append(b, static_cast<size_t>(p - b));
    }
}
__attribute__((noinline)) void MideFichero7() {
    char* p = B;
    for (float v : V->f) p = IN::ImprimeSencillo(p, v);
}
// Deflections as the envelopes print them: singles from 10^-8 to 10^-3 of both signs.
__attribute__((noinline)) void MideFlechas7() {
    char* p = B;
    for (float v : V->flechas) p = IN::ImprimeSencillo(p, v);
}
// The deflections' lines "v\r\n", one at a time and many at once.
__attribute__((noinline)) void MideLineasUnaAUna() {
    char* p = B;
    for (float v : V->deformadas) {
        p = IN::ImprimeSencillo(p, v);
        *p++ = '\r', *p++ = '\n';
    }
}
__attribute__((noinline)) void MideLineasTanda() { IN::ImprimeLineasSencillos(B, V->deformadas.data(), V->deformadas.size()); }
__attribute__((noinline)) void MideFichero15() {
    char* p = B;
    for (double v : V->d) p = IN::ImprimeDoble(p, v);
}
__attribute__((noinline)) void MideFicheroConversion7() {
    char* p = B;
    for (float v : V->f) p = std::to_chars(p, p + 64, v, std::chars_format::general, 7).ptr;
}
__attribute__((noinline)) double MideLeidoSencillo() {
    double s = 0;
    for (float v : V->f) s += IN::LeidoSencillo(v);
    return s;
}
__attribute__((noinline)) double MideLeidoDoble() {
    double s = 0;
    for (double v : V->d) s += IN::LeidoDoble(v);
    return s;
}
__attribute__((noinline)) void MideMascara() {
    const auto m = IN::AnalizaMascara("####0.000");
    for (float v : V->f) IN::AnadeMascara(S, *m, v, '.');
}
__attribute__((noinline)) void MideMascaraListado() {
    const std::string mascara = "####0.000";
    for (float v : V->f) S += IMPRESWI::FormateaConMascara(mascara, v);
}

void Instrucciones() {
    Valores v(200000);
    V = &v;
    std::vector<char> buffer(v.f.size() * IN::kLargoImpresion);
    B = buffer.data();
    S.reserve(size_t{64} << 20);
    MideImpresionSencillo(), MideImpresion15(), MideImpresionConversion7();
    MideAnadeImpresion7(), S.clear();
    MideAnadeImpresion15(), S.clear();
    MideEsfuerzos(), S.clear();
    MideFichero7(), MideFichero15(), MideFicheroConversion7();
    MideFlechas7();
    MideLineasUnaAUna(), MideLineasTanda();
    const double x = MideLeidoSencillo() + MideLeidoDoble();
    MideMascara(), S.clear();
    MideMascaraListado();
    std::printf("%zu %g %d\n", S.size(), x, B[0]);
}

void Tiempos() {
    Valores v(400000);
    V = &v;
    const size_t n = v.f.size();
    std::string a, b;
    // Pages touched beforehand: the first touch of fresh memory costs more than the printing.
    a.assign(n * 24, ' '), b.assign(n * 24, ' ');
    const auto par = [&](const char* nombre, auto general, auto propio) {
        a.clear(), b.clear();
        const double tG = NanosegundosPorNumero(n, general), tP = NanosegundosPorNumero(n, propio);
        std::printf("%-34s general %6.1f ns, impresor %6.1f ns (%s)\n", nombre, tG, tP,
                    a == b ? "mismo texto" : "TEXTO DISTINTO");
    };
    par("\"%.7g\" de sencillos",
        [&] { for (float x : v.f) { char t[64]; a.append(t, static_cast<size_t>(std::to_chars(t, t + 64, x, std::chars_format::general, 7).ptr - t)); } },
        [&] { for (float x : v.f) IN::AnadeSencillo(b, x); });
    par("\"%.15g\" de dobles",
        [&] { for (double x : v.d) { char t[64]; a.append(t, static_cast<size_t>(std::to_chars(t, t + 64, x, std::chars_format::general, 15).ptr - t)); } },
        [&] { for (double x : v.d) { char t[IN::kLargoDoble]; b.append(t, static_cast<size_t>(IN::ImprimeDoble(t, x) - t)); } });
    par("forma de impresion, 7 cifras",
        [&] { for (float x : v.f) { char t[IN::kLargoImpresion]; a.append(t, static_cast<size_t>(IN::ImprimeImpresionPorConversion(t, x, 7) - t)); } },
        [&] { for (float x : v.f) { char t[IN::kLargoImpresion]; b.append(t, static_cast<size_t>(IN::ImprimeImpresion(t, x) - t)); } });
    par("forma de impresion, 15 cifras",
        [&] { for (double x : v.d) { char t[IN::kLargoImpresion]; a.append(t, static_cast<size_t>(IN::ImprimeImpresionPorConversion(t, x, 15) - t)); } },
        [&] { for (double x : v.d) { char t[IN::kLargoImpresion]; b.append(t, static_cast<size_t>(IN::ImprimeImpresion(t, x, 15) - t)); } });
    const auto m = IN::AnalizaMascara("####0.000");
    par("mascara ####0.000",
        [&] { for (float x : v.f) a += plataforma::FormateaNumero("####0.000", x, '.', ','); },
        [&] { for (float x : v.f) IN::AnadeMascara(b, *m, x, '.'); });
    double s1 = 0, s2 = 0;
    const double tLeeG = NanosegundosPorNumero(v.d.size(), [&] {
        for (double x : v.d) s1 += LeeNumero(TextoFichero(x));
    });
    const double tLeeP = NanosegundosPorNumero(v.d.size(), [&] {
        for (double x : v.d) s2 += IN::LeidoDoble(x);
    });
    std::printf("%-34s general %6.1f ns, impresor %6.1f ns (%s)\n", "doble escrito y leido", tLeeG, tLeeP,
                s1 == s2 ? "misma suma" : "SUMA DISTINTA");
    // The deflections' lines, one at a time and many at once, into one large buffer.
    const std::vector<float>& w = v.deformadas;
    std::vector<char> unoAUno(w.size() * (IN::kLargoSencillo + 2), ' '), tanda(unoAUno.size(), ' ');
    char* finUno = nullptr;
    char* finTanda = nullptr;
    const double tUno = NanosegundosPorNumero(w.size(), [&] {
        char* p = unoAUno.data();
        for (float x : w) p = IN::ImprimeSencillo(p, x), *p++ = '\r', *p++ = '\n';
        finUno = p;
    });
    const double tTanda = NanosegundosPorNumero(w.size(), [&] { finTanda = IN::ImprimeLineasSencillos(tanda.data(), w.data(), w.size()); });
    const bool igual = finUno - unoAUno.data() == finTanda - tanda.data() &&
                       std::equal(unoAUno.data(), finUno, tanda.data());
    std::printf("%-34s uno a uno %6.1f ns, en tanda %6.1f ns (%s)\n", "lineas de flechas", tUno, tTanda,
                igual ? "mismo texto" : "TEXTO DISTINTO");
}

template <class F> int Recorre(const char* que, uint64_t desde, uint64_t hasta, F compara) {
    uint64_t distintos = 0;
    for (uint64_t b = desde; b <= hasta; ++b) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(b));
        if (!compara(v) && ++distintos <= 20) std::printf("  distinto: %08llx\n", static_cast<unsigned long long>(b));
        if ((b & 0x0FFFFFFF) == 0x0FFFFFFF)
            std::printf("  hasta %08llx: %llu distintos\n", static_cast<unsigned long long>(b),
                        static_cast<unsigned long long>(distintos));
    }
    std::printf("%s, sencillos %08llx..%08llx: %llu distintos\n", que, static_cast<unsigned long long>(desde),
                static_cast<unsigned long long>(hasta), static_cast<unsigned long long>(distintos));
    return distintos == 0 ? 0 : 1;
}

// Every single: the "%.7g" text, the value it reads back to and the print form.
int Todos(uint64_t desde, uint64_t hasta) {
    return Recorre("texto, valor leido y forma de impresion", desde, hasta, [](float v) {
        char g[64], p[IN::kLargoSencillo], ig[IN::kLargoImpresion], ip[IN::kLargoImpresion];
        const std::string_view general(g, static_cast<size_t>(std::to_chars(g, g + 64, v, std::chars_format::general, 7).ptr - g));
        const std::string_view propio(p, static_cast<size_t>(IN::ImprimeSencillo(p, v) - p));
        const std::string_view impresionG(ig, static_cast<size_t>(IN::ImprimeImpresionPorConversion(ig, v, 7) - ig));
        const std::string_view impresionP(ip, static_cast<size_t>(IN::ImprimeImpresion(ip, v) - ip));
        const double leido = LeeNumero(general), leidoP = IN::LeidoSencillo(v);
        return general == propio && impresionG == impresionP &&
               std::bit_cast<uint64_t>(leido) == std::bit_cast<uint64_t>(leidoP);
    });
}

// Every single through the lines of many at once against one at a time. The
// bit patterns in the order i·kSalto (odd: each once) so that every batch mixes
// exponents, signs and roads; the threads take blocks in turn.
int Exhaustivo(unsigned hilos) {
    constexpr uint32_t kSalto = 0x9E3779B1u;
    constexpr size_t kBloque = size_t{1} << 16, kBloques = (size_t{1} << 32) / kBloque;
    std::vector<uint64_t> distintos(hilos, 0);
    std::vector<std::thread> trabajos;
    for (unsigned h = 0; h < hilos; ++h)
        trabajos.emplace_back([&, h] {
            std::vector<float> v(kBloque);
            std::vector<char> a(kBloque * (IN::kLargoSencillo + 2)), b(a.size());
            for (size_t bloque = h; bloque < kBloques; bloque += hilos) {
                for (size_t i = 0; i < kBloque; ++i)
                    v[i] = std::bit_cast<float>(static_cast<uint32_t>((bloque * kBloque + i) * kSalto));
                char* finTanda = IN::ImprimeLineasSencillos(a.data(), v.data(), v.size());
                char* p = b.data();
                for (float x : v) p = IN::ImprimeSencillo(p, x), *p++ = '\r', *p++ = '\n';
                if (finTanda - a.data() == p - b.data() && std::equal(b.data(), p, a.data())) continue;
                // Where they part, one value at a time (or the batch alone, if each value agrees).
                const uint64_t antes = distintos[h];
                for (float x : v) {
                    char t[IN::kLargoSencillo + 2], u[IN::kLargoSencillo + 2];
                    const char* ft = IN::ImprimeLineasSencillos(t, &x, 1);
                    char* fu = IN::ImprimeSencillo(u, x);
                    *fu++ = '\r', *fu++ = '\n';
                    if (std::string_view(t, static_cast<size_t>(ft - t)) != std::string_view(u, static_cast<size_t>(fu - u)) &&
                        ++distintos[h] <= 20)
                        std::printf("  distinto: %08x\n", std::bit_cast<uint32_t>(x));
                }
                if (distintos[h] == antes && ++distintos[h] <= 20) std::printf("  distinto: bloque %zu\n", bloque);
            }
        });
    for (std::thread& t : trabajos) t.join();
    uint64_t total = 0;
    for (uint64_t d : distintos) total += d;
    std::printf("lineas en tanda contra una a una, todos los sencillos: %llu distintos\n", static_cast<unsigned long long>(total));
    return total == 0 ? 0 : 1;
}

// Every finite single through two listing masks against the general mask formatter.
int Mascaras(uint64_t desde, uint64_t hasta) {
    const auto m1 = IN::AnalizaMascara("####0.000"), m2 = IN::AnalizaMascara("0.0#");
    return Recorre("mascaras ####0.000 y 0.0#", desde, hasta, [&](float v) {
        if (!std::isfinite(v)) return true;
        std::string a, b;
        if (IN::AnadeMascara(a, *m1, v, '.') && a != plataforma::FormateaNumero("####0.000", v, '.', ',')) return false;
        return !IN::AnadeMascara(b, *m2, v, '.') || b == plataforma::FormateaNumero("0.0#", v, '.', ',');
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "";
    const uint64_t desde = argc > 2 ? std::strtoull(argv[2], nullptr, 16) : 0;
    const uint64_t hasta = argc > 3 ? std::strtoull(argv[3], nullptr, 16) : 0xFFFFFFFFull;
    if (modo == "todos") return Todos(desde, hasta);
    if (modo == "mascaras") return Mascaras(desde, hasta);
    if (modo == "exhaustivo") return Exhaustivo(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 3);
    if (modo == "instrucciones") {
        Instrucciones();
        return 0;
    }
    Tiempos();
    return 0;
}
