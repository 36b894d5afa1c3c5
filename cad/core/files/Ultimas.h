// The list of recently opened drawings: entry 1 the newest. Names are kept as
// given and compared after code-page-1252 upper-casing.
#pragma once

#include <string>
#include <vector>

namespace cad {

struct ULTIMAS {
    // Room for this many names; adding one more drops the oldest.
    static constexpr int CAPACIDAD = 14;
    std::vector<std::string> Nombres;  // Nombres[0] is entry 1
    int Numero() const { return static_cast<int>(Nombres.size()); }
};

// Position 1.. of the first entry equal to the name, 0 when none is (and for
// the empty name).
int BuscaEnUltimos(const ULTIMAS& lista, const std::string& nombre);
// Removes the first equal entry; the count.
int QuitaDeUltimos(ULTIMAS& lista, const std::string& nombre);
// Makes the name entry 1 (an equal entry moves up); undo snapshot files, whose
// names hold BaseCopiasRevoca(), are never added. The count.
int AnadeAUltimos(ULTIMAS& lista, const std::string& nombre);
// Entry k (1 to count), empty outside.
std::string DaUltimo(const ULTIMAS& lista, int k);

// The program's one list, empty at start.
ULTIMAS& UltimosFicheros();
// The folder and name start of the editor's undo snapshots ("…/$TEMP"); the
// editor sets it, the program folder's is the default.
std::string& BaseCopiasRevoca();

}  // namespace cad
