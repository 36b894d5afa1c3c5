// The combination table: a factor per load case for every combination, and
// the combinations chosen for global buckling and for the dynamic analysis.
#pragma once

#include <stdexcept>

#include "model/Elementos.h"

// Combinations and load cases are numbered 1..100; index 0 is never written.
constexpr int MaximoCombinaciones = 100;
constexpr int MaximoHipotesis = 100;

// An index outside the table ("Indice fuera de rango.").
class EIndiceCombinacion : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class TCombinacionHipotesisBasica : public Base_Estructuras {
public:
    float Coeficientes[MaximoCombinaciones + 1][MaximoHipotesis + 1];
    int NumeroCombinaciones = 0;
    int SeleccionPandeo[MaximoCombinaciones + 1];
    int SeleccionDinamico[MaximoCombinaciones + 1];

    TCombinacionHipotesisBasica() { Inicializa(); }
    bool Asigna(const Base_Estructuras& otro) override;
    // Raises EIndiceCombinacion outside 0..100.
    float& Coeficiente(int c, int h);
    float Coeficiente(int c, int h) const;
    void AsignaNumeroCombinaciones(int n);
    void Inicializa();
    void Copia(const TCombinacionHipotesisBasica& otra);
};

class TCombinacionHipotesis : public Base_Estructuras {
public:
    TCombinacionHipotesisBasica Tabla;

    TCombinacionHipotesis() { Inicializa(); }
    bool Asigna(const Base_Estructuras& otro) override;
    void Inicializa() { Tabla.Inicializa(); }
    // One combination per line, factors separated by ";". Raises EIndiceCombinacion
    // for more than 100 lines or fields.
    void LeeDeLista(const TListaTextos& lineas);
    // Appends every coefficient record (twice: COMBINACIONHIPOTESIS and
    // COMBINACIONSEGUNDOORDEN) with the buckling and dynamic selections.
    void Graba(TListaTextos& lista) const;
};
