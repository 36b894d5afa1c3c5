#include <gtest/gtest.h>

#include <string>

#include "model/norma/PesoCubierta.h"

namespace {

// A slope takes 1 + ⌊semiluz/a⌋ steel purlins (eaves and ridge): two at the
// least, so a spacing wider than the half span is refused, by one text on
// every road; timber purlins go one a spacing and are never refused.
TEST(PesoCubierta, DosCorreasPorFaldonOUnaNegativa)
{
    struct Caso {
        double semiluz, a;
        bool madera;
        const char* texto;  // nullptr: laid
    };
    const Caso casos[] = {
        {10, 1, false, nullptr},     // 11 purlins
        {1.2, 1.2, false, nullptr},  // exactly two: eaves and ridge
        {1, 1.2, false,
         "la separación entre correas (1.2 m) es mayor que la media luz de la nave (1 m): cada faldón necesita al "
         "menos dos correas."},
        {2.5, 3, false,
         "la separación entre correas (3 m) es mayor que la media luz de la nave (2.5 m): cada faldón necesita al "
         "menos dos correas."},
        {1, 1.2, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.semiluz << " / " << c.a << (c.madera ? " madera" : " acero"));
        EXPECT_EQ(norma::RechazoCorreasFaldon(c.semiluz, c.a, c.madera), c.texto ? std::string(c.texto) : std::string());
    }
    EXPECT_EQ(norma::CorreasPorFaldon(1.2, 1.2), 2);
    EXPECT_EQ(norma::CorreasPorFaldon(1, 1.2), 1);
}

}  // namespace
