/*
 * Bounds-checks every indexed access to an integer array and formats integers as
 * locale-independent decimal text.
 */
#include "tools/Asignacionesespeciales.h"

#include <charconv>

// Widening before the + 1 keeps the largest int from overflowing; datos_ relies on n_ being
// initialised first.
MATRIZI::MATRIZI(int n) : n_(n < 0 ? 0 : n), datos_(static_cast<size_t>(n_) + 1, 0) {}

int32_t& MATRIZI::operator[](int i) {
    if (i < 0 || i > n_) throw EIndiceFueraDeRango();
    return datos_[static_cast<size_t>(i)];
}

int32_t MATRIZI::operator[](int i) const {
    if (i < 0 || i > n_) throw EIndiceFueraDeRango();
    return datos_[static_cast<size_t>(i)];
}

std::string TextoDeEntero(long long valor, std::string& texto) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char b[24];
    texto.assign(b, std::to_chars(b, b + sizeof b, valor).ptr);
    return texto;
}

std::string TextoDeEntero(long long valor) {
    std::string t;
    return TextoDeEntero(valor, t);
}
