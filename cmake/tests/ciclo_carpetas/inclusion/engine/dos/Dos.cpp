#include "engine/dos/Dos.h"
#include "engine/uno/Uno.h"
