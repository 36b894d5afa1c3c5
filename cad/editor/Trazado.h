// IMPRIME: the drawing as a PCL job with an embedded HP-GL/2 plot of what the
// drawing area shows, sent as a raw job to the system's default printer, or,
// when no printer is set up, written to a plot file that the user names (a
// printer or plotter that takes such a file plots it at a fixed height).
#pragma once

#include "cad/core/entities/Dibujo.h"
#include "cad/core/files/Ficheros.h"

#include <string>

namespace cad {

// The plot's height in plotter units; the width follows the window's shape.
inline constexpr int ALTO_TRAZADO = 8128;

// The job for the drawing, handed to 'escribe' in pieces of about a
// megabyte: the world window is first fitted to the area's shape (and stays
// so). False, with the reason and nothing written, when the window has no
// height on the area (nothing to scale the plot by); false when a write failed.
bool TRAZA_DIBUJO(DIBUJO& d, const EscritorPartes& escribe, std::string& error);
// The whole job in one text.
bool TEXTO_TRAZADO(DIBUJO& d, std::string& salida, std::string& error);
// The system's default print queue as `lpstat -d` names it; empty when none
// is set up (or the print system is not installed).
std::string ImpresoraPredeterminada();
// The command: sends the plot to the default queue (`lp`), else asks for the
// plot file and writes it; 0 (the drawing is unchanged).
int IMPRIME_DIRECTO();

}  // namespace cad
