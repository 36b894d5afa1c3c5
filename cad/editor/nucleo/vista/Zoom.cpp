// Zoom window, pan and the history of the last ten windows.
#include "cad/editor/nucleo/Quillar.h"

#include <algorithm>

namespace cad {

// Sets the part of the world that the drawing shows and keeps earlier windows on a stack. A zoom
// or pan stacks the current window once both points are given and then changes it; going back
// takes the newest entry off and restores it without stacking anything. Numero is both the count
// and the index of the newest entry, slot 0 stays unused, and a full stack drops its oldest entry.
void GUARDA_VENTANA() {
    HISTORIAL_VENTANAS& h = QUILLAR().HistorialVentanas;
    if (++h.Numero > MAXIMO_HISTORIAL) {
        for (int i = 2; i <= MAXIMO_HISTORIAL; ++i) h.Inferior[i - 1] = h.Inferior[i], h.Superior[i - 1] = h.Superior[i];
        h.Numero = MAXIMO_HISTORIAL;
    }
    const VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    h.Inferior[h.Numero] = {v.XMIN, v.YMIN};
    h.Superior[h.Numero] = {v.XMAX, v.YMAX};
}

void PON_VENTANA(const PUNTO_PLANO& a, const PUNTO_PLANO& b) {
    VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    v.XMIN = static_cast<float>(std::min(a.X, b.X)), v.YMIN = static_cast<float>(std::min(a.Y, b.Y));
    v.XMAX = static_cast<float>(std::max(a.X, b.X)), v.YMAX = static_cast<float>(std::max(a.Y, b.Y));
    const AREA_DIBUJO& area = EDITOR().Area;
    // An area with no pixels inside the margins counts as one pixel across.
    const int Wp = std::max(1, static_cast<int>(area.ancho) - area.margenIzquierdo - area.margenDerecho);
    const int Hp = std::max(1, static_cast<int>(area.alto) - area.margenSuperior - area.margenInferior);
    float w = v.XMAX - v.XMIN, h = v.YMAX - v.YMIN;
    float ux = w / static_cast<float>(Wp), uy = h / static_cast<float>(Hp);
    if (ux == 0.0f) ux = 1.0f;
    if (uy == 0.0f) uy = 1.0f;
    // The coarser scale serves both axes, so the whole requested window stays visible; the lower
    // left corner is fixed and the window grows right or up. A 200 by 100 window on 400 by 400
    // pixels has ux 0.5 and uy 0.25, so h becomes 100 * 0.5 / 0.25 = 200.
    const float u = ux > uy ? ux : uy;
    w = w * u / ux, h = h * u / uy;
    if (w == 0.0f) w = 1.0f;
    if (h == 0.0f) h = 1.0f;
    v.XMAX = v.XMIN + w, v.YMAX = v.YMIN + h;
    REDIBUJA_DIBUJO(0);
}

void ZOOM_VENTANA(int anterior) {
    TPreservaOrto orto;
    TPreservaFases fases;
    ESTADO_QUILLAR& q = QUILLAR();
    if (anterior == 0) {
        PUNTO_PLANO a, b;
        if (PIDE_PUNTO("Primera esquina :", a, nullptr, 2) != 1) return;
        OCULTA_CURSOR(q.CursorDibujo);
        const int dada = PIDE_PUNTO("Segunda esquina :", b, &a, 2);
        // Runs before the answer is tested, so a cancelled prompt also gets the cursor back.
        MUESTRA_CURSOR(q.CursorDibujo);
        if (dada != 1) return;
        if (DISTANCIA_PUNTOS(a, b) == 0.0) b.X += 1.0, b.Y += 1.0;
        GUARDA_VENTANA();
        PON_VENTANA(a, b);
    } else {
        HISTORIAL_VENTANAS& h = q.HistorialVentanas;
        if (h.Numero <= 0) return;
        const PUNTO_PLANO a = h.Inferior[h.Numero], b = h.Superior[h.Numero];
        --h.Numero;
        PON_VENTANA(a, b);
    }
}

void ENCUADRA() {
    TPreservaFases fases;
    PUNTO_PLANO p, r;
    if (PIDE_PUNTO("Del punto :", p, nullptr, 1) != 1) return;
    if (PIDE_PUNTO("Al punto :", r, &p, 1) != 1) return;
    GUARDA_VENTANA();
    VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
    const float dx = static_cast<float>(r.X - p.X), dy = static_cast<float>(r.Y - p.Y);
    // The window moves against the drag: with p.X 10 and r.X 30 it shifts 20 to the left, and p
    // appears where r was.
    v.XMIN -= dx, v.XMAX -= dx, v.YMIN -= dy, v.YMAX -= dy;
    REDIBUJA_DIBUJO(0);
}

}  // namespace cad
