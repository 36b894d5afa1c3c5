#include "engine/analysis/uno/Uno.h"
#include "engine/analysis/cero/Cero.h"
#include "engine/checks/dos/Dos.h"
