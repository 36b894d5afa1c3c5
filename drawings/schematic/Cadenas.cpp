/*
 * Appends, reads and splits texts for a list used from index 1; reads are checked against the
 * capacity, not against Cuenta.
 */
#include "drawings/schematic/Cadenas.h"

#include <vector>

#include "model/Utilidades.h"

const std::string& CADENAS::Texto(int i) const
{
    if (i < 0 || i >= Capacidad) throw EIndiceFueraDeRango();
    return Cadena[static_cast<std::size_t>(i)];
}

bool CADENAS::Anade(const std::string& texto)
{
    // At Cuenta = 24 the next index would be 25, past the array.
    if (Cuenta < 0 || Cuenta + 1 >= Capacidad) return false;
    Cadena[static_cast<std::size_t>(++Cuenta)] = texto;
    return true;
}

CADENAS CADENAS::DePalabras(const std::string& texto)
{
    std::vector<std::string> palabras;
    DivideEnPalabras(texto, palabras);
    CADENAS c;
    for (const std::string& p : palabras)
        if (!c.Anade(p)) break;
    return c;
}
