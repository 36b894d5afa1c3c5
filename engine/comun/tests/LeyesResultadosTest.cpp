// The records of ESFUERZOS read back: a record that is not one of its columns
// (cut short, a wrong mark, a count out of range) is refused with an error,
// never printed as lines of other values.
#include "engine/comun/LeyesResultados.h"
#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/ImpresionNumeros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace motor;
namespace L = LeyesResultados;

// Two columns: column 0 a law that varies, column 1 laws of one value each.
std::string Registro() {
    std::vector<float> v(L::kEstacionesLey * 2 * L::kComponentesLey);
    for (int k = 0; k < L::kEstacionesLey; ++k)
        for (int m = 0; m < L::kComponentesLey; ++m) {
            v[(k * 2 + 0) * L::kComponentesLey + m] = 0.5f * k - m;
            v[(k * 2 + 1) * L::kComponentesLey + m] = 3.0f * m;
        }
    std::string r;
    L::AnadeRegistro(r, 4, 2, {v.data(), 2 * L::kComponentesLey});
    return r;
}

TEST(LeyesResultados, RegistroLeidoComoSeEscribio) {
    const std::string r = Registro();
    int16_t barra = 0;
    int columnas = 0;
    uint32_t largo = 0;
    ASSERT_TRUE(L::LeeCabecera(r, barra, columnas, largo));
    EXPECT_EQ(barra, 4);
    EXPECT_EQ(columnas, 2);
    // Six varying laws of 21 values and six of one value, each with its mark.
    EXPECT_EQ(largo, 6u * (1 + 4 * 21) + 6u * (1 + 4));
    ASSERT_EQ(r.size(), L::kCabecera + largo);
    std::string texto;
    L::ImprimeLineas(texto, "X;", barra, columnas, std::string_view(r).substr(L::kCabecera));
    EXPECT_EQ(texto.substr(0, 27), "X; 4 ; 1 ; 0 ; 0 ; .5 ; 1 ;");
    EXPECT_NE(texto.find("X; 4 ; 1 ; 5 ;-5 ;-4.5 ;-4 ;"), std::string::npos) << texto;
    EXPECT_NE(texto.find("X; 4 ; 2 ; 5 ; 15 ; 15 ; 15 ;"), std::string::npos) << texto;
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 12);
}

TEST(LeyesResultados, RegistroDanadoRechazado) {
    const std::string bueno = Registro();
    const std::string cuerpo = bueno.substr(L::kCabecera);
    struct Caso {
        const char* nombre;
        std::function<void(std::string&)> dana;
    };
    const Caso casos[] = {
        {"cortado", [](std::string& b) { b.pop_back(); }},
        {"sobra", [](std::string& b) { b += '\0'; }},
        {"marca", [](std::string& b) { b[0] = 2; }},
        {"marca de 21 valores donde hay uno", [](std::string& b) { b[b.size() - 5] = 0; }},
    };
    for (const Caso& c : casos) {
        std::string b = cuerpo;
        c.dana(b);
        std::string texto;
        EXPECT_THROW(L::ImprimeLineas(texto, "", 4, 2, b), ErrorMotor) << c.nombre;
    }
    // Counts no record can have.
    int16_t barra = 0;
    int columnas = 0;
    uint32_t largo = 0;
    std::string b = bueno;
    b[2] = 44;  // columns past load cases 0 to 40 and the two end-force columns
    EXPECT_FALSE(L::LeeCabecera(b, barra, columnas, largo));
    b = bueno;
    b[7] = 1;  // 16 MB after the header of two columns
    EXPECT_FALSE(L::LeeCabecera(b, barra, columnas, largo));
    EXPECT_FALSE(L::LeeCabecera(bueno.substr(0, 5), barra, columnas, largo));
}

// The lines of a bar as they read number by number: the prefix, then "bar",
// "column", "component" and the 21 station values, each in the print form
// with a blank after it, ";" between fields, CR LF at the end.
std::string UnoAUno(std::string_view prefijo, int16_t barra, int columnas, const std::vector<float>& v) {
    std::string t;
    char b[ImpresionNumeros::kLargoImpresion + 2];
    const auto numero = [&](float x) { t.append(b, ImpresionNumeros::ImprimeImpresion(b, x)).push_back(' '); };
    for (int j = 0; j < columnas; ++j)
        for (int m = 0; m < L::kComponentesLey; ++m) {
            t += prefijo;
            numero(barra);
            t += ';';
            numero(static_cast<float>(j + 1));
            t += ';';
            numero(static_cast<float>(m));
            for (int k = 0; k < L::kEstacionesLey; ++k) {
                t += ';';
                numero(v[(static_cast<size_t>(k) * columnas + j) * L::kComponentesLey + m]);
            }
            t += "\r\n";
        }
    return t;
}

