// The engine's start with a loaded folder layout (FERRISWIN).
#pragma once

#include "engine/trabajo/EstadoCalculo.h"

namespace motor::FERRISWIN {

// Once at the engine's start, the layout loaded: a stored program folder that
// can no longer take the user's files (not writable, or an installation) is
// replaced by the folder rule's choice (plataforma::EligeCarpetaPrograma), the
// stored folders below it moved along, created, stored and said; then the
// tables installed beside the engine that a writable tables folder lacks are
// copied into it. The first run's defaults (InicializaDirectorios) take their
// program folder from the same rule.
void PreparaDisposicion(ContextoTrabajo& c);

}  // namespace motor::FERRISWIN
