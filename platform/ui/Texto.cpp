#include "platform/ui/Texto.h"

#include "platform/base/Texto1252.h"

#include <array>

namespace plataforma {

namespace {

// Built once from the code page's own table (platform/base), so that both
// directions and every layer agree on one mapping.
const std::array<char16_t, 256>& Tabla() {
    static const std::array<char16_t, 256> tabla = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = static_cast<char16_t>(CodigoUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    return tabla;
}

char ByteDe(char16_t u) {
    // Below 0x80 and from 0xA0 to 0xFF the code page is Latin-1; only the
    // block 0x80..0x9F holds other characters.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    const auto& t = Tabla();
    for (int b = 0x80; b < 0xA0; ++b)
        if (t[b] == u) return static_cast<char>(b);
    return '?';
}

}  // namespace

QString AQString(const std::string& cp1252) {
    const auto& t = Tabla();
    QString r(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    QChar* destino = r.data();
    for (unsigned char c : cp1252) *destino++ = QChar(t[c]);
    return r;
}

std::string DeQString(const QString& texto) {
    std::string r;
    r.reserve(static_cast<size_t>(texto.size()));
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char16_t u = texto[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode())) {
            r += '?';
            ++i;
            continue;
        }
        r += ByteDe(u);
    }
    return r;
}

}  // namespace plataforma
