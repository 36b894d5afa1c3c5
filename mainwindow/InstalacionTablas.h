// The installation step of the main program's start: the program's TABLAS
// and TEMP folders and the projects folder made when missing, and a
// delivered cabinet of section tables ("TABLAS4.CAB" in the current
// folder) installed once through the library's ExpandeTablas, then kept as
// "TABLAS4.SEG".
#pragma once

#include <functional>
#include <string>

inline constexpr char kCabinetTablas[] = "TABLAS4.CAB";
inline constexpr char kCabinetInstalado[] = "TABLAS4.SEG";

struct InstalacionTablas {
    std::string carpetaPrograma;    // ends with "/"
    std::string carpetaProyectos;   // ends with "/"
    std::string bibliotecaFerrisca; // the library's file (beside the program by default)
    std::function<void()> configuraDirectorios;  // the folder settings form
};
// The layout of the registry store and the library beside the running program.
InstalacionTablas InstalacionPorDefecto();

// Returns false when a cabinet was there and could not be installed whole:
// said to the user, and the cabinet stays for the next start.
bool InstalaTablas(const InstalacionTablas& i);

// The start-up step of the main program: the folders of InstalaTablas made
// when missing and the section tables installed beside the program copied
// into the layout's tables folder when that folder lacks them (a cabinet is
// installed only when the user offers one, never from the current folder).
// False, said to the user, when the tables could not be copied.
bool InstalaTablasArranque(const std::string& carpetaInstalada, const std::string& carpetaTablas,
                           const InstalacionTablas& i);

// One line of the start-up log "a2008.log" in the program folder of the
// layout; `trunca` starts the log anew. "Error en la apertura del log" when it
// cannot be written.
inline constexpr char kLogArranque[] = "a2008.log";
void GrabaLogArranque(const std::string& texto, bool trunca = false);
