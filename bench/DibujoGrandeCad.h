// The large drawing of the CAD benchmarks: a 20-member block and 100,000
// model-space entities (mostly lines; 5 % arcs, 5 % circles, 3 % texts in two
// styles, 4 % four-segment polylines and 3 % inserts of the block), on a grid
// of 400 columns.
#pragma once

#include "cad/core/entities/Entidades.h"

namespace cad {

// Fills a drawing with a repeatable mix of entities, the same on each run because position, kind,
// style and rotation derive from loop counters alone. The block comes first, since its index is
// needed both by its members and by the later inserts.
inline void GeneraDibujo(DIBUJO& d) {
    const int bloque = d.BLOQUES.AnadeBloque({0, 0}, "PLACA", 0);
    for (int i = 0; i < 20; ++i) {
        // Members 0, 5, 10 and 15 become circles, at x = 0, 2.5, 5 and 7.5.
        if (i % 5 == 0) {
            CIRCULOD c;
            c.Centro = {i * 0.5, 0.0}, c.Radio = 0.4, c.Bloque = bloque;
            ALMACENA_ENTIDAD(c, d);
        } else {
            LINEAD l({i * 0.5, -1.0}, {i * 0.5, 1.0});
            l.Bloque = bloque;
            ALMACENA_ENTIDAD(l, d);
        }
    }
    d.ESTILOS.AnadeEstilo("ROMANS", "");
    // The drawing's own count ends the loop, not i; the extra 20 allows for the block's members.
    for (int i = 0; d.NUMERO_ENTIDADES() < 100000 + 20; ++i) {
        // Integer division gives the row: i = 805 falls in column 5, row 2, so x = 24 and y = 8.6.
        const double x = (i % 400) * 4.8, y = (i / 400) * 4.3;
        // The limits below are cumulative: i = 207 gives 7, an arc.
        const int clase = i % 100;
        if (clase < 3) {
            INSERTD ins;
            ins.PuntoInsercion = {x, y}, ins.BloqueInsertado = bloque, ins.Rotacion = static_cast<float>(i % 360);
            ALMACENA_ENTIDAD(ins, d);
        } else if (clase < 8) {
            ARCOD a;
            a.Centro = {x, y}, a.Radio = 1.5, a.AnguloInicial = 10, a.AnguloFinal = 200;
            ALMACENA_ENTIDAD(a, d);
        } else if (clase < 13) {
            CIRCULOD c;
            c.Centro = {x, y}, c.Radio = 1.2;
            ALMACENA_ENTIDAD(c, d);
        } else if (clase < 16) {
            TEXTOD t;
            t.Insercion = {x, y}, t.Altura = 1.0f, t.Estilo = i % 2;
            t.AsignaMensaje("IPE-200");
            ALMACENA_ENTIDAD(t, d);
        } else if (clase < 20) {
            POLILINEAD p;
            for (int k = 0; k < 4; ++k) p.AnadeSegmento(LINEAD({x + k, y}, {x + k + 1, y + (k % 2 ? -1 : 1)}));
            ALMACENA_ENTIDAD(p, d);
        } else {
            LINEAD l({x, y}, {x + 3.0, y + 2.0});
            ALMACENA_ENTIDAD(l, d);
        }
    }
}

}  // namespace cad
