// A binary work file that a stage rewrites record by record (the per-bar
// information, the combined deflections), held whole in memory while the stage
// lasts and written once: a record per open costs more than the record, and
// such a file may be larger than what the work-file store keeps.
#pragma once

#include "engine/shell/Binario.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace motor {

// Read whole when made; while it lives, LeeBloqueEtapa and EscribeBloqueEtapa
// on its path reach it instead of the file. Guarda writes it (when a record
// changed); an error that leaves the stage writes it on its way, so the file
// holds the records written up to there, as it would have record by record.
class FicheroEnMemoria {
public:
    explicit FicheroEnMemoria(std::filesystem::path fichero);
    ~FicheroEnMemoria();
    FicheroEnMemoria(const FicheroEnMemoria&) = delete;
    FicheroEnMemoria& operator=(const FicheroEnMemoria&) = delete;

    // The same bytes and failures as LeeBloque on the file written record by record.
    std::string Lee(uint64_t posicion, size_t longitud, Etiqueta e) const;
    // As EscribeBloque: the file grows as needed, a gap reads as zeros.
    void Escribe(uint64_t posicion, std::string_view bytes);
    void Guarda();

    // The image of the file the running stage holds, or nothing.
    static FicheroEnMemoria* De(const std::filesystem::path& fichero);

private:
    std::filesystem::path ruta_;
    std::string bytes_;
    bool existe_ = false, cambiado_ = false;
};

// LeeBloque and EscribeBloque through the stage's image of the file when there is one.
std::string LeeBloqueEtapa(const std::filesystem::path& fichero, uint64_t posicion, size_t longitud, Etiqueta e);
void EscribeBloqueEtapa(const std::filesystem::path& fichero, uint64_t posicion, std::string_view bytes, Etiqueta e);

}  // namespace motor
