// The glyphs of the built-in fonts, written at build time by the font
// generator (data/generador/GeneraFuentes) from public stroke glyphs.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fuentes {

struct GlifoIncorporado {
    std::uint16_t codigo;
    std::uint32_t inicio;    // first byte in the font's byte block
    std::uint16_t longitud;  // shape bytes with the end byte 0
};

struct FuenteIncorporada {
    std::string_view nombre;
    std::span<const GlifoIncorporado> glifos;
    std::span<const std::uint8_t> bytes;
};

// Every built-in font that has glyphs ("STANDARD" shares those of "TXT").
std::span<const FuenteIncorporada> FUENTES_INCORPORADAS();

}  // namespace fuentes
