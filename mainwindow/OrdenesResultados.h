// The result and listing commands of the main window: the listing names of
// a structure file.
#pragma once

#include <string>

// The engine's listing beside the structure file: its extension replaced by ".sim".
std::string FicheroListadoSinFormato(const std::string& fichero);
// The formatted report: the same listing, found the same way.
std::string FicheroListadoConFormato(const std::string& fichero);

