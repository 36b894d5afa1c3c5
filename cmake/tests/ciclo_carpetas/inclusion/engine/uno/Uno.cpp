#include "engine/uno/Uno.h"
