// The analysis prints its work files and reads back their values through the
// engine's number printer; it names it by its former name.
#pragma once

#include "engine/shell/ImpresionNumeros.h"

namespace motor {
namespace NumerosTexto = ImpresionNumeros;
}  // namespace motor
