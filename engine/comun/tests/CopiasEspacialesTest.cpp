#include "engine/comun/CopiasEspaciales.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace motor;

// A beam of 4 m (nodes 0 and 1), load case 1 permanent with 1 t/m and a point
// load at 25 % of it, load case 2 with 0.5 t along X on node 1 (node loads
// name their case from 0); combinations 1.35·1 + 1.5·2 and 0.8·1.
const char kModelo[] =
    "REVISION,81\r\n"
    "VARIABLE\r\n   ESTRUCTURAESPACIAL,1\r\n   MODOCALCULO,2\r\n   COEFICIENTESCOMBINACIONESPESOPROPIO,\r\nFIN\r\n"
    "NUDO\r\n   NUMERO,0\r\n   X,0\r\n   Y,3\r\n   Z,0\r\nFIN\r\n"
    "NUDO\r\n   NUMERO,1\r\n   X,4\r\n   Y,3\r\n   Z,0\r\nFIN\r\n"
    "BARRA\r\n   NUMERO,0\r\n   MENOR,0\r\n   MAYOR,1\r\n   TIPO,12\r\nFIN\r\n"
    "HIPOTESISCARGA\r\n   NUMERO,1\r\n   DESCRIPCION,Permanente\r\n   CATEGORIA,1\r\nFIN\r\n"
    "HIPOTESISCARGA\r\n   NUMERO,2\r\n   DESCRIPCION,Viento\r\n   CATEGORIA,12\r\nFIN\r\n"
    "COMBINACIONHIPOTESIS\r\n   COMBINACION,1\r\n   HIPOTESIS,1\r\n   COEFICIENTE,1.35000002E+000\r\nFIN\r\n"
    "COMBINACIONHIPOTESIS\r\n   COMBINACION,1\r\n   HIPOTESIS,2\r\n   COEFICIENTE,1.5\r\nFIN\r\n"
    "COMBINACIONHIPOTESIS\r\n   COMBINACION,2\r\n   HIPOTESIS,1\r\n   COEFICIENTE,0.8\r\nFIN\r\n"
    "COMBINACIONSEGUNDOORDEN\r\n   COMBINACION,1\r\n   HIPOTESIS,1\r\n   COEFICIENTE,1.35\r\nFIN\r\n"
    "CARGANUDO\r\n   NUDO,1\r\n   HIPOTESIS,1\r\n   CX,0.5\r\n   CY,0\r\nFIN\r\n"
    "CARGA\r\n   BARRA,0\r\n   HIPOTESIS,1\r\n   TIPO,0\r\n   CY,-1\r\n   INTENSIDAD,1\r\nFIN\r\n"
    "CARGA\r\n   BARRA,0\r\n   HIPOTESIS,1\r\n   TIPO,1\r\n   CY,-2\r\n   INTENSIDAD,2\r\n"
    "   DISTANCIA,25\r\n   PORCENTAJEDISTANCIA,1\r\nFIN\r\n"
    "VISTA\r\n   una linea sin coma\r\nFIN\r\n";

size_t Cuenta(const std::string& t, const std::string& que) {
    size_t n = 0;
    for (size_t i = t.find("\n" + que); i != std::string::npos; i = t.find("\n" + que, i + 1)) ++n;
    return n;
}

TEST(CopiasEspaciales, PrimerOrdenEnModoCeroConTamanosFijos) {
    const std::string t = MENU1::CopiaPrimerOrdenKSE(kModelo);
    EXPECT_NE(t.find("   MODOCALCULO,0\r\n"), std::string::npos);
    EXPECT_EQ(t.find("MODOCALCULO,2"), std::string::npos);
    EXPECT_NE(t.find("   BARRATAMANOFIJO,1\r\nFIN"), std::string::npos);
    EXPECT_NE(t.find("   DISTANCIA,1\r\n"), std::string::npos);  // 25 % of 4 m
    // The load cases and combinations stay the user's; a record the engine does not read stays as it was.
    EXPECT_EQ(Cuenta(t, "HIPOTESISCARGA\r\n"), 2u);
    EXPECT_NE(t.find("COEFICIENTE,1.35000002E+000"), std::string::npos);
    EXPECT_NE(t.find("VISTA\r\n   una linea sin coma\r\nFIN\r\n"), std::string::npos);
}

TEST(CopiasEspaciales, CombinacionesComoHipotesis) {
    const std::string t = MENU1::CopiaCombinacionesKSE(kModelo);
    EXPECT_NE(t.find("MODOCALCULO,2"), std::string::npos);
    EXPECT_EQ(Cuenta(t, "HIPOTESISCARGA\r\n"), 2u);
    EXPECT_NE(t.find("DESCRIPCION,Valor 2"), std::string::npos);
    EXPECT_EQ(t.find("Permanente"), std::string::npos);
    // Identity tables in both records, the user's factors gone.
    EXPECT_EQ(Cuenta(t, "COMBINACIONHIPOTESIS\r\n"), 2u);
    EXPECT_EQ(Cuenta(t, "COMBINACIONSEGUNDOORDEN\r\n"), 2u);
    EXPECT_NE(t.find("COMBINACIONSEGUNDOORDEN\r\n   COMBINACION,2\r\n   HIPOTESIS,2\r\n   COEFICIENTE,1\r\n"),
              std::string::npos);
    EXPECT_EQ(t.find("COEFICIENTE,1.5"), std::string::npos);
    // Load case 1 in both combinations (1.35 and 0.8), load case 2 in the first only (1.5).
    EXPECT_EQ(Cuenta(t, "CARGA\r\n"), 4u);
    EXPECT_NE(t.find("   HIPOTESIS,1\r\n   TIPO,0\r\n   CY,-1.35\r\n   INTENSIDAD,1.35\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("   HIPOTESIS,2\r\n   TIPO,0\r\n   CY,-0.8\r\n   INTENSIDAD,0.8\r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("   HIPOTESIS,2\r\n   TIPO,1\r\n   CY,-1.6\r\n   INTENSIDAD,1.6\r\n   DISTANCIA,1\r\n"),
              std::string::npos) << t;
    EXPECT_EQ(Cuenta(t, "CARGANUDO\r\n"), 1u);
    EXPECT_NE(t.find("CARGANUDO\r\n   NUDO,1\r\n   HIPOTESIS,0\r\n   CX,0.75\r\n"), std::string::npos) << t;
    // The self weight of each combination in per cent of load case 1.
    EXPECT_NE(t.find("COEFICIENTESCOMBINACIONESPESOPROPIO,135;80;"), std::string::npos);
}

TEST(CopiasEspaciales, ElModeloCalculadoConservaLasCargasDelUsuario) {
    const std::string calculado = MENU1::CopiaCombinacionesKSE(kModelo);
    const std::string t = MENU1::ConCargasDeUsuario(calculado, kModelo);
    EXPECT_EQ(t.find("Valor 1"), std::string::npos);
    EXPECT_NE(t.find("DESCRIPCION,Permanente"), std::string::npos);
    EXPECT_EQ(Cuenta(t, "CARGA\r\n"), 2u);
    EXPECT_EQ(Cuenta(t, "COMBINACIONHIPOTESIS\r\n"), 3u);
    EXPECT_NE(t.find("COEFICIENTESCOMBINACIONESPESOPROPIO,\r\n"), std::string::npos);
    EXPECT_NE(t.find("NUDO\r\n   NUMERO,1\r\n   X,4\r\n"), std::string::npos);
}

}  // namespace
