#include "platform/base/NumeroLlano.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace plataforma;

namespace {

// from_chars on the plain text (it takes no "+"): the value, or nothing out of range.
bool Referencia(const std::string& t, double& v) {
    const char* desde = t.data() + (t[0] == '+');
    const auto r = std::from_chars(desde, t.data() + t.size(), v);
    EXPECT_EQ(r.ptr, t.data() + t.size()) << t;
    return r.ec == std::errc();
}

}  // namespace

// Plain numbers of every length of digits, before and after the point and in
// the exponent, followed by any byte that cannot go on the number and then any
// bytes at all: read to their end, bit for bit as from_chars reads them; and
// a run of digits ends where the digits end, wherever it stands in the bytes.
TEST(NumeroLlano, LeeComoFromCharsSigaLoQueSiga) {
    std::mt19937_64 g(7);
    const std::string kFinales = ",\r\n \t\"x/:;\x1A\x7F\x80\xFA\xFF";
    auto cifras = [&](int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += static_cast<char>('0' + g() % 10);
        return s;
    };
    std::vector<std::string> textos{"0", "-0", "7", "-5.961195e-19", "-0.0003387172", "12345678", "123456789",
                                    "1234567890123456789", "9007199254740993", "0.00000001", "99999999.99999999",
                                    "1e22", "1e23", "+3.5E+07", "4.9e-324", "1e-400", "1e400"};
    for (int i = 0; i < 100000; ++i) {
        std::string t = (g() % 3 == 0) ? "-" : (g() % 5 == 0) ? "+" : "";
        t += cifras(1 + static_cast<int>(g() % 20));
        if (g() % 4 != 0) t += "." + cifras(1 + static_cast<int>(g() % 20));
        if (g() % 3 == 0) {
            t += (g() % 2) ? "e" : "E";
            if (g() % 2) t += (g() % 2) ? "-" : "+";
            t += cifras(1 + static_cast<int>(g() % 3));
        }
        textos.push_back(t);
    }
    for (const std::string& t : textos) {
        double esperado = 0;
        const bool enRango = Referencia(t, esperado);
        // Nothing after it, then a byte that ends it and 0 to 16 bytes of anything.
        for (int resto = -1; resto <= 16; resto += 1 + static_cast<int>(g() % 6)) {
            std::string b = t;
            if (resto >= 0) {
                b += kFinales[g() % kFinales.size()];
                for (int k = 0; k < resto; ++k) b += static_cast<char>(g());
            }
            double v = -1;
            const char* fin = LeeNumeroLlano(b.data(), b.data() + b.size(), v);
            if (!enRango) {
                EXPECT_EQ(fin, nullptr) << t;
                continue;
            }
            ASSERT_EQ(fin, b.data() + t.size()) << t;
            ASSERT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(esperado)) << t;
        }
    }
    // The digits alone, at every place of a buffer: each run read whole, to its end.
    const std::string bytes = "12345678901234567x90123456789012345678901234567890\xFA" "123";
    for (size_t a = 0; a < bytes.size(); ++a) {
        std::uint64_t m = 0;
        const char* fin = detalle::Cifras(bytes.data() + a, bytes.data() + bytes.size(), m);
        size_t z = a;
        std::uint64_t esperado = 0;
        while (z < bytes.size() && bytes[z] >= '0' && bytes[z] <= '9') esperado = esperado * 10 + (bytes[z++] - '0');
        EXPECT_EQ(fin, bytes.data() + z) << a;
        EXPECT_EQ(m, esperado) << a;  // past 19 digits both wrap alike
    }
}
