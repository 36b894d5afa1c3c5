/*
 * Checks the code page 1252 text helpers: letter case in conversion and comparison, then the way
 * to UTF-8 and back.
 */
#include "platform/base/Texto1252.h"

#include <gtest/gtest.h>

using namespace plataforma;

TEST(Texto1252, CaseFoldingCoversTheCodePageLetters) {
    // ß and ÷ must come back unchanged: ÷ (0xF7) lies 0x20 above × (0xD7), just as ñ lies above Ñ,
    // yet it is no letter.
    struct Caso { const char* min; const char* may; } casos[] = {
        {"año", "AÑO"}, {"cálculo", "CÁLCULO"}, {"šœžÿ", "ŠŒŽŸ"}, {"ß÷", "ß÷"}, {"abc123", "ABC123"}};
    for (auto& c : casos) {
        EXPECT_EQ(AMayusculas(c.min), c.may) << c.min;
        EXPECT_TRUE(IgualSinCaso(c.min, c.may)) << c.min;
    }
    EXPECT_EQ(AMinusculas("ÁÉÍÓÚÑ"), "áéíóúñ");
    EXPECT_LT(ComparaSinCaso("abc", "ABD"), 0);
    EXPECT_GT(ComparaSinCaso("abcd", "ABC"), 0);
}

TEST(Texto1252, Utf8RoundTripAndBytesThatAreNotLatin1) {
    std::string cp = "Línea € “x” —";
    ASSERT_EQ(cp.size(), 13u);  // one byte per character
    EXPECT_EQ(static_cast<unsigned char>(cp[6]), 0x80);   // € is 0x80 in code page 1252
    EXPECT_EQ(static_cast<unsigned char>(cp[10]), 0x94);  // ” is 0x94, not U+0094
    const std::string u8 = reinterpret_cast<const char*>(u8"Línea € “x” —");
    EXPECT_EQ(AUtf8(cp), u8);
    EXPECT_EQ(DeUtf8(u8), cp);
    // Two characters of three bytes each, neither in the code page: one "?" per character, not per
    // byte.
    EXPECT_EQ(DeUtf8("\xE6\x97\xA5\xE6\x9C\xAC"), "??");
}
