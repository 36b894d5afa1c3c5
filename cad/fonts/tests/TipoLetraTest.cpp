/*
 * Checks how TIPO_LETRA::Asigna copies a list of values into the slot of a character code: which
 * codes it takes, how values become bytes and where a slot ends. Most tests first fill the whole
 * block with a marker byte, so that a byte Asigna should leave alone can be told from one it
 * wrote. The first value goes to byte 1 of the slot, and FIN_LISTA ends the list without being
 * stored.
 */
#include "cad/fonts/TipoLetra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace fuentes {
namespace {

std::unique_ptr<TIPO_LETRA> TablaLlenaDe(std::uint8_t marca) {
    auto t = std::make_unique<TIPO_LETRA>();
    t->Bloque().fill(marca);
    return t;
}

TEST(TipoLetra, CodesOutsideOneTo299AreRefusedAndLeaveTheTableAlone) {
    auto t = TablaLlenaDe(0x5A);
    EXPECT_EQ(t->Asigna(0, {1, 2, 0, FIN_LISTA}), 0);
    EXPECT_EQ(t->Asigna(300, {1, 2, 0, FIN_LISTA}), 0);
    EXPECT_EQ(t->Asigna(-1, {1, 2, 0, FIN_LISTA}), 0);
    EXPECT_TRUE(std::all_of(t->Bloque().begin(), t->Bloque().end(), [](std::uint8_t b) { return b == 0x5A; }));

    // 299 is the highest code accepted, and the return value 1 tells success from the 0 of a
    // refusal.
    EXPECT_EQ(t->Asigna(299, {1, 0x24, 0, FIN_LISTA}), 1);
    EXPECT_EQ(t->Byte(299, 0), 0x5A);  // byte 0 is not the store's
    EXPECT_EQ(t->Byte(299, 1), 1);
    EXPECT_EQ(t->Byte(299, 2), 0x24);
    EXPECT_EQ(t->Byte(299, 3), 0);
    EXPECT_EQ(t->Byte(299, 4), 0x5A);  // no end byte added, the rest kept
}

TEST(TipoLetra, NegativeValuesAreStoredAsTheirLowByte) {
    auto t = std::make_unique<TIPO_LETRA>();
    ASSERT_EQ(t->Asigna(1, {2, 8, -9, -10, 0, FIN_LISTA}), 1);
    // The low byte of -9 is 256 - 9 = 247 = 0xF7, and that of -10 is 0xF6.
    const std::vector<int> esperados{0x02, 0x08, 0xF7, 0xF6, 0x00};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(t->Byte(1, k + 1), esperados[static_cast<std::size_t>(k)]) << k;
    // An empty list is accepted and stores nothing.
    auto u = TablaLlenaDe(0x33);
    EXPECT_EQ(u->Asigna(5, {FIN_LISTA}), 1);
    EXPECT_EQ(u->Byte(5, 1), 0x33);
}

TEST(TipoLetra, AListOf2498BytesIsStoredWholeAndByte2499IsNeverWritten) {
    auto t = TablaLlenaDe(0x77);
    // FIN_LISTA comes on top of the 2498 values and does not count towards the limit.
    std::vector<int> lista(MAXIMO_BYTES_GLIFO, 0x10);
    lista.push_back(FIN_LISTA);
    ASSERT_EQ(t->Asigna(7, lista), 1);
    EXPECT_EQ(t->Byte(7, 1), 0x10);
    EXPECT_EQ(t->Byte(7, 2498), 0x10);
    EXPECT_EQ(t->Byte(7, 2499), 0x77);
    EXPECT_EQ(t->Byte(8, 0), 0x77);
}

TEST(TipoLetra, UnByteMasDe2498EsErrorFatalConSuTexto) {
    std::vector<int> lista(MAXIMO_BYTES_GLIFO + 1, 0x10);
    lista.push_back(FIN_LISTA);
    auto t = std::make_unique<TIPO_LETRA>();
    try {
        t->Asigna(7, lista);
        // Reached only when Asigna does not throw; the catch is written out because the text and
        // the code of the error are checked too.
        ADD_FAILURE() << "sin error";
    } catch (const ErrorFatal& e) {
        EXPECT_STREQ(e.what(), "TIPO_LETRA::Asigna  Error : 9\nCausa : Indice fuera de rango");
        EXPECT_EQ(e.codigo, 9);
    }
    // The overload for a span of bytes takes no end mark, so the length alone exceeds the limit
    // here.
    const std::vector<std::uint8_t> bytes(MAXIMO_BYTES_GLIFO + 1, 0x10);
    EXPECT_THROW(t->Asigna(7, std::span<const std::uint8_t>(bytes)), ErrorFatal);
}

}  // namespace
}  // namespace fuentes
