// QuillarW's settings in the registry store, under "Software\Quillar": the
// recent-files list, the size of a window (by its caption) and the two replay
// settings. A store error ends the routine quietly (a beep) and keeps what it
// had done.
#pragma once

#include "cad/core/files/Ultimas.h"

#include <string>

class QWidget;

namespace cad {

inline constexpr const char* CLAVE_QUILLAR = "Software\\Quillar";
inline constexpr const char* CLAVE_ULTIMOS = "Software\\Quillar\\Ultimos";
// Entries of the list that are stored and shown.
inline constexpr int ULTIMOS_GRABADOS = 5;

// Fichero1 … Fichero5 into the emptied list, skipping empty and repeated
// names; the count.
int LeeUltimos(ULTIMAS& lista);
// Entries 1 to 5 as Fichero1 … Fichero5, the empty text past the count.
int GrabaUltimos(const ULTIMAS& lista);

// The window's width and height as caption + "Ancho" and caption + "Alto".
int LeeTamanoVentana(QWidget& ventana);
int GrabaTamanoVentana(const QWidget& ventana);

// "DIBUJOPASOAPASO" is read but step-by-step drawing always starts off;
// "PARTESANIMACION" (the animation resolution, truncated) only when it was.
void LeeAjustesAnimacion();
void GrabaAjustesAnimacion();

}  // namespace cad
