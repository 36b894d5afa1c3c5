#include "engine/analysis/uno/Uno.h"
#include "engine/listings/tres/Tres.h"
