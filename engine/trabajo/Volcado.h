// A work file printed as text, record by record with the names of its fields,
// for those who follow the stages of a calculation.
#pragma once

#include <filesystem>
#include <ostream>

namespace motor {

// Prints the file; the lines are code page 1252. Returns false when the file
// cannot be read or its name is not in the catalogue (it is then shown as bytes).
bool VuelcaFichero(const std::filesystem::path& fichero, std::ostream& salida);

}  // namespace motor
