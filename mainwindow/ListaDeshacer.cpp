#include "mainwindow/ListaDeshacer.h"

#include "model/Estructura.h"

TListaTextos TextoEstructura(const TTodaLaEstructura& e) {
    TTodaLaEstructura c;
    c.Copia(e);
    TListaTextos l;
    c.GrabaEnLista(l);
    return l;
}

void TListaDeshacer::Guarda(const TTodaLaEstructura& estructura) {
    // A transfer that changed nothing (a repaint, "Redibuja", a save) is no
    // step to undo: it would only make the user press Ctrl+Z once more.
    if (Posicion >= 0 && Posicion < Total() && TextoEstructura(*Entradas[static_cast<size_t>(Posicion)]) == TextoEstructura(estructura))
        return;
    ++Posicion;
    if (Posicion < Total()) {
        Entradas[static_cast<size_t>(Posicion)]->Copia(estructura);
        return;
    }
    if (Total() >= Limite) {
        // Every snapshot is a whole structure: drop the oldest rather than grow without bound.
        Entradas.erase(Entradas.begin());
        --Posicion;
    }
    auto copia = std::make_unique<TTodaLaEstructura>();
    copia->Copia(estructura);
    Entradas.push_back(std::move(copia));
    Posicion = Total() - 1;
}

bool TListaDeshacer::Deshace(TTodaLaEstructura& estructura) {
    if (!PuedeDeshacer()) return false;
    estructura.Copia(*Entradas[static_cast<size_t>(Posicion)]);
    --Posicion;
    return true;
}

bool TListaDeshacer::Rehace(TTodaLaEstructura& estructura) {
    if (!PuedeRehacer()) return false;
    ++Posicion;
    estructura.Copia(*Entradas[static_cast<size_t>(Posicion)]);
    return true;
}

void TListaDeshacer::Vacia() {
    Entradas.clear();
    Posicion = -1;
}
