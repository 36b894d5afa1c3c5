#include "engine/checks/dos/Dos.h"
#include "engine/analysis/cero/Cero.h"
#include "engine/impresion/Impresion.h"
