#include "mainwindow/ListaDeshacer.h"

#include "model/Estructura.h"

TListaTextos TextoEstructura(const TTodaLaEstructura& e) {
    TTodaLaEstructura c;
    c.Copia(e);
    TListaTextos l;
    c.GrabaEnLista(l);
    return l;
}

bool TListaDeshacer::Igual(const TTodaLaEstructura& estructura) const {
    return Actual >= 0 && Actual < Total() &&
           TextoEstructura(*Entradas[static_cast<size_t>(Actual)]) == TextoEstructura(estructura);
}

void TListaDeshacer::Guarda(const TTodaLaEstructura& estructura) {
    // A transfer that changed nothing (a repaint, "Redibuja", a save) is no
    // step to undo: it would only make the user press Ctrl+Z once more.
    if (Igual(estructura)) return;
    Entradas.resize(static_cast<size_t>(Actual + 1));
    if (Total() >= Limite) {
        // Every snapshot is a whole structure: drop the oldest rather than grow without bound.
        Entradas.erase(Entradas.begin());
    }
    auto copia = std::make_unique<TTodaLaEstructura>();
    copia->Copia(estructura);
    Entradas.push_back(std::move(copia));
    Actual = Total() - 1;
}

bool TListaDeshacer::Deshace(TTodaLaEstructura& estructura) {
    if (Actual < 0) return false;
    // The state being left is kept, or "Rehacer" could not bring it back.
    Guarda(estructura);
    if (Actual == 0) return false;
    --Actual;
    estructura.Copia(*Entradas[static_cast<size_t>(Actual)]);
    return true;
}

bool TListaDeshacer::Rehace(TTodaLaEstructura& estructura) {
    if (!PuedeRehacer()) return false;
    if (!Igual(estructura)) {
        // Changed since the undo: the later entries are another history; the change is kept.
        Guarda(estructura);
        return false;
    }
    ++Actual;
    estructura.Copia(*Entradas[static_cast<size_t>(Actual)]);
    return true;
}

void TListaDeshacer::Vacia() {
    Entradas.clear();
    Actual = -1;
}
