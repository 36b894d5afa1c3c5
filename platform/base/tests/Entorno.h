// The environment every test runs in.
#pragma once

#include <filesystem>
#include <string>

namespace pruebas {

// Creates a fresh temporary folder, points HOME, XDG_CONFIG_HOME and
// FERRISCA_REGISTRO into it and makes it the working folder.
void PreparaEntorno();
// From now on each test starts with a registry store of its own, a copy of
// the process's store as it stood before the first test: a setting one test
// saves never reaches the next test of the same process.
void RegistroPropioPorPrueba();
// The temporary folder of this test process.
const std::filesystem::path& CarpetaTemporal();
// The folder of a test's fixtures (tests/data of the folder being tested).
std::filesystem::path DatosPrueba(const std::string& nombre);
// Whole file as bytes, and bytes to a file.
std::string LeeBytes(const std::filesystem::path& p);
void EscribeBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace pruebas
