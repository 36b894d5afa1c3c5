// The work file ESFUERZOS read back as the lines the results file prints from
// it (without their keyword), for the tests that look at the laws it keeps.
#pragma once

#include "engine/comun/LeyesResultados.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pruebas_esfuerzos {

inline std::string Lineas(std::string_view bytes) {
    namespace L = motor::LeyesResultados;
    std::string texto;
    while (!bytes.empty()) {
        int16_t barra = 0;
        int columnas = 0;
        uint32_t largo = 0;
        if (!L::LeeCabecera(bytes, barra, columnas, largo) || bytes.size() - L::kCabecera < largo) {
            ADD_FAILURE() << "registro de ESFUERZOS incompleto";
            break;
        }
        L::ImprimeLineas(texto, "", barra, columnas, bytes.substr(L::kCabecera, largo));
        bytes.remove_prefix(L::kCabecera + largo);
    }
    return texto;
}

}  // namespace pruebas_esfuerzos
