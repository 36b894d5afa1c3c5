/*
 * Converts between code page 1252 and UTF-8, changes case and compares text regardless of case.
 * Both conversions rest on the table kAlto: AUtf8 reads it forward through CodigoUnicode, and
 * DeUtf8 searches it backward through De. Case changes map one byte to one byte, so a text keeps
 * its length, and ComparaSinCaso compares the upper-case bytes. Nothing here depends on the
 * locale.
 */
#include "platform/base/Texto1252.h"

namespace plataforma {

namespace {
// Bytes 0x80..0x9F of code page 1252; the rest of the upper half is Latin-1.
constexpr char32_t kAlto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The reverse of CodigoUnicode. U+0080..U+009F must go through the table, because those bytes can
// stand for other characters: U+20AC gives 0x80, but U+0080 is not in the table and gives '?'.
unsigned char De(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] == u) return static_cast<unsigned char>(0x80 + i);
    return '?';
}
}  // namespace

char32_t CodigoUnicode(unsigned char c) { return (c >= 0x80 && c < 0xA0) ? kAlto[c - 0x80] : c; }

std::string AUtf8(std::string_view s) {
    // Sized once: a character above 127 takes two or three bytes.
    size_t n = s.size();
    for (unsigned char c : s)
        if (c >= 0x80) n += CodigoUnicode(c) < 0x800 ? 1 : 2;
    std::string r;
    r.reserve(n);
    for (unsigned char c : s) {
        char32_t u = CodigoUnicode(c);
        if (u < 0x80) {
            r += static_cast<char>(u);
        } else if (u < 0x800) {
            r += static_cast<char>(0xC0 | (u >> 6));
            r += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // No code point of the table reaches 0x10000, so three bytes are enough: 0x80 is
            // U+20AC and becomes E2 82 AC.
            r += static_cast<char>(0xE0 | (u >> 12));
            r += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return r;
}

std::string DeUtf8(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        char32_t u;
        size_t n;
        if (c < 0x80) { u = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { u = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { u = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { u = c & 0x07; n = 4; }
        else { r += '?'; ++i; continue; }
        if (i + n > s.size()) { r += '?'; break; }
        bool valido = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char d = s[i + k];
            if ((d & 0xC0) != 0x80) { valido = false; break; }
            u = (u << 6) | (d & 0x3F);
        }
        // Only the lead byte is given up, so a character right after it is still read: C3 41 gives
        // "?A".
        if (!valido) { r += '?'; ++i; continue; }
        r += static_cast<char>(De(u));
        i += n;
    }
    return r;
}

char Mayuscula(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    // Capitals lie 32 below, except that 0xF7 and 0xD7 are the signs ÷ and ×, not a pair of
    // letters.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
    // These pairs are not 32 apart: 0xFF - 32 would be 0xDF, which is ß.
    switch (u) {
        case 0x9A: return static_cast<char>(0x8A);  // š
        case 0x9C: return static_cast<char>(0x8C);  // œ
        case 0x9E: return static_cast<char>(0x8E);  // ž
        case 0xFF: return static_cast<char>(0x9F);  // ÿ
    }
    return c;
}

char Minuscula(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
    switch (u) {
        case 0x8A: return static_cast<char>(0x9A);
        case 0x8C: return static_cast<char>(0x9C);
        case 0x8E: return static_cast<char>(0x9E);
        case 0x9F: return static_cast<char>(0xFF);
    }
    return c;
}

std::string AMayusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = Mayuscula(c);
    return r;
}

std::string AMinusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = Minuscula(c);
    return r;
}

int ComparaSinCaso(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned bytes make the order the same whether char is signed or not. It is byte order,
        // not alphabetical: Ñ (0xD1) comes after Z.
        unsigned char x = static_cast<unsigned char>(Mayuscula(a[i]));
        unsigned char y = static_cast<unsigned char>(Mayuscula(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // With equal beginnings the shorter text comes first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace plataforma
