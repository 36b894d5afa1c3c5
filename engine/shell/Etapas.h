// The engine's stages by name. Each stage reads and writes work files only and
// returns the name of the next stage; "MENU" or "RODPORM" end the chain.
// Every engine library registers its stages in the table that the program's
// entry point builds (RegistraEtapas… of each library), so that the
// dispatcher knows no stage module and no module knows the dispatcher.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <map>
#include <string>

namespace motor {

// A stage: the work context and the progress value at which it starts; the result is the next stage's name.
using ProcedimientoEtapa = std::string (*)(ContextoTrabajo& contexto);

class TablaEtapas {
public:
    // Registers a stage; a name already registered is replaced. Names match without regard to case.
    void Registra(const std::string& nombre, ProcedimientoEtapa procedimiento);
    // The stage of that name, or nullptr.
    ProcedimientoEtapa Busca(const std::string& nombre) const;

private:
    std::map<std::string, ProcedimientoEtapa> etapas_;
};

}  // namespace motor
