// BMP pictures as drawings: one point per pixel at (column, row), row 0 the
// bottom row, on a layer named after the pixel's value (palette index, or
// 65536·R + 256·G + B for 24 bits).
#include "cad/core/import/Importa.h"

#include "platform/base/Notificacion.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace cad {

namespace {

// Reads a little-endian number by starting at its highest byte: 36 00 in hexadecimal gives 54. The
// caller must make sure that pos + bytes lies within c.
std::uint32_t Le(const std::string& c, size_t pos, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(c[pos + static_cast<size_t>(i)]);
    return v;
}

void Aviso(const std::string& texto) {
    plataforma::Notificacion().Muestra(TITULO_QUILLAR, texto, plataforma::TipoMensaje::Aviso);
}

}  // namespace

int IMPORTA_BMP(std::string& nombre) {
    // The extension is added to the caller's own string, so the completed name is visible after
    // the call, even if the file cannot be opened.
    if (std::filesystem::path(nombre).filename().string().find('.') == std::string::npos) nombre += ".BMP";
    std::ifstream f(nombre, std::ios::binary);
    if (!f) return 0;
    return ImportaBmp({std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()}, nombre);
}

int ImportaBmp(const std::string& c, const std::string& nombre) {
    // File header (14 bytes) and an information header of at least 40.
    if (c.size() < 54 || c[0] != 'B' || c[1] != 'M') return 0;
    const std::uint32_t datos = Le(c, 10, 4), cabecera = Le(c, 14, 4);
    const int ancho = static_cast<int>(Le(c, 18, 4)), altoFichero = static_cast<int>(Le(c, 22, 4));
    const int bits = static_cast<int>(Le(c, 28, 2)), compresion = static_cast<int>(Le(c, 30, 4));
    // INT32_MIN is refused because its absolute value does not fit an int. Negative heights are
    // otherwise accepted and mark rows stored from the top.
    if (cabecera < 40 || ancho <= 0 || altoFichero == 0 || altoFichero == INT32_MIN ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24) || compresion != 0) {
        Aviso("Formato de imagen BMP no admitido: " + nombre);
        return 0;
    }
    const long long alto = VALOR_ABSOLUTO(altoFichero);
    // Each pixel becomes one point, so the pixel count is checked before any text is built; 64-bit
    // arithmetic keeps the product from overflowing.
    if (static_cast<long long>(ancho) * alto > MAXIMO_ENTIDADES) {
        Aviso("La imagen " + nombre + " tiene " + std::to_string(static_cast<long long>(ancho) * alto) +
              " puntos; un dibujo admite " + std::to_string(MAXIMO_ENTIDADES) + ".");
        return 0;
    }
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits need 9 bytes and occupy 12.
    const long long fila = (static_cast<long long>(ancho) * bits + 31) / 32 * 4;
    // This check keeps the unchecked indexing in the loops below within c.
    if (datos < 54 || static_cast<long long>(datos) + fila * alto > static_cast<long long>(c.size())) {
        Aviso("La imagen " + nombre + " es más corta de lo que dice su cabecera.");
        return 0;
    }
    TextoImportado t;
    for (long long r = 0; r < alto; ++r) {
        // Rows are stored bottom-up, or top-down when the height is negative.
        const long long y = altoFichero > 0 ? r : alto - 1 - r;
        const size_t base = datos + static_cast<size_t>(r * fila);
        for (int x = 0; x < ancho; ++x) {
            std::uint32_t v = 0;
            const size_t col = static_cast<size_t>(x);
            switch (bits) {
                // The leftmost pixel sits in the highest bit, so column 0 is shifted by 7 and
                // column 7 by 0.
                case 1: v = static_cast<unsigned char>(c[base + col / 8]) >> (7 - col % 8) & 1u; break;
                // Two pixels share a byte, the even column in the upper half.
                case 4: v = static_cast<unsigned char>(c[base + col / 2]) >> (col % 2 ? 0 : 4) & 15u; break;
                case 8: v = static_cast<unsigned char>(c[base + col]); break;
                default: v = Le(c, base + 3 * col, 3); break;  // blue, green, red: 65536·R + 256·G + B
            }
            ESCRIBE_PUNTO_DXF(t, {static_cast<double>(x), static_cast<double>(y)}, std::to_string(v));
        }
    }
    const int r = LEE_IMPORTADO(t, nombre);
    // The layers are coloured only after the text has been read in with result 1, since it is the
    // read that takes in their names.
    if (r == 1) COLOREA_CAPAS();
    return r;
}

}  // namespace cad
