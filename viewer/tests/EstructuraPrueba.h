// Small structures for the viewer's tests: a node and a bar by their numbers.
#pragma once

#include "examples/generador/Constructor.h"
#include "model/Clases.h"

inline TNudo* Nudo(TTodaLaEstructura& e, int numero, double x, double y, int coaccion = 0, double z = 0)
{
    return ejemplos::Constructor(e).Nudo(numero, x, y, z, coaccion);
}

inline TBarra* Barra(TTodaLaEstructura& e, int numero, int i, int j)
{
    TBarra b;
    b.NUMERO = numero;
    b.NudoI = e.NudoPorNumero(i);
    b.NudoJ = e.NudoPorNumero(j);
    return e.AnadeBarra(&b);
}
