// What the code loads of a hall take from its frame: the bars' directions,
// the roof's form and the frame's dimensions.
#pragma once

#include "engine/loads/building/VIENTO.h"
#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/trabajo/RegistrosTrabajo.h"

#include <array>
#include <vector>

namespace motor::CANTE1 {

// SENO and COSENO of a bar from its end nodes (first end minus second, over
// the length), as the calculation's data check will set them: the file's
// stored values may be missing or stale. False for a bar of no length.
bool FijaDireccion(RegistroBarra& b, const std::vector<double>& coordenadas);

// The slope of a bar in degrees, 0 to 90, cut to hundredths.
float PendienteBarra(double seno, double coseno);

// The roof's form as the frame generator takes it: a duopitch roof when its
// rafters or top chords that are not annulled rise both ways, else a
// monopitch one (a flat roof too).
VIENTO::Forma FormaCubierta(ContextoTrabajo& c, const std::vector<double>& coordenadas);

// The frame's height above its lowest node and its width, m; where it starts
// on the windward (left) side and where its ridge (highest node) stands.
struct Dimensiones {
    double altura = 0, anchura = 0;
    double xBarlovento = 0, xCumbrera = 0;
};
Dimensiones DimensionesPortico(ContextoTrabajo& c, const std::vector<double>& coordenadas);

}  // namespace motor::CANTE1
