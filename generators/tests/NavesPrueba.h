// Two small hall frames for the code-load tests: a duopitch portal (span 20 m,
// eaves 6 m, ridge 8 m, 11.31°) and a monopitch truss roof of upper chords,
// with the hall data of the hand-worked values.
#pragma once

#include "model/Estructura.h"

namespace naves {

inline TNudo* Nudo(TTodaLaEstructura& e, int numero, double x, double y, int coaccion = 0) {
    TNudo n;
    n.NUMERO = numero;
    n.X = x;
    n.Y = y;
    n.TIPOCOACCION = coaccion;
    return e.AnadeNudo(&n);
}

inline TBarra* Barra(TTodaLaEstructura& e, int numero, int i, int j, int clase) {
    TBarra b;
    b.NUMERO = numero;
    b.NudoI = e.NudoPorNumero(i);
    b.NudoJ = e.NudoPorNumero(j);
    b.CLASE = clase;
    b.TIPO = 12;
    b.TAMANO = 5;
    return e.AnadeBarra(&b);
}

// Bars 0 left column (upwards), 1 left rafter (eave to ridge), 2 right rafter
// drawn from its eave up to the ridge, 3 right column drawn downwards.
inline void PorticoDosAguas(TTodaLaEstructura& e) {
    Nudo(e, 0, 0, 0, 111);
    Nudo(e, 1, 0, 6);
    Nudo(e, 2, 10, 8);
    Nudo(e, 3, 20, 6);
    Nudo(e, 4, 20, 0, 111);
    Barra(e, 0, 0, 1, 1);
    Barra(e, 1, 1, 2, 2);
    Barra(e, 2, 3, 2, 2);
    Barra(e, 3, 3, 4, 1);
}

// A truss roof rising to the right (11.31°) on two columns: columns 0 (left,
// 4 m) and 3 (right, 6 m), upper chords 1, 2, lower chords 4, 5, web 6.
inline void CerchaUnAgua(TTodaLaEstructura& e) {
    Nudo(e, 0, 0, 0, 111);
    Nudo(e, 1, 0, 4);
    Nudo(e, 2, 5, 5);
    Nudo(e, 3, 10, 6);
    Nudo(e, 4, 10, 0, 111);
    Nudo(e, 5, 5, 4);
    Barra(e, 0, 0, 1, 1);
    Barra(e, 1, 1, 2, 4);
    Barra(e, 2, 2, 3, 4);
    Barra(e, 3, 4, 3, 1);
    Barra(e, 4, 1, 5, 5);
    Barra(e, 5, 5, 3, 5);
    Barra(e, 6, 2, 5, 3);
}

// An end frame of a 40 m hall, 8 bays of 5 m, wind zone B, roughness IV,
// snow zone 4 at 660 m, 15 kg/m² of cladding, 0.04 t/m² maintenance.
inline void DatosNave(TAccionesClimaticas& a) {
    a.LUZTRANSVERSAL = 20;
    a.LUZLONGITUDINAL = 40;
    a.ALTURAPAREDES = 6;
    a.ALTURACUMBRERA = 8;
    a.PENDIENTEFALDON = 20;
    a.NUMEROVANOSCORREA = 8;
    a.PORTICOINICIALTIPOFINAL = 0;
    a.VELOCIDADVIENTO = 1;
    a.GRADOASPEREZA = 4;
    a.ZONANIEVE = 4;
    a.ALTITUDNIEVE = 660;
    a.PESOMATERIALCUBIERTA = 0.015f;
    a.CARGAMANTENIMIENTO = 0.04f;
    a.TIRANTILLASPORVANO = 1000;
}

}  // namespace naves
