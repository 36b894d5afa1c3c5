#include "engine/comun/LeyesResultados.h"

#include "engine/trabajo/ErrorMotor.h"
#include "engine/trabajo/ImpresionNumeros.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>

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

// Numbers in the engine's print form, a blank after each; the decimal mark is
// always the point, so that the results file reads alike everywhere. The
// printer may write past a number's end: each field keeps a whole number's room.
constexpr size_t kCampo = ImpresionNumeros::kLargoImpresion + 2;

char* Numero(char* p, float v) {
    p = ImpresionNumeros::ImprimeImpresion(p, v);
    *p++ = ' ';
    return p;
}

// The field ";v " of a station value, each printed once while the table holds
// it (ImpresionNumeros::TablaSencillos). The laws repeat few values: with the
// laws of one value copied 21 times and the lines going out in blocks, printing
// the EA-95 hall's laws takes 36 M instructions (6 % of its run) against 123 M
// number by number, each value printed anew unless it had the bits of the one before.
using Campos = ImpresionNumeros::TablaSencillos;

// For the B laws from i: the bits by which each law's stations differ from
// its station 0, or 0 where all 21 are alike. B laws at once along the rows,
// as the values lie in memory: with B = 8 the compiler compares them a vector
// at a time: law by law, the EA-95 hall's run took 13.7 M instructions more of
// its 0.478 G (2.9 %).
template <size_t B> void Diferencias(const Leyes& leyes, size_t i, uint32_t* distinto) {
    uint32_t d[B] = {};
    const float* const primera = leyes.v + i;
    for (int k = 1; k < kEstacionesLey; ++k) {
        const float* const fila = primera + static_cast<size_t>(k) * leyes.paso;
        for (size_t l = 0; l < B; ++l) d[l] |= std::bit_cast<uint32_t>(fila[l]) ^ std::bit_cast<uint32_t>(primera[l]);
    }
    std::memcpy(distinto, d, sizeof d);
}

}  // namespace

void AnadeRegistro(std::string& bytes, int16_t barra, int columnas, Leyes leyes) {
    if (columnas < 0 || columnas > kColumnasMaximas) throw ErrorMotor("LeyesResultados", CodigoError::FueraDeRango, 0, barra);
    // Which laws keep one value: the laws nonzero in `distinto` do not.
    const size_t n = static_cast<size_t>(columnas) * kComponentesLey;
    std::array<uint32_t, kColumnasMaximas * kComponentesLey> distinto;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) Diferencias<8>(leyes, i, distinto.data() + i);
    for (; i < n; ++i) Diferencias<1>(leyes, i, distinto.data() + i);
    size_t largo = 0;
    for (size_t i = 0; i < n; ++i) largo += distinto[i] == 0 ? 1 + 4 : 1 + 4 * kEstacionesLey;
    const size_t inicio = bytes.size();
    bytes.resize(inicio + kCabecera + largo);
    char* const cabecera = bytes.data() + inicio;
    PonEntero16(cabecera, barra);
    PonEntero16(cabecera + 2, static_cast<int16_t>(columnas));
    PonBits(cabecera + 4, static_cast<uint32_t>(largo));
    char* p = cabecera + kCabecera;
    for (size_t i = 0; i < n; ++i) {
        const float* const ley = leyes.v + i;
        if (distinto[i] == 0) {
            *p++ = 1;
            PonBits(p, std::bit_cast<uint32_t>(ley[0]));
            p += 4;
        } else {
            *p++ = 0;
            for (int k = 0; k < kEstacionesLey; ++k, p += 4)
                PonBits(p, std::bit_cast<uint32_t>(ley[static_cast<size_t>(k) * leyes.paso]));
        }
    }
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
    std::string registro;
    AnadeRegistro(registro, barra, columnas, leyes);
    ImprimeLineas(texto, prefijo, barra, columnas, std::string_view(registro).substr(kCabecera));
}

