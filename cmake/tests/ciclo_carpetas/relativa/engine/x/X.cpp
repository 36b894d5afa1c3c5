/*
 * X returns Y's value, with Y.h included by relative path.
 */
#include "../y/Y.h"
int X() { return Y(); }
