// Common routines of the engine: numbers read from text whatever the decimal
// separator, DOS accents, swapping, project folders, distances.
#pragma once

#include "engine/trabajo/CatalogoTrabajo.h"
#include "engine/comun/GEOMET.h"

#include <string>
#include <string_view>
#include <utility>

namespace motor::MENU1 {

// Turns the first "," of the text into "." (in the caller's text) and reads the number at its start.
double ConvierteANumero(std::string& texto);

// A value read through its text form: singles keep their seven significant
// digits (0.1f reads as 0.1), doubles fifteen. Keeps the last text and value read.
double DaValorNumerico(float v);
double DaValorNumerico(double v);
double DaValorNumerico(std::string_view texto);
struct UltimoValor {
    std::string texto;
    double valor = 0;
};
const UltimoValor& UltimoValorLeido();

// Letters of texts written in the DOS code page, in place; the length stays.
void ConvierteAcentosDOS(std::string& texto);

template <class T> void IntercambiaValores(T& a, T& b) { std::swap(a, b); }

// Projects base + project number + "/".
std::string DaCarpetaProyecto(const ContextoTrabajo& c, int16_t proyecto);

float DaDistanciaDosPuntos(PuntoPlano p1, PuntoPlano p2);

}  // namespace motor::MENU1
