#include "engine/listings/tres/Tres.h"
#include "engine/analysis/cero/Cero.h"
