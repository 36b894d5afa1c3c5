// What the main window checks of a model before it hands it to the engine
// (nodes without bars, duplicate bars, nodes on bars, hinges at free ends,
// timber bars burnt through), the generator of the ultimate-limit-state
// combination table and the bars written as DXF lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TTodaLaEstructura;
class TBarra;
class TTodasLasTablas;
class TTodosLosMateriales;

// Shows a list of findings under a caption (the error-list form in the program).
using MuestraListaErrores = std::function<void(const std::string& titulo, const std::vector<std::string>& lineas)>;

// Offers to delete the nodes that no active bar uses; on "Sí" deletes them
// and renumbers every node by its position from 0. Never stops a calculation.
void ReparaNudosSinBarras(TTodaLaEstructura& e);

// One box per pair of bars with the same start and end node (a bar running
// the other way is no duplicate); false when any pair was found.
bool CompruebaBarrasRepetidas(const TTodaLaEstructura& e);

// Beeps once for nodes closer than 0.1, drops hinges at the free end of a
// bar, lists nodes without bars and bars running over a node, and asks
// whether to go on when anything was listed; false when the user says no.
bool CompruebaNudosBarras(TTodaLaEstructura& e, const MuestraListaErrores& muestra);

// Depth and width lost by fire, mm: d = 0.1·β0·t, def = d + k0·7 with
// k0 = min(t/20, 1) (EN 1995-1-2, 4.2.2), times the exposed faces (1 and 4
// take depth, 2 and 8 width); t = required minutes − protection, never below 0.
void CalculaReduccionFuego(const TBarra& b, int duracionFuego, int beta0, float& perdidaCanto, float& perdidaAncho);

// Every timber bar keeps some section after the required fire time; false
// (with the list shown) when one burns through or cannot be checked.
bool CompruebaBarrasFuego(const TTodaLaEstructura& e, TTodasLasTablas& tablas, TTodosLosMateriales& materiales,
                          const MuestraListaErrores& muestra);

// Rebuilds the combination table from the load cases by their categories
// (EscribeCombinacionesCTE: each variable case leading, alone and with the
// others at ψ0, one wind case at a time, roof maintenance alone, the permanent
// actions at 1.35 and 0.80). False, with a message and the table unchanged,
// when the combinations would not fit the table.
bool GeneraCombinacionesELU(TTodaLaEstructura& e);

// The bars that are not annulled as DXF LINE entities on layer 0 (a spatial
// structure with Y and Z exchanged); false when the file could not be written.
std::string TextoBarrasDXF(const TTodaLaEstructura& e);
bool ExportaBarrasDXF(const TTodaLaEstructura& e, const std::string& fichero);
