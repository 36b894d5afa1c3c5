/*
 * Keeps the elements row by row in one array, position 0 unused, with the range check in Indice
 * guarding every element access.
 */
#include "tools/Matriz.h"

#include <algorithm>

void TMatriz::Redimensiona(int filas, int columnas) {
    filas_ = std::max(filas, 0);
    columnas_ = std::max(columnas, 0);
    // One spare row and column, as the 1-based positions need.
    datos_.assign(static_cast<size_t>(filas_ + 1) * static_cast<size_t>(columnas_ + 1), 0.0);
}

int TMatriz::Indice(int fila, int columna) const {
    if (fila < 1 || fila > filas_ || columna < 1 || columna > columnas_) throw EIndiceFueraDeRango();
    // With 3 columns, (2, 1) gives 1 · 3 + 1 = 4, just after (1, 3) at 3.
    return (fila - 1) * columnas_ + columna;
}

void TMatriz::Libera() {
    datos_.clear();
    datos_.shrink_to_fit();
    filas_ = columnas_ = 0;
}

void TMatriz::Anula() { std::fill(datos_.begin(), datos_.end(), 0.0); }
