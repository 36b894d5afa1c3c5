// The pictures of the data forms, drawn here with QPainter at run time (no
// image files): the load kinds of a bar, the timber pieces, the variable
// depth, the section exposed to fire, the apex zones with their curvature
// classes, and the base plate on its footing.
#pragma once

#include <QtGui/QPixmap>

namespace herramientas {

// A load kind of a bar on a short beam: 0 uniform, 1 point, 2 partial uniform,
// 3 triangular largest at the lower node, 4 at the higher node, 5 moment.
QPixmap DibujoTipoCarga(int tipo);
// Every kind with its name, one under the other.
QPixmap DibujoTiposCarga();
// The cross-section of a timber piece: one piece, or two at separation s with
// the connectors L1 apart seen from the side.
QPixmap DibujoPiezaMadera(bool doble);
// A beam whose depth goes from h_i at node i to h_j at node j, the parallel and the inclined edges named.
QPixmap DibujoCantoVariable();
// A sawn timber section seen end on (its growth rings), w × h pixels.
QPixmap DibujoSeccionMadera(int ancho, int alto);
// The apex zone (hatched) of beam type 1 double-tapered, 2 curved, 3 pitched cambered.
QPixmap DibujoVertice(int tipo);
// A curved laminated piece from node i to node j with the moment M+ at i: class 1
// (inner edge in compression) or 2 (inner edge in tension).
QPixmap DibujoCurvatura(int clase);
// A column on its base plate with stiffeners and anchor rods, set in a reinforced footing, with the axes x, y, z.
QPixmap DibujoZapata();

}  // namespace herramientas
