/*
 * Keeps two kinds of result tables, each a list of entries with an integer key: two vectors for a
 * node, thirty stations for a bar. Writing looks the key up first and appends an entry only when
 * it is new, so no key appears twice and the linear searches can stop at the first match. Entries
 * are held by pointer, so an address handed out stays good while the list grows, until the table
 * is cleared.
 */
#include "model/Resultados.h"

TDeformacionNudo* TDeformacionesNudos::Entrada(int i) const {
    if (i < 0 || i >= Total()) return nullptr;
    return Entradas[static_cast<std::size_t>(i)].get();
}

const TPunto* TDeformacionesNudos::Busca(int clave, int tipo) const {
    if (tipo < 0 || tipo > 1) return nullptr;
    for (const auto& e : Entradas)
        if (e->Clave == clave) return &e->Vectores[tipo];
    return nullptr;
}

TDeformacionNudo* TDeformacionesNudos::Asigna(int clave, int tipo, float x, float y, float z) {
    TDeformacionNudo* e = nullptr;
    for (const auto& d : Entradas)
        if (d->Clave == clave) { e = d.get(); break; }
    if (!e) {
        Entradas.push_back(std::make_unique<TDeformacionNudo>());
        e = Entradas.back().get();
    }
    e->Clave = clave;
    // With another kind the entry is still created or found, but its vectors stay as they were.
    if (tipo == 0 || tipo == 1) e->Vectores[tipo] = TPunto(x, y, z);
    return e;
}

void TDeformacionesNudos::Copia(const TDeformacionesNudos& otra) {
    // Merges into what is already here: entries with other keys remain, so call Borra first for an
    // exact copy.
    for (const auto& e : otra.Entradas)
        for (int tipo = 0; tipo < 2; ++tipo)
            Asigna(e->Clave, tipo, static_cast<float>(e->Vectores[tipo].X),
                   static_cast<float>(e->Vectores[tipo].Y), static_cast<float>(e->Vectores[tipo].Z));
}

TValoresPuntosBarra* TDeformacionesBarrasTensionesEnvolventes::Entrada(int i) const {
    if (i < 0 || i >= Total()) return nullptr;
    return Entradas[static_cast<std::size_t>(i)].get();
}

TValoresPuntosBarra* TDeformacionesBarrasTensionesEnvolventes::Busca(int clave) const {
    for (const auto& e : Entradas)
        if (e->Clave == clave) return e.get();
    return nullptr;
}

TValoresPuntosBarra* TDeformacionesBarrasTensionesEnvolventes::Asigna(
    int clave, const std::array<TPunto, EstacionesBarra>& estaciones) {
    TValoresPuntosBarra* e = Busca(clave);
    if (!e) {
        Entradas.push_back(std::make_unique<TValoresPuntosBarra>());
        e = Entradas.back().get();
    }
    e->Clave = clave;
    for (int i = 0; i < EstacionesBarra; ++i) e->Valores[i].Y = estaciones[i].Y;
    return e;
}
