// The replay services of presentation and picture entities. Slide shows are
// not run (there is no presentation program to drive): the presentation
// service says so on the command line and answers 0. A picture is painted into the drawing area at its point,
// unscaled; a file that is no picture, or a picture too large to be one a
// drawing carries, is reported on the command line and not drawn.
#pragma once

#include "cad/core/geometry/Geometria.h"

#include <string>

namespace cad {

// The largest picture painted, in pixels across and down.
inline constexpr int MAXIMO_LADO_IMAGEN = 4096;

int MuestraPresentacion(const std::string& fichero, int indice);
void MuestraImagen(const std::string& fichero, const PUNTO_PLANO& punto);

}  // namespace cad
