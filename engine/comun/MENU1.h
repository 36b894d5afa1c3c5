// Common routines of the engine: DOS accents, swapping, project folders,
// distances; the numbers read from text come along from LecturaNumeros.h.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/comun/GEOMET.h"
#include "engine/trabajo/LecturaNumeros.h"

#include <string>
#include <string_view>
#include <utility>

namespace motor::MENU1 {

// Letters of texts written in the DOS code page, in place; the length stays.
void ConvierteAcentosDOS(std::string& texto);

template <class T> void IntercambiaValores(T& a, T& b) { std::swap(a, b); }

// Lines per listing page: 20000 for listings without header, else 60.
int DaLineasPorPagina(const ContextoTrabajo& c);

// Projects base + project number + "/".
std::string DaCarpetaProyecto(const ContextoTrabajo& c, int16_t proyecto);

float DaDistanciaDosPuntos(PuntoPlano p1, PuntoPlano p2);

}  // namespace motor::MENU1
