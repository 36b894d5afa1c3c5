// The listing stages of a spatial calculation: the data chapters I to VI
// before the analysis (LISMET1, LISMET2) and the result chapters VII to X
// after it (IMPMET1 to IMPMET4). They share the plane stages' start, options
// and output engine; what is their own is the page heading and the
// chapter numbering kept here.
#pragma once

#include "engine/listings/EtapasListados.h"

#include <string>
#include <vector>

namespace motor {

// Registers LISMET1, LISMET2, IMPMET1, IMPMET2, IMPMET3 and IMPMET4.
void RegistraEtapasListadosEspaciales(TablaEtapas& tabla);

namespace LISMET1W {
// Chapters I (general data), II (nodes) and III (bars); next "LISMET2".
std::string LISMET1(ContextoTrabajo& c);
}  // namespace LISMET1W

namespace LISMET2W {
// Chapters IV (node loads, forced displacements), V (bar loads, temperature)
// and VI (combinations, free-node deflection limits); next "VECTMET".
std::string Lismet2(ContextoTrabajo& c);
}  // namespace LISMET2W

namespace IMPMET1W {
// Chapter VII, node displacements, and the text file DESPNUDO; next "IMPMET2".
std::string IMPMET1(ContextoTrabajo& c);
}  // namespace IMPMET1W

namespace IMPMET2W {
// Chapter VIII, bar end forces per hypothesis and combination; next "IMPMET3".
std::string IMPMET2(ContextoTrabajo& c);
}  // namespace IMPMET2W

namespace IMPMET3W {
// Chapter IX, support reactions and free-node equilibrium; writes the support
// reactions (FUAPO1) the base plates and footings read. Next "IMPMET4", or
// "MENU" when a free node shows the structure is a mechanism.
std::string LISMET3(ContextoTrabajo& c);
}  // namespace IMPMET3W

namespace IMPMET4W {
// Chapter X, the envelopes of every bar at 21 sections; next "COSMET".
std::string IMPMET4(ContextoTrabajo& c);
}  // namespace IMPMET4W

namespace LISTADOSESPACIALES {

// How a page heading writes its page number: with the leading blank of the
// engine's number text, without it, or not at all (a fixed numeral).
enum class FormaPagina { Plana, Recortada, Ninguna };

// The page heading of a spatial chapter: `antes` line ends, style Media, the
// numeral and page number at tab 70, `trasNumeral` line ends, style Pequena,
// the project lines at tab 11, `trasProyecto` line ends. Left out while title
// marks are on, unless `siempre`.
void CabeceraPagina(const std::string& numeral, int pagina, FormaPagina forma, int antes, int trasNumeral,
                    int trasProyecto, bool siempre = false);

// The engine's number text without its leading blank.
std::string TextoRecortado(int n);

// A progress line of the stage, when the run shows progress.
void Progreso(ContextoTrabajo& c, const std::string& texto);

// The six load components of every node (CARGASNUDOS); nodes beyond the file,
// or a run without the file, carry none.
std::vector<TablaComponentes> LeeCargasNudos(const ContextoTrabajo& c, int nudos);

// A forced displacement travels in the node-load file as a load of this magnitude or more.
inline constexpr float kDesplazamientoForzado = 1E10f;

}  // namespace LISTADOSESPACIALES

}  // namespace motor
