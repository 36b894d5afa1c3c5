#include "engine/shell/DescripcionEtapas.h"

#include <gtest/gtest.h>

namespace motor {
namespace {

// The progress shows what is being done; a text that is no stage passes unchanged.
TEST(DescripcionEtapas, CadaEtapaDiceLoQueHace) {
    const std::pair<const char*, const char*> kCasos[] = {
        {"MEDIPORM", "Mediciones"},
        {"LISPORM1", "Listado de datos"},
        {"LISMET2", "Listado de datos"},
        {"ECUAMET", "Resoluci\xF3n del sistema de ecuaciones"},
        {"COMPSEC2", "Comprobaci\xF3n de barras"},
        {"MENU", "Fin del c\xE1lculo"},
        {"Finalizando", "Finalizando"},
        {"", ""},
    };
    for (const auto& [etapa, texto] : kCasos) EXPECT_EQ(DescripcionEtapa(etapa), texto) << etapa;
}

}  // namespace
}  // namespace motor
