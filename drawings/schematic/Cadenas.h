// The fixed list of texts through which callers hand file paths and option
// words to the drawings, and the exception of an index out of range.
#pragma once

#include "platform/base/IndiceFueraDeRango.h"

#include <array>
#include <string>

// Texts 1 to Cuenta are in use; text 0 is not read by the drawings. The list
// holds 24 texts at most.
struct CADENAS {
    static constexpr int Capacidad = 25;
    int Cuenta = 0;
    std::array<std::string, Capacidad> Cadena{};

    // Text i (0 to 24); EIndiceFueraDeRango outside.
    const std::string& Texto(int i) const;
    // Appends a text after the last one; false, and nothing stored, when full.
    bool Anade(const std::string& texto);
    // The blank-separated words of a text (quoted parts stay one word); words
    // beyond the 24th are dropped.
    static CADENAS DePalabras(const std::string& texto);
};
