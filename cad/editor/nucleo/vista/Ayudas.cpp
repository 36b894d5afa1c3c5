// Drawing aids: the snap step, the grid of dots at the step and ortho mode.
#include "cad/editor/nucleo/Quillar.h"

#include <cmath>

namespace cad {

namespace {

void Avisa(const std::string& texto) {
    MENSAJE_ORDEN(texto, 1);
    MENSAJE_ORDEN("", 1);
    if (QUILLAR().Ventana) QUILLAR().Ventana->ActualizaAyudas();
}

}  // namespace

float AJUSTA_SALTO(int cambia) {
    AREA_DIBUJO& a = EDITOR().Area;
    if (cambia != 0) {
        a.saltoActivo = a.saltoActivo == 1 ? 0 : 1;
        Avisa(std::string("Salto ") + (a.saltoActivo == 1 ? "activo" : "desactivo"));
    } else {
        float valor = a.valorSalto;
        const std::string pregunta = "Valor del salto :";
        if (!PIDE_DISTANCIA_ANGULO(valor, nullptr, 1, a.valorSalto, &pregunta)) {
            a.valorSalto = valor;
            a.saltoActivo = valor != 0.0f ? 1 : 0;
        }
        Avisa("Salto ");
    }
    return a.valorSalto;
}

int DIBUJA_REJILLA(int activa) {
    ESTADO_QUILLAR& q = QUILLAR();
    q.RejillaActiva = activa;
    // Switching off draws the dots again in white, the area's background, so
    // that they go (a dark colour would leave them on the screen).
    const int color = activa == 1 ? 0 : 0xFFFFFF;
    const float s = EDITOR().Area.valorSalto;
    bool densa = false;
    if (s != 0.0f) {
        const VENTANA_MUNDO& v = DibujoActual().VentanaMundo;
        const double i0 = std::floor(v.XMIN / s), i1 = std::floor(v.XMAX / s);
        const double j0 = std::floor(v.YMIN / s), j1 = std::floor(v.YMAX / s);
        densa = i1 - i0 > 100 || j1 - j0 > 100;
        if (!densa && EDITOR().Lienzo) {
            OCULTA_CURSOR(q.CursorDibujo);
            // Counted steps: far from the origin a small step may not move a
            // single-precision sum at all.
            const int ni = static_cast<int>(i1 - i0), nj = static_cast<int>(j1 - j0);
            for (int i = 0; i < ni; ++i)
                for (int j = 0; j < nj; ++j) {
                    PUNTO_PLANO p{static_cast<float>((i0 + i) * s), static_cast<float>((j0 + j) * s)};
                    MUNDO_A_PANTALLA(p);
                    DIBUJA_PUNTO(*EDITOR().Lienzo, static_cast<float>(p.X), static_cast<float>(p.Y), color, nullptr);
                }
            MUESTRA_CURSOR(q.CursorDibujo);
        }
    }
    MENSAJE_ORDEN(std::string("Rejilla ") + (activa == 1 ? "activa" : "desactiva"), 1);
    if (densa) MENSAJE_ORDEN("Rejilla demasiado densa", 1);
    MENSAJE_ORDEN("", 1);
    if (q.Ventana) q.Ventana->ActualizaAyudas();
    return densa ? 0 : 1;
}

int CAMBIA_ORTO() {
    ESTADO_QUILLAR& q = QUILLAR();
    q.OrtoActivo = q.OrtoActivo == 1 ? 0 : 1;
    Avisa(q.OrtoActivo == 1 ? "Orto activo" : "Orto desactivo");
    return q.OrtoActivo;
}

void AplicaOrto(PUNTO_PLANO& p, const PUNTO_PLANO& base) {
    if (std::fabs(p.X - base.X) > std::fabs(p.Y - base.Y)) p.Y = base.Y;
    else p.X = base.X;
}

}  // namespace cad
