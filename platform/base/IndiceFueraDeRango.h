// Raised by 1-based element access when a row, column or item number is
// outside its range; callers catch it and go on, the program never ends on it.
#pragma once

#include <stdexcept>

class EIndiceFueraDeRango : public std::out_of_range {
public:
    EIndiceFueraDeRango() : std::out_of_range("Indice fuera de rango") {}
};
