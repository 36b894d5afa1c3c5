// Small structures for the viewer's tests: a node and a bar by their numbers.
#pragma once

#include "model/Clases.h"

inline TNudo* Nudo(TTodaLaEstructura& e, int numero, double x, double y, int coaccion = 0, double z = 0)
{
    TNudo n;
    n.NUMERO = numero;
    n.X = x;
    n.Y = y;
    n.Z = z;
    n.TIPOCOACCION = coaccion;
    return e.AnadeNudo(&n);
}

inline TBarra* Barra(TTodaLaEstructura& e, int numero, int i, int j)
{
    TBarra b;
    b.NUMERO = numero;
    b.NudoI = e.NudoPorNumero(i);
    b.NudoJ = e.NudoPorNumero(j);
    return e.AnadeBarra(&b);
}
