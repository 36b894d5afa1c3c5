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
#include <vector>

// The progress window's texts of an installation of tables.
inline constexpr char kTituloInstalacionTablas[] = "Instalación de Tablas";
inline std::string MensajeGenerando(const std::string& entrada) { return "Generando :" + entrada; }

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
// The plain file names of the cabinet's entries, in archive order (entries
// with a folder in their name left out); empty when it cannot be read.
std::vector<std::string> EntradasCabinet(const std::string& cabinet);