// Each value's text is made once and its bytes copied where it repeats, and a
// law of one value is kept as that value once: the lines stay those printed
// number by number, bar after bar in one text, where values repeat within a
// law, across laws and across bars, where they differ from the one before only
// in the last bit or in the sign of 0, for NaN of other bits, infinities and
// the longest texts, with more distinct values than the texts kept at once,
// and with the longest prefix, bar and column count.
TEST(LeyesResultados, LineasComoImpresasUnoAUno) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float especiales[] = {0.0f, -0.0f, 1.5f, std::nextafter(1.5f, 2.0f), nan, -nan,
                                std::bit_cast<float>(0x7FC00001u), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), -1.234567e-38f, -3.4028235e38f,
                                std::numeric_limits<float>::denorm_min(), 1e-4f, 9.999999e-5f, 9999999.0f, 1e7f};
    struct Caso {
        const char* nombre;
        std::string prefijo;
        int16_t barra;
        int columnas;
        std::function<float(int k, int j, int m)> valor;
        int constantes;  // laws of one value
    };
    const Caso casos[] = {
        // 43 · 6 · 21 distinct values, all with 13 characters: more than the
        // texts kept, and the longest lines.
        {"distintos", "ESFUERZOBARRA;", 7, L::kColumnasMaximas,
         [](int k, int j, int m) { return -1.234567e-30f * static_cast<float>(1 + k + 21 * (m + 6 * j)); }, 0},
        // The same values in another order, after them: texts taken again, and texts made again.
        {"distintos al reves", "ESFUERZOBARRA;", 8, L::kColumnasMaximas,
         [](int k, int j, int m) { return -1.234567e-30f * static_cast<float>(1 + (20 - k) + 21 * (m + 6 * (42 - j))); }, 0},
        // Even laws of one value; odd ones the same but for station 20, a
        // last bit away, −0 against +0, or a NaN of other bits. Three columns: 18 laws, not a
        // multiple of the laws compared at once.
        {"ultima estacion", "X;", -1, 3,
         [&](int k, int j, int m) {
             const int i = 6 * j + m;
             const float v = especiales[static_cast<size_t>(i) % std::size(especiales)];
             if (i % 2 == 0 || k < 20) return v;
             if (std::isnan(v)) return std::bit_cast<float>(std::bit_cast<uint32_t>(v) ^ 1u);
             return v == 0 ? -v : std::nextafter(v, 0.0f);
         },
         9},
        // Runs of specials across stations, laws and columns.
        {"especiales", std::string(32, 'P'), -32768, L::kColumnasMaximas,
         [&](int k, int j, int m) {
             return m == 3 ? 0.0f : especiales[static_cast<size_t>((k / 3 + 5 * j + m) % std::size(especiales))];
         },
         L::kColumnasMaximas},
    };
    std::string texto, esperado, registros;
    for (const Caso& c : casos) {
        std::vector<float> v(static_cast<size_t>(L::kEstacionesLey) * c.columnas * L::kComponentesLey);
        for (int k = 0; k < L::kEstacionesLey; ++k)
            for (int j = 0; j < c.columnas; ++j)
                for (int m = 0; m < L::kComponentesLey; ++m)
                    v[(static_cast<size_t>(k) * c.columnas + j) * L::kComponentesLey + m] = c.valor(k, j, m);
        std::string r;
        L::AnadeRegistro(r, c.barra, c.columnas, {v.data(), static_cast<size_t>(c.columnas) * L::kComponentesLey});
        int16_t barra = 0;
        int columnas = 0;
        uint32_t largo = 0;
        ASSERT_TRUE(L::LeeCabecera(r, barra, columnas, largo)) << c.nombre;
        EXPECT_EQ(barra, c.barra) << c.nombre;
        const int leyes = c.columnas * L::kComponentesLey;
        EXPECT_EQ(largo, static_cast<uint32_t>(c.constantes * (1 + 4) + (leyes - c.constantes) * (1 + 4 * 21))) << c.nombre;
        const std::string lineas = UnoAUno(c.prefijo, c.barra, c.columnas, v);
        std::string solo;
        L::ImprimeLineas(solo, c.prefijo, barra, columnas, std::string_view(r).substr(L::kCabecera));
        EXPECT_EQ(solo, lineas) << c.nombre;
        L::ImprimeLineas(texto, c.prefijo, barra, columnas, std::string_view(r).substr(L::kCabecera));
        esperado += lineas;
    }
    EXPECT_EQ(texto, esperado);
}

}  // namespace