ImpresoraLeyes::ImpresoraLeyes() : tabla_(Campos::Crea(ImpresionNumeros::FormaSencillo::Impresion, ";", " ")) {}
ImpresoraLeyes::~ImpresoraLeyes() = default;

void ImprimeLineas(std::string& texto, std::string_view prefijo, int16_t barra, int columnas, std::string_view cuerpo) {
    ImpresoraLeyes().Lineas(texto, prefijo, barra, columnas, cuerpo);
}

void ImpresoraLeyes::Lineas(std::string& texto, std::string_view prefijo, int16_t barra, int columnas,
                            std::string_view cuerpo) {
    const auto falla = [barra] { throw ErrorMotor("LeyesResultados", CodigoError::RegistroErroneo, 0, barra); };
    if (columnas < 0 || columnas > kColumnasMaximas) falla();
    if (prefijo.size() > kPrefijoMaximo) throw ErrorMotor("LeyesResultados", CodigoError::FueraDeRango, 0, barra);
    Campos& campos = *tabla_;
    // A line: its start (the prefix, "bar " and ";column "), ";component ", then ";value " at each station and CR LF. The start, at most
    // kInicio bytes, is made once a column and moves as one block.
    constexpr size_t kInicio = 64;
    char inicio[kPrefijoMaximo + 2 * kCampo];
    std::memcpy(inicio, prefijo.data(), prefijo.size());
    char* const columnaEn = Numero(inicio + prefijo.size(), barra);  // a bar has at most 7 bytes: "-32768 "
    static_assert(kPrefijoMaximo + 7 + sizeof(Campos::Texto::texto) <= kInicio);
    // The lines go to the text in blocks of several.
    constexpr size_t kLinea = kInicio + 4 + kEstacionesLey * sizeof(Campos::Texto::texto) + 2;
    char bloque[4096];
    char* p = bloque;
    const char* q = cuerpo.data();
    const char* const fin = q + cuerpo.size();
    for (int j = 0; j < columnas; ++j) {
        const Campos::Texto& columna = campos.De(std::bit_cast<uint32_t>(static_cast<float>(j + 1)));
        std::memcpy(columnaEn, columna.texto, sizeof columna.texto);
        const auto largoInicio = static_cast<size_t>(columnaEn - inicio) + columna.largo;
        for (int m = 0; m < kComponentesLey; ++m) {
            if (static_cast<size_t>(bloque + sizeof bloque - p) < kLinea) {
                texto.append(bloque, static_cast<size_t>(p - bloque));
                p = bloque;
            }
            std::memcpy(p, inicio, kInicio);
            p += largoInicio;
            // ";component " with the component in the print form (one digit).
            static_assert(kComponentesLey <= 10);
            p[0] = ';', p[1] = ' ', p[2] = static_cast<char>('0' + m), p[3] = ' ';
            p += 4;
            if (q == fin || static_cast<unsigned char>(*q) > 1) falla();
            const bool igual = *q++ == 1;
            if (static_cast<size_t>(fin - q) < (igual ? 4 : 4 * kEstacionesLey)) falla();
            if (igual) {
                // One value at every station: its field 21 times (from a copy,
                // which the writes into the line cannot change).
                const Campos::Texto c = campos.De(Bits(q));
                q += 4;
                for (int k = 0; k < kEstacionesLey; ++k, p += c.largo) std::memcpy(p, c.texto, sizeof c.texto);
            } else {
                for (int k = 0; k < kEstacionesLey; ++k, q += 4) {
                    const Campos::Texto& c = campos.De(Bits(q));
                    std::memcpy(p, c.texto, sizeof c.texto);
                    p += c.largo;
                }
            }
            *p++ = '\r';
            *p++ = '\n';
        }
    }
    if (q != fin) falla();
    texto.append(bloque, static_cast<size_t>(p - bloque));
}

}  // namespace motor::LeyesResultados
