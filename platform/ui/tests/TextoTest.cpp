#include "platform/ui/Texto.h"

#include <gtest/gtest.h>

namespace {

using plataforma::AQString;
using plataforma::DeQString;

// Sources are compiled to code page 1252; UTF-16 literals keep the true characters.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// The block 0x80..0x9F against the code page's published chart; the five
// unassigned bytes stand for themselves.
TEST(Texto, BloqueAltoSegunLaTablaDeLaPaginaDeCodigos) {
    const char16_t esperado[32] = {
        u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x8D, u'Ž', 0x8F,
        0x90, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x9D, u'ž', u'Ÿ'};
    for (int b = 0x80; b < 0xA0; ++b) {
        const QString q = AQString(Byte(b));
        ASSERT_EQ(q.size(), 1);
        EXPECT_EQ(q[0].unicode(), esperado[b - 0x80]) << "byte " << b;
    }
    EXPECT_EQ(AQString(Byte(0x80)), U(u"€"));
    EXPECT_EQ(AQString(Byte(0x9F)), U(u"Ÿ"));
}

TEST(Texto, AsciiYLatin1PasanTalCual) {
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80 && b < 0xA0) continue;
        EXPECT_EQ(AQString(Byte(b))[0].unicode(), b) << "byte " << b;
    }
}

TEST(Texto, LosDoscientosCincuentaYSeisBytesVanYVuelven) {
    std::string todos;
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    const QString q = AQString(todos);
    ASSERT_EQ(q.size(), 256);  // the NUL byte is a character like any other
    EXPECT_EQ(DeQString(q), todos);
}

TEST(Texto, FueraDeLaPaginaDeCodigosEsInterrogacion) {
    struct Caso {
        QString entrada;
        std::string esperado;
    };
    const Caso casos[] = {
        {U(u"Año 2€ – “ñ”"), "A\xF1o 2\x80 \x96 \x93\xF1\x94"},
        {U(u"Ωπ"), "??"},                             // Greek: outside the code page
        {U(u"a😀b"), "a?b"},                          // a surrogate pair is one character
        {QString(QChar(0xD800)) + QChar('x'), "?x"},                  // a lone surrogate
        {QString(QChar(0x0100)), "?"},                               // just above Latin-1
        {QString(QChar(0x0081)), "\x81"},                             // unassigned byte, back to itself
    };
    for (const auto& c : casos) EXPECT_EQ(DeQString(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(Texto, LiteralesAcentuadosDelPrograma) {
    // Literals in the sources are code page 1252 bytes; the user must read them right.
    EXPECT_EQ(AQString("Hipótesis nº 3: ¿Guardar?"), U(u"Hipótesis nº 3: ¿Guardar?"));
    EXPECT_EQ(DeQString(U(u"Combinación")), std::string("Combinación"));
}

}  // namespace
