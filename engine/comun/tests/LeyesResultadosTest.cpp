// The records of ESFUERZOS read back: a record that is not one of its columns
// (cut short, a wrong mark, a count out of range) is refused with an error,
// never printed as lines of other values.
#include "engine/comun/LeyesResultados.h"
#include "engine/trabajo/ErrorMotor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

}  // namespace
