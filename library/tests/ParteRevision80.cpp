// A window part of another revision, copied beside a copy of the library by the tests.
#include "library/ParteVentanas.h"

extern "C" const ferrisca::TablaVentanas* FerriscaTablaVentanas() {
    static const ferrisca::TablaVentanas tabla{.revision = 80};
    return &tabla;
}
