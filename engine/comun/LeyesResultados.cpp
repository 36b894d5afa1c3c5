#include "engine/comun/LeyesResultados.h"

#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/ImpresionNumeros.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace motor::LeyesResultados {

namespace {

constexpr size_t kPrefijoMaximo = 32;

void PonEntero16(char* p, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<char>(u & 0xFF);
    p[1] = static_cast<char>(u >> 8);
}

int16_t Entero16(const char* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(p[0]) |
                                                      (static_cast<unsigned char>(p[1]) << 8)));
}

void PonBits(char* p, uint32_t u) {
    for (int b = 0; b < 4; ++b) p[b] = static_cast<char>((u >> (8 * b)) & 0xFF);
}

uint32_t Bits(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

// `linea(j, m, v)` puts the 21 station values of column j, component m in v.
template <class Linea> void Imprime(std::string& texto, std::string_view prefijo, int16_t barra, int columnas, Linea linea21) {
    if (prefijo.size() > kPrefijoMaximo) throw ErrorMotor("LeyesResultados", CodigoError::FueraDeRango, 0, barra);
    // Numbers in the engine's print form, a blank after each; the decimal mark
    // is always the point, so that the results file reads alike everywhere.
    // A line is made in a buffer and appended at once; the bar and the column
    // at its start are printed once (the printer may write past a number's end,
    // so each field keeps a whole number's room).
    constexpr size_t kCampo = ImpresionNumeros::kLargoImpresion + 2;
    const auto numero = [](char* p, float v) {
        p = ImpresionNumeros::ImprimeImpresion(p, v);
        *p++ = ' ';
        return p;
    };
    char deBarra[kCampo], deColumna[2 * kCampo], linea[kPrefijoMaximo + (3 + kEstacionesLey) * kCampo + 2];
    // A law is often the same value from station to station and line to line
    // (the out-of-plane components of a plane frame, a load case without
    // loads on the bar): a value with the bits of the last one printed takes
    // its text again.
    constexpr size_t kCorto = 16;
    static_assert(kCorto <= kCampo);
    const auto copia = [](char* a, const char* de, size_t n) {
        if (n <= kCorto) std::memcpy(a, de, kCorto);
        else std::memcpy(a, de, n);
    };
    char ultimo[kCampo];
    size_t largoUltimo = 0;
    uint32_t bitsUltimo = 0;
    char* p = numero(deBarra, barra);
    *p++ = ';';
    const size_t largoBarra = static_cast<size_t>(p - deBarra);
    if (!prefijo.empty()) std::memcpy(linea, prefijo.data(), prefijo.size());
    for (int j = 0; j < columnas; ++j) {
        // "bar;column;" once a column.
        std::memcpy(deColumna, deBarra, largoBarra);
        p = numero(deColumna + largoBarra, static_cast<float>(j + 1));
        *p++ = ';';
        const size_t largoColumna = static_cast<size_t>(p - deColumna);
        for (int m = 0; m < kComponentesLey; ++m) {
            float valores[kEstacionesLey];
            linea21(j, m, valores);
            p = linea + prefijo.size();
            copia(p, deColumna, largoColumna);
            p += largoColumna;
            // The component in the print form (one digit), a blank after it.
            static_assert(kComponentesLey <= 10);
            p[0] = ' ', p[1] = static_cast<char>('0' + m), p[2] = ' ';
            p += 3;
            for (int k = 0; k < kEstacionesLey; ++k) {
                *p++ = ';';
                const float v = valores[k];
                const uint32_t bits = std::bit_cast<uint32_t>(v);
                // A short text moves as one block of kCorto bytes: every field has a number's room.
                if (largoUltimo != 0 && bits == bitsUltimo) {
                    copia(p, ultimo, largoUltimo);
                    p += largoUltimo;
                } else {
                    char* const inicio = p;
                    p = numero(p, v);
                    largoUltimo = static_cast<size_t>(p - inicio);
                    copia(ultimo, inicio, largoUltimo);
                    bitsUltimo = bits;
                }
            }
            *p++ = '\r';
            *p++ = '\n';
            texto.append(linea, static_cast<size_t>(p - linea));
        }
    }
}

}  // namespace

void AnadeRegistro(std::string& bytes, int16_t barra, int columnas, Leyes leyes) {
    if (columnas < 0 || columnas > kColumnasMaximas) throw ErrorMotor("LeyesResultados", CodigoError::FueraDeRango, 0, barra);
    const size_t inicio = bytes.size();
    bytes.resize(inicio + kCabecera + LargoMaximo(columnas));
    char* const cabecera = bytes.data() + inicio;
    char* p = cabecera + kCabecera;
    for (int j = 0; j < columnas; ++j)
        for (int m = 0; m < kComponentesLey; ++m) {
            const uint32_t primero = std::bit_cast<uint32_t>(leyes(0, j, m));
            bool igual = true;
            for (int k = 1; k < kEstacionesLey && igual; ++k) igual = std::bit_cast<uint32_t>(leyes(k, j, m)) == primero;
            *p++ = igual ? 1 : 0;
            for (int k = 0; k < (igual ? 1 : kEstacionesLey); ++k, p += 4) PonBits(p, std::bit_cast<uint32_t>(leyes(k, j, m)));
        }
    const auto largo = static_cast<uint32_t>(p - cabecera - kCabecera);
    PonEntero16(cabecera, barra);
    PonEntero16(cabecera + 2, static_cast<int16_t>(columnas));
    PonBits(cabecera + 4, largo);
    bytes.resize(inicio + kCabecera + largo);
}

bool LeeCabecera(std::string_view bytes, int16_t& barra, int& columnas, uint32_t& largo) {
    if (bytes.size() < kCabecera) return false;
    barra = Entero16(bytes.data());
    columnas = Entero16(bytes.data() + 2);
    largo = Bits(bytes.data() + 4);
    return columnas >= 0 && columnas <= kColumnasMaximas && largo <= LargoMaximo(columnas) &&
           largo >= static_cast<size_t>(columnas) * kComponentesLey * 5;
}

void ImprimeLineas(std::string& texto, std::string_view prefijo, int16_t barra, int columnas, Leyes leyes) {
    Imprime(texto, prefijo, barra, columnas, [&](int j, int m, float* v) {
        for (int k = 0; k < kEstacionesLey; ++k) v[k] = leyes(k, j, m);
    });
}

void ImprimeLineas(std::string& texto, std::string_view prefijo, int16_t barra, int columnas, std::string_view cuerpo) {
    if (columnas < 0 || columnas > kColumnasMaximas) throw ErrorMotor("LeyesResultados", CodigoError::RegistroErroneo, 0, barra);
    size_t pos = 0;
    const auto falla = [barra] { throw ErrorMotor("LeyesResultados", CodigoError::RegistroErroneo, 0, barra); };
    Imprime(texto, prefijo, barra, columnas, [&](int, int, float* v) {
        if (pos >= cuerpo.size() || static_cast<unsigned char>(cuerpo[pos]) > 1) falla();
        const bool igual = cuerpo[pos++] == 1;
        const size_t n = igual ? 1 : kEstacionesLey;
        if (cuerpo.size() - pos < 4 * n) falla();
        for (size_t k = 0; k < n; ++k, pos += 4) v[k] = std::bit_cast<float>(Bits(cuerpo.data() + pos));
        if (igual) std::fill(v + 1, v + kEstacionesLey, v[0]);
    });
    if (pos != cuerpo.size()) falla();
}

}  // namespace motor::LeyesResultados
