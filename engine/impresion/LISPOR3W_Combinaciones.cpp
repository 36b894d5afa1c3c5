/*
 * Prints the combination table, a row per combination and a column per hypothesis, under a large
 * title and a small-style heading.
 */
#include "engine/impresion/LISPOR3W_Combinaciones.h"

#include "engine/impresion/IMPRESWI.h"
#include "engine/impresion/LISTADOSPORTICO.h"

namespace motor::LISPOR3W {

using namespace LISTADOSPORTICO;

void ImprimeCombinacionesHipotesis(int combinaciones, const TablaCombinaciones& t, const std::string& titulo) {
    IMPRESWI::Grande();
    IMPRESWI::Tabula(12);
    IMPRESWI::MarcaTitulo();
    IMPRESWI::ImprimeTexto(titulo);
    IMPRESWI::SaltaLinea();
    IMPRESWI::Pequena();
    Saltos(3);
    TextoEn(0, "COM.\\HIP  1       2       3       4       5       6       7       8       9");
    Saltos(2);
    // Rows stop at kRanurasHipotesis; zero combinations leave the heading alone.
    for (int j = 1; j <= combinaciones && j <= kRanurasHipotesis; ++j) {
        IMPRESWI::ImprimeNumero("#0  ", static_cast<float>(j));
        // The hypothesis is the first index; each mask is 8 wide, matching the heading's column
        // step.
        for (int h = 1; h <= 9; ++h) IMPRESWI::ImprimeNumero("   #0.00", t.COEFICIENTES[h - 1][j - 1]);
        IMPRESWI::SaltaLinea();
        if (j % 5 == 0) IMPRESWI::SaltaLinea();
    }
}

}  // namespace motor::LISPOR3W
