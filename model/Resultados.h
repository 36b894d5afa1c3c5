// Result containers that nodes and bars own: per key (load case, combination
// or mode) the vectors or the 30 stations along a bar that the results file
// gives. The reader that fills them is separate.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "model/geometria/Punto.h"

// One entry of a node table: kind 0 displacement (or mode vector dx, dy, giro), kind 1 rotation.
struct TDeformacionNudo {
    int Clave = 0;
    TPunto Vectores[2];
};

class TDeformacionesNudos {
public:
    void Borra() { Entradas.clear(); }
    int Total() const { return static_cast<int>(Entradas.size()); }
    TDeformacionNudo* Entrada(int i) const;
    // The vector of that kind (0 or 1) of the entry with that key, or none.
    const TPunto* Busca(int clave, int tipo) const;
    // Finds or appends the entry of the key and sets its vector of that kind.
    TDeformacionNudo* Asigna(int clave, int tipo, float x, float y, float z);
    void Copia(const TDeformacionesNudos& otra);

private:
    std::vector<std::unique_ptr<TDeformacionNudo>> Entradas;
};

constexpr int EstacionesBarra = 30;

struct TValoresPuntosBarra {
    int Clave = 0;
    std::array<TPunto, EstacionesBarra> Valores{};
};

class TDeformacionesBarrasTensionesEnvolventes {
public:
    void Borra() { Entradas.clear(); }
    int Total() const { return static_cast<int>(Entradas.size()); }
    TValoresPuntosBarra* Entrada(int i) const;
    TValoresPuntosBarra* Busca(int clave) const;
    // Finds or appends the entry of the key; copies only the Y of each station.
    TValoresPuntosBarra* Asigna(int clave, const std::array<TPunto, EstacionesBarra>& estaciones);

private:
    std::vector<std::unique_ptr<TValoresPuntosBarra>> Entradas;
};
