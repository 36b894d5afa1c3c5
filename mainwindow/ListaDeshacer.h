// The undo list of the main window: whole-structure snapshots and a position.
// "Deshacer" puts the structure back to the snapshot at the position and steps
// back; "Rehacer" steps forward and puts the snapshot there back. A snapshot
// is written at position + 1, overwriting the entry there (the later entries
// stay reachable by "Rehacer"). The list holds at most Limite snapshots: the
// oldest goes when a new one would pass it.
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

    // Records a deep copy of the structure at position + 1, unless it equals
    // the snapshot at the position (nothing changed since).
    void Guarda(const TTodaLaEstructura& estructura);
    // False (nothing done) when there is nothing to undo / redo.
    bool Deshace(TTodaLaEstructura& estructura);
    bool Rehace(TTodaLaEstructura& estructura);
    // Forgets every snapshot: another structure begins.
    void Vacia();

    bool PuedeDeshacer() const { return Posicion >= 0; }
    bool PuedeRehacer() const { return Posicion < Total() - 1; }
    int Total() const { return static_cast<int>(Entradas.size()); }
    int Posicion = -1;
    const int Limite;

private:
    std::vector<std::unique_ptr<TTodaLaEstructura>> Entradas;
};
