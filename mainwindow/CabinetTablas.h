// The section tables of a cabinet file extracted into a tables folder, for
// the library's ExpandeTablas and for the main window's command that installs
// a cabinet the user chose. Only entries with a plain file name are written
// (a name with a folder in it, "." or ".." is refused and the rest goes on);
// each is extracted beside its target and renamed over it, so that a failed
// extraction never leaves a half-written table.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

struct ExtraccionCabinet {
    // The question before a table already there is replaced, with the answer
    // codes of TSiNoNuevoFormulario; empty: nobody can answer, tables there stay.
    std::function<int(const std::filesystem::path& destino)> pregunta;
    // Before each entry: percentage done and the entry's name.
    std::function<void(int porcentaje, const std::string& nombre)> progreso;
};

// True when the cabinet was read and every entry installed or kept by answer.
// The folder is made when missing.
bool ExtraeCabinetTablas(const std::string& cabinet, const std::filesystem::path& carpeta,
                         const ExtraccionCabinet& opciones);
