// The graphic input stage: a plane frame drawn in a CAD program, left as
// ESTRU.DAT (sections VARIABLE, NUDO, COACCION, BARRA, CARGANUDO, CARGA of the
// structure format) in the work folder, becomes the current frame's node,
// bar and load work files. Nothing in the chain names it.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"

#include <string>

namespace motor::GRAFPORW {

// "PROGRAMA DE ENTRADA GRAFICA": imports ESTRU.DAT into the current frame;
// without it says so and writes nothing. The next stage is "MODPORM2" either way.
void GRAFPORM(ContextoTrabajo& c, std::string& siguiente);

// BARPG of the current frame from its bar records: five lines a bar.
void GrabaBARPG(const ContextoTrabajo& c);
// The class number of the drawing (1 PILAR, 2 VIGA, 3 C.ALMA, 4 C.INF, 5 C.SUP)
// of a bar record's class; 0 for a class outside the five.
int ClaseDibujo(int16_t clase);

// Direction of the line p1 → p2 in degrees: 90 when vertical (either way),
// 180 − a, a + 180 or −a by quadrant (180 for a level line to −x), below 360.
double DaAnguloRecta(double x1, double y1, double x2, double y2);
// Adds 360 while the angle is negative.
double NormalizaAngulo(double a);

}  // namespace motor::GRAFPORW
