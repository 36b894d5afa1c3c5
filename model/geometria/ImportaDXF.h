// DXF import of line drawings: the segment intersection that the viewer's
// geometry routines share.
#pragma once

#include "model/geometria/Punto.h"

// Intersection of the lines A1A2 and B1B2 in space, tried on the X-Y, then the
// Y-Z, then the X-Z projection. Returns 1 with the point on A1A2 in 'salida';
// 0 with 'salida' untouched when they do not meet or, unless 'soloRectas' is
// set, when the point lies outside either segment.
int InterseccionSegmentos3D(const TPunto& A1, const TPunto& A2, const TPunto& B1, const TPunto& B2,
                            TPunto& salida, int soloRectas);
