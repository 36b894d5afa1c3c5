// The DXF settings file BRISVAN.CFG of the tables folder as the engine's
// drawings read it: the model's parser, the engine's defaults.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <array>
#include <string>

namespace motor::BRISVANW {

struct ConfiguracionPlanos {
    float alturaTexto = 0.15f;
    std::array<float, 5> tamanos{1, 1, 1, 1, 1};
    // 1 drawing lines, 3 texts, 6 dimensions are the plans' use.
    std::array<std::string, 7> capas{"0", "0", "0", "0", "0", "0", "0"};
};

// The defaults above, then the items of the file's first line; items the
// line lacks keep their defaults.
ConfiguracionPlanos LeeBrisvanCFG(const ContextoTrabajo& c);

// Writes BRISVAN.CFG in the tables folder, one line in the comma form
// (numbers with a point, names in double quotes); fatal as "GrabaBrisvanCFG".
void GrabaBrisvanCFG(const ContextoTrabajo& c, const ConfiguracionPlanos& cfg);

}  // namespace motor::BRISVANW
