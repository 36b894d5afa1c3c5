// The analysis's number printer and read-back values give exactly what the
// general text writer and reader give: the same bytes, the same bits.
#include "engine/analysis/plane/NumerosTexto.h"
#include "engine/shell/TextoTrabajo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace motor;

namespace {

using Lim = std::numeric_limits<float>;
using LimD = std::numeric_limits<double>;

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// The cases where a printer goes wrong first: zeros, the switch to exponent
// form at 1e-5 and 1e7, rounding that carries into a new digit (9999999.5,
// 0.99999995), ties that go to the even digit, the ends of the range.
std::vector<float> SencillosDificiles() {
    std::vector<float> v{0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.0125f, 1.5e-5f, -2.5e-5f, 1e-4f, 9.999999e-5f,
                         0.00010000001f, 1e-5f, 123456.7f, 1234567.0f, 9999999.0f, 9999999.5f, 1e7f, 1.0000001e7f,
                         0.99999995f, 0.099999994f, 8388608.5f, 8388609.5f, 16777215.0f, 3.1415927f, 1e-11f, 1e-12f,
                         Lim::max(), Lim::min(), Lim::denorm_min(), -Lim::denorm_min(), Lim::infinity(),
                         -Lim::infinity(), Lim::quiet_NaN(), 1e38f, 1e-38f, 4.5e-44f};
    for (float x = 1e-12f; x < 1e9f; x *= 10) v.push_back(x), v.push_back(std::nextafter(x, 0.0f)),
                                               v.push_back(std::nextafter(x, 1e30f));
    return v;
}

}  // namespace

TEST(NumerosTexto, SencillosImpresosComoElEscritorGeneral) {
    std::vector<float> casos = SencillosDificiles();
    // And a stride through every bit pattern (all exponents, both signs).
    for (uint64_t b = 0; b <= 0xFFFFFFFFull; b += 4099) casos.push_back(std::bit_cast<float>(static_cast<uint32_t>(b)));
    size_t distintos = 0;
    for (float v : casos) {
        std::string t;
        NumerosTexto::AnadeSencillo(t, v);
        const std::string general = TextoFichero(v);
        const double leido = LeeNumero(general), propio = NumerosTexto::LeidoSencillo(v);
        if (t != general || Bits(leido) != Bits(propio)) {
            if (++distintos < 10)
                ADD_FAILURE() << std::hexfloat << v << ": \"" << t << "\" / \"" << general << "\", " << propio << " / "
                              << leido;
        }
    }
    EXPECT_EQ(distintos, 0u) << "de " << casos.size();
}

TEST(NumerosTexto, DoblesImpresosYLeidosComoSuTexto) {
    std::vector<double> casos{0.0, -0.0, 1.0, 0.1, -0.1, 1e-13, 1e15, 1e16, 123456789012345.5, 123456789012346.5,
                              1234567890123455.0, 0.30000000000000004, 5e-324, LimD::max(), -LimD::max(),
                              LimD::min(), LimD::infinity(), -LimD::infinity(), LimD::quiet_NaN(), 1e300, 1e-300,
                              999999999999999.5, 999999999999999.4, 99999999999999.95, 1e14, 1e-4, 0.99999999999999994,
                              std::nextafter(1e-4, 0.0), std::nextafter(1e15, 0.0), 120.00000000000001, 3.0000000000000004};
    // Node coordinates with their displacements, translations, and random bit patterns of every exponent.
    std::mt19937_64 g(23);
    std::uniform_real_distribution<double> coordenada(-200.0, 200.0), flecha(-0.05, 0.05);
    for (int i = 0; i < 100000; ++i) {
        casos.push_back(coordenada(g) + static_cast<float>(flecha(g)));
        casos.push_back(std::fabs(flecha(g)));
        casos.push_back(std::bit_cast<double>(g()));
    }
    // Halves at the 16th digit: ties that go to the even 15th digit.
    for (int i = 0; i < 1000; ++i) casos.push_back(std::floor(std::fabs(coordenada(g)) * 1e12) + 0.5);
    size_t distintos = 0;
    for (double v : casos) {
        const std::string general = TextoFichero(v);
        char buf[NumerosTexto::kLargoDoble];
        const std::string texto(buf, NumerosTexto::ImprimeDoble(buf, v));
        const double leido = LeeNumero(general), propio = NumerosTexto::LeidoDoble(v);
        if ((texto != general || Bits(leido) != Bits(propio)) && ++distintos < 10)
            ADD_FAILURE() << std::hexfloat << v << ": \"" << texto << "\" / \"" << general << "\", " << propio << " / "
                          << leido;
    }
    EXPECT_EQ(distintos, 0u) << "de " << casos.size();
}
