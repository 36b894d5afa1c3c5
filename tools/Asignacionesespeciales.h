// Small shared helpers: a counted array of integers addressed from 1, and an
// integer's decimal text. No Qt (the drop-down fillers live with the forms).
#pragma once

#include "platform/base/IndiceFueraDeRango.h"

#include <cstdint>
#include <string>
#include <vector>

class MATRIZI {
public:
    // n + 1 elements, indices 0 to n, all 0; a negative size counts as 0.
    explicit MATRIZI(int n);
    int Tamano() const { return n_; }
    // Element i, 0 ≤ i ≤ n; any other index raises EIndiceFueraDeRango.
    int32_t& operator[](int i);
    int32_t operator[](int i) const;

private:
    int n_;
    std::vector<int32_t> datos_;
};

// The decimal form of a signed integer, stored in `texto` and returned.
std::string TextoDeEntero(long long valor, std::string& texto);
std::string TextoDeEntero(long long valor);
