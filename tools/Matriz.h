// A matrix of doubles addressed from (1, 1). Out-of-range access raises
// EIndiceFueraDeRango. No Qt.
#pragma once

#include "platform/base/IndiceFueraDeRango.h"

#include <vector>

class TMatriz {
public:
    TMatriz(int filas = 0, int columnas = 0) { Redimensiona(filas, columnas); }

    // New sizes, every element (1, 1) to (filas, columnas) set to 0; negative sizes count as 0.
    void Redimensiona(int filas, int columnas);
    // Position of element (fila, columna) in the array: (fila − 1)·columnas + columna.
    int Indice(int fila, int columna) const;
    double& operator()(int fila, int columna) { return datos_[static_cast<size_t>(Indice(fila, columna))]; }
    double operator()(int fila, int columna) const { return datos_[static_cast<size_t>(Indice(fila, columna))]; }
    // Releases the array; both sizes become 0.
    void Libera();
    // Every element to 0.
    void Anula();

    int Filas() const { return filas_; }
    int Columnas() const { return columnas_; }

private:
    int filas_ = 0, columnas_ = 0;
    std::vector<double> datos_;
};
