// The glyph table of the vector fonts: 300 slots of 2500 bytes, slot c the
// shape bytes of character code c from byte 1 on, ending with the byte 0. A
// font file (.QLF) is this block byte for byte.
#pragma once

#include <stdexcept>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace fuentes {

inline constexpr int NUMERO_RANURAS = 300;
inline constexpr int TAMANO_RANURA = 2500;
inline constexpr int TAMANO_TABLA = NUMERO_RANURAS * TAMANO_RANURA;  // 750000
inline constexpr int MAXIMO_BYTES_GLIFO = 2498;                       // bytes 1 to 2498 of a slot
inline constexpr int FIN_LISTA = -9999;                               // end mark of a list given to Asigna

// An impossible condition: the program's entry point shows its text,
// "%s  Error : %d\nCausa : %s", and ends with exit code 1; no library code
// ends the process itself.
class ErrorFatal : public std::runtime_error {
public:
    ErrorFatal(const std::string& rutina, int codigo, const std::string& causa);
    int codigo;
};
// Raises ErrorFatal; the hook lets a host note it first (it may return).
using ManejadorErrorFatal = void (*)(const std::string& rutina, int codigo, const std::string& causa);
[[noreturn]] void ERROR_FATAL(const std::string& rutina, int codigo, const std::string& causa);
void PonManejadorErrorFatal(ManejadorErrorFatal manejador);

class TIPO_LETRA {
public:
    TIPO_LETRA() { bytes_.fill(0); }

    // Stores one glyph: the low 8 bits of each value up to the end mark -9999 (or
    // the end of the list) at bytes 1, 2, 3 ... of the code's slot. 0 for a code
    // outside 1 to 299 (nothing stored), else 1. More than 2498 values are fatal.
    int Asigna(int codigo, std::span<const int> valores);
    int Asigna(int codigo, std::initializer_list<int> valores) {
        return Asigna(codigo, std::span<const int>(valores.begin(), valores.size()));
    }
    // The same for a list already in bytes (the built-in fonts), without end mark.
    int Asigna(int codigo, std::span<const std::uint8_t> bytes);

    // Byte k of slot c; 0 outside the table.
    std::uint8_t Byte(int codigo, int k) const {
        if (codigo < 0 || codigo >= NUMERO_RANURAS || k < 0 || k >= TAMANO_RANURA) return 0;
        return bytes_[static_cast<std::size_t>(codigo) * TAMANO_RANURA + k];
    }
    const std::uint8_t* Ranura(int codigo) const { return bytes_.data() + static_cast<std::size_t>(codigo) * TAMANO_RANURA; }

    std::array<std::uint8_t, TAMANO_TABLA>& Bloque() { return bytes_; }
    const std::array<std::uint8_t, TAMANO_TABLA>& Bloque() const { return bytes_; }

private:
    std::array<std::uint8_t, TAMANO_TABLA> bytes_;
};

}  // namespace fuentes
