// The rules between the records of a structure file: what a value means for
// the rest of the structure (a load on its bar and within it, a plane file
// without out-of-plane data, every node on a bar, one support a node, a
// runway on its columns, hall data that are those of the frame). The check of
// the whole file (CompruebaKSE.h) runs them once every record reads on its
// own, so every reader of a structure file refuses the same files.
#pragma once

#include "model/formato/CompruebaKSE.h"
#include "model/formato/ReglasKSE.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kse {

// A record as the check read it: per key of its rule table, the value as
// written (a view of the file's bytes), the line that gave it (0: none) and
// the value as a number (0 when it is none).
struct RegistroLeido {
    const DescripcionRegistro* r = nullptr;
    size_t linea = 0;
    std::vector<std::string_view> valores;
    std::vector<size_t> lineas;
    std::vector<double> cifras;

    bool Dado(std::string_view clave) const;
    std::string_view Escrito(std::string_view clave) const;
    double Valor(std::string_view clave) const;  // 0 when not given
    size_t Linea(std::string_view clave) const;  // the record's line when not given
};

// Whether the check keeps records of this kind for the rules between records.
bool EntraEnRelaciones(std::string_view palabra);

// Hall data within this of their frame: lengths within 2 % and 5 cm, the roof's slope within half a degree.
inline constexpr double kToleranciaNaveRelativa = 0.02, kToleranciaNaveMetros = 0.05, kToleranciaNaveGrados = 0.5;
// The last load case a bar load can be in (the analysis keeps twenty).
inline constexpr int kUltimaHipotesisCargaBarra = 20;
// A bar within this of the vertical is a column when the hall's eaves are read from its frame.
inline constexpr double kAnguloPilarGrados = 1;
// The shortest bar the analysis takes, 1 mm: a shorter one makes stiffness
// terms (12EI/L³) some 10¹² times those of its neighbours and the solver
// calls the frame a mechanism. No member of a steel or timber frame is so short;
// what is, is a joint, drawn as one node.
inline constexpr double kBarraMinima = 0.001;  // m
// What a bar of length `L` (m) from node `menor` to `mayor` says when it is
// shorter than that: "mide x mm (del nudo a al b), menos de 1 mm: …", for the
// caller to put after the bar's name. Empty when it is not, or when L is below 0 (not known).
std::string BarraCorta(double L, std::string_view menor, std::string_view mayor);

// The notice for a user's structure file whose bar loads carry PROCEDENCIA 2,
// the mark of the self weight the program generates at every calculation:
// every reader skips them, so the file is told which (line and bar) and what
// to do. Empty when it has none. Only a user's file: the program's own copies carry them.
std::string AvisoCargasPesoPropio(std::string_view bytes, std::string_view fichero);
// The same of a file a reader has cut into lines, each trimmed as RecortaLineaKSE does.
std::string AvisoCargasPesoPropio(std::span<const std::string_view> lineas, std::string_view fichero);

// The finding of the lowest line, none when the records agree.
// With `edicion`, what only a calculation needs (every node on a bar) is left for it.
// With `catalogo`, a bar's material is checked against its section too.
std::optional<Rechazo> CompruebaRelaciones(std::span<const RegistroLeido> registros, bool edicion = false,
                                           const CatalogoKSE* catalogo = nullptr);

}  // namespace kse
