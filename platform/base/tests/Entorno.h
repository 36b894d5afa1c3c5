// The environment every test runs in.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace pruebas {

// Creates a fresh temporary folder, points HOME, XDG_CONFIG_HOME and
// FERRISCA_REGISTRO into it and makes it the working folder; the locale is
// C.UTF-8, whatever the caller's, and Qt's platform offscreen unless one is named.
void PreparaEntorno();
// From now on each test starts in a fresh folder of its own with a registry
// store of its own (its "registro"), a copy of the process's store as it
// stood before the first test: a file or setting one test leaves never
// reaches the next test of the same process, in any order or on a rerun.
void RegistroPropioPorPrueba();
// The temporary folder of the test that runs (of the process between tests).
const std::filesystem::path& CarpetaTemporal();
// Where a test keeps a picture (or a drawing) it takes for a person to look
// at: `nombre` in the folder "capturas" of the test's own temporary folder,
// made here, so that two runs at once never write one file. The pictures go
// with that folder (LIGNOVA_CONSERVA_TEMPORALES keeps it); with
// LIGNOVA_CAPTURAS naming a folder, each test's pictures are copied there
// when the test ends.
std::filesystem::path RutaCaptura(const std::string& nombre);
// A fixture of the folder being tested: in LIGNOVA_TEST_DATA when that is
// set, else in the tests/data folder the program was built with, so that the
// program finds its fixtures wherever and however it is started.
std::filesystem::path DatosPruebaEn(const char* carpetaDelPrograma, const std::string& nombre);
#ifdef LIGNOVA_DATOS_PRUEBA
inline std::filesystem::path DatosPrueba(const std::string& nombre) {
    return DatosPruebaEn(LIGNOVA_DATOS_PRUEBA, nombre);
}
#endif
// A test that changes the process's environment, or the mode and owner of a
// folder the tests after it share, holds one of these: whatever the test does,
// the next test finds what was there before.
// The variables named, as they stood when it was made (one that was unset is unset again).
class EntornoGuardado {
public:
    explicit EntornoGuardado(std::initializer_list<const char*> nombres);
    ~EntornoGuardado();
    EntornoGuardado(const EntornoGuardado&) = delete;
    EntornoGuardado& operator=(const EntornoGuardado&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> valores_;
};
// The mode, owner and group of `ruta`, as they were when it was made.
class PermisosGuardados {
public:
    explicit PermisosGuardados(std::filesystem::path ruta);
    ~PermisosGuardados();
    PermisosGuardados(const PermisosGuardados&) = delete;
    PermisosGuardados& operator=(const PermisosGuardados&) = delete;

private:
    std::filesystem::path ruta_;
    bool leido_ = false;
    mode_t modo_ = 0;
    uid_t usuario_ = 0;
    gid_t grupo_ = 0;
};

// Whole file as bytes, and bytes to a file.
std::string LeeBytes(const std::filesystem::path& p);
void EscribeBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace pruebas
