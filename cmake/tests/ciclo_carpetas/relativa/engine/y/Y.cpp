/*
 * Y returns 1; including X.h makes the two folders depend on each other.
 */
#include "engine/x/X.h"
int Y() { return 1; }
