// The whole drawing drawn again, in store order, with the replay pauses in
// the normal mode, and the phase buttons set from the highest phase found.
#include "cad/editor/nucleo/Quillar.h"

#include <algorithm>

namespace cad {

void REDIBUJA_DIBUJO(int rapido) {
    THourGlass reloj;
    LIMPIA_VISTA(0);
    BOMBEA(false);
    DIBUJO& d = DibujoActual();
    d.FASE_MAXIMA = 1;
    const bool pasoAPaso = EDITOR().DibujoPasoAPaso;
    EDITOR().DibujoPasoAPaso = false;
    // A file's pause could hold the window for weeks: each is capped, and so is
    // their sum in one redraw.
    int pausaRestante = MAXIMA_PAUSA_REDIBUJO;
    const bool dibuja = EDITOR().Lienzo != nullptr;
    for (int i = 1; i <= d.NUMERO_ENTIDADES(); ++i) {
        BASE_ENTIDAD* e = d[i];
        if (e->Bloque != ESPACIO_MODELO) continue;
        if (dibuja && !(rapido && e->TIPO() == 12)) e->REPRESENTA(-1);
        if (!rapido && e->Duracion > 0 && pausaRestante > 0) {
            const int pausa = std::min({e->Duracion, MAXIMA_PAUSA_ENTIDAD, pausaRestante});
            pausaRestante -= pausa;
            ESPERA_MILISEGUNDOS(static_cast<float>(pausa));
        }
        d.FASE_MAXIMA = std::max(d.FASE_MAXIMA, e->Fase);
    }
    EDITOR().DibujoPasoAPaso = pasoAPaso;
    if (QUILLAR().RejillaActiva == 1) DIBUJA_REJILLA(1);
    if (VentanaQuillar* v = QUILLAR().Ventana)
        v->ActualizaFases(d.FASE_ACTUAL != d.FASE_MAXIMA, d.FASE_ACTUAL != 1, d.FASE_ACTUAL);
}

}  // namespace cad
