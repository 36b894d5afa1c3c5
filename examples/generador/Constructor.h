// Builds a structure in memory, a node, a bar, a load case or a load at a
// time, for the programs that write example and bench structure files.
#pragma once

#include <initializer_list>
#include <utility>

#include "model/Clases.h"

namespace ejemplos {

// Load case kinds: duration and category of the load case record.
struct Caso {
    int numero;
    const char* descripcion;
    int duracion, categoria;
};
class Constructor {
public:
    explicit Constructor(TTodaLaEstructura& e) : e_(e) {}

    TNudo* Nudo(int numero, double x, double y, double z = 0, int coaccion = 0) {
        TNudo n;
        n.NUMERO = numero;
        n.X = x;
        n.Y = y;
        n.Z = z;
        n.TIPOCOACCION = coaccion;
        return e_.AnadeNudo(&n);
    }
    TBarra* Barra(int numero, int i, int j, int clase, int tipo, int tamano, int material) {
        TBarra b;
        b.NUMERO = numero;
        b.NudoI = e_.NudoPorNumero(i);
        b.NudoJ = e_.NudoPorNumero(j);
        b.CLASE = clase;
        b.TIPO = tipo;
        b.TAMANO = tamano;
        b.PEX = 1;
        b.PEY = 1;
        b.Material.CODIGO = material;
        return e_.AnadeBarra(&b);
    }
    void Hipotesis(const Caso& c) {
        THipotesisCarga h;
        h.NUMERO = c.numero;
        h.DESCRIPCION = c.descripcion;
        h.VALOR = 1;
        h.DURACION = c.duracion;
        h.CATEGORIA = c.categoria;
        e_.AnadeHipotesis(&h);
    }
    // A uniform load along the whole bar (t/m) in the plane, at a global angle
    // (90: downwards, the direction of the self weight; 0: towards +X).
    void CargaPlana(int barra, const Caso& c, double q, double angulo) {
        TCargaBarra cb;
        cb.Barra = e_.BarraPorNumero(barra);
        cb.HIPOTESIS = c.numero;
        cb.TIPO = 0;
        cb.INTENSIDAD = static_cast<float>(q);
        cb.AsignaAngulo(static_cast<float>(angulo));
        e_.AnadeCargaBarra(&cb);
    }
    // A uniform load along the whole bar (t/m) in a spatial model, by global components.
    void CargaEspacial(int barra, const Caso& c, double cx, double cy, double cz) {
        TCargaBarra cb;
        cb.Barra = e_.BarraPorNumero(barra);
        cb.HIPOTESIS = c.numero;
        cb.TIPO = 0;
        cb.CX = cx;
        cb.CY = cy;
        cb.CZ = cz;
        e_.AnadeCargaBarra(&cb);
    }
    // Combination k: coefficient per load case number.
    void Combinacion(int k, std::initializer_list<std::pair<const Caso*, float>> factores) {
        for (const auto& [caso, f] : factores) e_.Combinaciones.Tabla.Coeficiente(k, caso->numero) = f;
        if (k > e_.Combinaciones.Tabla.NumeroCombinaciones) e_.Combinaciones.Tabla.AsignaNumeroCombinaciones(k);
    }

private:
    TTodaLaEstructura& e_;
};

}  // namespace ejemplos
