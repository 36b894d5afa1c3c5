/*
 * Keeps one text grid and one cursor for the whole process, which all the functions here share.
 * The grid starts without rows, so DimensionaRejilla has to run before anything is written or
 * read. After that, BorraRejilla blanks the page, SituaCursorRejilla places the cursor and
 * Printlispor1 writes there.
 */
#include "engine/listings/COMUNLIS.h"

#include "engine/impresion/ServiciosShellListados.h"
#include "engine/trabajo/ErrorMotor.h"

#include <algorithm>
#include <vector>

namespace COMUNLIS {

namespace {

constexpr std::int16_t kFilasBorradas = 25;
constexpr std::size_t kAnchoFila = 80;

struct Rejilla {
    std::vector<std::string> filas;  // row n at n - 1
    std::int16_t fila = 1, columna = 1;
};

Rejilla& Rej() {
    static Rejilla rejilla;
    return rejilla;
}

[[noreturn]] void ErrorCursor(motor::CodigoError codigo) {
    const Rejilla& r = Rej();
    throw motor::ErrorMotor("Printlispor1. Ylisp=" + ServiciosShellListados::TextoNumero(r.fila) +
                                " XLisp=" + ServiciosShellListados::TextoNumero(r.columna),
                            codigo);
}

}  // namespace

// A negative count becomes 0, as its conversion to size_t would ask for a huge grid. The cursor
// stays where it was, perhaps now beyond the last row.
void DimensionaRejilla(std::int16_t filas) { Rej().filas.resize(static_cast<std::size_t>(std::max<std::int16_t>(filas, 0))); }

std::int16_t FilasRejilla() { return static_cast<std::int16_t>(Rej().filas.size()); }

const std::string& FilaRejilla(std::int16_t fila) {
    Rejilla& r = Rej();
    if (fila < 1 || static_cast<std::size_t>(fila) > r.filas.size())
        throw motor::ErrorMotor("FilaRejilla", motor::CodigoError::FueraDeRango);
    return r.filas[static_cast<std::size_t>(fila) - 1];
}

void BorraRejilla() {
    Rejilla& r = Rej();
    const std::size_t n = std::min<std::size_t>(kFilasBorradas, r.filas.size());
    for (std::size_t i = 0; i < n; ++i) r.filas[i].assign(kAnchoFila, ' ');
}

// Takes any position unchecked; a bad one is reported by the next Printlispor1.
void SituaCursorRejilla(std::int16_t fila, std::int16_t columna) {
    Rej().fila = fila;
    Rej().columna = columna;
}

void Printlispor1(const std::string& texto) {
    Rejilla& r = Rej();
    if (r.fila < 1 || static_cast<std::size_t>(r.fila) > r.filas.size())
        ErrorCursor(motor::CodigoError::FueraDeRango);
    if (r.columna < 1) ErrorCursor(motor::CodigoError::FueraDeRango);
    // The new column must fit in 16 bits: from column 32760, 7 characters pass and 8 throw, before
    // the row is touched.
    if (r.columna + static_cast<long>(texto.size()) > 32767) ErrorCursor(motor::CodigoError::Desbordamiento);

    std::string& fila = r.filas[static_cast<std::size_t>(r.fila) - 1];
    const std::size_t desde = static_cast<std::size_t>(r.columna) - 1;  // 0-based position of the first character
    // With an empty row, column 5 and "abc", desde is 4, the row grows to 7 characters and the
    // cursor ends at 8.
    if (fila.size() < desde + texto.size()) fila.resize(desde + texto.size(), ' ');
    fila.replace(desde, texto.size(), texto);
    r.columna = static_cast<std::int16_t>(r.columna + static_cast<std::int16_t>(texto.size()));
}

}  // namespace COMUNLIS
