// The analysis's own number printer and read-back values against the general
// routines they stand for (TextoFichero, LeeNumero): the time per number of
// each on values like the deflections and node coordinates the analysis
// writes, and, with "todos", every one of the 2^32 singles compared (text
// byte for byte, read-back value bit for bit). A plain program, never a test.
//
//   bench_numeros_texto [todos [desde hasta]]    (bit patterns, hexadecimal)
#include "engine/analysis/plane/NumerosTexto.h"
#include "engine/shell/TextoTrabajo.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

using namespace motor;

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

void Tiempos() {
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> flecha(-0.02, 0.02), coordenada(0.0, 120.0);
    std::vector<float> f(400000);
    std::vector<double> d(100000);
    for (float& v : f) v = static_cast<float>(flecha(g));
    for (double& v : d) v = coordenada(g) + flecha(g);
    std::string a, b;
    // Pages touched beforehand: the first touch of fresh memory costs more than the printing.
    a.assign(f.size() * 16, ' '), b.assign(f.size() * 16, ' ');
    a.clear(), b.clear();
    const double tGeneral = NanosegundosPorNumero(f.size(), [&] {
        for (float v : f) a += TextoFichero(v), a += '\n';
    });
    const double tPropio = NanosegundosPorNumero(f.size(), [&] {
        for (float v : f) NumerosTexto::AnadeSencillo(b, v), b += '\n';
    });
    std::printf("sencillo impreso: TextoFichero %.1f ns, AnadeSencillo %.1f ns (%s)\n", tGeneral, tPropio,
                a == b ? "mismo texto" : "TEXTO DISTINTO");
    double s1 = 0, s2 = 0;
    const double tLeeG = NanosegundosPorNumero(d.size(), [&] {
        for (double v : d) s1 += LeeNumero(TextoFichero(v));
    });
    const double tLeeP = NanosegundosPorNumero(d.size(), [&] {
        for (double v : d) s2 += NumerosTexto::LeidoDoble(v);
    });
    std::printf("doble escrito y leido: LeeNumero(TextoFichero) %.1f ns, LeidoDoble %.1f ns (%s)\n", tLeeG, tLeeP,
                s1 == s2 ? "misma suma" : "SUMA DISTINTA");
}

// Every single from `desde` to `hasta` (bit patterns): the text and the value read back.
int Todos(uint64_t desde, uint64_t hasta) {
    uint64_t distintos = 0;
    std::string t;
    for (uint64_t b = desde; b <= hasta; ++b) {
        const float v = std::bit_cast<float>(static_cast<uint32_t>(b));
        char buf[48];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
        const std::string_view general(buf, static_cast<size_t>(r.ptr - buf));
        t.clear();
        NumerosTexto::AnadeSencillo(t, v);
        const double leido = LeeNumero(general), propio = NumerosTexto::LeidoSencillo(v);
        if (t != general || std::bit_cast<uint64_t>(leido) != std::bit_cast<uint64_t>(propio)) {
            if (++distintos <= 20)
                std::printf("distinto: %08llx %.*s / %s, %a / %a\n", static_cast<unsigned long long>(b),
                            static_cast<int>(general.size()), general.data(), t.c_str(), leido, propio);
        }
        if ((b & 0x0FFFFFFF) == 0x0FFFFFFF) std::printf("  hasta %08llx: %llu distintos\n",
                                                        static_cast<unsigned long long>(b),
                                                        static_cast<unsigned long long>(distintos));
    }
    std::printf("sencillos %08llx..%08llx: %llu distintos\n", static_cast<unsigned long long>(desde),
                static_cast<unsigned long long>(hasta), static_cast<unsigned long long>(distintos));
    return distintos == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "todos") {
        const uint64_t desde = argc > 2 ? std::strtoull(argv[2], nullptr, 16) : 0;
        const uint64_t hasta = argc > 3 ? std::strtoull(argv[3], nullptr, 16) : 0xFFFFFFFFull;
        return Todos(desde, hasta);
    }
    Tiempos();
    return 0;
}
