// The listing stages of the plane chain: their registration in the engine's
// stage table, and what only the listing chapters share beside the start of
// a stage (engine/impresion): the cases of a calculation and the text grid.
#pragma once

#include "engine/impresion/LISTADOSPORTICO.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/shell/Etapas.h"

#include <string>
#include <vector>

namespace motor {

// Registers ESQPORM, IMPRPORM, FUAPORM, IMPENVOL and the data listing stages.
void RegistraEtapasListados(TablaEtapas& tabla);

namespace LISTADOSPORTICO {

// The cases of a calculation: the load hypotheses in mode 0, the factored
// combinations otherwise (at most 40). Reads the combination table; `activos`
// gets the switch of each case (the hypothesis switches in mode 0).
int CasosDelCalculo(ContextoTrabajo& c, TablaCombinaciones& combi, int& combinaciones, std::vector<bool>& activos);

// A text grid of `filas` rows, every row blank (COMUNLIS).
void PreparaRejilla(int filas);
// Grid rows 1 to `filas`, each with a line end; at most two blank rows in a row.
void ImprimeRejilla(int filas);
// A text filled with blanks or cut to `ancho` characters.
std::string AjustaAncho(std::string texto, size_t ancho);

}  // namespace LISTADOSPORTICO

namespace MENU1 {
// The scheme stage "ESQPORM": measurements, buckling or the end of the chain.
std::string Esqpor(ContextoTrabajo& c);
}  // namespace MENU1

}  // namespace motor
