// The small data tables a user keeps apart from the structure file, one
// value or record a line, CR LF, written and read whole: combination
// coefficients (.cmb), design values (.vc), unit prices (.pr) and load
// cases (.hip). A file is read whole before the grid or the structure takes
// any of it; a file that cannot be read or written is said, and false.
#pragma once

#include <string>
#include <vector>

class TTodaLaEstructura;

inline constexpr int kColumnasCombinaciones = 20;

// One line per grid row: the texts of the 20 load-case columns joined by ";".
bool GrabaCombinaciones(const std::string& ruta, const std::vector<std::vector<std::string>>& filas);
// The structure's combination table rebuilt from the file: combination i + 1
// from line i, load case j from field j. More than 100 lines or fields:
// "Indice fuera de rango." with what overflowed; the lines before stay read.
bool LeeCombinaciones(const std::string& ruta, TTodaLaEstructura& e);

// Design values: rows 1, 3 and 5 (strengths, shown times `factorTension`)
// are stored in the technical system, "0.##"; the others as typed.
bool GrabaValoresCalculo(const std::string& ruta, const std::vector<std::string>& filas, float factorTension);
// Line k into row k (a shorter file leaves the rest of the rows as they were).
bool LeeValoresCalculo(const std::string& ruta, std::vector<std::string>& filas, float factorTension);

// Prices: the texts as typed, one a line, both ways.
bool GrabaPrecios(const std::string& ruta, const std::vector<std::string>& filas);
bool LeePrecios(const std::string& ruta, std::vector<std::string>& filas);

// Load cases: "NUMERO;VALOR;DURACION;CATEGORIA;description" per case.
bool GrabaHipotesis(const std::string& ruta, const TTodaLaEstructura& e);
// Replaces every load case of the structure by the file's; numbers are
// truncated (3.9 is 3), anything not a number is 0.
bool LeeHipotesis(const std::string& ruta, TTodaLaEstructura& e);
