// The listing text grid: fixed-width text rows into which a stage writes texts
// at a cursor (row, column) before it prints the rows itself.
#pragma once

#include <cstdint>
#include <string>

namespace COMUNLIS {

// Sizes the grid to rows 1 to filas (new rows empty; rows kept keep their text).
void DimensionaRejilla(std::int16_t filas);
std::int16_t FilasRejilla();
// Row n of the grid (1 to FilasRejilla()).
const std::string& FilaRejilla(std::int16_t fila);

// Rows 1 to 25 become 80 blanks each; further rows keep their text.
void BorraRejilla();
void SituaCursorRejilla(std::int16_t fila, std::int16_t columna);
// Writes the text into the cursor row from the cursor column on, padding the
// row with blanks when it is shorter, and advances the cursor column.
void Printlispor1(const std::string& texto);

}  // namespace COMUNLIS
