// The undo list of the main window: whole-structure snapshots and the index of
// the one the structure on screen was last taken as or restored from.
// "Deshacer" goes to the snapshot before it and "Rehacer" to the one after.
// A structure changed since its snapshot (a command ends without a grid
// transfer) is recorded by "Deshacer" first, so "Rehacer" brings the change
// back. A new snapshot drops the entries after the current one: they belong
// to states the user undid and then edited away from. The list holds at most
// Limite snapshots: the oldest goes when a new one would pass it.
#pragma once

#include <memory>
#include <vector>

#include <string>

class TTodaLaEstructura;

// A structure as its file would hold it (what a snapshot keeps), to tell
// whether two states differ.
std::vector<std::string> TextoEstructura(const TTodaLaEstructura& e);

class TListaDeshacer {
public:
    explicit TListaDeshacer(int limite = 50) : Limite(limite > 0 ? limite : 1) {}

    // Records a deep copy of the structure after the current entry, unless it
    // equals the current entry (nothing changed since).
    void Guarda(const TTodaLaEstructura& estructura);
    // False (nothing done to the structure) when there is nothing to undo / redo.
    bool Deshace(TTodaLaEstructura& estructura);
    bool Rehace(TTodaLaEstructura& estructura);
    // Forgets every snapshot: another structure begins.
    void Vacia();

    // "Deshacer" stays enabled on the first entry: a change made since it was
    // taken is only found by comparing, which an enable check must not pay for.
    bool PuedeDeshacer() const { return Actual >= 0; }
    bool PuedeRehacer() const { return Actual < Total() - 1; }
    int Total() const { return static_cast<int>(Entradas.size()); }
    // Index of the entry the structure was last saved as or restored from; -1 with none.
    int Actual = -1;
    const int Limite;

private:
    bool Igual(const TTodaLaEstructura& estructura) const;
    std::vector<std::unique_ptr<TTodaLaEstructura>> Entradas;
};
