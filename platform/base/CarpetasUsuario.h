// Where a user's folder layout lives: the one rule that the main window, the
// engine, QuillarW and Palmetta follow for the program folder of the layout
// (logs, listings, TABLAS/, TEMP/, PROYEC1/ … PROYEC20/).
#pragma once

#include <filesystem>
#include <string>

namespace plataforma {

// The list of everything the install rules put under the prefix, written into
// the installed program folder; the uninstaller reads it. A folder holding it
// is an installation, which never takes a user's files, whoever runs it.
inline constexpr char kListaInstalacion[] = "INSTALADOS.TXT";

bool EsCarpetaInstalada(const std::filesystem::path& carpeta);

// True when a user's layout may live in `carpeta`: an existing folder this
// process can write in, and not an installation.
bool CarpetaAdmiteDatos(const std::filesystem::path& carpeta);

// The program folder of the user's layout, ending in "/".
struct CarpetaProgramaElegida {
    std::string carpeta;
    // The stored folder that could no longer take the user's files and was
    // replaced by `carpeta`; empty when the stored one stands or none was stored.
    std::string reemplazada;
};

// `guardada` is the stored program folder (SUBPRO), empty when none. It stands
// unless it exists and can no longer take the user's files (not writable, or
// an installation); a folder that is missing stands too, so that whoever uses
// it names it. Otherwise: the running program's folder when it may take them
// (a build's bin/), else CarpetaDatosUsuario(). std::runtime_error when
// neither the program's folder nor the user's data folder can be told.
CarpetaProgramaElegida EligeCarpetaPrograma(const std::string& guardada);

// A stored folder below a replaced program folder moves with it:
// "/opt/x/TEMP/" becomes "<carpeta>TEMP/". Any other value is returned as it is.
std::string TrasladaCarpeta(const std::string& valor, const CarpetaProgramaElegida& e);

// The message that tells the user a stored program folder was replaced.
std::string AvisoCarpetaReemplazada(const CarpetaProgramaElegida& e);

}  // namespace plataforma
